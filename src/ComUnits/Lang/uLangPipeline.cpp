/*
 * Turns a text into its translated form by cutting it up, handing the pieces to a callback and
 * joining the results. TranslateTextParts makes the lines and parts, PreparePart strips from each
 * part what the callback must not see, and PutBack restores it from the same TTextDfnInfo. The cut
 * is not undone exactly: parts are rejoined with one blank instead of the separator, and CR, LF
 * and CR LF all come out as CR LF. Nothing is kept between calls.
 */
#include "ComUnits/Lang/uLangPipeline.h"

#include "rtl/SysUtils.h"

namespace {

constexpr std::string_view kPartSeparator = " | ";
constexpr size_t kAccelWindow = 10;

// Without the cast, UTF-8 bytes above 127 would be negative where char is signed and would count
// as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

bool AllBlank(std::string_view s) {
    for (char c : s)
        if (!IsBlank(c)) return false;
    return true;
}

TStrList SplitLines(std::string_view Text) {
    TStrList lines;
    std::string cur;
    for (size_t i = 0; i < Text.size(); ++i) {
        char c = Text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // CR LF is one break, so its LF must not open another line.
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Added even when empty: a text ending in a break yields a last empty line, so the break
    // survives the joining.
    lines.push_back(cur);
    return lines;
}

TStrList SplitParts(std::string_view Line) {
    TStrList parts;
    size_t start = 0;
    for (;;) {
        size_t at = Line.find(kPartSeparator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(Line.substr(start));
            return parts;
        }
        parts.emplace_back(Line.substr(start, at - start));
        start = at + kPartSeparator.size();
    }
}

std::string ReplaceSeparators(std::string_view Line) { return StringReplaceAll(Line, kPartSeparator, " "); }

// Sets aside the blanks, the marker and the accelerator of a part; the core is what is translated.
TTextDfnInfo PreparePart(const std::string& Part, bool Marker, bool Accel, std::string& Core) {
    TTextDfnInfo info;
    size_t b = 0, e = Part.size();
    while (b < e && IsBlank(Part[b])) ++b;
    while (e > b && IsBlank(Part[e - 1])) --e;
    info.LeadingBlanks = Part.substr(0, b);
    info.TrailingBlanks = Part.substr(e);
    Core = Part.substr(b, e - b);
    if (Core.empty()) {
        // For a skipped part the caller takes Core as it stands, so a blank part comes back whole.
        info.Skip = true;
        Core = Part;
        return info;
    }
    if (Marker && Core.rfind("//", 0) == 0) {
        info.Skip = true;
        Core = Core.substr(2);
        return info;
    }
    // A part that is just "&" keeps it as text, since nothing would be left to translate.
    if (Accel && Utf8Length(Core) > 1) {
        std::u32string cps = Utf8ToUtf32(Core);
        for (size_t i = 0; i < cps.size() && i < kAccelWindow; ++i) {
            if (cps[i] == U'&') {
                // Counted in code points, so a multi-byte letter is not split: "Sa&ve" gives
                // position 3 and the core "Save".
                info.AccelPos = static_cast<int>(i) + 1;
                cps.erase(i, 1);
                Core = Utf32ToUtf8(cps);
                break;
            }
        }
    }
    return info;
}

std::string PutBack(const std::string& Translated, const TTextDfnInfo& Info) {
    std::string core = Translated;
    if (Info.AccelPos > 0) {
        std::u32string cps = Utf8ToUtf32(core);
        // Position 3 turns "Speichern" into "Sp&eichern"; a translation shorter than the position
        // gets the "&" at its end.
        size_t at = std::min(static_cast<size_t>(Info.AccelPos - 1), cps.size());
        cps.insert(at, 1, U'&');
        core = Utf32ToUtf8(cps);
    }
    return Info.LeadingBlanks + core + Info.TrailingBlanks;
}

}  // namespace

std::string TranslateTextParts(std::string_view Text, TLangTextFlags Flags, std::string_view ComponentName,
                               const std::function<void(std::string& Part)>& Translate) {
    if (AllBlank(Text)) return std::string(Text);
    const bool multiLine = Flags.Contains(ltfMultiLine);
    TStrList lines = multiLine ? SplitLines(Text) : TStrList{std::string(Text)};
    if (lines.size() == 1 && lines[0] == ComponentName) return std::string(Text);

    bool accel = Flags.Contains(ltfAccel);
    TStrList outLines;
    for (const std::string& line : lines) {
        TStrList parts = Flags.Contains(ltfParts) ? SplitParts(line) : TStrList{ReplaceSeparators(line)};
        std::string outLine;
        for (size_t p = 0; p < parts.size(); ++p) {
            std::string core;
            TTextDfnInfo info = PreparePart(parts[p], Flags.Contains(ltfMarker), accel, core);
            accel = false;  // only the first part of the text has an accelerator
            std::string done;
            if (info.Skip) {
                done = core;
            } else {
                if (Translate) Translate(core);
                done = PutBack(core, info);
            }
            if (p > 0) outLine += ' ';
            outLine += done;
        }
        outLines.push_back(std::move(outLine));
    }
    // Without ltfMultiLine the text was taken as one line, so there is exactly one result.
    if (!multiLine) return outLines[0];
    std::string out;
    for (size_t i = 0; i < outLines.size(); ++i) {
        if (i > 0) out += "\r\n";
        out += outLines[i];
    }
    return out;
}
