// The selection pickers of the main form on the demo database: the edit panels with their lists
// (what a pick, a choice of all entries, a cancel and the delete button leave), the reasons written
// to the server at once, the two card pickers and the card modes that govern them; and the
// dictionary dialogs themselves (pre-marks, refusal of an empty choice, the schema macro).

#include "ComUnits/uApplicationMessaging.h"
#include "libs/DedErarUzav.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "libs/ZozODUdedDialogs.h"
#include "oracle/Ora.h"
#include "platform/libs/DemoSessionFixture.h"
#include "rtl/DateUtils.h"
#include "service/uAccountChangeReason.h"
#include "service/uAmountFrm.h"
#include "src/service/ServiceTestHost.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kService = "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0";

// A responder that marks exactly the rows with these IDs of a picker dialog ({} marks every row)
// and confirms it.
std::function<void(TObject*)> Choose(std::vector<std::string> Ids, bool All = false) {
    // Ids and All are captured by value because the responder runs later, inside the modal dialog
    // that the operator's pick opens, when the call to Choose has long returned. The ASSERT macros
    // leave only this lambda: after a failed one the OK button is not clicked, and the test body
    // still goes on.
    return [Ids, All](TObject* Form) {
        auto* dlg = dynamic_cast<TZozPickDlg*>(Form);
        ASSERT_NE(dlg, nullptr);
        TDataSet* rows = dlg->Rows();
        std::set<std::string> wanted(Ids.begin(), Ids.end());
        if (All) {
            // All wins over Ids, which are then ignored.
            dlg->btnSelectAll()->OperatorClick();
        } else if (!dlg->MultiSelect()) {
            // A single-choice dialog has no marks: the row under the cursor is the choice. That
            // takes exactly one ID, so Choose({}) suits only dialogs with marks.
            ASSERT_EQ(Ids.size(), 1u);
            ASSERT_TRUE(rows->Locate("ID", Variant(Ids[0])));
        } else {
            for (rows->First(); !rows->Eof(); rows->Next()) {
                bool marked = rows->FieldByName("RCHECK")->AsString() == "+";
                // ToggleMark flips the row under the cursor, so it is called only where the mark
                // differs from the wanted state. Rows that come marked from an earlier choice are
                // thus cleared: with 3 and 7 marked and Ids {"5"}, three rows are toggled and only
                // 5 stays marked. Empty Ids without All clear every mark.
                if (marked != (wanted.count(rows->FieldByName("ID")->AsString()) != 0)) dlg->ToggleMark();
            }
        }
        dlg->btnOk()->OperatorClick();
    };
}

// Ends the dialog through its modal result, without a button. It has the signature of a responder,
// so it can be queued as it is or called as the last step of a responder that has first read the
// rows.
void Cancel(TObject* Form) { dynamic_cast<TCustomForm*>(Form)->SetModalResult(mrCancel); }

