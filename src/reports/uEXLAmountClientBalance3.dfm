inherited dmEXLAmountClientBalance3: TdmEXLAmountClientBalance3
  inherited DS: TClientDataSet
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSID_CURRENCY: TIntegerField
      FieldName = 'ID_CURRENCY'
    end
    object DSDATEOF: TDateTimeField
      FieldName = 'DATEOF'
    end
    object DSCURRENCY: TStringField
      FieldName = 'CURRENCY'
      Size = 20
    end
    object DSOPERATION: TStringField
      FieldName = 'OPERATION'
      Size = 50
    end
    object DSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
    object DSBALANCE_IN: TFloatField
      FieldName = 'BALANCE_IN'
    end
    object DSBALANCE_OUT: TFloatField
      FieldName = 'BALANCE_OUT'
    end
    object DSRECORD_ID: TIntegerField
      FieldName = 'RECORD_ID'
    end
  end
  object DS_2: TClientDataSet
    IndexFieldNames = 'ID_CURRENCY'
    object DS_2ID: TIntegerField
      FieldName = 'ID'
    end
    object DS_2NAME: TStringField
      FieldName = 'NAME'
      Size = 50
    end
    object DS_2ID_CURRENCY: TIntegerField
      FieldName = 'ID_CURRENCY'
    end
    object DS_2DATEOF: TStringField
      FieldName = 'DATEOF'
      Size = 50
    end
    object DS_2CURRENCY: TStringField
      FieldName = 'CURRENCY'
      Size = 50
    end
    object DS_2OPERATION: TStringField
      FieldName = 'OPERATION'
      Size = 50
    end
    object DS_2SUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
    object DS_2BALANCE_IN: TFloatField
      FieldName = 'BALANCE_IN'
    end
    object DS_2BALANCE_OUT: TFloatField
      FieldName = 'BALANCE_OUT'
    end
    object DS_2RECORD_ID: TIntegerField
      FieldName = 'RECORD_ID'
    end
  end
  object ospAmountClientBalance3: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.AMOUNT_CLIENT_BALANCE_3'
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
      end>
  end
  object ospBalance: TOraStoredProc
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
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountClientBalance3'
    DataSet = DS_2
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:H13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A19:G30'
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A15:H17'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A18:G18'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:G9'
        GroupID = 1
        FieldName = 'ID'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:G11'
        GroupID = 2
        FieldName = 'ID_CURRENCY'
        FooterBand = 'GroupFooter2'
      end>
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
