// The reports with one column group per active service: the groups, total formulas, band ranges
// and column sums for no, one, a few and more active services than the sheet takes; the notice of
// services left out; the figures against the demo tables; the options and the row order.

#include "ServiceGroupsFixture.h"

#include "excel/Address.h"
#include "libs/Ucomrepresources.h"
#include "reports/uEXLAmountClientBalance2.h"
#include "reports/uEXLAmountClientSumBalance2.h"
#include "reports/uEXLClientBalanceTurnover.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The firms of the demo data that move 0, 1, 3 and every active service.
const std::vector<int> kGroupFirms = {150, 151, 152, 153};

// The movements the account reports list with every switch on, over the firms above.
const char* const kOps = "FROM account_op o WHERE o.who = 1 AND o.client_id BETWEEN 150 AND 153";

// Hands back the cell pointer itself, null where the sheet has no such cell, for the one check
// that must tell a missing cell from a zero.
const TXlsxCell* At(const TXlsxSheet& S, int Row, int Col) { return S.Cell(Row, Col); }
// A missing cell and an empty one both come back as an empty string, so a comparison with "" holds
// for either.
std::string Text(const TXlsxSheet& S, int Row, int Col) {
    const TXlsxCell* c = S.Cell(Row, Col);
    return c == nullptr ? std::string() : c->Value;
}
// Missing and empty cells count as 0, so a column can be added up row by row even where some rows
// leave it blank.
double Num(const TXlsxSheet& S, int Row, int Col) {
    const TXlsxCell* c = S.Cell(Row, Col);
    return c == nullptr || c->Value.empty() ? 0.0 : c->Number();
}
std::string Formula(const TXlsxSheet& S, int Row, int Col) {
    const TXlsxCell* c = S.Cell(Row, Col);
    return c == nullptr ? std::string() : c->Formula;
}

// What each report of the kind looks like with n services.
struct TGroupCase {
    // The report number as text. Make and the test body compare it with "12", "13" and "64", and a
    // case must use one of these three.
    const char* Report;
    int Services;  // active services offered
    int Taken;     // groups expected
    // Columns one service takes on the sheet: 5 in report 12, 2 in reports 13 and 64.
    int Width;
    // Column of the first group, counted from 1. Group k starts at First + Width * (k - 1), so
    // group 3 of report 12 starts at 7 + 5 * 2 = 17.
    int First;
    // Distance from the first column after the groups to the last column of the sheet. Report 12
    // with 2 services: the groups end before 7 + 5 * 2 = 17, and 17 + 3 = 20 makes T the last
    // column.
    int EdgeOffset;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TGroupCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TGroupCase& c, std::ostream* os) { *os << c.Report << " with " << c.Services << " services"; }

}  // namespace

class ServiceGroupsCountTest : public ServiceGroupsTest, public ::testing::WithParamInterface<TGroupCase> {
protected:
    // Picks the report class from the case and swaps its services query for one that offers
    // exactly c.Services services. An unknown report number would leave rep null, and the query
    // line dereferences it.
    TEXLServiceGroupsRep* Make(const TGroupCase& c) {
        const std::string r = c.Report;
        TEXLServiceGroupsRep* rep = nullptr;
        if (r == "12") rep = Create<TdmEXLAmountClientBalance2>();
        if (r == "13") rep = Create<TdmEXLAmountClientSumBalance2>();
        if (r == "64") rep = Create<TdmEXLClientBalanceTurnover>();
        // Has to be in place before Prepare, because the number of groups, the fields and the
        // sheet layout are all checked against this list.
        rep->oqActiveServices->SQL()->SetText(ServicesQuery(c.Services, r == "64"));
        return rep;
    }
};

