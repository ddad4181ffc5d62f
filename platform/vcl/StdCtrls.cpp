/*
 * Keeps the state of the standard controls, changes it on code writes and operator input, and
 * fires the matching events. Item writes travel as messages: TControlItems sends its box an add or
 * insert message, the box's WndProc calls back into InsertRaw, and Notify then lets the box move
 * its item index. Typed characters in single-line edits and combo boxes become a new whole text
 * sent through SetText. While Loading() holds, item indexes are only parked, and Loaded() applies
 * them once the items exist. The Operator methods start with CheckOperable and raise events that
 * plain index writes do not.
 */
#include "vcl/StdCtrls.h"

#include "rtl/SysUtils.h"
#include "vcl/ActnList.h"
#include "vcl/Forms.h"

// The names stand in the order of the enumerators in StdCtrls.h, which count from 0 without gaps.
VCL_ENUM_INFO(TStaticBorderStyle, "sbsNone", "sbsSingle", "sbsSunken")
VCL_ENUM_INFO(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")
VCL_ENUM_INFO(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable")
VCL_ENUM_INFO(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")
VCL_ENUM_INFO(TLeftRight, "taLeft", "taRight")

namespace {
// Returns the items as a plain TStringList, so writes made through this pointer skip the box's
// messages and notifications; SyncStates and the range test in ItemIndex() cope with that later.
TStringList* ComboItems(TCustomComboBox& c) { return c.Items(); }
TStringList* ListItems(TCustomListBox& c) { return c.Items(); }
TStringList* MemoLines(TCustomMemo& c) { return c.Lines(); }
}  // namespace

// TCustomLabel registers no Caption; TLabel adds it. The edit and combo box bases leave Text to
// their concrete classes in the same way, so each descendant decides whether to publish it.
VCL_IMPLEMENT_CLASS(TCustomLabel, TGraphicControl,
                    TClassBuilder<TCustomLabel>(m)
                        .Property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
                        .Property("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize)
                        .Reference("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl)
                        .Property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout)
                        .Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
                        .Property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
                        .Property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap);)
VCL_IMPLEMENT_CLASS(TLabel, TCustomLabel,
                    TClassBuilder<TLabel>(m).Component().Property("Caption", &TControl::Caption, &TControl::SetCaption);)
VCL_IMPLEMENT_CLASS(TStaticText, TWinControl,
                    TClassBuilder<TStaticText>(m)
                        .Component()
                        .Property("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment)
                        .Property("AutoSize", &TStaticText::AutoSize, &TStaticText::SetAutoSize)
                        .Property("BorderStyle", &TStaticText::BorderStyle, &TStaticText::SetBorderStyle)
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Reference("FocusControl", &TStaticText::FocusControl, &TStaticText::SetFocusControl);)
VCL_IMPLEMENT_CLASS(TCustomEdit, TWinControl,
                    TClassBuilder<TCustomEdit>(m)
                        .Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
                        .Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
                        .Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
                        .Event("OnChange", &TCustomEdit::OnChange);)
VCL_IMPLEMENT_CLASS(TEdit, TCustomEdit,
                    TClassBuilder<TEdit>(m).Component().Property("Text", &TControl::Text, &TControl::SetText);)
VCL_IMPLEMENT_CLASS(TCustomMemo, TCustomEdit,
                    TClassBuilder<TCustomMemo>(m)
                        .Property("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars)
                        .Property("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns)
                        .Property("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs)
                        .Property("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap);
                    m.Props.push_back([] {
                        // The lines are a list owned by the memo, with a getter and no setter, so
                        // the entry is filled by hand instead of through Property(). The
                        // static_cast relies on the entry being used with TCustomMemo objects
                        // only.
                        TPropInfo p;
                        p.Name = "Lines";
                        p.Kind = TPropKind::pkStrings;
                        p.GetStrings = [](TPersistent& o) { return MemoLines(static_cast<TCustomMemo&>(o)); };
                        return p;
                    }());)
VCL_IMPLEMENT_CLASS(TMemo, TCustomMemo, TClassBuilder<TMemo>(m).Component();)
VCL_IMPLEMENT_CLASS(TCustomComboBox, TWinControl,
                    TClassBuilder<TCustomComboBox>(m)
                        .Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
                        .Property("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex)
                        .Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength)
                        .Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted)
                        .Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
                        .Event("OnChange", &TCustomComboBox::OnChange)
                        .Event("OnSelect", &TCustomComboBox::OnSelect);
                    m.Props.push_back([] {
                        TPropInfo p;
                        p.Name = "Items";
                        p.Kind = TPropKind::pkStrings;
                        p.GetStrings = [](TPersistent& o) { return ComboItems(static_cast<TCustomComboBox&>(o)); };
                        return p;
                    }());)
VCL_IMPLEMENT_CLASS(TComboBox, TCustomComboBox,
                    TClassBuilder<TComboBox>(m).Component().Property("Text", &TControl::Text, &TControl::SetText);)
VCL_IMPLEMENT_CLASS(TButtonControl, TWinControl)
VCL_IMPLEMENT_CLASS(TButton, TButtonControl,
                    TClassBuilder<TButton>(m)
                        .Component()
                        .Reference("Action", &TControl::Action, &TControl::SetAction)
                        .Property("Cancel", &TButton::Cancel, &TButton::SetCancel)
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Property("Default", &TButton::Default, &TButton::SetDefault)
                        .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult);)
VCL_IMPLEMENT_CLASS(TCustomCheckBox, TButtonControl,
                    TClassBuilder<TCustomCheckBox>(m)
                        .Property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment)
                        .Property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed)
                        .Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked)
                        .Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState);)
VCL_IMPLEMENT_CLASS(TCheckBox, TCustomCheckBox,
                    TClassBuilder<TCheckBox>(m)
                        .Component()
                        .Reference("Action", &TControl::Action, &TControl::SetAction)
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption);)
VCL_IMPLEMENT_CLASS(TRadioButton, TButtonControl,
                    TClassBuilder<TRadioButton>(m)
                        .Component()
                        .Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked);)
