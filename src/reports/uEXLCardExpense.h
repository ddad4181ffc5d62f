#pragma once
// Unit uEXLCardExpense: the card purses of the chosen clients with what each purse served within
// the period ("CardExpense"), and, when asked, the client's account rest of the base currency at
// the end of the period in the client header.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLCardExpense : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLCardExpense)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospClientBalance = nullptr;
    TOraStoredProc* ospGET_CARD_INFO_4 = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FOutRestAccounFirstServ = false;  // the account rest of the first service per client
    bool FConsiderHistoryCard = false;     // cards and holders as they were at the end of the period

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

private:
    double ClientAccountRest(TDBItem* Item);
};
