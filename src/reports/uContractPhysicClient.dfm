inherited ContractPhysicClient: TContractPhysicClient
  inherited DS: TClientDataSet
    object DSID: TIntegerField
      FieldName = 'ID'
    end
  end
  object ospGetContractInfo: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CONTRACT_INFO'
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
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    DataSet = DS
  end
end
