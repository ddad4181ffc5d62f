/*
 * Builds the lines of fixed-price batches in DS from the rows of ospBalanceFP, then drops those
 * that are used up. FillData reads the rows in order and turns each into a new batch line, an
 * addition to an existing line, or a link line naming the batch a remainder moved to. LINK_GUID
 * identifies a batch and LINK on a link line holds the target's LINK_GUID, which
 * RemoveUsedUpBatches follows backwards. The helpers move the cursors of DS and of the query, so
 * the order of reads, moves and writes matters throughout.
 */
#include "reports/uEXLBalanceFP.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLBalanceFP, TEXLBaseAmountRep,
                    TClassBuilder<TEXLBalanceFP>(m).Method("exlrptMainBeforeBuild",
                                                           &TEXLBalanceFP::exlrptMainBeforeBuild);)

namespace {

// A null amount counts as zero here and in Num, so the sums below need no null checks.
Currency Cur(TField* F) { return F->IsNull() ? Currency{} : F->AsCurrency(); }
// Sums are taken on the scaled integers, so they stay exact and a test for a zero remainder is
// reliable.
Currency Plus(Currency A, Currency B) { return Currency{A.Scaled + B.Scaled}; }
Currency Minus(Currency A, Currency B) { return Currency{A.Scaled - B.Scaled}; }
// The result is the scaled integer, not a Currency, so compare it only with another Abs result.
int64_t Abs(Currency A) { return A.Scaled < 0 ? -A.Scaled : A.Scaled; }
double Num(TField* F) { return F->IsNull() ? 0.0 : F->AsFloat(); }

// The first record, from the first on, that the test accepts; false leaves the data set at its end.
template <class TTest>
bool FindFirst(TDataSet* DS, TTest Test) {
    // On success the cursor stays on the match, and callers edit or read that record straight
    // away.
    for (DS->First(); !DS->Eof(); DS->Next())
        if (Test()) return true;
    return false;
}

}  // namespace

void TEXLBalanceFP::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospBalanceFP = ResourceComponent<TOraStoredProc>("ospBalanceFP");
    ospGetClientBalance = ResourceComponent<TOraStoredProc>("ospGetClientBalance");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLBalanceFP::Init() {
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("BalanceFP");
}

void TEXLBalanceFP::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgTotals, lgPricing, lgBalance, lgAccounting, lgSignatures});
}

TCustomOraQuery* TEXLBalanceFP::GetWorkQuery() { return ospBalanceFP; }

void TEXLBalanceFP::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("P_DATE_OF")->SetAsDateTime(DateOf);
    AddFieldToDict("Date", DateTimeToStr(DateOf));
}

// Runs the procedure for one day, DateOf being both start and end of the period, and returns its
// output parameter P_AMOUNT_ON_END.
Currency TEXLBalanceFP::GetClientBalance(int ClientID, int BalanceType) {
    TOraStoredProc* p = ospGetClientBalance;
    p->Close();
    p->ParamByName("P_CLIENT_ID")->SetAsInteger(ClientID);
    p->ParamByName("P_WHO")->SetAsInteger(ClientKind);
    p->ParamByName("P_BEGIN_DATE")->SetAsDateTime(DateOf);
    p->ParamByName("P_END_DATE")->SetAsDateTime(DateOf);
    p->ParamByName("P_SERVICE_ID")->SetAsInteger(1);
    p->ParamByName("P_BALANCE_TYPE")->SetAsInteger(BalanceType);
    p->ParamByName("P_ONLY_ACCOUNT")->SetAsInteger(0);
    p->ParamByName("P_IS_PROCESSING")->SetAsInteger(0);
    p->ExecProc();
    return p->ParamByName("P_AMOUNT_ON_END")->AsCurrency();
}

