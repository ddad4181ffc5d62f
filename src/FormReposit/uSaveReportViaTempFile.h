#pragma once
// Building a report into a temporary file and moving the finished file onto its target, so that a
// target is only ever replaced by a complete workbook.

#include "exlreport/EXLReport.h"

#include <string>

// Creates a new file of its own in TempFolder (exclusively, readable by the owner only) with the
// extension of TargetFile, builds Report into it and moves it onto TargetFile, replacing an
// existing target. True when the target holds the new workbook. When the build fails the exception
// passes on; when the move fails the answer is False. Either way the temporary file is removed and
// an existing target stays as it was.
bool SaveReportViaTempFile(TEXLReport* Report, const std::string& TargetFile, const std::string& TempFolder);

// The file the build produced for the temporary name: the name itself when it exists; Found is left
// as it was otherwise.
void FindProducedFile(const std::string& TempName, std::string& Found);
