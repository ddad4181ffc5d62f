inherited dmEXLClientsCover: TdmEXLClientsCover
  OnDestroy = DataModuleDestroy
  inherited DS: TClientDataSet
    OnCalcFields = DSCalcFields
    object DSID: TIntegerField
      FieldName = 'ID'
    end
    object DSCLIENT_NAME: TStringField
      FieldName = 'CLIENT_NAME'
      Size = 120
    end
    object DSADDRESS: TStringField
      FieldName = 'ADDRESS'
      Size = 255
    end
    object DSPOMETA: TStringField
      FieldName = 'POMETA'
      Size = 100
    end
    object DSCLIENT_NAME1: TStringField
      FieldName = 'CLIENT_NAME1'
      Size = 255
    end
    object DSCLIENT_NAME2: TStringField
      FieldName = 'CLIENT_NAME2'
      Size = 255
    end
    object DSADDRESS1: TStringField
      FieldName = 'ADDRESS1'
      Size = 255
    end
    object DSADDRESS2: TStringField
      FieldName = 'ADDRESS2'
      Size = 255
    end
    object DSPOST_ZIP: TStringField
      FieldName = 'POST_ZIP'
      Size = 7
    end
    object DSDOGOVOR: TStringField
      FieldName = 'DOGOVOR'
      Size = 70
    end
    object DSCLIENT_ID: TIntegerField
      FieldKind = fkCalculated
      FieldName = 'CLIENT_ID'
      Calculated = True
    end
    object DSADDRESS3: TStringField
      FieldName = 'ADDRESS3'
      Size = 255
    end
    object DSADDRESS4: TStringField
      FieldName = 'ADDRESS4'
      Size = 255
    end
    object DSCLIENT_NAME3: TStringField
      FieldName = 'CLIENT_NAME3'
      Size = 255
    end
    object DSCLIENT_NAME4: TStringField
      FieldName = 'CLIENT_NAME4'
      Size = 255
    end
  end
  object ospGET_CLIENTS_COVER: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CLIENTS_PACK.GET_CLIENTS_COVER'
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
        DataType = ftFloat
        Name = 'P_WHO'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_WITH_TRANZACTION'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_BEGIN_DATE'
        ParamType = ptInput
      end
      item
        DataType = ftDateTime
        Name = 'P_END_DATE'
        ParamType = ptInput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientsCover'
    DataSet = DS
    Bands = <
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A1:I7'
      end>
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
