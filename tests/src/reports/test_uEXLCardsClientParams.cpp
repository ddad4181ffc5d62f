// The client card parameters report: the card lines from the card groups of the procedure, the
// limit kinds, and the parts of the card block and the purse columns the options blank, hide or
// narrow.

#include "OnlineReportsFixture.h"

#include "reports/uEXLCardsClientParams.h"

namespace {

TEXLCardsClientParams* OnStandIns(TEXLCardsClientParams* Rep) {
    Rep->ospOnlineParams->SetStoredProcName("KV.R8TEST.ONLINE_CLN");
    Rep->ospOnlineCard->SetStoredProcName("KV.R8TEST.CARD_PARAM");
    return Rep;
}

bool Hidden(const TXlsxSheet& S, int Row) {
    auto it = S.Rows.find(Row);
    return it != S.Rows.end() && it->second.Hidden;
}

bool Narrowed(const TXlsxSheet& S, int Col) { return S.ColumnHidden(Col) || S.ColumnWidth(Col) == 0; }

// The result row of the card header's first line (its number in column C).
int CardRow(const TXlsxSheet& S, const std::string& Card) {
    const std::vector<int> rows = RowsWith(S, 3, Card);
    return rows.size() == 1 ? rows[0] : -1;
}

// The texts of a row that stand in, or run over, a narrowed column.
std::vector<std::string> CutTexts(const TXlsxSheet& S, int Row) {
    std::vector<std::string> cut;
    for (const auto& [pos, cell] : S.Cells) {
        if (pos.first != Row || !cell.HasValue || cell.Value.empty()) continue;
        int last = pos.second;
        for (const std::string& m : S.Merges) {
            const size_t colon = m.find(':');
            const auto from = TXlsxFile::ParseCell(m.substr(0, colon)), to = TXlsxFile::ParseCell(m.substr(colon + 1));
            if (from == pos) last = to.second;
        }
        for (int col = pos.second; col <= last; ++col)
            if (Narrowed(S, col)) {
                cut.push_back(cell.Value);
                break;
            }
    }
    return cut;
}

}  // namespace

TEST_F(OnlineReportsTest, CardsClientParamsWritesTheLinesOfEachCardGroup) {
    Mark(1, {101, 102});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLCardsClientParams>());
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    TDataSet* ds = rep->DS;
    using R = std::vector<std::string>;
    const std::vector<R> expected = {
        // LIMIT_NAME, CARD_TYPE, ASK_PIN, TIME, MON, TUE, WED, LIMIT_SERV, LIMIT_SERV_FIRST, Days, CARD_NUMBER
        {"A", "B", "-", "09:00 - 20:00", "+", "+", "", "TA", "", "1100000", "K1"},
        {"B", "B", "-", "09:00 - 20:00", "+", "+", "", "", "", "1100000", "K1"},
        {"C", "A", "+", "08:00 - 20:00", "+", "+", "", "", "", "1100000", "K1"},
        {"H0", "A", "+", "07:00 - 20:00", "+", "+", "+", "T0", "0", "1111111", "K2"},
        {"H1", "A", "+", "07:00 - 20:00", "+", "+", "+", "", "1", "1111111", "K2"},
        {"", "A", "+", "06:00 - 20:00", "", "", "", "", "", "", "K3"},
        {"N1", "A", "+", "06:00 - 20:00", "+", "", "+", "T4", "0", "1010101", "K4"},
        {"", "A", "+", "06:00 - 20:00", "+", "", "+", "", "1", "1010101", "K4"},
        {"M1", "A", "+", "06:00 - 20:00", "", "", "", "T6", "0", "0000001", "K5"},
    };
    ASSERT_EQ(ds->RecordCount(), static_cast<int>(expected.size()));
    int i = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
        R row;
        for (const char* f : {"LIMIT_NAME", "CARD_TYPE", "ASK_PIN", "TIME", "MON", "TUE", "WED", "LIMIT_SERV",
                              "LIMIT_SERV_FIRST", "Days", "CARD_NUMBER"})
            row.push_back(ds->FieldByName(f)->AsString());
        EXPECT_EQ(row, expected[static_cast<size_t>(i)]) << i;
    }
    ds->First();
    // the client values; the purse values of the line
    EXPECT_EQ(ds->FieldByName("DATE_ONLINE")->AsString(), "");
    EXPECT_EQ(ds->FieldByName("LAST_TRN")->AsString(), "03.02.2026 10:30:00");
    EXPECT_EQ(ds->FieldByName("LAST_TRANSACTION")->AsString(), "");
    EXPECT_EQ(ds->FieldByName("PURSE_BALANCE_OFF")->AsString(), "9");
    EXPECT_EQ(ds->FieldByName("DERJATEL")->AsString(), "Holder 1");
    // the client procedure is asked for every service
    EXPECT_EQ(rep->ospOnlineParams->ParamByName("P_SHOW_INACTIVE_SRV")->AsInteger(), 1);
}

