/*
 * Registers the panel, bevel, splitter and radio group classes and implements the radio group's
 * behaviour. A group keeps its item strings, one child button per item and the item index in step.
 * A change of the strings arrives through the list's callback and rebuilds the buttons; a checked
 * button reports back through its click, which moves the index and runs the group's own click. A
 * flag shuts out those reports during a rebuild. While the group loads, strings and index are only
 * stored, and Loaded then brings them together.
 */
#include "vcl/ExtCtrls.h"

#include "rtl/SysUtils.h"

#include <algorithm>

VCL_ENUM_INFO(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace")
VCL_ENUM_INFO(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer")
VCL_ENUM_INFO(TBevelStyle, "bsLowered", "bsRaised")

namespace {
TStringList* RadioItems(TCustomRadioGroup& g) { return g.Items(); }
}  // namespace

VCL_IMPLEMENT_CLASS(TCustomPanel, TCustomControl,
                    TClassBuilder<TCustomPanel>(m)
                        .Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
                        .Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
                        .Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
                        .Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
                        .Property("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle)
                        .Property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth)
                        .Property("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint);)
VCL_IMPLEMENT_CLASS(TPanel, TCustomPanel,
                    TClassBuilder<TPanel>(m).Component().Property("Caption", &TControl::Caption, &TControl::SetCaption);)
VCL_IMPLEMENT_CLASS(TBevel, TGraphicControl,
                    TClassBuilder<TBevel>(m)
                        .Component()
                        .Property("Shape", &TBevel::Shape, &TBevel::SetShape)
                        .Property("Style", &TBevel::Style, &TBevel::SetStyle);)
VCL_IMPLEMENT_CLASS(TSplitter, TGraphicControl,
                    TClassBuilder<TSplitter>(m)
                        .Component()
                        .Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled)
                        .Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize);)
VCL_IMPLEMENT_CLASS(TGroupButton, TRadioButton)
VCL_IMPLEMENT_CLASS(TCustomRadioGroup, TCustomGroupBox,
                    TClassBuilder<TCustomRadioGroup>(m)
                        .Property("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns)
                        .Property("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex);
                    m.Props.push_back([] {
                        TPropInfo p;
                        p.Name = "Items";
                        p.Kind = TPropKind::pkStrings;
                        // The cast is unchecked, so this getter needs a TCustomRadioGroup or a
                        // descendant. It hands out the group's own list, so edits made through it
                        // rebuild the buttons.
                        p.GetStrings = [](TPersistent& o) { return RadioItems(static_cast<TCustomRadioGroup&>(o)); };
                        return p;
                    }());)
VCL_IMPLEMENT_CLASS(TRadioGroup, TCustomRadioGroup,
                    TClassBuilder<TRadioGroup>(m).Component().Property("Caption", &TControl::Caption, &TControl::SetCaption);)

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 185, 41); }

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 50, 50); }

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
}

// --- radio groups ---

