inherited EXLGroupClient: TEXLGroupClient
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TFloatField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 255
    end
    object DSWHO: TFloatField
      FieldName = 'WHO'
    end
    object DSCROUP_ID: TFloatField
      FieldName = 'CROUP_ID'
    end
    object DSCROUP_NAME: TStringField
      FieldName = 'CROUP_NAME'
      Size = 40
    end
  end
  object ospGET_CLN_GROUP: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLN_GROUP'
    FetchAll = True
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
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClnGroup'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'phrase_0'
      end
      item
        FieldName = 'phrase_1'
      end
      item
        FieldName = 'phrase_2'
      end
      item
        FieldName = 'phrase_3'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:D7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:D9'
        GroupID = 1
        FieldName = 'CLIENT_ID'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A11:D11'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:D21'
      end>
  end
end
