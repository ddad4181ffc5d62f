/*
 * Checks how controls react to code and to the operator: which events fire, which actions are
 * refused, what typing does, how a replaced window procedure takes part, how forms lay out their
 * controls, and which properties classes publish. Most tests use a shown form holding the common
 * controls, whose handlers append their names to one log; an action is then judged by the exact
 * list it leaves. Calls named Operator... stand for the person at the screen and respect disabled
 * or hidden state, while the plain setters stand for program code and do not.
 */
#include "vcl/CheckLst.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Creates a control, names it and places it on Parent. The parent's form becomes the owner when
// there is one, otherwise Parent itself does, so the control is freed with its owner and callers
// keep a plain pointer.
template <class T>
T* Make(TWinControl* Parent, const char* Name) {
    T* c = New<T>(GetParentForm(Parent) != nullptr ? static_cast<TComponent*>(GetParentForm(Parent)) : Parent);
    c->SetName(Name);
    c->SetParent(Parent);
    return c;
}

// A shown form with one control of each kind whose events write to Log.
struct TEventFixture {
    // The order of these members matters: they are destroyed in reverse, so the form goes first,
    // while the sink is still installed, then the scope, then the sink.
    TScriptedMessageSink Sink;
    TMessageSinkScope SinkScope{Sink};
    TOwned<TForm> Form{New<TForm>(nullptr)};
    std::vector<std::string> Log;
    TCheckBox* Check;
    TRadioGroup* Group;
    TRadioButton* R1;
    TRadioButton* R2;
    TPageControl* Pages;
    TTabSheet* P1;
    TTabSheet* P2;
    TCheckListBox* List;
    TEdit* Edit;
    TComboBox* Combo;
    TcxCheckBox* CxCheck;

    // The handler keeps its own copy of the text but a pointer to this fixture, so the fixture
    // must stay in place as long as its controls can fire.
    TNotifyEvent Note(const std::string& what) {
        return [this, what](TObject*) { Log.push_back(what); };
    }

    TEventFixture() {
        Form->SetName("Form1");
        Check = Make<TCheckBox>(Form.get(), "Check");
        Check->OnClick = Note("Check.OnClick");
        Group = Make<TRadioGroup>(Form.get(), "Group");
        for (const char* s : {"a", "b", "c"}) Group->Items()->Add(s);
        // The starting index is set before OnClick is attached, so it makes no entry. R1 and the
        // first page are prepared in the same order.
        Group->SetItemIndex(0);
        Group->OnClick = Note("Group.OnClick");
        R1 = Make<TRadioButton>(Form.get(), "R1");
        R2 = Make<TRadioButton>(Form.get(), "R2");
        R1->SetChecked(true);
        R1->OnClick = Note("R1.OnClick");
        R2->OnClick = Note("R2.OnClick");
        Pages = Make<TPageControl>(Form.get(), "Pages");
        P1 = Make<TTabSheet>(Form.get(), "P1");
        P2 = Make<TTabSheet>(Form.get(), "P2");
        P1->SetPageControl(Pages);
        P2->SetPageControl(Pages);
        Pages->SetActivePage(P1);
        Pages->OnChange = Note("Pages.OnChange");
        Pages->OnChanging = [this](TObject*, bool&) { Log.push_back("Pages.OnChanging"); };
        P1->OnShow = Note("P1.OnShow");
        P1->OnHide = Note("P1.OnHide");
        P2->OnShow = Note("P2.OnShow");
        P2->OnHide = Note("P2.OnHide");
        List = Make<TCheckListBox>(Form.get(), "List");
        for (const char* s : {"x", "y", "z"}) List->Items()->Add(s);
        List->OnClick = Note("List.OnClick");
        List->OnClickCheck = Note("List.OnClickCheck");
        Edit = Make<TEdit>(Form.get(), "Edit");
        Edit->OnChange = Note("Edit.OnChange");
        Combo = Make<TComboBox>(Form.get(), "Combo");
        for (const char* s : {"С4", "С5", "Е65"}) Combo->Items()->Add(s);
        Combo->OnClick = Note("Combo.OnClick");
        Combo->OnSelect = Note("Combo.OnSelect");
        Combo->OnChange = Note("Combo.OnChange");
        CxCheck = Make<TcxCheckBox>(Form.get(), "CxCheck");
        CxCheck->OnClick = Note("CxCheck.OnClick");
        // The form must be shown, since operator actions on a hidden form are refused. Whatever
        // showing it logs is cleared afterwards, so a test starts with an empty log.
        Form->Show();
        Log.clear();
    }
};

