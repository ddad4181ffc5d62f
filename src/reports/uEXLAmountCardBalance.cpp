/*
 * Builds a card statement: transactions, then totals by card, holder, client and service, written
 * into fixed footer rows of an Excel template. Prepare shapes the bands and registers handlers for
 * them. CountItem loads one client's transactions into DS and derives the totals sets from them;
 * card totals come first, because currency and holder totals add up DS_OneCardItog.
 * ExlRepBeforeBuild turns the sets into groups in memory, keyed by client, card or holder. During
 * the build the handlers look up the group of the current DS row, write its lines, and flag unused
 * rows, which are then hidden.
 */
#include "reports/uEXLAmountCardBalance.h"

#include "ComUnits/uINIConfig.h"
#include "ComUnits/uItemID.h"
#include "FormReposit/uEXLOperation.h"
#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"
#include "vcl/DBStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

VCL_IMPLEMENT_CLASS(TEXLAmountCardBalance, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountCardBalance>(m)
                        .Method("ExlRepBeforeBuild", &TEXLAmountCardBalance::ExlRepBeforeBuild)
                        .Method("ExlRepSetCellValue", &TEXLAmountCardBalance::ExlRepSetCellValue)
                        .Method("ExlRepFormatCell", &TEXLAmountCardBalance::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLAmountCardBalance::ExlRepAfterBuild);)

namespace {

// Band names exactly as the report resource spells them; FindBand and RegisterBandHandlers compare
// the whole text, blanks included.
const char* const kCardFooter = "GroupFooter4 - GH4";
const char* const kHolderFooter = "GroupFooter2 - GH2";
const char* const kClientFooter = "GroupFooter1 - GH1";
// The signer rows and the service line of the summary band.
const char* const kSignerRows = "A301:T304";
constexpr int kSummaryServiceRow = 288;

double Num(TDataSet* Set, const char* Field) { return Set->FieldByName(Field)->AsFloat(); }
int Int(TDataSet* Set, const char* Field) { return Set->FieldByName(Field)->AsInteger(); }
std::string Text(TDataSet* Set, const char* Field) { return Set->FieldByName(Field)->AsString(); }

int Flag(bool Value) { return Value ? 1 : 0; }

// A text read as a 64-bit whole number; a text that is no number reads as 0.
long long AsInt64(const std::string& Text) {
    if (Text.empty()) return 0;
    char* end = nullptr;
    const long long v = std::strtoll(Text.c_str(), &end, 10);
    // The conversion must reach the end of the text: "12" gives 12, but "12a" gives 0 and not 12.
    return end != nullptr && *end == '\0' ? v : 0;
}

bool SameText(const std::string& A, const std::string& B) { return AnsiCompareText(A, B) == 0; }

// The client's name from the item caption: the text from the second character after the first
// "]", or the whole caption without one.
std::string NameWithoutNumber(const std::string& Caption) {
    // In "[12] Alpha" the bracket is at position 3 and the name starts at 5. For "[12]" that start
    // would lie beyond the end, where substr throws, so the size is checked and the name is empty.
    const size_t bracket = Caption.find(']');
    if (bracket == std::string::npos) return Caption;
    return bracket + 2 <= Caption.size() ? Caption.substr(bracket + 2) : std::string();
}

// The numeric value of a cell being filled; an empty or non-numeric text counts 0.
double NumberOf(const Variant& Value) {
    if (Value.IsEmptyOrNull()) return 0;
    // The cell may still hold template text when a first figure is added to it, so a failed
    // conversion has to count as 0 and must not stop the build.
    try {
        return Value.AsDouble();
    } catch (const std::exception&) {
        return 0;
    }
}

int CountLineFeeds(const std::string& Text) { return static_cast<int>(std::count(Text.begin(), Text.end(), '\n')); }

}  // namespace

// --- life ---------------------------------------------------------------------------------------------

void TEXLAmountCardBalance::Loaded() {
    TEXLBaseAmountRep::Loaded();
    DS_2 = ResourceComponent<TClientDataSet>("DS_2");
    DS_OneCardItog = ResourceComponent<TClientDataSet>("DS_OneCardItog");
    DS_AllCardItog = ResourceComponent<TClientDataSet>("DS_AllCardItog");
    DS_HolderItog = ResourceComponent<TClientDataSet>("DS_HolderItog");
    DS_ClientItog = ResourceComponent<TClientDataSet>("DS_ClientItog");
    DS_CashSrv_Itog = ResourceComponent<TClientDataSet>("DS_CashSrv_Itog");
    cdsAllCardService = ResourceComponent<TClientDataSet>("cdsAllCardService");
    SP_Balance = ResourceComponent<TOraStoredProc>("SP_Balance");
    SPOneCardBalance = ResourceComponent<TOraStoredProc>("SPOneCardBalance");
    SP_Outtrn_Card = ResourceComponent<TOraStoredProc>("SP_Outtrn_Card");
    SP_Itog = ResourceComponent<TOraStoredProc>("SP_Itog");
    stprocSetParam = ResourceComponent<TOraStoredProc>("stprocSetParam");
    ospGetClientContract = ResourceComponent<TOraStoredProc>("ospGetClientContract");
    SP_Cl_Itog = ResourceComponent<TOraStoredProc>("SP_Cl_Itog");
    SP_get_op_clientcard = ResourceComponent<TOraStoredProc>("SP_get_op_clientcard");
    ospMainService = ResourceComponent<TOraStoredProc>("ospMainService");
    stprocEmitentInfo = ResourceComponent<TOraStoredProc>("stprocEmitentInfo");
    OraQuery1 = ResourceComponent<TOraQuery>("OraQuery1");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLAmountCardBalance::Init() {
    DS_2->CreateDataSet();
    FRowFlags.clear();
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    cdsAllCardService->CreateDataSet();
    TIndexDefs* idx = DS->IndexDefs();
    // Init may meet a DS that already has its indexes, and a name can be added once, so the
    // presence of the first stands for all six. The holder variants put OWNER right after the
    // client, which keeps the rows of one holder together for the holder footer.
    if (idx->IndexOf("MainIndex") < 0) {
        idx->Add("MainIndex", "NAME_WITHOUT_NUM;ID_CLIENT;Graf_Num;ID_Currency;ID_SCHEME;DATEOF;");
        idx->Add("Index_CashSRV", "NAME_WITHOUT_NUM;ID_CLIENT;Graf_Num;ID_Currency;ID_SERVICE;GroupOperation;DATEOF;");
        idx->Add("Index_ClientCashName", "NAME_WITHOUT_NUM;ID_CLIENT;CURRENCY;Graf_Num;ID_SCHEME;DATEOF;");
        idx->Add("MainIndexWithHolder", "NAME_WITHOUT_NUM;ID_CLIENT;OWNER;Graf_Num;ID_Currency;ID_SCHEME;DATEOF;");
        idx->Add("Index_CashSRVWithHolder",
                 "NAME_WITHOUT_NUM;ID_CLIENT;OWNER;Graf_Num;ID_Currency;ID_SERVICE;GroupOperation;DATEOF;");
        idx->Add("Index_ClientCashNameWithOwner", "NAME_WITHOUT_NUM;ID_CLIENT;OWNER;CURRENCY;Graf_Num;ID_SCHEME;DATEOF;");
    }
    TIndexDefs* one = DS_OneCardItog->IndexDefs();
    if (one->IndexOf("Currency_Itog") < 0) {
        one->Add("Currency_Itog", "ID_CLIENT;ID_Currency;");
        one->Add("Scheme_Currency_Itog", "ID_CLIENT;Graf_Num;ID_Scheme;ID_Currency;");
        one->Add("Currency_ItogWithHolder", "ID_CLIENT;Holder;ID_Currency;");
    }
    TIndexDefs* holder = DS_HolderItog->IndexDefs();
    if (holder->IndexOf("DS_HolderItogIndex1") < 0) holder->Add("DS_HolderItogIndex1", "ID_CLIENT;HOLDER;ID_CURRENCY");
    // BuildFooterGroups reads this set in index order, so the index also decides the order of the
    // currency lines under a holder.
    DS_HolderItog->SetIndexName("DS_HolderItogIndex1");
    TEXLBaseAmountRep::Init();
    ExlRep->SetTemplSheet("AmountCardBalance");
    // The entry starts empty; ExlRepBeforeBuild gives it its value.
    ExlRep->Dictionary()->Add("FirstCurrency", "");
}

void TEXLAmountCardBalance::Done() {
    FRowFlags.clear();
    // Clearing keeps the vector's memory; the shrink asks for its release once the report is done.
    FRowFlags.shrink_to_fit();
    TEXLBaseAmountRep::Done();
}

void TEXLAmountCardBalance::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    AutoFitEnabled = true;
    AutoFitColumn = "J";
    FHolderCurrency1Cells.clear();
    FClientCurrency1Cells.clear();
    FCardCurrency1Cells.clear();
    FCardService1Cells.clear();
    FAllCardService1Cells.clear();
}

void TEXLAmountCardBalance::DataModuleDestroy(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleDestroy(Sender);
    FBandValueHandlers.clear();
    FBandFormatHandlers.clear();
    FPageBreakRows.clear();
    FClientServices.clear();
}

void TEXLAmountCardBalance::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x1C9E));
}

// --- preparation --------------------------------------------------------------------------------------

