inherited EXLAmountCardsClient: TEXLAmountCardsClient
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSGRAFNUM: TStringField
      FieldName = 'GRAFNUM'
      Size = 50
    end
    object DSSTATE: TStringField
      FieldName = 'STATE'
      Size = 16
    end
    object DSCARDTYPE: TStringField
      FieldName = 'CARDTYPE'
      Size = 19
    end
    object DSDATA_VYDACHI: TDateTimeField
      FieldName = 'DATA_VYDACHI'
    end
    object DSDATA_IZYATIYA: TStringField
      FieldName = 'DATA_IZYATIYA'
    end
    object DSCrdCount: TIntegerField
      FieldName = 'CrdCount'
    end
    object DSCrdCountInWork: TIntegerField
      FieldName = 'CrdCountInWork'
    end
  end
  object SP_Client_Cards: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CLIENT_CARDS'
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
        DataType = ftString
        Name = 'PSORT'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountCardsClient'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:J7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:J13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A16:J26'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A15:J15'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:J9'
        GroupID = 1
        FieldName = 'ID'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:J12'
        GroupID = 2
        FieldName = 'STATE'
      end>
  end
end