// One action with the exact events it must cause, in order. An empty Expected means that the
// action is silent; After may be left empty when the events say enough.
struct TEventCase {
    const char* Title;
    std::function<void(TEventFixture&)> Act;
    std::vector<std::string> Expected;
    std::function<bool(TEventFixture&)> After;  // optional state check
};

// GoogleTest finds this by argument type and uses it to describe the parameter; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const TEventCase& c, std::ostream* os) { *os << c.Title; }

class ChangeRuleTest : public ::testing::TestWithParam<TEventCase> {};

// Each case gets a fixture of its own, so no state carries over from one action to the next.
TEST_P(ChangeRuleTest, FiresExactlyTheEventsOfTheRule) {
    TEventFixture f;
    GetParam().Act(f);
    EXPECT_EQ(f.Log, GetParam().Expected);
    // An empty std::function converts to false, so cases without a state check skip this.
    if (GetParam().After) {
        EXPECT_TRUE(GetParam().After(f));
    }
    // The action must not have made the message sink record a failure either.
    EXPECT_TRUE(f.Sink.Failures.empty());
}

// Setting a check box, a radio item or an edit's text from code fires its event, but setting a
// check box or radio group to the state it already has does not. The check list's state and the
// combo's index are silent from code and fire only for the operator. A page change from code runs
// just OnHide and OnShow, while the operator's tab click puts OnChanging before and OnChange after
// them. Calling Click runs the handler without changing the check, so the box stays unchecked.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChangeRuleTest,
    ::testing::Values(
        TEventCase{"check box checked from code", [](auto& f) { f.Check->SetChecked(true); }, {"Check.OnClick"}, {}},
        TEventCase{"check box set to its own state", [](auto& f) { f.Check->SetChecked(false); }, {}, {}},
        TEventCase{"check box Click from code", [](auto& f) { f.Check->Click(); }, {"Check.OnClick"},
                   [](auto& f) { return !f.Check->Checked(); }},
        TEventCase{"operator clicks a check box", [](auto& f) { f.Check->OperatorClick(); }, {"Check.OnClick"},
                   [](auto& f) { return f.Check->Checked(); }},
        TEventCase{"space on a focused check box", [](auto& f) {
                       // The form passes the key on to the focused control, so the focus has to be
                       // set first.
                       f.Check->SetFocus();
                       f.Form->OperatorKey(VK_SPACE);
                   },
                   {"Check.OnClick"}, [](auto& f) { return f.Check->Checked(); }},
        TEventCase{"cx check box checked from code", [](auto& f) { f.CxCheck->SetChecked(true); }, {"CxCheck.OnClick"}, {}},
        TEventCase{"radio group index from code", [](auto& f) { f.Group->SetItemIndex(2); }, {"Group.OnClick"},
                   [](auto& f) { return f.Group->Buttons(2)->Checked() && !f.Group->Buttons(0)->Checked(); }},
        TEventCase{"radio group set to its own index", [](auto& f) { f.Group->SetItemIndex(0); }, {}, {}},
        TEventCase{"radio group emptied from code", [](auto& f) { f.Group->SetItemIndex(-1); }, {},
                   [](auto& f) { return f.Group->ItemIndex() == -1 && !f.Group->Buttons(0)->Checked(); }},
        TEventCase{"operator chooses a radio item", [](auto& f) { f.Group->OperatorChoose(1); }, {"Group.OnClick"},
                   [](auto& f) { return f.Group->ItemIndex() == 1; }},
        TEventCase{"operator chooses the chosen radio item", [](auto& f) { f.Group->OperatorChoose(0); }, {}, {}},
        TEventCase{"radio button checked from code", [](auto& f) { f.R2->SetChecked(true); }, {"R2.OnClick"},
                   [](auto& f) { return !f.R1->Checked(); }},
        TEventCase{"radio button unchecked from code", [](auto& f) { f.R1->SetChecked(false); }, {}, {}},
        TEventCase{"active page from code", [](auto& f) { f.Pages->SetActivePage(f.P2); }, {"P1.OnHide", "P2.OnShow"},
                   [](auto& f) { return f.P2->Visible() && !f.P1->Visible(); }},
        TEventCase{"operator clicks a tab", [](auto& f) { f.Pages->OperatorSelectTab(f.P2); },
                   {"Pages.OnChanging", "P1.OnHide", "P2.OnShow", "Pages.OnChange"}, {}},
        TEventCase{"operator clicks the active tab", [](auto& f) { f.Pages->OperatorSelectTab(f.P1); }, {}, {}},
        TEventCase{"check list from code", [](auto& f) {
                       // Neither writing the check nor moving the selection from code is reported,
                       // so the log stays empty although both states change.
                       f.List->SetChecked(1, true);
                       f.List->SetItemIndex(1);
                   },
                   {}, [](auto& f) { return f.List->Checked(1) && f.List->ItemIndex() == 1; }},
        TEventCase{"operator toggles a check-list row", [](auto& f) { f.List->OperatorToggleCheck(2); },
                   {"List.OnClickCheck"}, [](auto& f) { return f.List->Checked(2); }},
        TEventCase{"operator selects a list row", [](auto& f) { f.List->OperatorSelect(2); }, {"List.OnClick"},
                   [](auto& f) { return f.List->ItemIndex() == 2; }},
        TEventCase{"edit text from code", [](auto& f) { f.Edit->SetText("x"); }, {"Edit.OnChange"}, {}},
        TEventCase{"combo index from code", [](auto& f) { f.Combo->SetItemIndex(1); }, {},
                   [](auto& f) { return f.Combo->Text() == "С5"; }},
        TEventCase{"operator chooses a combo item", [](auto& f) { f.Combo->OperatorChoose(2); },
                   {"Combo.OnClick", "Combo.OnSelect", "Combo.OnChange"}, [](auto& f) { return f.Combo->Text() == "Е65"; }}));

