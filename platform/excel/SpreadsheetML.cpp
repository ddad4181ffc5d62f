/*
 * Turns SpreadsheetML 2003 text into a TWorkbook and keeps parsed templates in a process-wide
 * cache. pugixml builds a tree of the whole text, the style table is indexed first, and worksheets
 * then fill the workbook, resolving styles as columns, rows and cells name them. Bad input raises
 * EExcelError with the source and, where known, the sheet and place. The Load functions stamp the
 * file, look in the cache under a mutex, parse with the mutex released, and lock again to store
 * the result. Cached workbooks are shared as pointers to const.
 */
#include "excel/SpreadsheetML.h"

#include "excel/NumberFormat.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>
#include <unordered_map>

namespace {

constexpr const char* kSpreadsheetNs = "urn:schemas-microsoft-com:office:spreadsheet";

// Drops a namespace prefix, so "ss:Name" and "Name" both give "Name". The view points into the
// given string and must not outlive it.
std::string_view LocalName(const char* name) {
    std::string_view n(name);
    size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Matches by local name because the same attribute may be written with or without a prefix.
// Namespace declarations are passed over first, otherwise xmlns:Name="..." would be taken for an
// attribute called Name. A missing attribute comes back as an empty handle, which tests false and
// whose value() is "".
pugi::xml_attribute Attr(const pugi::xml_node& node, std::string_view local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n(a.name());
        if (n.rfind("xmlns", 0) == 0) continue;
        if (LocalName(a.name()) == local) return a;
    }
    return {};
}

// Gives the first matching child element, or a null node that tests false, so callers can declare
// and test it in one if.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && LocalName(c.name()) == local) return c;
    }
    return {};
}

// Calls fn for the matching direct children in document order. A return inside the callback ends
// just that child's turn, so callbacks use it like continue; stopping the whole walk takes an
// exception.
template <class Fn>
void ForChildren(const pugi::xml_node& node, std::string_view local, Fn fn) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && LocalName(c.name()) == local) fn(c);
    }
}

// Joins text and CDATA at every depth, so formatted cell text such as <B>ab</B><I>c</I> comes out
// as "abc" with the markup dropped.
std::string AllText(const pugi::xml_node& node) {
    std::string s;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
        else if (c.type() == pugi::node_element) s += AllText(c);
    }
    return s;
}

// Reads one document into one workbook. Parse comes first because it fills the style nodes that
// StyleIndex and Resolve draw on; ReadWorksheet then adds sheets one by one. The book is held by
// reference and filled as reading goes on, so an error part way leaves the sheets added so far in
// it.
class TReader {
public:
    TReader(const std::string& source, TWorkbook& book) : FSource(source), FBook(book) {}

    void Read(std::string_view xml) {
        // The style nodes kept in FStyleNodes are handles into this document, so it has to stay
        // alive until the last worksheet is read.
        pugi::xml_document doc;
        pugi::xml_node root = Parse(doc, xml);
        bool any = false;
        ForChildren(root, "Worksheet", [&](const pugi::xml_node& ws) {
            ReadWorksheet(ws);
            any = true;
        });
        if (!any) throw EExcelError(FSource + ": the workbook has no worksheet");
    }

    // Reads only the sheet named `sheet` (none when there is no such sheet) and the styles it
    // uses. The whole file must still be well-formed SpreadsheetML and every sheet name valid and
    // unique; the other sheets' contents are not looked at.
    void ReadOne(std::string_view xml, std::string_view sheet) {
        pugi::xml_document doc;
        pugi::xml_node root = Parse(doc, xml);
        // Names are collected here because the book receives at most one sheet, so ReadWorksheet's
        // own duplicate check could not notice two other sheets sharing a name.
        std::vector<std::string> names;
        pugi::xml_node wanted;
        ForChildren(root, "Worksheet", [&](const pugi::xml_node& ws) {
            std::string name = SheetNameOf(ws);
            for (const auto& n : names) {
                if (AnsiSameText(n, name)) Fail("", "the sheet \"" + name + "\" appears twice");
            }
            names.push_back(name);
            // A node handle is enough to remember the sheet. Reading waits until the loop has
            // checked the remaining names, so a bad name further down fails before anything is
            // added to the book.
            if (!wanted && AnsiSameText(name, sheet)) wanted = ws;
        });
        if (names.empty()) throw EExcelError(FSource + ": the workbook has no worksheet");
        // With no match the book still has its default style from Parse but gains no sheet, and no
        // error is raised.
        if (wanted) ReadWorksheet(wanted);
    }

private:
    std::string FSource;
    TWorkbook& FBook;
    // Style elements by ID, as handles into the document owned by Read or ReadOne; valid only
    // while that call runs.
    std::map<std::string, pugi::xml_node> FStyleNodes;
    // Styles with their inheritance already applied. Resolve returns references into this map,
    // which stay valid when more entries are added because unordered_map does not move its
    // elements.
    std::unordered_map<std::string, TCellStyle> FResolved;
    // Style ID to index in the workbook's style table, so a style used by thousands of cells is
    // resolved and interned once.
    std::unordered_map<std::string, int> FStyleIndex;
    // The sheet being read, for error messages; empty outside a worksheet's contents.
    std::string FSheetName;

