// The card statistics report: purse fields per purse number, purse columns made per used purse, the
// per-state lines under each client and the employee column.

#include "StatCardReportFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLStatClientCard.h"

#include <algorithm>

namespace {

std::string PurseHeading(int Position) { return std::string(rrstrPurse) + " " + std::to_string(Position); }

// The state lines of the built sheet: "state=count" of the rows whose D holds a state text.
std::vector<std::string> StateLines(const TXlsxSheet& Sheet) {
    std::vector<std::string> lines;
    for (const auto& [pos, cell] : Sheet.Cells) {
        if (pos.second != 4 || cell.Value.empty()) continue;
        for (int s = 0; s < 13; ++s)
            if (cell.Value == StatCardStateText(s)) {
                const std::string e = CellText(Sheet, "E" + std::to_string(pos.first));
                if (!e.empty()) lines.push_back(std::to_string(pos.first) + ":" + std::to_string(s) + "=" + e);
            }
    }
    return lines;
}

}  // namespace

TEST_F(StatCardReportTest, PurseFieldsFollowThePurseCountAndTheRowsPurses) {
    Mark(1, {101, 102, 103});
    auto* rep = CreateOnStandIns();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // the largest count of all client rows, chosen or not: 9 data fields and 5 purse pairs
    EXPECT_EQ(rep->FPurseCount, 5);
    EXPECT_EQ(rep->DS->FieldCount(), 9 + 2 * 5);
    ASSERT_EQ(rep->DS->RecordCount(), 5);
    EXPECT_EQ(FieldTexts(rep->DS, "GR_NOMER"), (std::vector<std::string>{"7001", "7001", "7002", "7003", "7003"}));
    EXPECT_EQ(FieldTexts(rep->DS, "ID_PURSE_2"), (std::vector<std::string>{"2", "", "", "2", ""}));
    EXPECT_EQ(FieldTexts(rep->DS, "ID_PURSE_5"), (std::vector<std::string>{"5", "5", "", "", ""}));
    // names cut to the field's 10 characters
    EXPECT_EQ(FieldTexts(rep->DS, "PURSE_5"), (std::vector<std::string>{"Дизельное ", "Дизельное ", "", "", ""}));
    EXPECT_EQ(FieldTexts(rep->DS, "PURSE_2")[0], "Аи-92");
    for (int i : {1, 3, 4})
        EXPECT_EQ(FieldTexts(rep->DS, "ID_PURSE_" + std::to_string(i)), std::vector<std::string>(5, "")) << i;
    // the date kept to the report's date-time format (no milliseconds)
    rep->DS->First();
    const TDateTime d = rep->DS->FieldByName("DATEOF")->AsDateTime();
    EXPECT_EQ(FormatDateTime("zzz", d), "000");
    EXPECT_EQ(FormatDateTime("hh:nn:ss", d), "10:15:30");
    EXPECT_EQ(FieldTexts(rep->DS, "WHO"), std::vector<std::string>(5, "1"));
}

TEST_F(StatCardReportTest, StateCountsAndLinesUnderEachClient) {
    Mark(1, {101, 102, 103});
    auto* rep = CreateOnStandIns();
    IEXLReportDMPtr intf(rep);
    rep->FEmployee = true;
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "stat");
    const TXlsxSheet& s = book.Sheet("StatClientCard");

    // two clients numbered in sheet order, 13 states each; firm 103 has no rows and no number
    ASSERT_EQ(rep->DS_2->RecordCount(), 26);
    EXPECT_EQ(rep->FClientCount, 2);
    EXPECT_EQ(rep->FStateCount, 13);
    std::vector<std::string> counts;
    for (rep->DS_2->First(); !rep->DS_2->Eof(); rep->DS_2->Next())
        if (rep->DS_2->FieldByName("AMOUNT")->AsInteger() > 0)
            counts.push_back(rep->DS_2->FieldByName("Client_NumInList")->AsString() + "/" +
                             rep->DS_2->FieldByName("CLIENT_NAME")->AsString() + "/" +
                             rep->DS_2->FieldByName("ID_STATE")->AsString() + "=" +
                             rep->DS_2->FieldByName("AMOUNT")->AsString());
    // a row without a state counts under state 0
    EXPECT_EQ(counts, (std::vector<std::string>{"1/101,1/1=2", "1/101,1/5=1", "2/102,1/0=1", "2/102,1/12=1"}));

    // the lines stand between the two footer rows, in ascending state order
    ASSERT_EQ(rep->FFooterRows.size(), 2u);
    const int f1 = rep->FFooterRows[0], f2 = rep->FFooterRows[1];
    const std::vector<std::string> lines = StateLines(s);
    EXPECT_EQ(lines, (std::vector<std::string>{std::to_string(f1) + ":1=2", std::to_string(f1 + 1) + ":5=1",
                                               std::to_string(f2 + 2) + ":0=1", std::to_string(f2 + 3) + ":12=1"}));
    // the first footer row right above the lines of each client
    EXPECT_EQ(CellText(s, "A" + std::to_string(f1 - 1)), CellText(s, "A" + std::to_string(f2 + 1)));
    EXPECT_TRUE(UnresolvedExpressions(s).empty());
}

