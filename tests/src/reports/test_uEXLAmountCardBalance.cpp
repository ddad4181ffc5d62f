// The card turnover report: the transaction rows and cards without transactions against the demo
// tables, the card, currency, holder, client and service totals, the balance bracket of the session
// switch, the layout tables and the sheet each option vector gives.

#include "ReportsFixture.h"

#include "reports/uEXLAmountCardBalance.h"
#include "reports/uEXLAmountCardBalance_CellParam.h"

#include "ComUnits/uItemID.h"
#include "excel/Address.h"
#include "FormReposit/uEXLOperation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace {

// A number of one row of SQL over the demo tables with the period bound as :PB and :PE.
double Sql(TOraSession* Session, const std::string& Text, TDateTime Begin, TDateTime End) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText(Text);
    // The period bounds are bound when the text names them, so a query may use both, one or
    // neither.
    if (TParam* p = q->FindParam("PB")) p->SetAsDateTime(Begin);
    if (TParam* p = q->FindParam("PE")) p->SetAsDateTime(End);
    q->Open();
    // A result without a row counts as 0, so the caller cannot tell it from a real zero.
    return q->Eof() ? 0 : q->Fields().Fields(0)->AsFloat();
}

// Reads the switch through the same session the report uses. A missing row gives "<unset>" and not
// "0", so a test that expects "0" also proves that the switch has been written.
std::string SessionSwitch(TOraSession* Session) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText("SELECT value FROM ora_session_var WHERE package = 'CARD_BALANCE_PACK' "
                      "AND name = 'P_IS_AMOUNT_CARD_BALANCE'");
    q->Open();
    return q->Eof() ? std::string("<unset>") : q->Fields().Fields(0)->AsString();
}

// The purse value of a transaction as the card balance counts it.
const char* const kPurseValue = "CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END";

// Rep is a plain pointer, while Intf holds the interface reference to the same report. Tests that
// build several reports reset Intf at the end of each pass and call Make again, which sets both
// members; options go on Rep between Make and Prepare.
class CardTurnoverTest : public ReportsTest {
protected:
    TEXLAmountCardBalance* Rep = nullptr;
    std::unique_ptr<IEXLReportDMPtr> Intf;

    TEXLAmountCardBalance* Make() {
        Rep = Create<TEXLAmountCardBalance>();
        Intf = std::make_unique<IEXLReportDMPtr>(Rep);
        return Rep;
    }
    // Binds the period of the test base, so a figure worked out here in SQL covers the same days
    // as the report's own.
    double Q(const std::string& Text) { return Sql(Session, Text, PeriodBegin(), PeriodEnd()); }
};

}  // namespace

TEST_F(CardTurnoverTest, TransactionRowsAreTheClientsTransactionsOfThePeriod) {
    Mark(1, {101, 104});
    Make();
    Prepare(Rep, 1);
    for (int client : {101, 104}) {
        SCOPED_TRACE(client);
        // Starts at FROM and ends inside the WHERE clause, so each check can put its own select
        // list in front and add further conditions with AND behind.
        const std::string where = " FROM KV.trn t JOIN KV.operation_type ot ON ot.id = t.id_operation WHERE t.who = 1 "
                                  "AND t.client_id = " + std::to_string(client) + " AND t.dateof BETWEEN :PB AND :PE";
        int rows = 0, group1 = 0;
        double amount = 0, after = 0, discont = 0;
        for (Rep->DS->First(); !Rep->DS->Eof(); Rep->DS->Next()) {
            // The data set holds the rows of both marked clients together, so the sums of one pass
            // must leave out the other client.
            if (Rep->DS->FieldByName("ID_CLIENT")->AsInteger() != client) continue;
            ++rows;
            amount += Rep->DS->FieldByName("AMOUNT")->AsFloat();
            after += Rep->DS->FieldByName("AFTER_SUMPRICE")->AsFloat();
            discont += Rep->DS->FieldByName("DISCONT")->AsFloat();
            const int op = Rep->DS->FieldByName("ID_OPERATION")->AsInteger();
            // Operations 11, 24 and 25 form group 1 and the others group 0. Operation 12, for
            // example, gives 0 here, and its amount must be negative below.
            EXPECT_EQ(Rep->DS->FieldByName("GroupOperation")->AsInteger(), op == 11 || op == 24 || op == 25 ? 1 : 0);
            EXPECT_EQ(Rep->DS->FieldByName("NAME_WITHOUT_NUM")->AsString(), "0");
            EXPECT_TRUE(Rep->DS->FieldByName("CLIENT_CONTRACT")->AsString().empty());
            if (op == 12) {
                EXPECT_LT(Rep->DS->FieldByName("AMOUNT")->AsFloat(), 0);
            }
            group1 += Rep->DS->FieldByName("GroupOperation")->AsInteger();
        }
        EXPECT_EQ(rows, static_cast<int>(Q("SELECT count(*)" + where)));
        EXPECT_EQ(group1, static_cast<int>(Q("SELECT count(*)" + where + " AND t.id_operation IN (11, 24, 25)")));
        // The report shows a movement with the sign opposite to its effect on the purse. With mark
        // -1 an amount of 10 appears as 10, with mark 1 as -10. The tolerance absorbs the
        // different order in which the two sides add their floating-point values.
        EXPECT_NEAR(amount, Q("SELECT sum(-ot.mark * t.amount)" + where), 1e-6);
        EXPECT_NEAR(after, Q("SELECT sum(-ot.mark * t.after_sumprice)" + where), 1e-6);
        EXPECT_NEAR(discont, Q("SELECT sum(-ot.mark * t.discont)" + where), 1e-6);
    }
    EXPECT_TRUE(Rep->FHasDiscount);
    // the service summary of the run: one row per service pair, summed over both clients
    const double services = Q("SELECT count(DISTINCT t.service_id) FROM KV.trn t WHERE t.who = 1 AND t.client_id IN (101, 104) "
                              "AND t.dateof BETWEEN :PB AND :PE");
    EXPECT_EQ(Rep->DS_2->RecordCount(), static_cast<int>(services));
    // Locate also moves the data set to the row of service 3, which the next check reads; without
    // a match the test has to stop here.
    ASSERT_TRUE(Rep->DS_2->Locate("ID_SERVICE", "3"));
    EXPECT_NEAR(Rep->DS_2->FieldByName("AMOUNT")->AsFloat(),
                Q("SELECT sum(-ot.mark * t.amount) FROM KV.trn t JOIN KV.operation_type ot ON ot.id = t.id_operation "
                  "WHERE t.who = 1 AND t.client_id IN (101, 104) AND t.service_id = 3 AND t.dateof BETWEEN :PB AND :PE"),
                1e-6);
}

