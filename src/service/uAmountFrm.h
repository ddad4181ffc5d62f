#pragma once
// The unit of the service's main form. For now it holds the report catalogue the form is built from.

#include "service/QuillonExports.h"

// The 71 reports of the service (identifier, caption, hint) followed by an end record of three
// nil pointers. A report's position is its report index everywhere in the system.
extern const TReportListItem ReportListTable[72];
