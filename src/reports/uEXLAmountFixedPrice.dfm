inherited EXLAmountFixedPrice: TEXLAmountFixedPrice
  OnCreate = DataModuleCreate
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TFloatField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 200
    end
    object DSSERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DSSERVICE_MEASUREMENT: TStringField
      FieldName = 'SERVICE_MEASUREMENT'
      Size = 10
    end
    object DSTRN_PRICE_ID: TStringField
      FieldName = 'TRN_PRICE_ID'
      Size = 100
    end
    object DSTRN_PRICE: TFloatField
      FieldName = 'TRN_PRICE'
    end
    object DSFP_CREATE_DATE: TDateTimeField
      FieldName = 'FP_CREATE_DATE'
    end
    object DSTRN_DATE: TDateTimeField
      FieldName = 'TRN_DATE'
    end
    object DSOPERATION_NUN: TFloatField
      FieldName = 'OPERATION_NUN'
    end
    object DSOPERATION_NAME: TStringField
      FieldName = 'OPERATION_NAME'
      Size = 4000
    end
    object DSTRN_AMOUNT: TFloatField
      FieldName = 'TRN_AMOUNT'
    end
    object DSTRN_SUMM: TFloatField
      FieldName = 'TRN_SUMM'
    end
    object DSTERMINAL_PRICE: TFloatField
      FieldName = 'TERMINAL_PRICE'
    end
    object DSTERMINAL_SUMPRICE: TFloatField
      FieldName = 'TERMINAL_SUMPRICE'
    end
  end
  object ospClientCardSummary: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_TRANSACTION_FIX_PRICE'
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
        Name = 'P_NEED_SRV_LIST'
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
        DataType = ftCursor
        Name = 'P_FP_TRN_CURSOR'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountFixedPrice'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:M8'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:M10'
        GroupID = 1
        FieldName = 'CLIENT_ID'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:M11'
        GroupID = 2
        FieldName = 'SERVICE_ID'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A12:M12'
        GroupID = 3
        FieldName = 'TRN_PRICE_ID'
        FooterBand = 'GroupFooter3'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:M13'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A14:M14'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A15:M15'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A16:M16'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A17:M28'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnAfterBuild = exlrptMainAfterBuild
  end
end