VCL_IMPLEMENT_CLASS(TCustomListBox, TWinControl,
                    TClassBuilder<TCustomListBox>(m)
                        .Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
                        .Property("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex)
                        .Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect)
                        .Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted);
                    m.Props.push_back([] {
                        TPropInfo p;
                        p.Name = "Items";
                        p.Kind = TPropKind::pkStrings;
                        p.GetStrings = [](TPersistent& o) { return ListItems(static_cast<TCustomListBox&>(o)); };
                        return p;
                    }());)
VCL_IMPLEMENT_CLASS(TListBox, TCustomListBox, TClassBuilder<TListBox>(m).Component();)
VCL_IMPLEMENT_CLASS(TCustomGroupBox, TWinControl)
VCL_IMPLEMENT_CLASS(TGroupBox, TCustomGroupBox,
                    TClassBuilder<TGroupBox>(m).Component().Property("Caption", &TControl::Caption, &TControl::SetCaption);)

namespace {

std::string Utf8Char(char32_t c) { return Utf32ToUtf8(std::u32string(1, c)); }

// Works in code points, not bytes: "aé" is three bytes but two code points, so "a" remains. The
// empty string is returned early because n - 1 would wrap around.
std::string DropLastCodePoint(const std::string& s) {
    size_t n = Utf8Length(s);
    return n == 0 ? s : Utf8Left(s, n - 1);
}

enum { kInserted, kDeleted, kCleared };

}  // namespace

// --- TControlItems ---------------------------------------------------------------------------------

TControlItems::TControlItems(TWinControl* ABox, uint32_t AAddMessage, uint32_t AInsertMessage)
    : FBox(ABox), FAddMessage(AAddMessage), FInsertMessage(AInsertMessage) {}

// Callable from const readers because FStates is mutable. The length is corrected at the end:
// three items with one state get two zeros appended.
void TControlItems::SyncStates() const {
    // Writes that went past this class leave the states short or long: new items start clear.
    if (FStates.size() != static_cast<size_t>(Count())) FStates.resize(static_cast<size_t>(Count()), 0);
}

