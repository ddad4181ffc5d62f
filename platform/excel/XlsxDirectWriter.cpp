/*
 * Writes a workbook held in memory as an Office Open XML package, passing large parts through a
 * deflate stream into the zip while their markup is still being produced. WritePackage drives the
 * order: the sheets come first, because writing their cells is what numbers the styles and the
 * shared strings, and the parts that depend on those numbers follow. TSheetWriter appends markup
 * to a text buffer and feeds it to a TDeflateStream, which compresses it piece by piece, on worker
 * threads when the part is large, and hands the pieces in order to the sink that TPackage opened.
 * Problems found on the way travel as TWriteError and leave the file's one public function as
 * EExcelError with the target's path in front.
 */
#include "excel/XlsxDirectWriter.h"

#include "excel/NumberFormat.h"
#include "excel/Workbook.h"
#include "excel/XlsxWriter.h"
#include "rtl/SysUtils.h"

#include <libdeflate.h>
#include <minizip/zip.h>
#include <zlib.h>


#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kFileDefaultRowHeight = 15;  // what a reader assumes without a row height
// Compared for exact equality with a sheet's standard width: on a sheet of this width a column
// without settings can be left out of the file, on others every column has to be stated.
constexpr double kFileDefaultColumnWidth = 8.43;

// The internal failure of a write. It has no common base with the standard exceptions, so the one
// handler in WriteXlsxWorkbookDirect picks out exactly these. Messages start in lower case and
// carry no path, since that handler puts the path and a colon before them.
class TWriteError {
public:
    std::string Message;
};

// --- text output ------------------------------------------------------------------------------

class TOut {
public:
    // Open to its users on purpose of speed and undo: Escape appends to it directly, the deflate
    // stream cuts pieces off its front, and WriteRows shortens it to take back a row.
    std::string S;

    TOut& operator<<(std::string_view v) {
        S.append(v);
        return *this;
    }
    TOut& operator<<(char c) {
        S.push_back(c);
        return *this;
    }
    TOut& Int(long long v) {
        // The longest value, the least 64-bit one, takes 20 characters with its sign. to_chars
        // writes no terminating zero, so the returned end pointer sets the length.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        S.append(buf, r.ptr);
        return *this;
    }
    // The shortest text that reads back as the same double.
    TOut& Num(double v) {
        // The shortest form of a double is at most 24 characters, and to_chars ignores the locale,
        // so the decimal sign is a point. An infinity or a NaN would come out as a word, which is
        // why the cell writer checks for finite numbers before it calls this.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        S.append(buf, r.ptr);
        return *this;
    }
};

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Appends the escape for one 16-bit code with four upper-case digits: the underscore, 0x5F,
// becomes _x005F_. Higher bits would be cut off; the callers pass only controls, the underscore,
// U+FFFE and U+FFFF.
void HexEscape(std::string& s, unsigned v) {
    static const char digits[] = "0123456789ABCDEF";
    char buf[7] = {'_', 'x', digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15], '_'};
    s.append(buf, 7);
}

