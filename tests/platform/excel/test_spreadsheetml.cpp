/*
 * Exercises the SpreadsheetML reader from XML text to workbook: what it reads, what it refuses and
 * how parsed templates are cached. Most inputs are built by Book, which wraps style and sheet
 * fragments in a complete document, so a test supplies just the part that matters to it. One rich
 * fixture is read whole, read sheet by sheet and loaded from disk, and ExpectSameSheet compares
 * the results of the different routes. The template cache outlives a single test, so the two tests
 * that use it work in directories of their own and clear it at the end.
 */
#include "excel/SpreadsheetML.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

// The default namespace and the ss prefix have the same URI, so Data and ss:Data are the same
// element to a namespace-aware parser. Attributes do not take the default namespace, which is why
// the fixtures write ss: or x: before them.
const char* const kHead =
    "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""
    " xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n";

// Fragments go in unchecked, so malformed ones reach the reader as they are. Book("", "") is
// well-formed XML with no worksheet at all, which is one of the error cases.
std::string Book(const std::string& styles, const std::string& sheets) {
    return std::string(kHead) + "<Styles>" + styles + "</Styles>" + sheets + "</Workbook>";
}

// s22 names s21 as its parent and overrides just the bold flag and the number format, so the rest
// must come from s21. "Fixed" and "Short Date" are named formats that the reader has to turn into
// format codes.
const char* const kStyles = R"xml(
 <Style ss:ID="Default" ss:Name="Normal"><Font ss:FontName="Arial Cyr" x:CharSet="204" ss:Size="10"/></Style>
 <Style ss:ID="s21"><Font ss:FontName="Arial Cyr" ss:Size="12" ss:Bold="1" ss:Italic="1" ss:Underline="Single" ss:Color="#FF0000"/>
  <Alignment ss:Horizontal="Center" ss:Vertical="Center" ss:WrapText="1"/>
  <Interior ss:Color="#CCFFCC" ss:Pattern="Solid"/>
  <NumberFormat ss:Format="#,##0.00"/>
  <Borders><Border ss:Position="Left" ss:LineStyle="Continuous" ss:Weight="1"/>
   <Border ss:Position="Bottom" ss:LineStyle="Dash" ss:Weight="2" ss:Color="#0000FF"/>
   <Border ss:Position="DiagonalLeft" ss:LineStyle="Continuous"/></Borders>
 </Style>
 <Style ss:ID="s22" ss:Parent="s21"><Font ss:Bold="0"/><NumberFormat ss:Format="Fixed"/></Style>
 <Style ss:ID="s23"><NumberFormat ss:Format="Short Date"/><Protection ss:Protected="0"/></Style>
)xml";

