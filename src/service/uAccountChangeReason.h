#pragma once
// The picker of account-change reasons: a multi-select dialog over the reasons of the database
// that hands the marked ones back as a TDBItemList keyed by the reason's operation number.

#include "ComUnits/uItemID.h"
#include "FormReposit/uSelectBaseFrm.h"
#include "vcl/DBGrids.h"

#include <memory>
#include <string>

class TOraSession;

class TfmAccountChangeReason : public TSelectBaseFrm {
    VCL_CLASS(TfmAccountChangeReason)
    TfmAccountChangeReason(TComponent* AOwner, TOraSession* ASession, const std::string& AShema, bool AMultiSelect);

    // ID = OPERATION, name = the reason's description as stored.
    std::unique_ptr<TDBItem> GetDBItem() override;
    // Always filled from the marked rows; True (and the list refilled) after OK.
    bool GetList(TDBItemList* AList) override;

    TDBGrid* grdMain() const;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    virtual void OraQuery1CalcFields(TDataSet* DataSet);

private:
    TDBItemList* FShownList = nullptr;
};

// Lets the operator choose reasons; AList (the caller's) shows the earlier choice and, after OK,
// holds the new one. After Cancel it keeps its items.
void SelectAccountChangeReasons(TOraSession* ASession, const std::string& AShema, TDBItemList* AList);
