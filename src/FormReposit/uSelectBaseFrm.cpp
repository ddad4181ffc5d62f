/*
 * Runs a modal picker and turns the operator's choice into a list of items. GetList opens the data
 * set, shows the dialog and refills the caller's list after OK. It shares that list with FormShow
 * through FList, so that earlier choices are marked again when the dialog appears. FormCloseQuery
 * keeps the dialog open until ValidateOK accepts the choice. Single-select mode takes the record
 * under the cursor, while multi-select mode scans the data set for marks.
 */
#include "FormReposit/uSelectBaseFrm.h"

#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "vcl/DBGrids.h"

VCL_IMPLEMENT_CLASS(TSelectBaseFrm, TDlgBaseForm,
                    TClassBuilder<TSelectBaseFrm>(m)
                        .Method("actSelectAllExecute", &TSelectBaseFrm::actSelectAllExecute)
                        .Method("actInvertSelectionExecute", &TSelectBaseFrm::actInvertSelectionExecute)
                        .Method("actRemSelectionExecute", &TSelectBaseFrm::actRemSelectionExecute);)

TSelectBaseFrm::TSelectBaseFrm(TComponent* AOwner, TOraSession* ASession, const std::string& AShema, bool AMultiSelect)
    : TDlgBaseForm(AOwner, ASession, AShema, false, 0), FArgMultiSelect(AMultiSelect) {}

void TSelectBaseFrm::Construct() {
    TDlgBaseForm::Construct();
    // The mode waits in FArgMultiSelect until the inherited construction is over, because
    // SetMultiSelect looks up the form's buttons by name.
    SetMultiSelect(FArgMultiSelect);
}

TDataSource* TSelectBaseFrm::DataSource1() const { return dynamic_cast<TDataSource*>(FindComponent("DataSource1")); }

void TSelectBaseFrm::FillFieldList(TStringList* AList) {
    AList->Clear();
    AList->Add(FKeyFieldName);
    AList->Add("NAME");
}

void TSelectBaseFrm::SetMultiSelect(bool AValue) {
    FMultiSelect = AValue;
    // A button the form does not have is passed over, so a descendant may leave some out.
    for (const char* name : {"btnCheckAll", "btnUnCheckAll", "btnInvCheck", "btnSeparator"})
        if (auto* c = dynamic_cast<TControl*>(FindComponent(name))) c->SetVisible(AValue);
}

std::unique_ptr<TDBItem> TSelectBaseFrm::GetDBItem() {
    TDataSet* ds = CurrentDataSet();
    return TDBItem::CreateID(ds->FieldByName(FKeyFieldName)->AsInteger(), ds->FieldByName("NAME")->AsString());
}

void TSelectBaseFrm::CheckItem(TDBItem* AItem) {
    TDataSet* ds = CurrentDataSet();
    if (AItem == nullptr || ds == nullptr) return;
    // In single-select mode only the cursor moves; no mark is touched.
    if (ds->Locate(FKeyFieldName, Variant(AItem->GetID()), {loPartialKey}) && FMultiSelect) SetRCheck(ds);
}

bool TSelectBaseFrm::HasRecords() {
    TDataSet* ds = CurrentDataSet();
    return ds != nullptr && ds->Active() && ds->RecordCount() > 0;
}

void TSelectBaseFrm::ShowNoRecords() { ShowReportError(::TranslateAplText(rstrNoRecords)); }
void TSelectBaseFrm::ShowNotSelected() { ShowReportError(::TranslateAplText(rstr_msg_NotSelectedRecords)); }
void TSelectBaseFrm::ShowNoRecordsInfo() { ShowKindMsg(::TranslateAplText(rstrNoRecords), 2); }

bool TSelectBaseFrm::ValidateOK() {
    // Tested before the marks, so an empty data set gives one message and not two.
    if (!HasRecords()) {
        ShowNoRecords();
        return false;
    }
    // In single-select mode having records is enough, since the current one is the choice.
    if (FMultiSelect && !HasCheckedRecords()) {
        ShowNotSelected();
        return false;
    }
    return true;
}

void TSelectBaseFrm::AppendList(TDBItemList* AList) {
    std::unique_ptr<TDBItem> item = GetDBItem();
    Assert(item != nullptr, "TSelectBaseFrm.AppendList: GetDBItem returned nil");
    // The list takes over ownership of the item.
    AList->Add(std::move(item));
}

bool TSelectBaseFrm::IsWholeDataSet(TDBItemList* AList) {
    TDataSet* ds = CurrentDataSet();
    // With 12 records and 12 items the list counts as whole only if no filter is in force, because
    // the record count of a narrowed set says nothing about the rest.
    if (ds == nullptr || AList->Count() != ds->RecordCount()) return false;
    if (auto* q = dynamic_cast<TCustomOraQuery*>(ds); q != nullptr && !q->FilterSQL().empty()) return false;
    // A filter text that is not switched on narrows nothing and does not count.
    if (ds->Filtered() && !ds->Filter().empty()) return false;
    return true;
}

