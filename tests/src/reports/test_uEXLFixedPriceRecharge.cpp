// The fixed-price top-ups report: the rows without a service name left out, the all-services
// switch, the marker idiom on the amounts, the cleared marker column, the legend lines and the
// required switch parameter.

#include "PriceReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLFixedPriceRecharge.h"

namespace {

// Turns each row into "client:service:price" in the order of the data set. The cursor is left at
// the end, so a caller has to go back to the first row before reading fields. The price is taken
// as text and has a decimal comma, as in "101:3:50,5".
std::vector<std::string> Rows(TDataSet* DS) {
    std::vector<std::string> r;
    for (DS->First(); !DS->Eof(); DS->Next())
        r.push_back(DS->FieldByName("CLIENT_ID")->AsString() + ":" + DS->FieldByName("ID_SERVICE")->AsString() + ":" +
                    DS->FieldByName("PRICE")->AsString());
    return r;
}

}  // namespace

TEST_F(PriceReportsTest, FixedPriceRechargeLeavesOutRowsWithoutAServiceName) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns<TEXLFixedPriceRecharge>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetFpRecharge->SetStoredProcName("KV.PRICETEST.FP_RECHARGE");
    Prepare(rep, 1);
    // client 102 had only a row without a name: no line at all
    EXPECT_EQ(Rows(rep->DS), (std::vector<std::string>{"101:3:50,5", "101:1:50,5"}));
    rep->DS->First();
    EXPECT_EQ(rep->DS->FieldByName("SERVICE_NAME")->AsString(), "Аи-95");
    EXPECT_EQ(rep->DS->FieldByName("SERVICE_MEASUREMENT")->AsString(), "л");
    EXPECT_EQ(rep->DS->FieldByName("AMOUNT_ACC")->AsString(), "300");
    EXPECT_EQ(rep->DS->FieldByName("AMOUNT_CARD")->AsString(), "30");
    // The totals are quantity times price: 300 * 50.5 = 15150 on the account and 30 * 50.5 = 1515
    // on the cards.
    EXPECT_EQ(rep->DS->FieldByName("TOTAL_ACC")->AsString(), "15150");
    EXPECT_EQ(rep->DS->FieldByName("TOTAL_CARD")->AsString(), "1515");
}

// Both passes see the same stored list, which names service 5 only. With AllServices set the list
// has no effect and all six rows come back; without it two rows remain, and client 102, who has no
// row for service 5, disappears.
TEST_F(PriceReportsTest, FixedPriceRechargeTakesTheServiceListUnlessAllServicesAreAsked) {
    Mark(1, {101, 102, 104});
    FillTempList("REP_FP_RECHARGE", {5});
    struct TCase {
        bool All;
        std::vector<std::string> Rows;
    };
    for (const TCase& c : {TCase{true, {"101:3:54", "101:5:58,5", "102:3:53,2", "102:3:55", "104:2:49,9", "104:5:57,4"}},
                           TCase{false, {"101:5:58,5", "104:5:57,4"}}}) {
        SCOPED_TRACE(c.All);
        auto* rep = Create<TEXLFixedPriceRecharge>();
        IEXLReportDMPtr intf(rep);
        rep->AllServices = c.All;
        Prepare(rep, 1);
        EXPECT_EQ(Rows(rep->DS), c.Rows);
    }
}

TEST_F(PriceReportsTest, FixedPriceRechargeShowsAmountsOfTheBaseCurrencyWithCostPlaces) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLFixedPriceRecharge>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetFpRecharge->SetStoredProcName("KV.PRICETEST.FP_RECHARGE");
    Prepare(rep, 1, "Top-ups");
    const TXlsxFile book = Save(rep, "recharge");
    const TXlsxSheet& s = book.Sheet("FixedPriceRecharge");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // client, then per service its header, detail and total
    EXPECT_EQ(RowsStartingWith(s, 1, Dict(rep, "resService") + ": "), (std::vector<int>{10, 13}));
    // The sheet holds the price as a number, so its text has a decimal point here, unlike the
    // comma in the field texts.
    EXPECT_EQ(CellText(s, "C11"), "50.5");
    EXPECT_EQ(NumberFormatOf(book, s, "C11"), rep->GetCurrencyMask());
    struct TCase {
        const char* Cell;
        std::string Mask;
    };
    // Rows 11 and 12 are the detail and total of the first service, rows 14 and 15 those of the
    // second. In E and F the mask depends on the service: amount places for the first, cost places
    // for the second. G and H take the cost mask for both.
    for (const TCase& c : {TCase{"E11", rep->GetAmountMask()}, TCase{"F12", rep->GetAmountMask()},
                           TCase{"E14", rep->GetCostMask()}, TCase{"F15", rep->GetCostMask()},
                           TCase{"G11", rep->GetCostMask()}, TCase{"H15", rep->GetCostMask()}}) {
        EXPECT_EQ(NumberFormatOf(book, s, c.Cell), c.Mask) << c.Cell;
    }
    // Row 16 comes right after the total of the second service in row 15 and adds up both
    // services.
    EXPECT_EQ(CellText(s, "G16"), "20200");
    // the marker column keeps its place, empty
    for (int r = 1; r <= 30; ++r) EXPECT_EQ(CellText(s, "J" + std::to_string(r)), "") << r;
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrNote));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), TranslateAplText(rrstr_smb_Client));
}

// Prepare has to end in a database error when the procedure lacks the switch parameter. Running on
// without it would leave open whether all services or only the listed ones were reported.
TEST_F(PriceReportsTest, FixedPriceRechargeNeedsItsServicesSwitch) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLFixedPriceRecharge>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetFpRecharge->SetStoredProcName("KV.PRICETEST.FP_RECHARGE_NOSWITCH");
    BoxesExpected = true;
    EXPECT_THROW(Prepare(rep, 1), EDatabaseError);
}