void TEXLAmountCardBalance::Prepare() {
    LegendSymbols = LegendSymbols + TLegendSymbols{0, 11};
    if (FOnlineTrnType == 0) LegendSymbols.Include(18);
    ExlRep->SetTemplSheet(FOnlyAmount ? "CardBalance" : "AmountCardBalance");
    // Without client totals the client footer ends at template row 221, otherwise at 286. The same
    // number is kept in FClientFooterLastRow, since RecordClientPageBreak recognises the end of a
    // client by it; range and field must change together.
    if (!FClientItog) {
        TEXLReportBand* footer = FindBand(kClientFooter);
        Assert(footer != nullptr, "TEXLAmountCardBalance.Prepare: client footer band is not found");
        footer->SetRange(SetRangeLastRow(footer->Range(), 221));
        FClientFooterLastRow = 221;
    } else {
        FClientFooterLastRow = 286;
    }
    if (!FCashSRVItog) {
        TEXLReportBand* card = FindBand(kCardFooter);
        TEXLReportBand* client = FindBand(kClientFooter);
        Assert(card != nullptr && client != nullptr, "TEXLAmountCardBalance.Prepare: footer band is not found");
        // The service lines stand at the top of both footers. Moving the first rows to 35 and 142
        // leaves them out, while the template rows below keep their numbers.
        card->SetRange(SetRangeFirstRow(card->Range(), 35));
        client->SetRange(SetRangeFirstRow(client->Range(), 142));
    }
    if (!FDetail && FindBand("MasterData") != nullptr) DeleteBand("MasterData");
    if (FCashSort) {
        SetBandRange("GroupHeader3", "A10:T10");
        SetBandRange("GroupHeader4", "A12:T12");
    }
    if (!FGroupByHolder) DeleteBand("GroupHeader2");
    // Handlers are stored by band index, so this must come after the bands have been deleted
    // above; a later deletion would shift the indexes and give bands the wrong handlers.
    RegisterBandHandlers();
    // The totals sets are created anew, so a second Prepare does not add to the totals of the
    // first.
    for (TClientDataSet* set : {DS_ClientItog, DS_OneCardItog, DS_AllCardItog, DS_HolderItog, DS_CashSrv_Itog}) {
        set->Close();
        set->CreateDataSet();
        set->Open();
    }
    FOrdClient = 0;
    TEXLBaseAmountRep::Prepare();
    DS->SetIndexName("MainIndex");
    // The summary needs the service sums of all clients, so it is written after the base has run
    // through them.
    FillServiceSummary();
}

// Handles one client, in an order that matters: transactions first, then cards without any, then
// the totals, which read what the loads have left in DS and DS_OneCardItog.
void TEXLAmountCardBalance::CountItem(TDBItem* Item) {
    ++FOrdClient;
    FClientServices.emplace_back();
    if (!OraQuery1->Active()) OraQuery1->Open();
    std::vector<TClientServiceEntry>& services = FClientServices.back();
    // Every client gets its own copy of the service list with nothing marked as used.
    // CopyTransactions sets the marks and CollectClientTotals reads them.
    for (OraQuery1->First(); !OraQuery1->Eof(); OraQuery1->Next())
        services.push_back({OraQuery1->FieldByName("ID")->AsFloat(), OraQuery1->FieldByName("Name")->AsString(), false});
    // Makes CopyTransactions read the contract once for this client, however many sources it
    // copies from.
    FContractRead = false;

    if (FSelCards)
        LoadSelectedCardTransactions(Item);
    else
        LoadClientTransactions(Item);
    if (FCardsNotTrn) LoadCardsWithoutTransactions(Item);
    CollectCardTotals(Item);
    CollectCurrencyTotals(Item);
    if (FGroupByHolder) CollectHolderTotals(Item);
    if (FClientItog) CollectClientTotals(Item);
}

namespace {

// Both transaction procedures, for a whole client and for one card, get the same filters from
// here, so a choice of cards does not change which transactions count. Both must know all these
// parameter names.
void SetTransactionParams(TOraStoredProc* P, TEXLAmountCardBalance* R, TDBItem* Item) {
    P->ParamByName("PID_CLIENT")->SetAsFloat(Item->GetID());
    P->ParamByName("PWHO")->SetAsInteger(R->ClientKind);
    P->ParamByName("IS_PROCESSING")->SetAsInteger(Flag(R->FTrnByProcessDate));
    P->ParamByName("P_SEPARATE_FIX_PRICE")->SetAsInteger(Flag(R->FSeparateFixPrice));
    P->ParamByName("PDATESTART")->SetAsDateTime(R->PeriodBegin);
    P->ParamByName("PDATEEND")->SetAsDateTime(R->PeriodEnd);
    P->ParamByName("P_USE_HOLDER_HISTORY")->SetAsInteger(Flag(R->FUseHistoryHolder));
    P->ParamByName("P_SEPARATE_IBS_TRN")->SetAsInteger(Flag(R->FUseIBSTrn));
    P->ParamByName("P_TYPE_POS")->SetAsInteger(R->FTypePOS);
    P->ParamByName("P_CALC_LSK_DISCONT")->SetAsInteger(Flag(R->FCalcLSKDiscont));
    P->ParamByName("P_ONLINE_TRN_TYPE")->SetAsInteger(R->FOnlineTrnType);
}

}  // namespace

void TEXLAmountCardBalance::LoadClientTransactions(TDBItem* Item) {
    SP_Balance->Close();
    SP_Balance->UnPrepare();
    SetTransactionParams(SP_Balance, this, Item);
    SP_Balance->Open();
    CopyTransactions(SP_Balance, Item, false);
}

void TEXLAmountCardBalance::LoadSelectedCardTransactions(TDBItem* Item) {
    // Selection without a list loads no transactions; the client is not widened to all its cards.
    if (FCardsList == nullptr) return;
    for (int i = 0; i < FCardsList->Count(); ++i) {
        SPOneCardBalance->Close();
        // a card value that is no number is refused by the conversion, as the database would
        SPOneCardBalance->ParamByName("PID_CARD")->SetAsInteger(FCardsList->Items(i)->Key[0].AsInteger());
        SetTransactionParams(SPOneCardBalance, this, Item);
        SPOneCardBalance->Prepare();
        SPOneCardBalance->Open();
        CopyTransactions(SPOneCardBalance, Item, false);
    }
}

void TEXLAmountCardBalance::LoadCardsWithoutTransactions(TDBItem* Item) {
    SP_Outtrn_Card->Close();
    SP_Outtrn_Card->ParamByName("PID_CLIENT")->SetAsFloat(Item->GetID());
    SP_Outtrn_Card->ParamByName("PWHO")->SetAsInteger(ClientKind);
    SP_Outtrn_Card->ParamByName("IS_PROCESSING")->SetAsInteger(Flag(FTrnByProcessDate));
    SP_Outtrn_Card->ParamByName("PDATE_OF_START")->SetAsDateTime(PeriodBegin);
    SP_Outtrn_Card->ParamByName("PDATE_OF_END")->SetAsDateTime(PeriodEnd);
    SP_Outtrn_Card->Prepare();
    SP_Outtrn_Card->Open();
    // With zero balances shown the test stops at the first condition and the balance procedure is
    // not run. Otherwise a card gets in when at least one of its ten figures differs from 0. The
    // copy takes just the current row, as this loop does the stepping.
    for (SP_Outtrn_Card->First(); !SP_Outtrn_Card->Eof(); SP_Outtrn_Card->Next())
        if (FShowNullBalances || HasCardBalance(SP_Outtrn_Card, Item->GetID()))
            CopyTransactions(SP_Outtrn_Card, Item, true);
}

void TEXLAmountCardBalance::CopyTransactions(TDataSet* Source, TDBItem* Item, bool CurrentRowOnly) {
    // The source is told by its component name. Rows of cards without transactions have no
    // transaction columns, so the defaults below stay: a null date, service "0" and zero figures.
    // DetailCellValue later blanks the money cells of rows without a date.
    const bool cardRows = Source->Name() == "SP_Outtrn_Card";
    const int clientId = static_cast<int>(std::lround(Item->GetID()));
    std::vector<TClientServiceEntry>& services = FClientServices.back();
    // FindField gives null for a missing column where FieldByName would raise, so a source without
    // SCHEME yields an empty text.
    TField* schemeField = Source->FindField("SCHEME");
    if (FShowContract && !FContractRead) {
        const std::string contract = GetClientContract(clientId, ClientKind, PeriodBegin, PeriodEnd);
        // a client without a contract gets no contract line
        FContractText = contract.empty() ? std::string() : TranslateAplText(rstrContract) + ": " + contract;
        FContractRead = true;
    }
    // This key leads all the indexes of DS. With sorting by name it is the name without its
    // number, cut to 255 bytes; otherwise it is the same "0" in all rows, so the client ID decides
    // the order.
    const std::string nameKey = FSortClientsByName ? NameWithoutNumber(Item->Name).substr(0, 255) : std::string("0");
    // the current row alone stays current: the caller walks the source itself
    for (bool first = true; !Source->Eof() && (first || !CurrentRowOnly);) {
        first = false;
        Variant date = Variant::Null();
        std::string posName, posAddress, operation, serviceId = "0", service, gdsCode, vcNumber;
        int idOperation = 0, sel = 0, group = 0;
        double amount = 0, price = 0, before = 0, discont = 0, after = 0, posPrice = 0, percent = 0;
        if (!cardRows) {
            TField* d = Source->FieldByName("DATEOF");
            if (!d->IsNull()) date = Variant::FromDate(d->AsDateTime());
            posName = Text(Source, "POS_FULL_NAME");
            posAddress = Text(Source, "POS_ADDRESS");
            operation = Text(Source, "OPERATION");
            serviceId = Text(Source, "ID_SERVICE");
            service = Text(Source, "SERVICE");
            gdsCode = Text(Source, "GDSCODE");
            vcNumber = Text(Source, "VC_NUMBER_VIEW");
            idOperation = Int(Source, "ID_OPERATION");
            sel = Int(Source, "SEL");
            amount = Num(Source, "AMOUNT");
            price = Num(Source, "PRICE");
            before = Num(Source, "BEFORE_SUMPRICE");
            discont = Num(Source, "DISCONT");
            after = Num(Source, "AFTER_SUMPRICE");
            posPrice = Num(Source, "PRICETO");
            percent = Num(Source, "PERCENT_COMP");
            // Operations 11, 24 and 25 form group 1, the one whose rows AddServiceTotals counts.
            group = idOperation == 11 || idOperation == 24 || idOperation == 25 ? 1 : 0;
        }
        const std::string scheme = schemeField != nullptr ? schemeField->AsString() : std::string();
        const int currency = Int(Source, "ID_CURRENCY");
        for (TClientServiceEntry& e : services)
            if (e.ID == static_cast<double>(currency)) {
                // A purse is marked as used by its currency ID, which is also the service's ID in
                // the list. IDs are unique enough here that the first match ends the search.
                e.Used = true;
                break;
            }
        // Thirty values go in by position; a field added to DS has to be added at the same place
        // here.
        DS->AppendRecord({FOrdClient, clientId, Item->Name, FShowContract ? FContractText : std::string(),
                          Int(Source, "ID_CARD"), currency, Int(Source, "ID_SCHEME"), date, Text(Source, "GRAF_NUM"),
                          Text(Source, "OWNER"), posName, posAddress, idOperation, operation, scheme,
                          Text(Source, "CURRENCY"), serviceId, service, amount, price, before, discont, after, group,
                          gdsCode, nameKey, posPrice, percent, sel, vcNumber});
        // One discount anywhere in the run keeps the discount columns; ExlRepBeforeBuild reads
        // this mark.
        if (discont != 0) FHasDiscount = true;
        if (!cardRows) {
            // Sums are kept per pair of ID and name, so one ID under two names gives two summary
            // lines. The map holds positions in FServiceSums, and the vector keeps the order of
            // first appearance.
            const auto key = std::make_pair(serviceId, service);
            auto found = FServiceSumIndex.find(key);
            if (found == FServiceSumIndex.end()) {
                FServiceSumIndex.emplace(key, FServiceSums.size());
                FServiceSums.push_back({serviceId, service, gdsCode, amount, before, discont, after});
            } else {
                TServiceSum& s = FServiceSums[found->second];
                s.Amount += amount;
                s.Before += before;
                s.Discont += discont;
                s.After += after;
            }
        }
        if (!CurrentRowOnly) Source->Next();
    }
}

