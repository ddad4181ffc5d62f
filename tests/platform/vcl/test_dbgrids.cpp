/*
 * Drives a data grid, a record navigator and the class registry from test code and checks what a
 * user would see. A fixture builds one form, and the dataset, source and grid on it, before each
 * grid or navigator test; moves made on the dataset must then show up in the grid, and operator
 * actions on the grid or navigator must come back as moves or deletions in the dataset. Message
 * boxes are answered from a scripted sink, so deletions can be refused or confirmed without a
 * person. The last test needs no form and only looks at class ancestry.
 */
#include "vcl/DBClient.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/wwDBGrid.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

namespace {

// A shown form with a grid over five records (ID, NAME, RCHECK).
class GridTest : public ::testing::Test {
protected:
    TScriptedMessageSink Sink;
    TMessageSinkScope Scope{Sink};
    // Declared after the sink and its scope, so it is destroyed before them: the form and the
    // components it owns go away while the sink is still installed.
    TOwned<TForm> Form{New<TForm>(nullptr)};
    TClientDataSet* Data = nullptr;
    TDataSource* Source = nullptr;
    TDBGrid* Grid = nullptr;

    void SetUp() override {
        Data = New<TClientDataSet>(Form.get());
        Data->FieldDefs()->Add("ID", ftInteger);
        Data->FieldDefs()->Add("NAME", ftString, 10);
        Data->FieldDefs()->Add("RCHECK", ftString, 1);
        Data->CreateDataSet();
        // Record i holds ID i, the name "n" followed by i, and "-", so expected texts such as "n2"
        // follow from the record number.
        for (int i = 1; i <= 5; ++i) Data->AppendRecord({i, "n" + std::to_string(i), "-"});
        // Appending leaves the cursor on the last record; the tests count on starting at record 1.
        Data->First();
        Source = New<TDataSource>(Form.get());
        Source->SetDataSet(Data);
        Grid = New<TDBGrid>(Form.get());
        Grid->SetName("DBGrid1");
        Grid->SetParent(Form.get());
        // Five records over three data rows make the grid scroll, which the tests of the top
        // record need.
        Grid->SetBounds(0, 0, 300, 19 + 3 * 19);  // a title row and three data rows
        Grid->SetDataSource(Source);
        Form->Show();
    }
    // Runs after each test body, so a failure gathered by the sink fails the test even if the body
    // never looks at it.
    void TearDown() override { EXPECT_TRUE(Sink.Failures.empty()); }
};

TEST_F(GridTest, DefaultColumnsFollowTheVisibleFields) {
    ASSERT_EQ(Grid->Columns()->Count(), 3);
    EXPECT_EQ(Grid->Columns()->State(), csDefault);
    EXPECT_EQ(Grid->Columns()->Items(1)->Title()->Caption(), "NAME");
    EXPECT_EQ(Grid->Columns()->Items(1)->Width(), Data->FieldByName("NAME")->DisplayWidth() * kAverageCharWidth);
    Data->FieldByName("RCHECK")->SetDisplayLabel("В отчёт");
    Data->FieldByName("ID")->SetVisible(false);
    // The new label and visibility reach default columns through this rebuild. With ID hidden,
    // NAME moves to index 0 and RCHECK to index 1.
    Grid->Columns()->RebuildColumns();
    ASSERT_EQ(Grid->Columns()->Count(), 2);
    EXPECT_EQ(Grid->Columns()->Items(1)->Title()->Caption(), "В отчёт");
    // Declared columns stay as they are.
    Grid->Columns()->Clear();
    TColumn* c = Grid->Columns()->Add();
    c->SetFieldName("NAME");
    EXPECT_EQ(Grid->Columns()->State(), csCustomized);
    Grid->Columns()->RebuildColumns();
    // Detaching and attaching the source must not bring back one column per field, as it would in
    // the default state.
    Grid->SetDataSource(nullptr);
    Grid->SetDataSource(Source);
    EXPECT_EQ(Grid->Columns()->Count(), 1);
    EXPECT_EQ(Grid->SelectedField(), Data->FieldByName("NAME"));
}

TEST_F(GridTest, FollowsTheCurrentRecordExceptWhileControlsAreDisabled) {
    EXPECT_EQ(Grid->VisibleRowCount(), 3);
    EXPECT_EQ(Grid->CurrentRecNo(), 1);
    Data->Last();
    EXPECT_EQ(Grid->CurrentRecNo(), 5);
    // Record 5 has to be visible in three rows, so the rows show records 3 to 5 and the current
    // row is 5 - 3 = 2, counted from 0 without the title.
    EXPECT_EQ(Grid->TopRecNo(), 3);
    EXPECT_EQ(Grid->Row(), 2);
    Data->DisableControls();
    // The dataset is on record 1 from here, but the grid keeps reporting 5 until EnableControls
    // lets it catch up.
    Data->First();
    EXPECT_EQ(Grid->CurrentRecNo(), 5);
    Data->EnableControls();
    EXPECT_EQ(Grid->CurrentRecNo(), 1);
    EXPECT_EQ(Grid->TopRecNo(), 1);
    Data->Close();
    EXPECT_EQ(Grid->CurrentRecNo(), -1);
}

TEST_F(GridTest, PaintingRecordsTheCellsAndKeepsThePosition) {
    // With record 1 on top, record 2 is data row 1, the row that PaintCell(1, 1) addresses.
    Data->SetRecNo(2);
    std::vector<std::pair<int, TGridDrawState>> drawn;
    Grid->OnDrawColumnCell = [&](TObject*, const TRect&, int DataCol, TColumn*, TGridDrawState State) {
        drawn.push_back({DataCol, State});
    };
    // Keeps the selection highlighted without focus, which the test never gives to the grid.
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgAlwaysShowSelection});
    Grid->SetSelectedIndex(1);
    Grid->Canvas()->ClearOps();
    Grid->PaintCell(1, 1);  // the current record, selected column
    ASSERT_EQ(Grid->Canvas()->Ops().size(), 2u);
    EXPECT_EQ(Grid->Canvas()->Ops()[0].Kind, TCanvasOp::FillRect);
    EXPECT_EQ(Grid->Canvas()->Ops()[0].Color, clHighlight);
    EXPECT_EQ(Grid->Canvas()->Ops()[0].Rect, Grid->CellRect(1, 1));
    EXPECT_EQ(Grid->Canvas()->Ops()[1].Text, "n2");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].second.Contains(gdSelected));

    drawn.clear();
    Grid->Canvas()->ClearOps();
    Grid->PaintVisible();
    // Three visible rows times three columns call the handler nine times.
    EXPECT_EQ(drawn.size(), 9u);
    EXPECT_EQ(Grid->Canvas()->Ops()[1].Text, "1");
    // Painting shows records 1 to 3, yet the dataset must end on the record where it stood before.
    EXPECT_EQ(Data->RecNo(), 2);
    EXPECT_EQ(Grid->CurrentRecNo(), 2);
}

