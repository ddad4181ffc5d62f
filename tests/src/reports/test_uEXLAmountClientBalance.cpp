// The account operations report: the kinds of operation kept by the options, the running sums per
// run of one currency, the switches sent to the server, and the sheet with its currency footers,
// marker formats and cleared marker column.

#include "ReportsFixture.h"

#include "reports/uEXLAmountClientBalance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The first row of each printed page of a saved sheet, read from the file's own page setup: A4
// paper, its margins, the fit to the page width, the rows repeated on every page and the manual
// breaks.
std::vector<int> PageStarts(const TXlsxSheet& S, int Last, bool ManualBreaks = true) {
    double w = 595.28, h = 841.89;
    if (S.Orientation == "landscape") std::swap(w, h);
    double width = 0;  // points of the columns, from their widths in characters
    int lastColumn = 0;
    for (const auto& [pos, cell] : S.Cells) lastColumn = std::max(lastColumn, pos.second);
    for (int c = 1; c <= lastColumn; ++c)
        if (!S.ColumnHidden(c)) width += std::floor(S.ColumnWidth(c) * 7 + 0.5) * 0.75;
    const double scale = S.FitToPage ? std::min(1.0, (w - 72 * (S.LeftMargin + S.RightMargin)) / width) : S.Scale / 100.0;
    const double page = (h - 72 * (S.TopMargin + S.BottomMargin)) / scale;
    auto height = [&S](int r) {
        auto it = S.Rows.find(r);
        if (it == S.Rows.end() || (!it->second.Hidden && it->second.Height <= 0)) return S.DefaultRowHeight;
        return it->second.Hidden ? 0.0 : it->second.Height;
    };
    int titleFirst = 0, titleLast = 0;
    if (!S.PrintTitles.empty()) std::sscanf(S.PrintTitles.c_str(), "$%d:$%d", &titleFirst, &titleLast);
    double titles = 0;
    for (int r = titleFirst; r > 0 && r <= titleLast; ++r) titles += height(r);
    std::vector<int> starts{1};
    double used = 0;
    for (int r = 1; r <= Last; ++r) {
        const bool manual =
            ManualBreaks && std::find(S.RowBreaks.begin(), S.RowBreaks.end(), r - 1) != S.RowBreaks.end();
        if (r > starts.back() && (manual || used + height(r) > page)) {
            starts.push_back(r);
            used = r > titleLast ? titles : 0;
        }
        used += height(r);
    }
    return starts;
}

int PageOf(const std::vector<int>& Starts, int Row) {
    return static_cast<int>(std::upper_bound(Starts.begin(), Starts.end(), Row) - Starts.begin());
}

}  // namespace

TEST_F(ReportsTest, AmountClientBalanceKeepsKindsAndRunsSumsPerCurrency) {
    struct TCase {
        bool Add, Disc, Comp;
        std::vector<std::string> Operations, Added, Discounted;
    };
    const TCase cases[] = {
        {true, true, true,
         {"Op1", "Op2", "Op3", "Op5", "Op6", "Op7", "Op8"},
         {"5", "100", "100", "0", "0", "0", "50"},
         {"0", "0", "-30", "-7", "0", "0", "0"}},
        // a dropped refill of a new currency still starts the new sums
        {false, true, true, {"Op3", "Op5", "Op6", "Op7"}, {"0", "0", "0", "0"}, {"-30", "-7", "0", "0"}},
        {true, false, false, {"Op1", "Op2", "Op7", "Op8"}, {"5", "100", "0", "50"}, {"0", "0", "0", "0"}},
        {false, false, false, {"Op7"}, {"0"}, {"0"}},
    };
    Mark(1, {101});
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Add << c.Disc << c.Comp);
        auto* rep = Create<TEXLAmountClientBalance>();
        IEXLReportDMPtr intf(rep);
        rep->SP_Pl_Inf->SetStoredProcName("KV.REPTEST.PL_INFO");
        rep->FAdd = c.Add;
        rep->FDisc = c.Disc;
        rep->FComp = c.Comp;
        Prepare(rep, 1);
        EXPECT_EQ(FieldTexts(rep->DS, "OPERATION"), c.Operations);
        EXPECT_EQ(FieldTexts(rep->DS, "Amount_Add"), c.Added);
        EXPECT_EQ(FieldTexts(rep->DS, "Amount_Disc"), c.Discounted);
    }
}

