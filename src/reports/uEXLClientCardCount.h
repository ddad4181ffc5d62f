#pragma once
// Unit uEXLClientCardCount: the card counts of the chosen clients over the period ("PurseCard2"):
// per client the cards held at the start, issued, returned, their difference and the cards at
// the end, one sheet row per client.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLClientCardCount : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientCardCount)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospget_card_list_count = nullptr;
    TEXLReport* ExlRep = nullptr;

    // option, written by the main form before Prepare: a row for every chosen client, also one
    // without issued or returned cards (its counts shown as 0)
    bool ShowAllClients = false;

    void Init() override;
    void AddDictionaryFields() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;
};
