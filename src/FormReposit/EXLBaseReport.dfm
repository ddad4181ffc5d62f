inherited EXLBaseReportDM: TEXLBaseReportDM
  OldCreateOrder = True
end
