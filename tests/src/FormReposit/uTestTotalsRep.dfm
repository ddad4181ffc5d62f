inherited TestTotalsRep: TTestTotalsRep
  object DS: TClientDataSet
    object DSCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 60
    end
    object DSNOTE: TStringField
      FieldName = 'NOTE'
      Size = 60
    end
  end
  object cldsService: TClientDataSet
    object cldsServiceclient_id: TIntegerField
      FieldName = 'client_id'
    end
    object cldsServiceSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 40
    end
    object cldsServiceservice_id: TIntegerField
      FieldName = 'service_id'
    end
    object cldsServiceamount: TFloatField
      FieldName = 'amount'
    end
  end
  object cdsLines: TClientDataSet
    object cdsLinesNAME_X: TStringField
      FieldName = 'NAME_X'
      Size = 40
    end
    object cdsLinesVAL: TFloatField
      FieldName = 'VAL'
    end
  end
  object EXLRep: TEXLReport
    Template = '/design/templates/AmountReport_KV.xls'
    TemplSheet = 'TotalsSheet'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:D1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A3:D3'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A7:D9'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A4:D6'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A2:D2'
        GroupID = 1
        FieldName = 'CLIENT_ID'
        FooterBand = 'GroupFooter1'
      end>
    OnSetCellValue = EXLRepSetCellValue
    OnAfterBuild = EXLRepAfterBuild
  end
end