// Opens the main form on the demo session for each test and plays the operator. Dialogs are modal,
// so a test cannot act on them after opening them: it queues a responder in Sink first, then
// presses the panel's button, and the responder runs while the dialog is up. Afterwards the test
// compares three places that can differ: the panel's text, the form's list object and the rows on
// the server.
class PickersTest : public DemoSessionTest {
protected:
    void SetUp() override {
        // Must come first: Session belongs to the base fixture and is handed to the host below.
        DemoSessionTest::SetUp();
        // A date value counts days, so 9.5 / 24 adds nine and a half hours: the clock stands at
        // 09:30 on 10 June 2026. TearDown puts the override back to 0.
        SetClockOverride(EncodeDate(2026, 6, 10) + 9.5 / 24);
        ResetConsoleLink();
        ResetDedErarUzav();
        Host = std::make_unique<TTestHost>();
        Host->Session = Session.get();
        // Installed before the form is created, so that whatever the form reports while it is
        // built and shown goes to Sink as well.
        SinkScope = std::make_unique<TMessageSinkScope>(Sink);
        Form = New<TAmountFrm>("111", Host.get(), kService, "ICON1");
        Form->Show();
        // Drops what opening the form has left in the sink. Tests that expect exactly one message
        // box count on starting from zero.
        Sink.Clear();
    }
    void TearDown() override {
        // The reverse of SetUp: the form goes first, while the host, the session and the sink it
        // was working with still exist. The base fixture is torn down last because the session is
        // its own.
        Form->Free();
        Application->ProcessReleases();
        SinkScope.reset();
        Host.reset();
        ResetConsoleLink();
        SetClockOverride(0);
        DemoSessionTest::TearDown();
    }
    // The control, with every page it lies on brought to the front.
    template <class T>
    T* Shown(const char* Name) {
        T* control = Form->Comp<T>(Name);
        std::vector<TTabSheet*> sheets;
        // The walk runs from the control up to the root, so the innermost sheet is collected
        // first. The loop below goes through them backwards and activates the outer pages before
        // the inner ones.
        for (TControl* c = control; c != nullptr; c = c->Parent())
            if (auto* sheet = dynamic_cast<TTabSheet*>(c)) sheets.push_back(sheet);
        for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) (*it)->PageControl()->SetActivePage(*it);
        return control;
    }
    TEditPanel* Panel(const char* Name) { return Shown<TEditPanel>(Name); }
    TCheckBox* Box(const char* Name) { return Shown<TCheckBox>(Name); }
    std::string Text(const char* Name) { return Panel(Name)->EditBox()->Text(); }
    // The panel's button with the next dialog answered by Responder.
    void Pick(const char* Name, std::function<void(TObject*)> Responder) {
        // The responder has to be queued before the click, because OperatorPick returns only when
        // the dialog has closed.
        Sink.ModalResponders.push_back(std::move(Responder));
        Panel(Name)->OperatorPick();
        // An answered dialog takes its responder out of the queue, so one left over means that the
        // button opened nothing. This holds only if the queue was empty before the call.
        EXPECT_TRUE(Sink.ModalResponders.empty()) << Name << ": no dialog opened";
        EXPECT_TRUE(Sink.Failures.empty()) << Name;
    }
    void SetCurrentRecord(bool On) {
        // The operator can only toggle this setting, so it is clicked just when the present state
        // differs from On. Calling it twice with the same value changes nothing.
        if (Form->ReportSettings1()->UseCurrentRecord() != On) Shown<TReportSettings>("ReportSettings1")->OperatorToggleCurrentRecord();
    }
    // The current client row becomes client 101, the firm with cards 1001 to 1004, 1022.
    void OnClient101() { ASSERT_TRUE(Form->Comp<TOraQuery>("OraQuery1")->Locate("ID", Variant(101))); }
    // Reads what the form has written to x$temp_id, over the same session that the host gives the
    // form. Lists of several kinds share the table and are told apart by p_type. Rows come in the
    // order of seq, so comparing the vectors checks the order too, and an empty vector means no
    // rows of that type.
    std::vector<double> TempIds(const std::string& Type) {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session.get());
        q->SQL()->SetText("SELECT id FROM x$temp_id WHERE p_type = :T ORDER BY seq");
        q->ParamByName("T")->SetAsString(Type);
        q->Open();
        std::vector<double> out;
        for (; !q->Eof(); q->Next()) out.push_back(q->Fields()[0]->AsFloat());
        return out;
    }

    std::unique_ptr<TTestHost> Host;
    TScriptedMessageSink Sink;
    // Declared after Sink, hence destroyed before it: the scope never outlives the sink it refers
    // to.
    std::unique_ptr<TMessageSinkScope> SinkScope;
    // A plain pointer: the fixture frees the form itself in TearDown.
    TAmountFrm* Form = nullptr;
};

// --- the family ------------------------------------------------------------------------------------

