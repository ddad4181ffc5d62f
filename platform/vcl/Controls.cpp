/*
 * Gives controls their common behaviour: published properties, handles, parent links, text
 * messages, inherited colours and fonts, layout, and simulated operator input. A control joins a
 * parent through SetParent, which works through the parent's InsertControl and RemoveControl;
 * these two keep the child list and the child's FParent in step and then ask for a new layout.
 * Size changes flow from SetBounds to SizeChanged, and in a windowed control on to anchors and
 * alignment. While a control is loading, much of this is held back, and Loaded later merges in the
 * values of its action. The Operator methods first check that a user could reach the control, then
 * run the ordinary event path.
 */
#include "vcl/Controls.h"

#include "rtl/SysUtils.h"
#include "vcl/ActnList.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Resources.h"

#include <algorithm>
#include <unordered_map>

VCL_ENUM_INFO(TShiftStateItem, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble")
VCL_ENUM_INFO(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")
VCL_ENUM_INFO(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
VCL_ENUM_INFO(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
VCL_ENUM_INFO(TTextLayout, "tlTop", "tlCenter", "tlBottom")

VCL_IMPLEMENT_CLASS(TControl, TComponent,
                    TClassBuilder<TControl>(m)
                        .Property("Left", &TControl::Left, &TControl::SetLeft)
                        .Property("Top", &TControl::Top, &TControl::SetTop)
                        .Property("Width", &TControl::Width, &TControl::SetWidth)
                        .Property("Height", &TControl::Height, &TControl::SetHeight)
                        .Property("Align", &TControl::Align, &TControl::SetAlign)
                        .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors)
                        .Property("Visible", &TControl::Visible, &TControl::SetVisible)
                        .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
                        .Property("Hint", &TControl::Hint, &TControl::SetHint)
                        .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
                        .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
                        .Property("Color", &TControl::Color, &TControl::SetColor)
                        .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
                        .Object("Font", static_cast<TVclFont* (TControl::*)()>(&TControl::Font))
                        .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                        .Property("Cursor", &TControl::Cursor, &TControl::SetCursor)
                        .Reference("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
                        .Event("OnClick", &TControl::OnClick)
                        .Event("OnDblClick", &TControl::OnDblClick)
                        .Event("OnResize", &TControl::OnResize)
                        .Event("OnMouseWheel", &TControl::OnMouseWheel);)
VCL_IMPLEMENT_CLASS(TWinControl, TControl,
                    TClassBuilder<TWinControl>(m)
                        .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                        .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                        .Event("OnKeyDown", &TWinControl::OnKeyDown)
                        .Event("OnKeyUp", &TWinControl::OnKeyUp)
                        .Event("OnKeyPress", &TWinControl::OnKeyPress)
                        .Event("OnEnter", &TWinControl::OnEnter)
                        .Event("OnExit", &TWinControl::OnExit);)
VCL_IMPLEMENT_CLASS(TCustomControl, TWinControl)
VCL_IMPLEMENT_CLASS(TGraphicControl, TControl)

namespace {

// The constructor of this file-scope object does the work: the cursor names are registered during
// static initialization, with no explicit call.
struct TControlConstants {
    TControlConstants() {
        RegisterIntegerConstant("crDefault", crDefault);
        RegisterIntegerConstant("crArrow", crArrow);
        RegisterIntegerConstant("crHourGlass", crHourGlass);
        RegisterIntegerConstant("crHandPoint", crHandPoint);
        RegisterIntegerConstant("crSQLWait", crSQLWait);
    }
} gControlConstants;

// Handles are plain counter values cast to HWND, not windows of the system. Next only grows, so
// the handle of a destroyed control is not given out again.
struct THandles {
    std::unordered_map<HWND, TControl*> Map;
    uintptr_t Next = 0x1000;
};

// Created on first use, so controls built during static initialization find it ready. As it is not
// deleted, controls destroyed at process exit can still erase their entry.
THandles& Handles() {
    static THandles* h = new THandles();  // lives as long as the process
    return *h;
}

}  // namespace

// Gives null for a handle that was not issued or whose control is gone, since the destructor of
// TControl erases its entry.
TControl* FindControl(HWND Handle) {
    auto& h = Handles().Map;
    auto it = h.find(Handle);
    return it == h.end() ? nullptr : it->second;
}

// The walk starts at the control itself and does not stop at the first form: each form found
// replaces the one before. For a button on a form embedded in another form, the result is the
// outer form.
TCustomForm* GetParentForm(const TControl* Control) {
    TCustomForm* form = nullptr;
    for (const TControl* c = Control; c != nullptr; c = c->Parent())
        if (auto* f = dynamic_cast<const TCustomForm*>(c)) form = const_cast<TCustomForm*>(f);
    return form;
}

// Only key codes that fit the low byte can be combined, because the bits above carry the modifier
// flags; a larger code gives scNone. States such as ssLeft or ssDouble have no flag and are
// ignored.
TShortCut ShortCut(Word Key, TShiftState Shift) {
    if ((Key & 0xFF00) != 0) return scNone;
    TShortCut s = Key;
    if (Shift.Contains(ssShift)) s |= scShift;
    if (Shift.Contains(ssCtrl)) s |= scCtrl;
    if (Shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

// The reverse of ShortCut. Both outputs are overwritten, so whatever Shift held before the call is
// lost.
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
    Key = ShortCut & 0x00FF;
    Shift = {};
    if (ShortCut & scShift) Shift.Include(ssShift);
    if (ShortCut & scCtrl) Shift.Include(ssCtrl);
    if (ShortCut & scAlt) Shift.Include(ssAlt);
}

// --- TControl -------------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // The lambda calls the virtual WndProc, so overrides in derived classes receive the messages.
    // It captures this, as does the font handler below, so both are tied to this one object.
    FWindowProc = [this](TMessage& m) { WndProc(m); };
    THandles& h = Handles();
    FHandle = reinterpret_cast<HWND>(h.Next++);
    h.Map[FHandle] = this;
    FFont.OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    // The font is a member and lives on until after this body. Unhooking it first keeps a late
    // font change from calling back into a half-destroyed control.
    FFont.OnChange = nullptr;
    Handles().Map.erase(FHandle);
    delete FActionLink;
    FActionLink = nullptr;
    // Done here so that a control deleted on its own also leaves its parent's list, which would
    // otherwise keep a dangling pointer.
    if (FParent != nullptr) FParent->RemoveControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// A component that is not a TWinControl casts to null, so passing one detaches the control from
// its current parent.
void TControl::SetParentComponent(TComponent* Value) { SetParent(dynamic_cast<TWinControl*>(Value)); }

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    // Walks from the new parent up to the root before anything is changed. If this control turns
    // up on the way, the link would close a loop and the upward walks elsewhere would not end; the
    // exception leaves the old parent in place.
    for (TControl* p = AParent; p != nullptr; p = p->FParent)
        if (p == this) throw EInvalidOperation("Control '" + Name() + "' cannot be a child of itself");
    if (FParent != nullptr) FParent->RemoveControl(this);
    if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    VisibleChanged();
    // AlignControls skips hidden children, so the parent must lay out again to hand out the freed
    // space or take it back.
    if (FParent != nullptr && !Loading()) FParent->Realign();
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    EnabledChanged();
}

// True only when the whole chain up to the root is visible and the root is a form. A visible
// control on a panel without a form is therefore not showing.
bool TControl::Showing() const {
    for (const TControl* c = this; c != nullptr; c = c->FParent) {
        if (!c->FVisible) return false;
        if (c->FParent == nullptr) return dynamic_cast<const TCustomForm*>(c) != nullptr;
    }
    return false;
}

// Negative sizes become 0, and a call that changes nothing returns before any layout or event.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    int dw = AWidth - FWidth, dh = AHeight - FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // The parent may resize this control again from inside this call. Say an alTop control in a
    // parent 100 wide is set to 150: Realign puts it back to 100 and reports a delta of -50, then
    // the outer call reports its own +50. The deltas were taken before the realign, so together
    // they match the net change of 0.
    if (FParent != nullptr && FAlign != alNone && !Loading()) FParent->Realign();
    if (dw != 0 || dh != 0) SizeChanged(dw, dh);
}

void TControl::SizeChanged(int, int) { Resize(); }

void TControl::Resize() {
    if (CanFire() && OnResize) OnResize(this);
}

void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    if (FParent != nullptr && !Loading()) FParent->Realign();
}

// Equal text sends no messages. Otherwise the text is stored through WM_SETTEXT and announced
// through CM_TEXTCHANGED, both by way of FWindowProc, so a replaced window procedure sees them.
// The copy is needed because PerformText takes a modifiable string.
void TControl::SetText(const std::string& Value) {
    if (GetText() == Value) return;
    std::string text = Value;
    PerformText(WM_SETTEXT, 0, text);
    Perform(CM_TEXTCHANGED);
}

void TControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case WM_SETTEXT:
            if (Message.Text != nullptr) FText = *Message.Text;
            Message.Result = 1;
            break;
        case CM_TEXTCHANGED: TextChanged(); break;
        default: break;
    }
}