// --- operator actions on controls that cannot take them ----------------------------------------------

struct TRefusalCase {
    // Arrange puts the check box or its form into a state in which the operator cannot reach the
    // box.
    const char* Title;
    std::function<void(TEventFixture&)> Arrange;
};

void PrintTo(const TRefusalCase& c, std::ostream* os) { *os << c.Title; }

class RefusalTest : public ::testing::TestWithParam<TRefusalCase> {};

// The refused click must throw before it changes the check or runs a handler. The same change from
// code then works and fires OnClick once, even with the control or form still hidden or disabled.
TEST_P(RefusalTest, OperatorIsRefusedWhileCodeStillWrites) {
    TEventFixture f;
    GetParam().Arrange(f);
    EXPECT_THROW(f.Check->OperatorClick(), EInvalidOperation);
    EXPECT_FALSE(f.Check->Checked());
    // This also shows that Arrange itself logs nothing: hiding the form does not run the OnHide of
    // its active page.
    EXPECT_TRUE(f.Log.empty());
    f.Check->SetChecked(true);
    EXPECT_EQ(f.Log, (std::vector<std::string>{"Check.OnClick"}));
}

// The box is unreachable through its own state or through that of the form holding it; the last
// two cases leave the box itself untouched.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest,
                         ::testing::Values(TRefusalCase{"disabled control", [](auto& f) { f.Check->SetEnabled(false); }},
                                           TRefusalCase{"hidden control", [](auto& f) { f.Check->Hide(); }},
                                           TRefusalCase{"disabled form", [](auto& f) { f.Form->SetEnabled(false); }},
                                           TRefusalCase{"hidden form", [](auto& f) { f.Form->Hide(); }}));

TEST(OperatorTest, DisabledItemsAndTabsAreRefused) {
    TEventFixture f;
    // Three levels of refusal: a disabled row in an enabled list, a tab that is not shown, and a
    // whole group that is disabled. None of them may leave an entry in the log.
    f.List->SetItemEnabled(0, false);
    EXPECT_THROW(f.List->OperatorToggleCheck(0), EInvalidOperation);
    f.P2->SetTabVisible(false);
    EXPECT_THROW(f.Pages->OperatorSelectTab(f.P2), EInvalidOperation);
    f.Group->SetEnabled(false);
    EXPECT_THROW(f.Group->OperatorChoose(2), EInvalidOperation);
    EXPECT_TRUE(f.Log.empty());
}

// Two handlers that set each other's box end because setting an unchanged state fires nothing. The
// click checks the first box (1), its handler checks the other (2), and that handler sets the
// first to the state it already has, so the count stops at 2.
TEST(OperatorTest, ChainsOfHandlersEnd) {
    TEventFixture f;
    auto* other = Make<TCheckBox>(f.Form.get(), "Other");
    int clicks = 0;
    // Each box forces the other to its own state, as the option rules do.
    f.Check->OnClick = [&](TObject*) {
        ++clicks;
        other->SetChecked(f.Check->Checked());
    };
    other->OnClick = [&](TObject*) {
        ++clicks;
        f.Check->SetChecked(other->Checked());
    };
    f.Check->OperatorClick();
    EXPECT_TRUE(f.Check->Checked());
    EXPECT_TRUE(other->Checked());
    EXPECT_EQ(clicks, 2);
}

