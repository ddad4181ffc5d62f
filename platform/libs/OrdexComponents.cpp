/*
 * Keeps the state of a group of form controls and registers their properties and events for the
 * VCL class system. Two paths lead into that state: setters store values for code, while the
 * Operator methods call CheckOperable first, test or parse the input, store it and then run the
 * handler. The controls share one link mechanism: SetReference subscribes to the text source's
 * end, and Notification drops the pointer when that end comes. Texts are found by number through
 * the control's reference, then the sources behind it.
 */
#include "libs/OrdexComponents.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "win/Printers.h"

#include <cmath>

// The names stand in the order of the enum's values, 0 to 2, so a new or moved mode has to change
// both lists together.
VCL_ENUM_INFO(TReportMode, "rmdPreview", "rmdSave", "rmdEMail")

namespace {

// Registers the link by hand with a getter and a setter that work on the base types. The
// static_casts to C are unchecked, so m has to be the metaclass of C itself.
template <class C>
void PublishSourceReference(TMetaClass& m) {
    TPropInfo p;
    p.Name = "SourceReference";
    p.Kind = TPropKind::pkComponent;
    p.RefClassOf = &TOrdexSourcesReference::StaticClass;
    p.GetComponent = [](TPersistent& o) -> TComponent* { return static_cast<C&>(o).SourceReference(); };
    p.SetComponent = [](TPersistent& o, TComponent* v) {
        // The cast gives null both for a null v and for a component of another class. Comparing
        // with v tells them apart: null clears the link, a wrong class raises the error.
        auto* r = dynamic_cast<TOrdexSourcesReference*>(v);
        if (v != nullptr && r == nullptr) throw EPropertyError("Invalid property value: " + v->Name() + " for SourceReference");
        static_cast<C&>(o).SetSourceReference(r);
    };
    m.Props.push_back(std::move(p));
}

// A component of a path made safe: the characters a file name cannot hold become "_", and a name
// of dots only becomes underscores.
std::string SafeFolderName(const std::string& Name) {
    static const std::string bad = "\"*/:<>?[\\]|";
    std::string out;
    bool dotsOnly = true;
    for (char c : Name) {
        // The cast to unsigned keeps bytes above 127, such as those of UTF-8 letters, from
        // counting as negative and so as control characters.
        bool control = static_cast<unsigned char>(c) < 32 || c == 127;
        out += (control || bad.find(c) != std::string::npos) ? '_' : c;
        dotsOnly = dotsOnly && c == '.';
    }
    // Without this, "." and ".." would keep their meaning as the current and the parent folder;
    // ".." becomes "__". An empty name stays empty, so callers have to rule it out first.
    if (dotsOnly) out.assign(out.size(), '_');
    return out;
}

// An empty folder stays empty because adding "/" would turn "not set" into the root folder.
std::string WithSlash(const std::string& Folder) {
    if (Folder.empty() || Folder.back() == '/') return Folder;
    return Folder + "/";
}

// Only clears the pointer. The component is already on its way out, so there is no subscription
// left to withdraw, unlike in SetReference.
void ReleaseReference(TComponent* Self, TOrdexSourcesReference*& Ref, TComponent* Gone) {
    if (Gone == Ref && Gone != nullptr) Ref = nullptr;
    (void)Self;
}

// Keeps the rule that a control is subscribed to exactly the reference it points to. The old one
// is released before the pointer changes, and the new one is asked to report its end, without
// which Ref could be left pointing at a freed component.
void SetReference(TComponent* Self, TOrdexSourcesReference*& Ref, TOrdexSourcesReference* Value) {
    if (Ref == Value) return;
    if (Ref != nullptr) Ref->RemoveFreeNotification(Self);
    Ref = Value;
    if (Ref != nullptr) Ref->FreeNotification(Self);
}

}  // namespace

// --- text sources ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TOrdexDefSources, TComponent, TClassBuilder<TOrdexDefSources>(m).Component();)
VCL_IMPLEMENT_CLASS(TOrdexSourcesReference, TComponent, TClassBuilder<TOrdexSourcesReference>(m).Component();)