TEST_F(GridTest, EmptyDataSetPaintsOneRowThatTheHandlerSees) {
    Data->EmptyDataSet();
    int calls = 0;
    Grid->OnDrawColumnCell = [&](TObject*, const TRect&, int, TColumn*, TGridDrawState) { ++calls; };
    Grid->PaintVisible();
    // An empty dataset still paints one row, so the handler runs once for each of the three
    // columns.
    EXPECT_EQ(calls, 3);
}

TEST_F(GridTest, ScrollMessagesPassTheWindowProcedure) {
    std::vector<intptr_t> seen;
    TWndMethod previous = Grid->WindowProc();
    Grid->SetWindowProc([&](TMessage& m) {
        if (m.Msg == WM_VSCROLL) seen.push_back(m.WParam);
        // Forwarding keeps the grid working: without it the messages would be recorded but the
        // dataset would not reach record 5.
        previous(m);
    });
    Grid->Scroll(false, SB_LINEDOWN);
    Grid->Scroll(false, SB_ENDSCROLL);
    Grid->Scroll(false, SB_BOTTOM);
    EXPECT_EQ(seen, (std::vector<intptr_t>{SB_LINEDOWN, SB_ENDSCROLL, SB_BOTTOM}));
    EXPECT_EQ(Data->RecNo(), 5);
    // The lambda refers to locals of this test, while the grid lives until the fixture is
    // destroyed, so the old procedure goes back first.
    Grid->SetWindowProc(previous);
}

