// The unrealised remainders: the row filter on sale and opening amount, the required parameters,
// the legend lines, the marker's places and the cleared marker.

#include "TurnoverReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXNoRealizeAccountRest.h"
#include "rtl/DateUtils.h"

#include <cstdio>

TEST_F(TurnoverReportsTest, NoRealizeAccountRestListsOnlyServicesSoldBelowTheOpeningAmount) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns<TdmEXNoRealizeAccountRest>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetNoRealizeAccountRest->SetStoredProcName("KV.TURNTEST.NO_REALIZE");
    Prepare(rep, 1);
    // equal, both null and above are left out; a null sale below a positive opening amount stays
    EXPECT_EQ(FieldTexts(rep->DS, "service_id"), (std::vector<std::string>{"1", "7"}));
    EXPECT_EQ(rep->KeptGroups.Value(), (TLabelGroups{0, lgCommon, lgSignatures, lgClient, lgBalance}).Value());
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrNote));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), TranslateAplText(rrstr_smb_Client));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), "");

    const TXlsxFile book = Save(rep, "norealize");
    const TXlsxSheet& s = book.Sheet("NoRealizeAccountRest");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // client 101: header 6, rows 7 and 8
    EXPECT_EQ(RowsStartingWith(s, 1, "[101] "), std::vector<int>{6});
    EXPECT_EQ(CellText(s, "G7"), "81.5");
    EXPECT_EQ(CellText(s, "G8"), "9.5");
    const std::string cost = NumberFormatOf(book, s, "D7"), amount = NumberFormatOf(book, s, "D8");
    EXPECT_NE(cost, amount);
    EXPECT_EQ(NumberFormatOf(book, s, "G7"), cost);
    EXPECT_EQ(NumberFormatOf(book, s, "G8"), amount);
    EXPECT_EQ(CellText(s, "I7"), "");
    EXPECT_EQ(CellText(s, "I8"), "");
}

TEST_F(TurnoverReportsTest, NoRealizeAccountRestNeedsItsOwnParameters) {
    // the framework shows the error before it passes it on
    BoxesExpected = true;
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TdmEXNoRealizeAccountRest>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetNoRealizeAccountRest->SetStoredProcName("KV.TURNTEST.NO_REALIZE_SHORT");
    try {
        Prepare(rep, 1);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("P_END_DATE"), std::string::npos) << e.Message();
    }
}

TEST_F(TurnoverReportsTest, NoRealizeAccountRestRunsOnTheDemoData) {
    Mark(1, {101, 102});
    auto* rep = Create<TdmEXNoRealizeAccountRest>();
    IEXLReportDMPtr intf(rep);
    rep->SetPeriod(IncMonth(PeriodBegin(), 3), PeriodEnd());
    rep->ClientKind = 1;
    rep->SetTitle("Report");
    rep->Prepare();
    // fuel accounts of firms 101 (service 3) and 102 (service 5) keep refills the cards did not use,
    // and so do firm 101's prepaid washes (8) and oil (9)
    EXPECT_EQ(FieldTexts(rep->DS, "service_id"), (std::vector<std::string>{"3", "8", "9", "5"}));
}

namespace {

// A sum over the demo tables for firm 101, the service and the period (null stays null, as "").
std::string Firm101Sum(TOraSession* Session, const std::string& Sql, int Service, TDateTime Begin, TDateTime End) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText(Sql);
    q->ParamByName("S")->SetAsFloat(Service);
    q->ParamByName("B")->SetAsDateTime(Begin);
    if (TParam* e = q->Params()->FindParam("E")) e->SetAsDateTime(End);
    q->Open();
    return q->Fields()[0]->IsNull() ? std::string() : q->Fields()[0]->AsString();
}

}  // namespace

// Over the whole data period only firm 101 enters with remainders its cards do not use up (its
// prepaid washes and oil); each figure of a row is what the account operations and the card sales
// over the demo tables give.
TEST_F(TurnoverReportsTest, NoRealizeAccountRestFiguresAreTheAccountsAndSalesOfTheDemoData) {
    Mark(1, {101, 104, 105, 150, 151, 152, 153, 160, 161, 162, 170, 180});
    auto* rep = Create<TdmEXNoRealizeAccountRest>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "client_id"), (std::vector<std::string>{"101", "101"}));
    EXPECT_EQ(FieldTexts(rep->DS, "service_id"), (std::vector<std::string>{"8", "9"}));
    const char* const account =
        "SELECT round(sum(%s), 2) FROM account_op WHERE client_id = 101 AND who = 1 AND service_id = :S AND %s";
    auto accountSum = [&](const std::string& Value, const std::string& When, int Service) {
        char sql[400];
        std::snprintf(sql, sizeof sql, account, Value.c_str(), When.c_str());
        return Firm101Sum(Session, sql, Service, PeriodBegin(), PeriodEnd());
    };
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
        const int service = rep->DS->FieldByName("service_id")->AsInteger();
        SCOPED_TRACE(service);
        EXPECT_EQ(rep->DS->FieldByName("amount_on_begin")->AsString(), accountSum("mark * amount", "date_of < :B", service));
        EXPECT_EQ(rep->DS->FieldByName("amount_written_on")->AsString(),
                  accountSum("amount", "mark = 1 AND date_of BETWEEN :B AND :E", service));
        EXPECT_EQ(rep->DS->FieldByName("amount_selling")->AsString(),
                  Firm101Sum(Session,
                             "SELECT round(sum(t.amount), 2) FROM trn t JOIN operation_type o ON o.id = t.id_operation "
                             "WHERE t.client_id = 101 AND t.who = 1 AND t.service_id = :S AND o.mark = -1 "
                             "AND t.dateof BETWEEN :B AND :E",
                             service, PeriodBegin(), PeriodEnd()));
        // what the firm holds unused
        EXPECT_LT(rep->DS->FieldByName("amount_selling")->AsFloat(), rep->DS->FieldByName("amount_on_begin")->AsFloat());
    }
    // bought before the period only: nothing written on within it
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
        EXPECT_TRUE(rep->DS->FieldByName("amount_written_on")->IsNull());
}
