/*
 * Lists the services taken with clients' cards and adds blocks of per-service totals once the
 * sheet is built. FillData sorts each client's rows into DS, SumTotals adds them up in three data
 * sets and numbers the clients, cards and holders as it meets them, and ExlRepFormatCell notes the
 * output row of each group's footer. ExlRepAfterBuild then pairs the first footer with group
 * number 1, the second with number 2 and so on. That pairing holds only while the footers come out
 * in the same order as the rows of DS.
 */
#include "reports/uEXLClientCardsServices.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <tuple>

VCL_IMPLEMENT_CLASS(TdmEXLClientCardsServices, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXLClientCardsServices>(m)
                        .Method("ExlRepBeforeBuild", &TdmEXLClientCardsServices::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TdmEXLClientCardsServices::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TdmEXLClientCardsServices::ExlRepAfterBuild)
                        .Method("DataModuleDestroy", &TdmEXLClientCardsServices::DataModuleDestroy);)

namespace {

// Holds the marker that ExlRepFormatCell reads in the detail rows; ExlRepAfterBuild clears the
// column when the sheet is finished.
constexpr const char* kMarkerColumn = "G";
// The column and the footer rows where the total rows go in.
constexpr int kAnchorColumn = 4;
constexpr int kHolderAnchorRow = 22;
constexpr int kCardAnchorRow = 26;
constexpr int kClientAnchorRow = 30;

// Restricts a totals set to the rows whose integer fields hold the given numbers.
void Restrict(TDataSet* Set, std::vector<std::pair<std::string, int>> Keys) {
    // The filter goes off before the handler is replaced and on again afterwards, so the set is
    // filtered afresh with the new keys. The handler owns its copy of the keys, because it runs
    // long after this call has returned.
    Set->SetFiltered(false);
    Set->OnFilterRecord = [Keys = std::move(Keys)](TDataSet* D, bool& Accept) {
        Accept = true;
        for (const auto& [field, value] : Keys) Accept = Accept && D->FieldByName(field)->AsInteger() == value;
    };
    Set->SetFiltered(true);
}

void Unrestrict(TDataSet* Set) {
    Set->SetFiltered(false);
    Set->OnFilterRecord = nullptr;
}

// Changes the current record, so the caller must have found the right one with Locate just before.
void AddAmount(TDataSet* Set, double Amount) {
    Set->Edit();
    TField* f = Set->FieldByName("AMOUNT");
    f->SetAsFloat(f->AsFloat() + Amount);
    Set->Post();
}

}  // namespace

// Only decides between blank and not blank: a text with one visible character comes back whole,
// leading spaces included. The loop takes unsigned char because bytes above 127 could be negative
// as plain char and would then pass for control characters.
std::string ClientCardsServicesHolder(const Variant& Holder) {
    if (Holder.IsEmptyOrNull()) return std::string();
    const std::string text = VarToStr(Holder);
    for (unsigned char c : text)
        if (c > ' ') return text;
    return std::string();
}

void TdmEXLClientCardsServices::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_CARDS_SERVICES = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_CARDS_SERVICES");
    DS_CLIENT_TOTAL = ResourceComponent<TClientDataSet>("DS_CLIENT_TOTAL");
    DS_CARD_TOTAL = ResourceComponent<TClientDataSet>("DS_CARD_TOTAL");
    DS_HOLDERS_TOTAL = ResourceComponent<TClientDataSet>("DS_HOLDERS_TOTAL");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TdmEXLClientCardsServices::Init() {
    DS_CLIENT_TOTAL->CreateDataSet();
    DS_CARD_TOTAL->CreateDataSet();
    DS_HOLDERS_TOTAL->CreateDataSet();
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    TEXLBaseAmountRep::Init();
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("ClientCardsServices");
    // The band pointers are kept so that ExlRepFormatCell can tell by comparison which footer a
    // cell belongs to.
    FHolderFooter = FindBand("GroupFooter3 - GH3");
    FCardFooter = FindBand("GroupFooter2 - GH2");
    FClientFooter = FindBand("GroupFooter1 - GH1");
    FClientFooterRows = std::make_unique<std::vector<int>>();
    FCardFooterRows = std::make_unique<std::vector<int>>();
    FHolderFooterRows = std::make_unique<std::vector<int>>();
    // The counters must start at 0: the first group found gets number 1, and ExlRepAfterBuild
    // looks for list index + 1.
    FClientCount = 0;
    FCardCount = 0;
    FHolderCount = 0;
}