// The box is known only as a TWinControl, so the cast crosses over to its TItemsOwner side; a box
// without that interface is simply not told.
void TControlItems::Notify(int Kind, int Index) {
    auto* owner = dynamic_cast<TItemsOwner*>(FBox);
    if (owner == nullptr) return;
    switch (Kind) {
        case kInserted: owner->ItemInserted(Index); break;
        case kDeleted: owner->ItemDeleted(Index); break;
        default: owner->ItemsCleared(); break;
    }
}

// Any index outside 0..Count() means append: -1 with three items becomes 3. The states are
// synchronised first so that the same position is valid in both lists. The base Insert is named
// explicitly because this class's own Insert would send the message again. During Put the
// notification is held back, since the box must not see its items shift.
int TControlItems::InsertRaw(int Index, const std::string& S) {
    SyncStates();
    if (Index < 0 || Index > Count()) Index = Count();
    TStringList::Insert(Index, S);
    FStates.insert(FStates.begin() + Index, 0);
    if (!FReplacing) Notify(kInserted, Index);
    return Index;
}

// The message ends in InsertRaw, whose index comes back as the result. Success is judged by the
// count, because a result of 0 would also be a valid index.
int TControlItems::Add(const std::string& S) {
    std::string text = S;
    int before = Count();
    int index = static_cast<int>(FBox->PerformText(FAddMessage, 0, text));
    return Count() == before ? -1 : index;  // -1: an interceptor swallowed it
}

// The object is attached after the text is stored, so the box's ItemInserted runs before the
// object is there. The range test guards against a result that an interceptor made up.
int TControlItems::AddObject(const std::string& S, TObject* Obj) {
    int i = Add(S);
    if (i >= 0 && i < Count()) SetObject(i, Obj);
    return i;
}

// The range is checked here because InsertRaw would silently turn a bad index into an append.
// Index equal to Count() is allowed and adds at the end.
void TControlItems::Insert(int Index, const std::string& S) {
    if (Index < 0 || Index > Count()) throw EStringListError("List index out of bounds (" + IntToStr(Index) + ")");
    std::string text = S;
    FBox->PerformText(FInsertMessage, Index, text);
}

void TControlItems::InsertObject(int Index, const std::string& S, TObject* Obj) {
    int before = Count();
    Insert(Index, S);
    // Without a new item, Index would still name the item that was there before, and that one
    // would get the object.
    if (Count() > before) SetObject(Index, Obj);
}

// With items A, B, C and Index 1, B is taken out, the message stores the new text at 1, and the
// box hears only ItemReplaced(1). It gets no deletion notice, which would reset an item index of 1
// to -1.
void TControlItems::Put(int Index, const std::string& S) {
    std::string old = Get(Index);  // EStringListError outside the range
    // S may be this very item (Items()->Put(i, Items()->Get(i))): copy it before the item goes.
    std::string text = S;
    TObject* obj = Objects(Index);
    // ItemState also synchronises the states, which makes the erase below valid.
    uint32_t state = ItemState(Index);
    // The item is taken out and stored again through the insert message, keeping its object,
    // its state and the box's index.
    TStringList::Delete(Index);
    FStates.erase(FStates.begin() + Index);
    int before = Count();
    // Puts the old item back without a message, so no interceptor can stop it. The text goes in
    // first because SetObject needs an item at Index.
    auto restore = [&] {
        TStringList::Insert(Index, old);
        SetObject(Index, obj);
        FStates.insert(FStates.begin() + Index, state);
    };
    TMessage m;
    m.Msg = FInsertMessage;
    m.WParam = Index;
    m.Text = &text;
    // Makes InsertRaw skip its notification. It must be cleared on every way out, or later
    // insertions would no longer move the box's item index.
    FReplacing = true;
    try {
        FBox->WindowProc()(m);
    } catch (...) {
        FReplacing = false;
        // The handler may have failed after the text was stored; the old item returns only if the
        // count shows that nothing was added.
        if (Count() == before) restore();
        throw;
    }
    FReplacing = false;
    if (Count() != before + 1) {
        // An interceptor swallowed the message: the old item stays.
        if (Count() == before) restore();
        return;
    }
    SetObject(Index, obj);
    SyncStates();
    // InsertRaw gave the new item a state of 0, so the saved one is written over it. The box is
    // told last, when text, object and state are all in place.
    FStates[static_cast<size_t>(Index)] = state;
    if (auto* owner = dynamic_cast<TItemsOwner*>(FBox)) owner->ItemReplaced(Index);
}