// DS_2 holds the service pairs of every client of the run collected so far.
void TEXLAmountCardBalance::FillServiceSummary() {
    if (!DS_2->Active()) DS_2->CreateDataSet();
    // The set is filled from the complete sums, so it is emptied first; repeated calls do not
    // double the lines.
    DS_2->EmptyDataSet();
    for (const TServiceSum& s : FServiceSums)
        DS_2->AppendRecord({s.Id, s.Name, s.Amount, s.Before, s.Discont, s.After, s.GdsCode});
}

std::string TEXLAmountCardBalance::GetClientContract(int ClientID, int Kind, TDateTime Begin, TDateTime End) {
    TOraStoredProc* p = ospGetClientContract;
    p->Close();
    p->Prepare();
    p->ParamByName("P_CLNT_ID")->SetAsInteger(ClientID);
    p->ParamByName("P_CLNT_TYPE")->SetAsInteger(Kind);
    p->ParamByName("P_DATE_BEGIN")->SetAsDateTime(Begin);
    p->ParamByName("P_DATE_END")->SetAsDateTime(End);
    p->ParamByName("P_PRINT_TYPE")->SetAsInteger(GetPrintContractType() ? 1 : 0);
    p->Open();
    std::string text;
    // The first row's text is taken; no row means no contract, and the empty result makes the
    // caller leave out the line.
    if (!p->Eof()) text = p->FieldByName("contract_full_str")->AsString();
    p->Close();
    return text;
}

// Runs the balance procedure for the card, purse and scheme of the current row of Set. The results
// stay in the output parameters P1 and following of SP_Itog, so a caller must read them before the
// next call replaces them.
void TEXLAmountCardBalance::RunCardBalance(TDataSet* Set, double ClientID, int OnlineType) {
    stprocSetParam->Close();
    // This switch acts on the database session and not on one call, so it is set just before the
    // balance and put back to 0 on both ways out.
    stprocSetParam->ParamByName("P_IS_AMOUNT_CARD_BALANCE")->SetAsInteger(Flag(FSeparateFixPrice));
    stprocSetParam->ExecProc();
    try {
        SP_Itog->Close();
        SP_Itog->ParamByName("PSERVICE")->SetAsInteger(Int(Set, "ID_CURRENCY"));
        SP_Itog->ParamByName("PID_CARD")->SetAsInteger(Int(Set, "ID_CARD"));
        SP_Itog->ParamByName("PID_CLIENT")->SetAsFloat(ClientID);
        SP_Itog->ParamByName("PWHO")->SetAsInteger(ClientKind);
        SP_Itog->ParamByName("IS_PROCESSING")->SetAsInteger(Flag(FTrnByProcessDate));
        SP_Itog->ParamByName("PDATEOFSTART")->SetAsDateTime(PeriodBegin);
        SP_Itog->ParamByName("PDATEOFEND")->SetAsDateTime(PeriodEnd);
        SP_Itog->ParamByName("PSCHEME")->SetAsInteger(Int(Set, "ID_SCHEME"));
        SP_Itog->ParamByName("P_ONLINE_TRN_TYPE")->SetAsInteger(OnlineType);
        SP_Itog->ParamByName("P_TYPE_POS")->SetAsInteger(FTypePOS);
        SP_Itog->Prepare();
        SP_Itog->ExecProc();
    } catch (...) {
        // the session switch never stays set after a failed balance call
        try {
            stprocSetParam->Close();
            stprocSetParam->ParamByName("P_IS_AMOUNT_CARD_BALANCE")->SetAsInteger(0);
            stprocSetParam->ExecProc();
        } catch (...) {
        }
        // The first error goes on to the caller. A second one while resetting the switch is
        // swallowed above, so that it does not hide the cause.
        throw;
    }
    stprocSetParam->Close();
    stprocSetParam->ParamByName("P_IS_AMOUNT_CARD_BALANCE")->SetAsInteger(0);
    stprocSetParam->ExecProc();
}

void TEXLAmountCardBalance::ExecCardBalance(TDataSet* Set, double ClientID) { RunCardBalance(Set, ClientID, 0); }

void TEXLAmountCardBalance::ExecCardBalanceUnconfirmed(TDataSet* Set, double ClientID) {
    RunCardBalance(Set, ClientID, 2);
}

bool TEXLAmountCardBalance::HasCardBalance(TDataSet* Set, double ClientID) {
    // The result of this test is left in SP_Itog, but AddCardTotals runs the procedure again for
    // its own rows.
    ExecCardBalance(Set, ClientID);
    for (int k = 1; k <= 10; ++k)
        if (SP_Itog->ParamByName("P" + IntToStr(k))->AsFloat() != 0) return true;
    return false;
}

// --- totals -------------------------------------------------------------------------------------------

void TEXLAmountCardBalance::CollectCardTotals(TDBItem* Item) {
    const int id = static_cast<int>(std::lround(Item->GetID()));
    // MainIndex puts the rows of a client side by side, which the walk below relies on: it starts
    // at the client's first row and stops at the first row of another.
    DS->SetIndexName("MainIndex");
    if (!DS->Locate("ID_CLIENT", id)) return;
    // runs are told apart by the card's ID: two card numbers may share a long common beginning
    bool first = true;
    int card = 0, currency = 0, scheme = 0;
    std::string currencyName;
    for (; !DS->Eof() && Int(DS, "ID_CLIENT") == id; DS->Next()) {
        const int c = Int(DS, "ID_CARD"), cur = Int(DS, "ID_CURRENCY"), s = Int(DS, "ID_SCHEME");
        const std::string name = Text(DS, "CURRENCY");
        // A new run starts when card, currency, currency name or scheme changes, and one total is
        // taken per run. Three rows of card 5 in scheme 0 followed by two in scheme 1 give two
        // calls. The call reads its keys from the row DS stands on, so it must come before the
        // step to the next one.
        if (first || c != card || cur != currency || name != currencyName || s != scheme) {
            AddCardTotals(Item);
            card = c;
            currency = cur;
            currencyName = name;
            scheme = s;
            first = false;
        }
    }
}

void TEXLAmountCardBalance::AddCardTotals(TDBItem* Item) {
    // MARK 0 turns the sign of P1 to P7 and of P11; P8, P9, P10 and the purse amount are written
    // as they come.
    const double sign = PARAM_PACK->GetVariable("MARK").AsInteger() == 0 ? -1.0 : 1.0;
    // First of two balance calls. Its figures are stored before the second call overwrites the
    // output parameters, and P11 and P12 are left null until then.
    ExecCardBalance(DS, Item->GetID());
    auto out = [this](int K) { return SP_Itog->ParamByName("P" + IntToStr(K))->AsFloat(); };
    DS_OneCardItog->AppendRecord({static_cast<int>(std::lround(Item->GetID())), Text(DS, "GRAF_NUM"),
                                  Int(DS, "ID_CURRENCY"), Text(DS, "CURRENCY"), Text(DS, "SCHEME"),
                                  Int(DS, "ID_SCHEME"), out(1) * sign, out(2) * sign, out(3) * sign, out(4) * sign,
                                  out(5) * sign, out(6) * sign, out(7) * sign, out(8), out(9), Text(DS, "OWNER"),
                                  out(10), Variant::Null(), Variant::Null()});
    // The second call counts unconfirmed online transactions, and its P4 becomes P11. AppendRecord
    // has left the new record current, so Edit changes that one.
    ExecCardBalanceUnconfirmed(DS, Item->GetID());
    DS_OneCardItog->Edit();
    DS_OneCardItog->FieldByName("P11")->SetAsFloat(out(4) * sign);
    DS_OneCardItog->FieldByName("P12")->SetAsFloat(
        GetCardPurseAmount(Int(DS, "ID_CARD"), Int(DS, "ID_CLIENT"), Int(DS, "ID_CURRENCY")));
    DS_OneCardItog->Post();
}

