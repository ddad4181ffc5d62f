object OrdexBaseDM: TOrdexBaseDM
  OldCreateOrder = False
end