// Length of the UTF-8 sequence at p (0 when it is not a well-formed one) and its code point.
size_t Utf8Sequence(const unsigned char* p, size_t left, unsigned& cp) {
    // Reads the first byte without looking at `left`, so at least one byte must be there. The lead
    // byte gives the length and the top bits of the code point; each following byte adds six more.
    unsigned char c = p[0];
    size_t n;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (left < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The least code point each length may encode, indexed by length, to refuse overlong forms:
    // the bytes C0 AF decode to 0x2F, which is below the 0x80 that two bytes must reach. The test
    // below also refuses surrogates and values past the end of Unicode.
    static const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Text for element content or (with `attr`) a quoted attribute. Characters XML 1.0 cannot hold
// (controls other than tab and line feed, U+FFFE, U+FFFF) become _xHHHH_ as spreadsheets write
// them; a carriage return too, since XML readers turn it into a line feed; and a "_x" that would
// read as such an escape has its underscore escaped. False when the text is not valid UTF-8.
bool Escape(std::string& s, std::string_view text, bool attr) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    // Fast path: the leading run of characters that need no treatment is found first and copied in
    // one go, which for ordinary texts is the whole text. An underscore ends the run because it
    // may begin something that looks like an escape.
    size_t plain = 0;
    while (plain < n) {
        unsigned char c = p[plain];
        if (c < 0x20 || c >= 0x80 || c == '<' || c == '>' || c == '&' || c == '_' || (attr && c == '"')) break;
        ++plain;
    }
    s.append(text.data(), plain);
    for (size_t i = plain; i < n;) {
        unsigned char c = p[i];
        if (c >= 0x80) {
            unsigned cp;
            size_t len = Utf8Sequence(p + i, n - i, cp);
            // What was appended before the bad byte stays in `s`, so a caller that gets false must
            // give up its output; the callers that test the result throw.
            if (len == 0) return false;
            // These two code points are well-formed UTF-8 and pass Utf8Sequence, yet XML cannot
            // hold them.
            if (cp == 0xFFFE || cp == 0xFFFF) HexEscape(s, cp);
            else s.append(text.data() + i, len);
            i += len;
            continue;
        }
        switch (c) {
            case '<': s.append("&lt;"); break;
            case '>': s.append("&gt;"); break;
            case '&': s.append("&amp;"); break;
            case '"':
                if (attr) s.append("&quot;");
                else s.push_back('"');
                break;
            case '\t':
            case '\n':
                if (attr) HexEscape(s, c);  // an attribute's parser would make them blanks
                else s.push_back(static_cast<char>(c));
                break;
            case '_':
                // All seven characters must be present, hence i + 6 < n. The text _x000D_ is
                // written as _x005F_x000D_, which reads back as the literal seven characters,
                // while _x12 is no escape and stays as it is. Only the underscore is replaced; the
                // loop then goes on with the x.
                if (i + 6 < n && (p[i + 1] == 'x' || p[i + 1] == 'X') && IsHex(text[i + 2]) && IsHex(text[i + 3]) &&
                    IsHex(text[i + 4]) && IsHex(text[i + 5]) && p[i + 6] == '_')
                    HexEscape(s, '_');
                else
                    s.push_back('_');
                break;
            default:
                if (c < 0x20) HexEscape(s, c);
                else s.push_back(static_cast<char>(c));
                break;
        }
        ++i;
    }
    return true;
}

// Escapes a text for an attribute or throws; `what` is the subject of the message. It also serves
// element content in the package parts, where a quote written as an entity reads back the same.
std::string EscapedAttr(std::string_view text, const std::string& what) {
    std::string s;
    if (!Escape(s, text, true)) throw TWriteError{what + " is not valid UTF-8 text"};
    return s;
}

// --- styles -----------------------------------------------------------------------------------

std::string Rgb(int bgr) {
    char buf[16];
    // The leading FF is the opaque alpha byte. The mask keeps the colour to six digits, so the
    // result is eight digits whatever the upper bits of the value were.
    std::snprintf(buf, sizeof buf, "FF%06X", static_cast<unsigned>(BgrToRgb(bgr)) & 0xFFFFFFu);
    return buf;
}

// Folds line style and weight, which are separate here, into the single name the file format has.
// Broken lines have no thick variant, so xlDash with xlThick gives mediumDashed like xlMedium
// does; a dotted line has no medium variant and stays dotted. A style not listed becomes a thin
// line, so BorderXml asks for visibility first.
const char* BorderName(const TBorderLine& b) {
    bool medium = b.Weight == xlMedium || b.Weight == xlThick;
    switch (b.LineStyle) {
        case xlContinuous:
            return b.Weight == xlHairline ? "hair" : b.Weight == xlMedium ? "medium" : b.Weight == xlThick ? "thick" : "thin";
        case xlDash: return medium ? "mediumDashed" : "dashed";
        case xlDot: return b.Weight == xlHairline ? "hair" : "dotted";
        case xlDashDot: return medium ? "mediumDashDot" : "dashDot";
        case xlDashDotDot: return medium ? "mediumDashDotDot" : "dashDotDot";
        case xlSlantDashDot: return "slantDashDot";
        case xlDouble: return "double";
        default: return "thin";
    }
}

// The formats of the styles the sheets use, numbered in the order first used; format 0 is the
// file's default (Calibri 11), which a cell of that style does not name.
class TStyles {
public:
    // One entry for each style the table has now, -1 meaning not asked for yet. The table must not
    // grow while the file is written: Xf would take a later index as out of range and give it
    // style 0.
    explicit TStyles(const TStyleTable& table) : FTable(table), FXf(static_cast<size_t>(table.Count()), -1) {}

    // Gives a style its format number on first use and the same number afterwards. If style 7 is
    // asked for first and style 3 next, neither being the default, they get 1 and 2, and FUsed
    // holds 7, 3. Every style that equals the file's default shares 0.
    int Xf(int style) {
        if (style < 0 || style >= static_cast<int>(FXf.size())) style = 0;
        int& xf = FXf[static_cast<size_t>(style)];
        if (xf < 0) {
            const TCellStyle& s = FTable.Get(style);
            if (IsXlsxDefaultStyle(s)) {
                xf = 0;
            } else {
                FUsed.push_back(style);
                xf = static_cast<int>(FUsed.size());
            }
        }
        return xf;
    }

    // Builds the style part from the styles used so far, so it has to run after the last sheet; a
    // style first asked for later would have a number with no format behind it. Each used style is
    // turned into font, fill and border markup, and equal markup is stored once.
    std::string Xml() const {
        std::vector<std::string> fonts{"<font><sz val=\"11\"/><color indexed=\"64\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"};
        // The file format reserves the first two fills for "none" and "gray125", so a cell's own
        // fills start at 2. Both must be in the list even when nothing refers to them.
        std::vector<std::string> fills{"<fill><patternFill patternType=\"none\"/></fill>",
                                       "<fill><patternFill patternType=\"gray125\"/></fill>"};
        std::vector<std::string> borders{"<border><left/><right/><top/><bottom/><diagonal/></border>"};
        std::vector<std::string> numFmts;
        // The maps find an item by its full markup. The first font and border are entered
        // beforehand, in the very form FontXml and BorderXml produce, so a style that keeps
        // Calibri 11 or has no visible edge gets id 0. A change of that form has to be made in
        // both places.
        std::map<std::string, int> fontIds{{fonts[0], 0}}, fillIds, borderIds{{borders[0], 0}}, fmtIds;
        auto intern = [](std::vector<std::string>& list, std::map<std::string, int>& ids, std::string xml) {
            // The id offered is the list's present length, which is right only if the markup is
            // new; for a known one emplace keeps the old id and the offered one is dropped.
            auto [it, added] = ids.emplace(std::move(xml), static_cast<int>(list.size()));
            if (added) list.push_back(it->first);
            return it->second;
        };
        TOut xfs;
        xfs << "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
        for (int index : FUsed) {
            const TCellStyle& s = FTable.Get(index);
            int fmt = 0;
            // 14 and 22 are ids built into the file format for a date and a date with time; they
            // need no numFmt entry, and a reader shows them in its own regional form.
            if (s.NumberFormat == kDefaultDateFormat) {
                fmt = 14;
            } else if (s.NumberFormat == kDefaultDateTimeFormat) {
                fmt = 22;
            } else if (!s.NumberFormat.empty() && s.NumberFormat != "General") {
                // Ids below 164 are reserved for built-in formats, so the first custom format gets
                // 164, the next different one 165. A format already met keeps its id and is not
                // listed again.
                auto [it, added] = fmtIds.emplace(s.NumberFormat, 164 + static_cast<int>(numFmts.size()));
                if (added) {
                    numFmts.push_back("<numFmt numFmtId=\"" + std::to_string(it->second) + "\" formatCode=\"" +
                                      EscapedAttr(s.NumberFormat, "the number format") + "\"/>");
                }
                fmt = it->second;
            }
            int font = intern(fonts, fontIds, FontXml(s.Font));
            int fill = s.Pattern != xlPatternNone ? intern(fills, fillIds, FillXml(s)) : 0;
            int border = intern(borders, borderIds, BorderXml(s));
            std::string align = AlignmentXml(s);
            xfs << "<xf numFmtId=\"";
            xfs.Int(fmt) << "\" fontId=\"";
            xfs.Int(font) << "\" fillId=\"";
            xfs.Int(fill) << "\" borderId=\"";
            xfs.Int(border) << "\" xfId=\"0\"";
            // The apply flags tell a reader to take the value from this format and not from the
            // cell style it is based on; id 0 is what that style has anyway.
            if (fmt) xfs << " applyNumberFormat=\"1\"";
            if (font) xfs << " applyFont=\"1\"";
            if (fill) xfs << " applyFill=\"1\"";
            if (border) xfs << " applyBorder=\"1\"";
            if (!align.empty()) xfs << " applyAlignment=\"1\"";
            if (!s.Locked) xfs << " applyProtection=\"1\"";
            // Without alignment and protection the element has no children and closes itself.
            // Cells are locked by default, so only an unlocked style needs a protection element.
            if (align.empty() && s.Locked) {
                xfs << "/>";
            } else {
                xfs << '>' << align;
                if (!s.Locked) xfs << "<protection locked=\"0\"/>";
                xfs << "</xf>";
            }
        }
        TOut o;
        o << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
             "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        if (!numFmts.empty()) {
            o << "<numFmts count=\"";
            o.Int(static_cast<long long>(numFmts.size())) << "\">";
            for (const auto& f : numFmts) o << f;
            o << "</numFmts>";
        }
        auto list = [&o](const char* tag, const std::vector<std::string>& items) {
            o << '<' << tag << " count=\"";
            o.Int(static_cast<long long>(items.size())) << "\">";
            for (const auto& i : items) o << i;
            o << "</" << tag << '>';
        };
        list("fonts", fonts);
        list("fills", fills);
        list("borders", borders);
        o << "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"";
        // One more than the styles used, for the default format 0 that `xfs` began with; the order
        // of the rest is that of FUsed, which is what makes the numbers given by Xf true.
        o.Int(static_cast<long long>(FUsed.size() + 1)) << "\">" << xfs.S << "</cellXfs>";
        o << "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
             "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
             "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
        // A member of a local object is not moved on return by itself; without std::move the whole
        // text would be copied.
        return std::move(o.S);
    }

private:
    // Held by reference, so the workbook's table must outlive this object.
    const TStyleTable& FTable;
    std::vector<int> FXf;    // by style index
    std::vector<int> FUsed;  // style index of format 1, 2, ...

    // The text doubles as the key by which Xml recognises equal fonts, so everything that makes
    // two fonts differ has to appear in it.
    static std::string FontXml(const TFontStyle& f) {
        TOut o;
        o << "<font>";
        if (f.Bold) o << "<b/>";
        if (f.Italic) o << "<i/>";
        if (f.Strikethrough) o << "<strike/>";
        switch (f.Underline) {
            case xlUnderlineStyleSingle: o << "<u/>"; break;
            case xlUnderlineStyleDouble: o << "<u val=\"double\"/>"; break;
            case xlUnderlineStyleSingleAccounting: o << "<u val=\"singleAccounting\"/>"; break;
            case xlUnderlineStyleDoubleAccounting: o << "<u val=\"doubleAccounting\"/>"; break;
            default: break;
        }
        o << "<sz val=\"";
        o.Num(f.Size) << "\"/>";
        // automatic is the system's text colour (index 64): dark on any fill, as Excel shows it,
        // where a font without a colour is shown in a contrasting colour by some readers
        if (f.Color >= 0) o << "<color rgb=\"" << Rgb(f.Color) << "\"/>";
        else o << "<color indexed=\"64\"/>";
        o << "<name val=\"" << EscapedAttr(f.Name, "the font name") << "\"/><family val=\"2\"/></font>";
        return std::move(o.S);
    }

    static std::string FillXml(const TCellStyle& s) {
        // Called for styles with some pattern only. The three grey patterns have names of their
        // own here; all other patterns are written as a solid fill.
        const char* pattern = s.Pattern == xlGray50 ? "mediumGray"
                            : s.Pattern == xlGray75 ? "darkGray"
                            : s.Pattern == xlGray25 ? "lightGray"
                                                    : "solid";
        // A pattern without a cell colour is drawn on white.
        std::string bg = Rgb(s.InteriorColor >= 0 ? s.InteriorColor : 0xFFFFFF);
        std::string o = std::string("<fill><patternFill patternType=\"") + pattern + "\">";
        if (std::strcmp(pattern, "solid") == 0) {
            // a solid fill shows its foreground colour
            o += "<fgColor rgb=\"" + bg + "\"/><bgColor indexed=\"64\"/>";
        } else {
            // In a patterned fill the roles are the reverse of the solid one above: the cell's
            // colour is the background and the pattern's colour, when set, the foreground.
            if (s.PatternColor >= 0) o += "<fgColor rgb=\"" + Rgb(s.PatternColor) + "\"/>";
            o += "<bgColor rgb=\"" + bg + "\"/>";
        }
        return o + "</patternFill></fill>";
    }

    static std::string BorderXml(const TCellStyle& s) {
        std::string o = "<border>";
        // An invisible edge is written as an empty element and not left out, which keeps the
        // markup of a borderless style equal to border 0 of the list in Xml.
        auto edge = [&o](const char* tag, const TBorderLine& b) {
            if (!b.Visible()) {
                o += std::string("<") + tag + "/>";
                return;
            }
            o += std::string("<") + tag + " style=\"" + BorderName(b) + "\">";
            o += b.Color >= 0 ? "<color rgb=\"" + Rgb(b.Color) + "\"/>" : std::string("<color auto=\"1\"/>");
            o += std::string("</") + tag + ">";
        };
        edge("left", s.Borders[bsLeft]);
        edge("right", s.Borders[bsRight]);
        edge("top", s.Borders[bsTop]);
        edge("bottom", s.Borders[bsBottom]);
        return o + "<diagonal/></border>";
    }

    // Returns an empty string when every setting is the reader's default; Xml takes that as the
    // sign to write neither the element nor its apply flag.
    static std::string AlignmentXml(const TCellStyle& s) {
        const char* h = nullptr;
        switch (s.HorizontalAlignment) {
            case xlLeft: h = "left"; break;
            case xlCenter: h = "center"; break;
            case xlRight: h = "right"; break;
            case xlFill: h = "fill"; break;
            case xlJustify: h = "justify"; break;
            case xlCenterAcrossSelection: h = "centerContinuous"; break;
            case xlDistributed: h = "distributed"; break;
            default: break;
        }
        const char* v = nullptr;
        switch (s.VerticalAlignment) {
            case xlTop: v = "top"; break;
            case xlCenter: v = "center"; break;
            case xlJustify: v = "justify"; break;
            case xlDistributed: v = "distributed"; break;
            default: break;
        }
        int indent = std::clamp(s.Indent, 0, 250);
        std::string_view hv = h ? h : "";
        // an indent holds only for left, right and distributed text; others are indented from the left
        if (indent > 0 && hv != "left" && hv != "right" && hv != "distributed") h = "left";
        // Taken again because the line before may have changed the alignment to left.
        hv = h ? h : "";
        // Shrinking makes no sense together with wrapping or with alignments that spread the text
        // over the width, so the flag is dropped there.
        bool shrink = s.ShrinkToFit && !s.WrapText && hv != "fill" && hv != "justify" && hv != "distributed";
        // The file counts upward angles as 0 to 90 and downward ones as 91 to 180: 30 stays 30 and
        // -45 becomes 90 + 45 = 135. The value 255 stands for letters stacked upright. -1 means
        // nothing is written, which covers 0 and angles outside the range.
        int rotation = -1;
        if (s.Orientation == 270) rotation = 255;  // stacked
        else if (s.Orientation > 0 && s.Orientation <= 90) rotation = s.Orientation;
        else if (s.Orientation < 0 && s.Orientation >= -90) rotation = 90 - s.Orientation;
        if (!h && !v && indent == 0 && rotation < 0 && !s.WrapText && !shrink) return {};
        TOut o;
        o << "<alignment";
        if (h) o << " horizontal=\"" << h << '"';
        if (v) o << " vertical=\"" << v << '"';
        if (indent > 0) {
            o << " indent=\"";
            o.Int(indent) << '"';
        }
        if (rotation >= 0) {
            o << " textRotation=\"";
            o.Int(rotation) << '"';
        }
        if (s.WrapText) o << " wrapText=\"1\"";
        if (shrink) o << " shrinkToFit=\"1\"";
        o << "/>";
        return std::move(o.S);
    }
};

