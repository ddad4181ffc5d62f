// The turnover by limits: the month's bounds, the merge of a card's purse-limit rows, the holder and
// client summaries, and the sheet: footers enlarged to the largest group, the lines a smaller group
// leaves empty hidden, the summary lines as numbers, the footers and columns the options hide.

#include "R65ReportsFixture.h"

#include "reports/uEXLTurnoverByLimit.h"
#include "rtl/DateUtils.h"

#include <map>

namespace {

// Runs the turnover-by-limits report on the demo data and checks its dataset, its summaries and
// its saved sheet, mostly against sums and counts taken straight from the tables. The tests that
// need rows go through Run, which marks the firms, sets the options and prepares the report. They
// then read DS, build the summaries, or save the workbook and look at its cells and hidden rows.
// The month-bounds test alone works on a report that was never prepared.
constexpr const char* kSheet = "TurnoverByLimit";

// A row counts as hidden by its flag or by an explicit height of zero. A row the sheet has no
// entry for counts as visible, and so does a zero height without CustomHeight.
bool RowHidden(const TXlsxSheet& S, int Row) {
    auto it = S.Rows.find(Row);
    return it != S.Rows.end() && (it->second.Hidden || (it->second.CustomHeight && it->second.Height == 0));
}

// An empty {} switches everything on. The cases below fill the fields by position, so a new field
// belongs at the end, or those lists silently change meaning.
struct TOptions {
    bool ByHolder = true, HolderSummary = true, ClientSummary = true, Purses = true;
};

}  // namespace

class TurnoverByLimitTest : public R65ReportsTest {
protected:
    // The options must be set before Prepare, which builds the rows from them. Callers wrap the
    // returned pointer in an IEXLReportDMPtr at once.
    TEXLTurnoverByLimit* Run(const std::vector<int>& Firms, const TOptions& O) {
        Mark(1, Firms);
        auto* rep = Create<TEXLTurnoverByLimit>();
        // A moment in the middle of the month, so that the report has to find the month's bounds
        // itself.
        rep->Month = PeriodBegin() + 12.5;
        rep->GroupByCardHolder = O.ByHolder;
        rep->ShowHolderSummary = O.HolderSummary;
        rep->ShowClientSummary = O.ClientSummary;
        rep->UseEKPurses = O.Purses;
        Prepare(rep, 1);
        return rep;
    }
    // The expected consumption: the sign is turned, so operations with mark -1 count as positive
    // and those with mark 1 reduce the sum. Both arguments are comma-separated ids pasted into IN
    // lists, and no matching rows give 0 instead of null.
    double Taken(const std::string& Cards, const std::string& Services) const {
        return Q("SELECT coalesce(sum(-ot.mark * t.amount), 0) FROM KV.trn t JOIN KV.operation_type ot ON ot.id = "
                 "t.id_operation WHERE t.card_id IN (" + Cards + ") AND t.service_id IN (" + Services + ") AND "
                 "t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :PB AND :PE",
                 PeriodBegin(), EndOfTheMonth(PeriodBegin()));
    }
};

TEST_F(TurnoverByLimitTest, RunsFromTheFirstToTheLastInstantOfTheMonth) {
    struct TCase {
        TDateTime Month;
        const char* Begin;
        const char* End;
    };
    // 2024 is a leap year, so February has to end on the 29th. The second moment is a quarter of
    // an hour before the new year and must not slip into January.
    for (const TCase& c : {TCase{EncodeDate(2024, 2, 15) + 0.7, "2024-02-01 00:00:00.000", "2024-02-29 23:59:59.999"},
                           TCase{EncodeDate(2026, 12, 31) + 0.99, "2026-12-01 00:00:00.000", "2026-12-31 23:59:59.999"}}) {
        auto* probe = Create<TEXLTurnoverByLimit>();
        IEXLReportDMPtr intf(probe);
        probe->Month = c.Month;
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", probe->MonthBegin()), c.Begin);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", probe->MonthEnd()), c.End);
    }
}

