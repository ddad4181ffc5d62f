inherited dmEXLClientCardsServices: TdmEXLClientCardsServices
  OnDestroy = DataModuleDestroy
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSWHO: TIntegerField
      FieldName = 'WHO'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 4000
    end
    object DSclientContract: TStringField
      FieldName = 'clientContract'
      Size = 255
    end
    object DSGRAFNUM: TStringField
      FieldName = 'GRAFNUM'
      Size = 50
    end
    object DSDERJATEL: TStringField
      FieldName = 'DERJATEL'
      Size = 50
    end
    object DSID_SERVICE: TIntegerField
      FieldName = 'ID_SERVICE'
    end
    object DSSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 40
    end
    object DSDATEOF: TDateTimeField
      FieldName = 'DATEOF'
    end
    object DSID_POS: TIntegerField
      FieldName = 'ID_POS'
    end
    object DSPOS_NAME: TStringField
      FieldName = 'POS_NAME'
      Size = 50
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
  end
  object DS_CLIENT_TOTAL: TClientDataSet
    IndexFieldNames = 'CLIENT_ID_IN_LIST;ID_USLUGI'
    object DS_CLIENT_TOTALCLIENT_ID_IN_LIST: TIntegerField
      FieldName = 'CLIENT_ID_IN_LIST'
    end
    object DS_CLIENT_TOTALCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 4000
    end
    object DS_CLIENT_TOTALID_USLUGI: TIntegerField
      FieldName = 'ID_USLUGI'
    end
    object DS_CLIENT_TOTALSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DS_CLIENT_TOTALAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
  end
  object DS_CARD_TOTAL: TClientDataSet
    IndexFieldNames = 'CARD_ID_IN_LIST;ID_USLUGI'
    object DS_CARD_TOTALCARD_ID_IN_LIST: TIntegerField
      FieldName = 'CARD_ID_IN_LIST'
    end
    object DS_CARD_TOTALCLIENT_ID_IN_LIST: TIntegerField
      FieldName = 'CLIENT_ID_IN_LIST'
    end
    object DS_CARD_TOTALID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DS_CARD_TOTALCARD_GRAF: TStringField
      FieldName = 'CARD_GRAF'
      Size = 50
    end
    object DS_CARD_TOTALID_USLUGI: TIntegerField
      FieldName = 'ID_USLUGI'
    end
    object DS_CARD_TOTALSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DS_CARD_TOTALAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
  end
  object DS_HOLDERS_TOTAL: TClientDataSet
    IndexFieldNames = 'CARD_ID_IN_LIST;ID_USLUGI'
    object DS_HOLDERS_TOTALHOLDER_ID_IN_LIST: TIntegerField
      FieldName = 'HOLDER_ID_IN_LIST'
    end
    object DS_HOLDERS_TOTALHOLDER: TStringField
      FieldName = 'HOLDER'
      Size = 50
    end
    object DS_HOLDERS_TOTALCARD_ID_IN_LIST: TIntegerField
      FieldName = 'CARD_ID_IN_LIST'
    end
    object DS_HOLDERS_TOTALCLIENT_ID_IN_LIST: TIntegerField
      FieldName = 'CLIENT_ID_IN_LIST'
    end
    object DS_HOLDERS_TOTALID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DS_HOLDERS_TOTALCARD_GRAF: TStringField
      FieldName = 'CARD_GRAF'
      Size = 50
    end
    object DS_HOLDERS_TOTALID_USLUGI: TIntegerField
      FieldName = 'ID_USLUGI'
    end
    object DS_HOLDERS_TOTALSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DS_HOLDERS_TOTALAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
  end
  object ospGET_CLIENT_CARDS_SERVICES: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_CARDS_SERVICES'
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
        DataType = ftFloat
        Name = 'P_USE_HOLDER_HISTORY'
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
    TemplSheet = 'ClientCardsServices'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:F6'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A7:F8'
        GroupID = 1
        FieldName = 'ID'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A9:F10'
        GroupID = 2
        FieldName = 'GRAFNUM'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A12:F13'
        GroupID = 3
        FieldName = 'DERJATEL'
        FooterBand = 'GroupFooter3'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader4'
        Range = 'A16:F16'
        GroupID = 4
        FieldName = 'ID_SERVICE'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A18:G18'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A20:F23'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A24:F27'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A28:F30'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A32:F42'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
