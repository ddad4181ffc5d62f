/*
 * Drives forms through their whole life: built from a resource, shown, run modally, closed, and
 * asked to route focus, keys, actions and popup menus. TProbeDialog logs its handlers in Trace,
 * and its public flags let a test steer how those handlers answer. FormTest installs a scripted
 * message sink for the length of a test, so responders and popup answers must be queued before
 * ShowModal or Popup asks for them. Operator input goes through OperatorClick and OperatorKey,
 * which reach the same handlers a user would. Forms closed with caFree stay alive until
 * Application->ProcessReleases runs, which TearDown also calls.
 */
#include "vcl/ActnList.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <ostream>

// The forms of tests/platform/vcl/forms.
class TProbeDialog : public TForm {
    // The class has no access label of its own, yet tests use its members directly, so the macro
    // has to leave the public section open. Members placed above it would be private.
    VCL_CLASS(TProbeDialog)
    explicit TProbeDialog(TComponent* AOwner) : TForm(AOwner) {}
    // The count lives in the test, outside the form, because the form's own fields cannot be read
    // once it is gone. Most tests leave the pointer null and nothing is counted.
    ~TProbeDialog() override {
        if (Destroyed != nullptr) ++*Destroyed;
    }
    // The two entries bracket the inherited call, so whatever the resource triggers while it is
    // applied lands between them. That is how a test sees FormCreate run inside Construct and
    // before AfterConstruction.
    void Construct() override {
        Trace.push_back("Construct begin");
        TForm::Construct();
        Trace.push_back("Construct end");
    }
    void AfterConstruction() override {
        TForm::AfterConstruction();
        Trace.push_back("AfterConstruction");
    }
    void FormCreate(TObject*) { Trace.push_back("FormCreate"); }
    void FormShow(TObject*) { Trace.push_back("FormShow"); }
    // The incoming Action is overwritten with the value the test chose: caHide by default, caFree
    // where the form is to be released.
    void FormClose(TObject*, TCloseAction& Action) {
        Trace.push_back("FormClose");
        Action = CloseAction;
    }
    // The answer is taken from AllowClose before RefuseOnce changes it. With AllowClose false and
    // RefuseOnce true, the first query is refused and flips AllowClose, so the second one is
    // granted. Swapping the two lines would lose the refusal.
    void FormCloseQuery(TObject*, bool& CanClose) {
        ++CloseQueries;
        CanClose = AllowClose;
        if (RefuseOnce) AllowClose = true;
    }
    void OkBtnClick(TObject*) { Trace.push_back("OkBtnClick"); }
    void CheckBox1Click(TObject*) { Trace.push_back("CheckBox1Click"); }
    void Edit1KeyDown(TObject*, Word& Key, TShiftState) { Keys.push_back(Key); }
    // Sets the state of acRun from RunEnabled on each call, so a test changes the flag and then
    // needs an update pass before the action or its button follows. The lookup is dereferenced
    // unchecked, so the form's resource has to declare acRun.
    void ActionList1Update(TBasicAction* Action, bool& Handled) {
        Updates.push_back(Action);
        C<TAction>("acRun")->SetEnabled(RunEnabled);
        // Claims the update as done. The tests expect one entry, a null action, for a call of
        // UpdateActions, with no further entries for single actions.
        Handled = true;
    }
    void EmptyActionExecute(TObject*) { Trace.push_back("EmptyAction"); }
    void acRunExecute(TObject*) { Trace.push_back("acRun"); }

    // Gives null both for a missing name and for a component of another class. Most callers
    // dereference the result at once, so a renamed component in the resource shows up as a crash
    // and not as a failed expectation.
    template <class T>
    T* C(const char* Name) const {
        return dynamic_cast<T*>(FindComponent(Name));
    }

    std::vector<std::string> Trace;
    std::vector<Word> Keys;
    // Borrowed pointers, kept for comparison; a null entry stands for a call made without a
    // particular action.
    std::vector<TBasicAction*> Updates;
    TCloseAction CloseAction = caHide;
    bool AllowClose = true;
    bool RefuseOnce = false;
    bool RunEnabled = true;
    int CloseQueries = 0;
    int* Destroyed = nullptr;
};

// Adds no code. What differs from the base dialog comes from the resource found for this class,
// which is applied on top of the inherited one.
class TProbeSubDialog : public TProbeDialog {
    VCL_CLASS(TProbeSubDialog)
    using TProbeDialog::TProbeDialog;
};

