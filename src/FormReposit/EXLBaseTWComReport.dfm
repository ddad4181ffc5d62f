inherited EXLBaseTWComReportDM: TEXLBaseTWComReportDM
  OnCreate = DataModuleCreate
  OnDestroy = DataModuleDestroy
end
