// The register of payment documents: rows by day whatever the client order, bank and cash sums,
// the reason lists the main form writes, the cost places of the fixed cells.

#include "TurnoverReportsFixture.h"

#include "reports/uPaySheet.h"

#include <algorithm>

namespace {

// The refills of the demo data: firms pay by bank (reason 1), persons in cash (reason 2).
void WriteReasons(TOraSession* Session, const std::string& Key, const std::vector<int>& Ids) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText("DELETE FROM x$temp_id WHERE p_type = :T");
    q->ParamByName("T")->SetAsString(Key);
    q->ExecSQL();
    for (int id : Ids) {
        q->SQL()->SetText("INSERT INTO x$temp_id (p_type, id) VALUES (:T, :I)");
        q->ParamByName("T")->SetAsString(Key);
        q->ParamByName("I")->SetAsFloat(id);
        q->ExecSQL();
    }
}

}  // namespace

TEST_F(TurnoverReportsTest, PaySheetOrdersByDayAcrossClients) {
    Mark(1, {101, 102});
    auto* rep = Create<TdmPaySheet>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(rep->KeptGroups.Value(), (TLabelGroups{0, lgCommon, lgSignatures, lgClient, lgPOS, lgAccounting}).Value());
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), "");
    const std::vector<std::string> ids = FieldTexts(rep->DS, "client_id");
    ASSERT_GE(ids.size(), 4u);
    // each month firm 101 pays before firm 102: the clients alternate
    EXPECT_EQ(ids[0], "101");
    EXPECT_EQ(ids[1], "102");
    EXPECT_EQ(ids[2], "101");
    std::vector<double> dates;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
        dates.push_back(rep->DS->FieldByName("date_of")->AsDateTime());
        // firms pay by bank only
        EXPECT_TRUE(rep->DS->FieldByName("sumprice_second")->IsNull());
    }
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));

    const TXlsxFile book = Save(rep, "paysheet");
    const TXlsxSheet& s = book.Sheet("PaySheet");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // the first day: header 5:6, one row 7, footer 8:12 with the bank total in D9 and the sum in D11
    EXPECT_EQ(CellText(s, "A7"), "[101] " + std::string("ООО «Автотранс»"));
    EXPECT_EQ(CellText(s, "D9"), CellText(s, "D7"));
    EXPECT_EQ(CellText(s, "D11"), CellText(s, "D7"));
    const std::string cost = NumberFormatOf(book, s, "D7");
    EXPECT_NE(cost, "");
    EXPECT_NE(cost, "General");
    for (const char* cell : {"E7", "D9", "D10", "D11"}) EXPECT_EQ(NumberFormatOf(book, s, cell), cost) << cell;
}

TEST_F(TurnoverReportsTest, PaySheetTakesTheReasonsOfTheLists) {
    // persons pay in cash; a bank list does not restrict cash payments
    WriteReasons(Session, "ACC_CNG_RSN_FIRST", {4});
    Mark(0, {101, 201});
    auto* rep = Create<TdmPaySheet>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 0);
    const size_t all = FieldTexts(rep->DS, "client_id").size();
    EXPECT_GT(all, 0u);
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
        EXPECT_FALSE(rep->DS->FieldByName("sumprice_second")->IsNull());

    // a cash list without the cash reason leaves nothing
    WriteReasons(Session, "ACC_CNG_RSN_SECOND", {1});
    auto* again = Create<TdmPaySheet>();
    IEXLReportDMPtr intf2(again);
    Prepare(again, 0);
    EXPECT_EQ(FieldTexts(again->DS, "client_id").size(), 0u);
    EXPECT_TRUE(intf2->IsEmpty());
}
