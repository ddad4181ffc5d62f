#pragma once
// Page controls and tab sheets, tool bars and tool buttons, up-downs and date-time pickers.

#include "rtl/Variant.h"
#include "vcl/StdCtrls.h"

#include <functional>
#include <vector>

class TPageControl;
class TCustomImageList;
class TPopupMenu;

class TTabSheet : public TWinControl {
    VCL_CLASS(TTabSheet)
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* Value);
    // Position among the pages; -1 without a page control.
    int PageIndex() const;
    void SetPageIndex(int Value);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value) { FTabVisible = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }

    // When the sheet becomes the active page, and when it stops being it.
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

    // A page control as enclosing object makes the sheet one of its pages.
    void SetParentComponent(TComponent* Value) override;

protected:
    void VisibleChanged() override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    int FImageIndex = -1;
};

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl {
    VCL_CLASS(TPageControl)
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int Index) const;  // EListError outside the range
    TTabSheet* ActivePage() const { return FActivePage; }
    // From code: no OnChange; the sheet that becomes active fires OnShow (the other one OnHide).
    void SetActivePage(TTabSheet* Value);
    int ActivePageIndex() const;
    void SetActivePageIndex(int Value);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle Value) { FStyle = Value; }
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition Value) { FTabPosition = Value; }
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value) { FMultiLine = Value; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // The next (or previous) page after Current, wrapping, with a visible tab when asked.
    TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward, bool CheckTabVisible) const;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

    // The operator clicks the tab of Sheet (only a visible tab): OnChanging, which may refuse, the
    // page change, then OnChange. Nothing when the sheet is already active.
    void OperatorSelectTab(TTabSheet* Sheet);
    void OperatorSelectTab(int PageIndex);

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void AlignControls() override;

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    TTabStyle FStyle = tsTabs;
    TTabPosition FTabPosition = tpTop;
    bool FMultiLine = false;
    TCustomImageList* FImages = nullptr;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void ShowPages(bool Events);
};

// --- tool bars ------------------------------------------------------------------------------------

enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = TSet<TEdgeBorder>;
enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar;

class TToolButton : public TGraphicControl {
    VCL_CLASS(TToolButton)
    explicit TToolButton(TComponent* AOwner);

    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }
    bool Down() const { return FDown; }
    void SetDown(bool Value) { FDown = Value; }
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool Value) { FGrouped = Value; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value) { FWrap = Value; }
    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(TPopupMenu* Value);
    int Index() const;
    bool IsSeparator() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }

    // A check button toggles Down; a separator does nothing.
    void Click() override;

    bool HasImageIndex() const override { return true; }
    int ImageIndexValue() const override { return FImageIndex; }
    void SetImageIndexValue(int Value) override { FImageIndex = Value; }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TToolButtonStyle FStyle = tbsButton;
    int FImageIndex = -1;
    bool FDown = false;
    bool FGrouped = false;
    bool FWrap = false;
    TPopupMenu* FDropdownMenu = nullptr;
};

class TToolBar : public TWinControl {
    VCL_CLASS(TToolBar)
    explicit TToolBar(TComponent* AOwner);

    int ButtonCount() const;
    TToolButton* Buttons(int Index) const;  // EListError outside the range
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value) { FFlat = Value; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(TEdgeBorders Value) { FEdgeBorders = Value; }
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool Value) { FWrapable = Value; }
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Value) { FShowCaptions = Value; }

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    // Buttons left to right in child order, ButtonWidth wide (separators keep their own width).
    void AlignControls() override;

private:
    int FButtonWidth = 23;
    int FButtonHeight = 22;
    bool FFlat = false;
    TCustomImageList* FImages = nullptr;
    TEdgeBorders FEdgeBorders{ebTop};
    bool FWrapable = true;
    bool FShowCaptions = false;
};

// --- up-downs -------------------------------------------------------------------------------------

enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udHorizontal, udVertical };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TUpDown : public TWinControl {
    VCL_CLASS(TUpDown)
    explicit TUpDown(TComponent* AOwner);

    // The control whose text shows the position.
    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* Value);
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Increment() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }
    // With an associate, the number its text shows (within Min..Max); writing it writes that text.
    int Position() const;
    void SetPosition(int Value);
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value) { FWrap = Value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool Value) { FThousands = Value; }
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool Value) { FArrowKeys = Value; }
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation Value) { FOrientation = Value; }

    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;

    // The operator clicks the up (btNext) or down (btPrev) arrow: OnChanging, the step (clamped or
    // wrapped), then OnClick.
    void OperatorClickButton(TUDBtnType Button);

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TWinControl* FAssociate = nullptr;
    int FMin = 0;
    int FMax = 100;
    int FIncrement = 1;
    int FPosition = 0;
    bool FWrap = false;
    bool FThousands = true;
    bool FArrowKeys = true;
    TUDOrientation FOrientation = udVertical;
    std::string PositionText(int Value) const;
    void UpdateAssociate();
};

// --- date-time pickers ----------------------------------------------------------------------------

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };
enum TDTDateMode { dmComboBox, dmUpDown };

class TDateTimePicker : public TWinControl {
    VCL_CLASS(TDateTimePicker)
    explicit TDateTimePicker(TComponent* AOwner);

    TDateTime Date() const;
    // Keeps the time of day.
    void SetDate(TDateTime Value);
    TDateTime Time() const;
    // Keeps the date.
    void SetTime(TDateTime Value);
    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime Value) { FDateTime = Value; }
    // The display format; empty: the module's short date (or long time) format.
    const std::string& Format() const { return FFormat; }
    void SetFormat(const std::string& Value) { FFormat = Value; }
    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind Value) { FKind = Value; }
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat Value) { FDateFormat = Value; }
    TDTDateMode DateMode() const { return FDateMode; }
    void SetDateMode(TDTDateMode Value) { FDateMode = Value; }
    bool ShowCheckbox() const { return FShowCheckbox; }
    void SetShowCheckbox(bool Value) { FShowCheckbox = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }

    // Code writes fire nothing; the operator's change fires OnChange.
    TNotifyEvent OnChange;
    // The operator sets the value: OnChange on a change.
    void OperatorSetDateTime(TDateTime Value);

protected:
    // The value shown in the format.
    std::string GetText() const override;

private:
    TDateTime FDateTime = 0;
    std::string FFormat;
    TDateTimeKind FKind = dtkDate;
    TDTDateFormat FDateFormat = dfShort;
    TDTDateMode FDateMode = dmComboBox;
    bool FShowCheckbox = false;
    bool FChecked = true;
};
