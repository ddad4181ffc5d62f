/*
 * Runs one set of cases through both xlsx writers: a workbook is built in memory, saved by the
 * writer that the test parameter names, and read back with TXlsxFile, so that the expectations
 * concern the saved file and not the model. The fixture gives each test a folder of its own, and
 * several cases compare its whole listing to notice what a failed save leaves behind. Where the
 * exact xml matters, an entry is read straight from the zip. The list of writers at the end
 * supplies the parameter, and a new writer joins the cases by being added there.
 */
#include "excel/Workbook.h"
#include "excel/XlsxDirectWriter.h"
#include "excel/XlsxLibraryWriter.h"
#include "excel/XlsxWriter.h"
#include "support/FileNames.h"
#include "support/XlsxReader.h"

#include <zip.h>

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each case runs through both writers: the library's and the one written from the model.
struct TWriterCase {
    const char* Name;
    // Takes the wanted path and returns the path really written. The two differ when the extension
    // is replaced: "T.xls" comes back as "T.xlsx".
    std::string (*Write)(const TWorkbook&, const std::string&);
};

class XlsxWriterTest : public ::testing::TestWithParam<TWriterCase> {
protected:
    // App stands first because members are initialised in order of declaration: Book is made by
    // App, and Ws by Book. Both are plain pointers that the fixture never deletes.
    TExcelApplication App;
    TWorkbook* Book = App.AddWorkbook();
    TWorksheet* Ws = Book->AddSheet("Report");
    fs::path Dir;

