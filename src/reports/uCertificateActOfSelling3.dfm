inherited dmCertificateActOfSelling3: TdmCertificateActOfSelling3
  OnDestroy = DataModuleDestroy
  inherited DS: TClientDataSet
    object DSclient_id: TFloatField
      FieldName = 'client_id'
    end
    object DSclient_name: TStringField
      FieldName = 'client_name'
      Size = 255
    end
    object DSclient_inn: TStringField
      FieldName = 'client_inn'
      Size = 255
    end
    object DSclient_address: TStringField
      FieldName = 'client_address'
      Size = 255
    end
    object DSclient_phone: TStringField
      FieldName = 'client_phone'
      Size = 255
    end
    object DSclient_desc_bank: TStringField
      FieldName = 'client_desc_bank'
      Size = 255
    end
    object DSclient_primechanie: TStringField
      FieldName = 'client_primechanie'
      Size = 255
    end
    object DSpos_emitent: TStringField
      FieldName = 'pos_emitent'
      Size = 255
    end
    object DSpos_id: TStringField
      FieldName = 'pos_id'
      Size = 255
    end
    object DSdate_of: TDateTimeField
      FieldName = 'date_of'
    end
    object DScard: TStringField
      FieldName = 'card'
      Size = 20
    end
    object DSservice_id: TFloatField
      FieldName = 'service_id'
    end
    object DSservice_name: TStringField
      FieldName = 'service_name'
      Size = 255
    end
    object DSamount: TFloatField
      FieldName = 'amount'
    end
    object DSafter_price: TFloatField
      FieldName = 'after_price'
    end
    object DSafter_sumprice: TFloatField
      FieldName = 'after_sumprice'
    end
    object DSvat: TFloatField
      FieldName = 'vat'
    end
    object DSvat_amount: TFloatField
      FieldName = 'vat_amount'
    end
    object DSamount_on_begin: TFloatField
      FieldName = 'amount_on_begin'
    end
    object DSamount_on_end: TFloatField
      FieldName = 'amount_on_end'
    end
    object DSaccount_turnover: TFloatField
      FieldName = 'account_turnover'
    end
    object DSdiscount: TFloatField
      FieldName = 'discount'
    end
    object DSafter_sumprice_without_vat: TFloatField
      FieldName = 'after_sumprice_without_vat'
    end
    object DSamount_vat_without_vat: TFloatField
      FieldName = 'amount_vat_without_vat'
    end
    object DSINN: TStringField
      FieldName = 'INN'
      Size = 10
    end
    object DSCARD_HOLDER: TStringField
      FieldName = 'CARD_HOLDER'
      Size = 40
    end
    object DSDISCOUNT_VAT: TFloatField
      FieldName = 'DISCOUNT_VAT'
    end
    object DSpos_full_name: TStringField
      FieldName = 'pos_full_name'
      Size = 255
    end
    object DSodometr: TFloatField
      FieldName = 'odometr'
    end
    object DSpos_price: TFloatField
      FieldName = 'pos_price'
    end
    object DSclient_country: TStringField
      FieldName = 'client_country'
      Size = 100
    end
    object DSclient_city: TStringField
      FieldName = 'client_city'
      Size = 100
    end
  end
  object ospCertificateActOfSelling: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.CERTIFICATE_ACT_OF_SELLING'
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
        Name = 'P_ONLYCURRENTCLIENTCARDS'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'IS_ROUND'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_CALC_DISC_DIFF_TARIF'
        ParamType = ptInput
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
  object ospInfOfClient: TOraStoredProc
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
  object ospGetConfig: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.INF_EMITENT'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object ospBalanceOfClient: TOraStoredProc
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
  object cdsService: TClientDataSet
    object cdsServiceclient_id: TFloatField
      FieldName = 'client_id'
    end
    object cdsServiceservice_id: TFloatField
      FieldName = 'service_id'
    end
    object cdsServiceservice_name: TStringField
      FieldName = 'service_name'
      Size = 255
    end
    object cdsServiceamount: TFloatField
      FieldName = 'amount'
    end
    object cdsServicevat_sumprice: TFloatField
      FieldName = 'vat_sumprice'
    end
    object cdsServiceafter_sumprice: TFloatField
      FieldName = 'after_sumprice'
    end
    object cdsServicediscount: TFloatField
      FieldName = 'discount'
    end
    object cdsServiceservice_unit: TStringField
      FieldName = 'service_unit'
      Size = 255
    end
    object cdsServicediscount_vat: TFloatField
      FieldName = 'discount_vat'
    end
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'currency_name'
      end
      item
        FieldName = 'report_date'
      end
      item
        FieldName = 'emitent_city'
      end
      item
        FieldName = 'accountant_general'
      end
      item
        FieldName = 'emitent_address'
      end
      item
        FieldName = 'emitent_bank'
      end
      item
        FieldName = 'emitent_inn'
      end
      item
        FieldName = 'emitent_sett_acc'
      end
      item
        FieldName = 'month'
      end
      item
        FieldName = 'year'
      end
      item
        FieldName = 'inn'
      end
      item
        FieldName = 'AddedInformation'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:N1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A1:N13'
        GroupID = 1
        FieldName = 'client_id'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A14:N14'
        GroupID = 2
        FieldName = 'card'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A14:N14'
        GroupID = 3
        FieldName = 'service_id'
        FooterBand = 'GroupFooter3'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader4'
        Range = 'A15:N15'
        GroupID = 4
        FieldName = 'pos_full_name'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A17:N17'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A18:N19'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A20:N21'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A22:N44'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A46:N46'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