TEST_F(CardTurnoverTest, CardTotalsFollowThePursesAndTheirSchemes) {
    Mark(1, {101});
    Make();
    Prepare(Rep, 1);
    TClientDataSet* one = Rep->DS_OneCardItog;
    // one record per card, purse currency and scheme of the client's rows
    const double purses = Q("SELECT count(*) FROM (SELECT DISTINCT card_id, currency_id, scheme_id FROM KV.trn "
                            "WHERE client_id = 101 AND who = 1 AND dateof BETWEEN :PB AND :PE)");
    EXPECT_EQ(one->RecordCount(), static_cast<int>(purses));
    // card 1002 uses its diesel purse currency on the base and the card-rest scheme
    std::map<int, double> endBalance;
    for (one->First(); !one->Eof(); one->Next()) {
        if (one->FieldByName("Graf_Num")->AsString() != "7826010002" || one->FieldByName("ID_Currency")->AsInteger() != 5)
            continue;
        const int scheme = one->FieldByName("ID_Scheme")->AsInteger();
        endBalance[scheme] = one->FieldByName("P7")->AsFloat();
        const std::string purse = "t.card_id = 1002 AND t.currency_id = 5 AND t.scheme_id = " + std::to_string(scheme);
        // The closing balance is worked back from the present one: the purse balance less the
        // signed movements after the period end. With 100 now, and 30 added and 10 taken since,
        // the result is 100 - (30 - 10) = 80. The coalesce calls give 0 for a purse without a row
        // or without later movements.
        EXPECT_NEAR(one->FieldByName("P7")->AsFloat(),
                    Q("SELECT coalesce((SELECT balance FROM KV.purse WHERE card_id = 1002 AND currency_id = 5 AND scheme_id = " +
                      std::to_string(scheme) + "), 0) - coalesce((SELECT sum(ot.mark * t.amount) FROM KV.trn t JOIN "
                      "KV.operation_type ot ON ot.id = t.id_operation WHERE " + purse + " AND t.dateof > :PE), 0)"),
                    1e-6);
        // P4 takes the operations 11, 24 and 25 of the period in the purse's own units; P11 below
        // is the same sum limited to online state 2.
        EXPECT_NEAR(one->FieldByName("P4")->AsFloat(),
                    Q("SELECT sum(t.amount) FROM KV.trn t WHERE " + purse +
                      " AND t.id_operation IN (11, 24, 25) AND t.dateof BETWEEN :PB AND :PE"),
                    1e-6);
        EXPECT_NEAR(one->FieldByName("P11")->AsFloat(),
                    Q("SELECT coalesce(sum(t.amount), 0) FROM KV.trn t WHERE " + purse +
                      " AND t.online_state = 2 AND t.id_operation IN (11, 24, 25) AND t.dateof BETWEEN :PB AND :PE"),
                    1e-6);
    }
    // Without this size check the loop above could match no record at all and still pass. Each
    // count below is 0 or 1, so a sum of 2 means that both schemes, 1 and 7, were found.
    ASSERT_EQ(endBalance.size(), 2u);
    EXPECT_EQ(endBalance.count(1) + endBalance.count(7), 2u);
    // the currency total adds up every card's purse of that currency, both schemes included
    double p7 = 0;
    for (one->First(); !one->Eof(); one->Next())
        if (one->FieldByName("ID_Currency")->AsInteger() == 5) p7 += one->FieldByName("P7")->AsFloat();
    // The key values must stand in the order of the field names: client first, then currency.
    ASSERT_TRUE(Rep->DS_AllCardItog->Locate("ID_CLIENT;ID_Currency", VarArrayOf({101, 5})));
    EXPECT_NEAR(Rep->DS_AllCardItog->FieldByName("P7")->AsFloat(), p7, 1e-6);
    // the rouble purses count the cost after discount
    ASSERT_TRUE(Rep->DS_AllCardItog->Locate("ID_CLIENT;ID_Currency", VarArrayOf({101, 1})));
    // The condition holds currency 1 fixed, so the CASE takes its first branch and sums
    // after_sumprice instead of the amount.
    EXPECT_NEAR(Rep->DS_AllCardItog->FieldByName("P4")->AsFloat(),
                Q(std::string("SELECT sum(") + kPurseValue + ") FROM KV.trn t WHERE t.client_id = 101 AND t.who = 1 "
                  "AND t.currency_id = 1 AND t.id_operation IN (11, 24, 25) AND t.dateof BETWEEN :PB AND :PE"),
                1e-6);
    EXPECT_EQ(Rep->FCardCurrency1, "Рубли");
    // the switch of the balance bracket is reset after every call
    EXPECT_EQ(SessionSwitch(Session), "0");
}

TEST_F(CardTurnoverTest, MarkZeroNegatesTheMovementsButNotTheCounts) {
    Mark(1, {101});
    std::map<std::pair<std::string, int>, std::array<double, 12>> plain;
    // The order matters: the pass with mark 1 fills the map and the pass with mark 0 is compared
    // with it. The at() call further down throws if the second pass brings a purse the first one
    // did not have.
    for (int mark : {1, 0}) {
        SCOPED_TRACE(mark);
        Make();
        Rep->PARAM_PACK->SetVariable("MARK", mark);
        Prepare(Rep, 1);
        TClientDataSet* one = Rep->DS_OneCardItog;
        for (one->First(); !one->Eof(); one->Next()) {
            // Currency and scheme are packed into one number: currency 5 with scheme 7 gives 57.
            // That stays unique only while scheme ids are below 10.
            const auto key = std::make_pair(one->FieldByName("Graf_Num")->AsString(),
                                            one->FieldByName("ID_Currency")->AsInteger() * 10 +
                                                one->FieldByName("ID_Scheme")->AsInteger());
            std::array<double, 12> p{};
            // The index runs one behind the column name: p[0] is P1 and p[11] is P12.
            for (int k = 0; k < 12; ++k) p[k] = one->FieldByName("P" + std::to_string(k + 1))->AsFloat();
            if (mark == 1) {
                plain[key] = p;
                continue;
            }
            const auto& q = plain.at(key);
            // These indexes are P1 to P7 and P11, the figures that change sign with the mark. P8,
            // P9, P10 and P12 in the next line are counts and stay as they are. Zero figures pass
            // too, since 0 and -0 compare equal.
            for (int k : {0, 1, 2, 3, 4, 5, 6, 10}) EXPECT_DOUBLE_EQ(p[k], -q[k]) << "P" << k + 1;
            for (int k : {7, 8, 9, 11}) EXPECT_DOUBLE_EQ(p[k], q[k]) << "P" << k + 1;
        }
        // Gives up this pass's report before Make creates the next one.
        Intf.reset();
    }
}