TEST_P(ServiceGroupsCountTest, WidensTheSheetToOneGroupPerServiceTaken) {
    const TGroupCase& c = GetParam();
    Mark(1, kGroupFirms);
    TEXLServiceGroupsRep* rep = Make(c);
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // Dataset fields that belong to no service group. Each service taken adds one field per layout
    // prefix to them, so with no service only these 7, 5 or 6 fields remain.
    const int fixed = std::string(c.Report) == "12" ? 7 : std::string(c.Report) == "13" ? 5 : 6;
    EXPECT_EQ(rep->ServiceCount(), c.Taken);
    EXPECT_EQ(rep->DS->FieldCount(), fixed + static_cast<int>(rep->Layout().Prefixes.size()) * c.Taken);

    // services past the limit are named in the legend, never dropped in silence
    const std::string notice = Dict(rep, "SummaryDataInfo7");
    if (c.Services > c.Taken) {
        EXPECT_NE(notice.find(IntToStr(rep->Layout().Limit)), std::string::npos) << notice;
        // The last service offered must be named in the notice. Its number equals the count in
        // report 64 and is one higher in the other two: 50 services end with 50 in report 64 and
        // with 51 in report 12.
        EXPECT_NE(notice.find("Услуга " + IntToStr(c.Services + (std::string(c.Report) == "64" ? 0 : 1))),
                  std::string::npos)
            << notice;
    } else {
        // Both an empty entry and "<missing>" count as no notice, since nothing was left out.
        EXPECT_TRUE(notice.empty() || notice == "<missing>") << notice;
    }

    // without any active service every operation of report 64 is dropped: a report without data
    if (std::string(c.Report) == "64" && c.Taken == 0) {
        EXPECT_EQ(rep->DS->RecordCount(), 0);
        EXPECT_TRUE(rep->IsEmpty());
        // Stops before the sheet checks, which need at least one detail row.
        return;
    }
    const TXlsxFile book = Save(rep, "groups");
    const TXlsxSheet& s = book.Sheet(rep->Layout().Sheet);
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // The first column behind the last group, from which the total columns and the right edge are
    // counted. Report 12 with 3 services: 7 + 5 * 3 = 22, the edge is 22 + 3 = 25, column Y, and
    // the first band must read A1:Y8.
    const int after = c.First + c.Width * c.Taken;
    const std::string edge = ColumnLetters(after + c.EdgeOffset);
    EXPECT_EQ(rep->LastColumn(), edge);
    EXPECT_EQ(rep->ExlRep->Bands()->Items(0)->Range(), "A1:" + edge + "8");
    EXPECT_EQ(rep->ExlRep->Bands()->Items(1)->Range(), "A10:" + edge + "10");

    // each group under its service's name, in ID order
    rep->oqActiveServices->Open();
    // Rewinds the query so that service k of the loop meets group k, wherever the cursor was left
    // before. The loop ends at c.Taken and not at the end of the query, so a service past the
    // limit is not looked up on the sheet.
    rep->oqActiveServices->First();
    for (int k = 1; k <= c.Taken; ++k, rep->oqActiveServices->Next())
        EXPECT_EQ(Text(s, 7, c.First + c.Width * (k - 1)), rep->oqActiveServices->FieldByName("NAME")->AsString()) << k;
    // The heading cell right behind the last group is empty, which shows that no group too many
    // was made.
    EXPECT_EQ(Text(s, 7, after), "");

    const int first = rep->FirstDataRow(), last = rep->LastDataRow();
    // The formulas and row ranges below are all built from this row number, so going on without a
    // detail row would make no sense.
    ASSERT_GT(first, 0);
    EXPECT_EQ(last - first + 1, rep->DS->RecordCount());
    // The total formulas checked from here on are those of reports 12 and 13 only.
    if (std::string(c.Report) == "64") return;

    // the cross-service totals of every detail row: A over one column of each group, B the other
    const bool r12 = std::string(c.Report) == "12";
    std::string a, b;
    for (int k = 1; k <= c.Taken; ++k) {
        // In report 12 the third column of a group holds the quantity and the fifth the money; in
        // report 13 the second holds the money and the first the quantity. With two services in
        // report 12 and 10 as the first data row, a + "0" is I10+N10+0 and b + "0" is +K10++P10+0.
        // With no service both shrink to 0.
        a += ColumnLetters(c.First + c.Width * (k - 1) + (r12 ? 2 : 1)) + IntToStr(first) + "+";
        b += "+" + ColumnLetters(c.First + c.Width * (k - 1) + (r12 ? 4 : 0)) + IntToStr(first) + "+";
    }
    // The places are swapped between the reports because A collects the quantity in report 12 but
    // the money in report 13. On both sheets the quantity total stands at after + 1 and the money
    // total at after + 2.
    EXPECT_EQ(Formula(s, first, r12 ? after + 1 : after + 2), a + "0");
    EXPECT_EQ(Formula(s, first, r12 ? after + 2 : after + 1), b + "0");

    // the sums under the detail rows cover exactly the detail rows and carry their values
    std::vector<int> summed = {after + 1, after + 2};
    // Report 12 also has a SUM formula under the money column of each group, the fifth one, hence
    // the offset 4.
    if (r12)
        for (int k = 1; k <= c.Taken; ++k) summed.push_back(c.First + c.Width * (k - 1) + 4);
    for (int col : summed) {
        const std::string l = ColumnLetters(col);
        EXPECT_EQ(Formula(s, last + 1, col), "SUM(" + l + IntToStr(first) + ":" + l + IntToStr(last) + ")") << l;
        double total = 0;
        for (int r = first; r <= last; ++r) total += Num(s, r, col);
        // Num reads a missing cell as 0. With no service the expected total is 0 as well, so
        // without this check a sum cell that was never written would pass.
        ASSERT_NE(At(s, last + 1, col), nullptr);
        EXPECT_NEAR(Num(s, last + 1, col), total, 1e-6) << l;
    }
}

