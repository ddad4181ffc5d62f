// The card purses with top-ups: the per-client service sums against the purse routine, the expense
// rule, the card counter, card numbers kept as text, the footer lines of each client (only services
// with purses visible, a client without purses between two others shifting nothing) and a service
// view longer than the footer's 99 lines.

#include "CardOperationsReportsFixture.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "reports/uEXLPurseTurnoverOfClient.h"
#include "rtl/SysUtils.h"

#include <map>
#include <set>

namespace {

// Compares the purse turnover report with figures worked out apart from it: Purses reads the
// routine's rows directly, and Expense and kColumns turn them into the eight sums expected for
// each service. Run has to come before any use of Rep, as it marks the clients, creates the
// report, holds it in Intf and prepares it. Tests that must set a hook or replace a query between
// creation and Prepare build their own report instead. Clients 160 and 162 have purses and 161
// between them has none, which shows up any mix-up between a client's position and its matrix or
// footer.
class PurseTurnoverTest : public CardOperationsReportsTest {
protected:
    // Null until Run is called; Intf wraps the same report and keeps it for the rest of the test.
    TEXLPurseTurnoverOfClient* Rep = nullptr;
    IEXLReportDMPtr Intf;

    void Run(const std::vector<int>& Clients, bool Rest = false) {
        Mark(1, Clients);
        Rep = Create<TEXLPurseTurnoverOfClient>();
        Intf = IEXLReportDMPtr(Rep);
        // The flag goes in before Prepare, because the balances are read while the report is being
        // prepared.
        Rep->FOutRestAccounFirstServ = Rest;
        Prepare(Rep, 1);
    }

    // The purse rows of a client as the routine gives them, read apart from the report.
    std::vector<std::map<std::string, double>> Purses(int Client) {
        // The procedure gets no owner, so TOwned is what frees it when the function returns.
        TOwned<TOraStoredProc> p(New<TOraStoredProc>(nullptr));
        p->SetSession(Session);
        p->SetStoredProcName("KV.CARD_BALANCE_PACK.PURSE_TURNOVER_OF_CLIENT");
        p->ParamByName("P_CLIENT_ID")->SetAsFloat(Client);
        p->ParamByName("P_WHO")->SetAsFloat(1);
        p->ParamByName("P_BEGIN_DATE")->SetAsDateTime(PeriodBegin());
        p->ParamByName("P_END_DATE")->SetAsDateTime(PeriodEnd());
        p->ParamByName("P_CONSIDER_HISTORY")->SetAsFloat(0);
        p->Open();
        std::vector<std::map<std::string, double>> rows;
        for (; !p->Eof(); p->Next()) {
            std::map<std::string, double> r;
            // These names become the keys of the row and are looked up with at(), which throws on
            // an unknown key. They must match the spelling in Expense and kColumns to the letter,
            // "not_realized_posponed" included.
            for (const char* f : {"currency_id", "amount_in_purse", "amount_on_begin", "amount_written_on",
                                  "amount_written_off", "amount_selling", "amount_compensation", "amount_on_end",
                                  "not_realized_posponed", "not_realized_OS"})
                r[f] = p->FieldByName(f)->AsFloat();
            rows.push_back(r);
        }
        return rows;
    }
};

// The expense of a purse row: the services, and for the base currency the compensations too.
double Expense(const std::map<std::string, double>& Row) {
    // With 100 sold and 20 compensated, a purse in currency 1 gives 120 and a purse in any other
    // currency gives 100.
    return Row.at("amount_selling") + (Row.at("currency_id") == 1 ? Row.at("amount_compensation") : 0.0);
}

// The position is the matrix column, and in the footer the sheet column less 8, so entry 0 is H
// and entry 7 is O. Entry 4 is empty because no single field holds the expense; the loops test for
// column 4 before they look a name up.
const char* const kColumns[8] = {"amount_in_purse", "amount_on_begin", "amount_written_on", "amount_written_off",
                                 "",                "amount_on_end",   "not_realized_posponed", "not_realized_OS"};

}  // namespace

TEST_F(PurseTurnoverTest, EachClientMatrixSumsItsPursesByService) {
    Run({160, 161, 162});
    // firm 161 has no purse rows and so no matrix
    ASSERT_EQ(Rep->FClientMatrices.size(), 2u);
    EXPECT_EQ(Rep->FMatrixOfClient.count(161), 0u);
    for (const int client : {160, 162}) {
        SCOPED_TRACE(client);
        std::map<int, std::vector<double>> expected;
        for (const auto& row : Purses(client)) {
            std::vector<double>& sums = expected[static_cast<int>(row.at("currency_id"))];
            // The first purse of a service gets eight zeros here; for later ones the size is
            // already right and the sums so far are kept.
            sums.resize(8);
            for (int c = 0; c < 8; ++c) sums[c] += c == 4 ? Expense(row) : row.at(kColumns[c]);
        }
        // The matrix is found through the map, not by the client's place in the list: 162 is the
        // third client marked but there are only two matrices.
        const auto& matrix = Rep->FClientMatrices[Rep->FMatrixOfClient.at(client)];
        for (int k = 0; k < Rep->ServiceLineCount(); ++k) {
            const int service = Rep->FServiceTable[k].ID;
            const auto found = expected.find(service);
            for (int c = 0; c < 8; ++c) {
                if (found == expected.end()) {
                    // A service without purses must leave its cells empty. A zero would not do,
                    // since it could also be the sum of real purses.
                    EXPECT_TRUE(matrix[k][c].IsEmpty()) << service;
                } else {
                    EXPECT_EQ(Cents(matrix[k][c].AsDouble()), Cents(found->second[c])) << service << " column " << c;
                }
            }
        }
    }
}