double TEXLAmountCardBalance::GetCardPurseAmount(int CardID, int ClientID, int CurrencyID) {
    TOraStoredProc* p = SP_get_op_clientcard;
    p->Close();
    p->UnPrepare();
    p->ParamByName("PID_CARD")->SetAsInteger(CardID);
    p->ParamByName("PID_CLIENT")->SetAsInteger(ClientID);
    p->ParamByName("PID_KOSHEL")->SetAsInteger(CurrencyID);
    p->ParamByName("PWHO")->SetAsFloat(ClientKind);
    p->ParamByName("STARTDAT")->SetAsDateTime(PeriodBegin);
    p->ParamByName("ENDDAT")->SetAsDateTime(PeriodEnd);
    p->Prepare();
    p->ExecProc();
    // The amount comes back in the output parameter S, not as a row, hence ExecProc and no Open.
    return p->ParamByName("S")->AsFloat();
}

void TEXLAmountCardBalance::CollectCurrencyTotals(TDBItem* Item) {
    const int id = static_cast<int>(std::lround(Item->GetID()));
    // The index sorts by client and currency, so equal currencies are neighbours and one pass with
    // running sums is enough.
    DS_OneCardItog->SetIndexName("Currency_Itog");
    if (!DS_OneCardItog->Locate("ID_CLIENT", id)) return;
    int currency = Int(DS_OneCardItog, "ID_Currency");
    std::string name = Text(DS_OneCardItog, "Currency");
    std::array<double, 11> sums{};
    while (!DS_OneCardItog->Eof() && Int(DS_OneCardItog, "ID_CLIENT") == id) {
        for (int k = 0; k < 11; ++k) sums[k] += DS_OneCardItog->FieldByName("P" + IntToStr(k + 1))->AsFloat();
        // The step comes before the comparison: sums are written when the next row has another
        // currency or client, or when there is none. Rows with currencies 1, 1 and 5 give two
        // totals, the first from two rows.
        DS_OneCardItog->Next();
        if (DS_OneCardItog->Eof() || Int(DS_OneCardItog, "ID_CLIENT") != id ||
            Int(DS_OneCardItog, "ID_Currency") != currency) {
            std::vector<Variant> row{id, currency, name};
            for (double s : sums) row.emplace_back(s);
            DS_AllCardItog->AppendRecord(row);
            sums.fill(0);
            if (!DS_OneCardItog->Eof()) {
                currency = Int(DS_OneCardItog, "ID_Currency");
                name = Text(DS_OneCardItog, "Currency");
            }
        }
    }
    FCardCurrency1.clear();
    // The name of currency 1 is kept apart from the totals, and is empty when no total has that
    // currency.
    if (DS_AllCardItog->Locate("ID_Currency", 1)) FCardCurrency1 = Text(DS_AllCardItog, "Currency");
}

void TEXLAmountCardBalance::CollectHolderTotals(TDBItem* Item) {
    const int id = static_cast<int>(std::lround(Item->GetID()));
    // This index puts the holder before the currency. Under the plain currency index one holder's
    // rows could be scattered, and a holder would get several partial totals.
    DS_OneCardItog->SetIndexName("Currency_ItogWithHolder");
    if (!DS_OneCardItog->Locate("ID_CLIENT", id)) return;
    int currency = Int(DS_OneCardItog, "ID_Currency");
    std::string name = Text(DS_OneCardItog, "Currency"), holder = Text(DS_OneCardItog, "Holder");
    std::array<double, 11> sums{};
    while (!DS_OneCardItog->Eof() && Int(DS_OneCardItog, "ID_CLIENT") == id) {
        for (int k = 0; k < 11; ++k) sums[k] += DS_OneCardItog->FieldByName("P" + IntToStr(k + 1))->AsFloat();
        DS_OneCardItog->Next();
        if (DS_OneCardItog->Eof() || Int(DS_OneCardItog, "ID_CLIENT") != id ||
            Int(DS_OneCardItog, "ID_Currency") != currency || Text(DS_OneCardItog, "Holder") != holder) {
            std::vector<Variant> row{id, currency, name};
            for (int k = 0; k < 9; ++k) row.emplace_back(sums[k]);
            // The holder's name stands between P9 and P10 in this set's field order, so the row
            // cannot be filled in one loop as in CollectCurrencyTotals.
            row.emplace_back(holder);
            row.emplace_back(sums[9]);
            row.emplace_back(sums[10]);
            DS_HolderItog->AppendRecord(row);
            sums.fill(0);
            if (!DS_OneCardItog->Eof()) {
                currency = Int(DS_OneCardItog, "ID_Currency");
                name = Text(DS_OneCardItog, "Currency");
                holder = Text(DS_OneCardItog, "Holder");
            }
        }
    }
    // Puts back the index that the set had after CollectCurrencyTotals.
    DS_OneCardItog->SetIndexName("Currency_Itog");
    FHolderCurrency1.clear();
    if (DS_HolderItog->Locate("ID_CURRENCY", 1)) FHolderCurrency1 = Text(DS_HolderItog, "Currency");
}

void TEXLAmountCardBalance::CollectClientTotals(TDBItem* Item) {
    const int id = static_cast<int>(std::lround(Item->GetID()));
    for (const TClientServiceEntry& e : FClientServices.back()) {
        // Service 1 is reported even when the client has no row in it; other services need a mark
        // from CopyTransactions.
        if (!e.Used && e.ID != 1) continue;
        SP_Cl_Itog->Close();
        SP_Cl_Itog->ParamByName("PID_CLIENT")->SetAsFloat(Item->GetID());
        SP_Cl_Itog->ParamByName("PWHO")->SetAsInteger(ClientKind);
        SP_Cl_Itog->ParamByName("IS_PROCESSING")->SetAsInteger(Flag(FTrnByProcessDate));
        SP_Cl_Itog->ParamByName("PDATEOFSTART")->SetAsDateTime(PeriodBegin);
        SP_Cl_Itog->ParamByName("PDATEOFEND")->SetAsDateTime(PeriodEnd);
        SP_Cl_Itog->ParamByName("PSERVICE")->SetAsInteger(static_cast<int>(std::lround(e.ID)));
        SP_Cl_Itog->ParamByName("P_ONLINE_TRN_TYPE")->SetAsInteger(0);
        SP_Cl_Itog->Prepare();
        SP_Cl_Itog->ExecProc();
        std::vector<Variant> row{id, e.Name};
        for (int k = 1; k <= 7; ++k) row.emplace_back(SP_Cl_Itog->ParamByName("P" + IntToStr(k))->AsFloat());
        row.emplace_back(SP_Cl_Itog->ParamByName("P8")->AsFloat());
        row.emplace_back(Variant::Null());
        DS_ClientItog->AppendRecord(row);
        // The same client and service again, now for unconfirmed online transactions. The
        // confirmed figures are already in DS_ClientItog, because this run replaces the output
        // parameters.
        SP_Cl_Itog->Close();
        SP_Cl_Itog->ParamByName("P_ONLINE_TRN_TYPE")->SetAsInteger(2);
        SP_Cl_Itog->Prepare();
        SP_Cl_Itog->ExecProc();
        DS_ClientItog->Edit();
        // The figure is rounded to four decimals: 12.345678 becomes 123456.78, then 123457, then
        // 12.3457.
        DS_ClientItog->FieldByName("P11")->SetAsFloat(std::round(SP_Cl_Itog->ParamByName("P3")->AsFloat() * 10000.0) /
                                                      10000.0);
        DS_ClientItog->Post();
    }
    FClientCurrency1.clear();
    // The client totals carry a service name but no ID, so BuildFooterGroups recognises the line
    // of service 1 by this name.
    if (OraQuery1->Locate("ID", 1)) FClientCurrency1 = OraQuery1->FieldByName("NAME")->AsString();
}

