inherited EXLTemporaryCredits: TEXLTemporaryCredits
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 8000
    end
    object DSSERVICE: TStringField
      FieldName = 'SERVICE'
      Size = 60
    end
    object DSTEMP_CREDIT: TFloatField
      FieldName = 'TEMP_CREDIT'
    end
    object DSDATE_BEGIN: TDateTimeField
      FieldName = 'DATE_BEGIN'
    end
    object DSDATE_END: TDateTimeField
      FieldName = 'DATE_END'
    end
    object DSSERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
    end
  end
  object ospTempCredits: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_TEMP_CRDITS'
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
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'TemporaryCredits'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:G8'
        GroupID = 1
        FieldName = 'CLIENT_NAME'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A9:G9'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A10:G10'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A11:G17'
      end>
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
