inherited frmEXLAmountActReport: TfrmEXLAmountActReport
  inherited DS: TClientDataSet
    OnCalcFields = DSCalcFields
    object DSID: TFloatField
      DisplayLabel = '№ в БД'
      FieldName = 'ID'
      Visible = False
    end
    object DSName: TStringField
      FieldName = 'Name'
      Visible = False
      Size = 255
    end
    object DSINFO: TStringField
      FieldName = 'INFO'
      Size = 255
    end
    object DSDEBET: TFloatField
      FieldName = 'DEBET'
    end
    object DSCREDIT: TFloatField
      FieldName = 'CREDIT'
    end
    object DSSALDO: TFloatField
      FieldName = 'SALDO'
    end
    object DSDogovor: TStringField
      FieldName = 'Dogovor'
      Size = 255
    end
    object DSSALDODEBET: TFloatField
      FieldKind = fkCalculated
      FieldName = 'SALDODEBET'
      Calculated = True
    end
    object DSSALDOCREDIT: TFloatField
      FieldKind = fkCalculated
      FieldName = 'SALDOCREDIT'
      Calculated = True
    end
    object DSSORT_PERIOD: TStringField
      FieldName = 'SORT_PERIOD'
      Size = 255
    end
    object DSNAME_PERIOD: TStringField
      FieldName = 'NAME_PERIOD'
      Size = 255
    end
    object DSdebit_begin: TFloatField
      FieldName = 'debit_begin'
    end
    object DScredit_begin: TFloatField
      FieldName = 'credit_begin'
    end
    object DSPOSITION_SIGN_PERSON: TStringField
      FieldName = 'POSITION_SIGN_PERSON'
      Size = 200
    end
    object DSFIO_SIGN_PERSON: TStringField
      FieldName = 'FIO_SIGN_PERSON'
      Size = 200
    end
    object DSREASON_SIGN_PERSON: TStringField
      FieldName = 'REASON_SIGN_PERSON'
      Size = 200
    end
    object DSGoodsReceiver_GenDirPos: TStringField
      FieldName = 'GoodsReceiver_GenDirPos'
      Size = 200
    end
    object DSGoodsReceiver_GenDirFIO: TStringField
      FieldName = 'GoodsReceiver_GenDirFIO'
      Size = 200
    end
    object DSGoodsReceiver_MainBuhPos: TStringField
      FieldName = 'GoodsReceiver_MainBuhPos'
      Size = 200
    end
    object DSGoodsReceiver_MainBuhFIO: TStringField
      FieldName = 'GoodsReceiver_MainBuhFIO'
      Size = 200
    end
  end
  object ospGetClientAct: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_ACT'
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
        DataType = ftFloat
        Name = 'PONLYACCOUNT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PSERVICE_DETAIL'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PDOCUM'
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
        Name = 'P_USE_BUZZ_OP'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_USE_FC_REST'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'IN_SALDO'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'SALDO'
        ParamType = ptOutput
      end
      item
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'PUSE_CORR'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SHOW_CREDIT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_NOT_ADVPAY_INV'
        ParamType = ptInput
      end>
  end
  object ospGetJobMan: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.GET_JOBMAN'
    Params = <
      item
        DataType = ftString
        Name = 'PMGR_JOBTITLE'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'PMANAGER'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'PMB_JOBTITLE'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'PMAINBUH'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'PMGR_JOBTITLE_RP'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'PMANAGER_RP'
        ParamType = ptOutput
      end>
  end
  object ospFirstPersons: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.GET_FIRST_PERSONS_FIRM'
    Params = <
      item
        DataType = ftFloat
        Name = 'PID_FIRM'
        ParamType = ptInput
      end
      item
        DataType = ftString
        Name = 'PNAME_FIRM'
        ParamType = ptInput
      end
      item
        DataType = ftString
        Name = 'GENDIRPOS'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'GENDIRFIO'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'MAINBUHPOS'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'MAINBUHFIO'
        ParamType = ptOutput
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
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ComCheckAct'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'contract'
      end
      item
        FieldName = 'DebitBegin'
      end
      item
        FieldName = 'CreditBegin'
      end
      item
        FieldName = 'AccountantByProxy'
      end
      item
        FieldName = 'ProxyAName'
      end>
    Bands = <
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A1:I7'
        GroupID = 1
        FieldName = 'ID'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A8:I8'
        GroupID = 2
        FieldName = 'SORT_PERIOD'
        FooterBand = 'GroupFooter2'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A9:I9'
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A10:I10'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A11:I21'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A22:I25'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
