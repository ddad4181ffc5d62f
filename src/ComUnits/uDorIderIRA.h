#pragma once
// The per-form settings store "DorIderIRA.INI" in the host program's folder: the sort orders of the
// forms' queries, the report period last used, typed form settings and the e-mail settings of the
// report settings panel. Sections are grouped per owner (the schema of the form) and module:
// OWNER/<module file>/<kind>. Every call reads or writes the file at once.
//
// Texts are stored on one line: a backslash is written as "\\", a carriage return as "\r" and a
// line feed as "\n", and the typed reader of texts reverses it, so memo texts survive a round trip.

#include "rtl/Variant.h"
#include "win/IniFiles.h"

#include <string>

class TWinControl;
class TReportSettings;

// Kinds of value of GetSetting.
enum : int {
    skText = 0,
    skBoolean = 1,
    skInteger = 2,
    skInt64 = 3,
    skFloat = 4,
    skDateTime = 5,
    skDate = 6,
    skTime = 7,
};

// The store on host folder + "/DorIderIRA.INI".
TIniFile GetDorIderIRAIni();

// Owner name in upper case (Cyrillic letters too) + "/" + module + "/" + kind; module: the given
// name, or the module's own file name (without folder) when it is empty.
std::string MakeSectionName(const std::string& AOwnerName, const std::string& AKind, const std::string& AModuleName = "");

// --- sort orders ---
// [OWNER_ORDERBY] SAVE (owner upper-cased in a-z only), default True.
bool GetOrderBySave(const std::string& AOwnerName);
void WriteOrderBy(const std::string& AOwnerName, const std::string& AName, const std::string& AValue);
void WriteOrderByDef(const std::string& AOwnerName, const std::string& AName, const std::string& AValue);
// True with the value when the key exists; False with an empty value otherwise.
bool ReadOrderBy(const std::string& AOwnerName, const std::string& AName, std::string& AValue);
bool ReadOrderByDef(const std::string& AOwnerName, const std::string& AName, std::string& AValue);
void DeleteOrderBy(const std::string& AOwnerName, const std::string& AName);
void DeleteOrderByDef(const std::string& AOwnerName, const std::string& AName);

// --- the report period ---
// Dates in the short date format; date-times as that date and the long time format (no time at
// midnight). The readers give 0 for a missing key or a text that is no date.
void WriteClosingDate(const std::string& AOwnerName, TDateTime ADate);
void WriteStartingDate(const std::string& AOwnerName, TDateTime ADateTime);
void WriteEndingDate(const std::string& AOwnerName, TDateTime ADateTime);
TDateTime ReadClosingDate(const std::string& AOwnerName);
TDateTime ReadStartingDate(const std::string& AOwnerName);
TDateTime ReadEndingDate(const std::string& AOwnerName);
// The stored CLOSING date is today.
bool IsClosingToday(const std::string& AOwnerName);

// --- typed settings (section kind "Settings"; key group + "/" + key, or the key alone) ---
// Texts as texts, dates as date-time texts, Booleans as "1"/"0", other numbers with "." as the
// decimal separator. Any other value writes nothing and shows the error box
// "uDorIderIRA.SetSetting: ... Incorrect type of written value".
void SetSetting(const std::string& AOwnerName, const std::string& AGroup, const std::string& AKey, const Variant& AValue,
                const std::string& AModuleName = "");
// The stored text read as the kind (see skText ...); an empty or missing text gives the default
// converted to the kind (Booleans directly, others through their text). A text that does not
// convert raises Exception "uDorIderIRA.GetSetting ... Неверный тип считываемого значения: <text>
// ...". A kind above 7 gives an empty value.
Variant GetSetting(const std::string& AOwnerName, const std::string& AGroup, const std::string& AKey,
                   const Variant& ADefault, int AKind, const std::string& AModuleName = "");

// --- check boxes and the report settings panel ---
// Every check box that is a direct child of the container, under group and container name + "." +
// box name, as "True"/"False".
void SaveCheckBoxStates(const std::string& AOwnerName, const std::string& AGroup, TWinControl* AContainer);
// Restores each box (its current state is the default). A box that ends checked gets its click
// once: from the change of state, or explicitly when it was checked already.
void LoadCheckBoxStates(const std::string& AOwnerName, const std::string& AGroup, TWinControl* AContainer);
// ELst (the address list, delimited and in double quotes) and EInd only with addresses, else both
// deleted; Shrt and AtAdr as 1, or deleted when off.
void SaveReportSettings(const std::string& AOwnerName, TReportSettings* ASettings);
// The address list and index (default -1); the short style and the current-address switch are on
// when their stored value is 1 and stay as they are without a stored value.
void LoadReportSettings(const std::string& AOwnerName, TReportSettings* ASettings);