// The base call throws on a bad index before the states are touched or the box is told, so a
// failed deletion changes no item.
void TControlItems::Delete(int Index) {
    SyncStates();
    TStringList::Delete(Index);  // EStringListError outside the range
    FStates.erase(FStates.begin() + Index);
    Notify(kDeleted, Index);
}

void TControlItems::Clear() {
    // The states are tested too: if the items were emptied through a plain TStringList pointer,
    // leftover states still have to go.
    if (Count() == 0 && FStates.empty()) return;
    TStringList::Clear();
    FStates.clear();
    Notify(kCleared, -1);
}

// NewIndex counts in the list without the moved item: Move(0, 2) on A, B, C removes A and inserts
// it at 2, giving B, C, A. The box sees a deletion and an insertion, so an item index on the moved
// item becomes -1.
void TControlItems::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    std::string s = Get(CurIndex);
    TObject* obj = Objects(CurIndex);
    uint32_t state = ItemState(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, s, obj);
    SetItemState(NewIndex, state);
}

// A temporary list splits the text into lines; Assign then adds them one by one through the box's
// messages.
void TControlItems::SetText(std::string_view Text) {
    TStringList lines;
    lines.SetText(Text);
    Assign(lines);
}

void TControlItems::Assign(const TStringList& Source) {
    // Clearing the target would also empty the source if both were the same list.
    if (&Source == this) return;
    BeginUpdate();
    try {
        Clear();
        AddStrings(Source);
    } catch (...) {
        // EndUpdate runs on both paths so that it balances BeginUpdate even when an insertion
        // throws.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// A line that an interceptor swallows is left out, and the loop goes on with the next one.
void TControlItems::AddStrings(const TStringList& Source) {
    for (int i = 0; i < Source.Count(); ++i) AddObject(Source[i], Source.Objects(i));
}

// Reading outside the range gives 0, while SetItemState throws for the same index.
uint32_t TControlItems::ItemState(int Index) const {
    SyncStates();
    if (Index < 0 || Index >= Count()) return 0;
    return FStates[static_cast<size_t>(Index)];
}

void TControlItems::SetItemState(int Index, uint32_t State) {
    SyncStates();
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    FStates[static_cast<size_t>(Index)] = State;
}

// --- labels ---------------------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 65, kLineHeight);
    SetParentColor(true);
}

void TCustomLabel::SetAutoSize(bool Value) {
    FAutoSize = Value;
    if (Value) AdjustBounds();
}

// Each FreeNotification is paired with a RemoveFreeNotification when the target changes. The
// registration is what brings the opRemove call to Notification, which clears the pointer before
// it can dangle.
void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FFocusControl) FFocusControl = nullptr;
}

// For a right-aligned label at Left 100 and Width 65, a new text width of 39 gives Left 126, so
// the right edge stays at 165. Other alignments keep Left. Nothing happens while loading, when
// alignment and position may not have been read yet.
void TCustomLabel::AdjustBounds() {
    if (!FAutoSize || Loading()) return;
    int w = TextExtentWidth(Caption());
    int l = FAlignment == taRightJustify ? Left() + Width() - w : Left();
    SetBounds(l, Top(), w, kLineHeight);
}

void TCustomLabel::TextChanged() { AdjustBounds(); }

void TCustomLabel::Loaded() {
    // The inherited call has to come first, because AdjustBounds does nothing while Loading()
    // holds.
    TGraphicControl::Loaded();
    AdjustBounds();
}

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 65, 17); }

void TStaticText::SetAutoSize(bool Value) {
    FAutoSize = Value;
    AdjustBounds();
}

// Left stays fixed whatever the alignment. There is no Loaded step as in TCustomLabel, so loaded
// bounds stay until the caption or AutoSize is next set.
void TStaticText::AdjustBounds() {
    if (!FAutoSize || Loading()) return;
    SetBounds(Left(), Top(), TextExtentWidth(Caption()), kLineHeight + 4);
}

void TStaticText::TextChanged() { AdjustBounds(); }

void TStaticText::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TStaticText::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FFocusControl) FFocusControl = nullptr;
}

// --- edits ----------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    FColor = clWindow;
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