void TEXLAmountCardBalance::AddServiceTotals() {
    DS_CashSrv_Itog->EmptyDataSet();
    cdsAllCardService->EmptyDataSet();
    const std::string savedIndex = DS->IndexName();
    // The index decides in which order services are first met, and that is the order of the
    // printed lines.
    DS->SetIndexName(FGroupByHolder ? "Index_CashSRVWithHolder" : "Index_CashSRV");
    // the total quantity of each client, card, purse currency and service over all operations
    std::map<std::tuple<int, std::string, int, std::string>, double> groupAmount;
    // First pass: quantities are added over all operations, whatever their group, because the
    // second pass has to know a group's whole quantity before it takes in the first of its rows.
    for (DS->First(); !DS->Eof(); DS->Next())
        groupAmount[{Int(DS, "ID_CLIENT"), Text(DS, "GRAF_NUM"), Int(DS, "ID_CURRENCY"), Text(DS, "ID_SERVICE")}] +=
            Num(DS, "AMOUNT");
    struct TSum {
        std::vector<Variant> Row;
    };
    std::vector<std::vector<Variant>> cardRows, clientRows;
    std::map<std::tuple<int, std::string, std::string>, size_t> cardIndex;
    std::map<std::pair<int, std::string>, size_t> clientIndex;
    // Adds quantity, cost before discount, discount and cost after it to four neighbouring values
    // starting at First. That is position 5 in a card row, after client, card, currency, service
    // ID and name, and position 3 in a client row.
    auto add = [](std::vector<Variant>& Row, size_t First, double A, double B, double D, double F) {
        Row[First] = Row[First].AsDouble() + A;
        Row[First + 1] = Row[First + 1].AsDouble() + B;
        Row[First + 2] = Row[First + 2].AsDouble() + D;
        Row[First + 3] = Row[First + 3].AsDouble() + F;
    };
    for (DS->First(); !DS->Eof(); DS->Next()) {
        const std::string serviceId = Text(DS, "ID_SERVICE");
        const int client = Int(DS, "ID_CLIENT"), currency = Int(DS, "ID_CURRENCY");
        const std::string card = Text(DS, "GRAF_NUM");
        // Counted are rows of a real service, in operation group 1 and in purse currency 1. A
        // service text that is no number reads as 0 and drops out, as does the "0" of cards
        // without transactions.
        if (AsInt64(serviceId) <= 0 || Int(DS, "GroupOperation") != 1 || currency != 1) continue;
        // A sale of 20 taken back by -20 leaves a quantity of 0, and then none of the group's rows
        // are counted, not even their money.
        if (groupAmount[{client, card, currency, serviceId}] == 0) continue;
        const std::string service = Text(DS, "SERVICE");
        const double a = Num(DS, "AMOUNT"), b = Num(DS, "BEFORE_SUMPRICE"), d = Num(DS, "DISCONT"),
                     f = Num(DS, "AFTER_SUMPRICE");
        // Lines are told apart by the service name, while ID and goods code are taken from the
        // first row met.
        auto c = cardIndex.find({client, service, card});
        if (c == cardIndex.end()) {
            cardIndex.emplace(std::make_tuple(client, service, card), cardRows.size());
            cardRows.push_back({client, card, currency, serviceId, service, a, b, d, f, Text(DS, "GDSCODE")});
        } else {
            add(cardRows[c->second], 5, a, b, d, f);
        }
        auto k = clientIndex.find({client, service});
        if (k == clientIndex.end()) {
            clientIndex.emplace(std::make_pair(client, service), clientRows.size());
            clientRows.push_back({client, serviceId, service, a, b, d, f, Text(DS, "GDSCODE")});
        } else {
            add(clientRows[k->second], 3, a, b, d, f);
        }
    }
    // The records are appended after the sums are complete, so no record in the sets has to be
    // looked up and edited again.
    for (const auto& r : cardRows) DS_CashSrv_Itog->AppendRecord(r);
    for (const auto& r : clientRows) cdsAllCardService->AppendRecord(r);
    // The walk used its own index; the one found on entry is put back.
    DS->SetIndexName(savedIndex);
    FCardServiceName1.clear();
    if (DS_CashSrv_Itog->Locate("ID_SERVICE", "1")) FCardServiceName1 = Text(DS_CashSrv_Itog, "SERVICE");
    FAllCardServiceName1.clear();
    if (cdsAllCardService->Locate("ID_SERVICE", "1")) FAllCardServiceName1 = Text(cdsAllCardService, "SERVICE");
}

// --- the build: handler lists ----------------------------------------------------------------------------

void TEXLAmountCardBalance::RegisterBandHandlers() {
    TEXLReportBands* bands = ExlRep->Bands();
    // One list per band, made afresh, so a second Prepare does not register a handler twice.
    FBandValueHandlers.assign(bands->Count(), {});
    FBandFormatHandlers.assign(bands->Count(), {});
    for (int i = 0; i < bands->Count(); ++i) {
        const std::string& name = bands->Items(i)->Name();
        auto& values = FBandValueHandlers[i];
        auto& formats = FBandFormatHandlers[i];
        if (name == "MasterData" && FDetail) {
            values.push_back(&TEXLAmountCardBalance::DetailCellValue);
        } else if (name == kCardFooter) {
            // Handlers run in the order they are added, and all get the same value by reference,
            // so a later one sees what an earlier one has written. Those of the service block are
            // added when that block is in the footer's range.
            if (FCashSRVItog) values.push_back(&TEXLAmountCardBalance::WriteServiceTotals);
            values.push_back(&TEXLAmountCardBalance::WriteSchemeCurrencyTotals);
            if (FCashSRVItog) formats.push_back(&TEXLAmountCardBalance::AdjustServiceLineHeight);
            formats.push_back(&TEXLAmountCardBalance::HideFlaggedRow);
        } else if (name == kHolderFooter) {
            values.push_back(&TEXLAmountCardBalance::WriteHolderTotals);
            formats.push_back(&TEXLAmountCardBalance::HideFlaggedRow);
        } else if (name == kClientFooter) {
            values.push_back(&TEXLAmountCardBalance::WriteClientFooter);
            if (FClientItog) values.push_back(&TEXLAmountCardBalance::WriteClientTotalLines);
            if (FCashSRVItog) values.push_back(&TEXLAmountCardBalance::WriteClientServiceTotals);
            if (FCashSRVItog) formats.push_back(&TEXLAmountCardBalance::AdjustClientServiceLineHeight);
            if (FClientNewPage) formats.push_back(&TEXLAmountCardBalance::RecordClientPageBreak);
            formats.push_back(&TEXLAmountCardBalance::HideFlaggedRow);
        }
    }
}

void TEXLAmountCardBalance::ExlRepSetCellValue(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                               int ReportRow, int Column, Variant& Value) {
    const int i = Band->Index();
    // A band beyond the lists keeps the value that the report has put into the cell.
    if (i < 0 || i >= static_cast<int>(FBandValueHandlers.size())) return;
    for (TValueHandler h : FBandValueHandlers[i]) (this->*h)(Band, TemplateRow, ReportRow, Column, Value);
}

void TEXLAmountCardBalance::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                             int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    const int i = Band->Index();
    if (i >= 0 && i < static_cast<int>(FBandFormatHandlers.size()))
        for (TFormatHandler h : FBandFormatHandlers[i]) (this->*h)(Band, TemplateRow, ReportRow, Column, Sheet, Value);

    // formats asked earlier for the cells of this row, now that the row is written
    if (Column == 1) {
        // Formats are queued for two reasons: the cell was in a row further down, or a value
        // handler asked for one while the row was being filled. They are applied once and then
        // removed.
        auto pending = FPendingFormats.find(ReportRow);
        if (pending != FPendingFormats.end()) {
            for (const auto& [col, kind] : pending->second) ApplyFormat(ReportRow, col, kind);
            FPendingFormats.erase(pending);
        }
    }

    // marker formats
    const std::string marker = VarToStr(Value);
    // Column A carries a marker that chooses between money and quantity masks; ExlRepAfterBuild
    // clears the column when it is no longer needed.
    if (FDetail && Column == ColumnToNumber("A") && !marker.empty()) {
        const int r = ReportRow;
        if (Band->BandType() == xlrbtMasterData) {
            FormatOutputCell(r, ColumnToNumber("M"), marker == "1" ? 3 : 1, r);
        } else if (Band->Name() == GroupFooterName(4)) {
            // Rows are given relative to the marker's row r. The lines above it, r - 2 and r - 1,
            // exist already and are formatted at once; r + 1 is still to come and goes into the
            // queue through FormatOutputCell.
            auto fmt = [&](const char* Col, int Row, uint8_t Kind) { FormatOutputCell(Row, ColumnToNumber(Col), Kind, r); };
            if (marker == "1") {
                for (int d = -2; d <= 0; ++d) {
                    fmt("G", r + d, 3);
                    fmt("K", r + d, 3);
                }
                if (!FOnlyAmount) {
                    for (int d = -2; d <= 0; ++d) fmt("M", r + d, 3);
                    fmt("M", r + 1, 3);
                    fmt("Q", r - 2, 3);
                    fmt("Q", r - 1, 3);
                }
            } else {
                for (int d = -2; d <= 0; ++d) fmt("G", r + d, 1);
                fmt("K", r - 2, 1);
                if (FOnlyAmount) {
                    fmt("K", r - 1, 1);
                    fmt("K", r, 1);
                } else {
                    fmt("K", r - 1, 3);
                    fmt("K", r, 3);
                    for (int d = -2; d <= 0; ++d) fmt("M", r + d, 1);
                    fmt("M", r + 1, 3);
                    // the cost before discount is money in every purse
                    fmt("Q", r - 2, 3);
                    fmt("Q", r - 1, 1);
                }
            }
        }
    }

    // currency-1 and service-1 formats
    const std::string cell = CellName(ReportRow, Column, false, false);
    auto in = [&cell](const std::vector<std::string>& List) {
        return std::find(List.begin(), List.end(), cell) != List.end();
    };
    if ((FGroupByHolder && in(FHolderCurrency1Cells)) || in(FCardCurrency1Cells))
        FormatCurrency1Line(cell, ReportRow, Column);
    if (FClientItog && in(FClientCurrency1Cells)) {
        // the value cells of a client-total line, from the table's own positions
        const TCurrencyLine& line = ClientTotalCurrencyCells()[0];
        // Offsets are taken from the first table line: a value two columns right of its name and
        // one row below it there is formatted at the same distance from this cell. Positions with
        // column 0 do not exist in the table and are skipped.
        for (int j = 1; j < kCurrencyLineCells; ++j)
            if (line[j].Col != 0)
                FormatOutputCell(ReportRow + line[j].Row - line[0].Row, line[j].Col - line[0].Col + Column, 3,
                                 ReportRow);
    }
    // In a service line the quantity stands directly right of the name. For service 1 it takes the
    // cost mask.
    if (FCashSRVItog && (in(FCardService1Cells) || in(FAllCardService1Cells)))
        FormatOutputCell(ReportRow, Column + 1, 3, ReportRow);
}

void TEXLAmountCardBalance::FormatCurrency1Line(const std::string& /*Cell*/, int ORow, int Col) {
    // the value cells of a holder or all-card line, from the table's own positions
    const TCurrencyLine& line = AllCardCurrencyCells()[0];
    for (int j = 1; j < kCurrencyLineCells; ++j) {
        // Quantity reports fill positions 1 to 6 of a line, so the cells after them are left
        // alone.
        if (FOnlyAmount && j > 6) break;
        FormatOutputCell(ORow + line[j].Row - line[0].Row, line[j].Col - line[0].Col + Col, 3, ORow);
    }
}

