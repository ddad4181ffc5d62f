/*
 * Checks the spreadsheet address arithmetic and the worksheet routines that work on such
 * addresses. The first tests need no workbook: they turn column letters into numbers and back,
 * split range texts into cells, move rows inside an address and step through rectangles. The tests
 * on the SheetRoutines fixture then give each routine a fresh application with one sheet, fill a
 * few cells and read back values, merges and row heights. Expected heights are multiples of 12.75,
 * the height of one text line.
 */
#include "FormReposit/uEXLInt.h"
#include "FormReposit/uEXLOperation.h"

#include <gtest/gtest.h>

namespace {

TEST(uEXLOperation, ConvertStrColumn) {
    // Letters count as base 26 digits from 1 to 26, in either case, after an optional dollar sign.
    // AB12 stops at the digits and gives 1*26+2 = 28; ABCD gives 1*676+2*26+3 = 731, so the fourth
    // letter is not counted.
    const std::pair<const char*, int> cases[] = {{"A", 1}, {"z", 26}, {"AA", 27}, {"$IV", 256}, {"AB12", 28}, {"ABCD", 731}, {"xfd", 16384}};
    for (const auto& [text, n] : cases) EXPECT_EQ(ConvertStrColumn(text), n) << text;
    // The whole message is compared. Empty text has a message of its own, while a lone dollar sign
    // ends up with the same one as text that starts with a digit.
    const std::pair<const char*, const char*> bad[] = {
        {"", "ConvertStrColumn: ARange='"},
        {"1A", "ConvertStrColumn: (Length(S) = 0) or not (S[1] in ['A'..'Z'])"},
        {"$", "ConvertStrColumn: (Length(S) = 0) or not (S[1] in ['A'..'Z'])"},
    };
    for (const auto& [text, message] : bad) {
        try {
            ConvertStrColumn(text);
            // Reached only when nothing was thrown; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << text;
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

TEST(uEXLOperation, ColumnToStr) {
    // The values sit on the steps where a letter is added: 702 = 26*26+26 is the last two-letter
    // column and 703 the first with three.
    const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {256, "IV"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(ColumnToStr(n), text) << n;
    // Columns run from 1 to 16384; the two nearest values outside that range must throw.
    EXPECT_THROW(ColumnToStr(0), EAssertionFailed);
    EXPECT_THROW(ColumnToStr(16385), EAssertionFailed);
}

TEST(uEXLOperation, CellTexts) {
    TCellRange c = StrToCellRange("AB12");
    EXPECT_EQ(c.column, "AB");
    EXPECT_EQ(c.row, 12);
    EXPECT_EQ(CellRangeToStr(c), "AB12");
    // This parsing is stricter than ConvertStrColumn: lower case, dollar signs, a missing row and
    // anything after the row number are all refused.
    for (const char* bad : {"ab12", "", "A1x", "$A$1", "AB"}) EXPECT_THROW(StrToCellRange(bad), EConvertError) << bad;
    EXPECT_EQ(CellRangeToStr(GetRangeFirstCell("A8:K9")), "A8");
    EXPECT_EQ(CellRangeToStr(GetRangeLastCell("A8:K9")), "K9");
    // The two ends differ on a single cell: asking for the last cell returns the cell itself,
    // asking for the first one throws.
    EXPECT_EQ(CellRangeToStr(GetRangeLastCell("A5")), "A5");
    EXPECT_THROW(GetRangeFirstCell("A5"), EConvertError);
}

TEST(uEXLOperation, RangeRows) {
    struct Case {
        const char* Name;
        // Got is computed while the table is built, so an exception in one entry ends the test
        // before any case is compared.
        std::string Got, Expected;
    };
    // Shifting adds to the row and stops at 1: 23+99 = 122, while 7-10 = -3 becomes 1, even if the
    // range then runs backwards as A5:C1. Setting a row has no such limit, so 0 and -3 go into the
    // text unchanged.
    const Case cases[] = {
        {"shift last row down", ShiftRangeLastRow("A14:R23", 99), "A14:R122"},
        {"shift last row below 1", ShiftRangeLastRow("A5:C7", -10), "A5:C1"},
        {"shift first row", ShiftRangeFirstRow("A14:R23", 99), "A113:R23"},
        {"shift first row below 1", ShiftRangeFirstRow("A5:C7", -10), "A1:C7"},
        {"set last row", SetRangeLastRow("A124:V286", 221), "A124:V221"},
        {"set first row", SetRangeFirstRow("A124:V286", 130), "A130:V286"},
        {"set rows take any row", SetRangeFirstRow("A5:C7", 0) + " " + SetRangeLastRow("A5:C7", -3), "A0:C7 A5:C-3"},
        {"shift a cell", ShiftCellRow({"B", 3}, -5), "B1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Name;
    EXPECT_EQ(GetRangeFirstRow("J12:W12"), 12);
    EXPECT_EQ(GetRangeLastRow("J12:W14"), 14);
    // Both end rows count: 7-5+1 = 3.
    EXPECT_EQ(GetRangeRowCount("A5:C7"), 3);
    EXPECT_EQ(GetRangeFirstCol("F15:J18"), 6);
    EXPECT_EQ(GetRangeLastCol("F15:J18"), 10);
    EXPECT_EQ(GetRangeFirstColStr("J12:W12"), "J");
    EXPECT_EQ(GetRangeLastColStr("J12:W12"), "W");
    // a single cell goes to the pack's parsing as it is
    EXPECT_EQ(GetRangeFirstRow("B7"), 7);
    EXPECT_EQ(GetRangeLastColStr("B7"), "B");
    EXPECT_EQ(GetRangeRowCount("B7"), 1);
}

TEST(uEXLOperation, CellKeyMatches) {
    struct Case {
        TCellKey Key;
        uint8_t Row, Col;
        bool Matches;
    };
    // The key holds the column first, so {3, 5} matches Row 5 and Col 3. A zero Row or Col stands
    // for any value, but zero in both matches nothing, not even the key {0, 0}.
    const Case cases[] = {
        {{3, 5}, 5, 3, true},  {{3, 5}, 5, 4, false}, {{3, 5}, 0, 3, true},  {{3, 5}, 0, 4, false},
        {{3, 5}, 5, 0, true},  {{3, 5}, 6, 0, false}, {{3, 5}, 0, 0, false}, {{0, 0}, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The casts make the numbers readable; a uint8_t would be printed as a character.
        EXPECT_EQ(CellKeyMatches(c.Key, c.Row, c.Col), c.Matches) << int(c.Row) << "," << int(c.Col);
    }
}

TEST(uEXLOperation, WalksRectangles) {
    std::vector<std::pair<int, int>> byRows, byCols;
    // The walk moves before it reports, so the starting cell never appears in the list and a
    // caller has to handle it before the loop.
    int c = 1, r = 1;
    while (NextCellByRows(c, r, 1, 2, 2)) byRows.push_back({c, r});
    EXPECT_EQ(byRows, (std::vector<std::pair<int, int>>{{2, 1}, {1, 2}, {2, 2}}));
    // The call that returns false leaves c and r on the last cell instead of moving past it.
    EXPECT_EQ(std::make_pair(c, r), std::make_pair(2, 2));
    // Both must go back to 1, because the first walk left them on the last cell and the second
    // would end at once.
    c = 1;
    r = 1;
    while (NextCellByColumns(c, r, 1, 2, 2)) byCols.push_back({c, r});
    EXPECT_EQ(byCols, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {2, 2}}));
}

// Each test gets its own instance. App, Book and Ws are initialised from one another, so their
// order of declaration matters.
class SheetRoutines : public ::testing::Test {
protected:
    TExcelApplication App;
    TWorkbook* Book = App.AddWorkbook();
    TWorksheet* Ws = Book->AddSheet("S");
    TRange R(const char* a) { return Ws->Range(a); }
};

TEST_F(SheetRoutines, SplitsLongListsOverRows) {
    std::string items;
    while (items.size() < 2500) items += "item" + std::to_string(items.size() % 97) + ",";
    // Cut to exactly 2500 characters, which takes three pieces of at most 1024 and therefore two
    // new rows.
    items.resize(2500);
    R("B5").SetValue(items);
    R("B5:E5").Merge();
    R("A6").SetValue("below");
    // The count is added to, not overwritten: 3 plus two inserted rows gives 5. The text in A6
    // moves to A8, which shows that whole rows are inserted.
    int added = 3;
    SplitCellTextToRows(Ws, "B", "5", added, false);
    EXPECT_EQ(added, 5);
    EXPECT_EQ(R("A8").Value().AsString(), "below");
    // Each piece keeps its closing comma, so joining the three cells must give back the list
    // without loss.
    std::string joined;
    for (const char* cell : {"B5", "B6", "B7"}) joined += R(cell).Value().AsString();
    EXPECT_EQ(joined, items);
    EXPECT_EQ(R("B5").Value().AsString().back(), ',');
    EXPECT_EQ(R("B6").Value().AsString().back(), ',');
    EXPECT_LE(R("B5").Value().AsString().size(), 1024u);
    // The inserted rows repeat the merge of the row that was split.
    EXPECT_EQ(R("B6").MergeArea().Address(false, false), "B6:E6");
    EXPECT_EQ(R("B7").MergeArea().Address(false, false), "B7:E7");

    // Exactly 1024 characters still fit one cell, so no row is added.
    std::string exact(1024, 'x');
    R("C20").SetValue(exact);
    int none = 0;
    SplitCellTextToRows(Ws, "C", "20", none, false);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(R("C20").Value().AsString(), exact);
    // without commas the pieces are cut at 1024 characters
    R("D30").SetValue(std::string(2049, 'y'));
    // 2049 = 1024+1024+1, so the last of the three rows holds a single character and the count
    // goes from 0 to 2.
    SplitCellTextToRows(Ws, "D", "30", none, false);
    EXPECT_EQ(none, 2);
    EXPECT_EQ(R("D32").Value().AsString(), "y");
    // an empty cell counts as length 0
    SplitCellTextToRows(Ws, "F", "40", none, false);
    EXPECT_EQ(none, 2);
}

TEST_F(SheetRoutines, FitsMergedRowsWithoutAScratchColumn) {
    R("B:E").SetColumnWidth(5);
    R("B2").SetValue("aaaa aaaa aaaa aaaa aaaa aaaa");  // 6 words of 4 characters
    R("B2").SetWrapText(true);
    R("B2:C2").Merge();
    AutoFitMergedRow(Ws, "B", "2");
    // width (5 + 2/3) * 2 = 11.33: two words a line, three lines
    EXPECT_DOUBLE_EQ(R("B2").RowHeight(), 3 * 12.75);
    // Column HZ must have neither settings nor a cell in row 2 afterwards, so the fit leaves
    // nothing behind there.
    EXPECT_EQ(Ws->ColumnData(ColumnNumber("HZ")), nullptr);
    EXPECT_EQ(Ws->FindCell(2, ColumnNumber("HZ")), nullptr);
    // a taller cell of the same row wins
    R("A2").SetValue("1\n2\n3\n4");
    // A2 has four lines against three in the merged cell, and the fit takes the larger height for
    // the row.
    AutoFitMergedRow(Ws, "B", "2");
    EXPECT_DOUBLE_EQ(R("B2").RowHeight(), 4 * 12.75);
    // the font of the cell counts
    R("A2").ClearContents();
    // A2 has just been emptied, as its four lines would otherwise hide the effect of the larger
    // font.
    R("B2").Font().SetSize(20);
    AutoFitMergedRow(Ws, "B", "2");
    EXPECT_GT(R("B2").RowHeight(), 3 * 12.75);
    // an unmerged empty cell gives the standard height; a hidden row stays hidden
    AutoFitMergedRow(Ws, "D", "9");
    EXPECT_DOUBLE_EQ(R("D9").RowHeight(), Ws->StandardHeight());
    // Height 0 hides the row; fitting it must not bring it back, even with text in D10.
    R("10:10").SetRowHeight(0);
    R("D10").SetValue("x");
    AutoFitMergedRow(Ws, "D", "10");
    EXPECT_TRUE(R("10:10").Hidden());
}

TEST_F(SheetRoutines, InterfaceRoutines) {
    R("A1").SetValue("x");
    R("A1").Copy();
    EXPECT_EQ(App.CutCopyMode(), xlCopy);
    ClearCutCopyMode(&App);
    EXPECT_EQ(App.CutCopyMode(), 0);
    // A second call with the mode already at 0 is allowed; only a null application is refused.
    ClearCutCopyMode(&App);
    EXPECT_THROW(ClearCutCopyMode(nullptr), EAssertionFailed);

    R("A2").SetValue("two");
    R("A3").SetValue("three");
    // One cell is enough to name the row: row 2 goes and A3 moves up. The column deletion below
    // works the same way from B7.
    DeleteEntireRow(R("B2"));
    EXPECT_EQ(R("A2").Value().AsString(), "three");
    R("C1").SetValue("c");
    DeleteEntireColumn(R("B7"));
    EXPECT_EQ(R("B1").Value().AsString(), "c");
    R("D4").SetValue("a\nb");
    AutoFitEntireRow(R("D4"));
    EXPECT_DOUBLE_EQ(R("D4").RowHeight(), 2 * 12.75);
}

TEST_F(SheetRoutines, SetRangeText) {
    struct Case {
        const char* Name;
        Variant Before, Value;
        std::string After;
    };
    const Case cases[] = {
        {"a text", Variant(), Variant("=1+1"), "=1+1"},
        {"a number", Variant(), Variant(5), "5"},
        {"an empty value changes nothing", Variant("old"), Variant(), "old"},
        {"Null empties the cell", Variant("old"), Variant::Null(), ""},
        {"an array is joined by line feeds", Variant(), VarArrayOf({"a", "b", "c"}), "a\nb\nc"},
        {"an empty item keeps the present line", Variant("x\ny\nz"), VarArrayOf({"a", Variant(), "c"}), "a\ny\nc"},
        {"an empty item past the present text", Variant("x"), VarArrayOf({Variant(), Variant(), "c"}), "x\n\nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        R("A1").SetValue(c.Before);
        SetRangeText(R("A1"), c.Value);
        EXPECT_EQ(R("A1").Text(), c.After);
        // Matters for =1+1, which must be stored as text and not become a formula.
        EXPECT_FALSE(R("A1").HasFormula());
    }
}

}  // namespace
