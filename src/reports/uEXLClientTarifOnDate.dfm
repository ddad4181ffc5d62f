inherited EXLClientTarifOnDateDM: TEXLClientTarifOnDateDM
  inherited DS: TClientDataSet
    object DSClient: TStringField
      FieldName = 'Client'
      Size = 200
    end
    object DSsrv: TStringField
      FieldName = 'srv'
      Size = 400
    end
    object DSprice: TFloatField
      FieldName = 'price'
    end
    object DSSERVICE_ID: TIntegerField
      FieldName = 'SERVICE_ID'
    end
  end
  object ospClientTarifOnDate: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.balancePack.GET_TARIFF_OF_CLIENT'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_CLIENT_ID'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_WHO'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_DATE'
        ParamType = ptInput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientsTarifOnDate'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'DateOfReport'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:G9'
        GroupID = 1
        FieldName = 'Client'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A11:G11'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A13:G23'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
  end
end