void TGroupButton::Click() {
    // The group hears of the click first, so ItemIndex is already up to date when the inherited
    // click runs. Checked() drops the click of a button that is being unchecked.
    if (auto* g = dynamic_cast<TCustomRadioGroup*>(Parent()); g != nullptr && !g->FUpdating && Checked())
        g->ButtonClicked(this);
    TRadioButton::Click();
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomGroupBox(AOwner) {
    SetBounds(0, 0, 185, 105);
    // Cuts the index without a click of the group: with three items and index 2, deleting one
    // gives index 1, and clearing the list gives -1.
    FItems.OnChange = [this](TStringList&) {
        if (Loading() || IsDestroying()) return;
        if (FItemIndex >= FItems.Count()) FItemIndex = FItems.Count() - 1;
        UpdateButtons();
    };
}

// The callback captures this, so it is detached before the members and bases go.
TCustomRadioGroup::~TCustomRadioGroup() { FItems.OnChange = nullptr; }

TGroupButton* TCustomRadioGroup::Buttons(int Index) const {
    if (Index < 0 || Index >= ButtonCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FButtons[static_cast<size_t>(Index)];
}

void TCustomRadioGroup::UpdateButtons() {
    FUpdating = true;
    try {
        while (ButtonCount() > FItems.Count()) {
            TGroupButton* b = FButtons.back();
            // The pointer leaves the vector before the button is freed, so code that runs during
            // Free finds no dangling entry.
            FButtons.pop_back();
            b->Free();
        }
        while (ButtonCount() < FItems.Count()) {
            auto* b = New<TGroupButton>(this);
            b->SetParent(this);
            FButtons.push_back(b);
        }
        for (int i = 0; i < ButtonCount(); ++i) {
            TGroupButton* b = FButtons[static_cast<size_t>(i)];
            b->SetCaption(FItems[i]);
            b->SetEnabled(Enabled());
            b->SetChecked(i == FItemIndex);
        }
        ArrangeButtons();
    } catch (...) {
        // If the flag stayed set after an exception, the group would ignore its buttons' clicks
        // from then on.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

void TCustomRadioGroup::ArrangeButtons() {
    if (FButtons.empty()) return;
    int cols = std::max(1, FColumns);
    // Rounds up, and the buttons fill each column from top to bottom. Seven items in three columns
    // give (7 + 2) / 3 = 3 rows, so item 4 lands in column 1, row 1; at the initial size of 185 x
    // 105 that is x = 8 + 58 = 66, y = 16 + 28 = 44.
    int rows = (ButtonCount() + cols - 1) / cols;
    int colWidth = std::max(1, (Width() - 10) / cols);
    int rowHeight = std::max(1, (Height() - 20) / std::max(1, rows));
    for (int i = 0; i < ButtonCount(); ++i) {
        int col = i / rows, row = i % rows;
        FButtons[static_cast<size_t>(i)]->SetBounds(8 + col * colWidth, 16 + row * rowHeight, colWidth - 4, 17);
    }
}

void TCustomRadioGroup::SizeChanged(int DeltaWidth, int DeltaHeight) {
    ArrangeButtons();
    TCustomGroupBox::SizeChanged(DeltaWidth, DeltaHeight);
}

void TCustomRadioGroup::SetColumns(int Value) {
    Value = std::clamp(Value, 1, 16);
    if (Value == FColumns) return;
    FColumns = Value;
    ArrangeButtons();
}

void TCustomRadioGroup::SetItemIndex(int Value) {
    if (Loading()) {
        // The buttons may not exist yet, so the value is kept unchecked until Loaded cuts it to
        // the range.
        FItemIndex = Value;
        return;
    }
    // An index out of range is cut, not refused: 5 with three buttons selects 2. Without buttons
    // both bounds are -1.
    Value = std::clamp(Value, -1, ButtonCount() - 1);
    if (Value == FItemIndex) return;
    if (FItemIndex >= 0 && FItemIndex < ButtonCount()) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
    // Stored before the new button is checked, so ButtonClicked finds the same index and only adds
    // the group's click. With -1 no button is checked and the group's click does not run.
    FItemIndex = Value;
    // Checking the button fires its click, and through it the group's.
    if (Value >= 0) FButtons[static_cast<size_t>(Value)]->SetChecked(true);
}

void TCustomRadioGroup::ButtonClicked(TGroupButton* Button) {
    auto it = std::find(FButtons.begin(), FButtons.end(), Button);
    if (it == FButtons.end()) return;
    FItemIndex = static_cast<int>(it - FButtons.begin());
    // CanFire() holds back only the click; the index has already moved.
    if (CanFire()) Click();
}

void TCustomRadioGroup::OperatorChoose(int Index) {
    CheckOperable();
    if (Index < 0 || Index >= ButtonCount())
        throw EInvalidOperation("Radio group '" + Name() + "' has no item " + IntToStr(Index));
    // Unlike SetItemIndex, a bad index raises here. The index itself is left to the button's
    // click.
    FButtons[static_cast<size_t>(Index)]->OperatorClick();
}

void TCustomRadioGroup::EnabledChanged() {
    TCustomGroupBox::EnabledChanged();
    for (TGroupButton* b : FButtons) b->SetEnabled(Enabled());
}

void TCustomRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    // Index 7 with three items becomes 2, and -5 becomes -1. The rebuild then checks the button
    // under the updating flag, so a loaded selection does not click the group.
    if (FItemIndex >= FItems.Count()) FItemIndex = FItems.Count() - 1;
    if (FItemIndex < -1) FItemIndex = -1;
    UpdateButtons();
}