TEST_F(CardTurnoverTest, HoldersAreTotalledPerHolderAndCurrency) {
    Mark(1, {101});
    Make();
    // Has to be set before Prepare, which builds the holder totals compared below.
    Rep->FGroupByHolder = true;
    Prepare(Rep, 1);
    // a holder's purses of one currency make one line, whatever the number of cards
    std::map<std::pair<std::string, int>, double> expected;
    for (Rep->DS_OneCardItog->First(); !Rep->DS_OneCardItog->Eof(); Rep->DS_OneCardItog->Next())
        expected[{Rep->DS_OneCardItog->FieldByName("Holder")->AsString(),
                  Rep->DS_OneCardItog->FieldByName("ID_Currency")->AsInteger()}] +=
            Rep->DS_OneCardItog->FieldByName("P5")->AsFloat();
    EXPECT_EQ(Rep->DS_HolderItog->RecordCount(), static_cast<int>(expected.size()));
    int kuzmin = 0;
    for (Rep->DS_HolderItog->First(); !Rep->DS_HolderItog->Eof(); Rep->DS_HolderItog->Next()) {
        const std::string holder = Rep->DS_HolderItog->FieldByName("Holder")->AsString();
        const int currency = Rep->DS_HolderItog->FieldByName("ID_Currency")->AsInteger();
        // The at() call throws for a holder and currency pair that no purse record has, so an
        // extra line cannot pass unnoticed.
        EXPECT_NEAR(Rep->DS_HolderItog->FieldByName("P5")->AsFloat(), expected.at({holder, currency}), 1e-6);
        if (holder == "Кузьмин Д.А." && currency == 1) ++kuzmin;
    }
    // Counts the rouble lines of one holder: separate lines for each card or scheme would give
    // more than one.
    EXPECT_EQ(kuzmin, 1);
}

TEST_F(CardTurnoverTest, CardsWithoutTransactionsByTheirBalances) {
    Mark(1, {101});
    // One run without and one with zero balances. Card 1003 may appear only in the second, while
    // card 1004 is expected in both.
    struct TCase {
        bool ShowNull;
        bool Card1003;  // its purse stands at 0 throughout
    };
    for (const TCase c : {TCase{false, false}, TCase{true, true}}) {
        SCOPED_TRACE(c.ShowNull);
        Make();
        Rep->FCardsNotTrn = true;
        Rep->FShowNullBalances = c.ShowNull;
        Prepare(Rep, 1);
        std::set<std::string> cards;
        for (Rep->DS->First(); !Rep->DS->Eof(); Rep->DS->Next()) {
            // A row that stands for a card without transactions has no date. Rows with a date are
            // real transactions and are passed over.
            if (!Rep->DS->FieldByName("DATEOF")->IsNull()) continue;
            cards.insert(Rep->DS->FieldByName("GRAF_NUM")->AsString());
            EXPECT_EQ(Rep->DS->FieldByName("ID_SERVICE")->AsString(), "0");
            EXPECT_EQ(Rep->DS->FieldByName("AMOUNT")->AsFloat(), 0);
            EXPECT_EQ(Rep->DS->FieldByName("GroupOperation")->AsInteger(), 0);
            EXPECT_TRUE(Rep->DS->FieldByName("SCHEME")->AsString().empty());
        }
        EXPECT_EQ(cards.count("7826010003") == 1, c.Card1003);
        EXPECT_EQ(cards.count("7826010004"), 1u);
        // Those rows carry service 0, and the service summary must not gain a line for it.
        EXPECT_FALSE(Rep->DS_2->Locate("ID_SERVICE", "0"));
        Intf.reset();
    }
}

TEST_F(CardTurnoverTest, ChosenCardsAreAskedForEveryClient) {
    Mark(1, {101, 104});
    Make();
    TDBItemList cards;
    cards.Add(TDBItem::CreateID(1001, "7826010001"));
    cards.Add(TDBItem::CreateID(1008, "7826040008"));
    Rep->FSelCards = true;
    // The report gets the address of this local list, so the list has to stay alive and unchanged
    // while Prepare runs.
    Rep->FCardsList = &cards;
    int opened = 0;
    Rep->SPOneCardBalance->AfterOpen = [&](TDataSet*) { ++opened; };
    Prepare(Rep, 1);
    // Two chosen cards for each of two clients make 2 * 2 = 4 openings of the balance procedure.
    EXPECT_EQ(opened, 4);
    std::set<int> seen;
    for (Rep->DS->First(); !Rep->DS->Eof(); Rep->DS->Next()) seen.insert(Rep->DS->FieldByName("ID_CARD")->AsInteger());
    // The set collapses repeated rows, so this checks which cards appear and not how often.
    EXPECT_EQ(seen, (std::set<int>{1001, 1008}));
}

TEST_F(CardTurnoverTest, AFailedBalanceCallLeavesTheSessionSwitchReset) {
    Mark(1, {101});
    Make();
    BoxesExpected = true;
    Rep->FSeparateFixPrice = true;
    // The call cannot find a procedure of this name and throws from within Prepare.
    Rep->SP_Itog->SetStoredProcName("KV.CARD_BALANCE_PACK.NO_SUCH_BALANCE");
    EXPECT_ANY_THROW(Prepare(Rep, 1));
    // The expected value is "0" and not "<unset>": the switch has been written in this session and
    // does not stay on after the exception.
    EXPECT_EQ(SessionSwitch(Session), "0");
}

