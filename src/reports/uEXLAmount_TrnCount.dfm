inherited EXLAmount_TrnCount: TEXLAmount_TrnCount
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSWHO: TIntegerField
      FieldName = 'WHO'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSTRN_COUNT: TFloatField
      FieldName = 'TRN_COUNT'
    end
  end
  object SP_TrnCount: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_TRNCOUNT'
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
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountTrnCount'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A10:G10'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A12:G20'
      end>
  end
end
