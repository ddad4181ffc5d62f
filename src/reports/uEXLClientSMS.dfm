inherited EXLClientSMS: TEXLClientSMS
  inherited DS: TClientDataSet
    object DSID_CLIENT: TIntegerField
      FieldName = 'ID_CLIENT'
    end
    object DSClient_Name: TStringField
      FieldName = 'Client_Name'
      Size = 120
    end
    object DSnotice_description: TStringField
      FieldName = 'notice_description'
      Size = 150
    end
    object DSsend_sms: TFloatField
      FieldName = 'send_sms'
    end
    object DSget_sms: TFloatField
      FieldName = 'get_sms'
    end
    object DScard_num: TCurrencyField
      FieldName = 'card_num'
    end
    object DSdate_create: TDateTimeField
      FieldName = 'date_create'
    end
    object DSphone: TStringField
      FieldName = 'phone'
      Size = 20
    end
    object DSstatus_description: TStringField
      FieldName = 'status_description'
      Size = 150
    end
    object DSdate_send: TDateTimeField
      FieldName = 'date_send'
    end
  end
  object ospGet_client_sms: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.Clients_pack.get_client_sms'
    Params = <
      item
        DataType = ftFloat
        Name = 'PTYPEREP'
        ParamType = ptInput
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
        DataType = ftCursor
        Name = 'DATASET'
        ParamType = ptOutput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientSMS'
    DataSet = DS
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:K7'
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A8:G9'
        GroupID = 1
        FieldName = 'ID_CLIENT'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A10:I10'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A14:G25'
      end>
  end
end
