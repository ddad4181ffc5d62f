#pragma once
// Building a report into a temporary file and moving the finished file onto its target, so that a
// target is only ever replaced by a complete workbook.

#include "exlreport/EXLReport.h"

#include <string>

// Creates a new file of its own in TempFolder (exclusively, readable by the owner only) with the
// extension of TargetFile, builds Report into it and moves it into place. An existing target is
// replaced only when it is the file that was there when the save began; a target that appeared
// meanwhile (another run saving under the same free name) is kept, and the report takes the next
// free name (LongUniqueFileName). True when the workbook is in place; SavedAs, when given, gets the
// name it really has. When the build fails the exception passes on; when the move fails the answer
// is False and Why, when given, says why. Either way the temporary file is removed and an existing
// target stays as it was. The first save into a temporary folder removes the temporaries that
// processes no longer running left there (RemoveStaleReportTempFiles).
bool SaveReportViaTempFile(TEXLReport* Report, const std::string& TargetFile, const std::string& TempFolder,
                           std::string* SavedAs = nullptr, std::string* Why = nullptr);

// The file the build produced for the temporary name: the name itself when it exists; Found is left
// as it was otherwise.
void FindProducedFile(const std::string& TempName, std::string& Found);

// Removes from Folder the temporary report files of this user whose process has ended (their names
// carry the process number: "rep_<pid>_..." and the writer's ".rep_<pid>_..."); the files of running
// processes and every other file stay. Answers how many were removed.
int RemoveStaleReportTempFiles(const std::string& Folder);
