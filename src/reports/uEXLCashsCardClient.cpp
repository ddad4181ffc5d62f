/*
 * Collects one record per purse of each client and has the report component lay them out on a
 * template sheet. Init binds the dataset and sheet, FillData copies the query rows into DS, and
 * the handlers registered by name below adjust the header band, number formats and columns around
 * the build. The cost-place marker travels with each row in a helper column, which is cleared once
 * the sheet is built.
 */
#include "reports/uEXLCashsCardClient.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLCashsCardClient, TEXLBaseAmountRep,
                    TClassBuilder<TEXLCashsCardClient>(m)
                        .Method("ExlRepBeforeBuild", &TEXLCashsCardClient::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TEXLCashsCardClient::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLCashsCardClient::ExlRepAfterBuild);)

namespace {

// The marker column: "1" there asks for the cost places on the row's money cells.
constexpr const char* kMarkerColumn = "L";
constexpr int kDayLimitColumn = 9;  // I

}  // namespace

std::string ClientContractText(TDBItem* Item) {
    const std::string contract = Item->Key[5].AsString();
    if (contract.empty()) return std::string();
    return TranslateAplText(rrstrContract) + ":" + contract;
}

void TEXLCashsCardClient::Loaded() {
    TEXLBaseAmountRep::Loaded();
    SPClient_Cards_Info = ResourceComponent<TOraStoredProc>("SPClient_Cards_Info");
    ospGET_CARD_LAST_STATE = ResourceComponent<TOraStoredProc>("ospGET_CARD_LAST_STATE");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

// The base Init runs last, when the report, its dataset and its template sheet are already set.
void TEXLCashsCardClient::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("AmountCashsCardClient");
    TEXLBaseAmountRep::Init();
}

void TEXLCashsCardClient::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x1408));
}

void TEXLCashsCardClient::Prepare() {
    // The footer band goes before the base Prepare runs, so that step already works without it.
    if (!FShowTotalsCln) DeleteBand("GroupFooter1 - GH1");
    TEXLBaseAmountRep::Prepare();
}

TCustomOraQuery* TEXLCashsCardClient::GetWorkQuery() {
    return SPClient_Cards_Info;
}

// The result is read from parameter 0 after the call, so the procedure's parameter order matters.
// FillData calls this once per purse row: a card with three purses costs three executions.
std::string TEXLCashsCardClient::CardLastState(const std::string& GrafNum) {
    ospGET_CARD_LAST_STATE->ParamByName("P_GRAF_NUM")->SetAsString(GrafNum);
    ospGET_CARD_LAST_STATE->ExecProc();
    return ospGET_CARD_LAST_STATE->Params()->Items(0)->AsString();
}

void TEXLCashsCardClient::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const std::string contract = ClientContractText(Item);
    for (; !q->Eof(); q->Next()) {
        TField* dayLimit = q->FieldByName("DAY_LIMIT");
        const std::string limitText = dayLimit->AsFloat() == 0 ? std::string() : dayLimit->AsString();
        const std::string grafNum = q->FieldByName("GRAF_NUM")->AsString();
        const std::string state = FNeedForState ? CardLastState(grafNum) : std::string();
        // The values are matched to the DS fields by position, so their order must follow the
        // dataset's field order.
        DS->AppendRecord({Item->GetID(), Item->Name, contract, grafNum, q->FieldByName("OWNER")->AsString(), state,
                          q->FieldByName("ID_CURRENCY")->AsInteger(), q->FieldByName("CURRENCY")->AsString(),
                          q->FieldByName("SCHEME")->AsString(), q->FieldByName("BALANCE")->AsFloat(), limitText,
                          q->FieldByName("TYPE_LIMIT")->AsString()});
    }
}

void TEXLCashsCardClient::ExlRepBeforeBuild(TObject* /*Sender*/) {
    if (!FShowContract1) SetBandRange("GroupHeader1", "A8:K9");
}

void TEXLCashsCardClient::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                           int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    if (Band->BandType() == xlrbtMasterData && Column == kDayLimitColumn) {
        WriteNumberOfText(Sheet, ReportRow, Column, Value);
    }
    // The formatting runs once per row, when the marker cell arrives. A "1" in row 12 of the data
    // band gives H12:I12 kind 3, any other value kind 1; a client footer formats column H alone.
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    const uint8_t kind = Value == Variant("1") ? 3 : 1;
    const std::string row = IntToStr(ReportRow);
    if (Band->BandType() == xlrbtMasterData)
        SetRangeNumberFormat(Variant("H" + row + ":I" + row), Variant(), kind);
    else if (Band->BandType() == xlrbtGroupFooter)
        SetRangeNumberFormat(Variant("H" + row), Variant(), kind);
}

void TEXLCashsCardClient::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                           int /*LastColumn*/) {
    // Column L is cleared first, because deleting I:J shifts the columns to its right two places
    // left and L would then name another column.
    Sheet->Range("L:L").Clear();
    if (!FShowLimit) Sheet->Range("I:J").Delete(xlToLeft);
}
