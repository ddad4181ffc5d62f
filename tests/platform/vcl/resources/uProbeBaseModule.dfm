object ProbeBaseModule: TProbeBaseModule
  OldCreateOrder = False
  Tag = $7FFFFFFF
  OnCreate = ModuleCreate
  object Panel1: TProbeControl
    Caption = 'Панель'#13#10'вторая строка'
    Count = -11
    Color = clProbeRed
    Ratio = 1.5
    Kind = ftInteger
    Options = [ixPrimary, ixUnique]
    Buddy = Panel2
    Font.Name = 'Tahoma'
    Font.Size = 8
    Items.Strings = (
      'один'
      'two' + ' words')
    Columns = <
      item
        Title.Caption = 'ID'
        Width = 40
      end
      item
        Title.Caption = 'Name'
        Buddy = Panel2
      end>
    OnClick = PanelClick
    Checked = True
    object Panel2: TProbeControl
      Caption = 'inner'
      Value = 'text'
    end
  end
  object Source1: TDataSource
    DataSet = Data1
  end
  object Data1: TClientDataSet
    FieldDefs = <
      item
        Name = 'ID'
        DataType = ftInteger
      end
      item
        Name = 'NAME'
        DataType = ftString
        Size = 20
      end>
    IndexDefs = <
      item
        Name = 'ByName'
        Fields = 'NAME'
        Options = [ixCaseInsensitive]
      end>
    object Data1ID: TIntegerField
      FieldName = 'ID'
    end
    object Data1NAME: TStringField
      FieldName = 'NAME'
      Size = 20
    end
  end
end
