#pragma once
// Unit uEXLAmountCardActivity: the activity of the cards issued to the chosen clients within the
// period ("AmountCardActivity"): per client its active cards (with transactions in the period)
// and its inactive ones, with their counts.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLAmountCardActivity : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountCardActivity)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* spAmountCardActivity = nullptr;
    TEXLReport* ExlRep = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void PrepareData() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;
};
