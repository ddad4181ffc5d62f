// The odometer control report: the row filter of the excess options, the norm of each row, the
// colouring of the excesses with the reference cells emptied, the band shapes of the grouping and
// filter options, the hidden columns and the cards and services chosen on the demo database.

#include "OdometrReportsFixture.h"

#include "libs/Ucomresources.h"
#include "reports/uEXLOdometrControl.h"

#include <algorithm>

namespace {

// Runs the odometer control report on a few known fillings, r1 to r6, and on the demo database,
// and compares the prepared rows and the saved workbook with values written out by hand. A test
// fills TOptions, Make copies them onto a new report, Prepare builds the rows, and Save gives the
// workbook where the sheet itself is checked. The options have to be on the report before Prepare,
// because the filter and the norm are already applied to the rows it leaves in DS. Several tests
// share the same fillings, so a change to one filling touches the expected values of more than one
// test.
constexpr const char* kSheet = "OdometrControl";
constexpr const char* kYellow = "FFFFFF9B";
constexpr const char* kRed = "FFFF7979";

// The tests fill this by position, so the order of the fields is part of its use: {0, false, true}
// means grouping by card with only OverTank set. A field inserted in the middle would silently
// shift the meaning of the cases below. Fields left out keep the defaults given here.
struct TOptions {
    int GroupBySrv = 0;
    bool OverRate = false, OverTank = false, UseMax = false;
    bool ShowOperation = true, ShowCurrentKm = false, ShowCostPerKm = true;
};

// A cell that does not exist gives an empty string, which equals neither colour, so a missing cell
// counts as uncoloured.
std::string FillOf(const TXlsxFile& Book, const TXlsxSheet& Sheet, const std::string& A1) {
    const TXlsxCell* c = Sheet.Cell(A1);
    return c == nullptr ? std::string() : Book.Format(*c).FillColor;
}

}  // namespace

class OdometrTest : public OdometrReportsTest {
protected:
    // With StandIns the rows come from the test routine named here, otherwise from the routine the
    // report is created with. The common norm is fixed at 10, and the expected excesses are worked
    // out against it.
    TEXLOdometrControl* Make(const TOptions& O, bool StandIns = true) {
        auto* rep = StandIns ? CreateOnStandIns<TEXLOdometrControl>() : Create<TEXLOdometrControl>();
        if (StandIns) rep->ospGetOdometrControl->SetStoredProcName("KV.ODOTEST.ODOMETR");
        rep->GroupBySrv = O.GroupBySrv;
        rep->NormOfFuelRate = 10;
        rep->UseMaxConsumption = O.UseMax;
        rep->OnlyOverFuelRate = O.OverRate;
        rep->OnlyOverTank = O.OverTank;
        rep->ShowOperation = O.ShowOperation;
        rep->ShowCurrentKm = O.ShowCurrentKm;
        rep->ShowCostPerKm = O.ShowCostPerKm;
        return rep;
    }
    // The sheet row of the filling named by its check number.
    static int RowOf(const TXlsxSheet& S, const std::string& Check) {
        // Column 6 holds the check number. None or several matches both give -1, so a filling
        // printed twice is not mistaken for a good row.
        const std::vector<int> rows = RowsWith(S, 6, Check);
        return rows.size() == 1 ? rows[0] : -1;
    }
};