// An empty value restores the default procedure. A replacement that does not pass WM_SETTEXT on to
// WndProc leaves FText as it was.
void TControl::SetWindowProc(TWndMethod Value) {
    if (Value) FWindowProc = std::move(Value);
    else FWindowProc = [this](TMessage& m) { WndProc(m); };
}

intptr_t TControl::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
    TMessage m;
    m.Msg = Msg;
    m.WParam = WParam;
    m.LParam = LParam;
    FWindowProc(m);
    return m.Result;
}

// The message points at the caller's string rather than holding a copy, so a handler can change it
// in place. The pointer is good only during the call.
intptr_t TControl::PerformText(uint32_t Msg, intptr_t WParam, std::string& Text) {
    TMessage m;
    m.Msg = Msg;
    m.WParam = WParam;
    m.Text = &Text;
    FWindowProc(m);
    return m.Result;
}

void TControl::SetColor(TColor Value) {
    // Cleared before the comparison: setting the colour the control already has still stops it
    // from following the parent.
    FParentColor = false;
    if (Value == FColor) return;
    FColor = Value;
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentColorChanged();
}

void TControl::SetParentColor(bool Value) {
    FParentColor = Value;
    if (Value) ParentColorChanged();
}

// FColor must be set before the children are told, as each child reads it from its parent. The
// change stops at a child with ParentColor off and at one that already has the colour.
void TControl::ParentColorChanged() {
    if (!FParentColor || FParent == nullptr) return;
    TColor c = FParent->FColor;
    if (c == FColor) return;
    FColor = c;
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentColorChanged();
}

