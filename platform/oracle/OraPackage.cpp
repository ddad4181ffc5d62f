/*
 * Calls catalogue routines and reads package variables through the session's connection, keeping
 * one stored procedure object between calls. A call goes through ProcFor, which resolves the full
 * name, reuses or rebuilds that object and unsets its inputs; the caller then fills in the values
 * and Run executes it. The parameters live in the kept object, so output values stay readable
 * until another call or a new package name. Variables bypass the procedure: the owner's
 * ora_pkg_var row proves the variable exists and gives its type, and a row in temp.ora_session_var
 * overrides its value.
 */
#include "oracle/OraPackage.h"

#include "rtl/SysUtils.h"

#include <cmath>
#include <cstdlib>

VCL_IMPLEMENT_CLASS(TOraPackage, TComponent,
                    TClassBuilder<TOraPackage>(m)
                        .Component()
                        .Reference("Session", &TOraPackage::Session, &TOraPackage::SetSession)
                        .Property("PackageName", &TOraPackage::PackageName, &TOraPackage::SetPackageName)
                        .Property("Debug", &TOraPackage::Debug, &TOraPackage::SetDebug);)

TOraPackage::TOraPackage(TComponent* AOwner) : TComponent(AOwner) {}

// The procedure goes first, so SetSession has nothing to pass the null session on to and just
// withdraws the free notification.
TOraPackage::~TOraPackage() {
    FProc.reset();
    SetSession(nullptr);
}

std::string TOraPackage::Context() const {
    std::string who = Name().empty() ? ClassName() : Name();
    return who + ": " + FPackageName;
}

void TOraPackage::SetSession(TOraSession* Value) {
    if (Value == FSession) return;
    if (FSession != nullptr) RemoveFreeNotification(FSession);
    FSession = Value;
    // The session is not owned. This request makes it report its removal to Notification, which
    // clears the pointer before it can dangle.
    if (FSession != nullptr) FreeNotification(FSession);
    if (FProc) FProc->SetSession(FSession);
}

void TOraPackage::SetPackageName(const std::string& Value) {
    if (Value == FPackageName) return;
    FPackageName = Value;
    // The kept procedure belongs to the old package. Once it is gone, Params raises until a
    // routine is called again.
    FProc.reset();
    FProcRoutine.clear();
}

void TOraPackage::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FSession) {
        // Cleared directly, since SetSession would call RemoveFreeNotification on a session that
        // is already being removed.
        FSession = nullptr;
        if (FProc) FProc->SetSession(nullptr);
    }
}

// Splits the package name at the dot and trims both parts: " HR . PAY " gives HR and PAY, while
// "PAY" takes the session's schema as owner. An empty part or a second dot raises EOraError.
void TOraPackage::SplitName(std::string& Owner, std::string& Package) const {
    if (FSession == nullptr) DatabaseError("Session is not assigned", this);
    std::vector<std::string> parts = SplitString(FPackageName, '.');
    for (std::string& p : parts) p = Trim(p);
    if (parts.size() == 2 && !parts[0].empty() && !parts[1].empty()) {
        Owner = parts[0];
        Package = parts[1];
    } else if (parts.size() == 1 && !parts[0].empty()) {
        Owner = FSession->Schema();
        Package = parts[0];
    } else {
        throw EOraError(SQLITE_MISUSE, Context() + ": not a package name");
    }
    if (!IsValidSchemaName(Owner)) throw EOraError(SQLITE_MISUSE, Context() + ": '" + Owner + "' is not a valid schema name");
}

TOraStoredProc& TOraPackage::ProcFor(const std::string& Name) {
    std::string owner, package;
    SplitName(owner, package);
    std::string routine = owner + "." + package + "." + Trim(Name);
    // Calling the same routine again, in whatever letter case, keeps the prepared procedure;
    // another name replaces it along with its parameters.
    if (!FProc || !SameText(FProcRoutine, routine)) {
        FProc.reset(New<TOraStoredProc>(nullptr));
        FProc->SetSession(FSession);
        FProc->SetStoredProcName(routine);
        FProcRoutine = routine;
    }
    if (!FProc->Prepared()) FProc->Prepare();
    // Every input starts unset, so that those not given take their defaults.
    TParams* params = FProc->Params();
    for (int i = 0; i < params->Count(); ++i) {
        TParam* p = params->Items(i);
        if (p->ParamType() == ptInput || p->ParamType() == ptInputOutput) {
            // A reused procedure still carries the previous call's values, which an argument left
            // out this time must not inherit.
            p->Clear();
            p->SetBound(false);
        }
    }
    return *FProc;
}

Variant TOraPackage::Run(TOraStoredProc& Proc) {
    Proc.ExecProc();
    TParams* params = Proc.Params();
    // The result is found by its kind, not its position. A procedure has no such parameter and
    // falls through to Null.
    for (int i = 0; i < params->Count(); ++i)
        if (params->Items(i)->ParamType() == ptResult) return params->Items(i)->Value();
    return Variant::Null();
}

