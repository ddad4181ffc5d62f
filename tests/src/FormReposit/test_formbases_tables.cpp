/*
 * Exercises the base data form, the dialog form and the record picker on a demo session, along
 * with the grid interface, the stored sort orders and the harvesting of phrases for translation. A
 * test opens a form or builds an in-memory data set, acts as the operator or calls the form's
 * methods, then compares canvas operations, grid state, returned lists, database rows and message
 * texts. Messages and modal dialogs end up in a scripted sink shared by fixture and test. Answers
 * to a modal dialog are queued in that sink before the call that opens it, and its boxes are
 * cleared wherever earlier messages would spoil a count.
 */
#include "src/FormReposit/FormFixture.h"

#include "ComUnits/uDorIderIRA.h"
#include "ComUnits/uTDBGridInterface_IMPL.h"
#include "FormReposit/uSelectBaseFrm.h"
#include "libs/DBG.h"
#include "libs/Ucomcolors.h"
#include "libs/Ulanguagesdm.h"
#include "oracle/Ora.h"
#include "vcl/DBClient.h"
#include "vcl/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

// A record picker over the services of the demo database.
class TTestPicker : public TSelectBaseFrm {
    VCL_CLASS(TTestPicker)
    TTestPicker(TOraSession* ASession, bool AMultiSelect) : TSelectBaseFrm(nullptr, ASession, "KV", AMultiSelect) {}
    // Gives null when the form has no DBGrid1 or it is of another type. The tests use the result
    // unchecked, so the picker's form has to keep a grid of that name.
    TDBGrid* DBGrid1() const { return dynamic_cast<TDBGrid*>(FindComponent("DBGrid1")); }
};
VCL_IMPLEMENT_CLASS(TTestPicker, TSelectBaseFrm)

namespace {

// Comparing with an empty vector, instead of testing for emptiness, makes a failure print the
// strings that the check returned.
TEST(FormResources, AreSound) { EXPECT_EQ(CheckComponentResources(), std::vector<std::string>{}); }

// --- the check-mark painter --------------------------------------------------------------------

using Painter = FormTest;

// DrawGridCell answers true when the form painted the cell itself, and the canvas records what it
// drew. Where the answer is false, the canvas must stay untouched, so that the cell is left to the
// grid.
TEST_F(Painter, DecidesWhichCellsItPaints) {
    TOwned<TFixtureForm> form(Open("111", false));
    // Both data sets get the same fields, so the one row appended to the first is all that
    // separates a cell with records from one without.
    TOwned<TClientDataSet> full(New<TClientDataSet>(nullptr)), empty(New<TClientDataSet>(nullptr));
    for (TClientDataSet* ds : {full.get(), empty.get()}) {
        ds->FieldDefs()->Add("RCHECK", ftString, 1);
        ds->FieldDefs()->Add("NAME", ftString, 20);
        ds->CreateDataSet();
    }
    full->AppendRecord({"+", "ООО Ромашка"});
    TCanvas canvas;
    const TRect r = Rect(10, 20, 60, 38);
    struct Case {
        const char* name;
        TField* field;
        TGridDrawState state;
        bool painted;
        std::vector<TCanvasOp::TKind> ops;
        // Compared only against operations of the matching kind; a 0 in a row without such an
        // operation is a filler.
        unsigned frameState;
        TColor fill;
    } cases[] = {
        {"no field", nullptr, {}, true, {TCanvasOp::FillRect, TCanvasOp::FrameControl}, DFCS_BUTTONCHECK, clMainBackground},
        {"marked row", full->FieldByName("RCHECK"), {}, true, {TCanvasOp::FillRect, TCanvasOp::FrameControl},
         DFCS_BUTTONCHECK | DFCS_CHECKED, clMainBackground},
        {"no records", empty->FieldByName("RCHECK"), {}, true, {TCanvasOp::FillRect, TCanvasOp::FrameControl},
         DFCS_BUTTONCHECK | DFCS_INACTIVE, clMainBackground},
        {"other cell of no records", empty->FieldByName("NAME"), {}, true, {TCanvasOp::FillRect, TCanvasOp::TextOut}, 0,
         clNotRecord},
        {"selected cell of no records", empty->FieldByName("NAME"), {gdSelected}, false, {}, 0, 0},
        {"other cell with records", full->FieldByName("NAME"), {}, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        // One canvas serves all the cases, so the operations of the previous one have to go first.
        canvas.ClearOps();
        EXPECT_EQ(form->DrawGridCell(form->DBGrid1(), &canvas, c.field, r, c.state), c.painted) << c.name;
        std::vector<TCanvasOp::TKind> kinds;
        for (const TCanvasOp& op : canvas.Ops()) kinds.push_back(op.Kind);
        // The kinds are compared before the details because the loop below checks only operations
        // that exist; a missing frame or fill would slip through it unnoticed.
        EXPECT_EQ(kinds, c.ops) << c.name;
        for (const TCanvasOp& op : canvas.Ops()) {
            if (op.Kind == TCanvasOp::FrameControl) {
                EXPECT_EQ(op.State, c.frameState) << c.name;
            }
            if (op.Kind == TCanvasOp::FillRect) {
                EXPECT_EQ(op.Color, c.fill) << c.name;
            }
            if (op.Kind == TCanvasOp::TextOut) {
                // The text starts one pixel inside the cell's top left corner: 10 + 1 and 20 + 1.
                EXPECT_EQ(op.X, 11);
                EXPECT_EQ(op.Y, 21);
            }
        }
    }
}

TEST_F(Painter, TheGridPaintsTheCheckColumnThroughTheBridge) {
    TOwned<TFixtureForm> form(Open());
    form->OraQuery1()->Open();
    TDBGrid* grid = form->DBGrid1();
    // Forgets whatever was drawn while the form and the query were opening, so that the count
    // covers a single PaintVisible.
    grid->Canvas()->ClearOps();
    grid->PaintVisible();
    int frames = 0;
    // The comparison adds 0 or 1, which counts the check boxes drawn.
    for (const TCanvasOp& op : grid->Canvas()->Ops()) frames += op.Kind == TCanvasOp::FrameControl;
    // One check box per visible row that has a record. The smaller number holds whether the grid
    // has spare rows or the query has more records than fit.
    EXPECT_EQ(frames, std::min(grid->VisibleRowCount(), form->OraQuery1()->RecordCount()));
}

// --- the grid interface --------------------------------------------------------------------------

class GridInterface : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(nullptr));
        Data.reset(New<TClientDataSet>(nullptr));
        Data->FieldDefs()->Add("A", ftInteger);
        Data->FieldDefs()->Add("B", ftInteger);
        Data->FieldDefs()->Add("C", ftInteger);
        Data->CreateDataSet();
        Source = New<TDataSource>(Form.get());
        Source->SetDataSet(Data.get());
        Grid = New<TDBGrid>(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetDataSource(Source);
        Grid->SetWidth(300);
    }
    TOwned<TForm> Form;
    TOwned<TClientDataSet> Data;
    // Source and Grid are created with Form as their owner and go when it goes, so plain pointers
    // are enough here; Data has no owner and is held by its own TOwned.
    TDataSource* Source = nullptr;
    TDBGrid* Grid = nullptr;
};

