#pragma once
// File operations on report files under deep folder trees. Every routine works on the absolute,
// normalised form of the path it is given (relative names are taken from the current folder).
// They report failure through their result and raise nothing, except LongForceDirectories with an
// empty name.

#include <cstdint>
#include <string>

// Moves or renames a file, replacing an existing destination; across file systems it copies and
// then deletes the source.
bool LongMoveFile(const std::string& Source, const std::string& Destination);
// Moves or renames a file onto a name that is free: an existing destination, also one that appears
// while the move runs, is never replaced (False with errno EEXIST); across file systems the finished
// copy is put in place the same way. Other failures leave errno set too.
bool LongMoveFileNoReplace(const std::string& Source, const std::string& Destination);
// The longest name part a folder entry may have (bytes).
inline constexpr size_t kMaxFileNamePartBytes = 255;
// The name with every part of it (folders and the file name) brought within kMaxFileNamePartBytes:
// a longer part is cut at a character boundary, the file name keeping its extension. Names within
// the limit come back unchanged.
std::string LongFitNameParts(const std::string& FileName);
// Creates one folder; False when it exists already or cannot be made.
bool LongCreateDir(const std::string& Folder);
// Creates a folder with all missing parents. An empty name raises EInOutError
// "Unable to create directory".
bool LongForceDirectories(const std::string& Folder);
bool LongDirectoryExists(const std::string& Folder);
// The file's last write time in local time, packed as a DOS date and time; -1 for a folder or a
// missing file.
int32_t LongFileAge(const std::string& FileName);
bool LongFileExists(const std::string& FileName);
// Deletes the file named by the trimmed text.
bool LongDeleteFile(const std::string& FileName);
// Copies a file; with FailIfExists an existing destination is left alone and the answer is False.
// The copy appears under its name only when complete.
bool LongCopyFile(const std::string& Source, const std::string& Destination, bool FailIfExists);
// Copies each file of the comma text Sources to the file at the same position of the comma text
// Targets, creating the targets' folders and replacing existing targets; failures are skipped.
void LongCopyFiles(const std::string& Sources, const std::string& Targets);
// The name itself, or the first of name0, name1 ... (the number before the extension) that is free.
std::string LongUniqueFileName(const std::string& FileName);
std::string LongExpandFileName(const std::string& FileName);
// There are no mapped network drives here: the same as LongExpandFileName.
std::string LongExpandUNCFileName(const std::string& FileName);
