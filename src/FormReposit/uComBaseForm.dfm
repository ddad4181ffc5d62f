object ComBaseForm: TComBaseForm
  Font.Name = 'Tahoma'
  Font.Height = -11
  Scaled = False
  OnCreate = FormCreate
  OnShow = FormShow
  OnClose = FormClose
  OnDestroy = FormDestroy
  object OrdexSourcesReference: TOrdexSourcesReference
  end
  object ActionList1: TActionList
    object acDBGExist: TAction
      Caption = 'acDBGExist'
      ShortCut = 24699
      OnExecute = acDBGExistExecute
    end
  end
end
