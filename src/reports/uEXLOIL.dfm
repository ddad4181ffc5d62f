inherited EXLOIL: TEXLOIL
  inherited DS: TClientDataSet
    object DSID_CLIENT: TFloatField
      FieldName = 'ID_CLIENT'
    end
    object DSNAME_CLIENT: TStringField
      FieldName = 'NAME_CLIENT'
      Size = 100
    end
    object DSGR_NOMER: TFloatField
      FieldName = 'GR_NOMER'
    end
    object DSOWNER: TStringField
      FieldName = 'OWNER'
      Size = 100
    end
    object DSID_SERVICE: TFloatField
      FieldName = 'ID_SERVICE'
    end
    object DSNAME_SERVICE: TStringField
      FieldName = 'NAME_SERVICE'
      Size = 40
    end
    object DSDAY_LIMIT: TFloatField
      FieldName = 'DAY_LIMIT'
    end
    object DSTYPE_LIMIT: TStringField
      FieldName = 'TYPE_LIMIT'
      Size = 20
    end
    object DSDATE_OIL: TStringField
      FieldName = 'DATE_OIL'
      Size = 20
    end
    object DSLIMIT_OIL: TFloatField
      FieldName = 'LIMIT_OIL'
    end
    object DSstate_name: TStringField
      FieldName = 'state_name'
      Size = 255
    end
    object DSbegin_period: TStringField
      FieldName = 'begin_period'
      Size = 255
    end
    object DSend_period: TStringField
      FieldName = 'end_period'
      Size = 255
    end
    object DSdate_exec: TStringField
      FieldName = 'date_exec'
      Size = 255
    end
  end
  object ospGET_CLIENT_OIL: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CLIENT_OIL'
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
        Name = 'P_GENERATED'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SEND'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_REALIZED'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_RETURNED'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_END_DEADLINE'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'OIL'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:N7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:O13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A16:N26'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:N9'
        GroupID = 1
        FieldName = 'ID_CLIENT'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:N11'
        GroupID = 2
        FieldName = 'GR_NOMER'
      end>
    OnFormatCell = ExlRepFormatCell
  end
end
