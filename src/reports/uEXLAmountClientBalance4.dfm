inherited dmEXLAmountClientBalance4: TdmEXLAmountClientBalance4
  inherited DS: TClientDataSet
    IndexFieldNames = 'id_service;ID_CLIENT'
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSid_service: TIntegerField
      FieldName = 'id_service'
    end
    object DSservice: TStringField
      FieldName = 'service'
      Size = 40
    end
    object DSsumma_plus: TFloatField
      FieldName = 'summa_plus'
    end
    object DSsumma_minus: TFloatField
      FieldName = 'summa_minus'
    end
  end
  object ospAmountClientBalance4: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_ACC_CLN_BLNS_4'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end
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
        DataType = ftDateTime
        Name = 'P_DATE_OF_START'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_DATE_OF_END'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WITH_CORR'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountClientBalance4'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A9:G9'
        GroupID = 1
        FieldName = 'id_service'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A11:H11'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A13:H13'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A15:G21'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