// --- typing -----------------------------------------------------------------------------------------

TEST(TypingTest, KeysGoThroughOnKeyPressAndMaxLengthCountsCodePoints) {
    TEventFixture f;
    // Setting Key to 0 swallows the character, so "1e3" arrives as "13".
    f.Edit->OnKeyPress = [](TObject*, char32_t& Key) {
        if (Key == U'e') Key = 0;
    };
    f.Edit->OperatorType("1e3");
    EXPECT_EQ(f.Edit->Text(), "13");

    f.Edit->OnKeyPress = nullptr;
    f.Edit->SetText("");
    // The limit counts characters, not bytes: these letters take two bytes each in UTF-8, so a
    // byte limit of 3 could not hold the three that are kept.
    f.Edit->SetMaxLength(3);
    f.Edit->OperatorType("абвг");
    EXPECT_EQ(f.Edit->Text(), "абв");
    f.Edit->SetText("абвгд");  // code writes are not limited
    EXPECT_EQ(f.Edit->Text(), "абвгд");

    // Typing into a read-only edit is ignored quietly, unlike a click on a disabled control, which
    // throws.
    f.Edit->SetReadOnly(true);
    f.Edit->OperatorType("x");
    EXPECT_EQ(f.Edit->Text(), "абвгд");
}

TEST(TypingTest, MemoLinesJoinWithCrLf) {
    TEventFixture f;
    auto* memo = Make<TMemo>(f.Form.get(), "Memo");
    // The typed line feed starts a new line. Lines()->Text() ends every line with CR LF, including
    // the last, while the memo's own Text has the break only between lines.
    memo->OperatorType("ab\ncd");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Text(), "ab\r\ncd\r\n");
    EXPECT_EQ(memo->Text(), "ab\r\ncd");
    // Both CR LF and a lone LF split the text, which gives three lines.
    memo->SetText("one\r\ntwo\nthree");
    EXPECT_EQ(memo->Lines()->Count(), 3);
}

TEST(TypingTest, SpinEditsAndUpDownsKeepTheirLimits) {
    TEventFixture f;
    auto* spin = Make<TSpinEdit>(f.Form.get(), "Spin");
    spin->SetMinValue(1);
    spin->SetMaxValue(5);
    // A value above the maximum is cut to it, so 9 becomes 5, and the button cannot move past it.
    spin->SetValue(9);
    EXPECT_EQ(spin->Value(), 5);
    spin->OperatorClickButton(true);
    EXPECT_EQ(spin->Text(), "5");
    // Text that is not a number may stand in the edit, but Value then reads as the minimum, 1.
    spin->SetText("x");
    EXPECT_EQ(spin->Value(), 1);

    auto* edit = Make<TEdit>(f.Form.get(), "edCountDay");
    auto* updown = Make<TUpDown>(f.Form.get(), "UpDown1");
    updown->SetMax(10);
    updown->SetAssociate(edit);
    // The position is written into the associated edit as text.
    updown->SetPosition(3);
    EXPECT_EQ(edit->Text(), "3");
    edit->SetText("7");  // the associate's text is the position
    EXPECT_EQ(updown->Position(), 7);
    // The step starts from the text, not from the 3 set earlier: 7 + 1 = 8.
    updown->OperatorClickButton(btNext);
    EXPECT_EQ(edit->Text(), "8");
}

// --- the window procedure -----------------------------------------------------------------------------

TEST(WindowProcTest, AnInterceptorSeesEveryTextWriteAndCanBeTakenAway) {
    TEventFixture f;
    auto* label = Make<TLabel>(f.Form.get(), "Label1");
    // The old procedure is kept for two uses: the interceptor passes messages on to it, and the
    // test puts it back at the end.
    TWndMethod previous = label->WindowProc();
    label->SetWindowProc([&](TMessage& m) {
        // The message points at the text about to be stored, so changing it in place before
        // passing it on changes what the control keeps.
        if (m.Msg == WM_SETTEXT && m.Text != nullptr) *m.Text = "[" + *m.Text + "]";
        previous(m);
    });
    label->SetCaption("abc");
    EXPECT_EQ(label->Caption(), "[abc]");
    // "[abc]" has five characters, so the width is measured from the changed text and not from the
    // three that were passed in.
    EXPECT_EQ(label->Width(), 5 * kAverageCharWidth);  // AutoSize follows the text
    label->SetWindowProc(previous);
    label->SetCaption("x");
    EXPECT_EQ(label->Caption(), "x");
}