// The inherited handler stores the text, and comparing before and after means that writing the
// same text again fires nothing.
void TCustomEdit::WndProc(TMessage& Message) {
    if (Message.Msg != WM_SETTEXT) return TWinControl::WndProc(Message);
    std::string old = FText;
    TWinControl::WndProc(Message);
    if (FText != old && CanFire()) Change();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// The change goes through SetText, so it reaches WndProc and fires OnChange there. Backspace is
// handled before the length test, so a full edit can still be shortened. With MaxLength 5, a sixth
// code point is refused.
void TCustomEdit::TypeChar(char32_t Key) {
    if (FReadOnly) return;
    std::string t = Text();
    if (Key == 8) {
        if (t.empty()) return;
        SetText(DropLastCodePoint(t));
        return;
    }
    if (Key < 32) return;
    if (FMaxLength > 0 && Utf8Length(t) >= static_cast<size_t>(FMaxLength)) return;
    SetText(t + Utf8Char(Key));
}

// Lines A and B give "A", CR LF, "B", CR LF here, while the memo's GetText ends after "B".
std::string TMemoLines::Text() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) out += Get(i) + "\r\n";
    return out;
}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetBounds(0, 0, 185, 89);
    // A memo's text lives in FLines, not in FText, so the comparison in TCustomEdit::WndProc
    // cannot notice it. This handler reports changes of the lines instead.
    FLines.OnChange = [this](TStringList&) {
        if (CanFire()) Change();
    };
}

// FLines is destroyed after this body has run; without its handler it can no longer call into a
// memo that is already partly gone.
TCustomMemo::~TCustomMemo() { FLines.OnChange = nullptr; }

std::string TCustomMemo::GetText() const {
    std::string out;
    for (int i = 0; i < FLines.Count(); ++i) {
        if (i > 0) out += "\r\n";
        out += FLines[i];
    }
    return out;
}

void TCustomMemo::WndProc(TMessage& Message) {
    if (Message.Msg == WM_SETTEXT) {
        // The handler is taken off while the lines are replaced, so writing the whole text raises
        // no OnChange, unlike changes made through Lines(). A null text counts as empty.
        auto handler = std::move(FLines.OnChange);
        FLines.OnChange = nullptr;
        FLines.SetText(Message.Text != nullptr ? *Message.Text : std::string());
        FLines.OnChange = std::move(handler);
        Message.Result = 1;
        return;
    }
    TCustomEdit::WndProc(Message);
}

void TCustomMemo::TypeChar(char32_t Key) {
    if (ReadOnly()) return;
    size_t length = Utf8Length(GetText());
    if (Key == '\r' || Key == '\n') {
        if (!FWantReturns) return;
        // A line break counts as two characters: with MaxLength 10 and 9 in use, Enter is refused
        // (11 > 10) but a letter still fits.
        if (MaxLength() > 0 && length + 2 > static_cast<size_t>(MaxLength())) return;
        // In an empty memo Enter needs two lines: the empty one the operator was on and the new
        // one. The text then is a single CR LF.
        if (FLines.Count() == 0) FLines.Add("");
        FLines.Add("");
        return;
    }
    if (Key == 8) {
        int last = FLines.Count() - 1;
        if (last < 0) return;
        // Removing an empty last line takes back the line break before it: "ab" and "" become
        // "ab", and the next backspace leaves "a".
        if (FLines[last].empty()) FLines.Delete(last);
        else FLines.Put(last, DropLastCodePoint(FLines[last]));
        return;
    }
    // Tab is the one control character that can pass, and only with WantTabs; CR, LF and backspace
    // were dealt with above.
    if (Key < 32 && !(Key == '\t' && FWantTabs)) return;
    if (MaxLength() > 0 && length >= static_cast<size_t>(MaxLength())) return;
    if (FLines.Count() == 0) FLines.Add(Utf8Char(Key));
    else FLines.Put(FLines.Count() - 1, FLines[FLines.Count() - 1] + Utf8Char(Key));
}

// --- combo boxes ----------------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(this, CB_ADDSTRING, CB_INSERTSTRING) {
    FColor = clWindow;
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
}

