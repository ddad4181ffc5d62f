// The writer from the model against the libxlsxwriter writer: the same workbooks through both, read
// back by the test reader (and by openpyxl when it is installed) must agree in everything they show.

#include "excel/Workbook.h"
#include "excel/XlsxDirectWriter.h"
#include "excel/XlsxLibraryWriter.h"
#include "excel/XlsxWriter.h"
#include "rtl/DateUtils.h"
#include "support/FileNames.h"
#include "support/XlsxReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The builders only fill a model; WriteBoth saves it through the two writers and the tests compare
// the results. So a builder needs no expected values, just cells that the writers could treat
// differently: here the kinds of value in column A and the kinds of formula result in column B.
void Values(TWorkbook& book) {
    TWorksheet* ws = book.AddSheet("Report");
    ws->Range("A1").SetValue(12.5);
    ws->Range("A2").SetValue("=SUM(A1)");
    ws->Range("A3").SetValue("Привет");
    ws->Range("A4").SetValue(true);
    ws->Range("A5").SetValue(Variant::FromDate(EncodeDate(2024, 3, 5)));
    ws->Range("A6").SetValue(Variant::FromDate(EncodeDate(2024, 3, 5) + 0.5));
    ws->Range("A7").SetValue(1.0 / 3);
    // Beyond 2^53 not every integer has a double of its own, so this one is held as
    // 123456789012345680, which takes 17 significant digits. Sixteen digits give ...5700, and
    // SameNumberText has to accept that pair.
    ws->Range("A8").SetValue(123456789012345678.0);
    ws->Range("A9").SetValue(-1e-300);
    ws->Range("A10").SetValue(false);
    ws->Range("A11").SetValue("");
    ws->Range("A12").SetValue("Привет");  // shared with A3
    ws->Range("B1").SetFormula("=A1*2");
    ws->Range("B2").SetFormula("=IF(A1>10,\"big\",\"small\")");
    ws->Range("B3").SetFormula("=VLOOKUP(1,A1:A2,1)");
    ws->Range("B4").SetFormula("=SUM(A1,B1)");
    ws->Range("B5").SetFormula("=C9");   // an empty cell's result
    ws->Range("B6").SetFormula("=1/0");  // an error result
    ws->Range("B7").SetFormula("=A1>1");
    // The sheet this formula names is added only at the end of the builder, so the reference
    // stands in the model before its target exists.
    ws->Range("B8").SetFormula("=Other!A1");
    ws->Range("C1").SetValue(Variant(Currency::FromDouble(3.25)));
    ws->Range("C2").Font().SetBold(true);  // a styled blank
    ws->SetCellValue(3, 3, TCellValue::Error("#N/A"));
    ws->SetCellValue(4, 3, TCellValue::Error("#DIV/0!"));
    // The text is none of the usual error codes. Both writers must still come to the same cell
    // type and value for it.
    ws->SetCellValue(5, 3, TCellValue::Error("not an error"));
    book.AddSheet("Other")->Range("A1").SetValue(5);
}

