inherited dmEXNoRealizeAccountRest: TdmEXNoRealizeAccountRest
  inherited DS: TClientDataSet
    object DSclient_id: TFloatField
      FieldName = 'client_id'
    end
    object DSclient_name: TStringField
      FieldName = 'client_name'
      Size = 255
    end
    object DSservice_id: TFloatField
      FieldName = 'service_id'
    end
    object DSservice_unit: TStringField
      FieldName = 'service_unit'
      Size = 10
    end
    object DSservice_name: TStringField
      FieldName = 'service_name'
      Size = 40
    end
    object DSamount_on_begin: TFloatField
      FieldName = 'amount_on_begin'
    end
    object DSamount_written_on: TFloatField
      FieldName = 'amount_written_on'
    end
    object DSamount_selling: TFloatField
      FieldName = 'amount_selling'
    end
  end
  object ospGetNoRealizeAccountRest: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.GET_NO_REALIZE_ACCOUNT_REST'
    Params = <
      item
        DataType = ftFloat
        Name = 'P_CLIENT_ID'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'P_WHO'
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
      end
      item
        DataType = ftCursor
        Name = 'P_RESULT_SET'
        ParamType = ptOutput
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'NoRealizeAccountRest'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:H5'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A6:H6'
        GroupID = 1
        FieldName = 'client_id'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A7:I7'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A8:H8'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A9:H17'
      end>
    OnFormatCell = exlrptMainFormatCell
    OnAfterBuild = exlrptMainAfterBuild
  end
end
