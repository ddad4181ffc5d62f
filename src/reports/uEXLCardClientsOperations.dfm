inherited dmEXLCardClientsOperations: TdmEXLCardClientsOperations
  OnCreate = DataModuleCreate
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSCONTRACT: TStringField
      FieldName = 'CONTRACT'
      Size = 255
    end
    object DSREST: TFloatField
      FieldName = 'REST'
    end
    object DSGRAFNUM: TStringField
      FieldName = 'GRAFNUM'
      Size = 50
    end
    object DSCARD_HOLDER: TStringField
      FieldName = 'CARD_HOLDER'
      Size = 50
    end
    object DSID_OPERATION: TIntegerField
      FieldName = 'ID_OPERATION'
    end
    object DSOPERATION: TStringField
      FieldName = 'OPERATION'
      Size = 50
    end
    object DSDATEOF: TDateTimeField
      FieldName = 'DATEOF'
    end
    object DSAFTER_SUMPRICE_1: TFloatField
      FieldName = 'AFTER_SUMPRICE_1'
    end
    object DSAFTER_SUMPRICE_2: TFloatField
      FieldName = 'AFTER_SUMPRICE_2'
    end
    object DSID_POS: TStringField
      FieldName = 'ID_POS'
      Size = 255
    end
    object DSID_SERVICE: TIntegerField
      FieldName = 'ID_SERVICE'
    end
    object DSSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 40
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DSAFTER_SUMPRICE_3: TFloatField
      FieldName = 'AFTER_SUMPRICE_3'
    end
    object DSAFTER_SUMPRICE_4: TFloatField
      FieldName = 'AFTER_SUMPRICE_4'
    end
    object DSDISCOUNT: TFloatField
      FieldName = 'DISCOUNT'
    end
    object DSPRICE_ON_POS: TFloatField
      FieldName = 'PRICE_ON_POS'
    end
    object DSCOST_ON_POS: TFloatField
      FieldName = 'COST_ON_POS'
    end
    object DSNDS: TFloatField
      FieldName = 'NDS'
    end
    object DSPOS_ADDRESS: TStringField
      FieldName = 'POS_ADDRESS'
      Size = 255
    end
    object DSsel: TIntegerField
      FieldName = 'sel'
    end
  end
  object DS_2: TClientDataSet
    IndexFieldNames = 'ID_SERVICE;BAND_LEVEL;PRICE_ON_POS;PRICE'
    object DS_2ID_SERVICE: TIntegerField
      FieldName = 'ID_SERVICE'
    end
    object DS_2SERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 50
    end
    object DS_2PRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DS_2PRICE_ON_POS: TFloatField
      FieldName = 'PRICE_ON_POS'
    end
    object DS_2AMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DS_2AFTER_SUMPRICE_3: TFloatField
      FieldName = 'AFTER_SUMPRICE_3'
    end
    object DS_2AFTER_SUMPRICE_4: TFloatField
      FieldName = 'AFTER_SUMPRICE_4'
    end
    object DS_2BAND_LEVEL: TIntegerField
      FieldName = 'BAND_LEVEL'
    end
    object DS_2DISCOUNT: TFloatField
      FieldName = 'DISCOUNT'
    end
    object DS_2COST_ON_POS: TFloatField
      FieldName = 'COST_ON_POS'
    end
    object DS_2SUM_NDS: TFloatField
      FieldName = 'SUM_NDS'
    end
    object DS_2NDS: TFloatField
      FieldName = 'NDS'
    end
    object DS_2PRICE_STR: TStringField
      FieldName = 'PRICE_STR'
      Size = 30
    end
    object DS_2PRICE_ON_POS_STR: TStringField
      FieldName = 'PRICE_ON_POS_STR'
      Size = 30
    end
  end
  object DS_SRV_BANDS: TClientDataSet
    IndexFieldNames = 'ID_SERVICE;PRICE'
    object DS_SRV_BANDSID_SERVICE: TIntegerField
      FieldName = 'ID_SERVICE'
    end
    object DS_SRV_BANDSSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 50
    end
    object DS_SRV_BANDSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DS_SRV_BANDSPRICE_ON_POS: TFloatField
      FieldName = 'PRICE_ON_POS'
    end
    object DS_SRV_BANDSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DS_SRV_BANDSAFTER_SUMPRICE_3: TFloatField
      FieldName = 'AFTER_SUMPRICE_3'
    end
    object DS_SRV_BANDSAFTER_SUMPRICE_4: TFloatField
      FieldName = 'AFTER_SUMPRICE_4'
    end
    object DS_SRV_BANDSBAND_LEVEL: TIntegerField
      FieldName = 'BAND_LEVEL'
    end
    object DS_SRV_BANDSDISCOUNT: TFloatField
      FieldName = 'DISCOUNT'
    end
    object DS_SRV_BANDSCOST_ON_POS: TFloatField
      FieldName = 'COST_ON_POS'
    end
    object DS_SRV_BANDSSUM_NDS: TFloatField
      FieldName = 'SUM_NDS'
    end
  end
  object ospGET_CARD_CLIENT_OPERATIONS: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CARD_CLIENT_OPERATIONS'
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
        DataType = ftFloat
        Name = 'P_ONLINE_TRN_TYPE'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end>
  end
  object ospClientBalance: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.BALANCE_OF_CLIENT'
    Params = <
      item
        DataType = ftFloat
        Name = 'P_CLIENT_ID'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WHO'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_BEGIN_DATE'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_END_DATE'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SERVICE_ID'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_AMOUNT_ON_BEGIN'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_AMOUNT_ON_END'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_AMOUNT_WRITTEN_ON'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_AMOUNT_WRITTEN_OFF'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_AMOUNT_SELLING'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_AMOUNT_POSPONED'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_AMOUNT_OS'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_AMOUNT_COMPENSATION'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_BALANCE_TYPE'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_ONLY_ACCOUNT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_IS_PROCESSING'
        ParamType = ptInput
      end>
  end
  object ospGetMainMes: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.GET_MAIN_MES'
    Params = <
      item
        DataType = ftString
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'CardClientsOperations'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'POS'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:S8'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A16:Z16'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A24:S39'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A18:S18'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A20:S20'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A22:S22'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A10:S10'
        GroupID = 1
        FieldName = 'ID'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A12:S12'
        GroupID = 2
        FieldName = 'GRAFNUM'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A14:S14'
        GroupID = 3
        FieldName = 'CARD_HOLDER'
        FooterBand = 'GroupFooter3'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