void TEXLAmountCardBalance::FormatOutputCell(int Row, int Col, uint8_t Kind, int CurrentRow) {
    // Offsets upward from a marker near the top can lead above row 1; such cells are ignored.
    if (Row < 1 || Col < 1) return;
    if (Row > CurrentRow)
        FPendingFormats[Row].emplace_back(Col, Kind);
    else
        ApplyFormat(Row, Col, Kind);
}

void TEXLAmountCardBalance::ApplyFormat(int Row, int Col, uint8_t Kind) {
    // only the result sheet: the template's cells at the same address belong to other rows
    TWorksheet* sheet = ExlRep->ResultSheet();
    if (sheet == nullptr) return;
    std::string mask;
    // Kind 1 is the quantity mask, 2 the currency mask and 3 the cost mask; another kind leaves
    // the cell unchanged.
    switch (Kind) {
        case 1: mask = GetAmountMask(); break;
        case 2: mask = GetCurrencyMask(); break;
        case 3: mask = GetCostMask(); break;
        default: return;
    }
    try {
        sheet->Cells(Row, Col).SetNumberFormat(mask);
    } catch (const std::exception&) {
        // a format the sheet refuses leaves the cell as it is
    }
}

void TEXLAmountCardBalance::FlagRow(int ORow) {
    if (ORow < 0) return;
    // The vector grows with 1024 entries to spare, so that long sheets do not resize it at each
    // flagged row: row 300 in an empty vector makes it 1324 long.
    if (static_cast<size_t>(ORow) >= FRowFlags.size()) FRowFlags.resize(static_cast<size_t>(ORow) + 1024, 0);
    FRowFlags[static_cast<size_t>(ORow)] = 1;
}

bool TEXLAmountCardBalance::RowFlagged(int ORow) const {
    // A row beyond the vector has not been flagged yet and counts as shown.
    return ORow >= 0 && static_cast<size_t>(ORow) < FRowFlags.size() && FRowFlags[static_cast<size_t>(ORow)] != 0;
}

std::string TEXLAmountCardBalance::Key(std::initializer_list<std::string> Parts) const {
    std::string k;
    for (const std::string& p : Parts) {
        // The separator follows every part, so the parts "1", "23" and "12", "3" give different
        // keys.
        k += p;
        k += '\x1f';
    }
    return k;
}

// --- the build: before and after -----------------------------------------------------------------------

void TEXLAmountCardBalance::SetFooterNumberFormats() {
    auto f = [this](const std::string& Cells, uint8_t Kind) { SetRangeNumberFormat(Variant(Cells), Variant(), Kind); };
    // A currency line takes five template rows in the blocks that start at 45 and 143 and four in
    // the one from 223. These steps and row numbers describe the template sheet, so a row inserted
    // there has to be followed here.
    auto rows = [this](int Row1, const std::string& Col1, int Row2, const std::string& Col2, int Step, uint8_t Kind) {
        SetRowsNumberFormat(16, Step, Row1, Col1, Kind, Row2, Col2);
    };
    f("M15", 1);
    f("N15:O15", 2);
    f("P15:Q15", 3);
    f("S15", 3);
    // Fifteen rows of single services. The line for the sixteenth and further ones gathers its
    // figures as text, on which a number format has no effect.
    f("M18:M32", 1);
    f("P18:Q32", 3);
    f("S18:S32", 3);
    f("K35", 1);
    f("M35;O35", 3);
    f("G36", 3);
    f("G39:G41;K39:K41;M39:M41;O39", 3);
    rows(45, "G", 47, "G", 5, 1);
    rows(45, "K", 0, "", 5, 1);
    rows(46, "K", 47, "K", 5, 3);
    rows(45, "M", 47, "M", 5, 1);
    rows(45, "O", 46, "O", 5, 1);
    f("M126:M140", 1);
    f("P126:Q140", 3);
    f("S126:S140", 3);
    rows(143, "G", 145, "G", 5, 1);
    rows(143, "K", 0, "", 5, 1);
    rows(144, "K", 145, "K", 5, FOnlyAmount ? 1 : 3);
    rows(143, "M", 145, "M", 5, 1);
    rows(143, "O", 144, "O", 5, 1);
    rows(224, "G", 225, "G", 4, 1);
    rows(223, "K", 0, "", 4, 1);
    rows(224, "K", 0, "", 4, 3);
    rows(225, "K", 0, "", 4, 1);
    rows(224, "M", 225, "M", 4, 1);
    rows(224, "O", 225, "O", 4, 1);
    f("P288:Q288", 3);
    f("S288", 3);
}

void TEXLAmountCardBalance::ExlRepBeforeBuild(TObject* /*Sender*/) {
    // every build starts afresh: rows, breaks and name lists belong to the sheet being built
    FRowFlags.clear();
    FPageBreakRows.clear();
    FPendingFormats.clear();
    FHolderCurrency1Cells.clear();
    FClientCurrency1Cells.clear();
    FCardCurrency1Cells.clear();
    FCardService1Cells.clear();
    FAllCardService1Cells.clear();

    // The template is formatted before its rows are copied into the result, and under the column
    // letters it has before the deletions below.
    SetFooterNumberFormats();
    // The optional columns for the POS price and the percentage move the cells to their right, so
    // the positions of the service lines are worked out for the columns of this build.
    const int p = Flag(FShowPOSPrice), c = Flag(FShowPercentComp);
    FCardServiceCells = CardServiceLineCells(p, c);
    FClientServiceCells = ClientServiceLineCells(p, c);

    ospMainService->Close();
    ospMainService->Open();
    std::string firstCurrency;
    if (!ospMainService->Eof()) {
        // The name comes straight from the procedure when it has such a column, otherwise from the
        // service list by ID. If neither gives one, the entry stays empty.
        if (TField* name = ospMainService->FindField("NAZVANIE_USLUGI"))
            firstCurrency = name->AsString();
        else if (OraQuery1->Active() && OraQuery1->Locate("ID", ospMainService->FieldByName("ID_USLUGI")->AsInteger()))
            firstCurrency = OraQuery1->FieldByName("NAME")->AsString();
    }
    ospMainService->Close();
    AddFieldToDict("FirstCurrency", firstCurrency);

    // Must run before BuildFooterGroups, which reads the two sets filled here. The index for the
    // build is chosen after it, since the service walk switches indexes itself.
    if (FCashSRVItog) AddServiceTotals();
    if (FCashSort)
        DS->SetIndexName(FGroupByHolder ? "Index_ClientCashNameWithOwner" : "Index_ClientCashName");
    else
        DS->SetIndexName(FGroupByHolder ? "MainIndexWithHolder" : "MainIndex");
    BuildFooterGroups();

    TWorksheet* result = ExlRep->ResultSheet();
    TWorksheet* templ = ExlRep->TemplateSheet();
    if (!FPOSAddress) result->Range("H1").EntireColumn().SetColumnWidth(0);
    if (!FOnlyAmount) {
        // Without a discount in the loaded rows the sheet goes over to plain price and cost: two
        // headings are replaced and columns P and Q get width 0. FZeroDiscount keeps the full set
        // of columns in spite of that.
        if (!FZeroDiscount && !FHasDiscount) {
            templ->Range("N7").SetValue(Variant(TranslateAplText(rrstrPrice)));
            templ->Range("P7").SetValue(Variant(TranslateAplText(rrstrCost)));
            result->Range("P1:Q1").EntireColumn().SetColumnWidth(0);
        }
        // Columns are deleted from right to left. If O went first, the old R would already be Q
        // when its turn came, and the wrong column would be removed.
        if (!FShowVirtCoupons) DeleteColumn("T");
        if (!FShowPercentComp) DeleteColumn("R");
        if (!FShowPOSPrice) DeleteColumn("O");
    }
    if (FGroupByHolder) templ->Range("G11").SetValue(Variant(""));
    if (!FServiceSummary || DS_2->IsEmpty()) {
        TEXLReportBand* summary = GetBandOfType(xlrbtSummary, 1);
        // The summary band then starts below row 288, the service line. ExlRepAfterBuild checks
        // the band's top row to see whether that line is there.
        if (summary != nullptr) summary->SetRange("A289:T304");
    }
    if (FUseHistoryHolder) {
        templ->Range("J12").SetValue(Variant(""));
        templ->Range("G11").SetValue(Variant(""));
    }
    if (FCashSRVItog) templ->Range("K142").SetValue(Variant(""));
    if (FShowSigners) {
        stprocEmitentInfo->Close();
        stprocEmitentInfo->Open();
        const std::string post = stprocEmitentInfo->Eof() ? std::string() : Text(stprocEmitentInfo, "mgr_jobtitle");
        const std::string manager = stprocEmitentInfo->Eof() ? std::string() : Text(stprocEmitentInfo, "manager");
        stprocEmitentInfo->Close();
        AddFieldToDict("frm_dir_post", post);
        // A missing manager name is replaced by 19 blanks, so the dictionary entry keeps its
        // width.
        AddFieldToDict("frm_dir_name", Trim(manager).empty() ? std::string(19, ' ') : manager);
    }
}