// The column gets the grid's width less the other columns, 4 pixels and, with the indicator, 11
// more: 300 - 100 - 4 = 196, or 185 with the indicator. A result below the minimum, or below 20
// whatever the minimum, leaves the column as it was: 123 gives 19 and is refused, 124 gives 20 and
// is taken.
TEST_F(GridInterface, FitColumnFillsTheGridOrLeavesTheColumn) {
    struct Case {
        int client;
        bool indicator;
        int index, minWidth;
        int expected;  // the column's width afterwards
    } cases[] = {
        {300, false, 2, 0, 300 - 100 - 4},    // the others: 50 + 50, one pixel per column and one more
        {300, true, 2, 0, 300 - 111 - 4},     // with the indicator
        {300, false, 2, 200, 80},             // below the minimum: unchanged
        {123, false, 2, 0, 80},               // 19 pixels are refused even with a minimum of 0
        {124, false, 2, 0, 20},
        {100, false, 2, 0, 80},               // narrower than the other columns
        {300, false, 5, 0, 80},               // no such column
    };
    TDBGridIntObj obj(Grid);
    for (const Case& c : cases) {
        // The columns are rebuilt for each case, as FitColumn may have changed the last one in the
        // case before.
        Grid->Columns()->Clear();
        for (const char* f : {"A", "B", "C"}) Grid->Columns()->Add()->SetFieldName(f);
        Grid->Columns()->Items(0)->SetWidth(50);
        Grid->Columns()->Items(1)->SetWidth(50);
        // 80 is the mark of an untouched column: no case that resizes it arrives at this width.
        Grid->Columns()->Items(2)->SetWidth(80);
        TDBGridOptions o = Grid->Options();
        if (c.indicator) o.Include(dgIndicator);
        else o.Exclude(dgIndicator);
        Grid->SetOptions(o);
        Grid->SetWidth(c.client);
        obj.FitColumn(c.index, c.minWidth);
        EXPECT_EQ(Grid->Columns()->Items(2)->Width(), c.expected) << c.client << " " << c.minWidth;
    }
    // Relies on what the last case left behind: a width of 300, no indicator and the third column
    // still at 80. Appending another case changes this starting point.
    obj.FitLastColumn(0);
    EXPECT_EQ(Grid->Columns()->Items(2)->Width(), 300 - 100 - 4);
}