void TOrdexDefSources::SetSource(int Number, const std::string& Text) { FSources[Number] = Text; }

// Uses find rather than the index operator, which would add an empty entry for each unknown number
// and so raise SourceCount.
std::string TOrdexDefSources::GetSource(int Number) const {
    auto it = FSources.find(Number);
    return it == FSources.end() ? std::string() : it->second;
}

// Follows the same steps as SetReference, for the second link of the chain, from the reference to
// the sources.
void TOrdexSourcesReference::SetOrdexSources(TOrdexDefSources* Value) {
    if (FSources == Value) return;
    if (FSources != nullptr) FSources->RemoveFreeNotification(this);
    FSources = Value;
    if (FSources != nullptr) FSources->FreeNotification(this);
}

std::string TOrdexSourcesReference::GetSource(int Number) const {
    return FSources != nullptr ? FSources->GetSource(Number) : std::string();
}

// Answers the subscription made in SetOrdexSources. After it GetSource returns empty texts instead
// of reading a freed object.
void TOrdexSourcesReference::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent == FSources) FSources = nullptr;
    TComponent::Notification(AComponent, Operation);
}

// The lookup has two steps, control to reference and reference to sources. A gap at either step
// gives an empty text, so callers need no null tests.
std::string TSourceReferenced::SourceText(int Number) const {
    return FSourceReference != nullptr ? FSourceReference->GetSource(Number) : std::string();
}

// --- TReportSettings --------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TReportSettings, TCustomControl,
                    TClassBuilder<TReportSettings>(m)
                        .Component()
                        .Property("RepMode", &TReportSettings::RepMode, &TReportSettings::SetRepMode)
                        .Property("ModeList", &TReportSettings::ModeList, &TReportSettings::SetModeList)
                        .Property("UseCurrentRecord", &TReportSettings::UseCurrentRecord,
                                  &TReportSettings::SetUseCurrentRecord)
                        .Property("CurrentRecordVisible", &TReportSettings::CurrentRecordVisible,
                                  &TReportSettings::SetCurrentRecordVisible)
                        .Strings("EmailList", &TReportSettings::EmailList)
                        .Property("EmailIndex", &TReportSettings::EmailIndex, &TReportSettings::SetEmailIndex)
                        .Property("UseCurrentAddress", &TReportSettings::UseCurrentAddress,
                                  &TReportSettings::SetUseCurrentAddress)
                        .Property("FldrSavingRep", &TReportSettings::FldrSavingRep, &TReportSettings::SetFldrSavingRep)
                        .Property("FldrSendRep", &TReportSettings::FldrSendRep, &TReportSettings::SetFldrSendRep)
                        .Property("IsNewFileName", &TReportSettings::IsNewFileName, &TReportSettings::SetIsNewFileName)
                        .Property("AutoPrint", &TReportSettings::AutoPrint, &TReportSettings::SetAutoPrint)
                        .Property("Copies", &TReportSettings::Copies, &TReportSettings::SetCopies)
                        .Property("PrinterIndex", &TReportSettings::PrinterIndex, &TReportSettings::SetPrinterIndex)
                        .Property("ShortStyle", &TReportSettings::ShortStyle, &TReportSettings::SetShortStyle)
                        .Property("TopPanelHeight", &TReportSettings::TopPanelHeight,
                                  &TReportSettings::SetTopPanelHeight)
                        .Property("HotTrack", &TReportSettings::HotTrack, &TReportSettings::SetHotTrack)
                        .Event("OnChangeMode", &TReportSettings::OnChangeMode)
                        .Event("OnCurrentRecChange", &TReportSettings::OnCurrentRecChange);
                    PublishSourceReference<TReportSettings>(m);)