// The strings are the names under which a resource finds its handlers. Renaming a C++ method is
// harmless as long as its string stays, while changing a string breaks the forms that refer to it.
VCL_IMPLEMENT_CLASS(TProbeDialog, TForm,
                    TClassBuilder<TProbeDialog>(m)
                        .Component()
                        .Method("FormCreate", &TProbeDialog::FormCreate)
                        .Method("FormShow", &TProbeDialog::FormShow)
                        .Method("FormClose", &TProbeDialog::FormClose)
                        .Method("FormCloseQuery", &TProbeDialog::FormCloseQuery)
                        .Method("OkBtnClick", &TProbeDialog::OkBtnClick)
                        .Method("CheckBox1Click", &TProbeDialog::CheckBox1Click)
                        .Method("Edit1KeyDown", &TProbeDialog::Edit1KeyDown)
                        .Method("ActionList1Update", &TProbeDialog::ActionList1Update)
                        .Method("EmptyActionExecute", &TProbeDialog::EmptyActionExecute)
                        .Method("acRunExecute", &TProbeDialog::acRunExecute);)
VCL_IMPLEMENT_CLASS(TProbeSubDialog, TProbeDialog, TClassBuilder<TProbeSubDialog>(m).Component();)

namespace {

class FormTest : public ::testing::Test {
protected:
    TScriptedMessageSink Sink;
    // Declared after Sink because it holds on to it: members are destroyed in reverse order, so
    // the scope ends while the sink still exists.
    TMessageSinkScope Scope{Sink};
    // Runs after the test body, when its local forms are already gone. Released forms are
    // destroyed here, and a test that provokes a sink failure on purpose has to clear the list
    // before it returns.
    void TearDown() override {
        Application->ProcessReleases();
        EXPECT_TRUE(Sink.Failures.empty());
    }
};

TEST_F(FormTest, ResourceBuildsTheFormBeforeItsCodeRuns) {
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    EXPECT_EQ(f->Trace, (std::vector<std::string>{"Construct begin", "FormCreate", "Construct end", "AfterConstruction"}));
    EXPECT_EQ(f->Caption(), "Проба");
    EXPECT_TRUE(f->C<TCheckBox>("CheckBox1")->Checked());
    auto* ok = f->C<TBitBtn>("OkBtn");
    EXPECT_EQ(ok->Parent(), f->C<TPanel>("Panel1"));
    EXPECT_EQ(ok->Caption(), "Применить");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    EXPECT_EQ(ok->Glyph()->Name(), "OrdexRes.dll#51");
    EXPECT_EQ(ok->NumGlyphs(), 2);
    EXPECT_TRUE(f->C<TBitBtn>("CancelBtn")->Cancel());
    // The button shows its action, which the resource named before declaring it.
    auto* run = f->C<TButton>("RunBtn");
    EXPECT_EQ(run->Caption(), "Запустить");
    EXPECT_EQ(run->Hint(), "Запустить отчёты");
    EXPECT_EQ(f->C<TEdit>("Edit1")->Font()->Name(), "Tahoma");
    EXPECT_FALSE(f->Visible());
}

TEST_F(FormTest, DerivedLevelOverridesAndAddsWithoutEvents) {
    TOwned<TProbeSubDialog> f(New<TProbeSubDialog>(nullptr));
    EXPECT_EQ(f->Name(), "ProbeSubDialog");
    EXPECT_EQ(f->Caption(), "Подчинённый");
    EXPECT_EQ(f->C<TPanel>("Panel1")->Height(), 50);
    EXPECT_FALSE(f->C<TCheckBox>("CheckBox1")->Checked());
    auto* label = f->C<TLabel>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->FocusControl(), f->C<TEdit>("Edit1"));
    // The expectation is built from kAverageCharWidth, so the automatic width is tied to the text
    // measure and not to a pixel count fixed in the test.
    EXPECT_EQ(label->Width(), 5 * kAverageCharWidth);
    EXPECT_EQ(f->ActiveControl(), f->C<TEdit>("Edit1"));
    // The base level leaves the box checked and this level unchecks it, so the value does change
    // during loading; the click handler must stay silent all the same.
    EXPECT_EQ(std::count(f->Trace.begin(), f->Trace.end(), "CheckBox1Click"), 0);
}