TEST_F(CardTurnoverTest, ServiceTotalsLeaveOutReturnedSalesAndOtherPurses) {
    Mark(1, {101});
    // Both passes expect the same figures, so grouping by holder must not change what the service
    // totals contain.
    for (const bool holders : {false, true}) {
        SCOPED_TRACE(holders);
        Make();
        Rep->FCashSRVItog = true;
        Rep->FGroupByHolder = holders;
        Prepare(Rep, 1);
        Rep->AddServiceTotals();
        // the tyre service on card 1002 was sold and returned within the period
        EXPECT_FALSE(Rep->DS_CashSrv_Itog->Locate("GRAF_NUM;ID_SERVICE", VarArrayOf({"7826010002", "11"})));
        ASSERT_TRUE(Rep->DS_CashSrv_Itog->Locate("GRAF_NUM;SERVICE", VarArrayOf({"7826010002", "Аи-92"})));
        EXPECT_NEAR(Rep->DS_CashSrv_Itog->FieldByName("AMOUNT")->AsFloat(),
                    Q("SELECT sum(amount) FROM KV.trn WHERE card_id = 1002 AND currency_id = 1 AND service_id = 2 "
                      "AND id_operation IN (11, 24, 25) AND dateof BETWEEN :PB AND :PE"),
                    1e-6);
        for (Rep->DS_CashSrv_Itog->First(); !Rep->DS_CashSrv_Itog->Eof(); Rep->DS_CashSrv_Itog->Next())
            EXPECT_EQ(Rep->DS_CashSrv_Itog->FieldByName("ID_CURRENCY")->AsInteger(), 1);
        // The totals over the cards together and the totals card by card are two tables made from
        // the same services, so their costs must agree.
        double all = 0;
        for (Rep->cdsAllCardService->First(); !Rep->cdsAllCardService->Eof(); Rep->cdsAllCardService->Next())
            all += Rep->cdsAllCardService->FieldByName("AFTER_SUMPRICE")->AsFloat();
        double cards = 0;
        for (Rep->DS_CashSrv_Itog->First(); !Rep->DS_CashSrv_Itog->Eof(); Rep->DS_CashSrv_Itog->Next())
            cards += Rep->DS_CashSrv_Itog->FieldByName("AFTER_SUMPRICE")->AsFloat();
        EXPECT_NEAR(all, cards, 1e-6);
        Intf.reset();
    }
}

TEST_F(CardTurnoverTest, ClientTotalsCoverTheUsedCurrenciesAndServiceOne) {
    Mark(1, {101, 107});
    Make();
    Rep->FClientItog = true;
    Prepare(Rep, 1);
    // The names are kept in record order for each client, because the rouble line is expected at
    // the front.
    std::map<int, std::vector<std::string>> names;
    for (Rep->DS_ClientItog->First(); !Rep->DS_ClientItog->Eof(); Rep->DS_ClientItog->Next())
        names[Rep->DS_ClientItog->FieldByName("ID_CLIENT")->AsInteger()].push_back(
            Rep->DS_ClientItog->FieldByName("Currency")->AsString());
    // firm 107 has no rows: service 1 alone
    EXPECT_EQ(names[107], (std::vector<std::string>{"Рубли"}));
    EXPECT_EQ(names[101].front(), "Рубли");
    EXPECT_NE(std::find(names[101].begin(), names[101].end(), "Аи-95"), names[101].end());
    ASSERT_TRUE(Rep->DS_ClientItog->Locate("ID_CLIENT;Currency", VarArrayOf({101, "Рубли"})));
    // The condition has an upper bound and no lower one, so P1 is the account's running balance at
    // the period end and not the turnover of the period.
    EXPECT_NEAR(Rep->DS_ClientItog->FieldByName("P1")->AsFloat(),
                Q("SELECT sum(mark * amount) FROM KV.account_op WHERE client_id = 101 AND who = 1 AND service_id = 1 "
                  "AND date_of <= :PE"),
                1e-6);
}

// --- layout tables ---------------------------------------------------------------------------------------

TEST(CardTurnoverCells, ServiceLineColumnsFollowTheOptionalColumns) {
    // P and C are the two shift arguments of the cell builders, and Cols the five columns expected
    // of a service line.
    struct TCase {
        int P, C;
        const char* Cols[5];
    };
    // P moves the third, fourth and fifth columns one to the right, and C moves only the fifth.
    // From O, P, Q the first gives P, Q, R, the second O, P, R, and both together P, Q, S. The
    // first two columns stay at L and M.
    const TCase cases[] = {{0, 0, {"L", "M", "O", "P", "Q"}},
                           {1, 0, {"L", "M", "P", "Q", "R"}},
                           {0, 1, {"L", "M", "O", "P", "R"}},
                           {1, 1, {"L", "M", "P", "Q", "S"}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.P) + std::to_string(c.C));
        const TServiceLineTable card = CardServiceLineCells(c.P, c.C);
        const TServiceLineTable client = ClientServiceLineCells(c.P, c.C);
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(card[0][j].Col, ConvertStrColumn(c.Cols[j]));
            // Sixteen lines on consecutive rows: the card table runs from 18 to 18 + 15 = 33, and
            // the client table ends at 141.
            EXPECT_EQ(card[0][j].Row, 18);
            EXPECT_EQ(card[15][j].Row, 33);
            EXPECT_EQ(client[0][j].Col, ConvertStrColumn(c.Cols[j]));
            EXPECT_EQ(client[15][j].Row, 141);
        }
    }
    // asking for a shift changes nothing for the next build
    EXPECT_EQ(CardServiceLineCells(0, 0)[0][4].Col, ConvertStrColumn("Q"));
}

TEST(CardTurnoverCells, ClientTotalLinesAndEmptyPositions) {
    const TCurrencyLine& l8 = ClientTotalCurrencyCells()[8];
    EXPECT_TRUE(l8[0].Matches(ConvertStrColumn("F"), 255));
    EXPECT_TRUE(l8[1].Matches(ConvertStrColumn("G"), 256));
    EXPECT_TRUE(l8[11].Matches(ConvertStrColumn("Q"), 257));
    const TCurrencyLine& l15 = ClientTotalCurrencyCells()[15];
    // The twelve positions of the last line. A row of 0 marks a position that has no cell in this
    // layout.
    const std::pair<const char*, int> expected[] = {{"F", 283}, {"G", 284}, {"G", 285}, {"K", 283}, {"K", 285},
                                                    {"M", 284}, {"M", 285}, {"K", 284}, {"", 0},    {"", 0},
                                                    {"Q", 284}, {"Q", 285}};
    for (int j = 0; j < 12; ++j) {
        if (expected[j].second == 0) {
            // An empty position has column 0, yet it must not match even (0, 0); otherwise a
            // writer could take an unset cell for one of its own.
            EXPECT_FALSE(l15[j].Matches(0, 0));
            EXPECT_EQ(l15[j].Col, 0);
            continue;
        }
        EXPECT_TRUE(l15[j].Matches(ConvertStrColumn(expected[j].first), expected[j].second)) << j;
    }
    EXPECT_FALSE(CardScheme0Cells()[3].Matches(0, 0));
    EXPECT_TRUE(CardScheme0Cells()[7].Matches(ConvertStrColumn("G"), 36));
    EXPECT_TRUE(AllCardCurrencyCells()[2][0].Matches(ConvertStrColumn("F"), 152));
    EXPECT_TRUE(HolderCurrencyCells()[1][10].Matches(ConvertStrColumn("Q"), 50));
}

// --- footer writers -----------------------------------------------------------------------------------