// Reports 12 and 13 run exactly at their limit and one past it, 49 and 50, 125 and 126; report 64
// runs with 50 offered and 49 taken. Width, First and EdgeOffset stay the same for all cases of
// one report, so only the service count moves the columns.
INSTANTIATE_TEST_SUITE_P(
    Counts, ServiceGroupsCountTest,
    ::testing::Values(TGroupCase{"12", 0, 0, 5, 7, 3}, TGroupCase{"12", 1, 1, 5, 7, 3}, TGroupCase{"12", 2, 2, 5, 7, 3},
                      TGroupCase{"12", 3, 3, 5, 7, 3}, TGroupCase{"12", 49, 49, 5, 7, 3},
                      TGroupCase{"12", 50, 49, 5, 7, 3}, TGroupCase{"13", 0, 0, 2, 6, 3},
                      TGroupCase{"13", 1, 1, 2, 6, 3}, TGroupCase{"13", 3, 3, 2, 6, 3},
                      TGroupCase{"13", 125, 125, 2, 6, 3}, TGroupCase{"13", 126, 125, 2, 6, 3},
                      TGroupCase{"64", 0, 0, 2, 6, 6}, TGroupCase{"64", 1, 1, 2, 6, 6},
                      TGroupCase{"64", 3, 3, 2, 6, 6}, TGroupCase{"64", 50, 49, 2, 6, 6}));

TEST_F(ServiceGroupsTest, MovementsByServiceMatchTheAccountOperations) {
    Mark(1, kGroupFirms);
    auto* rep = Create<TdmEXLAmountClientBalance2>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // every operation of an active service is a row; the inactive kerosene is not
    EXPECT_EQ(rep->DS->RecordCount(),
              Number(std::string("SELECT count(*) AS V ") + kOps + " AND o.service_id <> 13"));
    const TXlsxFile book = Save(rep, "movements");
    const TXlsxSheet& s = book.Sheet("AccountClientBalance-2");
    const int n = rep->ServiceCount(), after = 7 + 5 * n, sums = rep->LastDataRow() + 1;
    // The queries below name the services as IDs 2 to 12, which is 11 of them. If the demo data
    // gains or loses an active service, this count and those ranges have to change together.
    EXPECT_EQ(n, 11);
    EXPECT_NEAR(Num(s, sums - 0, after + 1),
                Number(std::string("SELECT sum(o.mark * o.amount) AS V ") + kOps + " AND o.service_id BETWEEN 2 AND 12"),
                1e-6);
    // The row cells hold quantity times price with the sign of the movement, so the expected sum
    // is built from mark, amount and price.
    EXPECT_NEAR(Num(s, sums, after + 2),
                Number(std::string("SELECT sum(o.mark * o.amount * o.price) AS V ") + kOps +
                       " AND o.service_id BETWEEN 2 AND 12"),
                1e-4);
    // the base currency's signed amounts in its own column, summed by the component
    EXPECT_NEAR(Num(s, sums, after),
                Number(std::string("SELECT sum(o.mark * o.amount) AS V ") + kOps + " AND o.service_id = 1"), 1e-6);
    // diesel (group 4): refills, write-offs and their difference
    const int g = 7 + 5 * 3;
    EXPECT_NEAR(Num(s, sums, g),
                Number(std::string("SELECT sum(o.amount) AS V ") + kOps + " AND o.service_id = 5 AND o.mark = 1"), 1e-6);
    EXPECT_NEAR(Num(s, sums, g + 2),
                Number(std::string("SELECT sum(o.mark * o.amount) AS V ") + kOps + " AND o.service_id = 5"), 1e-6);
}

