/*
 * Reads the format settings anew on each call, so a changed setting shows in the next result.
 */
#include "libs/uOrdexComFunctions.h"

#include "rtl/SysUtils.h"

std::string GetLocaleDateFormat() { return FormatSettings().ShortDateFormat; }

std::string GetLocaleTimeFormat() {
    const TFormatSettings& fs = FormatSettings();
    std::string t = fs.LongTimeFormat;
    bool twelveHours = !fs.TimeAMString.empty() || !fs.TimePMString.empty();
    if (twelveHours) {
        // With an AM text set, "h:nn:ss" becomes "h:nn:ss tt"; with both texts empty it becomes
        // "H:nn:ss".
        if (t.find("tt") == std::string::npos && t.find("AM/PM") == std::string::npos) t += " tt";
        return t;
    }
    for (char& c : t)
        if (c == 'h') c = 'H';
    return t;
}

std::string GetLocaleDateTimeFormat() { return GetLocaleDateFormat() + " " + GetLocaleTimeFormat(); }
