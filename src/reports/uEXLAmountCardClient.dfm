inherited EXLAmountCardClient: TEXLAmountCardClient
  inherited DS: TClientDataSet
    object DSNUM_ORDER: TIntegerField
      FieldName = 'NUM_ORDER'
    end
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSNAME: TStringField
      FieldName = 'NAME'
      Size = 255
    end
    object DSTKO: TIntegerField
      FieldName = 'TKO'
    end
    object DSTKOBL: TIntegerField
      FieldName = 'TKOBL'
    end
    object DSTKD: TIntegerField
      FieldName = 'TKD'
    end
    object DSTKDBL: TIntegerField
      FieldName = 'TKDBL'
    end
    object DSALL_TKBL: TIntegerField
      FieldName = 'ALL_TKBL'
    end
    object DSALL_TK: TIntegerField
      FieldName = 'ALL_TK'
    end
    object DSTKO_WORK: TIntegerField
      FieldName = 'TKO_WORK'
    end
    object DSTKD_WORK: TIntegerField
      FieldName = 'TKD_WORK'
    end
    object DSALL_TK_WORK: TIntegerField
      FieldName = 'ALL_TK_WORK'
    end
  end
  object ospGET_COUNT_CARD: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_COUNT_CARD'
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
    TemplSheet = 'CountCard'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'LimitComment'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:N8'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A9:N9'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A11:N17'
      end>
    OnFormatCell = exlrptMainFormatCell
  end
end
