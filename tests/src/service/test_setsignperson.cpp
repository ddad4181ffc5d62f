// The signing-person dialog: filled from the client's row, written through the two procedures and
// committed on OK, nothing written on Cancel; and the main form's action around it.

#include "ComUnits/uApplicationMessaging.h"
#include "libs/DedErarUzav.h"
#include "libs/ZozODUded.h"
#include "oracle/Ora.h"
#include "platform/libs/DemoSessionFixture.h"
#include "rtl/DateUtils.h"
#include "service/uAmountFrm.h"
#include "service/ufmSetSignPerson.h"
#include "src/service/ServiceTestHost.h"
#include "vcl/DBClient.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr const char* kService = "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0";

// Each test scripts the operator first with Operate and only then calls the code that opens the
// dialog. The queued step notes what the dialog showed, and Stored then tells what reached the
// database.
class SignPersonTest : public DemoSessionTest {
protected:
    void SetUp() override {
        DemoSessionTest::SetUp();
        SinkScope = std::make_unique<TMessageSinkScope>(Sink);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the sink scope ends before the session fixture
        // does.
        SinkScope.reset();
        ResetHostParams();
        DemoSessionTest::TearDown();
    }

    // The operator looks at the dialog (Seen), changes it (Work) and presses OK or Cancel.
    void Operate(std::function<void(TfmSetSignPerson&)> Work, bool Ok) {
        // Only queued here, so Operate has to come before the call that shows the dialog. Work and
        // Ok are captured by value because the step runs after Operate has returned.
        Sink.ModalResponders.push_back([this, Work, Ok](TObject* Form) {
            auto* dlg = dynamic_cast<TfmSetSignPerson*>(Form);
            if (dlg == nullptr) throw EInvalidOperation("not the signing-person dialog");
            // Read before Work runs, so the Seen fields hold the state the dialog opened with and
            // not the operator's changes.
            Caption = dlg->Caption();
            SeenItem = dlg->rgSignPerson()->ItemIndex();
            SeenWarrant = dlg->chkWarrantUse()->Checked();
            if (Work) Work(*dlg);
            (Ok ? static_cast<TButton*>(dlg->OkBtn()) : static_cast<TButton*>(dlg->CancelBtn()))->OperatorClick();
        });
    }
    // The commit is needed because Stored reads on a connection of its own, which sees no
    // uncommitted change.
    void ExecCommitted(const std::string& Sql) {
        Exec(Sql);
        Session->Commit();
    }
    // A client row as the client query gives it.
    TOwned<TClientDataSet> Row(const Variant& SignPerson, const std::string& Warrant) {
        TOwned<TClientDataSet> ds(New<TClientDataSet>(nullptr));
        ds->FieldDefs()->Add("SIGN_PERSON", ftFloat);
        ds->FieldDefs()->Add("WARRANT_USE_VIEW", ftString, 3);
        ds->CreateDataSet();
        ds->AppendRecord({SignPerson, Variant(Warrant)});
        return ds;
    }
    // The stored pair of client 101 (firm), read on a second connection: only committed data.
    std::string Stored() {
        TOwned<TOraSession> other(New<TOraSession>(nullptr));
        other->SetUsername("DEMO");
        other->OpenDatabase(File, "KV");
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(other.get());
        // A NULL signing person reads as -9, which keeps it apart from the choices 0 and 1: NULL
        // with the warrant set gives "-9/1".
        q->SQL()->SetText("SELECT coalesce(sign_person, -9), warrant_use FROM client WHERE id = 101 AND who = 1");
        q->Open();
        return q->Fields()[0]->AsString() + "/" + q->Fields()[1]->AsString();
    }

    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    std::string Caption;
    // Neither a choice nor the -1 of an empty radio group, so a dialog that never opened can't
    // pass for one that did.
    int SeenItem = -2;
    bool SeenWarrant = false;
};

TEST_F(SignPersonTest, TheDialogShowsTheClientsRow) {
    // Default counts only when SignPerson is null: the third case has 1 in the row and 0 as
    // default, and the dialog must show 1.
    struct TCase {
        Variant SignPerson;
        const char* Warrant;
        int Default;
        int Item;
        bool Checked;
    } cases[] = {
        {Variant::Null(), "Нет", 1, 1, false},  // no signing person yet: the default
        {Variant::Null(), "Да", 0, 0, true},
        {Variant(1), "дА", 0, 1, true},  // the yes-text in another letter case
        {Variant(0), "", 1, 0, false},
    };
    for (const TCase& c : cases) {
        // Every case starts from the stored pair "1/1". In the first case the dialog shows 1 and
        // an unticked box, so a write on Cancel would turn the pair into "1/0".
        ExecCommitted("UPDATE client SET sign_person = 1, warrant_use = 1 WHERE id = 101 AND who = 1");
        std::string before = Stored();
        auto row = Row(c.SignPerson, c.Warrant);
        Operate(nullptr, false);
        EXPECT_EQ(EditSignPerson(Session.get(), "KV", 101, 1, row.get(), Variant(c.Default)), mrCancel);
        EXPECT_EQ(SeenItem, c.Item) << c.Warrant;
        EXPECT_EQ(SeenWarrant, c.Checked) << c.Warrant;
        EXPECT_EQ(Caption, "Определение дополнительных параметров");
        EXPECT_EQ(Stored(), before) << "cancel writes nothing";
    }
    EXPECT_TRUE(Sink.Failures.empty());
}

