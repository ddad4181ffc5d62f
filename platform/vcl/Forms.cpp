/*
 * Carries forms from creation to deferred freeing, and holds the application and screen objects
 * that keep track of them. A form enters the screen's list in its constructor and takes itself out
 * of the shared lists in its destructor. Showing, hiding and activating pass the screen's single
 * active form around and fire the matching events. Closing does not delete a form: Release queues
 * it with the application, and ProcessReleases, which Idle calls first, frees it. An operator's
 * key passes through the action lists, the form's preview and the target control before it can
 * reach the default or cancel button.
 */
#include "vcl/Forms.h"

#include "rtl/SysUtils.h"
#include "vcl/ActnList.h"
#include "vcl/Resources.h"
#include "vcl/StdCtrls.h"
#include "win/MessageSink.h"

#include <algorithm>

VCL_ENUM_INFO(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin")
VCL_ENUM_INFO(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
VCL_ENUM_INFO(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
              "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
VCL_ENUM_INFO(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")
VCL_ENUM_INFO(TCloseAction, "caNone", "caHide", "caFree", "caMinimize")

VCL_IMPLEMENT_CLASS(TCustomForm, TWinControl,
                    TClassBuilder<TCustomForm>(m)
                        .Reference("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
                        .Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
                        .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Property("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight)
                        .Property("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth)
                        .Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon)
                        .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
                        .Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
                        .Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
                        .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition)
                        .Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled)
                        .Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState)
                        .Event("OnActivate", &TCustomForm::OnActivate)
                        .Event("OnClose", &TCustomForm::OnClose)
                        .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
                        .Event("OnCreate", &TCustomForm::OnCreate)
                        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
                        .Event("OnDestroy", &TCustomForm::OnDestroy)
                        .Event("OnHide", &TCustomForm::OnHide)
                        .Event("OnShow", &TCustomForm::OnShow);)
VCL_IMPLEMENT_CLASS(TForm, TCustomForm, TClassBuilder<TForm>(m).Component();)
VCL_IMPLEMENT_CLASS(TApplication, TComponent)
VCL_IMPLEMENT_CLASS(TScreen, TComponent)

namespace {

TApplication* CreateApplication() { return New<TApplication>(nullptr); }
TScreen* CreateScreen() {
    TScreen* s = New<TScreen>(nullptr);
    // Message boxes ask the forms which window is active and which are visible.
    TWindowQuery q;
    // The global Screen is assigned from this function's result, so it is not set yet here. The
    // lambda reads it at call time and reports no active window until it is.
    q.ActiveWindow = []() -> HWND {
        TCustomForm* f = Screen != nullptr ? Screen->ActiveForm() : nullptr;
        return f != nullptr ? f->Handle() : nullptr;
    };
    q.IsVisible = [](HWND h) {
        TControl* c = FindControl(h);
        return c != nullptr && c->Showing();
    };
    SetWindowQuery(q);
    return s;
}

// Every button of the form, windowed children first to last.
template <class F>
TButtonControl* FindButton(const TWinControl* Container, F&& Test) {
    for (int i = 0; i < Container->ControlCount(); ++i) {
        TControl* c = Container->Controls(i);
        // A matching button that cannot operate is passed over and the search goes on: if the
        // first of two Default buttons is disabled, the second is found. A container's children
        // are searched before its next sibling.
        if (auto* b = dynamic_cast<TButton*>(c); b != nullptr && Test(b) && b->CanOperate()) return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButtonControl* found = FindButton(w, Test)) return found;
    }
    return nullptr;
}

}  // namespace

// These two are initialised in this order, but static initialisers in other source files may run
// earlier and find them null.
TApplication* Application = CreateApplication();
TScreen* Screen = CreateScreen();

// --- TCustomForm ----------------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    // The qualified call bypasses the form's own SetVisible, which would run the hide handling and
    // look for another form to activate.
    TControl::SetVisible(false);
    SetBounds(0, 0, 320, 240);
    if (Screen != nullptr) Screen->FForms.push_back(this);
}

TCustomForm::~TCustomForm() {
    Destroying();
    // The form's components go while the form is still whole.
    DestroyComponents();
    if (Screen != nullptr) {
        auto& forms = Screen->FForms;
        forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
        auto& modal = Screen->FModalForms;
        modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
        // Only the pointer is cleared: no OnDeactivate fires and no other form is activated in its
        // place.
        if (Screen->FActiveForm == this) Screen->FActiveForm = nullptr;
    }
    if (Application != nullptr) {
        auto& r = Application->FReleased;
        // A form freed directly while it waits for release must leave the queue, or
        // ProcessReleases would free it a second time.
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
        if (Application->FMainForm == this) Application->FMainForm = nullptr;
    }
}

void TCustomForm::Construct() {
    TWinControl::Construct();
    InitInheritedComponent(this, TCustomForm::StaticClass());
    // The flag is tested only after the resources are loaded, because OldCreateOrder is itself a
    // property they can set.
    if (FOldCreateOrder) DoCreate();
}

void TCustomForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    if (!FOldCreateOrder) DoCreate();
}

