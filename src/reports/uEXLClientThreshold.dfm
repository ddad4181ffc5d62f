inherited EXLClientThreshold: TEXLClientThreshold
  inherited DS: TClientDataSet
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
    object DSREMAINS: TFloatField
      FieldName = 'REMAINS'
    end
    object DSTHRESHOLD: TFloatField
      FieldName = 'THRESHOLD'
    end
    object DSSERVICE_ID: TIntegerField
      FieldName = 'SERVICE_ID'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 255
    end
    object DSPHRASE_5: TStringField
      FieldName = 'PHRASE_5'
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
  end
  object ospGET_CLIENT_WARNING: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_WARNING'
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
        Name = 'P_NOTICE_TYPE'
        ParamType = ptInput
      end
      item
        DataType = ftString
        Name = 'P_MANAGER_NAME'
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
    TemplSheet = 'ClientThreshold'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'phrase_1'
      end
      item
        FieldName = 'phrase_2'
      end
      item
        FieldName = 'phrase_3'
      end
      item
        FieldName = 'phrase_4'
      end
      item
        FieldName = 'phrase_5'
      end
      item
        FieldName = 'phrase_0'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A2:G9'
        GroupID = 1
        FieldName = 'CLN_ID'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A10:H10'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A11:G23'
        GroupID = 1
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