TEST_F(ReportsTest, AmountClientBalanceCopiesTheCursorValues) {
    Mark(1, {101});
    auto* rep = Create<TEXLAmountClientBalance>();
    IEXLReportDMPtr intf(rep);
    rep->SP_Pl_Inf->SetStoredProcName("KV.REPTEST.PL_INFO");
    Prepare(rep, 1);
    rep->DS->First();
    EXPECT_EQ(rep->DS->FieldByName("ID_CLIENT")->AsInteger(), 101);
    EXPECT_EQ(rep->DS->FieldByName("CLIENT_NAME")->AsString(), "[101] ООО «Автотранс»");
    EXPECT_TRUE(rep->DS->FieldByName("DATEOF")->IsNull()) << "a null date stays null";
    EXPECT_EQ(rep->DS->FieldByName("CURRENCY")->AsString(), "C0");
    EXPECT_EQ(rep->DS->FieldByName("PL_INF")->AsString(), "Row 1");
    rep->DS->Next();
    EXPECT_EQ(rep->DS->FieldByName("DATEOF")->DisplayText(), "01.03.24 10:00:00");
    EXPECT_EQ(rep->DS->FieldByName("SUMPRICE")->DisplayText(), "+100,00");
    rep->DS->Next();
    EXPECT_EQ(rep->DS->FieldByName("SUMPRICE")->DisplayText(), "-30,00");
    EXPECT_EQ(rep->DS->FieldByName("MARK")->AsInteger(), -1);
}

TEST_F(ReportsTest, AmountClientBalanceSendsTheServerSwitches) {
    // firm 101 has two corrections in the period; the reason names replace the kind names
    Mark(1, {101});
    struct TCase {
        bool Correct, PaymentName;
    };
    for (const TCase& c : {TCase{false, false}, TCase{true, false}, TCase{false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.Correct << c.PaymentName);
        auto* rep = Create<TEXLAmountClientBalance>();
        IEXLReportDMPtr intf(rep);
        rep->FWithAccountCorrect = c.Correct;
        rep->FGetPaymentName = c.PaymentName;
        Prepare(rep, 1);
        EXPECT_EQ(rep->SP_Pl_Inf->ParamByName("P_WITH_ACCOUNT_CORRECT")->AsInteger(), c.Correct ? 1 : 0);
        EXPECT_EQ(rep->SP_Pl_Inf->ParamByName("P_GET_PAYMENT_NAME")->AsInteger(), c.PaymentName ? 1 : 0);
        const std::vector<std::string> notes = FieldTexts(rep->DS, "PL_INF");
        EXPECT_EQ(std::count(notes.begin(), notes.end(), "Исправление ошибки"), c.Correct ? 1 : 0);
        const std::vector<std::string> ops = FieldTexts(rep->DS, "OPERATION");
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "Перевод на карту") > 0, c.PaymentName);
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "Списание") > 0, !c.PaymentName);
    }
}

