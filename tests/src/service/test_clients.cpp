// The client page of the main form on the demo database: the filter texts and their order, the
// group page, the calculated names, the pre-selection mark, the marking buttons and the marking
// by client group.

#include "ComUnits/uApplicationMessaging.h"
#include "libs/DedErarUzav.h"
#include "libs/ZozODUdedSelClient.h"
#include "oracle/Ora.h"
#include "platform/libs/DemoSessionFixture.h"
#include "rtl/DateUtils.h"
#include "service/uAmountFrm.h"
#include "src/service/ServiceTestHost.h"
#include "vcl/DBClient.h"
#include "vcl/Graphics.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// GoogleTest cases that work the form's controls by component name, as an operator would, and read
// the outcome back from its data sets. The fixture builds a new host, message sink and form around
// each test, so no marks or filters held in the form carry over. Inside a test the state builds
// up, and the order of the steps matters. Modal dialogs are answered by responders queued in the
// sink, which must be there before the click that opens the dialog.
constexpr const char* kService = "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0";

class ClientPage : public DemoSessionTest {
protected:
    // The base set-up runs first because the host takes its session from it. The sink scope is
    // opened before the form is built and shown, so the sink is already in place for anything the
    // form raises while starting.
    void SetUp() override {
        DemoSessionTest::SetUp();
        // Fixes the clock at 10 June 2026, 09:30: 9.5 / 24 is the fraction of the day added to the
        // date.
        SetClockOverride(EncodeDate(2026, 6, 10) + 9.5 / 24);
        ResetConsoleLink();
        ResetDedErarUzav();
        Host = std::make_unique<TTestHost>();
        Host->Session = Session.get();
        SinkScope = std::make_unique<TMessageSinkScope>(Sink);
        Form = New<TAmountFrm>("111", Host.get(), kService, "ICON1");
        Form->Show();
    }
    // Undoes SetUp from the inside out: the form is freed and pending releases are processed while
    // the sink and the host it was given still exist.
    void TearDown() override {
        Form->Free();
        Application->ProcessReleases();
        SinkScope.reset();
        Host.reset();
        ResetConsoleLink();
        SetClockOverride(0);
        DemoSessionTest::TearDown();
    }
    // Callers use the result at once without a null check, so the name and the type must both
    // match a component of the form.
    template <class T>
    T* C(const char* Name) {
        return Form->Comp<T>(Name);
    }
    // Follows the active tab: on the group page this is the members query Q_GroupItems, not the
    // client list. Fetch it again after switching tabs.
    TDataSet* Clients() { return Form->CurrentDataSet(); }
    // The IDs of the rows the data set shows, with their marks ("101+,102-").
    static std::string Rows(TDataSet* DataSet) {
        // Walks only the rows that pass the current filter and leaves the cursor at the end, so a
        // caller that needs a certain row must Locate it afterwards.
        std::string s;
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
            s += (s.empty() ? "" : ",") + DataSet->FieldByName("ID")->AsString() +
                 DataSet->FieldByName("RCHECK")->AsString();
        return s;
    }
    // Shows every client of the kind: all rows and states, every firm type.
    void ShowAll() {
        // Item 2 in both radio groups drops the RCHECK and IN_WORK parts of the filter. The WHO
        // part stays, so one kind of client is still shown.
        C<TRadioGroup>("SelectionBox")->SetItemIndex(2);
        C<TRadioGroup>("InWorkBox")->SetItemIndex(2);
        for (const char* name : {"chkCTClient", "chkCTCONSIGNEE", "chkCTBuyer"}) C<TCheckBox>(name)->SetChecked(true);
    }
    // Flips the mark instead of setting it: a second call for the same ID takes the mark off
    // again. Returns false when the row is not found among those shown.
    bool Mark(int ID) {
        TDataSet* ds = Clients();
        if (!ds->Locate("ID", Variant(ID))) return false;
        Form->SetCheckFldValue(ds->FieldByName("RCHECK"), !Form->GetCheckFldValue(ds->FieldByName("RCHECK")));
        return true;
    }
    // The operator picks the group of that ID in the group dialog and confirms, or cancels.
    void PickGroup(int Group, bool Ok = true) {
        // The lambda runs only when the dialog opens, after PickGroup has returned, so it captures
        // Group and Ok by value. Its Form parameter is the dialog and hides the fixture's member
        // of that name.
        Sink.ModalResponders.push_back([Group, Ok](TObject* Form) {
            auto* dlg = dynamic_cast<TSelClientByGroupDlg*>(Form);
            if (dlg == nullptr) throw EInvalidOperation("not the group dialog");
            TDataSet* groups = dlg->qGroups();
            // Counts rows from 1 in the dialog's own order, so a group listed third gives row 3
            // whatever its ID. An ID that is not listed leaves the count at the last row, so pass
            // only groups the dialog offers.
            int row = 0;
            for (groups->First(); !groups->Eof(); groups->Next()) {
                ++row;
                if (groups->FieldByName("ID")->AsInteger() == Group) break;
            }
            dlg->grdGroups()->OperatorSelectRow(row);
            (Ok ? dlg->btnOk() : dlg->btnCancel())->OperatorClick();
        });
    }