TEST(WindowProcTest, ReplacedItemsKeepObjectStateAndSelection) {
    TEventFixture f;
    std::vector<uint32_t> seen;
    TWndMethod previous = f.Combo->WindowProc();
    f.Combo->SetWindowProc([&](TMessage& m) {
        // Put arrives as CB_INSERTSTRING and Add as CB_ADDSTRING, so both ways of storing a text
        // can be caught and changed here.
        if (m.Msg == CB_ADDSTRING || m.Msg == CB_INSERTSTRING) {
            seen.push_back(m.Msg);
            *m.Text += "!";
        }
        previous(m);
    });
    TObject tag;
    f.Combo->Items()->SetObject(1, &tag);
    f.Combo->SetItemIndex(1);
    // Replacing a text inserts an item anew, so the attached object and the selection have to be
    // carried over. Without that, Objects(1) and ItemIndex() would lose what was set just above.
    f.Combo->Items()->Put(1, "C5");
    f.Combo->Items()->Add("new");
    EXPECT_EQ(seen, (std::vector<uint32_t>{CB_INSERTSTRING, CB_ADDSTRING}));
    EXPECT_EQ(f.Combo->Items()->Get(1), "C5!");
    EXPECT_EQ(f.Combo->Items()->Objects(1), &tag);
    EXPECT_EQ(f.Combo->ItemIndex(), 1);
    // The combo shows the text as the interceptor left it, not the "C5" that was passed to Put.
    EXPECT_EQ(f.Combo->Text(), "C5!");
    EXPECT_EQ(f.Combo->Items()->Get(3), "new!");

    // A check list keeps check and enabled state when an item's text is stored again.
    f.List->SetChecked(1, true);
    f.List->SetItemEnabled(1, false);
    f.List->Items()->Put(1, "Y");
    EXPECT_TRUE(f.List->Checked(1));
    EXPECT_FALSE(f.List->ItemEnabled(1));
    // Check states move with their items: the checked row 1 becomes row 0 and is still checked.
    f.List->Items()->Delete(0);
    EXPECT_TRUE(f.List->Checked(0));
    // Storing an item's own text again (as the translation pass does) reads it before it goes.
    f.List->Items()->Put(0, f.List->Items()->Get(0));
    EXPECT_EQ(f.List->Items()->Get(0), "Y");
    EXPECT_TRUE(f.List->Checked(0));
}

// --- layout -------------------------------------------------------------------------------------------

TEST(LayoutTest, DockPassAndAnchorsOnShowAndResize) {
    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    TOwned<TForm> form(New<TForm>(nullptr));
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    // The docked panels share a client area of 300 by 200. The top one takes 30 and the bottom one
    // 41, so the bottom starts at 200 - 41 = 159 and the client panel gets the 159 - 30 = 129
    // between them.
    auto* top = Make<TPanel>(form.get(), "TopPanel");
    top->SetHeight(30);
    top->SetAlign(alTop);
    auto* bottom = Make<TPanel>(form.get(), "Panel1");
    bottom->SetHeight(41);
    bottom->SetAlign(alBottom);
    auto* client = Make<TPanel>(form.get(), "Client");
    client->SetAlign(alClient);
    auto* ok = Make<TButton>(bottom, "OkBtn");
    // The button's right edge is at 190 + 100 = 290, 10 short of the panel's width of 300.
    // Anchored right without left, it keeps that gap and its width.
    ok->SetBounds(190, 8, 100, 30);
    ok->SetAnchors({akTop, akRight});
    form->Show();
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 300, 30));
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 159, 300, 41));
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 30, 300, 129));
    // The bottom panel widens to 400 with the form, which moves the button to 400 - 100 - 10 =
    // 290.
    form->SetWidth(400);
    EXPECT_EQ(bottom->Width(), 400);
    EXPECT_EQ(ok->Left(), 290);
    // A hidden control gives up its docked space, so the client panel starts at 0 and grows from
    // 129 to 159.
    top->Hide();
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 400, 159));
}

// --- published properties decide what translation reaches ---------------------------------------------

struct TPublishedCase {
    // A registered class name with the properties it must publish and those it must not. Either
    // list may be empty.
    const char* Class;
    const char* Has;     // blank-separated
    const char* HasNot;  // blank-separated
};

