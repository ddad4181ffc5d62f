/*
 * Runs the grid tools for sorting, filtering, finding, marking and reporting, with scripted
 * answers in place of an operator, and checks the state of the data set afterwards. Answer and
 * Cancel queue what is to happen in the coming dialogs, so they must be called before the tool and
 * in the order in which its dialogs appear. One fixture works on a query against the demo
 * database, the other on five rows in memory. The parsers for sort orders and filter lines are
 * also tested directly, without dialogs.
 */
#include "libs/DedErarUzavGrid.h"
#include "platform/libs/DemoSessionFixture.h"

#include "oracle/Ora.h"
#include "vcl/DBClient.h"
#include "win/MessageSink.h"
#include "win/Printing.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The operator fills the next dialog of class D and presses OK (or Cancel).
template <class D>
void Answer(TScriptedMessageSink& Sink, std::function<void(D&)> Fill, bool Ok = true) {
    // Fill and Ok are captured by value, because the responder runs later, when the tool opens its
    // dialog. An empty Fill just presses the button. A dialog of another class throws, so a wrong
    // order of answers does not go unnoticed.
    Sink.ModalResponders.push_back([Fill, Ok](TObject* Form) {
        auto* dlg = dynamic_cast<D*>(Form);
        if (dlg == nullptr) throw EInvalidOperation("another dialog than expected");
        if (Fill) Fill(*dlg);
        (Ok ? dlg->btnOk() : dlg->btnCancel())->OperatorClick();
    });
}

// Nobody works on the next dialog: it is cancelled.
void Cancel(TScriptedMessageSink& Sink) {
    // Works on TForm and not on one dialog class, so it fits whichever dialog comes up.
    Sink.ModalResponders.push_back([](TObject* Form) { static_cast<TForm*>(Form)->SetModalResult(mrCancel); });
}

// Services of the demo database behind the sort macros.
class GridToolsOnQuery : public DemoSessionTest {
protected:
    void SetUp() override {
        // Has to come first, as the query below is tied to the Session it opens.
        DemoSessionTest::SetUp();
        Query.reset(New<TOraQuery>(nullptr));
        Query->SetName("Q_Service");
        Query->SetSession(Session.get());
        // With the three macros set, the text ends in "FROM KV.V_SERVICE ORDER BY ID". The sort
        // fields have a macro of their own, so a sort can replace them and leave the rest alone.
        Query->SQL()->SetText("SELECT ID, NAME, SNAME, VAT_RATE FROM &Shema.V_SERVICE\n&ORDER &FIELD");
        Query->MacroByName("Shema")->SetValue("KV");
        Query->MacroByName("ORDER")->SetValue("ORDER BY");
        Query->MacroByName("FIELD")->SetValue("ID");
        Query->Open();
    }
    void TearDown() override {
        // The query uses the session, so it goes before the base class releases it.
        Query.reset();
        DemoSessionTest::TearDown();
    }
    // Walks the whole result, so the query stands at its end afterwards.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (Query->First(); !Query->Eof(); Query->Next()) ids.push_back(Query->FieldByName("ID")->AsInteger());
        return ids;
    }
    // Queues one filter dialog in which the old lines are replaced by Lines and OK is pressed.
    void Conditions(const std::vector<std::string>& Lines) {
        Answer<TGridFilterDlg>(Sink, [Lines](TGridFilterDlg& d) {
            d.mmConditions()->Lines()->Clear();
            for (const std::string& l : Lines) d.mmConditions()->Lines()->Add(l);
        });
    }
    TScriptedMessageSink Sink;
    // Declared after Sink, so it is destroyed first and does not outlive the sink it refers to.
    TMessageSinkScope SinkScope{Sink};
    TOwned<TOraQuery> Query;
};

TEST_F(GridToolsOnQuery, SortRebuildsTheOrderFromTheChosenFields) {
    std::string shown;
    Answer<TGridSortDlg>(Sink, [&](TGridSortDlg& d) {
        shown = d.edOrder()->Text();
        EXPECT_EQ(d.lbFields()->Items()->Count(), 4);
        d.edOrder()->SetText("vat_rate desc, ID");
    });
    GridToolsSort(Query.get(), "Услуги");
    EXPECT_EQ(shown, "ID");
    EXPECT_EQ(Sink.ModalForms.at(0).FormName, "GridSortDlg");
    // The typed vat_rate comes out in the field's own spelling. That is the work of the sort tool:
    // the parser by itself keeps the typed case, as the GridToolsOrders test shows.
    EXPECT_EQ(Query->MacroByName("FIELD")->Value(), "VAT_RATE DESC,ID");
    ASSERT_TRUE(Query->Active());
    EXPECT_EQ(Ids().front(), 2);  // VAT 20 first, by ID
    EXPECT_EQ(Ids().back(), 1);   // no VAT last
}