// --- shared strings ---------------------------------------------------------------------------

class TDeflateStream;

// Texts by their first use; the keys view the model's own cell texts, which outlive the write.
class TSharedStrings {
public:
    // The text's index, and whether it is new. A text the cell above in the same column had is
    // found without a lookup: columns repeat their texts row after row.
    std::pair<uint32_t, bool> Index(std::string_view text, int col) {
        // Counts every cell that uses a text, repeated or new; the table's header states this
        // total beside the number of different texts.
        ++FCount;
        uint32_t* last = nullptr;
        if (col >= 1) {
            // New columns start as kNone, so a column's first text goes through the lookup.
            // Columns below 1 skip the shortcut altogether.
            if (static_cast<size_t>(col) >= FLast.size()) FLast.resize(static_cast<size_t>(col) + 1, kNone);
            // Points into FLast, which Find does not touch, so it is still valid when the result
            // is stored through it.
            last = &FLast[static_cast<size_t>(col)];
            if (*last != kNone && FTexts[*last] == text) return {*last, false};
        }
        std::pair<uint32_t, bool> r = Find(text);
        if (last) *last = r.first;
        return r;
    }
    bool Empty() const { return FTexts.empty(); }

    // Writes the table into `stream`, which takes it piece by piece as it grows; false when it
    // could not be compressed.
    bool Write(TDeflateStream& stream) const;

private:
    // Marks a column without a text. Find stops adding texts before an index could reach this
    // value.
    static constexpr uint32_t kNone = UINT32_MAX;
    // Open addressing: a slot holds a text's index + 1, 0 when free; at most half the slots are used.
    std::vector<uint32_t> FSlots;
    std::vector<uint32_t> FHashes;  // by index: the text's hash, to grow without hashing again
    std::vector<std::string_view> FTexts;
    std::vector<uint32_t> FLast;  // by column: the index of the column's last text
    size_t FCount = 0;

    // Looks the text up by linear probing and adds it at the first free slot when it is absent.
    std::pair<uint32_t, bool> Find(std::string_view text) {
        // Counts the text that may be added. With 1024 slots the 512th text still fits and the
        // 513th makes the table double; on the first call there are no slots and Grow makes them.
        // Half the slots staying free is what guarantees that the probing below ends.
        if ((FTexts.size() + 1) * 2 > FSlots.size()) Grow();
        uint32_t h = static_cast<uint32_t>(std::hash<std::string_view>{}(text));
        // Works as a remainder only because the slot count is a power of two: 1024, then doubled
        // each time.
        size_t mask = FSlots.size() - 1;
        for (size_t s = h & mask;; s = (s + 1) & mask) {
            uint32_t slot = FSlots[s];
            if (slot == 0) {
                if (FTexts.size() >= kNone - 1) throw TWriteError{"the workbook has too many different texts"};
                auto index = static_cast<uint32_t>(FTexts.size());
                FSlots[s] = index + 1;
                FTexts.push_back(text);
                FHashes.push_back(h);
                return {index, true};
            }
            // The stored hash is compared first, so texts are read only when their 32-bit hashes
            // agree.
            if (FHashes[slot - 1] == h && FTexts[slot - 1] == text) return {slot - 1, false};
        }
    }

    // Doubles the table and puts each index where its saved hash leads. The texts are known to
    // differ, so only a free slot is looked for; indexes already written into cells do not change.
    void Grow() {
        std::vector<uint32_t> slots(std::max<size_t>(1024, FSlots.size() * 2), 0);
        size_t mask = slots.size() - 1;
        for (uint32_t i = 0; i < FTexts.size(); ++i) {
            size_t s = FHashes[i] & mask;
            while (slots[s] != 0) s = (s + 1) & mask;
            slots[s] = i + 1;
        }
        FSlots.swap(slots);
    }

    // The characters that make Write ask for preserved space when a text begins or ends with one.
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
};

// --- the zip container ------------------------------------------------------------------------

// Parts up to this size are deflated whole by libdeflate; larger ones (the sheets of large reports)
// in pieces on several threads, as pigz does: each piece primed with the 32 KiB before it and ended
// by a sync flush, so that the pieces make one deflate stream. zlib's level 7 takes the time of its
// level 6 (the library's) and writes sheets some 5% smaller than that.
constexpr size_t kWholePart = 1u << 20;
// Used for the pieces only; a part deflated whole takes the level its libdeflate compressor was
// made with.
constexpr int kPieceLevel = 7;
// 262144 bytes, so a part that has just reached kWholePart gives four pieces at once.
constexpr size_t kPiece = 256u << 10;
// The farthest back a deflate stream can refer: a longer dictionary would add nothing, a shorter
// one would cost some compression at the start of each piece.
constexpr size_t kWindow = 32768;

// One piece of a raw deflate stream; empty on failure.
std::string DeflatePiece(const char* data, size_t size, const char* dict, size_t dictSize, bool last, int level) {
    z_stream z{};
    // Negative window bits ask for a raw deflate stream without zlib's header and checksum, as a
    // zip entry holds it; 15 is the 32 KiB window that fits the dictionary.
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out;
    bool ok = dictSize == 0 || deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dict), static_cast<uInt>(dictSize)) == Z_OK;
    // sheet text deflates to a tenth or so: a quarter is room enough, and the buffer grows if not
    // (the stream does not depend on how its output is taken)
    out.resize(size / 4 + 4096);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(size);
    size_t done = 0;
    while (ok) {
        z.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        z.avail_out = static_cast<uInt>(out.size() - done);
        // The last piece carries the mark that ends the stream. The others end with a sync flush,
        // which stops on a byte boundary without closing the stream, so that the next piece can
        // simply be appended.
        int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        done = out.size() - z.avail_out;
        // A flush is complete when all input is taken and output room is left over. Z_BUF_ERROR
        // counts as well: if the call before filled the buffer exactly, this one finds nothing
        // more to do and says so.
        bool flushed = z.avail_in == 0 && z.avail_out > 0 && (rc == Z_OK || rc == Z_BUF_ERROR);
        if (last ? rc == Z_STREAM_END : flushed) break;
        // only a full output buffer may stop it short
        if ((rc != Z_OK && rc != Z_BUF_ERROR) || z.avail_out > 0) {
            ok = false;
            break;
        }
        out.resize(out.size() * 2);
    }
    // Reached after success and failure alike, so zlib's state is freed in both cases. Even an
    // empty last piece deflates to a few bytes, so an empty result cannot be mistaken for a good
    // one.
    deflateEnd(&z);
    if (!ok) return {};
    // held until its turn to be stored: only its own size, not the buffer's
    return std::string(out.data(), done);
}

// Takes a deflate stream's pieces in order, on the thread that feeds the stream.
using TPieceSink = std::function<void(const std::string& piece)>;

// A part's deflate stream, fed as its text grows. Up to kWholePart the text is deflated whole at
// the end; past that, whole pieces are taken off its front and deflated on worker threads while
// the rest is written, so the text in memory stays a few pieces long. Each piece goes to the sink
// as soon as it and those before it are done, so the compressed pieces held stay a few too.
class TDeflateStream {
public:
    // The compressor is borrowed, not freed here, and used only when the part stays small enough
    // to be deflated whole.
    TDeflateStream(libdeflate_compressor* whole, TPieceSink sink) : FWhole(whole), FSink(std::move(sink)) {}
    TDeflateStream(const TDeflateStream&) = delete;
    TDeflateStream& operator=(const TDeflateStream&) = delete;
    // When an exception leaves the writer in the middle of a part, the workers must be joined
    // before the members they use are gone; destroying a running std::thread would end the
    // program.
    ~TDeflateStream() { Stop(); }

    // Takes whole pieces off the front of `text` and leaves the rest in it for the caller to
    // append to. Positions inside the text that the caller noted before the call are no longer
    // valid after it. Once a part has begun to stream it stays so, whatever the later length.
    void Feed(std::string& text) {
        if (!FStreaming) {
            if (text.size() < kWholePart) return;
            FStreaming = true;
        }
        if (FFailed) {
            text.clear();  // the part is lost: Finish says so
            return;
        }
        if (text.size() < kPiece) return;
        // Rounds down to whole pieces: of 600 KiB, 512 KiB go and 88 KiB stay. Each piece but the
        // last therefore has the same size, which is more than the window the next one needs.
        size_t n = text.size() / kPiece * kPiece;
        for (size_t at = 0; at < n; at += kPiece) Dispatch(text.data() + at, kPiece, false);
        text.erase(0, n);
        // from here on the text stays about a piece long: the room it had for a whole part goes
        if (text.capacity() > 4 * kPiece) {
            std::string rest;
            rest.reserve(2 * kPiece);
            rest.append(text);
            text.swap(rest);
        }
    }

