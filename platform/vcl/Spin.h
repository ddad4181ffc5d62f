#pragma once
// The spin edit: an edit of an integer with up and down buttons.

#include "vcl/StdCtrls.h"

class TSpinEdit : public TCustomEdit {
    VCL_CLASS(TSpinEdit)
    explicit TSpinEdit(TComponent* AOwner);

    // The number the text shows: an empty or malformed text reads as MinValue; the result is kept
    // within MinValue..MaxValue unless both are equal (no limits).
    int Value() const;
    void SetValue(int NewValue);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value) { FMinValue = Value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value) { FMaxValue = Value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }

    // The operator clicks the up or down button: the value steps within the limits (OnChange).
    void OperatorClickButton(bool Up);

    void Loaded() override;

protected:
    // Digits and signs only, and only while the editor is enabled.
    void TypeChar(char32_t Key) override;

private:
    int FMinValue = 0;
    int FMaxValue = 0;
    int FIncrement = 1;
    bool FEditorEnabled = true;
    int FLoadedValue = 0;
    bool FValueLoaded = false;
    int CheckValue(int NewValue) const;
};