    std::unique_ptr<TTestHost> Host;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    // Plain pointer, released by Free in TearDown. It was built with the host's address, so it
    // must go before Host.
    TAmountFrm* Form = nullptr;
};

// --- filter texts --------------------------------------------------------------------------------

TEST_F(ClientPage, FilterTextsAndTheirOrder) {
    // The cases are cumulative: Act changes one or two controls on top of what the earlier cases
    // left, so reordering or removing a case changes the texts expected after it.
    struct TRow {
        const char* Case;
        std::function<void()> Act;
        std::string Filter;
        const char* ClientType;  // the kept firm-type fragment
    } rows[] = {
        {"firms, all rows, all states", [&] {
             C<TRadioGroup>("SelectionBox")->SetItemIndex(2);
             C<TRadioGroup>("InWorkBox")->SetItemIndex(2);
         },
         "WHO=1 AND ( (CLIENTTYPE = 0))", " AND ( (CLIENTTYPE = 0))"},
        {"marked rows, not in work", [&] {
             // Item 0 adds the RCHECK='+' part and item 1 adds IN_WORK=0, placed between the WHO
             // part and the firm types.
             C<TRadioGroup>("SelectionBox")->SetItemIndex(0);
             C<TRadioGroup>("InWorkBox")->SetItemIndex(1);
         },
         "WHO=1 AND (RCHECK='+') AND IN_WORK=0 AND ( (CLIENTTYPE = 0))", " AND ( (CLIENTTYPE = 0))"},
        {"consignee too", [&] { C<TCheckBox>("chkCTCONSIGNEE")->SetChecked(true); },
         "WHO=1 AND (RCHECK='+') AND IN_WORK=0 AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1))",
         " AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1))"},
        {"card type A", [&] { C<TCheckBox>("chkCardTypeA")->SetChecked(true); },
         "WHO=1 AND (RCHECK='+') AND IN_WORK=0 AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1)) AND "
         "(ONLINE_CARDTYPE_A = 1)",
         " AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1))"},
        {"private persons drop the firm types", [&] { C<TRadioGroup>("WHOBox")->SetItemIndex(1); },
         "WHO=0 AND (RCHECK='+') AND IN_WORK=0 AND (ONLINE_CARDTYPE_A = 1)",
         " AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1))"},
        {"firms take them back", [&] { C<TRadioGroup>("WHOBox")->SetItemIndex(0); },
         "WHO=1 AND (RCHECK='+') AND IN_WORK=0 AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1)) AND "
         "(ONLINE_CARDTYPE_A = 1)",
         " AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1))"},
        {"no card type", [&] { C<TCheckBox>("chkCardTypeA")->SetChecked(false); },
         "WHO=1 AND (RCHECK='+') AND IN_WORK=0 AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1))",
         " AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 1))"},
    };
    for (const TRow& r : rows) {
        r.Act();
        EXPECT_EQ(Clients()->Filter(), r.Filter) << r.Case;
        EXPECT_TRUE(Clients()->Filtered()) << r.Case;
        // The fragment is checked apart from the filter because it outlives it: with WHO=0 the
        // filter drops the firm types but the fragment stays, and going back to WHO=1 restores
        // them without touching a box.
        EXPECT_EQ(Form->ClientTypeFilter(), r.ClientType) << r.Case;
    }
}

