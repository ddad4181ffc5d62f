inherited EXLClientCardAccountStatus: TEXLClientCardAccountStatus
  inherited DS: TClientDataSet
    object DSid_client: TIntegerField
      FieldName = 'id_client'
    end
    object DSclient_name: TStringField
      FieldName = 'client_name'
      Size = 200
    end
    object DSaccount_id: TIntegerField
      FieldName = 'account_id'
    end
    object DSaccount_name: TStringField
      FieldName = 'account_name'
      Size = 30
    end
    object DSaccount_balance: TFloatField
      FieldName = 'account_balance'
    end
    object DSstate_name: TStringField
      FieldName = 'state_name'
      Size = 20
    end
    object DScards_in_work: TIntegerField
      FieldName = 'cards_in_work'
    end
    object DScards_blocked: TIntegerField
      FieldName = 'cards_blocked'
    end
    object DSsl_alarm_barrier: TFloatField
      FieldName = 'sl_alarm_barrier'
    end
    object DSsl_inform_barrier: TFloatField
      FieldName = 'sl_inform_barrier'
    end
    object DSwl_alarm_barrier: TFloatField
      FieldName = 'wl_alarm_barrier'
    end
    object DSwl_inform_barrier: TFloatField
      FieldName = 'wl_inform_barrier'
    end
    object DSml_alarm_barrier: TFloatField
      FieldName = 'ml_alarm_barrier'
    end
    object DSml_inform_barrier: TFloatField
      FieldName = 'ml_inform_barrier'
    end
  end
  object ospGet_client_card_account_status: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.balancepack.get_client_card_account_status'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'PID_CLIENT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PWHO'
        ParamType = ptInput
      end>
  end
  object exlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientCardAccountStatus'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'LimitComment'
      end
      item
        FieldName = 'sysdate'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:O7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:O9'
        GroupID = 1
        FieldName = 'id_client'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A10:O10'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A11:O11'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A13:O19'
      end>
    OnBeforeBuild = exlRepBeforeBuild
  end
end