    // The rest of the text; false when it could not be compressed.
    bool Finish(std::string& text) {
        if (!FStreaming) {
            // In this branch nothing has been dispatched, so checksum and size are taken here from
            // the whole text; in the other one Dispatch has summed them up.
            FCrc = libdeflate_crc32(0, text.data(), text.size());
            FSize = text.size();
            size_t bound = libdeflate_deflate_compress_bound(FWhole, text.size());
            std::string out(bound, '\0');
            size_t size = libdeflate_deflate_compress(FWhole, text.data(), text.size(), out.data(), bound);
            out.resize(size);
            // Swapping with an empty string gives the memory back, which clear() would not do,
            // before the compressed bytes are written.
            std::string().swap(text);
            if (size == 0) return false;
            FSink(out);
            return true;
        }
        // Sent even when no text is left, because only a piece marked as last closes the deflate
        // stream.
        if (!FFailed) Dispatch(text.data(), text.size(), true);
        std::string().swap(text);
        // Waits for the pieces still being deflated; the CRC and the size are final by then, and
        // the sink has been given every piece unless one failed.
        Store(true);
        Stop();
        return !FFailed;
    }

    uint32_t Crc() const { return FCrc; }
    uint64_t Size() const { return FSize; }

private:
    // The place where a piece's result waits for its turn. The feeding thread adds and removes
    // slots, a worker fills its own, each under FLock.
    struct TSlot {
        std::string Out;  // empty when the piece failed
        bool Done = false;
    };
    struct TTask {
        std::string Input;  // the dictionary, then the piece
        size_t Dict = 0;
        bool Last = false;
        TSlot* Out = nullptr;
    };

    libdeflate_compressor* FWhole;
    TPieceSink FSink;
    bool FStreaming = false;
    uint32_t FCrc = 0;
    uint64_t FSize = 0;
    // Kept as a copy because the caller's text is cut or reallocated before the next piece is
    // made.
    std::string FTail;  // the last 32 KiB before the next piece
    std::deque<TSlot> FSlots;  // the pieces not yet stored, in order; references stay valid at both ends
    std::deque<TTask> FQueue;
    std::vector<std::thread> FThreads;
    // Guards FSlots, FQueue and FClosing. FFailed is atomic because it is also read without the
    // lock; FThreads is touched by the feeding thread alone.
    std::mutex FLock;
    // Wakes the workers, for a new task or for the end.
    std::condition_variable FWake;
    std::condition_variable FChange;  // a task taken or a piece done
    bool FClosing = false;
    std::atomic<bool> FFailed{false};

    // Deflates one task, on a worker or, when no thread could be started, on the feeding thread.
    // The slot is marked done even after a failure; otherwise Store would wait for it for ever.
    void Run(TTask& t) {
        std::string out;
        // once a piece has failed the rest is not worth deflating
        if (!FFailed) out = DeflatePiece(t.Input.data() + t.Dict, t.Input.size() - t.Dict, t.Input.data(), t.Dict, t.Last, kPieceLevel);
        // The input is freed before the result is handed over, so a finished piece holds only its
        // compressed bytes.
        std::string().swap(t.Input);
        std::lock_guard<std::mutex> lock(FLock);
        if (out.empty()) FFailed = true;
        t.Out->Out = std::move(out);
        t.Out->Done = true;
        // One wake-up is enough: the feeding thread is the only one that waits on FChange.
        FChange.notify_one();
    }

    // Gives the sink the pieces done, in order, up to the first one still being deflated; with
    // `all`, waits for every one. Once a piece has failed nothing more is given.
    void Store(bool all) {
        for (;;) {
            // The piece is taken out under the lock but given to the sink outside it, so the
            // workers go on during the write and a sink that throws leaves no lock behind. Only
            // the front slot is looked at, which keeps the order even when later pieces finish
            // first.
            std::string piece;
            {
                std::unique_lock<std::mutex> lock(FLock);
                if (all) FChange.wait(lock, [&] { return FSlots.empty() || FSlots.front().Done; });
                if (FSlots.empty() || !FSlots.front().Done) return;
                piece = std::move(FSlots.front().Out);
                FSlots.pop_front();
            }
            if (!FFailed) FSink(piece);
        }
    }

    void Dispatch(const char* p, size_t n, bool last) {
        // The checksum runs over the uncompressed text in feeding order, so it is taken here and
        // not on the workers.
        FCrc = libdeflate_crc32(FCrc, p, n);
        FSize += n;
        TTask t;
        // Zero for the first piece, later 32768: the second task then holds 32768 + 262144 =
        // 294912 bytes, of which Run treats the first 32768 as dictionary.
        t.Dict = FTail.size();
        t.Input.reserve(FTail.size() + n);
        t.Input.append(FTail).append(p, n);
        t.Last = last;
        size_t keep = std::min(t.Input.size(), kWindow);
        // Saves the end of this input as the dictionary of the next piece. It has to happen before
        // the task is moved into the queue.
        FTail.assign(t.Input, t.Input.size() - keep, keep);
        std::unique_lock<std::mutex> lock(FLock);
        FSlots.emplace_back();
        t.Out = &FSlots.back();
        // Threads are started with the first piece, so parts deflated whole cost none. The new
        // workers wait for FLock until the wait or the unlock below lets it go.
        if (FThreads.empty()) Start();
        if (FThreads.empty()) {
            // Run and Store take the lock themselves, so it must be released before they are
            // called.
            lock.unlock();
            Run(t);
            Store(false);
            return;
        }
        // a bounded queue: the text waiting for the workers stays small; the pieces done while
        // it is full are stored meanwhile (the front slot is at worst this task's own, not done)
        for (;;) {
            // At most one task per worker may wait: with 4 workers that is 4 queued and 4 in
            // progress. Waking for a finished front slot as well lets this thread write while it
            // waits. FSlots cannot be empty here, since this task's slot was just added.
            FChange.wait(lock, [&] { return FQueue.size() < FThreads.size() || FSlots.front().Done; });
            if (FQueue.size() < FThreads.size()) break;
            lock.unlock();
            Store(false);
            lock.lock();
        }
        FQueue.push_back(std::move(t));
        FWake.notify_one();
        lock.unlock();
        Store(false);
    }

    void Start() {
        // hardware_concurrency may return 0 when it does not know; at least one worker is then
        // tried, and eight are the limit.
        unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
        try {
            for (unsigned i = 0; i < n; ++i) FThreads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // fewer workers, or none: the pieces are then deflated here
        }
    }

    void Work() {
        for (;;) {
            TTask t;
            {
                std::unique_lock<std::mutex> lock(FLock);
                FWake.wait(lock, [&] { return FClosing || !FQueue.empty(); });
                // The queue is empty only when the wait ended because of FClosing, so this is
                // where a worker ends.
                if (FQueue.empty()) return;
                t = std::move(FQueue.front());
                FQueue.pop_front();
                // Tells a feeding thread that waits in Dispatch that there is room in the queue
                // again.
                FChange.notify_one();
            }
            Run(t);
        }
    }

    // Ends the workers; the tasks none has begun are dropped (after a failure nobody waits for them).
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(FLock);
            // A task already begun runs to its end and fills its slot, which still exists because
            // join comes before any member is destroyed. Finish calls Stop and the destructor
            // calls it again; the second time there is no thread left to join.
            FClosing = true;
            FQueue.clear();
        }
        FWake.notify_all();
        for (auto& t : FThreads) t.join();
        FThreads.clear();
    }
};

bool TSharedStrings::Write(TDeflateStream& stream) const {
    TOut o;
    size_t size = 200;
    // An estimate of markup and text together, used only for the reservation; the buffer can still
    // grow.
    for (std::string_view t : FTexts) size += t.size() + 32;
    // No more than the stream lets the text grow to: about a whole part before streaming starts,
    // then a piece or so.
    o.S.reserve(std::min(size, kWholePart + 2 * kPiece));
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"";
    o.Int(static_cast<long long>(FCount)) << "\" uniqueCount=\"";
    o.Int(static_cast<long long>(FTexts.size())) << "\">";
    for (std::string_view t : FTexts) {
        // Without this attribute a reader may drop blanks at the ends of a text. An empty text is
        // tested first because front() and back() need a character.
        bool blanks = !t.empty() && (IsBlank(t.front()) || IsBlank(t.back()));
        o << (blanks ? "<si><t xml:space=\"preserve\">" : "<si><t>");
        Escape(o.S, t, false);  // checked when the cell was written
        o << "</t></si>";
        stream.Feed(o.S);
    }
    o << "</sst>";
    return stream.Finish(o.S);
}

class TPackage {
public:
    TPackage(const std::string& file, int level) : FLevel(level) {
        FZip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
        if (!FZip) throw TWriteError{std::string("the file cannot be written: ") + std::strerror(errno)};
        FCompressor = libdeflate_alloc_compressor(level);
        // The destructor does not run for an object whose constructor throws, so the zip opened
        // above is closed by hand.
        if (!FCompressor) {
            zipClose(FZip, nullptr);
            throw std::bad_alloc();
        }
        // One time for all entries of the package, in local time, since the classic zip date has
        // no time zone.
        std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        FInfo.tmz_date.tm_sec = static_cast<uInt>(t.tm_sec);
        FInfo.tmz_date.tm_min = static_cast<uInt>(t.tm_min);
        FInfo.tmz_date.tm_hour = static_cast<uInt>(t.tm_hour);
        FInfo.tmz_date.tm_mday = static_cast<uInt>(t.tm_mday);
        FInfo.tmz_date.tm_mon = static_cast<uInt>(t.tm_mon);
        // tm counts years from 1900; the zip entry is given the full year.
        FInfo.tmz_date.tm_year = static_cast<uInt>(t.tm_year + 1900);
    }
    TPackage(const TPackage&) = delete;
    TPackage& operator=(const TPackage&) = delete;
    ~TPackage() {
        // FZip is still set only when an exception skipped Close; the result is ignored because an
        // error is already on its way.
        if (FZip) zipClose(FZip, nullptr);
        libdeflate_free_compressor(FCompressor);
    }

