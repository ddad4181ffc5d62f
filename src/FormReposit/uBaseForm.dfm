inherited BaseForm: TBaseForm
  Position = poScreenCenter
  OldCreateOrder = True
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  object MainSession: TOraSession
    ConnectPrompt = False
    Options.NeverConnect = True
    BeforeConnect = AnotherBeforeConnect
  end
  object OraQuery1: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT * FROM &shema'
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
        Value = 'ID'
      end>
    LocalUpdate = True
    SQLUpdate.Strings = (
      'begin'
      'null;'
      'end;')
    SQLRefresh.Strings = (
      'WHERE'
      '  ID = :ID')
  end
  object ImageList1: TImageList
  end
  object FrmQSearch1: TFrmQSearch
  end
  inherited ActionList1: TActionList
    Images = ImageList1
    OnUpdate = ActionList1Update
    object EmptyAction: TAction
      ShortCut = 16430
      OnExecute = EmptyActionExecute
    end
    object EmptyAction1: TAction
      ShortCut = 24622
      OnExecute = EmptyActionExecute
    end
    object pFind: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'Искать'
      Hint = 'Искать'
      ImageIndex = 0
      ShortCut = 16454
      OnExecute = pFindExecute
    end
    object pSort: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'Сортировать'
      Hint = 'Сортировать'
      ImageIndex = 1
      ShortCut = 16467
      OnExecute = pSortExecute
    end
    object pReport: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'Отчет'
      Hint = 'Отчет'
      ImageIndex = 2
      ShortCut = 16466
      OnExecute = pReportExecute
    end
    object pFilter: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'Фильтровать'
      Hint = 'Фильтровать'
      ImageIndex = 8
      ShortCut = 16449
      OnExecute = pFilterExecute
    end
    object pFirst: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'На первую запись'
      Hint = 'На первую запись'
      ImageIndex = 3
      ShortCut = 49222
      OnExecute = pFirstExecute
    end
    object pPrev: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'На предыдущую запись'
      Hint = 'На предыдущую запись'
      ImageIndex = 4
      ShortCut = 49232
      OnExecute = pPrevExecute
    end
    object pNext: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'На следующую запись'
      Hint = 'На следующую запись'
      ImageIndex = 5
      ShortCut = 49230
      OnExecute = pNextExecute
    end
    object pLast: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'На последнюю запись'
      Hint = 'На последнюю запись'
      ImageIndex = 6
      ShortCut = 49228
      OnExecute = pLastExecute
    end
    object pRefresh: TAction
      Category = 'popup menu на ведущий набор'
      Caption = 'Обновить данные'
      Hint = 'Обновить данные'
      ImageIndex = 7
      ShortCut = 49234
      OnExecute = pRefreshExecute
    end
  end
  object PopupMenu1: TPopupMenu
    Images = ImageList1
    object pFind1: TMenuItem
      Action = pFind
    end
    object pSort1: TMenuItem
      Action = pSort
    end
    object pReport1: TMenuItem
      Action = pReport
    end
    object pFilter1: TMenuItem
      Action = pFilter
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object pFirst1: TMenuItem
      Action = pFirst
    end
    object pPrev1: TMenuItem
      Action = pPrev
    end
    object pNext1: TMenuItem
      Action = pNext
    end
    object pLast1: TMenuItem
      Action = pLast
    end
    object pRefresh1: TMenuItem
      Action = pRefresh
    end
  end
end