void TdmEXLClientCardsServices::DataModuleDestroy(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleDestroy(Sender);
    FClientFooterRows.reset();
    FCardFooterRows.reset();
    FHolderFooterRows.reset();
}

void TdmEXLClientCardsServices::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0xc0a));
}

void TdmEXLClientCardsServices::Prepare() {
    LegendSymbols = LegendSymbols + TLegendSymbols::FromValue(0x141);
    TEXLBaseAmountRep::Prepare();
    if (!FShowContract) FindBand("GroupHeader1")->SetRange("A7:F7");
}

void TdmEXLClientCardsServices::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("P_USE_HOLDER_HISTORY")->SetAsInteger(FUseHolderHistory ? 1 : 0);
}

void TdmEXLClientCardsServices::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // A copy of one cursor row, so that the rows can be sorted before they go to DS.
    struct TLine {
        std::string Card, Holder;
        int Service;
        std::string ServiceName;
        Variant Date;
        int Pos;
        std::string PosName;
        Variant Amount;
    };
    std::vector<TLine> lines;
    for (; !q->Eof(); q->Next()) {
        TField* dateOf = q->FieldByName("DATEOF");
        // kept to the precision of the report's date-time format
        const Variant date = dateOf->IsNull()
                                 ? Variant::Null()
                                 : Variant::FromDate(StrToDateTime(FormatDateTime(ReportDateTimeFormat(), dateOf->AsDateTime())));
        lines.push_back({q->FieldByName("GRAFNUM")->AsString(), ClientCardsServicesHolder(q->FieldByName("DERJATEL")->Value()),
                         q->FieldByName("ID_USLUGI")->AsInteger(), q->FieldByName("SERVICE_NAME")->AsString(), date,
                         q->FieldByName("ID_TO")->AsInteger(), q->FieldByName("POS_NAME")->AsString(),
                         q->FieldByName("AMOUNT")->Value()});
    }
    // The groups and their totals need the rows of a card, a holder and a service together; a
    // cursor that does not bring them so is put in that order, each group's rows as they came.
    std::stable_sort(lines.begin(), lines.end(), [](const TLine& a, const TLine& b) {
        // Compares the card first, then the holder, then the service number. Cards compare as
        // text, so "10" comes before "9"; that does no harm, since the groups need equal values
        // side by side and not a numeric order.
        return std::tie(a.Card, a.Holder, a.Service) < std::tie(b.Card, b.Holder, b.Service);
    });
    const std::string contract = FShowContract ? VarToStr(Item->Key[5]) : std::string();
    // AppendRecord fills the fields by position, so this list must keep the field order of DS.
    for (const TLine& l : lines)
        DS->AppendRecord({Item->GetID(), Item->Key[2], Item->Name, contract, l.Card, l.Holder, l.Service, l.ServiceName,
                          l.Date, l.Pos, l.PosName, l.Amount});
}

