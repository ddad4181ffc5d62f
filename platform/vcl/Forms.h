#pragma once
// Forms without a screen, the application object and the screen.
//
// A form is built from the resources of its class levels inside Construct (vcl/Resources.h): with
// OldCreateOrder OnCreate runs right after them, otherwise in AfterConstruction. Show makes it
// visible and runs DoShow (OnShow). ShowModal hands the form to the message sink, whose responder
// operates it until it has a modal result (win/MessageSink.h). Close asks OnCloseQuery, then
// OnClose with its close action; caFree releases the form: it is freed by Application->Idle() (or
// ProcessReleases), after the host's command has returned, never inside the handler that asked.

#include "vcl/Controls.h"

#include <functional>
#include <string>
#include <vector>

class TButtonControl;
class TCustomActionList;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// The border of controls (bsNone, bsSingle).
using TBorderStyle = TFormBorderStyle;
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The number of times ShowModal asks the responder before it gives up with EInvalidOperation.
inline constexpr int kModalAttempts = 10;

class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm)
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    void Construct() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // --- properties ---
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value) { FBorderStyle = Value; }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value) { FWindowState = Value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    // The icon, by the name of its resource ("" for none).
    const std::string& Icon() const { return FIcon; }
    void SetIcon(const std::string& Value) { FIcon = Value; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    // While the form is shown, a control that cannot take the focus raises EInvalidOperation.
    void SetActiveControl(TWinControl* Value);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Modal() const { return FModal; }
    bool Active() const;

    // --- events ---
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // --- operations ---
    // Visible, docked, placed (poScreenCenter), then DoShow and activation.
    void SetVisible(bool Value) override;
    // Asks OnCloseQuery (and may be refused), then OnClose with caHide; caFree releases the form,
    // caMinimize minimises it. A modal form gets mrCancel instead. Closing the application's main
    // form terminates the application.
    void Close();
    // OnCloseQuery; true when closing is allowed.
    virtual bool CloseQuery();
    // Frees the form later (Application->ProcessReleases).
    void Release();
    bool Released() const { return FReleased; }
    // Shows the form modally (see above) and returns its modal result; EInvalidOperation when it is
    // already visible, or when no modal result came after kModalAttempts answers of the responder.
    virtual int ShowModal();
    // The form fills the screen's work area.
    virtual void Maximize();
    // Makes the form the screen's active form (OnActivate on a change).
    void Activate();
    bool CanFocus() const override;
    void SetFocus() override;

    // One idle update of the form's action lists (TCustomActionList::IdleUpdate), in component
    // order.
    void UpdateActions();
    // The action lists of the form, in component order, execute the enabled action with that short
    // cut; false when none did.
    bool IsShortCut(TShortCut ShortCut);
    // A key for the active control (the form itself when there is none).
    void OperatorKey(Word Key, TShiftState Shift = {}) override;
    // The key routing of an operator's key for Target: short cuts, then Target's OnKeyDown and own
    // handling, then Enter (default button) and Escape (cancel button).
    void DispatchKey(TWinControl* Target, Word Key, TShiftState Shift);

    // The visible and enabled button of the form with Default (or Cancel) set, or nullptr.
    TButtonControl* DefaultButton() const;
    TButtonControl* CancelButton() const;

protected:
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    // The closing step of ShowModal: CloseQuery, then OnClose; false when the form stays open.
    bool CloseModal();

private:
    friend class TWinControl;
    friend class TScreen;
    friend class TApplication;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    bool FScaled = true;
    bool FOldCreateOrder = false;
    bool FKeyPreview = false;
    int FPixelsPerInch = 96;
    std::string FIcon;
    TWinControl* FActiveControl = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FReleased = false;
    bool FCreated = false;
    bool FDestroyed = false;
    void ControlDestroyed(TControl* Control);
};

class TForm : public TCustomForm {
    VCL_CLASS(TForm)
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// --- the application ----------------------------------------------------------------------------

// The root owner of the process (dialogs, text sources, temporary components).
class TApplication : public TComponent {
    VCL_CLASS(TApplication)
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // The host's main form, or nullptr.
    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* Value);
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    HWND Handle() const { return FHandle; }
    bool Terminated() const { return FTerminated; }
    void Terminate() { FTerminated = true; }
    // Nothing waits in a queue without a screen: a no-op.
    void ProcessMessages() {}
    // Frees the forms released since the last call.
    void ProcessReleases();
    // After every host command: frees released forms, then runs the idle update of every shown and
    // enabled form.
    void Idle();

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TCustomForm;
    TCustomForm* FMainForm = nullptr;
    std::string FTitle;
    HWND FHandle = nullptr;
    bool FTerminated = false;
    std::vector<TCustomForm*> FReleased;
};

// The screen: its size and work area (both configurable), the cursor, and the forms.
class TScreen : public TComponent {
    VCL_CLASS(TScreen)
    explicit TScreen(TComponent* AOwner);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int AWidth, int AHeight);
    TRect WorkAreaRect() const { return FWorkArea; }
    int WorkAreaLeft() const { return FWorkArea.Left; }
    int WorkAreaTop() const { return FWorkArea.Top; }
    int WorkAreaWidth() const { return FWorkArea.Width(); }
    int WorkAreaHeight() const { return FWorkArea.Height(); }
    void SetWorkArea(const TRect& Value) { FWorkArea = Value; }
    int PixelsPerInch() const { return 96; }
    // Stored only.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }

    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int Index) const;  // EListError outside the range
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const;
    // The innermost form being shown modally, or nullptr.
    TCustomForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }

private:
    friend class TCustomForm;
    friend class TApplication;
    int FWidth = 1280;
    int FHeight = 1024;
    TRect FWorkArea{0, 0, 1280, 984};
    TCursor FCursor = crDefault;
    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveForm = nullptr;
    std::vector<TCustomForm*> FModalForms;
};

// The process-wide objects; they live as long as the process.
extern TApplication* Application;
extern TScreen* Screen;