TReportSettings::TReportSettings(TComponent* AOwner) : TCustomControl(AOwner) {
    // Both menus are created with the panel as their owner, so the panel does not delete them
    // itself.
    FMnEmailFolder = New<TPopupMenu>(this);
    FMnEmailFolder->SetName("Mn_EmailFolder");
    FMnSendRepFolder = New<TPopupMenu>(this);
    FMnSendRepFolder->SetName("Mn_SendRepFolder");
}

// Withdraws the subscription, so that a reference that outlives the panel does not notify a
// destroyed object.
TReportSettings::~TReportSettings() { SetReference(this, FSourceReference, nullptr); }

// Runs no OnChangeMode. The list starts with preview and save, so mode 2 is refused until
// SetModeList has offered it; set the list before the mode.
void TReportSettings::SetRepMode(int Value) {
    // The range is tested before the cast, so only 0 to 2 reach the set as a TReportMode.
    if (Value < rmdPreview || Value > rmdEMail || !FModeList.Contains(static_cast<TReportMode>(Value)))
        throw EInvalidOperation("TReportSettings: the mode " + std::to_string(Value) + " is not offered");
    FRepMode = Value;
}

// Keeps the current mode if the new list still has it. Otherwise the loop takes the first one
// offered in the order of the enum: with mode 2 and a new list of save alone, the mode becomes 1.
// No event runs.
void TReportSettings::SetModeList(TReportModes Value) {
    FModeList = Value;
    if (!FModeList.Contains(static_cast<TReportMode>(FRepMode))) {
        for (TReportMode m : {rmdPreview, rmdSave, rmdEMail})
            if (FModeList.Contains(m)) {
                FRepMode = m;
                return;
            }
        // Reached when the new list offers none of the three modes.
        FRepMode = rmdPreview;
    }
}

// The index is tested at each reading because SetEmailIndex has no upper limit and the list can
// shrink or be filled after the index is set.
std::string TReportSettings::CurrentEmail() const {
    return FEmailIndex >= 0 && FEmailIndex < FEmailList.Count() ? FEmailList[FEmailIndex] : std::string();
}

// The menu may be null once Notification has cleared it. Handlers get a null source item and a
// false rebuild flag, so they must not rely on an item.
void TReportSettings::FolderChanged(TPopupMenu* Menu) {
    if (Menu != nullptr && Menu->OnChange && CanFire()) Menu->OnChange(Menu, nullptr, false);
}

void TReportSettings::SetFldrSavingRep(const std::string& Value) {
    std::string v = WithSlash(Value);
    // Compared after the slash is added, so "a" and "a/" count as the same folder.
    if (v == FFldrSavingRep) return;
    FFldrSavingRep = v;
}

void TReportSettings::SetFldrSendRep(const std::string& Value) {
    std::string v = WithSlash(Value);
    if (v == FFldrSendRep) return;
    // Stored before the menus are told, so their handlers already read the new folder.
    FFldrSendRep = v;
    FolderChanged(FMnSendRepFolder);
    // The address folder lies under the send folder, so a new send folder moves it too and both
    // menus are told.
    FolderChanged(FMnEmailFolder);
}

// Built anew at each call from the current address and send folder. With "out/" and the address "
// a/b " it gives "out/a_b/": the blanks go, and the slash is replaced so that the address stays a
// single folder level.
std::string TReportSettings::FldrEmailAddr() const {
    std::string address = Trim(CurrentEmail());
    if (address.empty() || FFldrSendRep.empty()) return std::string();
    return FFldrSendRep + SafeFolderName(address) + "/";
}

// The leading :: picks the global function; without it the method would call itself.
bool TReportSettings::PrintersExists() const { return ::PrintersExists(); }

void TReportSettings::SetSourceReference(TOrdexSourcesReference* Value) { SetReference(this, FSourceReference, Value); }

// Makes the same test as SetRepMode, but choosing the current mode again ends quietly and a real
// change runs OnChangeMode once the new mode is stored.
void TReportSettings::OperatorChooseMode(int Mode) {
    CheckOperable();
    if (Mode < rmdPreview || Mode > rmdEMail || !FModeList.Contains(static_cast<TReportMode>(Mode)))
        throw EInvalidOperation("TReportSettings: the mode " + std::to_string(Mode) + " is not offered");
    if (Mode == FRepMode) return;
    FRepMode = Mode;
    if (OnChangeMode) OnChangeMode(this);
}

