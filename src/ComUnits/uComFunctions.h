#pragma once
// General routines shared by the forms, the report framework and the reports: the message routine,
// the user break, file-name cleaning and shortening, and a few list, file and number helpers.

#include "rtl/Classes.h"
#include "rtl/System.h"
#include "win/Windows.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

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
