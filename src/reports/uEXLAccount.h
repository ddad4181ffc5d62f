#pragma once
// Unit uEXLAccount: the turnover of the chosen clients' accounts in the period ("Account", by
// date, or "AccountShort", one line per client), one column pair per active service of the
// processing system, at most ten. The pairs of services that do not exist leave the template
// before the build.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLAccount : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAccount)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // The service column pairs the template holds.
    static constexpr int cMaxServices = 10;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_TRN_ACCOUNT = nullptr;
    TOraStoredProc* ospGET_ACTIVE_SERVICES = nullptr;
    TEXLReport* EXLRptMain = nullptr;

    // options, written by the main form before Prepare
    bool FDetail = true;                 // rows by date; off: the short sheet
    bool FWithAccountCorrectTA = false;  // sent as p_with_account_correct

    // The number of active services of this run, counted while the dictionary is filled.
    int ServiceCount() const { return FServiceCount; }

    void Init() override;
    void AddDictionaryFields() override;
    void BeforeFillDictionary() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handler of the resource
    virtual void EXLRptMainBeforeBuild(TObject* Sender);

    void Loaded() override;

private:
    int FServiceCount = 0;
};
