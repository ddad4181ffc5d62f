inherited SelectBaseFrm: TSelectBaseFrm
  object ToolBar3: TToolBar
    Align = alBottom
    Height = 29
    Flat = True
    ButtonWidth = 35
    Images = ImageList1
    object DBNavigator3: TDBNavigator
      Width = 150
      Height = 25
      DataSource = DataSource1
      VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast, nbRefresh]
    end
    object ToolButton1: TToolButton
      Style = tbsSeparator
    end
    object btnCheckAll: TToolButton
      Action = actSelectAll
      Hint = 'Выделить все'
    end
    object btnUnCheckAll: TToolButton
      Action = actRemSelection
    end
    object btnInvCheck: TToolButton
      Action = actInvertSelection
    end
    object btnSeparator: TToolButton
      Style = tbsSeparator
    end
  end
  object DataSource1: TDataSource
    DataSet = OraQuery1
  end
  inherited ActionList1: TActionList
    object actSelectAll: TAction
      Category = 'selectBaseForm'
      Caption = 'Выбрать все записи'
      ImageIndex = 9
      OnExecute = actSelectAllExecute
    end
    object actInvertSelection: TAction
      Category = 'selectBaseForm'
      Caption = 'Обратить выделение'
      ImageIndex = 11
      OnExecute = actInvertSelectionExecute
    end
    object actRemSelection: TAction
      Category = 'selectBaseForm'
      Caption = 'Снять выделение'
      ImageIndex = 10
      OnExecute = actRemSelectionExecute
    end
  end
  inherited Panel1: TPanel
    inherited OkBtn: TBitBtn
      Hint = 'Применить'
    end
    inherited CancelBtn: TBitBtn
      Hint = 'Отменить'
    end
  end
end
