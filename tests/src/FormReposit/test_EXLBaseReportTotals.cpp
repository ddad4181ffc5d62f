/*
 * Tests the blocks of total lines that a report writes for its clients. A TEXLTotalOrderList
 * registers template ranges, notes a block when the build reaches such a row, and then calls
 * OutTotalEvent for the noted blocks in turn; a block that grows moves those after it. Some tests
 * run this whole path and read the saved workbook, others call the list, its blocks or the
 * report's helpers directly. The expected row numbers follow from the template, which has one
 * title row and five rows per client.
 */
#include "TotalsFixture.h"

#include "ComUnits/uEXLMyCellsParser.h"
#include "rtl/SysUtils.h"

#include <algorithm>

namespace {

// A list whose handler filters the service lines to the client of the block, as the acts of sale do.
struct TClientBlocks {
    TEXLTotalOrderList List;
    // The ranges as the handler receives them, already moved, in the order of the calls.
    std::vector<std::string> Ranges;
    // Read when the handler runs, so a test may set it between construction and Save.
    bool AutoFit = false;

    // The handler captures this, so the object must stay where it was built. It filters the
    // service lines before OutTotal, which writes the records left visible and sets Count. The
    // filter stays on after the last block.
    explicit TClientBlocks(TTestTotalsRep* Rep) : List(Rep) {
        List.OutTotalEvent = [this, Rep](TEXLTotalOrderList* Sender, const std::string& TemplRange, int& Count,
                                         const std::string& Range) {
            EXPECT_EQ(TemplRange, "B5:D5");
            Ranges.push_back(Range);
            Variant client;
            const int here = Rep->DS->RecNo();
            // The value belongs to the client the block was noted for; the data set itself may
            // stand elsewhere by now.
            Sender->GetMainDSFieldsValues("CLIENT_ID", client);
            EXPECT_EQ(Rep->DS->RecNo(), here) << "the main data set goes back where it stood";
            Rep->cldsService->SetFilter("client_id=" + VarToStr(client));
            Rep->cldsService->SetFiltered(true);
            Sender->OutTotal(Sender, TemplRange, Range, Count, AutoFit);
        };
        List.AddTemplate("B5:D5", Rep->cldsService);
        List.SetActive(true);
    }
};

// With {3, 0, 2} client 101 takes rows 2 to 8, client 102 rows 9 to 13 and client 103 rows 14 to
// 19. Their blocks begin at rows 5, 12 and 17, and the total stands in row 20.
TEST_F(TotalsTest, EachClientBlockIsWrittenBelowTheRowsAddedAboveIt) {
    const std::vector<std::vector<int>> cases = {{3, 0, 2}, {1}, {2, 2, 2, 2}, {0, 0}, {5, 1, 0, 4}};
    for (const std::vector<int>& services : cases) {
        SCOPED_TRACE(::testing::PrintToString(services));
        // A new module per case, so that records and filter of the case before do not carry over.
        NewReport();
        AddClients(services);
        TClientBlocks blocks(Rep);
        const TXlsxFile book = Save();
        const TXlsxSheet& sheet = book.Sheet("TotalsSheet");
        EXPECT_EQ(Text(sheet, 1, 1), "Acts");
        ASSERT_EQ(blocks.List.Count(), static_cast<int>(services.size()));
        ASSERT_EQ(blocks.Ranges.size(), services.size());
        int row = 2;
        for (size_t i = 0; i < services.size(); ++i) {
            const int client = 101 + static_cast<int>(i), n = services[i];
            SCOPED_TRACE(client);
            EXPECT_EQ(Text(sheet, row, 1), "Client " + std::to_string(client));
            EXPECT_EQ(Text(sheet, row + 2, 1), "Services of");
            // An empty block still takes its template row, so the height is at least 1 while Count
            // stays 0.
            const int first = row + 3, height = std::max(1, n);
            EXPECT_EQ(blocks.Ranges[i], "B" + std::to_string(first) + ":D" + std::to_string(first));
            EXPECT_EQ(blocks.List.Items(static_cast<int>(i))->Count, n);
            for (int k = 0; k < height; ++k) {
                const int r = first + k;
                if (n == 0) {
                    // one copy, filled from no record
                    EXPECT_EQ(Text(sheet, r, 2), "") << r;
                    EXPECT_EQ(Text(sheet, r, 3), "") << r;
                    EXPECT_EQ(Text(sheet, r, 4), "code ") << r;
                    continue;
                }
                EXPECT_EQ(Text(sheet, r, 2), ServiceName(client, k + 1)) << r;
                ASSERT_NE(sheet.Cell(r, 3), nullptr) << r;
                // The amount has to arrive as a number, not as text that looks like one.
                EXPECT_EQ(sheet.Cell(r, 3)->Type, "n") << r;
                EXPECT_DOUBLE_EQ(sheet.Cell(r, 3)->Number(), ServiceAmount(client, k + 1)) << r;
                EXPECT_EQ(Text(sheet, r, 4), "code " + std::to_string(k + 1)) << r;
            }
            const int end = first + height;
            EXPECT_EQ(Text(sheet, end, 1), "end");
            EXPECT_EQ(Text(sheet, end, 2), std::to_string(client));
            row = end + 1;
        }
        EXPECT_EQ(Text(sheet, row, 1), "Total");
    }
}

// With no OutTotalEvent nothing filters the lines, so both clients show all three. Block 0 fills
// rows 5 to 7 and block 1 rows 12 to 14.
TEST_F(TotalsTest, WithoutHandlerEveryBlockTakesTheWholeDataSet) {
    NewReport();
    AddClients({2, 1});
    TEXLTotalOrderList list(Rep);
    list.AddTemplate("B5:D5", Rep->cldsService);
    list.SetActive(true);
    const TXlsxFile book = Save();
    const TXlsxSheet& sheet = book.Sheet("TotalsSheet");
    const char* names[] = {"S101-1", "S101-2", "S102-1"};
    for (int block = 0; block < 2; ++block) {
        EXPECT_EQ(list.Items(block)->Count, 3);
        // rows: title, 5 per client before the block grows, 2 rows added by each block above
        const int first = 5 + block * (5 + 2);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Text(sheet, first + k, 2), names[k]) << block << " " << k;
        EXPECT_EQ(Text(sheet, first + 3, 1), "end") << block;
    }
}

