/*
 * Keeps a menu as a tree of items under one hidden root item that each menu creates and owns. A
 * setter that really changes a caption, state, image or shortcut reports it upward from parent to
 * parent until the root hands it to the menu's OnChange; loading or destruction along the way
 * silences the report. An action reaches an item by two paths: ActionChange copies its values when
 * it is attached or after loading, and the action link passes on later changes while item and
 * action still agree. A pop-up offers the root's direct entries to the message sink and clicks the
 * one chosen.
 */
#include "vcl/Menus.h"

#include "rtl/SysUtils.h"
#include "vcl/ImgList.h"
#include "win/MessageSink.h"

#include <algorithm>

// Each quoted name is bound to a getter and setter pair, so a value assigned through this table
// passes the same change test and notification as one set from code.
VCL_IMPLEMENT_CLASS(TMenuItem, TComponent,
                    TClassBuilder<TMenuItem>(m)
                        .Component()
                        .Reference("Action", &TMenuItem::Action, &TMenuItem::SetAction)
                        .Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
                        .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
                        .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
                        .Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
                        .Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
                        .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
                        .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
                        .Event("OnClick", &TMenuItem::OnClick);)
VCL_IMPLEMENT_CLASS(TMenu, TComponent,
                    TClassBuilder<TMenu>(m)
                        .Reference("Images", &TMenu::Images, &TMenu::SetImages)
                        .Event("OnChange", &TMenu::OnChange);)
VCL_IMPLEMENT_CLASS(TPopupMenu, TMenu,
                    TClassBuilder<TPopupMenu>(m)
                        .Component()
                        .Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
                        .Event("OnPopup", &TPopupMenu::OnPopup);)

// --- TMenuItem ------------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    // Sub-items owned elsewhere are let go; those without owner go with their parent.
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        // Cleared before Free, because the sub-item's own destructor calls Remove on its parent,
        // and this parent is already being torn down.
        item->FParent = nullptr;
        if (item->Owner() == nullptr) item->Free();
    }
    // Leaving the parent's list also reports a rebuild there, with the parent as the source.
    if (FParent != nullptr) FParent->Remove(this);
    delete FActionLink;
}

// Climbs one parent per call and keeps Source as the item that changed. The state test is repeated
// at each level, so a loading or dying ancestor stops the report even when the item itself is
// ready.
void TMenuItem::Changed(TMenuItem* Source, bool Rebuild) {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    if (FParent != nullptr) {
        FParent->Changed(Source, Rebuild);
        return;
    }
    // Only a root item has FMenu set; a tree without a menu ends here silently.
    if (FMenu != nullptr && FMenu->OnChange && !FMenu->ComponentState().Contains(csLoading) &&
        !FMenu->ComponentState().Contains(csDestroying))
        FMenu->OnChange(FMenu, Source, Rebuild);
}

void TMenuItem::MenuChanged(bool Rebuild) { Changed(this, Rebuild); }

void TMenuItem::SetCaption(const std::string& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    MenuChanged(true);
}

// Enabled and Checked report Rebuild as false; caption, visibility, image and shortcut report
// true, as do inserting and removing.
void TMenuItem::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    MenuChanged(false);
}

void TMenuItem::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    MenuChanged(true);
}

void TMenuItem::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    MenuChanged(false);
}

void TMenuItem::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    MenuChanged(true);
}

void TMenuItem::SetShortCut(TShortCut Value) {
    if (Value == FShortCut) return;
    FShortCut = Value;
    MenuChanged(true);
}

TBasicAction* TMenuItem::Action() const { return FActionLink != nullptr ? FActionLink->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* Value) {
    if (Value == Action()) return;
    // Detaching drops the link only; the caption, state and shortcut copied from the action stay
    // on the item.
    if (Value == nullptr) {
        delete FActionLink;
        FActionLink = nullptr;
        return;
    }
    if (FActionLink == nullptr) FActionLink = new TMenuActionLink(this);
    FActionLink->SetAction(Value);
    // While loading, the item's own properties may still be on their way, so the copy waits for
    // Loaded, which lets them win over the action's.
    if (!ComponentState().Contains(csLoading)) ActionChange(Value, false);
}

// With CheckDefaults, a field is taken from the action only while it still has its default. An
// item loaded with caption "Open" keeps it when the action says "Open file", but takes the
// action's shortcut if its own is 0. Without CheckDefaults the action overwrites all seven. A
// sender that is not a TCustomAction changes nothing.
void TMenuItem::ActionChange(TBasicAction* Sender, bool CheckDefaults) {
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    if (a == nullptr) return;
    if (!CheckDefaults || FCaption.empty()) SetCaption(a->Caption());
    if (!CheckDefaults || !FChecked) SetChecked(a->Checked());
    if (!CheckDefaults || FEnabled) SetEnabled(a->Enabled());
    if (!CheckDefaults || FHint.empty()) SetHint(a->Hint());
    if (!CheckDefaults || FImageIndex == -1) SetImageIndex(a->ImageIndex());
    if (!CheckDefaults || FShortCut == 0) SetShortCut(a->ShortCut());
    if (!CheckDefaults || FVisible) SetVisible(a->Visible());
}

