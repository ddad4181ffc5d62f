inherited dmEXLAmountClientBalance2: TdmEXLAmountClientBalance2
  OnCreate = DataModuleCreate
  OnDestroy = DataModuleDestroy
  object ospGET_ACC_CLN_BLNS_2: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_ACC_CLN_BLNS_2'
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
        Name = 'PDATEOFSTART'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEOFEND'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_POSTPONED'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_CORRECT'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_PURSE'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_RETURNACC'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object oqActiveServices: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT ID, MEASUREMENT, NAME FROM &shema.V_SERVICE WHERE RACTIVE = 1 AND ID > 1 &ORDER &FIELD')
    Macros = <
      item
        Name = 'shema'
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'ID'
      end>
  end
  object ospGET_MAIN_MES: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.GET_MAIN_MES'
    Params = <
      item
        DataType = ftString
        Name = 'RESULT'
        ParamType = ptOutput
        Size = 10
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AccountClientBalance-2'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:P8'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A10:P10'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A12:P21'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
