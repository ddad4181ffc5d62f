/*
 * Translates the texts of a component tree in place. TLang::Collect walks the tree and makes a
 * TLangItem, with an adapter fitting the class, for each component it takes; TLang::Translate then
 * runs the adapters. An adapter's Apply sends each text through DoTranslate to
 * TLangItem::TranslateText and on to the collection's OnTranslate handler, either directly or by
 * resending it to the control, where a hooked window procedure translates it on the way. The
 * optional TLangTextMemory keeps the design texts, so a later run starts from them and not from
 * the previous translation.
 */
#include "ComUnits/Lang/uLangComp.h"

#include "rtl/SysUtils.h"
#include "vcl/ActnList.h"
#include "vcl/DB.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/TypInfo.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TLangItem, TCollectionItem)
VCL_IMPLEMENT_CLASS(TLang, TCollection)

namespace {

bool Published(const TComponent* C, const char* Prop) { return IsPublishedProp(*C, Prop); }

// Looks the class up by name at run time, so the code needs no declaration of it. A name that is
// not registered gives nullptr and the answer false; descendants of the named class match too.
bool IsClassNamed(const TComponent* C, const char* Name) {
    TClass cls = GetClass(Name);
    return cls != nullptr && C->InheritsFrom(cls);
}

// Unlike Is and IsClassNamed this refuses descendants, because it compares the class name itself.
bool IsExactly(const TComponent* C, const char* Name) { return C->ClassName() == Name; }

template <class T>
bool Is(const TComponent* C) {
    return dynamic_cast<const T*>(C) != nullptr;
}

// A component of exactly TTabSheet whose tab is hidden is refused even if it has texts; everything
// else follows the general rule of TComponentExt::CanHandle.
bool TextControlCanHandle(const TComponent* C) {
    if (IsExactly(C, "TTabSheet") && Published(C, "TabVisible")) {
        if (!GetPropValue(const_cast<TComponent&>(*C), "TabVisible").AsBoolean()) return false;
    }
    return TComponentExt::CanHandle(C);
}

// For fields: their text is the DisplayLabel, which the Hint, Caption and Text test would not see.
bool Always(const TComponent*) { return true; }

// AfterCreate runs on the finished adapter, since a virtual call made inside a base constructor
// would not reach the derived class's version.
template <class T>
std::unique_ptr<TComponentExt> Make(TComponent* C) {
    auto ext = std::make_unique<T>(C);
    ext->AfterCreate();
    return ext;
}

// The order decides: GetExtClass takes the first row that matches. A memo is also a custom edit
// and a control, so its row must stand before theirs, and the TControl row, which matches any
// control, must stay last. A new row for a special class goes above the rows of its base classes.
const TComponentExtClass kExtClasses[] = {
    {"TFieldExt", [](const TComponent* c) { return Is<TField>(c); }, Always, Make<TFieldExt>},
    {"TMenuItemExt", [](const TComponent* c) { return Is<TMenuItem>(c); }, TComponentExt::CanHandle, Make<TMenuItemExt>},
    {"TCustomActionExt", [](const TComponent* c) { return Is<TCustomAction>(c); }, TComponentExt::CanHandle,
     Make<TCustomActionExt>},
    {"TCustomMemoExt", [](const TComponent* c) { return Is<TCustomMemo>(c); }, TextControlCanHandle, Make<TCustomMemoExt>},
    {"TCustomEditExt", [](const TComponent* c) { return Is<TCustomEdit>(c); }, TextControlCanHandle, Make<TCustomEditExt>},
    {"TCustomComboBoxExt", [](const TComponent* c) { return Is<TCustomComboBox>(c); }, TextControlCanHandle,
     Make<TCustomComboBoxExt>},
    {"TCustomListBoxExt", [](const TComponent* c) { return Is<TCustomListBox>(c); }, TComponentExt::CanHandle,
     Make<TCustomListBoxExt>},
    {"TCustomcxCheckBoxExt", [](const TComponent* c) { return IsClassNamed(c, "TcxCheckBox"); }, TComponentExt::CanHandle,
     Make<TCustomcxCheckBoxExt>},
    {"TCustomLabelExt", [](const TComponent* c) { return Is<TCustomLabel>(c); }, TextControlCanHandle, Make<TCustomLabelExt>},
    {"TButtonControlExt", [](const TComponent* c) { return Is<TButtonControl>(c); }, TextControlCanHandle,
     Make<TButtonControlExt>},
    {"TConrolTxtExt", [](const TComponent* c) { return Is<TControl>(c); }, TextControlCanHandle, Make<TConrolTxtExt>},
};

// Names the memory slot of one list entry, so index 2 gives "Item:2" and each position keeps its
// own design text.
std::string ItemSlot(intptr_t Index) { return "Item:" + std::to_string(Index); }

}  // namespace

