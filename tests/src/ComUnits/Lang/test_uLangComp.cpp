/*
 * Builds small forms from VCL components, collects them into a TLang, translates, and reads the
 * texts back from the components. The fixture's OnTranslate puts each part it gets in angle
 * brackets, so a result shows both what was sent and where the text was split. Collect picks the
 * components by flags, exclusion list and OnFilter, and Translate works on what was collected, so
 * Collect has to come first. Other tests cover the adapter chosen for a class, the hooks a
 * collection holds, and the TLangTextMemory shared by several collections.
 */
#include "ComUnits/Lang/uLangComp.h"

#include "vcl/ActnList.h"
#include "vcl/CheckLst.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBClient.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

#include <gtest/gtest.h>

namespace {

// The owner decides who frees the component, the parent where it is shown, and the two may differ.
// SetParent exists for controls alone, so the test on TControl is made at compile time; that lets
// actions, menu items and lists go through the same helper.
template <class T>
T* Make(TComponent* Owner, const char* Name, TWinControl* Parent = nullptr) {
    T* c = New<T>(Owner);
    c->SetName(Name);
    if constexpr (std::is_base_of_v<TControl, T>) {
        if (Parent != nullptr) c->SetParent(Parent);
    }
    return c;
}

// Every part becomes "<part>".
class Langs : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(nullptr));
        Form->SetName("Form1");
        // The part is stored before it is changed, so Sent holds the texts as they reached the
        // event.
        Lang.OnTranslate = [this](TLang*, TLangItem*, std::string& Text) {
            Sent.push_back(Text);
            Text = "<" + Text + ">";
        };
    }
    void Run(TLangCollectFlags Flags = {lcfOwned}, const std::vector<TComponent*>* Exclusions = nullptr) {
        Lang.Collect(Form.get(), Exclusions, Flags);
        Lang.Translate();
    }
    TOwned<TForm> Form;
    // Lang is declared after Form and therefore destroyed before it, while the components it
    // collected still exist.
    TLang Lang;
    std::vector<std::string> Sent;
};

TEST_F(Langs, PicksTheAdapterByClass) {
    TOwned<TComponent> owner(New<TComponent>(nullptr));
    TOwned<TClientDataSet> ds(New<TClientDataSet>(nullptr));
    ds->FieldDefs()->Add("A", ftString, 5);
    // The fields are made from the definitions here; without this call there would be no
    // Fields()[0] for the table below.
    ds->CreateDataSet();
    struct Case {
        TComponent* component;
        const char* adapter;
    } cases[] = {
        {ds->Fields()[0], "TFieldExt"},
        {New<TMenuItem>(owner.get()), "TMenuItemExt"},
        {New<TAction>(owner.get()), "TCustomActionExt"},
        {New<TMemo>(owner.get()), "TCustomMemoExt"},
        {New<TEdit>(owner.get()), "TCustomEditExt"},
        {New<TComboBox>(owner.get()), "TCustomComboBoxExt"},
        {New<TCheckListBox>(owner.get()), "TCustomListBoxExt"},
        {New<TcxCheckBox>(owner.get()), "TCustomcxCheckBoxExt"},
        {New<TLabel>(owner.get()), "TCustomLabelExt"},
        {New<TCheckBox>(owner.get()), "TButtonControlExt"},
        {New<TRadioButton>(owner.get()), "TButtonControlExt"},
        {New<TPanel>(owner.get()), "TConrolTxtExt"},
        {New<TTabSheet>(owner.get()), "TConrolTxtExt"},
        {New<TDataSource>(owner.get()), nullptr},
        {New<TPopupMenu>(owner.get()), nullptr},
    };
    for (const Case& c : cases) {
        // The adapter is looked up from the component alone, with no collection involved. A TPanel
        // and a TTabSheet share one general adapter, while a TDataSource and a TPopupMenu get
        // none.
        const TComponentExtClass* cls = TLangItem::GetExtClass(c.component);
        if (c.adapter == nullptr) EXPECT_EQ(cls, nullptr) << c.component->ClassName();
        else if (cls != nullptr) EXPECT_STREQ(cls->Name, c.adapter) << c.component->ClassName();
        else ADD_FAILURE() << c.component->ClassName() << " has no adapter";
    }
}

// The same separator is treated in two ways. In the label it splits the text, so two parts are
// sent and joined with a blank; in the edit the text goes out once as "Отчет Период". The memo is
// split into lines first and then into parts, and the button's & is taken off and put back before
// the bracket.
TEST_F(Langs, LabelsTranslatePhrasesEditsTheWholeTextAndMemosLineByLine) {
    auto* label = Make<TLabel>(Form.get(), "Label1", Form.get());
    label->SetCaption("Отчет | Период");
    auto* edit = Make<TEdit>(Form.get(), "Edit1", Form.get());
    edit->SetText("Отчет | Период");
    auto* memo = Make<TMemo>(Form.get(), "Memo1", Form.get());
    memo->Lines()->Add("Один");
    memo->Lines()->Add("Два | Три");
    auto* button = Make<TButton>(Form.get(), "Button1", Form.get());
    button->SetCaption("&Закрыть");
    Run();
    EXPECT_EQ(label->Caption(), "<Отчет> <Период>");
    EXPECT_EQ(edit->Text(), "<Отчет Период>");
    EXPECT_EQ(memo->Text(), "<Один>\r\n<Два> <Три>");
    EXPECT_EQ(button->Caption(), "&<Закрыть>");
}

