/*
 * Implements tabbed pages, tool bars, up-downs and date-time pickers, and registers their
 * published properties and events by name. State reaches a control in two ways: setters change it
 * without the control's own change or click events, while the Operator methods act as a user
 * would, checking CheckOperable first and then firing those events. Several setters only store
 * their value while a resource is being loaded; Loaded then brings pages and positions into line,
 * so it must run after reading. Image lists, menus and associates are referenced, not owned: each
 * setter asks for free notification and Notification clears the pointer when the target goes.
 */
#include "vcl/ComCtrls.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "vcl/ActnList.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"

#include <algorithm>

// The names stand in the order of the enumeration's values, because TEnumInfo finds a name by its
// position. Reordering an enumeration without its list here would change the meaning of the texts.
VCL_ENUM_INFO(TTabStyle, "tsTabs", "tsButtons", "tsFlatButtons")
VCL_ENUM_INFO(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")
VCL_ENUM_INFO(TEdgeBorder, "ebLeft", "ebTop", "ebRight", "ebBottom")
VCL_ENUM_INFO(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider")
VCL_ENUM_INFO(TUDBtnType, "btNext", "btPrev")
VCL_ENUM_INFO(TUDOrientation, "udHorizontal", "udVertical")
VCL_ENUM_INFO(TDateTimeKind, "dtkDate", "dtkTime")
VCL_ENUM_INFO(TDTDateFormat, "dfShort", "dfLong")
VCL_ENUM_INFO(TDTDateMode, "dmComboBox", "dmUpDown")

VCL_IMPLEMENT_CLASS(TTabSheet, TWinControl,
                    TClassBuilder<TTabSheet>(m)
                        .Component()
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex)
                        .Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
                        .Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible)
                        .Event("OnHide", &TTabSheet::OnHide)
                        .Event("OnShow", &TTabSheet::OnShow);)
VCL_IMPLEMENT_CLASS(TPageControl, TWinControl,
                    TClassBuilder<TPageControl>(m)
                        .Component()
                        .Reference("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
                        .Reference("Images", &TPageControl::Images, &TPageControl::SetImages)
                        .Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine)
                        .Property("Style", &TPageControl::Style, &TPageControl::SetStyle)
                        .Property("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition)
                        .Event("OnChange", &TPageControl::OnChange)
                        .Event("OnChanging", &TPageControl::OnChanging);)
VCL_IMPLEMENT_CLASS(TToolButton, TGraphicControl,
                    TClassBuilder<TToolButton>(m)
                        .Component()
                        .Reference("Action", &TControl::Action, &TControl::SetAction)
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Property("Down", &TToolButton::Down, &TToolButton::SetDown)
                        .Reference("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu)
                        .Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped)
                        .Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex)
                        .Property("Style", &TToolButton::Style, &TToolButton::SetStyle)
                        .Property("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap);)
VCL_IMPLEMENT_CLASS(TToolBar, TWinControl,
                    TClassBuilder<TToolBar>(m)
                        .Component()
                        .Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight)
                        .Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth)
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Property("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders)
                        .Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat)
                        .Reference("Images", &TToolBar::Images, &TToolBar::SetImages)
                        .Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions)
                        .Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable);)