void TEXLBalanceFP::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    // Fetched once per client, then written to new batch lines only; link lines leave the field
    // unset.
    const Currency balance = GetClientBalance(Item->Key[0].AsInteger(), 1);
    TCustomOraQuery* q = GetWorkQuery();
    auto field = [q](const char* Name) { return q->FieldByName(Name); };
    auto guid = [&] { return field("LINK_GUID")->AsString(); };
    auto kind = [&] { return field("TYPE_RECORD")->AsInteger(); };
    // the line of the batch, or the record the data set stands on when there is none yet
    auto positionOn = [this](const std::string& Guid) { DS->Locate("LINK_GUID", Variant(Guid)); };

    q->First();
    while (!q->Eof()) {
        // The look-ahead below moves the query, so the row number is kept and both outcomes return
        // to it.
        const int here = q->RecNo();
        bool linked = false;
        // Only a row of type 2 with a row after it can be a move; checking the count first keeps
        // the look-ahead from running past the end.
        if (kind() == 2 && q->RecordCount() > here) {
            const Currency s = Cur(field("SUMMA"));
            positionOn(guid());
            const Currency positioned = DS->IsEmpty() ? Currency{} : Cur(DS->FieldByName("SUM"));
            q->Next();
            // Example: the batch line has SUM 500, this row has SUMMA -500 and the next row is of
            // type 1 with SUMMA 500. The absolute sums match and 500 + -500 is 0, so the row
            // becomes a link line with SUM -500. If the batch still held 600, the row would be
            // added to it as usual.
            if (kind() == 1 && Abs(Cur(field("SUMMA"))) == Abs(s) && Plus(positioned, s).Scaled == 0) {
                // the remainder moved to the batch of the next row: a link line pointing there
                const std::string g2 = guid();
                // The target's GUID has to be read before going back. From here on the fields are
                // again those of the type 2 row, and the next row gets its own normal turn in the
                // loop.
                q->SetRecNo(here);
                DS->Append();
                DS->FieldByName("CLN_ID")->SetAsFloat(Item->GetID());
                DS->FieldByName("CLN_NAME")->SetAsString(Item->Name);
                DS->FieldByName("LINK_GUID")->SetAsString(guid());
                DS->FieldByName("SERVICE_ID")->SetValue(field("SERVICE_ID")->Value());
                DS->FieldByName("SERVICE_NAME")->SetAsString(field("SERVICE_NAME")->AsString());
                DS->FieldByName("DATE_RECORD")->SetValue(field("DATE_TRN")->Value());
                DS->FieldByName("PRICE")->SetValue(field("PRICE")->Value());
                DS->FieldByName("AMOUNT")->SetValue(field("AMOUNT")->Value());
                DS->FieldByName("SUMMA")->SetAsCurrency(s);
                DS->FieldByName("SUM")->SetAsCurrency(s);
                DS->FieldByName("LINK")->SetAsString(g2);
                DS->Post();
                linked = true;
            } else {
                q->SetRecNo(here);
            }
        }
        if (!linked) {
            // The test compares the DS record under the cursor with the current query row; a match
            // leaves DS on the line to be edited.
            if (FindFirst(DS, [&] { return DS->FieldByName("LINK_GUID")->AsString() == guid(); })) {
                const double amount = Num(field("AMOUNT"));
                const Currency summa = Cur(field("SUMMA"));
                DS->Edit();
                // The row's values are added to both the bought and the remaining figures, while
                // REALIZ stays as it was. A row with SUMMA -200 takes a SUM of 700 down to 500.
                DS->FieldByName("AMOUNT")->SetAsFloat(Num(DS->FieldByName("AMOUNT")) + amount);
                DS->FieldByName("SUMMA")->SetAsCurrency(Plus(Cur(DS->FieldByName("SUMMA")), summa));
                DS->FieldByName("AMOUNT_END")->SetAsFloat(Num(DS->FieldByName("AMOUNT_END")) + amount);
                DS->FieldByName("SUM_END")->SetAsCurrency(Plus(Cur(DS->FieldByName("SUM_END")), summa));
                DS->FieldByName("SUM")->SetAsCurrency(Plus(Cur(DS->FieldByName("SUM")), summa));
                DS->Post();
            } else {
                const Currency summa = Cur(field("SUMMA"));
                const Currency realizSumm = Cur(field("REALIZ_SUMM"));
                DS->Append();
                DS->FieldByName("CLN_ID")->SetAsFloat(Item->GetID());
                DS->FieldByName("CLN_NAME")->SetAsString(Item->Name);
                DS->FieldByName("LINK_GUID")->SetAsString(guid());
                DS->FieldByName("SERVICE_ID")->SetValue(field("SERVICE_ID")->Value());
                DS->FieldByName("SERVICE_NAME")->SetAsString(field("SERVICE_NAME")->AsString());
                DS->FieldByName("DATE_RECORD")->SetValue(field("DATE_RECORD")->Value());
                DS->FieldByName("PRICE")->SetValue(field("PRICE")->Value());
                DS->FieldByName("AMOUNT")->SetValue(field("AMOUNT")->Value());
                DS->FieldByName("SUMMA")->SetAsCurrency(summa);
                DS->FieldByName("REALIZ")->SetValue(field("REALIZ")->Value());
                // What remains is bought minus realised: AMOUNT 1000 and REALIZ 400 give
                // AMOUNT_END 600. SUM starts equal to SUM_END, and it is SUM that decides later
                // whether the batch is used up.
                DS->FieldByName("AMOUNT_END")->SetAsFloat(Num(field("AMOUNT")) - Num(field("REALIZ")));
                DS->FieldByName("SUM_END")->SetAsCurrency(Minus(summa, realizSumm));
                DS->FieldByName("SUM")->SetAsCurrency(Minus(summa, realizSumm));
                DS->FieldByName("balance")->SetAsCurrency(balance);
                DS->Post();
            }
        }
        q->Next();
    }
    // This has to wait for the last row, because a later row can still bring a SUM to zero or away
    // from it.
    RemoveUsedUpBatches();
}

