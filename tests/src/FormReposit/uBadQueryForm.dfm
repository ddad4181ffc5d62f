inherited BadQueryForm: TBadQueryForm
  inherited OraQuery1: TOraQuery
    SQL.Strings = (
      'SELECT * FROM &Shema.NO_SUCH_VIEW'
      '&ORDER &FIELD')
    Macros = <
      item
        Name = 'Shema'
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'ID'
      end>
  end
  object DataSource1: TDataSource
    DataSet = OraQuery1
  end
  object DBGrid1: TDBGrid
    DataSource = DataSource1
  end
end