TEST_F(GridInterface, ScrollingHidesTheControlsOnTheGridExceptAtTheEnd) {
    TControl* button = New<TControl>(Form.get());
    button->SetParent(Grid);
    std::vector<bool> seen;
    // Installed before the interface object is made, so the list holds the button's state at the
    // moment each scroll message gets through to this procedure: hidden for the line down, shown
    // again for the end of scrolling.
    Grid->SetWindowProc([&seen, button](TMessage& m) {
        if (m.Msg == WM_VSCROLL) seen.push_back(button->Visible());
    });
    {
        TDBGridIntObj obj(Grid);
        Grid->Scroll(false, SB_LINEDOWN);
        Grid->Scroll(false, SB_ENDSCROLL);
        EXPECT_TRUE(button->Visible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(GridInterface, TellsOfANewDataSetOrDataSourceOnlyOnAChange) {
    TDBGridIntObj obj(Grid);
    std::vector<std::string> events;
    obj.SetOnDataSetChange([&](IDBGrid*, TDataSet* ds) { events.push_back(ds ? "ds" : "nil"); });
    obj.SetOnDataSourceChange([&](IDBGrid*, TDataSource* s) { events.push_back(s ? "src" : "nilsrc"); });
    // This call and the next hand over what the grid already has, so neither may add an event.
    obj.SetDataSet(Data.get());
    obj.SetDataSource(Source);
    TDataSource* other = New<TDataSource>(Form.get());
    // The new source has no data set, so this one call yields two events: first the source, then
    // the data set as null.
    obj.SetDataSource(other);
    EXPECT_EQ(events, (std::vector<std::string>{"src", "nil"}));
    EXPECT_EQ(obj.GetDataSource(), other);
    EXPECT_EQ(obj.GetDataSet(), nullptr);
}

TEST_F(GridInterface, TheListHandsOutInterfacesOfItsOwnGridsOnly) {
    TDBIntList list;
    // The list accepts this entry, but asking it for an IDBGrid fails; the second entry, made for
    // the same grid by another class, provides one.
    list.Add(TGridInterfacedClassOf.Create(Grid));
    list.Add(TDBGridIntObjClass.Create(Grid));
    IDBGrid* intf = nullptr;
    try {
        list.GetItem(0, intf);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.Message()), "TDBIntList.GetItem(0): IDBGrid interface is not obtained");
    }
    list.GetItem(1, intf);
    EXPECT_EQ(intf->GetGrid(), Grid);
    // A pointer that is neither null nor real: the null expected below then proves that
    // FindByControl writes its result even when it finds nothing.
    IDBGrid* found = reinterpret_cast<IDBGrid*>(1);
    list.FindByControl(nullptr, found);
    EXPECT_EQ(found, nullptr);
    // The form is a control too, but the grid lying on it must not be reported in its place.
    list.FindByControl(Form.get(), found);
    EXPECT_EQ(found, nullptr);
    list.FindByControl(Grid, found);
    EXPECT_EQ(found, intf);
    // A result of 2 means the count stood at 1, although the interface had been handed out twice
    // by then. The release below gives back the reference taken here.
    EXPECT_EQ(intf->_AddRef(), 2);
    EXPECT_EQ(intf->_Release(), 1);
}

// --- sort memory ---------------------------------------------------------------------------------

TEST_F(Painter, AStoredOrderThatIsNoOrderOfTheQueryIsReportedAndDeleted) {
    std::string key;
    {
        // This form serves only to learn the key under which the order of OraQuery1 is stored. The
        // forms opened in the loop have the same query and so look under the same key.
        TOwned<TFixtureForm> form(Open("111", false));
        key = form->GetSortKey(form->OraQuery1());
    }
    struct Case {
        const char* stored;
        // The item the message must name. The stored text is taken apart at the commas, and one
        // bad item drops the whole order: "NAME DESC,XX" falls back to ID although NAME is a
        // field.
        const char* item;  // nullptr: applied
        const char* field;
    } cases[] = {
        {"NAME DESC,ID", nullptr, "NAME DESC,ID"},
        {"name desc", nullptr, "NAME DESC"},
        {"NAME DESC,XX", "XX", "ID"},
        {"NA", "NA", "ID"},  // a part of a longer name is no field
        {"ID; DELETE FROM client", "ID; DELETE FROM client", "ID"},
    };
    for (const Case& c : cases) {
        Sink.Clear();
        // Has to be stored before the form is opened, since opening it is what reads, checks and
        // applies the order.
        WriteOrderBy("KV", key, c.stored);
        TOwned<TFixtureForm> form(Open("111", false));
        // An accepted order comes out with the field names and DESC in capitals, so "name desc"
        // becomes "NAME DESC"; a rejected one leaves the query's own ID.
        EXPECT_EQ(form->OraQuery1()->MacroByName("FIELD")->Value(), c.field) << c.stored;
        std::string left;
        if (c.item == nullptr) {
            EXPECT_TRUE(Sink.Boxes.empty()) << c.stored;
            continue;
        }
        ASSERT_EQ(Sink.Boxes.size(), 1u) << c.stored;
        EXPECT_EQ(Sink.Boxes[0].Text, std::string("TBaseForm.NotFindFieldForOrder: Неверное поле сортировки: OraQuery1.") + c.item);
        EXPECT_EQ(Sink.Boxes[0].Caption, "Ошибка");
        // The bad entry must be gone from the store, otherwise the operator would meet the same
        // message at every opening.
        EXPECT_FALSE(ReadOrderBy("KV", key, left)) << c.stored;
    }
}

TEST_F(Painter, TheSortMemoryCanBeSwitchedOffPerSchemaAndFollowsTheQueryText) {
    TOwned<TFixtureForm> probe(Open("111", false));
    std::string key = probe->GetSortKey(probe->OraQuery1());
    // Even an SQL comment counts as a change of the text, so an order stored for the earlier text
    // is no longer found.
    probe->OraQuery1()->SQL()->Add("-- changed");
    EXPECT_NE(probe->GetSortKey(probe->OraQuery1()), key);
    probe.reset();
    WriteOrderBy("KV", key, "NAME");
    // NAME is stored under the right key and is a field of the query, so the ID expected below can
    // come only from this switch. Its section name begins with the schema, which keeps other
    // schemas unaffected.
    GetDorIderIRAIni().WriteBool("KV_ORDERBY", "SAVE", false);
    TOwned<TFixtureForm> form(Open("111", false));
    EXPECT_EQ(form->OraQuery1()->MacroByName("FIELD")->Value(), "ID");
}

// --- dialogs -------------------------------------------------------------------------------------

class Dialogs : public DemoSessionTest {
protected:
    void SetUp() override {
        DemoSessionTest::SetUp();
        // Messages reach Sink only while Scope lives. It starts after the base class has set up
        // the session and ends before that class tears it down.
        Scope = std::make_unique<TMessageSinkScope>(Sink);
    }
    void TearDown() override {
        Scope.reset();
        DemoSessionTest::TearDown();
    }
    // Declared ahead of Scope, which refers to it, so that it is destroyed after Scope.
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> Scope;
};

// The two buttons stand around the middle with half the gap, 20 pixels, on either side. Halves are
// rounded to the even number: a width of 403 puts OK at 201.5 - 20 - 100 = 81.5, hence 82, while
// 401 gives 80.5, hence 80. If either button does not fit, both stay where they were.
TEST_F(Dialogs, TheButtonsAreCentredWhenTheyFit) {
    struct Case {
        int client, okWidth;
        int ok, cancel;  // lefts afterwards; -1: unchanged
    } cases[] = {
        {400, 100, 80, 220},  // 200 - 20 - 100, 200 + 20
        {401, 100, 80, 220},  // 180.5 and 220.5 go to the even neighbours
        {403, 100, 82, 222},  // 181.5 and 221.5 as well
        {200, 100, -1, -1},   // the OK button would start left of 1
        {200, 50, -1, -1},    // Cancel would reach the right edge
        {300, 50, 80, 170},
    };
    for (const Case& c : cases) {
        TOwned<TDlgBaseForm> dlg(New<TDlgBaseForm>(nullptr, Session.get(), "KV", false, 0));
        EXPECT_EQ(dlg->ButtonsGap(), 40);
        dlg->SetClientWidth(c.client);
        dlg->OkBtn()->SetWidth(c.okWidth);
        // 7 and 9 match no computed position, so a button that was not moved can be told from one
        // that was.
        dlg->OkBtn()->SetLeft(7);
        dlg->CancelBtn()->SetLeft(9);
        dlg->CenterButtons();
        EXPECT_EQ(dlg->OkBtn()->Left(), c.ok < 0 ? 7 : c.ok) << c.client << "/" << c.okWidth;
        EXPECT_EQ(dlg->CancelBtn()->Left(), c.cancel < 0 ? 9 : c.cancel) << c.client << "/" << c.okWidth;
    }
}

// Up to a panel width of 250 the button is centred, beyond that it sits at the right edge. The
// figures fit a button 100 wide: (240 - 100) / 2 = 70, and 251 - 100 - 10 = 141. The right anchor
// comes only with the second placing.
TEST_F(Dialogs, ModeOnePutsASingleCloseButtonByThePanelsWidth) {
    struct Case {
        int panel;
        int left;
        TAnchors anchors;
    } cases[] = {{240, 70, {akTop}}, {250, 75, {akTop}}, {251, 141, {akTop, akRight}}, {201, 50, {akTop}}};
    for (const Case& c : cases) {
        TOwned<TDlgBaseForm> dlg(New<TDlgBaseForm>(nullptr, Session.get(), "KV", false, 0));
        dlg->SetClientWidth(c.panel);
        dlg->Panel1()->SetWidth(c.panel);
        // The widths are set beforehand because the mode derives the button's place and anchors
        // from the panel.
        dlg->SetDlgMode(1);
        EXPECT_EQ(dlg->OkBtn()->Left(), c.left) << c.panel;
        EXPECT_EQ(dlg->OkBtn()->Anchors(), c.anchors) << c.panel;
        EXPECT_FALSE(dlg->CancelBtn()->Visible());
        // With the Cancel button hidden, the remaining one has to answer the Esc key.
        EXPECT_TRUE(dlg->OkBtn()->Cancel());
        EXPECT_TRUE(dlg->NoCentering());
    }
}

TEST_F(Dialogs, TheDialogsPopupKeepsOnlyTheGridServices) {
    TOwned<TDlgBaseForm> dlg(New<TDlgBaseForm>(nullptr, Session.get(), "KV", false, 0));
    for (const char* name : {"pFirst", "pPrev", "pNext", "pLast", "pRefresh"}) EXPECT_FALSE(dlg->Action(name)->Visible()) << name;
    for (const char* name : {"pFind", "pSort", "pReport", "pFilter"}) EXPECT_TRUE(dlg->Action(name)->Visible()) << name;
    EXPECT_FALSE(static_cast<TMenuItem*>(dlg->FindComponent("N1"))->Visible());
}

// --- the record picker ---------------------------------------------------------------------------

class Picker : public Dialogs {
protected:
    TTestPicker* Make(bool Multi) { return New<TTestPicker>(Session.get(), Multi); }
    // The operator works on the picker, then presses OK or Cancel.
    void Operate(std::function<void(TTestPicker&)> Work, bool Ok = true) {
        // Work and Ok are captured by value, since the responder runs after Operate has returned.
        // What a test's own lambda captures by reference must live until GetList is done.
        Sink.ModalResponders.push_back([Work, Ok](TObject* Form) {
            auto* p = dynamic_cast<TTestPicker*>(Form);
            if (p == nullptr) throw EInvalidOperation("not the picker");
            if (Work) Work(*p);
            (Ok ? static_cast<TButton*>(p->OkBtn()) : static_cast<TButton*>(p->CancelBtn()))->OperatorClick();
        });
    }
    static std::string Marked(TTestPicker& P) {
        // Builds one character per row in the order of the query, and leaves the data set at its
        // end, so a caller that needs a current record must move there again.
        std::string s;
        TDataSet* ds = P.CurrentDataSet();
        for (ds->First(); !ds->Eof(); ds->Next()) s += ds->FieldByName("RCHECK")->AsString();
        return s;
    }
    static std::string Ids(TDBItemList& L) { return L.GetsIDList(); }
    // Looks the column up by its field instead of assuming a position; -1 means that the grid does
    // not show RCHECK.
    static int CheckColumn(TTestPicker& P) {
        for (int i = 0; i < P.DBGrid1()->Columns()->Count(); ++i)
            if (P.DBGrid1()->Columns()->Items(i)->FieldName() == "RCHECK") return i;
        return -1;
    }
};

TEST_F(Picker, MultiSelectHandsBackTheMarkedRows) {
    TOwned<TTestPicker> p(Make(true));
    TDBItemList list;
    Operate([](TTestPicker& P) {
        // Rows are counted from 1, and the IDs of the demo services run in step with them, so
        // clicking rows 2 and 5 yields the IDs 2 and 5.
        P.DBGrid1()->OperatorClickCell(CheckColumn(P), 2);
        P.DBGrid1()->OperatorClickCell(CheckColumn(P), 5);
    });
    ASSERT_TRUE(p->GetList(&list));
    EXPECT_EQ(Ids(list), "2,5");
    EXPECT_FALSE(list.All);
    EXPECT_EQ(list.Items(0)->GetText(), "[2] Аи-92");
}

TEST_F(Picker, AListThatIsAllMarksEveryRowInAdvanceAndComesBackAll) {
    TOwned<TTestPicker> p(Make(true));
    TDBItemList list;
    // The flag alone is enough: the list holds no items, yet every row is marked when the picker
    // appears.
    list.All = true;
    std::string shown;
    Operate([&](TTestPicker& P) { shown = Marked(P); });
    ASSERT_TRUE(p->GetList(&list));
    // 13 is the number of services in the demo data; a change there has to be carried over to this
    // test.
    EXPECT_EQ(shown, std::string(13, '+'));
    EXPECT_EQ(list.Count(), 13);
    EXPECT_TRUE(list.All);
}

TEST_F(Picker, TheListsItemsAreMarkedInAdvanceAndAnItemTwiceIsToggledTwice) {
    TOwned<TTestPicker> p(Make(true));
    TDBItemList list;
    list.Add(TDBItem::CreateID(3, "a"));
    list.Add(TDBItem::CreateID(4, "b"));
    std::string shown, twice;
    Operate(
        [&](TTestPicker& P) {
            shown = Marked(P);
            auto item = TDBItem::CreateID(4, "b");
            // Item 4 is already marked from the list, so the first call clears the mark and the
            // second sets it again. The row pattern therefore equals the one shown at the start.
            P.CheckItem(item.get());
            P.CheckItem(item.get());
            twice = Marked(P);
        },
        false);
    EXPECT_FALSE(p->GetList(&list));
    EXPECT_EQ(shown.substr(0, 5), "--++-");
    EXPECT_EQ(twice.substr(0, 5), "--++-");
    EXPECT_EQ(Ids(list), "3,4");  // a cancel leaves the list alone
}

TEST_F(Picker, OkIsRefusedWhileNothingIsMarked) {
    TOwned<TTestPicker> p(Make(true));
    TDBItemList list;
    // No work, just OK with nothing marked. The refusal keeps the picker open, so the second
    // responder is needed to leave it with Cancel.
    Operate(nullptr);
    Operate(nullptr, false);
    EXPECT_FALSE(p->GetList(&list));
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, "Не выбрано ни одной записи");
}