// Positions are implied unless ss:Index is given. The columns land on 1, then 3 and 4 through
// Span, then 5; the rows land on 1, 3, 4, then 6 and 7 through Span. Adding a row or cell without
// an index moves what follows it, and with that the addresses the tests expect.
const char* const kSheets = R"xml(
 <Worksheet ss:Name="First">
  <Names><NamedRange ss:Name="Print_Area" ss:RefersTo="=First!R1C1:R9C4"/>
   <NamedRange ss:Name="Print_Titles" ss:RefersTo="=First!C1:C2,R3:R4"/></Names>
  <Table ss:ExpandedColumnCount="4" x:FullColumns="1" ss:DefaultColumnWidth="60" ss:DefaultRowHeight="15">
   <Column ss:Width="75"/>
   <Column ss:Index="3" ss:Span="1" ss:Width="30" ss:StyleID="s23"/>
   <Column ss:Hidden="1" ss:Width="0"/>
   <Row ss:Height="20">
    <Cell ss:StyleID="s21"><Data ss:Type="String">#Title</Data></Cell>
    <Cell ss:MergeAcross="1" ss:MergeDown="1"><Data ss:Type="Number">12.5</Data></Cell>
   </Row>
   <Row ss:Index="3" ss:Hidden="1">
    <Cell><Data ss:Type="Boolean">1</Data></Cell>
    <Cell ss:Index="3"><Data ss:Type="DateTime">2024-03-05T12:00:00.000</Data></Cell>
    <Cell ss:StyleID="s22"><ss:Data ss:Type="String" xmlns="http://www.w3.org/TR/REC-html40"><B>rich </B><Font>text</Font></ss:Data></Cell>
   </Row>
   <Row>
    <Cell ss:Formula="=SUM(R[-3]C[1]:R[-3]C[2])"><Data ss:Type="Number">0</Data></Cell>
    <Cell ss:Formula="=RC[-1]*2"/>
    <Cell><Data ss:Type="Error">#N/A</Data><Comment><Data>a note</Data></Comment></Cell>
    <Cell><Data ss:Type="String">  two  spaces  </Data></Cell>
   </Row>
   <Row ss:Index="6" ss:Span="1" ss:Height="30"><Cell><Data ss:Type="String">#DS.NAME</Data></Cell></Row>
  </Table>
  <WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">
   <PageSetup><Layout x:Orientation="Landscape" x:CenterHorizontal="1"/>
    <Header x:Margin="0.4" x:Data="&amp;CTop"/><Footer x:Margin="0.5" x:Data="&amp;RPage &amp;P"/>
    <PageMargins x:Bottom="1" x:Left="0.5" x:Right="0.6" x:Top="0.9"/></PageSetup>
   <FitToPage/>
   <Print><FitHeight>0</FitHeight><ValidPrinterInfo/><PaperSizeIndex>9</PaperSizeIndex><Scale>80</Scale><Gridlines/></Print>
   <FreezePanes/><FrozenNoSplit/><SplitHorizontal>2</SplitHorizontal><TopRowBottomPane>2</TopRowBottomPane>
   <PageBreaks><RowBreaks><RowBreak><Row>3</Row></RowBreak><RowBreak><Row>5</Row></RowBreak></RowBreaks></PageBreaks>
   <DataValidation><Range>R1C1</Range></DataValidation>
  </WorksheetOptions>
  <ConditionalFormatting xmlns="urn:schemas-microsoft-com:office:excel"><Range>R1C1</Range></ConditionalFormatting>
 </Worksheet>
 <Worksheet ss:Name="Second"><Table/></Worksheet>
)xml";