TEST_F(ReportsTest, AmountClientBalanceWritesCurrencyFootersAndMarkerFormats) {
    // firm 101 has accounts in roubles (the base currency) and in Аи-95
    Mark(1, {101, 102});
    auto* rep = Create<TEXLAmountClientBalance>();
    IEXLReportDMPtr intf(rep);
    EXPECT_TRUE(rep->AutoFitEnabled);
    EXPECT_EQ(rep->AutoFitColumn, "G");
    Prepare(rep, 1);
    ASSERT_GT(rep->DS->RecordCount(), 0);
    const TXlsxFile book = Save(rep, "accountops");
    const TXlsxSheet& s = book.Sheet("AmountClientBalance");
    EXPECT_EQ(CellText(s, "A8"), "[101] ООО «Автотранс»");
    EXPECT_EQ(RowsStartingWith(s, 1, "[").size(), 2u);
    const std::string totalLabel = Dict(rep, "resTotalReplenished");
    const std::vector<int> footers = RowsWith(s, 1, totalLabel);
    // 101: roubles and Аи-95; 102: roubles and diesel
    ASSERT_EQ(footers.size(), 4u);
    // each footer holds the last row's running sums of its currency
    std::vector<double> added, discounted;
    int lastCurrency = -1;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
        const int currency = rep->DS->FieldByName("ID_CURRENCY")->AsInteger() * 1000 +
                             rep->DS->FieldByName("ID_CLIENT")->AsInteger();
        if (currency != lastCurrency) {
            added.push_back(0);
            discounted.push_back(0);
            lastCurrency = currency;
        }
        added.back() = rep->DS->FieldByName("Amount_Add")->AsFloat();
        discounted.back() = rep->DS->FieldByName("Amount_Disc")->AsFloat();
    }
    ASSERT_EQ(added.size(), footers.size());
    for (size_t i = 0; i < footers.size(); ++i) {
        const std::string row = std::to_string(footers[i]);
        EXPECT_NEAR(std::stod(CellText(s, "G" + row)), added[i], 0.005) << row;
        EXPECT_NEAR(std::stod(CellText(s, "I" + row)), discounted[i], 0.005) << row;
        EXPECT_GT(added[i], 0);
        EXPECT_LT(discounted[i], 0);
    }
    // the roubles get the cost places, the fuel the amount places; the marker column is cleared
    const std::vector<int> fuel = RowsWith(s, 1, std::string(Dict(rep, "resCurrency")) + ": Аи-95");
    ASSERT_EQ(fuel.size(), 1u);
    EXPECT_EQ(NumberFormatOf(book, s, "H13"), rep->GetCostMask());
    EXPECT_EQ(NumberFormatOf(book, s, "G" + std::to_string(footers[0])), rep->GetCostMask());
    EXPECT_EQ(NumberFormatOf(book, s, "H" + std::to_string(fuel[0] + 2)), rep->GetAmountMask());
    EXPECT_EQ(NumberFormatOf(book, s, "I" + std::to_string(footers[1])), rep->GetAmountMask());
    for (const auto& [pos, cell] : s.Cells) EXPECT_FALSE(pos.second == 11 && cell.HasValue) << "K" << pos.first;
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
}

TEST_F(ReportsTest, AmountClientBalanceKeepsTheSignatureWithTheLastRows) {
    // client sets whose tables end at different heights of a page: the signature always shares a
    // page with the last operation, and a report of several pages starts its last page by a break
    const std::vector<int> cases[] = {{101}, {102}, {101, 102}, {101, 102, 103}, {104}, {101, 104, 105}};
    int moved = 0;
    for (const std::vector<int>& clients : cases) {
        SCOPED_TRACE(::testing::Message() << clients.size() << " clients from " << clients[0]);
        Mark(1, clients);
        auto* rep = Create<TEXLAmountClientBalance>();
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "accountops_pages");
        const TXlsxSheet& s = book.Sheet("AmountClientBalance");
        const std::vector<int> footers = RowsWith(s, 1, Dict(rep, "resTotalReplenished"));
        const std::vector<int> signature = RowsStartingWith(s, 1, Dict(rep, "resSignature"));
        ASSERT_FALSE(footers.empty());
        ASSERT_EQ(signature.size(), 1u);
        const int lastOperation = footers.back() - 1;
        const std::vector<int> starts = PageStarts(s, signature[0]);
        EXPECT_EQ(PageOf(starts, signature[0]), PageOf(starts, lastOperation));
        EXPECT_EQ(PageOf(starts, signature[0]), PageOf(starts, footers.back()));
        EXPECT_LE(s.RowBreaks.size(), 1u);
        EXPECT_EQ(s.RowBreaks.empty(), starts.size() == 1);
        if (s.RowBreaks.empty()) continue;
        // the break starts the last page: where the page would start anyway, or, where the
        // signature would stand alone, before rows of the table that it takes along
        const std::vector<int> natural = PageStarts(s, signature[0], false);
        ASSERT_GE(starts.size(), 2u);
        EXPECT_EQ(s.RowBreaks[0] + 1, starts.back());
        if (PageOf(natural, signature[0]) != PageOf(natural, lastOperation)) ++moved;
        else EXPECT_LE(starts.back(), natural.back());
        // no client or currency heading is left at the foot of the page before
        int above = starts.back() - 1;
        while (above > 1 && CellText(s, "A" + std::to_string(above)).empty()) --above;
        const std::string foot = CellText(s, "A" + std::to_string(above));
        EXPECT_NE(foot.rfind('[', 0), 0u) << foot;
        EXPECT_NE(foot.rfind(Dict(rep, "resCurrency"), 0), 0u) << foot;
    }
    EXPECT_GT(moved, 0) << "no case needed rows moved to the signature's page";
}