// Each case sets the switches on a fresh report, then compares the row count with the same choice
// written as SQL. The switches must be set before Prepare, which passes them on and fetches the
// rows.
TEST_F(ServiceGroupsTest, MovementsKeepTheChosenMarksAndSendTheSwitches) {
    struct TCase {
        bool Refill, WriteOff;
        // 1 takes postponed and other operations alike, 0 leaves the postponed ones out, and -1
        // takes postponed refills only.
        int Postponed;
        // Appended after an AND, so the case without a restriction needs a condition that is true
        // for every row: 1 = 1.
        const char* Where;
    };
    const TCase cases[] = {
        {true, false, 1, "o.mark = 1"},
        {false, true, 1, "o.mark = -1"},
        {true, true, 1, "1 = 1"},
        {true, true, 0, "o.is_postponed = 0"},
        // only the postponed refills, whatever the write-off choice says
        {true, true, -1, "o.is_postponed = 1 AND o.mark = 1"},
    };
    for (const TCase& c : cases) {
        Mark(1, kGroupFirms);
        auto* rep = Create<TdmEXLAmountClientBalance2>();
        IEXLReportDMPtr intf(rep);
        rep->FViewAccClnBlns2Refill = c.Refill;
        rep->FViewAccClnBlns2WriteOff = c.WriteOff;
        rep->FAccClnBlns2Postponed = c.Postponed;
        Prepare(rep, 1);
        EXPECT_EQ(rep->DS->RecordCount(), Number(std::string("SELECT count(*) AS V ") + kOps +
                                                 " AND o.service_id <> 13 AND " + c.Where))
            << c.Where;
        EXPECT_EQ(rep->ospGET_ACC_CLN_BLNS_2->ParamByName("P_POSTPONED")->AsInteger(), c.Postponed);
    }
}

TEST_F(ServiceGroupsTest, MovementsFillOnlyTheirOwnServiceGroup) {
    Mark(1, {152});
    auto* rep = Create<TdmEXLAmountClientBalance2>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // a base-currency write-off: FILLCUR negative, no group value
    ASSERT_TRUE(rep->DS->Locate("FILLCUR", Variant(-500.0)));
    for (int k = 1; k <= rep->ServiceCount(); ++k) {
        EXPECT_TRUE(rep->DS->FieldByName("REFILL_" + IntToStr(k))->IsNull()) << k;
        EXPECT_TRUE(rep->DS->FieldByName("PRICE_" + IntToStr(k))->IsNull()) << k;
    }
    // a refill of Аи-92 (group 1): refill and price, nothing else
    ASSERT_TRUE(rep->DS->Locate("REFILL_1", Variant(500.0)));
    EXPECT_DOUBLE_EQ(rep->DS->FieldByName("PRICE_1")->AsFloat(), 52.3);
    EXPECT_TRUE(rep->DS->FieldByName("DISCRD_1")->IsNull());
    EXPECT_TRUE(rep->DS->FieldByName("FILLCUR")->IsNull());
    EXPECT_TRUE(rep->DS->FieldByName("REFILL_4")->IsNull());
}

TEST_F(ServiceGroupsTest, MovementsNameTheClientOnce) {
    Mark(1, {153, 151});
    auto* rep = Create<TdmEXLAmountClientBalance2>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "client");
    const TXlsxSheet& s = book.Sheet("AccountClientBalance-2");
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    // Service 13 is left out because it is inactive and the report drops its operations. The count
    // per client is then the number of sheet rows that should carry the client's caption.
    q->SQL()->SetText("SELECT c.id, c.name, (SELECT count(*) FROM account_op o WHERE o.who = 1 AND o.client_id = c.id "
                      "AND o.service_id <> 13) AS ops FROM client c WHERE c.who = 1 AND c.id IN (151, 153)");
    q->Open();
    std::map<std::string, int> expected;
    for (; !q->Eof(); q->Next())
        expected["[" + q->Fields().Fields(0)->AsString() + "] " + q->Fields().Fields(1)->AsString()] =
            q->Fields().Fields(2)->AsInteger();
    // Guards the final comparison: without the two firms in the table, expected would be too small
    // to prove anything.
    ASSERT_EQ(expected.size(), 2u);
    std::map<std::string, int> shown;
    for (int r = rep->FirstDataRow(); r <= rep->LastDataRow(); ++r) {
        // the caption already carries the ID: one cell over both client columns, no bare ID beside it
        ++shown[Text(s, r, 3)];
        EXPECT_EQ(Text(s, r, 4), "") << r;
        EXPECT_NE(std::find(s.Merges.begin(), s.Merges.end(), "C" + IntToStr(r) + ":D" + IntToStr(r)), s.Merges.end()) << r;
    }
    // Comparing the maps checks the wording of the captions and the number of rows of each client
    // in one go; a stray caption would show up as an extra key.
    EXPECT_EQ(shown, expected);
}