TEST_F(PurseTurnoverTest, RowsKeepTheCardNumberAndCountTheCards) {
    Run({160});
    // the card numbers as the cards carry them, a leading zero and letters included
    EXPECT_EQ(FieldTexts(Rep->DS, "card_gr_number"),
              (std::vector<std::string>{"0078261601", "ТК-160/2", "ТК-160/2"}));
    // The counter moves on with the card, not with the row: the second card has two purses and
    // both rows show 2.
    EXPECT_EQ(FieldTexts(Rep->DS, "card_count"), (std::vector<std::string>{"1", "2", "2"}));
    // a day limit of 0 or none is no limit
    EXPECT_EQ(FieldTexts(Rep->DS, "day_limit"), (std::vector<std::string>{"3000", "", ""}));
    for (Rep->DS->First(); !Rep->DS->Eof(); Rep->DS->Next()) {
        const double compensation = Rep->DS->FieldByName("amount_compensation")->AsFloat();
        const double selling = Rep->DS->FieldByName("amount_selling")->AsFloat();
        const bool base = Rep->DS->FieldByName("currency_id")->AsInteger() == 1;
        EXPECT_DOUBLE_EQ(Rep->DS->FieldByName("expense")->AsFloat(), selling + (base ? compensation : 0.0));
    }
}

TEST_F(PurseTurnoverTest, DayLimitsAreNumbersInThePursesFormat) {
    Run({160, 161, 162});
    const TXlsxFile book = Save(Rep, "limits");
    const TXlsxSheet& s = book.Sheet("PurseTurnoverOfClient");
    // the limited purses of the firms, in sheet order (client, card, purse)
    const auto limits = Sql(
        "SELECT p.day_limit, p.currency_id FROM purse p JOIN card c ON c.id = p.card_id "
        "WHERE c.owner_id IN (160, 161, 162) AND c.owner_kind = 2 AND p.day_limit > 0 "
        "ORDER BY c.owner_id, c.gr_nomer, p.currency_id");
    ASSERT_FALSE(limits.empty());
    std::vector<const TXlsxCell*> cells;
    std::vector<int> rows;
    // Column 17 is Q, and the rows up to 7 are left out. Purses without a limit have an empty
    // cell, so what remains should be the limited purses alone.
    for (const auto& [pos, cell] : s.Cells)
        if (pos.second == 17 && pos.first > 7 && cell.HasValue && !cell.Value.empty()) {
            cells.push_back(&cell);
            rows.push_back(pos.first);
        }
    // The loop below pairs cells and query rows by index, so the counts have to agree before it
    // starts. The pairing also needs the ORDER BY of the query to follow the order of the sheet.
    ASSERT_EQ(cells.size(), limits.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(cells[i]->Type, "n");
        EXPECT_EQ(Cents(cells[i]->Number()), Cents(std::stod(limits[i][0])));
        // the limit counts in the purse's units: money for the base currency, else a quantity
        EXPECT_EQ(NumberFormatOf(book, s, "Q" + IntToStr(rows[i])),
                  limits[i][1] == "1" ? Rep->GetCostMask() : Rep->GetAmountMask());
        EXPECT_EQ(NumberFormatOf(book, s, "Q" + IntToStr(rows[i])), NumberFormatOf(book, s, "M" + IntToStr(rows[i])));
    }
}

TEST_F(PurseTurnoverTest, TheRestIsReadOnceForEachClientWithPurses) {
    for (const bool rest : {true, false}) {
        SCOPED_TRACE(rest);
        Mark(1, {160, 161, 162});
        auto* rep = Create<TEXLPurseTurnoverOfClient>();
        IEXLReportDMPtr intf(rep);
        rep->FOutRestAccounFirstServ = rest;
        int calls = 0;
        // Counts the executions of the balance procedure; it has to be attached before Prepare,
        // which is where they happen.
        rep->ospClientBalance->AfterExecute = [&](TObject*, bool) { ++calls; };
        Prepare(rep, 1);
        // Two calls stand for clients 160 and 162. Client 160 alone has three purse rows, so a
        // call for each row would give a larger count, and a call for 161 would make it three.
        EXPECT_EQ(calls, rest ? 2 : 0);
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
            const std::string client = rep->DS->FieldByName("client_id")->AsString();
            // The rest is the signed sum of the account operations of service 1 up to the end
            // date, and each row of the client carries it. Without the option it is expected to be
            // 0.
            const double expected = rest ? SqlNumber("SELECT coalesce(sum(mark * amount), 0) FROM account_op WHERE client_id = " +
                                                     client + " AND who = 1 AND service_id = 1 AND date_of <= :E")
                                         : 0.0;
            EXPECT_EQ(Cents(rep->DS->FieldByName("REST")->AsFloat()), Cents(expected)) << client;
        }
    }
}

