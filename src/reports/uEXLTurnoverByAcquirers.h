#pragma once
// Unit uEXLTurnoverByAcquirers: the turnover of all chosen clients by acquirer (issuer and filial)
// and service ("TurnoverByAcquirer"): the rows of every client are summed into one row per
// acquirer text and service, grouped by acquirer, with the grand totals of both sums and, on
// request, a block of totals per service. The acquirers come from the secondary temporary list
// the main form fills before it creates the report.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLTurnoverByAcquirers : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLTurnoverByAcquirers)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // option, written by the main form
    bool ShowServiceTotals = false;

    // components of the resource
    TOraStoredProc* ospTurnoverByAcquirer = nullptr;
    TEXLReport* exlrptMain = nullptr;
    TClientDataSet* cdsServiceTotal = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    // the grand totals of the build
    double FSumPriceBefore = 0;
    double FSumPrice = 0;
};
