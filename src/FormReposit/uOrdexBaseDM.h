#pragma once
// Unit uOrdexBaseDM: the root of every report data module. It adds to the data module the services
// every report uses while it runs: a progress window with a cancel button, a quiet flag under which
// no message box is shown, the report period and a registry of the module's components by class.

#include "ComUnits/uScrollComponents.h"
#include "libs/DedErarUzav.h"
#include "rtl/DateUtils.h"
#include "vcl/Classes.h"

#include <memory>
#include <string>
#include <string_view>

class TOrdexBaseDM : public TDataModule {
    VCL_CLASS(TOrdexBaseDM)
    explicit TOrdexBaseDM(TComponent* AOwner);
    ~TOrdexBaseDM() override;

    // Progress window; nil while no window is open.
    IProgress_001Ptr FIProgress;
    // False makes every progress operation do nothing.
    bool UseProgress = false;
    // True suppresses every message box of the module.
    bool Quiet = false;
    TDateTime PeriodBegin = 0;
    TDateTime PeriodEnd = 0;

    // The registry of the module's components by class; it lives as long as the module.
    TScrollComponentList* ComponentRegistry() const { return FComponentRegistry.get(); }

    // --- the chain of virtual operations the later levels fill ---
    // Called once by the construction, after the creation handler.
    virtual void Init() {}
    // The counterpart of Init; runs once, when the module is freed.
    virtual void Done() {}
    virtual void SetPeriod(TDateTime Begin, TDateTime End);

    void SetUseProgress(bool Value) { UseProgress = Value; }
    void SetQuiet(bool Value) { Quiet = Value; }

    // --- progress ---
    void ShowProgress(const std::string& Text, int Max);
    void RestartProgress(const std::string& Text, int Max);
    void SetProgressText(const std::string& Text);
    // False when the user has pressed the window's cancel button.
    bool StepProgress(const std::string& Text);
    void HideProgress();
    // Raises the user break; callers close the progress window first.
    [[noreturn]] void UserBreak();

    // --- messages (nothing is shown while Quiet) ---
    // Kinds: 0 warning, 1 error, 2 information, 3 topmost information (ShowMsg only).
    void ShowMessageBox(const std::string& Text, const std::string& Caption, int Kind);
    void ShowMsg(const std::string& Text, int Kind);

    void Construct() override;
    void BeforeDestruction() override;
    void Loaded() override;

protected:
    // The component of that name that the module's resource declares; a missing one, or one of
    // another class, is a clear error naming the module and the component.
    template <class T>
    T* ResourceComponent(std::string_view Name) const {
        TComponent* c = FindComponent(Name);
        T* t = dynamic_cast<T*>(c);
        if (t == nullptr) MissingComponent(Name, T::StaticClass()->Name, c != nullptr);
        return t;
    }

private:
    std::unique_ptr<TScrollComponentList> FComponentRegistry;
    bool FDone = false;
    bool FResourceRead = false;

    [[noreturn]] void MissingComponent(std::string_view Name, const std::string& ClassName, bool WrongClass) const;
};
