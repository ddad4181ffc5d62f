// The report of cards not served since a date: the dates sent to the procedure, the rows of all
// clients ordered together by group, client, state and card, the date in the header and a
// procedure without the report's parameters.

#include "CardReportsFixture.h"

#include "reports/uEXLAmountCardService.h"
#include "rtl/DateUtils.h"

class CardServiceTest : public CardReportsTest {
protected:
    TEXLAmountCardService* Make(TDateTime IssuedBefore) {
        auto* rep = Create<TEXLAmountCardService>();
        rep->NotServedSince = PeriodBegin();
        rep->IssuedBefore = IssuedBefore;
        return rep;
    }
};

TEST_F(CardServiceTest, OrdersTheCardsOfAllClientsByGroupClientStateAndCard) {
    Mark(1, {101, 102, 103, 104});
    auto* rep = Make(PeriodEnd());
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    auto* q = rep->ospGetCardWithoutTrn;
    EXPECT_EQ(q->ParamByName("PDATEOF")->AsDateTime(), PeriodBegin());
    EXPECT_EQ(q->ParamByName("P_DISTRIBUTE_DATE")->AsDateTime(), PeriodEnd());
    // 101 and 104 are carriers only, 102 also a retail chain, 103 a retail chain only
    EXPECT_EQ(FieldTexts(rep->DS, "ID"), (std::vector<std::string>{"101", "101", "104", "104", "104", "102", "103"}));
    EXPECT_EQ(FieldTexts(rep->DS, "GRAFNUM"),
              (std::vector<std::string>{"7826010004", "7826010003", "7826040009", "7826040010", "7826040029",
                                        "7826020023", "7826030024"}));
    EXPECT_EQ(FieldTexts(rep->DS, "NAME_GROUP")[5], "Грузоперевозчики, Торговые сети");

    const TXlsxFile book = Save(rep, "cardservice");
    const TXlsxSheet& s = book.Sheet("AmountCardService");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(Dict(rep, "report_date"), DateTimeToStr(PeriodBegin()));
    EXPECT_EQ(CellText(s, "A2"), "не обслуживавшиеся с " + DateTimeToStr(PeriodBegin()));
    EXPECT_EQ(RowsStartingWith(s, 1, "Группа клиентов: ").size(), 3u);
    EXPECT_EQ(RowsStartingWith(s, 1, "[").size(), 4u);
}

TEST_F(CardServiceTest, CountsOnlyCardsIssuedBeforeTheDate) {
    Mark(1, {101, 102, 103, 104});
    // the cards issued on the first of the third month or later are left out
    auto* rep = Make(IncMonth(PeriodBegin(), 2));
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "GRAFNUM"),
              (std::vector<std::string>{"7826010004", "7826010003", "7826040010", "7826040029"}));
}

TEST_F(CardServiceTest, AProcedureWithoutTheReportsParametersFails) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLAmountCardService>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetCardWithoutTrn->SetStoredProcName("KV.CARDTEST.CARD_ACTIVITY");
    BoxesExpected = true;
    try {
        Prepare(rep, 1);
        ADD_FAILURE() << "prepared";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("PDATEOF"), std::string::npos) << e.what();
    }
}
