/*
 * Lists the services of each client with quantity and cost, one row per record of the procedure
 * and without merging any. FillData fills DS, and the sheet is then finished by three handlers.
 * ExlRepBeforeBuild formats the cost in the template, ExlRepFormatCell chooses the quantity format
 * from the marker in column H, and ExlRepAfterBuild clears that column. The marker must stay in
 * place until all rows are written.
 */
#include "reports/uEXLClientServicesTrn.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TdmEXLClientServicesTrn, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXLClientServicesTrn>(m)
                        .Method("dmEXLClientServicesTrnDestroy", &TdmEXLClientServicesTrn::dmEXLClientServicesTrnDestroy)
                        .Method("ExlRepBeforeBuild", &TdmEXLClientServicesTrn::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TdmEXLClientServicesTrn::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TdmEXLClientServicesTrn::ExlRepAfterBuild);)

namespace {

// The marker column: the service of the row, "1" (the base currency) asks for the cost places.
constexpr const char* kMarkerColumn = "H";

}  // namespace

void TdmEXLClientServicesTrn::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_SERVICES = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_SERVICES");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TdmEXLClientServicesTrn::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("ClientServicesTrn");
    TEXLBaseAmountRep::Init();
}

void TdmEXLClientServicesTrn::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgReportTotals, lgTotals, lgPricing});
}

void TdmEXLClientServicesTrn::Prepare() {
    // the signs of values, after the note; the client number column below them
    LegendSymbols.Include(0);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_FieldNumberOfClients), 3);
    TEXLBaseAmountRep::Prepare();
}

std::string TdmEXLClientServicesTrn::NameWithoutID(const std::string& DisplayName) {
    // Here p + 2 skips both the bracket and the blank, so "[12] Shop" becomes "Shop". A name
    // without "] " is returned whole.
    const size_t p = DisplayName.find("] ");
    return p == std::string::npos ? DisplayName : DisplayName.substr(p + 2);
}

void TdmEXLClientServicesTrn::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const std::string name = NameWithoutID(Item->Name);
    for (; !q->Eof(); q->Next()) {
        // Values are placed by position, so the order must follow the fields of DS; an empty
        // result adds no row for the client.
        DS->AppendRecord({static_cast<int>(Item->GetID()), name, q->FieldByName("ID_USLUGI")->Value(),
                          q->FieldByName("SERVICE_NAME")->Value(), q->FieldByName("AMOUNT")->Value(),
                          q->FieldByName("SUMPRICE")->Value()});
    }
}

// Gives the resource the handler name it binds to and passes the call on to the shared clean-up.
void TdmEXLClientServicesTrn::dmEXLClientServicesTrnDestroy(TObject* Sender) { DataModuleDestroy(Sender); }

void TdmEXLClientServicesTrn::ExlRepBeforeBuild(TObject* /*Sender*/) {
    // the cost of every row is money of the base currency
    SetRangeNumberFormat(Variant("F9"), Variant(), 3);
}

void TdmEXLClientServicesTrn::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                               int ReportRow, int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    // Only detail rows are handled, and only at their marker cell, so the format is set once per
    // row.
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    // The marker is compared as text: "1" gives the quantity in column E the cost format, any
    // other service the plain one.
    SetRangeNumberFormat(Variant("E" + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

void TdmEXLClientServicesTrn::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                               int /*LastColumn*/) {
    // Wiped last, since the service number served the formatting alone and is not meant for the
    // reader.
    Sheet->Range("H:H").Clear();
}