// The handler writes nothing and just reports a count, by which the list moves the later blocks.
// Counts of 3, 0 and 1 add 2, 0 and 0 rows, because a block's first row is in the template
// already.
TEST_F(TotalsTest, AHandlerThatSetsTheCountMovesTheFollowingBlocks) {
    NewReport();
    AddClients({1, 1, 1});
    TEXLTotalOrderList list(Rep);
    const int counts[] = {3, 0, 1};
    std::vector<std::string> ranges;
    list.OutTotalEvent = [&](TEXLTotalOrderList*, const std::string&, int& Count, const std::string& Range) {
        // The number of ranges noted so far is the index of this block, so the count is read
        // before the range is added.
        Count = counts[ranges.size()];
        ranges.push_back(Range);
    };
    list.AddTemplate("B5:D5", Rep->cldsService);
    list.SetActive(true);
    Save();
    // noted at rows 5, 10 and 15; the first block counts 3 rows, so the others stand 2 rows lower
    EXPECT_EQ(ranges, (std::vector<std::string>{"B5:D5", "B12:D12", "B17:D17"}));
    const int offsets[] = {0, 2, 2};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Items(i)->Offset, offsets[i]) << i;
    // After the build the list still points at the last block it handled.
    EXPECT_EQ(list.CurrentInserting(), list.Items(2));
}