// Expected values are literals worked out from the fixture by hand, so a change in kStyles or
// kSheets needs a matching change here.
TEST(SpreadsheetML, ReadsEveryConstructTheTemplatesUse) {
    TWorkbook book;
    ReadSpreadsheetMLText(Book(kStyles, kSheets), "fixture.xls", book);
    ASSERT_EQ(book.SheetCount(), 2);
    TWorksheet* ws = book.Worksheets("First");
    const TStyleTable& st = book.Styles();
    EXPECT_EQ(st.Default().Font.Name, "Arial Cyr");

    // table defaults and columns (points become characters)
    EXPECT_DOUBLE_EQ(ws->StandardWidth(), PointsToColumnWidth(60));
    EXPECT_DOUBLE_EQ(ws->StandardHeight(), 15);
    // The literal checks the conversion itself: 75 points give 13.57 characters. The other widths
    // are compared with PointsToColumnWidth, so they show which column got which width, not that
    // the formula is right.
    EXPECT_DOUBLE_EQ(ws->ColumnWidthOf(1), 13.57);
    EXPECT_DOUBLE_EQ(ws->ColumnWidthOf(3), PointsToColumnWidth(30));
    EXPECT_DOUBLE_EQ(ws->ColumnWidthOf(4), PointsToColumnWidth(30));
    // Column 5 has no index of its own; it follows the column with Index 3 and Span 1, which takes
    // up 3 and 4.
    EXPECT_TRUE(ws->ColumnHidden(5));
    // Row 9 is not in the file, so the style can come from nowhere but column 4, which gets s23
    // through the Span.
    EXPECT_EQ(st.Get(ws->CellStyle(9, 4)).NumberFormat, "m/d/yyyy");  // a column style

    // cells, types and styles
    EXPECT_EQ(ws->Range("A1").Value().AsString(), "#Title");
    const TCellStyle& s21 = st.Get(ws->CellStyle(1, 1));
    EXPECT_EQ(s21.Font.Size, 12);
    EXPECT_TRUE(s21.Font.Bold);
    EXPECT_TRUE(s21.Font.Italic);
    EXPECT_EQ(s21.Font.Underline, xlUnderlineStyleSingle);
    EXPECT_EQ(s21.Font.Color, 255);  // BGR of red
    EXPECT_EQ(s21.HorizontalAlignment, xlCenter);
    EXPECT_EQ(s21.VerticalAlignment, xlCenter);
    EXPECT_TRUE(s21.WrapText);
    EXPECT_EQ(s21.Pattern, xlSolid);
    // CCFFCC is the same with red and blue swapped. The red font and the blue bottom border are
    // the colours that reveal a wrong byte order.
    EXPECT_EQ(s21.InteriorColor, RgbToBgr(0xCCFFCC));
    EXPECT_EQ(s21.NumberFormat, "#,##0.00");
    EXPECT_EQ(s21.Borders[bsLeft].LineStyle, xlContinuous);
    EXPECT_EQ(s21.Borders[bsLeft].Weight, xlThin);
    EXPECT_EQ(s21.Borders[bsBottom].LineStyle, xlDash);
    EXPECT_EQ(s21.Borders[bsBottom].Weight, xlMedium);
    EXPECT_EQ(s21.Borders[bsBottom].Color, RgbToBgr(0x0000FF));
    // s21 lists no Top border, and a side that is not listed must stay invisible.
    EXPECT_FALSE(s21.Borders[bsTop].Visible());
    // D3 is the cell straight after the one with Index 3, so its column is 4.
    const TCellStyle& s22 = st.Get(ws->CellStyle(3, 4));  // inherits from s21
    EXPECT_FALSE(s22.Font.Bold);
    EXPECT_TRUE(s22.Font.Italic);
    EXPECT_EQ(s22.NumberFormat, "0.00");
    // The text is gathered from the nested B and Font elements, and the space at the end of "rich
    // " must survive the joining.
    EXPECT_EQ(ws->Range("D3").Value().AsString(), "rich text");
    // C3 has no StyleID, so the unlocked state comes from s23 on column 3.
    EXPECT_FALSE(st.Get(ws->CellStyle(3, 3)).Locked);

    EXPECT_EQ(ws->Range("B1").Value().AsDouble(), 12.5);
    // MergeAcross and MergeDown count the extra cells, not the size: 1 and 1 from B1 make a 2 by 2
    // area ending at C2.
    EXPECT_EQ(ws->Range("B1").MergeArea().Address(false, false), "B1:C2");
    EXPECT_TRUE(ws->Range("A3").Value().AsBoolean());
    EXPECT_DOUBLE_EQ(ws->Range("C3").Value().AsDateTime(), EncodeDateTime(2024, 3, 5, 12, 0, 0, 0));
    // R1C1 offsets are resolved from the formula's own cell: from A4, R[-3]C[1]:R[-3]C[2] is row
    // 1, columns 2 to 3.
    EXPECT_EQ(ws->Range("A4").Formula(), "=SUM(B1:C1)");
    // The file stores 0 for this cell, so 12.5 proves that the formula is calculated and the
    // stored result is not taken over.
    EXPECT_EQ(ws->Range("A4").Value().AsDouble(), 12.5);
    // B4 has a formula and no Data element. It doubles A4, so it also depends on A4 being
    // calculated: 12.5 * 2 = 25.
    EXPECT_EQ(ws->Range("B4").Value().AsDouble(), 25);
    // The cell's Comment holds a Data element too; its "a note" must not replace the error value.
    EXPECT_EQ(ws->Range("C4").Text(), "#N/A");
    EXPECT_EQ(ws->Range("D4").Value().AsString(), "  two  spaces  ");

    // rows: heights, hidden, span
    EXPECT_EQ(ws->RowHeightOf(1), 20);
    EXPECT_TRUE(ws->RowHidden(3));
    // Row 7 exists just through Span="1" on row 6, and takes both the height and the cells of that
    // row.
    EXPECT_EQ(ws->RowHeightOf(7), 30);
    EXPECT_EQ(ws->Range("A7").Value().AsString(), "#DS.NAME");

    // page setup and breaks
    const TPageSetup& ps = ws->PageSetup();
    EXPECT_EQ(ps.Orientation, xlLandscape);
    EXPECT_TRUE(ps.CenterHorizontally);
    // XML unescaping turns &amp; into &, and the section codes stay in the string. The footer
    // shows it best: its text starts with &R, yet the whole of it is held in CenterFooter.
    EXPECT_EQ(ps.CenterHeader, "&CTop");
    EXPECT_EQ(ps.CenterFooter, "&RPage &P");
    EXPECT_DOUBLE_EQ(ps.HeaderMargin, 0.4);
    EXPECT_DOUBLE_EQ(ps.LeftMargin, 0.5);
    EXPECT_DOUBLE_EQ(ps.TopMargin, 0.9);
    EXPECT_TRUE(ps.FitToPage);
    // Zero is a value read from FitHeight and must come through as it is. The scale of 80 is kept
    // as well, although FitToPage is set.
    EXPECT_EQ(ps.FitToPagesTall, 0);
    EXPECT_EQ(ps.PaperSize, 9);
    EXPECT_EQ(ps.Zoom, 80);
    EXPECT_TRUE(ps.PrintGridlines);
    EXPECT_EQ(ps.FreezeRows, 2);
    EXPECT_EQ(ps.PrintTitleFirstRow, 3);  // the columns to repeat are not used
    EXPECT_EQ(ps.PrintTitleLastRow, 4);
    // Zero stands for no title rows; this sheet has no Names element.
    EXPECT_EQ(book.Worksheets("Second")->PageSetup().PrintTitleFirstRow, 0);
    // Each break is one more than the Row in the file: 3 and 5 become 4 and 6, the rows that
    // follow the breaks.
    EXPECT_EQ(ws->PageBreaks(), (std::vector<int>{4, 6}));
    EXPECT_EQ(book.Worksheets("Second")->LastRow(), 0);
}

