inherited EXLClientPrice: TEXLClientPrice
  inherited DS: TClientDataSet
    object DSID_CLIENT: TFloatField
      FieldName = 'ID_CLIENT'
    end
    object DSNAME_CLIENT: TStringField
      FieldName = 'NAME_CLIENT'
      Size = 255
    end
    object DSDATE_OF: TStringField
      FieldName = 'DATE_OF'
      Size = 30
    end
    object DSNUM_STR: TFloatField
      FieldName = 'NUM_STR'
    end
    object DSPRICE_1: TFloatField
      FieldName = 'PRICE_1'
    end
    object DSPRICE_2: TFloatField
      FieldName = 'PRICE_2'
    end
    object DSPRICE_3: TFloatField
      FieldName = 'PRICE_3'
    end
    object DSPRICE_4: TFloatField
      FieldName = 'PRICE_4'
    end
    object DSPRICE_5: TFloatField
      FieldName = 'PRICE_5'
    end
    object DSPRICE_6: TFloatField
      FieldName = 'PRICE_6'
    end
    object DSPRICE_7: TFloatField
      FieldName = 'PRICE_7'
    end
    object DSPRICE_8: TFloatField
      FieldName = 'PRICE_8'
    end
    object DSPRICE_9: TFloatField
      FieldName = 'PRICE_9'
    end
    object DSPRICE_10: TFloatField
      FieldName = 'PRICE_10'
    end
    object DSAMOUNT_1: TFloatField
      FieldName = 'AMOUNT_1'
    end
    object DSAMOUNT_2: TFloatField
      FieldName = 'AMOUNT_2'
    end
    object DSAMOUNT_3: TFloatField
      FieldName = 'AMOUNT_3'
    end
    object DSAMOUNT_4: TFloatField
      FieldName = 'AMOUNT_4'
    end
    object DSAMOUNT_5: TFloatField
      FieldName = 'AMOUNT_5'
    end
    object DSAMOUNT_6: TFloatField
      FieldName = 'AMOUNT_6'
    end
    object DSAMOUNT_7: TFloatField
      FieldName = 'AMOUNT_7'
    end
    object DSAMOUNT_8: TFloatField
      FieldName = 'AMOUNT_8'
    end
    object DSAMOUNT_9: TFloatField
      FieldName = 'AMOUNT_9'
    end
    object DSAMOUNT_10: TFloatField
      FieldName = 'AMOUNT_10'
    end
    object DSSUMPRICE_1: TFloatField
      FieldName = 'SUMPRICE_1'
    end
    object DSSUMPRICE_2: TFloatField
      FieldName = 'SUMPRICE_2'
    end
    object DSSUMPRICE_3: TFloatField
      FieldName = 'SUMPRICE_3'
    end
    object DSSUMPRICE_4: TFloatField
      FieldName = 'SUMPRICE_4'
    end
    object DSSUMPRICE_5: TFloatField
      FieldName = 'SUMPRICE_5'
    end
    object DSSUMPRICE_6: TFloatField
      FieldName = 'SUMPRICE_6'
    end
    object DSSUMPRICE_7: TFloatField
      FieldName = 'SUMPRICE_7'
    end
    object DSSUMPRICE_8: TFloatField
      FieldName = 'SUMPRICE_8'
    end
    object DSSUMPRICE_9: TFloatField
      FieldName = 'SUMPRICE_9'
    end
    object DSSUMPRICE_10: TFloatField
      FieldName = 'SUMPRICE_10'
    end
    object DSTOTAL_AMOUNT: TFloatField
      FieldName = 'TOTAL_AMOUNT'
    end
    object DSTOTAL_SUMPRICE: TFloatField
      FieldName = 'TOTAL_SUMPRICE'
    end
  end
  object ospGET_CLIENT_PRICE: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.CARD_BALANCE_PACK.GET_CLIENT_PRICE'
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
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object ospGET_ACTIVE_SERVICES: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.GET_ACTIVE_SERVICES'
    Params = <
      item
        DataType = ftCursor
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object ExlRep: TEXLReport
    Template = 'AmountReport_KV.xls'
    TemplSheet = 'ClientPrice'
    DataSet = DS
    Dictionary = <
      item
        FieldName = 'CaptionItog'
      end>
    Bands = <
      item
        Name = 'Title'
        BandType = 0
        Range = 'A1:AL9'
      end
      item
        Name = 'MasterData'
        BandType = 2
        Range = 'A13:AL13'
      end
      item
        Name = 'Summary'
        BandType = 7
        Range = 'A17:AL29'
      end
      item
        Name = 'GroupFooter1 - GH1'
        BandType = 6
        Range = 'A15:AL15'
        GroupID = 1
      end
      item: TEXLReportGroupHeaderBand
        Name = 'GroupHeader1'
        Range = 'A11:AL11'
        GroupID = 1
        FieldName = 'ID_CLIENT'
        FooterBand = 'GroupFooter1'
      end>
    OnBeforeBuild = ExlRepBeforeBuild
  end
end
