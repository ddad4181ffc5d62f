inherited EXLCardEPFP: TEXLCardEPFP
  OnCreate = DataModuleCreate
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
      Size = 120
    end
    object DSID_OPERATION: TIntegerField
      FieldName = 'ID_OPERATION'
    end
    object DSOPERATION: TStringField
      FieldName = 'OPERATION'
      Size = 60
    end
    object DSSCHEME: TStringField
      FieldName = 'SCHEME'
      Size = 10
    end
    object DSCURRENCY: TStringField
      FieldName = 'CURRENCY'
      Size = 40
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
      Size = 30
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
      Size = 30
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
  end
  object ospGET_CARD_TRN_EPFP: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARD_TRN_EPFP'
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
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end>
  end
  object ospGET_CARDBALANCE_EPFP: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARDBALANCE_EPFP'
    Params = <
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
        Name = 'P_IN'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_OUT'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_SALDO'
        ParamType = ptOutput
      end>
  end
  object ospGET_CLIENTBALANCE_FULL: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENTBALANCE_FULL'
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
        Name = 'PONLYACCOUNT'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'EPFP'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:N7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A15:O15'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A17:O19'
        GroupID = 3
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A20:O68'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A69:N80'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:N9'
        GroupID = 1
        FieldName = 'ID_CLIENT'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:N11'
        GroupID = 2
        FieldName = 'ID_CARD'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A13:N13'
        GroupID = 3
        FieldName = 'ID_CURRENCY'
        FooterBand = 'GroupFooter3'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnSetCellValue = ExlRepSetCellValue
    OnFormatCell = ExlRepFormatCell
  end
end
