#pragma once
// The signing-person dialog: who signs the emitent's documents for one client, and whether a
// warrant is used in the accounting documents.

#include "FormReposit/uDlgBaseForm.h"
#include "oracle/Ora.h"
#include "rtl/Variant.h"
#include "vcl/DB.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include <string>

class TfmSetSignPerson : public TDlgBaseForm {
    VCL_CLASS(TfmSetSignPerson)
    TfmSetSignPerson(TComponent* AOwner, TOraSession* ASession, const std::string& AShema, bool ANoCentering,
                     int AMode);

    TRadioGroup* rgSignPerson() const;
    TPanel* pnlWarrant() const;
    TCheckBox* chkWarrantUse() const;
    TOraStoredProc* ospSetSignPerson() const;
    TOraStoredProc* ospWarrantUse() const;
};

// Shows the dialog for the client AIDClient of kind AWho (1 firms, 0 private persons), filled from
// the client's row of ADataSet (fields SIGN_PERSON and WARRANT_USE_VIEW); ADefault is the signing
// person shown when the row has none. On OK both choices are written and the session committed.
// Returns the dialog's modal result.
int EditSignPerson(TOraSession* ASession, const std::string& AShema, int AIDClient, int AWho, TDataSet* ADataSet,
                   const Variant& ADefault);
