/*
 * Rebinds the data components owned by a form or data module to a session and a schema, and adds
 * helpers for the server's date and the date format. fSetShema checks the schema once and hands
 * the owned components one by one to SetComponentShema, which calls fSetShemaName where the schema
 * is part of a name. SetSession walks the same kind of component list on its own, so session and
 * schema can be bound separately.
 */
#include "ComUnits/uOraFunctions.h"

#include "ComUnits/uComFunctions.h"
#include "oracle/OraErrHand.h"
#include "oracle/OraPackage.h"
#include "oracle/OraSmart.h"

namespace {

const char* const kCrLf = "\r\n";

void CheckSchema(const char* Routine, const std::string& Schema) {
    if (!IsValidSchemaName(Schema))
        throw Exception(std::string("uOraFunctions.") + Routine + ": Schema \"" + Schema + "\" is not a valid schema name");
}

}  // namespace

// The schema is checked before the assignment, so Name is untouched when an exception leaves. Only
// the text before the first dot is replaced: "A.B.C" with the schema "HR" becomes "HR.B.C".
void fSetShemaName(std::string& Name, const std::string& Schema) {
    size_t dot = Name.find('.');
    if (dot == std::string::npos)
        throw Exception("uOraFunctions.fSetShemaName: Symbol \".\" is not found in \"" + Name + "\"");
    CheckSchema("fSetShemaName", Schema);
    Name = Schema + Name.substr(dot);
}

void SetSession(TComponent* Owner, TOraSession* Session) {
    if (Owner == nullptr) return;
    for (int i = 0; i < Owner->ComponentCount(); ++i) {
        TComponent* c = Owner->Components(i);
        if (auto* ds = dynamic_cast<TOraDataSet*>(c)) ds->SetSession(Session);
        else if (auto* pk = dynamic_cast<TOraPackage*>(c)) pk->SetSession(Session);
        else if (auto* eh = dynamic_cast<TOraErrorHandler*>(c)) eh->SetSession(Session);
    }
}

void SetComponentShema(TComponent* Component, const std::string& Schema) {
    if (Component == nullptr || Component->Tag() != 0) return;
    if (dynamic_cast<TOraQuery*>(Component) != nullptr || dynamic_cast<TSmartQuery*>(Component) != nullptr) {
        auto* q = static_cast<TCustomOraQuery*>(Component);
        try {
            q->MacroByName("Shema")->SetValue(Schema);
        } catch (const Exception& e) {
            MsgBoxDef("Component: " + Component->Name() + ":" + kCrLf + Trim(e.Message()), 1);
        }
    } else if (auto* pk = dynamic_cast<TOraPackage*>(Component)) {
        std::string name = pk->PackageName();
        fSetShemaName(name, Schema);
        pk->SetPackageName(name);
    } else if (auto* sp = dynamic_cast<TOraStoredProc*>(Component)) {
        const std::string old = sp->StoredProcName();
        std::string name = old;
        fSetShemaName(name, Schema);
        // With the name unchanged there is nothing to prepare anew, and the parameters stay as
        // they are.
        if (name == old) return;
        TParams saved;
        // The copy has to be taken before the rename: on success its values go into the list that
        // stands after Prepare, on failure the whole list is restored from it.
        saved.Assign(*sp->Params());
        try {
            sp->SetStoredProcName(name);
            sp->Prepare();
            sp->Params()->AssignValues(saved);
        } catch (const Exception& e) {
            // The name keeps the schema: back under the placeholder owner the routine would later run
            // against a schema that does not exist, and that error would hide the real one.
            sp->Params()->Assign(saved);
            MsgBox(Component->Name() + ": " + Trim(e.Message()), "Conversion  of parameters", 1);
        }
    }
}

void fSetShema(TComponent* Owner, const std::string& Schema) {
    if (Owner == nullptr) return;
    if (Schema.empty()) {
        MsgBoxDef(std::string("uOraFunctions.fSetShema: ") + kCrLf + "Schema is not define", 1);
        return;
    }
    // Checked ahead of the loop, so that an invalid schema raises before any component has been
    // changed.
    CheckSchema("fSetShema", Schema);
    for (int i = 0; i < Owner->ComponentCount(); ++i) SetComponentShema(Owner->Components(i), Schema);
}

TDateTime GetServerDate(TOraSession* Session) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText("SELECT SYSDATE FROM DUAL");
    q->Open();
    TDateTime d = q->FieldByName("SYSDATE")->AsDateTime();
    q->Close();
    return d;
}

std::string FourDigitYearFormat(std::string_view ShortDateFormat, char DateSeparator) {
    std::string f = UpperCase(ShortDateFormat);
    size_t first = f.find('Y');
    if (first == std::string::npos) return f + DateSeparator + "YYYY";
    // Each of the four places from the first Y on is filled up where it holds something else.
    // "dd.mm.yy" has its first Y at 6; places 6 and 7 fit, 8 and 9 are inserted, giving
    // "DD.MM.YYYY". A longer run stays as it is.
    for (size_t p = first; p < first + 4; ++p)
        if (p >= f.size() || f[p] != 'Y') f.insert(p, 1, 'Y');
    return f;
}

void ForceFourDigitYear() {
    TFormatSettings& fs = FormatSettings();
    fs.ShortDateFormat = FourDigitYearFormat(fs.ShortDateFormat, fs.DateSeparator);
}

namespace {
// The unit's initialisation: from loading on, dates are written with a four-digit year.
[[maybe_unused]] const bool kFourDigitYear = (ForceFourDigitYear(), true);
}  // namespace
