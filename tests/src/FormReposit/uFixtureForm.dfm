inherited FixtureForm: TFixtureForm
  Caption = 'Клиенты'
  ClientWidth = 600
  ClientHeight = 400
  inherited OraQuery1: TOraQuery
    SQL.Strings = (
      'SELECT v.ROWID_QUERY, v.ID, v.NAME, v.WHO,'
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
      DisplayLabel = 'Наименование'
      Size = 40
    end
    object OraQuery1WHO: TIntegerField
      FieldName = 'WHO'
      Visible = False
    end
    object OraQuery1ROWID_QUERY: TStringField
      FieldName = 'ROWID_QUERY'
      Visible = False
      Size = 18
    end
  end
  object DataSource1: TDataSource
    DataSet = OraQuery1
  end
  object DBGrid1: TDBGrid
    Left = 0
    Top = 0
    Width = 600
    Height = 300
    Hint = 'Клиенты'
    DataSource = DataSource1
  end
  object Label1: TLabel
    Left = 8
    Top = 310
    Caption = 'Отчет | Период'
  end
  object lblMarker: TLabel
    Left = 8
    Top = 330
    Caption = '//Corvane | Клиенты'
  end
  object lblKeep: TLabel
    Left = 8
    Top = 350
    Tag = 2147483647
    Caption = 'Период'
    Hint = 'Период'
  end
  object lblSet: TLabel
    Left = 8
    Top = 390
    Caption = 'lblSet'
  end
  object lblCount: TLabel
    Left = 300
    Top = 310
    Caption = 'lblCount'
  end
  object Edit1: TEdit
    Left = 300
    Top = 330
    Width = 100
    Text = 'Отчет | Период'
  end
  object chkAll: TCheckBox
    Left = 300
    Top = 350
    Caption = '&Выделить все'
  end
  object dtsTime: TDateTimeSelector
    Left = 420
    Top = 310
    Format = 'hh:mm'
  end
  object dtsBoth: TDateTimeSelector
    Left = 420
    Top = 330
    Format = 'dd.MM.yy HH:mm'
  end
  object dtpMonth: TDateTimePicker
    Left = 420
    Top = 350
    Format = 'MMMM yyyy'
  end
  object ScrollDateTime: TScrollDateTime
    Left = 420
    Top = 370
    Format = 'dd.MM.yyyy'
  end
  object edRead: TEdit
    Left = 8
    Top = 370
    ReadOnly = True
  end
  object edOff: TEdit
    Left = 100
    Top = 370
    Enabled = False
  end
  object rgFilter: TRadioGroup
    Left = 200
    Top = 370
    Width = 100
    Height = 60
    Items.Strings = (
      'Выделенные'
      'Все')
    ItemIndex = 0
    OnClick = FilterRadioButtonClick
  end
  object ToolBar1: TToolBar
    Align = alBottom
    Height = 26
    EdgeBorders = [ebTop]
  end
  object ToolBar2: TToolBar
    Align = alTop
    Height = 26
    EdgeBorders = [ebTop]
  end
  object DBNavigator1: TDBNavigator
    Left = 300
    Top = 380
    DataSource = DataSource1
  end
end
