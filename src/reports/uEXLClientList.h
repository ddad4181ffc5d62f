#pragma once
// Unit uEXLClientList: the register of the clients active within the period ("ClientList"): one
// numbered row per chosen client that the server finds active, with its actual address.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLClientList : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientList)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospCHECK_CLIENT_ACTIVE = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option, written by the main form before Prepare: only the chosen transaction types count
    bool NeedTrnType = false;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    // The item's key is (ID, name, REAL_ADDRESS).
    std::unique_ptr<TDBItem> CreateItem(TDataSet* Master, TDataSet* ADataSet) override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;

private:
    // the number of the next listed client, across the whole report
    int FNumOrder = 1;
};