// Name labels the case in the failure output. Xml is a std::string because Book puts the documents
// together at run time.
struct BadCase {
    const char* Name;
    std::string Xml;
    const char* Fragment;  // expected in the message
};

// A bad file must raise EExcelError, with the file name at the start of the message and the place
// or cause further on.
TEST(SpreadsheetML, RejectsBadFilesNamingThePlace) {
    std::string good = Book(kStyles, kSheets);
    // Several cases sit right on a limit. "A" and "a" clash because sheet names ignore case. Row
    // index 3 after 3 fails because an index must grow, not merely stay equal. 1048577 is one more
    // than the 1048576 rows a sheet can have. The merges A1:A2 and A2:B2 share just A2. The broken
    // formula sits at Index 2, so the message has to say B1 and not A1.
    const BadCase cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "line"},
        {"not XML", "hello", "malformed"},
        {"another format", "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>",
         "not a SpreadsheetML"},
        {"no worksheet", Book("", ""), "no worksheet"},
        {"sheet without name", Book("", "<Worksheet><Table/></Worksheet>"), "no ss:Name"},
        {"duplicate sheet", Book("", "<Worksheet ss:Name=\"A\"/><Worksheet ss:Name=\"a\"/>"), "appears twice"},
        {"bad number", Book("", "<Worksheet ss:Name=\"A\"><Table><Row><Cell><Data ss:Type=\"Number\">1,5</Data></Cell></Row></Table></Worksheet>"),
         "cell A1: \"1,5\" is not a number"},
        {"bad date", Book("", "<Worksheet ss:Name=\"A\"><Table><Row><Cell><Data ss:Type=\"DateTime\">05.03.2024</Data></Cell></Row></Table></Worksheet>"),
         "not a date"},
        {"cells out of order", Book("", "<Worksheet ss:Name=\"A\"><Table><Row><Cell ss:Index=\"3\"/><Cell ss:Index=\"2\"/></Row></Table></Worksheet>"),
         "not after the previous cell"},
        {"rows out of order", Book("", "<Worksheet ss:Name=\"A\"><Table><Row ss:Index=\"3\"/><Row ss:Index=\"3\"/></Table></Worksheet>"),
         "not after the previous row"},
        {"row past the end", Book("", "<Worksheet ss:Name=\"A\"><Table><Row ss:Index=\"1048577\"/></Table></Worksheet>"), "row"},
        {"formula past the end", Book("", "<Worksheet ss:Name=\"A\"><Table><Row><Cell ss:Formula=\"=R2000000C1\"/></Row></Table></Worksheet>"),
         "sheet \"A\", cell A1"},
        {"broken formula", Book("", "<Worksheet ss:Name=\"A\"><Table><Row><Cell ss:Index=\"2\" ss:Formula=\"=SUM(RC[-1]\"/></Row></Table></Worksheet>"),
         "cell B1"},
        {"overlapping merges", Book("", "<Worksheet ss:Name=\"A\"><Table><Row><Cell ss:MergeDown=\"1\"/></Row><Row><Cell ss:MergeAcross=\"1\"/></Row></Table></Worksheet>"),
         "overlaps"},
        {"unknown style", Book("", "<Worksheet ss:Name=\"A\"><Table><Row><Cell ss:StyleID=\"s99\"/></Row></Table></Worksheet>"), "s99"},
        {"unknown data type", Book("", "<Worksheet ss:Name=\"A\"><Table><Row><Cell><Data ss:Type=\"Blob\">x</Data></Cell></Row></Table></Worksheet>"),
         "Blob"},
        {"bad page break", Book("", "<Worksheet ss:Name=\"A\"><WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\"><PageBreaks><RowBreaks><RowBreak><Row>x</Row></RowBreak></RowBreaks></PageBreaks></WorksheetOptions></Worksheet>"),
         "row break"},
        {"bad print titles", Book("", "<Worksheet ss:Name=\"A\"><Names><NamedRange ss:Name=\"Print_Titles\" ss:RefersTo=\"=A!R5:R2\"/></Names></Worksheet>"),
         "print titles"},
        {"print titles of columns only", Book("", "<Worksheet ss:Name=\"A\"><Names><NamedRange ss:Name=\"Print_Titles\" ss:RefersTo=\"=A!C1\"/></Names></Worksheet>"),
         "names no rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new workbook for each case keeps whatever a failed read left behind out of the next
        // one.
        TWorkbook book;
        try {
            ReadSpreadsheetMLText(c.Xml, "bad.xls", book);
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EExcelError& e) {
            // rfind with position 0 can match at the start alone, so this is a "starts with" test.
            EXPECT_EQ(e.Message().rfind("bad.xls", 0), 0u) << e.Message();
            EXPECT_NE(e.Message().find(c.Fragment), std::string::npos) << e.Message();
        }
    }
}

