inherited EXLFixedPriceActivities: TEXLFixedPriceActivities
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TFloatField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 200
    end
    object DSID_SERVICE: TFloatField
      FieldName = 'ID_SERVICE'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Required = True
      Size = 40
    end
    object DSSERVICE_MEASUREMENT: TStringField
      FieldName = 'SERVICE_MEASUREMENT'
      Size = 10
    end
    object DSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSDATEOF: TDateTimeField
      FieldName = 'DATEOF'
    end
    object DSCURRENT_BALANCE: TFloatField
      FieldName = 'CURRENT_BALANCE'
    end
    object DSREST_STATE: TStringField
      FieldName = 'REST_STATE'
      Size = 100
    end
    object DSCREDITING_ON_POS: TStringField
      FieldName = 'CREDITING_ON_POS'
      Size = 100
    end
    object DSCURRENT_REST: TFloatField
      FieldName = 'CURRENT_REST'
    end
    object DSSUM_REST_ON_CARD: TFloatField
      FieldName = 'SUM_REST_ON_CARD'
    end
    object DSIN_REST: TFloatField
      FieldName = 'IN_REST'
    end
    object DSACCOUNT_IN: TFloatField
      FieldName = 'ACCOUNT_IN'
    end
    object DSACCOUNT_OUT: TFloatField
      FieldName = 'ACCOUNT_OUT'
    end
    object DSSERVICING: TFloatField
      FieldName = 'SERVICING'
    end
    object DSOUT_REST: TFloatField
      FieldName = 'OUT_REST'
    end
  end
  object DS_2: TClientDataSet
    StoreDefs = True
    object DS_2ID_SERVICE: TFloatField
      FieldName = 'ID_SERVICE'
    end
    object DS_2SERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Required = True
      Size = 40
    end
    object DS_2IN_REST: TFloatField
      FieldName = 'IN_REST'
    end
    object DS_2ACCOUNT_IN: TFloatField
      FieldName = 'ACCOUNT_IN'
    end
    object DS_2ACCOUNT_OUT: TFloatField
      FieldName = 'ACCOUNT_OUT'
    end
    object DS_2SERVICING: TFloatField
      FieldName = 'SERVICING'
    end
    object DS_2OUT_REST: TFloatField
      FieldName = 'OUT_REST'
    end
  end
  object ospGetFpActivities: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_FP_ACTIVITIES'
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
        Name = 'P_NEED_SRV_LIST'
        ParamType = ptInput
      end
      item
        DataType = ftString
        Name = 'P_ACTIVITIES_SHOW'
        ParamType = ptInput
      end
      item
        DataType = ftString
        Name = 'P_REMAINDER'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEOFSTART'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEOFEND'
        ParamType = ptInput
      end>
  end
  object ospGetSumRestOnCards: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.balancepack.Get_SUM_REST_ON_CARDS'
    Params = <
      item
        DataType = ftFloat
        Name = 'RESULT'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_CLIENT_ID'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WHO'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SRV_ID'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SCHEMA'
        ParamType = ptInput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'FixedPriceActivities'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'CAPTIONITOG'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:P7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A12:P12'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A15:P32'
      end
      item
        Name = 'GroupFooter1 - GH2'
        BandType = 6
        Range = 'A13:P14'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:P9'
        GroupID = 1
        FieldName = 'CLIENT_ID'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:P11'
        GroupID = 2
        FieldName = 'SERVICE_NAME'
        FooterBand = 'GroupFooter1'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnAfterBuild = exlrptMainAfterBuild
  end
end
