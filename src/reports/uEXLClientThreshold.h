#pragma once
// Unit uEXLClientThreshold: the warning letters to clients ("ClientThreshold"): one letter per
// chosen client listing the services whose account remainder has fallen under their threshold,
// beside the threshold, in the operator's six phrases filled with the date, the issuer, a deadline,
// a number of days and the client's manager; every letter starts on a new page.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <vector>

// Every "%s" of Text (exactly so: "%S" stays) replaced by Value, left to right, without looking
// into what was put in; cut to 900 characters.
std::string SubstAllPhrase(const std::string& Text, const std::string& Value);
// The first "%s" of Text replaced by First and every later one by Rest; cut to 900 characters.
std::string SubstTwoPhrase(const std::string& Text, const std::string& First, const std::string& Rest);

class TEXLClientThreshold : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientThreshold)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_WARNING = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    int NoticeType = 0;          // 0 the information threshold, 1 the signal threshold
    std::string CountDay = "3";  // days until the cards are blocked
    TDateTime EndDay = 0;        // deadline for the invoice
    std::string Phrase0, Phrase1, Phrase2, Phrase3, Phrase4, Phrase5;
    bool ShowPhone = false;
    bool ShowFax = false;
    bool NoPageBreaks = false;   // one report per client: no breaks between letters

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    std::vector<int> FPageBreakRows;  // sheet rows of each letter's last row, in build order
};
