inherited EXLAmountCardBalance: TEXLAmountCardBalance
  OnCreate = DataModuleCreate
  OnDestroy = DataModuleDestroy
  inherited DS: TClientDataSet
    object DSOrdClient: TIntegerField
      FieldName = 'OrdClient'
    end
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSCLIENT_CONTRACT: TStringField
      FieldName = 'CLIENT_CONTRACT'
      Size = 255
    end
    object DSID_CARD: TIntegerField
      FieldName = 'ID_CARD'
    end
    object DSID_CURRENCY: TIntegerField
      FieldName = 'ID_CURRENCY'
    end
    object DSID_SCHEME: TIntegerField
      FieldName = 'ID_SCHEME'
    end
    object DSDATEOF: TDateTimeField
      FieldName = 'DATEOF'
    end
    object DSGRAF_NUM: TStringField
      FieldName = 'GRAF_NUM'
      Size = 40
    end
    object DSOWNER: TStringField
      FieldName = 'OWNER'
      Size = 255
    end
    object DSPOS_FULL_NAME: TStringField
      FieldName = 'POS_FULL_NAME'
      Size = 255
    end
    object DSPOS_ADDRESS: TStringField
      FieldName = 'POS_ADDRESS'
      Size = 255
    end
    object DSID_OPERATION: TIntegerField
      FieldName = 'ID_OPERATION'
    end
    object DSOPERATION: TStringField
      FieldName = 'OPERATION'
      Size = 100
    end
    object DSSCHEME: TStringField
      FieldName = 'SCHEME'
      Size = 10
    end
    object DSCURRENCY: TStringField
      FieldName = 'CURRENCY'
      Size = 255
    end
    object DSID_SERVICE: TStringField
      FieldName = 'ID_SERVICE'
      Size = 20
    end
    object DSSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 255
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DSBEFORE_SUMPRICE: TFloatField
      FieldName = 'BEFORE_SUMPRICE'
    end
    object DSDISCONT: TFloatField
      FieldName = 'DISCONT'
    end
    object DSAFTER_SUMPRICE: TFloatField
      FieldName = 'AFTER_SUMPRICE'
    end
    object DSGroupOperation: TIntegerField
      FieldName = 'GroupOperation'
    end
    object DSGDSCODE: TStringField
      FieldName = 'GDSCODE'
      Size = 255
    end
    object DSNAME_WITHOUT_NUM: TStringField
      FieldName = 'NAME_WITHOUT_NUM'
      Size = 255
    end
    object DSPOSPRICE: TFloatField
      FieldName = 'POSPRICE'
    end
    object DSPERCENT_COMP: TFloatField
      FieldName = 'PERCENT_COMP'
    end
    object DSSEL: TIntegerField
      FieldName = 'SEL'
    end
    object DSVC_Number: TStringField
      FieldName = 'VC_Number'
      Size = 20
    end
  end
  object DS_2: TClientDataSet
    IndexFieldNames = 'ID_SERVICE'
    object DS_2ID_SERVICE: TStringField
      FieldName = 'ID_SERVICE'
      Size = 20
    end
    object DS_2SERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 255
    end
    object DS_2AMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DS_2BEFORE_SUMPRICE: TFloatField
      FieldName = 'BEFORE_SUMPRICE'
    end
    object DS_2DISCONT: TFloatField
      FieldName = 'DISCONT'
    end
    object DS_2AFTER_SUMPRICE: TFloatField
      FieldName = 'AFTER_SUMPRICE'
    end
    object DS_2GDSCODE: TStringField
      FieldName = 'GDSCODE'
      Size = 255
    end
  end
  object DS_OneCardItog: TClientDataSet
    object DS_OneCardItogID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DS_OneCardItogGraf_Num: TStringField
      FieldName = 'Graf_Num'
      Size = 40
    end
    object DS_OneCardItogID_Currency: TIntegerField
      FieldName = 'ID_Currency'
    end
    object DS_OneCardItogCurrency: TStringField
      FieldName = 'Currency'
      Size = 100
    end
    object DS_OneCardItogScheme: TStringField
      FieldName = 'Scheme'
      Size = 10
    end
    object DS_OneCardItogID_Scheme: TIntegerField
      FieldName = 'ID_Scheme'
    end
    object DS_OneCardItogP1: TFloatField
      FieldName = 'P1'
    end
    object DS_OneCardItogP2: TFloatField
      FieldName = 'P2'
    end
    object DS_OneCardItogP3: TFloatField
      FieldName = 'P3'
    end
    object DS_OneCardItogP4: TFloatField
      FieldName = 'P4'
    end
    object DS_OneCardItogP5: TFloatField
      FieldName = 'P5'
    end
    object DS_OneCardItogP6: TFloatField
      FieldName = 'P6'
    end
    object DS_OneCardItogP7: TFloatField
      FieldName = 'P7'
    end
    object DS_OneCardItogP8: TFloatField
      FieldName = 'P8'
    end
    object DS_OneCardItogP9: TFloatField
      FieldName = 'P9'
    end
    object DS_OneCardItogHolder: TStringField
      FieldName = 'Holder'
      Size = 255
    end
    object DS_OneCardItogP10: TFloatField
      FieldName = 'P10'
    end
    object DS_OneCardItogP11: TFloatField
      FieldName = 'P11'
    end
    object DS_OneCardItogP12: TFloatField
      FieldName = 'P12'
    end
  end
  object DS_AllCardItog: TClientDataSet
    object DS_AllCardItogID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DS_AllCardItogID_Currency: TIntegerField
      FieldName = 'ID_Currency'
    end
    object DS_AllCardItogCurrency: TStringField
      FieldName = 'Currency'
      Size = 100
    end
    object DS_AllCardItogP1: TFloatField
      FieldName = 'P1'
    end
    object DS_AllCardItogP2: TFloatField
      FieldName = 'P2'
    end
    object DS_AllCardItogP3: TFloatField
      FieldName = 'P3'
    end
    object DS_AllCardItogP4: TFloatField
      FieldName = 'P4'
    end
    object DS_AllCardItogP5: TFloatField
      FieldName = 'P5'
    end
    object DS_AllCardItogP6: TFloatField
      FieldName = 'P6'
    end
    object DS_AllCardItogP7: TFloatField
      FieldName = 'P7'
    end
    object DS_AllCardItogP8: TFloatField
      FieldName = 'P8'
    end
    object DS_AllCardItogP9: TFloatField
      FieldName = 'P9'
    end
    object DS_AllCardItogP10: TFloatField
      FieldName = 'P10'
    end
    object DS_AllCardItogP11: TFloatField
      FieldName = 'P11'
    end
  end
  object DS_HolderItog: TClientDataSet
    object DS_HolderItogID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DS_HolderItogID_Currency: TIntegerField
      FieldName = 'ID_Currency'
    end
    object DS_HolderItogCurrency: TStringField
      FieldName = 'Currency'
      Size = 100
    end
    object DS_HolderItogP1: TFloatField
      FieldName = 'P1'
    end
    object DS_HolderItogP2: TFloatField
      FieldName = 'P2'
    end
    object DS_HolderItogP3: TFloatField
      FieldName = 'P3'
    end
    object DS_HolderItogP4: TFloatField
      FieldName = 'P4'
    end
    object DS_HolderItogP5: TFloatField
      FieldName = 'P5'
    end
    object DS_HolderItogP6: TFloatField
      FieldName = 'P6'
    end
    object DS_HolderItogP7: TFloatField
      FieldName = 'P7'
    end
    object DS_HolderItogP8: TFloatField
      FieldName = 'P8'
    end
    object DS_HolderItogP9: TFloatField
      FieldName = 'P9'
    end
    object DS_HolderItogHolder: TStringField
      FieldName = 'Holder'
      Size = 255
    end
    object DS_HolderItogP10: TFloatField
      FieldName = 'P10'
    end
    object DS_HolderItogP11: TFloatField
      FieldName = 'P11'
    end
  end
  object DS_ClientItog: TClientDataSet
    object DS_ClientItogID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DS_ClientItogCurrency: TStringField
      FieldName = 'Currency'
      Size = 100
    end
    object DS_ClientItogP1: TFloatField
      FieldName = 'P1'
    end
    object DS_ClientItogP2: TFloatField
      FieldName = 'P2'
    end
    object DS_ClientItogP3: TFloatField
      FieldName = 'P3'
    end
    object DS_ClientItogP4: TFloatField
      FieldName = 'P4'
    end
    object DS_ClientItogP5: TFloatField
      FieldName = 'P5'
    end
    object DS_ClientItogP6: TFloatField
      FieldName = 'P6'
    end
    object DS_ClientItogP7: TFloatField
      FieldName = 'P7'
    end
    object DS_ClientItogP10: TFloatField
      FieldName = 'P10'
    end
    object DS_ClientItogP11: TFloatField
      FieldName = 'P11'
    end
  end
  object DS_CashSrv_Itog: TClientDataSet
    IndexFieldNames = 'ID_CLIENT;GRAF_NUM;ID_CURRENCY'
    object DS_CashSrv_ItogID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DS_CashSrv_ItogGRAF_NUM: TStringField
      FieldName = 'GRAF_NUM'
      Size = 40
    end
    object DS_CashSrv_ItogID_CURRENCY: TIntegerField
      FieldName = 'ID_CURRENCY'
    end
    object DS_CashSrv_ItogID_SERVICE: TStringField
      FieldName = 'ID_SERVICE'
      Size = 20
    end
    object DS_CashSrv_ItogSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 255
    end
    object DS_CashSrv_ItogAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DS_CashSrv_ItogBEFORE_SUMPRICE: TFloatField
      FieldName = 'BEFORE_SUMPRICE'
    end
    object DS_CashSrv_ItogDISCONT: TFloatField
      FieldName = 'DISCONT'
    end
    object DS_CashSrv_ItogAFTER_SUMPRICE: TFloatField
      FieldName = 'AFTER_SUMPRICE'
    end
    object DS_CashSrv_ItogGDSCODE: TStringField
      FieldName = 'GDSCODE'
      Size = 255
    end
  end
  object cdsAllCardService: TClientDataSet
    IndexFieldNames = 'ID_CLIENT;ID_SERVICE'
    object cdsAllCardServiceID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object cdsAllCardServiceID_SERVICE: TStringField
      FieldName = 'ID_SERVICE'
      Size = 20
    end
    object cdsAllCardServiceSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 255
    end
    object cdsAllCardServiceAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object cdsAllCardServiceBEFORE_SUMPRICE: TFloatField
      FieldName = 'BEFORE_SUMPRICE'
    end
    object cdsAllCardServiceDISCONT: TFloatField
      FieldName = 'DISCONT'
    end
    object cdsAllCardServiceAFTER_SUMPRICE: TFloatField
      FieldName = 'AFTER_SUMPRICE'
    end
    object cdsAllCardServiceGDSCODE: TStringField
      FieldName = 'GDSCODE'
      Size = 255
    end
  end
  object SP_Balance: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARD_TRN'
    Params = <
      item
        DataType = ftFloat
        Name = 'IS_PROCESSING'
        ParamType = ptInput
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
        Name = 'P_SEPARATE_FIX_PRICE'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_USE_HOLDER_HISTORY'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SEPARATE_IBS_TRN'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_TYPE_POS'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_GROUP_BY_CONTRACT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_CALC_LSK_DISCONT'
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
  object SPOneCardBalance: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_ONE_CARD_TRN'
    Params = <
      item
        DataType = ftFloat
        Name = 'IS_PROCESSING'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PID_CARD'
        ParamType = ptInput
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
        Name = 'P_SEPARATE_FIX_PRICE'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_USE_HOLDER_HISTORY'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SEPARATE_IBS_TRN'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_TYPE_POS'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_CALC_LSK_DISCONT'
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
  object SP_Outtrn_Card: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_OUTTRN_CARD'
    Params = <
      item
        DataType = ftFloat
        Name = 'IS_PROCESSING'
        ParamType = ptInput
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
        DataType = ftDateTime
        Name = 'PDATE_OF_START'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATE_OF_END'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end>
  end
  object SP_Itog: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARDBALANCE'
    Params = <
      item
        DataType = ftFloat
        Name = 'IS_PROCESSING'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PSERVICE'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PID_CARD'
        ParamType = ptInput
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
        DataType = ftDateTime
        Name = 'PDATEOFSTART'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEOFEND'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PSCHEME'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P1'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P2'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P3'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P4'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P5'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P6'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P7'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P8'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P9'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P10'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_ONLINE_TRN_TYPE'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_TYPE_POS'
        ParamType = ptInput
      end>
  end
  object stprocSetParam: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.SET_PARAM'
    Params = <
      item
        DataType = ftFloat
        Name = 'P_IS_AMOUNT_CARD_BALANCE'
        ParamType = ptInput
      end>
  end
  object ospGetClientContract: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.bglpack.get_CLIENT_CONTRACT_FOR_DATE'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_CLNT_ID'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_CLNT_TYPE'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_DATE_BEGIN'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_DATE_END'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_PRINT_TYPE'
        ParamType = ptInput
      end>
  end
  object SP_Cl_Itog: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CLIENTBALANCE_FULL'
    Params = <
      item
        DataType = ftFloat
        Name = 'IS_PROCESSING'
        ParamType = ptInput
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
        DataType = ftDateTime
        Name = 'PDATEOFSTART'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEOFEND'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PSERVICE'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P1'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P2'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P3'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P4'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P5'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P6'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P7'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P8'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_ONLINE_TRN_TYPE'
        ParamType = ptInput
      end>
  end
  object SP_get_op_clientcard: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.get_op_clientcard'
    Params = <
      item
        DataType = ftFloat
        Name = 'PID_CARD'
        ParamType = ptInput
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
        DataType = ftDateTime
        Name = 'STARTDAT'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'ENDDAT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PID_KOSHEL'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'S'
        ParamType = ptOutput
      end>
  end
  object ospMainService: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.MAIN_SERVICE'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object stprocEmitentInfo: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.INF_EMITENT'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object OraQuery1: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT ID, MEASUREMENT, NAME FROM &shema.V_SERVICE ORDER BY ID')
    Macros = <
      item
        Name = 'shema'
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountCardBalance'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'frm_dir_post'
      end
      item
        FieldName = 'frm_dir_name'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:V7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A15:V15'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A287:V304'
      end
      item
        Name = 'GroupFooter4 - GH4'
        BandType = 6
        Range = 'A17:V42'
        GroupID = 4
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A43:V123'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A124:V286'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:V9'
        GroupID = 1
        FieldName = 'ID_CLIENT'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:V10'
        GroupID = 2
        FieldName = 'OWNER'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A11:V11'
        GroupID = 3
        FieldName = 'ID_CARD'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader4'
        Range = 'A13:V13'
        GroupID = 4
        FieldName = 'ID_CURRENCY'
        FooterBand = 'GroupFooter4'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnSetCellValue = ExlRepSetCellValue
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