TEST_F(CardTurnoverTest, CurrencyLinesFillOneLineEachAndCollectTheRestInTheLast) {
    Make();
    // The sizes cover the branches of the writer: no group at all, a few lines, everything up to
    // the last line but one, and more currencies than the sixteen lines can hold.
    for (const int rows : {0, 3, 15, 18}) {
        SCOPED_TRACE(rows);
        std::vector<TEXLAmountCardBalance::TLine> group(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            group[i].Name = "C" + std::to_string(i + 1);
            group[i].First = i == 0;
            // Values[1] belongs to the cell in column G one row below the name, so the expected
            // figure of line k is k + 1.
            group[i].Values[1] = i + 1;
        }
        std::vector<std::string> names;
        // Plays the sheet writer for a single template cell. TRow is the row in the template, 1000
        // + TRow the row in the sheet, and V goes in as the template's content and comes back as
        // whatever the writer made of it. With no rows the group is passed as a null pointer.
        auto serve = [&](const char* Col, int TRow, Variant V) {
            Rep->WriteCurrencyLines(rows ? &group : nullptr, AllCardCurrencyCells(), AllCardCurrencyLines, false, names,
                                    TRow, 1000 + TRow, ConvertStrColumn(Col), V);
            return V;
        };
        for (int k = 0; k < 16; ++k) {
            const int b = AllCardCurrencyLines.LineRow(k);
            const Variant name = serve("F", b, Variant(k < 15 ? "tpl" : ""));
            const Variant value = serve("G", b + 1, Variant(k < 15 ? "tpl" : ""));
            // A line without a currency has to come out empty, so the template's "tpl" must not
            // remain in it.
            if (k >= rows) {
                EXPECT_EQ(VarToStr(name), "") << k;
                EXPECT_EQ(VarToStr(value), "") << k;
            } else if (k < 15) {
                EXPECT_EQ(VarToStr(name), "C" + std::to_string(k + 1));
                EXPECT_DOUBLE_EQ(value.AsDouble(), k + 1);
            } else {
                // the sixteenth line and every one after it
                std::string all;
                // With 18 currencies the last line holds C16, C17 and C18 joined by bars, and the
                // figure 16 + 17 + 18 = 51. Both cells were already served once above, so this
                // also shows that a repeated call does not add the figures again.
                double sum = 0;
                for (int i = 15; i < rows; ++i) {
                    all += "C" + std::to_string(i + 1) + " | ";
                    sum += i + 1;
                }
                EXPECT_EQ(VarToStr(serve("F", b, Variant(""))), all);
                EXPECT_DOUBLE_EQ(serve("G", b + 1, Variant("")).AsDouble(), sum);
            }
        }
        // the marker of the hidden rows is the first column
        const int firstFree = AllCardCurrencyLines.LineRow(std::min(rows, 16));
        // Serving the lines above may have set flags too; after the clearing, the flag found below
        // can come only from column A.
        Rep->FRowFlags.clear();
        // With 18 currencies all sixteen lines are in use and no free line is left to be marked.
        if (rows < 16) {
            serve("A", firstFree, Variant(""));
            EXPECT_EQ(Rep->FRowFlags.at(static_cast<size_t>(1000 + firstFree)), 1);
        }
        EXPECT_EQ(names.empty(), rows == 0);
    }
}

TEST_F(CardTurnoverTest, ServiceLinesStackTheServicesFromTheSixteenthOn) {
    Make();
    std::vector<TEXLAmountCardBalance::TLine> group(20);
    for (int i = 0; i < 20; ++i) {
        group[i].Name = "S" + std::to_string(i + 1);
        // Ids run from 2 to 21 while the names run from S1 to S20, so the two differ on each line.
        group[i].Id = std::to_string(i + 2);
        group[i].Values[1] = 1.5;
    }
    std::vector<std::string> names;
    const TServiceLineTable cells = CardServiceLineCells(0, 0);
    Variant name("");
    // Template row 33 is the sixteenth line (18 + 15). It takes S16 to S20, and each name ends
    // with a line break.
    Rep->WriteServiceLines(&group, cells, CardServiceLines, names, 33, 500, ConvertStrColumn("L"), name);
    EXPECT_EQ(VarToStr(name), "S16\nS17\nS18\nS19\nS20\n");
    Variant amount("");
    Rep->WriteServiceLines(&group, cells, CardServiceLines, names, 33, 500, ConvertStrColumn("M"), amount);
    const std::string amounts = VarToStr(amount);
    // The amounts are stacked like the names, one break for each of the five services, so that
    // both cells stay level.
    EXPECT_EQ(std::count(amounts.begin(), amounts.end(), '\n'), 5);
    // a line of its own holds its figure as a number, to be summed
    Variant single("");
    Rep->WriteServiceLines(&group, cells, CardServiceLines, names, 18, 500, ConvertStrColumn("M"), single);
    ASSERT_TRUE(single.IsNumeric());
    EXPECT_DOUBLE_EQ(single.AsDouble(), 1.5);
    // a column left of the service name is not the writers'
    Variant left("keep");
    // K lies one column before L, where the service line begins, so the value must come back
    // untouched.
    Rep->WriteServiceLines(&group, cells, CardServiceLines, names, 20, 500, ConvertStrColumn("K"), left);
    EXPECT_EQ(VarToStr(left), "keep");
}

// --- the sheet of each option vector ---------------------------------------------------------------------