struct TPickRow {
    const char* Panel;
    // A getter and not a stored pointer, since a confirmed dialog may give the form another list
    // object.
    TDBItemList* (TAmountFrm::*List)() const;
    // Values of the dialog's ID field. For the acquirers they join emitent and branch: 57.1 and
    // 58.0 are picked, while the panel shows only 57,58.
    std::vector<std::string> Ids;
    std::string Shown;     // the panel text after picking Ids
    bool AllShowsAllText;  // after choosing every row: the All text (else the text is emptied)
};

const std::vector<TPickRow>& PickRows() {
    static const std::vector<TPickRow> rows = {
        {"edpSrvCrd", &TAmountFrm::SrvCrdList, {"3", "7"}, "3,7", true},
        {"edpnlBalanceOfAccountSRV", &TAmountFrm::BalanceOfAccountSrvList, {"1"}, "1", true},
        {"edpEmitentSelect", &TAmountFrm::EmitentList, {"58"}, "58", false},
        {"edtpnlCardGroup", &TAmountFrm::CardGroupList, {"1", "3"}, "1,3", false},
        {"edpSrvList2", &TAmountFrm::SrvList2, {"3", "7"}, "3,7", false},
        {"edpSrvList1", &TAmountFrm::SrvList1, {"5"}, "5", false},
        {"edpTrnType2", &TAmountFrm::TrnType2List, {"11", "30"}, "11,30", true},
        {"edpTrnType", &TAmountFrm::TrnTypeList, {"12"}, "12", true},
        {"edpNoticeType", &TAmountFrm::NoticeTypeList, {"2", "99"}, "2,99", true},
        {"edpEmployeCrt", &TAmountFrm::EmployeCrtList, {"2"}, "2", true},
        {"edpEmployeNotice", &TAmountFrm::EmployeNoticeList, {"1", "3"}, "1,3", true},
        {"edpServerListBigTrn", &TAmountFrm::SrvListBigTrn, {"2"}, "2", false},
        {"edpanAcquirers", &TAmountFrm::AcquirersList, {"57.1", "58.0"}, "57,58", false},
        {"pnlOdometrService", &TAmountFrm::OdometrServiceList, {"3"}, "3", false},
        {"edpSrvList3", &TAmountFrm::SrvList3, {"1", "2"}, "1,2", false},
        {"edpanAccountOperations", &TAmountFrm::AccountOperationsList, {"1", "4"}, "1,4", false},
        {"pnlOdometr2Service", &TAmountFrm::Odometr2ServiceList, {"4"}, "4", false},
        {"edpDinamicsService", &TAmountFrm::DinamicsServiceList, {"6"}, "6", false},
    };
    return rows;
}

TEST_F(PickersTest, APickShowsTheChosenKeysAndAChoiceOfAllShowsAllAgain) {
    const std::string all = TranslateAplText(rstrAll);
    // The card groups of report 23 are offered only with their filter on.
    Box("chkSetFilterByCrdGrp")->OperatorClick();
    for (const TPickRow& r : PickRows()) {
        SCOPED_TRACE(r.Panel);
        Pick(r.Panel, Choose(r.Ids));
        // Fetched after the pick, and again after the second one, because the earlier object may
        // have been replaced.
        TDBItemList* list = (Form->*r.List)();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Text(r.Panel), r.Shown);
        EXPECT_FALSE(list->All);
        EXPECT_EQ(list->Count(), static_cast<int>(r.Ids.size()));
        // Element 1 is the row's second key column (the name, or the acquirer's branch).
        EXPECT_EQ(list->Items(0)->Key.ArrayCount(), 2);

        // Marking every row is stored as the All flag with no items, not as a list of all keys,
        // hence the count of 0 below.
        Pick(r.Panel, Choose({}, true));
        list = (Form->*r.List)();
        EXPECT_TRUE(list->All);
        EXPECT_EQ(list->Count(), 0);
        // Text and DisplayText part here: some panels hold the All caption as their text, others
        // hold an empty text, but the operator sees the caption in both cases.
        EXPECT_EQ(Text(r.Panel), r.AllShowsAllText ? all : "");
        EXPECT_EQ(Panel(r.Panel)->EditBox()->DisplayText(), all);
    }
    // The acquirers keep emitent and branch apart.
    Pick("edpanAcquirers", Choose({"57.1"}));
    // Index 1 asks for the second key column: row 57.1 gives branch 1, which the panel's text does
    // not show.
    EXPECT_EQ(Form->AcquirersList()->GetsParamList(1), "1");
}