TEST_F(Picker, SingleSelectTakesTheDoubleClickedRow) {
    TOwned<TTestPicker> p(Make(false));
    TDBItemList list;
    // Queued directly instead of through Operate, because here the double click itself has to
    // close the picker and no button may be pressed afterwards.
    Sink.ModalResponders.push_back([](TObject* Form) {
        auto* picker = static_cast<TTestPicker*>(Form);
        EXPECT_FALSE(picker->OraQuery1()->FieldByName("RCHECK")->Visible());
        picker->DBGrid1()->OperatorSelectRow(4);
        picker->DBGrid1()->OperatorDblClick();
    });
    ASSERT_TRUE(p->GetList(&list));
    EXPECT_EQ(Ids(list), "4");
}

TEST_F(Picker, ANarrowedQueryIsNeverTheWholeSet) {
    TOwned<TTestPicker> p(Make(true));
    // Leaves 3 of the 13 services. Every visible row gets marked, yet All must stay false, or the
    // caller would take the three for the complete set.
    p->OraQuery1()->SetFilterSQL("ID <= 3");
    TDBItemList list;
    Operate([](TTestPicker& P) { P.CheckAllInGrid(P.DBGrid1()); });
    ASSERT_TRUE(p->GetList(&list));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.All);
}

TEST_F(Picker, AnEmptyDataSetOpensNoDialogAndShowModalIsNotForCallers) {
    TOwned<TTestPicker> p(Make(true));
    // With a limit of 0 the query returns no rows, so GetList reports that and gives up before any
    // modal form is shown.
    p->OraQuery1()->MacroByName("LIMIT")->SetValue("0");
    TDBItemList list;
    EXPECT_FALSE(p->GetList(&list));
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, "Нет записей");
    EXPECT_TRUE(Sink.ModalForms.empty());
    // Calling ShowModal directly is answered with a message and mrCancel; the way in is GetList,
    // which also takes and fills the list.
    EXPECT_EQ(p->ShowModal(), mrCancel);
    EXPECT_EQ(Sink.Boxes.back().Caption, "TSelectBaseFrm.ShowModal");
}

