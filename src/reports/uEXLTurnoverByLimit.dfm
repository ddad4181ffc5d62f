inherited EXLTurnoverByLimit: TEXLTurnoverByLimit
  inherited DS: TClientDataSet
    IndexDefs = <
      item
        Name = 'IndexWithoutHolder'
        Fields = 'CLIENT_ID;CARD_NUMBER;KIND_LIMIT;SERVICE_ID;TYPE_LIMIT'
      end
      item
        Name = 'IndexWithHolder'
        Fields = 'CLIENT_ID;CARD_HOLDER;CARD_NUMBER;KIND_LIMIT;SERVICE_ID;TYPE_LIMIT'
      end>
    object DSCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 255
    end
    object DSCARD_NUMBER: TFloatField
      FieldName = 'CARD_NUMBER'
      Required = True
    end
    object DSCARD_HOLDER: TStringField
      FieldName = 'CARD_HOLDER'
      Size = 40
    end
    object DSKIND_LIMIT: TIntegerField
      FieldName = 'KIND_LIMIT'
      Required = True
    end
    object DSKIND_LIMIT_STR: TStringField
      FieldName = 'KIND_LIMIT_STR'
      Size = 100
    end
    object DSTYPE_LIMIT: TFloatField
      FieldName = 'TYPE_LIMIT'
      Required = True
    end
    object DSTYPE_LIMIT_STR: TStringField
      FieldName = 'TYPE_LIMIT_STR'
      Size = 100
    end
    object DSSERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
      Required = True
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Required = True
      Size = 100
    end
    object DSLIMIT: TFloatField
      FieldName = 'LIMIT'
      Required = True
    end
    object DSLIMIT_SUM: TFloatField
      FieldName = 'LIMIT_SUM'
    end
    object DSREALIZED: TFloatField
      FieldName = 'REALIZED'
    end
    object DSLIMIT_REST: TFloatField
      FieldName = 'LIMIT_REST'
    end
  end
  object DS_HolderSummary: TClientDataSet
    object DS_HolderSummaryCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DS_HolderSummaryCARD_HOLDER: TStringField
      FieldName = 'CARD_HOLDER'
      Size = 40
    end
    object DS_HolderSummaryKIND_LIMIT_STR: TStringField
      FieldName = 'KIND_LIMIT_STR'
      Size = 100
    end
    object DS_HolderSummarySERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Required = True
      Size = 100
    end
    object DS_HolderSummaryTYPE_LIMIT_STR: TStringField
      FieldName = 'TYPE_LIMIT_STR'
      Size = 100
    end
    object DS_HolderSummaryLIMIT: TFloatField
      FieldName = 'LIMIT'
      Required = True
    end
    object DS_HolderSummaryLIMIT_SUM: TFloatField
      FieldName = 'LIMIT_SUM'
    end
    object DS_HolderSummaryREALIZED: TFloatField
      FieldName = 'REALIZED'
    end
    object DS_HolderSummaryLIMIT_REST: TFloatField
      FieldName = 'LIMIT_REST'
    end
    object DS_HolderSummaryDummy: TStringField
      FieldName = 'Dummy'
      Size = 20
    end
    object DS_HolderSummarySERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
    end
  end
  object DS_ClientSummary: TClientDataSet
    object DS_ClientSummaryCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DS_ClientSummaryKIND_LIMIT_STR: TStringField
      FieldName = 'KIND_LIMIT_STR'
      Size = 100
    end
    object DS_ClientSummarySERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Required = True
      Size = 100
    end
    object DS_ClientSummaryTYPE_LIMIT_STR: TStringField
      FieldName = 'TYPE_LIMIT_STR'
      Size = 100
    end
    object DS_ClientSummaryLIMIT: TFloatField
      FieldName = 'LIMIT'
      Required = True
    end
    object DS_ClientSummaryLIMIT_SUM: TFloatField
      FieldName = 'LIMIT_SUM'
    end
    object DS_ClientSummaryREALIZED: TFloatField
      FieldName = 'REALIZED'
    end
    object DS_ClientSummaryLIMIT_REST: TFloatField
      FieldName = 'LIMIT_REST'
    end
    object DS_ClientSummaryDummy: TStringField
      FieldName = 'Dummy'
      Size = 20
    end
    object DS_ClientSummarySERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
    end
  end
  object ospGetTurnoverByLimit: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_TURNOVER_BY_LIMIT'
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
        Name = 'P_USE_EK_PURSES'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object exlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'TurnoverByLimit'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'LimitComment'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:L8'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A16:M16'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A27:L33'
      end
      item
        Name = 'GroupFooter4 - GH4'
        BandType = 6
        Range = 'A18:L18'
        GroupID = 4
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A20:L20'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A21:M23'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A24:M26'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:L10'
        GroupID = 1
        FieldName = 'CLIENT_NAME'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:L11'
        GroupID = 2
        FieldName = 'CARD_HOLDER'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A12:L12'
        GroupID = 3
        FieldName = 'CARD_NUMBER'
        FooterBand = 'GroupFooter3'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader4'
        Range = 'A14:L14'
        GroupID = 4
        FieldName = 'KIND_LIMIT'
        FooterBand = 'GroupFooter4'
      end>
    OnBeforeBuild = exlRepBeforeBuild
    OnSetCellValue = exlRepSetCellValue
    OnFormatCell = exlRepFormatCell
    OnAfterBuild = exlRepAfterBuild
  end
end