// --- memory of design texts ------------------------------------------------------------------------

std::string TLangTextMemory::Source(const TComponent* Component, const std::string& Slot, const std::string& Current) {
    // Answers the design text behind Current. On the first call "Open" is stored as the design and
    // returned; once Result has recorded "Öffnen", a call with "Öffnen" gives "Open" again. If the
    // program has set "Close" meanwhile, that differs from the recorded result and becomes the new
    // design text.
    TEntry& e = FEntries[{Component, Slot}];
    // The key holds only an address, which a new component may reuse after the old one is freed;
    // comparing class and name keeps it from inheriting the old texts.
    bool same = e.ClassName == Component->ClassName() && e.Name == Component->Name();
    if (same && Current == e.Result) return e.Design;
    e = TEntry{Component->ClassName(), Component->Name(), Current, std::string()};
    return Current;
}

// Completes the entry that Source made for the same slot; without one nothing is recorded.
void TLangTextMemory::Result(const TComponent* Component, const std::string& Slot, const std::string& Translated) {
    auto it = FEntries.find({Component, Slot});
    if (it != FEntries.end()) it->second.Result = Translated;
}

// Drops all slots of the component. The loop continues from the iterator that erase returns,
// because the erased one is no longer valid.
void TLangTextMemory::Forget(const TComponent* Component) {
    for (auto it = FEntries.begin(); it != FEntries.end();)
        it = it->first.first == Component ? FEntries.erase(it) : std::next(it);
}

// --- items -----------------------------------------------------------------------------------------

TLangItem::TLangItem(TLang* ACollection, TComponent* AComponent) : TCollectionItem(ACollection) {
    const TComponentExtClass* cls = GetExtClass(AComponent);
    // TLang::Add has already checked for an adapter, so this stops only code that constructs an
    // item directly.
    Assert(cls != nullptr, "TLangItem.Create: no adapter for " + (AComponent ? AComponent->Name() : std::string("nil")));
    FExt = cls->Create(AComponent);
    // Both callbacks capture this item, which holds the adapter, so the adapter must not be handed
    // to anything that outlives the item.
    FExt->OnTranslate = [this](std::string& Text, const std::string& Slot) { TranslateText(Text, Slot); };
    FExt->OnApplied = [this] {
        if (Lang() != nullptr && Lang()->OnChange) Lang()->OnChange(Lang(), this);
    };
    FTextFlags = TLangTextFlags{ltfMarker, ltfAccel};
    // The casts also match derived adapters: the combo box adapter builds on TCustomEditExt, so it
    // loses ltfAccel as well.
    if (dynamic_cast<TCustomEditExt*>(FExt.get()) != nullptr) FTextFlags.Exclude(ltfAccel);
    if (dynamic_cast<TCustomMemoExt*>(FExt.get()) != nullptr) FTextFlags.Include(ltfMultiLine).Include(ltfParts);
    if (dynamic_cast<TCustomLabelExt*>(FExt.get()) != nullptr) FTextFlags.Include(ltfParts);
}

TLangItem::~TLangItem() = default;

const TComponentExtClass* TLangItem::GetExtClass(const TComponent* Component) {
    if (Component == nullptr) return nullptr;
    for (const TComponentExtClass& c : kExtClasses)
        if (c.Matches(Component)) return &c;
    return nullptr;
}

TLang* TLangItem::Lang() const { return static_cast<TLang*>(Collection()); }

// Becomes nullptr once the component has been freed, so callers must test it.
TComponent* TLangItem::Component() const { return FExt ? FExt->Component() : nullptr; }