void TCustomForm::BeforeDestruction() {
    TWinControl::BeforeDestruction();
    // Run from here and not from the destructor, where a descendant's override of DoDestroy could
    // no longer be reached.
    DoDestroy();
}

void TCustomForm::DoCreate() {
    // Keeps OnCreate to one call even if its handler switches OldCreateOrder off, which would let
    // AfterConstruction call DoCreate again.
    if (FCreated) return;
    FCreated = true;
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (FDestroyed) return;
    FDestroyed = true;
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

bool TCustomForm::Active() const { return Screen != nullptr && Screen->FActiveForm == this; }

void TCustomForm::SetActiveControl(TWinControl* Value) {
    if (Value == FActiveControl) return;
    // While the form loads or is hidden, a control that cannot take the focus yet is accepted.
    // Null clears the active control at any time.
    if (Value != nullptr && !Loading() && Visible() && !Value->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = Value;
}

void TCustomForm::ControlDestroyed(TControl* Control) {
    if (FActiveControl == Control) FActiveControl = nullptr;
}

void TCustomForm::SetVisible(bool Value) {
    if (Value == Visible()) return;
    if (Loading()) {
        TControl::SetVisible(Value);
        return;
    }
    if (Value) {
        TControl::SetVisible(true);
        // Centring uses the full screen, not the work area, and is repeated on each show: a 320 x
        // 240 form on the 1280 x 1024 screen goes to (480, 392). The other positions leave the
        // bounds alone.
        if (FPosition == poScreenCenter || FPosition == poDesktopCenter)
            SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
        Realign();
        DoShow();
        // OnShow may have hidden the form again, and a hidden form must not become active.
        if (Visible()) Activate();
    } else {
        TControl::SetVisible(false);
        DoHide();
        if (Screen != nullptr && Screen->FActiveForm == this) {
            // Cleared before the search, so the Activate call below sees no previous form and
            // OnDeactivate does not fire twice.
            Screen->FActiveForm = nullptr;
            if (OnDeactivate) OnDeactivate(this);
            // The last visible form becomes active again.
            for (auto it = Screen->FForms.rbegin(); it != Screen->FForms.rend(); ++it)
                if (*it != this && (*it)->Visible()) {
                    (*it)->Activate();
                    // Activate runs handlers that may change the list of forms, so the iterator
                    // must not be used after it. The list is in construction order, so the form
                    // chosen is the newest visible one, not the one last used.
                    break;
                }
        }
    }
}

void TCustomForm::Activate() {
    if (Screen == nullptr || Screen->FActiveForm == this) return;
    TCustomForm* previous = Screen->FActiveForm;
    // Switched before the events, so both handlers see the new active form and a nested Activate
    // on this form returns at once.
    Screen->FActiveForm = this;
    if (previous != nullptr && previous->OnDeactivate) previous->OnDeactivate(previous);
    if (OnActivate) OnActivate(this);
}

bool TCustomForm::CanFocus() const { return Visible() && Enabled(); }

void TCustomForm::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    Activate();
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (FModal) {
        // Only the result is set; the ShowModal loop then asks OnCloseQuery and OnClose through
        // CloseModal.
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // For the main form every action but caNone ends here: the application is marked as
    // terminated, and the form is neither hidden nor released.
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
        case caHide: Hide(); break;
        case caMinimize: FWindowState = wsMinimized; break;
        default: Release(); break;
    }
}

void TCustomForm::Release() {
    // A second Release must not queue the form again, as each entry in the queue is freed.
    if (FReleased) return;
    FReleased = true;
    // The base setter hides the form without OnHide, and no other form is activated.
    TControl::SetVisible(false);
    if (Screen != nullptr && Screen->FActiveForm == this) Screen->FActiveForm = nullptr;
    if (Application != nullptr) Application->FReleased.push_back(this);
}

bool TCustomForm::CloseModal() {
    // A refused CloseQuery leaves caNone in place, so it counts as staying open, just like an
    // OnClose handler that picks caNone. Any other action ends the modal loop.
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    switch (action) {
        case caNone: return false;
        case caFree: Release(); return true;
        default: return true;
    }
}

int TCustomForm::ShowModal() {
    if (Visible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    if (!Enabled()) throw EInvalidOperation("Cannot make a disabled window modal");
    FModal = true;
    FModalResult = mrNone;
    Screen->FModalForms.push_back(this);
    // Shared by the normal and the exception path, so the form leaves the modal list and the modal
    // state either way. A form released by CloseModal is already hidden, so Hide is skipped for
    // it.
    auto leave = [this] {
        auto& modal = Screen->FModalForms;
        modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
        FModal = false;
        if (Visible()) Hide();
    };
    try {
        Show();
        for (int attempt = 1;; ++attempt) {
            // Both an answer without a result and a refused close use up an attempt; the eleventh
            // round raises.
            if (attempt > kModalAttempts)
                throw EInvalidOperation("The form '" + Name() + "' had no modal result after " + IntToStr(kModalAttempts) +
                                        " answers");
            // OnShow may already have set a result, in which case the responder is not asked.
            if (FModalResult == mrNone) {
                TModalFormCall call;
                call.Form = this;
                call.FormName = Name();
                call.Caption = Caption();
                call.Attempt = attempt;
                // When the sink reports no answer, the form is cancelled, unless a result was set
                // during the call.
                if (!GetMessageSink().ModalForm(call) && FModalResult == mrNone) FModalResult = mrCancel;
                if (FModalResult == mrNone) continue;
            }
            if (CloseModal()) break;
            // A refused close discards the result, so the next round asks the responder again.
            FModalResult = mrNone;
        }
    } catch (...) {
        leave();
        throw;
    }
    // Read before leaving, because hiding runs OnHide, whose handler could change the result.
    int result = FModalResult;
    leave();
    return result;
}

void TCustomForm::Maximize() {
    // The former bounds are not kept. SetWindowState, by contrast, stores the state without moving
    // the form.
    FWindowState = wsMaximized;
    TRect r = Screen->WorkAreaRect();
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TCustomForm::UpdateActions() {
    // The lists are collected first, so a component added or removed during an update cannot shift
    // the index of the walk.
    std::vector<TCustomActionList*> lists;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* l = dynamic_cast<TCustomActionList*>(Components(i))) lists.push_back(l);
    for (TCustomActionList* l : lists) l->IdleUpdate();
}

bool TCustomForm::IsShortCut(TShortCut ShortCut) {
    if (ShortCut == scNone) return false;
    std::vector<TCustomActionList*> lists;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* l = dynamic_cast<TCustomActionList*>(Components(i))) lists.push_back(l);
    for (TCustomActionList* l : lists)
        if (l->IsShortCut(ShortCut)) return true;
    return false;
}

void TCustomForm::OperatorKey(Word Key, TShiftState Shift) {
    CheckOperable();
    // An active control that cannot operate is bypassed, and the form itself receives the key.
    TWinControl* target = FActiveControl != nullptr && FActiveControl->CanOperate() ? FActiveControl : this;
    DispatchKey(target, Key, Shift);
}

void TCustomForm::DispatchKey(TWinControl* Target, Word Key, TShiftState Shift) {
    if (IsShortCut(ShortCut(Key, Shift))) return;
    Word k = Key;
    // The preview is skipped when the form is the target, since its OnKeyDown then belongs to the
    // target's own handling. A handler swallows the key by setting it to 0, or passes on a
    // different one.
    if (FKeyPreview && Target != this) {
        if (OnKeyDown) OnKeyDown(this, k, Shift);
        if (k == 0) return;
    }
    Target->DoKeyDown(k, Shift);
    if (k == 0 || !Shift.Empty()) return;
    // A focused button deals with Enter and Space itself, so the default button must not be
    // clicked as well. Escape still goes on to the cancel button.
    if (dynamic_cast<TButtonControl*>(Target) != nullptr && (k == VK_RETURN || k == VK_SPACE)) return;
    TButtonControl* b = nullptr;
    if (k == VK_RETURN) b = DefaultButton();
    else if (k == VK_ESCAPE) b = CancelButton();
    if (b != nullptr) b->Click();
}

TButtonControl* TCustomForm::DefaultButton() const {
    return FindButton(this, [](TButton* b) { return b->Default(); });
}

TButtonControl* TCustomForm::CancelButton() const {
    return FindButton(this, [](TButton* b) { return b->Cancel(); });
}

// --- TApplication ---------------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    // No real window stands behind the handle; it only has to be non-null and different for each
    // application object: 0x100, then 0x101.
    static uintptr_t next = 0x100;
    FHandle = reinterpret_cast<HWND>(next++);
}

