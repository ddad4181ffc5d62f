#pragma once
// Labels, edits, memos, combo boxes, buttons, check boxes, radio buttons, list boxes, group boxes.
//
// Writes from code and their events: setting TCheckBox::Checked fires OnClick only when the state
// changes, Click() always; setting TRadioButton::Checked to True unchecks the radio buttons of the
// same parent and fires OnClick on a change; ItemIndex of combo and list boxes fires nothing; an
// edit's text change fires OnChange. Typed input honours MaxLength (code points); code writes do
// not.

#include "vcl/Controls.h"

#include <string>
#include <string_view>
#include <vector>

// --- items of combo and list boxes -----------------------------------------------------------------

// The items of a combo or list box. Add, Insert and Put go through the box's window procedure as
// its add and insert messages, so that an interceptor sees every text; Put keeps the item's object
// and state (check, enabled). The bulk operations below are made of those. (Writes through a plain
// TStringList pointer reach the list directly.)
class TControlItems : public TStringList {
public:
    TControlItems(TWinControl* ABox, uint32_t AAddMessage, uint32_t AInsertMessage);

    // The index of the new item; -1 when an interceptor did not pass the message on.
    int Add(const std::string& S);
    int AddObject(const std::string& S, TObject* Obj);
    void Insert(int Index, const std::string& S);
    void InsertObject(int Index, const std::string& S, TObject* Obj);
    void Put(int Index, const std::string& S);
    void Delete(int Index);
    void Clear();
    void Move(int CurIndex, int NewIndex);
    void SetText(std::string_view Text);
    void Assign(const TStringList& Source);
    void AddStrings(const TStringList& Source);

    // Per-item state bits kept beside the items (TCheckListBox).
    uint32_t ItemState(int Index) const;
    void SetItemState(int Index, uint32_t State);

    // The raw insertion the box's window procedure performs; returns the index.
    int InsertRaw(int Index, const std::string& S);

private:
    TWinControl* FBox;
    uint32_t FAddMessage;
    uint32_t FInsertMessage;
    mutable std::vector<uint32_t> FStates;
    bool FReplacing = false;
    void SyncStates() const;
    void Notify(int Kind, int Index);
};

// What a box does when its items change (index kept on its item, or -1 when it went).
class TItemsOwner {
public:
    virtual ~TItemsOwner() = default;
    virtual void ItemInserted(int Index) = 0;
    virtual void ItemDeleted(int Index) = 0;
    virtual void ItemsCleared() = 0;
    // The item at Index got another text (Put).
    virtual void ItemReplaced(int) {}
};

// --- labels ---------------------------------------------------------------------------------------

class TCustomLabel : public TGraphicControl {
    VCL_CLASS(TCustomLabel)
    explicit TCustomLabel(TComponent* AOwner);

    // With AutoSize the width is the caption's code points × kAverageCharWidth (the right edge stays
    // for right-aligned labels) and the height one line.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value) { FLayout = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value) { FShowAccelChar = Value; }

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void TextChanged() override;
    void AdjustBounds();

private:
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
};

class TLabel : public TCustomLabel {
    VCL_CLASS(TLabel)
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TWinControl {
    VCL_CLASS(TStaticText)
    explicit TStaticText(TComponent* AOwner);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle Value) { FBorderStyle = Value; }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void TextChanged() override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TStaticBorderStyle FBorderStyle = sbsNone;
    TWinControl* FFocusControl = nullptr;
    void AdjustBounds();
};

// --- edits ----------------------------------------------------------------------------------------

class TCustomEdit : public TWinControl {
    VCL_CLASS(TCustomEdit)
    explicit TCustomEdit(TComponent* AOwner);

    // 0: no limit. Applies to typed input only.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    void Clear() { SetText(""); }

    // After every change of the text (not while loading).
    TNotifyEvent OnChange;

protected:
    // A set-text that changes the text fires OnChange.
    void WndProc(TMessage& Message) override;
    virtual void Change();
    // Appends a typed character (#8 takes the last one back); nothing when read-only or full.
    void TypeChar(char32_t Key) override;

private:
    int FMaxLength = 0;
    bool FReadOnly = false;
    bool FAutoSelect = true;
};

