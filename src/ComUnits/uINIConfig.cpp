/*
 * Reads workstation options and working folders from an INI file beside the host program, with a
 * default for each. The folder getters share one path: read the key, fall back to the default when
 * it is empty, try to create the folder, return its name. Defaults can chain, as the autosave
 * folder falls back to the autosave path and that to the reports folder.
 */
#include "ComUnits/uINIConfig.h"

#include "ComUnits/uLongPathFunctions.h"
#include "rtl/Format.h"
#include "win/Files.h"
#include "win/Program.h"

namespace {

// Indexed by the Kind of GetAutoSavePath; a new kind needs its section added here.
constexpr const char* kAutoSaveSections[] = {"FACT_AUTOSAVE"};

std::string HostFile(const char* name) { return HostProgramFolder() + "/" + name; }

// A folder key's value; a missing or empty value gives the default, so that an empty setting never
// turns into the current folder or, with the separator added, the root.
template <class Default>
std::string FolderValue(const char* section, const char* key, Default def) {
    // The default is passed as a callable so that it runs just when it is needed; one of them,
    // GetAutoSavePath, creates a folder as it runs.
    std::string value = GetIniSettings().ReadString(section, key, "");
    return value.empty() ? std::string(def()) : value;
}

}  // namespace

TIniFile GetIniSettings() { return TIniFile(HostFile("Settings.ini")); }

std::string GetReportsDir() {
    // Without the "." an empty host folder would yield "/Reports" at the root.
    std::string host = HostProgramFolder();
    return (host.empty() ? std::string(".") : host) + "/Reports";
}

std::string GetAutoSavePath(int Kind) {
    Assert(Kind >= 0 && Kind < static_cast<int>(std::size(kAutoSaveSections)),
           Format("uINIConfig.GetAutoSavePath: Incorrect kind = %d", {Kind}));
    std::string path = IncludeTrailingPathDelimiter(FolderValue(kAutoSaveSections[Kind], "Path", GetReportsDir));
    SafeForceDirectories(path);
    return path;
}

std::string GetAutoSaveFolder() {
    // A configured value is returned as written, without an added "/"; the default already ends
    // with one.
    std::string folder = FolderValue("COM_SETTINGS", "AutoSaveFolder", [] { return GetAutoSavePath(0); });
    SafeForceDirectories(folder);
    return folder;
}

std::string GetRepTempFolder() {
    std::string folder = FolderValue("COM_SETTINGS", "RepTempFldr", [] { return HostFile("ReportTemp/"); });
    SafeForceDirectories(folder);
    return folder;
}

std::string GetSendRepFolder() {
    std::string folder = IncludeTrailingPathDelimiter(FolderValue("E-MAIL", "SendRepFldr", [] { return HostFile("Out"); }));
    SafeForceDirectories(folder);
    return folder;
}

int GetDefRepPeriod() {
    // Masking comes before the range test, so 257 counts as 1, while 2 and 256 give 0.
    int kind = GetIniSettings().ReadInteger("COM_SETTINGS", "DefRepPeriod", 0) & 0xFF;
    return (kind == 0 || kind == 1) ? kind : 0;
}

bool GetCurrDay() { return GetIniSettings().ReadBool("COM_SETTINGS", "CurrDay", false); }
bool GetDbgApply() { return GetIniSettings().ReadBool("DBG_SETTINGS", "Apply", false); }
bool GetDbgLastPeriod() { return GetIniSettings().ReadBool("DBG_SETTINGS", "LastPeriod", false); }
bool GetDbgCan() { return GetIniSettings().ReadBool("DBG_SETTINGS", "CAN", false); }
bool GetPrintContractType() { return GetIniSettings().ReadBool("FACT_SETTINGS", "PrintContractType", false); }
bool GetAutoSaveUseData() { return GetIniSettings().ReadBool("FACT_AUTOSAVE", "UseData", true); }
bool GetAutoSaveUseID() { return GetIniSettings().ReadBool("FACT_AUTOSAVE", "UseID", false); }
bool GetAutoSaveUseEmtID() { return GetIniSettings().ReadBool("FACT_AUTOSAVE", "UseEmtID", false); }
bool GetEMailRecyClear() { return GetIniSettings().ReadBool("E-MAIL", "RecyClear", true); }
bool GetEMailToPack() { return GetIniSettings().ReadBool("E-MAIL", "ToPack", true); }
int GetExportType() { return GetIniSettings().ReadInteger("EXPORT_SETTINGS", "Export_Type", 0); }

bool SafeForceDirectories(const std::string& Path) {
    // LongForceDirectories throws on an empty name; catching everything here lets the folder
    // getters return their path whatever happens.
    try {
        return LongForceDirectories(Path);
    } catch (...) {
        return false;
    }
}

bool IsDebugIniPresent() { return FileExists(HostFile("Debug.ini")); }
