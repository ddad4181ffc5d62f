inherited EXLAcceptanceReport: TEXLAcceptanceReport
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 255
    end
    object DSROWNUM: TFloatField
      FieldName = 'ROWNUM'
    end
    object DSGR_NOMER: TStringField
      FieldName = 'GR_NOMER'
      Size = 11
    end
    object DSEMITENT_NAME: TStringField
      FieldName = 'EMITENT_NAME'
      Size = 255
    end
    object DSMGR_JOBTITLE: TStringField
      FieldName = 'MGR_JOBTITLE'
      Size = 255
    end
    object DSMANAGER: TStringField
      FieldName = 'MANAGER'
      Size = 255
    end
  end
  object ospAcceptanceReport: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.ACCEPTANCE_REPORT'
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
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AcceptanceReport'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'DateOf'
      end
      item
        FieldName = 'OutGoingSmall'
      end
      item
        FieldName = 'Statement'
      end
      item
        FieldName = 'StatementBody'
      end
      item
        FieldName = 'CardsTotal'
      end
      item
        FieldName = 'CountCards'
      end
      item
        FieldName = 'FirmChief'
      end
      item
        FieldName = 'SignEncode'
      end
      item
        FieldName = 'FromDate'
      end
      item
        FieldName = 'Signature'
      end
      item
        FieldName = 'SealHere'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:J1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A2:J8'
        GroupID = 1
        FieldName = 'CLIENT_ID'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A10:J10'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A12:J17'
        GroupID = 1
      end>
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