TEST_F(Picker, HasCheckedRecordsStandsOnTheFirstMarkedRecord) {
    TOwned<TTestPicker> p(Make(true));
    p->OraQuery1()->Open();
    EXPECT_FALSE(p->HasCheckedRecords());
    // A search that finds no mark must end on the first record, not at the end of the data.
    EXPECT_EQ(p->OraQuery1()->RecNo(), 1);
    p->OraQuery1()->Locate("ID", Variant(6));
    p->SetRCheck(p->OraQuery1());
    // Moves away from the marked record, so that standing on 6 afterwards is the work of
    // HasCheckedRecords and not a leftover of Locate.
    p->OraQuery1()->First();
    EXPECT_TRUE(p->HasCheckedRecords());
    EXPECT_EQ(p->OraQuery1()->FieldByName("ID")->AsInteger(), 6);
    TOwned<TTestPicker> single(Make(false));
    EXPECT_FALSE(single->HasCheckedRecords());
    EXPECT_EQ(Sink.Boxes.back().Text, "Список открыт не в режиме множественного выбора!!");
}

// --- the translators' tool -----------------------------------------------------------------------

class Harvest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Languages = std::make_unique<TLanguagesDM>(Session.get());
        Languages->SetTranslatorTools(true);
        // A global pointer to an object owned by this fixture. TearDown clears it before
        // destroying the object, so that no form can reach a dead one, and the object goes before
        // the session it was built on.
        SetComLanguages(Languages.get());
        SetDbgLibraryAvailable(true);
    }
    void TearDown() override {
        ResetDbgLibrary();
        SetComLanguages(nullptr);
        Languages.reset();
        FormTest::TearDown();
    }
    std::unique_ptr<TLanguagesDM> Languages;
};