// The same tag is set on a label, a menu item and an action. The first two keep their captions,
// the label's hint is still translated, and the action's caption is translated in spite of the
// tag.
TEST_F(Langs, TheKeepTagKeepsTextsButNotHintsExceptOfActions) {
    auto* label = Make<TLabel>(Form.get(), "Label1", Form.get());
    label->SetCaption("Период");
    label->SetHint("Подсказка");
    label->SetTag(kLangKeepTextTag);
    auto* menu = Make<TPopupMenu>(Form.get(), "Menu1");
    auto* item = Make<TMenuItem>(Form.get(), "Item1");
    // The form owns the item and the menu merely holds it, so lcfOwned reaches it through the
    // form.
    menu->Items()->Add(item);
    item->SetCaption("Пункт");
    item->SetTag(kLangKeepTextTag);
    auto* list = Make<TActionList>(Form.get(), "List1");
    auto* action = Make<TAction>(Form.get(), "Action1");
    action->SetActionList(list);
    action->SetCaption("Действие");
    action->SetTag(kLangKeepTextTag);
    Run();
    EXPECT_EQ(label->Caption(), "Период");
    EXPECT_EQ(label->Hint(), "<Подсказка>");
    EXPECT_EQ(item->Caption(), "Пункт");
    EXPECT_EQ(action->Caption(), "<Действие>");
}

TEST_F(Langs, ACombosChoiceAndAListsItemsSurviveAndAHiddenTabKeepsItsCaption) {
    auto* combo = Make<TComboBox>(Form.get(), "Combo1", Form.get());
    combo->Items()->Add("Первый");
    combo->Items()->Add("Второй");
    // Index 1 is chosen because a rewrite of the items could easily lose it. Afterwards the text
    // is "<Второй>" with a single pair of brackets, so the chosen item was not translated a second
    // time through the combo's own text.
    combo->SetItemIndex(1);
    auto* list = Make<TCheckListBox>(Form.get(), "List1", Form.get());
    list->Items()->Add("Отчет");
    // The check mark belongs to the item, so it would be lost if the item were removed and added
    // again without restoring it.
    list->SetChecked(0, true);
    auto* pages = Make<TPageControl>(Form.get(), "Pages", Form.get());
    auto* shown = Make<TTabSheet>(Form.get(), "Shown", pages);
    shown->SetPageControl(pages);
    shown->SetCaption("Страница");
    auto* hidden = Make<TTabSheet>(Form.get(), "Hidden", pages);
    hidden->SetPageControl(pages);
    hidden->SetCaption("Скрытая");
    hidden->SetTabVisible(false);
    Run();
    EXPECT_EQ(combo->Items()->Get(0), "<Первый>");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "<Второй>");
    EXPECT_EQ(list->Items()->Get(0), "<Отчет>");
    EXPECT_TRUE(list->Checked(0));
    EXPECT_EQ(shown->Caption(), "<Страница>");
    EXPECT_EQ(hidden->Caption(), "Скрытая");
}

TEST_F(Langs, FieldsActionsMenusAndDevExpressBoxes) {
    TOwned<TClientDataSet> ds(New<TClientDataSet>(Form.get()));
    ds->SetName("Data1");
    ds->FieldDefs()->Add("NAME", ftString, 10);
    ds->CreateDataSet();
    ds->Fields()[0]->SetDisplayLabel("Наименование");
    auto* box = Make<TcxCheckBox>(Form.get(), "Box1", Form.get());
    box->Properties()->SetCaption("Все клиенты");
    // lcfContents takes in the fields of the data set; the empty flags on the next line collect
    // the box alone. Both calls add to the same collection, so one Translate serves them.
    Lang.Collect(ds.get(), nullptr, {lcfContents});
    Lang.Collect(box, nullptr, {});
    Lang.Translate();
    EXPECT_EQ(ds->Fields()[0]->DisplayLabel(), "<Наименование>");
    EXPECT_EQ(box->Properties()->Caption(), "<Все клиенты>");
    // The holder gives the pointer up before Free, so its destructor does not free the data set a
    // second time; the form is still alive at this point.
    ds.release()->Free();
}

