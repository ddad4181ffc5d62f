#pragma once
// The workstation settings file "Settings.ini" in the host program's folder, read anew on every
// call, and the folders it names. Nothing here reports an error: a missing file, section or key
// gives the default (for folders an empty value too), and a folder that cannot be created is
// returned all the same.

#include "win/IniFiles.h"

#include <string>

// The settings object on host folder + "/Settings.ini".
TIniFile GetIniSettings();

// Host folder + "/Reports" ("./Reports" without a host folder).
std::string GetReportsDir();
// [<autosave section of the kind>] Path (default GetReportsDir), with a trailing "/", created.
// The only kind is 0, [FACT_AUTOSAVE].
std::string GetAutoSavePath(int Kind);
// [COM_SETTINGS] AutoSaveFolder, default GetAutoSavePath(0); created.
std::string GetAutoSaveFolder();
// [COM_SETTINGS] RepTempFldr, default host folder + "/ReportTemp/"; created.
std::string GetRepTempFolder();
// [E-MAIL] SendRepFldr, default host folder + "/Out", with a trailing "/"; created.
std::string GetSendRepFolder();
// [COM_SETTINGS] DefRepPeriod: 0 the previous month, 1 the current month (low eight bits; others 0).
int GetDefRepPeriod();
bool GetCurrDay();              // [COM_SETTINGS] CurrDay, default False
bool GetDbgApply();             // [DBG_SETTINGS] Apply, default False
bool GetDbgLastPeriod();        // [DBG_SETTINGS] LastPeriod, default False
bool GetDbgCan();               // [DBG_SETTINGS] CAN, default False
bool GetPrintContractType();    // [FACT_SETTINGS] PrintContractType, default False
bool GetAutoSaveUseData();      // [FACT_AUTOSAVE] UseData, default True
bool GetAutoSaveUseID();        // [FACT_AUTOSAVE] UseID, default False
bool GetAutoSaveUseEmtID();     // [FACT_AUTOSAVE] UseEmtID, default False
bool GetEMailRecyClear();       // [E-MAIL] RecyClear, default True
bool GetEMailToPack();          // [E-MAIL] ToPack, default True
int GetExportType();            // [EXPORT_SETTINGS] Export_Type, default 0

// Creates the folder and its missing parents; any failure, exceptions included, answers False.
bool SafeForceDirectories(const std::string& Path);
// The developer marker file "Debug.ini" exists in the host folder (its content is never read).
bool IsDebugIniPresent();
