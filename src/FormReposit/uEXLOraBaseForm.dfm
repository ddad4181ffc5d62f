inherited EXLOraBaseReportDM: TEXLOraBaseReportDM
  object MainSession: TOraSession
    ConnectPrompt = False
    Options.NeverConnect = True
  end
  object PARAM_PACK: TOraPackage
    Session = MainSession
    PackageName = 'xxx.PARAM_PACK'
    Debug = False
  end
end
