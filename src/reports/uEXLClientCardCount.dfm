inherited EXLClientCardCount: TEXLClientCardCount
  inherited DS: TClientDataSet
    object DSClient_Name: TStringField
      FieldName = 'Client_Name'
      Size = 120
    end
    object DSCardCountAtBegin: TIntegerField
      FieldName = 'CardCountAtBegin'
    end
    object DSGivedCardCount: TIntegerField
      FieldName = 'GivedCardCount'
    end
    object DSReturnedCardCount: TIntegerField
      FieldName = 'ReturnedCardCount'
    end
    object DSDeltaCount: TIntegerField
      FieldName = 'DeltaCount'
    end
    object DSCardCountAtEnd: TIntegerField
      FieldName = 'CardCountAtEnd'
    end
  end
  object ospget_card_list_count: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.get_card_list_count'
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
        Name = 'P_DATASET'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'P_CARD_COUNT_START'
        ParamType = ptOutput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'PurseCard2'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'SumAtStart'
      end
      item
        FieldName = 'SumGived'
      end
      item
        FieldName = 'SumRemoved'
      end
      item
        FieldName = 'SumDelta'
      end
      item
        FieldName = 'SumAtEnd'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:H7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A9:H9'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A11:H17'
      end>
  end
end