    libdeflate_compressor* Compressor() const { return FCompressor; }

    // Adds a part whose text is complete. It goes through the same stream as the sheets, and
    // `text` is taken by value because Finish empties it.
    void Add(const std::string& name, std::string text) {
        TDeflateStream stream(FCompressor, Begin(name));
        stream.Feed(text);
        if (!stream.Finish(text)) throw TWriteError{name + " cannot be compressed"};
        End(stream);
    }

    // Opens a raw entry and returns the sink that writes its deflate stream into it piece by piece;
    // End closes it with the stream's size and CRC. Its size is not known yet, so the entry has no
    // zip64 fields (which readers do not need below 4 GiB).
    TPieceSink Begin(const std::string& name) {
        if (zipOpenNewFileInZip2_64(FZip, name.c_str(), &FInfo, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, FLevel, 1, 0) !=
            ZIP_OK)
            throw TWriteError{name + " cannot be added to the file"};
        // Name and byte count belong to the one entry that is open, so an entry has to be ended
        // before the next is begun. The sink returned below holds `this`: the package must outlive
        // the stream that uses it.
        FEntry = name;
        FStored = 0;
        return [this](const std::string& piece) { Put(piece); };
    }

    void End(const TDeflateStream& stream) {
        // Even an empty text gives a few compressed bytes, so zero bytes stored means that the
        // compression failed.
        if (FStored == 0) throw TWriteError{FEntry + " cannot be compressed"};
        // The plain zip fields are 32 bits wide and the highest value is reserved as the sign of a
        // zip64 entry, so it is refused too. Both the plain and the compressed size must fit.
        if (stream.Size() >= 0xFFFFFFFFu || FStored >= 0xFFFFFFFFu)
            throw TWriteError{FEntry + " is too large to be stored (4 GiB or more)"};
        if (zipCloseFileInZipRaw64(FZip, stream.Size(), stream.Crc()) != ZIP_OK)
            throw TWriteError{std::string("the file cannot be written: ") + std::strerror(errno)};
    }

    // Writes the zip's directory, so its failure means a lost file and is reported. FZip is
    // cleared first: the destructor must not close the same handle again if this throws.
    void Close() {
        zipFile z = FZip;
        FZip = nullptr;
        if (zipClose(z, nullptr) != ZIP_OK) throw TWriteError{std::string("the file cannot be written: ") + std::strerror(errno)};
    }

private:
    zipFile FZip = nullptr;
    libdeflate_compressor* FCompressor = nullptr;
    int FLevel;
    zip_fileinfo FInfo{};
    std::string FEntry;  // the open entry
    uint64_t FStored = 0;

    void Put(const std::string& piece) {
        const char* p = piece.data();
        size_t left = piece.size();
        while (left > 0) {
            // The zip library takes a 32-bit length, so a very large piece is written in steps of
            // at most 1 GiB.
            unsigned chunk = static_cast<unsigned>(std::min<size_t>(left, 1u << 30));
            if (zipWriteInFileInZip(FZip, p, chunk) != ZIP_OK) {
                // Saved at once, because closing the entry may change errno before the message is
                // made.
                int e = errno;
                zipCloseFileInZipRaw64(FZip, 0, 0);
                throw TWriteError{std::string("the file cannot be written: ") + std::strerror(e)};
            }
            p += chunk;
            left -= chunk;
        }
        FStored += piece.size();
    }
};

// --- sheets -----------------------------------------------------------------------------------

void CheckHeaderFooter(const TWorksheet& ws, const std::string& text, const char* what) {
    // An empty answer means the text is acceptable. Otherwise it is joined directly to the closing
    // quote of the sheet's name, so it has to bring its own separator.
    std::string why = HeaderFooterProblem(text);
    if (!why.empty()) throw TWriteError{std::string("the ") + what + " of the sheet \"" + ws.Name() + "\"" + why};
}

// The stored width of a column of `chars` characters, as Excel rounds it to whole pixels of the
// default font (7 px digits, 5 px padding).
double StoredColumnWidth(double chars) {
    // Anything at or below zero is stored as 0, which also serves hidden columns.
    if (chars <= 0) return 0;
    // Below one character the padding shrinks with the width, at 12 pixels a character: 0.5 gives
    // 6 pixels, 6 / 7 * 256 = 219.4, cut to 219, stored as 0.85546875.
    if (chars < 1) return static_cast<uint16_t>(static_cast<uint16_t>(chars * 12 + 0.5) / 7.0 * 256.0) / 256.0;
    // The inner cast rounds to whole pixels, the outer one cuts to 1/256 of a character. A width
    // of 8.43 gives 59 + 5 = 64 pixels and 9.140625; 10 gives 75 pixels and 10.7109375. At 255
    // characters the outer value is 65462, still within 16 bits.
    return static_cast<uint16_t>((static_cast<uint16_t>(chars * 7 + 0.5) + 5) / 7.0 * 256.0) / 256.0;
}

// What the workbook and property parts need to know of a sheet once its own part is written.
struct TSheetInfo {
    std::string Name;
    bool PrintTitles = false;
    int TitleFirst = 0, TitleLast = 0;
};

class TSheetWriter {
public:
    // One writer serves all sheets with the same two tables, so format numbers and text indexes
    // hold for the whole workbook.
    TSheetWriter(TStyles& styles, TSharedStrings& strings) : FStyles(styles), FStrings(strings) {}

    // Writes the sheet's text into `stream`, which takes it piece by piece as it grows; false when
    // it could not be compressed.
    bool Write(TWorksheet& ws, bool first, TDeflateStream& stream) {
        FSheet = &ws;
        FStream = &stream;
        // Must come first: the dimension stands before the rows in the file, and text already
        // handed to the stream cannot be corrected later.
        Bounds(ws);
        TOut o;
        o.S.reserve(std::min(Estimate(ws), kWholePart + 2 * kPiece));
        const TPageSetup& ps = ws.PageSetup();
        o << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
        // The file format fixes the order of a sheet's elements: properties, dimension, views, row
        // and column defaults, rows, merges, print settings, row breaks. Moving one of these
        // blocks can make the file unreadable.
        if (ps.FitToPage) o << "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
        o << "<dimension ref=\"" << Dimension() << "\"/>";
        WriteViews(o, ws, first);
        o << "<sheetFormatPr defaultRowHeight=\"";
        o.Num(ws.StandardHeight()) << '"';
        if (ws.StandardHeight() != kFileDefaultRowHeight) o << " customHeight=\"1\"";
        o << "/>";
        WriteColumns(o, ws);
        size_t merges = 0;
        std::vector<int> breaks;
        // Also counts the merges and collects the page breaks on its way, because both are written
        // after the rows and with their number in front.
        WriteRows(o, ws, merges, breaks);

        if (merges > 0) {
            o << "<mergeCells count=\"";
            o.Int(static_cast<long long>(merges)) << "\">";
            int nrows = ws.RowCount();
            for (int r = 1; r <= nrows; ++r) {
                const TRowData* rd = ws.RowData(r);
                if (!rd) continue;
                for (const TMergeSpan& m : rd->Merges) {
                    // A merge is stored in its first row with the number of rows below it: in row
                    // 2, columns 1 to 3, Down 2 gives A2:C4.
                    o << "<mergeCell ref=\"" << Ref(r, m.Left) << ':' << Ref(r + m.Down, m.Right) << "\"/>";
                }
                stream.Feed(o.S);
            }
            o << "</mergeCells>";
            stream.Feed(o.S);
        }
        if (breaks.size() > static_cast<size_t>(kMaxPageBreaks)) {
            throw TWriteError{"the sheet \"" + ws.Name() + "\" has more than " + std::to_string(kMaxPageBreaks) + " page breaks"};
        }
        WritePage(o, ws);
        if (!breaks.empty()) {
            o << "<rowBreaks count=\"";
            o.Int(static_cast<long long>(breaks.size())) << "\" manualBreakCount=\"";
            o.Int(static_cast<long long>(breaks.size())) << "\">";
            for (int b : breaks) {
                // The id is the row above the break. 16383 is the last column counted from zero,
                // so the break runs across the whole sheet.
                o << "<brk id=\"";
                o.Int(b) << "\" max=\"16383\" man=\"1\"/>";
            }
            o << "</rowBreaks>";
        }
        o << "</worksheet>";
        return stream.Finish(o.S);
    }

private:
    TStyles& FStyles;
    TSharedStrings& FStrings;
    TWorksheet* FSheet = nullptr;
    TDeflateStream* FStream = nullptr;
    // Letters by column number, filled on demand; entry 0 stays unused, since columns count from
    // 1.
    std::vector<std::string> FColumnNames;
    std::string FScratch;
    // The extent of the sheet, 1-based; 0 means nothing has been met yet.
    int FTop = 0, FBottom = 0, FLeft = 0, FRight = 0;

    // A formatted merge while the rows it covers are being written: its columns, its last row and
    // the format its missing cells get.
    struct TFill {
        int Left, Right, Bottom, Xf;
    };

