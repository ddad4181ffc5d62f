inherited dmTurnoverForBLUBlank: TdmTurnoverForBLUBlank
  inherited DS: TClientDataSet
    IndexDefs = <
      item
        Name = 'ix_client_id'
        Fields = 'client_id'
        GroupingLevel = 1
      end>
    IndexName = 'ix_client_id'
    AggregatesActive = True
    OnCalcFields = DSCalcFields
    object DSclient_id: TIntegerField
      FieldName = 'client_id'
    end
    object DSclient_name: TStringField
      FieldName = 'client_name'
      Size = 255
    end
    object DSclient_inn: TStringField
      FieldName = 'client_inn'
      Size = 12
    end
    object DSclient_address: TStringField
      FieldName = 'client_address'
      Size = 255
    end
    object DSclient_contract: TStringField
      FieldName = 'client_contract'
      Size = 255
    end
    object DSCLIENT_SETT_ACC: TStringField
      FieldName = 'CLIENT_SETT_ACC'
      Size = 255
    end
    object DSCLIENT_BANK_NAME: TStringField
      FieldName = 'CLIENT_BANK_NAME'
      Size = 255
    end
    object DSCLIENT_CORR_ACC: TStringField
      FieldName = 'CLIENT_CORR_ACC'
      Size = 255
    end
    object DSis_foreign_emitent: TIntegerField
      FieldName = 'is_foreign_emitent'
    end
    object DSservice_type_id: TIntegerField
      FieldName = 'service_type_id'
    end
    object DSservice_type_name: TStringField
      FieldName = 'service_type_name'
      Size = 255
    end
    object DSservice_id: TIntegerField
      FieldName = 'service_id'
    end
    object DSservice_name: TStringField
      FieldName = 'service_name'
      Size = 255
    end
    object DSservice_unit: TStringField
      FieldName = 'service_unit'
      Size = 24
    end
    object DSservice_vat: TFloatField
      FieldName = 'service_vat'
    end
    object DSamount: TFloatField
      FieldName = 'amount'
    end
    object DSprice: TFloatField
      FieldName = 'price'
    end
    object DSsumprice: TFloatField
      FieldName = 'sumprice'
    end
    object DSdiscount: TFloatField
      FieldName = 'discount'
    end
    object DSvat_sumprice: TFloatField
      FieldName = 'vat_sumprice'
    end
    object DSis_physic: TIntegerField
      FieldName = 'is_physic'
    end
    object DSclc_amount_ph: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_amount_ph'
      Calculated = True
    end
    object DSclc_price_ph: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_price_ph'
      Calculated = True
    end
    object DSclc_discount_ph: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_discount_ph'
      Calculated = True
    end
    object DSclc_vat_sumprice_ph: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_vat_sumprice_ph'
      Calculated = True
    end
    object DSclc_amount_srv: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_amount_srv'
      Calculated = True
    end
    object DSclc_price_srv: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_price_srv'
      Calculated = True
    end
    object DSclc_discount_srv: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_discount_srv'
      Calculated = True
    end
    object DSclc_vat_sumprice_srv: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_vat_sumprice_srv'
      Calculated = True
    end
    object DSclc_sumprice_ph: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_sumprice_ph'
      Calculated = True
    end
    object DSclc_sumprice_srv: TFloatField
      FieldKind = fkCalculated
      FieldName = 'clc_sumprice_srv'
      Calculated = True
    end
    object DSclc_part_number: TStringField
      FieldKind = fkCalculated
      FieldName = 'clc_part_number'
      Size = 12
      Calculated = True
    end
    object DSclc_word_vat_sumprice: TStringField
      FieldKind = fkCalculated
      FieldName = 'clc_word_vat_sumprice'
      Size = 255
      Calculated = True
    end
    object DSagr_vat_sumprice: TAggregateField
      FieldName = 'agr_vat_sumprice'
      Active = True
      Expression = 'SUM(vat_sumprice)'
      GroupingLevel = 1
      IndexName = 'ix_client_id'
    end
  end
  object stprocTurnoverForBLUBlank: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.TURNOVER_FOR_BLU_BLANK'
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
        DataType = ftInteger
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
        Name = 'IS_ROUND'
        ParamType = ptInput
      end>
  end
  object stprocInfOfClient: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.INF_OF_CLIENT'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end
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
        DataType = ftFloat
        Name = 'P_ANOTHER_IS_BUYER'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_IS_BELAR'
        ParamType = ptInput
      end>
  end
  object stprocGetConfig: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.INF_EMITENT'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object stprocInfOfEmployee: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.INF_OF_EMPLOYEE'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'TurnoverForBLUBlank'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'CLIENT_SETT_ACC'
      end
      item
        FieldName = 'CLIENT_BANK_NAME'
      end
      item
        FieldName = 'emitent_inn'
      end
      item
        FieldName = 'emitent_inn'
      end
      item
        FieldName = 'job_title'
      end
      item
        FieldName = 'initials'
      end
      item
        FieldName = 'last_name'
      end
      item
        FieldName = 'sysdate'
      end
      item
        FieldName = 'emitent_address'
      end
      item
        FieldName = 'send_period'
      end
      item
        FieldName = 'OKED'
      end
      item
        FieldName = 'License'
      end
      item
        FieldName = 'ReportDate'
      end
      item
        FieldName = 'CLIENT_CORR_ACC'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:N1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A2:N26'
        GroupID = 1
        FieldName = 'client_id'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A27:N30'
        GroupID = 2
        FieldName = 'is_foreign_emitent'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A31:N31'
        GroupID = 3
        FieldName = 'service_type_id'
        FooterBand = 'GroupFooter3'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A32:N32'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A33:N33'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A34:N36'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A37:N47'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A48:N48'
      end>
  end
end
