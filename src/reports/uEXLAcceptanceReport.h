#pragma once
// Unit uEXLAcceptanceReport: the client's statement to the issuer asking for its cards to be
// accepted in the processing system ("AcceptanceReport"): the list of the client's cards, their
// count, the issuer's manager and places for the chief's signature and the seal; each client's
// statement starts on a new page.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <vector>

class TEXLAcceptanceReport : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAcceptanceReport)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospAcceptanceReport = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    std::string NameSystem;     // the processing system's name in the statement text
    std::string NewClientName;  // printed instead of the client's name when not blank
    std::string DateText;       // the statement's date as printed

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    // the sheet rows that end a statement, in build order
    std::vector<int> FPageBreakRows;
};
