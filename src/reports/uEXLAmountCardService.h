#pragma once
// Unit uEXLAmountCardService: the cards of the chosen clients that have not been served since a
// moment ("AmountCardService"), counting only cards issued before a date; grouped by the clients'
// group, the client and the card state.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLAmountCardService : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountCardService)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetCardWithoutTrn = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    TDateTime NotServedSince = 0;  // cards without a transaction from this moment on
    TDateTime IssuedBefore = 0;    // only cards issued before this date

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handler of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);

    void Loaded() override;
};