TEST_F(TurnoverByLimitTest, PurseLimitRowsOfACardBecomeOneRow) {
    auto* rep = Run({101, 180}, {});
    IEXLReportDMPtr intf(rep);
    // card 1 of firm 180: its two purse-limit rows (Аи-92 and Аи-95) become one
    ASSERT_TRUE(rep->DS->Locate("CARD_NUMBER;KIND_LIMIT", VarArrayOf({7826180001.0, 0})));
    EXPECT_EQ(rep->DS->FieldByName("SERVICE_NAME")->AsString(), "Аи-92, Аи-95");
    // The merged row covers both fuels, so its consumption is the sum over services 2 and 3.
    const double taken = Taken("180001", "2, 3");
    EXPECT_NEAR(rep->DS->FieldByName("REALIZED")->AsFloat(), taken, 1e-6);
    // The rest comes from the one limit of 100 and the joint consumption: 30 litres taken over
    // both fuels would leave 70.
    EXPECT_NEAR(rep->DS->FieldByName("LIMIT_REST")->AsFloat(), 100 - taken, 1e-6);
    EXPECT_EQ(rep->DS->FieldByName("LIMIT")->AsFloat(), 100);
    // every other limit is a row of its own: the active card limits, less the merged purse rows,
    // and the purses with a limit
    const double rows = Q("SELECT (SELECT count(*) FROM KV.card_limit l JOIN KV.card c ON c.id = l.card_id WHERE "
                          "l.active = 1 AND c.owner_kind = 2 AND c.owner_id IN (101, 180) AND l.kind_limit <> 0) + "
                          "(SELECT count(DISTINCT l.card_id) FROM KV.card_limit l JOIN KV.card c ON c.id = l.card_id "
                          "WHERE l.active = 1 AND c.owner_kind = 2 AND c.owner_id IN (101, 180) AND l.kind_limit = 0) + "
                          "(SELECT count(*) FROM KV.purse p JOIN KV.card c ON c.id = p.card_id WHERE c.owner_kind = 2 "
                          "AND c.owner_id IN (101, 180) AND p.day_limit > 0)");
    // DISTINCT counts the two purse-limit rows of card 180001 once, so rows left unmerged would
    // push RecordCount above this number.
    EXPECT_EQ(rep->DS->RecordCount(), static_cast<int>(rows));
}

TEST_F(TurnoverByLimitTest, SummariesAddUpTheRowsOfEachGroup) {
    auto* rep = Run({180}, {});
    IEXLReportDMPtr intf(rep);
    // The summaries are read here without saving a workbook, so the test asks for them itself
    // after Prepare.
    rep->BuildLimitSummaries();
    // two cards of one holder limit Аи-95 by month: one line with both limits
    TClientDataSet* h = rep->DS_HolderSummary;
    ASSERT_TRUE(h->Locate("CARD_HOLDER;KIND_LIMIT_STR;SERVICE_NAME;TYPE_LIMIT_STR",
                          VarArrayOf({"Волков П.С.", "Лимит по услуге", "Аи-95", "Месячный"})));
    EXPECT_EQ(h->FieldByName("LIMIT")->AsFloat(), 1400);
    EXPECT_NEAR(h->FieldByName("REALIZED")->AsFloat(), Taken("180001, 180002", "3") + Taken("180002", "3") * 0, 1e-6);
    ASSERT_TRUE(h->Locate("CARD_HOLDER;SERVICE_NAME", VarArrayOf({"О'Брайен Д.", "Аи-95"})));
    EXPECT_EQ(h->FieldByName("LIMIT")->AsFloat(), 500);
    // the client line takes the third card's limit too
    ASSERT_TRUE(rep->DS_ClientSummary->Locate("KIND_LIMIT_STR;SERVICE_NAME;TYPE_LIMIT_STR",
                                              VarArrayOf({"Лимит по услуге", "Аи-95", "Месячный"})));
    // The 1400 of Волков's two cards plus the 500 of О'Брайен's card.
    EXPECT_EQ(rep->DS_ClientSummary->FieldByName("LIMIT")->AsFloat(), 1900);
    EXPECT_EQ(rep->DS_ClientSummary->FieldByName("Dummy")->AsString(), "");
}

