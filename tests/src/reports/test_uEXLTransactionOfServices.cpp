// The turnover by client: signs and empty zeros of the lines, the service summary over all clients,
// the currency footers served from the balance routine for the footer's own client and currency,
// the band layout by the options and the import-ID caption.

#include "CardOperationsReportsFixture.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "reports/uEXLTransactionOfServices.h"
#include "rtl/SysUtils.h"

#include <map>

namespace {

// Holds the report under test for the tests that share one set of clients. Both members are null
// until Run is called, so a test calls Run before it reads Rep, and a further Run in the same test
// points both at a new report. The currency name test builds its own report instead, because it
// has to change a query between Create and Prepare, and Run leaves no gap there.
class TransactionOfServicesTest : public CardOperationsReportsTest {
protected:
    TEXLTransactionOfServices* Rep = nullptr;
    IEXLReportDMPtr Intf;

    // The options are set after Create and before Prepare, since Prepare fills the datasets and
    // settles the bands from them. Setting one later would leave the data and the bands as they
    // were. The defaults give service lines and a summary, without the import ID.
    void Run(const std::string& OrderBy, bool NoService = false, bool Summary = true, bool ImportID = false) {
        // firm 161 has no lines between two that have
        Mark(1, {160, 161, 162});
        Rep = Create<TEXLTransactionOfServices>();
        Intf = IEXLReportDMPtr(Rep);
        Rep->FOrderBy = OrderBy;
        Rep->FNoService = NoService;
        Rep->FServiceSummary = Summary;
        Rep->FShowImportID = ImportID;
        Prepare(Rep, 1);
    }
};

}  // namespace

TEST_F(TransactionOfServicesTest, LinesAreSignedByTheirMarkAndZerosStayEmpty) {
    Run("DATEOF");
    // the service lines of the period, signed as the client sees them, in the order of the sheet
    const auto expected = Sql(
        "SELECT t.client_id, -o.mark * t.amount, CASE WHEN t.discont = 0 THEN '' ELSE -o.mark * t.discont END, "
        "-o.mark * t.after_sumprice FROM trn t JOIN operation_type o ON o.id = t.id_operation "
        "WHERE t.client_id IN (160, 161, 162) AND t.who = 1 AND t.id_operation IN (11, 12, 24, 25) "
        "AND t.dateof BETWEEN :B AND :E ORDER BY t.client_id, t.currency_id, t.dateof, t.id");
    // An assertion that stops the test, because the loop indexes expected by the row number and
    // would read past its end if the report had more rows.
    ASSERT_EQ(Rep->DS->RecordCount(), static_cast<int>(expected.size()));
    // Both counters prove that the data holds the special cases. Without them the loop would also
    // pass on a history with no negative line and no missing discount.
    int negative = 0, emptyDiscount = 0;
    size_t i = 0;
    for (Rep->DS->First(); !Rep->DS->Eof(); Rep->DS->Next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Rep->DS->FieldByName("client_id")->AsString(), expected[i][0]);
        EXPECT_EQ(Rep->DS->FieldByName("amount")->AsString(), expected[i][1]);
        EXPECT_EQ(Rep->DS->FieldByName("discount")->AsString(), expected[i][2]);
        // Comparing the text is not enough: the field has to be null for a zero discount, and must
        // not be null for any other.
        EXPECT_EQ(Rep->DS->FieldByName("discount")->IsNull(), expected[i][2].empty());
        EXPECT_EQ(Rep->DS->FieldByName("sumprice")->AsString(), expected[i][3]);
        negative += Rep->DS->FieldByName("mark")->AsInteger() == -1;
        emptyDiscount += Rep->DS->FieldByName("discount")->IsNull();
    }
    // the demo history holds a return and lines without a discount
    EXPECT_GT(negative, 0);
    EXPECT_GT(emptyDiscount, 0);
}

