inherited ProbeSubDialog: TProbeSubDialog
  Caption = 'Подчинённый'
  ActiveControl = Edit1
  inherited Panel1: TPanel
    Height = 50
  end
  inherited CheckBox1: TCheckBox
    Checked = False
  end
  object Label1: TLabel
    Left = 120
    Top = 8
    Caption = 'Метка'
    FocusControl = Edit1
  end
end