// Adds each DS row to its client, card and holder totals, one record per service in each set. If a
// card has service 1 with 10, service 2 with 5 and service 1 with 20, its set ends with 30 for
// service 1 and 5 for service 2, both under the same card number.
void TdmEXLClientCardsServices::SumTotals() {
    for (DS->First(); !DS->Eof(); DS->Next()) {
        // ID and WHO together identify the client here, so equal IDs with different WHO get
        // separate client totals.
        const std::string key = DS->FieldByName("ID")->AsString() + "," + DS->FieldByName("WHO")->AsString();
        const int id = DS->FieldByName("ID")->AsInteger();
        const std::string card = DS->FieldByName("GRAFNUM")->AsString();
        const std::string holder = DS->FieldByName("DERJATEL")->AsString();
        const int service = DS->FieldByName("ID_SERVICE")->AsInteger();
        const std::string name = DS->FieldByName("SERVICE")->AsString();
        const double amount = DS->FieldByName("AMOUNT")->AsFloat();

        if (DS_CLIENT_TOTAL->Locate("CLIENT_NAME;ID_USLUGI", VarArrayOf({key, service}))) {
            AddAmount(DS_CLIENT_TOTAL, amount);
        } else {
            // The number grows only for a client not met before. A further service of the same
            // client reuses the current count, which is right because a client's rows stand
            // together in DS; cards and holders below rely on the same.
            if (!DS_CLIENT_TOTAL->Locate("CLIENT_NAME", Variant(key))) ++FClientCount;
            DS_CLIENT_TOTAL->AppendRecord({FClientCount, key, service, name, amount});
        }
        if (DS_CARD_TOTAL->Locate("CARD_GRAF;ID_CLIENT;ID_USLUGI", VarArrayOf({card, id, service}))) {
            AddAmount(DS_CARD_TOTAL, amount);
        } else {
            if (!DS_CARD_TOTAL->Locate("CARD_GRAF;ID_CLIENT", VarArrayOf({card, id}))) ++FCardCount;
            // The client's number is stored beside the card's own, so that ExlRepAfterBuild can
            // test which client a card belongs to.
            DS_CARD_TOTAL->AppendRecord({FCardCount, FClientCount, id, card, service, name, amount});
        }
        if (DS_HOLDERS_TOTAL->Locate("HOLDER;CARD_GRAF;ID_CLIENT;ID_USLUGI", VarArrayOf({holder, card, id, service}))) {
            AddAmount(DS_HOLDERS_TOTAL, amount);
        } else {
            if (!DS_HOLDERS_TOTAL->Locate("HOLDER;CARD_GRAF;ID_CLIENT", VarArrayOf({holder, card, id}))) ++FHolderCount;
            DS_HOLDERS_TOTAL->AppendRecord({FHolderCount, holder, FCardCount, FClientCount, id, card, service, name, amount});
        }
    }
}

void TdmEXLClientCardsServices::ExlRepBeforeBuild(TObject* /*Sender*/) {
    // The totals must be complete before the build, since ExlRepAfterBuild only filters and writes
    // them.
    SumTotals();
    if (FUseHolderHistory) {
        ExlRep->TemplateSheet()->Range("E9").SetFormulaR1C1("");
        ExlRep->ResultSheet()->Range("E9").SetFormulaR1C1("");
    } else {
        DeleteGroup("GroupHeader3");
    }
}

