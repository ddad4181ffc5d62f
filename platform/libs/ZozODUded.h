#pragma once
// The host's library ZozODUded.dll, as far as the module uses its parameter module: the host's
// configuration values, each under a name, which the module reads through IParamDM (unit
// uParamDMInt wraps these values in parameter objects). The host fills the values at start, from its
// parameter file or by setting them itself; every name not set keeps its default.
//
// Names are a settings section, "&" and a key ("COM_SETTINGS&RepTmpltFldr", "E-MAIL&Srv") or a plain
// name ("USER_NAME"); they compare without regard to case (Latin and Cyrillic).
//
// The parameter file "HostParams.ini" in the host program's folder (UTF-8, profile syntax):
//
//     [COM_SETTINGS]
//     RepTmpltFldr=/srv/quillon/ReportTemplates/
//     [E-MAIL]
//     Srv=smtp.example.com
//     Port=465
//     ISPswrd=1
//     USESSL=1
//     Usr=reports
//     [HOST]
//     USER_NAME=Иванов И.И.
//     USE_NAME_FOR_REPORT=0
//
// - A key K of a section S gives the name "S&K"; the keys of the section [HOST] give plain names.
// - The names of the table below take the table's type: integers are decimal, Booleans are "1"/"0"
//   or "True"/"False" (any case). Any other name is kept as text. A value that does not fit its type
//   is an error naming the file, the section and the key; the values already in force stay as they
//   were.
// - The mail account's password "E-MAIL&Wrd" is never kept in that file (a file holding it is
//   refused). It is taken from the environment variable QUILLON_EMAIL_PASSWORD or, without it, from
//   the file "HostParams.secret" in the host program's folder, whose first line is the password; that
//   file must be a regular file that only its owner may read (mode 0600 or 0400), else it is refused.
//   The password is never written anywhere or shown by this library.
//
// Names and defaults (name: type = default):
//     COM_SETTINGS&RepTmpltFldr: text = not set (the report base then uses its own template folder)
//     E-MAIL&Srv: text = "";  E-MAIL&Port: integer = 465;  E-MAIL&ISPswrd: Boolean = False;
//     E-MAIL&USESSL: Boolean = True;  E-MAIL&Usr, E-MAIL&Wrd, E-MAIL&From, E-MAIL&Copy,
//     E-MAIL&Sbct, E-MAIL&Txt: text = "";
//     USER_OF_EML, FIRM_OF_EML: Boolean = False;
//     EML_USER_NAME, USER_NAME, EML_FIRM_NAME, FIRM_NAME: text = "";
//     FACT_AUTOSAVE&AmntRepName: integer = 0;  FACT_AUTOSAVE&AddNameToPath: Boolean = False;
//     EXT_SIGN_FOR_NEW_CLIENTS: integer = 0;  USE_NAME_FOR_REPORT: Boolean = False.

#include "rtl/System.h"
#include "rtl/Variant.h"

#include <string>
#include <string_view>
#include <vector>

RTL_DECLARE_EXCEPTION(EHostParamsError, Exception)

// One host parameter.
struct THostParam {
    std::string Name;
    Variant Value;
};

// The kind of value a known name takes.
enum class THostParamKind { Text, Integer, Boolean };

struct THostParamDef {
    const char* Name;
    THostParamKind Kind;
    bool HasDefault;  // False: the name is absent until the host sets it
};

// The names the module reads, with their kinds, in the order of the table above.
const std::vector<THostParamDef>& HostParamDefs();

// The name of the mail password parameter, which never comes from the parameter file.
inline constexpr std::string_view kHostMailPasswordParam = "E-MAIL&Wrd";
inline constexpr std::string_view kHostMailPasswordVariable = "QUILLON_EMAIL_PASSWORD";

// --- the values in force (process-wide) ---
// Every value, in the order the names were first set (defaults first).
std::vector<THostParam> HostParams();
// The value of a name; False when the name is not set.
bool FindHostParam(std::string_view Name, Variant& Value);
// Sets a value (a name not yet set is appended). An empty name raises EHostParamsError.
void SetHostParam(std::string_view Name, const Variant& Value);
// Back to the defaults alone.
void ResetHostParams();

// --- loading ---
// Host folder + "/HostParams.ini" and host folder + "/HostParams.secret".
std::string HostParamsFileName();
std::string HostParamsSecretFileName();
// Sets the values of the parameter file over those in force (see above). A file that does not exist
// raises EHostParamsError, as does a file that cannot be read or holds a bad value; then nothing
// changes.
void LoadHostParamsFile(const std::string& FileName);
// Takes the mail password from the environment or the secret file, when either gives one. A secret
// file that anyone but its owner may read, or that cannot be read, raises EHostParamsError.
void LoadHostMailPassword();
// The host's start: the defaults, then HostParams.ini when it exists, then the password.
void LoadHostParams();

// --- availability of the parameter module's export "_GetIntParamDM" (present by default) ---
void SetHostParamModuleAvailable(bool Available);
bool HostParamModuleAvailable();
