inherited EXLDocumentClientReturn: TEXLDocumentClientReturn
  inherited DS: TClientDataSet
    IndexFieldNames = 'ID;WHO;ID_TYPE;SORT_ID'
    StoreDefs = True
  end
  object CLIENTDS: TClientDataSet
    IndexFieldNames = 'ID;TYPE;ID_TYPE'
    object CLIENTDSID: TIntegerField
      FieldName = 'ID'
    end
    object CLIENTDSTYPE: TIntegerField
      FieldName = 'TYPE'
    end
    object CLIENTDSID_TYPE: TIntegerField
      FieldName = 'ID_TYPE'
    end
    object CLIENTDSTYPE_NAME: TStringField
      FieldName = 'TYPE_NAME'
      Size = 50
    end
    object CLIENTDSNODATA: TIntegerField
      FieldName = 'NODATA'
    end
    object CLIENTDSFORMED: TIntegerField
      FieldName = 'FORMED'
    end
    object CLIENTDSRESEND: TIntegerField
      FieldName = 'RESEND'
    end
    object CLIENTDSRETURN: TIntegerField
      FieldName = 'RETURN'
    end
    object CLIENTDSSEND: TIntegerField
      FieldName = 'SEND'
    end
  end
  object REPDS: TClientDataSet
    IndexFieldNames = 'ID_TYPE'
    object REPDSID_TYPE: TIntegerField
      FieldName = 'ID_TYPE'
    end
    object REPDSTYPE_NAME: TStringField
      FieldName = 'TYPE_NAME'
      Size = 50
    end
    object REPDSNODATA: TIntegerField
      FieldName = 'NODATA'
    end
    object REPDSFORMED: TIntegerField
      FieldName = 'FORMED'
    end
    object REPDSRESEND: TIntegerField
      FieldName = 'RESEND'
    end
    object REPDSRETURN: TIntegerField
      FieldName = 'RETURN'
    end
    object REPDSSEND: TIntegerField
      FieldName = 'SEND'
    end
  end
  object ospDOC_RETURN: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.drkv_documents.reestr_act_return_client'
    Params = <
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
        DataType = ftCursor
        Name = 'P_CURSOR'
        ParamType = ptOutput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'DocClientReturn'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:L4'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A5:L6'
        GroupID = 1
        FieldName = 'ID'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A7:L7'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A8:L12'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A13:L21'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
    OnFormatCell = ExlRepFormatCell
    OnAfterBuild = ExlRepAfterBuild
  end
end
