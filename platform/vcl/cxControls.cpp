/*
 * Registers the check box and group box with the run time and gives the check box its state
 * changes. Mouse and keyboard input both end in Toggle, which picks the next state and hands it to
 * SetState, the one place where the state is stored and the events are fired.
 */
#include "vcl/cxControls.h"

VCL_IMPLEMENT_CLASS(TcxCheckBoxProperties, TPersistent,
                    TClassBuilder<TcxCheckBoxProperties>(m)
                        .Property("AllowGrayed", &TcxCheckBoxProperties::AllowGrayed, &TcxCheckBoxProperties::SetAllowGrayed)
                        .Property("Caption", &TcxCheckBoxProperties::Caption, &TcxCheckBoxProperties::SetCaption)
                        .Event("OnChange", &TcxCheckBoxProperties::OnChange);)
VCL_IMPLEMENT_CLASS(TcxCheckBox, TWinControl,
                    TClassBuilder<TcxCheckBox>(m)
                        .Component()
                        .Property("Checked", &TcxCheckBox::Checked, &TcxCheckBox::SetChecked)
                        .Object("Properties", &TcxCheckBox::Properties)
                        .Property("State", &TcxCheckBox::State, &TcxCheckBox::SetState)
                        .Property("Transparent", &TcxCheckBox::Transparent, &TcxCheckBox::SetTransparent);)
VCL_IMPLEMENT_CLASS(TcxGroupBox, TWinControl,
                    TClassBuilder<TcxGroupBox>(m)
                        .Component()
                        .Property("Caption", &TControl::Caption, &TControl::SetCaption)
                        .Property("Transparent", &TcxGroupBox::Transparent, &TcxGroupBox::SetTransparent);)

TcxCheckBox::TcxCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

void TcxCheckBox::SetState(TCheckBoxState Value) {
    // Setting the state it already has fires nothing, so a handler may set the same value again
    // without looping.
    if (Value == FState) return;
    FState = Value;
    // The new state is stored before this test, so it holds even when the events are held back.
    if (!CanFire()) return;
    if (FProperties.OnChange) FProperties.OnChange(this);
    Click();
}

void TcxCheckBox::Toggle() {
    switch (FState) {
        // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it the
        // grayed step is left out.
        case cbUnchecked: SetState(FProperties.AllowGrayed() ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TcxCheckBox::OperatorClick() {
    CheckOperable();
    Toggle();
}

void TcxCheckBox::KeyDown(Word& Key, TShiftState Shift) {
    // Key is passed by reference, so the inherited call may change it before the space test.
    TWinControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE && Shift.Empty()) Toggle();
}

TcxGroupBox::TcxGroupBox(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 105); }
