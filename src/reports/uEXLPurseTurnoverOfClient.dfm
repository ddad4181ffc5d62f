inherited EXLPurseTurnoverOfClient: TEXLPurseTurnoverOfClient
  inherited DS: TClientDataSet
    object DSclient_id: TFloatField
      FieldName = 'client_id'
    end
    object DSclient_name: TStringField
      FieldName = 'client_name'
      Size = 512
    end
    object DScard_gr_number: TStringField
      FieldName = 'card_gr_number'
      Size = 50
    end
    object DScard_holder: TStringField
      FieldName = 'card_holder'
      Size = 512
    end
    object DScurrency_id: TFloatField
      FieldName = 'currency_id'
    end
    object DScurrency_name: TStringField
      FieldName = 'currency_name'
      Size = 512
    end
    object DSscheme: TStringField
      FieldName = 'scheme'
      Size = 24
    end
    object DSamount_in_purse: TFloatField
      FieldName = 'amount_in_purse'
    end
    object DSamount_on_begin: TFloatField
      FieldName = 'amount_on_begin'
    end
    object DSamount_on_end: TFloatField
      FieldName = 'amount_on_end'
    end
    object DSamount_written_on: TFloatField
      FieldName = 'amount_written_on'
    end
    object DSamount_written_off: TFloatField
      FieldName = 'amount_written_off'
    end
    object DSamount_selling: TFloatField
      FieldName = 'amount_selling'
    end
    object DSamount_compensation: TFloatField
      FieldName = 'amount_compensation'
    end
    object DSnot_realized_posponed: TFloatField
      FieldName = 'not_realized_posponed'
    end
    object DSnot_realized_OS: TFloatField
      FieldName = 'not_realized_OS'
    end
    object DSexpense: TFloatField
      FieldName = 'expense'
    end
    object DSday_limit: TStringField
      FieldName = 'day_limit'
      Size = 20
    end
    object DStype_limit: TStringField
      FieldName = 'type_limit'
      Size = 20
    end
    object DScard_count: TIntegerField
      FieldName = 'card_count'
    end
    object DSREST: TFloatField
      FieldName = 'REST'
    end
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
  object oquServices: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT ID, NAME FROM &shema.V_SERVICE')
    Macros = <
      item
        Name = 'shema'
      end>
  end
  object stprocPurseTurnoverOfClient: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.PURSE_TURNOVER_OF_CLIENT'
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
        Name = 'P_CONSIDER_HISTORY'
        ParamType = ptInput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'PurseTurnoverOfClient'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:R7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A11:S11'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:R23'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A12:S13'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:R9'
        GroupID = 1
        FieldName = 'client_id'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:R10'
        GroupID = 2
        FieldName = 'card_gr_number'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnSetCellValue = exlrptMainSetCellValue
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
