/*
 * Reports refills and write-offs per client and service from one stored procedure, bound to the
 * sheet through DS without an intermediate dataset. SetParams passes the period, the client and
 * the correction option to the procedure, and FillData appends its rows to DS client after client.
 * During the build ExlRepBeforeBuild writes the legend, ExlRepFormatCell sets number formats by
 * the marker in column H, and ExlRepAfterBuild clears the marker.
 */
#include "reports/uEXLAmountClientBalance4.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TdmEXLAmountClientBalance4, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXLAmountClientBalance4>(m)
                        .Method("ExlRepBeforeBuild", &TdmEXLAmountClientBalance4::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TdmEXLAmountClientBalance4::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TdmEXLAmountClientBalance4::ExlRepAfterBuild);)

namespace {

// The marker column: the service of the row, "1" (the base currency) asks for the cost places.
constexpr const char* kMarkerColumn = "H";

}  // namespace

void TdmEXLAmountClientBalance4::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospAmountClientBalance4 = ResourceComponent<TOraStoredProc>("ospAmountClientBalance4");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

// DS is both filled and shown here, so it keeps the rows of all clients until the sheet is built.
// The report and its sheet are set up before the base Init runs.
void TdmEXLAmountClientBalance4::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("AmountClientBalance4");
    TEXLBaseAmountRep::Init();
}

void TdmEXLAmountClientBalance4::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgReportTotals, lgTotals, lgBalance});
}

void TdmEXLAmountClientBalance4::Prepare() {
    // the legend lines are written at build time
    LegendSymbols = TLegendSymbols{};
    TEXLBaseAmountRep::Prepare();
}

TCustomOraQuery* TdmEXLAmountClientBalance4::GetWorkQuery() { return ospAmountClientBalance4; }

// The parameters are looked up with FindParam, so one the procedure doesn't declare is skipped
// instead of raising an error. The price is that a misspelt name here goes unnoticed.
void TdmEXLAmountClientBalance4::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    if (TParam* p = q->FindParam("P_DATE_OF_START")) p->SetAsDateTime(PeriodBegin);
    if (TParam* p = q->FindParam("P_DATE_OF_END")) p->SetAsDateTime(PeriodEnd);
    if (TParam* p = q->FindParam("P_WHO")) p->SetAsInteger(ClientKind);
    if (TParam* p = q->FindParam("P_ID_CLIENT")) p->SetAsFloat(Item->GetID());
    if (TParam* p = q->FindParam("P_WITH_CORR")) p->SetAsFloat(WithCorrection ? 1 : 0);
}

void TdmEXLAmountClientBalance4::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        // The values go in by position and have to keep the field order of DS: client ID, client
        // name, service ID, service, refills, write-offs. The service ID is the value that
        // separates the base currency, 1, from the other services.
        DS->AppendRecord({static_cast<int>(Item->GetID()), Item->Name, q->FieldByName("id_service")->Value(),
                          q->FieldByName("service")->Value(), q->FieldByName("summa_plus")->Value(),
                          q->FieldByName("summa_minus")->Value()});
    }
}

void TdmEXLAmountClientBalance4::ExlRepBeforeBuild(TObject* /*Sender*/) {
    SetSummaryDataInfo(TranslateAplText(rrstrNote), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
}

void TdmEXLAmountClientBalance4::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                  int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                  const Variant& Value) {
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    // Besides the data rows, the footer of group 1 passes, since its totals need the same number
    // of places as the rows they sum. Other bands keep the template's format.
    if (Band->BandType() != xlrbtMasterData && Band->Name() != GroupFooterName(1)) return;
    const std::string row = IntToStr(ReportRow);
    // One call covers the three cells: with the marker "1" in report row 15, D15:F15 get kind 3,
    // with another service kind 1.
    SetRangeNumberFormat(Variant("D" + row + ":F" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TdmEXLAmountClientBalance4::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                  int /*LastColumn*/) {
    Sheet->Range("H:H").Clear();
}