TEST_F(PickersTest, ACancelledDialogChangesNothing) {
    Pick("edpSrvList2", Choose({"3", "7"}));
    // Kept to compare identity: a cancel must leave the very same object in the form, not merely
    // an equal one.
    TDBItemList* before = Form->TrnTypeList();
    for (const char* name : {"edpSrvList2", "edpTrnType", "edpFace"}) {
        SCOPED_TRACE(name);
        std::string text = Text(name);
        Pick(name, Cancel);
        EXPECT_EQ(Text(name), text);
    }
    EXPECT_EQ(Form->SrvList2()->GetsIDList(), "3,7");
    EXPECT_EQ(Form->TrnTypeList(), before);
    // These three types are the form's preset; nothing in this test has picked others.
    EXPECT_EQ(Form->TrnTypeList()->GetsIDList(), "11,24,25");
}

TEST_F(PickersTest, TheDialogShowsTheEarlierChoiceMarked) {
    std::vector<std::string> shown;
    Pick("edpSrvList2", Choose({"3", "7"}));
    // The lambda may fill a local by reference because Pick returns only after the dialog has
    // closed.
    Pick("edpSrvList2", [&](TObject* F) {
        TDataSet* rows = dynamic_cast<TZozPickDlg*>(F)->Rows();
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->FieldByName("RCHECK")->AsString() == "+") shown.push_back(rows->FieldByName("ID")->AsString());
        Cancel(F);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "7"}));
    // The preset transaction types come marked too.
    shown.clear();
    Pick("edpTrnType", [&](TObject* F) {
        TDataSet* rows = dynamic_cast<TZozPickDlg*>(F)->Rows();
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->FieldByName("RCHECK")->AsString() == "+") shown.push_back(rows->FieldByName("ID")->AsString());
        Cancel(F);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "24", "25"}));
}

TEST_F(PickersTest, ByReferenceDialogsGiveTheFormANewListObject) {
    TDBItemList* before = Form->TrnTypeList();
    Pick("edpTrnType", Choose({"30"}));
    // Whoever keeps a pointer from TrnTypeList() across a confirmed pick is left with the old
    // object and has to ask the form again.
    EXPECT_NE(Form->TrnTypeList(), before);
    EXPECT_EQ(Form->TrnTypeList()->GetsIDList(), "30");
}

TEST_F(PickersTest, OkWithNothingMarkedIsRefusedUntilTheOperatorCancels) {
    Sink.ModalResponders.push_back(Choose({}));  // nothing marked: refused with a warning
    // One dialog uses up both responders: the refused OK leaves it open, and the cancel then
    // closes it. Pick queues a single answer, so the button is pressed directly here.
    Sink.ModalResponders.push_back(Cancel);
    Panel("edpSrvList2")->OperatorPick();
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, TranslateAplText(rstr_msg_NotSelectedRecords));
    // The form starts with all services chosen, and the refusal followed by a cancel keeps that
    // state.
    EXPECT_TRUE(Form->SrvList2()->All);
    EXPECT_EQ(Text("edpSrvList2"), "");
}

TEST_F(PickersTest, TheContactPersonShowsTheEmployeeName) {
    // A single-choice dialog, so the responder moves the cursor to employee 2 instead of marking.
    // The panel shows the name while the list holds the ID.
    Pick("edpFace", Choose({"2"}));
    EXPECT_EQ(Text("edpFace"), "Петров П.П.");
    EXPECT_EQ(Form->FaceList()->GetsIDList(), "2");
    EXPECT_FALSE(Form->FaceList()->All);
}

// --- delete buttons -------------------------------------------------------------------------------------

