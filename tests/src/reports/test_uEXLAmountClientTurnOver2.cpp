// The client turnover: one row per account operation, the correction switch, the marker's places
// on the detail rows, the cleared marker and no legend.

#include "TurnoverReportsFixture.h"

#include "reports/uEXLAmountClientTurnOver2.h"

#include <algorithm>


// Both runs mark firm 101 alone and differ only in the switch, so the gap in row counts is what
// the corrections add, however many operations the demo data holds.
TEST_F(TurnoverReportsTest, ClientTurnOver2ListsEveryOperationAndCorrectionsOnRequest) {
    auto run = [&](bool WithCorrection) {
        Mark(1, {101});
        auto* rep = Create<TdmEXLAmountClientTurnOver2>();
        IEXLReportDMPtr intf(rep);
        rep->WithCorrection = WithCorrection;
        Prepare(rep, 1);
        return FieldTexts(rep->DS, "summa_plus").size();
    };
    // two corrections of firm 101 within the period
    EXPECT_EQ(run(true), run(false) + 2);
}

TEST_F(TurnoverReportsTest, ClientTurnOver2FormatsByServiceAndClearsTheMarker) {
    Mark(1, {101, 102});
    auto* rep = Create<TdmEXLAmountClientTurnOver2>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(rep->KeptGroups.Value(), (TLabelGroups{0, lgCommon, lgSignatures, lgClient, lgPOS, lgAccounting}).Value());
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), "");
    const std::vector<std::string> services = FieldTexts(rep->DS, "ID_USLUGI");
    ASSERT_FALSE(services.empty());
    // clients in marked order
    const std::vector<std::string> ids = FieldTexts(rep->DS, "ID_CLIENT");
    // The ids are compared as text, which agrees with numeric order here because both have three
    // digits.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(ids.front(), "101");
    EXPECT_EQ(ids.back(), "102");

    const TXlsxFile book = Save(rep, "turnover2");
    const TXlsxSheet& s = book.Sheet("ClientTurnOver2");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    std::string cost, amount;
    // Detail rows start at sheet row 8 in dataset order, so services[2] is checked against I10.
    for (size_t i = 0; i < services.size(); ++i) {
        const std::string row = std::to_string(8 + i);
        EXPECT_EQ(CellText(s, "I" + row), services[i]);
        EXPECT_EQ(CellText(s, "J" + row), "") << row;
        // The first row of each kind, service 1 or any other, supplies the format that later rows
        // of that kind must repeat in G and H.
        std::string& kind = services[i] == "1" ? cost : amount;
        if (kind.empty()) kind = NumberFormatOf(book, s, "G" + row);
        EXPECT_EQ(NumberFormatOf(book, s, "G" + row), kind) << row;
        EXPECT_EQ(NumberFormatOf(book, s, "H" + row), kind) << row;
    }
    // Both kinds must have occurred; otherwise one string would stay empty and the inequality
    // below would prove nothing.
    EXPECT_FALSE(cost.empty());
    EXPECT_FALSE(amount.empty());
    EXPECT_NE(cost, amount);
}
