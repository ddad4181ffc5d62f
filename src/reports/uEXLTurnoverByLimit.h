#pragma once
// Unit uEXLTurnoverByLimit: the turnover by limits ("TurnoverByLimit"): for each chosen client and
// one calendar month the limits of its cards (kind, type, service) with the limit, the limit sum,
// what was realized against it and the rest, grouped by client, optionally by card holder, by card
// and by limit kind; on request each client and each card holder is closed by summary lines, one
// per limit kind, service and limit type. The footers are enlarged before the build to hold the
// largest group's summary lines, and the lines a smaller group leaves empty are hidden.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <set>
#include <string>

class TEXLTurnoverByLimit : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLTurnoverByLimit)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetTurnoverByLimit = nullptr;
    TClientDataSet* DS_HolderSummary = nullptr;
    TClientDataSet* DS_ClientSummary = nullptr;
    TEXLReport* exlRep = nullptr;

    // options, written by the main form before Prepare
    TDateTime Month = 0;  // any moment of the chosen month
    bool GroupByCardHolder = false;
    bool ShowClientSummary = false;
    bool ShowHolderSummary = false;
    bool UseEKPurses = false;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // Fills the two summary data sets from DS (in the order the rows were filled).
    void BuildLimitSummaries();
    // Makes Count more copies of the summary line at template row Row and moves the footer band at
    // BandIndex and every band after it in the band list.
    void LayoutSummaryRows(int Count, int Row, int BandIndex);

    // The month's first and last instant.
    TDateTime MonthBegin() const;
    TDateTime MonthEnd() const;

    // published handlers of the resource
    virtual void exlRepBeforeBuild(TObject* Sender);
    virtual void exlRepSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                    Variant& Value);
    virtual void exlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void exlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    // build state
    int FHolderSummaryRows = 0;  // summary lines of the largest client-and-holder group
    int FClientSummaryRows = 0;  // summary lines of the largest client
    std::set<int> FHiddenRows;   // sheet rows to hide

private:
    int BandIndex(const std::string& Name);
    // The summary line cell of a column from E to M: the field at Column - Offset of DataSet, with
    // numbers as numbers; after M the data set moves on.
    void SummaryCell(TDataSet* DataSet, int Offset, int Column, Variant& Value);
};
