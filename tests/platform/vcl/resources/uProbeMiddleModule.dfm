inherited ProbeMiddleModule: TProbeMiddleModule
  OldCreateOrder = True
  inherited Panel1: TProbeControl
    Caption = 'middle'
    Columns = <
      item
        Title.Caption = 'only'
      end
      item: TProbeWideColumn
        Title.Caption = 'wide'
        Extra = 7
        Buddy = Panel3
      end>
    inherited Panel2: TProbeControl
      Value = 42
    end
  end
  object Panel3: TProbeControl
    Buddy = Panel1
    Checked = True
    OnClick = PanelClick
  end
end