TApplication::~TApplication() = default;

void TApplication::SetMainForm(TCustomForm* Value) {
    if (Value == FMainForm) return;
    // The notification moves along with the main form, so that Notification can clear the pointer
    // when that form is destroyed.
    if (FMainForm != nullptr) FMainForm->RemoveFreeNotification(this);
    FMainForm = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FMainForm) FMainForm = nullptr;
}

void TApplication::ProcessReleases() {
    while (!FReleased.empty()) {
        TCustomForm* f = FReleased.front();
        // Taken out before Free, whose handlers may release further forms; the loop runs on until
        // those are gone too.
        FReleased.erase(FReleased.begin());
        f->Free();
    }
}

void TApplication::Idle() {
    ProcessReleases();
    if (Screen == nullptr) return;
    // The pass walks a copy, because handlers may add or remove forms. A form created during the
    // pass waits for the next one.
    std::vector<TCustomForm*> forms = Screen->FForms;
    for (TCustomForm* f : forms) {
        // A handler may free another form while the pass runs.
        if (std::find(Screen->FForms.begin(), Screen->FForms.end(), f) == Screen->FForms.end()) continue;
        if (f->Visible() && f->Enabled()) f->UpdateActions();
    }
}

// --- TScreen ---------------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

void TScreen::SetSize(int AWidth, int AHeight) {
    // The work area is separate and stays as it is; a new screen size needs its own SetWorkArea
    // call.
    FWidth = AWidth;
    FHeight = AHeight;
}

TCustomForm* TScreen::Forms(int Index) const {
    if (Index < 0 || Index >= FormCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FForms[static_cast<size_t>(Index)];
}

TWinControl* TScreen::ActiveControl() const { return FActiveForm != nullptr ? FActiveForm->ActiveControl() : nullptr; }