void TControl::SetParentFont(bool Value) {
    FParentFont = Value;
    if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || FParent == nullptr) return;
    // While this flag is set, FontChanged takes the change as inherited and keeps FParentFont on.
    // Without it, taking over the parent's font could end the inheritance.
    FFontFromParent = true;
    try {
        FFont.Assign(FParent->FFont);
    } catch (...) {
        // Must be reset on failure too, or a later direct change of the font would pass for an
        // inherited one.
        FFontFromParent = false;
        throw;
    }
    FFontFromParent = false;
}

// A change made directly to the font turns ParentFont off. Either way the children are told, and
// those that follow their parent copy the new font in turn.
void TControl::FontChanged() {
    if (!FFontFromParent) FParentFont = false;
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentFontChanged();
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (Value == FPopupMenu) return;
    // The registration moves along with the reference: the old menu no longer reports to this
    // control, and the new one does, so that Notification can clear the pointer when it is
    // destroyed.
    if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::BringToFront() { ++FZOrderChanges; }
void TControl::SendToBack() { ++FZOrderChanges; }

TBasicAction* TControl::Action() const { return FActionLink != nullptr ? FActionLink->Action() : nullptr; }

TActionLink* TControl::CreateActionLink() { return new TControlActionLink(this); }

void TControl::SetAction(TBasicAction* Value) {
    if (Value == Action()) return;
    // Removing the action deletes the link only; the caption, hint and other values taken from the
    // action stay on the control.
    if (Value == nullptr) {
        delete FActionLink;
        FActionLink = nullptr;
        return;
    }
    if (FActionLink == nullptr) FActionLink = CreateActionLink();
    FActionLink->SetAction(Value);
    // While loading, the copy is left to Loaded, which calls ActionChange with CheckDefaults set
    // so that values read for the control itself are kept.
    if (!Loading()) ActionChange(Value, false);
}

// With CheckDefaults, the action fills in only what still looks untouched. A caption "Save" on a
// control named Button1 stays, but an empty caption or "Button1" is replaced; a control that is
// already disabled or hidden stays so. Without CheckDefaults, the action's values overwrite them
// all. An action that is not a TCustomAction has no such values and changes nothing.
void TControl::ActionChange(TBasicAction* Sender, bool CheckDefaults) {
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    if (a == nullptr) return;
    if (!CheckDefaults || Caption().empty() || Caption() == Name()) SetCaption(a->Caption());
    if (!CheckDefaults || Enabled()) SetEnabled(a->Enabled());
    if (!CheckDefaults || Hint().empty()) SetHint(a->Hint());
    if (!CheckDefaults || Visible()) SetVisible(a->Visible());
    if (HasImageIndex() && (!CheckDefaults || ImageIndexValue() == -1)) SetImageIndexValue(a->ImageIndex());
}

// An assigned OnClick takes precedence: the action is executed only when there is no handler.
void TControl::Click() {
    if (OnClick) OnClick(this);
    else if (FActionLink != nullptr && FActionLink->Action() != nullptr) FActionLink->Execute(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

namespace {

std::string Quoted(const TComponent* c) {
    return "'" + (c->Name().empty() ? c->ClassType()->Name : c->Name()) + "'";
}

// Why the control cannot be operated, or "".
std::string OperateRefusal(const TControl* Control) {
    // Walks outwards and reports the first obstacle, testing hidden before disabled at each level.
    // A button on a hidden Panel1 gives "'Panel1' is hidden", while "it" stands for the control
    // itself.
    for (const TControl* c = Control; c != nullptr; c = c->Parent()) {
        std::string who = c == Control ? "it" : Quoted(c);
        if (!c->Visible()) return who + " is hidden";
        if (!c->Enabled()) return who + " is disabled";
        if (c->Parent() == nullptr && dynamic_cast<const TCustomForm*>(c) == nullptr) return "it is not on a form";
    }
    TCustomForm* form = GetParentForm(Control);
    TCustomForm* modal = Screen != nullptr ? Screen->ModalForm() : nullptr;
    // An open modal form blocks controls on other forms. The comparison uses the outermost form,
    // so a control on a form embedded in the modal one still passes.
    if (modal != nullptr && form != modal) return "the modal form " + Quoted(modal) + " is open";
    return {};
}

}  // namespace

bool TControl::CanOperate() const { return OperateRefusal(this).empty(); }

void TControl::CheckOperable() const {
    std::string why = OperateRefusal(this);
    if (!why.empty()) throw EInvalidOperation("Control " + Quoted(this) + " cannot be operated: " + why);
}

// The check throws EInvalidOperation before any event runs. Click itself has no such check, so
// code can still click a hidden or disabled control.
void TControl::OperatorClick() {
    CheckOperable();
    Click();
}

void TControl::OperatorDblClick() {
    CheckOperable();
    DblClick();
}

bool TControl::OperatorMouseWheel(int WheelDelta, TShiftState Shift) {
    CheckOperable();
    // Reports the centre of the control in its parent's coordinates. With Left 10 and Width 75, X
    // is 10 + 37 = 47.
    return DoMouseWheel(Shift, WheelDelta, TPoint{FLeft + FWidth / 2, FTop + FHeight / 2});
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (TBasicAction* a = Action()) ActionChange(a, true);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// --- TWinControl -----------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Owned components go first, while this control is whole; then children owned elsewhere are
    // let go and children without owner freed, as their parent was their only holder.
    Destroying();
    DestroyComponents();
    // The parent link is still set here, as ~TControl cuts it later, so the form can be found and
    // told while the control is still in its tree.
    if (TCustomForm* f = GetParentForm(this); f != nullptr && f != static_cast<TControl*>(this)) f->ControlDestroyed(this);
    while (!FControls.empty()) {
        TControl* c = FControls.back();
        if (c->Owner() == nullptr) {
            c->Free();  // leaves the list through RemoveControl
        } else {
            // Unlinked by hand rather than through RemoveControl: the child lives on with its
            // owner, only without a parent.
            FControls.pop_back();
            c->FParent = nullptr;
        }
    }
}

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FControls[static_cast<size_t>(Index)];
}

// The new child goes to the end of the list, which puts it last among children of equal alignment.
// Null, or a control that is already a child here, changes nothing.
void TWinControl::InsertControl(TControl* AControl) {
    if (AControl == nullptr || AControl->FParent == this) return;
    if (AControl->FParent != nullptr) AControl->FParent->RemoveControl(AControl);
    FControls.push_back(AControl);
    AControl->FParent = this;
    // Both calls read FParent, so they must come after it is set. They affect only a child that
    // has ParentFont or ParentColor on.
    AControl->ParentFontChanged();
    AControl->ParentColorChanged();
    if (!Loading()) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto it = std::find(FControls.begin(), FControls.end(), AControl);
    if (it == FControls.end()) return;
    FControls.erase(it);
    AControl->FParent = nullptr;
    // No layout during destruction, when the children are leaving one after another.
    if (!Loading() && !IsDestroying()) Realign();
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
    for (const TControl* c = AControl; c != nullptr; c = c->Parent())
        if (c == this) return true;
    return false;
}

// A disabled or hidden ancestor rules out the focus as much as the control's own state does, and
// so does a root that is not a form.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c != nullptr; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
        if (c->Parent() == nullptr) return dynamic_cast<const TCustomForm*>(c) != nullptr;
    }
    return false;
}