TEST_F(Harvest, CopiesTheFormsRussianPhrasesOnceIntoTheDictionary) {
    TOwned<TFixtureForm> form(Open());
    form->PhraseList()->Add("Дополнительная фраза");
    int phrasesBefore = Scalar("SELECT count(*) FROM KV.lang_phrase").AsInteger();
    // The second run must add nothing: the counts of 1 checked after the loop would be 2 if a
    // form, program or phrase were entered again.
    for (int run = 0; run < 2; ++run) {
        Sink.Clear();
        form->Action("acDBGExist")->Execute();
        ASSERT_EQ(Sink.Boxes.size(), 2u);
        EXPECT_EQ(Sink.Boxes[1].Text, "Слова скопированы");
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.dfm WHERE name = 'TFixtureForm' AND is_translit = 1").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.dpr").AsInteger(), 1);
    int added = Scalar("SELECT count(*) FROM KV.lang_phrase").AsInteger() - phrasesBefore;
    EXPECT_GE(added, 2);  // "Отчет | Период" and the extra phrase at least
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.lang_phrase WHERE phrase = 'Дополнительная фраза'").AsInteger(), 1);
    // The tool has to close the transaction it writes in, otherwise the harvest would stay open on
    // the operator's session.
    EXPECT_FALSE(Session->InTransaction());
}

