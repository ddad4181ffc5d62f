#pragma once
// Rendering of cell values through number format codes, as an English-locale spreadsheet shows
// them: "." decimal, "," thousands, English month and day names.
//
// Supported: General; digit placeholders 0 # ?, "." and ",", thousands grouping and scaling commas,
// %, E+00; literal text in quotes, after "\" and the usual literal characters; "_x" (a blank) and
// "*x" (ignored fill); [Red]-style colours and [$-419] locale tags (ignored) and [$SYM-419] currency
// symbols; up to four ";" sections; "@"; dates and times with y m d h s, AM/PM, A/P, [h], fractional
// seconds. Unknown constructs render as literal characters; the code itself is always kept as given.

#include "excel/CellValue.h"

#include <string>
#include <string_view>

std::string FormatCellText(const TCellValue& value, std::string_view format);
// True when the format shows numbers as dates or times.
bool IsDateTimeFormat(std::string_view format);
// The General rendering of a number: at most 15 significant digits, shortest form.
std::string GeneralNumberText(double v);

// The built-in formats that a date assigned to a General cell receives.
inline constexpr const char* kDefaultDateFormat = "m/d/yyyy";
inline constexpr const char* kDefaultDateTimeFormat = "m/d/yyyy h:mm";