    // Parses the text and reads the style table; the root element.
    pugi::xml_node Parse(pugi::xml_document& doc, std::string_view xml) {
        // Whitespace-only text is normally dropped by pugixml. The extra flag keeps it when it is
        // the sole content of an element, so a cell holding just a space keeps that space.
        pugi::xml_parse_result res =
            doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!res) {
            size_t line = 1, col = 1;
            for (size_t i = 0; i < static_cast<size_t>(res.offset) && i < xml.size(); ++i) {
                if (xml[i] == '\n') {
                    ++line;
                    col = 1;
                } else {
                    ++col;
                }
            }
            throw EExcelError(FSource + ": the XML is malformed at line " + std::to_string(line) + ", column " +
                              std::to_string(col) + ": " + res.description());
        }
        pugi::xml_node root = doc.document_element();
        if (!root || LocalName(root.name()) != "Workbook" || !InSpreadsheetNamespace(root)) {
            throw EExcelError(FSource + ": the file is not a SpreadsheetML 2003 (XML Spreadsheet) workbook");
        }
        // Styles come before any worksheet. A file without a Styles element passes a null node,
        // and ReadStyles still sets the default style.
        ReadStyles(Child(root, "Styles"));
        return root;
    }

    // Finds the declaration that governs the root's own prefix: <Workbook> is checked against
    // xmlns, <ss:Workbook> against xmlns:ss. A missing declaration yields "" and so does not
    // match.
    bool InSpreadsheetNamespace(const pugi::xml_node& root) {
        std::string_view name(root.name());
        size_t colon = name.find(':');
        std::string nsAttr = colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
        return std::string_view(root.attribute(nsAttr.c_str()).value()) == kSpreadsheetNs;
    }

    // A worksheet's name, which must be there and valid.
    std::string SheetNameOf(const pugi::xml_node& ws) const {
        std::string name = Attr(ws, "Name").value();
        if (name.empty()) Fail("", "a worksheet has no ss:Name");
        // CheckSheetName knows nothing of the file, so its error is raised again through Fail,
        // which adds the source name.
        try {
            TWorkbook::CheckSheetName(name);
        } catch (const EExcelError& e) {
            Fail("", e.Message());
        }
        return name;
    }

    // Builds messages such as "source: sheet "A", cell ...: what", leaving out the sheet or place
    // when empty. Being noreturn, it lets callers use a value right after a failed check and lets
    // DataValue end without a return.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        std::string place = FSource;
        if (!FSheetName.empty()) place += ": sheet \"" + FSheetName + "\"";
        if (!where.empty()) place += ", " + where;
        throw EExcelError(place + ": " + what);
    }

    // A missing attribute returns def without the range check. Callers that pass "previous + 1" as
    // def therefore still have to check the end of the sheet themselves, as ReadTable and
    // ReadCells do.
    int IntAttr(const pugi::xml_node& n, std::string_view name, int def, const std::string& where, int lo, int hi) {
        pugi::xml_attribute a = Attr(n, name);
        if (!a) return def;
        int v;
        if (!TryStrToInt(Trim(a.value()), v) || v < lo || v > hi) {
            Fail(where, "ss:" + std::string(name) + " \"" + a.value() + "\" is not a number from " + std::to_string(lo) +
                            " to " + std::to_string(hi));
        }
        return v;
    }

    // As IntAttr, but without a range. ReadTable passes -1 as def to tell an absent width or
    // height from an explicit 0, which means hidden.
    double NumAttr(const pugi::xml_node& n, std::string_view name, double def, const std::string& where) {
        pugi::xml_attribute a = Attr(n, name);
        if (!a) return def;
        double v;
        if (!ParseNumber(a.value(), v)) Fail(where, std::string(name) + " \"" + a.value() + "\" is not a number");
        return v;
    }

    // Accepts the text only if strtod uses all of it: "12abc" stops at "a" and fails, and empty
    // text is refused beforehand. errno is cleared first because strtod sets it on a range error
    // but does not reset it, and isfinite turns away "inf" and "nan", which strtod itself accepts.
    static bool ParseNumber(const char* text, double& out) {
        std::string t = Trim(text);
        if (t.empty()) return false;
        char* end = nullptr;
        errno = 0;
        out = std::strtod(t.c_str(), &end);
        return end && *end == 0 && errno == 0 && std::isfinite(out);
    }

    // Absent and unrecognised values both read as false. Where an inherited value must survive,
    // Apply tests that the attribute exists before calling this.
    static bool Flag(const pugi::xml_node& n, std::string_view name) {
        pugi::xml_attribute a = Attr(n, name);
        if (!a) return false;
        std::string v = Trim(a.value());
        return v == "1" || SameText(v, "true");
    }

    // Takes "#RRGGBB", so "#FF8000" becomes 0xFF8000 and is then handed to RgbToBgr for the byte
    // order the workbook uses. Other text, such as "Automatic", gives the automatic colour instead
    // of an error.
    static int ColorOf(const char* text) {
        std::string t = Trim(text);
        if (t.size() == 7 && t[0] == '#') {
            char* end = nullptr;
            long rgb = std::strtol(t.c_str() + 1, &end, 16);
            if (end && *end == 0) return RgbToBgr(static_cast<int>(rgb));
        }
        return kAutomaticColor;
    }

    // --- styles

    void ReadStyles(const pugi::xml_node& styles) {
        if (styles) {
            ForChildren(styles, "Style", [&](const pugi::xml_node& s) {
                std::string id = Attr(s, "ID").value();
                if (id.empty()) Fail("", "a style has no ss:ID");
                // Only the node is noted here, so a style may name a parent defined later in the
                // file. If an ID occurs twice, the later element wins.
                FStyleNodes[id] = s;
            });
        }
        // The default style is resolved straight away and takes index 0, the index ReadCells falls
        // back on for a cell with no style from any source. Registering it here also keeps
        // StyleIndex from interning "Default" again.
        TCellStyle def = FStyleNodes.count("Default") ? Resolve("Default", 0) : TCellStyle();
        FBook.SetDefaultStyle(def);
        FStyleIndex["Default"] = 0;
    }

    // Builds a style by copying its resolved parent and laying its own settings on top. Without a
    // Parent, a style starts from "Default" if the file defines one, otherwise from a plain
    // TCellStyle. Thus "s2" with Parent "s1" resolves s2 at depth 0, s1 at 1 and Default at 2, and
    // applies them in the reverse order.
    const TCellStyle& Resolve(const std::string& id, int depth) {
        auto done = FResolved.find(id);
        if (done != FResolved.end()) return done->second;
        auto it = FStyleNodes.find(id);
        if (it == FStyleNodes.end()) Fail("", "the style \"" + id + "\" is not defined");
        // A style enters FResolved only when finished, so a loop of parents would recurse without
        // end; the depth limit stops it. It also means a chain of more than 32 parent steps is
        // refused.
        if (depth > 32) Fail("", "the style \"" + id + "\" inherits from itself");
        const pugi::xml_node& node = it->second;
        TCellStyle s;
        std::string parent = Attr(node, "Parent").value();
        if (!parent.empty()) {
            s = Resolve(parent, depth + 1);
        } else if (id != "Default" && FStyleNodes.count("Default")) {
            s = Resolve("Default", depth + 1);
        }
        Apply(node, s, "style \"" + id + "\"");
        return FResolved[id] = s;
    }

    // On entry s holds the inherited style. What the node leaves out keeps its inherited value, so
    // each setting is written only when its element or attribute is there.
    void Apply(const pugi::xml_node& node, TCellStyle& s, const std::string& where) {
        if (pugi::xml_node al = Child(node, "Alignment")) {
            if (pugi::xml_attribute h = Attr(al, "Horizontal")) {
                static const std::map<std::string, int> map = {
                    {"Automatic", xlGeneral}, {"Left", xlLeft}, {"Center", xlCenter}, {"Right", xlRight},
                    {"Fill", xlFill}, {"Justify", xlJustify}, {"CenterAcrossSelection", xlCenterAcrossSelection},
                    {"Distributed", xlDistributed}, {"JustifyDistributed", xlDistributed}};
                auto f = map.find(h.value());
                // An unknown name leaves the inherited alignment alone. The lookup is
                // case-sensitive.
                if (f != map.end()) s.HorizontalAlignment = f->second;
            }
            if (pugi::xml_attribute v = Attr(al, "Vertical")) {
                static const std::map<std::string, int> map = {
                    {"Automatic", xlBottom}, {"Top", xlTop}, {"Bottom", xlBottom}, {"Center", xlCenter},
                    {"Justify", xlJustify}, {"Distributed", xlDistributed}, {"JustifyDistributed", xlDistributed}};
                auto f = map.find(v.value());
                if (f != map.end()) s.VerticalAlignment = f->second;
            }
            if (Attr(al, "WrapText")) s.WrapText = Flag(al, "WrapText");
            if (Attr(al, "ShrinkToFit")) s.ShrinkToFit = Flag(al, "ShrinkToFit");
            // The inherited value serves as the default, so an Alignment without Indent or Rotate
            // changes neither.
            s.Indent = IntAttr(al, "Indent", s.Indent, where, 0, 250);
            s.Orientation = IntAttr(al, "Rotate", s.Orientation, where, -90, 90);
        }
        if (pugi::xml_node bs = Child(node, "Borders")) {
            ForChildren(bs, "Border", [&](const pugi::xml_node& b) {
                std::string pos = Attr(b, "Position").value();
                int slot = pos == "Left" ? bsLeft : pos == "Top" ? bsTop : pos == "Bottom" ? bsBottom : pos == "Right" ? bsRight : -1;
                if (slot < 0) return;  // diagonals are not kept
                // Each listed edge starts from a blank line and replaces the inherited one whole;
                // edges not listed stay inherited.
                TBorderLine line;
                static const std::map<std::string, int> styles = {
                    {"None", xlLineStyleNone}, {"Continuous", xlContinuous}, {"Dash", xlDash}, {"Dot", xlDot},
                    {"DashDot", xlDashDot}, {"DashDotDot", xlDashDotDot}, {"SlantDashDot", xlSlantDashDot},
                    {"Double", xlDouble}};
                std::string ls = Attr(b, "LineStyle").value();
                // A Border without a LineStyle counts as "None" and so clears the edge, while an
                // unknown style name is drawn as a continuous line.
                auto f = styles.find(ls.empty() ? "None" : ls);
                line.LineStyle = f != styles.end() ? f->second : xlContinuous;
                int w = IntAttr(b, "Weight", 0, where, 0, 3);
                line.Weight = w == 0 ? xlHairline : w == 1 ? xlThin : w == 2 ? xlMedium : xlThick;
                if (pugi::xml_attribute c = Attr(b, "Color")) line.Color = ColorOf(c.value());
                // Goes back to the blank line so that a "None" border carries no leftover weight
                // or colour.
                if (line.LineStyle == xlLineStyleNone) line = TBorderLine();
                s.Borders[slot] = line;
            });
        }
        if (pugi::xml_node f = Child(node, "Font")) {
            if (pugi::xml_attribute a = Attr(f, "FontName")) s.Font.Name = a.value();
            s.Font.Size = NumAttr(f, "Size", s.Font.Size, where);
            // Checked after the inherited size has been filled in, so the limit holds for the
            // resulting style whether or not this node sets a size.
            if (s.Font.Size < 1 || s.Font.Size > 409) Fail(where, "the font size is outside 1..409");
            if (Attr(f, "Bold")) s.Font.Bold = Flag(f, "Bold");
            if (Attr(f, "Italic")) s.Font.Italic = Flag(f, "Italic");
            if (Attr(f, "StrikeThrough")) s.Font.Strikethrough = Flag(f, "StrikeThrough");
            if (pugi::xml_attribute u = Attr(f, "Underline")) {
                std::string v = u.value();
                // An underline name not listed here, "None" included, turns off an inherited
                // underline.
                s.Font.Underline = v == "Single" ? xlUnderlineStyleSingle
                                   : v == "Double" ? xlUnderlineStyleDouble
                                   : v == "SingleAccounting" ? xlUnderlineStyleSingleAccounting
                                   : v == "DoubleAccounting" ? xlUnderlineStyleDoubleAccounting
                                                             : xlUnderlineStyleNone;
            }
            if (pugi::xml_attribute c = Attr(f, "Color")) s.Font.Color = ColorOf(c.value());
        }
        if (pugi::xml_node in = Child(node, "Interior")) {
            if (pugi::xml_attribute c = Attr(in, "Color")) s.InteriorColor = ColorOf(c.value());
            if (pugi::xml_attribute pc = Attr(in, "PatternColor")) s.PatternColor = ColorOf(pc.value());
            // Pattern names other than None and the three grays become a solid fill. A colour
            // given without a Pattern leaves the inherited pattern as it is.
            if (pugi::xml_attribute p = Attr(in, "Pattern")) {
                std::string v = p.value();
                s.Pattern = v == "None" ? xlPatternNone : v == "Gray75" ? xlGray75 : v == "Gray50" ? xlGray50
                          : v == "Gray25" ? xlGray25 : xlSolid;
            }
        }
        if (pugi::xml_node nf = Child(node, "NumberFormat")) {
            std::string f = Attr(nf, "Format").value();
            // A NumberFormat element without a Format gives "", which NamedFormat maps to General,
            // so it resets an inherited format. Leaving the element out keeps the inherited one.
            s.NumberFormat = NamedFormat(f);
        }
        if (pugi::xml_node pr = Child(node, "Protection")) {
            if (Attr(pr, "Protected")) s.Locked = Flag(pr, "Protected");
        }
    }

    // Translates the named formats into format codes; a string that is not in the table is taken
    // to be a code already and returned unchanged. The three-section codes run
    // positive;negative;zero, so "Yes/No" shows 5 and -5 as Yes and 0 as No.
    static std::string NamedFormat(const std::string& f) {
        static const std::map<std::string, std::string> named = {
            {"", "General"},
            {"General", "General"},
            {"General Number", "General"},
            {"General Date", kDefaultDateTimeFormat},
            {"Long Date", "dddd, mmmm dd, yyyy"},
            {"Medium Date", "dd-mmm-yy"},
            {"Short Date", kDefaultDateFormat},
            {"Long Time", "h:mm:ss AM/PM"},
            {"Medium Time", "h:mm AM/PM"},
            {"Short Time", "h:mm"},
            {"Currency", "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
            {"Euro Currency", "[$\xE2\x82\xAC-2]\\ #,##0.00"},
            {"Fixed", "0.00"},
            {"Standard", "#,##0.00"},
            {"Percent", "0.00%"},
            {"Scientific", "0.00E+00"},
            {"Yes/No", "\"Yes\";\"Yes\";\"No\""},
            {"True/False", "\"True\";\"True\";\"False\""},
            {"On/Off", "\"On\";\"On\";\"Off\""},
        };
        auto it = named.find(f);
        return it != named.end() ? it->second : f;
    }

    // Resolves on first use, so a fault in a style other than "Default" surfaces only when
    // something refers to that style or inherits from it. The error then names the sheet being
    // read.
    int StyleIndex(const std::string& id) {
        auto it = FStyleIndex.find(id);
        if (it != FStyleIndex.end()) return it->second;
        int idx = FBook.Styles().Intern(Resolve(id, 0));
        FStyleIndex[id] = idx;
        return idx;
    }

    // --- worksheets

    void ReadWorksheet(const pugi::xml_node& node) {
        // Cleared first so that an error about this sheet's own name is not attributed to a sheet;
        // it is set again once the sheet exists.
        FSheetName.clear();
        std::string name = SheetNameOf(node);
        // This looks in the target book, so a sheet that was there before reading began also
        // counts as a duplicate.
        if (FBook.FindSheet(name)) Fail("", "the sheet \"" + name + "\" appears twice");
        TWorksheet* ws = FBook.AddSheet(name);
        FSheetName = name;
        if (pugi::xml_node table = Child(node, "Table")) ReadTable(table, *ws);
        if (pugi::xml_node opts = Child(node, "WorksheetOptions")) ReadOptions(opts, *ws);
        if (pugi::xml_node names = Child(node, "Names")) ReadNames(names, *ws);
        FSheetName.clear();
    }

    // The sheet's own names: only the print titles ("Print_Titles", rows to repeat) matter here.
    // Excel stores them as "=Sheet!R6" or "=Sheet!R5:R6", with columns to repeat as a second
    // area ("C1:C2,R6"), which has no use in these reports.
    void ReadNames(const pugi::xml_node& names, TWorksheet& ws) {
        ForChildren(names, "NamedRange", [&](const pugi::xml_node& n) {
            if (!SameText(Attr(n, "Name").value(), "Print_Titles")) return;
            std::string ref = Attr(n, "RefersTo").value();
            // The last "!" is used, since a quoted sheet name may itself contain one. Without any
            // "!", the leading "=" is removed by hand instead.
            size_t bang = ref.rfind('!');
            std::string areas = bang == std::string::npos ? ref : ref.substr(bang + 1);
            if (bang == std::string::npos && !areas.empty() && areas[0] == '=') areas.erase(0, 1);
            int first = 0, last = 0;
            size_t pos = 0;
            // Walks the comma-separated areas. For "C1:C2,R6" the first pass takes "C1:C2", moves
            // pos to 6 and skips it as columns; the second takes "R6", sets both rows to 6 and
            // moves pos to 9, past the end. The "<=" gives an empty reference one pass too, so it
            // is reported as not being a range of rows. With several row areas the last one
            // counts.
            while (pos <= areas.size()) {
                size_t comma = areas.find(',', pos);
                std::string area = Trim(areas.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
                pos = comma == std::string::npos ? areas.size() + 1 : comma + 1;
                if (!area.empty() && (area[0] == 'C' || area[0] == 'c')) continue;  // columns to repeat
                int a = 0, b = 0;
                if (!ParseTitleRows(area, a, b)) Fail("print titles", "\"" + ref + "\" is not a range of rows");
                first = a;
                last = b;
            }
            if (first == 0) Fail("print titles", "\"" + ref + "\" names no rows");
            ws.PageSetup().PrintTitleFirstRow = first;
            ws.PageSetup().PrintTitleLastRow = last;
        });
    }

    // "R6" or "R5:R6" (R1C1 rows, 1-based).
    static bool ParseTitleRows(const std::string& area, int& first, int& last) {
        // The digits-only test rules out relative rows such as "R[1]" and cell references such as
        // "R5C1".
        auto row = [](const std::string& s, int& r) {
            if (s.size() < 2 || (s[0] != 'R' && s[0] != 'r')) return false;
            return TryStrToInt(s.substr(1), r) && r >= 1 && r <= kMaxRows && s.find_first_not_of("0123456789", 1) == std::string::npos;
        };
        size_t colon = area.find(':');
        // A single row is a range of one: "R6" gives 6 and 6. "R5:R6" gives 5 and 6, while "R6:R5"
        // is refused because the first row must not come after the last.
        if (colon == std::string::npos) {
            if (!row(area, first)) return false;
            last = first;
            return true;
        }
        return row(area.substr(0, colon), first) && row(area.substr(colon + 1), last) && first <= last;
    }

    void ReadTable(const pugi::xml_node& table, TWorksheet& ws) {
        double dcw = NumAttr(table, "DefaultColumnWidth", -1, "Table");
        // A default width of 0 is accepted, but a default height must be above 0 to take effect.
        // The height is capped at 409.5 here, whereas a Row asking for more is an error.
        if (dcw >= 0) ws.SetStandardWidth(PointsToColumnWidth(dcw));
        double drh = NumAttr(table, "DefaultRowHeight", -1, "Table");
        if (drh > 0) ws.SetStandardHeight(std::min(409.5, drh));
        int tableStyle = -1;
        if (pugi::xml_attribute st = Attr(table, "StyleID")) tableStyle = StyleIndex(st.value());

        // The last column handled so far. A Column without an Index follows on from it: after
        // column 2, one with Span 2 covers columns 3 to 5 and leaves col at 5. Columns are read
        // before rows because ReadCells looks up their styles.
        int col = 0;
        ForChildren(table, "Column", [&](const pugi::xml_node& c) {
            std::string where = "column " + std::to_string(col + 1);
            int index = IntAttr(c, "Index", col + 1, where, 1, kMaxColumns);
            if (index <= col) Fail(where, "the column index " + std::to_string(index) + " is not after the previous column");
            int span = IntAttr(c, "Span", 0, where, 0, kMaxColumns);
            // Also catches a Column without an Index that follows the last possible column,
            // because IntAttr does not check its default.
            if (index + span > kMaxColumns) Fail(where, "the columns run past the end of the sheet");
            double width = NumAttr(c, "Width", -1, where);
            // The limit is 255 characters at 7.5 points each, that is 1912.5 points.
            if (width > 255 * 7.5) Fail(where, "the column width is too large");
            bool hidden = Flag(c, "Hidden");
            int style = tableStyle;
            if (pugi::xml_attribute st = Attr(c, "StyleID")) style = StyleIndex(st.value());
            for (int k = index; k <= index + span; ++k) {
                TColumnData& cd = ws.EnsureColumn(k);
                if (width >= 0) cd.Width = PointsToColumnWidth(width);
                // Width 0 is another way of writing a hidden column. Its stored width becomes -1
                // instead of zero, so the zero lives on just as the hidden flag.
                cd.Hidden = hidden || (width == 0);
                if (width == 0) cd.Width = -1;
                cd.Style = style;
            }
            col = index + span;
        });

        int row = 0;
        ForChildren(table, "Row", [&](const pugi::xml_node& r) {
            std::string where = "row " + std::to_string(row + 1);
            int index = IntAttr(r, "Index", row + 1, where, 1, kMaxRows);
            if (index <= row) Fail(where, "the row index " + std::to_string(index) + " is not after the previous row");
            int span = IntAttr(r, "Span", 0, where, 0, kMaxRows);
            if (index + span > kMaxRows) Fail(where, "the rows run past the end of the sheet");
            double height = NumAttr(r, "Height", -1, "row " + std::to_string(index));
            if (height > 409.5) Fail("row " + std::to_string(index), "the row height is larger than 409.5");
            bool hidden = Flag(r, "Hidden");
            // Stays -1 when the row names no style. The table's style is not filled in here,
            // because a column's style has to come between the two.
            int style = -1;
            if (pugi::xml_attribute st = Attr(r, "StyleID")) style = StyleIndex(st.value());
            for (int k = index; k <= index + span; ++k) {
                TRowData& rd = ws.EnsureRow(k);
                // A height of 0 hides the row and leaves its stored height untouched.
                if (height > 0) rd.Height = height;
                rd.Hidden = hidden || height == 0;
                rd.Style = style;
                // The same Cell elements are read again for every row the element spans, and
                // formulas are converted anew for each row number.
                ReadCells(r, ws, k, style, tableStyle);
            }
            row = index + span;
        });
    }

    // Reads the cells of one sheet row. col is the last column used, including those covered by a
    // merge, so a cell without an Index lands after the merge: a cell in column 3 with MergeAcross
    // 1 covers 3 and 4, and the next goes to 5.
    void ReadCells(const pugi::xml_node& r, TWorksheet& ws, int row, int rowStyle, int tableStyle) {
        int col = 0;
        ForChildren(r, "Cell", [&](const pugi::xml_node& c) {
            std::string where = "row " + std::to_string(row) + ", cell " + std::to_string(col + 1);
            int index = IntAttr(c, "Index", col + 1, where, 1, kMaxColumns);
            where = "cell " + CellAddress(row, index);
            if (index <= col) Fail(where, "the cell index " + std::to_string(index) + " is not after the previous cell");
            int across = IntAttr(c, "MergeAcross", 0, where, 0, kMaxColumns);
            int down = IntAttr(c, "MergeDown", 0, where, 0, kMaxRows);
            if (index + across > kMaxColumns || row + down > kMaxRows) Fail(where, "the merge runs past the end of the sheet");
            // The nearest style wins: the cell's own, then the row's, the column's, the table's,
            // and finally index 0, the default style. A style is taken whole, not blended with the
            // ones it overrides.
            int style;
            if (pugi::xml_attribute st = Attr(c, "StyleID")) {
                style = StyleIndex(st.value());
            } else if (rowStyle >= 0) {
                style = rowStyle;
            } else if (const TColumnData* cd = ws.ColumnData(index); cd && cd->Style >= 0) {
                style = cd->Style;
            } else {
                style = tableStyle >= 0 ? tableStyle : 0;
            }
            TCell& cell = ws.EnsureCell(row, index);
            cell.Style = style;
            // A formula takes precedence: the Data beside it, normally its last computed result,
            // is not read.
            if (pugi::xml_attribute fa = Attr(c, "Formula")) {
                std::string f = fa.value();
                try {
                    // R1C1 references can be relative to the cell holding them, so the conversion
                    // needs this row and column. Its errors are raised again below with the cell's
                    // address.
                    ws.SetCellFormula(row, index, TFormula::FromR1C1(f, row, index));
                } catch (const EExcelError& e) {
                    Fail(where, e.Message());
                }
            } else if (pugi::xml_node data = Child(c, "Data")) {
                ws.SetCellValue(row, index, DataValue(data, where));
            }
            // Each cell of the new merge is tested before it is added, which keeps merges disjoint
            // and lets the error name both ranges. Row 2, column 3 with MergeAcross 1 and
            // MergeDown 2 gives rows 2 to 4, columns 3 to 4, so six lookups.
            if (across || down) {
                TCellRect m{row, index, row + down, index + across};
                for (int rr = m.Top; rr <= m.Bottom; ++rr) {
                    for (int cc = m.Left; cc <= m.Right; ++cc) {
                        TCellRect other;
                        if (ws.FindMerge(rr, cc, other)) {
                            Fail(where, "the merge " + RectAddress(m) + " overlaps the merge " + RectAddress(other));
                        }
                    }
                }
                ws.AddMerge(m);
            }
            col = index + across;
        });
    }

    TCellValue DataValue(const pugi::xml_node& data, const std::string& where) {
        std::string type = Attr(data, "Type").value();
        std::string text = AllText(data);
        // A missing Type is read as String, and empty text becomes an empty cell value, not an
        // empty string.
        if (type.empty() || type == "String") return text.empty() ? TCellValue() : TCellValue::String(text);
        if (type == "Number") {
            double v;
            if (!ParseNumber(text.c_str(), v)) Fail(where, "\"" + text + "\" is not a number");
            return TCellValue::Number(v);
        }
        if (type == "DateTime") {
            TDateTime d;
            if (!TryIsoToDateTime(Trim(text), d)) Fail(where, "\"" + text + "\" is not a date and time");
            // Dates are stored as plain numbers; it is the cell's number format that makes them
            // show as dates.
            return TCellValue::Number(d);
        }
        if (type == "Boolean") {
            std::string t = Trim(text);
            if (t == "1" || SameText(t, "true")) return TCellValue::Boolean(true);
            if (t == "0" || SameText(t, "false")) return TCellValue::Boolean(false);
            Fail(where, "\"" + text + "\" is not a Boolean");
        }
        if (type == "Error") return TCellValue::Error(Trim(text));
        Fail(where, "the data type \"" + type + "\" is unknown");
    }

    // Copies page setup, print, frozen pane and row break settings. Most of what the file omits
    // keeps the value the new sheet already has.
    void ReadOptions(const pugi::xml_node& opts, TWorksheet& ws) {
        TPageSetup& ps = ws.PageSetup();
        if (pugi::xml_node setup = Child(opts, "PageSetup")) {
            if (pugi::xml_node layout = Child(setup, "Layout")) {
                std::string o = Attr(layout, "Orientation").value();
                if (o == "Landscape") ps.Orientation = xlLandscape;
                if (o == "Portrait") ps.Orientation = xlPortrait;
                // Unlike the margins, centring is set from the Layout element even when the
                // attribute is absent, which turns it off.
                ps.CenterHorizontally = Flag(layout, "CenterHorizontal");
                ps.CenterVertically = Flag(layout, "CenterVertical");
            }
            if (pugi::xml_node h = Child(setup, "Header")) {
                ps.HeaderMargin = NumAttr(h, "Margin", ps.HeaderMargin, "page header");
                ps.CenterHeader = Attr(h, "Data").value();
            }
            if (pugi::xml_node f = Child(setup, "Footer")) {
                ps.FooterMargin = NumAttr(f, "Margin", ps.FooterMargin, "page footer");
                ps.CenterFooter = Attr(f, "Data").value();
            }
            if (pugi::xml_node m = Child(setup, "PageMargins")) {
                ps.BottomMargin = NumAttr(m, "Bottom", ps.BottomMargin, "page margins");
                ps.LeftMargin = NumAttr(m, "Left", ps.LeftMargin, "page margins");
                ps.RightMargin = NumAttr(m, "Right", ps.RightMargin, "page margins");
                ps.TopMargin = NumAttr(m, "Top", ps.TopMargin, "page margins");
            }
        }
        if (Child(opts, "FitToPage")) ps.FitToPage = true;
        if (pugi::xml_node print = Child(opts, "Print")) {
            // Reads a number held as element text. A missing element keeps the current setting,
            // but an element that is present and empty or out of range is an error.
            auto number = [&](const char* name, int def, int lo, int hi) {
                pugi::xml_node n = Child(print, name);
                if (!n) return def;
                int v;
                if (!TryStrToInt(Trim(n.text().get()), v) || v < lo || v > hi) {
                    Fail("print options", std::string(name) + " \"" + n.text().get() + "\" is not valid");
                }
                return v;
            };
            ps.FitToPagesWide = number("FitWidth", ps.FitToPagesWide, 0, 32767);
            ps.FitToPagesTall = number("FitHeight", ps.FitToPagesTall, 0, 32767);
            ps.PaperSize = number("PaperSizeIndex", ps.PaperSize, 0, 255);
            ps.Zoom = number("Scale", ps.Zoom, 10, 400);
            if (Child(print, "Gridlines")) ps.PrintGridlines = true;
        }
        // The split positions count only when FreezePanes is present; without it they are ignored.
        if (Child(opts, "FreezePanes")) {
            auto number = [&](const char* name) {
                pugi::xml_node n = Child(opts, name);
                int v = 0;
                if (n && (!TryStrToInt(Trim(n.text().get()), v) || v < 0)) {
                    Fail("frozen panes", std::string(name) + " \"" + n.text().get() + "\" is not valid");
                }
                return v;
            };
            // Capped one short of the sheet size, so at least one row and one column remain
            // outside the frozen area.
            ps.FreezeRows = std::min(number("SplitHorizontal"), kMaxRows - 1);
            ps.FreezeColumns = std::min(number("SplitVertical"), kMaxColumns - 1);
        }
        if (pugi::xml_node breaks = Child(opts, "PageBreaks")) {
            if (pugi::xml_node rows = Child(breaks, "RowBreaks")) {
                ForChildren(rows, "RowBreak", [&](const pugi::xml_node& b) {
                    pugi::xml_node r = Child(b, "Row");
                    int v;
                    // The file gives the number of the row above the break, while SetPageBreak
                    // takes the row below it: 20 becomes 21. Requiring v to be less than kMaxRows
                    // keeps v + 1 on the sheet.
                    if (!r || !TryStrToInt(Trim(r.text().get()), v) || v < 1 || v >= kMaxRows) {
                        Fail("page breaks", "the row break \"" + std::string(r ? r.text().get() : "") + "\" is not valid");
                    }
                    ws.SetPageBreak(v + 1, true);
                });
            }
        }
    }
};

// Returns the file's bytes unchanged. The status check comes first so that a missing file, a
// directory and an unreadable file each get their own message.
std::string ReadWholeFile(const std::string& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw EExcelError(path + ": the workbook file does not exist");
    if (!std::filesystem::is_regular_file(status)) throw EExcelError(path + ": the workbook is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EExcelError(path + ": the workbook file cannot be read");
    std::string text;
    // The size just saves reallocations; if it cannot be had, the text grows as it is read.
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec) text.reserve(static_cast<size_t>(size));
    // The last, shorter chunk makes read() report failure although bytes arrived, so the loop goes
    // on while gcount() is above 0. A file of 100000 bytes comes in as 65536 and then 34464, and
    // the next read yields 0 and ends the loop. bad() afterwards tells a real read error from the
    // normal end of file.
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad()) throw EExcelError(path + ": the workbook file cannot be read");
    return text;
}

