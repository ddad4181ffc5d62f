/*
 * Keeps an integer in the edit's text rather than in a field: reads parse and clamp the text,
 * writes clamp and format the number. A value set during loading is held back until Loaded, when
 * the limits are known.
 */
#include "vcl/Spin.h"

#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TSpinEdit, TCustomEdit,
                    TClassBuilder<TSpinEdit>(m)
                        .Component()
                        .Property("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled)
                        .Property("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement)
                        .Property("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue)
                        .Property("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue)
                        .Property("Value", &TSpinEdit::Value, &TSpinEdit::SetValue);)

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) { SetText("0"); }

// Equal limits, such as 0 and 0, switch clamping off.
int TSpinEdit::CheckValue(int NewValue) const {
    if (FMaxValue != FMinValue) {
        if (NewValue < FMinValue) return FMinValue;
        if (NewValue > FMaxValue) return FMaxValue;
    }
    return NewValue;
}

int TSpinEdit::Value() const {
    int v = 0;
    // Unparsable text counts as FMinValue; with limits 1 to 10, "50" reads as 10 but stays
    // displayed.
    if (!TryStrToInt(Trim(Text()), v)) v = FMinValue;
    return CheckValue(v);
}

void TSpinEdit::SetValue(int NewValue) {
    if (Loading()) {
        // The limits may follow in the resource.
        FLoadedValue = NewValue;
        FValueLoaded = true;
        return;
    }
    SetText(IntToStr(CheckValue(NewValue)));
}

void TSpinEdit::Loaded() {
    // Must run first: while Loading() is true, SetValue would only store the value again.
    TCustomEdit::Loaded();
    if (FValueLoaded) {
        FValueLoaded = false;
        SetValue(FLoadedValue);
    }
}

void TSpinEdit::OperatorClickButton(bool Up) {
    CheckOperable();
    if (ReadOnly()) return;
    // Summed in 64 bits so a step up from 2147483647 reaches the clamp instead of overflowing.
    int64_t next = static_cast<int64_t>(Value()) + (Up ? FIncrement : -FIncrement);
    if (next > INT32_MAX) next = INT32_MAX;
    if (next < INT32_MIN) next = INT32_MIN;
    SetValue(static_cast<int>(next));
}

void TSpinEdit::TypeChar(char32_t Key) {
    if (!FEditorEnabled) return;
    // Checks single characters (8 is backspace), so "1-2" can still be typed.
    if (Key != 8 && Key != '-' && Key != '+' && (Key < '0' || Key > '9')) return;
    TCustomEdit::TypeChar(Key);
}
