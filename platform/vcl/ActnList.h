#pragma once
// Actions and action lists, with the links through which controls and menu items show an action's
// caption, hint, enabled and visible state and image, and execute it when clicked.
//
// A change of an action's value reaches every linked client whose value still equals the action's
// old value; a value set on the client directly unlinks that value until they agree again, and never
// flows back to the action.

#include "vcl/Classes.h"
#include "vcl/Controls.h"

#include <functional>
#include <string>
#include <vector>

class TBasicActionLink;
class TCustomActionList;
class TCustomImageList;

class TBasicAction : public TComponent {
    VCL_CLASS(TBasicAction)
    explicit TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}
    ~TBasicAction() override;

    TNotifyEvent OnExecute;
    // Runs OnExecute; true when there was a handler.
    virtual bool Execute();
    // Asks for the action's state to be updated; true when a handler did so.
    virtual bool Update() { return false; }
    // The client that executed the action last (nullptr when code did).
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* Value) { FActionComponent = Value; }

    void RegisterChanges(TBasicActionLink* Link);
    void UnRegisterChanges(TBasicActionLink* Link);

protected:
    std::vector<TBasicActionLink*> FClients;

private:
    TComponent* FActionComponent = nullptr;
};

class TContainedAction : public TBasicAction {
    VCL_CLASS(TContainedAction)
    explicit TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* Value);
    const std::string& Category() const { return FCategory; }
    void SetCategory(const std::string& Value) { FCategory = Value; }
    // Position in the action list; -1 without one.
    int Index() const;
    void SetIndex(int Value);

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    // The list's OnUpdate with this action.
    bool Update() override;

private:
    friend class TCustomActionList;
    TCustomActionList* FActionList = nullptr;
    std::string FCategory;
};

class TCustomAction : public TContainedAction {
    VCL_CLASS(TCustomAction)
    explicit TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);

    // Updates the action, then runs OnExecute only when it is enabled.
    bool Execute() override;

private:
    std::string FCaption;
    std::string FHint;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    int FImageIndex = -1;
    TShortCut FShortCut = 0;
};

class TAction : public TCustomAction {
    VCL_CLASS(TAction)
    explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
};

using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;

class TCustomActionList : public TComponent {
    VCL_CLASS(TCustomActionList)
    explicit TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TContainedAction* Actions(int Index) const;  // EListError outside the range
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);

    // Called with the action being updated, or with nullptr by the idle update of a form.
    TActionEvent OnUpdate;
    // OnUpdate(Action); true when the handler said it handled the update.
    virtual bool UpdateAction(TBasicAction* Action);
    // The idle update: OnUpdate once for the whole list, with Action nullptr.
    void IdleUpdate();
    // The enabled action with that short cut, executed; false when none took it.
    bool IsShortCut(TShortCut ShortCut);

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> FActions;
    TCustomImageList* FImages = nullptr;
};

class TActionList : public TCustomActionList {
    VCL_CLASS(TActionList)
    explicit TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}
};

// --- links --------------------------------------------------------------------------------------

class TBasicActionLink : public TObject {
public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;
    TBasicActionLink(const TBasicActionLink&) = delete;
    TBasicActionLink& operator=(const TBasicActionLink&) = delete;

    TBasicAction* Action() const { return FAction; }
    virtual void SetAction(TBasicAction* Value);
    // Executes the action on behalf of Client; false when it did not run.
    virtual bool Execute(TComponent* Client = nullptr);
    bool Update() { return FAction != nullptr && FAction->Update(); }
    // The action went away.
    virtual void ActionFreed() { FAction = nullptr; }

private:
    TBasicAction* FAction = nullptr;
};

class TActionLink : public TBasicActionLink {
public:
    // Whether a value of the client still follows the action.
    virtual bool IsCaptionLinked() const;
    virtual bool IsHintLinked() const;
    virtual bool IsEnabledLinked() const;
    virtual bool IsVisibleLinked() const;
    virtual bool IsCheckedLinked() const;
    virtual bool IsImageIndexLinked() const;
    virtual bool IsShortCutLinked() const;
    // Called with the action's new value before the action stores it.
    virtual void SetCaption(const std::string&) {}
    virtual void SetHint(const std::string&) {}
    virtual void SetEnabled(bool) {}
    virtual void SetVisible(bool) {}
    virtual void SetChecked(bool) {}
    virtual void SetImageIndex(int) {}
    virtual void SetShortCut(TShortCut) {}

protected:
    TCustomAction* CustomAction() const;
};

// The link of a control: caption, hint, enabled and visible state, and the image index of controls
// that show one.
class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl* AClient) : FClient(AClient) {}
    bool IsCaptionLinked() const override;
    bool IsHintLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsImageIndexLinked() const override;
    void SetCaption(const std::string& Value) override;
    void SetHint(const std::string& Value) override;
    void SetEnabled(bool Value) override;
    void SetVisible(bool Value) override;
    void SetImageIndex(int Value) override;

private:
    TControl* FClient;
};