// The base label is the label of the line with key 1, here Fuel. Lines are matched by that label
// and not by their key, so the third line, with key 7, takes the cost format of three digits too,
// while Wash takes the amount format of two. The lines of client 102 have no key 1, and its amount
// gets no number format.
TEST_F(TotalsTest, TheBaseServiceLabelTakesTheCostFormat) {
    NewReport();
    Rep->DigitsAmount = 2;
    Rep->DigitsCost = 3;
    Rep->DS->AppendRecord({101, "Client 101", "note"});
    Rep->DS->AppendRecord({102, "Client 102", "note"});
    // client 101 has the base service (key 1), also on a second line; client 102 has none
    Rep->cldsService->AppendRecord({101, "Fuel", 1, 10.5});
    Rep->cldsService->AppendRecord({101, "Wash", 5, 3.25});
    Rep->cldsService->AppendRecord({101, "Fuel", 7, 1.0});
    Rep->cldsService->AppendRecord({102, "Wash", 5, 2.0});
    TClientBlocks blocks(Rep);
    const TXlsxFile book = Save();
    const TXlsxSheet& sheet = book.Sheet("TotalsSheet");
    struct TLine {
        int Row;
        const char* Label;
        const char* Format;
    };
    // Client 101 fills rows 5 to 7, so the block of client 102 starts two rows lower than it would
    // with one line, at 12.
    const TLine lines[] = {{5, "Fuel", "#,##0.000"}, {6, "Wash", "#,##0.00"}, {7, "Fuel", "#,##0.000"},
                           {12, "Wash", "General"}};
    for (const TLine& l : lines) {
        SCOPED_TRACE(l.Row);
        EXPECT_EQ(Text(sheet, l.Row, 2), l.Label);
        ASSERT_NE(sheet.Cell(l.Row, 3), nullptr);
        EXPECT_EQ(book.Format(*sheet.Cell(l.Row, 3)).NumberFormat, l.Format);
    }
}

// The top of the block takes the style of the template's left edge and the bottom that of its
// right edge: weight 2 reads back as medium, weight 3 as thick. Three lines fill rows 5 to 7,
// which makes row 6 the inner row.
TEST_F(TotalsTest, TheBlockTakesTheTemplateEdgesAndFitsItsRowsOnRequest) {
    for (bool autoFit : {false, true}) {
        SCOPED_TRACE(autoFit);
        NewReport();
        AddClients({3});
        TClientBlocks blocks(Rep);
        blocks.AutoFit = autoFit;
        const TXlsxFile book = Save();
        const TXlsxSheet& sheet = book.Sheet("TotalsSheet");
        for (int col = 2; col <= 4; ++col) {
            ASSERT_NE(sheet.Cell(5, col), nullptr) << col;
            ASSERT_NE(sheet.Cell(7, col), nullptr) << col;
            EXPECT_EQ(book.Format(*sheet.Cell(5, col)).Top.Style, "medium") << col;
            EXPECT_EQ(book.Format(*sheet.Cell(7, col)).Bottom.Style, "thick") << col;
        }
        ASSERT_NE(sheet.Cell(6, 2), nullptr);
        EXPECT_EQ(book.Format(*sheet.Cell(6, 2)).Top.Style, "") << "inner rows keep the template's edges";
        for (int row = 5; row <= 7; ++row) {
            auto it = sheet.Rows.find(row);
            // Auto-fit drops the template's fixed height of 30; without it the added rows get that
            // height as well.
            const bool templateHeight = it != sheet.Rows.end() && it->second.CustomHeight && it->second.Height == 30;
            EXPECT_EQ(templateHeight, !autoFit) << row;
        }
    }
}

