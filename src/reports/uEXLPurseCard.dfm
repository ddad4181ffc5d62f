inherited EXLPurseCard: TEXLPurseCard
  inherited DS: TClientDataSet
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSClient_Name: TStringField
      FieldName = 'Client_Name'
      Size = 120
    end
    object DSGraf_num: TStringField
      FieldName = 'Graf_num'
    end
    object DSOwner: TStringField
      FieldName = 'Owner'
      Size = 120
    end
    object DSID_CURRENCY: TIntegerField
      FieldName = 'ID_CURRENCY'
    end
    object DSCURRENCY: TStringField
      FieldName = 'CURRENCY'
      Size = 40
    end
    object DSSCHEME: TStringField
      FieldName = 'SCHEME'
    end
    object DSBALANCE: TFloatField
      FieldName = 'BALANCE'
    end
    object DSDAY_LIMIT: TStringField
      FieldName = 'DAY_LIMIT'
    end
    object DSTYPE_LIMIT: TStringField
      FieldName = 'TYPE_LIMIT'
    end
    object DSDATEOF: TDateTimeField
      FieldName = 'DATEOF'
    end
    object DSOPERATION: TStringField
      FieldName = 'OPERATION'
      Size = 50
    end
  end
  object ospGET_CARD_INFO_2: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARD_INFO_2'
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
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'PurseCard'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:K7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:L13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:K24'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:K9'
        GroupID = 1
        FieldName = 'ID_CLIENT'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:K11'
        GroupID = 2
        FieldName = 'Graf_num'
      end>
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
