#pragma once
// Unit uEXLCardBalanceClnt: the balances of the chosen clients' cards ("CardBalanceClnt"): per
// purse the balance at the period's start and end and the amount served, by client and card.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLCardBalanceClnt : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLCardBalanceClnt)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CARD_IN_OUT_BALANCE = nullptr;
    TEXLReport* exlrptMain = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void PrepareData() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