// What a report takes from a sheet: cells (values, formulas, resolved styles), rows, columns,
// merges and page set-up.
void ExpectSameSheet(const TWorkbook& ab, const TWorksheet& a, const TWorkbook& bb, const TWorksheet& b) {
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_DOUBLE_EQ(a.StandardWidth(), b.StandardWidth());
    EXPECT_DOUBLE_EQ(a.StandardHeight(), b.StandardHeight());
    ASSERT_EQ(a.RowCount(), b.RowCount());
    for (int r = 1; r <= a.RowCount(); ++r) {
        const TRowData* ra = a.RowData(r);
        const TRowData* rb = b.RowData(r);
        // A row without data is a null pointer, and it has to be null on both sides. The ASSERT
        // also protects the reads of rb below, since just ra is tested for null.
        ASSERT_EQ(ra == nullptr, rb == nullptr) << "row " << r;
        if (!ra) continue;
        EXPECT_EQ(ra->Height, rb->Height);
        EXPECT_EQ(ra->Hidden, rb->Hidden);
        EXPECT_EQ(ra->PageBreak, rb->PageBreak);
        // Must stop here on a difference, because the loop indexes both cell lists by the size of
        // the first.
        ASSERT_EQ(ra->Cells.size(), rb->Cells.size()) << "row " << r;
        for (size_t k = 0; k < ra->Cells.size(); ++k) {
            const TCell& ca = ra->Cells[k];
            const TCell& cb = rb->Cells[k];
            SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(ca.Col));
            EXPECT_EQ(ca.Col, cb.Col);
            EXPECT_TRUE(ca.Value() == cb.Value());
            EXPECT_EQ(ca.HasFormula(), cb.HasFormula());
            // The guard keeps the comparison from following a null Formula when just one side has
            // one; the line above has already reported that difference.
            if (ca.HasFormula() && cb.HasFormula()) { EXPECT_EQ(ca.Formula->R1C1(), cb.Formula->R1C1()); }
            // Compares the resolved styles and not their numbers, which may differ when one
            // workbook has read fewer sheets.
            EXPECT_TRUE(ab.Styles().Get(ca.Style) == bb.Styles().Get(cb.Style));
        }
    }
    ASSERT_EQ(a.ColumnCount(), b.ColumnCount());
    // The fixture defines no column after 5, so 6 to 8 compare what a sheet answers for columns
    // without a definition.
    for (int c = 1; c <= 8; ++c) {
        EXPECT_DOUBLE_EQ(a.ColumnWidthOf(c), b.ColumnWidthOf(c));
        EXPECT_EQ(a.ColumnHidden(c), b.ColumnHidden(c));
    }
    EXPECT_EQ(a.Merges().size(), b.Merges().size());
    // The size check above does not stop the function, so the loop keeps to the shorter list.
    // Merges have to be in the same order too.
    for (size_t i = 0; i < a.Merges().size() && i < b.Merges().size(); ++i) EXPECT_TRUE(a.Merges()[i] == b.Merges()[i]);
    const TPageSetup& pa = a.PageSetup();
    const TPageSetup& pb = b.PageSetup();
    EXPECT_EQ(pa.Orientation, pb.Orientation);
    EXPECT_EQ(pa.PaperSize, pb.PaperSize);
    EXPECT_EQ(pa.Zoom, pb.Zoom);
    EXPECT_EQ(pa.FitToPage, pb.FitToPage);
    EXPECT_EQ(pa.FreezeRows, pb.FreezeRows);
    EXPECT_EQ(pa.PrintTitleFirstRow, pb.PrintTitleFirstRow);
    EXPECT_EQ(pa.PrintTitleLastRow, pb.PrintTitleLastRow);
    EXPECT_EQ(pa.CenterHeader, pb.CenterHeader);
    EXPECT_EQ(pa.CenterFooter, pb.CenterFooter);
    EXPECT_DOUBLE_EQ(pa.LeftMargin, pb.LeftMargin);
}

