#pragma once
// Unit uEXLBigTrn: the volume warnings ("BigTrn"): one letter per chosen client listing the single
// fillings on its cards in the period that exceed a quantity (the tank of an average vehicle), with
// fixed letter texts naming the issuer and a contact person; every letter starts on a new page.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <vector>

// Fills a letter text whose placeholders are "%s" (the next argument) or "%<n>:s" (argument n,
// from 0), "%%" a percent sign. The text is never handed to a formatter of the run time: any other
// placeholder, or one past the arguments, raises an error that names the phrase.
std::string FillPhrase(const std::string& PhraseName, const std::string& Text, const std::vector<std::string>& Args);

class TEXLBigTrnRep : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLBigTrnRep)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // the letter texts, translated before use
    static const char* const BigTrnInfoText;
    static const char* const BigTrnContactText;

    // components of the resource
    TOraStoredProc* ospBigTrnRep = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    std::string ContactFaceId = "-1";  // the contact person's ID; "-1" when none is picked
    std::string ContactFaceName;
    double MinAmount = 0;              // the smallest quantity of one filling to report
    bool NoPageBreaks = false;         // one report per client: no breaks between letters

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    std::vector<int> FPageBreakRows;  // sheet rows of each letter's last row, in build order
};