void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr || !CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->SetActiveControl(this);
}

bool TWinControl::Focused() const {
    TCustomForm* form = GetParentForm(this);
    return form != nullptr && form->ActiveControl() == this;
}

// Anchored children are moved first, then aligned ones take their space, so OnResize runs after
// the new layout. While loading, the children keep their bounds, but Resize is still called.
void TWinControl::SizeChanged(int DeltaWidth, int DeltaHeight) {
    if (!Loading()) {
        ApplyAnchors(DeltaWidth, DeltaHeight);
        Realign();
    }
    Resize();
}

void TWinControl::ApplyAnchors(int DeltaWidth, int DeltaHeight) {
    // Works on a copy, because SetBounds can run OnResize handlers that add or remove children,
    // and that would invalidate iterators into FControls.
    std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
        if (c->Align() != alNone) continue;
        TAnchors a = c->Anchors();
        int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        // Suppose the parent grows from 200 to 250 and a child has Left 150 and Width 40. With
        // akRight alone it moves to Left 200; with akLeft as well it stays at 150 and widens to
        // 90. Without akRight it does not change horizontally. Top and bottom work the same way.
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft)) w += DeltaWidth;
            else l += DeltaWidth;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop)) h += DeltaHeight;
            else t += DeltaHeight;
        }
        c->SetBounds(l, t, w, h);
    }
}

