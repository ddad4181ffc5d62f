#pragma once
// Unit uEXLSleppingTask: the postponed changes of the chosen clients' card purses
// ("AmountPostponedAdditions"): postponed refills and write-offs with their state, period,
// deadline and amount, per client and card. The server filters them by state, deadline and kind.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLSleppingTask : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLSleppingTask)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* stprocGetOpHistory = nullptr;
    TEXLReport* exlrpt = nullptr;

    // options, written by the main form before Prepare
    bool FGenerateST = true;  // formed operations
    bool FSendST = true;      // sent
    bool FRealizedST = true;  // realized
    bool FReturnedST = true;  // returned
    int FDeadline = 0;        // 0 all, 1 not overdue, 2 overdue
    int FOPType = 1;          // 1: postponed refills
    int FOSType = 1;          // 1: postponed write-offs

    void Init() override;
    void AddDictionaryFields() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
