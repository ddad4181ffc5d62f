// The notices of clients: the state filter, the translated system descriptions, the notice's own
// contact person, the manager line, the legend and the hidden columns of notices not yet made.

#include "ClientReportsFixture.h"

#include "libs/ResourcePack.h"
#include "reports/uEXLClientNotices.h"

namespace {

// A language module that knows the two notice type names.
class TNoticeTranslations : public TTranslationProvider {
public:
    bool IsNecessaryAplTrans() const override { return true; }
    // Knows just these two texts and answers every other one with an empty string.
    std::string RESOURCE_APL_TXT(std::string_view text) const override {
        if (text == "Системное оповещение") return "System notice";
        // This translation exists on purpose: a row that still reads "Прочее" then shows that the
        // report did not translate it, not that the translation was missing.
        if (text == "Прочее") return "Other";
        return "";
    }
    int GET_USER_APL_LANG_ID() const override { return 9; }
};

// Installs its own Provider for the length of a scope. The destructor clears the global pointer
// even when a failed assertion leaves the test early, so it never points to a destroyed object.
struct TTranslationScope {
    TNoticeTranslations Provider;
    TTranslationScope() { SetTranslationProvider(&Provider); }
    ~TTranslationScope() { SetTranslationProvider(nullptr); }
};

// NOTICE_DESC of every row, with its client ID: "101 text".
std::vector<std::string> Notices(TDataSet* DS) {
    // The ID in front ties each notice to its client, so a comparison also checks the grouping by
    // client and the order within it.
    std::vector<std::string> rows;
    for (DS->First(); !DS->Eof(); DS->Next())
        rows.push_back(DS->FieldByName("ID")->AsString() + " " + DS->FieldByName("NOTICE_DESC")->AsString());
    return rows;
}

// The value of Field on the row whose NOTICE_DESC is Desc.
std::string FieldOf(TDataSet* DS, const std::string& Desc, const std::string& Field) {
    // Stops at the first match. The "<no row>" result keeps a missing notice apart from a field
    // that is empty, which matters where "" is the expected value.
    for (DS->First(); !DS->Eof(); DS->Next())
        if (DS->FieldByName("NOTICE_DESC")->AsString() == Desc) return DS->FieldByName(Field)->AsString();
    return "<no row>";
}

}  // namespace

TEST_F(ClientReportsTest, ClientNoticesListTheNoticesOfTheChosenState) {
    Mark(1, {101, 102, 107});
    struct TCase {
        int State;
        std::vector<std::string> Rows;
    };
    const TCase cases[] = {
        {0, {"101 Плановое оповещение", "102 Прочее оповещение", "107 Звонок по договору"}},
        {1, {"101 Остаток ниже порога", "102 Превышен недельный лимит", "107 Блокировка карт"}},
        {2,
         {"101 Остаток ниже порога", "101 Плановое оповещение", "102 Превышен недельный лимит", "102 Прочее оповещение",
          "107 Блокировка карт", "107 Звонок по договору"}},
    };
    // States 0 and 1 split the notices into two separate sets, and state 2 gives both: three and
    // three rows become six, with each client's notices kept together.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.State);
        auto* rep = Create<TEXLClientNotices>();
        IEXLReportDMPtr intf(rep);
        rep->NoticeState = c.State;
        Prepare(rep, 1);
        EXPECT_EQ(Notices(rep->DS), c.Rows);
        EXPECT_DOUBLE_EQ(rep->ospGET_CLIENT_NOTICES->ParamByName("P_STATE")->AsFloat(), c.State);
    }
}

TEST_F(ClientReportsTest, ClientNoticesTranslateOnlyTheSystemDescriptions) {
    // Declared before the report, so the translations are in place during Prepare and are removed
    // after the later locals are gone.
    TTranslationScope translations;
    Mark(1, {101, 102});
    auto* rep = Create<TEXLClientNotices>();
    IEXLReportDMPtr intf(rep);
    rep->NoticeState = 2;
    Prepare(rep, 1);
    // type 99 is the system's own; type 100 and above are the users'
    EXPECT_EQ(FieldOf(rep->DS, "Плановое оповещение", "NOTICE_DESCRIPTION"), "System notice");
    EXPECT_EQ(FieldOf(rep->DS, "Прочее оповещение", "NOTICE_DESCRIPTION"), "Прочее");
}