void TMenuItem::Loaded() {
    TComponent::Loaded();
    if (TBasicAction* a = Action()) ActionChange(a, true);
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

// All checks come before the first change, so a refused insert leaves both items as they were.
// Index may equal Count, which appends. A null item is ignored, and an item that has a parent must
// be removed from it first.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (Item == nullptr) return;
    if (Item->FParent != nullptr) throw EComponentError("Menu item '" + Item->Name() + "' is already inserted");
    // Walks from this item to its root. Accepting an ancestor as a sub-item would close a loop,
    // and the parent walks in Changed and GetParentMenu would not end.
    for (TMenuItem* p = this; p != nullptr; p = p->FParent)
        if (p == Item) throw EComponentError("Menu item '" + Item->Name() + "' cannot be its own sub-item");
    if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    Item->FParent = nullptr;
    MenuChanged(true);
}

// The list shrinks through the freed item's destructor, which calls Remove on this parent. Clear
// depends on the same effect to finish its loop; unlike the destructor here, it also frees
// sub-items that have another owner.
void TMenuItem::Delete(int Index) { Items(Index)->Free(); }

void TMenuItem::Clear() {
    while (!FItems.empty()) FItems.back()->Free();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->FParent != nullptr) root = root->FParent;
    return root->FMenu;
}

// For a top-level entry this is the menu, not the hidden root item. SetParentComponent makes the
// reverse step, so a parent read here can be handed back there.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    // Detached first, since Insert refuses an item that still has a parent. A null Value therefore
    // just takes the item out.
    if (FParent != nullptr) FParent->Remove(this);
    if (Value == nullptr) return;
    if (auto* menu = dynamic_cast<TMenu*>(Value)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value)) item->Add(this);
    else throw EComponentError("Menu item '" + Name() + "' cannot belong to " + Value->ClassType()->Name);
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    if (OnClick) OnClick(this);
    else if (FActionLink != nullptr && FActionLink->Action() != nullptr) FActionLink->Execute(this);
}

// --- TMenuActionLink ---

bool TMenuActionLink::IsCaptionLinked() const {
    // An item counts as linked only while its value equals the action's. The setters below test
    // this against the action's current value, so they have to run before the action stores the
    // new one: with both at "Save", "Save all" is passed on, while an item renamed "Store" keeps
    // its caption.
    return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}
bool TMenuActionLink::IsHintLinked() const { return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint(); }
bool TMenuActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}
bool TMenuActionLink::IsVisibleLinked() const {
    return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}
bool TMenuActionLink::IsCheckedLinked() const {
    return TActionLink::IsCheckedLinked() && FClient->Checked() == CustomAction()->Checked();
}
bool TMenuActionLink::IsImageIndexLinked() const {
    return TActionLink::IsImageIndexLinked() && FClient->ImageIndex() == CustomAction()->ImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() const {
    return TActionLink::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}
void TMenuActionLink::SetCaption(const std::string& Value) {
    if (IsCaptionLinked()) FClient->SetCaption(Value);
}
void TMenuActionLink::SetHint(const std::string& Value) {
    if (IsHintLinked()) FClient->SetHint(Value);
}
void TMenuActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
void TMenuActionLink::SetVisible(bool Value) {
    if (IsVisibleLinked()) FClient->SetVisible(Value);
}
void TMenuActionLink::SetChecked(bool Value) {
    if (IsCheckedLinked()) FClient->SetChecked(Value);
}
void TMenuActionLink::SetImageIndex(int Value) {
    if (IsImageIndexLinked()) FClient->SetImageIndex(Value);
}
void TMenuActionLink::SetShortCut(TShortCut Value) {
    if (IsShortCutLinked()) FClient->SetShortCut(Value);
}

// --- TMenu ---------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner) {
    FItems = new TMenuItem(this);
    // Marks the item as root: this is where Changed and GetParentMenu find the menu.
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    // The root item is owned by the menu and goes with it; its sub-items are let go first so that
    // they do not report to a menu on its way out.
    if (FItems != nullptr) FItems->FMenu = nullptr;
}

void TMenu::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    if (FImages != nullptr) FImages->RemoveFreeNotification(this);
    FImages = Value;
    // Asks to be told when the list is destroyed, so that Notification can clear the pointer.
    if (Value != nullptr) Value->FreeNotification(this);
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr) {
        if (AComponent == FImages) FImages = nullptr;
        // The root item is owned by the menu, so its removal is announced here too; Items()
        // returns null from then on.
        if (AComponent == FItems) FItems = nullptr;
    }
}

// --- TPopupMenu ---

TMenuItem* TPopupMenu::Popup(int, int) {
    try {
        // Runs before the entries are collected, so a handler can still add, hide or disable items
        // for this pop-up. Exceptions other than EAbort pass to the caller.
        if (OnPopup) OnPopup(this);
    } catch (const EAbort&) {
        return nullptr;
    }
    // Runs parallel to call.Items, so the sink's answer indexes both. From "Cut", a separator, a
    // disabled "Copy" and "Paste" the sink sees "Cut" and "Paste", and answer 1 means "Paste".
    std::vector<TMenuItem*> choices;
    TPopupMenuCall call;
    call.MenuName = Name();
    if (TMenuItem* root = Items()) {
        for (int i = 0; i < root->Count(); ++i) {
            TMenuItem* item = root->Items(i);
            if (!item->Visible() || !item->Enabled() || item->IsLine()) continue;
            choices.push_back(item);
            call.Items.push_back(item->Caption());
        }
    }
    int chosen = GetMessageSink().PopupMenu(call);
    // An answer outside the list means no choice: nothing is clicked.
    if (chosen < 0 || chosen >= static_cast<int>(choices.size())) return nullptr;
    TMenuItem* item = choices[static_cast<size_t>(chosen)];
    item->Click();
    return item;
}
