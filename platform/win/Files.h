#pragma once
// File and folder routines of the run time, on std::filesystem. Paths are UTF-8 with "/" as the
// separator. None of these raise for a missing or unreadable file: they answer False or empty.

#include "rtl/System.h"

#include <string>
#include <string_view>

inline constexpr char PathDelim = '/';

// --- name parts (pure text; the file system is not consulted) ---
// The folder part with its trailing "/" ("" when there is none).
std::string ExtractFilePath(std::string_view fileName);
// The folder part without its trailing "/" (the root stays "/").
std::string ExtractFileDir(std::string_view fileName);
std::string ExtractFileName(std::string_view fileName);
// The extension with its point, from the last "." of the name part ("" when there is none).
std::string ExtractFileExt(std::string_view fileName);
// The name with its extension replaced by ext (or ext appended when it has none).
std::string ChangeFileExt(std::string_view fileName, std::string_view ext);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);  // the root stays "/"
// The absolute, normalised path (relative names are taken from the current folder).
std::string ExpandFileName(std::string_view fileName);
std::string GetCurrentDir();

// --- the file system ---
bool FileExists(std::string_view fileName);       // a file; False for a folder
bool DirectoryExists(std::string_view folder);
bool DeleteFile(std::string_view fileName);       // files only
// Creates the folder and its missing parents; True when the folder exists afterwards. An empty
// name raises EInOutError "Unable to create directory".
bool ForceDirectories(std::string_view folder);

// Replaces the file's content in one step: the bytes go to a new file beside it, which then takes
// the file's name, so readers see the old or the new content and a failure leaves the old file as it
// was. An existing file keeps its permissions. Raises EInOutError with the reason on failure.
void WriteFileAtomically(const std::string& fileName, std::string_view content);
// Reads a whole file; False when it does not exist or cannot be read.
bool ReadWholeFile(const std::string& fileName, std::string& content);