VCL_IMPLEMENT_CLASS(TUpDown, TWinControl,
                    TClassBuilder<TUpDown>(m)
                        .Component()
                        .Property("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys)
                        .Reference("Associate", &TUpDown::Associate, &TUpDown::SetAssociate)
                        .Property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement)
                        .Property("Max", &TUpDown::Max, &TUpDown::SetMax)
                        .Property("Min", &TUpDown::Min, &TUpDown::SetMin)
                        .Property("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation)
                        .Property("Position", &TUpDown::Position, &TUpDown::SetPosition)
                        .Property("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands)
                        .Property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap)
                        .Event("OnChanging", &TUpDown::OnChanging)
                        .Event("OnClick", &TUpDown::OnClick);)
VCL_IMPLEMENT_CLASS(TDateTimePicker, TWinControl,
                    TClassBuilder<TDateTimePicker>(m)
                        .Component()
                        .Property("Checked", &TDateTimePicker::Checked, &TDateTimePicker::SetChecked)
                        .Property("Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate)
                        .Property("DateFormat", &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat)
                        .Property("DateMode", &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode)
                        .Property("DateTime", &TDateTimePicker::DateTime, &TDateTimePicker::SetDateTime)
                        .Property("Format", &TDateTimePicker::Format, &TDateTimePicker::SetFormat)
                        .Property("Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind)
                        .Property("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox)
                        .Property("Time", &TDateTimePicker::Time, &TDateTimePicker::SetTime)
                        .Event("OnChange", &TDateTimePicker::OnChange);)

// --- tab sheets -----------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) { TControl::SetVisible(false); }

// Leaves the page list and the parent, so the page control keeps no pointer to a freed sheet. If
// the page control was destroyed first, it has already cleared FPageControl and this does nothing.
TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

// Moves the sheet out of the old control's list, then to the new parent, then into the new list.
// FPageControl is not written here: RemovePage and InsertPage set it together with the list, so
// the pointer and the list membership change as a pair. The early return also keeps a sheet from
// being appended twice to the same control.
void TTabSheet::SetPageControl(TPageControl* Value) {
    if (Value == FPageControl) return;
    if (FPageControl != nullptr) FPageControl->RemovePage(this);
    SetParent(Value);
    if (Value != nullptr) Value->InsertPage(this);
}

// The index is searched for in the page list rather than stored, so moving or removing pages needs
// no renumbering. It is -1 for a sheet without a page control.
int TTabSheet::PageIndex() const {
    if (FPageControl == nullptr) return -1;
    auto& v = FPageControl->FPages;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// Value is the position the sheet has after the move. With pages A, B, C, D, moving A to 2 first
// leaves B, C, D and then gives B, C, A, D. The active page is held by pointer and so stays the
// same.
void TTabSheet::SetPageIndex(int Value) {
    int cur = PageIndex();
    if (cur < 0 || cur == Value) return;
    auto& v = FPageControl->FPages;
    // Clamped against the size before the erase: the highest index allowed, size - 1, equals the
    // size of the shortened list, which is still a valid place to insert.
    Value = std::clamp(Value, 0, static_cast<int>(v.size()) - 1);
    v.erase(v.begin() + cur);
    v.insert(v.begin() + Value, this);
}

// A page control as parent must go through SetPageControl, because setting the parent alone would
// leave the sheet out of the page list. Any other parent takes the inherited path.
void TTabSheet::SetParentComponent(TComponent* Value) {
    if (auto* pc = dynamic_cast<TPageControl*>(Value)) SetPageControl(pc);
    else TWinControl::SetParentComponent(Value);
}

// Turns a change of visibility into OnShow or OnHide, once the inherited handling is done. When
// CanFire refuses, neither event is raised.
void TTabSheet::VisibleChanged() {
    TWinControl::VisibleChanged();
    if (!CanFire()) return;
    if (Visible()) {
        if (OnShow) OnShow(this);
    } else if (OnHide) {
        OnHide(this);
    }
}

// --- page controls --------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
}

// The sheets are not freed here, only detached. With their back pointer cleared, a sheet destroyed
// later returns early from SetPageControl instead of reaching into this destroyed page list.
TPageControl::~TPageControl() {
    for (TTabSheet* p : FPages) p->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

// Raises EListError outside 0..PageCount-1, unlike SetActivePageIndex, which takes such an index
// to mean no page.
TTabSheet* TPageControl::Pages(int Index) const {
    if (Index < 0 || Index >= PageCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FPages[static_cast<size_t>(Index)];
}

// Called by SetPageControl after the sheet has been reparented. The page goes to the end of the
// list and does not become active by itself.
void TPageControl::InsertPage(TTabSheet* Page) {
    FPages.push_back(Page);
    Page->FPageControl = this;
    if (!Loading()) Realign();
}

// Removing the active page leaves no page active; a neighbour is not chosen in its place.
void TPageControl::RemovePage(TTabSheet* Page) {
    FPages.erase(std::remove(FPages.begin(), FPages.end(), Page), FPages.end());
    Page->FPageControl = nullptr;
    if (FActivePage == Page) FActivePage = nullptr;
}

int TPageControl::ActivePageIndex() const { return FActivePage != nullptr ? FActivePage->PageIndex() : -1; }

// An index outside the list, such as -1, deselects the active page rather than raising.
void TPageControl::SetActivePageIndex(int Value) {
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[static_cast<size_t>(Value)] : nullptr);
}

// A sheet of another page control is ignored without an error. OnChanging and OnChange are not
// raised here, but the sheets' visibility is switched through ShowPages with events.
void TPageControl::SetActivePage(TTabSheet* Value) {
    if (Value != nullptr && Value->FPageControl != this) return;
    if (Value == FActivePage) return;
    FActivePage = Value;
    // While loading only the pointer is kept; Loaded shows the chosen page later.
    if (Loading()) return;
    ShowPages(true);
}

// Makes FActivePage the only visible sheet. Without Events the qualified call runs TControl's own
// SetVisible directly, bypassing any override further down the hierarchy.
void TPageControl::ShowPages(bool Events) {
    // The old page is hidden before the new one is shown, as its OnHide comes first.
    for (TTabSheet* p : FPages) {
        if (p == FActivePage || !p->Visible()) continue;
        if (Events) p->SetVisible(false);
        else p->TControl::SetVisible(false);
    }
    if (FActivePage != nullptr && !FActivePage->Visible()) {
        if (Events) FActivePage->SetVisible(true);
        else FActivePage->TControl::SetVisible(true);
    }
}

// The old list's notification is cancelled before the pointer is replaced, so that only the list
// in use is tracked. The list itself is never freed here.
void TPageControl::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    if (FImages != nullptr) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

// Walks the pages as a ring, beginning beside Current. At most n steps are made, the last of which
// lands on Current itself, so it is returned when no other page qualifies. The result is nullptr
// when there are no pages or when each tab is hidden and CheckTabVisible is set.
TTabSheet* TPageControl::FindNextPage(TTabSheet* Current, bool GoForward, bool CheckTabVisible) const {
    if (FPages.empty()) return nullptr;
    int n = PageCount();
    int start = Current != nullptr ? Current->PageIndex() : -1;
    // Without a usable Current the start is placed so that the first step reaches an end of the
    // list. With three pages, forward starts at 2 and goes to (2 + 1) % 3 = 0; backward starts at
    // 0 and goes to (0 + 3 - 1) % 3 = 2.
    if (start < 0) start = GoForward ? n - 1 : 0;
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        TTabSheet* p = FPages[static_cast<size_t>(i)];
        if (!CheckTabVisible || p->TabVisible()) return p;
    }
    return nullptr;
}

// Selects a tab as a user would. A foreign or hidden tab raises EInvalidOperation, and the tab
// already active causes no events. Otherwise OnChanging comes first and may veto by clearing
// allow; the sheets' own events come with SetActivePage, and OnChange comes last, when the new
// page is in place.
void TPageControl::OperatorSelectTab(TTabSheet* Sheet) {
    CheckOperable();
    if (Sheet == nullptr || Sheet->FPageControl != this)
        throw EInvalidOperation("Page control '" + Name() + "' has no such page");
    if (!Sheet->TabVisible())
        throw EInvalidOperation("The tab of '" + Sheet->Name() + "' cannot be operated: it is hidden");
    if (Sheet == FActivePage) return;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    SetActivePage(Sheet);
    if (OnChange) OnChange(this);
}

void TPageControl::OperatorSelectTab(int PageIndex) {
    if (PageIndex < 0 || PageIndex >= PageCount())
        throw EInvalidOperation("Page control '" + Name() + "' has no page " + IntToStr(PageIndex));
    OperatorSelectTab(FPages[static_cast<size_t>(PageIndex)]);
}

// SetActivePage only stored its pointer during loading, so the sheets' visibility is matched to it
// here, without asking for events.
void TPageControl::Loaded() {
    TWinControl::Loaded();
    ShowPages(false);
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FImages) FImages = nullptr;
}

// Hidden pages are sized too, so a page already fits when it is shown. At the initial 289 by 193
// each page gets 281 by 165; the lower bound of 0 keeps a very small control from producing
// negative sizes.
void TPageControl::AlignControls() {
    // The pages fill the client area below the tabs.
    for (TTabSheet* p : FPages) p->SetBounds(4, 24, std::max(0, Width() - 8), std::max(0, Height() - 28));
    TWinControl::AlignControls();
}

// --- tool bars ------------------------------------------------------------------------------------

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 23, 22); }

void TToolButton::SetStyle(TToolButtonStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    // While loading, the width is left alone so that this default does not replace one read from
    // the resource. Changing from a separator to another style does not restore the earlier width.
    if (IsSeparator() && !Loading()) SetWidth(8);
}

void TToolButton::SetDropdownMenu(TPopupMenu* Value) {
    if (Value == FDropdownMenu) return;
    if (FDropdownMenu != nullptr) FDropdownMenu->RemoveFreeNotification(this);
    FDropdownMenu = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TToolButton::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FDropdownMenu) FDropdownMenu = nullptr;
}

