/*
 * Reports corrections and discounts on transactions, with the original figures beside the changed
 * ones. SetParams tells the stored procedure which kinds to return, FillData copies its rows into
 * DS, and DSCalcFields adds a readable name for the type of correction. Number formats are set in
 * two stages: fixed cells before the build, then single cells in ExlRepFormatCell according to a
 * marker in column W. That column is needed until the build ends, and ExlRepAfterBuild then clears
 * it.
 */
#include "reports/uEXLCorrTrn.h"

#include "libs/Ucomrepresources.h"

#include <cmath>

VCL_IMPLEMENT_CLASS(TEXLCorrTrn, TEXLBaseAmountRep,
                    TClassBuilder<TEXLCorrTrn>(m)
                        .Method("DataModuleCreate", &TEXLCorrTrn::DataModuleCreate)
                        .Method("DSCalcFields", &TEXLCorrTrn::DSCalcFields)
                        .Method("ExlRepBeforeBuild", &TEXLCorrTrn::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TEXLCorrTrn::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLCorrTrn::ExlRepAfterBuild);)

namespace {

// The marker column of the transaction header and of the detail rows.
constexpr const char* kMarkerColumn = "W";

// Turns a marker into a format number for SetRangeNumberFormat: "1" gives 3, any other value gives
// 1.
uint8_t KindOfMarker(const Variant& Value) { return Value == Variant("1") ? 3 : 1; }

}  // namespace

void TEXLCorrTrn::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CORR_AND_DISC = ResourceComponent<TOraStoredProc>("ospGET_CORR_AND_DISC");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLCorrTrn::DataModuleCreate(TObject* Sender) {
    // The base handler runs first, so the autofit settings below are not overwritten by it.
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    AutoFitEnabled = true;
    AutoFitColumn = "I";
}

void TEXLCorrTrn::Init() {
    // Report, dataset, workbook and sheet are all chosen before the base Init is called.
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("CORR_AND_DISC");
    TEXLBaseAmountRep::Init();
}

void TEXLCorrTrn::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0xE0A));
}

void TEXLCorrTrn::PrepareData() {
    // The legend is adjusted before the base PrepareData: sign 6 is added, 0 and 1 are taken out,
    // and the other signs stay as they were.
    LegendSymbols.Include(6);
    LegendSymbols.Exclude(0);
    LegendSymbols.Exclude(1);
    TEXLBaseAmountRep::PrepareData();
}

void TEXLCorrTrn::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The procedure takes its switches as numbers, so the flags are sent as 1 or 0. Both kinds can
    // be asked for together.
    q->ParamByName("P_CORR")->SetAsFloat(FCorrection ? 1 : 0);
    q->ParamByName("P_DISC")->SetAsFloat(FDiscount ? 1 : 0);
    q->ParamByName("IS_PROCESSING")->SetAsFloat(FIS_PROCESSING ? 1 : 0);
}

void TEXLCorrTrn::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto text = [q](const char* Name) { return Variant(q->FieldByName(Name)->AsString()); };
    auto number = [q](const char* Name) { return Variant(q->FieldByName(Name)->AsFloat()); };
    // Copying begins at the current row, without First(), so the query must stand on its first row
    // when this is called.
    for (; !q->Eof(); q->Next()) {
        TField* value = q->FieldByName("VALUE_D");
        // The values are matched to the fields of DS by position, so their order must follow the
        // field order there. VALUE_D is tested for null because AsFloat would turn a missing value
        // into 0, and the report could not tell the two apart.
        DS->AppendRecord({Item->GetID(), Item->Name, text("TRN_GUID"), number("ID_SERVICE"), text("NAME_SERVICE"),
                          text("OPERATION"), number("PRICE"), number("AMOUNT"), number("ID_CURRENCY"),
                          text("NAME_CURRENCY"), number("SUMPRICE"), text("DATE_OF"), number("TYPE_CORR"),
                          number("DAMOUNT"), number("DPRICETRM"), number("DPRICECLN"), number("DSUMPRICE"),
                          text("DATE_D"), text("TYPE_D"), value->IsNull() ? Variant::Null() : number("VALUE_D"),
                          text("CARD"), text("NAME_POS")});
    }
}

void TEXLCorrTrn::DSCalcFields(TDataSet* DataSet) {
    std::string name;
    // TYPE_CORR is stored as a float, so it is rounded to the nearest whole number before the
    // comparison: 1.9999 counts as 2, where a plain cast would give 1. A type that matches neither
    // case gets an empty name.
    switch (static_cast<int>(std::lround(DataSet->FieldByName("TYPE_CORR")->AsFloat()))) {
        case cCompensation: name = TranslateAplText(rrstrCompensation); break;
        case cCorrection: name = TranslateAplText(rrstrCorrection); break;
        default: break;
    }
    DataSet->FieldByName("NAME_TYPE_CORR")->SetAsString(name);
}

void TEXLCorrTrn::ExlRepBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("J12"), Variant(), 2);
    SetRangeNumberFormat(Variant("K12"), Variant(), 1);
    SetRangeNumberFormat(Variant("P14"), Variant(), 1);
    SetRangeNumberFormat(Variant("Q14"), Variant("R14"), 2);
    // One call covers several separate cells, listed with semicolons.
    SetRangeNumberFormat(Variant("S14;S16;S18;S20;U14"), Variant(), 3);
}

void TEXLCorrTrn::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/, int ReportRow,
                                   int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    // The other columns are skipped, so a row is handled once, when its marker cell is written.
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    const std::string row = IntToStr(ReportRow);
    // The marker governs a different column in each band: M in the group header, P in a detail
    // row. In detail row 40 a marker "1" gives P40 format 3, and any other marker gives it format
    // 1.
    if (Band->Name() == "GroupHeader2") SetRangeNumberFormat(Variant("M" + row), Variant(), KindOfMarker(Value));
    else if (Band->BandType() == xlrbtMasterData)
        SetRangeNumberFormat(Variant("P" + row), Variant(), KindOfMarker(Value));
}

void TEXLCorrTrn::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/, int /*LastColumn*/) {
    // Clearing must wait until the build is over, since the formats are chosen from these values
    // while the cells are written.
    Sheet->Range("W:W").Clear();
}