// Translates from the remembered design text when the collection has a memory, otherwise from the
// text as it stands. With no OnTranslate handler the parts are passed back unchanged.
void TLangItem::TranslateText(std::string& Text, const std::string& Slot) {
    TLang* lang = Lang();
    TComponent* c = Component();
    if (c == nullptr) return;
    TLangTextMemory* memory = lang != nullptr ? lang->Memory : nullptr;
    std::string source = memory != nullptr ? memory->Source(c, Slot, Text) : Text;
    Text = TranslateTextParts(source, FTextFlags, c->Name(), [&](std::string& Part) {
        if (lang != nullptr && lang->OnTranslate) lang->OnTranslate(lang, this, Part);
    });
    // Recording the outcome is what lets the next Source call recognise this text as a translation
    // and not as a new design text.
    if (memory != nullptr) memory->Result(c, Slot, Text);
}

// --- the collection ------------------------------------------------------------------------------

TLang::TLang() : TCollection(nullptr, TLangItem::StaticClass()) {}

TLang::~TLang() {
    // Hooks on one control are taken away in the reverse order they were put in front.
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
}

int TLang::IndexOfComponent(const TComponent* Component) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Ext()->IsFor(Component)) return i;
    return -1;
}

// Answers nullptr, without raising, for a null component, for one already present unless
// AllowDuplicates is set, and for one that has no adapter or whose adapter refuses it.
TLangItem* TLang::Add(TComponent* Component) {
    if (Component == nullptr) return nullptr;
    if (!AllowDuplicates && IndexOfComponent(Component) >= 0) return nullptr;
    const TComponentExtClass* cls = TLangItem::GetExtClass(Component);
    if (cls == nullptr || !cls->CanHandle(Component)) return nullptr;
    // The item enters this collection through its base constructor, and the collection owns it
    // from then on; the caller must not delete the returned pointer as its own.
    return new TLangItem(this, Component);
}

// Decides once per component and remembers the answer for the rest of the Collect call, so
// OnFilter is asked at most once about each. The exclusion list goes first, and an excluded
// component never reaches the filter. The handler may change Flags; a remembered answer leaves
// them as passed.
bool TLang::Accepted(TComponent* C, const std::vector<TComponent*>* ExclusionList, TLangCollectFlags& Flags) {
    auto it = FAccepted.find(C);
    if (it != FAccepted.end()) return it->second;
    bool ok = ExclusionList == nullptr || std::find(ExclusionList->begin(), ExclusionList->end(), C) == ExclusionList->end();
    if (ok && OnFilter) {
        bool skip = false;
        OnFilter(C, skip, Flags);
        ok = !skip;
    }
    FAccepted[C] = ok;
    return ok;
}

// A missing container refuses nothing. Only the yes or no matters here, so the flags the filter
// may change are thrown away.
bool TLang::ContainerAccepted(TComponent* Container, const std::vector<TComponent*>* ExclusionList) {
    if (Container == nullptr) return true;
    TLangCollectFlags ignored;
    return Accepted(Container, ExclusionList, ignored);
}

