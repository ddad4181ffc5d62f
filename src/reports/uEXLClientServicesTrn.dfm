inherited dmEXLClientServicesTrn: TdmEXLClientServicesTrn
  OnDestroy = dmEXLClientServicesTrnDestroy
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSID_SERVICE: TIntegerField
      FieldName = 'ID_SERVICE'
    end
    object DSSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 30
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
  end
  object ospGET_CLIENT_SERVICES: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CLIENTS_PACK.GET_CLIENT_SERVICES'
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
        Name = 'PDATESTART'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEEND'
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
    TemplSheet = 'ClientServicesTrn'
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
        Range = 'A9:H9'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A11:G21'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
