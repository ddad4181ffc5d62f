#pragma once
// Unit uEXLClientEmitentPosBalance: the chosen clients' turnover at service points
// ("ClientEmitentPosBalance"), grouped by client, card issuer and service point; optionally for
// the issuers of the temporary ID list only and optionally as totals only.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLClientEmitentPosBalanceDM : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientEmitentPosBalanceDM)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetCientEmitentPosBalance = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FNeedEmit = false;    // sent as P_NEED_EMIT: the issuers of the temporary list only
    bool FTotalsOnly = false;  // sent as P_TOTALS_ONLY; the date and price columns go

    void Init() override;
    void AddDictionaryFields() override;
    void PrepareData() override;
    void Prepare() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    void DataModuleCreate(TObject* Sender) override;
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