TEST_F(FormTest, ShowDocksPlacesAndActivates) {
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    f->Show();
    EXPECT_EQ(f->Trace.back(), "FormShow");
    // Top 159 plus height 41 gives 200, so the panel sits on the bottom edge of a client area 300
    // wide and 200 high and spans its full width.
    EXPECT_EQ(f->C<TPanel>("Panel1")->BoundsRect(), Bounds(0, 159, 300, 41));
    EXPECT_EQ(f->Left(), (Screen->Width() - 300) / 2);
    EXPECT_EQ(Screen->ActiveForm(), f.get());
    EXPECT_EQ(GetActiveWindow(), f->Handle());
    EXPECT_TRUE(IsWindowVisible(f->C<TEdit>("Edit1")->Handle()));
    f->Hide();
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
}

// --- ShowModal --------------------------------------------------------------------------------------

using TResponder = std::function<void(TObject*)>;

TProbeDialog* Dialog(TObject* Form) { return dynamic_cast<TProbeDialog*>(Form); }

// The button carries mrOk, so one click both runs OkBtnClick and asks a modal form to close with
// that result.
void ClickOk(TObject* Form) { Dialog(Form)->C<TBitBtn>("OkBtn")->OperatorClick(); }

// One row of the modal table: the responders are used up one per attempt, and Calls is how many
// attempts the sink should have seen by the end.
struct TModalCase {
    const char* Title;
    bool RefuseOnce;
    std::vector<TResponder> Responders;
    int Result;  // -1: EInvalidOperation
    size_t Calls;
};

// Found by GoogleTest through the argument's namespace, so it has to stay beside the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const TModalCase& c, std::ostream* os) { *os << c.Title; }

// FormTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ModalTest : public FormTest, public ::testing::WithParamInterface<TModalCase> {};

TEST_P(ModalTest, ResponderOperatesTheFormUntilItCloses) {
    const TModalCase& c = GetParam();
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    // For a refusing row AllowClose starts false and RefuseOnce true. The first ClickOk is turned
    // down, the query handler then sets AllowClose, and the second ClickOk closes the form, which
    // makes two attempts.
    f->AllowClose = !c.RefuseOnce;
    f->RefuseOnce = c.RefuseOnce;
    for (const TResponder& r : c.Responders) Sink.ModalResponders.push_back(r);
    if (c.Result < 0) {
        EXPECT_THROW(f->ShowModal(), EInvalidOperation);
    } else {
        EXPECT_EQ(f->ShowModal(), c.Result);
        EXPECT_EQ(f->Trace.back(), "FormClose");
    }
    EXPECT_EQ(Sink.ModalForms.size(), c.Calls);
    for (size_t i = 0; i < Sink.ModalForms.size(); ++i) {
        EXPECT_EQ(Sink.ModalForms[i].Attempt, static_cast<int>(i) + 1);
    }
    // Checked for both outcomes: a ShowModal that throws must also hide the form and leave the
    // modal state.
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(f->Modal());
    EXPECT_EQ(Screen->ModalForm(), nullptr);
}

// The last row fills the vector with kModalAttempts copies of a responder that does nothing.
// ShowModal has to give up after that many attempts, so the loop is bounded even if the form is
// never answered.
INSTANTIATE_TEST_SUITE_P(
    Responders, ModalTest,
    ::testing::Values(TModalCase{"ok button", false, {ClickOk}, mrOk, 1},
                      TModalCase{"escape presses cancel", false, {[](TObject* f) { Dialog(f)->OperatorKey(VK_ESCAPE); }}, mrCancel, 1},
                      TModalCase{"close asks again after a refusal", true, {ClickOk, ClickOk}, mrOk, 2},
                      TModalCase{"a responder that never answers", false,
                                 std::vector<TResponder>(kModalAttempts, [](TObject*) {}), -1, kModalAttempts}));

TEST_F(FormTest, ShowModalWithoutResponderIsAFailureOfTheScript) {
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    EXPECT_THROW(f->ShowModal(), EInvalidOperation);
    EXPECT_EQ(Sink.Failures.size(), 1u);
    // The failure was wanted here; left in the list, it would fail the check in TearDown.
    Sink.Failures.clear();
    EXPECT_FALSE(f->Visible());
}