namespace {

// One set of report options. All of them are off by default except ZeroDiscount, so a set that
// names a single option still keeps zero discounts on. A new option needs a field here, a line in
// Apply and a set in OptionVectors.
struct TOptions {
    const char* Name;
    bool Detail = false, ClientItog = false, CashSRVItog = false, ServiceSummary = false, OnlyAmount = false,
         CashSort = false, POSAddress = false, UseHistoryHolder = false, GroupByHolder = false, ShowPOSPrice = false,
         ShowPercentComp = false, ShowSigners = false, ShowVirtCoupons = false, ClientNewPage = false,
         ZeroDiscount = true;
};

// Copies each option to the report. It has to run between Make and Prepare, since Prepare shapes
// the bands and handler lists by these values.
void Apply(TEXLAmountCardBalance* R, const TOptions& O) {
    R->FDetail = O.Detail;
    R->FClientItog = O.ClientItog;
    R->FCashSRVItog = O.CashSRVItog;
    R->FServiceSummary = O.ServiceSummary;
    R->FOnlyAmount = O.OnlyAmount;
    R->FCashSort = O.CashSort;
    R->FPOSAddress = O.POSAddress;
    R->FUseHistoryHolder = O.UseHistoryHolder;
    R->FGroupByHolder = O.GroupByHolder;
    R->FShowPOSPrice = O.ShowPOSPrice;
    R->FShowPercentComp = O.ShowPercentComp;
    R->FShowSigners = O.ShowSigners;
    R->FShowVirtCoupons = O.ShowVirtCoupons;
    R->FClientNewPage = O.ClientNewPage;
    R->FZeroDiscount = O.ZeroDiscount;
}

// OnlyAmount stays off here, because it switches the report to the "CardBalance" sheet; this set
// tries the other options together on "AmountCardBalance".
TOptions AllOn() {
    TOptions o{"all on"};
    o.Detail = o.ClientItog = o.CashSRVItog = o.ServiceSummary = o.CashSort = o.POSAddress = o.UseHistoryHolder =
        o.GroupByHolder = o.ShowPOSPrice = o.ShowPercentComp = o.ShowSigners = o.ShowVirtCoupons = o.ClientNewPage =
            true;
    return o;
}

// Gives 17 sets: all off, all on, fourteen with a single option switched on, and one with the zero
// discounts switched off.
std::vector<TOptions> OptionVectors() {
    std::vector<TOptions> v{TOptions{"all off"}, AllOn()};
    // Takes a pointer to the member, so one lambda can switch on whichever option the caller
    // names.
    auto one = [&v](const char* Name, bool TOptions::*Field) {
        TOptions o{Name};
        o.*Field = true;
        v.push_back(o);
    };
    one("detail", &TOptions::Detail);
    one("client totals", &TOptions::ClientItog);
    one("service totals", &TOptions::CashSRVItog);
    one("service summary", &TOptions::ServiceSummary);
    one("quantities only", &TOptions::OnlyAmount);
    one("purse name order", &TOptions::CashSort);
    one("POS address", &TOptions::POSAddress);
    one("holder history", &TOptions::UseHistoryHolder);
    one("by holder", &TOptions::GroupByHolder);
    one("POS price", &TOptions::ShowPOSPrice);
    one("percent", &TOptions::ShowPercentComp);
    one("signers", &TOptions::ShowSigners);
    one("virtual coupons", &TOptions::ShowVirtCoupons);
    one("client new page", &TOptions::ClientNewPage);
    TOptions zero{"no zero discounts"};
    zero.ZeroDiscount = false;
    v.push_back(zero);
    return v;
}

// Counts the format or the value handlers of a band. A band that has been removed counts as 0, so
// tests can ask for it without checking first. The handler lists are indexed by the band's own
// index.
size_t Handlers(TEXLAmountCardBalance* R, const char* Band, bool Format) {
    TEXLReportBand* b = R->FindBand(Band);
    if (b == nullptr) return 0;
    return Format ? R->FBandFormatHandlers.at(static_cast<size_t>(b->Index())).size()
                  : R->FBandValueHandlers.at(static_cast<size_t>(b->Index())).size();
}

}  // namespace

TEST_F(CardTurnoverTest, EachOptionVectorShapesBandsHandlersAndSheet) {
    Mark(1, {101, 104, 105});
    for (const TOptions& o : OptionVectors()) {
        SCOPED_TRACE(o.Name);
        Make();
        Apply(Rep, o);
        Prepare(Rep, 1);
        // bands and handler lists
        EXPECT_EQ(Rep->ExlRep->TemplSheet(), o.OnlyAmount ? "CardBalance" : "AmountCardBalance");
        // The card's service lines take up rows 18 to 33. Without service totals the band
        // therefore begins below them, at row 35.
        EXPECT_EQ(Rep->FindBand("GroupFooter4 - GH4")->Range(), o.CashSRVItog ? "A17:V42" : "A35:V42");
        // Both ends move on their own. The start drops from 124 to 142 when the client's service
        // lines, which end at row 141, are not wanted; the end shrinks from 286 to 221 when the
        // client total lines, whose last figures stand in row 285, are left out.
        EXPECT_EQ(Rep->FindBand("GroupFooter1 - GH1")->Range(),
                  std::string(o.CashSRVItog ? "A124" : "A142") + (o.ClientItog ? ":V286" : ":V221"));
        EXPECT_EQ(Rep->FindBand("MasterData") != nullptr, o.Detail);
        EXPECT_EQ(Rep->FindBand("GroupHeader2") != nullptr, o.GroupByHolder);
        EXPECT_EQ(Rep->FindBand("GroupHeader3")->Range(), o.CashSort ? "A10:T10" : "A11:V11");
        EXPECT_EQ(Handlers(Rep, "MasterData", false), o.Detail ? 1u : 0u);
        EXPECT_EQ(Handlers(Rep, "GroupFooter4 - GH4", false), o.CashSRVItog ? 2u : 1u);
        EXPECT_EQ(Handlers(Rep, "GroupFooter4 - GH4", true), o.CashSRVItog ? 2u : 1u);
        // Each bool adds 0 or 1 to the one handler that is there in any case: with both options
        // on, the band has three.
        EXPECT_EQ(Handlers(Rep, "GroupFooter1 - GH1", false), 1u + o.ClientItog + o.CashSRVItog);
        EXPECT_EQ(Handlers(Rep, "GroupFooter1 - GH1", true), 1u + o.CashSRVItog + o.ClientNewPage);

        const TXlsxFile book = Save(Rep, "turnover");
        const TXlsxSheet& s = book.Sheet(o.OnlyAmount ? "CardBalance" : "AmountCardBalance");
        EXPECT_TRUE(UnresolvedExpressions(s).empty());
        // A column counts as hidden either by a width of 0 or by its hidden flag.
        EXPECT_EQ(s.ColumnWidth(ConvertStrColumn("H")) == 0 || s.ColumnHidden(ConvertStrColumn("H")), !o.POSAddress);
        EXPECT_EQ(s.ColumnWidth(ConvertStrColumn("I")) == 0 || s.ColumnHidden(ConvertStrColumn("I")),
                  !o.UseHistoryHolder);
        // the signer rows and the service summary
        EXPECT_EQ(RowsWith(s, 2, "М.П.").size(), o.ShowSigners ? 1u : 0u);
        const std::vector<int> summary = RowsWith(s, ConvertStrColumn("L"), "Общий итог по услугам");
        EXPECT_EQ(summary.size(), o.ServiceSummary ? 1u : 0u);
        // the optional columns: the heading row of the detail columns
        const std::vector<std::string> heads = RowTexts(s, 7);
        auto has = [&heads](const std::string& T) { return std::find(heads.begin(), heads.end(), T) != heads.end(); };
        // These headings are looked up on the full sheet only; the quantities sheet is skipped.
        if (!o.OnlyAmount) {
            EXPECT_EQ(has("Вирт. талон"), o.ShowVirtCoupons);
            // The discounted price has a column when zero discounts are to be shown or when the
            // run really has a discount.
            EXPECT_EQ(has("Цена со скидкой"), o.ZeroDiscount || Rep->FHasDiscount);
        }
        // one page break per client but the last
        EXPECT_EQ(s.RowBreaks.size(), o.ClientNewPage ? 2u : 0u);
        // the marker column is cleared
        for (const auto& [pos, cell] : s.Cells)
            if (pos.second == 1) { EXPECT_FALSE(cell.HasValue) << pos.first; }
        Intf.reset();
    }
}