// Every style property the model carries, one per cell.
void Styles(TWorkbook& book) {
    TWorksheet* ws = book.AddSheet("Styles");
    int row = 0;
    // Each call takes a new row and applies one setting twice: to a number in column A and to a
    // text in column B. One property per row means that a mismatch reported by cell address points
    // to a single setting.
    auto next = [&](const std::function<void(TRange)>& set) {
        ++row;
        TRange r = ws->Cells(row, 1);
        r.SetValue(row * 1.5);
        set(r);
        ws->Cells(row, 2).SetValue("t");
        set(ws->Cells(row, 2));
    };
    for (const char* f : {"#,##0.00", "0%", "dd.mm.yyyy", "m/d/yyyy", "m/d/yyyy h:mm", "General", "\"x\"&@", "0.00;[Red]-0.00"})
        next([f](TRange r) { r.SetNumberFormat(f); });
    next([](TRange r) { r.Font().SetName("Times New Roman"); });
    next([](TRange r) { r.Font().SetName("Calibri"); r.Font().SetSize(11); });  // the file's own default
    next([](TRange r) { r.Font().SetSize(14.5); });
    next([](TRange r) { r.Font().SetBold(true); });
    next([](TRange r) { r.Font().SetItalic(true); });
    next([](TRange r) { r.Font().SetStrikethrough(true); });
    for (int u : {xlUnderlineStyleSingle, xlUnderlineStyleDouble, xlUnderlineStyleSingleAccounting, xlUnderlineStyleDoubleAccounting})
        next([u](TRange r) { r.Font().SetUnderline(u); });
    // Colours in the model keep red in the low byte, so 255 is pure red and 0x123456 becomes
    // 0x563412. Zero is an explicit black, which must not be confused with a colour that was never
    // set.
    for (int c : {255, 0, RgbToBgr(0x123456)}) next([c](TRange r) { r.Font().SetColor(c); });
    next([](TRange r) { r.Interior().SetColor(RgbToBgr(0x99FFFF)); });
    next([](TRange r) { r.Interior().SetColor(0); });
    for (int p : {xlGray25, xlGray50, xlGray75, xlSolid}) {
        // The pattern is tried alone and then with a colour, because a cell with a pattern and no
        // colour of its own still needs both writers to settle on the same fill.
        next([p](TRange r) { r.Interior().SetPattern(p); });
        next([p](TRange r) { r.Interior().SetPattern(p); r.Interior().SetColor(RgbToBgr(0xFFCC00)); });
    }
    for (int e : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight}) {
        // Line style and weight are separate in the model, while a file holds one border style per
        // edge, so each pairing has to be turned into a single name. Seven styles by four weights
        // and one coloured line make 29 rows per edge, 116 for the four edges.
        for (int ls : {xlContinuous, xlDash, xlDot, xlDashDot, xlDashDotDot, xlSlantDashDot, xlDouble}) {
            for (int w : {xlHairline, xlThin, xlMedium, xlThick})
                next([=](TRange r) { r.Borders(e).SetLineStyle(ls); r.Borders(e).SetWeight(w); });
        }
        next([e](TRange r) { r.Borders(e).SetLineStyle(xlContinuous); r.Borders(e).SetColor(RgbToBgr(0x00FF00)); });
    }
    for (int h : {xlLeft, xlCenter, xlRight, xlFill, xlJustify, xlCenterAcrossSelection, xlDistributed}) {
        next([h](TRange r) { r.SetHorizontalAlignment(h); });
        next([h](TRange r) { r.SetHorizontalAlignment(h); r.SetWrapText(true); });
    }
    for (int v : {xlTop, xlCenter, xlBottom, xlJustify, xlDistributed}) next([v](TRange r) { r.SetVerticalAlignment(v); });
    next([](TRange r) { r.SetWrapText(true); });
    // properties without a Range setter are set on the style itself
    auto styled = [&](const std::function<void(TCellStyle&)>& fn) {
        // The style is taken as a copy, changed, and interned to get a number that the cell is
        // then pointed at. Changing the table's entry itself would alter other cells that share
        // the style. Capturing by reference is sound here because next runs the function before it
        // returns.
        next([&](TRange r) {
            TCellStyle s = ws->Workbook()->Styles().Get(ws->CellStyle(r.Row(), r.Column()));
            fn(s);
            ws->SetCellStyle(r.Row(), r.Column(), ws->Workbook()->Styles().Intern(s));
        });
    };
    styled([](TCellStyle& s) { s.ShrinkToFit = true; });
    styled([](TCellStyle& s) { s.ShrinkToFit = true; s.HorizontalAlignment = xlCenterAcrossSelection; });
    styled([](TCellStyle& s) { s.ShrinkToFit = true; s.HorizontalAlignment = xlDistributed; });
    styled([](TCellStyle& s) { s.Indent = 2; });
    styled([](TCellStyle& s) { s.Indent = 3; s.HorizontalAlignment = xlRight; });
    styled([](TCellStyle& s) { s.Indent = 1; s.HorizontalAlignment = xlCenterAcrossSelection; });
    // 270 lies outside the range from -90 to 90 that the other angles keep to, so the writers also
    // have to agree on an angle out of that range.
    for (int o : {45, 90, -45, -90, 270}) styled([o](TCellStyle& s) { s.Orientation = o; });
    styled([](TCellStyle& s) { s.Locked = false; });
    // Two different colours are used, so that a writer taking one for the other shows up as a
    // different fill colour.
    styled([](TCellStyle& s) { s.PatternColor = RgbToBgr(0xFF0000); s.Pattern = xlGray50; s.InteriorColor = RgbToBgr(0x0000FF); });
    // a style on whole rows and columns
    ws->Range("D:D").Font().SetBold(true);
    // The calls above fill 180 rows of columns A and B, so row 300 and column D hold no cells of
    // their own. Their styles can reach the file only through the row and column records or
    // through cells made for them.
    ws->Range("300:300").Interior().SetColor(RgbToBgr(0xEEEEEE));
}