TEST_F(GridToolsOnQuery, SortRefusesWhatIsNoOrderOfItsFieldsAndACancelChangesNothing) {
    // One call uses up all three answers: a refused order does not end the sort, so the cancel is
    // needed to get out.
    Answer<TGridSortDlg>(Sink, [](TGridSortDlg& d) { d.edOrder()->SetText("ID; DROP TABLE x"); });
    Answer<TGridSortDlg>(Sink, [](TGridSortDlg& d) { d.edOrder()->SetText("MEASUREMENT"); });
    Answer<TGridSortDlg>(Sink, nullptr, false);
    GridToolsSort(Query.get(), "h");
    EXPECT_EQ(Sink.ModalForms.size(), 3u);
    EXPECT_EQ(Sink.Boxes.size(), 2u);  // both refusals told the operator
    EXPECT_EQ(Query->MacroByName("FIELD")->Value(), "ID");
    EXPECT_TRUE(Sink.Failures.empty());
}

TEST_F(GridToolsOnQuery, FilterBindsTheValuesAndClearsToTheNeutralText) {
    int mode = 0;
    Conditions({"NAME CONTAINS Аи-9", "ID < 4"});
    GridToolsFilter(mode, Query.get(), "Услуги");
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
    // Field names go into the SQL in quotes, while the values are replaced by parameters numbered
    // in line order.
    EXPECT_EQ(Query->FilterSQL(), "((\"NAME\" LIKE :GRIDTOOLS_FILTER_1 ESCAPE '\\') AND (\"ID\" < :GRIDTOOLS_FILTER_2))");
    ASSERT_EQ(GridToolsFilterConditions(Query.get()).size(), 2u);

    // The values survive a change of the query's text.
    Query->Close();
    // The macros get their values again after the text is replaced, before Open needs them. The
    // filter is not set again, yet the same two rows come back.
    Query->SQL()->SetText(Query->SQL()->Text());
    Query->MacroByName("Shema")->SetValue("KV");
    Query->MacroByName("ORDER")->SetValue("ORDER BY");
    Query->MacroByName("FIELD")->SetValue("ID");
    Query->Open();
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));

    std::vector<std::string> shown;
    Answer<TGridFilterDlg>(Sink, [&](TGridFilterDlg& d) {
        shown = d.mmConditions()->Lines()->ToVector();
        d.mmConditions()->Lines()->Clear();
    });
    GridToolsFilter(mode, Query.get(), "Услуги");
    EXPECT_EQ(shown, (std::vector<std::string>{"NAME CONTAINS Аи-9", "ID < 4"}));
    EXPECT_EQ(mode, 0);
    // A cleared filter leaves this neutral text, not the empty string of a query that was never
    // filtered.
    EXPECT_EQ(Query->FilterSQL(), kGridToolsNoFilter);
    EXPECT_EQ(Ids().size(), 13u);
}

TEST_F(GridToolsOnQuery, FilterTextsAreValuesNeverSql) {
    int mode = 0;
    // If the quotes reached the SQL, the OR would let every row through. As a plain value the text
    // matches no row.
    Conditions({"SNAME = x' OR '1'='1"});
    GridToolsFilter(mode, Query.get(), "h");
    EXPECT_EQ(mode, 1);
    EXPECT_TRUE(Query->IsEmpty());
    // As a wildcard the percent sign would match any name. The empty result shows that it is
    // looked for literally.
    Conditions({"NAME CONTAINS %"});
    GridToolsFilter(mode, Query.get(), "h");
    EXPECT_TRUE(Query->IsEmpty());
}

TEST_F(GridToolsOnQuery, FilterLinesThatCannotBeAppliedAreRefusedInTheDialog) {
    int mode = 0;
    // Each line fails for a different reason: text for a numeric field, a field that is not on
    // offer, and an unknown operator. Each refusal shows one box, and the cancel at the end leaves
    // the query unfiltered.
    Conditions({"ID = два"});
    Conditions({"MEASUREMENT = л"});  // a field that is not offered
    Conditions({"ID ~ 1"});
    Answer<TGridFilterDlg>(Sink, nullptr, false);
    GridToolsFilter(mode, Query.get(), "h");
    EXPECT_EQ(Sink.Boxes.size(), 3u);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(Query->FilterSQL(), "");
    EXPECT_EQ(Ids().size(), 13u);
}