// Goes depth first and adds a component after those below it. A refused component ends the walk
// there, so nothing under it is reached by this path. Flags changed by the filter steer this
// component alone; its children start from the caller's Flags.
void TLang::Walk(TComponent* C, const std::vector<TComponent*>* ExclusionList, TLangCollectFlags Flags, TLangItem*& Last) {
    TLangCollectFlags own = Flags;
    if (!Accepted(C, ExclusionList, own)) return;
    TLangCollectFlags below = Flags;
    // lcfNotRoot spares only the component the walk started from: a form collected with it is not
    // added, but the button on it is.
    below.Exclude(lcfNotRoot);
    auto walk = [&](TComponent* child) {
        if (child != nullptr) Walk(child, ExclusionList, below, Last);
    };
    // A button owned by the form and lying on a panel can be reached both here and through the
    // contents below; Add refuses the second visit unless AllowDuplicates is set.
    if (own.Contains(lcfOwned))
        for (int i = 0; i < C->ComponentCount(); ++i) walk(C->Components(i));
    if (own.Contains(lcfContents)) {
        if (auto* w = dynamic_cast<TWinControl*>(C)) {
            for (int i = 0; i < w->ControlCount(); ++i) walk(w->Controls(i));
        } else if (auto* menu = dynamic_cast<TMenu*>(C)) {
            // The root item only holds the top-level entries, so the walk starts with its
            // children.
            TMenuItem* root = menu->Items();
            for (int i = 0; root != nullptr && i < root->Count(); ++i) walk(root->Items(i));
        } else if (IsExactly(C, "TMenuItem")) {
            auto* item = static_cast<TMenuItem*>(C);
            for (int i = 0; i < item->Count(); ++i) walk(item->Items(i));
        } else if (auto* list = dynamic_cast<TCustomActionList*>(C)) {
            for (int i = 0; i < list->ActionCount(); ++i) walk(list->Actions(i));
        } else if (IsExactly(C, "TLabel")) {
            // Lets the label grow with a translation longer than the design text.
            static_cast<TCustomLabel*>(C)->SetAutoSize(true);
        } else if (auto* ds = dynamic_cast<TDataSet*>(C)) {
            for (int i = 0; i < ds->FieldCount(); ++i) walk(ds->Fields()[i]);
        }
    }
    // Tested after the descent, so the contents are still collected when the component itself is
    // left out.
    if (own.Contains(lcfNotRoot)) return;
    // Actions, menu items and fields of exactly these classes only with their containers.
    if (IsExactly(C, "TAction") && !ContainerAccepted(static_cast<TAction*>(C)->ActionList(), ExclusionList)) return;
    // The form usually owns the items of its menus, so the owned walk would bring back items of a
    // menu the filter refused; asking about the menu and the parent item prevents that.
    if (IsExactly(C, "TMenuItem")) {
        auto* item = static_cast<TMenuItem*>(C);
        if (!ContainerAccepted(item->GetParentMenu(), ExclusionList) || !ContainerAccepted(item->Parent(), ExclusionList))
            return;
    }
    if (IsExactly(C, "TField") && !ContainerAccepted(static_cast<TField*>(C)->DataSet(), ExclusionList)) return;
    // Last changes only when an item was really made, so Collect answers the item added last, or
    // nullptr when there was none.
    if (TLangItem* item = Add(C)) Last = item;
}

TLangItem* TLang::Collect(TComponent* Root, const std::vector<TComponent*>* ExclusionList, TLangCollectFlags Flags) {
    TLangItem* last = nullptr;
    // The answers belong to one exclusion list and one state of the filter, and the keys are plain
    // pointers that may be stale later. Clearing at the start also covers an earlier call that a
    // raising filter cut short before its final clear.
    FAccepted.clear();
    if (Root != nullptr) Walk(Root, ExclusionList, Flags, last);
    FAccepted.clear();
    return last;
}

// An exception from one adapter ends the loop; the items after it stay untranslated in this run.
void TLang::Translate() {
    for (int i = 0; i < Count(); ++i) Items(i)->Ext()->Run();
}

// --- adapters --------------------------------------------------------------------------------------

class TComponentExt::TWatch : public TComponent {
public:
    // Stands in for the adapter as a component, because free notifications are delivered to
    // components.
    explicit TWatch(TComponentExt* AExt) : TComponent(nullptr), FExt(AExt) {}
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove && FExt != nullptr && AComponent == FExt->FComponent) {
            // ComponentGone is called while FComponent is still set; clearing the pointer
            // afterwards makes Run do nothing and the destructor skip the removal.
            FExt->ComponentGone();
            FExt->FComponent = nullptr;
        }
        TComponent::Notification(AComponent, Operation);
    }
    TComponentExt* FExt;
};

// The tag and the three property flags are read once here, so a Tag changed later has no effect on
// this adapter.
TComponentExt::TComponentExt(TComponent* AComponent) : FComponent(AComponent) {
    if (AComponent == nullptr) return;
    FTag = AComponent->Tag();
    FHasHint = Published(AComponent, "Hint");
    FHasCaption = Published(AComponent, "Caption");
    FHasText = Published(AComponent, "Text");
    FWatch = std::make_unique<TWatch>(this);
    AComponent->FreeNotification(FWatch.get());
}

// A component that is still alive must forget the watcher before it is destroyed. Clearing FExt
// then keeps notifications that arrive during the watcher's own destruction away from this object.
TComponentExt::~TComponentExt() {
    if (FComponent != nullptr && FWatch) FComponent->RemoveFreeNotification(FWatch.get());
    if (FWatch) FWatch->FExt = nullptr;
}

bool TComponentExt::CanHandle(const TComponent* Component) {
    return Component != nullptr &&
           (Published(Component, "Hint") || Published(Component, "Caption") || Published(Component, "Text"));
}

