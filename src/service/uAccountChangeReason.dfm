inherited fmAccountChangeReason: TfmAccountChangeReason
  Caption = 'Выбор'
  ClientWidth = 501
  ClientHeight = 428
  inherited OraQuery1: TOraQuery
    SQL.Strings = (
      'SELECT *'
      'FROM &shema.v_doc_account_change_reason'
      '&ORDER &FIELD')
    Macros = <
      item
        Name = 'shema'
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'OPERATION'
      end>
    OnCalcFields = OraQuery1CalcFields
    object OraQuery1RCHECK: TStringField
      FieldName = 'RCHECK'
      DisplayLabel = 'Выбрать'
      FixedChar = True
      Size = 1
    end
    object OraQuery1clc_caption: TStringField
      FieldKind = fkCalculated
      FieldName = 'clc_caption'
      DisplayLabel = '[Номер] Название'
      DisplayWidth = 64
      Size = 512
      Calculated = True
    end
    object OraQuery1OPERATION: TFloatField
      FieldName = 'OPERATION'
      DisplayLabel = 'Номер'
      Visible = False
      Required = True
    end
    object OraQuery1DISCRIPTION_REASON: TStringField
      FieldName = 'DISCRIPTION_REASON'
      Visible = False
      Required = True
      Size = 40
    end
    object OraQuery1ROWID_QUERY: TStringField
      FieldName = 'ROWID_QUERY'
      Visible = False
      Size = 18
    end
    object OraQuery1ID_REASON: TFloatField
      FieldName = 'ID_REASON'
      DisplayLabel = 'Номер причины'
      Visible = False
      Required = True
    end
    object OraQuery1clcDESCRIPTION_REASON_TRANSL: TStringField
      FieldKind = fkCalculated
      FieldName = 'clcDESCRIPTION_REASON_TRANSL'
      DisplayLabel = 'Название'
      DisplayWidth = 40
      Visible = False
      Size = 100
      Calculated = True
    end
  end
  object grdMain: TDBGrid
    Align = alClient
    Hint = 'Причина изменения счета'
    DataSource = DataSource1
    TitleFont.Name = 'Tahoma'
  end
end
