inherited fmSetSignPerson: TfmSetSignPerson
  Caption = 'Определение дополнительных параметров'
  ClientWidth = 350
  ClientHeight = 142
  object rgSignPerson: TRadioGroup
    Left = 0
    Top = 0
    Width = 350
    Height = 73
    Align = alTop
    Caption = 'Подписывает документы от эмитента'
    Items.Strings = (
      'Руководитель организации'
      'Дополнительное лицо')
  end
  object pnlWarrant: TPanel
    Left = 0
    Top = 73
    Width = 350
    Height = 28
    Align = alClient
    BevelOuter = bvNone
    object chkWarrantUse: TCheckBox
      Left = 8
      Top = 6
      Width = 330
      Height = 17
      Caption = 'Использовать доверенность в бух.документах'
    end
  end
  object ospSetSignPerson: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.UPD_SIGN_PERSON'
    Params = <
      item
        DataType = ftFloat
        Name = 'P_ID_CLIENT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WHO'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SIGN_PERSON'
        ParamType = ptInput
      end>
  end
  object ospWarrantUse: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.UPD_WARRANT_USE'
    Params = <
      item
        DataType = ftFloat
        Name = 'P_ID_CLIENT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WHO'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WARRANT_USE'
        ParamType = ptInput
      end>
  end
end
