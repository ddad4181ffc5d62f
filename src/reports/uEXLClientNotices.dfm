inherited EXLClientNotices: TEXLClientNotices
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSNAME: TStringField
      FieldName = 'NAME'
      Size = 255
    end
    object DSCONTACT_FACE: TStringField
      FieldName = 'CONTACT_FACE'
      Size = 255
    end
    object DSPHONE_NUM: TStringField
      FieldName = 'PHONE_NUM'
      Size = 255
    end
    object DSNOTICE_DATA_PLANE: TDateTimeField
      FieldName = 'NOTICE_DATA_PLANE'
    end
    object DSCREATOR_NAME: TStringField
      FieldName = 'CREATOR_NAME'
      Size = 255
    end
    object DSNOTICE_DATA_CLOSE: TStringField
      FieldName = 'NOTICE_DATA_CLOSE'
      Size = 100
    end
    object DSNOTICER_NAME: TStringField
      FieldName = 'NOTICER_NAME'
      Size = 255
    end
    object DSNOTICE_DESCRIPTION: TStringField
      FieldName = 'NOTICE_DESCRIPTION'
      Size = 255
    end
    object DSNOTICE_COMMENT: TStringField
      FieldName = 'NOTICE_COMMENT'
      Size = 255
    end
    object DSNOTICE_DESC: TStringField
      FieldName = 'NOTICE_DESC'
      Size = 255
    end
    object DSNOTICE_CONTACT_FACE: TStringField
      FieldName = 'NOTICE_CONTACT_FACE'
      Size = 255
    end
    object DSMANAGER: TStringField
      FieldName = 'MANAGER'
      Size = 100
    end
  end
  object ospGET_CLIENT_NOTICES: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_NOTICES'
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
        Name = 'P_STATE'
        ParamType = ptInput
      end
      item
        DataType = ftString
        Name = 'P_MANAGER_NAME'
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
    TemplSheet = 'ClientNotices'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:J7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:J9'
        GroupID = 1
        FieldName = 'ID'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A11:J11'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:J21'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
  end
end