    static size_t Estimate(const TWorksheet& ws) {
        size_t cells = 0;
        int nrows = ws.RowCount();
        for (int r = 1; r <= nrows; ++r) {
            // The extra one stands for the row's own tags. 1000 rows of 9 cells count as 10000 and
            // give 644096 bytes.
            if (const TRowData* rd = ws.RowData(r)) cells += rd->Cells.size() + 1;
        }
        // rather too much than a copy of the whole text when it grows: untouched room costs no memory
        return 4096 + cells * 64;
    }

    // The reference is good only until the next call, which may enlarge the vector; the callers
    // copy the letters at once.
    const std::string& ColumnName(int col) {
        if (FColumnNames.size() <= static_cast<size_t>(col)) FColumnNames.resize(static_cast<size_t>(col) + 1);
        std::string& s = FColumnNames[static_cast<size_t>(col)];
        if (s.empty()) s = ColumnLetters(col);
        return s;
    }

    std::string Ref(int row, int col) { return ColumnName(col) + std::to_string(row); }

    std::string Dimension() {
        if (FTop == 0) return "A1";
        // Rows that have only a height or a format leave the columns at 0; column 1 then stands
        // in. If row 5 is the only one of this kind, the result is A5.
        std::string a = Ref(FTop, FLeft ? FLeft : 1), b = Ref(FBottom, FRight ? FRight : 1);
        return a == b ? a : a + ":" + b;
    }

    void ExtendRows(int top, int bottom) {
        FTop = FTop ? std::min(FTop, top) : top;
        FBottom = std::max(FBottom, bottom);
    }

    void Extend(int top, int left, int bottom, int right) {
        ExtendRows(top, bottom);
        FLeft = FLeft ? std::min(FLeft, left) : left;
        FRight = std::max(FRight, right);
    }

    // Whether WriteCell writes the cell (an empty one of the default format it leaves out).
    bool Writes(const TCell& cell) {
        // The tests on Xf below already number the formats they meet, so the numbers come partly
        // from this pass. WriteRows asks again and gets the same ones.
        if (cell.Formula) return true;
        switch (cell.Kind()) {
            case TCellKind::Empty: return FStyles.Xf(cell.Style) != 0;
            case TCellKind::String: return !cell.Str().empty() || FStyles.Xf(cell.Style) != 0;
            default: return true;
        }
    }

    // The extent of what the rows will write, for the sheet's header: the cells written, the
    // rows with options, and the merged ranges whose cells all take the range's format.
    void Bounds(const TWorksheet& ws) {
        // The writer is reused for the next sheet, so the extent of the last one has to go.
        FTop = FBottom = FLeft = FRight = 0;
        int nrows = ws.RowCount();
        for (int r = 1; r <= nrows; ++r) {
            const TRowData* rd = ws.RowData(r);
            if (!rd) continue;
            if (rd->Height >= 0 || rd->Hidden || rd->Style >= 0) ExtendRows(r, r);
            for (const TCell& c : rd->Cells) {
                if (Writes(c)) Extend(r, c.Col, r, c.Col);
            }
            for (const TMergeSpan& m : rd->Merges) {
                const TCell* firstCell = rd->Find(m.Left);
                // A merge with the default format adds nothing: WriteRows fills up cells only for
                // merges whose format is not 0.
                if (FStyles.Xf(firstCell ? firstCell->Style : ws.CellStyle(r, m.Left))) Extend(r, m.Left, r + m.Down, m.Right);
            }
        }
    }

    void WriteViews(TOut& o, const TWorksheet& ws, bool first) {
        const TPageSetup& ps = ws.PageSetup();
        const TCellRect& sel = ws.Selection();
        // A selection of A1 alone is what a reader assumes, so it is not written.
        bool selected = !(sel.Top == 1 && sel.Left == 1 && sel.Bottom == 1 && sel.Right == 1);
        std::string selection;
        if (selected) {
            std::string a = Ref(sel.Top, sel.Left);
            std::string range = sel.Top == sel.Bottom && sel.Left == sel.Right ? a : a + ":" + Ref(sel.Bottom, sel.Right);
            selection = " activeCell=\"" + a + "\" sqref=\"" + range + "\"";
        }
        o << "<sheetViews><sheetView" << (first ? " tabSelected=\"1\"" : "") << " workbookViewId=\"0\"";
        int rows = std::max(ps.FreezeRows, 0), cols = std::max(ps.FreezeColumns, 0);
        if (rows == 0 && cols == 0) {
            if (!selected) {
                o << "/></sheetViews>";
                return;
            }
            o << "><selection" << selection << "/></sheetView></sheetViews>";
            return;
        }
        o << "><pane";
        if (cols > 0) {
            o << " xSplit=\"";
            o.Int(cols) << '"';
        }
        if (rows > 0) {
            o << " ySplit=\"";
            o.Int(rows) << '"';
        }
        const char* pane = rows > 0 && cols > 0 ? "bottomRight" : rows > 0 ? "bottomLeft" : "topRight";
        // The first cell of the scrolling part: with 2 frozen rows and 1 frozen column the split
        // is xSplit 1, ySplit 2, this cell is B3 and the active pane bottomRight. The sheet's
        // selection goes to that pane.
        o << " topLeftCell=\"" << Ref(rows + 1, cols + 1) << "\" activePane=\"" << pane << "\" state=\"frozen\"/>";
        // With both splits there are four panes; the two at the side get a selection at their own
        // first cell.
        if (rows > 0 && cols > 0) {
            std::string tr = Ref(1, cols + 1), bl = Ref(rows + 1, 1);
            o << "<selection pane=\"topRight\" activeCell=\"" << tr << "\" sqref=\"" << tr << "\"/>";
            o << "<selection pane=\"bottomLeft\" activeCell=\"" << bl << "\" sqref=\"" << bl << "\"/>";
        }
        o << "<selection pane=\"" << pane << '"' << selection << "/></sheetView></sheetViews>";
    }

    void WriteColumn(TOut& o, int first, int last, double chars, bool hidden, int xf) {
        // A hidden column that still has the default width is stored with width 0. The test
        // further down then sees a different width and adds customWidth as well.
        if (hidden && chars == kFileDefaultColumnWidth) chars = 0;
        o << "<col min=\"";
        o.Int(first) << "\" max=\"";
        o.Int(last) << "\" width=\"";
        o.Num(StoredColumnWidth(chars)) << '"';
        if (xf) {
            o << " style=\"";
            o.Int(xf) << '"';
        }
        if (hidden) o << " hidden=\"1\"";
        if (chars != kFileDefaultColumnWidth) o << " customWidth=\"1\"";
        o << "/>";
    }

    void WriteColumns(TOut& o, const TWorksheet& ws) {
        int ncols = ws.ColumnCount();
        bool any = false;
        // The cols element is opened with the first column written, because the format does not
        // allow an empty one.
        auto open = [&] {
            if (!any) o << "<cols>";
            any = true;
        };
        ForEachColumnRun(ws, [&](int c, int last, const TColumnData& cd) {
            // Such a run says nothing a reader would not assume. On a sheet of another standard
            // width it is written too, since the sheet's header states no default width.
            bool standard = cd.Width < 0 && !cd.Hidden && cd.Style < 0 && ws.StandardWidth() == kFileDefaultColumnWidth;
            if (standard) return;
            open();
            WriteColumn(o, c, last, cd.Width >= 0 ? cd.Width : ws.StandardWidth(), cd.Hidden, cd.Style >= 0 ? FStyles.Xf(cd.Style) : 0);
        });
        // Columns past the last record take the sheet's standard width in one entry: with 5
        // records it runs from column 6 to kMaxColumns.
        if (ws.StandardWidth() != kFileDefaultColumnWidth && ncols < kMaxColumns) {
            open();
            WriteColumn(o, ncols + 1, kMaxColumns, ws.StandardWidth(), false, 0);
        }
        if (any) o << "</cols>";
    }

    // Leaves the start tag open, so that the caller can add a type attribute or close an empty
    // cell at once.
    void CellStart(TOut& o, int row, int col, int xf) {
        o << "<c r=\"" << ColumnName(col);
        o.Int(row) << '"';
        if (xf) {
            o << " s=\"";
            o.Int(xf) << '"';
        }
    }

    void CheckText(std::string_view text, int row, int col) {
        // A text has at least as many UTF-8 bytes as UTF-16 units, so a short byte length settles
        // it without conversion. The limit counts UTF-16 units: a character of four bytes counts
        // as two.
        if (text.size() > kMaxCellText && Utf8ToUtf16(text).size() > kMaxCellText) {
            throw TWriteError{"cell " + CellAddress(row, col) + ": the text is longer than " + std::to_string(kMaxCellText) +
                              " characters"};
        }
    }

    void Text(TOut& o, std::string_view text, int row, int col) {
        if (!Escape(o.S, text, false)) throw TWriteError{"cell " + CellAddress(row, col) + ": the text is not valid UTF-8"};
    }

    void FormulaText(TOut& o, const TCell& cell, int row) {
        std::string a1 = cell.Formula->A1(row, cell.Col);
        std::string_view f = a1;
        // The file holds a formula without its equals sign. `f` is a view of `a1`, which must live
        // until the text is written.
        if (!f.empty() && f.front() == '=') f.remove_prefix(1);
        o << "<f>";
        Text(o, f, row, cell.Col);
        o << "</f>";
    }

