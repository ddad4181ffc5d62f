inherited EXLClientList: TEXLClientList
  inherited DS: TClientDataSet
    object DSNUM_ORDER: TFloatField
      FieldName = 'NUM_ORDER'
    end
    object DSID: TFloatField
      FieldName = 'ID'
    end
    object DSNAME: TStringField
      FieldName = 'NAME'
      Size = 255
    end
    object DSREAL_ADDRESS: TStringField
      FieldName = 'REAL_ADDRESS'
      Size = 255
    end
  end
  object ospCHECK_CLIENT_ACTIVE: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.CHECK_CLIENT_ACTIVE'
    Params = <
      item
        DataType = ftFloat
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
        Name = 'P_NEED_TRN_TYPE'
        ParamType = ptInput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientList'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:D1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A2:D2'
      end>
  end
end
