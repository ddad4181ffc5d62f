inherited DlgBaseForm: TDlgBaseForm
  BorderStyle = bsDialog
  ClientWidth = 400
  ClientHeight = 250
  object Panel1: TPanel
    Align = alBottom
    Height = 41
    BevelOuter = bvNone
    object BaseBevelDlg: TBevel
      Align = alTop
      Height = 2
      Shape = bsTopLine
    end
    object OkBtn: TBitBtn
      Left = 90
      Top = 6
      Width = 100
      Height = 30
      Anchors = [akTop]
      Caption = 'Применить'
      Kind = bkOK
      NumGlyphs = 2
    end
    object CancelBtn: TBitBtn
      Left = 210
      Top = 6
      Width = 100
      Height = 30
      Anchors = [akTop]
      Caption = 'Отменить'
      Kind = bkCancel
      NumGlyphs = 2
    end
  end
  object PARAM_PACK: TOraPackage
    Session = MainSession
    PackageName = 'xxx.PARAM_PACK'
  end
end