// The groups of the totals data sets as the footer writers read them, one list per key.
void TEXLAmountCardBalance::BuildFooterGroups() {
    FHolderGroups.clear();
    FAllCardGroups.clear();
    FClientGroups.clear();
    FCardServiceGroups.clear();
    FClientServiceGroups.clear();
    FSchemeTotals.clear();
    // Walks a set once and files each record under its key. Lines of one key keep the set's order,
    // and the footer writers can find them without moving the data sets during the build.
    auto lines = [this](TClientDataSet* Set, TGroups& Groups, auto KeyOf, auto Fill) {
        for (Set->First(); !Set->Eof(); Set->Next()) {
            TLine line;
            Fill(Set, line);
            Groups[KeyOf(Set)].push_back(line);
        }
    };
    auto currencyFill = [](TClientDataSet* Set, TLine& L) {
        L.Name = Text(Set, "Currency");
        L.First = Int(Set, "ID_Currency") == 1;
        // Values is counted from 1, so Values[k] holds Pk and agrees with position k of a table
        // line, where position 0 is the name.
        for (int k = 1; k <= 11; ++k) L.Values[k] = Set->FieldByName("P" + IntToStr(k))->AsFloat();
    };
    lines(DS_HolderItog, FHolderGroups,
          [this](TClientDataSet* S) { return Key({Text(S, "ID_CLIENT"), Text(S, "Holder")}); }, currencyFill);
    lines(DS_AllCardItog, FAllCardGroups, [this](TClientDataSet* S) { return Key({Text(S, "ID_CLIENT")}); },
          currencyFill);
    lines(DS_ClientItog, FClientGroups, [this](TClientDataSet* S) { return Key({Text(S, "ID_CLIENT")}); },
          [this](TClientDataSet* S, TLine& L) {
              L.Name = Text(S, "Currency");
              L.First = !FClientCurrency1.empty() && SameText(L.Name, FClientCurrency1);
              // P8 and P9 are skipped for client totals; the other fields keep their numbers, so
              // one writer serves all three kinds of total.
              const char* fields[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", nullptr, nullptr, "P10", "P11"};
              for (int k = 1; k <= 11; ++k)
                  if (fields[k - 1] != nullptr) L.Values[k] = S->FieldByName(fields[k - 1])->AsFloat();
          });
    auto serviceFill = [](TClientDataSet* S, TLine& L) {
        L.Name = Text(S, "SERVICE");
        L.Id = Text(S, "ID_SERVICE");
        L.First = L.Id == "1";
        L.Values[1] = Num(S, "AMOUNT");
        L.Values[2] = Num(S, "BEFORE_SUMPRICE");
        L.Values[3] = Num(S, "DISCONT");
        L.Values[4] = Num(S, "AFTER_SUMPRICE");
    };
    if (FCashSRVItog) {
        // the card's lines are found with the client too: a card number may occur under two clients
        lines(DS_CashSrv_Itog, FCardServiceGroups,
              [this](TClientDataSet* S) { return Key({Text(S, "ID_CLIENT"), Text(S, "GRAF_NUM"), Text(S, "ID_CURRENCY")}); },
              serviceFill);
        lines(cdsAllCardService, FClientServiceGroups,
              [this](TClientDataSet* S) { return Key({Text(S, "ID_CLIENT")}); }, serviceFill);
    }
    for (DS_OneCardItog->First(); !DS_OneCardItog->Eof(); DS_OneCardItog->Next()) {
        std::array<double, 12> p{};
        // Unlike the lines above, this array is counted from 0: P1 is p[0] and P12 is p[11].
        // WriteSchemeCurrencyTotals relies on that.
        for (int k = 0; k < 12; ++k) p[k] = DS_OneCardItog->FieldByName("P" + IntToStr(k + 1))->AsFloat();
        // the first record of a key is the one a locate finds
        FSchemeTotals.emplace(std::make_tuple(Int(DS_OneCardItog, "ID_CLIENT"), Text(DS_OneCardItog, "Graf_Num"),
                                              Int(DS_OneCardItog, "ID_Scheme"), Int(DS_OneCardItog, "ID_Currency")),
                              p);
    }
}

void TEXLAmountCardBalance::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                             int /*LastColumn*/) {
    // The last recorded row is left out, as no client follows it: rows 40, 90 and 130 give breaks
    // at A40 and A90. With a single client there is no break.
    for (size_t i = 0; i + 1 < FPageBreakRows.size(); ++i)
        Sheet->HPageBreaks().Add(Sheet->Range("A" + IntToStr(FPageBreakRows[i])));
    // The markers in column A have served the format handler and are not meant to be seen.
    Sheet->Range("A:A").Clear();
    TEXLReportBand* summary = GetBandOfType(xlrbtSummary, 1);
    if (!FShowSigners && summary != nullptr) {
        // Template rows are translated to result rows through the summary band. The signers stand
        // below the service line, so deleting their rows does not move the row that OutTotals gets
        // further down.
        const int r1 = GetRowInReport(GetRangeFirstRow(kSignerRows), summary, 1);
        const int r2 = GetRowInReport(GetRangeLastRow(kSignerRows), summary, 1);
        if (r1 > 0 && r2 >= r1)
            Sheet->Range(GetRangeFirstColStr(kSignerRows) + IntToStr(r1) + ":" + GetRangeLastColStr(kSignerRows) +
                         IntToStr(r2))
                .EntireRow()
                .Delete();
    }
    // The service line exists if the summary was asked for, has records, and the band still
    // reaches up to row 288.
    if (FServiceSummary && summary != nullptr && !DS_2->IsEmpty() && summary->TopRow() <= kSummaryServiceRow) {
        std::string templRange;
        // The range follows the columns that are left: L to Q without the optional ones, one more
        // for the POS price or the percentage, and up to S with both.
        if (FOnlyAmount)
            templRange = "L288:M288";
        else if (FShowPOSPrice && FShowPercentComp)
            templRange = "L288:S288";
        else if (FShowPOSPrice || FShowPercentComp)
            templRange = "L288:R288";
        else
            templRange = "L288:Q288";
        const int r = GetRowInReport(kSummaryServiceRow, summary, 1);
        if (r > 0)
            OutTotals(DS_2, GetRangeFirstColStr(templRange) + IntToStr(r) + ":" + GetRangeLastColStr(templRange) +
                                IntToStr(r),
                      false);
    }
    if (!FUseHistoryHolder) Sheet->Range("I1").EntireColumn().SetColumnWidth(0);
}

// --- the build: cell values -------------------------------------------------------------------------------

void TEXLAmountCardBalance::DetailCellValue(TEXLReportBand* /*Band*/, int /*TRow*/, int /*ORow*/, int Col,
                                            Variant& Value) {
    // A card without transactions has a row with no date and zero figures; empty money cells keep
    // it from looking like a transaction of 0.
    if (DS->FieldByName("DATEOF")->IsNull() && Col >= DetailMoneyFirstCol && Col <= DetailMoneyLastCol)
        Value = Variant("");
}

// Called for a single cell, it looks for the group line and table position that belong to this
// template cell. A null group counts as one without lines, so all rows of its block end up blank
// and hidden.
void TEXLAmountCardBalance::WriteCurrencyLines(const std::vector<TLine>* Group, const TCurrencyLineTable& Table,
                                               const TLineBlock& Block, bool AmountOnlyVariant,
                                               std::vector<std::string>& Names, int TRow, int ORow, int Col,
                                               Variant& Value, bool PurseLines) {
    const int n = Group != nullptr ? static_cast<int>(Group->size()) : 0;
    for (int i = 0; i < n; ++i) {
        const TLine& row = (*Group)[static_cast<size_t>(i)];
        // Lines beyond the table's last one share that last line: their names are joined with " |
        // " and their figures added, so surplus purses of 10 and 5 show 15. The outer loop
        // therefore runs on after a match.
        const TCurrencyLine& line = Table[static_cast<size_t>(std::min(i, kCardBalanceLines - 1))];
        for (int j = 0; j < kCurrencyLineCells; ++j) {
            if (!line[j].Matches(Col, TRow)) continue;
            if (j == 0) {
                if (i < kCardBalanceLines - 1)
                    Value = Variant(row.Name);
                else
                    Value = Variant(VarToStr(Value) + row.Name + " | ");
                if (row.First) {
                    const std::string cell = CellName(ORow, Col, false, false);
                    // Remembers where the name of currency 1 was written; ExlRepFormatCell gives
                    // the figures beside it the cost mask. The search keeps a cell from being
                    // listed twice.
                    if (std::find(Names.begin(), Names.end(), cell) == Names.end()) Names.push_back(cell);
                }
            } else {
                // quantities only: P1 to P4, then P8 and P9 in positions 5 and 6; the rest stays
                int field = j;
                // The quantity layout has six figures, the last two of them P8 and P9. Cells
                // further on keep the template's content.
                if (AmountOnlyVariant) {
                    if (j > 6) break;
                    if (j == 5) field = 8;
                    if (j == 6) field = 9;
                }
                const double v = row.Values[static_cast<size_t>(field)];
                if (i < kCardBalanceLines - 1)
                    Value = Variant(v);
                else
                    Value = Variant(NumberOf(Value) + v);
                // the cost before discount is money whatever the purse counts in, the unconfirmed
                // online amount counts in the purse's units (currency 1 gets its cost places from
                // its own line rule); applied when the row's cells are formatted
                if (PurseLines && !AmountOnlyVariant && j == 10) FPendingFormats[ORow].emplace_back(Col, 3);
                if (PurseLines && !AmountOnlyVariant && j == 11 && !row.First) FPendingFormats[ORow].emplace_back(Col, 1);
                // the account lines' last two figures count in the account's units
                if (!PurseLines && j >= 10 && !row.First) FPendingFormats[ORow].emplace_back(Col, 1);
            }
            break;
        }
    }
    // Blanks the lines no currency has filled. With a first row of 45, a step of 5 and two
    // currencies this starts at row 55. A full block puts the start beyond its last row, so
    // nothing is blanked. The flag makes HideFlaggedRow set the row's height to 0.
    if (TRow >= Block.FirstRow + Block.Step * n && TRow <= Block.LastRow) {
        Value = Variant("");
        if (Col == 1) FlagRow(ORow);
    }
}

void TEXLAmountCardBalance::WriteHolderTotals(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col, Variant& Value) {
    // The current DS row tells which holder the footer belongs to. OWNER matches the key's Holder
    // part, because AddCardTotals copied it from there.
    auto g = FHolderGroups.find(Key({Text(DS, "ID_CLIENT"), Text(DS, "OWNER")}));
    WriteCurrencyLines(g != FHolderGroups.end() ? &g->second : nullptr, HolderCurrencyCells(), HolderCurrencyLines,
                       FOnlyAmount, FHolderCurrency1Cells, TRow, ORow, Col, Value, true);
}

