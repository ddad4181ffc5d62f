inherited EXLAccount: TEXLAccount
  inherited DS: TClientDataSet
    object DSID_CLIENT: TFloatField
      FieldName = 'ID_CLIENT'
    end
    object DSName_Client: TStringField
      FieldName = 'Name_Client'
      Size = 100
    end
    object DSDATE_OF: TDateTimeField
      FieldName = 'DATE_OF'
    end
    object DSAMOUNT_L1: TFloatField
      FieldName = 'AMOUNT_L1'
    end
    object DSAMOUNT_L2: TFloatField
      FieldName = 'AMOUNT_L2'
    end
    object DSAMOUNT_L3: TFloatField
      FieldName = 'AMOUNT_L3'
    end
    object DSAMOUNT_L4: TFloatField
      FieldName = 'AMOUNT_L4'
    end
    object DSAMOUNT_L5: TFloatField
      FieldName = 'AMOUNT_L5'
    end
    object DSAMOUNT_L6: TFloatField
      FieldName = 'AMOUNT_L6'
    end
    object DSAMOUNT_L7: TFloatField
      FieldName = 'AMOUNT_L7'
    end
    object DSAMOUNT_L8: TFloatField
      FieldName = 'AMOUNT_L8'
    end
    object DSAMOUNT_L9: TFloatField
      FieldName = 'AMOUNT_L9'
    end
    object DSAMOUNT_L10: TFloatField
      FieldName = 'AMOUNT_L10'
    end
    object DSAMOUNT_1: TFloatField
      FieldName = 'AMOUNT_1'
    end
    object DSAMOUNT_2: TFloatField
      FieldName = 'AMOUNT_2'
    end
    object DSAMOUNT_3: TFloatField
      FieldName = 'AMOUNT_3'
    end
    object DSAMOUNT_4: TFloatField
      FieldName = 'AMOUNT_4'
    end
    object DSAMOUNT_5: TFloatField
      FieldName = 'AMOUNT_5'
    end
    object DSAMOUNT_6: TFloatField
      FieldName = 'AMOUNT_6'
    end
    object DSAMOUNT_7: TFloatField
      FieldName = 'AMOUNT_7'
    end
    object DSAMOUNT_8: TFloatField
      FieldName = 'AMOUNT_8'
    end
    object DSAMOUNT_9: TFloatField
      FieldName = 'AMOUNT_9'
    end
    object DSAMOUNT_10: TFloatField
      FieldName = 'AMOUNT_10'
    end
  end
  object ospGET_CLIENT_TRN_ACCOUNT: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_TRN_ACCOUNT'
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
        Name = 'P_WITH_ACCOUNT_CORRECT'
        ParamType = ptInput
      end>
  end
  object ospGET_ACTIVE_SERVICES: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.GET_ACTIVE_SERVICES'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object EXLRptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'Account'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'CaptionItog'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:AA9'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:AA13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A16:AA20'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A14:AA15'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A10:AA12'
        GroupID = 1
        FieldName = 'ID_CLIENT'
        FooterBand = 'GroupFooter1'
      end>
    OnBeforeBuild = EXLRptMainBeforeBuild
  end
end
