#pragma once
// The check-list box: a list box whose items carry a check state and an enabled flag. Replacing an
// item's text keeps its object, check and enabled state.

#include "vcl/StdCtrls.h"

class TCheckListBox : public TCustomListBox {
    VCL_CLASS(TCheckListBox)
    explicit TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

    // Setting them from code fires nothing. EListError outside the items.
    bool Checked(int Index) const { return State(Index) == cbChecked; }
    void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int Index) const;
    void SetState(int Index, TCheckBoxState Value);
    bool ItemEnabled(int Index) const;
    void SetItemEnabled(int Index, bool Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }

    // After the operator toggled an item's check.
    TNotifyEvent OnClickCheck;
    // The operator toggles the check of item Index (refused for a disabled item): OnClickCheck.
    void OperatorToggleCheck(int Index);

protected:
    virtual void ClickCheck();

private:
    bool FAllowGrayed = false;
};