// Two ways of leaving something out are tried together. The panel is on the exclusion list and
// takes the label it owns with it; the action list is skipped by OnFilter and takes along an
// action that it merely holds, although the form owning that action is collected.
TEST_F(Langs, ExcludedComponentsAreLeftOutWithWhatTheyOwnOrHold) {
    auto* panel = Make<TPanel>(Form.get(), "Panel1", Form.get());
    panel->SetCaption("Панель");
    auto* inner = Make<TLabel>(panel, "Inner", panel);  // owned by the panel
    inner->SetCaption("Внутри");
    auto* list = Make<TActionList>(Form.get(), "List1");
    auto* action = Make<TAction>(Form.get(), "Action1");  // owned by the form, held by the list
    action->SetActionList(list);
    action->SetCaption("Действие");
    auto* free = Make<TLabel>(Form.get(), "Free", Form.get());
    free->SetCaption("Свободный");
    std::vector<TComponent*> excluded{panel};
    bool filtered = false;
    Lang.OnFilter = [&](TComponent* c, bool& Skip, TLangCollectFlags&) {
        if (c == list) Skip = filtered = true;
    };
    Run({lcfOwned}, &excluded);
    EXPECT_TRUE(filtered);
    EXPECT_EQ(panel->Caption(), "Панель");
    EXPECT_EQ(inner->Caption(), "Внутри");
    EXPECT_EQ(action->Caption(), "Действие");
    EXPECT_EQ(free->Caption(), "<Свободный>");
    // The form itself is collected too, but its caption is empty, and an empty text does not turn
    // into "<>".
    EXPECT_EQ(Form->Caption(), "");
}

TEST_F(Langs, TheRootIsCollectedAfterItsChildrenUnlessTheFlagsSayNot) {
    Form->SetCaption("Форма");
    auto* label = Make<TLabel>(Form.get(), "Label1", Form.get());
    label->SetCaption("Метка");
    // Collect returns the item added last, which here is the root: the label has index 0 and the
    // form follows it.
    TLangItem* last = Lang.Collect(Form.get(), nullptr, {lcfOwned});
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Component(), Form.get());
    EXPECT_EQ(Lang.IndexOfComponent(label), 0);
    EXPECT_EQ(Lang.Add(label), nullptr);  // no duplicates by default
    TLang other;
    // A second collection may take components that are already in the first; the check for
    // duplicates works within one TLang.
    other.Collect(Form.get(), nullptr, {lcfOwned, lcfNotRoot});
    EXPECT_EQ(other.IndexOfComponent(Form.get()), -1);
    EXPECT_EQ(other.IndexOfComponent(label), 0);
}

TEST_F(Langs, HooksGoWhenTheCollectionGoesAndPassTextsOutsideTheApplying) {
    auto* label = Make<TLabel>(Form.get(), "Label1", Form.get());
    {
        TLang lang;
        // This handler would turn any text sent to it into "x", so an unchanged caption proves
        // that it was not asked.
        lang.OnTranslate = [](TLang*, TLangItem*, std::string& Text) { Text = "x"; };
        lang.Collect(label, nullptr, {});
        label->SetCaption("Метка");  // not being applied: passes unchanged
        EXPECT_EQ(label->Caption(), "Метка");
    }
    // The collection is gone by now, so setting the caption must not reach a handler that no
    // longer exists.
    label->SetCaption("Другая");
    EXPECT_EQ(label->Caption(), "Другая");
}

// On the first pass "Метка" becomes "<Метка>". On the second pass the label already shows
// "<Метка>", and without the memory the result would be "<<Метка>>". The memory is declared
// outside the loop so that it outlives the collection of each pass.
TEST_F(Langs, TheMemoryTranslatesFromTheDesignTextOnALaterPass) {
    TLangTextMemory memory;
    auto* label = Make<TLabel>(Form.get(), "Label1", Form.get());
    label->SetCaption("Метка");
    for (int pass = 0; pass < 2; ++pass) {
        TLang lang;
        lang.Memory = &memory;
        lang.OnTranslate = Lang.OnTranslate;
        lang.Collect(label, nullptr, {});
        lang.Translate();
        EXPECT_EQ(label->Caption(), "<Метка>") << pass;
    }
    label->SetCaption("Новая");  // a text code gave later is translated afresh
    TLang lang;
    lang.Memory = &memory;
    lang.OnTranslate = Lang.OnTranslate;
    lang.Collect(label, nullptr, {});
    lang.Translate();
    EXPECT_EQ(label->Caption(), "<Новая>");
}

// The constructor refuses a component that is not a TControl, and its message gives both the
// component's name and its class. FAIL is reached just when nothing was thrown.
TEST(ConrolExt, TakesControlsOnly) {
    TOwned<TDataSource> src(New<TDataSource>(nullptr));
    src->SetName("Src");
    try {
        TConrolExt ext(src.get());
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(std::string(e.Message()), "TConrolExt.Create: Src (TDataSource) not is TControl");
    }
}

}  // namespace