TEST_F(ServiceGroupsTest, MovementsAreNumberedInSheetOrder) {
    // 1 sorts by client and 0 by date.
    for (uint8_t sort : {uint8_t{0}, uint8_t{1}}) {
        Mark(1, {153, 151});
        auto* rep = Create<TdmEXLAmountClientBalance2>();
        IEXLReportDMPtr intf(rep);
        rep->FSortAccClnBlns2 = sort;
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "order" + IntToStr(sort));
        const TXlsxSheet& s = book.Sheet("AccountClientBalance-2");
        std::string previous;
        for (int r = rep->FirstDataRow(); r <= rep->LastDataRow(); ++r) {
            EXPECT_EQ(Text(s, r, 1), IntToStr(r - rep->FirstDataRow() + 1));
            // by client the client's ID leads, by date the date
            const std::string key = sort == 1 ? Text(s, r, 3) : "";
            EXPECT_LE(previous, key) << r;
            previous = key;
        }
        if (sort == 0) {
            // Compares dates as numbers, each with the row above, and so begins at the second
            // detail row.
            for (int r = rep->FirstDataRow() + 1; r <= rep->LastDataRow(); ++r)
                EXPECT_LE(Num(s, r - 1, 2), Num(s, r, 2)) << r;
        }
    }
}

TEST_F(ServiceGroupsTest, SumsKeepEachClientsOwnFiguresAndEmptyZeros) {
    // marked in reverse: the rows still come in client order
    Mark(1, {153, 152, 151, 150});
    auto* rep = Create<TdmEXLAmountClientSumBalance2>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "ID_CLIENT"), (std::vector<std::string>{"150", "151", "152", "153"}));
    // No switch was set on this report, so these two values show that refills and write-offs are
    // both on by default.
    EXPECT_EQ(rep->ospGET_ACC_CLN_SUM_BLNS_2->ParamByName("P_REFILL")->AsInteger(), 1);
    EXPECT_EQ(rep->ospGET_ACC_CLN_SUM_BLNS_2->ParamByName("P_DISCRD")->AsInteger(), 1);
    for (int id : {152, 153}) {
        ASSERT_TRUE(rep->DS->Locate("ID_CLIENT", Variant(id)));
        const std::string ops = "FROM account_op o WHERE o.who = 1 AND o.client_id = " + IntToStr(id);
        // Аи-92 is group 1
        EXPECT_NEAR(rep->DS->FieldByName("FILL_1")->AsFloat(),
                    Number("SELECT sum(o.mark * o.amount) AS V " + ops + " AND o.service_id = 2"), 1e-6);
        EXPECT_NEAR(rep->DS->FieldByName("SUMM_1")->AsFloat(),
                    Number("SELECT sum(o.mark * o.sumprice) AS V " + ops + " AND o.service_id = 2"), 1e-4);
        EXPECT_NEAR(rep->DS->FieldByName("FILLCUR")->AsFloat(),
                    Number("SELECT sum(o.mark * o.amount) AS V " + ops + " AND o.service_id = 1"), 1e-6);
    }
    // a service without movement of the client is empty, not 0
    ASSERT_TRUE(rep->DS->Locate("ID_CLIENT", Variant(152)));
    EXPECT_TRUE(rep->DS->FieldByName("FILL_2")->IsNull());
    // only the inactive kerosene: a row with empty sums
    ASSERT_TRUE(rep->DS->Locate("ID_CLIENT", Variant(150)));
    EXPECT_TRUE(rep->DS->FieldByName("FILLCUR")->IsNull());
    // A single group with a value would mean that an inactive service had been booked under an
    // active one.
    for (int k = 1; k <= rep->ServiceCount(); ++k) EXPECT_TRUE(rep->DS->FieldByName("FILL_" + IntToStr(k))->IsNull());

    const TXlsxFile book = Save(rep, "sums");
    const TXlsxSheet& s = book.Sheet("AccountClientSumBalance-2");
    EXPECT_EQ(Text(s, rep->FirstDataRow(), 1), "1");
    EXPECT_EQ(Text(s, rep->LastDataRow(), 1), "4");
    EXPECT_EQ(Text(s, rep->FirstDataRow(), 5), "7715150150");
}

