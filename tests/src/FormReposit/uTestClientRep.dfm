inherited TestClientRep: TTestClientRep
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 40
    end
    object DSROW_NO: TIntegerField
      FieldName = 'ROW_NO'
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
  end
  object spWork: TOraStoredProc
    Session = MainSession
    StoredProcName = 'DESIGN.TESTREP_PACK.GET_CLIENT_ROWS'
  end
  object qrInfo: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT ID, NAME FROM &Shema.V_SERVICE')
  end
  object EXLRep: TEXLReport
    Template = '/design/templates/AmountReport_KV.xls'
    TemplSheet = 'TestSheet'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:E4'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A5:E5'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A6:E6'
      end>
    OnBeforeBuild = EXLRepBeforeBuild
    OnAfterBuild = EXLRepAfterBuild
  end
end