struct TDeleteRow {
    const char* Panel;
    TDBItemList* (TAmountFrm::*List)() const;
    std::vector<std::string> Ids;
    // Count and All vary independently: the services of reports 3 and 8 keep 2 items although All
    // is set. Code that reads such a list has to look at All before the items.
    int ItemsLeft;
    bool All;
};

TEST_F(PickersTest, DeleteButtonsResetTheirListsAsEachPanelDoes) {
    const std::vector<TDeleteRow> rows = {
        // standard: no items, All again
        {"edpSrvList2", &TAmountFrm::SrvList2, {"1", "2"}, 0, true},
        {"edpEmitentSelect", &TAmountFrm::EmitentList, {"57"}, 0, true},
        {"edpTrnType", &TAmountFrm::TrnTypeList, {"11", "12"}, 0, true},
        {"edpanAcquirers", &TAmountFrm::AcquirersList, {"57.0", "58.0"}, 0, true},
        // services of reports 3 and 8: All again, the items stay
        {"edpSrvCrd", &TAmountFrm::SrvCrdList, {"1", "2"}, 2, true},
        {"edpnlBalanceOfAccountSRV", &TAmountFrm::BalanceOfAccountSrvList, {"1", "2"}, 2, true},
        // the contact person: nobody, and not All
        {"edpFace", &TAmountFrm::FaceList, {"1"}, 0, false},
    };
    for (const TDeleteRow& r : rows) {
        SCOPED_TRACE(r.Panel);
        Pick(r.Panel, Choose(r.Ids));
        // Deleting asks nothing, so no responder is queued for it.
        Panel(r.Panel)->OperatorDelete();
        TDBItemList* list = (Form->*r.List)();
        EXPECT_EQ(list->Count(), r.ItemsLeft);
        EXPECT_EQ(list->All, r.All);
        EXPECT_EQ(Text(r.Panel), "");
    }
    // The text is empty after the delete, yet the operator again sees the caption for all entries.
    EXPECT_EQ(Panel("edpSrvCrd")->EditBox()->DisplayText(), TranslateAplText(rstrAll));
}

// --- account-change reasons --------------------------------------------------------------------------

TEST_F(PickersTest, PickedReasonsGoToTheServerAtOnceAndDeletingLeavesThem) {
    // This dialog is a form of its own class with rows keyed by OPERATION, so Choose, which
    // expects a TZozPickDlg and an ID field, cannot answer it.
    Pick("edtpnlAccCngRsnListFirst", [](TObject* F) {
        auto* dlg = dynamic_cast<TfmAccountChangeReason*>(F);
        ASSERT_NE(dlg, nullptr);
        TDataSet* q = dlg->grdMain()->DataSource()->DataSet();
        for (q->First(); !q->Eof(); q->Next()) {
            int op = q->FieldByName("OPERATION")->AsInteger();
            if (op == 2 || op == 5) {
                // A field can be assigned only while the dataset is in edit state, and Post stores
                // the mark before the cursor moves on.
                q->Edit();
                q->FieldByName("RCHECK")->SetAsString("+");
                q->Post();
            }
        }
        dlg->SetModalResult(mrOk);
    });
    EXPECT_EQ(Text("edtpnlAccCngRsnListFirst"), "2,5");
    // The rows are there as soon as the dialog has closed; no report has to be run first.
    EXPECT_EQ(TempIds("ACC_CNG_RSN_FIRST"), (std::vector<double>{2, 5}));

    Panel("edtpnlAccCngRsnListFirst")->OperatorDelete();
    EXPECT_EQ(Text("edtpnlAccCngRsnListFirst"), "");
    EXPECT_EQ(Form->AccCngRsnListFirst()->Count(), 0);
    // From here the form and the server disagree: the panel and its list are empty, but the table
    // still holds 2 and 5 until the dialog is opened again.
    EXPECT_EQ(TempIds("ACC_CNG_RSN_FIRST"), (std::vector<double>{2, 5}));

    // A cancelled dialog writes the list again all the same.
    Pick("edtpnlAccCngRsnListFirst", Cancel);
    // The list was emptied by the delete above, so writing it again leaves no rows of this type.
    EXPECT_TRUE(TempIds("ACC_CNG_RSN_FIRST").empty());
}

