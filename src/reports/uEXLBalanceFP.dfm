inherited EXLBalanceFP: TEXLBalanceFP
  inherited DS: TClientDataSet
    object DSCLN_ID: TIntegerField
      FieldName = 'CLN_ID'
    end
    object DSCLN_NAME: TStringField
      FieldName = 'CLN_NAME'
      Size = 255
    end
    object DSLINK_GUID: TStringField
      FieldName = 'LINK_GUID'
      Size = 32
    end
    object DSSERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DSDATE_RECORD: TDateTimeField
      FieldName = 'DATE_RECORD'
    end
    object DSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSSUMMA: TFloatField
      FieldName = 'SUMMA'
    end
    object DSREALIZ: TFloatField
      FieldName = 'REALIZ'
    end
    object DSAMOUNT_END: TFloatField
      FieldName = 'AMOUNT_END'
    end
    object DSSUM_END: TFloatField
      FieldName = 'SUM_END'
    end
    object DSSUM: TFloatField
      FieldName = 'SUM'
    end
    object DSLINK: TStringField
      FieldName = 'LINK'
      Size = 32
    end
    object DSbalance: TCurrencyField
      FieldName = 'balance'
    end
  end
  object ospBalanceFP: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_BALANCE_FP'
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
        Name = 'P_DATE_OF'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object ospGetClientBalance: TOraStoredProc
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
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'BalanceFP'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:K8'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A10:K10'
        GroupID = 1
        FieldName = 'CLN_ID'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A12:K12'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A13:K13'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A15:K22'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
  end
end