TEST_F(GridToolsOnQuery, FindGoesToTheFirstMatchAndReportsAMiss) {
    int index = 0;
    Answer<TGridFindDlg>(Sink, [](TGridFindDlg& d) {
        // The field box starts on the index passed in, and the index chosen by the operator is
        // handed back through the same variable.
        EXPECT_EQ(d.cbField()->ItemIndex(), 0);
        d.cbField()->SetItemIndex(1);
        d.edText()->SetText("дизель");
    });
    GridToolsFind(Query.get(), "Услуги", index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Query->FieldByName("ID")->AsInteger(), 5);
    Answer<TGridFindDlg>(Sink, [](TGridFindDlg& d) {
        d.cbField()->SetItemIndex(2);
        d.edText()->SetText("NOPE");
    });
    GridToolsFind(Query.get(), "Услуги", index);
    // The chosen field is kept even when nothing is found, while the row stays on the earlier
    // match.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Query->FieldByName("ID")->AsInteger(), 5);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Caption, "Услуги");
}

TEST(GridToolsWithoutAnOperator, EveryDialogIsCancelled) {
    TOwned<TClientDataSet> ds(New<TClientDataSet>(nullptr));
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->CreateDataSet();
    ds->AppendRecord({1});
    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    Cancel(sink);
    Cancel(sink);
    // The mode starts at 2, so the 0 below shows that a cancelled filter dialog writes it and does
    // not just leave it alone.
    int index = 0, mode = 2;
    GridToolsFind(ds.get(), "h", index);
    GridToolsFilter(mode, ds.get(), "h");
    EXPECT_EQ(mode, 0);
    EXPECT_FALSE(ds->Filtered());
}

TEST(GridToolsOrders, ParseOnlyFieldNamesAndDirections) {
    struct Case {
        const char* text;
        bool ok;
        const char* rebuilt;
    } cases[] = {
        {"NAME DESC,ID", true, "NAME DESC,ID"}, {" name  desc , id asc ", true, "name DESC,id"},
        {"", true, ""},                         {"ID;DELETE", false, ""},
        {"ID DESC DESC", false, ""},            {"1", false, ""},
        {"NAME COLLATE NOCASE", false, ""},     {"ID,", false, ""},
    };
    // An empty order is valid and has no keys, but a trailing comma, a doubled direction or a
    // column number is refused. ASC is the default and disappears: " name  desc , id asc " comes
    // back as "name DESC,id".
    for (const Case& c : cases) {
        std::vector<TGridSortKey> keys;
        EXPECT_EQ(ParseGridSortOrder(c.text, keys), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(GridSortOrderText(keys), c.rebuilt) << c.text;
        }
    }
}

TEST(GridToolsFilterLines, ReadBackWhatTheyWrite) {
    TGridFilterCondition c;
    // Blanks around the line are dropped and the operator may be in any case. The value is the
    // rest of the line, inner blanks and quotes included.
    ASSERT_TRUE(ParseGridFilterLine("  NAME contains ООО \"Ромашка\" ", c));
    EXPECT_EQ(c.FieldName, "NAME");
    EXPECT_EQ(c.Op, TGridFilterOp::Contains);
    EXPECT_EQ(c.Value, "ООО \"Ромашка\"");
    EXPECT_EQ(GridFilterLine(c), "NAME CONTAINS ООО \"Ромашка\"");
    // Refused are a missing operator, an unsupported one, a name that starts with a digit and a
    // name with a dot.
    for (const char* bad : {"NAME", "NAME LIKE x", "1X = 2", "N.A = 1"}) EXPECT_FALSE(ParseGridFilterLine(bad, c)) << bad;
    // A missing value is accepted and read as empty text.
    ASSERT_TRUE(ParseGridFilterLine("ID >=", c));
    EXPECT_EQ(c.Value, "");
}

// Marks, a predicate filter and the report on a client data set.
class GridToolsOnClientData : public ::testing::Test {
protected:
    void SetUp() override {
        Data.reset(New<TClientDataSet>(nullptr));
        Data->FieldDefs()->Add("ID", ftInteger);
        Data->FieldDefs()->Add("NAME", ftString, 40);
        Data->FieldDefs()->Add("RCHECK", ftString, 1);
        Data->CreateDataSet();
        for (int i = 1; i <= 5; ++i) Data->AppendRecord({i, "Клиент " + std::to_string(i), i % 2 ? "+" : "-"});
        // Odd rows are marked, so the marks read "+-+-+". The cursor is left on the row with ID 2,
        // which lets a test see whether a tool returns to where it began.
        Data->First();
        Data->Next();
        Marker.IsMarked = [](TField* f) { return f->AsString() == "+"; };
        Marker.SetMarked = [this](TField* f, bool m) {
            ++Writes;
            // Each change is posted at once, so a filter on the mark can hide the row while the
            // marking is still under way.
            f->DataSet()->Edit();
            f->SetAsString(m ? "+" : "-");
            f->DataSet()->Post();
        };
    }
    std::string Marks() {
        std::string s;
        // The bookmark brings the cursor back, so reading the marks does not spoil a later check
        // of the position.
        TBookmark b = Data->GetBookmark();
        for (Data->First(); !Data->Eof(); Data->Next()) s += Data->FieldByName("RCHECK")->AsString();
        Data->GotoBookmark(b);
        return s;
    }
    TOwned<TClientDataSet> Data;
    TRowMarker Marker;
    int Writes = 0;
};

