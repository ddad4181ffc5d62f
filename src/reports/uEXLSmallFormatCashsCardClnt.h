#pragma once
// Unit uEXLSmallFormatCashsCardClnt: the short form of the card purse report
// ("SmallFormatCashsCardClnt"): per client a header (with the contract line when asked) and one row
// per card with its holder and, when asked, its current state and the time it entered it.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLSmallFormatCashsCardClnt : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLSmallFormatCashsCardClnt)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CARD_INFO_SMALL = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FNeedForState = true;    // the state columns
    bool FShowContract2 = false;  // the client header with the contract line

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
