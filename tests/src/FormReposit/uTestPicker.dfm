inherited TestPicker: TTestPicker
  Caption = 'Услуги'
  inherited OraQuery1: TOraQuery
    SQL.Strings = (
      'SELECT v.ID, v.NAME, '#39'-'#39' AS RCHECK FROM &Shema.V_SERVICE v'
      'WHERE &LIMIT >= v.ID'
      '&ORDER &FIELD')
    Macros = <
      item
        Name = 'Shema'
      end
      item
        Name = 'LIMIT'
        Value = '100'
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'ID'
      end>
    object OraQuery1ID: TIntegerField
      FieldName = 'ID'
    end
    object OraQuery1NAME: TStringField
      FieldName = 'NAME'
      Size = 60
    end
    object OraQuery1RCHECK: TStringField
      FieldName = 'RCHECK'
      Size = 1
    end
  end
  object DBGrid1: TDBGrid
    Width = 380
    Height = 150
    Hint = 'Услуги'
    DataSource = DataSource1
  end
end