TEST_F(GridTest, OperatorClicksCellsAndDeletesOnlyWhenConfirmed) {
    TColumn* clicked = nullptr;
    Grid->OnCellClick = [&](TColumn* c) { clicked = c; };
    // The arguments are a column index and a record number: 4 is below the three visible rows and
    // still reachable, while 9 exceeds the five records and raises.
    Grid->OperatorClickCell(2, 4);
    EXPECT_EQ(Data->RecNo(), 4);
    EXPECT_EQ(clicked, Grid->Columns()->Items(2));
    EXPECT_THROW(Grid->OperatorClickCell(0, 9), EInvalidOperation);

    // Answers are used in order: the first deletion is cancelled and leaves five records, the
    // second is confirmed and leaves four.
    Sink.Answers = {IDCANCEL, IDOK};
    Grid->OperatorKey(VK_DELETE, {ssCtrl});
    EXPECT_EQ(Data->RecordCount(), 5);
    Grid->OperatorKey(VK_DELETE, {ssCtrl});
    EXPECT_EQ(Data->RecordCount(), 4);
    ASSERT_EQ(Sink.Boxes.size(), 2u);
    EXPECT_EQ(Sink.Boxes[0].Text, "Delete record?");
    // A read-only grid must not even ask, so the number of boxes stays at two.
    Grid->SetReadOnly(true);
    Grid->OperatorKey(VK_DELETE, {ssCtrl});
    EXPECT_EQ(Sink.Boxes.size(), 2u);
}

TEST_F(GridTest, NavigatorActsOnItsDataSet) {
    auto* nav = New<TDBNavigator>(Form.get());
    nav->SetName("DBNavigator1");
    nav->SetParent(Form.get());
    nav->SetDataSource(Source);
    // On the first record there is nothing before it, and outside an edit there is nothing to
    // post. The operator click on nbFirst below raises for the same reason: the button is
    // disabled.
    EXPECT_FALSE(nav->ButtonEnabled(nbPrior));
    EXPECT_TRUE(nav->ButtonEnabled(nbNext));
    EXPECT_FALSE(nav->ButtonEnabled(nbPost));
    EXPECT_THROW(nav->OperatorClickButton(nbFirst), EInvalidOperation);
    std::vector<TNavigateBtn> clicks;
    nav->OnClick = [&](TObject*, TNavigateBtn b) { clicks.push_back(b); };
    nav->OperatorClickButton(nbLast);
    EXPECT_EQ(Data->RecNo(), 5);
    nav->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast, nbRefresh});
    EXPECT_THROW(nav->OperatorClickButton(nbDelete), EInvalidOperation);
    Sink.Answers = {IDCANCEL};
    // BtnClick works although nbDelete is no longer among the visible buttons, unlike the operator
    // click above. The cancelled box keeps all five records, but OnClick is still called, so
    // nbDelete appears in the list once.
    nav->BtnClick(nbDelete);
    EXPECT_EQ(Data->RecordCount(), 5);
    EXPECT_EQ(clicks, (std::vector<TNavigateBtn>{nbLast, nbDelete}));
}

TEST(GridClassTest, InfoPowerGridsAreKnownByClassOnly) {
    TClass ww = GetClass("TwwDBGrid");
    // Must stop the test on null, because the next line reads through the pointer.
    ASSERT_NE(ww, nullptr);
    EXPECT_EQ(ww->Parent->Name, "TwwCustomDBGrid");
    EXPECT_TRUE(ww->InheritsFrom(TCustomGrid::StaticClass()));
    // Code that looks for grids by testing for TCustomDBGrid will therefore not find this class;
    // it has to go by TCustomGrid or by name.
    EXPECT_FALSE(ww->InheritsFrom(TCustomDBGrid::StaticClass()));
}

}  // namespace