TEST_F(ClientReportsTest, ClientNoticesShowTheNoticeContactOnlyWhenItIsAnotherPerson) {
    Mark(1, {101});
    auto* rep = Create<TEXLClientNotices>();
    IEXLReportDMPtr intf(rep);
    rep->NoticeState = 2;
    Prepare(rep, 1);
    // Client 101 has two notices in state 2, and the client's own contact is repeated on both
    // rows. The notice's contact is a separate field, empty on one row and filled on the other.
    EXPECT_EQ(FieldTexts(rep->DS, "CONTACT_FACE"), (std::vector<std::string>{"Гончаров Сергей", "Гончаров Сергей"}));
    EXPECT_EQ(FieldOf(rep->DS, "Остаток ниже порога", "NOTICE_CONTACT_FACE"), "");
    EXPECT_EQ(FieldOf(rep->DS, "Плановое оповещение", "NOTICE_CONTACT_FACE"), "Бухгалтерия");
    EXPECT_EQ(FieldTexts(rep->DS, "NAME"), (std::vector<std::string>{"[101] ООО «Автотранс»", "[101] ООО «Автотранс»"}));
}

TEST_F(ClientReportsTest, ClientNoticesWriteTheManagerLineWhenAskedAndKnown) {
    Mark(1, {101, 107});
    // Two clients with two notices each give four rows. With the switch on, the rows of 107 stay
    // fully empty, without even the "Менеджер:" caption; with it off, all four are empty.
    for (bool show : {false, true}) {
        SCOPED_TRACE(show);
        auto* rep = Create<TEXLClientNotices>();
        IEXLReportDMPtr intf(rep);
        rep->NoticeState = 2;
        rep->ShowManager = show;
        Prepare(rep, 1);
        // firm 107 has no manager on the server
        EXPECT_EQ(FieldTexts(rep->DS, "MANAGER"),
                  show ? (std::vector<std::string>{"Менеджер: Петров П.П.", "Менеджер: Петров П.П.", "", ""})
                       : (std::vector<std::string>{"", "", "", ""}));
    }
}

TEST_F(ClientReportsTest, ClientNoticesHideTheNoticedColumnsForNoticesNotYetMade) {
    Mark(1, {101, 102});
    // In states 0 and 1 each client has one notice: header in row 8, notice in row 9, next header
    // in row 10. In state 2 there are two notices, in rows 9 and 10, so the second header moves to
    // row 11.
    for (int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        auto* rep = Create<TEXLClientNotices>();
        IEXLReportDMPtr intf(rep);
        rep->NoticeState = state;
        Prepare(rep, 1, "Notices");
        const TXlsxFile book = Save(rep, "notices" + std::to_string(state));
        const TXlsxSheet& s = book.Sheet("ClientNotices");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        for (int col : {5, 6}) {
            SCOPED_TRACE(col);
            // Columns 5 and 6 must be hidden for state 0 and visible otherwise. A hidden flag or a
            // zero width both count as hidden.
            EXPECT_EQ(s.ColumnHidden(col) || s.ColumnWidth(col) == 0, state == 0);
        }
        // The neighbours on either side stay visible in every state, so hiding must not reach past
        // columns 5 and 6.
        EXPECT_FALSE(s.ColumnHidden(4) || s.ColumnWidth(4) == 0);
        EXPECT_FALSE(s.ColumnHidden(7) || s.ColumnWidth(7) == 0);
        // one client header per client, its notices below it
        EXPECT_EQ(RowsStartingWith(s, 1, "[10"), (std::vector<int>{8, state == 2 ? 11 : 10}));
        // Column G is column 7, and row 8 is the first client's header, so the client's contact
        // can be read even when columns 5 and 6 are hidden.
        EXPECT_EQ(CellText(s, "G8"), "Гончаров Сергей");
        // the legend: the symbols line and the client symbol
        EXPECT_EQ(RowsWith(s, 1, "Условные обозначения:").size(), 1u);
        EXPECT_EQ(RowsWith(s, 1, "[К] — клиент;").size(), 1u);
    }
}
