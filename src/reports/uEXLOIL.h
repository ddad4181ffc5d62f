#pragma once
// Unit uEXLOIL: the OIL documents of the chosen clients ("OIL"): per client and card the
// documents with their service, the card's day limit, the ordered limit, state and period. The
// server filters them by state and deadline.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLOIL : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLOIL)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_OIL = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FOILGenerateST = true;  // formed documents
    bool FOILSendST = true;      // sent
    bool FOILRealizedST = true;  // realized
    bool FOILReturnedST = true;  // deleted
    int FOIL = 0;                // deadline: 0 all, 1 not overdue, 2 overdue

    void Init() override;
    void AddDictionaryFields() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handler of the resource
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);

    void Loaded() override;
};