// The three sheets split settings that compete with each other: the first fits to pages and
// freezes rows and columns, the second is scaled and freezes rows alone, the third freezes columns
// alone.
void Layout(TWorkbook& book) {
    TWorksheet* ws = book.AddSheet("Layout");
    ws->Range("A1").SetValue(1234.5);
    // Only a weight is given here, without a line style, unlike the borders in Styles, which set
    // the style first.
    ws->Range("A1").Borders(xlEdgeBottom).SetWeight(xlMedium);
    ws->Range("B2").SetValue("merged");
    // The border is put on B2 alone before the merge, so the rest of B2:D3 has no border set by
    // this builder when the range is joined.
    ws->Range("B2").Borders().SetLineStyle(xlContinuous);
    ws->Range("B2:D3").Merge();
    ws->Range("F2:G2").Merge();  // unstyled: the range alone
    ws->Range("A20:C25").Interior().SetColor(255);
    ws->Range("A20:C25").Merge();  // past the last row with cells of its own
    ws->Range("B:B").SetColumnWidth(20);
    ws->Range("C:C").SetColumnWidth(0.5);
    // Zero width here and the hidden flag on column H are two separate ways to put a column out of
    // sight, and both must read back alike from the two files.
    ws->Range("E:E").SetColumnWidth(0);
    ws->Range("F:G").SetColumnWidth(12.75);
    ws->Range("H:H").SetHidden(true);
    ws->Range("5:5").SetRowHeight(30);
    ws->Range("6:6").SetRowHeight(0);
    ws->Range("A7").SetValue("x");
    // The breaks are added in descending order, row 10 before row 4. ExpectSameRead compares the
    // list as it stands in the file, so the writers must agree on the order as well as on the
    // rows.
    ws->HPageBreaks().Add(ws->Range("A10"));
    ws->HPageBreaks().Add(ws->Range("A4"));
    TPageSetup& ps = ws->PageSetup();
    ps.Orientation = xlLandscape;
    ps.PaperSize = 9;
    ps.LeftMargin = 0.5;
    ps.RightMargin = 0.25;
    ps.TopMargin = 1;
    ps.BottomMargin = 1.25;
    ps.HeaderMargin = 0.4;
    ps.FooterMargin = 0.2;
    ps.CenterHeader = "&CTitle & <x>";
    ps.CenterFooter = "&P / &N";
    ps.FitToPage = true;
    ps.FitToPagesWide = 1;
    // Zero leaves the number of pages down the sheet open: the print is one page wide and as long
    // as it needs to be.
    ps.FitToPagesTall = 0;
    ps.FreezeRows = 2;
    ps.FreezeColumns = 1;
    ps.PrintGridlines = true;
    ps.CenterHorizontally = true;
    ps.CenterVertically = true;
    ps.PrintTitleFirstRow = 2;
    ps.PrintTitleLastRow = 3;
    ws->SetSelection({3, 3, 5, 4});

    // The name has a space and an apostrophe. A reference to such a sheet must be quoted with the
    // apostrophe doubled, as in 'Scaled sheet''s'!$1:$1, and the print title set below needs a
    // reference of this kind.
    TWorksheet* s2 = book.AddSheet("Scaled sheet's");
    s2->SetStandardHeight(12.75);
    s2->SetStandardWidth(10);
    s2->Range("A1").SetValue("x");
    s2->Range("A3").SetValue("y");
    s2->Range("4:4").SetRowHeight(20);
    s2->Range("C:C").SetColumnWidth(5);
    s2->PageSetup().Zoom = 75;
    s2->PageSetup().FreezeRows = 3;
    s2->PageSetup().PrintTitleFirstRow = s2->PageSetup().PrintTitleLastRow = 1;
    s2->SetSelection({5, 5, 5, 5});

    TWorksheet* s3 = book.AddSheet("Columns");
    s3->Range("A1").SetValue(1);
    s3->PageSetup().FreezeColumns = 2;
    s3->PageSetup().PaperSize = 8;
}

// Sheet 12, for example, is named in Cyrillic, holds the texts t1 to t4 and t0 over and over in
// column A, and repeats its first row in print. The same few texts recur across the even sheets,
// so they are shared between sheets, and only sheets 4, 8 and so on to 24 have print titles, which
// must stay tied to the right sheet.
void ManySheets(TWorkbook& book) {
    for (int i = 1; i <= 25; ++i) {
        TWorksheet* ws = book.AddSheet(i % 3 == 0 ? "Лист " + std::to_string(i) : "S" + std::to_string(i));
        for (int r = 1; r <= i; ++r) ws->Cells(r, 1 + i % 4).SetValue(i % 2 ? Variant(r * 1.25) : Variant("t" + std::to_string(r % 5)));
        if (i % 4 == 0) ws->PageSetup().PrintTitleFirstRow = ws->PageSetup().PrintTitleLastRow = 1;
    }
}

void EmptySheets(TWorkbook& book) {
    book.AddSheet("Empty");
    TWorksheet* ws = book.AddSheet("Only sizes");
    ws->Range("3:3").SetRowHeight(40);
    ws->Range("B:B").SetColumnWidth(30);
}

