inherited MainBaseForm: TMainBaseForm
  BorderStyle = bsSingle
  object Panel1: TPanel
    Align = alBottom
    Height = 41
    BevelOuter = bvNone
    object OkBtn: TBitBtn
      Left = 8
      Top = 6
      Width = 100
      Height = 30
      Anchors = [akTop, akRight]
      Caption = 'Закрыть'
      ModalResult = 1
      NumGlyphs = 2
      OnClick = OkBtnClick
    end
  end
  object PARAM_PACK: TOraPackage
    Session = MainSession
    PackageName = 'xxx.PARAM_PACK'
  end
end
