inherited EXLAmountCardService: TEXLAmountCardService
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSNAME: TStringField
      FieldName = 'NAME'
      Size = 255
    end
    object DSGRAFNUM: TStringField
      FieldName = 'GRAFNUM'
      Size = 40
    end
    object DSSTATE: TStringField
      FieldName = 'STATE'
      Size = 4000
    end
    object DSNAME_GROUP: TStringField
      FieldName = 'NAME_GROUP'
      Size = 4000
    end
    object DSOWNER: TStringField
      FieldName = 'OWNER'
      Size = 40
    end
  end
  object ospGetCardWithoutTrn: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_CARD_WITHOUT_TRN'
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
        Name = 'PDATEOF'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_DISTRIBUTE_DATE'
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
    TemplSheet = 'AmountCardService'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'Day'
      end
      item
        FieldName = 'Week'
      end
      item
        FieldName = 'Month'
      end
      item
        FieldName = 'report_date'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:K6'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A7:K8'
        GroupID = 2
        FieldName = 'NAME_GROUP'
        FooterBand = 'GroupFooter2'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader3'
        Range = 'A10:K11'
        GroupID = 3
        FieldName = 'ID'
        FooterBand = 'GroupFooter3'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader4'
        Range = 'A12:K13'
        GroupID = 4
        FieldName = 'STATE'
        FooterBand = 'GroupFooter4'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A14:K14'
      end
      item
        Name = 'GroupFooter4 - GH4'
        BandType = 6
        Range = 'A15:K15'
        GroupID = 4
      end
      item
        Name = 'GroupFooter3 - GH3'
        BandType = 6
        Range = 'A16:K17'
        GroupID = 3
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A18:K19'
        GroupID = 2
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A20:K30'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
  end
end