// Position among the bar's tool buttons only, using the same numbering as TToolBar::Buttons. It is
// -1 when the parent is not a tool bar.
int TToolButton::Index() const {
    auto* bar = dynamic_cast<TToolBar*>(Parent());
    if (bar == nullptr) return -1;
    for (int i = 0; i < bar->ButtonCount(); ++i)
        if (bar->Buttons(i) == this) return i;
    return -1;
}

// A check button flips before the inherited Click, so code run from there already sees the new
// Down state. Separators ignore clicks altogether.
void TToolButton::Click() {
    if (IsSeparator()) return;
    if (FStyle == tbsCheck) FDown = !FDown;
    TGraphicControl::Click();
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
}

// Counts only tool buttons, since a bar may also hold other controls such as an edit field.
int TToolBar::ButtonCount() const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TToolButton*>(Controls(i)) != nullptr) ++n;
    return n;
}

// Index skips controls that are not tool buttons: with a button, an edit and a button on the bar,
// Buttons(1) is the third control. A negative or too large index matches nothing and raises
// EListError.
TToolButton* TToolBar::Buttons(int Index) const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i))) {
            if (n == Index) return b;
            ++n;
        }
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

void TToolBar::SetButtonWidth(int Value) {
    if (Value == FButtonWidth) return;
    FButtonWidth = Value;
    Realign();
}

