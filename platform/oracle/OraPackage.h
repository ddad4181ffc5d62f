#pragma once
// TOraPackage: calls the routines of one package of the catalogue by name and reads its variables.

#include "oracle/Ora.h"

#include <string>
#include <utility>
#include <vector>

class TOraPackage : public TComponent {
    VCL_CLASS(TOraPackage)
    explicit TOraPackage(TComponent* AOwner);
    ~TOraPackage() override;

    TOraSession* Session() const { return FSession; }
    void SetSession(TOraSession* Value);
    // "OWNER.PACKAGE" (the owner is the schema), or "PACKAGE" in the session's schema.
    const std::string& PackageName() const { return FPackageName; }
    void SetPackageName(const std::string& Value);
    // Stored only.
    bool Debug() const { return FDebug; }
    void SetDebug(bool Value) { FDebug = Value; }

    // Runs the routine Name of the package. Params are the values of its inputs in catalogue
    // order; inputs left out at the end take their defaults. A function's result is returned and
    // stays readable as parameter RESULT (position 0); a procedure returns Null.
    Variant ExecProc(const std::string& Name, const std::vector<Variant>& Params = {});
    // The same with the inputs given by name.
    Variant ExecProcEx(const std::string& Name, const std::vector<std::pair<std::string, Variant>>& Params);
    // The parameters of the last call (output values included); EDatabaseError before the first.
    TParams* Params();
    TParam* ParamByName(std::string_view Name);

    // A package variable: the session's value when the session has set one, otherwise the stored
    // value, typed as declared. EOraError when the package has no such variable.
    Variant GetVariable(const std::string& Name);
    // Gives the variable a value for the session.
    void SetVariable(const std::string& Name, const Variant& Value);

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TOraSession* FSession = nullptr;
    std::string FPackageName;
    bool FDebug = false;
    TOwned<TOraStoredProc> FProc;
    std::string FProcRoutine;

    TOraStoredProc& ProcFor(const std::string& Name);
    Variant Run(TOraStoredProc& Proc);
    void SplitName(std::string& Owner, std::string& Package) const;
    std::string Context() const;
};