// Texts both writers hold alike (the library drops control characters in other places).
void Texts(TWorkbook& book) {
    TWorksheet* ws = book.AddSheet("Texts");
    // Each text tries one thing that can be lost on the way: markup characters, outer spaces that
    // XML readers may trim, line breaks and tabs, control characters, and characters of two to
    // four bytes in UTF-8.
    const char* texts[] = {"<a href=\"x\">&amp;</a>", "it's \"quoted\"", " lead and trail ", "line\nbreak\ttab", "ctl\x01\x1f end",
                           "Ёлка и ёж", "emoji 😀 𝄞", "\xe2\x80\x8b zero width", "a > b && c < d"};
    int r = 0;
    for (const char* t : texts) ws->Cells(++r, 1).SetValue(t);
    book.AddSheet("Лист «1» & <2>")->Range("A1").SetValue("x");
}

// Name becomes part of the file names in WriteBoth, so it must be unique within kBooks and fit for
// a path; two equal names in one test would write over each other's files.
struct TBookCase {
    const char* Name;
    void (*Build)(TWorkbook&);
};

const TBookCase kBooks[] = {
    {"Values", Values}, {"Styles", Styles}, {"Layout", Layout}, {"ManySheets", ManySheets}, {"EmptySheets", EmptySheets}, {"Texts", Texts},
};

class XlsxDirectTest : public ::testing::Test {
protected:
    fs::path Dir;
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A slash occurs in the names of parameterised tests and would turn the folder name into a
        // nested path.
        std::replace(test.begin(), test.end(), '/', '_');
        Dir = fs::temp_directory_path() / ("xlsxd_" + std::to_string(::getpid()) + "_" + test);
        // A run that was killed may have left a folder under the same process number. It is
        // cleared first because tests that list the folder expect only their own files in it.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Path(const std::string& name) { return (Dir / name).string(); }
    // The case's workbook written by the library writer and by ours: the two paths.
    std::pair<std::string, std::string> WriteBoth(const TBookCase& c) {
        TExcelApplication app;
        TWorkbook* book = app.AddWorkbook();
        c.Build(*book);
        // A braced list is evaluated from left to right, so the library writer always goes first,
        // and both save the same model object. The workbook does not outlive this function; the
        // callers work from the two paths, whose files stay until TearDown.
        return {WriteXlsxWorkbookLxw(*book, Path(std::string(c.Name) + "_lxw.xlsx")),
                WriteXlsxWorkbookDirect(*book, Path(std::string(c.Name) + "_direct.xlsx"))};
    }
    std::vector<std::string> Files() { return SortedFileNames(Dir); }
};

bool SameNumberText(const std::string& a, const std::string& b) {
    if (a == b) return true;
    char* ea = nullptr;
    char* eb = nullptr;
    double x = std::strtod(a.c_str(), &ea), y = std::strtod(b.c_str(), &eb);
    // The pointers must stand at the end of the text, or else something after the number was left
    // unread. The test for empty text is needed besides: strtod reads an empty string as 0 and
    // stops at its end, so it would pass for "0".
    if (a.empty() || b.empty() || *ea || *eb) return false;
    // the library writes 16 significant digits, the direct writer the shortest exact text
    return std::fabs(x - y) <= 1e-15 * std::max(std::fabs(x), std::fabs(y));
}

void ExpectSameFormat(const TXlsxFormat& a, const TXlsxFormat& b, const std::string& where) {
    SCOPED_TRACE(where);
    // Numbers from 164 up belong to custom formats and are given out by each file on its own, so
    // 165 in one file and 170 in the other are no difference. They are folded into 164 and the
    // format text decides. A built-in number against a custom one still fails.
    EXPECT_EQ(a.NumFmtId < 164 ? a.NumFmtId : 164, b.NumFmtId < 164 ? b.NumFmtId : 164);
    EXPECT_EQ(a.NumberFormat, b.NumberFormat);
    EXPECT_EQ(a.Font.Name, b.Font.Name);
    EXPECT_EQ(a.Font.Size, b.Font.Size);
    EXPECT_EQ(a.Font.Bold, b.Font.Bold);
    EXPECT_EQ(a.Font.Italic, b.Font.Italic);
    EXPECT_EQ(a.Font.Strike, b.Font.Strike);
    EXPECT_EQ(a.Font.Underline, b.Font.Underline);
    EXPECT_EQ(a.Font.Color, b.Font.Color);
    EXPECT_EQ(a.FillPattern, b.FillPattern);
    EXPECT_EQ(a.FillColor, b.FillColor);
    // The first entry spells out std::tuple to give the list its element type; the bare braces
    // after it convert to that type. Pointers are used so that the borders are not copied.
    for (auto [x, y, side] : {std::tuple{&a.Left, &b.Left, "left"}, {&a.Right, &b.Right, "right"}, {&a.Top, &b.Top, "top"},
                              {&a.Bottom, &b.Bottom, "bottom"}}) {
        EXPECT_EQ(x->Style, y->Style) << side;
        EXPECT_EQ(x->Color, y->Color) << side;
    }
    EXPECT_EQ(a.Horizontal, b.Horizontal);
    EXPECT_EQ(a.Vertical, b.Vertical);
    EXPECT_EQ(a.Wrap, b.Wrap);
}