// Each round removes one line with SUM 0 and follows the links back from it, until a full scan
// finds no such line. With A moved into B and B moved into C, a used-up C takes B's lines along,
// and then A's.
void TEXLBalanceFP::RemoveUsedUpBatches() {
    auto guidOf = [this] { return DS->FieldByName("LINK_GUID")->AsString(); };
    for (;;) {
        // the last line used up to a remaining sum of 0
        int last = 0;
        // Record numbers start at 1, so 0 can mean that nothing was found. The scan is repeated in
        // each round because deletions shift the numbers.
        for (DS->First(); !DS->Eof(); DS->Next())
            if (Cur(DS->FieldByName("SUM")).Scaled == 0) last = DS->RecNo();
        if (last == 0) break;
        DS->SetRecNo(last);
        // The GUID is copied before the deletion, after which the cursor no longer stands on this
        // line.
        std::string g = guidOf();
        DS->Delete();
        // the batches moved into it go with it, and those moved into them
        while (FindFirst(DS, [&] { return DS->FieldByName("LINK")->AsString() == g; })) {
            // The test captures g by reference, so the next search looks for links to the batch
            // just found. That batch's own lines, the link line among them, are deleted below, so
            // DS shrinks each time and the loop ends.
            g = guidOf();
            DS->First();
            // After a deletion the following record moves into place, so the cursor advances only
            // when nothing was deleted; otherwise a line would be skipped.
            while (!DS->Eof()) {
                if (guidOf() == g)
                    DS->Delete();
                else
                    DS->Next();
            }
        }
    }
    DS->First();
}

// The cell addresses are fixed, so a change to the sheet layout in rows 10, 12 or 13 needs a
// matching change here.
void TEXLBalanceFP::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("E12;H12;I12"), Variant(), 1);
    SetRangeNumberFormat(Variant("F12"), Variant(), 2);
    SetRangeNumberFormat(Variant("J10;G12;J12;J13"), Variant(), 3);
}