// A toggle is a change each time, so the event needs no comparison first.
void TReportSettings::OperatorToggleCurrentRecord() {
    CheckOperable();
    FUseCurrentRecord = !FUseCurrentRecord;
    if (OnCurrentRecChange) OnCurrentRecChange(this);
}

// Stricter than SetEmailIndex: an index past the end of the list raises an error instead of being
// stored.
void TReportSettings::OperatorChooseEmail(int Index) {
    CheckOperable();
    if (Index < -1 || Index >= FEmailList.Count())
        throw EInvalidOperation("TReportSettings: there is no address " + std::to_string(Index));
    // Compared before the assignment below, which would make the two equal.
    bool changed = Index != FEmailIndex;
    FEmailIndex = Index;
    // The send folder itself stays the same here, so only the address menu is told.
    if (changed) FolderChanged(FMnEmailFolder);
}

void TReportSettings::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove) {
        ReleaseReference(this, FSourceReference, AComponent);
        // A menu can be freed before the panel; the null lets FolderChanged skip it.
        if (AComponent == FMnEmailFolder) FMnEmailFolder = nullptr;
        if (AComponent == FMnSendRepFolder) FMnSendRepFolder = nullptr;
    }
    TCustomControl::Notification(AComponent, Operation);
}

// --- dates ---------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDateTimeSelector, TWinControl,
                    TClassBuilder<TDateTimeSelector>(m)
                        .Component()
                        .Property("DateTime", &TDateTimeSelector::DateTime, &TDateTimeSelector::SetDateTime)
                        .Property("Date", &TDateTimeSelector::Date, &TDateTimeSelector::SetDate)
                        .Property("Format", &TDateTimeSelector::Format, &TDateTimeSelector::SetFormat)
                        .Event("OnChange", &TDateTimeSelector::OnChange);
                    PublishSourceReference<TDateTimeSelector>(m);)

TDateTimeSelector::TDateTimeSelector(TComponent* AOwner) : TWinControl(AOwner) { FDateTime = ::Date(); }

TDateTime TDateTimeSelector::Date() const { return DateOf(FDateTime); }

// Takes the whole day from Value and the time from the present value. With 45000.25 stored,
// setting 45010.75 gives 45010.25.
void TDateTimeSelector::SetDate(TDateTime Value) { FDateTime = DateOf(Value) + TimeOf(FDateTime); }

void TDateTimeSelector::SetSourceReference(TOrdexSourcesReference* Value) { SetReference(this, FSourceReference, Value); }

// Without a format of its own the editor shows the general date and time notation.
std::string TDateTimeSelector::DisplayText() const {
    return FFormat.empty() ? DateTimeToStr(FDateTime) : FormatDateTime(FFormat, FDateTime);
}

void TDateTimeSelector::OperatorEnter(const std::string& Text) {
    CheckOperable();
    // A text that cannot be read raises its error here, before anything is stored, so the old
    // value stays.
    TDateTime value = StrToDateTime(Trim(Text));
    if (value == FDateTime) return;
    FDateTime = value;
    if (OnChange) OnChange(this);
}

void TDateTimeSelector::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove) ReleaseReference(this, FSourceReference, AComponent);
    TWinControl::Notification(AComponent, Operation);
}

VCL_IMPLEMENT_CLASS(TScrollDateTime, TCustomControl,
                    TClassBuilder<TScrollDateTime>(m)
                        .Component()
                        .Property("BeginDate", &TScrollDateTime::BeginDate, &TScrollDateTime::SetBeginDate)
                        .Property("EndDate", &TScrollDateTime::EndDate, &TScrollDateTime::SetEndDate)
                        .Property("Format", &TScrollDateTime::Format, &TScrollDateTime::SetFormat)
                        .Event("OnChange", &TScrollDateTime::OnChange);
                    PublishSourceReference<TScrollDateTime>(m);)