// Everything the test reader shows of the two files.
void ExpectSameRead(const std::string& lxwPath, const std::string& directPath) {
    TXlsxFile a(lxwPath), b(directPath);
    // The loop below runs over the first file's sheets and indexes the second file with the same
    // number, so differing lists must end the comparison here.
    ASSERT_EQ(a.SheetNames(), b.SheetNames());
    for (size_t i = 0; i < a.SheetCount(); ++i) {
        const TXlsxSheet& x = a.Sheet(i);
        const TXlsxSheet& y = b.Sheet(i);
        SCOPED_TRACE("sheet " + x.Name);
        // Equal counts, together with finding each cell of the first file in the second, prove
        // that both hold the same set of cells. The lookup alone would miss a cell that only the
        // second file has.
        ASSERT_EQ(x.Cells.size(), y.Cells.size());
        for (const auto& [rc, cx] : x.Cells) {
            std::string where = CellAddress(rc.first, rc.second);
            auto it = y.Cells.find(rc);
            ASSERT_NE(it, y.Cells.end()) << where;
            const TXlsxCell& cy = it->second;
            EXPECT_EQ(cx.Type, cy.Type) << where;
            EXPECT_EQ(cx.HasValue, cy.HasValue) << where;
            // Only numbers get the tolerance of SameNumberText; texts, logicals and errors must
            // match to the character.
            if (cx.Type == "n") EXPECT_TRUE(SameNumberText(cx.Value, cy.Value)) << where << ": " << cx.Value << " / " << cy.Value;
            else EXPECT_EQ(cx.Value, cy.Value) << where;
            EXPECT_EQ(cx.Formula, cy.Formula) << where;
            // Each format is looked up in the cell's own file, so the two files may number their
            // styles differently as long as the numbers lead to equal formats.
            ExpectSameFormat(a.Format(cx), b.Format(cy), where);
        }
        EXPECT_EQ(x.Merges, y.Merges);
        ASSERT_EQ(x.Columns.size(), y.Columns.size());
        // Columns are compared as stored ranges and by position, so one file with a single entry
        // for F:G and another with separate entries for F and G would count as different.
        for (size_t c = 0; c < x.Columns.size(); ++c) {
            EXPECT_EQ(x.Columns[c].Min, y.Columns[c].Min);
            EXPECT_EQ(x.Columns[c].Max, y.Columns[c].Max);
            EXPECT_EQ(x.Columns[c].Width, y.Columns[c].Width);
            EXPECT_EQ(x.Columns[c].Hidden, y.Columns[c].Hidden);
            ExpectSameFormat(a.Format(x.Columns[c].Style), b.Format(y.Columns[c].Style), "column " + std::to_string(x.Columns[c].Min));
        }
        ASSERT_EQ(x.Rows.size(), y.Rows.size());
        for (const auto& [r, rx] : x.Rows) {
            ASSERT_TRUE(y.Rows.count(r)) << "row " << r;
            const TXlsxRow& ry = y.Rows.at(r);
            EXPECT_EQ(rx.Height, ry.Height) << "row " << r;
            EXPECT_EQ(rx.CustomHeight, ry.CustomHeight) << "row " << r;
            EXPECT_EQ(rx.Hidden, ry.Hidden) << "row " << r;
        }
        EXPECT_EQ(x.DefaultRowHeight, y.DefaultRowHeight);
        EXPECT_EQ(x.RowBreaks, y.RowBreaks);
        EXPECT_EQ(x.Orientation, y.Orientation);
        EXPECT_EQ(x.PaperSize, y.PaperSize);
        EXPECT_EQ(x.FitToPage, y.FitToPage);
        EXPECT_EQ(x.FitToWidth, y.FitToWidth);
        EXPECT_EQ(x.FitToHeight, y.FitToHeight);
        EXPECT_EQ(x.Scale, y.Scale);
        EXPECT_EQ(x.LeftMargin, y.LeftMargin);
        EXPECT_EQ(x.RightMargin, y.RightMargin);
        EXPECT_EQ(x.TopMargin, y.TopMargin);
        EXPECT_EQ(x.BottomMargin, y.BottomMargin);
        EXPECT_EQ(x.Header, y.Header);
        EXPECT_EQ(x.Footer, y.Footer);
        EXPECT_EQ(x.PrintTitles, y.PrintTitles);
        EXPECT_EQ(x.ActiveCell, y.ActiveCell);
        EXPECT_EQ(x.FrozenTopLeft, y.FrozenTopLeft);
        EXPECT_EQ(x.PrintGridLines, y.PrintGridLines);
    }
}