TEST_F(TurnoverByLimitTest, FootersHoldTheLinesOfTheirOwnGroup) {
    auto* rep = Run({101, 180}, {});
    IEXLReportDMPtr intf(rep);
    const TXlsxFile book = Save(rep, "limits");
    const TXlsxSheet& s = book.Sheet(kSheet);
    EXPECT_TRUE(UnresolvedExpressions(s).empty());
    EXPECT_EQ(Dict(rep, "DateCaption"), FormatDateTime("mmmm yyyy", PeriodBegin()));
    // the holder footers: as many lines as the largest group, the surplus hidden
    const int room = rep->FHolderSummaryRows;
    // О'Брайен's group has a single line. With room for only one, no footer of his would have a
    // surplus line to hide and the check below would prove nothing.
    ASSERT_GE(room, 2);
    std::map<std::string, int> shown;  // holder -> visible lines
    for (int label : RowsWith(s, 2, Dict(rep, "resTotalHolder"))) {
        // the holder's name stands in its header above
        std::string holder;
        // Climbs from the footer label to the nearest header in column B that starts with the
        // holder caption. The 2 skips the colon and the space, leaving the bare name; with no
        // header found, the lines are counted under an empty name.
        for (int r = label; r > 0 && holder.empty(); --r)
            if (CellText(s, "B" + std::to_string(r)).rfind(Dict(rep, "resHolder") + ": ", 0) == 0)
                holder = CellText(s, "B" + std::to_string(r)).substr(Dict(rep, "resHolder").size() + 2);
        for (int r = label + 1; r <= label + room; ++r) {
            if (RowHidden(s, r)) continue;
            ++shown[holder];
            // numbers stay numbers
            ASSERT_NE(s.Cell(r, 8), nullptr);
            EXPECT_EQ(s.Cell(r, 8)->Type, "n") << r;
        }
    }
    // Counts the summary lines expected for both cards. Service limits of equal kind, service and
    // type share one key across the cards and so fall into one line, while purse-limit rows are
    // keyed by card and give one line per card.
    const double volkov = Q("SELECT count(*) FROM (SELECT DISTINCT CASE l.kind_limit WHEN 0 THEN 'p' || l.card_id ELSE "
                            "l.kind_limit || '/' || l.service_id || '/' || l.type_limit END FROM KV.card_limit l WHERE "
                            "l.card_id IN (180001, 180002) AND l.active = 1) ") + 1;  // and the purse limit of card 1
    // A holder without any footer reads as 0 from the map, so the comparison fails instead of the
    // lookup.
    EXPECT_EQ(shown["Волков П.С."], static_cast<int>(volkov));
    EXPECT_EQ(shown["О'Брайен Д."], 1);
    EXPECT_TRUE(s.ColumnWidth(3) > 0 && !s.ColumnHidden(3));
    EXPECT_EQ(CellText(s, "M16"), "");
}

TEST_F(TurnoverByLimitTest, OptionsHideTheFootersAndTheHolderColumn) {
    struct TCase {
        const char* Name;
        TOptions O;
        bool HolderFooterShown, ClientFooterShown, HolderColumn;
    };
    const TCase cases[] = {
        {"holders without their summaries", {true, false, true, true}, false, true, true},
        {"no holder grouping, no client summary", {false, false, false, true}, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* rep = Run({180}, c.O);
        IEXLReportDMPtr intf(rep);
        const TXlsxFile book = Save(rep, "options");
        const TXlsxSheet& s = book.Sheet(kSheet);
        const std::vector<int> holder = RowsWith(s, 2, Dict(rep, "resTotalHolder"));
        const std::vector<int> client = RowsWith(s, 2, Dict(rep, "resTotalClient"));
        // The holder footer may be missing altogether or present but hidden; both count as not
        // shown.
        EXPECT_EQ(!holder.empty() && !RowHidden(s, holder[0]), c.HolderFooterShown);
        // The client footer stays in the sheet even when switched off, so it is looked for first
        // and its hidden state is checked afterwards.
        ASSERT_EQ(client.size(), 1u);
        EXPECT_EQ(!RowHidden(s, client[0]), c.ClientFooterShown);
        EXPECT_EQ(s.ColumnWidth(3) > 0 && !s.ColumnHidden(3), c.HolderColumn);
        // Reads as an implication: with the holder summary switched off its dataset must be empty,
        // and with it on either state passes.
        EXPECT_TRUE(rep->DS_HolderSummary->IsEmpty() || c.O.HolderSummary);
    }
}