TScrollDateTime::TScrollDateTime(TComponent* AOwner) : TCustomControl(AOwner) {
    // Each editor gets the period control twice: as owner, which ties its lifetime to it, and as
    // parent, which places it inside.
    FBegin = New<TDateTimeSelector>(this);
    FBegin->SetParent(this);
    FEnd = New<TDateTimeSelector>(this);
    FEnd->SetParent(this);
}

// The editor holds the value and there is no copy here, so the result is 0 once the editor is
// gone.
TDateTime TScrollDateTime::BeginDate() const { return FBegin != nullptr ? FBegin->DateTime() : 0; }

void TScrollDateTime::SetBeginDate(TDateTime Value) {
    if (FBegin != nullptr) FBegin->SetDateTime(Value);
}

TDateTime TScrollDateTime::EndDate() const { return FEnd != nullptr ? FEnd->DateTime() : 0; }

void TScrollDateTime::SetEndDate(TDateTime Value) {
    if (FEnd != nullptr) FEnd->SetDateTime(Value);
}

// Kept here as well as passed on, so Format answers even without the editors.
void TScrollDateTime::SetFormat(const std::string& Value) {
    FFormat = Value;
    if (FBegin != nullptr) FBegin->SetFormat(Value);
    if (FEnd != nullptr) FEnd->SetFormat(Value);
}

void TScrollDateTime::SetSourceReference(TOrdexSourcesReference* Value) { SetReference(this, FSourceReference, Value); }

// The editors take on the state of the whole control, after the base class has handled the change.
void TScrollDateTime::EnabledChanged() {
    TCustomControl::EnabledChanged();
    if (FBegin != nullptr) FBegin->SetEnabled(Enabled());
    if (FEnd != nullptr) FEnd->SetEnabled(Enabled());
}

// Enters both ends as one step, with a single OnChange even if both differ.
void TScrollDateTime::OperatorSetPeriod(const std::string& BeginText, const std::string& EndText) {
    CheckOperable();
    TDateTime b = StrToDateTime(Trim(BeginText));
    // Both texts are read before either end is written, so an error in the second leaves the first
    // unchanged.
    TDateTime e = StrToDateTime(Trim(EndText));
    if (b == BeginDate() && e == EndDate()) return;
    SetBeginDate(b);
    SetEndDate(e);
    if (OnChange) OnChange(this);
}

void TScrollDateTime::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove) {
        ReleaseReference(this, FSourceReference, AComponent);
        // The editors are owned components that can be freed on their own. The accessors test for
        // the null set here.
        if (AComponent == FBegin) FBegin = nullptr;
        if (AComponent == FEnd) FEnd = nullptr;
    }
    TCustomControl::Notification(AComponent, Operation);
}

// --- edit panel ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TEditPanelBox, TPersistent,
                    TClassBuilder<TEditPanelBox>(m)
                        .Property("Text", &TEditPanelBox::Text, &TEditPanelBox::SetText)
                        .Property("TextEmpty", &TEditPanelBox::TextEmpty, &TEditPanelBox::SetTextEmpty)
                        .Property("Color", &TEditPanelBox::Color, &TEditPanelBox::SetColor);)

VCL_IMPLEMENT_CLASS(TEditPanel, TWinControl,
                    TClassBuilder<TEditPanel>(m)
                        .Component()
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Object("EditBox", &TEditPanel::EditBox)
                        .Property("CanDelete", &TEditPanel::CanDelete, &TEditPanel::SetCanDelete)
                        .Event("OnDeleteClick", &TEditPanel::OnDeleteClick);
                    PublishSourceReference<TEditPanel>(m);)

TEditPanel::TEditPanel(TComponent* AOwner) : TWinControl(AOwner) {}

void TEditPanel::SetSourceReference(TOrdexSourcesReference* Value) { SetReference(this, FSourceReference, Value); }

void TEditPanel::OperatorPick() {
    CheckOperable();
    Click();
}