TEST_F(OnlineReportsTest, CardsClientParamsHidesTheEmptyPartsOfACardBlock) {
    Mark(1, {101});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLCardsClientParams>());
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1, "Cards");
    const TXlsxFile book = Save(rep, "cards");
    const TXlsxSheet& s = book.Sheet("CardsClientParams");
    EXPECT_TRUE(UnresolvedExpressions(s).empty());
    const int k1 = CardRow(s, "K1"), k3 = CardRow(s, "K3");
    ASSERT_GT(k1, 0);
    ASSERT_GT(k3, 0);
    // K1: limits and service block shown
    for (int r = k1; r <= k1 + 12; ++r) EXPECT_FALSE(Hidden(s, r)) << r;
    EXPECT_EQ(CellText(s, "A" + std::to_string(k1 + 6)), "A");
    EXPECT_EQ(CellText(s, "E" + std::to_string(k1 + 11)), "+");
    // K3: no limit (K14 empty): rows 13 to 15 and its line hidden; no weekdays (D18 empty): the
    // service block hidden
    for (int r = k3 + 3; r <= k3 + 6; ++r) EXPECT_TRUE(Hidden(s, r)) << r;
    for (int r = k3 + 8; r <= k3 + 10; ++r) EXPECT_TRUE(Hidden(s, r)) << r;
    EXPECT_FALSE(Hidden(s, k3));
    EXPECT_EQ(NumberFormatOf(book, s, "U" + std::to_string(k1 + 6)), rep->GetAmountMask());
    for (int c = 18; c <= 26; ++c) EXPECT_FALSE(Narrowed(s, c)) << c;
}

TEST_F(OnlineReportsTest, CardsClientParamsOptionsShapeTheBlocks) {
    struct TCase {
        const char* Name;
        void (*Set)(TEXLCardsClientParams*);
        std::vector<std::string> HiddenLines;  // limit names of hidden detail rows
        std::vector<int> Narrow;               // narrowed columns
        bool ServiceHidden;
    };
    const TCase cases[] = {
        {"all on", [](TEXLCardsClientParams*) {}, {}, {}, false},
        {"sum limits off", [](TEXLCardsClientParams* r) { r->LimitForSumm = false; }, {"H0", "N1", "M1"}, {}, false},
        {"debit limits off", [](TEXLCardsClientParams* r) { r->LimitForDebet = false; }, {"H1"}, {}, false},
        {"purses off", [](TEXLCardsClientParams* r) { r->EK = false; }, {"A", "B", "C", "H1"}, {}, false},
        {"service off",
         [](TEXLCardsClientParams* r) {
             r->ServTime = false;
             r->ServQuery = false;
         },
         {},
         {},
         true},
        {"columns off",
         [](TEXLCardsClientParams* r) {
             r->Balance = false;
             r->LimitSize = false;
         },
         {},
         {18, 21, 22, 23, 24, 25, 26},
         false},
        {"purse columns off",
         [](TEXLCardsClientParams* r) {
             r->Balance = false;
             r->Overdraft = false;
             r->LimitType = false;
             r->LimitSize = false;
         },
         {},
         {18, 19, 20, 21, 22, 23, 24, 25, 26},
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Mark(1, {101});
        auto* rep = OnStandIns(CreateOnStandIns<TEXLCardsClientParams>());
        IEXLReportDMPtr intf(rep);
        c.Set(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "cards_options");
        const TXlsxSheet& s = book.Sheet("CardsClientParams");
        for (const char* line : {"A", "B", "C", "H0", "H1", "N1", "M1"}) {
            const std::vector<int> rows = RowsWith(s, 1, line);
            ASSERT_EQ(rows.size(), 1u) << line;
            const bool hidden = std::find(c.HiddenLines.begin(), c.HiddenLines.end(), line) != c.HiddenLines.end();
            EXPECT_EQ(Hidden(s, rows[0]), hidden) << line;
        }
        for (int col = 18; col <= 26; ++col)
            EXPECT_EQ(Narrowed(s, col), std::find(c.Narrow.begin(), c.Narrow.end(), col) != c.Narrow.end()) << col;
        // the client's values and the card headings stay whole whatever columns are narrowed
        const std::vector<int> clients = RowsStartingWith(s, 1, "[");
        ASSERT_EQ(clients.size(), 1u);
        std::vector<int> headings = {clients[0], clients[0] + 1};
        for (const char* card : {"K1", "K2"}) headings.push_back(CardRow(s, card));
        for (int row : headings) EXPECT_EQ(CutTexts(s, row), std::vector<std::string>{}) << row;
        // every card block carries its own headings: a page repeats only the report's title and date
        EXPECT_EQ(s.PrintTitles, "$1:$2");
        // the service block of card K2: its weekdays and the PIN question
        const int k2 = CardRow(s, "K2");
        ASSERT_GT(k2, 0);
        const int footer = k2 + 6 + 2 + 1;
        EXPECT_EQ(Hidden(s, footer), c.ServiceHidden);
        EXPECT_EQ(CellText(s, "E" + std::to_string(footer + 1)), c.ServiceHidden ? "" : "+");
        EXPECT_EQ(CellText(s, "M" + std::to_string(footer + 1)), c.ServiceHidden ? "" : "+");
    }
}

TEST_F(OnlineReportsTest, CardsClientParamsOnTheDemoDatabase) {
    Mark(1, {101, 104});
    auto* rep = Create<TEXLCardsClientParams>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // the cards of the firms with their limit lines, the card's own line only without limits
    EXPECT_EQ(FieldTexts(rep->DS, "CARD_NUMBER"),
              (std::vector<std::string>{"7826010001", "7826010001", "7826010001", "7826010002", "7826010003",
                                        "7826010004", "7826010022", "7826040008", "7826040009", "7826040010",
                                        "7826040029"}));
    const TXlsxFile book = Save(rep, "cards_demo");
    EXPECT_TRUE(UnresolvedExpressions(book.Sheet("CardsClientParams")).empty());
}