// Checked again on reading because the list may have shrunk through a plain TStringList pointer,
// which does not notify the box.
int TCustomComboBox::ItemIndex() const { return FItemIndex >= 0 && FItemIndex < FItems.Count() ? FItemIndex : -1; }

void TCustomComboBox::SetItemIndex(int Value) {
    if (Loading()) {
        // The items may not have been read yet, and the range test below would turn the index into
        // -1.
        FLoadedItemIndex = Value;
        return;
    }
    if (Value < 0 || Value >= FItems.Count()) Value = -1;
    FItemIndex = Value;
    // FText is written directly, not through SetText, whose handler looks the index up by text.
    // With two equal items, choosing the second would otherwise fall back to the first.
    FText = Value >= 0 ? FItems[Value] : std::string();
}

void TCustomComboBox::OperatorChoose(int Index) {
    CheckOperable();
    if (Index < 0 || Index >= FItems.Count())
        throw EInvalidOperation("Combo box '" + Name() + "' has no item " + IntToStr(Index));
    // Choosing the current item again fires nothing. Otherwise the index and text are updated
    // before any handler runs, so all three events see the new choice.
    if (Index == ItemIndex()) return;
    SetItemIndex(Index);
    Click();
    if (OnSelect) OnSelect(this);
    if (OnChange) OnChange(this);
}

void TCustomComboBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case CB_ADDSTRING:
            // -1 makes InsertRaw append; the result carries the new index back to Add.
            Message.Result = FItems.InsertRaw(-1, Message.Text != nullptr ? *Message.Text : std::string());
            return;
        case CB_INSERTSTRING:
            Message.Result = FItems.InsertRaw(static_cast<int>(Message.WParam),
                                              Message.Text != nullptr ? *Message.Text : std::string());
            return;
        case WM_SETTEXT: {
            TWinControl::WndProc(Message);
            // While loading, the text is kept as read, because the items it would be matched
            // against may still be absent.
            if (Loading()) return;
            FItemIndex = FItems.IndexOf(FText);
            // Text that matches no item is dropped in the drop-down-list style; the other styles
            // keep it with an item index of -1. On a match the item's own spelling wins, which
            // matters when the lookup ignores case.
            if (FStyle == csDropDownList && FItemIndex < 0) FText.clear();
            else if (FItemIndex >= 0) FText = FItems[FItemIndex];
            return;
        }
        default: TWinControl::WndProc(Message); return;
    }
}

void TCustomComboBox::TypeChar(char32_t Key) {
    if (FStyle == csDropDownList) return;
    std::string t = Text();
    if (Key == 8) {
        if (t.empty()) return;
        t = DropLastCodePoint(t);
    } else {
        if (Key < 32) return;
        if (FMaxLength > 0 && Utf8Length(t) >= static_cast<size_t>(FMaxLength)) return;
        t += Utf8Char(Key);
    }
    // SetText also moves the item index to a matching item, or to -1, but fires nothing, so
    // OnChange is raised here.
    SetText(t);
    if (OnChange) OnChange(this);
}

// With item index 2, an insertion at 1 or 2 moves it to 3, and one at 3 leaves it alone.
void TCustomComboBox::ItemInserted(int Index) {
    if (FItemIndex >= Index && FItemIndex >= 0) ++FItemIndex;
}

void TCustomComboBox::ItemReplaced(int Index) {
    if (FItemIndex == Index) FText = FItems[Index];
}

// With item index 3, deleting item 1 gives 2. Deleting the chosen item gives -1 but leaves the
// text in the edit part.
void TCustomComboBox::ItemDeleted(int Index) {
    if (FItemIndex == Index) FItemIndex = -1;
    else if (FItemIndex > Index) --FItemIndex;
}

void TCustomComboBox::ItemsCleared() { FItemIndex = -1; }

void TCustomComboBox::Loaded() {
    TWinControl::Loaded();
    // -2 means that no index was parked, since -1 is itself a possible value. The call is then
    // skipped, because SetItemIndex would overwrite the loaded text.
    if (FLoadedItemIndex != -2) {
        int v = FLoadedItemIndex;
        FLoadedItemIndex = -2;
        SetItemIndex(v);
    }
}

