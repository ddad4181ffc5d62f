inherited EXLAmountArrearsOnAccDateRep: TEXLAmountArrearsOnAccDateRep
  OnCreate = DataModuleCreate
  OnDestroy = DataModuleDestroy
  inherited DS: TClientDataSet
    OnCalcFields = DSCalcFields
    object DSEMT_NAME: TStringField
      FieldName = 'EMT_NAME'
      Size = 255
    end
    object DSEMT_MGR_JOB: TStringField
      FieldName = 'EMT_MGR_JOB'
      Size = 255
    end
    object DSEMT_MANAGER: TStringField
      FieldName = 'EMT_MANAGER'
      Size = 255
    end
    object DSEMT_FIRM_PHONE: TStringField
      FieldName = 'EMT_FIRM_PHONE'
      Size = 160
    end
    object DSCLN_ID: TIntegerField
      FieldName = 'CLN_ID'
    end
    object DSCLN_NAME: TStringField
      FieldName = 'CLN_NAME'
      Size = 255
    end
    object DSCLN_MANAGER: TStringField
      FieldName = 'CLN_MANAGER'
      Size = 255
    end
    object DSBALANCE_AMOUNT: TFloatField
      FieldName = 'BALANCE_AMOUNT'
    end
    object DSBALANCE_SUM: TFloatField
      FieldName = 'BALANCE_SUM'
    end
    object DSSERVICE_ID: TIntegerField
      FieldName = 'SERVICE_ID'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 255
    end
    object DSArrearsPhrase1: TStringField
      FieldName = 'ArrearsPhrase1'
      Size = 4000
    end
    object DSArrearsPhrase7: TStringField
      FieldName = 'ArrearsPhrase7'
      Size = 4000
    end
    object DSCLN_PHONE: TStringField
      FieldName = 'CLN_PHONE'
      Size = 20
    end
    object DSCLN_FAX: TStringField
      FieldName = 'CLN_FAX'
      Size = 20
    end
    object DSFULL_CLN_PHONE: TStringField
      FieldName = 'FULL_CLN_PHONE'
      Size = 255
    end
    object DSArrearsPhrase3: TStringField
      FieldName = 'ArrearsPhrase3'
      Size = 4000
    end
    object DSAmount_or_sum: TFloatField
      FieldKind = fkCalculated
      FieldName = 'Amount_or_sum'
      Calculated = True
    end
  end
  object DS2: TClientDataSet
    object DS2CLN_NAME: TStringField
      FieldName = 'CLN_NAME'
      Size = 255
    end
    object DS2BALANCE_SUM: TFloatField
      FieldName = 'BALANCE_SUM'
    end
  end
  object ospAmountArrearsOnAccDate: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CLIENTS_PACK.ARREARS_ON_ACC_DATE'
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
        Name = 'P_DATE_OF'
        ParamType = ptInput
      end
      item
        DataType = ftString
        Name = 'P_MANAGER_NAME'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'P_MANAGER_PHONE'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'P_CONTRACT_NUM'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'P_CONTRACT_DATE'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'P_PHONE'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'P_FAX'
        ParamType = ptOutput
      end
      item
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ArrearsOnAccDate'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'ArrearsPhrase0'
      end
      item
        FieldName = 'ArrearsPhrase2'
      end
      item
        FieldName = 'ArrearsPhrase4'
      end
      item
        FieldName = 'ArrearsPhrase5'
      end
      item
        FieldName = 'ArrearsPhrase6'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A2:F12'
        GroupID = 1
        FieldName = 'CLN_ID'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:G14'
      end
      item
        Name = 'GroupFooter1'
        BandType = 6
        Range = 'A15:G26'
        GroupID = 1
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