void TToolBar::SetButtonHeight(int Value) {
    if (Value == FButtonHeight) return;
    FButtonHeight = Value;
    Realign();
}

void TToolBar::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    if (FImages != nullptr) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FImages) FImages = nullptr;
}

// Lays the visible controls out in one row from the left, in control order; hidden ones take no
// space. The height is common to them all, but FButtonWidth applies only to real buttons, while
// separators and other controls keep their own width. With a button width of 23 and a separator 8
// wide between two buttons, the three start at 0, 23 and 31.
void TToolBar::AlignControls() {
    int x = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        auto* b = dynamic_cast<TToolButton*>(c);
        int w = b != nullptr && !b->IsSeparator() ? FButtonWidth : c->Width();
        c->SetBounds(x, 0, w, FButtonHeight);
        x += w;
    }
}

// --- up-downs -------------------------------------------------------------------------------------

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 17, 21); }

// Refusing itself comes before any change, so the previous associate survives the exception.
// Outside loading the new associate's text is replaced at once by the current position; during
// loading this waits for Loaded.
void TUpDown::SetAssociate(TWinControl* Value) {
    if (Value == FAssociate) return;
    if (Value == this) throw EInvalidOperation("An up-down cannot be its own associate");
    if (FAssociate != nullptr) FAssociate->RemoveFreeNotification(this);
    FAssociate = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
        if (!Loading()) UpdateAssociate();
    }
}

// During loading the position is not adjusted, because Min, Max and Position may arrive in an
// order that makes the range temporarily wrong. Loaded clamps once they are all known.
void TUpDown::SetMin(int Value) {
    FMin = Value;
    if (!Loading() && FPosition < FMin) SetPosition(FMin);
}

void TUpDown::SetMax(int Value) {
    FMax = Value;
    if (!Loading() && FPosition > FMax) SetPosition(FMax);
}

std::string TUpDown::PositionText(int Value) const {
    // The sign is split off so that grouping sees digits only. Widening to 64 bits before negating
    // matters for the smallest int, whose positive counterpart does not fit in an int.
    std::string digits = IntToStr(Value < 0 ? -static_cast<int64_t>(Value) : Value);
    if (FThousands && FormatSettings().ThousandSeparator != '\0') {
        std::string grouped;
        int n = static_cast<int>(digits.size());
        for (int i = 0; i < n; ++i) {
            // A separator goes in wherever the number of digits still to come is a multiple of
            // three. For 1234567 that is before the digits at index 1 and 4, giving 1,234,567 when
            // the separator is a comma.
            if (i > 0 && (n - i) % 3 == 0) grouped += FormatSettings().ThousandSeparator;
            grouped += digits[static_cast<size_t>(i)];
        }
        digits = grouped;
    }
    return Value < 0 ? "-" + digits : digits;
}

