inherited EXLBalanceOfAccount: TEXLBalanceOfAccount
  inherited DS: TClientDataSet
    object DSclient: TStringField
      FieldName = 'client'
      Size = 911
    end
    object DSservice_name: TStringField
      FieldName = 'service_name'
      Size = 255
    end
    object DSbalance_account: TFloatField
      FieldName = 'balance_account'
    end
    object DSoverdraft: TFloatField
      FieldName = 'overdraft'
    end
    object DSsize_overdraft: TStringField
      FieldName = 'size_overdraft'
      Size = 20
    end
    object DSdl_inform_barrier: TFloatField
      FieldName = 'dl_inform_barrier'
    end
    object DSdl_alarm_barrier: TFloatField
      FieldName = 'dl_alarm_barrier'
    end
    object DSwl_inform_barrier: TFloatField
      FieldName = 'wl_inform_barrier'
    end
    object DSwl_alarm_barrier: TFloatField
      FieldName = 'wl_alarm_barrier'
    end
    object DSml_inform_barrier: TFloatField
      FieldName = 'ml_inform_barrier'
    end
    object DSml_alarm_barrier: TFloatField
      FieldName = 'ml_alarm_barrier'
    end
    object DSsignal_status: TIntegerField
      FieldName = 'signal_status'
    end
    object DSTEMP_CREDIT: TFloatField
      FieldName = 'TEMP_CREDIT'
    end
    object DSid_service: TFloatField
      FieldName = 'id_service'
    end
  end
  object stprocBalanceOfAccount: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_BALANCE_OF_ACCOUNT'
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
      end
      item
        DataType = ftFloat
        Name = 'P_ISNULLREMAINS'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SHOW_CONTACT_INFO'
        ParamType = ptInput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'BalanceOfAccount'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:O5'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A7:O7'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A11:O22'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A8:O8'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A6:O6'
        GroupID = 1
        FieldName = 'client'
        FooterBand = 'GroupFooter1'
      end>
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