    void SetUp() override {
        // The process number and the test name keep parallel runs apart. With the slash left in,
        // Dir would be a folder inside another one, and TearDown would leave the outer one behind.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // "Case/Writer"
        Dir = fs::temp_directory_path() / ("xlsxw_" + std::to_string(::getpid()) + "_" + test);
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    TRange R(const char* a) { return Ws->Range(a); }
    std::string Save(const TWorkbook& book, const std::string& path) { return GetParam().Write(book, path); }
    std::string Path(const char* name) { return (Dir / name).string(); }
    // Subfolders are listed too, as the case with "folder.xlsx" shows.
    std::vector<std::string> Files() { return SortedFileNames(Dir); }
};

TEST_P(XlsxWriterTest, WritesValuesTypesAndFormulasWithTheirResults) {
    R("A1").SetValue(12.5);
    R("A2").SetValue("=SUM(A1)");  // data: stays a text
    R("A3").SetValue("Привет");
    R("A4").SetValue(true);
    R("A5").SetValue(Variant::FromDate(EncodeDate(2024, 3, 5)));
    // The file must carry results next to the formulas: B1 is 12.5 * 2 = 25, B2 takes "big"
    // because 12.5 > 10, and B4 is 12.5 + 25 = 37.5. The VLOOKUP goes out as a formula with no
    // result.
    R("B1").SetFormula("=A1*2");
    R("B2").SetFormula("=IF(A1>10,\"big\",\"small\")");
    R("B3").SetFormula("=VLOOKUP(1,A1:A2,1)");
    R("B4").SetFormula("=SUM(A1,B1)");
    R("C1").SetValue(Variant(Currency::FromDouble(3.25)));
    R("C2").Font().SetBold(true);  // a styled blank
    std::string written = Save(*Book, Path("out.xlsx"));
    EXPECT_EQ(written, Path("out.xlsx"));

    TXlsxFile x(written);
    ASSERT_EQ(x.SheetNames(), std::vector<std::string>{"Report"});
    const TXlsxSheet& s = x.Sheet("Report");
    EXPECT_EQ(s.Cell("A1")->Type, "n");
    EXPECT_EQ(s.Cell("A1")->Number(), 12.5);
    // Type "s" marks a shared string, while the text result of a formula in B2 is "str". The
    // reader has already resolved the string, so Value is the text and not its index.
    EXPECT_EQ(s.Cell("A2")->Type, "s");
    EXPECT_EQ(s.Cell("A2")->Value, "=SUM(A1)");
    EXPECT_TRUE(s.Cell("A2")->Formula.empty());
    EXPECT_EQ(s.Cell("A3")->Value, "Привет");
    EXPECT_EQ(s.Cell("A4")->Type, "b");
    EXPECT_EQ(s.Cell("A4")->Value, "1");
    EXPECT_EQ(s.Cell("A5")->Number(), EncodeDate(2024, 3, 5));
    // A date is stored as a plain number, so the number format alone tells a reader to show it as
    // one.
    EXPECT_EQ(x.Format(*s.Cell("A5")).NumFmtId, 14);
    EXPECT_EQ(s.Cell("B1")->Formula, "A1*2");
    EXPECT_EQ(s.Cell("B1")->Number(), 25);
    EXPECT_EQ(s.Cell("B2")->Type, "str");
    EXPECT_EQ(s.Cell("B2")->Value, "big");
    EXPECT_EQ(s.Cell("B3")->Formula, "VLOOKUP(1,A1:A2,1)");
    EXPECT_EQ(s.Cell("B3")->Value, "");  // left to the reading application
    EXPECT_EQ(s.Cell("B4")->Number(), 37.5);
    EXPECT_EQ(s.Cell("C1")->Number(), 3.25);
    // A cell without a value must still be written, or its bold font would be lost. ASSERT stops
    // the test before the null pointer is used.
    ASSERT_TRUE(s.Cell("C2"));
    EXPECT_FALSE(s.Cell("C2")->HasValue);
    EXPECT_TRUE(x.Format(*s.Cell("C2")).Font.Bold);
}

TEST_P(XlsxWriterTest, WritesStylesMergesSizesBreaksAndPageSetup) {
    R("A1").SetValue(1234.5);
    R("A1").SetNumberFormat("#,##0.00");
    R("A1").Font().SetName("Times New Roman");
    R("A1").Font().SetSize(14);
    R("A1").Font().SetItalic(true);
    // The model keeps red in the lowest byte, so 255 is pure red and is read back as "FFFF0000",
    // opaque alpha first. The fill below starts as RGB and therefore passes through RgbToBgr.
    R("A1").Font().SetColor(255);
    R("A1").Interior().SetColor(RgbToBgr(0x99FFFF));
    R("A1").Borders(xlEdgeBottom).SetWeight(xlMedium);
    // A line style without a weight is read back as "thin", and the top edge, never set, as an
    // empty style.
    R("A1").Borders(xlEdgeLeft).SetLineStyle(xlContinuous);
    R("A1").SetHorizontalAlignment(xlCenter);
    R("A1").SetWrapText(true);
    R("B2").SetValue("merged");
    R("B2:D3").Merge();
    R("B:B").SetColumnWidth(20);
    // Width 0 means hidden, as height 0 does for row 6, and the file must say so with its hidden
    // flag.
    R("E:E").SetColumnWidth(0);
    R("5:5").SetRowHeight(30);
    R("6:6").SetRowHeight(0);
    R("A7").SetValue("x");
    // The lower break is added first, yet the file must list the breaks in rising order.
    Ws->HPageBreaks().Add(R("A10"));
    Ws->HPageBreaks().Add(R("A4"));
    TPageSetup& ps = Ws->PageSetup();
    ps.Orientation = xlLandscape;
    ps.PaperSize = 9;
    ps.LeftMargin = 0.5;
    ps.CenterHeader = "&CTitle";
    ps.FitToPage = true;
    ps.FitToPagesWide = 1;
    ps.FitToPagesTall = 0;
    // Two frozen rows make row 3 the first that scrolls, hence "A3" as the top left cell of the
    // lower pane.
    ps.FreezeRows = 2;
    R("C3").Select();
    Save(*Book, Path("styles.xlsx"));

    TXlsxFile x(Path("styles.xlsx"));
    const TXlsxSheet& s = x.Sheet("Report");
    const TXlsxFormat& f = x.Format(*s.Cell("A1"));
    EXPECT_EQ(f.NumberFormat, "#,##0.00");
    EXPECT_EQ(f.Font.Name, "Times New Roman");
    EXPECT_EQ(f.Font.Size, 14);
    EXPECT_TRUE(f.Font.Italic);
    EXPECT_EQ(f.Font.Color, "FFFF0000");
    EXPECT_EQ(f.FillPattern, "solid");
    EXPECT_EQ(f.FillColor, "FF99FFFF");
    EXPECT_EQ(f.Bottom.Style, "medium");
    EXPECT_EQ(f.Left.Style, "thin");
    EXPECT_EQ(f.Top.Style, "");
    EXPECT_EQ(f.Horizontal, "center");
    EXPECT_TRUE(f.Wrap);
    EXPECT_EQ(s.Merges, std::vector<std::string>{"B2:D3"});
    EXPECT_EQ(s.Cell("B2")->Value, "merged");
    // One character of tolerance leaves room for the padding that a stored width may include.
    EXPECT_NEAR(s.ColumnWidth(2), 20, 1);
    EXPECT_TRUE(s.ColumnHidden(5));
    EXPECT_EQ(s.Rows.at(5).Height, 30);
    EXPECT_TRUE(s.Rows.at(6).Hidden);
    EXPECT_EQ(s.DefaultRowHeight, kDefaultRowHeight);
    EXPECT_EQ(s.RowBreaks, (std::vector<int>{3, 9}));  // a break after row 3 stands before row 4
    EXPECT_EQ(s.Orientation, "landscape");
    EXPECT_EQ(s.PaperSize, 9);
    EXPECT_EQ(s.LeftMargin, 0.5);
    EXPECT_EQ(s.Header, "&CTitle");
    EXPECT_TRUE(s.FitToPage);
    EXPECT_EQ(s.FitToHeight, 0);
    EXPECT_EQ(s.FrozenTopLeft, "A3");
    EXPECT_EQ(s.ActiveCell, "C3");
}

TEST_P(XlsxWriterTest, WritesHeaderAndFooterWithTheirSectionsAndThePrintTitles) {
    // a text without a section code is centred, so that every reader shows it
    struct {
        // "&P / &N" starts with a code, but not with one for a section, so it gets "&C" like plain
        // text. An empty text stays empty and does not become a lone "&C".
        const char* Text;
        const char* Stored;
    } cases[] = {
        {"&P / &N", "&C&P / &N"},
        {"Page &P", "&CPage &P"},
        {"&LLeft&RRight", "&LLeft&RRight"},
        {"&CTitle", "&CTitle"},
        {"A && B", "&CA && B"},  // "&&" is an ampersand, not a code
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HeaderFooterWithSection(c.Text), c.Stored) << c.Text;

    R("A1").SetValue("heading");
    R("A5").SetValue("x");
    TPageSetup& ps = Ws->PageSetup();
    ps.CenterFooter = "&P / &N";
    ps.CenterHeader = "Report";
    // Rows 2 and 3 hold no cells, so the print titles must come from the page setup and not from
    // the used rows.
    ps.PrintTitleFirstRow = 2;
    ps.PrintTitleLastRow = 3;
    Save(*Book, Path("pages.xlsx"));
    TXlsxFile x(Path("pages.xlsx"));
    const TXlsxSheet& s = x.Sheet("Report");
    EXPECT_EQ(s.Footer, "&C&P / &N");
    EXPECT_EQ(s.Header, "&CReport");
    EXPECT_EQ(s.PrintTitles, "$2:$3");

    // no titles, no name
    ps.PrintTitleFirstRow = ps.PrintTitleLastRow = 0;
    Save(*Book, Path("plain.xlsx"));
    EXPECT_EQ(TXlsxFile(Path("plain.xlsx")).Sheet("Report").PrintTitles, "");
}

// Texts the library cannot write are refused before they reach it (a picture code once made it free
// the text twice), with the sheet named, and nothing is left behind.
TEST_P(XlsxWriterTest, RefusesHeadersAndFootersTheLibraryCannotWrite) {
    R("A1").SetValue(1);
    TPageSetup& ps = Ws->PageSetup();
    // The picture check is stricter than the section rule: "&L&&G" is refused even though "&&"
    // otherwise counts as an ampersand.
    struct {
        const char* Header;
        const char* Footer;
        const char* Expected;
    } cases[] = {
        {"&L&G", "", "the page header of the sheet \"Report\" holds a picture code"},
        {"", "&C&[Picture]", "the page footer of the sheet \"Report\" holds a picture code"},
        {"&L&&G", "", "the page header of the sheet \"Report\" holds a picture code"},
        {"", "long", "the page footer of the sheet \"Report\" is longer than 255 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        ps.CenterHeader = c.Header;
        // "long" stands for a text of 200 + 60 = 260 characters, just over the limit of 255.
        // Header and footer are both set in each round, so nothing of the previous case remains.
        ps.CenterFooter = std::string(c.Footer) == "long" ? std::string(200, 'x') + std::string(60, 'y') : c.Footer;
        try {
            Save(*Book, Path("hf.xlsx"));
            ADD_FAILURE() << "no error";
        } catch (const EExcelError& e) {
            EXPECT_NE(e.Message().find(c.Expected), std::string::npos) << e.Message();
        }
        EXPECT_TRUE(Files().empty());
    }
    ps.CenterHeader = "&LPage &P of &N";
    // With the "&C" put in front, 250 characters become 252 and still fit. The good save comes
    // last because the loop expects an empty folder.
    ps.CenterFooter = std::string(250, 'z');
    Save(*Book, Path("hf.xlsx"));
    EXPECT_EQ(TXlsxFile(Path("hf.xlsx")).Sheet("Report").Header, "&LPage &P of &N");
}

TEST_P(XlsxWriterTest, NamesTheTargetByItsExtension) {
    EXPECT_EQ(XlsxTargetPath("/x/report.xlsx"), "/x/report.xlsx");
    EXPECT_EQ(XlsxTargetPath("/x/report.xls"), "/x/report.xlsx");
    EXPECT_EQ(XlsxTargetPath("/x/Report.XLSM"), "/x/Report.xlsx");
    EXPECT_THROW(XlsxTargetPath("/x/report.csv"), EExcelError);
    EXPECT_THROW(XlsxTargetPath("/x/report"), EExcelError);
    R("A1").SetValue(1);
    EXPECT_EQ(Save(*Book, Path("T.xls")), Path("T.xlsx"));
    EXPECT_EQ(Files(), std::vector<std::string>{"T.xlsx"});
}

TEST_P(XlsxWriterTest, LeavesNothingHalfWritten) {
    R("A1").SetValue(1);
    {
        std::ofstream old(Path("keep.xlsx"));
        old << "previous contents";
    }
    // 40,000 characters are more than an Excel cell holds (32,767). The save has to fail with the
    // cell named, keep the old file byte for byte and leave no temporary file beside it.
    R("A2").SetValue(std::string(40000, 'x'));
    try {
        Save(*Book, Path("keep.xlsx"));
        ADD_FAILURE() << "no error";
    } catch (const EExcelError& e) {
        EXPECT_NE(e.Message().find("cell A2"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"keep.xlsx"});
    std::ifstream in(Path("keep.xlsx"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "previous contents");

    // A2 must be valid again, or the saves below would fail because of its text and prove nothing
    // about their paths.
    R("A2").SetValue("short");
    EXPECT_THROW(Save(*Book, Path("missing/x.xlsx")), EExcelError);
    fs::create_directories(Dir / "folder.xlsx");
    EXPECT_THROW(Save(*Book, Path("folder.xlsx")), EExcelError);
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder.xlsx", "keep.xlsx"}));
    // A workbook without sheets is refused.
    TWorkbook empty;
    EXPECT_THROW(Save(empty, Path("empty.xlsx")), EExcelError);
}

// LibreOffice does not recalculate an xlsx when it opens it, so the totals it shows are the results
// stored with the formulas.
TEST_P(XlsxWriterTest, LibreOfficeShowsTheStoredTotals) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
    // The column holds 1.5 to 7.5, which makes 22.5. From that follow 22.5 / 7 = 3.214, rounded to
    // 3.21, and 22.5 - 20 = 2.5.
    for (int r = 1; r <= 5; ++r) Ws->Cells(r, 1).SetValue(r * 1.5);
    R("A6").SetFormula("=SUM(A1:A5)");
    R("B6").SetFormula("=ROUND(A6/7,2)");
    R("C6").SetFormula("=IF(A6>20,A6-20,0)");
    Save(*Book, Path("totals.xlsx"));
    // A profile of its own keeps the conversion apart from a LibreOffice the user may have
    // running.
    std::string profile = "file://" + (Dir / "profile").string();
    std::string cmd = "cd '" + Dir.string() + "' && timeout 120 soffice -env:UserInstallation=" + profile +
                      " --headless --convert-to csv totals.xlsx > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(Path("totals.csv"));
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last, "22.5,3.21,2.5");
}

}  // namespace

namespace {
// Returns the unpacked entry, or an empty string when the archive, the entry or a full read fails.
// A search in the result then finds nothing, and the caller's expectation fails.
std::string ZipEntry(const std::string& file, const std::string& entry) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!z) return {};
    std::string out;
    zip_stat_t st;
    if (zip_stat(z, entry.c_str(), 0, &st) == 0) {
        out.resize(static_cast<size_t>(st.size));
        zip_file_t* f = zip_fopen(z, entry.c_str(), 0);
        if (!f || zip_fread(f, out.data(), st.size) != static_cast<zip_int64_t>(st.size)) out.clear();
        if (f) zip_fclose(f);
    }
    zip_discard(z);
    return out;
}
}  // namespace