TEST_F(OdometrTest, KeepsTheRowsOverTheChosenLimitsOnly) {
    Mark(1, {101});
    struct TCase {
        const char* Name;
        TOptions O;
        std::vector<std::string> Kept;
    };
    // The fillings r1 to r5 have the rates 12, 10, -15, 20 and none, the amounts 40, 50, -60, 30
    // and 20, and the tanks 50, 50, 50, none and 60. Against the norm of 10 only 12 and 20 are
    // over. Against the own maxima 11, 10, 11, none and 9 only r1 is over, as r5 has no rate to
    // compare. For the tank only r3 counts, since 60 is more than 50.
    const TCase cases[] = {
        {"no filter", {}, {"r1", "r2", "r3", "r4", "r5"}},
        // equal to the norm is no excess, a negative rate is compared as it is
        {"rate, common norm", {0, true, false, false}, {"r1", "r4"}},
        // a card without its own maximum never exceeds it
        {"rate, own maximum", {0, true, false, true}, {"r1"}},
        // the filling by its absolute value; equal to the tank, or no tank, is no excess
        {"tank", {0, false, true, false}, {"r3"}},
        {"rate or tank", {0, true, true, true}, {"r1", "r3"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* rep = Make(c.O);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        EXPECT_EQ(FieldTexts(rep->DS, "CHECK_NUM"), c.Kept);
    }
}

TEST_F(OdometrTest, CopiesTheRowsWithTheNormOfEachRow) {
    Mark(1, {101});
    // No filter is set, so all five rows stay and only the source of the norm differs between the
    // two passes.
    for (bool useMax : {false, true}) {
        SCOPED_TRACE(useMax);
        auto* rep = Make({0, false, false, useMax});
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        ASSERT_EQ(rep->DS->RecordCount(), 5);
        const std::string caption = TranslateAplText(rstrMaxConsumtion) + ": ";
        if (useMax) {
            // The fourth row has no maximum of its own and stays empty instead of falling back to
            // the common norm; its caption below is then printed without a number.
            EXPECT_EQ(FieldTexts(rep->DS, "MAX_CONSUMPTION"), (std::vector<std::string>{"11", "10", "11", "", "9"}));
            EXPECT_EQ(FieldTexts(rep->DS, "MAX_CONS_STR"),
                      (std::vector<std::string>{caption + "11", caption + "10", caption + "11", caption, caption + "9"}));
        } else {
            EXPECT_EQ(FieldTexts(rep->DS, "MAX_CONSUMPTION"), std::vector<std::string>(5, "10"));
            EXPECT_EQ(FieldTexts(rep->DS, "MAX_CONS_STR"), std::vector<std::string>(5, ""));
        }
        // values copied as they are stay missing; the cost comes from AFTER_SUMPRICE
        EXPECT_EQ(FieldTexts(rep->DS, "CORVANETANK"), (std::vector<std::string>{"50", "50", "50", "", "60"}));
        EXPECT_EQ(FieldTexts(rep->DS, "AVG_FUEL_RATE"), (std::vector<std::string>{"12", "10", "-15", "20", ""}));
        EXPECT_EQ(FieldTexts(rep->DS, "AMOUNT"), (std::vector<std::string>{"40", "50", "-60", "30", "20"}));
        // Each cost is the amount at 50 a litre, for example 40 * 50 = 2000, and the negative
        // filling keeps its sign: -60 * 50 = -3000.
        EXPECT_EQ(FieldTexts(rep->DS, "SUMPRICE"), (std::vector<std::string>{"2000", "2500", "-3000", "1500", "1000"}));
        EXPECT_EQ(FieldTexts(rep->DS, "prev_odometr"), (std::vector<std::string>{"1000", "1100", "1200", "1300", "1400"}));
        EXPECT_EQ(FieldTexts(rep->DS, "CLIENT_ID"), std::vector<std::string>(5, "101"));
        EXPECT_EQ(FieldTexts(rep->DS, "GR_NOMER")[4], "7826010002");
    }
}

TEST_F(OdometrTest, ColoursTheExcessesAndEmptiesTheReferenceCells) {
    Mark(1, {101, 102});
    struct TCase {
        bool UseMax;
        std::vector<std::string> RedRates;     // N coloured
        std::vector<std::string> YellowTanks;  // L coloured
    };
    // Only the red rates depend on UseMax: r4, with a rate of 20, is over the common norm but has
    // no maximum of its own, so it loses its colour in the second case. The tank excesses stay the
    // same. Client 102 is marked here to bring in r6.
    for (const TCase& c : {TCase{false, {"r1", "r4"}, {"r3", "r6"}}, TCase{true, {"r1"}, {"r3", "r6"}}}) {
        SCOPED_TRACE(c.UseMax);
        auto* rep = Make({0, false, false, c.UseMax});
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "odometr");
        const TXlsxSheet& s = book.Sheet(kSheet);
        for (const char* check : {"r1", "r2", "r3", "r4", "r5", "r6"}) {
            SCOPED_TRACE(check);
            const int row = RowOf(s, check);
            ASSERT_GT(row, 0);
            const std::string r = std::to_string(row);
            const bool red = std::count(c.RedRates.begin(), c.RedRates.end(), check) > 0;
            const bool yellow = std::count(c.YellowTanks.begin(), c.YellowTanks.end(), check) > 0;
            // Comparing the two truths checks both directions: an excess must have the colour and
            // any other row must not have it.
            EXPECT_EQ(FillOf(book, s, "N" + r) == kRed, red);
            EXPECT_EQ(FillOf(book, s, "L" + r) == kYellow, yellow);
            EXPECT_EQ(CellText(s, "C" + r), "");
            EXPECT_EQ(CellText(s, "D" + r), "");
            EXPECT_EQ(CellText(s, "A" + r), "");
        }
        // the marker: service 1 gives the cost places on the filling, any other the amount places
        EXPECT_EQ(NumberFormatOf(book, s, "L" + std::to_string(RowOf(s, "r6"))), rep->GetCostMask());
        EXPECT_EQ(NumberFormatOf(book, s, "L" + std::to_string(RowOf(s, "r1"))), rep->GetAmountMask());
        EXPECT_TRUE(UnresolvedExpressions(s).empty());
    }
}

// Service headers and footers belong to grouping by service, card footers to grouping by card. A
// filter removes the footers of both kinds but keeps the service headers, and the client total
// appears once in every case.
TEST_F(OdometrTest, GroupingAndFiltersChooseTheBands) {
    Mark(1, {101});
    struct TCase {
        const char* Name;
        TOptions O;
        int ServiceHeaders, ServiceFooters, CardFooters;
        bool ServiceColumnHidden;
    };
    // client 101: card 1 with services 3 and 5, card 2 with service 3
    const TCase cases[] = {
        {"by card", {0}, 0, 0, 2, false},
        {"by card, filtered", {0, true}, 0, 0, 0, false},
        {"by service", {1}, 3, 3, 0, true},
        {"by service, filtered", {1, false, true}, 1, 0, 0, true},
    };
    // Grouped by service, the groups are card 1 with 3, card 1 with 5 and card 2 with 3, hence
    // three headers and not two. With the tank filter only r3 is left, hence one header.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* rep = Make(c.O);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "bands");
        const TXlsxSheet& s = book.Sheet(kSheet);
        const std::string service = Dict(rep, "resService"), totalService = Dict(rep, "resTotalService");
        EXPECT_EQ(RowsStartingWith(s, 2, service + ": ").size(), static_cast<size_t>(c.ServiceHeaders));
        EXPECT_EQ(RowsStartingWith(s, 2, totalService + ": ").size(), static_cast<size_t>(c.ServiceFooters));
        EXPECT_EQ(RowsWith(s, 2, Dict(rep, "resTotalCard")).size(), static_cast<size_t>(c.CardFooters));
        EXPECT_EQ(RowsWith(s, 2, Dict(rep, "resTotalClient")).size(), 1u);
        // A column counts as hidden either by zero width or by its hidden flag, so the check does
        // not depend on which way the report uses.
        EXPECT_EQ(s.ColumnWidth(8) == 0 || s.ColumnHidden(8), c.ServiceColumnHidden);
    }
}

