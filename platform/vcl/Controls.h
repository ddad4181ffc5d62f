#pragma once
// Controls without a screen: parents and children, visibility, enabling, bounds with a simple dock
// pass, texts written through a replaceable window procedure, focus, keys, the mouse wheel and
// action links. Nothing is drawn.
//
// Two kinds of changes exist. Writes from code (SetChecked, SetItemIndex, SetText ...) follow the
// original's rules for which events they fire. Operator operations (Operator*) stand for what a
// user does at the screen: they are refused with EInvalidOperation when the control, one of its
// parents or its form is hidden or disabled, and fire the events a user's action fires. While a
// component is loading from its resource no event fires.

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "win/Windows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TWinControl;
class TCustomForm;
class TBasicAction;
class TActionLink;
class TPopupMenu;

using Word = uint16_t;

// --- messages --------------------------------------------------------------------------------------

// A message through a control's window procedure. Text carries the text of the text messages
// (set-text, add and insert of list items); the other fields are those of the original.
struct TMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
    std::string* Text = nullptr;
};
using TWndMethod = std::function<void(TMessage& Message)>;

inline constexpr uint32_t WM_SETTEXT = 0x000C;
inline constexpr uint32_t WM_HSCROLL = 0x0114;
inline constexpr uint32_t WM_VSCROLL = 0x0115;
inline constexpr uint32_t CB_ADDSTRING = 0x0143;
inline constexpr uint32_t CB_INSERTSTRING = 0x014A;
inline constexpr uint32_t LB_ADDSTRING = 0x0180;
inline constexpr uint32_t LB_INSERTSTRING = 0x0181;
inline constexpr uint32_t CM_TEXTCHANGED = 0xB012;

// Scroll codes (WParam of WM_HSCROLL and WM_VSCROLL).
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_LEFT = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_RIGHT = 7;
inline constexpr int SB_ENDSCROLL = 8;

// Virtual keys.
inline constexpr Word VK_BACK = 0x08;
inline constexpr Word VK_TAB = 0x09;
inline constexpr Word VK_RETURN = 0x0D;
inline constexpr Word VK_SHIFT = 0x10;
inline constexpr Word VK_CONTROL = 0x11;
inline constexpr Word VK_MENU = 0x12;
inline constexpr Word VK_ESCAPE = 0x1B;
inline constexpr Word VK_SPACE = 0x20;
inline constexpr Word VK_PRIOR = 0x21;
inline constexpr Word VK_NEXT = 0x22;
inline constexpr Word VK_END = 0x23;
inline constexpr Word VK_HOME = 0x24;
inline constexpr Word VK_LEFT = 0x25;
inline constexpr Word VK_UP = 0x26;
inline constexpr Word VK_RIGHT = 0x27;
inline constexpr Word VK_DOWN = 0x28;
inline constexpr Word VK_INSERT = 0x2D;
inline constexpr Word VK_DELETE = 0x2E;
inline constexpr Word VK_F1 = 0x70;
inline constexpr Word VK_F12 = 0x7B;

// --- enumerations and event types ------------------------------------------------------------------

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSQLWait = -17;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// Handlers bound by name must have exactly these parameter types.
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// Key is a Unicode code point; a handler sets it to 0 to swallow the key.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;

// --- TControl --------------------------------------------------------------------------------------

class TControl : public TComponent {
    VCL_CLASS(TControl)
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // --- parent ---
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // The enclosing object of a resource: a windowed control becomes the parent; any other object
    // (a data module) leaves the control without one.
    void SetParentComponent(TComponent* Value) override;

    // --- visibility and enabling ---
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    // Visible itself and through all its parents up to a visible form.
    bool Showing() const;

    // --- bounds ---
    int Left() const { return FLeft; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    int Top() const { return FTop; }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    // Controls have no frame: the client area is the whole control.
    int ClientWidth() const { return FWidth; }
    void SetClientWidth(int Value) { SetWidth(Value); }
    int ClientHeight() const { return FHeight; }
    void SetClientHeight(int Value) { SetHeight(Value); }
    TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    // Recorded no-ops: there is no z-order.
    int ZOrderChanges() const { return FZOrderChanges; }

    // --- texts: both names reach the one text; every write goes through the window procedure ---
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& Value) { SetText(Value); }
    std::string Text() const { return GetText(); }
    // Unless the text is already Value: WM_SETTEXT with it, then CM_TEXTCHANGED.
    void SetText(const std::string& Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value) { FParentShowHint = Value; }

    // --- appearance ---
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TVclFont* Font() { return &FFont; }
    const TVclFont* Font() const { return &FFont; }
    // With ParentFont the control takes its parent's font and follows it; setting a font value
    // directly clears ParentFont.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    // Recorded no-ops: nothing is drawn.
    void Repaint() { ++FRepaintCount; }
    void Invalidate() { ++FRepaintCount; }
    void Refresh() { ++FRepaintCount; }
    int RepaintCount() const { return FRepaintCount; }
    void BringToFront();
    void SendToBack();

    // --- actions ---
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    TActionLink* ActionLink() const { return FActionLink; }

    // --- events ---
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseWheelEvent OnMouseWheel;
    // OnClick, or the action when the control has one and no handler of its own.
    virtual void Click();
    virtual void DblClick();
    // OnMouseWheel; true when the handler marked the turn handled.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);

