#pragma once
// The module's own identity (its library file and its service identifier) and the report period a
// form starts with.

#include "rtl/Variant.h"

#include <string>

// The service module tells the common units which library file is its own, by any address inside
// it (the module does so when it loads). Until then the units run as part of the host program.
void SetServiceModuleAddress(const void* AddressInModule);

// The full file name of the module's own library file; the host program's file when the code runs
// in a program instead of a library.
std::string GetModuleFileNameStr();

// The identifier of the module's service: the first text of the list its export "GetServiceList"
// returns. The library file is loaded once more for the call and released afterwards. A file
// without the export fails the assertion "uComFuncOfServices.GetServiceGUID: export
// "GetServiceList" is not found in <file>".
std::string GetServiceGUID();

// [COM_SETTINGS] DefRepPeriod 0: the previous month, 1: the current month, each from its first day
// 00:00 to its last day 23:59:59.999.
void GetDefaultReportPeriod(TDateTime& ABegin, TDateTime& AEnd);

// The period a form of the owner (the schema) starts with: the saved period while the debug
// switches ask for the last one, or while [COM_SETTINGS] CurrDay is on and it was saved today;
// otherwise the default period.
void GetReportPeriod(TDateTime& ABegin, TDateTime& AEnd, const std::string& AOwnerName);
