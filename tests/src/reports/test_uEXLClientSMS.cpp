// Text messages of clients: the sheet and the fields filled by report type, the parameters the
// procedure gets, a card number that is no number and the three sheets.

#include "ClientReportsFixture.h"

#include "reports/uEXLClientSMS.h"

namespace {

// Runs the client message report through its report types and compares the dataset and the saved
// sheets with literal expectations. A test marks clients, creates the report, sets the tag on
// ExlRep where a type other than the default is wanted, and calls Prepare, which fills DS. The tag
// has to be in place by then, because the sheet, the report type and the filled fields follow from
// it. Rows and FilledFields turn DS into text in the order of this array, so the expected strings
// and lists depend on that order.
const char* const kFields[] = {"notice_description", "send_sms", "get_sms", "card_num", "date_create",
                               "phone", "status_description", "date_send"};

// Per row: the client ID and the fields that are not null, as "name=value".
std::vector<std::string> Rows(TDataSet* DS) {
    std::vector<std::string> rows;
    for (DS->First(); !DS->Eof(); DS->Next()) {
        std::string r = DS->FieldByName("ID_CLIENT")->AsString();
        // A null field is skipped while a zero is written, as in "102 send_sms=0 get_sms=0", so a
        // zero count stays apart from a field the report type leaves unfilled.
        for (const char* f : kFields)
            if (!DS->FieldByName(f)->IsNull()) r += std::string(" ") + f + "=" + DS->FieldByName(f)->AsString();
        rows.push_back(r);
    }
    return rows;
}

// The fields that are not null on some row.
std::vector<std::string> FilledFields(TDataSet* DS) {
    std::vector<std::string> out;
    for (const char* f : kFields) {
        bool any = false;
        for (DS->First(); !DS->Eof(); DS->Next()) any = any || !DS->FieldByName(f)->IsNull();
        if (any) out.push_back(f);
    }
    return out;
}

}  // namespace

// Tag 5 shows that sheet and type are chosen separately: it gives the sheet of the detailed
// report, ClientSMS, but type 0 with the two totals and one row per client.
TEST_F(ClientReportsTest, ClientSMSChoosesTheSheetAndTheFieldsByTheReportType) {
    Mark(1, {101, 102, 104});
    struct TCase {
        int Tag;
        const char* Sheet;
        int Type;
        std::vector<std::string> Filled;
        size_t Rows;
    };
    const std::vector<std::string> totals{"send_sms", "get_sms"};
    const std::vector<std::string> detailed{"notice_description", "card_num", "date_create",
                                            "phone", "status_description", "date_send"};
    const std::vector<std::string> byType{"notice_description", "send_sms", "get_sms"};
    // Three clients are marked, so type 0 gives 3 rows. The messages are 4, and type 2 also gives
    // 4, because the two messages of 101 are of different types and 102 and 104 add one row each.
    for (const TCase& c : {TCase{0, "ClientSMSitog", 0, totals, 3}, TCase{1, "ClientSMS", 1, detailed, 4},
                           TCase{2, "ClientSMSitog2", 2, byType, 4}, TCase{5, "ClientSMS", 0, totals, 3}}) {
        SCOPED_TRACE(c.Tag);
        auto* rep = Create<TEXLClientSMS>();
        IEXLReportDMPtr intf(rep);
        rep->ExlRep->SetTag(c.Tag);
        Prepare(rep, 1);
        EXPECT_EQ(rep->ExlRep->TemplSheet(), c.Sheet);
        EXPECT_EQ(rep->ReportType, c.Type);
        EXPECT_DOUBLE_EQ(rep->ospGet_client_sms->ParamByName("PTYPEREP")->AsFloat(), c.Type);
        EXPECT_EQ(FilledFields(rep->DS), c.Filled);
        EXPECT_EQ(rep->DS->RecordCount(), static_cast<int>(c.Rows));
        EXPECT_EQ(FieldTexts(rep->DS, "Client_Name").front(), "[101] ООО «Автотранс»");
    }
}