TEST_F(CardTurnoverTest, FootersShowTheTotalsAndHideTheUnusedLines) {
    Mark(1, {101});
    Make();
    Rep->FClientItog = true;
    Rep->FCashSRVItog = true;
    Prepare(Rep, 1);
    const TXlsxFile book = Save(Rep, "footers");
    const TXlsxSheet& s = book.Sheet("AmountCardBalance");
    // the client's currency lines: one per purse currency, the others hidden
    const int currencies = static_cast<int>(
        Q("SELECT count(DISTINCT currency_id) FROM KV.trn WHERE client_id = 101 AND who = 1 AND dateof BETWEEN :PB AND :PE"));
    // The label stands in column E of each purse line, used or unused, so these rows include the
    // ones the report has hidden.
    const std::vector<int> names = RowsWith(s, ConvertStrColumn("E"), "Кошелек:");
    int shown = 0;
    for (int r : names) {
        const auto row = s.Rows.find(r);
        // A row is hidden by its flag or by an explicit height of 0. A row without an entry of its
        // own counts as visible.
        const bool hidden = row != s.Rows.end() && (row->second.Hidden || (row->second.CustomHeight && row->second.Height == 0));
        if (!hidden) {
            ++shown;
            EXPECT_FALSE(CellText(s, "F" + std::to_string(r)).empty()) << r;
        }
    }
    EXPECT_EQ(shown, currencies);
    // the rouble line of all cards shows the served cost after discount of the client's rouble purses
    int r = 0;
    for (int row : RowsWith(s, ConvertStrColumn("F"), "Рубли"))
        if (std::find(names.begin(), names.end(), row) != names.end()) r = row;
    ASSERT_GT(r, 0);
    // The figure stands two rows below the name. The tolerance is half a hundredth, as the cell
    // may hold a rounded cost.
    EXPECT_NEAR(std::stod(s.Cell("K" + std::to_string(r + 2))->Value),
                Q("SELECT sum(after_sumprice) FROM KV.trn WHERE client_id = 101 AND who = 1 AND currency_id = 1 "
                  "AND id_operation IN (11, 24, 25) AND dateof BETWEEN :PB AND :PE"),
                0.005);
    EXPECT_EQ(NumberFormatOf(book, s, "K" + std::to_string(r + 2)), Rep->GetCostMask());
}

TEST_F(CardTurnoverTest, CostBeforeDiscountIsMoneyInEveryPurseAndEveryColumnHasAHeading) {
    Mark(1, {101});
    Make();
    Rep->FDetail = true;
    Rep->FClientItog = true;
    Rep->FCashSRVItog = true;
    Prepare(Rep, 1);
    const TXlsxFile book = Save(Rep, "costs");
    const TXlsxSheet& s = book.Sheet("AmountCardBalance");
    const int label = ConvertStrColumn("N");
    // every "cost before discount" of a card, holder or client purse line is money, litre purses included
    const std::vector<int> rows = RowsWith(s, label, "Стоимость без скидки");
    // With few or no labels found, the loop below would prove little, so the test asks for more
    // than three.
    ASSERT_GT(rows.size(), 3u);
    for (int r : rows) {
        const TXlsxCell* c = s.Cell("Q" + std::to_string(r));
        if (c == nullptr || !c->HasValue || c->Value.empty()) continue;
        EXPECT_EQ(NumberFormatOf(book, s, "Q" + std::to_string(r)), Rep->GetCostMask()) << r;
    }
    // the client's purse lines of all cards: the served cost before discount of each purse
    int lines = 0;
    for (int r : RowsWith(s, ConvertStrColumn("E"), "Кошелек:")) {
        const std::string name = CellText(s, "F" + std::to_string(r));
        // An unused line keeps its label but has no name, and is not compared.
        if (name.empty()) continue;
        SCOPED_TRACE(name);
        // The purse is found by its shown name: the currency id of a transaction is joined to the
        // service table, whose name the line carries.
        const double expected =
            Q("SELECT sum(t.before_sumprice) FROM KV.trn t JOIN KV.service v ON v.id = t.currency_id "
              "WHERE t.client_id = 101 AND t.who = 1 AND t.id_operation IN (11, 24, 25) "
              "AND t.dateof BETWEEN :PB AND :PE AND v.name = '" + name + "'");
        const std::string q = "Q" + std::to_string(r + 1);
        ASSERT_NE(s.Cell(q), nullptr);
        EXPECT_NEAR(s.Cell(q)->Number(), expected, 0.005);
        EXPECT_EQ(NumberFormatOf(book, s, q), Rep->GetCostMask());
        // the unconfirmed online amount below it counts in the purse's units
        EXPECT_EQ(NumberFormatOf(book, s, "Q" + std::to_string(r + 2)),
                  name == "Рубли" ? Rep->GetCostMask() : Rep->GetAmountMask());
        ++lines;
    }
    // the client's account lines: their last two figures in the account's units
    for (int r : RowsWith(s, ConvertStrColumn("E"), "Счет:")) {
        const std::string name = CellText(s, "F" + std::to_string(r));
        for (int d : {1, 2}) {
            const std::string q = "Q" + std::to_string(r + d);
            if (s.Cell(q) == nullptr || s.Cell(q)->Value.empty()) continue;
            EXPECT_EQ(NumberFormatOf(book, s, q), name == "Рубли" ? Rep->GetCostMask() : Rep->GetAmountMask()) << q;
        }
    }
    // Compares the number of lines checked with the purses that had such operations, so that a
    // line missing from the sheet is noticed as well.
    EXPECT_EQ(lines, static_cast<int>(Q("SELECT count(DISTINCT currency_id) FROM KV.trn WHERE client_id = 101 "
                                        "AND who = 1 AND id_operation IN (11, 24, 25) AND dateof BETWEEN :PB AND :PE")));
    // no column of the detail rows stands without a heading: the goods code spans J to L
    auto merged = [&s](const std::string& Range) {
        return std::find(s.Merges.begin(), s.Merges.end(), Range) != s.Merges.end();
    };
    EXPECT_TRUE(merged("J7:L7"));
    const std::vector<int> details = RowsWith(s, ConvertStrColumn("C"), "Обслуживание online");
    ASSERT_FALSE(details.empty());
    EXPECT_TRUE(merged("J" + std::to_string(details[0]) + ":L" + std::to_string(details[0])));
    // Goes through columns B to Q of heading row 7. K and L may be empty because they lie inside
    // the merge J7:L7, but J itself must have its text.
    for (int col = 2; col <= ConvertStrColumn("Q"); ++col) {
        const std::string head = CellText(s, ColumnLetters(col) + "7");
        const bool inMerge = col > ConvertStrColumn("J") && col <= ConvertStrColumn("L");
        EXPECT_TRUE(!head.empty() || inMerge) << ColumnLetters(col);
    }
}