// Calls the report's handlers by hand instead of building. Activation puts the list's handlers in
// front of those already set and passes the calls on, so activating twice must not stack them:
// three cells have to count three.
TEST_F(TotalsTest, ActivationHooksOnceAndGivesTheHandlersBack) {
    NewReport();
    AddClients({1});
    int cells = 0, builds = 0;
    Rep->EXLRep->OnSetCellValue = [&](TObject*, TEXLReportBand*, int, int, int, Variant&) { ++cells; };
    Rep->EXLRep->OnAfterBuild = [&](TObject*, TWorksheet*, int, int) { ++builds; };
    Variant value;
    // Looks the handler up at the moment of the call, so it reaches whichever one is in place
    // then.
    auto cell = [&](int TemplateRow, int ReportRow, int Column) {
        Rep->EXLRep->OnSetCellValue(Rep->EXLRep, nullptr, TemplateRow, ReportRow, Column, value);
    };
    {
        TEXLTotalOrderList list(Rep);
        list.AddTemplate("B5:D6", Rep->cldsService);
        EXPECT_FALSE(list.Active());
        list.SetActive(true);
        list.SetActive(true);
        EXPECT_TRUE(list.Active());
        cell(5, 12, 1);
        cell(5, 12, 2);  // only the first column notes a block
        cell(4, 11, 1);  // not a registered template row
        EXPECT_EQ(cells, 3) << "the saved handler runs once per cell";
        ASSERT_EQ(list.Count(), 1);
        const TInserting* block = list.Items(0);
        // The template range B5:D6 is two rows high, so a block noted at report row 12 covers rows
        // 12 and 13.
        EXPECT_EQ(block->Row, 12);
        EXPECT_EQ(block->Height, 2);
        EXPECT_EQ(block->GetRange(), "B12:D13");
        // While inactive the list notes nothing: the saved counter still runs, and the block noted
        // before stays.
        list.SetActive(false);
        cell(5, 20, 1);
        EXPECT_EQ(cells, 4);
        EXPECT_EQ(list.Count(), 1);
        Rep->EXLRep->OnAfterBuild(Rep->EXLRep, nullptr, 0, 0);
        EXPECT_EQ(builds, 1);
        list.SetActive(true);
    }
    // freed while active, the list gave the handlers back
    cell(5, 30, 1);
    EXPECT_EQ(cells, 5);
}

// Template ranges are compared without regard to case, so b5:d5 is a duplicate, while B5:C5 in the
// same row is a template of its own. The refused range is not kept, which leaves two.
TEST_F(TotalsTest, BlocksAndTemplatesFailClearly) {
    NewReport();
    TEXLTotalOrderList list(Rep);
    list.AddTemplate("B5:D5", Rep->cldsService);
    EXPECT_THROW(list.AddTemplate("b5:d5", Rep->cldsService), EStringListError);
    list.AddTemplate("B5:C5", Rep->cdsLines);  // same row, another range
    EXPECT_EQ(list.Templates().Count(), 2);

    TInsertingOrderList other;
    // A block of another list: the list under test finds no index for it, hence the -1 in the
    // messages.
    TInserting* stranger = other.Add("A1:B1");
    // The last two calls need a current block, and without a build there is none. OutTotal
    // therefore fails in GetDSOfInserting, which is the method its message names.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { list.GetDSOfInserting(stranger); }, "TEXLTotalOrderList.GetDSOfInserting: vInd = -1"},
        {[&] { list.GetTemplRangeOfInserting(stranger); }, "TEXLTotalOrderList.GetTemplRangeOfInserting: vInd = -1"},
        {[&] { list.GetFieldsOfInserting(stranger); }, "TEXLTotalOrderList.GetFieldsOfInserting: vInd = -1"},
        {[&] {
             int count = 0;
             list.OutTotal(&list, "B5:D5", "B5:D5", count, false);
         },
         "TEXLTotalOrderList.GetDSOfInserting: vInd = -1"},
        {[&] {
             Variant v;
             list.GetMainDSFieldsValues("CLIENT_ID", v);
         },
         "TEXLTotalOrderList.GetMainDSFieldsValues: FCurrentInserting = nil\r\n"
         "function GetFieldsValues is necessary to use in \"OutTotalEvent\""},
    };
    for (const auto& [call, message] : cases) {
        SCOPED_TRACE(message);
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
    EXPECT_ANY_THROW(list.AddTemplate("no range", Rep->cldsService));
    EXPECT_ANY_THROW(other.Add("nothing"));
    EXPECT_EQ(other.Count(), 1) << "a block that cannot take its range is not kept";
}