    // --- window procedure ---
    TWndMethod WindowProc() const { return FWindowProc; }
    // An empty method restores the control's own.
    void SetWindowProc(TWndMethod Value);
    intptr_t Perform(uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);
    // A text message (WM_SETTEXT, CB_ADDSTRING ...): the handlers may change Text.
    intptr_t PerformText(uint32_t Msg, intptr_t WParam, std::string& Text);
    // A handle-like identity, unique for the life of the process.
    HWND Handle() const { return FHandle; }

    // --- operator operations ---
    // EInvalidOperation "Control 'X' cannot be operated: ..." when the control or a parent is
    // hidden or disabled, or its form is not shown.
    void CheckOperable() const;
    bool CanOperate() const;
    virtual void OperatorClick();
    void OperatorDblClick();
    bool OperatorMouseWheel(int WheelDelta, TShiftState Shift = {});

    // Host and action-link hooks for an image index (tool buttons, menu items).
    virtual bool HasImageIndex() const { return false; }
    virtual int ImageIndexValue() const { return -1; }
    virtual void SetImageIndexValue(int) {}

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    friend class TWinControl;
    friend class TControlActionLink;
    bool Loading() const { return ComponentState().Contains(csLoading); }
    bool IsDestroying() const { return ComponentState().Contains(csDestroying); }
    // The events of code writes fire only outside loading and destruction.
    bool CanFire() const { return !Loading() && !IsDestroying(); }
    virtual std::string GetText() const { return FText; }
    virtual void WndProc(TMessage& Message);
    // On CM_TEXTCHANGED, which follows every text write.
    virtual void TextChanged() {}
    virtual void Resize();
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    // Copies the action's values; with CheckDefaults only into values still at their defaults.
    virtual void ActionChange(TBasicAction* Sender, bool CheckDefaults);
    virtual TActionLink* CreateActionLink();
    // The parent's font or colour changed.
    void ParentFontChanged();
    void ParentColorChanged();
    // After the size changed (OnResize here; windowed controls first move their anchored children
    // and dock their aligned ones).
    virtual void SizeChanged(int DeltaWidth, int DeltaHeight);
    std::string FText;
    TColor FColor = clBtnFace;

private:
    TWinControl* FParent = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    bool FParentColor = false;
    TVclFont FFont;
    bool FParentFont = true;
    bool FFontFromParent = false;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    int FRepaintCount = 0;
    int FZOrderChanges = 0;
    TActionLink* FActionLink = nullptr;
    TWndMethod FWindowProc;
    HWND FHandle = nullptr;
    void FontChanged();
};

// The form a control lies on (the outermost one), or nullptr.
TCustomForm* GetParentForm(const TControl* Control);
// The control of a handle, or nullptr.
TControl* FindControl(HWND Handle);

// --- TWinControl -----------------------------------------------------------------------------------

class TWinControl : public TControl {
    VCL_CLASS(TWinControl)
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const;  // EListError outside the range
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* AControl) const;

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int Value) { FTabOrder = Value; }
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }

    // The control and all its parents are visible and enabled and its form is shown.
    virtual bool CanFocus() const;
    // Makes the control its form's active control; EInvalidOperation "Cannot focus a disabled or
    // invisible window" when it cannot take the focus.
    virtual void SetFocus();
    bool Focused() const;

    // The dock pass: alTop, alBottom, alLeft, alRight, then alClient controls, each group in child
    // order, share the client area; hidden controls take no room.
    void Realign();

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // OnKeyDown, then (when the key is still there) the control's own handling of it.
    void DoKeyDown(Word& Key, TShiftState Shift);
    // OnKeyPress; the key, possibly changed or swallowed (0).
    char32_t DoKeyPress(char32_t Key);

    // --- operator operations ---
    // A key pressed while this control has the focus: the form's short cuts first, then the
    // control (OnKeyDown and its own handling), then the form's default and cancel buttons.
    virtual void OperatorKey(Word Key, TShiftState Shift = {});
    // Typing, key by key through OnKeyPress; a key swallowed by the handler is not typed. What a
    // typed character does is the control's (edits insert it).
    void OperatorType(const std::string& Text);

protected:
    friend class TControl;
    friend class TCustomForm;
    // The control's own handling of a key after OnKeyDown (navigation in grids ...).
    virtual void KeyDown(Word& Key, TShiftState Shift);
    // A typed character after OnKeyPress.
    virtual void TypeChar(char32_t Key);
    void SizeChanged(int DeltaWidth, int DeltaHeight) override;
    // Moves anchored children by the change of this control's size.
    void ApplyAnchors(int DeltaWidth, int DeltaHeight);
    virtual void AlignControls();

private:
    std::vector<TControl*> FControls;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FAligning = false;
};

// A windowed control that paints itself (grids).
class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl)
    explicit TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
    TCanvas* Canvas() { return &FCanvas; }

private:
    TCanvas FCanvas;
};

// A control without a window of its own (labels, bevels, speed and tool buttons).
class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl)
    explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
    TCanvas* Canvas() { return &FCanvas; }

private:
    TCanvas FCanvas;
};

// Short cuts: a virtual key with scShift, scCtrl and scAlt.
using TShortCut = uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;
TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