// --- card pickers and card modes --------------------------------------------------------------------

TEST_F(PickersTest, CardModeNeedsTheCurrentRecordAndForcesTotalsOff) {
    // Off the current record the mode is refused.
    EXPECT_FALSE(Box("CB_SelCards")->Enabled());
    EXPECT_FALSE(Box("chkOdometrSelCards")->Enabled());
    SetCurrentRecord(true);
    ASSERT_TRUE(Box("CB_SelCards")->Enabled());
    EXPECT_TRUE(Box("chkOdometrSelCards2")->Enabled());
    // Switched on beforehand, so that the checks below prove the card mode clears it and does not
    // just find it unchecked.
    Box("CB_ClientItog")->OperatorClick();
    ASSERT_TRUE(Form->ClientItog());

    Box("CB_SelCards")->OperatorClick();
    EXPECT_TRUE(Form->SelCards());
    EXPECT_TRUE(Panel("EditPanelCards")->Enabled());
    EXPECT_EQ(Panel("EditPanelCards")->EditBox()->Color(), clWhite);
    for (const char* name : {"CB_ClientItog", "CB_CardsNotTrn"}) {
        EXPECT_FALSE(Box(name)->Enabled()) << name;
        EXPECT_FALSE(Box(name)->Checked()) << name;
    }
    EXPECT_FALSE(Box("chkHideNullsBalance")->Enabled());

    // Off again: the boxes come back unchecked and the cards are discarded.
    OnClient101();
    // Gives the form a card list, so that there is something to discard when the mode goes off.
    Pick("EditPanelCards", Choose({"1001"}));
    ASSERT_NE(Form->CardsList(), nullptr);
    Box("CB_SelCards")->OperatorClick();
    EXPECT_FALSE(Form->SelCards());
    // Leaving the mode drops the list object altogether, unlike the panel's delete button, which
    // keeps an empty one. Callers must expect null here.
    EXPECT_EQ(Form->CardsList(), nullptr);
    EXPECT_EQ(Text("EditPanelCards"), "");
    EXPECT_EQ(Panel("EditPanelCards")->EditBox()->Color(), clBtnFace);
    for (const char* name : {"CB_ClientItog", "CB_CardsNotTrn"}) {
        EXPECT_TRUE(Box(name)->Enabled()) << name;
        // The earlier state is not restored: CB_ClientItog was checked before the mode and comes
        // back unchecked.
        EXPECT_FALSE(Box(name)->Checked()) << name;
    }
}

TEST_F(PickersTest, LeavingTheCurrentRecordSwitchesBothCardModesOff) {
    SetCurrentRecord(true);
    Box("CB_SelCards")->OperatorClick();
    Box("chkOdometrSelCards")->OperatorClick();
    ASSERT_TRUE(Form->SelCards());
    ASSERT_TRUE(Form->OdometrSelCards());
    // Only the first odometer box was clicked; the second mirrors it, as both stand for one mode.
    EXPECT_TRUE(Box("chkOdometrSelCards2")->Checked());
    SetCurrentRecord(false);
    EXPECT_FALSE(Form->SelCards());
    EXPECT_FALSE(Form->OdometrSelCards());
    for (const char* name : {"CB_SelCards", "chkOdometrSelCards", "chkOdometrSelCards2"}) {
        EXPECT_FALSE(Box(name)->Enabled()) << name;
        EXPECT_FALSE(Box(name)->Checked()) << name;
    }
}