// A count of n adds n - 1 times the template's height, and counts of 0 or less add nothing: b5:d7
// is three rows high, so a count of 3 adds 6. Column names come out in upper case, and Offset
// moves the range that GetRange returns, from B33:G33 to B37:G37 for 4.
TEST_F(TotalsTest, BlockArithmetic) {
    struct TCase {
        const char* Range;
        const char* Col1;
        const char* Col2;
        int Row, Height;
        int Offset;
        const char* Moved;
    };
    const TCase cases[] = {
        {"B33:G33", "B", "G", 33, 1, 4, "B37:G37"},
        {"b5:d7", "B", "D", 5, 3, 0, "B5:D7"},
        {"AA10:AB11", "AA", "AB", 10, 2, 10, "AA20:AB21"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Range);
        TInsertingOrderList list;
        TInserting* block = list.Add(c.Range);
        EXPECT_EQ(block->Col1, c.Col1);
        EXPECT_EQ(block->Col2, c.Col2);
        EXPECT_EQ(block->Row, c.Row);
        EXPECT_EQ(block->Height, c.Height);
        EXPECT_EQ(block->Count, 0);
        block->Offset = c.Offset;
        EXPECT_EQ(block->GetRange(), c.Moved);
        const std::pair<int, int> added[] = {{0, 0}, {1, 0}, {3, 2 * c.Height}, {-2, 0}};
        for (const auto& [count, rows] : added) {
            block->Count = count;
            EXPECT_EQ(block->AddedRows(), rows) << count;
        }
    }
    // the running offset: every block is moved by the rows of the blocks before it
    TInsertingOrderList list;
    const int counts[] = {3, 0, 2, 1};
    for (const char* range : {"A2:C3", "A10:C10", "A12:C12", "A20:C20"}) list.Add(range);
    for (int i = 0; i < list.Count(); ++i) {
        // The index is captured by value, as the callbacks run later, inside Recalc.
        list.Items(i)->OnCount = [&counts, i](TInserting*, int& Count) { Count = counts[i]; };
    }
    list.Recalc();
    // A2:C3 is two rows high, so its count of 3 adds 4. The count of 0 adds nothing and the count
    // of 2 on A12:C12 adds 1. The last block's own count moves nothing.
    const int offsets[] = {0, 4, 4, 5};
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Items(i)->Offset, offsets[i]) << i;
}

