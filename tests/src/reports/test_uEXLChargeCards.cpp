// The charges to cards report: rows of zeros left out, the totals per currency over all clients
// with the "others" line, the hidden total lines without a currency, the calculated card income,
// the marker formats and the switches the server reads.

#include "StandInReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLChargeCards.h"

namespace {

bool Hidden(const TXlsxSheet& Sheet, int Row) {
    auto it = Sheet.Rows.find(Row);
    return it != Sheet.Rows.end() && (it->second.Hidden || (it->second.CustomHeight && it->second.Height == 0));
}

}  // namespace

class ChargeCardsTest : public StandInReportsTest {
protected:
    TEXLChargeCards* Make() {
        auto* rep = CreateOnStandIns<TEXLChargeCards>();
        rep->ospCHARGE_CARDS->SetStoredProcName("KV.MORETEST.CHARGES");
        return rep;
    }
};

TEST_F(ChargeCardsTest, TotalsPerCurrencyOverAllClients) {
    const std::string others = TranslateAplText(rrstrOthers);
    struct TCase {
        std::vector<int> Clients;
        int Rows;                    // DS rows
        int Lines;                   // totals lines after the build
        std::string LastName;        // the currency of the last line
        std::string LastIncAccount;  // and its account income
        std::string LastIncCard;     // and its card income
    };
    for (const TCase& c : {TCase{{101}, 16, 15, others, "310", "68"},
                           TCase{{101, 102}, 17, 15, others, "310", "68"},
                           TCase{{104}, 16, 14, "Currency 14", "1", "2"},
                           TCase{{105}, 14, 14, "Currency 14", "1", "2"}}) {
        SCOPED_TRACE(c.Clients.size() == 1 ? c.Clients[0] : 0);
        Mark(1, c.Clients);
        auto* rep = Make();
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        EXPECT_EQ(rep->DS->RecordCount(), c.Rows);
        const TXlsxFile book = Save(rep, "charges");
        const TXlsxSheet& s = book.Sheet("CHARGE_CARDS");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        EXPECT_EQ(rep->DS_2->RecordCount(), c.Lines);
        const std::string last = std::to_string(c.Lines);
        EXPECT_EQ(Dict(rep, "NAME_CURRENCY_" + last), c.LastName);
        EXPECT_EQ(Dict(rep, "INC_ACCOUNT_" + last), c.LastIncAccount);
        EXPECT_EQ(Dict(rep, "INC_CARD_" + last), c.LastIncCard);
        EXPECT_EQ(Dict(rep, "serv_" + last), c.Lines == 15 ? "99" : last);
        EXPECT_EQ(Dict(rep, "CaptionItog"), TranslateAplText(rrstrTotalOfService) + ":");
        // two clients with currency 1 share its line
        EXPECT_EQ(Dict(rep, "INC_ACCOUNT_1"), c.Clients.size() == 2 ? "11" : (c.Clients[0] == 101 ? "10" : "1"));

        // the lines follow the caption of the table and its heading; lines without a currency are hidden
        const std::vector<int> caption = RowsWith(s, 1, Dict(rep, "CaptionItog"));
        ASSERT_EQ(caption.size(), 1u);
        for (int n = 1; n <= TEXLChargeCards::cTotalLines; ++n) {
            const int row = caption[0] + 1 + n;
            EXPECT_EQ(Hidden(s, row), n > c.Lines) << n;
            EXPECT_EQ(CellText(s, "M" + std::to_string(row)), "") << "the marker column is cleared";
        }
    }
}

TEST_F(ChargeCardsTest, RowsOfZerosAddNothing) {
    Mark(1, {103});
    auto* rep = Make();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(rep->DS->RecordCount(), 0);
    EXPECT_EQ(rep->DS_2->RecordCount(), 0);
    EXPECT_TRUE(rep->IsEmpty());
}

TEST_F(ChargeCardsTest, CardIncomeAndMarkerFormats) {
    Mark(1, {102});
    auto* rep = Make();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // INC_CARD = INC_CARD_KV + POSTPONED_ADD_REAL
    EXPECT_EQ(FieldTexts(rep->DS, "INC_CARD"), std::vector<std::string>{"2"});
    const TXlsxFile book = Save(rep, "formats");
    const TXlsxSheet& s = book.Sheet("CHARGE_CARDS");
    // currency 1 takes the cost places in the detail row and on its totals line
    const std::vector<int> rows = RowsWith(s, 5, "Currency 1");
    ASSERT_EQ(rows.size(), 2u);
    for (int row : rows)
        for (const char* col : {"F", "K"})
            EXPECT_EQ(NumberFormatOf(book, s, col + std::to_string(row)), rep->GetCostMask()) << col << row;
}

TEST_F(ChargeCardsTest, TheDemoChargesAndTheSwitches) {
    Mark(1, {101, 102});
    struct TCase {
        bool CorrAccount, DiscardingAccount, CorrCard, DiscardingCard, ReturnPostponed;
    };
    for (const TCase& c : {TCase{true, true, true, true, true}, TCase{false, false, false, false, false},
                           TCase{true, false, true, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.CorrAccount << c.DiscardingAccount << c.CorrCard << c.DiscardingCard);
        auto* rep = Create<TEXLChargeCards>();
        IEXLReportDMPtr intf(rep);
        rep->FCorrAccount = c.CorrAccount;
        rep->FDiscardingAccount = c.DiscardingAccount;
        rep->FCorrCard = c.CorrCard;
        rep->FDiscardingCard = c.DiscardingCard;
        rep->FReturnPostponedAdd = c.ReturnPostponed;
        Prepare(rep, 1);
        auto param = [rep](const char* Name) { return rep->ospCHARGE_CARDS->ParamByName(Name)->AsFloat(); };
        EXPECT_EQ(param("P_CORR_ACCOUNT"), c.CorrAccount ? 1 : 0);
        EXPECT_EQ(param("P_DISCARDING_ACCOUNT"), c.DiscardingAccount ? 1 : 0);
        EXPECT_EQ(param("P_CORR_CARD"), c.CorrCard ? 1 : 0);
        EXPECT_EQ(param("P_DISCARDING_CARD"), c.DiscardingCard ? 1 : 0);
        EXPECT_EQ(param("P_RETURN_POSTPONED_ADD"), c.ReturnPostponed ? 1 : 0);
        ASSERT_GT(rep->DS->RecordCount(), 0);
        EXPECT_EQ(FieldTexts(rep->DS, "ID_CLIENT").front(), "101");
        const TXlsxFile book = Save(rep, "demo");
        EXPECT_EQ(UnresolvedExpressions(book.Sheet("CHARGE_CARDS")), std::vector<std::string>{});
    }
}
