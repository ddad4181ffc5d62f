inherited EXLBigTrnRep: TEXLBigTrnRep
  inherited DS: TClientDataSet
    object DSEMT_MGR_JOB: TStringField
      FieldName = 'EMT_MGR_JOB'
      Size = 255
    end
    object DSEMT_MANAGER: TStringField
      FieldName = 'EMT_MANAGER'
      Size = 255
    end
    object DSCLN_ID: TIntegerField
      FieldName = 'CLN_ID'
    end
    object DSCLN_NAME: TStringField
      FieldName = 'CLN_NAME'
      Size = 255
    end
    object DSDATE_OF: TDateTimeField
      FieldName = 'DATE_OF'
    end
    object DSCARD_NUM: TStringField
      FieldName = 'CARD_NUM'
      Size = 20
    end
    object DSSERVICE_ID: TIntegerField
      FieldName = 'SERVICE_ID'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 255
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
  end
  object ospBigTrnRep: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_BIG_TRN_CLN'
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
        Name = 'P_AMOUNT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_CONTACT_FACE'
        ParamType = ptInput
      end
      item
        DataType = ftString
        Name = 'P_PHONE'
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
    TemplSheet = 'BigTrn'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'phrase_0'
      end
      item
        FieldName = 'phrase_1'
      end
      item
        FieldName = 'phrase_2'
      end
      item
        FieldName = 'phrase_3'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:H1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A2:H9'
        GroupID = 1
        FieldName = 'CLN_ID'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A10:I10'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A12:H22'
        GroupID = 1
      end>
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