// Names are split at semicolons, trimmed and matched without regard to case; nil keeps its place
// with an unassigned value. Several names give an array, one name a plain value. An unknown name
// raises an error instead of being left out.
TEST_F(TotalsTest, FieldsValuesByName) {
    NewReport();
    AddClients({0});
    struct TCase {
        const char* Names;
        std::vector<std::string> Texts;  // one text: a single value
        std::vector<bool> Unassigned;
    };
    const TCase cases[] = {
        {"CLIENT_ID;nil;CLIENT_NAME", {"101", "", "Client 101"}, {false, true, false}},
        {" client_name ; NOTE ", {"Client 101", "note"}, {false, false}},
        {"CLIENT_NAME", {"Client 101"}, {false}},
        {"NIL", {""}, {true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Names);
        Variant values;
        Rep->GetFieldsValues(Rep->DS, c.Names, values);
        if (std::string(c.Names).find(';') == std::string::npos) {
            ASSERT_FALSE(values.IsArray());
            // An unassigned value and an empty text both turn into an empty string below, so
            // IsEmpty has to tell them apart.
            EXPECT_EQ(values.IsEmpty(), c.Unassigned[0]);
            EXPECT_EQ(VarToStr(values), c.Texts[0]);
            continue;
        }
        ASSERT_TRUE(values.IsArray());
        ASSERT_EQ(values.ArrayCount(), static_cast<int>(c.Texts.size()));
        for (int i = 0; i < values.ArrayCount(); ++i) {
            EXPECT_EQ(values[i].IsEmpty(), c.Unassigned[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(VarToStr(values[i]), c.Texts[static_cast<size_t>(i)]) << i;
        }
    }
    Variant values;
    EXPECT_THROW(Rep->GetFieldsValues(Rep->DS, "CLIENT_ID;MISSING", values), EDatabaseError);
}

// The key label is the label of the record whose key is 1, wherever it stands: Fuel in the second
// record of the first case. It is empty without a key field, without records or when no key is 1.
// CURRENCY_NAME goes before NAME where both exist, and a key name may come back in another case
// than the field was defined in.
TEST_F(TotalsTest, LabelKeyAndValueFieldsOfTotalsDataSets) {
    NewReport();
    struct TCase {
        std::vector<std::pair<const char*, TFieldType>> Fields;
        std::vector<std::vector<Variant>> Records;
        const char* Label;
        const char* Key;
        const char* Value;
        const char* KeyLabel;
    };
    const TCase cases[] = {
        {{{"SERVICE", ftString}, {"SERVICE_ID", ftInteger}, {"AMOUNT", ftFloat}},
         {{"Wash", 5, 1.0}, {"Fuel", 1, 2.0}},
         "SERVICE", "SERVICE_ID", "AMOUNT", "Fuel"},
        {{{"NAME", ftString}, {"ID", ftFloat}}, {{"a", 2.0}, {"b", 1.0}}, "NAME", "ID", "", "b"},
        {{{"ID_ACCOUNT", ftInteger}, {"CURRENCY_NAME", ftString}, {"NAME", ftString}},
         {{1, "RUB", "n"}},
         "CURRENCY_NAME", "id_account", "", "RUB"},
        {{{"SERVICE", ftString}, {"AMOUNT", ftFloat}}, {{"Fuel", 1.0}}, "SERVICE", "", "AMOUNT", ""},
        {{{"SERVICE_NAME", ftString}, {"ID_SERVICE", ftInteger}}, {{"Wash", 2}}, "SERVICE_NAME", "ID_SERVICE", "", ""},
        {{{"SERVICE_NAME", ftString}, {"ID_SERVICE", ftInteger}}, {}, "SERVICE_NAME", "ID_SERVICE", "", ""},
        {{{"X", ftString}}, {{"x"}}, "", "", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label + std::string("/") + c.Key);
        // Made without an owner, so TOwned frees the data set at the end of the case.
        TOwned<TClientDataSet> ds{New<TClientDataSet>(nullptr)};
        for (const auto& [name, type] : c.Fields) ds->FieldDefs()->Add(name, type, type == ftString ? 20 : 0);
        ds->CreateDataSet();
        for (const auto& record : c.Records) ds->AppendRecord(record);
        ds->First();
        EXPECT_EQ(Rep->GetTotalLabelField(ds.get()), c.Label);
        EXPECT_EQ(Rep->GetTotalKeyField(ds.get()), c.Key);
        EXPECT_EQ(Rep->GetTotalValueField(ds.get()), c.Value);
        EXPECT_EQ(Rep->GetFirstKeyLabel(ds.get()), c.KeyLabel);
        // A data set without records reports -1. With records, the search for key 1 must end where
        // it began, on the first.
        EXPECT_EQ(ds->RecNo(), c.Records.empty() ? -1 : 1) << "the position stays";
    }
}

// A record gets a copy of both template rows: three lines fill rows 8 to 13 and row 14 is empty.
// With no lines one copy stays, with its fixed texts and blank field cells.
TEST_F(TotalsTest, ATemplateOfTwoRowsGetsTwoRowsPerRecord) {
    struct TCase {
        std::vector<std::pair<const char*, double>> Lines;
    };
    const TCase cases[] = {{{{"a", 1.5}, {"b", 2.5}, {"c", 3.5}}}, {{}}, {{{"only", 7.0}}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Lines.size());
        NewReport();
        AddClients({0});
        // Appending leaves the data set on its last line, yet the copies are expected from the
        // first, so OutTotals has to go through the set from the beginning.
        for (const auto& [name, value] : c.Lines) Rep->cdsLines->AppendRecord({name, value});
        int first = 0;
        // Runs inside Save, so first has its value once Save returns. The report row is looked up
        // because the client rows above decide where template row 8 ends up.
        Rep->AfterBuild = [&](TTestTotalsRep& r) {
            first = r.GetRowInReport(8, r.GetBandOfType(7, 1), 1);
            // no label or key field: OutTotals writes the lines without number formats
            r.OutTotals(r.cdsLines, "B" + std::to_string(first) + ":C" + std::to_string(first + 1), false);
        };
        const TXlsxFile book = Save();
        const TXlsxSheet& sheet = book.Sheet("TotalsSheet");
        ASSERT_EQ(first, 8) << "title, one client of five rows, the summary's first row";
        const size_t copies = std::max<size_t>(1, c.Lines.size());
        for (size_t k = 0; k < copies; ++k) {
            const int r = first + 2 * static_cast<int>(k);
            const std::string name = c.Lines.empty() ? "" : c.Lines[k].first;
            EXPECT_EQ(Text(sheet, r, 2), name) << r;
            EXPECT_EQ(Text(sheet, r, 3), "first") << r;
            EXPECT_EQ(Text(sheet, r + 1, 2), "second") << r;
            if (c.Lines.empty()) {
                EXPECT_EQ(Text(sheet, r + 1, 3), "") << r;
            } else {
                ASSERT_NE(sheet.Cell(r + 1, 3), nullptr) << r;
                EXPECT_DOUBLE_EQ(sheet.Cell(r + 1, 3)->Number(), c.Lines[k].second) << r;
                EXPECT_EQ(book.Format(*sheet.Cell(r + 1, 3)).NumberFormat, "General") << r;
            }
        }
        EXPECT_EQ(sheet.Cell(first + 2 * static_cast<int>(copies), 2), nullptr) << "nothing is left below";
    }
}

// The calls run in AfterBuild, where the result sheet exists, and their errors are collected for
// checking after Save. Save also expects a result of 1 and no message box, so the refused calls
// must leave the build intact.
TEST_F(TotalsTest, BadRangesAndMismatchedParsersFailWithoutTouchingTheSheet) {
    NewReport();
    AddClients({0});
    std::vector<std::string> errors;
    Rep->AfterBuild = [&](TTestTotalsRep& r) {
        // Compared again after the calls, to show that no rows were added before the checks
        // failed.
        const int rows = r.EXLReport->ResultSheet()->LastRow();
        for (const char* range : {"8:8", "B8:C8,B9:C9", "not a range"}) {
            try {
                r.OutDataSetToRange(r.cdsLines, range, false);
                errors.push_back(std::string("no error for ") + range);
            } catch (const Exception& e) {
                errors.push_back(e.Message());
            }
        }
        TMyCellsParser parser;
        // One item against the two columns of B1:C1.
        parser.AddItem(&r, "x");
        try {
            r.SetCellsOfParser("B1:C1", &parser);
        } catch (const EAssertionFailed& e) {
            errors.push_back(e.Message());
        }
        EXPECT_EQ(r.EXLReport->ResultSheet()->LastRow(), rows);
    };
    Save();
    // Three ranges and one parser make four errors; if one is missing the test stops here, before
    // the texts are read by index.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "TEXLBaseReportDM.OutDataSetToRange: \"8:8\" is not one block of cells");
    EXPECT_EQ(errors[1], "TEXLBaseReportDM.OutDataSetToRange: \"B8:C8,B9:C9\" is not one block of cells");
    // Here the test looks for the refused range inside the message and leaves the rest of the
    // wording open.
    EXPECT_NE(errors[2].find("not a range"), std::string::npos) << errors[2];
    EXPECT_EQ(errors[3],
              "TEXLBaseReportDM.SetCellsOfParser: CellsCount in ARange and ItemCount in ACellsParser is not equally\r\n"
              "ARange = B1:C1 Columns.Count = 2\r\nACellsParser.ColumnsCount = 1\r\n");
}

}  // namespace
