#pragma once
// Unit uEXLChargeCards: what was charged in the period to the chosen clients' accounts and cards,
// per client and currency ("CHARGE_CARDS"), with a table of totals per currency over all clients at
// the end: at most fifteen lines, the fifteenth and later currencies joined into "others".

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLChargeCards : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLChargeCards)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // The currency lines of the totals table; the last one takes the others when there are more.
    static constexpr int cTotalLines = 15;
    // The currency ID of the "others" line.
    static constexpr int cOthersCurrency = 99;

    // components of the resource
    TOraStoredProc* ospCHARGE_CARDS = nullptr;
    TClientDataSet* DS_2 = nullptr;  // the totals per currency over all clients
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FCorrAccount = true;
    bool FDiscardingAccount = true;
    bool FCorrCard = true;
    bool FDiscardingCard = true;
    bool FReturnPostponedAdd = true;

    void Init() override;
    void AddDictionaryFields() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    virtual void DSCalcFields(TDataSet* DataSet);
    virtual void DS_2CalcFields(TDataSet* DataSet);

    void Loaded() override;

private:
    // Joins the lines from the fifteenth on into one "others" line.
    void CollapseTotals();
};