TEST_F(TransactionOfServicesTest, TheServiceSummarySumsEveryClientsSignedLines) {
    Run("SERVICE");
    // The client is left out of the GROUP BY, so one row adds up the lines of all three clients
    // for a service. Two clients with 50 and 30 of the same service give one row of 80. The order
    // by service_id lets the loop walk both results in step.
    const auto expected = Sql(
        "SELECT t.service_id, sum(-o.mark * t.amount), sum(-o.mark * t.discont), sum(-o.mark * t.after_sumprice) "
        "FROM trn t JOIN operation_type o ON o.id = t.id_operation "
        "WHERE t.client_id IN (160, 161, 162) AND t.who = 1 AND t.id_operation IN (11, 12, 24, 25) "
        "AND t.dateof BETWEEN :B AND :E GROUP BY t.service_id ORDER BY t.service_id");
    ASSERT_EQ(Rep->DS_2->RecordCount(), static_cast<int>(expected.size()));
    size_t i = 0;
    for (Rep->DS_2->First(); !Rep->DS_2->Eof(); Rep->DS_2->Next(), ++i) {
        EXPECT_EQ(Rep->DS_2->FieldByName("ID_SERVICE")->AsString(), expected[i][0]);
        // The number beside each field is its column in the expected row, where column 0 is the
        // service ID. Both sides go through the same Cents conversion, so sums of doubles are not
        // compared bit for bit.
        for (const auto& [field, col] : {std::pair<const char*, int>{"AMOUNT", 1}, {"DISCOUNT", 2}, {"SUMPRICE", 3}})
            EXPECT_EQ(Cents(Rep->DS_2->FieldByName(field)->AsFloat()), Cents(StrToFloat(expected[i][col])))
                << field << " of service " << expected[i][0];
    }

    const TXlsxFile book = Save(Rep, "turnover");
    const TXlsxSheet& s = book.Sheet("TransactionOfServices");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // one summary line per service, in service order, under the block's headings
    std::vector<std::string> names;
    for (const auto& row : expected)
        names.push_back(Sql("SELECT name FROM service WHERE id = " + row[0])[0][0]);
    const std::vector<int> heads = RowsWith(s, 8, TranslateAplText(rrstrService));
    ASSERT_FALSE(heads.empty());
    // The names start directly below the last heading found. With the heading in row 40, the first
    // service is expected in H41 and the second in H42; column 8 of the search is the letter H.
    const int first = heads.back() + 1;
    for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(CellText(s, "H" + IntToStr(first + static_cast<int>(k))), names[k]);
    // the marker column is gone
    for (const auto& [pos, cell] : s.Cells) EXPECT_NE(pos.second, 16) << "P" << pos.first;
}

TEST_F(TransactionOfServicesTest, EachCurrencyFooterShowsItsOwnClientsBalances) {
    Run("DATEOF");
    int calls = 0;
    std::vector<std::string> asked;
    // Hooked up after Run and before Save, so it records the balance calls made while the sheet is
    // built. The parameters are copied to text at each call because the next call reuses the same
    // procedure object. The lambda refers to local variables, so the procedure must not run after
    // the test body has ended.
    Rep->stprocBalance->AfterExecute = [&](TObject*, bool) {
        ++calls;
        asked.push_back(Rep->stprocBalance->ParamByName("PID_CLIENT")->AsString() + "/" +
                        Rep->stprocBalance->ParamByName("PSERVICE")->AsString() + "/" +
                        Rep->stprocBalance->ParamByName("P_ONLINE_TRN_TYPE")->AsString());
    };
    const TXlsxFile book = Save(Rep, "balances");
    const TXlsxSheet& s = book.Sheet("TransactionOfServices");
    // the client and currency groups of the lines, in sheet order: two calls for each
    const auto groups = Sql(
        "SELECT DISTINCT t.client_id, t.currency_id FROM trn t WHERE t.client_id IN (160, 161, 162) AND t.who = 1 "
        "AND t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :B AND :E ORDER BY 1, 2");
    // Three groups need six calls. Group g owns entries 2g and 2g + 1, so group 1 reads entries 2
    // and 3; a wrong count would shift the pairs or run past the end, hence the stop here.
    ASSERT_EQ(calls, static_cast<int>(2 * groups.size()));
    const std::vector<int> opening = RowsWith(s, 1, TranslateAplText(rrstrSaldoOnBeginingOfPeriod));
    ASSERT_EQ(opening.size(), groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string& client = groups[g][0];
        const std::string& currency = groups[g][1];
        // PSERVICE carries the currency of the footer, not the service of a line. The two calls of
        // a group differ only in the last parameter, first 0 and then 2.
        EXPECT_EQ(asked[2 * g], client + "/" + currency + "/0");
        EXPECT_EQ(asked[2 * g + 1], client + "/" + currency + "/2");
        const std::string where = " FROM account_op WHERE client_id = " + client + " AND who = 1 AND service_id = " + currency;
        // The opening balance leaves out an operation exactly at the begin of the period, while
        // the closing balance takes in one exactly at its end. This fits the inclusive BETWEEN of
        // the turnover queries, so an operation on the border is counted once.
        const double atBegin = SqlNumber("SELECT coalesce(sum(mark * amount), 0)" + where + " AND date_of < :B");
        const double atEnd = SqlNumber("SELECT coalesce(sum(mark * amount), 0)" + where + " AND date_of <= :E");
        // Currency 1 is counted in money and the others in quantity. A line of 40 units costing
        // 2000 adds 2000 in currency 1 but 40 in currency 5.
        const double served = SqlNumber(
            "SELECT coalesce(sum(-o.mark * CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END), 0) "
            "FROM trn t JOIN operation_type o ON o.id = t.id_operation WHERE t.client_id = " + client +
            " AND t.who = 1 AND t.currency_id = " + currency +
            " AND t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :B AND :E");
        // The same sum as above, narrowed to lines with online_state 2, for the figure in the
        // lower footer row.
        const double unconfirmed = SqlNumber(
            "SELECT coalesce(sum(-o.mark * CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END), 0) "
            "FROM trn t JOIN operation_type o ON o.id = t.id_operation WHERE t.client_id = " + client +
            " AND t.who = 1 AND t.currency_id = " + currency +
            " AND t.id_operation IN (11, 12, 24, 25) AND t.online_state = 2 AND t.dateof BETWEEN :B AND :E");
        // The footer spans several rows: with the opening label in row 12, the balances and the
        // turnover stand in E12, H12 and K12, and the unconfirmed sum in K14.
        const std::string r = IntToStr(opening[g]), r2 = IntToStr(opening[g] + 2);
        SCOPED_TRACE(client + "/" + currency);
        EXPECT_EQ(Cents(s.Cell("E" + r)->Number()), Cents(atBegin));
        EXPECT_EQ(Cents(s.Cell("H" + r)->Number()), Cents(served));
        EXPECT_EQ(Cents(s.Cell("K" + r)->Number()), Cents(atEnd));
        EXPECT_EQ(Cents(s.Cell("K" + r2)->Number()), Cents(unconfirmed));
        // the served figure is what the currency's lines add up to
        EXPECT_EQ(Cents(served), Cents(SqlNumber(
                                     "SELECT coalesce(sum(-o.mark * CASE WHEN t.currency_id = 1 THEN t.after_sumprice "
                                     "ELSE t.amount END), 0) FROM trn t JOIN operation_type o ON o.id = t.id_operation "
                                     "WHERE t.client_id = " + client + " AND t.who = 1 AND t.currency_id = " + currency +
                                     " AND t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :B AND :E")));
    }
}

