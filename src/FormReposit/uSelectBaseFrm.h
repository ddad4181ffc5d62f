#pragma once
// The record picker: a dialog with a grid over a query from which the operator picks one record
// or, in multi-select mode, marks several; the picked records are handed back as a TDBItemList.

#include "ComUnits/uItemID.h"
#include "FormReposit/uDlgBaseForm.h"

class TSelectBaseFrm : public TDlgBaseForm {
    VCL_CLASS(TSelectBaseFrm)
    TSelectBaseFrm(TComponent* AOwner, TOraSession* ASession, const std::string& AShema, bool AMultiSelect);

    void Construct() override;

    // --- virtual operations ---
    // The key field and "NAME".
    virtual void FillFieldList(TStringList* AList);
    // The marking buttons are visible exactly in multi-select mode.
    virtual void SetMultiSelect(bool AValue);
    // A new item for the current record: ID from the key field, the name from "NAME".
    virtual std::unique_ptr<TDBItem> GetDBItem();
    // Goes to the record of the item's ID and, in multi-select mode, toggles its mark.
    virtual void CheckItem(TDBItem* AItem);
    virtual bool ValidateOK();
    virtual void AppendList(TDBItemList* AList);
    virtual void BeforeFill(int /*ACount*/) {}
    virtual void OnFillRecord() {}
    virtual void AfterFill() {}
    virtual bool HasRecords();
    virtual void ShowNoRecords();
    virtual void ShowNotSelected();
    virtual void ShowNoRecordsInfo();
    // The list holds every record of a data set that is not narrowed by a filter.
    virtual bool IsWholeDataSet(TDBItemList* AList);
    // Shows the picker for the list; True (and the list refilled) when it was closed with OK.
    virtual bool GetList(TDBItemList* AList);
    // Not to be called directly: a warning and the cancel result (GetList shows the form).
    int ShowModal() override;

    bool MultiSelect() const { return FMultiSelect; }
    const std::string& KeyFieldName() const { return FKeyFieldName; }
    void SetKeyFieldName(const std::string& Value) { FKeyFieldName = Value; }
    bool EmptyCheck() const { return FEmptyCheck; }
    void SetEmptyCheck(bool Value) { FEmptyCheck = Value; }
    // In multi-select mode: the data set stands on the first marked record (True), or on its first
    // record (False). In single-select mode an error message and False.
    bool HasCheckedRecords();
    void CheckListItems(TDBItemList* AList);

    TDataSource* DataSource1() const;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void actSelectAllExecute(TObject* Sender);
    void actInvertSelectionExecute(TObject* Sender);
    void actRemSelectionExecute(TObject* Sender);

private:
    bool FArgMultiSelect = false;
    bool FMultiSelect = false;
    std::string FKeyFieldName;
    TDBItemList* FList = nullptr;
    bool FEmptyCheck = false;
};