void TComponentExt::DoTranslate(std::string& Text, const std::string& Slot) {
    if (OnTranslate) OnTranslate(Text, Slot);
}

// Opens the hooks just for this call: with FBypass false, messages sent by Apply are translated,
// and after the run the program's own texts pass unchanged. OnApplied is still inside this span.
// The flag is set again on an exception too, otherwise later texts would keep being translated.
void TComponentExt::Run() {
    if (FComponent == nullptr) return;
    FBypass = false;
    try {
        Apply();
        if (OnApplied) OnApplied();
    } catch (...) {
        FBypass = true;
        throw;
    }
    FBypass = true;
}

TConrolExt::TConrolExt(TComponent* AComponent) : TComponentExt(AComponent) {
    auto* control = dynamic_cast<TControl*>(AComponent);
    Assert(control != nullptr, "TConrolExt.Create: " + (AComponent ? AComponent->Name() : std::string()) + " (" +
                                   (AComponent ? AComponent->ClassName() : std::string("nil")) + ") not is TControl");
    FOldWndProc = control->WindowProc();
    // The closure captures this adapter, so it must be taken off the control before the adapter
    // dies; the destructor sees to that.
    control->SetWindowProc([this](TMessage& Message) {
        if (Bypass()) CallOld(Message);
        else WndProc(Message);
    });
    FHooked = true;
}

TConrolExt::~TConrolExt() { Unhook(); }

TControl* TConrolExt::Control() const { return static_cast<TControl*>(Component()); }

// Safe to call twice, as happens when AfterCreate has already unhooked. It puts back the procedure
// saved at construction, so hooks must come off in reverse order: if A and then B hooked a
// control, removing A first would drop B's hook, and removing B would then reinstall A's.
void TConrolExt::Unhook() {
    if (!FHooked) return;
    FHooked = false;
    if (TControl* c = Control()) c->SetWindowProc(FOldWndProc);
}

void TConrolExt::CallOld(TMessage& Message) {
    if (FOldWndProc) FOldWndProc(Message);
}

void TConrolExt::WndProc(TMessage& Message) { CallOld(Message); }

void TConrolExt::Apply() {
    TControl* c = Control();
    std::string hint = c->Hint();
    DoTranslate(hint, "Hint");
    c->SetHint(hint);
}

TConrolTxtExt::TConrolTxtExt(TComponent* AComponent) : TConrolExt(AComponent) {}

// Without the hook a resent text arrives untranslated, which is how kLangKeepTextTag protects the
// text while Apply still translates the hint.
void TConrolTxtExt::AfterCreate() {
    if (Tag() == kLangKeepTextTag || !HasText()) Unhook();
}

bool TConrolTxtExt::HasText() const { return HasCaption() || HasTextProp(); }

bool TConrolTxtExt::CanHandleText(const TComponent* Component) { return TextControlCanHandle(Component); }

std::string TConrolTxtExt::GetText() const { return Control() != nullptr ? Control()->Text() : std::string(); }

// Changes the text inside the message before the control's former procedure sees it, so the
// control stores the translation directly.
void TConrolTxtExt::WndProc(TMessage& Message) {
    if (Message.Msg == WM_SETTEXT && Message.Text != nullptr) DoTranslate(*Message.Text, "Text");
    CallOld(Message);
}

void TConrolTxtExt::Apply() {
    TConrolExt::Apply();
    if (!HasText()) return;
    TControl* c = Control();
    std::string text = GetText();
    // The text is sent back untranslated on purpose: the hook translates it on its way, and a
    // DoTranslate here would do so twice.
    c->PerformText(WM_SETTEXT, 0, text);
    // A bare WM_SETTEXT does not raise this VCL notification, which lets the control react to its
    // new text.
    c->Perform(CM_TEXTCHANGED);
}

// A memo is judged by its published Lines, not by the Caption and Text flags the base class uses.
bool TCustomMemoExt::HasText() const { return Component() != nullptr && Published(Component(), "Lines"); }

void TCustomComboBoxExt::WndProc(TMessage& Message) {
    if (Message.Text != nullptr) {
        if (Message.Msg == CB_ADDSTRING) {
            auto* box = static_cast<TCustomComboBox*>(Control());
            // An added string lands behind the present ones, so with three items its slot is
            // "Item:3".
            DoTranslate(*Message.Text, ItemSlot(box->Items()->Count()));
        } else if (Message.Msg == CB_INSERTSTRING) {
            DoTranslate(*Message.Text, ItemSlot(Message.WParam));
        }
    }
    TCustomEditExt::WndProc(Message);
}

