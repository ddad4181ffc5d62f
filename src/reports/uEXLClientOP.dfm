inherited EXLClientOP: TEXLClientOP
  inherited DS: TClientDataSet
    OnCalcFields = DSCalcFields
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSNAME: TStringField
      FieldName = 'NAME'
      Size = 255
    end
    object DSSERVICE_ID: TIntegerField
      FieldName = 'SERVICE_ID'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 255
    end
    object DSDATE_OF: TDateTimeField
      FieldName = 'DATE_OF'
    end
    object DSCARD_NUMBER: TStringField
      FieldName = 'CARD_NUMBER'
      Size = 100
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSOPERATION_ID: TIntegerField
      FieldName = 'OPERATION_ID'
    end
    object DSOPERATION_NAME: TStringField
      FieldName = 'OPERATION_NAME'
      Size = 255
    end
    object DSTypeOI: TFloatField
      FieldName = 'TypeOI'
    end
    object DSTypeOIName: TStringField
      FieldName = 'TypeOIName'
      Size = 200
    end
    object DSSUM_FORMED: TFloatField
      FieldKind = fkCalculated
      FieldName = 'SUM_FORMED'
      Calculated = True
    end
    object DSSUM_REALIZED: TFloatField
      FieldKind = fkCalculated
      FieldName = 'SUM_REALIZED'
      Calculated = True
    end
    object DSSUM_RETURN: TFloatField
      FieldKind = fkCalculated
      FieldName = 'SUM_RETURN'
      Calculated = True
    end
  end
  object ospGET_CLIENT_OI: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_OI'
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
        Name = 'P_TYPE_OI'
        ParamType = ptInput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientOP'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:H7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:H9'
        GroupID = 1
        FieldName = 'TypeOI'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:H11'
        GroupID = 2
        FieldName = 'ID'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A13:H13'
        GroupID = 3
        FieldName = 'SERVICE_ID'
        FooterBand = 'GroupFooter2'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A15:I15'
      end
      item
        Name = 'GroupFooter2 - GH3'
        BandType = 6
        Range = 'A17:I21'
        GroupID = 2
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A26:H29'
      end>
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
