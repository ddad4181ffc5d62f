#include "reports/uEXLAmountClientBalance.h"

VCL_IMPLEMENT_CLASS(TEXLAmountClientBalance, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountClientBalance>(m)
                        .Method("DataModuleCreate", &TEXLAmountClientBalance::DataModuleCreate)
                        .Method("ExlRepBeforeBuild", &TEXLAmountClientBalance::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TEXLAmountClientBalance::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLAmountClientBalance::ExlRepAfterBuild);)

namespace {

// The marker column: "1" there asks for the cost places on the row's money cells.
constexpr const char* kMarkerColumn = "K";

}  // namespace

void TEXLAmountClientBalance::Loaded() {
    TEXLBaseAmountRep::Loaded();
    SP_Pl_Inf = ResourceComponent<TOraStoredProc>("SP_Pl_Inf");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLAmountClientBalance::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    AutoFitEnabled = true;
    AutoFitColumn = "G";
}

void TEXLAmountClientBalance::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("AmountClientBalance");
    TEXLBaseAmountRep::Init();
}

void TEXLAmountClientBalance::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x3C80));
}

void TEXLAmountClientBalance::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("p_with_account_correct")->SetAsInteger(FWithAccountCorrect ? 1 : 0);
    q->ParamByName("P_GET_PAYMENT_NAME")->SetAsInteger(FGetPaymentName ? 1 : 0);
}

bool TEXLAmountClientBalance::KeepRow(int Mark) const {
    return (Mark == cAddMark && FAdd) || (Mark == cDiscMark && FDisc) || (Mark == cCompMark && FComp) ||
           Mark == cAlwaysMark;
}

void TEXLAmountClientBalance::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The sums run over a run of rows of one currency; the server groups a client's operations
    // by currency.
    int lastCurrency = 0;
    double added = 0;
    double discounted = 0;
    for (; !q->Eof(); q->Next()) {
        const int mark = q->FieldByName("MARK")->AsInteger();
        const int currency = q->FieldByName("ID_CURRENCY")->AsInteger();
        if (currency != lastCurrency) {
            lastCurrency = currency;
            added = 0;
            discounted = 0;
        }
        if (!KeepRow(mark)) continue;
        TField* sumPrice = q->FieldByName("SUMPRICE");
        if (mark == cAddMark) added += sumPrice->AsFloat();
        else if (mark == cDiscMark) discounted += sumPrice->AsFloat();
        DS->AppendRecord({Item->GetID(), Item->Name, q->FieldByName("ID_CURRENCY")->Value(),
                          q->FieldByName("DATEOF")->Value(),
                          q->FieldByName("CURRENCY")->AsString(), q->FieldByName("OPERATION")->AsString(), mark,
                          sumPrice->Value(), q->FieldByName("PL_INF")->AsString(), added, discounted});
    }
}

void TEXLAmountClientBalance::ExlRepBeforeBuild(TObject* /*Sender*/) {}

void TEXLAmountClientBalance::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                               int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                               const Variant& Value) {
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    const uint8_t kind = Value == Variant("1") ? 3 : 1;
    const std::string row = IntToStr(ReportRow);
    if (Band->BandType() == xlrbtMasterData) {
        SetRangeNumberFormat(Variant("H" + row), Variant(), kind);
    } else if (Band->BandType() == xlrbtGroupFooter) {
        SetRangeNumberFormat(Variant("G" + row), Variant(), kind);
        SetRangeNumberFormat(Variant("I" + row), Variant(), kind);
    }
}

void TEXLAmountClientBalance::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                               int /*LastColumn*/) {
    Sheet->Range("K:K").Clear();
}