void TdmEXLClientCardsServices::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                                 int ReportRow, int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    // Testing a single column records a footer row once and not once per cell. The template row is
    // tested as well, because a footer may span several rows and the totals go in at one of them.
    // The rows noted are those before any total row is inserted.
    if (Column == kAnchorColumn) {
        if (Band == FHolderFooter && TemplateRow == kHolderAnchorRow) FHolderFooterRows->push_back(ReportRow);
        if (Band == FCardFooter && TemplateRow == kCardAnchorRow) FCardFooterRows->push_back(ReportRow);
        if (Band == FClientFooter && TemplateRow == kClientAnchorRow) FClientFooterRows->push_back(ReportRow);
    }
    // In a detail row the marker "1" gives the cell in column E number format 3, and any other
    // value gives it format 1.
    if (Band->BandType() == xlrbtMasterData && Column == ColumnToNumber(kMarkerColumn))
        SetRangeNumberFormat(Variant("E" + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

// Each record gets a new sheet row, pushing what stood there down. With R = 20 and three records,
// rows 20 to 22 are filled and the old row 20 ends at 23; the answer 3 lets the caller shift its
// later positions.
int TdmEXLClientCardsServices::WriteTotals(TWorksheet* Sheet, TDataSet* Totals, int R) {
    // counted in full: a block may hold any number of services
    int n = 0;
    for (Totals->First(); !Totals->Eof(); Totals->Next(), ++n) {
        const std::string row = IntToStr(R + n);
        TRange range = Sheet->Range("D" + row + ":E" + row);
        range.EntireRow().Insert();
        // The cells are addressed anew because the range used for the insertion moves down with
        // the old cells.
        Sheet->Range("D" + row).SetValue(Variant(Totals->FieldByName("SERVICE_NAME")->AsString()));
        Sheet->Range("E" + row).SetValue(Variant(Totals->FieldByName("AMOUNT")->AsFloat()));
        Sheet->Range("D" + row + ":E" + row)
            .SetNumberFormat(Totals->FieldByName("ID_USLUGI")->AsInteger() == 1 ? GetCostMask() : GetAmountMask());
    }
    return n;
}

int TdmEXLClientCardsServices::WriteHolderTotals(TWorksheet* Sheet, int R) { return WriteTotals(Sheet, DS_HOLDERS_TOTAL, R); }

int TdmEXLClientCardsServices::WriteCardTotals(TWorksheet* Sheet, int R) {
    const int n = WriteTotals(Sheet, DS_CARD_TOTAL, R);
    // The caller's filter is no longer needed once the card is written, so it is dropped here; the
    // holder filter is left to the caller.
    Unrestrict(DS_CARD_TOTAL);
    return n;
}

int TdmEXLClientCardsServices::WriteClientTotals(TWorksheet* Sheet, int Client, int R) {
    // Filters by the running number given in SumTotals, not by the client's ID.
    Restrict(DS_CLIENT_TOTAL, {{"CLIENT_ID_IN_LIST", Client}});
    const int n = WriteTotals(Sheet, DS_CLIENT_TOTAL, R);
    Unrestrict(DS_CLIENT_TOTAL);
    return n;
}

// Works from top to bottom, holders before their card and cards before their client. t counts the
// rows inserted so far and corrects the positions noted during the build. With footers noted at
// 10, 12 and 15 and two services in each block, the blocks start at 10, 12 + 2 = 14 and 15 + 4 =
// 19.
void TdmEXLClientCardsServices::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                 int /*LastColumn*/) {
    Sheet->Range("G:G").Clear();
    int t = 0;
    size_t k = 0, h = 0;
    for (size_t ci = 0; ci < FClientFooterRows->size(); ++ci) {
        const int c = static_cast<int>(ci) + 1;
        for (size_t cj = k; cj < FCardFooterRows->size(); ++cj) {
            Restrict(DS_CARD_TOTAL, {{"CLIENT_ID_IN_LIST", c}, {"CARD_ID_IN_LIST", static_cast<int>(cj) + 1}});
            // No totals for this pair of numbers means the card belongs to a later client. k keeps
            // its index, so the next client starts from it.
            if (DS_CARD_TOTAL->IsEmpty()) {
                k = cj;
                break;
            }
            for (size_t hj = h; hj < FHolderFooterRows->size(); ++hj) {
                Restrict(DS_HOLDERS_TOTAL, {{"CLIENT_ID_IN_LIST", c},
                                            {"CARD_ID_IN_LIST", static_cast<int>(cj) + 1},
                                            {"HOLDER_ID_IN_LIST", static_cast<int>(hj) + 1}});
                // The same test one level down: h stays on the first holder of the next card.
                if (DS_HOLDERS_TOTAL->IsEmpty()) {
                    h = hj;
                    break;
                }
                t += WriteHolderTotals(Sheet, (*FHolderFooterRows)[hj] + t);
                Unrestrict(DS_HOLDERS_TOTAL);
                h = hj + 1;
            }
            // Needed after the break above, which leaves the holder filter on.
            Unrestrict(DS_HOLDERS_TOTAL);
            t += WriteCardTotals(Sheet, (*FCardFooterRows)[cj] + t);
            k = cj + 1;
        }
        Unrestrict(DS_CARD_TOTAL);
        t += WriteClientTotals(Sheet, c, (*FClientFooterRows)[ci] + t);
    }
}