TEST_F(TransactionOfServicesTest, TheOptionsChooseTheBands) {
    // Leaving out the service lines overrides the sort: neither the detail band nor the service
    // group remains. An empty sort keeps the service group, as SERVICE does.
    struct {
        const char* OrderBy;
        bool NoService;
        bool Detail, ServiceGroup;
    } cases[] = {
        {"DATEOF", false, true, false},
        {"SERVICE", false, true, true},
        {"", false, true, true},
        {"DATEOF", true, false, false},
        {"SERVICE", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.OrderBy) + (c.NoService ? " no service" : ""));
        // The summary is switched off in every case, which the last check of the loop depends on.
        Run(c.OrderBy, c.NoService, false);
        EXPECT_EQ(Rep->FindBand("MasterData") != nullptr, c.Detail);
        EXPECT_EQ(Rep->FindBand("GroupHeader3") != nullptr, c.ServiceGroup);
        EXPECT_EQ(Rep->stprocTransactionOfServices->ParamByName("P_SORT")->AsString(), c.OrderBy);
        const TXlsxFile book = Save(Rep, "bands");
        const TXlsxSheet& s = book.Sheet("TransactionOfServices");
        // sorted by service or without service lines the service column is hidden
        const bool hidden = std::string(c.OrderBy) == "SERVICE" || c.NoService;
        // A column counts as hidden by its flag or by zero width. An empty sort groups by service
        // too, yet its service column stays visible.
        EXPECT_EQ(s.ColumnHidden(6) || s.ColumnWidth(6) == 0, hidden);
        // without the summary option the block is left out
        EXPECT_TRUE(RowsWith(s, 8, TranslateAplText(rrstrService)).empty());
    }
}

// Client 162 has no import ID and still keeps the comma, as "[,162]", so the two parts of the
// caption stay distinguishable. The first and the last row serve for the check because the lines
// are ordered by client.
TEST_F(TransactionOfServicesTest, TheImportIDCaptionCarriesTheImportIDAndTheClientID) {
    Run("DATEOF", false, false, true);
    EXPECT_EQ(FieldTexts(Rep->DS, "client_name").front(), "[IMP-160,160] ООО «Вектор»");
    EXPECT_EQ(FieldTexts(Rep->DS, "client_name").back(), "[,162] АО «Северный путь»");
    Run("DATEOF", false, false, false);
    EXPECT_EQ(FieldTexts(Rep->DS, "client_name").front(), "[160] ООО «Вектор»");
}

TEST_F(TransactionOfServicesTest, ACurrencyTheViewDoesNotKnowHasNoName) {
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known);
        Mark(1, {160});
        auto* rep = Create<TEXLTransactionOfServices>();
        IEXLReportDMPtr intf(rep);
        rep->FOrderBy = "DATEOF";
        // The narrowed query must be in place before Prepare, which reads the names. It drops the
        // service with ID 5, so lines in that currency find no name.
        if (!known) rep->qryService->SQL()->SetText("SELECT ID, NAME FROM &shema.V_SERVICE WHERE ID <> 5");
        Prepare(rep, 1);
        int unnamed = 0;
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
            const bool diesel = rep->DS->FieldByName("currency_id")->AsInteger() == 5;
            // Only currency 5 may lose its name, and only in the second pass. A name carried over
            // from the preceding rouble line would fail here.
            EXPECT_EQ(rep->DS->FieldByName("currency_name")->AsString().empty(), !known && diesel);
            // Counts the lines in currency 5 in both passes, named or not, to prove that the check
            // above met some.
            unnamed += diesel;
        }
        // firm 160 has lines of the diesel purse after lines of the rouble purse
        EXPECT_GT(unnamed, 0);
    }
}
