/*
 * Lets the operator mark reasons in a modal grid and returns the marked ones in the caller's list.
 * SelectAccountChangeReasons builds the dialog, opens its query and calls GetList, which runs the
 * dialog and then collects the checked rows.
 */
#include "service/uAccountChangeReason.h"

#include "libs/ResourcePack.h"
#include "oracle/Ora.h"
#include "rtl/SysUtils.h"
#include "vcl/Forms.h"

VCL_IMPLEMENT_CLASS(TfmAccountChangeReason, TSelectBaseFrm,
                    TClassBuilder<TfmAccountChangeReason>(m)
                        .Method("FormCreate", &TfmAccountChangeReason::FormCreate)
                        .Method("FormShow", &TfmAccountChangeReason::FormShow)
                        .Method("OraQuery1CalcFields", &TfmAccountChangeReason::OraQuery1CalcFields);)

TfmAccountChangeReason::TfmAccountChangeReason(TComponent* AOwner, TOraSession* ASession, const std::string& AShema,
                                               bool AMultiSelect)
    : TSelectBaseFrm(AOwner, ASession, AShema, AMultiSelect) {}

TDBGrid* TfmAccountChangeReason::grdMain() const { return dynamic_cast<TDBGrid*>(FindComponent("grdMain")); }

void TfmAccountChangeReason::FormCreate(TObject* Sender) {
    TSelectBaseFrm::FormCreate(Sender);
    // GetDBItem takes its ID from the same column, so the key of a row and the ID of its item
    // agree.
    SetKeyFieldName("OPERATION");
}

void TfmAccountChangeReason::FormShow(TObject* Sender) {
    TSelectBaseFrm::FormShow(Sender);
    // The earlier choice is shown marked.
    if (FShownList != nullptr && (FShownList->Count() > 0 || FShownList->All)) CheckListItems(FShownList);
}

std::unique_ptr<TDBItem> TfmAccountChangeReason::GetDBItem() {
    TDataSet* ds = CurrentDataSet();
    return TDBItem::CreateID(ds->FieldByName("OPERATION")->AsInteger(),
                             ds->FieldByName("DISCRIPTION_REASON")->AsString());
}

void TfmAccountChangeReason::OraQuery1CalcFields(TDataSet* DataSet) {
    // For operation 5 the caption becomes "[5] " followed by the translated reason; the stored
    // text itself is not changed.
    std::string reason = ::TranslateAplText(DataSet->FieldByName("DISCRIPTION_REASON")->AsString());
    DataSet->FieldByName("clcDESCRIPTION_REASON_TRANSL")->SetAsString(reason);
    DataSet->FieldByName("clc_caption")
        ->SetAsString("[" + DataSet->FieldByName("OPERATION")->AsString() + "] " + reason);
}

bool TfmAccountChangeReason::GetList(TDBItemList* AList) {
    Assert(AList != nullptr, "TfmAccountChangeReason.GetList: pList=nil");
    TDataSet* ds = CurrentDataSet();
    Assert(ds != nullptr, "TfmAccountChangeReason.GetList: DataSet=nil");
    if (!ds->Active()) ds->Open();
    if (EmptyCheck() && !HasRecords()) {
        ShowNoRecordsInfo();
        return false;
    }
    // FormShow runs during ShowModalOK and reads this pointer to mark the earlier choice. It is
    // cleared on the normal and the exception path, so it never outlives the caller's list.
    FShownList = AList;
    bool ok;
    try {
        ok = ShowModalOK();
    } catch (...) {
        FShownList = nullptr;
        throw;
    }
    FShownList = nullptr;
    if (!ok) return false;
    // The loop moves the cursor through all rows; the grid is held still meanwhile, and both ways
    // out enable it again.
    ds->DisableControls();
    try {
        BeforeFill(ds->RecordCount());
        // The list is emptied only after OK, which is why Cancel keeps the earlier choice. All is
        // worked out last because IsWholeDataSet needs the filled list.
        AList->Clear();
        AList->All = false;
        TField* check = ds->FieldByName(RCheckFld());
        for (ds->First(); !ds->Eof(); ds->Next()) {
            OnFillRecord();
            if (GetCheckFldValue(check)) AppendList(AList);
        }
        AList->All = IsWholeDataSet(AList);
        AfterFill();
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    return true;
}

void SelectAccountChangeReasons(TOraSession* ASession, const std::string& AShema, TDBItemList* AList) {
    Assert(AList != nullptr, "uAccountChangeReason.SelectAccountChangeReasons: AList=nil");
    TOwned<TfmAccountChangeReason> dlg(New<TfmAccountChangeReason>(Application, ASession, AShema, false));
    dlg->SetMultiSelect(true);
    TDataSet* query = dlg->OraQuery1();
    try {
        query->Open();
        dlg->GetList(AList);
    } catch (...) {
        query->Close();
        throw;
    }
    query->Close();
}
