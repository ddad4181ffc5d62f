/*
 * Gives two button classes behaviour beyond a plain click. Choosing a kind for TBitBtn presets its
 * caption, default and cancel flags and modal result from one table, and its click either closes
 * the parent form or goes on to TButton. TSpeedButton adds a pressed state that buttons with the
 * same parent and group index share by rule: a click goes through SetDown, which releases the
 * others.
 */
#include "vcl/Buttons.h"

#include "vcl/ActnList.h"
#include "vcl/Forms.h"

VCL_ENUM_INFO(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry",
              "bkIgnore", "bkAll")
VCL_ENUM_INFO(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")

VCL_IMPLEMENT_CLASS(TBitBtn, TButton,
                    TClassBuilder<TBitBtn>(m)
                        .Component()
                        .Object("Glyph", &TBitBtn::Glyph)
                        .Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind)
                        .Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout)
                        .Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin)
                        .Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
                        .Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing);)
VCL_IMPLEMENT_CLASS(TSpeedButton, TGraphicControl,
                    TClassBuilder<TSpeedButton>(m)
                        .Component()
                        .Reference("Action", &TControl::Action, &TControl::SetAction)
                        .Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp)
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown)
                        .Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat)
                        .Object("Glyph", &TSpeedButton::Glyph)
                        .Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex)
                        .Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout)
                        .Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs);)

namespace {

struct TKindInfo {
    const char* Caption;
    TModalResult Result;
};

// Indexed by TBitBtnKind, so the rows must keep the order of that enumeration: bkYes has the value
// 4, and row 4 holds "&Yes" with mrYes.
const TKindInfo kKinds[] = {{"", mrNone},       {"OK", mrOk},         {"Cancel", mrCancel}, {"&Help", mrNone},
                            {"&Yes", mrYes},    {"&No", mrNo},        {"&Close", mrNone},   {"Abort", mrAbort},
                            {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll}};

}  // namespace

void TBitBtn::SetKind(TBitBtnKind Value) {
    if (Value == FKind) return;
    FKind = Value;
    // Going back to bkCustom leaves the caption, flags and modal result of the former kind in
    // place.
    if (Value == bkCustom) return;
    SetDefault(Value == bkOK || Value == bkYes);
    SetCancel(Value == bkCancel || Value == bkNo);
    // During loading, a caption that is already set wins over the one in the table.
    if (!Loading() || Caption().empty()) SetCaption(kKinds[Value].Caption);
    SetModalResult(kKinds[Value].Result);
}

void TBitBtn::Click() {
    if (FKind == bkClose) {
        // Without a parent form a bkClose button falls through to the ordinary click.
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            return;
        }
    }
    TButton::Click();
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 23, 22); }

void TSpeedButton::SetDown(bool Value) {
    // A button outside a group can't be pressed.
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    if (!Value && !FAllowAllUp && !Loading()) return;  // the last button of a group stays down
    FDown = Value;
    if (Value && Parent() != nullptr) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
            // FDown is cleared directly because SetDown(false) would refuse when that button's
            // AllowAllUp is off, leaving two buttons down.
            if (b != nullptr && b != this && b->FGroupIndex == FGroupIndex) b->FDown = false;
        }
    }
}

void TSpeedButton::Click() {
    if (FGroupIndex != 0) {
        // With A down in group 1, clicking B presses B and releases A; clicking B again changes
        // nothing unless AllowAllUp is on.
        if (!FDown) SetDown(true);
        else if (FAllowAllUp) SetDown(false);
    }
    TGraphicControl::Click();
}
