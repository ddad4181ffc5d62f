#pragma once
// Unit uEXLClientCardAccountStatus: the state of the chosen clients' accounts
// ("ClientCardAccountStatus"): per client and account the balance, the client's state, the cards
// in work and blocked, and the alarm and information thresholds of the daily, weekly and monthly
// limits, each pair shown on request.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

class TEXLClientCardAccountStatus : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientCardAccountStatus)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGet_client_card_account_status = nullptr;
    TEXLReport* exlRep = nullptr;

    // options, written by the main form before Prepare: the threshold columns shown
    bool ShowSLBarrier = false;  // daily limit
    bool ShowWLBarrier = false;  // weekly limit
    bool ShowMLBarrier = false;  // monthly limit

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // Gives every column of the comma-separated letters width 0 on the result sheet.
    void HideColumnList(const std::string& List);

    // published handler of the resource
    virtual void exlRepBeforeBuild(TObject* Sender);

    void Loaded() override;
};