std::string Output(const std::string& cmd) {
    std::string out;
    // The command goes through the shell, so the caller must quote its paths. When no process can
    // be started the result stays empty.
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        // A non-zero exit is marked in front of the text, where the caller looks for it, and what
        // the command printed is kept to explain the failure.
        if (pclose(p) != 0) out = "failed: " + out;
    }
    return out;
}

// The lines that differ, side by side (the first few).
std::string DifferentLines(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string lx, ly, out;
    int shown = 0;
    while (shown < 8) {
        bool gx = static_cast<bool>(std::getline(x, lx)), gy = static_cast<bool>(std::getline(y, ly));
        if (!gx && !gy) break;
        // A stream that has ended keeps failing, so the shorter text is padded on each further
        // round. Lines are paired by position: one line missing in the middle shifts all that
        // follow, and the limit of eight keeps the message readable.
        if (!gx) lx = "(none)";
        if (!gy) ly = "(none)";
        if (lx != ly) {
            out += "library: " + lx + "\ndirect:  " + ly + "\n";
            ++shown;
        }
    }
    return out;
}

// A python that has openpyxl (Debian's, also beside another python first on PATH); empty when none.
std::string Openpyxl() {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        std::string cmd = std::string(python) + " -c 'import openpyxl' > /dev/null 2>&1";
        // The shell returns 0 only when the interpreter exists and the import succeeds, so a
        // missing python and a missing module are both passed over.
        if (std::system(cmd.c_str()) == 0) return python;
    }
    return {};
}

TEST_F(XlsxDirectTest, ReadsBackAsTheLibraryWritersFiles) {
    for (const TBookCase& c : kBooks) {
        SCOPED_TRACE(c.Name);
        auto [lxw, direct] = WriteBoth(c);
        // A fatal failure inside the helper returns from the helper only, so the remaining
        // workbooks are still written and compared.
        ExpectSameRead(lxw, direct);
    }
}

// openpyxl reads both files and prints all it sees of them; the two prints must agree.
TEST_F(XlsxDirectTest, OpenpyxlReadsBothFilesAlike) {
    std::string python = Openpyxl();
    if (python.empty()) GTEST_SKIP() << "python3 with openpyxl is not installed";
    const char* source = std::getenv("QUILLON_SOURCE_DIR");
    // A machine without openpyxl skips the test, but once it is there the source folder must be
    // known; otherwise the test would pass without comparing anything.
    ASSERT_TRUE(source);
    std::string script = std::string(source) + "/tests/platform/excel/xlsx_dump.py";
    for (const TBookCase& c : kBooks) {
        SCOPED_TRACE(c.Name);
        auto [lxw, direct] = WriteBoth(c);
        std::string a = Output(python + " '" + script + "' '" + lxw + "' 2>&1");
        std::string b = Output(python + " '" + script + "' '" + direct + "' 2>&1");
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with the mark that Output sets. A failure on the second file
        // shows up as a difference below.
        EXPECT_EQ(a.rfind("failed", 0), std::string::npos) << a;
        // Two empty prints would compare as equal, so the first must have real content.
        EXPECT_GT(a.size(), 100u);
        EXPECT_EQ(DifferentLines(a, b), "");
    }
}