bool TSelectBaseFrm::HasCheckedRecords() {
    if (!FMultiSelect) {
        ShowReportError(::TranslateAplText(rstr_msg_NotInMultiSelectMode) + "!!");
        return false;
    }
    TDataSet* ds = CurrentDataSet();
    if (ds == nullptr || !ds->Active()) return false;
    TField* check = ds->FieldByName(RCheckFld());
    // Keeps the grid from following the scan. Each way out below must enable the controls again,
    // or the grid would stay frozen.
    ds->DisableControls();
    bool found = false;
    try {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (GetCheckFldValue(check)) {
                found = true;
                // Leaving the loop here keeps the cursor on the marked record.
                break;
            }
        // The scan has run to the end of the data, so the cursor is brought back to the top.
        if (!found) ds->First();
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    return found;
}

void TSelectBaseFrm::CheckListItems(TDBItemList* AList) {
    TDataSet* ds = CurrentDataSet();
    TField* check = ds != nullptr ? ds->FindField(RCheckFld()) : nullptr;
    // Marks can be written only to a real data field; without one, or with a calculated one, the
    // list is not shown as marks.
    if (check == nullptr || check->FieldKind() != fkData) return;
    if (AList->All) {
        CheckAllRecords(ds, false);
        return;
    }
    if (!FMultiSelect) return;
    // Old marks are cleared first, so that the marks come from the list alone.
    UncheckAllRecords(ds, false);
    // Going backwards leaves the cursor on the first item's record: three items are visited as 2,
    // 1, 0.
    for (int i = AList->Count() - 1; i >= 0; --i) CheckItem(AList->Items(i));
}

int TSelectBaseFrm::ShowModal() {
    ShowMsg("Не вызызвайте эту функцию вручную!!\rВызывается в GetList", "TSelectBaseFrm.ShowModal", 0);
    return mrCancel;
}

bool TSelectBaseFrm::GetList(TDBItemList* AList) {
    Assert(AList != nullptr, "TSelectBaseFrm.GetList: pList=nil");
    // Must be set before the dialog is shown, because FormShow reads it to restore the marks.
    FList = AList;
    TDataSet* ds = CurrentDataSet();
    if (ds != nullptr && !ds->Active()) ds->Open();
    // With the empty check on, the operator gets a notice instead of an empty dialog, and the
    // caller's list is left alone.
    if (FEmptyCheck && !HasRecords()) {
        ShowNoRecordsInfo();
        return false;
    }
    // The qualified call goes past this class's own ShowModal, which only warns and cancels. The
    // list is cleared after OK only, so cancelling keeps the caller's items.
    if (TCustomForm::ShowModal() != mrOk) return false;
    AList->Clear();
    AList->All = false;
    // A single choice skips the scan, and with it the BeforeFill, OnFillRecord and AfterFill
    // hooks.
    if (!FMultiSelect) {
        AppendList(AList);
        return true;
    }
    ds->DisableControls();
    try {
        int count = ds->RecordCount();
        BeforeFill(count);
        TField* check = ds->FieldByName(RCheckFld());
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Runs for unmarked records too, so its calls add up to the records visited, not to
            // the items added.
            OnFillRecord();
            if (GetCheckFldValue(check)) AppendList(AList);
        }
        // Needs the filled list, as it compares counts: 5 marks in 5 unfiltered records set All, 4
        // do not. AfterFill then sees the final value.
        AList->All = IsWholeDataSet(AList);
        AfterFill();
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    return true;
}

void TSelectBaseFrm::FormCreate(TObject* Sender) {
    TDlgBaseForm::FormCreate(Sender);
    FEmptyCheck = true;
    // A key name that is already set stays; "ID" is only the default.
    if (FKeyFieldName.empty()) FKeyFieldName = "ID";
}

void TSelectBaseFrm::FormShow(TObject* Sender) {
    TDlgBaseForm::FormShow(Sender);
    // An empty list still matters when All is set, since All stands for the records without naming
    // them.
    if (FList != nullptr && (FList->Count() > 0 || FList->All)) CheckListItems(FList);
    if (FMultiSelect) return;
    // Marks have no use in single-select mode, so their column is hidden in each data set the form
    // owns.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* ds = dynamic_cast<TDataSet*>(Components(i)))
            if (TField* f = ds->FindField(RCheckFld())) f->SetVisible(false);
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* grid = dynamic_cast<TDBGrid*>(Components(i));
        if (grid == nullptr || grid->DataSet() != CurrentDataSet()) continue;
        TDBGridOptions options = grid->Options();
        // Keeps the chosen row highlighted when the focus leaves the grid, for example for the OK
        // button.
        grid->SetOptions(options.Include(dgAlwaysShowSelection));
        // A double-click handler the grid already has is kept. Otherwise a double click means OK,
        // but not on an empty grid.
        if (!grid->OnDblClick)
            grid->OnDblClick = [this](TObject*) {
                if (HasRecords()) SetModalResult(mrOk);
            };
    }
}

void TSelectBaseFrm::FormCloseQuery(TObject* Sender, bool& CanClose) {
    TDlgBaseForm::FormCloseQuery(Sender, CanClose);
    // Only OK is validated; cancelling needs no choice, and a refusal by the base handler stands
    // without a further message.
    if (CanClose && ModalResult() == mrOk) CanClose = ValidateOK();
}

void TSelectBaseFrm::actSelectAllExecute(TObject*) { CheckAllInGrid(GetCurrentGrid()); }
void TSelectBaseFrm::actInvertSelectionExecute(TObject*) { InvertChecksInGrid(GetCurrentGrid()); }
void TSelectBaseFrm::actRemSelectionExecute(TObject*) { UncheckAllInGrid(GetCurrentGrid()); }