// What is cached for one file. Size and Time describe the version that Book and Sheets were read
// from, so all three are thrown away together when either differs.
struct TCacheEntry {
    uintmax_t Size = 0;
    std::filesystem::file_time_type Time;
    std::shared_ptr<const TWorkbook> Book;
    // Sheets read one at a time, by the name asked for.
    std::map<std::string, std::shared_ptr<const TWorkbook>> Sheets;
};

// Guards the map returned by Cache() and the entries in it. A function-local static is built on
// first use, so callers during static initialisation elsewhere find it ready.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

// Access it only with CacheMutex held.
std::map<std::string, TCacheEntry>& Cache() {
    static std::map<std::string, TCacheEntry> c;
    return c;
}

// The cache key (canonical path), size and time of a template file; raises for a file that is
// missing or not a regular file.
struct TFileStamp {
    std::string Key;
    uintmax_t Size = 0;
    std::filesystem::file_time_type Time;
};

// The canonical path makes different spellings of one path share a cache entry; if it cannot be
// formed, the path as given is the key. Errors quote the caller's path, not the canonical one.
TFileStamp StampOf(const std::string& path) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    TFileStamp st;
    st.Key = ec ? path : canonical.string();
    auto status = std::filesystem::status(st.Key, ec);
    if (ec || !std::filesystem::exists(status)) throw EExcelError(path + ": the workbook file does not exist");
    if (!std::filesystem::is_regular_file(status)) throw EExcelError(path + ": the workbook is not a regular file");
    st.Size = std::filesystem::file_size(st.Key, ec);
    st.Time = std::filesystem::last_write_time(st.Key, ec);
    return st;
}

