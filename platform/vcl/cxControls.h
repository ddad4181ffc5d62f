#pragma once
// The two editors of the DevExpress pack the forms use: a check box whose caption lives in its
// Properties, and a group box. Neither is derived from the standard controls.

#include "vcl/StdCtrls.h"

class TcxCheckBoxProperties : public TPersistent {
    VCL_CLASS(TcxCheckBoxProperties)
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    TNotifyEvent OnChange;

private:
    std::string FCaption;
    bool FAllowGrayed = false;
};

class TcxCheckBox : public TWinControl {
    VCL_CLASS(TcxCheckBox)
    explicit TcxCheckBox(TComponent* AOwner);

    TcxCheckBoxProperties* Properties() { return &FProperties; }
    bool Checked() const { return FState == cbChecked; }
    // OnClick (and Properties.OnChange) only on a change, as the standard check box.
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }

    // The operator's click toggles the box.
    void OperatorClick() override;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    TcxCheckBoxProperties FProperties;
    TCheckBoxState FState = cbUnchecked;
    bool FTransparent = false;
    void Toggle();
};

class TcxGroupBox : public TWinControl {
    VCL_CLASS(TcxGroupBox)
    explicit TcxGroupBox(TComponent* AOwner);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }

private:
    bool FTransparent = false;
};
