inherited dmEXLAmountClientTurnOver2: TdmEXLAmountClientTurnOver2
  inherited DS: TClientDataSet
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSdate_of: TDateTimeField
      FieldName = 'date_of'
    end
    object DSservice: TStringField
      FieldName = 'service'
      Size = 40
    end
    object DScurrency: TStringField
      FieldName = 'currency'
      Size = 40
    end
    object DSsumma_plus: TFloatField
      FieldName = 'summa_plus'
    end
    object DSsumma_minus: TFloatField
      FieldName = 'summa_minus'
    end
    object DSID_USLUGI: TIntegerField
      FieldName = 'ID_USLUGI'
    end
  end
  object ospClientTurnOver2: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_ACC_CLN_TRNOVER_2'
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
    TemplSheet = 'ClientTurnOver2'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:I7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A9:J9'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A11:I16'
      end>
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
