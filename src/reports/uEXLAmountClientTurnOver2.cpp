/*
 * Lists the dated refills and write-offs of the chosen clients, one sheet line per row of the
 * stored procedure. SetParams passes the period, client and correction option, FillData appends
 * the rows to DS, and the report reads DS directly. The service ID travels in column J only to let
 * ExlRepFormatCell choose the number format of its row; ExlRepAfterBuild then clears the column.
 */
#include "reports/uEXLAmountClientTurnOver2.h"

VCL_IMPLEMENT_CLASS(TdmEXLAmountClientTurnOver2, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXLAmountClientTurnOver2>(m)
                        .Method("ExlRepFormatCell", &TdmEXLAmountClientTurnOver2::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TdmEXLAmountClientTurnOver2::ExlRepAfterBuild);)

namespace {

// The marker column: the service of the row, "1" (the base currency) asks for the cost places.
constexpr const char* kMarkerColumn = "J";

}  // namespace

void TdmEXLAmountClientTurnOver2::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospClientTurnOver2 = ResourceComponent<TOraStoredProc>("ospClientTurnOver2");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

// The report is handed to the base in EXLReport, and tied to DS and its sheet, before the base
// Init runs.
void TdmEXLAmountClientTurnOver2::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("ClientTurnOver2");
    TEXLBaseAmountRep::Init();
}

void TdmEXLAmountClientTurnOver2::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgPOS, lgAccounting});
}

TCustomOraQuery* TdmEXLAmountClientTurnOver2::GetWorkQuery() { return ospClientTurnOver2; }

// A parameter the procedure doesn't have is passed over, since FindParam gives null for it. The
// correction option is sent as the number 1 or 0.
void TdmEXLAmountClientTurnOver2::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    if (TParam* p = q->FindParam("P_DATE_OF_START")) p->SetAsDateTime(PeriodBegin);
    if (TParam* p = q->FindParam("P_DATE_OF_END")) p->SetAsDateTime(PeriodEnd);
    if (TParam* p = q->FindParam("P_WHO")) p->SetAsInteger(ClientKind);
    if (TParam* p = q->FindParam("P_ID_CLIENT")) p->SetAsFloat(Item->GetID());
    if (TParam* p = q->FindParam("P_WITH_CORR")) p->SetAsFloat(WithCorrection ? 1 : 0);
}

void TdmEXLAmountClientTurnOver2::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        // Filled by position, so the order has to match the fields of DS. ID_USLUGI comes last and
        // is the ID that marks the base currency, apart from the service and currency columns
        // before it.
        DS->AppendRecord({static_cast<int>(Item->GetID()), Item->Name, q->FieldByName("date_of")->Value(),
                          q->FieldByName("service")->Value(), q->FieldByName("currency")->Value(),
                          q->FieldByName("summa_plus")->Value(), q->FieldByName("summa_minus")->Value(),
                          q->FieldByName("ID_USLUGI")->Value()});
    }
}

void TdmEXLAmountClientTurnOver2::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                   int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                   const Variant& Value) {
    // Only data rows are handled, so footers keep the format of the template.
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    const std::string row = IntToStr(ReportRow);
    // Refill and write-off share one format: a "1" in J20 gives G20:H20 kind 3, another service
    // kind 1.
    SetRangeNumberFormat(Variant("G" + row + ":H" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TdmEXLAmountClientTurnOver2::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                   int /*LastColumn*/) {
    // Has to wait until the build is over, because the format handler takes the service of each
    // row from this column.
    Sheet->Range("J:J").Clear();
}
