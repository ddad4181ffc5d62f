#include "reports/uEXLPurseTurnoverOfClient.h"

#include "excel/ExcelConst.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLPurseTurnoverOfClient, TEXLBaseAmountRep,
                    TClassBuilder<TEXLPurseTurnoverOfClient>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLPurseTurnoverOfClient::exlrptMainBeforeBuild)
                        .Method("exlrptMainSetCellValue", &TEXLPurseTurnoverOfClient::exlrptMainSetCellValue)
                        .Method("exlrptMainFormatCell", &TEXLPurseTurnoverOfClient::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLPurseTurnoverOfClient::exlrptMainAfterBuild);)

namespace {

// The marker column: the purse's service in detail rows, the line's service in the client footer.
constexpr const char* kMarkerColumn = "S";
// The template row before which the service lines go, and the first footer column they fill (H).
constexpr int kFirstLineRow = 13;
constexpr int kFirstMatrixColumn = 8;
// The bands as the resource declares them.
constexpr int kSummaryFirstRow = 14;
constexpr int kSummaryLastRow = 23;

// The day limit of a detail row.
constexpr int kDayLimitColumn = 17;  // Q

// The DS fields summed into the matrix columns 0 to 7 (footer columns H to O).
const char* const kMatrixFields[TEXLPurseTurnoverOfClient::kMatrixColumns] = {
    "amount_in_purse", "amount_on_begin", "amount_written_on", "amount_written_off",
    "expense",         "amount_on_end",   "not_realized_posponed", "not_realized_OS"};

void AddTo(Variant& Cell, double Value) { Cell = Variant((Cell.IsEmptyOrNull() ? 0.0 : Cell.AsDouble()) + Value); }

}  // namespace

void TEXLPurseTurnoverOfClient::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospClientBalance = ResourceComponent<TOraStoredProc>("ospClientBalance");
    stprocPurseTurnoverOfClient = ResourceComponent<TOraStoredProc>("stprocPurseTurnoverOfClient");
    oquServices = ResourceComponent<TOraQuery>("oquServices");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLPurseTurnoverOfClient::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("PurseTurnoverOfClient");
    TEXLBaseAmountRep::Init();
}

void TEXLPurseTurnoverOfClient::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x1208));
}

void TEXLPurseTurnoverOfClient::BeforeFillDictionary() {
    TEXLBaseAmountRep::BeforeFillDictionary();
    // every service of the view has its line: the footer grows beyond its 99 lines rather than
    // leave a service's purses out of the client's totals
    FServiceTable.clear();
    oquServices->Close();
    oquServices->Open();
    for (oquServices->First(); !oquServices->Eof(); oquServices->Next())
        FServiceTable.push_back({oquServices->FieldByName("ID")->AsInteger(), oquServices->FieldByName("NAME")->AsString()});
    oquServices->Close();
    if (FServiceTable.size() < static_cast<size_t>(kServiceLines)) FServiceTable.resize(kServiceLines);
}

void TEXLPurseTurnoverOfClient::Prepare() {
    // the card data are those of the report date
    LegendSymbols.Include(13);
    TEXLBaseAmountRep::Prepare();
}

TCustomOraQuery* TEXLPurseTurnoverOfClient::GetWorkQuery() { return stprocPurseTurnoverOfClient; }

void TEXLPurseTurnoverOfClient::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("p_begin_date")->SetAsDateTime(PeriodBegin);
    q->ParamByName("p_end_date")->SetAsDateTime(PeriodEnd);
    q->ParamByName("p_who")->SetAsInteger(ClientKind);
    q->ParamByName("p_client_id")->SetAsFloat(Item->GetID());
    q->ParamByName("p_consider_history")->SetAsInteger(FConsiderHistoryCard ? 1 : 0);
}

int TEXLPurseTurnoverOfClient::FindServiceIndex(int ID) const {
    for (size_t k = 0; k < FServiceTable.size(); ++k)
        if (FServiceTable[k].ID == ID) return static_cast<int>(k);
    return -1;
}

double TEXLPurseTurnoverOfClient::ClientAccountRest(TDBItem* Item) {
    TOraStoredProc* p = ospClientBalance;
    p->ParamByName("P_CLIENT_ID")->SetAsFloat(Item->GetID());
    p->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    p->ParamByName("P_BEGIN_DATE")->SetAsDateTime(PeriodBegin);
    p->ParamByName("P_END_DATE")->SetAsDateTime(PeriodEnd);
    p->ParamByName("P_SERVICE_ID")->SetAsFloat(1);
    p->ParamByName("P_BALANCE_TYPE")->SetAsFloat(1);
    p->ParamByName("P_ONLY_ACCOUNT")->SetAsFloat(0);
    p->ParamByName("P_IS_PROCESSING")->SetAsFloat(0);
    p->ExecProc();
    return p->ParamByName("P_AMOUNT_ON_END")->AsFloat();
}