// The cache entry of the file, emptied when the file changed. Call with the cache locked.
TCacheEntry& EntryOf(const TFileStamp& st) {
    // Creates the entry if needed. A fresh one does not match the stamp and is filled in by the
    // next line. Use the reference only while the lock is held, since ClearTemplateCache destroys
    // the entries.
    TCacheEntry& e = Cache()[st.Key];
    if (e.Size != st.Size || e.Time != st.Time) e = TCacheEntry{st.Size, st.Time, nullptr, {}};
    return e;
}

}  // namespace

// Adds the sheets to the given book. The file name is set last, so it stays as it was when reading
// fails.
void ReadSpreadsheetMLText(std::string_view xml, const std::string& source, TWorkbook& book) {
    TReader reader(source, book);
    reader.Read(xml);
    book.SetFileName(source);
}

void ReadSpreadsheetML(const std::string& path, TWorkbook& book) {
    std::string xml = ReadWholeFile(path);
    ReadSpreadsheetMLText(xml, path, book);
}

void ReadSpreadsheetMLSheet(std::string_view xml, const std::string& source, std::string_view sheet, TWorkbook& book) {
    TReader reader(source, book);
    reader.ReadOne(xml, sheet);
    book.SetFileName(source);
}

// The stamp is taken before the file is read. If the file changes in between, the result is stored
// under the old stamp, so the next call sees a difference and reads again.
std::shared_ptr<const TWorkbook> LoadTemplateWorkbook(const std::string& path) {
    TFileStamp st = StampOf(path);
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        TCacheEntry& e = EntryOf(st);
        if (e.Book) return e.Book;
    }
    // Parsing runs without the lock, so a slow file does not hold up other templates. Two threads
    // may then both parse the same file; each gets a valid workbook, and the later store replaces
    // the earlier.
    auto book = std::make_shared<TWorkbook>();
    ReadSpreadsheetML(st.Key, *book);
    // Replaces the canonical path set by the reader with the path the caller used.
    book->SetFileName(path);
    std::lock_guard<std::mutex> lock(CacheMutex());
    // The entry is looked up afresh, because it may have been emptied or removed while the lock
    // was released.
    EntryOf(st).Book = book;
    return book;
}

// Works as LoadTemplateWorkbook but parses the contents of one sheet. Results are kept by the
// exact name asked for, so two spellings that differ in case match the same sheet yet are cached
// separately. A name not in the file gives a workbook without sheets, and that result is cached
// too.
std::shared_ptr<const TWorkbook> LoadTemplateSheet(const std::string& path, const std::string& sheet) {
    TFileStamp st = StampOf(path);
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        TCacheEntry& e = EntryOf(st);
        auto it = e.Sheets.find(sheet);
        if (it != e.Sheets.end()) return it->second;
    }
    auto book = std::make_shared<TWorkbook>();
    std::string xml = ReadWholeFile(st.Key);
    ReadSpreadsheetMLSheet(xml, st.Key, sheet, *book);
    book->SetFileName(path);
    std::lock_guard<std::mutex> lock(CacheMutex());
    EntryOf(st).Sheets[sheet] = book;
    return book;
}

// Drops the cache's own references. Workbooks already handed out live on until their last holder
// lets go.
void ClearTemplateCache() {
    std::lock_guard<std::mutex> lock(CacheMutex());
    Cache().clear();
}
