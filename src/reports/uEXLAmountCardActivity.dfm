inherited EXLAmountCardActivity: TEXLAmountCardActivity
  inherited DS: TClientDataSet
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 255
    end
    object DSACTIVITY: TStringField
      FieldName = 'ACTIVITY'
      Size = 255
    end
    object DSGR_NUMBER: TStringField
      FieldName = 'GR_NUMBER'
      Size = 255
    end
    object DSActive: TFloatField
      FieldName = 'Active'
    end
    object DSInactive: TFloatField
      FieldName = 'Inactive'
    end
  end
  object spAmountCardActivity: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CARD_ACTIVITY'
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
        Name = 'PDATE_OF_START'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATE_OF_END'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'P_RESULT_DATASET'
        ParamType = ptOutput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountCardActivity'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:E8'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:E9'
        GroupID = 1
        FieldName = 'CLIENT_NAME'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:D10'
        GroupID = 2
        FieldName = 'ACTIVITY'
        FooterBand = 'GroupFooter2'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A11:E11'
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A12:E12'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A13:E14'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A15:E24'
      end>
  end
end
