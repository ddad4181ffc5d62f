/*
 * Keeps each item's check state and disabled flag packed in the state word that the list's Items
 * store for it. The accessors change one part and preserve the other, while the operator's toggle
 * goes through them and then raises OnClickCheck.
 */
#include "vcl/CheckLst.h"

#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TCheckListBox, TCustomListBox,
                    TClassBuilder<TCheckListBox>(m)
                        .Component()
                        .Property("AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed)
                        .Event("OnClickCheck", &TCheckListBox::OnClickCheck);)

namespace {
// Bits of an item's state: the check state, and a flag for a disabled item.
constexpr uint32_t kStateMask = 0x3;
// A disabled item with check value 1 has state 5: 5 & 3 gives the check, 5 & 4 the flag.
constexpr uint32_t kDisabled = 0x4;
}  // namespace

TCheckBoxState TCheckListBox::State(int Index) const {
    CheckItemIndex(Index);
    return static_cast<TCheckBoxState>(Items()->ItemState(Index) & kStateMask);
}

void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
    CheckItemIndex(Index);
    uint32_t s = Items()->ItemState(Index);
    Items()->SetItemState(Index, (s & ~kStateMask) | static_cast<uint32_t>(Value));
}

bool TCheckListBox::ItemEnabled(int Index) const {
    CheckItemIndex(Index);
    return (Items()->ItemState(Index) & kDisabled) == 0;
}

void TCheckListBox::SetItemEnabled(int Index, bool Value) {
    CheckItemIndex(Index);
    uint32_t s = Items()->ItemState(Index);
    Items()->SetItemState(Index, Value ? (s & ~kDisabled) : (s | kDisabled));
}

void TCheckListBox::ClickCheck() {
    if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::OperatorToggleCheck(int Index) {
    CheckOperable();
    CheckItemIndex(Index);
    if (!ItemEnabled(Index))
        throw EInvalidOperation("Item " + IntToStr(Index) + " of '" + Name() + "' cannot be operated: it is disabled");
    // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it, an item
    // grayed from code still moves on to checked.
    switch (State(Index)) {
        case cbUnchecked: SetState(Index, FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(Index, cbUnchecked); break;
        case cbGrayed: SetState(Index, cbChecked); break;
    }
    // The new state is already stored when the handler runs.
    ClickCheck();
}