TEST_F(PickersTest, TheCardPickerListsTheCardsOfTheCurrentClient) {
    SetCurrentRecord(true);
    Box("CB_SelCards")->OperatorClick();
    OnClient101();
    std::vector<std::string> offered;
    Pick("EditPanelCards", [&](TObject* F) {
        TDataSet* rows = dynamic_cast<TZozPickDlg*>(F)->Rows();
        for (rows->First(); !rows->Eof(); rows->Next()) offered.push_back(rows->FieldByName("ID")->AsString());
        // The loop above leaves the cursor at the end. Choose starts from the first row again, so
        // it can be run on the same dialog.
        Choose({"1001", "1003"})(F);
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"1001", "1002", "1003", "1004", "1022"}));
    ASSERT_NE(Form->CardsList(), nullptr);
    EXPECT_EQ(Form->CardsList()->GetsIDList(), "1001,1003");
    // The list keeps card IDs and the panel shows card numbers: 1001 appears as 7826010001.
    EXPECT_EQ(Text("EditPanelCards"), "7826010001,7826010003");
    // The query behind the picker is closed again once the dialog is done.
    EXPECT_FALSE(Form->Comp<TOraQuery>("Q_CardClients")->Active());

    // The panel's text comes back marked; a cancel keeps the cards.
    std::vector<std::string> marked;
    Pick("EditPanelCards", [&](TObject* F) {
        TDataSet* rows = dynamic_cast<TZozPickDlg*>(F)->Rows();
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->FieldByName("RCHECK")->AsString() == "+") marked.push_back(rows->FieldByName("ID")->AsString());
        Cancel(F);
    });
    EXPECT_EQ(marked, (std::vector<std::string>{"1001", "1003"}));
    EXPECT_EQ(Form->CardsList()->GetsIDList(), "1001,1003");
    EXPECT_EQ(Text("EditPanelCards"), "7826010001,7826010003");

    // Delete empties the list but keeps it.
    Panel("EditPanelCards")->OperatorDelete();
    ASSERT_NE(Form->CardsList(), nullptr);
    EXPECT_EQ(Form->CardsList()->Count(), 0);
    EXPECT_EQ(Text("EditPanelCards"), "");
}

TEST_F(PickersTest, TheOdometerCardPickerFillsBothPanels) {
    SetCurrentRecord(true);
    // Either of the two boxes switches the mode on; this test uses the second one and its panel,
    // then deletes through the first panel.
    Box("chkOdometrSelCards2")->OperatorClick();
    ASSERT_TRUE(Form->OdometrSelCards());
    OnClient101();
    Pick("edtpnlOdometrCards2", Choose({"1002"}));
    ASSERT_NE(Form->OdometrCardsList(), nullptr);
    EXPECT_EQ(Text("edpOdometrCards"), "7826010002");
    EXPECT_EQ(Text("edtpnlOdometrCards2"), "7826010002");

    Panel("edpOdometrCards")->OperatorDelete();
    // Here the delete button drops the list object, whereas the one on EditPanelCards leaves an
    // empty list.
    EXPECT_EQ(Form->OdometrCardsList(), nullptr);
    EXPECT_EQ(Text("edpOdometrCards"), "");
    EXPECT_EQ(Text("edtpnlOdometrCards2"), "");
}

// --- the dialogs themselves -------------------------------------------------------------------------

TEST_F(PickersTest, TheSchemaMustBeAPlainName) {
    TDBItemList list;
    // Anything beyond a plain name is refused with an assertion, here a dot, a semicolon and a
    // space; the next line shows the same for an empty name.
    EXPECT_THROW(GetServiceList1(Session.get(), "KV.x; DROP", &list), EAssertionFailed);
    EXPECT_THROW(GetServiceList1(Session.get(), "", &list), EAssertionFailed);
}

TEST_F(PickersTest, ADictionaryWithoutRowsSaysSoAndOpensNoDialog) {
    Exec("DELETE FROM emitent_filial");
    TDBItemList list;
    // Set before the call, so that the check afterwards shows the list was left as it came.
    list.All = true;
    // No responder is queued: the only trace of the call is the message box, and false tells the
    // caller that nothing was chosen.
    EXPECT_FALSE(GetEmitentFilial(Session.get(), "KV", &list, 0));
    EXPECT_TRUE(list.All);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, TranslateAplText(rstrNoRecords));
}

}  // namespace
