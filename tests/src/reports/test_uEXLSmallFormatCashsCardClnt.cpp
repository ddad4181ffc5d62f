// The short card report: the state columns and the contract line by option.

#include "ReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "reports/uEXLSmallFormatCashsCardClnt.h"

TEST_F(ReportsTest, SmallFormatOptionsShapeTheSheet) {
    struct TCase {
        bool State, Contract;
    };
    // 202 has no contract
    Mark(0, {201, 202, 203});
    for (const TCase& c : {TCase{true, true}, TCase{false, false}, TCase{false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.State << c.Contract);
        auto* rep = Create<TEXLSmallFormatCashsCardClnt>();
        IEXLReportDMPtr intf(rep);
        rep->FNeedForState = c.State;
        rep->FShowContract2 = c.Contract;
        Prepare(rep, 0);
        const std::vector<std::string> contracts = FieldTexts(rep->DS, "CLIENT_CONTRACT");
        const std::string prefix = TranslateAplText(rrstrContract) + ":";
        EXPECT_EQ(contracts.front().rfind(prefix, 0), 0u) << contracts.front();

        const TXlsxFile book = Save(rep, "small");
        const TXlsxSheet& s = book.Sheet("SmallFormatCashsCardClnt");
        EXPECT_EQ(RowsStartingWith(s, 1, prefix).size(), c.Contract ? 2u : 0u);
        // the header of 202 keeps its (empty) contract line in the contract variant
        const std::vector<int> header = RowsStartingWith(s, 1, "[202]");
        ASSERT_EQ(header.size(), 1u);
        EXPECT_DOUBLE_EQ(s.Rows.at(header[0] + 1).Height, c.Contract ? 14 : 4);
        // the note column takes the place of the state columns
        EXPECT_EQ(CellText(s, "F7"), Dict(rep, c.State ? "resState" : "resNote"));
        const std::vector<int> card = RowsWith(s, 1, "7826200015");
        ASSERT_EQ(card.size(), 1u);
        EXPECT_EQ(CellText(s, "F" + std::to_string(card[0])), c.State ? TranslateAplText(rstr_st_InWork) : "");
    }
}