TEST_F(FormTest, SinkThatCannotOperateCancelsTheForm) {
    struct TMute : TMessageSink {
        int MessageBox(const TMessageBoxCall&) override { return IDOK; }
        void Beep(unsigned) override {}
    } mute;
    // Takes over from the fixture's scope until the end of the test. The mute sink implements
    // message boxes and beeps only, so ShowModal falls back on the base sink's answer, which
    // cancels.
    TMessageSinkScope scope(mute);
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST_F(FormTest, OtherFormsRefuseTheOperatorWhileAModalFormIsOpen) {
    TOwned<TProbeDialog> main(New<TProbeDialog>(nullptr));
    main->Show();
    TOwned<TProbeDialog> dialog(New<TProbeDialog>(nullptr));
    bool refused = false;
    // Runs inside ShowModal below, while both forms and the flag are still alive, so capturing by
    // reference holds.
    Sink.ModalResponders.push_back([&](TObject* f) {
        try {
            main->C<TCheckBox>("CheckBox1")->OperatorClick();
        } catch (const EInvalidOperation&) {
            refused = true;
        }
        // The refusal is caught above so that it does not escape through ShowModal. This click
        // then answers the dialog; without it the attempt would end unanswered.
        ClickOk(f);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(refused);
    main->C<TCheckBox>("CheckBox1")->OperatorClick();  // the main form answers again
}

// --- closing ----------------------------------------------------------------------------------------

TEST_F(FormTest, CloseWithFreeReleasesAfterTheCommand) {
    int destroyed = 0;
    // A plain pointer on purpose: with caFree the application destroys the form, and a TOwned
    // would free it a second time.
    auto* f = New<TProbeDialog>(nullptr);
    f->Destroyed = &destroyed;
    f->CloseAction = caFree;
    f->Show();
    f->C<TBitBtn>("CancelBtn")->OnClick = [f](TObject*) { f->Close(); };
    f->C<TBitBtn>("CancelBtn")->OperatorClick();
    EXPECT_TRUE(f->Released());
    EXPECT_EQ(destroyed, 0);  // still there inside the handler's command
    Application->ProcessReleases();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(FormTest, RefusedCloseKeepsTheFormOpen) {
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    f->Show();
    f->AllowClose = false;
    f->Close();
    EXPECT_TRUE(f->Visible());
    // A refused query ends the close before FormClose is called, so the close action is not even
    // asked for.
    EXPECT_EQ(std::count(f->Trace.begin(), f->Trace.end(), "FormClose"), 0);
    f->AllowClose = true;
    f->Close();
    EXPECT_FALSE(f->Visible());
}

// --- focus and keys ---------------------------------------------------------------------------------

TEST_F(FormTest, FocusNeedsAShownEnabledPath) {
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    auto* edit = f->C<TEdit>("Edit1");
    EXPECT_FALSE(edit->CanFocus());
    EXPECT_THROW(edit->SetFocus(), EInvalidOperation);
    f->Show();
    edit->SetFocus();
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(f->ActiveControl(), edit);
    // The button itself stays enabled. Disabling its parent is enough, since focus needs the whole
    // chain of parents to be enabled and shown.
    f->C<TPanel>("Panel1")->SetEnabled(false);
    EXPECT_FALSE(f->C<TBitBtn>("OkBtn")->CanFocus());
    EXPECT_THROW(f->SetActiveControl(f->C<TBitBtn>("OkBtn")), EInvalidOperation);
}

TEST_F(FormTest, ShortCutsComeBeforeTheFocusedControl) {
    // The key code and the modifier bits are added up: 123 for F12, 8192 for Shift and 16384 for
    // Ctrl make 24699.
    EXPECT_EQ(ShortCut(VK_F12, {ssCtrl, ssShift}), 24699);
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    f->Show();
    f->C<TEdit>("Edit1")->SetFocus();
    // Ctrl+Delete belongs to an action, which takes the key before Edit1 sees it; the empty Keys
    // list proves that. The plain space further down has no shortcut and does reach the edit.
    f->OperatorKey(VK_DELETE, {ssCtrl});
    EXPECT_EQ(f->Trace.back(), "EmptyAction");
    EXPECT_TRUE(f->Keys.empty());
    f->OperatorKey(VK_SPACE);
    EXPECT_EQ(f->Keys, (std::vector<Word>{VK_SPACE}));
    // Return presses the default button and Escape the cancel button although the edit has the
    // focus. The form is not modal here, yet its ModalResult is still set.
    f->OperatorKey(VK_RETURN);
    EXPECT_EQ(f->Trace.back(), "OkBtnClick");
    EXPECT_EQ(f->ModalResult(), mrOk);
    f->OperatorKey(VK_ESCAPE);
    EXPECT_EQ(f->ModalResult(), mrCancel);
}

// --- actions ----------------------------------------------------------------------------------------

TEST_F(FormTest, IdleUpdateAndExecuteFollowTheUpdateHandler) {
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    auto* run = f->C<TButton>("RunBtn");
    auto* action = f->C<TAction>("acRun");
    f->UpdateActions();
    EXPECT_EQ(f->Updates, (std::vector<TBasicAction*>{nullptr}));
    f->RunEnabled = false;
    f->UpdateActions();
    EXPECT_FALSE(run->Enabled());  // through the action link
    EXPECT_FALSE(action->Execute());
    f->Show();
    EXPECT_THROW(run->OperatorClick(), EInvalidOperation);
    EXPECT_EQ(std::count(f->Trace.begin(), f->Trace.end(), "acRun"), 0);
    f->RunEnabled = true;
    // Setting the flag alone changes nothing; the action and its button are enabled when the
    // update handler runs.
    f->UpdateActions();
    run->OperatorClick();
    EXPECT_EQ(f->Trace.back(), "acRun");
    // The idle pass reaches shown and enabled forms only.
    TOwned<TProbeDialog> hidden(New<TProbeDialog>(nullptr));
    // Drops the entries of the earlier passes, so the count below belongs to Idle alone: one for
    // the shown form, none for the hidden one.
    f->Updates.clear();
    Application->Idle();
    EXPECT_EQ(f->Updates.size(), 1u);
    EXPECT_TRUE(hidden->Updates.empty());
}

TEST_F(FormTest, LinkedCaptionFollowsTheActionUntilSetDirectly) {
    TOwned<TProbeDialog> f(New<TProbeDialog>(nullptr));
    auto* run = f->C<TButton>("RunBtn");
    auto* action = f->C<TAction>("acRun");
    action->SetCaption("");
    EXPECT_EQ(run->Caption(), "");
    run->SetCaption("Свой текст");
    EXPECT_EQ(action->Caption(), "");  // nothing flows back
    action->SetCaption("Снова");
    // Each linked property breaks away on its own. The caption was set on the button and now
    // ignores the action, while the hint was not touched and keeps following.
    EXPECT_EQ(run->Caption(), "Свой текст");
    action->SetHint("Подсказка");
    EXPECT_EQ(run->Hint(), "Подсказка");  // the hint still followed
}

// --- menus ------------------------------------------------------------------------------------------

TEST_F(FormTest, PopupOffersVisibleEnabledItemsAndClicksTheChoice) {
    TOwned<TForm> f(New<TForm>(nullptr));
    auto* menu = New<TPopupMenu>(f.get());
    menu->SetName("PopupMenu1");
    std::vector<std::string> log;
    // The form owns the item and the menu holds it in its list. The handler keeps the bare caption
    // pointer, which works because the callers pass string literals. The setters run before
    // OnChange is assigned, so building the menu adds nothing to the change count.
    auto item = [&](const char* caption, bool visible, bool enabled) {
        auto* i = New<TMenuItem>(f.get());
        i->SetCaption(caption);
        i->SetVisible(visible);
        i->SetEnabled(enabled);
        i->OnClick = [&log, caption](TObject*) { log.push_back(caption); };
        menu->Items()->Add(i);
        return i;
    };
    item("Искать", true, true);
    item("Скрытый", false, true);
    item("-", true, true);
    TMenuItem* off = item("Выключен", true, false);
    item("Обновить", true, true);
    int changes = 0;
    menu->OnChange = [&](TObject*, TMenuItem*, bool) { ++changes; };
    // The item is already disabled, so this write is no change and is not reported. The two writes
    // that follow do alter the state, one event each.
    off->SetEnabled(false);
    EXPECT_EQ(changes, 0);
    off->SetEnabled(true);
    off->SetEnabled(false);
    EXPECT_EQ(changes, 2);

    // The answer is an index into the items offered, counted from zero. Of five items the hidden
    // one, the separator and the disabled one drop out, so 1 picks the second of the two left.
    Sink.PopupAnswers.push_back(1);
    EXPECT_NE(menu->Popup(), nullptr);
    ASSERT_EQ(Sink.Popups.size(), 1u);
    EXPECT_EQ(Sink.Popups[0].Items, (std::vector<std::string>{"Искать", "Обновить"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Обновить"}));

    // Abort raises the silent exception. Popup swallows it and returns null before the sink is
    // asked, so the number of recorded popups stays at one.
    menu->OnPopup = [](TObject*) { Abort(); };
    EXPECT_EQ(menu->Popup(), nullptr);
    EXPECT_EQ(Sink.Popups.size(), 1u);
}

}  // namespace
