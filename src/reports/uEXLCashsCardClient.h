#pragma once
// Unit uEXLCashsCardClient: the card purses of the chosen clients ("AmountCashsCardClient"): per
// client a header (with the contract line when asked), per card a card line, one row per purse
// with balance, day limit and limit type, optionally the card's last state and the client's totals.
// Which services' purses are listed is decided on the server from the temporary ID list the main
// form fills before it creates the report.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

class TEXLCashsCardClient : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLCashsCardClient)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* SPClient_Cards_Info = nullptr;
    TOraStoredProc* ospGET_CARD_LAST_STATE = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FNeedForState = false;   // each purse row gets its card's last state
    bool FShowTotalsCln = false;  // the client footer with the totals
    bool FShowLimit = true;       // the day limit and limit type columns
    bool FShowContract1 = false;  // the client header with the contract line

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    std::string CardLastState(const std::string& GrafNum);
};

// rrstrContract + ":" + the client's contract (item key 5), or "" when the client has none.
std::string ClientContractText(TDBItem* Item);
