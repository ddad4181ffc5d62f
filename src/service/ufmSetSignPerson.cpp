/*
 * Edits a client's signing person and warrant flag in a modal dialog and stores both through two
 * stored procedures. EditSignPerson loads the controls from the dataset's current row, and only
 * after OK executes both procedures and commits once on the dialog's session. Controls and
 * procedures are found on the form by name, so the names here must match the form's.
 */
#include "service/ufmSetSignPerson.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "rtl/SysUtils.h"
#include "vcl/Forms.h"

VCL_IMPLEMENT_CLASS(TfmSetSignPerson, TDlgBaseForm)

TfmSetSignPerson::TfmSetSignPerson(TComponent* AOwner, TOraSession* ASession, const std::string& AShema,
                                   bool ANoCentering, int AMode)
    : TDlgBaseForm(AOwner, ASession, AShema, ANoCentering, AMode) {}

namespace {

template <class T>
T* Named(const TComponent* Root, const char* Name) {
    // The cast yields null both for a missing name and for a component of another class, so the
    // assertion below covers both.
    T* c = dynamic_cast<T*>(Root->FindComponent(Name));
    Assert(c != nullptr, std::string("TfmSetSignPerson: component ") + Name + " not found");
    return c;
}

}  // namespace

TRadioGroup* TfmSetSignPerson::rgSignPerson() const { return Named<TRadioGroup>(this, "rgSignPerson"); }
TPanel* TfmSetSignPerson::pnlWarrant() const { return Named<TPanel>(this, "pnlWarrant"); }
TCheckBox* TfmSetSignPerson::chkWarrantUse() const { return Named<TCheckBox>(this, "chkWarrantUse"); }
TOraStoredProc* TfmSetSignPerson::ospSetSignPerson() const { return Named<TOraStoredProc>(this, "ospSetSignPerson"); }
TOraStoredProc* TfmSetSignPerson::ospWarrantUse() const { return Named<TOraStoredProc>(this, "ospWarrantUse"); }

int EditSignPerson(TOraSession* ASession, const std::string& AShema, int AIDClient, int AWho, TDataSet* ADataSet,
                   const Variant& ADefault) {
    Assert(ASession != nullptr, "ufmSetSignPerson.EditSignPerson: ASession = nil");
    Assert(ADataSet != nullptr, "ufmSetSignPerson.EditSignPerson: ADataSet = nil");
    TOwned<TfmSetSignPerson> dlg(New<TfmSetSignPerson>(Application, ASession, AShema, false, 0));
    dlg->SetCaption(::TranslateAplText(rstrSetExtParams));

    TField* signPerson = ADataSet->FieldByName("SIGN_PERSON");
    // The item index is itself the stored code, so reordering the radio items would change the
    // meaning of saved rows.
    dlg->rgSignPerson()->SetItemIndex(signPerson->IsNull() ? ADefault.AsInteger() : signPerson->AsInteger());
    // The row holds a display text, not a flag, so it is compared without regard to case with the
    // translated word for yes.
    dlg->chkWarrantUse()->SetChecked(AnsiUpperCase(ADataSet->FieldByName("WARRANT_USE_VIEW")->AsString()) ==
                                     AnsiUpperCase(::TranslateAplText(rstrYes)));

    int result = dlg->ShowModal();
    if (result != mrOk) return result;

    TOraStoredProc* sign = dlg->ospSetSignPerson();
    sign->ParamByName("P_ID_CLIENT")->SetAsInteger(AIDClient);
    sign->ParamByName("P_WHO")->SetAsInteger(AWho);
    sign->ParamByName("P_SIGN_PERSON")->SetAsInteger(dlg->rgSignPerson()->ItemIndex());
    sign->ExecProc();
    TOraStoredProc* warrant = dlg->ospWarrantUse();
    warrant->ParamByName("P_ID_CLIENT")->SetAsInteger(AIDClient);
    warrant->ParamByName("P_WHO")->SetAsInteger(AWho);
    warrant->ParamByName("P_WARRANT_USE")->SetAsInteger(dlg->chkWarrantUse()->Checked() ? 1 : 0);
    warrant->ExecProc();
    dlg->GetSession()->Commit();
    return result;
}
