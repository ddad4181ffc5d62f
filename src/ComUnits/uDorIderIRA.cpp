/*
 * Keeps form settings in one INI file, opened anew for each operation, with MakeSectionName
 * building the section from owner, module and kind. Typed values go through SetSetting, which
 * turns a Variant into one line of text, and GetSetting, which reads that line and has Convert
 * rebuild the kind asked for. Numbers have a fixed format while dates follow the user's settings,
 * so writer and reader need the same date format. Check boxes use the typed pair; sort orders,
 * period dates and the report panel work on the INI object directly.
 */
#include "ComUnits/uDorIderIRA.h"

#include "ComUnits/uComFuncOfServices.h"
#include "ComUnits/uComFunctions.h"
#include "libs/OrdexComponents.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "vcl/StdCtrls.h"
#include "win/Files.h"
#include "win/Program.h"

#include <cmath>

namespace {

constexpr const char* kOrderBy = "OrderBy";
constexpr const char* kPeriod = "Period";
constexpr const char* kSettings = "Settings";

// Numbers in the store always use "." whatever the user's settings say.
TFormatSettings PointSettings() {
    // Works on a copy, so the user's settings stay untouched; 1234.5 is stored as "1234.5" even
    // where the comma is the decimal sign.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = '\0';
    return fs;
}

std::string SettingKey(const std::string& AGroup, const std::string& AKey) {
    return AGroup.empty() ? AKey : AGroup + "/" + AKey;
}

// The backslash is doubled too, otherwise a literal backslash followed by the letter n would come
// back from UnescapeLine as a line feed.
std::string EscapeLine(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::string UnescapeLine(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        char c = Text[i];
        // Only the three pairs EscapeLine writes are decoded; any other backslash, or one at the
        // very end, is copied as it stands. Skipping the second character keeps a decoded
        // backslash from starting another pair.
        if (c == '\\' && i + 1 < Text.size()) {
            char n = Text[i + 1];
            if (n == '\\' || n == 'r' || n == 'n') {
                out += n == '\\' ? '\\' : n == 'r' ? '\r' : '\n';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The text of a default value as the store would hold it.
std::string StoreText(const Variant& V) {
    // An empty default gives "", which is fine for skText but makes a kind such as skInteger raise
    // in Convert.
    if (V.IsEmptyOrNull()) return std::string();
    if (V.IsStr()) return V.AsString();
    if (V.IsDate()) return DateTimeToStr(V.AsDateTime());
    if (V.IsBool()) return V.AsBoolean() ? "True" : "False";
    if (V.IsNumeric()) return FloatToStr(V.AsDouble(), PointSettings());
    return V.AsString();
}

// Accepts the "True"/"False" of SaveCheckBoxStates and the "1"/"0" of SetSetting. Any number other
// than zero counts as true, so "0.5" is true.
bool TextToBoolean(const std::string& Text) {
    if (SameText(Text, "True")) return true;
    if (SameText(Text, "False")) return false;
    double d = 0;
    if (TryStrToFloat(Text, d, PointSettings())) return d != 0;
    throw EConvertError("'" + Text + "' is not a valid boolean value");
}

TDateTime TextToDateTime(const std::string& Text) { return StrToDateTime(Text, FormatSettings()); }

// Unescape is set only for text from the store. A default was never escaped, so a default of
// "C:\new" must keep its backslash and n.
Variant Convert(const std::string& Text, int Kind, bool Unescape) {
    switch (Kind) {
    case skText: return Variant(Unescape ? UnescapeLine(Text) : Text);
    case skBoolean: return Variant(TextToBoolean(Text));
    case skInteger: return Variant(StrToInt(Text));
    case skInt64: return Variant(StrToInt64(Text));
    case skFloat: return Variant(StrToFloat(Text, PointSettings()));
    case skDateTime: return Variant::FromDate(TextToDateTime(Text));
    case skDate: return Variant::FromDate(DateOf(TextToDateTime(Text)));
    // SetSetting writes a time as a full date-time text, so that form is tried first and its date
    // part dropped; a bare time such as "12:30" falls through to StrToTime.
    case skTime: {
        TDateTime t = 0;
        if (TryStrToDateTime(Text, t, FormatSettings())) return Variant::FromDate(TimeOf(t));
        return Variant::FromDate(TimeOf(StrToTime(Text)));
    }
    default: return Variant();
    }
}

// A missing key reads as "", which does not parse and gives 0, the callers' sign for no date.
// WithTime has to match the writer: false for CLOSING, true for STARTING and ENDING.
TDateTime ReadDate(const std::string& AOwnerName, const char* AKey, bool WithTime) {
    std::string text = GetDorIderIRAIni().ReadString(MakeSectionName(AOwnerName, kPeriod), AKey, "");
    TDateTime d = 0;
    bool ok = WithTime ? TryStrToDateTime(text, d, FormatSettings()) : TryStrToDate(text, d, FormatSettings());
    return ok ? d : 0;
}

}  // namespace

TIniFile GetDorIderIRAIni() { return TIniFile(HostProgramFolder() + "/DorIderIRA.INI"); }

// Owner "abc", module "Rep.dll" and kind "Period" give "ABC/Rep.dll/Period". Changing this form,
// or renaming the module file, cuts existing settings off from their readers.
std::string MakeSectionName(const std::string& AOwnerName, const std::string& AKind, const std::string& AModuleName) {
    std::string module = AModuleName.empty() ? ExtractFileName(GetModuleFileNameStr()) : AModuleName;
    return AnsiUpperCase(AOwnerName) + "/" + module + "/" + AKind;
}

// This section name has no module part, so modules working on the same INI file share the switch
// for an owner.
bool GetOrderBySave(const std::string& AOwnerName) {
    return GetDorIderIRAIni().ReadBool(UpperCase(AOwnerName) + "_ORDERBY", "SAVE", true);
}

// The value is written as it is, without EscapeLine, so it has to be a single line.
void WriteOrderBy(const std::string& AOwnerName, const std::string& AName, const std::string& AValue) {
    GetDorIderIRAIni().WriteString(MakeSectionName(AOwnerName, kOrderBy), AName, AValue);
}

// The default order lies in the same section as the current one: "Q1" is kept beside "Q1_def". A
// name that itself ends in "_def" would share its key with another name's default.
void WriteOrderByDef(const std::string& AOwnerName, const std::string& AName, const std::string& AValue) {
    WriteOrderBy(AOwnerName, AName + "_def", AValue);
}

bool ReadOrderBy(const std::string& AOwnerName, const std::string& AName, std::string& AValue) {
    TIniFile ini = GetDorIderIRAIni();
    std::string section = MakeSectionName(AOwnerName, kOrderBy);
    // The existence test tells a stored empty order (True with "") from a missing key (False with
    // ""), which ReadString alone could not.
    bool exists = ini.ValueExists(section, AName);
    AValue = exists ? ini.ReadString(section, AName, "") : std::string();
    return exists;
}

bool ReadOrderByDef(const std::string& AOwnerName, const std::string& AName, std::string& AValue) {
    return ReadOrderBy(AOwnerName, AName + "_def", AValue);
}

void DeleteOrderBy(const std::string& AOwnerName, const std::string& AName) {
    GetDorIderIRAIni().DeleteKey(MakeSectionName(AOwnerName, kOrderBy), AName);
}

void DeleteOrderByDef(const std::string& AOwnerName, const std::string& AName) { DeleteOrderBy(AOwnerName, AName + "_def"); }

void WriteClosingDate(const std::string& AOwnerName, TDateTime ADate) {
    GetDorIderIRAIni().WriteString(MakeSectionName(AOwnerName, kPeriod), "CLOSING", DateToStr(ADate));
}

void WriteStartingDate(const std::string& AOwnerName, TDateTime ADateTime) {
    GetDorIderIRAIni().WriteString(MakeSectionName(AOwnerName, kPeriod), "STARTING", DateTimeToStr(ADateTime));
}

void WriteEndingDate(const std::string& AOwnerName, TDateTime ADateTime) {
    GetDorIderIRAIni().WriteString(MakeSectionName(AOwnerName, kPeriod), "ENDING", DateTimeToStr(ADateTime));
}

TDateTime ReadClosingDate(const std::string& AOwnerName) { return ReadDate(AOwnerName, "CLOSING", false); }

TDateTime ReadStartingDate(const std::string& AOwnerName) { return ReadDate(AOwnerName, "STARTING", true); }

TDateTime ReadEndingDate(const std::string& AOwnerName) { return ReadDate(AOwnerName, "ENDING", true); }

// Compares whole days, and a stored date of 0 means that no closing date is known.
bool IsClosingToday(const std::string& AOwnerName) {
    TDateTime closing = ReadClosingDate(AOwnerName);
    return closing != 0 && SameDate(closing, Date());
}

void SetSetting(const std::string& AOwnerName, const std::string& AGroup, const std::string& AKey, const Variant& AValue,
                const std::string& AModuleName) {
    std::string section = MakeSectionName(AOwnerName, kSettings, AModuleName);
    std::string key = SettingKey(AGroup, AKey);
    std::string text;
    bool supported = true;
    // The tests run in order: date and Boolean come before number, so they keep their own text
    // even if IsNumeric accepts them as well.
    if (AValue.IsArray()) {
        supported = false;
    } else if (AValue.IsStr()) {
        text = EscapeLine(AValue.AsString());
    } else if (AValue.IsDate()) {
        text = DateTimeToStr(AValue.AsDateTime());
    } else if (AValue.IsBool()) {
        text = AValue.AsBoolean() ? "1" : "0";
    } else if (AValue.IsNumeric()) {
        text = FloatToStr(AValue.AsDouble(), PointSettings());
    } else {
        supported = false;  // empty, null, objects
    }
    if (!supported) {
        MsgBox("uDorIderIRA.SetSetting:\r\nSection: " + section + "\r\nKey: " + key + "\r\nIncorrect type of written value",
               "Error", 1);
        return;
    }
    GetDorIderIRAIni().WriteString(section, key, text);
}

Variant GetSetting(const std::string& AOwnerName, const std::string& AGroup, const std::string& AKey,
                   const Variant& ADefault, int AKind, const std::string& AModuleName) {
    std::string section = MakeSectionName(AOwnerName, kSettings, AModuleName);
    std::string key = SettingKey(AGroup, AKey);
    // Also turns away negative kinds, before the file is read.
    if (AKind < 0 || AKind > skTime) return Variant();
    std::string text = GetDorIderIRAIni().ReadString(section, key, "");
    // A stored empty text counts as missing: after SetSetting with "", a reader passing the
    // default "x" gets "x".
    bool stored = !text.empty();
    if (!stored) {
        // Booleans skip the text route because an empty default means false here, while
        // TextToBoolean has no such reading of "".
        if (AKind == skBoolean) return Variant(ADefault.IsEmptyOrNull() ? false : ADefault.AsBoolean());
        text = StoreText(ADefault);
    }
    // The default's text is converted inside the try as well, so an unsuitable default raises the
    // same exception, with section and key, as a bad stored text.
    try {
        return Convert(text, AKind, stored);
    } catch (const Exception& E) {
        throw Exception("uDorIderIRA.GetSetting\nсекция: " + section + "\nключ: " + key +
                        "\nНеверный тип считываемого значения: <" + text + ">\nОшибка:" + Trim(E.Message()));
    }
}

// --- check boxes and the report settings panel ---

namespace {

constexpr const char* kReportSettings = "ReportSettings";

// Visits direct children only; boxes inside a nested panel need a call with that panel. A null
// container ends here, so the callbacks can use AContainer->Name() without a check of their own.
template <class F>
void ForEachCheckBox(TWinControl* AContainer, F&& Do) {
    if (AContainer == nullptr) return;
    for (int i = 0; i < AContainer->ControlCount(); ++i)
        if (auto* box = dynamic_cast<TCustomCheckBox*>(AContainer->Controls(i))) Do(box);
}

}  // namespace

// Group "G", container "Panel1" and box "Box1" give the key "G/Panel1.Box1", so renaming a control
// loses its stored state.
void SaveCheckBoxStates(const std::string& AOwnerName, const std::string& AGroup, TWinControl* AContainer) {
    ForEachCheckBox(AContainer, [&](TCustomCheckBox* box) {
        SetSetting(AOwnerName, AGroup, AContainer->Name() + "." + box->Name(), Variant(box->Checked() ? "True" : "False"));
    });
}

void LoadCheckBoxStates(const std::string& AOwnerName, const std::string& AGroup, TWinControl* AContainer) {
    ForEachCheckBox(AContainer, [&](TCustomCheckBox* box) {
        bool was = box->Checked();
        // A box without a stored state keeps its present one. A stored text that is no Boolean
        // raises and ends the loop, with the earlier boxes already set.
        bool now = GetSetting(AOwnerName, AGroup, AContainer->Name() + "." + box->Name(), Variant(was), skBoolean).AsBoolean();
        box->SetChecked(now);  // a change of state clicks the box
        if (now) box->Click();  // and once more when it ends up checked
    });
}

void SaveReportSettings(const std::string& AOwnerName, TReportSettings* ASettings) {
    if (ASettings == nullptr) return;
    TIniFile ini = GetDorIderIRAIni();
    std::string section = MakeSectionName(AOwnerName, kReportSettings);
    // Without addresses both keys go, so no old index is left behind to be applied to a different
    // list.
    if (ASettings->EmailList()->Count() > 0) {
        ini.WriteString(section, "ELst", "\"" + ASettings->EmailList()->DelimitedText() + "\"");
        ini.WriteInteger(section, "EInd", ASettings->EmailIndex());
    } else {
        ini.DeleteKey(section, "ELst");
        ini.DeleteKey(section, "EInd");
    }
    if (ASettings->ShortStyle()) ini.WriteInteger(section, "Shrt", 1);
    else ini.DeleteKey(section, "Shrt");
    if (ASettings->UseCurrentAddress()) ini.WriteInteger(section, "AtAdr", 1);
    else ini.DeleteKey(section, "AtAdr");
}

void LoadReportSettings(const std::string& AOwnerName, TReportSettings* ASettings) {
    if (ASettings == nullptr) return;
    TIniFile ini = GetDorIderIRAIni();
    std::string section = MakeSectionName(AOwnerName, kReportSettings);
    std::string list = ini.ReadString(section, "ELst", ASettings->EmailList()->DelimitedText());
    // The list is filled before the index is set, so that the index meets the addresses it was
    // saved with.
    ASettings->EmailList()->SetDelimitedText(list);
    ASettings->SetEmailIndex(ini.ReadInteger(section, "EInd", -1));
    // The current state is passed as 1 or 0 to serve as the default; any stored number other than
    // 1 switches the option off.
    ASettings->SetShortStyle(ini.ReadInteger(section, "Shrt", ASettings->ShortStyle() ? 1 : 0) == 1);
    ASettings->SetUseCurrentAddress(ini.ReadInteger(section, "AtAdr", ASettings->UseCurrentAddress() ? 1 : 0) == 1);
}
