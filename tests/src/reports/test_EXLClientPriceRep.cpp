// The turnover by prices, both classes: the service groups kept for the active services (hidden or
// deleted past them), the notice of services without a group, zeros against empty cells, and the
// "only totals" rows that add the clients' figures up.

#include "ServiceGroupsFixture.h"

#include "excel/Address.h"
#include "libs/Ucomrepresources.h"
#include "reports/EXLClientPriceRep.h"
#include "reports/EXLClientPriceTotalRep.h"
#include "rtl/SysUtils.h"

namespace {

std::string Text(const TXlsxSheet& S, int Row, int Col) {
    const TXlsxCell* c = S.Cell(Row, Col);
    return c == nullptr ? std::string() : c->Value;
}

// Sales of the first price of a service (its NUM_STR 1) by the firms 152 and 153.
std::string FirstPriceSales(int Service, const std::string& What) {
    return "SELECT sum(" + What + ") AS V FROM trn t WHERE t.who = 1 AND t.client_id IN (152, 153) AND t.service_id = " +
           IntToStr(Service) + " AND t.price = (SELECT t2.price FROM trn t2 WHERE t2.client_id = t.client_id AND "
           "t2.who = 1 AND t2.service_id = t.service_id ORDER BY t2.dateof LIMIT 1)";
}

struct TCountCase {
    int Services;
    const char* Hidden;   // TEXLClientPrice
    const char* Deleted;  // TEXLClientPriceTotal
};

}  // namespace

TEST_F(ServiceGroupsTest, ClientPriceKeepsOneGroupPerActiveService) {
    const TCountCase cases[] = {{0, "F:AI", "E:AR"}, {2, "L:AI", "M:AR"}, {10, "", ""}, {12, "", ""}};
    for (const TCountCase& c : cases) {
        const std::string procedure = "KV.COLTEST.SERVICES_" + IntToStr(c.Services);
        {
            Mark(1, {152, 153});
            auto* rep = CreateOnStandIns<TEXLClientPrice>();
            IEXLReportDMPtr intf(rep);
            rep->ospGET_ACTIVE_SERVICES->SetStoredProcName(procedure);
            Prepare(rep, 1);
            EXPECT_EQ(rep->FServiceCount, c.Services);
            EXPECT_EQ(rep->HiddenColumns(), c.Hidden);
            const TXlsxFile book = Save(rep, "price" + IntToStr(c.Services));
            const TXlsxSheet& s = book.Sheet("ClientPrice");
            EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{}) << c.Services;
            for (int col = 6; col <= 35; ++col) {
                const bool kept = col < 6 + 3 * c.Services;
                EXPECT_EQ(s.ColumnHidden(col) || s.ColumnWidth(col) == 0, !kept) << c.Services << " " << col;
            }
            // the row totals stay where they are
            EXPECT_FALSE(s.ColumnHidden(36));
            const std::string notice = Dict(rep, "SummaryDataInfo3");
            if (c.Services > 10)
                EXPECT_NE(notice.find("Кофе"), std::string::npos) << notice;
            else
                EXPECT_EQ(notice.find("Кофе"), std::string::npos) << notice;
        }
        {
            Mark(1, {152, 153});
            auto* rep = CreateOnStandIns<TEXLClientPriceTotal>();
            IEXLReportDMPtr intf(rep);
            rep->ospGET_ACTIVE_SERVICES->SetStoredProcName(procedure);
            Prepare(rep, 1);
            EXPECT_EQ(rep->DeletedColumns(), c.Deleted);
            const TXlsxFile book = Save(rep, "pricetotal" + IntToStr(c.Services));
            const TXlsxSheet& s = book.Sheet("ClientPriceTotal");
            EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{}) << c.Services;
            const int groups = std::min(c.Services, 10);
            for (int i = 1; i <= groups; ++i) EXPECT_NE(Text(s, 7, 5 + 4 * (i - 1)), "") << i;
            EXPECT_EQ(Text(s, 7, 5 + 4 * groups), "") << c.Services;
        }
    }
}

TEST_F(ServiceGroupsTest, ClientPriceShowsZerosWhereTheTotalsShowNothing) {
    Mark(1, {152});
    auto* price = Create<TEXLClientPrice>();
    IEXLReportDMPtr a(price);
    Prepare(price, 1);
    ASSERT_GT(price->DS->RecordCount(), 0);
    price->DS->First();
    // firm 152 buys no Аи-95 (service 3)
    EXPECT_FALSE(price->DS->FieldByName("AMOUNT_3")->IsNull());
    EXPECT_EQ(price->DS->FieldByName("AMOUNT_3")->AsFloat(), 0.0);
    double sum = 0;
    for (int i = 1; i <= 10; ++i) sum += price->DS->FieldByName("AMOUNT_" + IntToStr(i))->AsFloat();
    EXPECT_DOUBLE_EQ(price->DS->FieldByName("TOTAL_AMOUNT")->AsFloat(), sum);

    Mark(1, {152});
    auto* total = Create<TEXLClientPriceTotal>();
    IEXLReportDMPtr b(total);
    Prepare(total, 1);
    total->DS->First();
    EXPECT_TRUE(total->DS->FieldByName("AMOUNT_3")->IsNull());
    EXPECT_FALSE(total->DS->FieldByName("AMOUNT_2")->IsNull());
    // the demo's twelve active services: the last two have no column group, and the legend says so
    EXPECT_NE(Dict(total, "SummaryDataInfo3").find("Кофе"), std::string::npos) << Dict(total, "SummaryDataInfo3");
}

TEST_F(ServiceGroupsTest, ClientPriceTotalAddsTheClientsFiguresUp) {
    Mark(1, {152, 153});
    auto* rep = Create<TEXLClientPriceTotal>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "NUM_STR"), (std::vector<std::string>{"1", "2"}));
    ASSERT_TRUE(rep->DS->FindKey({1.0}));
    // both firms buy Аи-92 (column group 2) and diesel (group 5): quantities and money add up
    for (int service : {2, 5}) {
        EXPECT_NEAR(rep->DS->FieldByName("AMOUNT_" + IntToStr(service))->AsFloat(),
                    Number(FirstPriceSales(service, "t.amount")), 1e-6)
            << service;
        EXPECT_NEAR(rep->DS->FieldByName("SUMPRICE_" + IntToStr(service))->AsFloat(),
                    Number(FirstPriceSales(service, "t.after_sumprice")), 1e-4)
            << service;
        // the same first price for both
        EXPECT_NEAR(rep->DS->FieldByName("PRICE_" + IntToStr(service))->AsFloat(),
                    Number(FirstPriceSales(service, "t.after_sumprice")) / Number(FirstPriceSales(service, "t.amount")),
                    1e-6);
    }
    // the row is the clients' total, not the first client's
    EXPECT_EQ(rep->DS->FieldByName("ID_CLIENT")->AsFloat(), 0.0);
    EXPECT_EQ(rep->DS->FieldByName("NAME_CLIENT")->AsString(), TranslateAplText(rrstr_ClientPriceTotalRow));
    // a service only firm 153 buys keeps firm 153's figures
    EXPECT_NEAR(rep->DS->FieldByName("AMOUNT_4")->AsFloat(),
                Number("SELECT sum(t.amount) AS V FROM trn t WHERE t.who = 1 AND t.client_id = 153 AND t.service_id = 4 "
                       "AND t.price = 64.1"),
                1e-6);
}
