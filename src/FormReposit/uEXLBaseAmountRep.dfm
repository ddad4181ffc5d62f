inherited EXLBaseAmountRep: TEXLBaseAmountRep
  object DS: TClientDataSet
    StoreDefs = True
  end
end
