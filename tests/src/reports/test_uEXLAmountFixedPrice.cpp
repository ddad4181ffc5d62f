// The fixed-price services report: the services switch and the server list, the rows by client,
// service and fixed price, the sheet with and without the price and cost of the point of service,
// the legend lines and the required switch parameter.

#include "PriceReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLAmountFixedPrice.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"

namespace {

std::vector<std::string> Services(TDataSet* DS) {
    std::vector<std::string> r;
    for (DS->First(); !DS->Eof(); DS->Next())
        r.push_back(DS->FieldByName("CLIENT_ID")->AsString() + ":" + DS->FieldByName("SERVICE_ID")->AsString());
    return r;
}

}  // namespace

// "client:service" of the firms' transactions served from their own fixed-price batches within the
// default period, by SQL over the demo tables, in the order of the report (client, service).
std::vector<std::string> PriceReportsTest::FixedPriceRows(const std::string& Where) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    q->SQL()->SetText("SELECT t.client_id || ':' || t.service_id AS k FROM KV.trn t JOIN KV.fp_batch b "
                      "ON b.link_guid = t.fp_batch_guid AND b.client_id = t.client_id AND b.who = t.who "
                      "WHERE t.who = 1 AND t.dateof BETWEEN :b AND :e AND " + Where +
                      " ORDER BY t.client_id, t.service_id");
    q->ParamByName("b")->SetAsDateTime(PeriodBegin());
    q->ParamByName("e")->SetAsDateTime(PeriodEnd());
    q->Open();
    std::vector<std::string> r;
    for (; !q->Eof(); q->Next()) r.push_back(q->FieldByName("k")->AsString());
    return r;
}

TEST_F(PriceReportsTest, AmountFixedPriceTakesTheServiceListOnlyWhenAChoiceWasMade) {
    Mark(1, {101, 102, 104});
    // the list an earlier run left: diesel only
    FillTempList("REP_AMOUNT_FP", {5});
    // the transactions served from each client's own batches within the period, by client and service
    auto served = [&](const std::string& Services) {
        return FixedPriceRows("t.client_id IN (101, 102, 104)" + Services);
    };
    struct TCase {
        bool Need;
        std::vector<std::string> Rows;
    };
    const std::vector<std::string> all = served(""), diesel = served(" AND t.service_id = 5");
    ASSERT_GT(diesel.size(), 2u);
    ASSERT_GT(all.size(), diesel.size());
    for (const TCase& c : {TCase{false, all}, TCase{true, diesel}}) {
        SCOPED_TRACE(c.Need);
        auto* rep = Create<TEXLAmountFixedPrice>();
        IEXLReportDMPtr intf(rep);
        rep->NeedServiceList = c.Need;
        Prepare(rep, 1);
        EXPECT_EQ(Services(rep->DS), c.Rows);
    }
}

TEST_F(PriceReportsTest, AmountFixedPriceCopiesEveryTransactionWithItsFixedPrice) {
    Mark(1, {102});
    auto* rep = Create<TEXLAmountFixedPrice>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    TDataSet* ds = rep->DS;
    ASSERT_EQ(ds->RecordCount(), 3);
    ds->First();
    EXPECT_EQ(ds->FieldByName("CLIENT_NAME")->AsString().rfind("[102] ", 0), 0u);
    EXPECT_EQ(ds->FieldByName("SERVICE_NAME")->AsString(), "Аи-95");
    EXPECT_EQ(ds->FieldByName("SERVICE_MEASUREMENT")->AsString(), "л");
    EXPECT_EQ(ds->FieldByName("TRN_PRICE_ID")->AsString(), "B0000000000000000000000000000071");
    EXPECT_DOUBLE_EQ(ds->FieldByName("TRN_PRICE")->AsFloat(), 53.20);
    EXPECT_EQ(ds->FieldByName("OPERATION_NUN")->AsInteger(), 700001);
    EXPECT_EQ(ds->FieldByName("OPERATION_NAME")->AsString(), "Обслуживание по фиксированной цене");
    EXPECT_DOUBLE_EQ(ds->FieldByName("TRN_AMOUNT")->AsFloat(), 40);
    EXPECT_DOUBLE_EQ(ds->FieldByName("TRN_SUMM")->AsFloat(), 2128);
    EXPECT_DOUBLE_EQ(ds->FieldByName("TERMINAL_PRICE")->AsFloat(), 56.80);
    EXPECT_DOUBLE_EQ(ds->FieldByName("TERMINAL_SUMPRICE")->AsFloat(), 2272);
    // the batch's date and the transaction's, each a date-time
    EXPECT_DOUBLE_EQ(ds->FieldByName("FP_CREATE_DATE")->AsDateTime(), IncSecond(IncDay(PeriodBegin(), 5), 9 * 3600));
    EXPECT_DOUBLE_EQ(ds->FieldByName("TRN_DATE")->AsDateTime(), IncSecond(IncDay(PeriodBegin(), 7), 10 * 3600));
    ds->Last();
    EXPECT_EQ(ds->FieldByName("TRN_PRICE_ID")->AsString(), "B0000000000000000000000000000072");
}

