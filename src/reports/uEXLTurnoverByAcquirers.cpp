/*
 * Sums the service rows fetched for each client into one row per acquirer text and service, and
 * adds grand totals and optional totals per service. FillData merges the query rows into DS, which
 * goes on collecting from client to client. The before-build handler scans the finished DS,
 * adjusts the template and fills the dictionary and cdsServiceTotal. While rows are written, the
 * format handler chooses the quantity format, and the after-build handler writes the service
 * block. Init has to run before a build, because it creates cdsServiceTotal.
 */
#include "reports/uEXLTurnoverByAcquirers.h"

#include "rtl/SysUtils.h"

#include <cmath>

// The quoted names tie the events of the resource to these methods, so a renamed method still has
// to be registered under the name the resource holds.
VCL_IMPLEMENT_CLASS(TEXLTurnoverByAcquirers, TEXLBaseAmountRep,
                    TClassBuilder<TEXLTurnoverByAcquirers>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLTurnoverByAcquirers::exlrptMainBeforeBuild)
                        .Method("exlrptMainFormatCell", &TEXLTurnoverByAcquirers::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLTurnoverByAcquirers::exlrptMainAfterBuild);)

namespace {

// The marker column of the detail row: "1" (the base currency) asks for the cost places.
constexpr const char* kMarkerColumn = "H";
// The service totals block: template rows 13 to 16, its line in row 15 from C to F.
constexpr int kServiceTotalsRow = 15;

}  // namespace

void TEXLTurnoverByAcquirers::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospTurnoverByAcquirer = ResourceComponent<TOraStoredProc>("ospTurnoverByAcquirer");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
    cdsServiceTotal = ResourceComponent<TClientDataSet>("cdsServiceTotal");
}

void TEXLTurnoverByAcquirers::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("TurnoverByAcquirer");
    // The index keeps the service totals in SERVICE_ID order, whatever order the rows of DS come
    // in. CreateDataSet opens the set, which Locate and EmptyDataSet need later.
    cdsServiceTotal->SetIndexFieldNames("SERVICE_ID");
    cdsServiceTotal->CreateDataSet();
}

void TEXLTurnoverByAcquirers::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgPOS, lgReportTotals, lgTotals, lgPricing});
}

TCustomOraQuery* TEXLTurnoverByAcquirers::GetWorkQuery() { return ospTurnoverByAcquirer; }

void TEXLTurnoverByAcquirers::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        const std::string emitent = q->FieldByName("EMITENT")->AsString();
        const int service = q->FieldByName("SERVICE_ID")->AsInteger();
        const double amount = q->FieldByName("AMOUNT")->AsFloat();
        const double before = q->FieldByName("SUMPRICE_BEFORE")->AsFloat();
        const double sum = q->FieldByName("SUMPRICE")->AsFloat();
        // the rows of every client and filial with the same acquirer text and service are one row
        if (DS->Locate("EMITENT;SERVICE_ID", Variant::ArrayOf({Variant(emitent), Variant(service)}))) {
            // A repeated acquirer and service only adds to the three figures: amounts 10 and 5
            // leave one row with 15. The identifiers and names stay those of the row that came
            // first.
            DS->Edit();
            DS->FieldByName("AMOUNT")->SetAsFloat(DS->FieldByName("AMOUNT")->AsFloat() + amount);
            DS->FieldByName("SUMPRICE_BEFORE")->SetAsFloat(DS->FieldByName("SUMPRICE_BEFORE")->AsFloat() + before);
            DS->FieldByName("SUMPRICE")->SetAsFloat(DS->FieldByName("SUMPRICE")->AsFloat() + sum);
            DS->Post();
        } else {
            // Values are matched to the fields of DS by position, so their order here must follow
            // the field order of DS.
            DS->AppendRecord({q->FieldByName("ID_EMITENT")->AsInteger(), q->FieldByName("ID_FILIALA")->AsInteger(),
                              emitent, q->FieldByName("EMITENT_NAME")->AsString(), service,
                              q->FieldByName("SERVICE_NAME")->AsString(), amount, before, sum});
        }
    }
}

