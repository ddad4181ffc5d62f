inherited EXLSmallFormatCashsCardClnt: TEXLSmallFormatCashsCardClnt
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
    object DSDATE_STATE: TStringField
      FieldName = 'DATE_STATE'
      Size = 19
    end
  end
  object ospGET_CARD_INFO_SMALL: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARD_INFO_SMALL'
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
    TemplSheet = 'SmallFormatCashsCardClnt'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:I7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A12:I12'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:I17'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A14:I14'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A10:I11'
        GroupID = 1
        FieldName = 'ID_CLIENT'
        FooterBand = 'GroupFooter1'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnAfterBuild = ExlRepAfterBuild
  end
end