// --- bad input --------------------------------------------------------------------------------------

namespace {

// For statements that change data and return no rows; they run on the session the report reads
// from.
void Exec(TOraSession* Session, const std::string& Text) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText(Text);
    q->ExecSQL();
}

}  // namespace

TEST_F(CardTurnoverTest, LongCardNumbersAndACardUnderTwoClientsKeepTheirOwnTotals) {
    // two cards whose numbers share their first twelve characters; the first one's transactions
    // are booked on firm 130 and, after a move, on firm 131
    Session->StartTransaction();
    Exec(Session, "INSERT INTO KV.client (id, who, name) VALUES (130, 1, 'Первая'), (131, 1, 'Вторая')");
    Exec(Session, "INSERT INTO KV.card (id, gr_nomer, owner_id, owner_kind, state_id, date_issued) VALUES "
                  "(130501, '782601013050001', 130, 2, 1, '2020-01-01 00:00:00.000'), "
                  "(130502, '782601013050002', 130, 2, 1, '2020-01-01 00:00:00.000')");
    Exec(Session, "INSERT INTO KV.purse (card_id, currency_id, scheme_id, purse_no, balance) VALUES "
                  "(130501, 1, 1, 1, 1000), (130502, 1, 1, 1, 2000)");
    // A subquery put into the INSERT as the date: ten days after the period begins. Its :PB is
    // bound separately for each inserted row.
    const std::string day = "(SELECT strftime('%Y-%m-%d %H:%M:%f', :PB, '+10 days'))";
    // Adds one transaction of operation 11 and service 3. The sum goes into the cost before and
    // after discount alike, with a discount of 0, so each total below is simply the sum of these
    // arguments.
    auto trn = [&](int Id, int Card, int Client, double Sum) {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session);
        q->SQL()->SetText("INSERT INTO KV.trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, pos_id, "
                          "id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice) VALUES (" +
                          std::to_string(Id) + ", " + std::to_string(Card) + ", " + std::to_string(Client) +
                          ", 1, 1, 1, " + day + ", 1, 11, 3, 10, 50, " + std::to_string(Sum) + ", 0, " +
                          std::to_string(Sum) + ")");
        q->ParamByName("PB")->SetAsDateTime(PeriodBegin());
        q->ExecSQL();
    };
    trn(139001, 130501, 130, 500);
    trn(139002, 130502, 130, 700);
    // The same card again, now under the other client: a total kept by card alone would mix 500
    // and 300.
    trn(139003, 130501, 131, 300);
    // Starts with no client marked; the two new ones are then appended by hand, since they exist
    // only within this transaction.
    Mark(1, {});
    Clients->AppendRecord({130, "Первая", "", 1, "", "", "", "+"});
    Clients->AppendRecord({131, "Вторая", "", 1, "", "", "", "+"});
    Make();
    Rep->FCashSRVItog = true;
    Prepare(Rep, 1);
    std::map<std::pair<int, std::string>, double> served;
    for (Rep->DS_OneCardItog->First(); !Rep->DS_OneCardItog->Eof(); Rep->DS_OneCardItog->Next())
        served[{Rep->DS_OneCardItog->FieldByName("ID_CLIENT")->AsInteger(),
                Rep->DS_OneCardItog->FieldByName("Graf_Num")->AsString()}] =
            Rep->DS_OneCardItog->FieldByName("P5")->AsFloat();
    // Cutting the numbers to twelve characters would leave "782601013050" for both cards and merge
    // 500 with 700; leaving the client out of the key would merge 500 with 300.
    EXPECT_EQ(served, (std::map<std::pair<int, std::string>, double>{
                          {{130, "782601013050001"}, 500}, {{130, "782601013050002"}, 700}, {{131, "782601013050001"}, 300}}));
    const TXlsxFile book = Save(Rep, "long");
    const TXlsxSheet& s = book.Sheet("AmountCardBalance");
    // every card footer shows its own client's service line, then each client footer its own total
    std::vector<std::string> sums;
    for (int r : RowsWith(s, ConvertStrColumn("L"), "Аи-95")) sums.push_back(CellText(s, "Q" + std::to_string(r)));
    // In sheet order: the two card footers of firm 130, its client footer with 500 + 700 = 1200,
    // then the one card of firm 131 and its footer with the same 300.
    EXPECT_EQ(sums, (std::vector<std::string>{"500", "700", "1200", "300", "300"}));
    // The report gives up its reference before the transaction it has read from is rolled back.
    Intf.reset();
    Session->Rollback();
}

TEST_F(CardTurnoverTest, TwoModulesInOneProcessGiveTheSameSheet) {
    Mark(1, {101});
    // Builds, saves and releases one complete report and returns its cell texts by position, so
    // whole sheets can be compared with ==. The optional columns are switched by the first
    // argument.
    auto build = [this](bool Optional, const std::string& Name) {
        Make();
        Rep->FCashSRVItog = true;
        Rep->FClientItog = true;
        Rep->FShowPOSPrice = Optional;
        Rep->FShowPercentComp = Optional;
        Prepare(Rep, 1);
        const TXlsxFile book = Save(Rep, Name);
        std::map<std::pair<int, int>, std::string> cells;
        // the report's own time stamp (hours without a leading zero) may cross a second between two builds
        static const std::regex stamp("[0-9]{1,2}:[0-9]{2}:[0-9]{2}");
        for (const auto& [pos, cell] : book.Sheet("AmountCardBalance").Cells)
            if (!std::regex_search(cell.Value, stamp)) cells[pos] = cell.Value;
        Intf.reset();
        return cells;
    };
    const auto first = build(false, "first");
    // The result is not needed. This build has the optional columns on, and the next one must not
    // inherit their shifted cells.
    build(true, "shifted");
    EXPECT_EQ(build(false, "again"), first);
}