void TEXLTurnoverByAcquirers::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    // These addresses count the rows of the complete template, so the formats are set before the
    // service block is deleted below.
    SetRangeNumberFormat(Variant("E10;E11;F10;F11;E15;E17;F15;F17"), Variant(), 3);
    SetRangeNumberFormat(Variant("D15"), Variant(), 1);
    // every build starts from empty totals
    FSumPriceBefore = 0;
    FSumPrice = 0;
    cdsServiceTotal->EmptyDataSet();
    if (!ShowServiceTotals) TemplateWorksheet("TEXLTurnoverByAcquirers.exlrptMainBeforeBuild")->Range("A13:G16").EntireRow().Delete(-4162);

    for (DS->First(); !DS->Eof(); DS->Next()) {
        const double amount = DS->FieldByName("AMOUNT")->AsFloat();
        const double before = DS->FieldByName("SUMPRICE_BEFORE")->AsFloat();
        const double sum = DS->FieldByName("SUMPRICE")->AsFloat();
        if (ShowServiceTotals) {
            const int service = DS->FieldByName("SERVICE_ID")->AsInteger();
            // DS already holds one row per acquirer and service, so this step adds across
            // acquirers: service 5 with 10 under one and 4 under another gives a line of 14.
            if (cdsServiceTotal->Locate("SERVICE_ID", Variant(service))) {
                cdsServiceTotal->Edit();
                cdsServiceTotal->FieldByName("AMOUNT")->SetAsFloat(cdsServiceTotal->FieldByName("AMOUNT")->AsFloat() + amount);
                cdsServiceTotal->FieldByName("SUMPRICE_BEFORE")
                    ->SetAsFloat(cdsServiceTotal->FieldByName("SUMPRICE_BEFORE")->AsFloat() + before);
                cdsServiceTotal->FieldByName("SUMPRICE")->SetAsFloat(cdsServiceTotal->FieldByName("SUMPRICE")->AsFloat() + sum);
                cdsServiceTotal->Post();
            } else {
                cdsServiceTotal->AppendRecord(
                    {service, DS->FieldByName("SERVICE_NAME")->AsString(), amount, before, sum});
            }
        }
        FSumPriceBefore += before;
        FSumPrice += sum;
    }
    // The scan left DS behind its last row, so it is put back on the first one for the build.
    DS->First();
    // The grand totals go into their cells as numbers, so that they take the cost format like
    // every other sum of the sheet; added up from many rows, they are kept to the cost places.
    const double scale = std::pow(10.0, DigitsCost);
    AddFieldToDict("SumPriceBefore", "");
    AddFieldToDict("SumPrice", "");
    // With DigitsCost 2 a sum of 1234.5678 becomes 123456.78, rounds to 123457 and is stored as
    // 1234.57.
    exlrptMain->Dictionary()->FieldByName("SumPriceBefore")->SetValue(Variant(std::round(FSumPriceBefore * scale) / scale));
    exlrptMain->Dictionary()->FieldByName("SumPrice")->SetValue(Variant(std::round(FSumPrice * scale) / scale));
}

void TEXLTurnoverByAcquirers::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                   int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                   const Variant& Value) {
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    // The marker in H decides the format of the quantity in D of the same row: "1" gives format
    // kind 3, any other value kind 1.
    SetRangeNumberFormat(Variant("D" + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLTurnoverByAcquirers::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                  int /*LastColumn*/) {
    // The marker has served its purpose once the rows are formatted, so the whole column is
    // emptied in the finished sheet.
    Sheet->Range("H:H").Clear();
    if (!ShowServiceTotals) return;
    // The template row is translated into its place in the report, which depends on how many rows
    // were written above the summary band.
    const int r = GetRowInReport(kServiceTotalsRow, GetBandOfType(xlrbtSummary, 1), 1);
    cdsServiceTotal->First();
    OutTotals(cdsServiceTotal, "C" + IntToStr(r) + ":F" + IntToStr(r), false);
}