TEST_F(ClientPage, NoFirmTypeShowsNoClientAndTheBoxesShowTheirState) {
    ShowAll();
    EXPECT_FALSE(Clients()->IsEmpty());
    for (const char* name : {"chkCTClient", "chkCTCONSIGNEE", "chkCTBuyer"}) {
        EXPECT_EQ(C<TCheckBox>(name)->Font()->Color(), clBlue) << name;
        C<TCheckBox>(name)->SetChecked(false);
        EXPECT_EQ(C<TCheckBox>(name)->Font()->Color(), clBlack) << name;
    }
    // With all three boxes clear the firm-type condition is not left out, which would show every
    // firm; it becomes a comparison that no demo row meets.
    EXPECT_EQ(Clients()->Filter(), "WHO=1 AND (CLIENTTYPE = 123)");
    EXPECT_TRUE(Clients()->IsEmpty());
    C<TCheckBox>("chkCardTypeC")->SetChecked(true);
    EXPECT_EQ(C<TCheckBox>("chkCardTypeC")->Font()->Color(), clBlue);
}

TEST_F(ClientPage, ShownRowsMeetTheFilter) {
    ShowAll();
    C<TCheckBox>("chkCardTypeA")->SetChecked(true);
    // the firms with online cards of type A
    EXPECT_EQ(Rows(Clients()), "100-,101-,160-,180-");
    C<TRadioGroup>("WHOBox")->SetItemIndex(1);
    // ID 101 appears under both kinds, so an ID identifies a client only together with the WHO
    // value shown.
    EXPECT_EQ(Rows(Clients()), "101-");
}

// --- groups --------------------------------------------------------------------------------------

TEST_F(ClientPage, GroupModeFiltersTheGroupsAndReloadsTheMembers) {
    C<TPageControl>("PageControlClient")->OperatorSelectTab(1);
    auto* groups = C<TOraQuery>("Q_Group");
    auto* items = C<TOraQuery>("Q_GroupItems");
    ASSERT_EQ(Form->CurrentDataSet(), items);
    EXPECT_EQ(C<TDBNavigator>("DBNavigator")->DataSource(), C<TDataSource>("DS_Group"));
    C<TRadioGroup>("SelectionBox")->SetItemIndex(2);
    EXPECT_EQ(groups->Filter(), "WHO=1");
    EXPECT_TRUE(groups->Filtered());
    // A current group replaces the in-work part of the members with "1=1".
    EXPECT_EQ(items->Filter(), "1=1 AND ( (CLIENTTYPE = 0))");
    // Item 1 asks for unmarked rows. In the group filter the mark part comes before WHO, the
    // reverse of the client filter.
    C<TRadioGroup>("SelectionBox")->SetItemIndex(1);
    EXPECT_EQ(groups->Filter(), "(RCHECK='-') AND WHO=1");
    C<TRadioGroup>("SelectionBox")->SetItemIndex(2);
    std::string names;
    // The groups come in name order, so the IDs run 1, 4, 2 and the last row below is group 2.
    // Group 3 is absent because it belongs to the other kind.
    for (groups->First(); !groups->Eof(); groups->Next()) names += groups->FieldByName("Group_Full_Name")->AsString() + ";";
    EXPECT_EQ(names, "[1] Грузоперевозчики;[4] Новая группа;[2] Торговые сети;");
    // Scrolling reloads the members of the group.
    groups->First();
    EXPECT_EQ(items->ParamByName("ID_GROUP")->AsInteger(), 1);
    groups->Last();
    EXPECT_EQ(items->ParamByName("ID_GROUP")->AsInteger(), 2);
    // The firm-type filter could hide members, so it is switched off to compare the whole
    // membership of group 2.
    items->SetFiltered(false);
    EXPECT_EQ(Rows(items), "102+,103+");
    // A group row without an ID leaves the members alone.
    groups->Append();
    // The appended row has a null ID, so the call must keep the parameter at 2 instead of loading
    // members for no group. Cancel then drops the row before the page is left.
    Form->RefreshGroupItems(groups);
    EXPECT_EQ(items->ParamByName("ID_GROUP")->AsInteger(), 2);
    groups->Cancel();
    C<TPageControl>("PageControlClient")->OperatorSelectTab(0);
    EXPECT_EQ(C<TDBNavigator>("DBNavigator")->DataSource(), C<TDataSource>("DataSource1"));
    EXPECT_FALSE(groups->Active());
}

