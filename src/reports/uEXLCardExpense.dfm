inherited EXLCardExpense: TEXLCardExpense
  inherited DS: TClientDataSet
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSClient_Name: TStringField
      FieldName = 'Client_Name'
      Size = 120
    end
    object DSGraf_num: TStringField
      FieldName = 'Graf_num'
    end
    object DSOwner: TStringField
      FieldName = 'Owner'
      Size = 120
    end
    object DSID_CURRENCY: TIntegerField
      FieldName = 'ID_CURRENCY'
    end
    object DSCURRENCY: TStringField
      FieldName = 'CURRENCY'
      Size = 40
    end
    object DSSCHEME: TStringField
      FieldName = 'SCHEME'
    end
    object DSBALANCE: TFloatField
      FieldName = 'BALANCE'
    end
    object DSDAY_LIMIT: TStringField
      FieldName = 'DAY_LIMIT'
    end
    object DSTYPE_LIMIT: TStringField
      FieldName = 'TYPE_LIMIT'
    end
    object DSSERVED: TFloatField
      FieldName = 'SERVED'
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
  object ospGET_CARD_INFO_4: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARD_INFO_4'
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
        DataType = ftFloat
        Name = 'P_CONSIDER_HISTORY'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'CardExpense'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:L7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:M13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:L24'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:L9'
        GroupID = 1
        FieldName = 'ID_CLIENT'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:L11'
        GroupID = 2
        FieldName = 'Graf_num'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
