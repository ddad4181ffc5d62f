inherited KV_DecorBaseForm: TKV_DecorBaseForm
  object opTemp_Tbls: TOraPackage
    Session = MainSession
    PackageName = 'XXX.TEMPORARY_TABLES_PACK'
  end
end
