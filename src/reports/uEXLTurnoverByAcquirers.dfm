inherited EXLTurnoverByAcquirers: TEXLTurnoverByAcquirers
  inherited DS: TClientDataSet
    IndexFieldNames = 'EMITENT;SERVICE_ID'
    object DSID_EMITENT: TFloatField
      FieldName = 'ID_EMITENT'
    end
    object DSID_FILIALA: TFloatField
      FieldName = 'ID_FILIALA'
    end
    object DSEMITENT: TStringField
      FieldName = 'EMITENT'
      Size = 84
    end
    object DSEMITENT_NAME: TStringField
      FieldName = 'EMITENT_NAME'
      Size = 40
    end
    object DSSERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSSUMPRICE_BEFORE: TFloatField
      FieldName = 'SUMPRICE_BEFORE'
    end
    object DSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
  end
  object cdsServiceTotal: TClientDataSet
    StoreDefs = True
    object cdsServiceTotalSERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
    end
    object cdsServiceTotalSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object cdsServiceTotalAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object cdsServiceTotalSUMPRICE_BEFORE: TFloatField
      FieldName = 'SUMPRICE_BEFORE'
    end
    object cdsServiceTotalSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
  end
  object ospTurnoverByAcquirer: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_TURNOVER_BY_ACQUIRER'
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
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'TurnoverByAcquirer'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'SumPrice'
      end
      item
        FieldName = 'SumPriceBefore'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:G9'
        GroupID = 1
        FieldName = 'EMITENT'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A10:H10'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A11:G11'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A12:G21'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
