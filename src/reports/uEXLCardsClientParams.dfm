inherited EXLCardsClientParams: TEXLCardsClientParams
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSNAME: TStringField
      FieldName = 'NAME'
      Size = 255
    end
    object DSDATE_ONLINE: TStringField
      FieldName = 'DATE_ONLINE'
      Size = 20
    end
    object DSOVERDRAFT: TFloatField
      FieldName = 'OVERDRAFT'
    end
    object DSLAST_TRN: TStringField
      FieldName = 'LAST_TRN'
      Size = 20
    end
    object DSCHECK_BALANCE: TStringField
      FieldName = 'CHECK_BALANCE'
      Size = 1
    end
    object DSCHECK_LIMIT: TStringField
      FieldName = 'CHECK_LIMIT'
      Size = 1
    end
    object DSCARD_NUMBER: TStringField
      FieldName = 'CARD_NUMBER'
      Size = 100
    end
    object DSCARD_TYPE: TStringField
      FieldName = 'CARD_TYPE'
      Size = 50
    end
    object DSACTIVE: TStringField
      FieldName = 'ACTIVE'
      Size = 100
    end
    object DSLIMIT_NAME: TStringField
      FieldName = 'LIMIT_NAME'
      Size = 255
    end
    object DSASK_PIN: TStringField
      FieldName = 'ASK_PIN'
      Size = 1
    end
    object DSASK_PLATENUM: TStringField
      FieldName = 'ASK_PLATENUM'
      Size = 1
    end
    object DSASK_ODOMETER: TStringField
      FieldName = 'ASK_ODOMETER'
      Size = 1
    end
    object DSMON: TStringField
      FieldName = 'MON'
      Size = 1
    end
    object DSTUE: TStringField
      FieldName = 'TUE'
      Size = 1
    end
    object DSWED: TStringField
      FieldName = 'WED'
      Size = 1
    end
    object DSTHU: TStringField
      FieldName = 'THU'
      Size = 1
    end
    object DSFRI: TStringField
      FieldName = 'FRI'
      Size = 1
    end
    object DSSAT: TStringField
      FieldName = 'SAT'
      Size = 1
    end
    object DSSUN: TStringField
      FieldName = 'SUN'
      Size = 1
    end
    object DSTIME: TStringField
      FieldName = 'TIME'
      Size = 20
    end
    object DSDAILY_CURRENT: TFloatField
      FieldName = 'DAILY_CURRENT'
    end
    object DSWEEKLY_CURRENT: TFloatField
      FieldName = 'WEEKLY_CURRENT'
    end
    object DSMONTHLY_CURRENT: TFloatField
      FieldName = 'MONTHLY_CURRENT'
    end
    object DSDAILY_LIMIT: TFloatField
      FieldName = 'DAILY_LIMIT'
    end
    object DSWEEKLY_LIMIT: TFloatField
      FieldName = 'WEEKLY_LIMIT'
    end
    object DSMONTHLY_LIMIT: TFloatField
      FieldName = 'MONTHLY_LIMIT'
    end
    object DSLIMIT_AIR: TStringField
      FieldName = 'LIMIT_AIR'
      Size = 10
    end
    object DSPURSE_OVERDRAFT: TFloatField
      FieldName = 'PURSE_OVERDRAFT'
    end
    object DSPURSE_BALANCE: TFloatField
      FieldName = 'PURSE_BALANCE'
    end
    object DSPURSE_SCHEM_NAME: TStringField
      FieldName = 'PURSE_SCHEM_NAME'
      Size = 10
    end
    object DSLAST_TRANSACTION: TStringField
      FieldName = 'LAST_TRANSACTION'
      Size = 50
    end
    object DSCARD_ONLINE: TIntegerField
      FieldName = 'CARD_ONLINE'
    end
    object DSPURSE_BALANCE_OFF: TFloatField
      FieldName = 'PURSE_BALANCE_OFF'
    end
    object DSLIMIT_OFF: TFloatField
      FieldName = 'LIMIT_OFF'
    end
    object DSLIMIT_AIR_OFF: TStringField
      FieldName = 'LIMIT_AIR_OFF'
      Size = 20
    end
    object DSDays: TStringField
      FieldName = 'Days'
      Size = 20
    end
    object DSLIMIT_SERV: TStringField
      FieldName = 'LIMIT_SERV'
      Size = 20
    end
    object DSLIMIT_SERV_FIRST: TStringField
      FieldName = 'LIMIT_SERV_FIRST'
      Size = 20
    end
    object DSDERJATEL: TStringField
      FieldName = 'DERJATEL'
      Size = 20
    end
  end
  object ospOnlineParams: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_ONLINE_CLN_PARAM'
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
        Name = 'P_SHOW_INACTIVE_SRV'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_BALANCE'
        ParamType = ptOutput
      end
      item
        DataType = ftDateTime
        Name = 'P_LAST_TRN'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_OVERDRAFT'
        ParamType = ptOutput
      end
      item
        DataType = ftDateTime
        Name = 'P_DATE_ONLINE'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'P_CHECK_BALANCE'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'P_CHECK_LIMIT'
        ParamType = ptOutput
      end
      item
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object ospOnlineCard: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CARD_PARAM'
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
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'CardsClientParams'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:AA6'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A6:AA8'
        GroupID = 1
        FieldName = 'NAME'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A9:AA15'
        GroupID = 2
        FieldName = 'CARD_NUMBER'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A16:AA16'
      end
      item
        Name = 'GroupFooter1 - GH2'
        BandType = 6
        Range = 'A17:AA21'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A21:AA28'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnFormatCell = exlrptMainFormatCell
  end
end