TEST(SpreadsheetML, ASheetReadAloneIsTheSheetOfTheWholeBook) {
    // the fixture's sheet after a sheet that uses other styles, so that style numbers differ
    const std::string before =
        "<Worksheet ss:Name=\"Before\"><Table><Row><Cell ss:StyleID=\"s22\"><Data ss:Type=\"Number\">1</Data></Cell>"
        "<Cell ss:StyleID=\"s23\"/></Row></Table></Worksheet>";
    const std::string xml = Book(kStyles, before + kSheets);
    TWorkbook whole;
    ReadSpreadsheetMLText(xml, "fixture.xls", whole);
    // "first" checks that the lookup ignores case. ExpectSameSheet compares names as well, so the
    // sheet read alone must keep the spelling of the file, "First".
    for (const char* name : {"First", "first", "Second", "Before"}) {
        SCOPED_TRACE(name);
        TWorkbook one;
        ReadSpreadsheetMLSheet(xml, "fixture.xls", name, one);
        // Has to be an ASSERT, since Sheet(0) is used next and an empty workbook has no such
        // sheet.
        ASSERT_EQ(one.SheetCount(), 1);
        ExpectSameSheet(whole, *whole.Worksheets(name), one, *one.Sheet(0));
        EXPECT_TRUE(whole.Styles().Default() == one.Styles().Default());
    }
    TWorkbook none;
    // An unknown sheet name is not an error: the workbook just stays empty, and a caller has to
    // look at SheetCount.
    ReadSpreadsheetMLSheet(xml, "fixture.xls", "Third", none);
    EXPECT_EQ(none.SheetCount(), 0);
}

