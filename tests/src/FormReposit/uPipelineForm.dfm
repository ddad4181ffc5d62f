inherited PipelineForm: TPipelineForm
  Caption = 'Отчеты по клиентам'
  inherited MainPageControl: TPageControl
    inherited TabSheet1: TTabSheet
      object DBGrid1: TDBGrid
        Align = alClient
        DataSource = DataSource1
        ReadOnly = True
      end
    end
    inherited TabSheet2: TTabSheet
      inherited Panel4: TPanel
        inherited pnlRepParams: TPanel
          inherited ParamPageControl: TPageControl
            object TabSheet4: TTabSheet
              object GroupBox4: TGroupBox
                Align = alClient
              end
            end
            object TabSheet5: TTabSheet
              object GroupBox5: TGroupBox
                Align = alClient
                object lblNoParams: TLabel
                  Caption = '%NoRepParams'
                end
              end
            end
            object TabSheet6: TTabSheet
              object GroupBox6: TGroupBox
                Align = alClient
              end
            end
            object TabSheet7: TTabSheet
              object GroupBox7: TGroupBox
                Align = alClient
              end
            end
          end
        end
      end
    end
  end
  object DataSource1: TDataSource
    DataSet = OraQuery1
  end
  inherited OraQuery1: TOraQuery
    SQL.Strings = (
      'SELECT v.ROWID_QUERY, v.ID, v.NAME, v.E_MAIL,'
      '  CASE WHEN s.rowid_query IS NULL THEN '#39'-'#39' ELSE '#39'+'#39' END AS RCHECK'
      'FROM &Shema.v_bglclient v'
      'LEFT JOIN x$order_lines_report s ON s.guid_service = &GUID_SERVICE'
      '  AND s.name_query = &NAME_QUERY AND s.rowid_query = v.ROWID_QUERY'
      'WHERE v.WHO = 1'
      '&ORDER &FIELD')
    Macros = <
      item
        Name = 'Shema'
      end
      item
        Name = 'GUID_SERVICE'
        Value = #39#39
      end
      item
        Name = 'NAME_QUERY'
        Value = #39#39
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'ID'
      end>
    object OraQuery1RCHECK: TStringField
      FieldName = 'RCHECK'
      DisplayLabel = 'В отчет'
      Size = 1
    end
    object OraQuery1ID: TIntegerField
      FieldName = 'ID'
    end
    object OraQuery1NAME: TStringField
      FieldName = 'NAME'
      DisplayLabel = 'Клиент'
      Size = 40
    end
    object OraQuery1E_MAIL: TStringField
      FieldName = 'E_MAIL'
      Size = 100
    end
    object OraQuery1ROWID_QUERY: TStringField
      FieldName = 'ROWID_QUERY'
      Size = 18
    end
  end
end
