#pragma once
// Unit uEXLClientDinamicsSelection: the dynamics of fuel taking by month ("ClientDinamicsSelection"):
// one row per client, one column per calendar month of the period (one to twelve) with the amount
// taken in it, a total column and a totals row that can be hidden. The month columns, their output
// fields and their captions are made when the report is prepared. The services are those of the
// temporary ID list under the key C$_DINAMICS_SELECTION.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <cstdint>
#include <string>

class TEXLClientDinamicsSelection : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientDinamicsSelection)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospCLIENT_DINAMICS_SELECTION = nullptr;
    TEXLReport* EXLRep = nullptr;

    // options, written by the main form before Prepare
    bool ShowTotals = false;        // the totals row and the total column visible
    uint8_t NumberOfMonths = 1;     // calendar months of the period, 1 to 12

    void Init() override;
    void AddDictionaryFields() override;
    void SetLegendSymbols() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handler of the resource
    virtual void EXLRepBeforeBuild(TObject* Sender);

    void Loaded() override;

    // The column of month i (i >= 2) right after the column of month i - 1, with its caption, detail
    // and totals cells.
    static void InsertMonthColumns(TWorksheet* Sheet, int i);

private:
    // The first day of the month of the period's begin advanced by I months.
    TDateTime MonthStart(int I) const;
};

// Adds a field definition to the data set.
void AddFieldDef(TDataSet* DataSet, TFieldType FieldType, const std::string& Name, int Size = 0);
// The letters of a column number: 16 gives "P", 27 gives "AA".
std::string ColumnLetters(int Column);