// _xHHHH_ as spreadsheets decode it.
std::string Decoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The bound makes sure that all seven characters of the form are there. A literal
        // "_x0041_" survives when its first underscore is stored as "_x005F_": that part decodes
        // to "_", and the "x0041_" after it no longer starts with an underscore and is copied as
        // it is.
        if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
            unsigned v = static_cast<unsigned>(std::stoul(s.substr(i + 2, 4), nullptr, 16));
            // Below 0x80 a code is a single byte in UTF-8, so one char holds it. Higher codes are
            // left in their escaped form.
            if (v < 0x80) {
                out += static_cast<char>(v);
                // Six here and one from the loop step over the seven characters of the escape.
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Characters XML 1.0 cannot hold, a carriage return and a text that looks like an escape come back
// as they were, in shared strings, formula results and page headers alike.
TEST_F(XlsxDirectTest, EscapesWhatXmlCannotHold) {
    TExcelApplication app;
    TWorkbook* book = app.AddWorkbook();
    TWorksheet* ws = book->AddSheet("T");
    // The length 5 is given because a string built from a plain literal would end at the NUL and
    // lose the "x".
    const std::string texts[] = {std::string("nul\x00" "x", 5), "bell\x07 vt\x0b ff\x0c esc\x1b", "cr\r\nlf", "_x0041_ stays", "<&>\"'",
                                 "Щука 😀"};
    for (size_t i = 0; i < std::size(texts); ++i) ws->Cells(static_cast<int>(i) + 1, 1).SetValue(texts[i]);
    // The result joins the text of row 2 with "!", so control characters reach the file as a
    // stored formula result too, not just as a cell's text.
    ws->Range("B1").SetFormula("=A2&\"!\"");
    ws->PageSetup().CenterHeader = "&Cx\x01y <z>";
    std::string path = WriteXlsxWorkbookDirect(*book, Path("t.xlsx"));
    TXlsxFile x(path);
    const TXlsxSheet& s = x.Sheet("T");
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(Decoded(s.Cell(static_cast<int>(i) + 1, 1)->Value), texts[i]) << i;
    EXPECT_EQ(Decoded(s.Cell("B1")->Value), texts[1] + "!");
    EXPECT_EQ(Decoded(s.Header), "&Cx\x01y <z>");
}

TEST_F(XlsxDirectTest, RefusesWhatCannotBeWrittenAndLeavesNothingBehind) {
    // Each case makes one change to a sheet that could otherwise be saved, and names a part of the
    // message that must come back, so that a refusal for another reason does not pass.
    struct {
        const char* Name;
        void (*Spoil)(TWorksheet&);
        const char* Expected;
    } cases[] = {
        {"long text", [](TWorksheet& ws) { ws.Range("C3").SetValue(std::string(40000, 'x')); }, "cell C3: the text is longer than 32767"},
        {"long text in 4-byte characters",
         [](TWorksheet& ws) {
             std::string t;
             // Each of these characters takes two UTF-16 units, so 17000 of them come to 34000 and
             // pass the limit of 32767. Counted as characters they would be under it, which shows
             // the unit the limit is measured in.
             for (int i = 0; i < 17000; ++i) t += "😀";
             ws.Range("A2").SetValue(t);
         },
         "cell A2: the text is longer than 32767"},
        {"bad UTF-8", [](TWorksheet& ws) { ws.Range("B1").SetValue(std::string("ab\xff" "c")); }, "cell B1: the text is not valid UTF-8"},
        {"infinite number", [](TWorksheet& ws) { ws.SetCellValue(4, 4, TCellValue::Number(HUGE_VAL)); }, "cell D4: the number is not finite"},
        {"page breaks",
         [](TWorksheet& ws) {
             // Rows 2 to 1030 give 1029 breaks, six more than a sheet may have.
             for (int r = 2; r <= 1030; ++r) ws.SetPageBreak(r, true);
         },
         "has more than 1023 page breaks"},
        {"picture in header", [](TWorksheet& ws) { ws.PageSetup().CenterHeader = "&L&G"; }, "the page header of the sheet \"R\" holds a picture code"},
        {"long footer", [](TWorksheet& ws) { ws.PageSetup().CenterFooter = std::string(256, 'f'); },
         "the page footer of the sheet \"R\" is longer than 255 characters"},
    };
    {
        // The inner block closes the stream, so the old contents are on disk before the first
        // attempt to save over them.
        std::ofstream old(Path("keep.xlsx"));
        old << "previous contents";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExcelApplication app;
        TWorkbook* book = app.AddWorkbook();
        TWorksheet* ws = book->AddSheet("R");
        ws->Range("A1").SetValue(1);
        book->AddSheet("Second")->Range("A1").SetValue(2);
        c.Spoil(*ws);
        try {
            WriteXlsxWorkbookDirect(*book, Path("keep.xlsx"));
            ADD_FAILURE() << "no error";
        } catch (const EExcelError& e) {
            EXPECT_NE(e.Message().find(c.Expected), std::string::npos) << e.Message();
        }
        // The exact list also catches a temporary file left beside the target. That the target
        // kept its contents is checked once, after the loop.
        EXPECT_EQ(Files(), std::vector<std::string>{"keep.xlsx"});
    }
    std::ifstream in(Path("keep.xlsx"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "previous contents");

    TExcelApplication app;
    TWorkbook* book = app.AddWorkbook();
    book->AddSheet("R")->Range("A1").SetValue(1);
    EXPECT_THROW(WriteXlsxWorkbookDirect(*book, Path("missing/x.xlsx")), EExcelError);
    EXPECT_THROW(WriteXlsxWorkbookDirect(*book, Path("x.csv")), EExcelError);
    // A workbook made directly, with no sheet added, has nothing to save and must be refused.
    TWorkbook empty;
    EXPECT_THROW(WriteXlsxWorkbookDirect(empty, Path("empty.xlsx")), EExcelError);
    // a folder that cannot be written in
    fs::create_directories(Dir / "ro");
    fs::permissions(Dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not stop root from writing, so for root the refusal cannot be expected
    // and the attempt is left out.
    if (::geteuid() != 0) {
        EXPECT_THROW(WriteXlsxWorkbookDirect(*book, Path("ro/x.xlsx")), EExcelError);
    }
    // The rights are given back before the checks go on, so that TearDown can clear the folder
    // even if something was left in it.
    fs::permissions(Dir / "ro", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(Dir / "ro"));
    // The writer changes the extension and returns the path it really wrote, so callers must go on
    // with the returned path and not the one they passed.
    EXPECT_EQ(WriteXlsxWorkbookDirect(*book, Path("ok.xls")), Path("ok.xlsx"));
}

// More merged ranges than 16 bits count, on two sheets, and the cells of each range styled.
TEST_F(XlsxDirectTest, WritesMoreThanSixteenBitsOfMerges) {
    TExcelApplication app;
    TWorkbook* book = app.AddWorkbook();
    TWorksheet* small = book->AddSheet("Small");
    small->Range("A1:B1").Merge();
    TWorksheet* big = book->AddSheet("Big");
    // 70000 is past 65535, so a count or index kept in 16 bits would wrap round to 4464.
    for (int r = 1; r <= 70000; ++r) {
        big->Cells(r, 1).SetValue(r);
        big->Range("A" + std::to_string(r) + ":C" + std::to_string(r)).Merge();
    }
    // The border is set after merging and over the whole block, so the covered cells in B and C
    // carry it too; C70000 is read below to prove that they were written.
    big->Range("A1:C70000").Borders(xlEdgeBottom).SetLineStyle(xlContinuous);
    std::string lxw = WriteXlsxWorkbookLxw(*book, Path("lxw.xlsx"));
    std::string direct = WriteXlsxWorkbookDirect(*book, Path("direct.xlsx"));
    TXlsxFile x(direct);
    // This must hold before the last element is taken, since back() on an empty list is undefined.
    ASSERT_EQ(x.Sheet("Big").Merges.size(), 70000u);
    EXPECT_EQ(x.Sheet("Big").Merges.back(), "A70000:C70000");
    // The small sheet comes first in the workbook, and its single range must not be mixed with
    // those of the large one.
    EXPECT_EQ(x.Sheet("Small").Merges, std::vector<std::string>{"A1:B1"});
    EXPECT_EQ(x.Format(*x.Sheet("Big").Cell("C70000")).Bottom.Style, "thin");
    ExpectSameRead(lxw, direct);
}

}  // namespace

// A row of 15 points, the height a reader takes for a row without one, is stated on a sheet of
// another standard height (the library left it out, so that the row showed at the standard height).
TEST(XlsxDirectRowHeights, StatesEveryHeightThatIsNotTheSheetsStandard) {
    TExcelApplication app;
    TWorkbook* book = app.AddWorkbook();
    TWorksheet* ws = book->AddSheet("R");
    ws->SetStandardHeight(12);
    ws->Range("A1").SetValue(1);
    ws->Range("2:2").SetRowHeight(15);
    // A row of zero height is expected to read back as hidden.
    ws->Range("3:3").SetRowHeight(0);
    TWorksheet* plain = book->AddSheet("Plain");
    plain->SetStandardHeight(15);
    plain->Range("A1").SetValue(1);
    plain->Range("2:2").SetRowHeight(15);
    fs::path path = fs::temp_directory_path() / ("xlsxd_rows_" + std::to_string(::getpid()) + ".xlsx");
    WriteXlsxWorkbookDirect(*book, path.string());
    TXlsxFile x(path.string());
    // The file is removed at once while the reader is still used below, so the reader must not
    // need the path again after it is constructed.
    fs::remove(path);
    const TXlsxSheet& s = x.Sheet("R");
    EXPECT_EQ(s.DefaultRowHeight, 12);
    // Row 1 was given no height, so what is read for it is the sheet's standard of 12 points and
    // not the usual 15.
    EXPECT_EQ(s.Rows.at(1).Height, 12);
    EXPECT_EQ(s.Rows.at(2).Height, 15);
    EXPECT_TRUE(s.Rows.at(3).Hidden);
    // on a sheet of 15 points a row of 15 needs no height of its own
    EXPECT_EQ(x.Sheet("Plain").DefaultRowHeight, 15);
    EXPECT_FALSE(x.Sheet("Plain").Rows.at(2).CustomHeight);
}
