inherited EXLClientTarifHistory: TEXLClientTarifHistory
  inherited DS: TClientDataSet
    object DSClient: TStringField
      FieldName = 'Client'
      Size = 260
    end
    object DSservice: TStringField
      FieldName = 'service'
      Size = 260
    end
    object DSdateof: TDateTimeField
      FieldName = 'dateof'
    end
    object DSprice: TFloatField
      FieldName = 'price'
    end
  end
  object ospCltTrfHistory: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.balancePack.GET_HIST_CLIENT_TARIF'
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
        Name = 'P_SHOWENTERTRF'
        ParamType = ptInput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientTarifHistory'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'DateOfReport'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:F7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:F9'
        GroupID = 1
        FieldName = 'Client'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:F11'
        GroupID = 2
        FieldName = 'service'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A12:F12'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A14:F14'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A15:F22'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
  end
end