// Without a handler the panel clears its text. With one, the decision passes to the handler.
void TEditPanel::OperatorDelete() {
    CheckOperable();
    if (!FCanDelete) throw EInvalidOperation("TEditPanel '" + Name() + "': the text cannot be deleted");
    bool flag = true;
    if (OnDeleteClick) {
        // The handler starts from false, so the text stays unless it sets the flag to true.
        flag = false;
        OnDeleteClick(this, flag);
    }
    if (flag) FEditBox.Clear();
}

void TEditPanel::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove) ReleaseReference(this, FSourceReference, AComponent);
    TWinControl::Notification(AComponent, Operation);
}

// --- number edit ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TNumberEdit, TCustomEdit,
                    TClassBuilder<TNumberEdit>(m)
                        .Component()
                        .Property("Text", &TControl::Text, &TControl::SetText)
                        .Property("Value", &TNumberEdit::Value, &TNumberEdit::SetValue)
                        .Property("DecimalPlaces", &TNumberEdit::DecimalPlaces, &TNumberEdit::SetDecimalPlaces)
                        .Property("DisplayFormat", &TNumberEdit::DisplayFormat, &TNumberEdit::SetDisplayFormat)
                        .Property("MaxValue", &TNumberEdit::MaxValue, &TNumberEdit::SetMaxValue);
                    PublishSourceReference<TNumberEdit>(m);)

TNumberEdit::TNumberEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// The text is the only store of the number, so it is parsed at each call. Half-typed input such as
// a lone minus reads as 0 and raises no error.
double TNumberEdit::Value() const {
    std::string t = Trim(Text());
    double v = 0;
    if (t.empty() || !TryStrToFloat(t, v, FormatSettings())) return 0;
    return v;
}

// Rounds to the decimals shown, and Value then reads the rounded number back: with two places
// 1.239 is stored as "1.24".
void TNumberEdit::SetValue(double Value) {
    SetText(FloatToStrF(Value, TFloatFormat::ffFixed, 15, FDecimalPlaces, FormatSettings()));
}

void TNumberEdit::SetSourceReference(TOrdexSourcesReference* Value) { SetReference(this, FSourceReference, Value); }

// Filters a key against the present text, lets the base class apply it, then checks the limit.
// Dropped keys leave the text untouched.
void TNumberEdit::TypeChar(char32_t Key) {
    const char sep = FormatSettings().DecimalSeparator;
    std::string text = Text();
    bool digit = Key >= U'0' && Key <= U'9';
    // The cast through unsigned char keeps a separator above 127 from turning into a huge code by
    // sign extension. With no decimal places the separator is refused, as is a second one.
    bool separator = Key == static_cast<char32_t>(static_cast<unsigned char>(sep)) && FDecimalPlaces > 0 &&
                     text.find(sep) == std::string::npos;
    bool minus = Key == U'-' && text.empty();
    // Code 8 is Backspace, which has to pass or typed text could not be taken back.
    if (Key != 8 && !digit && !separator && !minus) return;
    size_t at = text.find(sep);
    // Counts the characters after the separator. With two places "1.2" has one and takes another
    // digit, while "1.25" has 4 - 1 - 1 = 2 and the digit is dropped.
    if (digit && at != std::string::npos && text.size() - at - 1 >= static_cast<size_t>(FDecimalPlaces)) return;
    TCustomEdit::TypeChar(Key);
    // Tested after the key is applied, since only then does the text hold the new number. With a
    // limit of 100 and no decimals, typing 5 after "50" gives 505, which becomes "100".
    if (FMaxValue > 0 && Value() > FMaxValue) SetValue(FMaxValue);
}

void TNumberEdit::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove) ReleaseReference(this, FSourceReference, AComponent);
    TCustomEdit::Notification(AComponent, Operation);
}

// Registers the class with no properties or events of its own.
VCL_IMPLEMENT_CLASS(TFrmQSearch, TComponent, TClassBuilder<TFrmQSearch>(m).Component();)
