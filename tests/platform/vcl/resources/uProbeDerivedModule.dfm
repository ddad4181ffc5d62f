inherited ProbeDerivedModule: TProbeDerivedModule
  inherited Panel1: TProbeControl
    inherited Panel2: TProbeControl
      Buddy = ProbeDerivedModule
    end
  end
  inherited Panel3: TProbeControl
    Buddy = nil
  end
  object Panel4: TProbeControl
    Caption = 'it''s new'
  end
end
