#pragma once
// The text pipeline of the translation adapters: how one text is cut into lines and phrase parts,
// which parts are translated, and how the blanks and the accelerator "&" are put back.

#include "vcl/Classes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Text flags of an item, in bit order.
enum TLangTextFlag {
    ltfMultiLine = 0,  // the text is cut into lines
    ltfParts = 1,      // each line is cut into parts at " | "; otherwise " | " becomes a blank
    ltfMarker = 3,     // a part that begins with "//" is not translated and loses the "//"
    ltfAccel = 5,      // the first "&" of the first part is set aside
};
using TLangTextFlags = TSet<TLangTextFlag>;

// The lines of a text or the parts of a line.
using TStrList = std::vector<std::string>;

// What one phrase part sets aside while it is translated.
struct TTextDfnInfo {
    int AccelPos = 0;  // code-point position of the "&" (1-based), 0 = none
    std::string LeadingBlanks;
    std::string TrailingBlanks;
    bool Skip = false;
};

// Runs Text through the pipeline: an empty or blank text, and a one-line text equal to
// ComponentName, stay as they are; every part that is not skipped goes to Translate.
std::string TranslateTextParts(std::string_view Text, TLangTextFlags Flags, std::string_view ComponentName,
                               const std::function<void(std::string& Part)>& Translate);
