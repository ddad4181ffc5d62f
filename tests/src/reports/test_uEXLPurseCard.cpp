// The report of cards issued within the period: limit and currency texts, the issue rows and the
// marker formats.

#include "ReportsFixture.h"

#include "reports/uEXLPurseCard.h"

TEST_F(ReportsTest, PurseCardLimitAndCurrencyTexts) {
    Mark(1, {101});
    auto* rep = Create<TEXLPurseCard>();
    IEXLReportDMPtr intf(rep);
    rep->ospGET_CARD_INFO_2->SetStoredProcName("KV.REPTEST.PURSES");
    Prepare(rep, 1);
    // a day limit of 0 or none takes the limit type with it; "()" stands for no currency
    EXPECT_EQ(FieldTexts(rep->DS, "DAY_LIMIT"), (std::vector<std::string>{"", "", "250,5"}));
    EXPECT_EQ(FieldTexts(rep->DS, "TYPE_LIMIT"), (std::vector<std::string>{"", "", "Weekly"}));
    EXPECT_EQ(FieldTexts(rep->DS, "CURRENCY"), (std::vector<std::string>{"Roubles", "", ""}));
    rep->DS->First();
    EXPECT_TRUE(rep->DS->FieldByName("DATEOF")->IsNull());
}

TEST_F(ReportsTest, PurseCardListsTheCardsIssuedInThePeriod) {
    Mark(1, {101, 102, 103, 104});
    auto* rep = Create<TEXLPurseCard>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    ASSERT_GT(rep->DS->RecordCount(), 0);
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
        const TDateTime d = rep->DS->FieldByName("DATEOF")->AsDateTime();
        EXPECT_TRUE(d >= PeriodBegin() && d <= PeriodEnd()) << rep->DS->FieldByName("Graf_num")->AsString();
    }
    const TXlsxFile book = Save(rep, "purse");
    const TXlsxSheet& s = book.Sheet("PurseCard");
    int rows = 0;
    for (const auto& [pos, cell] : s.Cells) {
        if (pos.second != 6 || pos.first <= 7 || !cell.HasValue || cell.Value.empty()) continue;  // currency code
        ++rows;
        const std::string r = std::to_string(pos.first);
        const std::string mask = cell.Value == "1" ? rep->GetCostMask() : rep->GetAmountMask();
        EXPECT_EQ(NumberFormatOf(book, s, "H" + r), mask) << r;
        EXPECT_EQ(NumberFormatOf(book, s, "I" + r), mask) << r;
    }
    EXPECT_GT(rows, 0);
}
