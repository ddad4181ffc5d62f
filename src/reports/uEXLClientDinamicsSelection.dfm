inherited EXLClientDinamicsSelection: TEXLClientDinamicsSelection
  object ospCLIENT_DINAMICS_SELECTION: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CLIENTS_PACK.CLIENT_DINAMICS_SELECTION'
    Params = <
      item
        DataType = ftFloat
        Name = 'PID_CLIENT'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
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
        DataType = ftCursor
        Name = 'P_DATASET'
        ParamType = ptOutput
      end>
  end
  object EXLRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientDinamicsSelection'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:E5'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A6:E6'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A7:E13'
      end>
    OnBeforeBuild = EXLRepBeforeBuild
  end
end