TEST_F(StatCardReportTest, PurseColumnsPerUsedPurseWithEmployee) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns();
    IEXLReportDMPtr intf(rep);
    rep->FEmployee = true;
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "purses");
    const TXlsxSheet& s = book.Sheet("StatClientCard");
    // purses 2 and 5 used: G is position 1 (number 2), H position 2 (number 5)
    EXPECT_EQ(rep->FUsedPurses->CommaText(), "2,5");
    EXPECT_EQ(rep->FLastColumn, "H");
    EXPECT_EQ(CellText(s, "F6"), "Сотрудник");
    EXPECT_EQ(CellText(s, "G6"), PurseHeading(1));
    EXPECT_EQ(CellText(s, "H6"), PurseHeading(2));
    EXPECT_EQ(CellText(s, "I6"), "");
    const std::vector<int> details = RowsWith(s, 4, "In work");
    ASSERT_EQ(details.size(), 2u);
    const std::string r = std::to_string(details[0]);
    EXPECT_EQ(CellText(s, "G" + r), "Аи-92");
    EXPECT_EQ(CellText(s, "H" + r), "Дизельное ");
    EXPECT_EQ(CellText(s, "F" + r), "Ivanov");
    // borders of the made column: medium right edge, thin left edge on the heading
    const TXlsxFormat& head = book.Format(*s.Cell("H6"));
    EXPECT_EQ(head.Right.Style, "medium");
    EXPECT_EQ(head.Top.Style, "medium");
    EXPECT_EQ(head.Left.Style, "thin");
    const TXlsxFormat& detail = book.Format(*s.Cell("H" + r));
    EXPECT_EQ(detail.Right.Style, "medium");
    for (const char* band : {"Title", "GroupHeader1", "GroupHeader2", "MasterData", "GroupFooter1 - GH1",
                                    "Summary"})
        EXPECT_EQ(EXLReportGetRangeLast(rep->FindBand(band)->Range()).substr(0, 1), "H") << band;
    // the title lines span the table, purse columns included
    for (const char* m : {"A1:H1", "A2:H2", "A3:H3", "A4:H4"})
        EXPECT_NE(std::find(s.Merges.begin(), s.Merges.end(), m), s.Merges.end()) << m;
}

TEST_F(StatCardReportTest, WithoutEmployeeThePurseColumnsStandFromF) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns();
    IEXLReportDMPtr intf(rep);
    rep->FEmployee = false;
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "noemployee");
    const TXlsxSheet& s = book.Sheet("StatClientCard");
    EXPECT_TRUE(RowsWith(s, 6, "Сотрудник").empty());
    EXPECT_EQ(CellText(s, "F6"), PurseHeading(1));
    EXPECT_EQ(CellText(s, "G6"), PurseHeading(2));
    EXPECT_TRUE(RowsWith(s, 6, "Ivanov").empty());
    // the title shrinks with the employee column
    EXPECT_NE(std::find(s.Merges.begin(), s.Merges.end(), "A1:G1"), s.Merges.end());
}

TEST_F(StatCardReportTest, PurseColumnEdgeCases) {
    struct Case {
        const char* Name;
        int Client, Count;
        int PurseCount;
        const char* Used;
        const char* Last;
        const char* G6;
        const char* G12;
    };
    const Case cases[] = {
        // no purse used: nothing made, every band ends at F
        {"none", 104, 0, 1, "", "F", "", ""},
        // one purse, number 3 of 4: G shows it under position 1, nothing inserted
        {"one", 105, 4, 4, "3", "G", "Кошелек 1", "Аи-95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearPurseCounts();
        if (c.Count > 0) SetPurseCount(c.Client, c.Count);
        Mark(1, {c.Client});
        auto* rep = CreateOnStandIns();
        IEXLReportDMPtr intf(rep);
        rep->FEmployee = true;
        Prepare(rep, 1);
        EXPECT_EQ(rep->FPurseCount, c.PurseCount);
        EXPECT_EQ(rep->DS->FieldCount(), 9 + 2 * c.PurseCount);
        const TXlsxFile book = Save(rep, std::string("edge_") + c.Name);
        const TXlsxSheet& s = book.Sheet("StatClientCard");
        EXPECT_EQ(rep->FUsedPurses->CommaText(), c.Used);
        EXPECT_EQ(rep->FLastColumn, c.Last);
        EXPECT_EQ(CellText(s, "G6"), c.G6 == std::string() ? "" : PurseHeading(1));
        const std::vector<int> details = RowsWith(s, 4, "In work");
        ASSERT_EQ(details.size(), 1u);
        EXPECT_EQ(CellText(s, "G" + std::to_string(details[0])), c.G12);
        EXPECT_EQ(CellText(s, "H6"), "");
    }
}

TEST_F(StatCardReportTest, TheCurrentRowReportsOnlyItsClientAndStays) {
    Mark(1, {101, 102});
    ASSERT_TRUE(Clients->Locate("ID;WHO", VarArrayOf({102, 1})));
    const int here = Clients->RecNo();
    auto* rep = CreateOnStandIns();
    IEXLReportDMPtr intf(rep);
    rep->UseCurrentRecord = true;
    Prepare(rep, 1);
    EXPECT_EQ(Clients->RecNo(), here);
    EXPECT_EQ(rep->FPurseCount, 5);  // still the count of every client row
    EXPECT_EQ(FieldTexts(rep->DS, "CLIENT_ID"), (std::vector<std::string>{"102", "102"}));
}

TEST_F(StatCardReportTest, APurseCountAbove255IsRefused) {
    SetPurseCount(103, 300);
    Mark(1, {101});
    auto* rep = CreateOnStandIns();
    IEXLReportDMPtr intf(rep);
    rep->ClientKind = 1;
    rep->SetPeriod(PeriodBegin(), PeriodEnd());
    EXPECT_THROW(rep->Prepare(), Exception);
}