TEST_F(PriceReportsTest, AmountFixedPriceDeletesThePointOfServiceColumnsWhenAsked) {
    Mark(1, {102, 104});
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        auto* rep = Create<TEXLAmountFixedPrice>();
        IEXLReportDMPtr intf(rep);
        rep->ShowTerminalPrice = show;
        Prepare(rep, 1, "Fixed prices");
        const TXlsxFile book = Save(rep, show ? "fp_shown" : "fp_hidden");
        const TXlsxSheet& s = book.Sheet("AmountFixedPrice");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        // clients, services and prices as groups; the first detail row under them
        EXPECT_EQ(RowsStartingWith(s, 1, "[10"), (std::vector<int>{9, 21}));
        EXPECT_EQ(CellText(s, "A11"), Dict(rep, "resService") + ": Аи-95");
        EXPECT_EQ(CellText(s, "D12"), "53.2");
        EXPECT_EQ(NumberFormatOf(book, s, "D12"), rep->GetCurrencyMask());
        const std::vector<std::string> heads = RowTexts(s, 8);
        ASSERT_GE(heads.size(), 10u);
        EXPECT_EQ(heads[7], Dict(rep, "resOperation"));
        if (show) {
            EXPECT_EQ(heads[8], Dict(rep, "resTerminalPrice"));
            EXPECT_EQ(heads[10], Dict(rep, "resTerminalTOCost"));
            EXPECT_EQ(CellText(s, "I13"), "56.8");
            EXPECT_EQ(NumberFormatOf(book, s, "I13"), rep->GetCurrencyMask());
            EXPECT_EQ(CellText(s, "J13"), "40");
            EXPECT_EQ(NumberFormatOf(book, s, "J13"), rep->GetAmountMask());
            EXPECT_EQ(CellText(s, "K13"), "2272");
            EXPECT_EQ(CellText(s, "L13"), "2128");
            EXPECT_EQ(NumberFormatOf(book, s, "L13"), rep->GetCostMask());
        } else {
            // the columns that stood at I and K have gone; the amount and the cost moved left
            EXPECT_EQ(heads[8], Dict(rep, "resCount"));
            EXPECT_EQ(heads[9], Dict(rep, "resCost"));
            EXPECT_EQ(CellText(s, "I13"), "40");
            EXPECT_EQ(NumberFormatOf(book, s, "I13"), rep->GetAmountMask());
            EXPECT_EQ(CellText(s, "J13"), "2128");
            EXPECT_EQ(NumberFormatOf(book, s, "J13"), rep->GetCostMask());
        }
        // the price total, the service total and the client total of the first client; the second
        // client's one batch of diesel has a row per transaction
        const int n = static_cast<int>(FixedPriceRows("t.client_id = 104").size());
        EXPECT_EQ(RowsStartingWith(s, 1, Dict(rep, "resTotal") + ": "),
                  (std::vector<int>{15, 18, 19, 20, 25 + n, 26 + n, 27 + n}));
    }
}

TEST_F(PriceReportsTest, AmountFixedPriceWritesItsOwnLegendLines) {
    Mark(1, {104});
    auto* rep = Create<TEXLAmountFixedPrice>();
    IEXLReportDMPtr intf(rep);
    rep->LegendSymbols = TLegendSymbols{8};
    Prepare(rep, 1);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), "");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), TranslateAplText(rrstrSymbols));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), TranslateAplText(rrstr_smb_Client));
    // the pattern filled with the period's begin, no placeholder left
    EXPECT_EQ(Dict(rep, "SummaryDataInfo4"),
              Format(TranslateAplText(rrstrfmtStartPeriod), {FormatDateTime(rep->ReportDateTimeFormat(), PeriodBegin())}));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo4").find('%'), std::string::npos);
    EXPECT_EQ(Dict(rep, "SummaryDataInfo5"), "");
}

TEST_F(PriceReportsTest, AmountFixedPriceNeedsItsServiceSwitch) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLAmountFixedPrice>();
    IEXLReportDMPtr intf(rep);
    rep->ospClientCardSummary->SetStoredProcName("KV.PRICETEST.FIX_PRICE_NOSWITCH");
    BoxesExpected = true;
    EXPECT_THROW(Prepare(rep, 1), EDatabaseError);
}