// The last case leaves no button chosen: item -1 has to be stored as NULL, which Stored gives as
// -9, while the warrant is still written as 1.
TEST_F(SignPersonTest, OkWritesBothChoicesAndCommits) {
    struct TCase {
        int Item;
        bool Warrant;
        const char* Stored;
    } cases[] = {{1, true, "1/1"}, {0, false, "0/0"}, {-1, true, "-9/1"}};
    for (const TCase& c : cases) {
        auto row = Row(Variant::Null(), "Нет");
        // Capturing c by reference is enough here, as the step runs inside the EditSignPerson call
        // of the same pass.
        Operate(
            [&](TfmSetSignPerson& dlg) {
                dlg.rgSignPerson()->SetItemIndex(c.Item);
                dlg.chkWarrantUse()->SetChecked(c.Warrant);
            },
            true);
        EXPECT_EQ(EditSignPerson(Session.get(), "KV", 101, 1, row.get(), Variant(c.Item)), mrOk);
        EXPECT_EQ(Stored(), c.Stored) << c.Item;
    }
}

TEST_F(SignPersonTest, ADatabaseErrorLeavesAsAnExceptionAndFreesTheDialog) {
    // The trigger aborts any update of warrant_use, so pressing OK runs into a database error
    // while the dialog still exists.
    Exec("CREATE TRIGGER KV.client_locked BEFORE UPDATE OF warrant_use ON client "
         "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    auto row = Row(Variant(0), "Нет");
    // A dialog left behind under Application would make this count higher after the call.
    int before = Application->ComponentCount();
    Operate(nullptr, true);
    EXPECT_THROW(EditSignPerson(Session.get(), "KV", 101, 1, row.get(), Variant(0)), Exception);
    EXPECT_EQ(Application->ComponentCount(), before);
}

// --- the main form's action -----------------------------------------------------------------------

class SignPersonActionTest : public SignPersonTest {
protected:
    void SetUp() override {
        SignPersonTest::SetUp();
        // Half a day added to the date fixes the clock at noon on 10 June 2026.
        SetClockOverride(EncodeDate(2026, 6, 10) + 0.5);
        ResetConsoleLink();
        ResetDedErarUzav();
        Host = std::make_unique<TTestHost>();
        Host->Session = Session.get();
    }
    void TearDown() override {
        // The form was built with a raw pointer to the host, so it is freed, and pending releases
        // are processed, before the host goes. Form is still null when a test ended before Open
        // created it.
        if (Form != nullptr) Form->Free();
        Application->ProcessReleases();
        Host.reset();
        ResetConsoleLink();
        SetClockOverride(0);
        SignPersonTest::TearDown();
    }
    void Open() {
        Form = New<TAmountFrm>("111", Host.get(), kService, "ICON1");
        Form->Show();
        Form->UpdateActions();
        Clients = Form->Comp<TOraQuery>("OraQuery1");
        // Puts the list on the client that Stored reads; the action is then run on this current
        // row.
        ASSERT_TRUE(Clients->Locate("ID;WHO", VarArrayOf({Variant(101), Variant(1)})));
    }

    std::unique_ptr<TTestHost> Host;
    TAmountFrm* Form = nullptr;
    TOraQuery* Clients = nullptr;
};

TEST_F(SignPersonActionTest, ConfirmedChoicesReachTheListAndTheClientStaysCurrent) {
    ExecCommitted("UPDATE client SET sign_person = NULL, warrant_use = 0 WHERE id = 101 AND who = 1");
    SetHostParam("EXT_SIGN_FOR_NEW_CLIENTS", Variant(1));
    Open();
    // The operator only ticks the warrant box. The 1 stored for the signing person therefore comes
    // from the host parameter, which applies because the row holds NULL.
    Operate([](TfmSetSignPerson& dlg) { dlg.chkWarrantUse()->SetChecked(true); }, true);
    ASSERT_TRUE(Form->Comp<TAction>("acSetSignPerson")->Execute());
    EXPECT_EQ(SeenItem, 1) << "the host's default for a client without one";
    EXPECT_EQ(Stored(), "1/1");
    // The list must show the new values and still stand on the same client after the action.
    EXPECT_EQ(Clients->FieldByName("ID")->AsInteger(), 101);
    EXPECT_EQ(Clients->FieldByName("WHO")->AsInteger(), 1);
    EXPECT_EQ(Clients->FieldByName("SIGN_PERSON")->AsInteger(), 1);
    EXPECT_EQ(Clients->FieldByName("WARRANT_USE_VIEW")->AsString(), "Да");
    EXPECT_TRUE(Sink.Failures.empty());
}

TEST_F(SignPersonActionTest, CancelLeavesTheListAsItWas) {
    ExecCommitted("UPDATE client SET sign_person = 0, warrant_use = 0 WHERE id = 101 AND who = 1");
    Open();
    // The choice is changed from 0 to 1 before Cancel, so a value carried over by mistake would
    // show up in both the table and the list.
    Operate([](TfmSetSignPerson& dlg) { dlg.rgSignPerson()->SetItemIndex(1); }, false);
    ASSERT_TRUE(Form->Comp<TAction>("acSetSignPerson")->Execute());
    EXPECT_EQ(SeenItem, 0);
    EXPECT_EQ(Stored(), "0/0");
    EXPECT_EQ(Clients->FieldByName("ID")->AsInteger(), 101);
    EXPECT_EQ(Clients->FieldByName("SIGN_PERSON")->AsInteger(), 0);
}

}  // namespace
