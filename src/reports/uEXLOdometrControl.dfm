inherited EXLOdometrControl: TEXLOdometrControl
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 255
    end
    object DSGR_NOMER: TFloatField
      FieldName = 'GR_NOMER'
    end
    object DSCARD_HOLDER: TStringField
      FieldName = 'CARD_HOLDER'
      Size = 100
    end
    object DSDATE_OF: TDateTimeField
      FieldName = 'DATE_OF'
    end
    object DSPOS_NAME: TStringField
      FieldName = 'POS_NAME'
      Size = 165
    end
    object DSOPERATION_NAME: TStringField
      FieldName = 'OPERATION_NAME'
      Size = 100
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DSSERVICE_ID: TFloatField
      FieldName = 'SERVICE_ID'
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSODOMETR: TFloatField
      FieldName = 'ODOMETR'
    end
    object DSDISTANCE: TFloatField
      FieldName = 'DISTANCE'
    end
    object DSAVG_FUEL_RATE: TFloatField
      FieldName = 'AVG_FUEL_RATE'
    end
    object DSMAX_CONSUMPTION: TFloatField
      FieldName = 'MAX_CONSUMPTION'
    end
    object DSMAX_CONS_STR: TStringField
      FieldName = 'MAX_CONS_STR'
      Size = 100
    end
    object DSCORVANETANK: TFloatField
      FieldName = 'CORVANETANK'
    end
    object DSAVG_SUMPRICE: TFloatField
      FieldName = 'AVG_SUMPRICE'
    end
    object DSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
    object DSCHECK_NUM: TStringField
      FieldName = 'CHECK_NUM'
      Size = 20
    end
    object DSprev_odometr: TFloatField
      FieldName = 'prev_odometr'
    end
  end
  object ospGetOdometrControl: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_ODOMETR_CONTROL'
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
        Name = 'PGROUPBYSRV'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PSELCARDS'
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
    TemplSheet = 'OdometrControl'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'LimitComment'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:Q7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:Q9'
        GroupID = 1
        FieldName = 'CLIENT_ID'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:Q10'
        GroupID = 2
        FieldName = 'GR_NOMER'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A11:Q11'
        GroupID = 3
        FieldName = 'SERVICE_ID'
        FooterBand = 'GroupFooter3'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A12:Q12'
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A13:Q13'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A14:Q14'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A15:Q15'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A16:Q19'
      end>
    OnBeforeBuild = exlRepBeforeBuild
    OnFormatCell = exlRepFormatCell
    OnAfterBuild = exlRepAfterBuild
  end
end