TEST_F(GridToolsOnClientData, MarkingKindsGoThroughTheMarkerAndKeepThePosition) {
    // The cases build on one another, so their order matters. Kind 3 inverts: "+-+-+" becomes
    // "-+-+-" and then turns back. Kind 0 marks all rows and kind 1 clears them.
    struct Case {
        int kind;
        const char* marks;
    } cases[] = {{3, "-+-+-"}, {3, "+-+-+"}, {0, "+++++"}, {1, "-----"}};
    for (const Case& c : cases) {
        Writes = 0;
        int afterAll = 0;
        GridToolsMarkRows(Data.get(), c.kind, "RCHECK", Marker, {}, [&](TDataSet*) { ++afterAll; });
        EXPECT_EQ(Marks(), c.marks) << c.kind;
        // The marker is called for all five rows, even those that already have the wanted mark,
        // and the closing callback runs once per call, not once per row.
        EXPECT_EQ(Writes, 5);
        EXPECT_EQ(afterAll, 1);
        EXPECT_EQ(Data->FieldByName("ID")->AsInteger(), 2);
        EXPECT_FALSE(Data->ControlsDisabled());
    }
    // Kind 2 is not accepted here, and a mark field that does not exist raises a database error.
    EXPECT_THROW(GridToolsMarkRows(Data.get(), 2, "RCHECK", Marker), EInvalidOperation);
    EXPECT_THROW(GridToolsMarkRows(Data.get(), 0, "MARK", Marker), EDatabaseError);
}

TEST_F(GridToolsOnClientData, MarkingVisitsRowsThatAFilterHidesOnceMarked) {
    // Rows 1, 3 and 5 pass the filter, and each one drops out of view as soon as its mark is
    // cleared. A loop that simply moved on to the next row could skip some; three writes show that
    // none was missed.
    Data->SetFilter("RCHECK='+'");
    Data->SetFiltered(true);
    GridToolsMarkRows(Data.get(), 1, "RCHECK", Marker);
    EXPECT_EQ(Writes, 3);
    EXPECT_TRUE(Data->IsEmpty());
}

TEST_F(GridToolsOnClientData, APredicateFilterOnOtherDataSets) {
    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    int mode = 2;
    // Of the IDs 1 to 5 this leaves 4 and 5. The next condition replaces it and fits only the name
    // that ends in 5, and no conditions at all bring back the five rows.
    Answer<TGridFilterDlg>(sink, [](TGridFilterDlg& d) { d.mmConditions()->Lines()->Add("ID >= 4"); });
    GridToolsFilter(mode, Data.get(), "Клиенты");
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(Data->RecordCount(), 2);
    Answer<TGridFilterDlg>(sink, [](TGridFilterDlg& d) {
        d.mmConditions()->Lines()->Clear();
        d.mmConditions()->Lines()->Add("NAME CONTAINS нт 5");
    });
    GridToolsFilter(mode, Data.get(), "Клиенты");
    EXPECT_EQ(Data->RecordCount(), 1);
    Answer<TGridFilterDlg>(sink, [](TGridFilterDlg& d) { d.mmConditions()->Lines()->Clear(); });
    GridToolsFilter(mode, Data.get(), "Клиенты");
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(Data->RecordCount(), 5);
    EXPECT_FALSE(Data->Filtered());
}

TEST_F(GridToolsOnClientData, TheReportIsWrittenAndHandedToTheViewer) {
    namespace fs = std::filesystem;
    std::string seen;
    // The hook receives the file name that would go to the viewer. It holds a reference to seen,
    // so it is taken out again before the test ends.
    SetPreviewHook([&](const std::string& f) { seen = f; });
    fs::path folder = fs::temp_directory_path() / "quillon-gridreport-test";
    std::string file = GridToolsReport(Data.get(), nullptr, "Клиенты", "", "Отчет", folder.string());
    SetPreviewHook(nullptr);
    EXPECT_EQ(seen, file);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::path(file).extension(), ".xlsx");
    // Writing the report must leave the cursor on the row where it stood.
    EXPECT_EQ(Data->FieldByName("ID")->AsInteger(), 2);
    // With no rows the report returns an empty file name.
    Data->EmptyDataSet();
    EXPECT_EQ(GridToolsReport(Data.get(), nullptr, "", "", "", folder.string()), "");
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
