inherited EXLCardBalanceClnt: TEXLCardBalanceClnt
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSName: TStringField
      FieldName = 'Name'
      Size = 255
    end
    object DSCARD_NUMBER: TStringField
      FieldName = 'CARD_NUMBER'
      Size = 255
    end
    object DSCARD_OWNER: TStringField
      FieldName = 'CARD_OWNER'
      Size = 255
    end
    object DSSERVICE_ID: TIntegerField
      FieldName = 'SERVICE_ID'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 255
    end
    object DSIN_BALANCE: TFloatField
      FieldName = 'IN_BALANCE'
    end
    object DSOUT_BALANCE: TFloatField
      FieldName = 'OUT_BALANCE'
    end
    object DSSERVED_C: TFloatField
      FieldName = 'SERVED_C'
    end
  end
  object ospGET_CARD_IN_OUT_BALANCE: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CARD_IN_OUT_BALANCE'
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
        Name = 'PDATEOFSTART'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEOFEND'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'CardBalanceClnt'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:I7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:I9'
        GroupID = 1
        FieldName = 'ID'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:I11'
        GroupID = 2
        FieldName = 'CARD_NUMBER'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:J13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A15:I21'
      end>
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