TEST_P(XlsxWriterTest, CountsMoreMergedRangesThanSixteenBitsHold) {
    // the second sheet holds 70,000 merges (a 16-bit counter would say 4,464), the first a few
    for (int r = 1; r <= 3; ++r) Ws->Range("A" + std::to_string(r) + ":B" + std::to_string(r)).Merge();
    TWorksheet* big = Book->AddSheet("Big");
    for (int r = 1; r <= 70000; ++r) big->Range("A" + std::to_string(r) + ":C" + std::to_string(r)).Merge();
    std::string written = Save(*Book, Path("merges.xlsx"));
    // Sheets are numbered in the order they were added, so "Report" is sheet1 and "Big" is sheet2.
    // The count attribute is checked in the raw xml, apart from the number of ranges the reader
    // returns.
    EXPECT_NE(ZipEntry(written, "xl/worksheets/sheet1.xml").find("<mergeCells count=\"3\">"), std::string::npos);
    std::string xml = ZipEntry(written, "xl/worksheets/sheet2.xml");
    EXPECT_NE(xml.find("<mergeCells count=\"70000\">"), std::string::npos);
    TXlsxFile x(written);
    EXPECT_EQ(x.Sheet("Big").Merges.size(), 70000u);
    EXPECT_EQ(x.Sheet("Big").Merges.back(), "A70000:C70000");
    EXPECT_EQ(Files(), std::vector<std::string>{"merges.xlsx"});
}

// The names become the last part of the test names, and so of the folders. gtest wants them unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Writers, XlsxWriterTest,
                         ::testing::Values(TWriterCase{"Library", WriteXlsxWorkbookLxw}, TWriterCase{"Direct", WriteXlsxWorkbookDirect}),
                         [](const auto& info) { return std::string(info.param.Name); });