// Takes away one condition at a time and restores it before the next. A missing library or
// permission makes the action do nothing without a word; a language other than Russian is answered
// with a message.
TEST_F(Harvest, NeedsTheDebugLibraryTheHostsPermissionAndARussianOperator) {
    TOwned<TFixtureForm> form(Open());
    SetDbgLibraryAvailable(false);
    form->Action("acDBGExist")->Execute();
    EXPECT_TRUE(Sink.Boxes.empty());
    SetDbgLibraryAvailable(true);
    Languages->SetTranslatorTools(false);
    form->Action("acDBGExist")->Execute();
    EXPECT_TRUE(Sink.Boxes.empty());
    Languages->SetTranslatorTools(true);
    Exec("UPDATE KV.employee SET apl_lang_id = 9 WHERE user_name = 'DEMO'");
    // Created after the update, so that it meets the operator with the changed language.
    TLanguagesDM english(Session.get());
    english.SetTranslatorTools(true);
    SetComLanguages(&english);
    form->Action("acDBGExist")->Execute();
    // The local object dies at the end of the test, so the global pointer must return to the
    // fixture's one before that.
    SetComLanguages(Languages.get());
    ASSERT_EQ(Sink.Boxes.size(), 2u);
    EXPECT_EQ(Sink.Boxes[1].Text, "Запустите русскую версию!");
    // Covers all three attempts: none of them may have written a form.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.dfm").AsInteger(), 0);
}

}  // namespace

// A data form whose grid shows a query of a view that is not there.
class TBadQueryForm : public TBaseForm {
    VCL_CLASS(TBadQueryForm)
    explicit TBadQueryForm(TOraSession* ASession) : TBaseForm(nullptr, ASession, "KV") {}
};
VCL_IMPLEMENT_CLASS(TBadQueryForm, TBaseForm)

