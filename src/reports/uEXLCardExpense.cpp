/*
 * Lists the card purses that the stored procedure returns for each client, one DS row per purse,
 * with the client's account rest added on request. FillData reads the cursor to its end and asks a
 * second procedure for the rest. In the build, a marker in column M picks the number format of
 * each detail row, and the column is cleared when the sheet is complete.
 */
#include "reports/uEXLCardExpense.h"

VCL_IMPLEMENT_CLASS(TEXLCardExpense, TEXLBaseAmountRep,
                    TClassBuilder<TEXLCardExpense>(m)
                        .Method("ExlRepBeforeBuild", &TEXLCardExpense::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TEXLCardExpense::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLCardExpense::ExlRepAfterBuild);)

namespace {

// The marker column: "1" there asks for the cost places on the row's money cells.
constexpr const char* kMarkerColumn = "M";
constexpr int kDayLimitColumn = 10;  // J

}  // namespace

void TEXLCardExpense::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospClientBalance = ResourceComponent<TOraStoredProc>("ospClientBalance");
    ospGET_CARD_INFO_4 = ResourceComponent<TOraStoredProc>("ospGET_CARD_INFO_4");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLCardExpense::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("CardExpense");
    TEXLBaseAmountRep::Init();
}

void TEXLCardExpense::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x100A));
}

void TEXLCardExpense::Prepare() {
    // the card data are those of the report date, and nothing else is noted
    LegendSymbols = TLegendSymbols{13};
    TEXLBaseAmountRep::Prepare();
}

TCustomOraQuery* TEXLCardExpense::GetWorkQuery() { return ospGET_CARD_INFO_4; }

void TEXLCardExpense::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("p_consider_history")->SetAsInteger(FConsiderHistoryCard ? 1 : 0);
}

// Executes the procedure on each call, always for service 1, and returns the amount at the end of
// the period. FillData therefore calls it once for a client and not for each purse.
double TEXLCardExpense::ClientAccountRest(TDBItem* Item) {
    TOraStoredProc* p = ospClientBalance;
    p->ParamByName("p_client_id")->SetAsFloat(Item->GetID());
    p->ParamByName("p_who")->SetAsInteger(ClientKind);
    p->ParamByName("p_begin_date")->SetAsDateTime(PeriodBegin);
    p->ParamByName("p_end_date")->SetAsDateTime(PeriodEnd);
    p->ParamByName("p_service_id")->SetAsInteger(1);
    p->ParamByName("p_balance_type")->SetAsInteger(1);
    p->ParamByName("P_ONLY_ACCOUNT")->SetAsInteger(0);
    p->ParamByName("P_IS_PROCESSING")->SetAsInteger(0);
    p->ExecProc();
    return p->ParamByName("p_amount_on_end")->AsFloat();
}

// Reads on from where the base call leaves the cursor, without going back to the first row.
void TEXLCardExpense::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const int clientId = static_cast<int>(Item->GetID());
    double rest = 0;
    // the rest is read on the client's first purse row, the one before which DS holds none of its
    // rows; the rows after it find that row
    bool clientListed = false;
    for (; !q->Eof(); q->Next()) {
        TField* dayLimit = q->FieldByName("DAY_LIMIT");
        // A zero limit becomes an empty text, so the cell stays blank and shows no 0; a limit of
        // 50 stays "50". As the field is text, ExlRepFormatCell later writes it as a number.
        const std::string limitText = dayLimit->AsFloat() == 0 ? std::string() : dayLimit->AsString();
        // Once set, the flag spares the remaining purses the search in DS. The rest keeps its
        // value through the loop, so the client's later rows carry the same figure as the first.
        if (FOutRestAccounFirstServ && !clientListed) {
            clientListed = DS->Locate("ID_CLIENT", clientId);
            if (!clientListed) rest = ClientAccountRest(Item);
        }
        DS->AppendRecord({Item->GetID(), Item->Name, q->FieldByName("GRAF_NUM")->AsString(),
                          q->FieldByName("OWNER")->AsString(), q->FieldByName("ID_CURRENCY")->AsInteger(),
                          q->FieldByName("CURRENCY")->AsString(), q->FieldByName("SCHEME")->AsString(),
                          q->FieldByName("BALANCE")->AsFloat(), limitText, q->FieldByName("TYPE_LIMIT")->AsString(),
                          q->FieldByName("SERVED")->AsFloat(), rest});
        clientListed = true;
    }
}

void TEXLCardExpense::ExlRepBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("J9"), Variant(), 2);
    // Without the option the rest is 0 in every row, so its two cells are emptied here to keep a
    // meaningless 0 out of the client header.
    if (!FOutRestAccounFirstServ) SetRangeValues("I9:J9", Variant::ArrayOf({Variant::Null(), Variant::Null()}), false);
}

void TEXLCardExpense::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/, int ReportRow,
                                       int Column, TWorksheet* Sheet, const Variant& Value) {
    if (Band->BandType() == xlrbtMasterData && Column == kDayLimitColumn) {
        WriteNumberOfText(Sheet, ReportRow, Column, Value);
    }
    // One visit to the marker cell of a detail row formats H to J together: "1" selects format 3,
    // anything else format 1. Other bands are left alone.
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    const std::string row = IntToStr(ReportRow);
    SetRangeNumberFormat(Variant("H" + row + ":J" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLCardExpense::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/, int /*LastColumn*/) {
    // The markers are needed until the last row is formatted, so they can go only after the build.
    Sheet->Range("M:M").Clear();
}