void PrintTo(const TPublishedCase& c, std::ostream* os) { *os << c.Class; }

class PublishedTest : public ::testing::TestWithParam<TPublishedCase> {};

// Works on the class alone, without creating an instance, so it also covers classes that the event
// fixture does not build.
TEST_P(PublishedTest, ClassPublishesItsTexts) {
    TClass cls = GetClass(GetParam().Class);
    // An assertion rather than an expectation, because the loops below follow the pointer.
    ASSERT_NE(cls, nullptr) << GetParam().Class;
    // Empty pieces are skipped, so an empty list, as TDataSource has, checks nothing on that side.
    for (const std::string& p : SplitString(GetParam().Has, ' '))
        if (!p.empty()) {
            EXPECT_NE(cls->FindProp(p), nullptr) << p;
        }
    for (const std::string& p : SplitString(GetParam().HasNot, ' '))
        if (!p.empty()) {
            EXPECT_EQ(cls->FindProp(p), nullptr) << p;
        }
}

// No class listed has to publish both Caption and Text. Edits and combos have Text, labels,
// buttons and panels have Caption, and memos and lists publish their Lines or Items instead.
// TcxCheckBox has neither directly; its caption lies under Properties.
INSTANTIATE_TEST_SUITE_P(
    Texts, PublishedTest,
    ::testing::Values(TPublishedCase{"TForm", "Caption Hint", "Text Items Lines"},
                      TPublishedCase{"TPanel", "Caption Hint", "Text"}, TPublishedCase{"TGroupBox", "Caption Hint", "Text"},
                      TPublishedCase{"TcxGroupBox", "Caption Hint", "Text"},
                      TPublishedCase{"TRadioGroup", "Caption Hint Items", "Text"},
                      TPublishedCase{"TLabel", "Caption Hint", "Text"}, TPublishedCase{"TStaticText", "Caption Hint", "Text"},
                      TPublishedCase{"TCheckBox", "Caption Hint", "Text"}, TPublishedCase{"TRadioButton", "Caption Hint", "Text"},
                      TPublishedCase{"TGroupButton", "Caption Hint", "Text"}, TPublishedCase{"TBitBtn", "Caption Hint", "Text"},
                      TPublishedCase{"TSpeedButton", "Caption Hint", "Text"}, TPublishedCase{"TToolBar", "Caption Hint", "Text"},
                      TPublishedCase{"TToolButton", "Caption Hint", "Text"}, TPublishedCase{"TTabSheet", "Caption Hint", "Text"},
                      TPublishedCase{"TEdit", "Text Hint", "Caption"},
                      TPublishedCase{"TComboBox", "Text Hint Items", "Caption"},
                      TPublishedCase{"TMemo", "Lines Hint", "Text Caption"},
                      TPublishedCase{"TListBox", "Items Hint", "Text Caption"},
                      TPublishedCase{"TCheckListBox", "Items Hint", "Text Caption"},
                      TPublishedCase{"TcxCheckBox", "Hint Properties", "Caption Text"},
                      TPublishedCase{"TDBGrid", "Hint", "Caption Text"}, TPublishedCase{"TPageControl", "Hint", "Caption Text"},
                      TPublishedCase{"TUpDown", "Hint", "Caption Text"}, TPublishedCase{"TSpinEdit", "Hint", "Caption Text"},
                      TPublishedCase{"TSplitter", "Hint", "Caption Text"},
                      TPublishedCase{"TDBNavigator", "Hints Hint", "Caption Text"},
                      TPublishedCase{"TDateTimePicker", "Format Date DateTime Hint", "Caption Text"},
                      TPublishedCase{"TMenuItem", "Caption Hint", "Text"}, TPublishedCase{"TAction", "Caption Hint", "Text"},
                      TPublishedCase{"TDataSource", "", "Caption Hint Text Items Lines"},
                      TPublishedCase{"TImageList", "", "Caption Hint Text"}));

// A dotted name is followed through the object that the first part returns, so it needs an
// instance. Writing it must reach the same Properties object that the control itself returns.
TEST(PublishedTest, SubPropertiesResolveOnInstances) {
    TEventFixture f;
    EXPECT_TRUE(IsPublishedProp(*f.CxCheck, "Properties.Caption"));
    SetPropText(*f.CxCheck, "Properties.Caption", "Флаг");
    EXPECT_EQ(f.CxCheck->Properties()->Caption(), "Флаг");
}

}  // namespace
