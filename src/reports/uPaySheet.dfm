inherited dmPaySheet: TdmPaySheet
  inherited DS: TClientDataSet
    IndexFieldNames = 'date_of'
    object DSclient_id: TFloatField
      FieldName = 'client_id'
    end
    object DSclient_name: TStringField
      FieldName = 'client_name'
      Size = 255
    end
    object DSsumprice_first: TFloatField
      FieldName = 'sumprice_first'
    end
    object DSsumprice_second: TFloatField
      FieldName = 'sumprice_second'
    end
    object DSpay_desc: TStringField
      FieldName = 'pay_desc'
      Size = 255
    end
    object DSdate_of: TDateTimeField
      FieldName = 'date_of'
    end
  end
  object stprocPaySheet: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.BALANCEPACK.PAY_SHEET'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end
      item
        DataType = ftFloat
        Name = 'PID_CLIENT'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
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
      end>
  end
  object exlrptMain: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'PaySheet'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:G4'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A5:G6'
        GroupID = 1
        FieldName = 'date_of'
        FooterBand = 'GroupFooter1'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A7:G7'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A8:G12'
        GroupID = 1
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A13:G18'
      end>
    OnBeforeBuild = exlrptMainBeforeBuild
  end
end
