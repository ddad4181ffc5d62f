inherited EXLTransactionOfServices: TEXLTransactionOfServices
  OnCreate = DataModuleCreate
  inherited DS: TClientDataSet
    object DSclient_id: TFloatField
      FieldName = 'client_id'
    end
    object DSclient_name: TStringField
      FieldName = 'client_name'
      Size = 255
    end
    object DScurrency_id: TFloatField
      FieldName = 'currency_id'
    end
    object DSdateof: TDateTimeField
      FieldName = 'dateof'
    end
    object DSamount: TFloatField
      FieldName = 'amount'
    end
    object DSservice_id: TFloatField
      FieldName = 'service_id'
    end
    object DSservice_name: TStringField
      FieldName = 'service_name'
      Size = 255
    end
    object DSprice: TFloatField
      FieldName = 'price'
    end
    object DScurrency_size: TFloatField
      FieldName = 'currency_size'
    end
    object DSdiscount: TFloatField
      FieldName = 'discount'
    end
    object DSsumprice: TFloatField
      FieldName = 'sumprice'
    end
    object DSoperation: TStringField
      FieldName = 'operation'
      Size = 255
    end
    object DScard_gr_number: TStringField
      FieldName = 'card_gr_number'
      Size = 255
    end
    object DSscheme: TStringField
      FieldName = 'scheme'
      Size = 255
    end
    object DScurrency_name: TStringField
      FieldName = 'currency_name'
      Size = 255
    end
    object DSmark: TIntegerField
      FieldName = 'mark'
    end
    object DSsel: TIntegerField
      FieldName = 'sel'
    end
    object DSwhere_from: TFloatField
      FieldName = 'where_from'
    end
  end
  object stprocTransactionOfServices: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.TRANSACTION_OF_SERVICE'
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
      end
      item
        DataType = ftString
        Name = 'P_SORT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_ONLINE_TRN_TYPE'
        ParamType = ptInput
      end>
  end
  object stprocBalance: TOraStoredProc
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
      end
      item
        DataType = ftFloat
        Name = 'P_ONLINE_TRN_TYPE'
        ParamType = ptInput
      end>
  end
  object qryService: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT ID, NAME FROM &shema.V_SERVICE')
    Macros = <
      item
        Name = 'shema'
      end>
  end
  object DS_2: TClientDataSet
    IndexFieldNames = 'ID_SERVICE'
    object DS_2ID_SERVICE: TIntegerField
      FieldName = 'ID_SERVICE'
    end
    object DS_2SERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 50
    end
    object DS_2AMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DS_2DISCOUNT: TFloatField
      FieldName = 'DISCOUNT'
    end
    object DS_2SUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'TransactionOfServices'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:O6'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A7:O8'
        GroupID = 1
        FieldName = 'client_id'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A9:O10'
        GroupID = 2
        FieldName = 'currency_id'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A11:O11'
        GroupID = 3
        FieldName = 'service_id'
        FooterBand = 'GroupFooter3'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A12:P12'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A13:P13'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A14:P18'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A20:O20'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A21:O35'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnSetCellValue = exlrptMainSetCellValue
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
