#pragma once
// The optional debug library DBG.dll, linked in. Whether it is "installed" is a switch, off by
// default (the host turns it on for developers); so is each of its entries, for tests of a library
// that lacks one. The unit uDBGInt is the module's binding to it.
//
// The library keeps two debug flags: debugging enabled, and asking before each report. Its options
// question ("_CnfDebugOptionsExt") is answered by the host through a hook; without a hook nobody is
// asked and the answer is False.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// "_DbgIsEnable", "_DbgIsBeforeReport", "_SetDbgIsEnable", "_SetDbgIsBeforeReport",
// "_CnfDebugOptionsExt".
const std::vector<std::string>& DbgLibraryEntries();

void SetDbgLibraryAvailable(bool Available);
bool DbgLibraryAvailable();
// A name that is not one of the entries raises EInvalidOperation.
void SetDbgLibraryEntryAvailable(std::string_view Entry, bool Available);
bool DbgLibraryHasEntry(std::string_view Entry);

// The entries.
bool DbgLibraryIsEnable();
bool DbgLibraryIsBeforeReport();
void DbgLibrarySetIsEnable(bool On);
void DbgLibrarySetIsBeforeReport(bool On);
// The options question before a report: True when answered, with the answer (2: skip the report).
bool DbgLibraryCnfDebugOptionsExt(int& Answer);

using TDbgOptionsHook = std::function<bool(int& Answer)>;
void SetDbgOptionsHook(TDbgOptionsHook Hook);

// Not installed, every entry present, both flags off, no hook.
void ResetDbgLibrary();