class TEdit : public TCustomEdit {
    VCL_CLASS(TEdit)
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// The lines of a memo: its text joins them with CR LF.
class TMemoLines : public TStringList {
public:
    // Every line followed by CR LF.
    std::string Text() const;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public TCustomEdit {
    VCL_CLASS(TCustomMemo)
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TMemoLines* Lines() { return &FLines; }
    const TMemoLines* Lines() const { return &FLines; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value) { FScrollBars = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }

protected:
    // The lines joined with CR LF (no line break after the last one).
    std::string GetText() const override;
    void WndProc(TMessage& Message) override;
    // CR or LF starts a new line (with WantReturns); MaxLength counts the whole text.
    void TypeChar(char32_t Key) override;

private:
    TMemoLines FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
    VCL_CLASS(TMemo)
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

// --- combo boxes ----------------------------------------------------------------------------------

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TWinControl, public TItemsOwner {
    VCL_CLASS(TCustomComboBox)
    explicit TCustomComboBox(TComponent* AOwner);

    TControlItems* Items() { return &FItems; }
    const TControlItems* Items() const { return &FItems; }
    // -1: none. Setting it from code puts the item's text into the edit part and fires nothing.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value) { FStyle = Value; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value) { FSorted = Value; }

    // After the operator chose an item or typed (not after code writes).
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

    // The operator chooses item Index: on a change, ItemIndex and the text follow, then OnClick,
    // OnSelect and OnChange.
    void OperatorChoose(int Index);

    void ItemInserted(int Index) override;
    void ItemDeleted(int Index) override;
    void ItemsCleared() override;
    void ItemReplaced(int Index) override;
    void Loaded() override;

protected:
    void WndProc(TMessage& Message) override;
    // In the drop-down-list style the text is always the chosen item's.
    void TypeChar(char32_t Key) override;

private:
    TControlItems FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FMaxLength = 0;
    bool FSorted = false;
    int FLoadedItemIndex = -2;
};

class TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox)
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// --- buttons and check boxes ------------------------------------------------------------------------

class TButtonControl : public TWinControl {
    VCL_CLASS(TButtonControl)
    explicit TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

protected:
    // Space presses the button.
    void KeyDown(Word& Key, TShiftState Shift) override;
    virtual void Press() { Click(); }
};

class TButton : public TButtonControl {
    VCL_CLASS(TButton)
    explicit TButton(TComponent* AOwner);

    // Enter on the form presses the default button, Escape the cancel button.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }

    // The form's modal result becomes the button's, then OnClick (or the action).
    void Click() override;

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TLeftRight { taLeft, taRight };

class TCustomCheckBox : public TButtonControl {
    VCL_CLASS(TCustomCheckBox)
    explicit TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {}

    bool Checked() const { return FState == cbChecked; }
    // OnClick only on a change.
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value) { FAlignment = Value; }

    // The operator's click toggles the box (one OnClick).
    void OperatorClick() override;

protected:
    virtual void Toggle();
    void Press() override { Toggle(); }

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TLeftRight FAlignment = taRight;
};

class TCheckBox : public TCustomCheckBox {
    VCL_CLASS(TCheckBox)
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton)
    explicit TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {}

    bool Checked() const { return FChecked; }
    // True unchecks the radio buttons of the same parent; OnClick when it becomes checked.
    void SetChecked(bool Value);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value) { FAlignment = Value; }

    // The operator's click checks the button (nothing when it already is).
    void OperatorClick() override;

protected:
    void Press() override { SetChecked(true); }

private:
    bool FChecked = false;
    TLeftRight FAlignment = taRight;
};

// --- list boxes -----------------------------------------------------------------------------------

class TCustomListBox : public TWinControl, public TItemsOwner {
    VCL_CLASS(TCustomListBox)
    explicit TCustomListBox(TComponent* AOwner);

    TControlItems* Items() { return &FItems; }
    const TControlItems* Items() const { return &FItems; }
    int Count() const { return FItems.Count(); }
    // -1: none; setting it from code fires nothing.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value) { FMultiSelect = Value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value) { FSorted = Value; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value) { FItemHeight = Value; }

    // The operator clicks row Index: it becomes the item index, then OnClick.
    void OperatorSelect(int Index);
    // The operator double-clicks row Index: selected as above, then OnDblClick.
    void OperatorDblClickItem(int Index);

    void ItemInserted(int Index) override;
    void ItemDeleted(int Index) override;
    void ItemsCleared() override;
    void Loaded() override;

protected:
    void WndProc(TMessage& Message) override;
    void CheckItemIndex(int Index) const;

private:
    TControlItems FItems;
    int FItemIndex = -1;
    bool FMultiSelect = false;
    bool FSorted = false;
    int FItemHeight = 13;
    int FLoadedItemIndex = -2;
};

class TListBox : public TCustomListBox {
    VCL_CLASS(TListBox)
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

// --- group boxes ----------------------------------------------------------------------------------

class TCustomGroupBox : public TWinControl {
    VCL_CLASS(TCustomGroupBox)
    explicit TCustomGroupBox(TComponent* AOwner) : TWinControl(AOwner) {}
};

class TGroupBox : public TCustomGroupBox {
    VCL_CLASS(TGroupBox)
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};