TEST_F(ServiceGroupsTest, SumsSendTheRefillAndWriteOffChoice) {
    for (const auto& [refill, writeOff] : {std::pair{true, false}, std::pair{false, true}}) {
        Mark(1, {153});
        auto* rep = Create<TdmEXLAmountClientSumBalance2>();
        IEXLReportDMPtr intf(rep);
        rep->FViewAccClnSumBlns2Refill = refill;
        rep->FViewAccClnSumBlns2WriteOff = writeOff;
        Prepare(rep, 1);
        EXPECT_EQ(rep->ospGET_ACC_CLN_SUM_BLNS_2->ParamByName("P_REFILL")->AsInteger(), refill ? 1 : 0);
        EXPECT_EQ(rep->ospGET_ACC_CLN_SUM_BLNS_2->ParamByName("P_DISCRD")->AsInteger(), writeOff ? 1 : 0);
        // One marked firm gives one row, so the field is read without a Locate. The sums are
        // signed: with write-offs only, the expected figure comes from operations with mark -1
        // alone.
        EXPECT_NEAR(rep->DS->FieldByName("FILLCUR")->AsFloat(),
                    Number(std::string("SELECT sum(o.mark * o.amount) AS V FROM account_op o WHERE o.who = 1 AND "
                                       "o.client_id = 153 AND o.service_id = 1 AND o.mark = ") +
                           (refill ? "1" : "-1")),
                    1e-6);
    }
}

TEST_F(ServiceGroupsTest, TurnoverGivesTheBaseCurrencyCostPlacesAndFiltersByReason) {
    Mark(1, kGroupFirms);
    auto* rep = Create<TdmEXLClientBalanceTurnover>();
    IEXLReportDMPtr intf(rep);
    rep->Operations = "3,6";
    rep->NameForReport = 1;
    Prepare(rep, 1);
    EXPECT_EQ(rep->DS->RecordCount(),
              Number(std::string("SELECT count(*) AS V ") + kOps + " AND o.service_id <> 13 AND o.reason_id IN (3, 6)"));
    // the caption from the name for reports, empty where the firm has none
    EXPECT_TRUE(rep->DS->Locate("ID_CLIENT", Variant(152)));
    EXPECT_EQ(rep->DS->FieldByName("NAME_CLIENT")->AsString(), "[152] ");
    const TXlsxFile book = Save(rep, "turnover");
    const TXlsxSheet& s = book.Sheet("AccountClientBalanceTurnover");
    // This report gives the base currency a group of its own, so it has 12 groups where the
    // movements report has 11. The groups start at column 6, and 6 + 2 * 12 + 6 = 36 is column AJ.
    EXPECT_EQ(rep->LastColumn(), ColumnLetters(2 * 12 + 12));
    const std::string row = IntToStr(rep->FirstDataRow());
    // F opens the base currency's group, H and J the two groups after it. Only the first may have
    // a number format of its own.
    EXPECT_NE(NumberFormatOf(book, s, "F" + row), NumberFormatOf(book, s, "H" + row));
    EXPECT_EQ(NumberFormatOf(book, s, "H" + row), NumberFormatOf(book, s, "J" + row));
}

// Each bad text is tried twice, on IsIDListText itself and through Prepare, which must throw and
// leave the dataset without rows. Digits separated by commas pass, and so does an empty text; a
// blank after the comma or a lone comma does not.
TEST_F(ServiceGroupsTest, TurnoverRefusesAReasonListThatIsNoListOfIDs) {
    BoxesExpected = true;
    EXPECT_TRUE(IsIDListText(""));
    EXPECT_TRUE(IsIDListText("1,20,3"));
    for (const char* bad : {"1;2", "1, 2", "1) OR (1=1", "x", ","}) {
        EXPECT_FALSE(IsIDListText(bad)) << bad;
        Mark(1, {153});
        auto* rep = Create<TdmEXLClientBalanceTurnover>();
        IEXLReportDMPtr intf(rep);
        rep->Operations = bad;
        EXPECT_ANY_THROW(Prepare(rep, 1)) << bad;
        EXPECT_EQ(rep->DS->RecordCount(), 0);
    }
}

