inherited EXLFixedPriceRecharge: TEXLFixedPriceRecharge
  inherited DS: TClientDataSet
    object DSCLIENT_ID: TFloatField
      FieldName = 'CLIENT_ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 200
    end
    object DSID_SERVICE: TFloatField
      FieldName = 'ID_SERVICE'
    end
    object DSPRICE: TFloatField
      FieldName = 'PRICE'
    end
    object DSSERVICE_NAME: TStringField
      FieldName = 'SERVICE_NAME'
      Size = 40
    end
    object DSSERVICE_MEASUREMENT: TStringField
      FieldName = 'SERVICE_MEASUREMENT'
      Size = 10
    end
    object DSAMOUNT_ACC: TFloatField
      FieldName = 'AMOUNT_ACC'
    end
    object DSAMOUNT_CARD: TFloatField
      FieldName = 'AMOUNT_CARD'
    end
    object DSTOTAL_ACC: TFloatField
      FieldName = 'TOTAL_ACC'
    end
    object DSTOTAL_CARD: TFloatField
      FieldName = 'TOTAL_CARD'
    end
  end
  object ospGetFpRecharge: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CLIENTS_PACK.GET_FP_RECHARGE'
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
        Name = 'PDATESTART'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEEND'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PALLSRV'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'FixedPriceRecharge'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:I7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:I10'
        GroupID = 1
        FieldName = 'CLIENT_ID'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A11:I11'
        GroupID = 2
        FieldName = 'SERVICE_NAME'
        FooterBand = 'GroupFooter2'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A12:J12'
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A13:J13'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A15:I17'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A19:I29'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
