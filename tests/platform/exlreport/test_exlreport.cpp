/*
 * Builds reports from a small template in Excel's XML format and a data set of four records, then
 * checks the result sheet, the saved file and the calls made to handlers. The fixture joins
 * template, data set, dictionary and seven bands. Show runs the build, and ResultSheet can be read
 * afterwards. Viewer, printer and preview folder are set on the class and not on one report, so
 * TearDown has to reset them. A component builds once, which is why the table tests that build in
 * a loop set up the whole fixture again for each case.
 */
#include "exlreport/EXLReport.h"

#include "excel/SpreadsheetML.h"
#include "rtl/DateUtils.h"
#include "support/XlsxReader.h"
#include "vcl/DBClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Opens the workbook element, which WriteTemplate closes. The same namespace is bound twice
// because a default namespace covers elements but not attributes, and those need the ss prefix.
const char* const kHead =
    "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
    " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n";

// The text goes in unescaped, so it must not contain "<" or "&".
std::string Cell(const std::string& text) { return "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>"; }
// The index counts from 1 and skips the cells before it. In the summary row, index 3 follows
// column A directly and leaves column B empty.
std::string CellAt(int index, const std::string& text) {
    return "<Cell ss:Index=\"" + std::to_string(index) + "\"><Data ss:Type=\"String\">" + text + "</Data></Cell>";
}

// The report sheet: title, a gap row, client and card headers, detail, card and client footers,
// summary. Detail column D holds a formula.
struct TSheetOptions {
    // Both attribute texts start with a space, as they are put right behind "<Row".
    std::string DetailRow;       // attributes of the detail row
    std::string CardFooterRow;   // attributes of the card footer row
    // The merged cell spans columns B and C, so this footer has no sum.
    bool MergeClientFooter = false;
    bool BreakBeforeClient = false;
};

std::string MainSheet(const TSheetOptions& o = {}) {
    std::string clientFooter = o.MergeClientFooter
                                   ? Cell("f1") + "<Cell ss:MergeAcross=\"1\"><Data ss:Type=\"String\">#DS.CLIENT</Data></Cell>"
                                   : Cell("f1") + Cell("#DS.CLIENT") + Cell("#SUM(DS.AMOUNT)");
    // The template rows are 1 title, 2 gap, 3 client header, 4 card header, 5 detail, 6 card
    // footer, 7 client footer and 8 summary. The band ranges in SetUp and the row numbers in the
    // tests depend on this order. Row 2 belongs to no band and so never reaches a result.
    return "<Worksheet ss:Name=\"Rep\"><Table>"
           "<Column ss:Width=\"60\"/><Column ss:Width=\"90\"/><Column ss:Hidden=\"1\" ss:Width=\"30\"/>"
           "<Row>" + Cell("#Title") + Cell("Report") + "</Row>"
           "<Row>" + Cell("GAP") + "</Row>"
           "<Row>" + Cell("#DS.CLIENT") + Cell("client") + Cell("#SUM(DS.AMOUNT)") + "</Row>"
           "<Row>" + Cell("#DS.CARD") + Cell("card") + "</Row>"
           "<Row" + o.DetailRow + ">" + Cell("#DS.CLIENT") + Cell("#DS.CARD") + Cell("#DS.AMOUNT") +
           "<Cell ss:Formula=\"=RC[-1]*2\"/></Row>"
           "<Row" + o.CardFooterRow + ">" + Cell("f2") + Cell("#DS.CARD") + Cell("#SUM(DS.AMOUNT)") + "</Row>"
           "<Row>" + clientFooter + "</Row>"
           "<Row>" + Cell("total") + CellAt(3, "#SUM(DS.AMOUNT)") + "</Row></Table>"
           "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\"><PageSetup><Layout x:Orientation=\"Landscape\"/>"
           "</PageSetup>" +
           std::string(o.BreakBeforeClient ? "<PageBreaks><RowBreaks><RowBreak><Row>2</Row></RowBreak></RowBreaks></PageBreaks>" : "") +
           "</WorksheetOptions></Worksheet>";
}

// The members are public because the setup functions in BandVariants reach them through a
// ReportTest reference.
class ReportTest : public ::testing::Test {
public:
    fs::path Dir;
    std::string TemplatePath;
    // Owns the data set and the report. Resetting it frees both, so DS and Rep are stale until
    // SetUp has run again.
    TOwned<TComponent> Owner{New<TComponent>(nullptr)};
    TClientDataSet* DS = nullptr;
    TEXLReport* Rep = nullptr;
    std::vector<std::string> Viewed;
    struct TJob {
        std::string File, Printer;
        int Copies;
    };
    std::vector<TJob> Printed;