    // False when the cell writes nothing (an empty cell of the default format).
    bool WriteCell(TOut& o, const TCell& cell, int row) {
        int xf = FStyles.Xf(cell.Style);
        if (cell.Formula) {
            TCellValue v;
            // False means the evaluator could not compute the formula; `v` is then not used.
            bool known = FSheet->FormulaResult(row, cell.Col, v);
            if (known && v.Kind == TCellKind::Number && std::isfinite(v.Num)) {
                CellStart(o, row, cell.Col, xf);
                o << '>';
                FormulaText(o, cell, row);
                o << "<v>";
                o.Num(v.Num) << "</v></c>";
            } else if (known && v.Kind == TCellKind::Empty) {
                CellStart(o, row, cell.Col, xf);
                o << '>';
                FormulaText(o, cell, row);
                o << "<v>0</v></c>";
            } else {
                // Takes text results and whatever is left: Booleans, errors, numbers that are not
                // finite and formulas without a result. Of these only a text is stored; the others
                // get an empty value, which the recalculation asked for in WorkbookXml replaces.
                CellStart(o, row, cell.Col, xf);
                o << " t=\"str\">";
                FormulaText(o, cell, row);
                o << "<v>";
                // without a result here the reading application computes it
                if (known && v.Kind == TCellKind::String) Text(o, v.Str, row, cell.Col);
                o << "</v></c>";
            }
            return true;
        }
        switch (cell.Kind()) {
            case TCellKind::Number:
                if (!std::isfinite(cell.Num()))
                    throw TWriteError{"cell " + CellAddress(row, cell.Col) + ": the number is not finite"};
                CellStart(o, row, cell.Col, xf);
                o << "><v>";
                o.Num(cell.Num()) << "</v></c>";
                return true;
            case TCellKind::String:
            case TCellKind::Error: {
                // A recognised error value is stored as a formula that consists of the literal
                // itself, so it becomes a real error when calculated. Any other error text goes on
                // as an ordinary shared text.
                if (cell.Kind() == TCellKind::Error && IsXlsxErrorLiteral(cell.Str())) {
                    CellStart(o, row, cell.Col, xf);
                    o << " t=\"str\"><f>" << cell.Str() << "</f><v></v></c>";
                    return true;
                }
                CheckText(cell.Str(), row, cell.Col);
                // An empty text is treated like an empty cell and does not enter the shared table.
                if (cell.Str().empty()) {
                    if (!xf) return false;
                    CellStart(o, row, cell.Col, xf);
                    o << "/>";
                    return true;
                }
                auto [index, added] = FStrings.Index(cell.Str(), cell.Col);
                if (added) {
                    // a new text is checked once, before the table writes it
                    FScratch.clear();
                    if (!Escape(FScratch, cell.Str(), false))
                        throw TWriteError{"cell " + CellAddress(row, cell.Col) + ": the text is not valid UTF-8"};
                }
                CellStart(o, row, cell.Col, xf);
                o << " t=\"s\"><v>";
                o.Int(index) << "</v></c>";
                return true;
            }
            case TCellKind::Boolean:
                CellStart(o, row, cell.Col, xf);
                o << (cell.Num() != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>");
                return true;
            case TCellKind::Empty:
                if (!xf) return false;
                CellStart(o, row, cell.Col, xf);
                o << "/>";
                return true;
        }
        return false;
    }

    // Writes the rows by merging two sequences in column order: the row's own cells and the
    // columns covered by formatted merges, which may come from rows further up.
    void WriteRows(TOut& o, TWorksheet& ws, size_t& merges, std::vector<int>& breaks) {
        o << "<sheetData>";
        std::vector<TFill> active, fills;
        int nrows = ws.RowCount();
        // Grows when a merge reaches below the last record: with 10 rows and a merge in row 9 with
        // Down 4 the loop runs to row 13.
        int last = nrows;
        double standard = ws.StandardHeight();
        for (int r = 1; r <= last; ++r) {
            const TRowData* rd = r <= nrows ? ws.RowData(r) : nullptr;
            // A row without a record is still needed while a merge from above may cover it.
            if (!rd && active.empty()) continue;
            if (!active.empty()) {
                active.erase(std::remove_if(active.begin(), active.end(), [r](const TFill& f) { return f.Bottom < r; }),
                             active.end());
            }
            if (rd) {
                // Stored as the row above the break, as the brk element wants it; a break before
                // row 1 would have no row above it and is left out.
                if (rd->PageBreak && r > 1) breaks.push_back(r - 1);
                for (const TMergeSpan& m : rd->Merges) {
                    ++merges;
                    const TCell* firstCell = rd->Find(m.Left);
                    int xf = FStyles.Xf(firstCell ? firstCell->Style : ws.CellStyle(r, m.Left));
                    // every cell of the range takes the range's format, so that its borders show across it
                    if (xf) {
                        active.push_back({m.Left, m.Right, r + m.Down, xf});
                        last = std::max(last, r + m.Down);
                    }
                }
            }
            fills = active;
            // Merges do not overlap, so those covering one row have separate columns. Sorted by
            // the left one, they can be filled in a single pass over the cells.
            std::sort(fills.begin(), fills.end(), [](const TFill& a, const TFill& b) { return a.Left < b.Left; });

            // Such a row is written even if it has no cells.
            bool options = rd && (rd->Height >= 0 || rd->Hidden || rd->Style >= 0);
            // Noted to take the row back if it turns out empty. It is valid because the stream is
            // fed only at the end of a row.
            size_t start = o.S.size();
            o << "<row r=\"";
            o.Int(r) << '"';
            if (options && rd->Style >= 0) {
                int xf = FStyles.Xf(rd->Style);
                if (xf) {
                    o << " s=\"";
                    o.Int(xf) << "\" customFormat=\"1\"";
                }
            }
            double h = rd && rd->Height >= 0 ? rd->Height : standard;
            // a reader takes 15 points for a row without height: any other height is stated, and
            // on a sheet of another standard height every row's is
            if (h != kFileDefaultRowHeight || standard != kFileDefaultRowHeight) {
                o << " ht=\"";
                o.Num(h) << "\" customHeight=\"1\"";
            }
            if (options && rd->Hidden) o << " hidden=\"1\"";
            o << '>';
            size_t cellsAt = o.S.size();

            static const std::vector<TCell> kNoCells;
            const std::vector<TCell>& cells = rd ? rd->Cells : kNoCells;
            size_t ci = 0;
            for (const TFill& f : fills) {
                for (; ci < cells.size() && cells[ci].Col < f.Left; ++ci) WriteCell(o, cells[ci], r);
                // Takes each column of the merge once. If a row of B2:D2 has a record for B2 only,
                // B2 is written from it, and C2 and D2 follow as empty cells with the merge's
                // format.
                for (int c = f.Left; c <= f.Right; ++c) {
                    bool written = false;
                    // The cell is passed over even when it writes nothing; its place is then taken
                    // by the filler below.
                    if (ci < cells.size() && cells[ci].Col == c) written = WriteCell(o, cells[ci++], r);
                    if (!written) {
                        CellStart(o, r, c, f.Xf);
                        o << "/>";
                    }
                }
            }
            for (; ci < cells.size(); ++ci) WriteCell(o, cells[ci], r);

            // Neither a cell nor a filler was written. Without options the start tag is removed
            // again; with them its last character turns from > into /> so that the row closes
            // itself.
            if (o.S.size() == cellsAt) {
                if (!options) {
                    o.S.resize(start);
                    continue;
                }
                o.S.back() = '/';
                o << '>';
            } else {
                o << "</row>";
            }
            // Fed after a complete row, which keeps the buffer to about a piece once the sheet
            // streams.
            FStream->Feed(o.S);
        }
        o << "</sheetData>";
    }

    void WritePage(TOut& o, const TWorksheet& ws) {
        const TPageSetup& ps = ws.PageSetup();
        if (ps.CenterHorizontally || ps.CenterVertically || ps.PrintGridlines) {
            o << "<printOptions";
            if (ps.CenterHorizontally) o << " horizontalCentered=\"1\"";
            if (ps.CenterVertically) o << " verticalCentered=\"1\"";
            if (ps.PrintGridlines) o << " gridLines=\"1\"";
            o << "/>";
        }
        o << "<pageMargins left=\"";
        o.Num(ps.LeftMargin) << "\" right=\"";
        o.Num(ps.RightMargin) << "\" top=\"";
        o.Num(ps.TopMargin) << "\" bottom=\"";
        o.Num(ps.BottomMargin) << "\" header=\"";
        // A header or footer margin of zero or less is replaced by the default of 0.3 inches.
        o.Num(ps.HeaderMargin > 0 ? ps.HeaderMargin : 0.3) << "\" footer=\"";
        o.Num(ps.FooterMargin > 0 ? ps.FooterMargin : 0.3) << "\"/>";

        // Fitting to pages and scaling exclude each other. The format allows 10 to 400 percent; a
        // zoom outside that is left out, which a reader takes as 100.
        bool scale = !ps.FitToPage && ps.Zoom != 100 && ps.Zoom >= 10 && ps.Zoom <= 400;
        bool landscape = ps.Orientation == xlLandscape;
        if (landscape || ps.PaperSize > 0 || ps.FitToPage || scale) {
            o << "<pageSetup";
            if (ps.PaperSize > 0) {
                o << " paperSize=\"";
                o.Int(ps.PaperSize) << '"';
            }
            if (scale) {
                o << " scale=\"";
                o.Int(ps.Zoom) << '"';
            }
            // One page is the default in each direction, so only other numbers are stated.
            if (ps.FitToPage && ps.FitToPagesWide != 1) {
                o << " fitToWidth=\"";
                o.Int(ps.FitToPagesWide) << '"';
            }
            if (ps.FitToPage && ps.FitToPagesTall != 1) {
                o << " fitToHeight=\"";
                o.Int(ps.FitToPagesTall) << '"';
            }
            o << " orientation=\"" << (landscape ? "landscape" : "portrait") << "\"/>";
        }

        std::string header = HeaderFooterWithSection(ps.CenterHeader);
        std::string footer = HeaderFooterWithSection(ps.CenterFooter);
        if (!header.empty() || ps.HeaderMargin != 0.3) CheckHeaderFooter(ws, header, "page header");
        if (!footer.empty() || ps.FooterMargin != 0.3) CheckHeaderFooter(ws, footer, "page footer");
        if (!header.empty() || !footer.empty()) {
            o << "<headerFooter>";
            if (!header.empty()) {
                o << "<oddHeader>";
                // Escaping is needed here as a rule: the layout codes begin with an ampersand, so
                // &L is written as &amp;L.
                if (!Escape(o.S, header, false)) throw TWriteError{"the page header of the sheet \"" + ws.Name() + "\" is not valid UTF-8 text"};
                o << "</oddHeader>";
            }
            if (!footer.empty()) {
                o << "<oddFooter>";
                if (!Escape(o.S, footer, false)) throw TWriteError{"the page footer of the sheet \"" + ws.Name() + "\" is not valid UTF-8 text"};
                o << "</oddFooter>";
            }
            o << "</headerFooter>";
        }
    }
};

// --- the package parts ------------------------------------------------------------------------

// A sheet name as formulas and defined names quote it.
std::string QuotedSheetName(const std::string& name) {
    // Only ASCII letters, digits, underscores and dots, without a leading digit, may stand
    // unquoted. An empty name or one with bytes outside ASCII is quoted.
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.')) plain = false;
    }
    if (plain) return name;
    std::string q = "'";
    for (char c : name) {
        q += c;
        // A quote inside the name is doubled: Year's becomes 'Year''s'.
        if (c == '\'') q += '\'';
    }
    return q + "'";
}

