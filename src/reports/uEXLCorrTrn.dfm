inherited EXLCorrTrn: TEXLCorrTrn
  OnCreate = DataModuleCreate
  inherited DS: TClientDataSet
    OnCalcFields = DSCalcFields
    object DSID_CLIENT: TFloatField
      FieldName = 'ID_CLIENT'
    end
    object DSNAME_CLIENT: TStringField
      FieldName = 'NAME_CLIENT'
      Size = 100
    end
    object DSTRN_GUID: TStringField
      FieldName = 'TRN_GUID'
      Size = 100
    end
    object DSID_SERVICE: TFloatField
      FieldName = 'ID_SERVICE'
    end
    object DSNAME_SERVICE: TStringField
      FieldName = 'NAME_SERVICE'
      Size = 20
    end
    object DSOPERATION: TStringField
      FieldName = 'OPERATION'
      Size = 4000
    end
    object DSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
    object DSID_CURRENCY: TFloatField
      FieldName = 'ID_CURRENCY'
    end
    object DSNAME_CURRENCY: TStringField
      FieldName = 'NAME_CURRENCY'
      Size = 100
    end
    object DSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
    end
    object DSDATE_OF: TStringField
      FieldName = 'DATE_OF'
      Size = 20
    end
    object DSTYPE_CORR: TFloatField
      FieldName = 'TYPE_CORR'
    end
    object DSDAMOUNT: TFloatField
      FieldName = 'DAMOUNT'
    end
    object DSDPRICETRM: TFloatField
      FieldName = 'DPRICETRM'
    end
    object DSDPRICECLN: TFloatField
      FieldName = 'DPRICECLN'
    end
    object DSDSUMPRICE: TFloatField
      FieldName = 'DSUMPRICE'
    end
    object DSDATE_D: TStringField
      FieldName = 'DATE_D'
      Size = 20
    end
    object DSTYPE_D: TStringField
      FieldName = 'TYPE_D'
      Size = 100
    end
    object DSVALUE_D: TFloatField
      FieldName = 'VALUE_D'
    end
    object DSCARD: TStringField
      FieldName = 'CARD'
      Size = 20
    end
    object DSNAME_POS: TStringField
      FieldName = 'NAME_POS'
      Size = 100
    end
    object DSNAME_TYPE_CORR: TStringField
      FieldKind = fkCalculated
      FieldName = 'NAME_TYPE_CORR'
      Size = 100
      Calculated = True
    end
  end
  object ospGET_CORR_AND_DISC: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CORR_AND_DISC'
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
        Name = 'P_CORR'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_DISC'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'IS_PROCESSING'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'CORR_AND_DISC'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'CaptionItog'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:V8'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A14:W14'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A19:V32'
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A16:V16'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A18:V18'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A10:V10'
        GroupID = 1
        FieldName = 'ID_CLIENT'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A12:W12'
        GroupID = 2
        FieldName = 'TRN_GUID'
        FooterBand = 'GroupFooter2'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
