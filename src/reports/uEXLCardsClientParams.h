#pragma once
// Unit uEXLCardsClientParams: the card parameters of the chosen clients ("CardsClientParams"):
// under the client's online account values one block per card with its online parameters, its
// limit lines with the purse values, its service times and its service requests; options blank
// or hide the parts of the block and narrow the purse columns.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLCardsClientParams : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLCardsClientParams)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospOnlineParams = nullptr;
    TOraStoredProc* ospOnlineCard = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    bool EK = true;             // card purses: detail rows kept by the AA16 rule
    bool ServTime = true;       // service times (E18:L20)
    bool ServQuery = true;      // service requests (M18:O20)
    bool LimitForSumm = true;   // limit lines by service sum (flag "0")
    bool LimitForDebet = true;  // limit lines by number of debits (flag "1")
    bool Balance = true;        // column R
    bool Overdraft = true;      // column S
    bool LimitType = true;      // column T
    bool LimitSize = true;      // columns U to Z

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);

    void Loaded() override;
};
