inherited EXLCashsCardClient: TEXLCashsCardClient
  inherited DS: TClientDataSet
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSClient_Name: TStringField
      FieldName = 'Client_Name'
      Size = 120
    end
    object DSCLIENT_CONTRACT: TStringField
      FieldName = 'CLIENT_CONTRACT'
      Size = 255
    end
    object DSGraf_num: TStringField
      FieldName = 'Graf_num'
    end
    object DSOwner: TStringField
      FieldName = 'Owner'
      Size = 120
    end
    object DSSTATE: TStringField
      FieldName = 'STATE'
      Size = 50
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
  end
  object ospGET_CARD_LAST_STATE: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARD_LAST_STATE'
    Params = <
      item
        DataType = ftString
        Name = 'RESULT'
        ParamType = ptOutput
        Size = 50
      end
      item
        DataType = ftString
        Name = 'P_GRAF_NUM'
        ParamType = ptInput
        Size = 20
      end>
  end
  object SPClient_Cards_Info: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARD_INFO'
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
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountCashsCardClient'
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
        Range = 'A15:L15'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A18:K28'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A17:L17'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A10:K11'
        GroupID = 1
        FieldName = 'ID_CLIENT'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A13:K13'
        GroupID = 2
        FieldName = 'Graf_num'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