const char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The list has to match the parts WritePackage adds, including the shared strings only when there
// are some; a reader may reject a package whose list and parts differ.
std::string ContentTypes(size_t sheets, bool strings) {
    std::string o = kXmlHead;
    o += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (size_t i = 1; i <= sheets; ++i) {
        o += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    if (strings) {
        o += "<Override PartName=\"/xl/sharedStrings.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    }
    return o + "</Types>";
}

std::string RootRels() {
    return std::string(kXmlHead) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
           "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
           "</Relationships>";
}

std::string AppXml(const std::vector<TSheetInfo>& sheets) {
    std::vector<std::string> titles;
    for (const auto& s : sheets) {
        if (s.PrintTitles) titles.push_back(QuotedSheetName(s.Name) + "!Print_Titles");
    }
    std::string o = kXmlHead;
    o += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
         "<Application>Microsoft Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>";
    // Each heading takes two entries, its name and its count. Three sheets, one of them with print
    // titles, give 4 entries here and 3 + 1 = 4 titles below.
    size_t pairs = titles.empty() ? 2 : 4;
    o += "<HeadingPairs><vt:vector size=\"" + std::to_string(pairs) + "\" baseType=\"variant\">"
         "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>" + std::to_string(sheets.size()) +
         "</vt:i4></vt:variant>";
    if (!titles.empty()) {
        o += "<vt:variant><vt:lpstr>Named Ranges</vt:lpstr></vt:variant><vt:variant><vt:i4>" + std::to_string(titles.size()) +
             "</vt:i4></vt:variant>";
    }
    o += "</vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"" + std::to_string(sheets.size() + titles.size()) +
         "\" baseType=\"lpstr\">";
    for (const auto& s : sheets) o += "<vt:lpstr>" + EscapedAttr(s.Name, "the sheet name") + "</vt:lpstr>";
    for (const auto& t : titles) o += "<vt:lpstr>" + EscapedAttr(t, "the sheet name") + "</vt:lpstr>";
    o += "</vt:vector></TitlesOfParts><Company></Company><LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
         "<HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion></Properties>";
    return o;
}

std::string CoreXml() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char stamp[32];
    // UTC, as the Z at the end says; the text is 20 characters long and fits the buffer with its
    // zero.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &t);
    std::string o = kXmlHead;
    o += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>";
    o += std::string("<dcterms:created xsi:type=\"dcterms:W3CDTF\">") + stamp + "</dcterms:created>";
    o += std::string("<dcterms:modified xsi:type=\"dcterms:W3CDTF\">") + stamp + "</dcterms:modified></cp:coreProperties>";
    return o;
}

std::string WorkbookXml(const std::vector<TSheetInfo>& sheets) {
    std::string o = kXmlHead;
    o += "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>"
         "<workbookPr/><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" windowHeight=\"9660\"/>"
         "</bookViews><sheets>";
    for (size_t i = 0; i < sheets.size(); ++i) {
        // The same number names the sheet's file, its sheetId and its relationship. WorkbookRels
        // must count in the same way or a sheet would open another one's part.
        std::string id = std::to_string(i + 1);
        o += "<sheet name=\"" + EscapedAttr(sheets[i].Name, "the sheet name") + "\" sheetId=\"" + id + "\" r:id=\"rId" + id + "\"/>";
    }
    o += "</sheets>";
    bool any = std::any_of(sheets.begin(), sheets.end(), [](const TSheetInfo& s) { return s.PrintTitles; });
    if (any) {
        o += "<definedNames>";
        for (size_t i = 0; i < sheets.size(); ++i) {
            const TSheetInfo& s = sheets[i];
            if (!s.PrintTitles) continue;
            // Whole rows in absolute form: rows 1 to 3 of a sheet Data give Data!$1:$3. The
            // localSheetId that ties the name to its sheet counts from zero, unlike the ids above.
            std::string ref = QuotedSheetName(s.Name) + "!$" + std::to_string(s.TitleFirst) + ":$" + std::to_string(s.TitleLast);
            o += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" + std::to_string(i) + "\">" +
                 EscapedAttr(ref, "the sheet name") + "</definedName>";
        }
        o += "</definedNames>";
    }
    // Asks the reader to calculate all formulas on opening; the cells WriteCell left without a
    // result depend on it.
    return o + "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
}

std::string WorkbookRels(size_t sheets, bool strings) {
    std::string o = kXmlHead;
    o += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (size_t i = 1; i <= sheets; ++i) {
        std::string n = std::to_string(i);
        o += "<Relationship Id=\"rId" + n +
             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet" +
             n + ".xml\"/>";
    }
    // Styles and shared strings take the ids after the sheets: with 3 sheets they are rId4 and
    // rId5.
    o += "<Relationship Id=\"rId" + std::to_string(sheets + 1) +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>";
    if (strings) {
        o += "<Relationship Id=\"rId" + std::to_string(sheets + 2) +
             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    }
    return o + "</Relationships>";
}

// The order of the calls matters. All sheets have to be written before the styles and shared
// strings, which their cells fill. The workbook must not change meanwhile, since the string table
// holds views of its texts.
void WritePackage(const TWorkbook& book, const std::string& file) {
    TPackage zip(file, kXlsxDeflateLevel);
    TStyles styles(book.Styles());
    TSharedStrings strings;
    std::vector<TSheetInfo> sheets;
    {
        TSheetWriter writer(styles, strings);
        for (int i = 0; i < book.SheetCount(); ++i) {
            TWorksheet& ws = *book.Sheet(i);
            const TPageSetup& ps = ws.PageSetup();
            TSheetInfo info{ws.Name()};
            // Print titles count only when both rows are set and in order; otherwise the sheet is
            // written without them.
            if (ps.PrintTitleFirstRow > 0 && ps.PrintTitleLastRow >= ps.PrintTitleFirstRow) {
                if (ps.PrintTitleLastRow > kMaxRows) throw TWriteError{"the print titles of the sheet \"" + ws.Name() + "\" lie outside it"};
                info.PrintTitles = true;
                info.TitleFirst = ps.PrintTitleFirstRow;
                info.TitleLast = ps.PrintTitleLastRow;
            }
            sheets.push_back(info);
            // one sheet at a time, its text deflated while it is written
            TDeflateStream stream(zip.Compressor(), zip.Begin("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml"));
            if (!writer.Write(ws, i == 0, stream)) throw TWriteError{"the sheet \"" + ws.Name() + "\" cannot be compressed"};
            // Must follow Write, which finishes the stream: before that its size and checksum are
            // incomplete.
            zip.End(stream);
        }
    }
    // Known only after the last sheet. The same flag goes to the content types, the relationships
    // and the part itself, so the three agree.
    bool hasStrings = !strings.Empty();
    zip.Add("[Content_Types].xml", ContentTypes(sheets.size(), hasStrings));
    zip.Add("_rels/.rels", RootRels());
    zip.Add("docProps/app.xml", AppXml(sheets));
    zip.Add("docProps/core.xml", CoreXml());
    zip.Add("xl/workbook.xml", WorkbookXml(sheets));
    zip.Add("xl/_rels/workbook.xml.rels", WorkbookRels(sheets.size(), hasStrings));
    zip.Add("xl/styles.xml", styles.Xml());
    if (hasStrings) {
        TDeflateStream stream(zip.Compressor(), zip.Begin("xl/sharedStrings.xml"));
        if (!strings.Write(stream)) throw TWriteError{"xl/sharedStrings.xml cannot be compressed"};
        zip.End(stream);
    }
    // Called here and not left to the destructor, which could not report a failed write of the
    // zip's directory.
    zip.Close();
}

}  // namespace

// The package is written to the temporary path, while a message names the target the caller knows.
// Only TWriteError is translated; other exceptions, such as a lack of memory, pass through
// unchanged.
std::string WriteXlsxWorkbookDirect(const TWorkbook& book, const std::string& path) {
    return WriteThroughTemporary(book, path, [&book](const std::string& temp, const std::string& target) {
        try {
            WritePackage(book, temp);
        } catch (const TWriteError& e) {
            throw EExcelError(target + ": " + e.Message);
        }
    });
}