namespace {

TEST_F(Dialogs, AQueryThatCannotBePreparedIsReportedAndTheFormOpens) {
    // An empty file is enough to switch on the report of grids without a hint. The temporary
    // stream is closed at the end of this statement, so the file is there before the form is
    // created.
    std::ofstream(Home / "Debug.ini") << "";
    TOwned<TBadQueryForm> form(New<TBadQueryForm>(Session.get()));
    ASSERT_EQ(Sink.Boxes.size(), 2u);
    const std::string begins =
        "\"ORAQUERY1\"\r\n\r\nTBaseForm.SettDBGrid: Ошибка исполнения: BadQueryForm.OraQuery1.Prepare:\r\n\r\n";
    // Only the beginning is compared, then a single phrase is searched for.
    EXPECT_EQ(Sink.Boxes[0].Text.substr(0, begins.size()), begins);
    EXPECT_NE(Sink.Boxes[0].Text.find("Возможные причины ошибки:\r\n1 - Таблица или просмотр не существует;"),
              std::string::npos);
    EXPECT_EQ(Sink.Boxes[0].Text.find("---debug"), std::string::npos);  // the details need [DBG_SETTINGS] CAN
    // Debug.ini: the grids without a hint.
    EXPECT_EQ(Sink.Boxes[1].Text, "DBGrid1\r\n");
    EXPECT_EQ(Sink.Boxes[1].Caption, "BadQueryForm:У компонента TGrid не назначено свойство \"Hint\"");
    EXPECT_TRUE(form->FilterButtons().empty());
}

TEST_F(Dialogs, TheDesignSessionNeverConnects) {
    TOwned<TBadQueryForm> form(New<TBadQueryForm>(Session.get()));
    // Drops the messages from opening the form with its failing query, so that the one box below
    // belongs to Connect.
    Sink.Clear();
    EXPECT_THROW(form->MainSession()->Connect(), EDatabaseError);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    // A position of 0 means that the text starts with this; what follows is left open.
    EXPECT_EQ(Sink.Boxes[0].Text.find("ВНИМАНИЕ: BadQueryForm. Прошел лишний коннект (TOraSession = MainSession, Server = ),\r\n"
                                      "для наборов данных: \r\n"),
              0u);
}

TEST_F(Dialogs, MarkingSkipsEmptyAndReadOnlyDataAndCancelsAnInsertion) {
    TOwned<TBadQueryForm> form(New<TBadQueryForm>(Session.get()));
    EXPECT_THROW(form->SetRCheck(nullptr), Exception);
    TOwned<TClientDataSet> ds(New<TClientDataSet>(nullptr));
    ds->FieldDefs()->Add("RCHECK", ftString, 1);
    ds->CreateDataSet();
    form->SetRCheck(ds.get());  // no records: nothing
    EXPECT_TRUE(ds->IsEmpty());
    ds->AppendRecord({"-"});
    // The first call to SetRCheck only cancels this insertion: one record is left and its mark is
    // still "-". The second call finds the data set in browse state and turns the mark to "+".
    ds->Insert();
    form->SetRCheck(ds.get());
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName("RCHECK")->AsString(), "-");
    form->SetRCheck(ds.get());
    EXPECT_EQ(ds->FieldByName("RCHECK")->AsString(), "+");
    EXPECT_THROW(form->DoCheckIfNeed(nullptr), Exception);
    TOwned<TClientDataSet> other(New<TClientDataSet>(nullptr));
    other->FieldDefs()->Add("NAME", ftString, 5);
    other->CreateDataSet();
    // This data set has no RCHECK field, so there is nothing to mark and the answer is false; a
    // null field, by contrast, raises an exception.
    EXPECT_FALSE(form->DoCheckIfNeed(other->FieldByName("NAME")));
}

TEST_F(Dialogs, TheBusyFormRefusesTheOperator) {
    TOwned<TBadQueryForm> form(New<TBadQueryForm>(Session.get()));
    form->Show();
    form->SetBusy(true);
    EXPECT_FALSE(form->Enabled());
    auto* grid = static_cast<TDBGrid*>(form->FindComponent("DBGrid1"));
    // The simulated click obeys the same rule as a real one: a grid on a disabled form cannot be
    // clicked, and the attempt raises an exception.
    EXPECT_THROW(grid->OperatorClick(), EInvalidOperation);
    form->SetBusy(false);
    EXPECT_TRUE(form->Enabled());
}

}  // namespace
