inherited EXLAmountBalLastNotice: TEXLAmountBalLastNotice
  inherited DS: TClientDataSet
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 255
    end
    object DSACC_BLN: TFloatField
      FieldName = 'ACC_BLN'
    end
    object DSCRD_BLN: TFloatField
      FieldName = 'CRD_BLN'
    end
    object DSSUM_BLN: TFloatField
      FieldName = 'SUM_BLN'
    end
    object DSDATE_CREATE: TStringField
      FieldName = 'DATE_CREATE'
      Size = 255
    end
    object DSNOTICE_STATE: TStringField
      FieldName = 'NOTICE_STATE'
      Size = 20
    end
    object DSCONTACT_PERSON: TStringField
      FieldName = 'CONTACT_PERSON'
      Size = 255
    end
    object DSCOMMENTARY: TStringField
      FieldName = 'COMMENTARY'
      Size = 8000
    end
    object DSPRIMECHANIE: TStringField
      FieldName = 'PRIMECHANIE'
      Size = 8000
    end
    object DSREASON: TStringField
      FieldName = 'REASON'
      Size = 255
    end
  end
  object spGetBalanceAndLastNotice: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_BALANCE_LAST_NOTICE_MOMENT'
    Params = <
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
        DataType = ftDateTime
        Name = 'P_DATE_OF'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'BalanceAndLastNotice'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:K8'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A9:K9'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A10:K18'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
  end
end