void TCustomComboBoxExt::Apply() {
    auto* box = static_cast<TCustomComboBox*>(Control());
    // The choice is taken before the text: a translated text matches no item until the items are.
    int index = box->ItemIndex();
    TCustomEditExt::Apply();
    TControlItems* items = box->Items();
    // Putting back the same string looks idle, but it sends the item through the hooked procedure,
    // which translates it.
    for (int i = 0; i < items->Count(); ++i) {
        std::string item = items->Get(i);  // a copy: storing the item replaces it
        items->Put(i, item);
    }
    // With -1 nothing was chosen, and setting the index would disturb a text typed by the user.
    if (index != -1) box->SetItemIndex(index);
}

void TCustomListBoxExt::WndProc(TMessage& Message) {
    if (Message.Text != nullptr) {
        if (Message.Msg == LB_ADDSTRING) {
            auto* box = static_cast<TCustomListBox*>(Control());
            DoTranslate(*Message.Text, ItemSlot(box->Items()->Count()));
        } else if (Message.Msg == LB_INSERTSTRING) {
            DoTranslate(*Message.Text, ItemSlot(Message.WParam));
        }
    }
    TConrolExt::WndProc(Message);
}

// Handles the hint and the items only; unlike the combo box there is no text of its own to resend.
void TCustomListBoxExt::Apply() {
    TConrolExt::Apply();
    TControlItems* items = static_cast<TCustomListBox*>(Control())->Items();
    for (int i = 0; i < items->Count(); ++i) {
        std::string item = items->Get(i);  // a copy: storing the item replaces it
        items->Put(i, item);
    }
}

std::string TFieldExt::GetText() const { return static_cast<TField*>(Component())->DisplayLabel(); }

void TFieldExt::Apply() {
    auto* f = static_cast<TField*>(Component());
    std::string label = f->DisplayLabel();
    std::string text = label;
    DoTranslate(text, "DisplayLabel");
    // Written only when changed: in the VCL an unset DisplayLabel reads as the field name, and
    // storing that would turn the default into a fixed label.
    if (text != label) f->SetDisplayLabel(text);
}

std::string TMenuItemExt::GetText() const { return static_cast<TMenuItem*>(Component())->Caption(); }

void TMenuItemExt::Apply() {
    auto* item = static_cast<TMenuItem*>(Component());
    std::string hint = item->Hint();
    DoTranslate(hint, "Hint");
    item->SetHint(hint);
    // The hint is already translated at this point; the tag protects only the caption.
    if (Tag() == kLangKeepTextTag) return;
    std::string caption = item->Caption();
    std::string text = caption;
    DoTranslate(text, "Caption");
    if (text != caption) item->SetCaption(text);
}

std::string TCustomActionExt::GetText() const { return static_cast<TCustomAction*>(Component())->Caption(); }

void TCustomActionExt::Apply() {
    auto* action = static_cast<TCustomAction*>(Component());
    std::string hint = action->Hint();
    std::string text = hint;
    DoTranslate(text, "Hint");
    // An action passes a changed property on to the controls linked to it, so an unchanged text is
    // not written.
    if (text != hint) action->SetHint(text);
    std::string caption = action->Caption();
    text = caption;
    DoTranslate(text, "Caption");
    if (text != caption) action->SetCaption(text);
}

// The caption lies in the nested Properties object and is reached by its path, since the class is
// known here only by name.
std::string TCustomcxCheckBoxExt::GetText() const {
    return GetPropText(*Component(), "Properties.Caption");
}

void TCustomcxCheckBoxExt::Apply() {
    TComponent* c = Component();
    // The adapter also accepts a component with no published Hint, so the property is checked
    // before it is read.
    if (Published(c, "Hint")) {
        std::string hint = GetPropText(*c, "Hint");
        DoTranslate(hint, "Hint");
        SetPropText(*c, "Hint", hint);
    }
    std::string caption = GetText();
    std::string text = caption;
    DoTranslate(text, "Properties.Caption");
    if (text != caption) SetPropText(*c, "Properties.Caption", text);
}