TEST_F(ClientPage, CalculatedNames) {
    // An in-memory data set with Group_Full_Name as an ordinary field lets the handler be called
    // directly, with chosen values and no query.
    TOwned<TClientDataSet> ds(New<TClientDataSet>(nullptr));
    ds->FieldDefs()->Add("ID", ftFloat);
    ds->FieldDefs()->Add("NAME", ftString, 40);
    ds->FieldDefs()->Add("Group_Full_Name", ftString, 120);
    ds->CreateDataSet();
    ds->Append();
    // Stale text shows that a null ID clears the field rather than leaving it as it was.
    ds->FieldByName("Group_Full_Name")->SetAsString("old");
    Form->QueryCalcFields(ds.get());
    EXPECT_EQ(ds->FieldByName("Group_Full_Name")->AsString(), "");
    ds->FieldByName("ID")->SetAsFloat(7);
    ds->FieldByName("NAME")->SetAsString("Опт");
    Form->QueryCalcFields(ds.get());
    EXPECT_EQ(ds->FieldByName("Group_Full_Name")->AsString(), "[7] Опт");
    ds->Cancel();
    // Without a target field nothing happens.
    TOwned<TClientDataSet> plain(New<TClientDataSet>(nullptr));
    plain->FieldDefs()->Add("ID", ftFloat);
    plain->CreateDataSet();
    EXPECT_NO_THROW(Form->QueryCalcFields(plain.get()));
}

// --- marks ---------------------------------------------------------------------------------------

TEST_F(ClientPage, PreSelectedRowsStayUntilTheViewIsChosenAgain) {
    ShowAll();
    ASSERT_TRUE(Mark(101));
    ASSERT_TRUE(Mark(102));
    auto* selection = C<TRadioGroup>("SelectionBox");
    // Choosing item 3 raises this number by one, and a row unmarked in that view is stamped with
    // it. The filter can then keep the row although its mark is gone.
    int before = Form->PredCheckValue;
    selection->SetItemIndex(3);
    EXPECT_EQ(Form->PredCheckValue, before + 1);
    EXPECT_EQ(Rows(Clients()), "101+,102+");
    ASSERT_TRUE(Mark(101));  // unmarked in this view: stays, with the view's number
    EXPECT_EQ(Clients()->FieldByName("PREDCHECK")->AsInteger(), Form->PredCheckValue);
    EXPECT_EQ(Rows(Clients()), "101-,102+");
    // Going through item 2 makes item 3 a fresh choice. Row 101, unmarked and stamped with the
    // earlier view's number, drops out, while 102 stays by its mark.
    selection->SetItemIndex(2);
    selection->SetItemIndex(3);
    EXPECT_EQ(Rows(Clients()), "102+");
}