// Shows which checks cover the whole file and which the requested sheet alone. XML form, the
// namespace and the sheet names are checked everywhere; cell data and style references matter just
// in the sheet asked for.
TEST(SpreadsheetML, ASheetReadAloneKeepsTheChecksOfTheFile) {
    const std::string good = "<Worksheet ss:Name=\"Good\"><Table><Row><Cell><Data ss:Type=\"Number\">1</Data></Cell></Row></Table></Worksheet>";
    const std::string bad = "<Worksheet ss:Name=\"Bad\"><Table><Row><Cell><Data ss:Type=\"Number\">x1</Data></Cell></Row></Table></Worksheet>";
    // The pairs show the split: a bad number or the unknown style s99 fails when it is in the
    // requested sheet, and goes unnoticed when it is in the other one. A missing, repeated or
    // illegal name on the other sheet still fails.
    struct TCase {
        const char* Name;
        std::string Xml;
        const char* Sheet;
        const char* Fragment;  // nullptr: no error
    } cases[] = {
        {"the bad sheet itself", Book("", good + bad), "Bad", "sheet \"Bad\", cell A1: \"x1\" is not a number"},
        {"a good sheet beside a bad one", Book("", good + bad), "Good", nullptr},
        {"malformed XML in another sheet", Book("", good + "<Worksheet ss:Name=\"B\"><Table></Worksheet>"), "Good", "malformed"},
        {"not SpreadsheetML", "<?xml version=\"1.0\"?><Workbook><Worksheet ss:Name=\"Good\"/></Workbook>", "Good", "not a SpreadsheetML"},
        {"no worksheet", Book("", ""), "Good", "no worksheet"},
        {"a sheet twice", Book("", good + "<Worksheet ss:Name=\"GOOD\"/>"), "Good", "appears twice"},
        {"a sheet with no name", Book("", good + "<Worksheet/>"), "Good", "no ss:Name"},
        {"a bad sheet name", Book("", good + "<Worksheet ss:Name=\"a/b\"/>"), "Good", "a/b"},
        {"an unknown style in the sheet", Book("", "<Worksheet ss:Name=\"Good\"><Table><Row><Cell ss:StyleID=\"s99\"/></Row></Table></Worksheet>"),
         "Good", "s99"},
        {"an unknown style in another sheet", Book("", good + "<Worksheet ss:Name=\"B\"><Table><Row><Cell ss:StyleID=\"s99\"/></Row></Table></Worksheet>"),
         "Good", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TWorkbook book;
        try {
            ReadSpreadsheetMLSheet(c.Xml, "bad.xls", c.Sheet, book);
            if (c.Fragment) ADD_FAILURE() << "no error";
            else EXPECT_EQ(book.SheetCount(), 1);
        } catch (const EExcelError& e) {
            // Has to come before the find below, which must not be given a null pointer.
            if (!c.Fragment) {
                ADD_FAILURE() << e.Message();
                continue;
            }
            EXPECT_EQ(e.Message().rfind("bad.xls", 0), 0u) << e.Message();
            EXPECT_NE(e.Message().find(c.Fragment), std::string::npos) << e.Message();
            // the whole book gives the same error
            TWorkbook whole;
            try {
                ReadSpreadsheetMLText(c.Xml, "bad.xls", whole);
                ADD_FAILURE() << "the whole book read";
            } catch (const EExcelError& w) {
                // Compares the full text, so both ways of reading must report the same problem
                // first and word it alike.
                EXPECT_EQ(w.Message(), e.Message());
            }
        }
    }
}

TEST(SpreadsheetML, CachesTemplateSheetsOneByOne) {
    // The process id keeps test runs in parallel processes apart, and the prefix differs from that
    // of the other cache test.
    auto dir = std::filesystem::temp_directory_path() / ("smls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "AmountReport_KV.xls").string();
    // The stream is closed when the lambda returns, so the text is on file before the next load
    // looks at it.
    auto write = [&](const std::string& xml) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << xml;
    };
    write(Book(kStyles, kSheets));
    EXPECT_THROW(LoadTemplateSheet((dir / "missing.xls").string(), "First"), EExcelError);
    // A directory exists but cannot be read as a template, and it must give the same exception
    // type as a missing file.
    EXPECT_THROW(LoadTemplateSheet(dir.string(), "First"), EExcelError);
    auto first = LoadTemplateSheet(path, "First");
    ASSERT_EQ(first->SheetCount(), 1);
    EXPECT_EQ(first->Sheet(0)->Name(), "First");
    EXPECT_EQ(first->FileName(), path);
    // The same pointer means that the second call was answered from the cache without a new parse.
    EXPECT_EQ(LoadTemplateSheet(path, "First").get(), first.get());
    auto second = LoadTemplateSheet(path, "Second");
    ASSERT_EQ(second->SheetCount(), 1);
    EXPECT_EQ(second->Sheet(0)->Name(), "Second");
    // As with a direct read, a sheet that is not there gives an empty workbook, not an exception.
    EXPECT_EQ(LoadTemplateSheet(path, "Third")->SheetCount(), 0);
    // The workbooks returned by the two calls are temporaries that live until the end of the
    // statement, so the references passed in stay valid during the comparison.
    ExpectSameSheet(*LoadTemplateWorkbook(path), *LoadTemplateWorkbook(path)->Worksheets("First"), *first, *first->Sheet(0));

    // a changed file is read again, and a sheet gone bad gives its error
    write(Book("", "<Worksheet ss:Name=\"First\"><Table><Row><Cell ss:Index=\"0\"/></Row></Table></Worksheet><Worksheet ss:Name=\"Second\"/>"));
    // On a file system with coarse timestamps a quick rewrite could keep the old time. Moving it 5
    // seconds ahead makes the change visible by time as well.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    try {
        LoadTemplateSheet(path, "First");
        ADD_FAILURE() << "no error";
    } catch (const EExcelError& e) {
        EXPECT_NE(e.Message().find("sheet \"First\""), std::string::npos) << e.Message();
    }
    auto again = LoadTemplateSheet(path, "Second");
    // second is still held here, so its address cannot have been reused, and a different pointer
    // does mean a new workbook.
    EXPECT_NE(again.get(), second.get());
    EXPECT_EQ(again->Sheet(0)->RowCount(), 0);
    ClearTemplateCache();
    std::filesystem::remove_all(dir);
}

