inherited dmEXLClientServices: TdmEXLClientServices
  OnDestroy = dmEXLClientServicesDestroy
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 255
    end
    object DSID_SERVICE: TIntegerField
      FieldName = 'ID_SERVICE'
    end
    object DSSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 50
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
  end
  object DS_SRV_TOTALS: TClientDataSet
    StoreDefs = True
    object DS_SRV_TOTALSCLIENT_ID_IN_LIST: TIntegerField
      FieldName = 'CLIENT_ID_IN_LIST'
    end
    object DS_SRV_TOTALSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DS_SRV_TOTALSID_USLUGI: TIntegerField
      FieldName = 'ID_USLUGI'
    end
    object DS_SRV_TOTALSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DS_SRV_TOTALSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DS_SRV_TOTALSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
  end
  object DS_2: TClientDataSet
    StoreDefs = True
    object DS_2ID_USLUGI: TIntegerField
      FieldName = 'ID_USLUGI'
    end
    object DS_2SERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 50
    end
    object DS_2AMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DS_2PRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DS_2SUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
    object DS_2BAND_LEVEL: TIntegerField
      FieldName = 'BAND_LEVEL'
    end
  end
  object DS_SRV_BANDS: TClientDataSet
    StoreDefs = True
    object DS_SRV_BANDSID_USLUGI: TIntegerField
      FieldName = 'ID_USLUGI'
    end
    object DS_SRV_BANDSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DS_SRV_BANDSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DS_SRV_BANDSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DS_SRV_BANDSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
    object DS_SRV_BANDSBAND_LEVEL: TIntegerField
      FieldName = 'BAND_LEVEL'
    end
  end
  object ospGET_CLIENT_SERVICES: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_SERVICES'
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
        Name = 'PNEEDFILTER'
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
    TemplSheet = 'ClientServices'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:H7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A11:I11'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A17:H29'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A13:H16'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:H9'
        GroupID = 1
        FieldName = 'ID'
        FooterBand = 'GroupFooter1'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