TEST_F(ServiceGroupsTest, TheThreeAccountReportsReadTheSame) {
    // movements, sums and the turnover of the same firms: the totals agree
    Mark(1, kGroupFirms);
    auto* movements = Create<TdmEXLAmountClientBalance2>();
    IEXLReportDMPtr a(movements);
    Prepare(movements, 1);
    const TXlsxFile b12 = Save(movements, "r12");
    const TXlsxSheet& s12 = b12.Sheet("AccountClientBalance-2");
    const int n = movements->ServiceCount(), row12 = movements->LastDataRow() + 1;

    Mark(1, kGroupFirms);
    auto* sums = Create<TdmEXLAmountClientSumBalance2>();
    IEXLReportDMPtr b(sums);
    Prepare(sums, 1);
    const TXlsxFile b13 = Save(sums, "r13");
    const TXlsxSheet& s13 = b13.Sheet("AccountClientSumBalance-2");
    const int row13 = sums->LastDataRow() + 1;
    // The column numbers on both sheets are computed from n, so with different service counts the
    // comparisons below would read unrelated columns.
    ASSERT_EQ(sums->ServiceCount(), n);
    // base currency, quantity total, money total
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(Num(s12, row12, 7 + 5 * n + c), Num(s13, row13, 6 + 2 * n + c), 0.005) << c;
    for (int k = 1; k <= n; ++k) {
        // Quantity and money are the third and fifth column of a group in report 12, but the first
        // and second in report 13. For service 2 that means columns 14 and 16 against 8 and 9.
        EXPECT_NEAR(Num(s12, row12, 7 + 5 * (k - 1) + 2), Num(s13, row13, 6 + 2 * (k - 1)), 0.0005) << k;
        EXPECT_NEAR(Num(s12, row12, 7 + 5 * (k - 1) + 4), Num(s13, row13, 6 + 2 * (k - 1) + 1), 0.005) << k;
    }

    Mark(1, kGroupFirms);
    auto* turnover = Create<TdmEXLClientBalanceTurnover>();
    IEXLReportDMPtr c(turnover);
    Prepare(turnover, 1);
    const TXlsxFile b64 = Save(turnover, "r64");
    const TXlsxSheet& s64 = b64.Sheet("AccountClientBalanceTurnover");
    const int row64 = turnover->LastDataRow() + 1;
    // report 64 has the base currency in its first pair; refills and write-offs per service agree
    for (int k = 1; k <= n; ++k) {
        // Service k sits in group k + 1 of report 64, behind the base currency, so it starts at 6
        // + 2 * k. For k = 1, columns 7 and 8 of report 12 are compared with columns 8 and 9 here.
        EXPECT_NEAR(Num(s12, row12, 7 + 5 * (k - 1)), Num(s64, row64, 6 + 2 * k), 0.0005) << k;
        EXPECT_NEAR(Num(s12, row12, 7 + 5 * (k - 1) + 1), Num(s64, row64, 7 + 2 * k), 0.0005) << k;
    }
}

TEST_F(ServiceGroupsTest, AServiceWithoutANameIsHeadedByItsID) {
    Mark(1, {152});
    auto* rep = Create<TdmEXLAmountClientSumBalance2>();
    IEXLReportDMPtr intf(rep);
    // Service 2 gets a name of two blanks, not an empty one, so the check also shows that blanks
    // alone do not count as a name. Service 5 keeps a real name for contrast.
    rep->oqActiveServices->SQL()->SetText(
        "SELECT ID, MEASUREMENT, NAME FROM (SELECT 2 AS ID, 'л' AS MEASUREMENT, '  ' AS NAME "
        "UNION ALL SELECT 5, 'л', 'Дизельное топливо') &ORDER &FIELD");
    Prepare(rep, 1);
    EXPECT_EQ(Dict(rep, "NAME_SERVICE_1"), "[2]");
    const TXlsxFile book = Save(rep, "nameless");
    const TXlsxSheet& s = book.Sheet("AccountClientSumBalance-2");
    // Groups of report 13 are two columns wide from column 6, so the two headings stand in columns
    // 6 and 8.
    EXPECT_EQ(Text(s, 7, 6), "[2]");
    EXPECT_EQ(Text(s, 7, 8), "Дизельное топливо");
}