TEST(SpreadsheetML, ReadsFilesAndCachesTemplates) {
    auto dir = std::filesystem::temp_directory_path() / ("sml_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "AmountReport_KV.xls").string();
    {
        // The inner block closes the stream, and so flushes it, before the file is loaded.
        std::ofstream out(path, std::ios::binary);
        out << Book(kStyles, kSheets);
    }
    EXPECT_THROW(LoadTemplateWorkbook((dir / "missing.xls").string()), EExcelError);
    EXPECT_THROW(LoadTemplateWorkbook(dir.string()), EExcelError);
    auto a = LoadTemplateWorkbook(path);
    auto b = LoadTemplateWorkbook(path);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->Sheet(0)->Name(), "First");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << Book("", "<Worksheet ss:Name=\"Changed\"/>");
    }
    // The new content must appear without a call to ClearTemplateCache. Here the file time is left
    // alone, unlike in the sheet cache test.
    auto c = LoadTemplateWorkbook(path);
    EXPECT_EQ(c->Sheet(0)->Name(), "Changed");
    TExcelApplication app;
    TWorkbook* opened = app.OpenWorkbook(path);
    // One sheet instead of the fixture's two shows that opening through the application also gets
    // the changed file.
    EXPECT_EQ(opened->SheetCount(), 1);
    ClearTemplateCache();
    std::filesystem::remove_all(dir);
}

}  // namespace
