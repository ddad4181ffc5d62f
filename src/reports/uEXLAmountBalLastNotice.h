#pragma once
// Unit uEXLAmountBalLastNotice: per chosen client its balances at a moment and the last notice
// made by then ("BalanceAndLastNotice"), one row per client.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLAmountBalLastNotice : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountBalLastNotice)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* spGetBalanceAndLastNotice = nullptr;
    TEXLReport* ExlRep = nullptr;

    // option, written by the main form before Prepare: the moment of the balances and the notice
    TDateTime NoticeDate = 0;

    void Init() override;
    void AddDictionaryFields() override;
    void PrepareData() override;
    TOraStoredProc* GetspProc() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);

    void Loaded() override;
};
