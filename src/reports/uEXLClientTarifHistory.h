#pragma once
// Unit uEXLClientTarifHistory: the history of the chosen clients' tariffs over the period
// ("ClientTarifHistory"), by client and service, each change with its date; optionally with the
// tariff in force when the period begins.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLClientTarifHistory : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientTarifHistory)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospCltTrfHistory = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option, written by the main form before Prepare: 1 to show the incoming tariff, else 0
    int ShowEnteringTariff = 0;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TOraStoredProc* GetspProc() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handler of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);

    void Loaded() override;
};