// --- buttons and check boxes ------------------------------------------------------------------------

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
    // Key is passed by reference, so if the inherited call changes it, the press does not follow.
    // Space with a modifier key does not press either.
    TWinControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE && Shift.Empty()) Press();
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::Click() {
    // Set before the inherited Click, so that an OnClick handler can still replace the modal
    // result. A button outside any form just clicks.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

// The new state is stored before Click, so a handler reads it, and setting the same state again
// from the handler ends at the first test.
void TCustomCheckBox::SetState(TCheckBoxState Value) {
    if (Value == FState) return;
    FState = Value;
    if (CanFire()) Click();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it the grayed step
// is left out, but a box that code has set to grayed still goes on to checked.
void TCustomCheckBox::Toggle() {
    switch (FState) {
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::OperatorClick() {
    CheckOperable();
    // Click is not called here: SetState does that on the change, and a second call would fire
    // OnClick twice.
    Toggle();
}

void TRadioButton::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    // Unchecking ends here, so the calls for the siblings below neither loop again nor fire
    // OnClick. The button's own Click comes last, when its siblings are already unchecked.
    if (!Value) return;
    if (TWinControl* p = Parent()) {
        for (int i = 0; i < p->ControlCount(); ++i) {
            auto* r = dynamic_cast<TRadioButton*>(p->Controls(i));
            if (r != nullptr && r != this) r->SetChecked(false);
        }
    }
    if (CanFire()) Click();
}

void TRadioButton::OperatorClick() {
    CheckOperable();
    SetChecked(true);
}

// --- list boxes -----------------------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(this, LB_ADDSTRING, LB_INSERTSTRING) {
    FColor = clWindow;
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
}

int TCustomListBox::ItemIndex() const { return FItemIndex >= 0 && FItemIndex < FItems.Count() ? FItemIndex : -1; }

void TCustomListBox::SetItemIndex(int Value) {
    if (Loading()) {
        // Parked because the items may not have been read yet; Loaded() applies it.
        FLoadedItemIndex = Value;
        return;
    }
    FItemIndex = Value >= 0 && Value < FItems.Count() ? Value : -1;
}

// Operator actions on a missing row throw, whereas SetItemIndex quietly turns such an index into
// -1.
void TCustomListBox::CheckItemIndex(int Index) const {
    if (Index < 0 || Index >= FItems.Count())
        throw EInvalidOperation("List box '" + Name() + "' has no item " + IntToStr(Index));
}

// Unlike OperatorChoose of the combo box, clicking the row that is already selected fires OnClick
// again.
void TCustomListBox::OperatorSelect(int Index) {
    CheckOperable();
    CheckItemIndex(Index);
    SetItemIndex(Index);
    Click();
}

void TCustomListBox::OperatorDblClickItem(int Index) {
    // Checks the control and the row, and fires OnClick before OnDblClick.
    OperatorSelect(Index);
    DblClick();
}

// Both item messages end in InsertRaw, where -1 appends; a null text is stored as an empty item.
void TCustomListBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case LB_ADDSTRING:
            Message.Result = FItems.InsertRaw(-1, Message.Text != nullptr ? *Message.Text : std::string());
            return;
        case LB_INSERTSTRING:
            Message.Result = FItems.InsertRaw(static_cast<int>(Message.WParam),
                                              Message.Text != nullptr ? *Message.Text : std::string());
            return;
        default: TWinControl::WndProc(Message); return;
    }
}

void TCustomListBox::ItemInserted(int Index) {
    if (FItemIndex >= Index && FItemIndex >= 0) ++FItemIndex;
}

// With item index 3, deleting row 1 gives 2, and deleting row 3 itself gives -1.
void TCustomListBox::ItemDeleted(int Index) {
    if (FItemIndex == Index) FItemIndex = -1;
    else if (FItemIndex > Index) --FItemIndex;
}

void TCustomListBox::ItemsCleared() { FItemIndex = -1; }

void TCustomListBox::Loaded() {
    TWinControl::Loaded();
    // A parked index of 2 is kept if the box was loaded with five items, but becomes -1 with only
    // two. The mark is reset first, so the value is applied once.
    if (FLoadedItemIndex != -2) {
        int v = FLoadedItemIndex;
        FLoadedItemIndex = -2;
        SetItemIndex(v);
    }
}