TEST_F(PurseTurnoverTest, FootersShowTheirOwnClientsServiceLinesOnly) {
    Run({160, 161, 162}, true);
    const TXlsxFile book = Save(Rep, "purses");
    const TXlsxSheet& s = book.Sheet("PurseTurnoverOfClient");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    const std::vector<int> footers = RowsStartingWith(s, 1, TranslateAplText(rrstrTotal));
    ASSERT_EQ(footers.size(), 2u);
    const int lines = Rep->ServiceLineCount();
    for (size_t f = 0; f < footers.size(); ++f) {
        // Client 161 has no footer, so the second footer belongs to 162.
        const int client = f == 0 ? 160 : 162;
        SCOPED_TRACE(client);
        // The sums are keyed by service name here, because the name in column F is what identifies
        // a footer line on the sheet.
        std::map<std::string, std::vector<double>> expected;
        for (const auto& row : Purses(client)) {
            const std::string name =
                Sql("SELECT name FROM service WHERE id = " + IntToStr(static_cast<int>(row.at("currency_id"))))[0][0];
            std::vector<double>& sums = expected[name];
            sums.resize(8);
            for (int c = 0; c < 8; ++c) sums[c] += c == 4 ? Expense(row) : row.at(kColumns[c]);
        }
        std::set<std::string> visible;
        // The service lines start right under the total row, one for each service: with a total in
        // row 20 and 99 services they take rows 21 to 119.
        for (int r = footers[f] + 1; r <= footers[f] + lines; ++r) {
            const auto row = s.Rows.find(r);
            const bool hidden = row != s.Rows.end() && (row->second.Hidden || (row->second.CustomHeight && row->second.Height == 0));
            const std::string name = CellText(s, "F" + IntToStr(r));
            const auto found = expected.find(name);
            // A line without a name, or with a service this client has no purse in, must be
            // hidden. A line taken over from the other client would be caught here or by the sums
            // below.
            if (found == expected.end() || name.empty()) {
                EXPECT_TRUE(hidden) << "row " << r << " " << name;
                continue;
            }
            EXPECT_FALSE(hidden) << name;
            visible.insert(name);
            for (int c = 0; c < 8; ++c)
                EXPECT_EQ(Cents(s.Cell(r, 8 + c)->Number()), Cents(found->second[c])) << name << " column " << c;
        }
        // The loop only judges lines it meets, so the count proves that no expected service is
        // missing from the footer.
        EXPECT_EQ(visible.size(), expected.size());
    }
    // the marker column is gone
    for (const auto& [pos, cell] : s.Cells) EXPECT_NE(pos.second, 19) << "S" << pos.first;
}

// The service query is replaced before Prepare, so that the number of lines comes from the 120
// rows it returns and not from the database view.
TEST_F(PurseTurnoverTest, AServiceViewLongerThanTheFooterGetsALineForEveryService) {
    Mark(1, {160});
    auto* rep = Create<TEXLPurseTurnoverOfClient>();
    IEXLReportDMPtr intf(rep);
    // 120 services: the real ones first, then made-up ones
    rep->oquServices->SQL()->SetText(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
        "SELECT i AS ID, coalesce((SELECT s.NAME FROM &shema.V_SERVICE s WHERE s.ID = i), 'Service ' || i) AS NAME FROM n");
    Prepare(rep, 1);
    EXPECT_EQ(rep->ServiceLineCount(), 120);
    // The index counts from zero and the ids run from 1 without gaps, so service 110 stands at
    // 109.
    EXPECT_EQ(rep->FindServiceIndex(110), 109);
    const TXlsxFile book = Save(rep, "many");
    const TXlsxSheet& s = book.Sheet("PurseTurnoverOfClient");
    EXPECT_EQ(rep->FindBand("Summary")->Range(), "A134:R143");
    // the legend follows the 120 lines
    const std::vector<int> footers = RowsStartingWith(s, 1, TranslateAplText(rrstrTotal));
    ASSERT_EQ(footers.size(), 1u);
    // Service i is printed i rows below the total, so the first and the last line together show
    // that none was dropped or moved.
    EXPECT_EQ(CellText(s, "F" + IntToStr(footers[0] + 120)), "Service 120");
    EXPECT_EQ(CellText(s, "F" + IntToStr(footers[0] + 1)), "Рубли");
}
