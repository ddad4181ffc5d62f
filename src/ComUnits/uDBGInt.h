#pragma once
// The module's binding to the optional debug library DBG.dll: the debug switches read and restored
// around a report run, and the options question asked before each report.
//
// While the library is not installed every reader answers False and every setter does nothing,
// silently; it is looked for again at each call until found, and stays loaded once found. An entry
// the library lacks is reported in a message box ("uDBGInt: ... DBG.dll: "<entry>".") and ignored;
// a reader then answers False.

// Loads the library when it is not loaded yet; a failure is swallowed. True when it is loaded.
bool LoadDbg();
// Releases the library (the module's unload; tests).
void FreeDbg();

bool DbgIsEnable();
bool DbgIsBeforeReport();
void SetDbgIsEnable(bool On);
void SetDbgIsBeforeReport(bool On);
// True when the options question was answered, with the answer (2: skip the report).
bool CnfDebugOptionsExt(int& Answer);
