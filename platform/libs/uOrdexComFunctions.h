#pragma once
// The locale formats of the maker's component package, taken from the module's format settings
// (rtl/SysUtils.h FormatSettings()): the short date format, the long time format in the locale's
// notation ("H" for a 24-hour clock, "h" with "tt" for a 12-hour one) and the two joined by a blank.

#include <string>

std::string GetLocaleDateFormat();
std::string GetLocaleTimeFormat();
std::string GetLocaleDateTimeFormat();