void TEXLAmountCardBalance::WriteClientFooter(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col, Variant& Value) {
    auto g = FAllCardGroups.find(Key({Text(DS, "ID_CLIENT")}));
    WriteCurrencyLines(g != FAllCardGroups.end() ? &g->second : nullptr, AllCardCurrencyCells(), AllCardCurrencyLines,
                       FOnlyAmount, FCardCurrency1Cells, TRow, ORow, Col, Value, true);
}

void TEXLAmountCardBalance::WriteClientTotalLines(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col,
                                                  Variant& Value) {
    // Client totals have no short form: the quantity option is passed as false, so all their
    // positions are written.
    auto g = FClientGroups.find(Key({Text(DS, "ID_CLIENT")}));
    WriteCurrencyLines(g != FClientGroups.end() ? &g->second : nullptr, ClientTotalCurrencyCells(), ClientTotalLines,
                       false, FClientCurrency1Cells, TRow, ORow, Col, Value);
}

void TEXLAmountCardBalance::WriteServiceLines(const std::vector<TLine>* Group, const TServiceLineTable& Table,
                                              const TLineBlock& Block, std::vector<std::string>& Names, int TRow,
                                              int ORow, int Col, Variant& Value) {
    // Cells outside the block or left of the name column are left as they are, which also spares
    // them the search through the group.
    if (TRow < Block.FirstRow || TRow > Block.LastRow || Col < Table[0][0].Col) return;
    const int n = Group != nullptr ? static_cast<int>(Group->size()) : 0;
    for (int i = 0; i < n; ++i) {
        const TLine& row = (*Group)[static_cast<size_t>(i)];
        const TServiceLine& line = Table[static_cast<size_t>(std::min(i, kCardBalanceLines - 1))];
        const bool appended = i >= kCardBalanceLines - 1;
        for (int j = 0; j < kServiceLineCells; ++j) {
            if (!line[j].Matches(Col, TRow)) continue;
            // A quantity report shows the name and the quantity of a service; its money positions
            // are not written.
            if (j >= 2 && FOnlyAmount) break;
            if (j == 0) {
                // Surplus services share the last line, one text line each: three of them give
                // "A\nB\nC\n". AdjustLineHeight counts these line feeds to make the row high
                // enough.
                Value = appended ? Variant(VarToStr(Value) + row.Name + "\n") : Variant(row.Name);
                if (row.First) {
                    const std::string cell = CellName(ORow, Col, false, false);
                    if (std::find(Names.begin(), Names.end(), cell) == Names.end()) Names.push_back(cell);
                }
            } else {
                const double v = row.Values[static_cast<size_t>(j)];
                if (!appended) {
                    // a number the client sums, as the spreadsheet reads the number text in
                    Value = Variant(v);
                } else {
                    // A cell with several figures is text and cannot have a number format, so the
                    // mask is applied to each figure here: quantities take kind 1, money and the
                    // quantity of service 1 kind 3.
                    const uint8_t kind = j == 1 && row.Id != "1" ? 1 : 3;
                    Value = Variant(VarToStr(Value) + FormatFloatMask(GetFloatMask(kind), v) + "\n");
                }
            }
            break;
        }
    }
    if (TRow >= Block.FirstRow + n && TRow <= Block.LastRow) {
        Value = Variant("");
        // Column 1 has already returned above, so the flag is set from whichever cell gets here;
        // setting it again does no harm.
        FlagRow(ORow);
    }
}

void TEXLAmountCardBalance::WriteServiceTotals(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col,
                                               Variant& Value) {
    auto g = FCardServiceGroups.find(Key({Text(DS, "ID_CLIENT"), Text(DS, "GRAF_NUM"), Text(DS, "ID_CURRENCY")}));
    const std::vector<TLine>* group = g != FCardServiceGroups.end() ? &g->second : nullptr;
    // The heading of the service block keeps its template text when the card has service lines,
    // and is emptied and hidden with the block when it has none.
    if (CardServiceHeaderCell.Matches(Col, TRow)) {
        if (group == nullptr) {
            Value = Variant("");
            FlagRow(ORow);
        }
        return;
    }
    WriteServiceLines(group, FCardServiceCells, CardServiceLines, FCardService1Cells, TRow, ORow, Col, Value);
}

void TEXLAmountCardBalance::WriteClientServiceTotals(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col,
                                                     Variant& Value) {
    auto g = FClientServiceGroups.find(Key({Text(DS, "ID_CLIENT")}));
    // There is no heading cell to look after here, so the lines are written directly.
    WriteServiceLines(g != FClientServiceGroups.end() ? &g->second : nullptr, FClientServiceCells, ClientServiceLines,
                      FAllCardService1Cells, TRow, ORow, Col, Value);
}

void TEXLAmountCardBalance::WriteSchemeCurrencyTotals(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col,
                                                      Variant& Value) {
    const int client = Int(DS, "ID_CLIENT"), currency = Int(DS, "ID_CURRENCY");
    const std::string card = Text(DS, "GRAF_NUM");
    // The footer has a separate block for scheme 1 and for scheme 0. They are looked up on their
    // own, so a card may show one, both or neither.
    auto s1 = FSchemeTotals.find({client, card, 1, currency});
    if (s1 != FSchemeTotals.end()) {
        const TSchemeCells& cells = CardScheme1Cells();
        for (int j = 0; j < 12; ++j) {
            if (!cells[j].Matches(Col, TRow)) continue;
            // In full reports position j shows P(j+1). Quantity reports have P1 to P4 in the first
            // four positions and P8 and P9 in the next two, which are entries 7 and 8 of the
            // array.
            if (!FOnlyAmount)
                Value = Variant(s1->second[static_cast<size_t>(j)]);
            else if (j <= 3)
                Value = Variant(s1->second[static_cast<size_t>(j)]);
            else if (j == 4 || j == 5)
                Value = Variant(s1->second[static_cast<size_t>(j == 4 ? 7 : 8)]);
            break;
        }
    } else if (std::find(CardScheme1Rows.begin(), CardScheme1Rows.end(), TRow) != CardScheme1Rows.end() ||
               TRow == CardScheme1Cells()[11].Row) {
        // the row of the purse amount belongs to the scheme-1 block as well: without the block
        // its label would stand alone
        Value = Variant("");
        if (Col == 1) FlagRow(ORow);
    }
    auto s0 = FSchemeTotals.find({client, card, 0, currency});
    if (s0 != FSchemeTotals.end()) {
        const TSchemeCells& cells = CardScheme0Cells();
        // positions 0, 1, 2 and 7: P4, P5, P6 and P11
        static const int fields[12] = {3, 4, 5, -1, -1, -1, -1, 10, -1, -1, -1, -1};
        for (int j = 0; j < 12; ++j) {
            if (!cells[j].Matches(Col, TRow)) continue;
            // A quantity report shows just P4 in this block; positions marked -1 keep the
            // template's content.
            if (fields[j] >= 0 && (!FOnlyAmount || j == 0)) Value = Variant(s0->second[static_cast<size_t>(fields[j])]);
            break;
        }
    } else if (std::find(CardScheme0Rows.begin(), CardScheme0Rows.end(), TRow) != CardScheme0Rows.end()) {
        Value = Variant("");
        if (Col == 1) FlagRow(ORow);
    }
}

// --- the build: format handlers -----------------------------------------------------------------------

void TEXLAmountCardBalance::HideFlaggedRow(TEXLReportBand* /*Band*/, int /*TRow*/, int ORow, int Col,
                                           TWorksheet* Sheet, const Variant& /*Value*/) {
    // Done once per row, at column 1. The row stays in the sheet with height 0, so row numbers
    // recorded elsewhere remain right.
    if (Col == 1 && RowFlagged(ORow)) Sheet->Range("A" + IntToStr(ORow)).EntireRow().SetRowHeight(0);
}

// The last service line holds every service from the sixteenth on, one text line each: its height
// follows the lines of the service name cell.
void TEXLAmountCardBalance::AdjustLineHeight(int ORow, TWorksheet* Sheet) {
    const int nameCol = FCardServiceCells[0][0].Col;
    // The cell's text is read after checking that the cell exists; a missing one counts as no
    // lines.
    const TCell* cell = Sheet->FindCell(ORow, nameCol);
    const int lines = cell != nullptr ? CountLineFeeds(Sheet->Cells(ORow, nameCol).Text()) : 0;
    TRange row = Sheet->Range("A" + IntToStr(ORow)).EntireRow();
    const double h = row.RowHeight();
    // Three lines make the row three times as high, and no lines leave its height unchanged. A row
    // already hidden has height 0 and stays hidden.
    row.SetRowHeight(h * std::max(1, lines));
}

void TEXLAmountCardBalance::AdjustServiceLineHeight(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col,
                                                    TWorksheet* Sheet, const Variant& /*Value*/) {
    // Column 11 makes this happen once per row; running for every cell, it would multiply the
    // height again and again.
    if (Col == 11 && TRow == CardServiceLines.LastRow) AdjustLineHeight(ORow, Sheet);
}

void TEXLAmountCardBalance::AdjustClientServiceLineHeight(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col,
                                                          TWorksheet* Sheet, const Variant& /*Value*/) {
    if (Col == 11 && TRow == ClientServiceLines.LastRow) AdjustLineHeight(ORow, Sheet);
}

void TEXLAmountCardBalance::RecordClientPageBreak(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col,
                                                  TWorksheet* /*Sheet*/, const Variant& /*Value*/) {
    // Records the result row of the footer's last template row, whose number depends on the range
    // chosen in Prepare. The breaks themselves are placed after the build, when it is known which
    // client is the last.
    if (Col == 1 && TRow == FClientFooterLastRow) FPageBreakRows.push_back(ORow);
}