    void SetUp() override {
        Dir = fs::temp_directory_path() /
              ("exlrep_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        // Must come before SetTemplate, since it is what fills TemplatePath.
        WriteTemplate(MainSheet());
        DS = New<TClientDataSet>(Owner.get());
        DS->SetName("DS");
        DS->FieldDefs()->Add("CLIENT", ftString, 10);
        DS->FieldDefs()->Add("CARD", ftString, 10);
        DS->FieldDefs()->Add("AMOUNT", ftFloat);
        DS->CreateDataSet();
        // The records are in order of client and card, as a group ends where its field changes.
        // The sums are 10 + 20 = 30 for K1, 35 for C1, 7 for C2 and 42 for all.
        for (auto r : std::vector<std::vector<Variant>>{{"C1", "K1", 10.0}, {"C1", "K1", 20.0}, {"C1", "K2", 5.0}, {"C2", "K3", 7.0}}) {
            DS->AppendRecord(r);
        }
        Rep = New<TEXLReport>(Owner.get());
        Rep->SetName("ExlRep");
        Rep->SetTemplate(TemplatePath);
        // Setting the template clears the sheet name, so the sheet has to be named after it.
        Rep->SetTemplSheet("Rep");
        Rep->SetDataSet(DS);
        Rep->Dictionary()->Add("Title", "The title");
        TEXLReportBands* b = Rep->Bands();
        // The bands are added out of order, and the list puts them into the order of their
        // template rows. The last argument is the group number, 1 for the outer group by client
        // and 2 for the cards within it.
        b->Add("Title", xlrbtTitle, "A1:D1");
        b->Add("Summary", xlrbtSummary, "A8:D8");
        b->Add("MasterData", xlrbtMasterData, "A5:D5");
        b->Add("GroupFooter2 - GH2", xlrbtGroupFooter, "A6:D6", 2);
        b->Add("GroupFooter1 - GH1", xlrbtGroupFooter, "A7:D7", 1);
        // The footer is given as "GroupFooter2" although the band is called "GroupFooter2 - GH2":
        // the number makes the link.
        Header(b->Add("GroupHeader2", xlrbtGroupHeader, "A4:D4", 2), "CARD", "GroupFooter2");
        Header(b->Add("GroupHeader1", xlrbtGroupHeader, "A3:D3", 1), "CLIENT", "GroupFooter1");
        // The hooks record their calls instead of opening or printing anything. They hold this
        // fixture's address, so they must be gone before it is destroyed.
        TEXLReport::SetViewer([this](const std::string& f) { Viewed.push_back(f); });
        TEXLReport::SetPrinter([this](const std::string& f, const std::string& p, int c) { Printed.push_back({f, p, c}); });
        TEXLReport::SetPreviewFolder((Dir / "previews").string());
    }
    void TearDown() override {
        TEXLReport::SetViewer(nullptr);
        TEXLReport::SetPrinter(nullptr);
        TEXLReport::SetPreviewFolder("");
        ClearTemplateCache();
        fs::remove_all(Dir);
    }

    // Writing again under the default name keeps the path, so a report that already has it needs
    // no new SetTemplate.
    void WriteTemplate(const std::string& sheets, const char* name = "AmountReport_KV.xls") {
        TemplatePath = (Dir / name).string();
        std::ofstream out(TemplatePath, std::ios::binary | std::ios::trunc);
        out << kHead << sheets << "</Workbook>";
    }
    // ASSERT needs a function that returns void. A failure leaves only this function, and SetUp
    // goes on.
    static void Header(TEXLReportBand* band, const char* field, const char* footer) {
        auto* h = dynamic_cast<TEXLReportGroupHeaderBand*>(band);
        ASSERT_NE(h, nullptr);
        h->SetFieldName(field);
        h->SetFooterBand(footer);
    }
    // Returns null for an unknown name. As deleting null does nothing, a misspelt name in a
    // "delete Band(...)" would leave the setup unchanged without a word.
    TEXLReportBand* Band(const std::string& name) {
        for (int i = 0; i < Rep->Bands()->Count(); ++i) {
            if (Rep->Bands()->Items(i)->Name() == name) return Rep->Bands()->Items(i);
        }
        return nullptr;
    }
    // Giving Show a path makes it save there instead of opening a preview.
    std::string Save() {
        std::string path = (Dir / "out.xlsx").string();
        Rep->Show(path);
        return path;
    }
    // The texts of a column of the result sheet, rows 1..last.
    std::vector<std::string> Column(int col) {
        TWorksheet* ws = Rep->ResultSheet();
        std::vector<std::string> out;
        for (int r = 1; r <= ws->LastRow(); ++r) out.push_back(ws->Cells(r, col).Text());
        return out;
    }
};

using Texts = std::vector<std::string>;

// The four records give 16 rows: title, then for C1 its header, card K1 with two details, card K2
// with one and the footer, then C2 with one card, and the summary. A footer shows the values of
// the group that has just ended, so row 10 still reads "C1" in column B.
TEST_F(ReportTest, WritesBandsInOrderWithGroupsAndSums) {
    Save();
    EXPECT_EQ(Column(1), (Texts{"The title", "C1", "K1", "C1", "C1", "f2", "K2", "C1", "f2", "f1", "C2", "K3", "C2", "f2", "f1",
                                "total"}));
    EXPECT_EQ(Column(2), (Texts{"Report", "client", "card", "K1", "K1", "K1", "card", "K2", "K2", "C1", "client", "card", "K3",
                                "K3", "C2", ""}));
    // #SUM: the group in headers and footers, every record in the summary
    EXPECT_EQ(Column(3), (Texts{"", "35", "", "10", "20", "30", "", "5", "5", "35", "7", "", "7", "7", "7", "42"}));
    // template formulas move with their rows
    EXPECT_EQ(Rep->ResultSheet()->Range("D4").Formula(), "=C4*2");
    EXPECT_EQ(Rep->ResultSheet()->Range("D13").Formula(), "=C13*2");
    EXPECT_EQ(Column(4), (Texts{"", "", "", "20", "40", "", "", "10", "", "", "", "", "14", "", "", ""}));
    // lone expressions keep their type
    EXPECT_EQ(Rep->ResultSheet()->Range("C4").Value().VarType(), varDouble);
}

TEST_F(ReportTest, GroupSumsAreAddedUpPerGroup) {
    // Amounts after which a difference of running totals would give 1440.3099999999997.
    DS->EmptyDataSet();
    for (auto r : std::vector<std::vector<Variant>>{
             {"C1", "K1", 495.44}, {"C1", "K1", 449.49}, {"C2", "K2", 651.59}, {"C2", "K2", 788.72}}) {
        DS->AppendRecord(r);
    }
    Save();
    TWorksheet* ws = Rep->ResultSheet();
    std::vector<double> footers;
    for (int r = 1; r <= ws->LastRow(); ++r)
        if (ws->Cells(r, 1).Text() == "f1") footers.push_back(ws->Cells(r, 3).Value().AsDouble());
    // Compared exactly, without a tolerance. The expected sums are formed by the same additions in
    // the same order, so a correct build gives the same doubles.
    EXPECT_EQ(footers, (std::vector<double>{495.44 + 449.49, 651.59 + 788.72}));
}

TEST_F(ReportTest, KeepsTheBandListInTemplateRowOrder) {
    Texts names;
    for (int i = 0; i < Rep->Bands()->Count(); ++i) names.push_back(Rep->Bands()->Items(i)->Name());
    EXPECT_EQ(names, (Texts{"Title", "GroupHeader1", "GroupHeader2", "MasterData", "GroupFooter2 - GH2", "GroupFooter1 - GH1",
                            "Summary"}));
    EXPECT_EQ(Band("MasterData")->Index(), 3);
    // a resource streams the bands in its own order; loading sorts them, ties by group number
    auto* bands = Rep->Bands();
    // After both moves the list is Summary, Title, GroupHeader2, MasterData, GroupFooter2,
    // GroupHeader1, GroupFooter1. Sort has to bring all of it back into row order.
    bands->Items(6)->SetIndex(0);  // summary first
    bands->Items(2)->SetIndex(5);
    bands->Sort();
    names.clear();
    for (int i = 0; i < bands->Count(); ++i) names.push_back(bands->Items(i)->Name());
    EXPECT_EQ(names[0], "Title");
    EXPECT_EQ(names[6], "Summary");
    // the footer is found by its number, not by its name
    auto* h1 = dynamic_cast<TEXLReportGroupHeaderBand*>(Band("GroupHeader1"));
    EXPECT_EQ(h1->FooterBandObject(), Band("GroupFooter1 - GH1"));
    // The band keeps its name with a 1 in it but now has number 3, so "GroupFooter3" must find it.
    Band("GroupFooter1 - GH1")->SetGroupID(3);
    h1->SetFooterBand("GroupFooter3");
    EXPECT_EQ(h1->FooterBandObject(), Band("GroupFooter1 - GH1"));
    h1->SetFooterBand("");
    EXPECT_EQ(h1->FooterBandObject(), nullptr);
    // a later range change does not re-sort
    Band("Title")->SetRange("A20:D20");
    EXPECT_EQ(Band("Title")->Index(), 0);
}

struct VariantCase {
    const char* Name;
    // Runs on a fixture that is fully set up but not yet built, so it may delete bands or change
    // ranges and the data set.
    std::function<void(ReportTest&)> Setup;
    Texts ColumnA;
};

TEST_F(ReportTest, BandVariants) {
    // Two cases need tracing. With the summary on rows 7 to 8, it writes the client footer's row
    // once more, hence the second "f1" before "total". With both headers on row 3, the start of C1
    // writes that row once, but at K2 only the card group starts, and its header writes "C1"
    // again.
    const VariantCase cases[] = {
        {"a footer whose header is deleted is never written",
         [](ReportTest& t) { delete t.Band("GroupHeader2"); },
         {"The title", "C1", "C1", "C1", "C1", "f1", "C2", "C2", "f1", "total"}},
        {"a deleted band writes nothing",
         [](ReportTest& t) { delete t.Band("MasterData"); },
         {"The title", "C1", "K1", "f2", "K2", "f2", "f1", "C2", "K3", "f2", "f1", "total"}},
        {"a header without footer writes only itself",
         [](ReportTest& t) { dynamic_cast<TEXLReportGroupHeaderBand*>(t.Band("GroupHeader1"))->SetFooterBand(""); },
         {"The title", "C1", "K1", "C1", "C1", "f2", "K2", "C1", "f2", "C2", "K3", "C2", "f2", "total"}},
        {"an empty data set writes title and summary",
         [](ReportTest& t) {
             // The largest amount is 20, so no record passes, and neither group headers nor
             // footers appear.
             t.DS->SetFilter("AMOUNT > 100");
             t.DS->SetFiltered(true);
         },
         {"The title", "total"}},
        {"the filter is honoured",
         [](ReportTest& t) {
             t.DS->SetFilter("CLIENT = 'C2'");
             t.DS->SetFiltered(true);
         },
         {"The title", "C2", "K3", "C2", "f2", "f1", "total"}},
        {"the index order is honoured",
         [](ReportTest& t) {
             // By amount the records run 5 (C1), 7 (C2), 10 (C1) and 20 (C1). With the headers
             // gone, the footers left in the list stay silent as well.
             delete t.Band("GroupHeader1");
             delete t.Band("GroupHeader2");
             t.DS->SetIndexFieldNames("AMOUNT");
         },
         {"The title", "C1", "C2", "C1", "C1", "total"}},
        {"overlapping ranges: each band writes all its rows",
         [](ReportTest& t) { t.Band("Summary")->SetRange("A7:D8"); },
         {"The title", "C1", "K1", "C1", "C1", "f2", "K2", "C1", "f2", "f1", "C2", "K3", "C2", "f2", "f1", "f1", "total"}},
        {"identical header ranges that start together are written once",
         [](ReportTest& t) { t.Band("GroupHeader2")->SetRange("A3:D3"); },
         {"The title", "C1", "C1", "C1", "f2", "C1", "C1", "f2", "f1", "C2", "C2", "f2", "f1", "total"}},
        {"without detail band the records still make the groups",
         [](ReportTest& t) {
             // The records are still read one by one to find where a client ends, even though none
             // of them writes a row.
             delete t.Band("MasterData");
             delete t.Band("GroupHeader2");
         },
         {"The title", "C1", "f1", "C2", "f1", "total"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // gtest has already run SetUp once, so each case first clears that state. The old owner
        // must go before SetUp, which would otherwise add a second data set and report to it.
        TearDown();
        Owner.reset(New<TComponent>(nullptr));
        SetUp();
        c.Setup(*this);
        Save();
        EXPECT_EQ(Column(1), c.ColumnA);
    }
}

TEST_F(ReportTest, StandsOnTheRightRecordInEveryBand) {
    std::vector<std::pair<std::string, int>> seen;
    // Column 1 alone is noted, which gives one entry for each written row.
    Rep->OnSetCellValue = [&](TObject*, TEXLReportBand* band, int, int, int col, Variant&) {
        if (col == 1) seen.push_back({band->Name(), DS->RecNo()});
    };
    Save();
    // That a card has ended shows only at the next record, yet the footer must see the last record
    // of its own group. The footer of K1 thus stands on record 2, and the header of K2 on record
    // 3. The title sees the first record and the summary the last.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Title", 1},        {"GroupHeader1", 1}, {"GroupHeader2", 1}, {"MasterData", 1},
        {"MasterData", 2},   {"GroupFooter2 - GH2", 2}, {"GroupHeader2", 3}, {"MasterData", 3},
        {"GroupFooter2 - GH2", 3}, {"GroupFooter1 - GH1", 3}, {"GroupHeader1", 4}, {"GroupHeader2", 4},
        {"MasterData", 4},   {"GroupFooter2 - GH2", 4}, {"GroupFooter1 - GH1", 4}, {"Summary", 4},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(DS->RecNo(), 4);  // left on the last record
}

TEST_F(ReportTest, FiresBothEventsForEveryCellValuesFirst) {
    std::vector<std::string> log;
    int values = 0, formats = 0;
    Rep->OnSetCellValue = [&](TObject* sender, TEXLReportBand*, int tr, int row, int col, Variant& v) {
        EXPECT_EQ(sender, Rep);
        ++values;
        log.push_back("v" + std::to_string(row) + "." + std::to_string(col));
        // The first number is the template row, the second the result row. The change therefore
        // hits all four detail rows, and B4 is the one looked at below.
        if (tr == 5 && col == 2) v = "changed";
    };
    Rep->OnFormatCell = [&](TObject*, TEXLReportBand*, int tr, int row, int col, TWorksheet* sheet, const Variant& v) {
        ++formats;
        log.push_back("f" + std::to_string(row) + "." + std::to_string(col));
        EXPECT_EQ(sheet, Rep->ResultSheet());
        // the whole row's values are written when the format events run
        EXPECT_FALSE(sheet->Cells(row, 1).Text().empty());
        if (tr == 5 && col == 2) {
            EXPECT_EQ(v.AsString(), "changed");
        }
    };
    Save();
    EXPECT_EQ(values, 16 * 4);  // every cell of every written row, empty ones included
    EXPECT_EQ(formats, 16 * 4);
    // Eight entries cover one row of four columns: all its value events come before its first
    // format event.
    Texts first(log.begin(), log.begin() + 8);
    EXPECT_EQ(first, (Texts{"v1.1", "v1.2", "v1.3", "v1.4", "f1.1", "f1.2", "f1.3", "f1.4"}));
    EXPECT_EQ(Rep->ResultSheet()->Range("B4").Text(), "changed");
}

TEST_F(ReportTest, PassesTemplateFormulasAsShiftedFormulas) {
    Rep->OnSetCellValue = [&](TObject*, TEXLReportBand*, int, int row, int col, Variant& v) {
        // Result row 5 is the second detail row. The handler gets the formula as text, already
        // moved from the template's "=RC[-1]*2" to "=C5*2".
        if (col != 4 || row != 5) return;
        EXPECT_EQ(v.AsString(), "=C5*2");
        v = "=C5*3";
    };
    Rep->OnFormatCell = nullptr;
    Save();
    EXPECT_EQ(Rep->ResultSheet()->Range("D5").Formula(), "=C5*3");
    // The replacement is calculated as well: C5 is 20, so 20 * 3 = 60. The row above keeps the
    // template's formula.
    EXPECT_EQ(Rep->ResultSheet()->Range("D5").Value().AsDouble(), 60);
    EXPECT_EQ(Rep->ResultSheet()->Range("D4").Formula(), "=C4*2");
}

TEST_F(ReportTest, CopiesRowPropertiesMergesAndBreaks) {
    // detail rows 20 pt high, card footers hidden, a merge in the client footer, a break before the
    // client header
    TSheetOptions o;
    o.DetailRow = " ss:Height=\"20\"";
    o.CardFooterRow = " ss:Hidden=\"1\"";
    o.MergeClientFooter = true;
    o.BreakBeforeClient = true;
    WriteTemplate(MainSheet(o));
    ClearTemplateCache();
    // a height set during the build on a row not yet written stays
    Rep->OnFormatCell = [&](TObject*, TEXLReportBand*, int, int row, int col, TWorksheet* s, const Variant&) {
        if (row == 4 && col == 1) s->Range("A6").SetRowHeight(33);
    };
    Save();
    TWorksheet* ws = Rep->ResultSheet();
    for (int r : {4, 5, 8, 13}) EXPECT_EQ(ws->RowHeightOf(r), 20) << r;
    EXPECT_EQ(ws->RowHeightOf(6), 33);
    for (int r : {9, 14}) EXPECT_TRUE(ws->RowHidden(r)) << r;
    EXPECT_EQ(ws->Range("B10").MergeArea().Address(false, false), "B10:C10");
    EXPECT_EQ(ws->Range("B15").MergeArea().Address(false, false), "B15:C15");
    // The template breaks after row 2, just before the client header. The break goes along with
    // each copy of that band, and the list names the rows below the breaks, 2 and 11.
    EXPECT_EQ(ws->PageBreaks(), (std::vector<int>{2, 11}));
}

TEST_F(ReportTest, BuildsOnAFreshCopyWithTheTemplatesColumns) {
    bool called = false;
    Rep->OnBeforeBuild = [&](TObject* sender) {
        called = true;
        EXPECT_EQ(sender, Rep);
        TWorksheet* res = Rep->ResultSheet();
        TWorksheet* tpl = Rep->TemplateSheet();
        ASSERT_TRUE(res && tpl);
        EXPECT_EQ(res->Name(), "Rep");
        // At this point the result has the columns and page setup of the template but no rows yet.
        EXPECT_EQ(res->LastRow(), 0);
        EXPECT_DOUBLE_EQ(res->ColumnWidthOf(2), tpl->ColumnWidthOf(2));
        EXPECT_TRUE(res->ColumnHidden(3));
        EXPECT_EQ(res->PageSetup().Orientation, xlLandscape);
        // template edits are read by the build; result cells and rows are replaced by it, its
        // columns stay
        tpl->Range("B4").SetValue("CARD!");
        // Merge, text and row height are all gone after the build. Only the column width of 30
        // survives.
        res->Range("A1:B2").Merge();
        res->Range("A3").SetValue("junk");
        res->Range("A2").SetRowHeight(50);
        res->Range("D:D").SetColumnWidth(30);
    };
    std::string path = Save();
    EXPECT_TRUE(called);
    TWorksheet* ws = Rep->ResultSheet();
    // Row 3 of the result is the first card header, which comes from the edited template row 4.
    EXPECT_EQ(ws->Range("B3").Text(), "CARD!");
    EXPECT_EQ(ws->Range("A3").Text(), "K1");
    EXPECT_TRUE(ws->Merges().empty());
    EXPECT_EQ(ws->RowHeightOf(2), ws->StandardHeight());
    EXPECT_EQ(ws->ColumnWidthOf(4), 30);
    TXlsxFile x(path);
    EXPECT_EQ(x.SheetNames(), Texts{"Rep"});
    EXPECT_EQ(x.Sheet("Rep").Cell("A16")->Value, "total");

    // another report on the same template sees none of those edits
    auto* other = New<TEXLReport>(Owner.get());
    // Shows template row 4 as its only band. "card" instead of "CARD!" proves that the edit above
    // stayed with the first report.
    other->SetTemplate(TemplatePath);
    other->SetTemplSheet("Rep");
    other->Bands()->Add("Header", xlrbtTitle, "A4:D4");
    other->Show((Dir / "other.xlsx").string());
    EXPECT_EQ(other->ResultSheet()->Range("B1").Text(), "card");
}

TEST_F(ReportTest, EvaluatesCellExpressions) {
    struct Case {
        const char* Text;
        TVarType Type;  // of the written value
        const char* Shown;
    };
    // An expression alone in its cell, spaces around it aside, keeps its type, while one inside
    // other text is turned into text. Names match whole and without case: "#MONTH_12" is not
    // MONTH_1 followed by a 2, and CLIENTDS is not DS. What cannot be resolved stays as written.
    // Data such as "=1+1" must not turn into a formula.
    const Case cases[] = {
        {"#MONTH_12", varString, "twelve"},
        {"#MONTH_1", varString, "one"},
        {"#month_1", varString, "one"},
        {"#Dup", varString, "first"},
        {"#resРhrase_0", varString, "фраза"},
        {"#Amount", varDouble, "1250.5"},
        {"#DS.NUM", varDouble, "12.5"},
        {"  #ds.num ", varDouble, "12.5"},
        {"#DS.TXT", varString, "=1+1"},
        {"#DS.NUL", varEmpty, ""},
        {"#DS.DAT", varDate, "3/5/2024"},
        {"#DS_2.NUM", varString, "#DS_2.NUM"},
        {"#DS.NOFIELD", varString, "#DS.NOFIELD"},
        {"#Unknown", varString, "#Unknown"},
        {"Sum: #DS.NUM of #MONTH_1!", varString, "Sum: 12.5 of one!"},
        {"#SUM(DS.NUM)", varDouble, "12.5"},
        {"#sum(DS.NUM) total", varString, "12.5 total"},
        {"#SUM(CLIENTDS.AMOUNT)", varString, "#SUM(CLIENTDS.AMOUNT)"},
        {"a#b #", varString, "a#b #"},
    };
    std::string row;
    for (const auto& c : cases) row += Cell(c.Text);
    WriteTemplate("<Worksheet ss:Name=\"Expr\"><Table><Row>" + row + "</Row></Table></Worksheet>");
    // A separate owner, so that this data set can be called "DS" beside the one of the fixture.
    TOwned<TComponent> module(New<TComponent>(nullptr));
    auto* ds = New<TClientDataSet>(module.get());
    ds->SetName("DS");
    ds->FieldDefs()->Add("NUM", ftFloat);
    ds->FieldDefs()->Add("TXT", ftString, 10);
    ds->FieldDefs()->Add("NUL", ftFloat);
    ds->FieldDefs()->Add("DAT", ftDateTime);
    ds->CreateDataSet();
    ds->AppendRecord({12.5, "=1+1", Variant::Null(), Variant::FromDate(EncodeDate(2024, 3, 5))});
    auto* rep = New<TEXLReport>(module.get());
    rep->SetTemplate(TemplatePath);
    rep->SetTemplSheet("Expr");
    rep->SetDataSet(ds);
    auto* d = rep->Dictionary();
    d->Add("MONTH_1", "one");
    d->Add("MONTH_12", "twelve");
    d->Add("dup", "first");
    d->Add("DUP", "second");
    // The name contains a Cyrillic letter that looks like a Latin P, as does the text in the
    // table. Retyping one of them in Latin letters would break the match.
    d->Add("resРhrase_0", "фраза");
    d->Add("Amount", 1250.5);
    // The range grows with the table: 19 cases give "A1:S1".
    rep->Bands()->Add("Title", xlrbtTitle, "A1:" + ColumnLetters(static_cast<int>(std::size(cases))) + "1");
    int dictCalls = 0;
    rep->OnGetDictValue = [&](TObject*, const std::string& name, Variant& v) {
        ++dictCalls;
        // Of the two fields that differ only in case the first one is found, so the handler is
        // never asked about "DUP".
        if (name == "DUP") v = "never";
    };
    rep->Show((Dir / "expr.xlsx").string());
    TWorksheet* ws = rep->ResultSheet();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Text);
        TRange cell = ws->Cells(1, static_cast<int>(i) + 1);
        EXPECT_EQ(cell.Value().VarType(), cases[i].Type);
        EXPECT_EQ(cell.Text(), cases[i].Shown);
        EXPECT_FALSE(cell.HasFormula());
    }
    // The seven are the first six cases and the "#MONTH_1" inside the "Sum:" text. Unknown names
    // and data fields do not ask.
    EXPECT_EQ(dictCalls, 7);  // every evaluation asks, none is cached
}

TEST_F(ReportTest, AfterBuildPreviewSaveAndPrint) {
    int lastRow = 0, lastColumn = 0;
    Rep->OnAfterBuild = [&](TObject* sender, TWorksheet* sheet, int row, int col) {
        EXPECT_EQ(sender, Rep);
        EXPECT_EQ(sheet, Rep->ResultSheet());
        lastRow = row;
        lastColumn = col;
    };
    Rep->SetAutoPrint(true);
    Rep->SetPrinterName("Office");
    Rep->SetCopies(2);
    // Without a path the report is saved into the preview folder and handed to the viewer.
    // Automatic printing then gets the same file.
    Rep->Show();
    EXPECT_EQ(lastRow, 16);
    EXPECT_EQ(lastColumn, 4);
    ASSERT_EQ(Viewed.size(), 1u);
    EXPECT_EQ(fs::path(Viewed[0]).extension(), ".xlsx");
    EXPECT_EQ(fs::path(Viewed[0]).parent_path(), Dir / "previews");
    EXPECT_EQ(TXlsxFile(Viewed[0]).Sheet("Rep").Cell("A1")->Value, "The title");
    ASSERT_EQ(Printed.size(), 1u);
    EXPECT_EQ(Printed[0].File, Viewed[0]);
    EXPECT_EQ(Printed[0].Printer, "Office");
    EXPECT_EQ(Printed[0].Copies, 2);
    // a component builds once
    EXPECT_THROW(Rep->Show(), EEXLReportError);

    // Gives a fresh report for each further Show. It has one band and no data set, and the
    // fixture's owner frees it.
    auto make = [&] {
        auto* r = New<TEXLReport>(Owner.get());
        r->SetTemplate(TemplatePath);
        r->SetTemplSheet("Rep");
        r->Bands()->Add("Title", xlrbtTitle, "A1:D1");
        return r;
    };
    auto* saved = make();
    saved->Show((Dir / "T.xls").string());
    EXPECT_EQ(saved->SavedFileName(), (Dir / "T.xlsx").string());
    EXPECT_TRUE(fs::exists(Dir / "T.xlsx"));
    // Still one job, as this report does not print automatically.
    EXPECT_EQ(Printed.size(), 1u);
    auto* csv = make();
    EXPECT_THROW(csv->Show((Dir / "T.csv").string()), EEXLReportError);
    EXPECT_FALSE(fs::exists(Dir / "T.csv"));
    TEXLReport::SetViewer(nullptr);
    // A preview needs a viewer. Saving to a path does not, so the next report still works and
    // prints the file it has saved.
    EXPECT_THROW(make()->Show(), EEXLReportError);
    auto* printing = make();
    printing->SetAutoPrint(true);
    printing->Show((Dir / "P.xlsx").string());
    ASSERT_EQ(Printed.size(), 2u);
    EXPECT_EQ(Printed[1].File, (Dir / "P.xlsx").string());
}

TEST_F(ReportTest, ReportsBadSetupsClearly) {
    struct Case {
        const char* Name;
        std::function<void(TEXLReport&)> Setup;
        const char* Fragment;
    };
    const Case cases[] = {
        {"missing template", [&](TEXLReport& r) {
             // The sheet is named again because SetTemplate clears it. The missing file is then
             // the only thing wrong with the setup.
             r.SetTemplate((Dir / "none.xls").string());
             r.SetTemplSheet("Rep");
         }, "does not exist"},
        {"no template sheet", [](TEXLReport& r) { r.SetTemplSheet("Nope"); }, "has no sheet \"Nope\""},
        {"band outside the template", [](TEXLReport& r) { r.Bands()->Items(0)->SetRange("A500:D500"); }, "outside the template"},
        {"unknown group field", [](TEXLReport& r) {
             // Item 1 is the client header, as the list is in template row order.
             dynamic_cast<TEXLReportGroupHeaderBand*>(r.Bands()->Items(1))->SetFieldName("NOPE");
         }, "no field \"NOPE\""},
        {"handler formula that does not parse", [](TEXLReport& r) {
             r.OnSetCellValue = [](TObject*, TEXLReportBand*, int, int, int col, Variant& v) {
                 // Only formulas in column D are spoilt. The first of them stands in the first
                 // detail row, hence "cell D4" in the message.
                 if (col == 4 && v.IsStr() && !v.RawString().empty() && v.RawString()[0] == '=') v = "=SUM(";
             };
         }, "cell D4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        Owner.reset(New<TComponent>(nullptr));
        SetUp();
        c.Setup(*Rep);
        try {
            Save();
            ADD_FAILURE() << "no error";
        } catch (const EEXLReportError& e) {
            // Each message has to name the component as well as the cause, so that a user with
            // several reports knows which one failed.
            EXPECT_NE(e.Message().find("ExlRep"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.Fragment), std::string::npos) << e.Message();
        }
        EXPECT_FALSE(fs::exists(Dir / "out.xlsx"));
    }
    // These values are refused by the setters themselves, before a Show. A range needs a row
    // number at both ends, so "A1:" and "A:A" do not pass.
    EXPECT_THROW(Rep->Bands()->Items(0)->SetBandType(3), EEXLReportError);
    EXPECT_THROW(Rep->Bands()->Items(0)->SetRange("A1:"), EEXLReportError);
    EXPECT_THROW(Rep->Bands()->Items(0)->SetRange("A:A"), EEXLReportError);
    EXPECT_THROW(Rep->Bands()->Add("X", 4, "A1:B1"), EEXLReportError);
}

// A type of its own, unrelated to EEXLReportError, so that a wrapped exception would not pass for
// it.
struct TBoom : Exception {
    using Exception::Exception;
};

TEST_F(ReportTest, HandlerExceptionsTravelOutUnchanged) {
    Rep->OnFormatCell = [](TObject*, TEXLReportBand*, int, int row, int, TWorksheet*, const Variant&) {
        if (row == 5) throw TBoom("stop");
    };
    EXPECT_THROW(Save(), TBoom);
    // The throw comes in the middle of the detail rows. Even then the data set must have its
    // controls enabled again, and no file may appear.
    EXPECT_FALSE(DS->ControlsDisabled());
    EXPECT_FALSE(fs::exists(Dir / "out.xlsx"));
}

TEST_F(ReportTest, AppendsRowsWithoutInserting) {
    int previous = 0;
    Rep->OnSetCellValue = [&](TObject*, TEXLReportBand*, int, int row, int col, Variant&) {
        if (col != 1) return;
        EXPECT_EQ(row, previous + 1);
        // The last row is read before the first value of the new row is written, so it must still
        // be smaller than that row.
        EXPECT_LT(Rep->ResultSheet()->LastRow(), row);  // nothing stands below the row being written
        previous = row;
    };
    Save();
    EXPECT_EQ(previous, 16);
}

TEST_F(ReportTest, DictionaryAndRegistration) {
    TEXLReportFields* d = Rep->Dictionary();
    // Two fields may share a name. The lookup returns the first, and once that is deleted, the
    // second takes its place. FindField answers an unknown name with null, FieldByName with an
    // exception.
    d->Add("DateCaption", "a");
    d->Add("DateCaption", "b");
    EXPECT_EQ(d->FindField("datecaption")->AsString(), "a");
    EXPECT_EQ(d->FindField("nope"), nullptr);
    EXPECT_THROW(d->FieldByName("nope"), EEXLReportError);
    int before = d->Count();
    delete d->FindField("DateCaption");
    EXPECT_EQ(d->Count(), before - 1);
    EXPECT_EQ(d->FindField("DateCaption")->AsString(), "b");
    // the lookup follows renames, Cyrillic names without case, and fields added after a lookup
    TEXLReportField* renamed = d->Add("Итог", "c");
    EXPECT_EQ(d->FindField("иТОГ"), renamed);
    renamed->SetFieldName("Сумма");
    EXPECT_EQ(d->FindField("Итог"), nullptr);
    EXPECT_EQ(d->FindField("СУММА"), renamed);
    // An open update must not delay the lookup: a field added or deleted inside it counts at once.
    d->BeginUpdate();
    TEXLReportField* late = d->Add("Late", "d");
    EXPECT_EQ(d->FindField("late"), late);
    delete late;
    EXPECT_EQ(d->FindField("late"), nullptr);
    d->EndUpdate();
    // of two fields of one name the first in the list is found, also after a move
    TEXLReportField* second = d->Add("DateCaption", "e");
    EXPECT_EQ(d->FindField("DateCaption")->AsString(), "b");
    // Moving "e" to the front makes it the first of its name, so it now hides "b".
    second->SetIndex(0);
    EXPECT_EQ(d->FindField("DateCaption"), second);

    TClass cls = FindClass("TEXLReport");
    // The component is made from its class name and set through a property name, the way a stored
    // form is loaded.
    TOwned<TComponent> made(cls->CreateComponent(nullptr));
    SetPropValue(*made, "TemplSheet", Variant("Sheet"));
    EXPECT_EQ(GetPropValue(*made, "TemplSheet").AsString(), "Sheet");
    EXPECT_NE(GetClass("TEXLReportGroupHeaderBand"), nullptr);
    EXPECT_NE(GetClass("TEXLReportField"), nullptr);
    // setting the template forgets the sheet name
    Rep->SetTemplate("other.xls");
    EXPECT_EQ(Rep->TemplSheet(), "");
    // a freed data set leaves the component
    DS->Free();
    EXPECT_EQ(Rep->DataSet(), nullptr);
}

TEST(EXLReportRange, ParsesAddresses) {
    // The row comes first and the column second, so (12, 2) is B12.
    EXPECT_EQ(EXLReportGetRange(12, 2), "B12");
    EXPECT_EQ(EXLReportGetRange(1, 16384), "XFD1");
    EXPECT_THROW(EXLReportGetRange(0, 1), EEXLReportError);
    EXPECT_EQ(EXLReportGetRangeFirst("A8:K9"), "A8");
    EXPECT_EQ(EXLReportGetRangeLast("A8:K9"), "K9");
    EXPECT_EQ(EXLReportGetRangeFirst("B7"), "B7");
    EXPECT_EQ(EXLReportGetRangeLast("B7"), "B7");
    EXPECT_EQ(EXLReportGetRangeRow("$AB$12"), 12);
    // Letters count in base 26 without case: "ab" is 1 * 26 + 2 = 28. A column may stand alone, as
    // "L" does below, but a row needs letters before its digits.
    EXPECT_EQ(EXLReportGetRangeColumn("ab12"), 28);
    EXPECT_EQ(EXLReportGetRangeColumn("L"), 12);
    for (const char* bad : {"", "12x", "A", "A0"}) EXPECT_THROW(EXLReportGetRangeRow(bad), EEXLReportError) << bad;
    // XFD, column 16384, is the last one, so XFE is already outside the sheet.
    for (const char* bad : {"", "12", "XFE1"}) EXPECT_THROW(EXLReportGetRangeColumn(bad), EEXLReportError) << bad;
}

}  // namespace
