#pragma once
// General routines shared by the forms, the report framework and the reports: the message routine,
// the user break, file-name cleaning and shortening, and a few list, file and number helpers.

#include "rtl/Classes.h"
#include "rtl/Variant.h"
#include "rtl/System.h"
#include "win/Windows.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// --- messages ---
// Kinds: 0 warning, 1 error, 2 information; any other kind is an error box without caption.
// The box belongs to Owner when it is visible, else to the active window. Only OK is offered.
void ShowMessageBox(HWND Owner, std::string_view Text, std::string_view Caption, int Kind);
// The same with the caption by kind (translated): 0 and 3 rstrConfirmation, 1 rstrError,
// 2 rstrNotification; kind 3 is an information box kept on top.
void ShowMessageBoxDef(HWND Owner, std::string_view Text, int Kind);
// The two above over the active window.
void MsgBox(std::string_view Text, std::string_view Caption, int Kind);
void MsgBoxDef(std::string_view Text, int Kind);
// No trace hook is installed in this module, so traces go nowhere.
void DebugTrace(std::string_view Text);

// --- errors and the user break ---
// Raises Exception(Msg) when Condition is false.
void Check(bool Condition, const std::string& Msg);
// Raises Exception("user break"), the cancel of a long operation.
[[noreturn]] void RaiseUserBreak();
// The message is "user break" (any case) or the class is ETerminated: end quietly.
bool IsUserBreak(const std::exception& E);

// --- text tests ---
bool IsNonAsciiChar(char32_t C);
bool HasNonAsciiChars(std::string_view Text);

// --- file names ---
// Each of " * / : < > ? [ \ ] | and every control character becomes "_"; a name of dots only
// becomes underscores, so a cleaned name never leaves its folder. With KeepDrive the first three
// characters stay as they are.
std::string MakeValidFileName(std::string_view Name, bool KeepDrive);
// The folder part (up to the last "/") stays; in the name part the characters above and the blank
// become "_".
std::string MakeValidPathFileName(std::string_view FullName);
// Brings a full file name to at most 218 characters by cutting the base name; the folder is always
// kept, so with a folder that long the name part is cut to at most 215 characters instead. The name
// part is also kept within the 255 bytes a file name may have.
void ShortenLongFileName(std::string& FileName);
// The file name with the workbook extension ".xlsx" (Office Open XML without macros).
std::string ChangeExcelFileExt(std::string_view FileName);

// --- lists and files ---
std::unique_ptr<TStringList> StrToStringList(std::string_view CommaText);
// Deletes every named file; a file that cannot be deleted is skipped.
void DeleteFileList(const TStringList* pFiles);
void DeleteFilesOfCommaText(std::string_view CommaText);

// --- numbers ---
// Whole values stay; any other value goes to the next whole number away from zero.
double RoundAwayFromZero(double Value);

// --- settings ---
// [COM_SETTINGS] StoreSelect of "Settings.ini", default True: check marks of large queries are also
// stored on the server.
bool GetStoreSelect();

// --- check fields, filters and the server selection store ---
class TField;
class TDataSet;
class TOraSession;
struct TBookmark;

// The field reads as marked: string "+", integer or float 1, Boolean True; other types never.
bool GetCheckFldValue(TField* pFld);
// Sets the mark when the field's state differs (posting unless the data set is already being
// edited or inserted), then stores it on the server when StoreSelect is on.
void SetCheckFldValue(TField* pFld, bool Value);
// "RCHECK='+'" for a string field, "MARK=1" for an integer, float or Boolean field, else "".
std::string GetCheckedFilter(TField* pFld);
// "(Filter) AND (Condition)", or Condition alone when the filter is blank.
std::string AndFilter(const std::string& Filter, const std::string& Condition);
// A TOraQuery with the field ROWID_QUERY and the macro GUID_SERVICE.
bool IsMarkStoreQuery(TDataSet* DataSet);
// Mirrors the current record's mark of a selection-store query in TEMP_SELECT_PACK; a failure is
// shown and otherwise ignored. Other data sets: nothing.
void Set_ORDER_LINES_REPORT(TDataSet* DataSet, bool Marked);

// Lays a filter condition over a data set and takes it away again.
class TDSFiltrate : public TObject {
public:
    explicit TDSFiltrate(TDataSet* ADataset);
    virtual void Apply();
    void Restore();

protected:
    TDataSet* FDataSet = nullptr;
    std::string FSavedFilter;     // as found, for Restore
    std::string FSavedFilterUp;   // trimmed and upper-cased
    bool FWasFiltered = false;
    std::string FCondition;
};

// The checked-rows filter of a check field.
class TRcheckFiltrate : public TDSFiltrate {
public:
    TRcheckFiltrate(TDataSet* ADataset, TField* ARcheckField);
    void Apply() override;

private:
    TField* FRcheckField = nullptr;
};

// The form's access-right setters, in the order of the access-mode string.
using TAccessFunc = std::function<void(bool pEnabled)>;
class TAccessList : public TObject {
public:
    void Add(TAccessFunc Func);
    int Count() const { return FCount; }
    const TAccessFunc& GetItems(int i) const;

private:
    std::vector<TAccessFunc> FItems;
    int FCount = 0;
};

// A sorted set of non-empty strings.
class TSDF : public TObject {
public:
    explicit TSDF(const std::string& First);
    void Add(const std::string& S);
    std::string CommaText() const { return FList.CommaText(); }

private:
    TStringList FList;
};

// Goes to a valid bookmark and puts back the record number it was taken at.
void GotoBookmarkEx(TDataSet* DataSet, const TBookmark& Bookmark);

// The session that GetSysDate reads from (the forms set it); not owned, cleared when it is freed.
void SetDefaultSession(TOraSession* Session);
TOraSession* DefaultSession();
// The server's date and time on the default session.
TDateTime GetSysDate();
