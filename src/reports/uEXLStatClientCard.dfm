inherited EXLStatClientCard: TEXLStatClientCard
  OnDestroy = DataModuleDestroy
  object ospStatClientCard: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_STAT_CLIENT_CARD'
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
        Name = 'PDATESTART'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'PDATEEND'
        ParamType = ptInput
      end
      item
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end>
  end
  object ospStatClientCardPurseCount: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_STAT_CL_CRD_PRS_COUNT'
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
        Name = 'PDATEEND'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'PURSE_COUNT'
        ParamType = ptOutput
      end>
  end
  object oqServices: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT NAME FROM &shema.V_SERVICE WHERE ID = :id')
    Params = <
      item
        DataType = ftInteger
        Name = 'id'
        ParamType = ptInput
      end>
    Macros = <
      item
        Name = 'shema'
      end>
  end
  object DS_2: TClientDataSet
    object DS_2Client_NumInList: TIntegerField
      FieldName = 'Client_NumInList'
    end
    object DS_2CLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 50
    end
    object DS_2ID_STATE: TIntegerField
      FieldName = 'ID_STATE'
    end
    object DS_2STATE: TStringField
      FieldName = 'STATE'
      Size = 46
    end
    object DS_2AMOUNT: TIntegerField
      FieldName = 'AMOUNT'
    end
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'StatClientCard'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G6'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:G8'
        GroupID = 1
        FieldName = 'CLIENT_NAME'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:G10'
        GroupID = 2
        FieldName = 'GR_NOMER'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A12:G12'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A16:G17'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A19:G24'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
