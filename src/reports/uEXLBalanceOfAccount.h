#pragma once
// Unit uEXLBalanceOfAccount: the balances of the chosen clients' service accounts
// ("BalanceOfAccount") with overdraft, the inform and alarm thresholds of the day, week and month
// limits and the temporary credit; optionally the client's heading carries the exceeded
// threshold and the contacts, and the name is shown red when a threshold is exceeded. The
// services are those of the temporary ID list the main form fills before it creates the report.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

class TEXLBalanceOfAccount : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLBalanceOfAccount)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* stprocBalanceOfAccount = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    bool FShowContactInfo = false;                 // the remark in the heading, the highlighting
    bool FShowInfoThreshold = false;               // the threshold columns H:M
    bool FBalanceOfAccountRemainsNotNull = false;  // sent as p_isnullremains

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    // The item caption followed by the remark of the current cursor row: the exceeded threshold
    // and the contact person, telephone and fax, each on a line of its own.
    std::string ClientText(TDBItem* Item, TCustomOraQuery* Query) const;
};
