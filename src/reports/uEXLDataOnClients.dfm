inherited EXLDataOnClients: TEXLDataOnClients
  inherited DS: TClientDataSet
    object DSclient: TStringField
      FieldName = 'client'
      Size = 120
    end
    object DSname_info: TStringField
      FieldName = 'name_info'
      Size = 255
    end
    object DSinfo: TStringField
      FieldName = 'info'
      Size = 255
    end
  end
  object stprocGetDataOnClients: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_DATA_ON_CLIENTS2'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end
      item
        DataType = ftInteger
        Name = 'P_CLIENTID'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_WHO'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_PRINT_CONTRACT_TYPE'
        ParamType = ptInput
      end>
  end
  object exlrpt: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'DataOnClients'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:H4'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A6:E6'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A8:H36'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A7:E8'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A5:E5'
        GroupID = 1
        FieldName = 'client'
        FooterBand = 'GroupFooter1'
      end>
  end
end