// SetBounds on an aligned child asks the parent to realign again. FAligning cuts off that
// recursion, and it must be reset on an exception, or this control would not lay out its children
// again.
void TWinControl::Realign() {
    if (FAligning || Loading() || IsDestroying()) return;
    FAligning = true;
    try {
        AlignControls();
    } catch (...) {
        FAligning = false;
        throw;
    }
    FAligning = false;
}

// Each aligned child takes a strip off the remaining rectangle r, in the order of the passes and,
// within a pass, in child order. In a 300 by 200 client area, an alTop child 30 high and an alLeft
// child 50 wide leave an alClient child at (50, 30) with 250 by 170. Children with alNone or
// alCustom match no pass and are left alone.
void TWinControl::AlignControls() {
    TRect r = ClientRect();
    std::vector<TControl*> children = FControls;
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : children) {
            if (c->Align() != pass || !c->Visible()) continue;
            switch (pass) {
                case alTop:
                    c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                    // The height is read again after SetBounds, so what the child really took is
                    // subtracted. The limit keeps r from turning inside out when the children need
                    // more room than there is; those that follow then get a height of 0.
                    r.Top = std::min(r.Bottom, r.Top + c->Height());
                    break;
                case alBottom:
                    c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                    r.Bottom = std::max(r.Top, r.Bottom - c->Height());
                    break;
                case alLeft:
                    c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
                    r.Left = std::min(r.Right, r.Left + c->Width());
                    break;
                case alRight:
                    c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                    r.Right = std::max(r.Left, r.Right - c->Width());
                    break;
                // For alClient, r is not reduced, so several such children get the same rectangle
                // and overlap.
                default: c->SetBounds(r.Left, r.Top, r.Width(), r.Height()); break;
            }
        }
    }
}

// A handler that sets Key to 0 swallows the key, and the control's own KeyDown is skipped. Key is
// a reference, so the caller sees the change too.
void TWinControl::DoKeyDown(Word& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    if (Key != 0) KeyDown(Key, Shift);
}

// Returns the key as the handler left it, which may be another character, or 0 to drop it.
char32_t TWinControl::DoKeyPress(char32_t Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
    return Key;
}

void TWinControl::KeyDown(Word&, TShiftState) {}

void TWinControl::TypeChar(char32_t) {}

void TWinControl::OperatorKey(Word Key, TShiftState Shift) {
    CheckOperable();
    if (TCustomForm* form = GetParentForm(this)) form->DispatchKey(this, Key, Shift);
    else DoKeyDown(Key, Shift);
}

void TWinControl::OperatorType(const std::string& Text) {
    CheckOperable();
    // Sends one key press for each code point, not each byte, so "é" in UTF-8 is two bytes but one
    // press. Operability is checked once before the first character, not again between characters.
    for (char32_t c : Utf8ToUtf32(Text)) {
        char32_t k = DoKeyPress(c);
        if (k != 0) TypeChar(k);
    }
}
