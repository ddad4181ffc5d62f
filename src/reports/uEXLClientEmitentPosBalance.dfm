inherited EXLClientEmitentPosBalanceDM: TEXLClientEmitentPosBalanceDM
  OnCreate = DataModuleCreate
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 200
    end
    object DSEMITENT_ID: TIntegerField
      FieldName = 'EMITENT_ID'
    end
    object DSEMITENT_NAME: TStringField
      FieldName = 'EMITENT_NAME'
      Size = 200
    end
    object DSPOS_NAME: TStringField
      FieldName = 'POS_NAME'
      Size = 200
    end
    object DSDATE_OF: TDateTimeField
      FieldName = 'DATE_OF'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 200
    end
    object DSOPERATION_NAME: TStringField
      FieldName = 'OPERATION_NAME'
      Size = 200
    end
    object DSQUANTITY: TFloatField
      FieldName = 'QUANTITY'
    end
    object DSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DSAMOUNT: TFloatField
      FieldName = 'AMOUNT'
    end
  end
  object ospGetCientEmitentPosBalance: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CLIENT_EMITENT_POS_BALANCE'
    Params = <
      item
        DataType = ftFloat
        Name = 'P_ID_CLIENT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WHO'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_NEED_EMIT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_TOTALS_ONLY'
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
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientEmitentPosBalance'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:L7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:L13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A21:L35'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A15:L15'
        GroupID = 1
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A17:L17'
        GroupID = 2
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A19:L19'
        GroupID = 3
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:L9'
        GroupID = 1
        FieldName = 'CLIENT_ID'
        FooterBand = 'GroupFooter3'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:L11'
        GroupID = 2
        FieldName = 'EMITENT_ID'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A12:L12'
        GroupID = 3
        FieldName = 'POS_NAME'
        FooterBand = 'GroupFooter1'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnAfterBuild = ExlRepAfterBuild
  end
end