Variant TOraPackage::ExecProc(const std::string& Name, const std::vector<Variant>& Params) {
    TOraStoredProc& proc = ProcFor(Name);
    TParams* params = proc.Params();
    size_t next = 0;
    for (int i = 0; i < params->Count() && next < Params.size(); ++i) {
        TParam* p = params->Items(i);
        // Parameters that take no input use up no argument. With RESULT, input A, output B and
        // input C, the values {1, 2} go to A and C.
        if (p->ParamType() != ptInput && p->ParamType() != ptInputOutput) continue;
        if (p->DataType() == ftCursor) continue;
        p->SetValue(Params[next++]);
    }
    // Values left over mean too many arguments, and this is raised before the routine runs. Too
    // few are accepted.
    if (next < Params.size())
        throw EOraError(SQLITE_MISUSE, Context() + "." + Name + ": wrong number of arguments (" +
                                           std::to_string(Params.size()) + ")");
    return Run(proc);
}

Variant TOraPackage::ExecProcEx(const std::string& Name, const std::vector<std::pair<std::string, Variant>>& Params) {
    TOraStoredProc& proc = ProcFor(Name);
    for (const auto& [pname, value] : Params) {
        TParam* p = proc.FindParam(pname);
        // Naming an output or the result is refused just like an unknown name. Nothing runs until
        // the whole list has been accepted.
        if (p == nullptr || (p->ParamType() != ptInput && p->ParamType() != ptInputOutput))
            throw EOraError(SQLITE_MISUSE, Context() + "." + Name + ": no input parameter " + pname);
        p->SetValue(value);
    }
    return Run(proc);
}

TParams* TOraPackage::Params() {
    if (!FProc) DatabaseError("No routine has been called", this);
    return FProc->Params();
}

TParam* TOraPackage::ParamByName(std::string_view Name) { return Params()->ParamByName(Name); }

namespace {

// Converts a stored value to the declared type. Text that is no number comes back unchanged for
// types other than STRING, so "2007-01-01" stays text.
Variant Typed(const std::string& Type, const Variant& v) {
    if (v.IsEmptyOrNull()) return Variant::Null();
    if (SameText(Type, "STRING")) {
        if (v.IsStr()) return v;
        return Variant(VarToStr(v));
    }
    double d;
    bool numeric = v.IsNumeric();
    if (numeric) d = v.AsDouble();
    else {
        std::string t = Trim(v.RawString());
        char* end = nullptr;
        d = std::strtod(t.c_str(), &end);
        // The whole trimmed text must be consumed: "12.5" counts as a number, "12abc" and blank
        // text do not.
        numeric = !t.empty() && end != nullptr && *end == '\0';
    }
    if (!numeric) return v;
    // Rounds to the nearest integer, halves away from zero, so 2.5 becomes 3. A magnitude of
    // 2147483648 or more stays a double.
    if (SameText(Type, "INTEGER") && std::fabs(d) < 2147483648.0) return Variant(static_cast<int>(std::llround(d)));
    return Variant(d);
}

}  // namespace

Variant TOraPackage::GetVariable(const std::string& Name) {
    std::string owner, package;
    SplitName(owner, package);
    sqlite3* db = FSession->Handle(this);
    std::string ctx = Context();
    std::string type;
    Variant stored;
    // Tracked apart from the value, because a declared variable may hold NULL and must not be
    // mistaken for a missing one.
    bool declared = false;
    {
        // A schema name cannot be a bound parameter, so the owner is quoted into the text; the
        // package and variable names are bound.
        TSQLiteStatement s(db, "SELECT data_type, value FROM " + QuoteIdentifier(owner) +
                                   ".ora_pkg_var WHERE package = ?1 AND name = ?2", ctx);
        s.BindText(1, package);
        s.BindText(2, Trim(Name));
        if (s.Step()) {
            declared = true;
            type = std::string(s.ColumnText(0));
            stored = s.ColumnVariant(1);
        }
    }
    if (!declared) throw EOraError(SQLITE_ERROR, ctx + ": variable " + package + "." + Name + " does not exist");
    TSQLiteStatement s(db, "SELECT value FROM temp.ora_session_var WHERE package = ?1 AND name = ?2", ctx);
    s.BindText(1, package);
    s.BindText(2, Trim(Name));
    // The presence of a session row decides, not its content: a variable set to Null reads as
    // Null, not as the stored value.
    if (s.Step()) return Typed(type, s.ColumnVariant(0));
    return Typed(type, stored);
}

void TOraPackage::SetVariable(const std::string& Name, const Variant& Value) {
    GetVariable(Name);  // the variable must exist
    std::string owner, package;
    SplitName(owner, package);
    // The value is stored as given; conversion to the declared type happens when GetVariable reads
    // it.
    TSQLiteStatement s(FSession->Handle(this),
                       "INSERT OR REPLACE INTO temp.ora_session_var (package, name, value) VALUES (?1, ?2, ?3)", Context());
    s.BindText(1, package);
    s.BindText(2, Trim(Name));
    s.BindVariant(3, Value);
    s.Step();
}