// The associate's text takes precedence over FPosition, so a number typed there counts. Separators
// and spaces are dropped, then the value is limited to the range: "1,250" with a comma separator
// and a Max of 100 yields 100. Text that is not a number falls back to FPosition. Nothing is
// stored or rewritten by reading.
int TUpDown::Position() const {
    if (FAssociate == nullptr || Loading()) return FPosition;
    std::string t;
    for (char c : FAssociate->Text())
        if (c != FormatSettings().ThousandSeparator && c != ' ') t += c;
    int v = 0;
    if (!TryStrToInt(Trim(t), v)) return FPosition;
    return std::clamp(v, std::min(FMin, FMax), std::max(FMin, FMax));
}

// The bounds are sorted first because std::clamp requires the lower one not to exceed the upper,
// and Min may be set above Max. While loading, the raw value is kept for Loaded to clamp.
void TUpDown::SetPosition(int Value) {
    if (!Loading()) Value = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
    FPosition = Value;
    if (!Loading()) UpdateAssociate();
}

// Writes FPosition and not Position(), which would read the associate's old text back and undo the
// change.
void TUpDown::UpdateAssociate() {
    if (FAssociate != nullptr) FAssociate->SetText(PositionText(FPosition));
}

// Steps from Position(), so text typed into the associate is the starting point. OnChanging may
// veto before anything is stored; OnClick follows the change, and both are raised even if the
// position is already at its limit.
void TUpDown::OperatorClickButton(TUDBtnType Button) {
    CheckOperable();
    int cur = Position();
    int next = Button == btNext ? cur + FIncrement : cur - FIncrement;
    int lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
    // Wrapping jumps to the opposite end without carrying the excess over. With a range of 0 to
    // 100 and an increment of 10, going up from 95 gives 105, which becomes 0 with FWrap and 100
    // without.
    if (next > hi) next = FWrap ? lo : hi;
    if (next < lo) next = FWrap ? hi : lo;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    SetPosition(next);
    if (OnClick) OnClick(this, Button);
}

// The position is clamped only now that both limits have been read, and then written to the
// associate, which SetAssociate left untouched during loading.
void TUpDown::Loaded() {
    TWinControl::Loaded();
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
    UpdateAssociate();
}

void TUpDown::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FAssociate) FAssociate = nullptr;
}

// --- date-time pickers ----------------------------------------------------------------------------

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner), FDateTime(Now()) {
    FColor = clWindow;
    SetTabStop(true);
    SetBounds(0, 0, 186, 21);
}

TDateTime TDateTimePicker::Date() const { return DateOf(FDateTime); }

// A TDateTime holds the day in its whole part and the time in its fraction, so each half can be
// replaced alone. Setting the date 45010.75 on 45000.25 gives 45010.25: the time of Value is
// discarded and the present one kept.
void TDateTimePicker::SetDate(TDateTime Value) { FDateTime = DateOf(Value) + TimeOf(FDateTime); }

TDateTime TDateTimePicker::Time() const { return TimeOf(FDateTime); }

void TDateTimePicker::SetTime(TDateTime Value) { FDateTime = DateOf(FDateTime) + TimeOf(Value); }

// An explicit FFormat wins over everything else. Otherwise dtkTime selects the long time format,
// and a date uses the long or short date format according to FDateFormat.
std::string TDateTimePicker::GetText() const {
    const TFormatSettings& fs = FormatSettings();
    std::string format = FFormat;
    if (format.empty()) format = FKind == dtkTime ? fs.LongTimeFormat : (FDateFormat == dfLong ? fs.LongDateFormat : fs.ShortDateFormat);
    return FormatDateTime(format, FDateTime, fs);
}

// Replaces date and time together, unlike SetDate and SetTime, and raises OnChange only if the
// value really differs.
void TDateTimePicker::OperatorSetDateTime(TDateTime Value) {
    CheckOperable();
    if (Value == FDateTime) return;
    FDateTime = Value;
    if (OnChange) OnChange(this);
}