TEST_F(ClientPage, TheMarkingButtonsWorkOnClientsOrOnGroups) {
    ShowAll();
    std::string all = Rows(Clients());
    C<TToolButton>("ToolButton1")->OperatorClick();
    // Rows yields only IDs, commas and marks, so a missing '-' means that all shown rows are
    // marked.
    EXPECT_EQ(Rows(Clients()).find('-'), std::string::npos);
    C<TToolButton>("ToolButton2")->OperatorClick();
    EXPECT_EQ(Rows(Clients()).find('+'), std::string::npos);
    // One mark is set before inverting, so both directions are seen: 101 goes from + to - and 102
    // from - to +.
    ASSERT_TRUE(Mark(101));
    C<TToolButton>("ToolButton3")->OperatorClick();
    ASSERT_TRUE(Clients()->Locate("ID", Variant(101)));
    EXPECT_EQ(Clients()->FieldByName("RCHECK")->AsString(), "-");
    ASSERT_TRUE(Clients()->Locate("ID", Variant(102)));
    EXPECT_EQ(Clients()->FieldByName("RCHECK")->AsString(), "+");

    C<TPageControl>("PageControlClient")->OperatorSelectTab(1);
    auto* groups = C<TOraQuery>("Q_Group");
    // On the group page the same buttons act on the group rows, although CurrentDataSet is the
    // members query there.
    C<TToolButton>("ToolButton1")->OperatorClick();
    EXPECT_EQ(Rows(groups), "1+,4+,2+");
    C<TToolButton>("ToolButton3")->OperatorClick();
    EXPECT_EQ(Rows(groups), "1-,4-,2-");
}

TEST_F(ClientPage, MarkingByGroupMarksTheGroupsMembers) {
    ShowAll();
    // 103 is marked beforehand and must still be marked at the end: marking by group neither flips
    // nor clears an earlier mark.
    ASSERT_TRUE(Mark(103));
    Clients()->Locate("ID", Variant(100));
    Form->UpdateActions();
    PickGroup(1);
    C<TToolButton>("ToolButton6")->OperatorClick();
    ASSERT_EQ(Sink.ModalForms.size(), 1u);
    EXPECT_EQ(Sink.ModalForms[0].Caption, "Выделить по группе клиентов");
    for (int id : {101, 102, 103, 104}) {
        ASSERT_TRUE(Clients()->Locate("ID", Variant(id)));
        EXPECT_EQ(Clients()->FieldByName("RCHECK")->AsString(), "+") << id;
    }
    // 100 was the current row when the dialog opened, yet stays unmarked, so being current does
    // not count as being picked.
    ASSERT_TRUE(Clients()->Locate("ID", Variant(100)));
    EXPECT_EQ(Clients()->FieldByName("RCHECK")->AsString(), "-");
    // Cancel and an empty group mark nothing.
    C<TToolButton>("ToolButton2")->OperatorClick();
    // One responder is queued for each click: first group 2 cancelled, then group 4, which has no
    // members, confirmed.
    PickGroup(2, false);
    C<TToolButton>("ToolButton6")->OperatorClick();
    PickGroup(4);
    C<TToolButton>("ToolButton6")->OperatorClick();
    EXPECT_EQ(Rows(Clients()).find('+'), std::string::npos);
}

TEST_F(ClientPage, MarkingByGroupOffersTheGroupsOfTheKindShown) {
    ShowAll();
    C<TRadioGroup>("WHOBox")->SetItemIndex(1);
    std::string offered;
    // Capturing by reference works here because the responder runs during the button click below,
    // while offered is still alive.
    Sink.ModalResponders.push_back([&](TObject* Form) {
        auto* dlg = static_cast<TSelClientByGroupDlg*>(Form);
        TDataSet* groups = dlg->qGroups();
        for (groups->First(); !groups->Eof(); groups->Next()) offered += groups->FieldByName("ID")->AsString();
        dlg->btnOk()->OperatorClick();
    });
    C<TToolButton>("ToolButton6")->OperatorClick();
    EXPECT_EQ(offered, "3");
    std::string rows = Rows(Clients());
    EXPECT_NE(rows.find("101+"), std::string::npos) << rows;
    EXPECT_NE(rows.find("201+"), std::string::npos) << rows;
    // Exactly two marks means that no client besides 101 and 201 was touched.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '+'), 2) << rows;
}

TEST_F(ClientPage, MarkingByGroupIsOfferedOutsideGroupModeOnly) {
    Form->UpdateActions();
    EXPECT_TRUE(C<TAction>("SelectClientFromGroup")->Enabled());
    C<TPageControl>("PageControlClient")->OperatorSelectTab(1);
    // The enabled state is worked out in UpdateActions, so it is called again after the tab switch
    // before the action is checked.
    Form->UpdateActions();
    EXPECT_FALSE(C<TAction>("SelectClientFromGroup")->Enabled());
}

}  // namespace
