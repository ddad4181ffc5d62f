/*
 * Drives a workbook through range objects in the way a spreadsheet is automated: values, formulas,
 * formats, merges, borders, sizes, page breaks and the copy clipboard. A range is an address on a
 * worksheet; writing through one and reading through another shows what the sheet really holds.
 * Inserts and deletes must carry formulas, merges, sizes and breaks along together, so those tests
 * set up several of them first and then check each one. The clipboard belongs to the application
 * object, and what an insert does depends on whether a copy is pending there.
 */
#include "excel/Workbook.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

namespace {

class RangeTest : public ::testing::Test {
protected:
    // The order of these members matters: the workbook comes from App and the sheet from Book, and
    // members are initialized in the order they are declared.
    TExcelApplication App;
    TWorkbook* Book = App.AddWorkbook();
    TWorksheet* Ws = Book->AddSheet("S");

    // Builds a fresh range from its address at each call, so after an insert R("A14") means
    // whatever stands in A14 now, not a cell that was tracked there.
    TRange R(const char* a) { return Ws->Range(a); }
    void Put(const char* a, const Variant& v) { R(a).SetValue(v); }
    std::string F(const char* a) { return R(a).Formula(); }
};

TEST_F(RangeTest, AddressesCellsRowsAndColumns) {
    TRange r = R("b2:d4");
    EXPECT_EQ(r.Address(), "$B$2:$D$4");
    EXPECT_EQ(r.Rows().Count(), 3);
    EXPECT_EQ(r.Columns().Count(), 3);
    EXPECT_EQ(r.Count(), 9);
    // Item and Cells count from the range's own corner: row 2, column 3 of B2:D4 is D3.
    EXPECT_EQ(r.Item(2, 3).Address(false, false), "D3");
    EXPECT_EQ(r.Cells(1, 1).Address(false, false), "B2");
    // Through Rows the index counts rows, not cells, and each item keeps the width of the range.
    EXPECT_EQ(r.Rows().Item(2).Address(false, false), "B3:D3");
    EXPECT_EQ(r.Columns().Item(3).Address(false, false), "D2:D4");
    EXPECT_EQ(r.EntireRow().Address(), "$2:$4");
    EXPECT_EQ(r.EntireColumn().Address(), "$B:$D");
    EXPECT_EQ(Ws->Range("C5", "A1").Address(false, false), "A1:C5");
    EXPECT_EQ(Ws->Range(R("A1"), R("B3")).Address(false, false), "A1:B3");
    // The count runs over the separate areas, one cell in each.
    EXPECT_EQ(R("A1;C3,E5").Count(), 3);
    EXPECT_EQ(Ws->Cells(12, 2).Address(false, false), "B12");
    EXPECT_EQ(R("H1").MergeArea().Address(false, false), "H1");
    EXPECT_THROW(R("A1:"), EExcelError);
    EXPECT_THROW(Ws->Cells(0, 1), EExcelError);
}

TEST_F(RangeTest, StoresTypedValuesAndNeverParsesTexts) {
    // A value written as a Variant may come back as another type: integers and currency return as
    // doubles, while dates and Booleans keep their kind.
    struct Case {
        const char* Name;
        Variant In;
        TVarType OutType;
        const char* Text;
    };
    const Case cases[] = {
        {"integer", Variant(5), varDouble, "5"},
        {"float", Variant(12.5), varDouble, "12.5"},
        {"text with a decimal comma", Variant("12,5"), varString, "12,5"},
        {"text that looks like a formula", Variant("=1+1"), varString, "=1+1"},
        {"text with a plus", Variant("+7"), varString, "+7"},
        {"Boolean", Variant(true), varBoolean, "TRUE"},
        {"date", Variant::FromDate(EncodeDate(2024, 3, 5)), varDate, "3/5/2024"},
        {"currency", Variant(Currency::FromDouble(2.5)), varDouble, "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Put("A1", c.In);
        Variant v = R("A1").Value();
        EXPECT_EQ(v.VarType(), c.OutType);
        EXPECT_EQ(R("A1").Text(), c.Text);
        EXPECT_FALSE(R("A1").HasFormula());
        // Resets the format, so that the one a date is shown in cannot turn the currency of the
        // next case into a date.
        R("A1").SetNumberFormat("General");
    }
    // Formula() returns the same "=A2" for a text as for a real formula; HasFormula is what tells
    // the two apart.
    Put("A1", Variant("=A2"));
    EXPECT_EQ(F("A1"), "=A2");  // the text itself, not a formula
    EXPECT_EQ(R("A1").Value().AsString(), "=A2");
}

TEST_F(RangeTest, EmptyValuesClearAndKeepTheStyle) {
    // An unset value, a Null and an empty string must each leave a blank cell, not a stored empty
    // text.
    for (const Variant& empty : {Variant(), Variant::Null(), Variant("")}) {
        Put("B2", 3);
        R("B2").Font().SetBold(true);
        Put("B2", empty);
        EXPECT_TRUE(R("B2").Value().IsEmpty());
        EXPECT_TRUE(R("B2").Font().Bold());
    }
}

TEST_F(RangeTest, CopiesValuesAsArrays) {
    Put("B44", 1);
    Put("C44", "x");
    Put("D44", true);
    // The value of a block is an array, so this assignment copies the cells with their types.
    R("B40:D40").SetValue(R("B44:D44").Value());
    EXPECT_EQ(R("B40").Value().AsDouble(), 1);
    EXPECT_EQ(R("C40").Value().AsString(), "x");
    EXPECT_TRUE(R("D40").Value().AsBoolean());
    // In nested arrays the outer level is rows and the inner one columns, so this fills A1 and A2
    // downwards.
    R("A1:A2").SetValue(VarArrayOf({VarArrayOf({1}), VarArrayOf({2})}));
    EXPECT_EQ(R("A2").Value().AsDouble(), 2);
    // A flat array fills a row; the third cell has no element and shows #N/A.
    R("F1:H1").SetValue(VarArrayOf({1, 2}));
    EXPECT_EQ(R("H1").Text(), "#N/A");
}

TEST_F(RangeTest, WritesAndReadsFormulas) {
    Put("A1", 2);
    Put("A2", 3);
    // The text is read as it stands in the first cell, and the rest of the block gets relative
    // copies: B2 holds =A2*2, which is 3*2 = 6.
    R("B1:B2").SetFormula("=A1*2");
    EXPECT_EQ(F("B2"), "=A2*2");
    EXPECT_EQ(R("B2").FormulaR1C1(), "=RC[-1]*2");
    EXPECT_EQ(R("B2").Value().AsDouble(), 6);
    EXPECT_EQ(R("B2").FormulaLocal(), "=A2*2");
    R("C1").SetFormulaR1C1("=R1C1+R[1]C[-2]");
    EXPECT_EQ(F("C1"), "=$A$1+A2");
    // Without a leading equals sign the text is stored as a plain string, even through the formula
    // setters, so markers beginning with # survive unchanged.
    R("D1").SetFormulaR1C1("#NAME_SERVICE_1");
    EXPECT_FALSE(R("D1").HasFormula());
    EXPECT_EQ(R("D1").Value().AsString(), "#NAME_SERVICE_1");
    R("D2").SetFormula("#SUM(DS.MONTH_2)");
    EXPECT_EQ(R("D2").Value().AsString(), "#SUM(DS.MONTH_2)");
    Put("E1", 12.5);
    EXPECT_EQ(R("E1").FormulaR1C1(), "12.5");
    R("E2").SetFormula(Variant(7));
    EXPECT_EQ(R("E2").Value().AsDouble(), 7);
    EXPECT_THROW(R("F1").SetFormula("=SUM(A1"), EExcelError);
}

TEST_F(RangeTest, EmptyingFormulasOfWholeColumnsKeepsFormats) {
    // Fills rows 1, 8, 15 and so on up to 50, to give the whole-column call scattered cells to
    // empty.
    for (int r = 1; r <= 50; r += 7) Put(("A" + std::to_string(r)).c_str(), r);
    R("A1").SetNumberFormat("0.00");
    // Cells without a style vanish when emptied, so the last used row falls from 50 to 1.
    R("A:A").SetFormula("");
    EXPECT_EQ(Ws->LastRow(), 1);  // the styled blank stays
    EXPECT_TRUE(R("A1").Value().IsEmpty());
    EXPECT_EQ(R("A1").NumberFormat(), "0.00");
}

TEST_F(RangeTest, WholeColumnFormatsReachExistingAndNewCells) {
    Put("H3", 1.5);
    R("H:I").SetNumberFormat("#,##0.00");
    EXPECT_EQ(R("H3").NumberFormat(), "#,##0.00");
    // I7 did not exist when the column was formatted; a new cell has to pick up the column's
    // format.
    Put("I7", 2);
    EXPECT_EQ(R("I7").Text(), "2.00");
    EXPECT_EQ(R("J7").NumberFormat(), "General");
}

TEST_F(RangeTest, InsertingRowsShiftsEverythingBelow) {
    // Six ones make the total 6, which must stay the same after the insert because the new rows
    // are blank.
    for (int r = 5; r <= 10; ++r) Put(("A" + std::to_string(r)).c_str(), 1);
    R("A12").SetFormula("=SUM(A5:A10)");
    R("C6:D7").Merge();
    R("C9:D9").Merge();
    Ws->HPageBreaks().Add(R("A9"));
    R("9:9").SetRowHeight(30);
    R("6:6").Font().SetBold(true);
    R("6:6").SetRowHeight(20);

    // Two rows go in before row 7. What began at row 7 or lower moves by 2, so the break and the
    // height of row 9 land on row 11, while the sum and the first merge, which span the spot, grow
    // by 2.
    R("7:8").Insert(xlShiftDown);

    EXPECT_EQ(F("A14"), "=SUM(A5:A12)");
    EXPECT_EQ(R("A14").Value().AsDouble(), 6);
    EXPECT_EQ(R("C6").MergeArea().Address(false, false), "C6:D9");  // the insert lay inside it
    EXPECT_EQ(R("C11").MergeArea().Address(false, false), "C11:D11");
    EXPECT_EQ(Ws->PageBreaks(), std::vector<int>{11});
    EXPECT_EQ(R("A11").RowHeight(), 30);
    // the new rows take the format and height of the row above
    EXPECT_TRUE(R("A7").Font().Bold());
    EXPECT_EQ(R("A8").RowHeight(), 20);
    EXPECT_TRUE(R("A7").Value().IsEmpty());
}

TEST_F(RangeTest, DeletingRowsShrinksMergesAndFormulas) {
    R("A12").SetFormula("=SUM(A5:A10)");
    R("B3").SetFormula("=A4*2");
    R("C5:D8").Merge();
    R("E4:E5").Merge();
    Ws->HPageBreaks().Add(R("A5"));
    // Row 5 is the first of the summed rows, so of A5:A10 the rows 6 to 10 remain and move up to 4
    // to 8. The merge C5:D8 loses its top row in the same way, and E4:E5 disappears with the break
    // at row 5.
    R("4:5").Delete();
    EXPECT_EQ(F("A10"), "=SUM(A4:A8)");
    EXPECT_EQ(F("B3"), "=#REF!*2");
    EXPECT_EQ(R("C4").MergeArea().Address(false, false), "C4:D6");
    EXPECT_FALSE(R("E4").MergeCells());
    EXPECT_TRUE(Ws->PageBreaks().empty());
    EXPECT_EQ(Ws->HPageBreaks().Count(), 0);
    // Takes 3 of the 5 summed rows, leaving A4:A5; the next delete takes those two, and no range
    // is left to point at.
    R("C4:D6").EntireRow().Delete();
    EXPECT_EQ(F("A7"), "=SUM(A4:A5)");
    R("4:5").Delete();
    EXPECT_EQ(F("A5"), "=SUM(#REF!)");
}

TEST_F(RangeTest, InsertingAndDeletingColumns) {
    R("B:B").SetColumnWidth(20);
    R("B1").Interior().SetColor(0x00FFFF);
    Put("A1", 1);
    Put("B1", 2);
    R("C1").SetFormula("=A1+B1");
    R("A3:C3").Merge();

    // The old column B becomes C with its width and colour. The merge A3:C3 has the insert inside
    // it and widens to D3.
    R("B:B").EntireColumn().Insert(xlShiftToRight);
    EXPECT_EQ(F("D1"), "=A1+C1");
    EXPECT_EQ(R("C1").ColumnWidth(), 20);
    EXPECT_EQ(R("A3").MergeArea().Address(false, false), "A3:D3");
    // the new column takes the width and formats of its left neighbour
    EXPECT_EQ(R("B1").ColumnWidth(), kDefaultColumnWidth);

    // Here the left neighbour is the wide, coloured column C, so the new column D takes over both.
    // The formula moves on to E1, but its references lie to the left and stay.
    R("D:D").Insert();
    EXPECT_EQ(R("D1").ColumnWidth(), 20);
    EXPECT_EQ(R("D1").Interior().Color(), 0x00FFFF);
    EXPECT_EQ(F("E1"), "=A1+C1");
    EXPECT_EQ(R("A3").MergeArea().Address(false, false), "A3:E3");

    // delete columns inside the merge: it shrinks
    R("B:B").Delete(xlToLeft);
    // The second blank column stood in D and slid to C when B was deleted, hence C here.
    R("C:C").Delete(xlToLeft);
    EXPECT_EQ(R("A3").MergeArea().Address(false, false), "A3:C3");
    EXPECT_EQ(F("C1"), "=A1+B1");
    EXPECT_EQ(R("B1").ColumnWidth(), 20);
    // The first operand is lost with its column, and the other slides from B1 to A1.
    R("A:A").Delete();
    EXPECT_EQ(F("B1"), "=#REF!+A1");
}

TEST_F(RangeTest, PartialInsertsAndDeletesAreRefused) {
    // Cells can be shifted by whole rows or columns; a block is refused even when the direction is
    // given.
    EXPECT_THROW(R("A1:B2").Insert(xlShiftDown), EExcelError);
    EXPECT_THROW(R("A1:B2").Delete(xlUp), EExcelError);
}

TEST_F(RangeTest, InsertsCopiedRowsFromTheClipboard) {
    Put("A3", "total");
    R("B3").SetFormula("=B2*2");
    R("C3:D3").Merge();
    R("3:3").SetRowHeight(25);
    R("3:3").Font().SetItalic(true);
    R("3:3").Copy();
    EXPECT_EQ(App.CutCopyMode(), xlCopy);

    // With a copy pending, Insert puts in the copied row instead of a blank one. The formula is
    // moved like any relative copy: from row 3 to row 6, B2 becomes B5.
    R("6:6").Insert(xlShiftDown);
    EXPECT_EQ(R("A6").Value().AsString(), "total");
    EXPECT_EQ(F("B6"), "=B5*2");
    EXPECT_EQ(R("C6").MergeArea().Address(false, false), "C6:D6");
    EXPECT_EQ(R("A6").RowHeight(), 25);
    EXPECT_TRUE(R("A6").Font().Italic());

    // Ends copy mode, so the next insert is blank and pushes the row inserted before from 6 to 7.
    App.SetCutCopyMode(0);
    EXPECT_EQ(App.CutCopyMode(), 0);
    R("6:6").Insert(xlShiftDown);
    EXPECT_TRUE(R("A6").Value().IsEmpty());
    EXPECT_EQ(R("A7").Value().AsString(), "total");
}

TEST_F(RangeTest, InsertsCopiedColumnsFromTheClipboard) {
    Put("B5", "#MONTH_1");
    R("B6").SetFormula("=A6+1");
    R("B:B").SetColumnWidth(10);
    R("B:B").Copy();
    R("C:C").Insert(xlShiftToRight);
    EXPECT_EQ(R("C5").Value().AsString(), "#MONTH_1");
    EXPECT_EQ(F("C6"), "=B6+1");
    EXPECT_EQ(R("C1").ColumnWidth(), 10);
    R("1:1").Copy();
    // A copied row does not fit a column insert, so the call fails instead of inserting something
    // else.
    EXPECT_THROW(R("D:D").Insert(), EExcelError);
}

TEST_F(RangeTest, CopiesToADestinationAsFromASnapshot) {
    Put("A1", 1);
    Put("B1", 2);
    Put("C1", 3);
    // Source and target overlap, and the one-cell target grows to the size of the source. Copying
    // cell by cell from the left would spread the 1 over the whole row.
    R("A1:C1").Copy(R("B1"));
    EXPECT_EQ(R("B1").Value().AsDouble(), 1);
    EXPECT_EQ(R("C1").Value().AsDouble(), 2);
    EXPECT_EQ(R("D1").Value().AsDouble(), 3);
    R("E5").SetFormula("=E4");
    // The formula means one row up, which does not exist above A1.
    R("E5").Copy(R("A1"));
    EXPECT_EQ(F("A1"), "=#REF!");
    // A copy with a destination goes there directly and leaves no pending clipboard for a later
    // Insert.
    EXPECT_EQ(App.CutCopyMode(), 0);
}


// A text a column repeats is kept once for all its cells: changing, clearing, moving or copying one
// cell leaves the others as they were.
TEST_F(RangeTest, RepeatedTextsStayApartWhenOneCellChanges) {
    for (int r = 1; r <= 6; ++r) Put(("A" + std::to_string(r)).c_str(), "Активна");
    Put("A2", "Заблокирована");
    R("A3").ClearContents();
    Put("A4", 7);
    R("A5").SetFormula("=A1&\"!\"");
    // Moves the entries from row 2 down by one, so the formula of A5 ends up in A6 and still
    // refers to A1, which stays.
    R("2:2").Insert(xlShiftDown);
    R("A1:A7").Copy(R("B1"));
    // Done after the copy to column B: A6 now reads an empty A1 and gives just "!", while B6 reads
    // B1 and keeps the full text.
    R("A1").ClearContents();
    TWorksheet* copy = Book->AddSheet("T");
    // The copied formulas must read the cells of the new sheet, so its column B is expected to
    // match the one here.
    R("A1:B7").Copy(copy->Range("A1"));

    const std::vector<std::string> a{"", "", "Заблокирована", "", "7", "!", "Активна"};
    const std::vector<std::string> b{"Активна", "", "Заблокирована", "", "7", "Активна!", "Активна"};
    for (int r = 1; r <= 7; ++r) {
        std::string ra = "A" + std::to_string(r), rb = "B" + std::to_string(r);
        EXPECT_EQ(R(ra.c_str()).Value().AsString(), a[r - 1]) << ra;
        EXPECT_EQ(R(rb.c_str()).Value().AsString(), b[r - 1]) << rb;
        EXPECT_EQ(copy->Range(rb).Value().AsString(), b[r - 1]) << "copy " << rb;
    }
}
TEST_F(RangeTest, ClearDiffersFromEmptyingTheFormula) {
    Put("A1", 5);
    R("A1").SetNumberFormat("0.00");
    R("A1:B1").Merge();
    // An empty formula removes the content alone, while Clear below also takes the format and the
    // merge.
    R("A1").SetFormula("");
    EXPECT_EQ(R("A1").NumberFormat(), "0.00");
    EXPECT_TRUE(R("A1").MergeCells());
    Put("A1", 5);
    R("A1:B1").Clear();
    EXPECT_TRUE(R("A1").Value().IsEmpty());
    EXPECT_EQ(R("A1").NumberFormat(), "General");
    EXPECT_FALSE(R("A1").MergeCells());
    Put("L4", 1);
    R("L:L").SetNumberFormat("0");
    R("L:L").Clear();
    // Clearing the column removes its own format along with the cell, and a sheet with nothing on
    // it reports column 0.
    EXPECT_EQ(Ws->LastColumn(), 0);
    EXPECT_EQ(R("L9").NumberFormat(), "General");
}

TEST_F(RangeTest, MergesNeverOverlap) {
    Put("A1", "keep");
    Put("B2", "drop");
    // A merge keeps the content of its top left cell and drops the rest.
    R("A1:B2").Merge();
    EXPECT_TRUE(R("B2").Value().IsEmpty());
    EXPECT_EQ(R("B2").MergeArea().Address(false, false), "A1:B2");
    // The new area touches the old merge at B2; the old one is dissolved completely, not trimmed.
    R("B2:C3").Merge();
    EXPECT_FALSE(R("A1").MergeCells());
    EXPECT_EQ(R("C3").MergeArea().Address(false, false), "B2:C3");
    // Naming one cell of a merge is enough to undo the whole of it.
    R("B2").SetMergeCells(false);
    EXPECT_TRUE(Ws->Merges().empty());
    // With true each row is merged on its own, so two rows give two merges.
    R("A5:C6").Merge(true);
    EXPECT_EQ(Ws->Merges().size(), 2u);
}

TEST_F(RangeTest, SetsBordersByEdge) {
    TRange block = R("B2:C3");
    // An edge of a block means its outer side: the tops of B2 and C2 are drawn, and B3 below them
    // stays bare.
    block.Borders(xlEdgeTop).SetLineStyle(xlContinuous);
    block.Borders(xlEdgeTop).SetWeight(xlMedium);
    // Setting a weight on an edge without a line also turns the line on.
    block.Borders(xlEdgeRight).SetWeight(xlThin);
    block.Borders(xlEdgeBottom).SetColor(255);
    EXPECT_EQ(R("C2").Borders(xlEdgeTop).Weight(), xlMedium);
    EXPECT_EQ(R("B3").Borders(xlEdgeTop).LineStyle(), xlLineStyleNone);
    EXPECT_EQ(R("C3").Borders(xlEdgeRight).LineStyle(), xlContinuous);
    EXPECT_EQ(R("B2").Borders(xlEdgeRight).LineStyle(), xlLineStyleNone);
    EXPECT_EQ(block.Borders(xlEdgeBottom).Color(), 255);
    EXPECT_EQ(block.Borders(xlEdgeRight).Weight(), xlThin);

    // The right edge of A2 and the left edge of B2 are the same line on the sheet, so clearing the
    // block must reach this neighbour outside it.
    R("A2").Borders(xlEdgeRight).SetLineStyle(xlContinuous);
    block.Borders().SetLineStyle(xlContinuous);
    EXPECT_EQ(R("B2").Borders(xlEdgeRight).LineStyle(), xlContinuous);  // inside lines too
    block.Borders().SetLineStyle(xlNone);
    for (const char* c : {"B2", "C2", "B3", "C3"}) {
        for (int e : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight}) EXPECT_EQ(R(c).Borders(e).LineStyle(), xlNone) << c << e;
    }
    EXPECT_EQ(R("A2").Borders(xlEdgeRight).LineStyle(), xlNone);  // the facing edge goes too
    // Draws the outline alone, so E5 has no line on its right, which lies inside the block.
    R("E5:F6").BorderAround(xlContinuous, xlMedium);
    EXPECT_EQ(R("F6").Borders(xlEdgeBottom).Weight(), xlMedium);
    EXPECT_EQ(R("E5").Borders(xlEdgeRight).LineStyle(), xlNone);
    EXPECT_THROW(R("A1").Borders(xlDiagonalUp), EExcelError);
}

TEST_F(RangeTest, FontsInteriorsAndAlignment) {
    TRange r = R("A1:B1");
    r.Font().SetBold(true);
    r.Font().SetName("Times New Roman");
    r.Font().SetSize(14);
    r.Font().SetColor(255);
    EXPECT_TRUE(R("B1").Font().Bold());
    EXPECT_EQ(R("B1").Font().Name(), "Times New Roman");
    EXPECT_EQ(R("A1").Font().Size(), 14);
    EXPECT_EQ(R("A1").Font().Color(), 255);
    // A cell without fill reads as white, so the colour cannot tell it from a white fill;
    // ColorIndex and Pattern can.
    EXPECT_EQ(R("C1").Interior().Color(), 0xFFFFFF);
    EXPECT_EQ(R("C1").Interior().ColorIndex(), xlColorIndexNone);
    R("C1").Interior().SetColorIndex(2);
    R("C1").Interior().SetPattern(xlSolid);
    EXPECT_EQ(R("C1").Interior().Color(), 0xFFFFFF);
    EXPECT_EQ(R("C1").Interior().Pattern(), xlSolid);
    // Choosing a colour is enough to make the fill solid; no pattern has to be set.
    R("D1").Interior().SetColor(10223615);
    EXPECT_EQ(R("D1").Interior().Pattern(), xlSolid);
    R("D1").SetHorizontalAlignment(xlCenter);
    R("D1").SetVerticalAlignment(xlCenter);
    R("D1").SetWrapText(true);
    EXPECT_EQ(R("D1").HorizontalAlignment(), xlCenter);
    EXPECT_TRUE(R("D1").WrapText());
    // styles are interned: equal formats share one entry
    int before = Book->Styles().Count();
    // Two hundred cells become italic in two calls, yet the style table grows by one entry.
    R("E1:E100").Font().SetItalic(true);
    R("F1:F100").Font().SetItalic(true);
    EXPECT_EQ(Book->Styles().Count(), before + 1);
}

TEST_F(RangeTest, SizesAndHiding) {
    // A height of 0 is the same as hiding the row, and giving it a height again shows it.
    R("A3").SetRowHeight(0);
    EXPECT_EQ(R("A3").RowHeight(), 0);
    EXPECT_TRUE(R("3:3").Hidden());
    R("3:3").SetRowHeight(18);
    EXPECT_FALSE(R("3:3").Hidden());
    R("H1").SetColumnWidth(0);
    EXPECT_TRUE(R("H:H").Hidden());
    EXPECT_EQ(R("H1").ColumnWidth(), 0);
    R("P1:Q1").SetColumnWidth(13.57);
    EXPECT_EQ(R("Q5").ColumnWidth(), 13.57);
    R("Q:Q").SetHidden(true);
    // A hidden column reports a width of 0, not the 13.57 set before.
    EXPECT_EQ(R("Q1").ColumnWidth(), 0);
    // Hidden applies to whole rows or columns, so asking a single cell is an error; so are a width
    // of 300 and a negative height.
    EXPECT_THROW(R("A1").Hidden(), EExcelError);
    EXPECT_THROW(R("A1").SetColumnWidth(300), EExcelError);
    EXPECT_THROW(R("A1").SetRowHeight(-1), EExcelError);
}

TEST_F(RangeTest, AutoFitsFromAFixedEstimate) {
    // "Hello": H 1.2 + e 1 + l 0.5 + l 0.5 + o 1 = 4.2 characters, plus 0.7 padding
    Put("D2", "Hello");
    // The shorter text must not lower the width, as the widest cell decides.
    Put("D3", "Hi");
    R("D1").EntireColumn().AutoFit();
    EXPECT_DOUBLE_EQ(R("D1").ColumnWidth(), 4.9);
    // A column with nothing to measure gets the default width.
    R("E1").EntireColumn().AutoFit();
    EXPECT_DOUBLE_EQ(R("E1").ColumnWidth(), kDefaultColumnWidth);
    // bold text is wider
    R("F2").SetValue("Hello");
    R("F2").Font().SetBold(true);
    R("F:F").AutoFit();
    // Bold adds a tenth to the text but not to the padding: 4.2*1.1 + 0.7 = 5.32.
    EXPECT_NEAR(R("F1").ColumnWidth(), 4.2 * 1.1 + 0.7, 0.01);

    // wrapped text counts lines in the column width; line feeds count without wrapping
    R("B:B").SetColumnWidth(5);
    // The two words do not fit side by side in a width of 5, so they wrap to two lines: 2*12.75 =
    // 25.5.
    Put("B5", "aaaa aaaa");
    R("B5").SetWrapText(true);
    R("5:5").AutoFit();
    EXPECT_DOUBLE_EQ(R("B5").RowHeight(), 2 * 12.75);
    Put("C6", "one\ntwo\nthree");
    R("6:6").EntireRow().AutoFit();
    EXPECT_DOUBLE_EQ(R("C6").RowHeight(), 3 * 12.75);
    R("C6").Font().SetSize(20);
    R("6:6").AutoFit();
    EXPECT_DOUBLE_EQ(R("C6").RowHeight(), 3 * TWorksheet::LineHeight(20));
    // merged cells are left out
    R("C6:D6").Merge();
    R("6:6").AutoFit();
    // With its one text now in a merge, the row has nothing to measure and falls back to the
    // standard height.
    EXPECT_DOUBLE_EQ(R("C6").RowHeight(), Ws->StandardHeight());
    EXPECT_THROW(R("A1:B2").AutoFit(), EExcelError);
}

TEST_F(RangeTest, ApplicationBehavesAsAnEnglishSpreadsheet) {
    EXPECT_EQ(App.International(xlDecimalSeparator).AsString(), ".");
    EXPECT_EQ(App.International(xlThousandsSeparator).AsString(), ",");
    EXPECT_EQ(App.International(xlListSeparator).AsString(), ",");
    EXPECT_THROW(App.International(1), EExcelError);
    Put("A1", 1234.5);
    R("A1").SetNumberFormat("#,##0.00");
    EXPECT_EQ(R("A1").Text(), "1,234.50");
}

TEST_F(RangeTest, PageBreaksShapesAndSelection) {
    THPageBreaks breaks = Ws->HPageBreaks();
    breaks.Add(R("A10"));
    // A break belongs to a row, so B10 repeats the one at A10 and is not counted twice.
    breaks.Add(R("B10"));
    breaks.Add(R("A4"));
    EXPECT_EQ(breaks.Count(), 2);
    // Items count from 1 in sheet order, not in the order they were added.
    EXPECT_EQ(breaks.Item(1), 4);
    // A break lies above its row, and there is nothing above row 1 to separate.
    EXPECT_THROW(breaks.Add(R("A1")), EExcelError);
    // Fills up to the limit of 1023: the two breaks present plus rows 11 to 1031. Row 5000 would
    // be number 1024 and is refused.
    for (int r = 11; breaks.Count() < 1023; ++r) breaks.Add(Ws->Cells(r, 1));
    EXPECT_THROW(breaks.Add(R("A5000")), EExcelError);
    EXPECT_EQ(Ws->Shapes().Count(), 0);
    EXPECT_THROW(Ws->Shapes().Delete(1), EExcelError);
    R("C3").Select();
    EXPECT_EQ(Ws->Selection(), TCellRect::Cell(3, 3));
}

TEST_F(RangeTest, WorkbookSheetsAndCopies) {
    // Sheet names are compared without case, so "s" collides with "S"; a slash and a name over 31
    // characters are refused as well.
    EXPECT_THROW(Book->AddSheet("s"), EExcelError);
    EXPECT_THROW(Book->AddSheet("a/b"), EExcelError);
    EXPECT_THROW(Book->AddSheet(std::string(32, 'x')), EExcelError);
    EXPECT_EQ(Book->Worksheets("S"), Ws);
    EXPECT_THROW(Book->Worksheets("missing"), EExcelError);
    Put("A1", "x");
    R("B1").SetFormula("=A1&\"y\"");
    // The copy must have cells and formulas of its own: after its A1 changes, its B1 gives "zy"
    // and the source book still gives "xy".
    TWorkbook* copy = App.AddWorkbookCopy(*Book);
    TWorksheet* cs = copy->Worksheets("S");
    cs->Range("A1").SetValue("z");
    EXPECT_EQ(cs->Range("B1").Value().AsString(), "zy");
    EXPECT_EQ(R("B1").Value().AsString(), "xy");
}

}  // namespace
