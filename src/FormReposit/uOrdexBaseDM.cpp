/*
 * Gives report data modules a fixed life cycle and a shared progress window. Construct reads the
 * resources, sets the defaults, builds the registry and then calls Init; BeforeDestruction calls
 * Done. The progress methods share FIProgress, which ShowProgress opens and HideProgress releases,
 * and UseProgress switches them off together.
 */
#include "FormReposit/uOrdexBaseDM.h"

#include "ComUnits/uComFunctions.h"
#include "libs/Ucomresources.h"

VCL_IMPLEMENT_CLASS(TOrdexBaseDM, TDataModule)

TOrdexBaseDM::TOrdexBaseDM(TComponent* AOwner) : TDataModule(AOwner) {}

TOrdexBaseDM::~TOrdexBaseDM() { FIProgress.reset(); }

void TOrdexBaseDM::Construct() {
    // the resources of all levels; with OldCreateOrder the creation handler runs in here
    TDataModule::Construct();
    // Loaded sets this flag while the inherited construction runs. Stopping here gives one clear
    // error instead of failed component lookups later.
    if (!FResourceRead) throw EComponentError(ClassName() + ": no form resource of the module was read");
    // These defaults overwrite what a creation handler run by the inherited construction has set;
    // a descendant can change them in Init, which comes after.
    Quiet = false;
    UseProgress = true;
    FComponentRegistry = std::make_unique<TScrollComponentList>(this);
    Init();
}

void TOrdexBaseDM::Loaded() {
    TDataModule::Loaded();
    FResourceRead = true;
}

void TOrdexBaseDM::BeforeDestruction() {
    if (!FDone) {
        // Set before the call, so that Done is not entered again if it raises or leads back here.
        // The call is made here because a virtual call from the destructor would no longer reach a
        // descendant's Done.
        FDone = true;
        Done();
    }
    TDataModule::BeforeDestruction();
}

void TOrdexBaseDM::SetPeriod(TDateTime Begin, TDateTime End) {
    PeriodBegin = Begin;
    PeriodEnd = End;
}

void TOrdexBaseDM::ShowProgress(const std::string& Text, int Max) {
    if (!UseProgress) return;
    GetIProgressEx(FIProgress, TranslateAplText(rstrLoading), Text, Max, 5);
}

void TOrdexBaseDM::RestartProgress(const std::string& Text, int Max) {
    if (!UseProgress) return;
    // While progress is on, ShowProgress must have come first.
    Assert(FIProgress != nullptr, "TOrdexBaseDM: FIProgress is not created");
    FIProgress->Restart(Text, Max);
}

void TOrdexBaseDM::SetProgressText(const std::string& Text) {
    if (!UseProgress) return;
    Assert(FIProgress != nullptr, "TOrdexBaseDM: FIProgress is not created");
    FIProgress->SetText(Text);
}

bool TOrdexBaseDM::StepProgress(const std::string& Text) {
    // Without a window there is no cancel button, so the caller's loop is told to go on.
    if (!UseProgress) return true;
    Assert(FIProgress != nullptr, "TOrdexBaseDM: FIProgresss is not created");
    return FIProgress->Step(Text);
}

void TOrdexBaseDM::HideProgress() { FIProgress.reset(); }

void TOrdexBaseDM::UserBreak() { RaiseUserBreak(); }

void TOrdexBaseDM::ShowMessageBox(const std::string& Text, const std::string& Caption, int Kind) {
    if (!Quiet) MsgBox(Text, Caption, Kind);
}

void TOrdexBaseDM::ShowMsg(const std::string& Text, int Kind) {
    if (!Quiet) MsgBoxDef(Text, Kind);
}

void TOrdexBaseDM::MissingComponent(std::string_view Name, const std::string& ClassName, bool WrongClass) const {
    // The parameter ClassName hides the method of that name, hence the explicit this.
    throw EComponentError(this->ClassName() + ": the resource " + (WrongClass ? "gives the component \"" : "lacks the component \"") +
                          std::string(Name) + "\"" + (WrongClass ? " another class than " : " of class ") + ClassName);
}
