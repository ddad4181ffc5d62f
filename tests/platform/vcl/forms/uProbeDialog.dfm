object ProbeDialog: TProbeDialog
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Проба'
  ClientHeight = 200
  ClientWidth = 300
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = True
  Position = poScreenCenter
  OnCreate = FormCreate
  OnShow = FormShow
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  PixelsPerInch = 96
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 41
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 0
    object OkBtn: TBitBtn
      Left = 90
      Top = 8
      Width = 100
      Height = 30
      Anchors = [akTop]
      TabOrder = 0
      Kind = bkOK
      Caption = 'Применить'
      Glyph.Library = 'OrdexRes.dll'
      Glyph.ResId = 51
      NumGlyphs = 2
      OnClick = OkBtnClick
    end
    object CancelBtn: TBitBtn
      Left = 200
      Top = 8
      Width = 100
      Height = 30
      TabOrder = 1
      Kind = bkCancel
      Caption = 'Отменить'
    end
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 8
    Width = 97
    Height = 17
    Caption = 'Флаг'
    OnClick = CheckBox1Click
    Checked = True
  end
  object RunBtn: TButton
    Left = 8
    Top = 40
    Action = acRun
  end
  object Edit1: TEdit
    Left = 8
    Top = 70
    MaxLength = 5
    OnKeyDown = Edit1KeyDown
  end
  object ActionList1: TActionList
    OnUpdate = ActionList1Update
    object EmptyAction: TAction
      Category = 'popup menu на ведущий набор'
      ShortCut = 16430
      OnExecute = EmptyActionExecute
    end
    object acRun: TAction
      Caption = 'Запустить'
      Hint = 'Запустить отчёты'
      OnExecute = acRunExecute
    end
  end
end
