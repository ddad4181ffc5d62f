#pragma once
// Unit uEXLServiceGroupsRep: the base of the reports whose sheet carries one column group per
// active service. The template is drawn for one service; the report reads the active services when
// it is prepared, declares per-service data-set fields and dictionary fields for them, and before
// every build widens the sheet to one group per service, writes the groups' expressions and
// formulas, the cross-service totals, the band ranges and the row numbers; after the build it sums
// the formula columns under the detail rows. Each report gives its values in a layout table.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <memory>
#include <string>
#include <vector>

class TEXLServiceGroupsRep : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLServiceGroupsRep)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // What the reports of this kind differ in.
    struct TLayout {
        const char* Sheet;               // the template sheet
        int Limit;                       // most services taken
        int Width;                       // columns per service group
        int First;                       // first column of group 1 (A = 1)
        int EdgeOffset;                  // right edge = First + Width * n + EdgeOffset
        int SummaryLastRow;              // the last template row of the summary band
        std::vector<std::string> Prefixes;  // per-service float fields, prefix + service number
        bool CrossTotals;                // the two total formulas of row 10
    };

    // One service taken: its ID and the working values of the row or client in hand.
    struct TServiceSlot {
        int ID = 0;
        std::string Refill, WriteOff, Price;
        double AmountSum = 0, MoneySum = 0;
    };

    // components of the resource
    TOraQuery* oqActiveServices = nullptr;
    TOraStoredProc* ospGET_MAIN_MES = nullptr;
    TEXLReport* ExlRep = nullptr;

    // The report's values.
    virtual const TLayout& Layout() const = 0;

    // The slot of a service ID, -1 when the service has no group.
    int FindServiceSlot(int ServiceID) const;
    virtual void ClearServiceSlot(int Slot);
    int ServiceCount() const { return static_cast<int>(FFlds.size()); }
    const TServiceSlot& Slot(int S) const { return FFlds[S]; }
    TServiceSlot& Slot(int S) { return FFlds[S]; }
    // The names of the active services that found no group, in ID order.
    const std::vector<std::string>& LeftOutServices() const { return FLeftOut; }
    // The letters of the bands' right-edge column of the last build.
    const std::string& LastColumn() const { return FLastColumn; }
    int FirstDataRow() const { return FFirstDataRow; }
    int LastDataRow() const { return FLastDataRow; }

    // Column letters of group k's c-th column (both from 1).
    std::string GroupColumn(int K, int C) const;

    void Init() override;
    void Prepare() override;
    void BeforeFillDictionary() override;
    void AddDictionaryFields() override;
    std::unique_ptr<TDBItem> CreateItem(TDataSet* Master, TDataSet* ADataSet) override;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);
    void DataModuleDestroy(TObject* Sender) override;

    void Loaded() override;

protected:
    // The report's fixed DS fields, before the per-service ones.
    virtual void AddFixedFieldDefs() = 0;
    // 1: item captions from NAME_FOR_REPORT.
    virtual int UseNameForReport() const = 0;
    // The report's DS index, set before DS is created (none by default).
    virtual void SetDataSetIndex() {}
    // Legend lines, after the inherited Prepare.
    virtual void WriteLegend() = 0;
    // The legend line that tells which services were left out.
    virtual int LeftOutLegendLine() const { return 7; }
    // Template cells of the columns after group 1, formatted before the insertions.
    virtual void FormatTrailingColumns() {}
    // One empty group right of group 1, on one worksheet.
    virtual void InsertServiceColumns(TWorksheet* Sheet);
    // The cells of group k, on one worksheet.
    virtual void WriteServiceColumnCells(TWorksheet* Sheet, int K) = 0;
    // Columns summed under the detail rows after the build, in order (A = 1).
    virtual std::vector<int> SummedColumns() const { return {}; }
    // Row 10's total formulas: A over column CA of every group, B over column CB; A goes into
    // column ColA and B into ColB.
    void WriteCrossServiceTotals(TWorksheet* Sheet, int CA, int ColA, int CB, int ColB);
    virtual void WriteTotals(TWorksheet* /*Sheet*/) {}

    // The first column after the last group, for n services.
    int ColumnAfterGroups() const { return Layout().First + Layout().Width * ServiceCount(); }
    void SetText(TWorksheet* Sheet, const std::string& Cell, const std::string& Text);
    void SetFormula(TWorksheet* Sheet, const std::string& Cell, const std::string& Formula);
    static void SetEdge(TWorksheet* Sheet, const std::string& Range, int Edge, int Weight);

private:
    std::vector<TServiceSlot> FFlds;
    std::vector<std::string> FLeftOut;
    int FFirstDataRow = 0;  // 0: no detail row seen yet
    int FLastDataRow = 0;
    std::string FLastColumn;

    void OpenActiveServices();
    void NumberRows();
};