TEST_F(OdometrTest, HidesTheColumnsNotAskedForByWidth) {
    Mark(1, {101});
    struct TCase {
        bool Operation, CurrentKm, CostPerKm;
    };
    for (const TCase& c : {TCase{true, false, true}, TCase{false, false, false}, TCase{true, true, true}}) {
        // The trace shows the three flags as digits, so "101" means operation and cost per km
        // shown, current km not.
        SCOPED_TRACE(std::to_string(c.Operation) + std::to_string(c.CurrentKm) + std::to_string(c.CostPerKm));
        TOptions o;
        o.ShowOperation = c.Operation;
        o.ShowCurrentKm = c.CurrentKm;
        o.ShowCostPerKm = c.CostPerKm;
        auto* rep = Make(o);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "columns");
        const TXlsxSheet& s = book.Sheet(kSheet);
        auto shown = [&](int col) { return s.ColumnWidth(col) > 0 && !s.ColumnHidden(col); };
        EXPECT_EQ(shown(7), c.Operation);
        EXPECT_EQ(shown(10), c.CurrentKm);
        EXPECT_EQ(shown(15), c.CostPerKm);
        // nothing is deleted: the columns keep their letters
        const int row = RowOf(s, "r1");
        // The values are expected in G, J and O in every case, also when their column is hidden,
        // so formulas and later columns can rely on fixed letters.
        EXPECT_EQ(CellText(s, "G" + std::to_string(row)), "Operation");
        EXPECT_EQ(CellText(s, "J" + std::to_string(row)), "1100");
        EXPECT_EQ(CellText(s, "O" + std::to_string(row)), "5.5");
        EXPECT_TRUE(shown(12) && shown(14));
    }
}

TEST_F(OdometrTest, DemoRoutineListsTheChosenCardsAndServices) {
    Mark(1, {101, 102, 104});
    // SelCards set to 1 limits the report to the cards of the ODOMETR list, which has to be filled
    // before the run.
    auto run = [&](int SelCards, int GroupBySrv) {
        auto* rep = Make({GroupBySrv}, false);
        rep->SelCards = SelCards;
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        std::vector<std::string> cards = FieldTexts(rep->DS, "GR_NOMER");
        // Only neighbouring repeats are dropped, so the comparison also proves that the rows of a
        // card stand together: a card split into two runs would be listed twice.
        cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
        return std::make_pair(cards, FieldTexts(rep->DS, "SERVICE_ID"));
    };
    // only cards with odometer readings: 1001 and 1002 of client 101, 1008 of client 104
    auto [all, allServices] = run(0, 0);
    EXPECT_EQ(all, (std::vector<std::string>{"7826010001", "7826010002", "7826040008"}));
    FillTempList(Session, "ODOMETR", {1002});
    EXPECT_EQ(run(1, 0).first, (std::vector<std::string>{"7826010002"}));
    // grouped by service inside the card: the services of a card in order
    auto [cards, services] = run(1, 1);
    // One card is chosen, so the whole list is the services of that card. The ids are compared as
    // text.
    EXPECT_TRUE(std::is_sorted(services.begin(), services.end()));
    // the chosen services only
    FillTempList(Session, "ODOMETRCONTROL_SRV", {7});
    const auto chosen = run(0, 0).second;
    // An empty result would equal the empty list built below and pass without proving anything, so
    // it is ruled out first.
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen, std::vector<std::string>(chosen.size(), "7"));
}
