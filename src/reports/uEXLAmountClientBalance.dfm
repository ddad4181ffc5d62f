inherited EXLAmountClientBalance: TEXLAmountClientBalance
  OnCreate = DataModuleCreate
  inherited DS: TClientDataSet
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSID_CURRENCY: TIntegerField
      FieldName = 'ID_CURRENCY'
    end
    object DSDATEOF: TDateTimeField
      FieldName = 'DATEOF'
      DisplayFormat = 'DD.MM.YY HH:MM:SS'
    end
    object DSCURRENCY: TStringField
      FieldName = 'CURRENCY'
      Size = 40
    end
    object DSOPERATION: TStringField
      FieldName = 'OPERATION'
      Size = 50
    end
    object DSMARK: TIntegerField
      FieldName = 'MARK'
    end
    object DSSUMPRICE: TFloatField
      FieldName = 'SUMPRICE'
      DisplayFormat = '+#,###.00;-#,###.00;0.00'
    end
    object DSPL_INF: TStringField
      FieldName = 'PL_INF'
      Size = 100
    end
    object DSAmount_Add: TFloatField
      FieldName = 'Amount_Add'
    end
    object DSAmount_Disc: TFloatField
      FieldName = 'Amount_Disc'
    end
  end
  object SP_Pl_Inf: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.PL_INFO'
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
        Name = 'P_GET_PAYMENT_NAME'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WITH_ACCOUNT_CORRECT'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountClientBalance'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:J7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:K13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A16:J26'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A15:K15'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:J9'
        GroupID = 1
        FieldName = 'ID_CLIENT'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:J12'
        GroupID = 2
        FieldName = 'ID_CURRENCY'
        FooterBand = 'GroupFooter1'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