void TEXLPurseTurnoverOfClient::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const int clientId = static_cast<int>(Item->GetID());
    int cardCount = 0;
    std::string previousCard;
    double rest = 0;
    TClientMatrix* matrix = nullptr;
    if (!q->Eof()) {
        // a client met twice in one run keeps one matrix
        auto found = FMatrixOfClient.find(clientId);
        if (found == FMatrixOfClient.end()) {
            FClientMatrices.emplace_back(FServiceTable.size(), std::vector<Variant>(kMatrixColumns));
            found = FMatrixOfClient.emplace(clientId, FClientMatrices.size() - 1).first;
        }
        matrix = &FClientMatrices[found->second];
    }
    for (; !q->Eof(); q->Next()) {
        if (FOutRestAccounFirstServ && !DS->Locate("client_id", Variant(static_cast<double>(clientId))))
            rest = ClientAccountRest(Item);
        // the card number stays text: leading zeros and letters are part of it
        const std::string card = q->FieldByName("card_graph_number")->AsString();
        if (card != previousCard) ++cardCount;
        previousCard = card;
        TField* dayLimit = q->FieldByName("day_limit");
        const std::string limitText = dayLimit->AsFloat() == 0 ? std::string() : dayLimit->AsString();
        const int currency = q->FieldByName("currency_id")->AsInteger();
        const double expense =
            q->FieldByName("amount_selling")->AsFloat() + (currency == 1 ? q->FieldByName("amount_compensation")->AsFloat() : 0.0);
        DS->AppendRecord({Item->GetID(), Item->Name, card, q->FieldByName("card_holder")->AsString(), currency,
                          q->FieldByName("currency_name")->AsString(), q->FieldByName("scheme")->AsString(),
                          q->FieldByName("amount_in_purse")->AsFloat(), q->FieldByName("amount_on_begin")->AsFloat(),
                          q->FieldByName("amount_on_end")->AsFloat(), q->FieldByName("amount_written_on")->AsFloat(),
                          q->FieldByName("amount_written_off")->AsFloat(), q->FieldByName("amount_selling")->AsFloat(),
                          q->FieldByName("amount_compensation")->AsFloat(),
                          q->FieldByName("not_realized_posponed")->AsFloat(),
                          q->FieldByName("not_realized_OS")->AsFloat(), expense, limitText,
                          q->FieldByName("TYPE_LIMIT")->AsString(), cardCount, rest});
        const int k = FindServiceIndex(currency);
        if (k < 0) continue;
        for (int c = 0; c < kMatrixColumns; ++c) {
            const double value = c == 4 ? expense : q->FieldByName(kMatrixFields[c])->AsFloat();
            AddTo((*matrix)[k][c], value);
        }
    }
}

void TEXLPurseTurnoverOfClient::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("O9"), Variant(), 3);
    TWorksheet* templ = exlrptMain->TemplateSheet();
    const int lines = ServiceLineCount();
    for (int i = 0; i < lines; ++i) {
        const std::string r = IntToStr(kFirstLineRow + i);
        templ->Range("A" + r).EntireRow().Insert(xlShiftDown);
        templ->Range("F" + r).SetValue(Variant(FServiceTable[i].Name));
        // the marker of the line: its service, empty for an entry without one
        if (FServiceTable[i].ID != 0) templ->Range(kMarkerColumn + r).SetValue(Variant(FServiceTable[i].ID));
    }
    // the bands as the resource declares them, moved by the lines: each build starts from them
    SetBandRange("Summary", "A" + IntToStr(kSummaryFirstRow + lines) + ":R" + IntToStr(kSummaryLastRow + lines));
    SetBandRange(GroupFooterName(1), "A12:S" + IntToStr(kFirstLineRow + lines));
    if (!FOutRestAccounFirstServ) SetRangeValues("N9:O9", Variant::ArrayOf({Variant::Null(), Variant::Null()}), false);
}

void TEXLPurseTurnoverOfClient::exlrptMainSetCellValue(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                                       int /*ReportRow*/, int Column, Variant& Value) {
    if (Band->Name() != GroupFooterName(1)) return;
    const int line = TemplateRow - kFirstLineRow;
    const int col = Column - kFirstMatrixColumn;
    if (line < 0 || line >= ServiceLineCount() || col < 0 || col >= kMatrixColumns) return;
    // the footer stands on the closing client's last row: its matrix, whatever came before
    const auto found = FMatrixOfClient.find(DS->FieldByName("client_id")->AsInteger());
    Value = found == FMatrixOfClient.end() ? Variant() : FClientMatrices[found->second][line][col];
}

void TEXLPurseTurnoverOfClient::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                                     int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    const std::string row = IntToStr(ReportRow);
    const bool footer = Band->Name() == GroupFooterName(1);
    if (footer && Column == kFirstMatrixColumn && TemplateRow >= kFirstLineRow &&
        TemplateRow < kFirstLineRow + ServiceLineCount() && VarToStr(Value).empty())
        Sheet->Range("A" + row).SetRowHeight(0);  // a service without purses of the client
    const bool detail = Band->BandType() == xlrbtMasterData;
    if (detail && Column == kDayLimitColumn) WriteNumberOfText(Sheet, ReportRow, Column, Value);
    if ((footer || detail) && Column == ColumnToNumber(kMarkerColumn)) {
        const uint8_t kind = Value == Variant("1") ? 3 : 1;
        SetRangeNumberFormat(Variant("H" + row + ":P" + row), Variant(), kind);
        // the purse's day limit counts in the purse's units, as its balances do
        if (detail) SetRangeNumberFormat(Variant("Q" + row), Variant(), kind);
    }
}

void TEXLPurseTurnoverOfClient::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                     int /*LastColumn*/) {
    Sheet->Range("S:S").Clear();
}
