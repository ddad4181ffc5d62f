inherited EXLSleppingTask: TEXLSleppingTask
  inherited DS: TClientDataSet
    object DSclient_id: TFloatField
      FieldName = 'client_id'
    end
    object DSclient_name: TStringField
      FieldName = 'client_name'
      Size = 255
    end
    object DScard_gr_num: TStringField
      FieldName = 'card_gr_num'
      Size = 255
    end
    object DSdate_create: TStringField
      FieldName = 'date_create'
      Size = 255
    end
    object DSstate_name: TStringField
      FieldName = 'state_name'
      Size = 255
    end
    object DSbegin_period: TStringField
      FieldName = 'begin_period'
      Size = 255
    end
    object DSend_period: TStringField
      FieldName = 'end_period'
      Size = 255
    end
    object DSend_deadline: TStringField
      FieldName = 'end_deadline'
      Size = 255
    end
    object DSservice_name: TStringField
      FieldName = 'service_name'
      Size = 255
    end
    object DSservice_count: TFloatField
      FieldName = 'service_count'
    end
    object DSdate_exec: TStringField
      FieldName = 'date_exec'
      Size = 255
    end
    object DStype_oper: TStringField
      FieldName = 'type_oper'
      Size = 20
    end
    object DSid_service: TFloatField
      FieldName = 'id_service'
    end
  end
  object stprocGetOpHistory: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_OP_HISTORY'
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
        DataType = ftFloat
        Name = 'P_GENERATED_OP'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SEND_OP'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_REALIZED_OP'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_RETURNED_OP'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_END_DEADLINE'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SHOW_OP'
        ParamType = ptInput
      end
      item
        DataType = ftFloat
        Name = 'P_SHOW_OS'
        ParamType = ptInput
      end>
  end
  object exlrpt: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'AmountPostponedAdditions'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:M7'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A11:N11'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:M25'
      end
      item
        Name = 'GroupFooter2 - GH2'
        BandType = 6
        Range = 'A12:M12'
        GroupID = 2
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A13:M13'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:M9'
        GroupID = 1
        FieldName = 'client_id'
        FooterBand = 'GroupFooter1'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader2'
        Range = 'A10:M10'
        GroupID = 2
        FieldName = 'card_gr_num'
        FooterBand = 'GroupFooter2'
      end>
    OnFormatCell = exlrptFormatCell
    OnAfterBuild = exlrptAfterBuild
  end
end
