/*
 * Moves through and edits a data set on behalf of a row of buttons. ButtonEnabled derives from the
 * data set's state what each button may do, and BtnClick carries the operation out.
 * OperatorClickButton puts the visibility and enabled checks in front of BtnClick, which does not
 * make them itself. The data source is not owned: free notifications clear the pointer when the
 * source goes away first.
 */
#include "vcl/DBCtrls.h"

#include "rtl/SysUtils.h"

VCL_ENUM_INFO(TNavigateBtn, "nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit", "nbPost",
              "nbCancel", "nbRefresh")

namespace {
TStringList* NavigatorHints(TDBNavigator& n) { return n.Hints(); }
}  // namespace

VCL_IMPLEMENT_CLASS(TDBNavigator, TCustomPanel,
                    TClassBuilder<TDBNavigator>(m)
                        .Component()
                        .Property("ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete)
                        .Reference("DataSource", &TDBNavigator::DataSource, &TDBNavigator::SetDataSource)
                        .Property("Flat", &TDBNavigator::Flat, &TDBNavigator::SetFlat)
                        .Property("VisibleButtons", &TDBNavigator::VisibleButtons, &TDBNavigator::SetVisibleButtons)
                        .Event("BeforeAction", &TDBNavigator::BeforeAction)
                        .Event("OnClick", &TDBNavigator::OnClick);
                    m.Props.push_back([] {
                        // Registered by hand as a string list with a getter only: the navigator
                        // owns the list, so its contents are changed in place and it is never
                        // replaced.
                        TPropInfo p;
                        p.Name = "Hints";
                        p.Kind = TPropKind::pkStrings;
                        p.GetStrings = [](TPersistent& o) { return NavigatorHints(static_cast<TDBNavigator&>(o)); };
                        return p;
                    }());)

TDBNavigator::TDBNavigator(TComponent* AOwner) : TCustomPanel(AOwner) {
    SetBounds(0, 0, 240, 25);
    SetBevelOuter(bvNone);
}

TDBNavigator::~TDBNavigator() = default;

// The free notification moves along with the pointer, so a source that was let go no longer
// reports to this navigator.
void TDBNavigator::SetDataSource(TDataSource* Value) {
    if (Value == FDataSource) return;
    if (FDataSource != nullptr) FDataSource->RemoveFreeNotification(this);
    FDataSource = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

// Without this, the pointer would dangle after the data source is freed.
void TDBNavigator::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomPanel::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FDataSource) FDataSource = nullptr;
}

// With no active data set or a disabled source, every button is off. On an empty, modifiable data
// set Insert is on but Delete is off.
bool TDBNavigator::ButtonEnabled(TNavigateBtn Button) const {
    TDataSet* ds = FDataSource != nullptr ? FDataSource->DataSet() : nullptr;
    if (ds == nullptr || !ds->Active() || !FDataSource->Enabled()) return false;
    bool editing = ds->State() == dsEdit || ds->State() == dsInsert;
    bool canModify = ds->CanModify();
    switch (Button) {
        case nbFirst:
        case nbPrior: return !ds->Bof();
        case nbNext:
        case nbLast: return !ds->Eof();
        case nbInsert: return canModify;
        case nbDelete: return canModify && !ds->IsEmpty();
        case nbEdit: return canModify && !editing;
        case nbPost:
        case nbCancel: return canModify && editing;
        case nbRefresh: return !editing;
    }
    return false;
}

// Without an active data set the operation and BeforeAction are skipped, yet OnClick still fires.
// An exception from BeforeAction or from the operation keeps OnClick from firing.
void TDBNavigator::BtnClick(TNavigateBtn Button) {
    TDataSet* ds = FDataSource != nullptr ? FDataSource->DataSet() : nullptr;
    if (ds != nullptr && ds->Active()) {
        if (BeforeAction) BeforeAction(this, Button);
        switch (Button) {
            case nbFirst: ds->First(); break;
            case nbPrior: ds->Prior(); break;
            case nbNext: ds->Next(); break;
            case nbLast: ds->Last(); break;
            case nbInsert: ds->Insert(); break;
            case nbEdit: ds->Edit(); break;
            case nbPost: ds->Post(); break;
            case nbCancel: ds->Cancel(); break;
            case nbRefresh: ds->Refresh(); break;
            case nbDelete:
                // The question is put only when ConfirmDelete is set, and only a Cancel answer
                // stops the delete.
                if (!FConfirmDelete ||
                    MessageBox(Handle(), "Delete record?", "Confirm", MB_OKCANCEL | MB_ICONQUESTION) != IDCANCEL)
                    ds->Delete();
                break;
        }
    }
    if (OnClick) OnClick(this, Button);
}

// Raises EInvalidOperation instead of ignoring the click, so a caller learns that the button was
// hidden or disabled.
void TDBNavigator::OperatorClickButton(TNavigateBtn Button) {
    CheckOperable();
    if (!FVisibleButtons.Contains(Button) || !ButtonEnabled(Button))
        throw EInvalidOperation("Button " + GetEnumName(Button) + " of '" + Name() + "' cannot be operated");
    BtnClick(Button);
}
