#pragma once
// Pop-up menus and menu items. A pop-up goes to the message sink, which chooses one of the visible
// and enabled items (win/MessageSink.h); the chosen item is clicked.

#include "vcl/ActnList.h"
#include "vcl/Classes.h"
#include "vcl/Controls.h"

#include <functional>
#include <string>
#include <vector>

class TMenu;
class TCustomImageList;

// The caption of a separator.
inline constexpr const char* cLineCaption = "-";

class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem)
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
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
    bool IsLine() const { return FCaption == cLineCaption; }

    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);

    // Sub-items.
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const;  // EListError outside the range
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    // Takes the item out of this one (it is not freed).
    void Remove(TMenuItem* Item);
    // Frees the sub-item at Index.
    void Delete(int Index);
    void Clear();
    int IndexOf(const TMenuItem* Item) const;
    TMenuItem* Parent() const { return FParent; }
    int MenuIndex() const { return FParent != nullptr ? FParent->IndexOf(this) : -1; }
    // The menu the item belongs to, or nullptr.
    TMenu* GetParentMenu() const;

    TNotifyEvent OnClick;
    // OnClick (or the action when the item has one and no handler of its own); nothing when the
    // item is disabled.
    virtual void Click();

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void Loaded() override;

protected:
    friend class TMenuActionLink;
    friend class TMenu;
    virtual void ActionChange(TBasicAction* Sender, bool CheckDefaults);
    void MenuChanged(bool Rebuild);

private:
    std::string FCaption;
    std::string FHint;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    int FImageIndex = -1;
    TShortCut FShortCut = 0;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // set on the root item only
    TActionLink* FActionLink = nullptr;
    void Changed(TMenuItem* Source, bool Rebuild);
};

class TMenuActionLink : public TActionLink {
public:
    explicit TMenuActionLink(TMenuItem* AClient) : FClient(AClient) {}
    bool IsCaptionLinked() const override;
    bool IsHintLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    void SetCaption(const std::string& Value) override;
    void SetHint(const std::string& Value) override;
    void SetEnabled(bool Value) override;
    void SetVisible(bool Value) override;
    void SetChecked(bool Value) override;
    void SetImageIndex(int Value) override;
    void SetShortCut(TShortCut Value) override;

private:
    TMenuItem* FClient;
};

using TMenuChangeEvent = std::function<void(TObject* Sender, TMenuItem* Source, bool Rebuild)>;

class TMenu : public TComponent {
    VCL_CLASS(TMenu)
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root item; the menu's entries are its sub-items.
    TMenuItem* Items() const { return FItems; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // After a real change of the items or of an item's state (not while loading).
    TMenuChangeEvent OnChange;

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TMenuItem;
    TMenuItem* FItems = nullptr;
    TCustomImageList* FImages = nullptr;
};

class TPopupMenu : public TMenu {
    VCL_CLASS(TPopupMenu)
    explicit TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    // The control the menu was opened on last.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }

    // OnPopup (a silent abort cancels the pop-up), then the sink chooses among the visible, enabled
    // items that are not separators; the chosen one is clicked. The item clicked, or nullptr.
    virtual TMenuItem* Popup(int X = 0, int Y = 0);
    TNotifyEvent OnPopup;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
};
