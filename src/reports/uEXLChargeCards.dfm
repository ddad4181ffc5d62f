inherited EXLChargeCards: TEXLChargeCards
  inherited DS: TClientDataSet
    OnCalcFields = DSCalcFields
    object DSID_CLIENT: TFloatField
      FieldName = 'ID_CLIENT'
    end
    object DSNAME_CLIENT: TStringField
      FieldName = 'NAME_CLIENT'
      Size = 100
    end
    object DSID_CURRENCY: TFloatField
      FieldName = 'ID_CURRENCY'
    end
    object DSNAME_CURRENCY: TStringField
      FieldName = 'NAME_CURRENCY'
      Size = 100
    end
    object DSINC_ACCOUNT: TFloatField
      FieldName = 'INC_ACCOUNT'
    end
    object DSPOSTPONED_ADD_FORM: TFloatField
      FieldName = 'POSTPONED_ADD_FORM'
    end
    object DSINC_CARD_KV: TFloatField
      FieldName = 'INC_CARD_KV'
    end
    object DSPOSTPONED_ADD_REAL: TFloatField
      FieldName = 'POSTPONED_ADD_REAL'
    end
    object DSTERMINAL_ADD_CARD: TFloatField
      FieldName = 'TERMINAL_ADD_CARD'
    end
    object DSINC_CARD: TFloatField
      FieldKind = fkCalculated
      FieldName = 'INC_CARD'
      Calculated = True
    end
  end
  object DS_2: TClientDataSet
    OnCalcFields = DS_2CalcFields
    object DS_2ID_CURRENCY: TFloatField
      FieldName = 'ID_CURRENCY'
    end
    object DS_2NAME_CURRENCY: TStringField
      FieldName = 'NAME_CURRENCY'
      Size = 40
    end
    object DS_2INC_ACCOUNT: TFloatField
      FieldName = 'INC_ACCOUNT'
    end
    object DS_2POSTPONED_ADD_FORM: TFloatField
      FieldName = 'POSTPONED_ADD_FORM'
    end
    object DS_2INC_CARD_KV: TFloatField
      FieldName = 'INC_CARD_KV'
    end
    object DS_2POSTPONED_ADD_REAL: TFloatField
      FieldName = 'POSTPONED_ADD_REAL'
    end
    object DS_2TERMINAL_ADD_CARD: TFloatField
      FieldName = 'TERMINAL_ADD_CARD'
    end
    object DS_2INC_CARD: TFloatField
      FieldKind = fkCalculated
      FieldName = 'INC_CARD'
      Calculated = True
    end
  end
  object ospCHARGE_CARDS: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.CHARGE_CARDS'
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
        Name = 'P_CORR_ACCOUNT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_DISCARDING_ACCOUNT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_CORR_CARD'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_DISCARDING_CARD'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_RETURN_POSTPONED_ADD'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'CHARGE_CARDS'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'CaptionItog'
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
        Range = 'A12:M12'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:M36'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A10:L10'
        GroupID = 1
        FieldName = 'ID_CLIENT'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
