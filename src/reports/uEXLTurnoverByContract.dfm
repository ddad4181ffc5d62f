inherited EXLTurnoverByContract: TEXLTurnoverByContract
  inherited DS: TClientDataSet
    object DSCLN_ID: TIntegerField
      FieldName = 'CLN_ID'
    end
    object DSCLN_NAME: TStringField
      FieldName = 'CLN_NAME'
      Size = 255
    end
    object DSID_GROUP: TIntegerField
      FieldName = 'ID_GROUP'
    end
    object DSNAME_GROUP: TStringField
      FieldName = 'NAME_GROUP'
      Size = 40
    end
    object DSCONTRACT_NUM: TStringField
      FieldName = 'CONTRACT_NUM'
      Required = True
      Size = 70
    end
    object DSCONTRACT_GUID: TStringField
      FieldName = 'CONTRACT_GUID'
      Required = True
      Size = 32
    end
    object DSCONTRACT_DATE_BEGIN: TDateTimeField
      FieldName = 'CONTRACT_DATE_BEGIN'
    end
    object DSCONTRACT_DATE_END: TDateTimeField
      FieldName = 'CONTRACT_DATE_END'
    end
    object DSCONTRACT_SUM: TFloatField
      FieldName = 'CONTRACT_SUM'
    end
    object DSCONTRACT_PAYMENT: TFloatField
      FieldName = 'CONTRACT_PAYMENT'
    end
    object DSPAYD_SUMM: TFloatField
      FieldName = 'PAYD_SUMM'
    end
    object DSID_SERVICE: TFloatField
      FieldName = 'ID_SERVICE'
      Required = True
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 53
    end
    object DSOFP_PRICE: TFloatField
      FieldName = 'OFP_PRICE'
      Required = True
    end
    object DSOFP_AMOUNT: TFloatField
      FieldName = 'OFP_AMOUNT'
      Required = True
    end
    object DSOFP_SUMM: TFloatField
      FieldName = 'OFP_SUMM'
      Required = True
    end
    object DSOFP_SUMM_SERVED: TFloatField
      FieldName = 'OFP_SUMM_SERVED'
    end
    object DSOFP_AMOUNT_SERVED: TFloatField
      FieldName = 'OFP_AMOUNT_SERVED'
      Required = True
    end
    object DSOFP_SUMM_REST: TFloatField
      FieldName = 'OFP_SUMM_REST'
    end
    object DSOFP_AMOUNT_REST: TFloatField
      FieldName = 'OFP_AMOUNT_REST'
    end
    object DSRLZ_AMOUNT: TFloatField
      FieldName = 'RLZ_AMOUNT'
    end
    object DSRLZ_SUMM: TFloatField
      FieldName = 'RLZ_SUMM'
    end
    object DSALARM_DAY: TFloatField
      FieldName = 'ALARM_DAY'
    end
    object DSALARM_WEEK: TFloatField
      FieldName = 'ALARM_WEEK'
    end
    object DSALARM_MONTH: TFloatField
      FieldName = 'ALARM_MONTH'
    end
    object DSNOT_PAYMENT: TFloatField
      FieldName = 'NOT_PAYMENT'
    end
  end
  object ospGetTurnoverByContract: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_TURNOVER_BY_CONTRACT'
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
        Name = 'PPREPAYMENT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PWITHOUT_TRN'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'TurnoverByContract'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'TypeOfContracts'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:W8'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:W9'
        GroupID = 1
        FieldName = 'ID_GROUP'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:W10'
        GroupID = 2
        FieldName = 'CLN_ID'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A11:W11'
        GroupID = 3
        FieldName = 'CONTRACT_GUID'
        FooterBand = 'GroupFooter3'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:W13'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A14:W14'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A15:W16'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A17:W17'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A18:W23'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnSetCellValue = exlrptMainSetCellValue
    OnAfterBuild = exlrptMainAfterBuild
  end
end
