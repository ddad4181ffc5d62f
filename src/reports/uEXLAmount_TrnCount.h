#pragma once
// Unit uEXLAmount_TrnCount: the number of card transactions of each chosen client over the period,
// one sheet row per client ("AmountTrnCount"). Which transaction types count is decided on the
// server from the temporary ID list the main form fills before it creates the report.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLAmount_TrnCount : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmount_TrnCount)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* SP_TrnCount = nullptr;
    TEXLReport* ExlRep = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;
};
