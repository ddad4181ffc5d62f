#pragma once
// Unit uEXLClientTarifOnDate: the tariffs of each chosen client on one date ("ClientsTarifOnDate"),
// one line per service under the client; the report period plays no part.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLClientTarifOnDateDM : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientTarifOnDateDM)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospClientTarifOnDate = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option, written by the main form before Prepare: the date (and time) of the tariffs
    TDateTime TariffDate = 0;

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