// Both cases describe the same messages: for 101 the rows by type add up to 1+1=2 in send_sms and
// 1+0=1 in get_sms, which is the totals row of type 0.
TEST_F(ClientReportsTest, ClientSMSCountsAndListsTheMessagesOfEachClient) {
    Mark(1, {101, 102, 104});
    struct TCase {
        int Type;
        std::vector<std::string> Rows;
    };
    const TCase cases[] = {
        {0, {"101 send_sms=2 get_sms=1", "102 send_sms=0 get_sms=0", "104 send_sms=1 get_sms=1"}},
        {2,
         {"101 notice_description=Низкий остаток на счёте send_sms=1 get_sms=1",
          "101 notice_description=Превышение лимита send_sms=1 get_sms=0",
          "102 notice_description=Превышение лимита send_sms=0 get_sms=0",
          "104 notice_description=Низкий остаток на счёте send_sms=1 get_sms=1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        auto* rep = Create<TEXLClientSMS>();
        IEXLReportDMPtr intf(rep);
        rep->ExlRep->SetTag(c.Type);
        Prepare(rep, 1);
        EXPECT_EQ(Rows(rep->DS), c.Rows);
    }
    // the detailed rows keep the card number as a number
    auto* rep = Create<TEXLClientSMS>();
    IEXLReportDMPtr intf(rep);
    rep->ExlRep->SetTag(1);
    Prepare(rep, 1);
    EXPECT_EQ(FieldTexts(rep->DS, "card_num"),
              (std::vector<std::string>{"7826010001", "7826010002", "7826020005", "7826040008"}));
    // The statuses account for the counts above: 101 has one delivered and one sent message, hence
    // send_sms=2 and get_sms=1, and the failed message of 102 counts in neither.
    EXPECT_EQ(FieldTexts(rep->DS, "status_description"),
              (std::vector<std::string>{"Доставлено", "Отправлено", "Ошибка отправки", "Доставлено"}));
    rep->DS->First();
    EXPECT_TRUE(rep->DS->FieldByName("date_send")->AsDateTime() > rep->DS->FieldByName("date_create")->AsDateTime());
}

TEST_F(ClientReportsTest, ClientSMSAsksForTheMessagesAsThoseOfFirmsForEveryClientKind) {
    Mark(0, {101, 201});
    auto* rep = Create<TEXLClientSMS>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 0);
    TOraStoredProc* p = rep->ospGet_client_sms;
    // The clients are marked and prepared as kind 0, yet PWHO must be 1. The parameters are read
    // after Prepare and hold the values for client 201, the last one marked.
    EXPECT_DOUBLE_EQ(p->ParamByName("PWHO")->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(p->ParamByName("PID_CLIENT")->AsFloat(), 201);
    EXPECT_DOUBLE_EQ(p->ParamByName("PDATESTART")->AsDateTime(), PeriodBegin());
    EXPECT_DOUBLE_EQ(p->ParamByName("PDATEEND")->AsDateTime(), PeriodEnd());
    // the messages of firm 101 under the person's ID
    EXPECT_EQ(Rows(rep->DS), std::vector<std::string>{"101 send_sms=2 get_sms=1"});
}

TEST_F(ClientReportsTest, ClientSMSRefusesACardNumberThatIsNoNumber) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLClientSMS>();
    IEXLReportDMPtr intf(rep);
    rep->ospGet_client_sms->SetStoredProcName("KV.CLIENTTEST.CLIENT_SMS");
    // The detailed type is needed here, since the totals leave card_num unfilled.
    rep->ExlRep->SetTag(1);
    BoxesExpected = true;
    // The conversion error has to leave Prepare, and the row that caused it must not stay in DS.
    EXPECT_THROW(Prepare(rep, 1), EConvertError);
    EXPECT_EQ(rep->DS->RecordCount(), 0);
}

TEST_F(ClientReportsTest, ClientSMSWritesEachSheetWithTheClientHeadersAndTheLegend) {
    Mark(1, {101, 102, 104});
    struct TCase {
        int Type;
        const char* Sheet;
        // The header rows follow from the line counts: in type 0 each client has one line, so
        // 8+2+1=11 and 11+2+1=14; in types 1 and 2 client 101 has two, so 8+2+2=12 and then
        // 12+2+1=15.
        std::vector<int> Headers;
    };
    // a client header takes two rows; 101 has two messages of two types, 102 and 104 one each
    for (const TCase& c : {TCase{0, "ClientSMSitog", {8, 11, 14}}, TCase{1, "ClientSMS", {8, 12, 15}},
                           TCase{2, "ClientSMSitog2", {8, 12, 15}}}) {
        SCOPED_TRACE(c.Sheet);
        auto* rep = Create<TEXLClientSMS>();
        IEXLReportDMPtr intf(rep);
        rep->ExlRep->SetTag(c.Type);
        Prepare(rep, 1, "SMS");
        const TXlsxFile book = Save(rep, std::string("sms") + c.Sheet);
        const TXlsxSheet& s = book.Sheet(c.Sheet);
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        EXPECT_EQ(RowsStartingWith(s, 1, "[10"), c.Headers);
        EXPECT_EQ(RowsWith(s, 1, "Примечание").size(), 1u);
        EXPECT_EQ(RowsWith(s, 1, "данные карт приведены на дату формирования отчета;").size(), 1u);
    }
}
