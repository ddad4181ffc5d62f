/*
 * Lets several controls share one command, with its caption, hint, state, shortcut and handler
 * kept in an action. A changed property travels from the action's setter through the registered
 * links, and a control link passes it on only while its control still matches the action.
 * Execution runs from a link or a shortcut to the action, which first gives its list's OnUpdate a
 * chance to adjust it, then tests Enabled and calls OnExecute. Actions, links and lists point at
 * each other, so the destructors here undo these references from either side.
 */
#include "vcl/ActnList.h"

#include "rtl/SysUtils.h"
#include "vcl/ImgList.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TBasicAction, TComponent, TClassBuilder<TBasicAction>(m).Event("OnExecute", &TBasicAction::OnExecute);)
VCL_IMPLEMENT_CLASS(TContainedAction, TBasicAction,
                    TClassBuilder<TContainedAction>(m).Property("Category", &TContainedAction::Category,
                                                                &TContainedAction::SetCategory);)
VCL_IMPLEMENT_CLASS(TCustomAction, TContainedAction,
                    TClassBuilder<TCustomAction>(m)
                        .Property("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption)
                        .Property("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked)
                        .Property("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled)
                        .Property("Hint", &TCustomAction::Hint, &TCustomAction::SetHint)
                        .Property("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex)
                        .Property("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut)
                        .Property("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible);)
VCL_IMPLEMENT_CLASS(TAction, TCustomAction, TClassBuilder<TAction>(m).Component();)
VCL_IMPLEMENT_CLASS(TCustomActionList, TComponent,
                    TClassBuilder<TCustomActionList>(m)
                        .Reference("Images", &TCustomActionList::Images, &TCustomActionList::SetImages)
                        .Event("OnUpdate", &TCustomActionList::OnUpdate);)
VCL_IMPLEMENT_CLASS(TActionList, TCustomActionList, TClassBuilder<TActionList>(m).Component();)

// --- TBasicAction ---

TBasicAction::~TBasicAction() {
    // Empties FClients before the loop, so a link that unregisters itself from ActionFreed finds
    // nothing to erase and cannot disturb the iteration.
    std::vector<TBasicActionLink*> clients;
    clients.swap(FClients);
    for (TBasicActionLink* l : clients) l->ActionFreed();
}

bool TBasicAction::Execute() {
    // False tells the caller that no handler is assigned and nothing ran.
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* Link) {
    // Refusing duplicates means a link hears of each change once and a single UnRegisterChanges
    // removes it completely.
    if (Link != nullptr && std::find(FClients.begin(), FClients.end(), Link) == FClients.end()) FClients.push_back(Link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Link) {
    auto it = std::find(FClients.begin(), FClients.end(), Link);
    if (it != FClients.end()) FClients.erase(it);
}

// --- TContainedAction ---

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

// Keeps both sides in step: the action leaves the old list's FActions and goes to the end of the
// new one. Null only detaches it, which is how the destructor uses it.
void TContainedAction::SetActionList(TCustomActionList* Value) {
    if (Value == FActionList) return;
    if (FActionList != nullptr) {
        auto& v = FActionList->FActions;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    FActionList = Value;
    if (Value != nullptr) Value->FActions.push_back(this);
}

int TContainedAction::Index() const {
    if (FActionList == nullptr) return -1;
    auto& v = FActionList->FActions;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TContainedAction::SetIndex(int Value) {
    int cur = Index();
    if (cur < 0 || cur == Value) return;
    auto& v = FActionList->FActions;
    // Value is the final position, counted after the removal. In A, B, C, moving A to 2 leaves B,
    // C and then inserts at 2, giving B, C, A. The clamp keeps the insertion point valid in the
    // shortened vector.
    Value = std::clamp(Value, 0, static_cast<int>(v.size()) - 1);
    v.erase(v.begin() + cur);
    v.insert(v.begin() + Value, this);
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

void TContainedAction::SetParentComponent(TComponent* Value) {
    auto* list = dynamic_cast<TCustomActionList*>(Value);
    // The cast gives null both for a null parent and for one of the wrong class; only the latter
    // is an error, the former detaches the action.
    if (Value != nullptr && list == nullptr)
        throw EComponentError("Action '" + Name() + "' cannot belong to " + Value->ClassType()->Name);
    SetActionList(list);
}

bool TContainedAction::Update() { return FActionList != nullptr && FActionList->UpdateAction(this); }

// --- TCustomAction ---

#define VCL_ACTION_SETTER(Field, Type, Setter)                                                     \
    if (Value == Field) return;                                                                    \
    std::vector<TBasicActionLink*> clients = FClients;                                             \
    for (TBasicActionLink* l : clients)                                                            \
        if (auto* al = dynamic_cast<TActionLink*>(l)) al->Setter(Value);                           \
    Field = Value;

// In these setters the links are told before the field changes, because TControlActionLink
// compares its control with the action's current value. If both read "Open" and "Save" arrives,
// the control follows; one captioned "Go" keeps its text. Storing the value first would make the
// matching control look unlinked. The loop uses a copy of FClients, so links may register or
// unregister meanwhile.
void TCustomAction::SetCaption(const std::string& Value) { VCL_ACTION_SETTER(FCaption, std::string, SetCaption) }
void TCustomAction::SetHint(const std::string& Value) { VCL_ACTION_SETTER(FHint, std::string, SetHint) }
void TCustomAction::SetEnabled(bool Value) { VCL_ACTION_SETTER(FEnabled, bool, SetEnabled) }
void TCustomAction::SetVisible(bool Value) { VCL_ACTION_SETTER(FVisible, bool, SetVisible) }
void TCustomAction::SetChecked(bool Value) { VCL_ACTION_SETTER(FChecked, bool, SetChecked) }
void TCustomAction::SetImageIndex(int Value) { VCL_ACTION_SETTER(FImageIndex, int, SetImageIndex) }
void TCustomAction::SetShortCut(TShortCut Value) { VCL_ACTION_SETTER(FShortCut, TShortCut, SetShortCut) }

#undef VCL_ACTION_SETTER

bool TCustomAction::Execute() {
    // Must come before the test below, so that an OnUpdate handler can enable or disable the
    // action for this very call.
    Update();
    if (!FEnabled) return false;
    return TContainedAction::Execute();
}

// --- TCustomActionList ---

TCustomActionList::~TCustomActionList() {
    // The list does not delete its actions. Clearing their back pointers makes
    // SetActionList(nullptr) in their own destructors return at once instead of reaching into a
    // destroyed list.
    for (TContainedAction* a : FActions) a->FActionList = nullptr;
    FActions.clear();
}

TContainedAction* TCustomActionList::Actions(int Index) const {
    if (Index < 0 || Index >= ActionCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FActions[static_cast<size_t>(Index)];
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    // The free notification is what lets Notification clear FImages when the image list goes away,
    // so it has to move along with the pointer.
    if (FImages != nullptr) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

bool TCustomActionList::UpdateAction(TBasicAction* Action) {
    // Keeps the handler from running while the component is still loading or already being
    // destroyed.
    if (!OnUpdate || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return false;
    bool handled = false;
    OnUpdate(Action, handled);
    return handled;
}

// Passes no action, so OnUpdate handlers must accept null.
void TCustomActionList::IdleUpdate() { UpdateAction(nullptr); }

bool TCustomActionList::IsShortCut(TShortCut ShortCut) {
    // Otherwise scNone would run the first action that has no shortcut.
    if (ShortCut == scNone) return false;
    std::vector<TContainedAction*> actions = FActions;
    for (TContainedAction* a : actions) {
        auto* ca = dynamic_cast<TCustomAction*>(a);
        if (ca == nullptr || ca->ShortCut() != ShortCut) continue;
        ca->SetActionComponent(nullptr);
        // The first match ends the search, even if it is disabled or has no handler; the result is
        // then false and later actions with the same shortcut are not tried.
        return ca->Execute();
    }
    return false;
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FImages) FImages = nullptr;
}

// --- links ---

TBasicActionLink::~TBasicActionLink() {
    // Without this the action would keep a pointer to a destroyed link and call it on the next
    // change.
    if (FAction != nullptr) FAction->UnRegisterChanges(this);
}

// Only moves the registration from the old action to the new one; it copies no property values to
// the client.
void TBasicActionLink::SetAction(TBasicAction* Value) {
    if (Value == FAction) return;
    if (FAction != nullptr) FAction->UnRegisterChanges(this);
    FAction = Value;
    if (Value != nullptr) Value->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* Client) {
    if (FAction == nullptr) return false;
    // Lets the handler find out which component started the action. It is reset on both the normal
    // and the exception path, so no client pointer outlives the call.
    FAction->SetActionComponent(Client);
    bool done = false;
    try {
        done = FAction->Execute();
    } catch (...) {
        if (FAction != nullptr) FAction->SetActionComponent(nullptr);
        throw;
    }
    // Tested again because the handler may have changed or cleared the link's action.
    if (FAction != nullptr) FAction->SetActionComponent(nullptr);
    return done;
}

// Null when there is no action or it is not a TCustomAction; the linked tests below depend on
// this.
TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }

bool TActionLink::IsCaptionLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsHintLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsEnabledLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsVisibleLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsCheckedLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsImageIndexLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsShortCutLinked() const { return CustomAction() != nullptr; }

bool TControlActionLink::IsCaptionLinked() const {
    // The inherited test must stay first, as it guards the CustomAction() dereference. A control
    // counts as linked only while its own value equals the action's, so a caption set separately
    // stops following.
    return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}
bool TControlActionLink::IsHintLinked() const {
    return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}
bool TControlActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}
bool TControlActionLink::IsVisibleLinked() const {
    return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}
bool TControlActionLink::IsImageIndexLinked() const {
    // HasImageIndex excludes controls without an image before their index is read.
    return TActionLink::IsImageIndexLinked() && FClient->HasImageIndex() &&
           FClient->ImageIndexValue() == CustomAction()->ImageIndex();
}

void TControlActionLink::SetCaption(const std::string& Value) {
    if (IsCaptionLinked()) FClient->SetCaption(Value);
}
void TControlActionLink::SetHint(const std::string& Value) {
    if (IsHintLinked()) FClient->SetHint(Value);
}
void TControlActionLink::SetEnabled(bool Value) {
    // The link can form again by itself. If the action is enabled and the control was disabled
    // separately, disabling the action skips the control, but both are now false, so enabling the
    // action later enables the control too.
    if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
void TControlActionLink::SetVisible(bool Value) {
    if (IsVisibleLinked()) FClient->SetVisible(Value);
}
void TControlActionLink::SetImageIndex(int Value) {
    if (IsImageIndexLinked()) FClient->SetImageIndexValue(Value);
}
