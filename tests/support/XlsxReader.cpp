/*
 * Loads an xlsx file, which is a zip archive of XML parts, wholly into memory. The constructor
 * reads the shared strings and styles first, then the workbook with its relationships, and last
 * each sheet, because cells refer to strings by index and sheets are found through relationship
 * ids. A cell keeps just its style index, which Format looks up in the list built from the styles
 * part. Later queries work on these tables and don't touch the archive. A missing required part or
 * malformed XML ends the constructor with std::runtime_error.
 */
#include "support/XlsxReader.h"

#include <pugixml.hpp>
#include <zip.h>

#include <cstdlib>
#include <memory>

namespace {

// Returns the unpacked bytes of one archive entry. A missing entry throws when it is required and
// otherwise gives an empty string, which the caller takes as "no such part".
std::string ReadEntry(zip_t* z, const std::string& name, bool required) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name.c_str(), 0, &st) != 0) {
        if (required) throw std::runtime_error("xlsx: missing part " + name);
        return {};
    }
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) throw std::runtime_error("xlsx: cannot open part " + name);
    std::string data(static_cast<size_t>(st.size), '\0');
    zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    // A read shorter than the recorded size counts as a failure too, so no truncated XML reaches
    // the parser.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) throw std::runtime_error("xlsx: cannot read part " + name);
    return data;
}

void Parse(pugi::xml_document& doc, const std::string& xml, const std::string& name) {
    // By default pugixml drops text made only of whitespace. The extra flag keeps it when it is
    // the sole child of its element, so a cell text of one space survives.
    auto r = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!r) throw std::runtime_error("xlsx: part " + name + " is not well-formed: " + r.description());
}

// Used for ids that the workbook doesn't define itself. An id without a code here becomes "#" and
// the number, for example 37 gives "#37".
std::string BuiltInFormat(int id) {
    switch (id) {
        case 0: return "General";
        case 1: return "0";
        case 2: return "0.00";
        case 3: return "#,##0";
        case 4: return "#,##0.00";
        case 9: return "0%";
        case 10: return "0.00%";
        case 14: return "#14";
        case 22: return "#22";
        default: return "#" + std::to_string(id);
    }
}

// Text is either one direct t element or a row of formatted runs, whose pieces are joined: runs
// "ab" and "cd" give "abcd". Inline strings have the same shape and go through here as well.
std::string SharedItemText(const pugi::xml_node& si) {
    std::string s;
    if (pugi::xml_node t = si.child("t")) return t.text().get();
    for (pugi::xml_node r : si.children("r")) s += r.child("t").text().get();
    return s;
}

// An absent side gives empty style and colour. Only an rgb colour is taken, so one given by theme
// or index reads as empty.
TXlsxBorderSide Side(const pugi::xml_node& n) {
    TXlsxBorderSide s;
    if (!n) return s;
    s.Style = n.attribute("style").value();
    s.Color = n.child("color").attribute("rgb").value();
    return s;
}

}  // namespace

// Column letters are read as a base-26 number with A as 1: "AB12" gives 1, then 1 * 26 + 2 = 28,
// so the result is {12, 28}. Dollar signs are skipped, and "$B$3" gives {3, 2}. Without digits the
// row is 0.
std::pair<int, int> TXlsxFile::ParseCell(const std::string& a1) {
    size_t i = 0;
    int col = 0;
    while (i < a1.size() && a1[i] == '$') ++i;
    while (i < a1.size() && ((a1[i] >= 'A' && a1[i] <= 'Z') || (a1[i] >= 'a' && a1[i] <= 'z'))) {
        // Clearing bit 0x20 turns an ASCII small letter into its capital, so "b2" and "B2" name
        // the same cell.
        col = col * 26 + ((a1[i] & ~0x20) - 'A' + 1);
        ++i;
    }
    while (i < a1.size() && a1[i] == '$') ++i;
    int row = std::atoi(a1.c_str() + i);
    return {row, col};
}

// Gives nullptr for a cell that the sheet has no record of. The pointer leads into the sheet's own
// map and is valid as long as the sheet is.
const TXlsxCell* TXlsxSheet::Cell(int row, int col) const {
    auto it = Cells.find({row, col});
    return it == Cells.end() ? nullptr : &it->second;
}

const TXlsxCell* TXlsxSheet::Cell(const std::string& a1) const {
    auto p = TXlsxFile::ParseCell(a1);
    return Cell(p.first, p.second);
}

double TXlsxSheet::ColumnWidth(int col) const {
    // A record covers the columns from Min to Max, both included; the first one that fits decides.
    for (const auto& c : Columns) {
        if (col >= c.Min && col <= c.Max) return c.Width;
    }
    return 0;
}

bool TXlsxSheet::ColumnHidden(int col) const {
    for (const auto& c : Columns) {
        if (col >= c.Min && col <= c.Max) return c.Hidden;
    }
    return false;
}

TXlsxFile::TXlsxFile(const std::string& path) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) throw std::runtime_error("xlsx: cannot open " + path + " as a zip file");
    // Closes the archive without writing anything, also when one of the later steps throws.
    std::unique_ptr<zip_t, decltype(&zip_discard)> guard(z, &zip_discard);

    // shared strings
    std::vector<std::string> shared;
    // This part may be absent, as a workbook without shared strings needs none. The list then
    // stays empty, and a cell that refers to it fails the range check below.
    std::string sst = ReadEntry(z, "xl/sharedStrings.xml", false);
    if (!sst.empty()) {
        pugi::xml_document d;
        Parse(d, sst, "sharedStrings.xml");
        // The order must be kept, since cells name a string by its position.
        for (pugi::xml_node si : d.child("sst").children("si")) shared.push_back(SharedItemText(si));
    }

    // styles
    {
        pugi::xml_document d;
        Parse(d, ReadEntry(z, "xl/styles.xml", true), "styles.xml");
        pugi::xml_node ss = d.child("styleSheet");
        std::map<int, std::string> numFmts;
        for (pugi::xml_node nf : ss.child("numFmts").children("numFmt")) {
            numFmts[nf.attribute("numFmtId").as_int()] = nf.attribute("formatCode").value();
        }
        std::vector<TXlsxFont> fonts;
        for (pugi::xml_node f : ss.child("fonts").children("font")) {
            TXlsxFont font;
            font.Name = f.child("name").attribute("val").value();
            font.Size = f.child("sz").attribute("val").as_double();
            font.Bold = static_cast<bool>(f.child("b"));
            font.Italic = static_cast<bool>(f.child("i"));
            font.Strike = static_cast<bool>(f.child("strike"));
            if (pugi::xml_node u = f.child("u")) {
                std::string v = u.attribute("val").value();
                // An underline element without a val attribute means a single underline.
                font.Underline = v.empty() ? "single" : v;
            }
            font.Color = f.child("color").attribute("rgb").value();
            fonts.push_back(font);
        }
        std::vector<std::pair<std::string, std::string>> fills;
        for (pugi::xml_node f : ss.child("fills").children("fill")) {
            pugi::xml_node p = f.child("patternFill");
            fills.push_back({p.attribute("patternType").value(), p.child("fgColor").attribute("rgb").value()});
        }
        // These are handles into the document d, not copies, so they can be used only inside this
        // block.
        std::vector<pugi::xml_node> borders;
        for (pugi::xml_node b : ss.child("borders").children("border")) borders.push_back(b);
        // The position of an xf here is the number that a cell's s attribute holds, so one format
        // is added for each xf, in file order.
        for (pugi::xml_node xf : ss.child("cellXfs").children("xf")) {
            TXlsxFormat f;
            f.NumFmtId = xf.attribute("numFmtId").as_int();
            auto nf = numFmts.find(f.NumFmtId);
            // A code defined in the workbook comes before the built-in one for the same id.
            f.NumberFormat = nf != numFmts.end() ? nf->second : BuiltInFormat(f.NumFmtId);
            size_t fontId = xf.attribute("fontId").as_uint();
            // An index past the end of its list leaves the default font; fills and borders are
            // treated the same way.
            if (fontId < fonts.size()) f.Font = fonts[fontId];
            size_t fillId = xf.attribute("fillId").as_uint();
            if (fillId < fills.size()) {
                // A fill of pattern "none" and a missing pattern both read as empty.
                f.FillPattern = fills[fillId].first == "none" ? "" : fills[fillId].first;
                f.FillColor = fills[fillId].second;
            }
            size_t borderId = xf.attribute("borderId").as_uint();
            if (borderId < borders.size()) {
                f.Left = Side(borders[borderId].child("left"));
                f.Right = Side(borders[borderId].child("right"));
                f.Top = Side(borders[borderId].child("top"));
                f.Bottom = Side(borders[borderId].child("bottom"));
            }
            if (pugi::xml_node al = xf.child("alignment")) {
                f.Horizontal = al.attribute("horizontal").value();
                f.Vertical = al.attribute("vertical").value();
                f.Wrap = al.attribute("wrapText").as_bool();
            }
            FFormats.push_back(f);
        }
    }

    // workbook: sheet names and their parts
    pugi::xml_document wbDoc;
    Parse(wbDoc, ReadEntry(z, "xl/workbook.xml", true), "workbook.xml");
    pugi::xml_document relDoc;
    Parse(relDoc, ReadEntry(z, "xl/_rels/workbook.xml.rels", true), "workbook.xml.rels");
    std::map<std::string, std::string> targets;
    for (pugi::xml_node r : relDoc.child("Relationships").children("Relationship")) {
        targets[r.attribute("Id").value()] = r.attribute("Target").value();
    }
    std::map<int, std::string> titles;  // by sheet position
    for (pugi::xml_node n : wbDoc.child("workbook").child("definedNames").children("definedName")) {
        if (std::string(n.attribute("name").value()) != "_xlnm.Print_Titles") continue;
        std::string ref = n.text().get();
        size_t bang = ref.rfind('!');
        // Drops the sheet name: "Sheet1!$1:$2" becomes "$1:$2". The last exclamation mark is the
        // one that counts, because a quoted sheet name may contain others. The key localSheetId is
        // a zero-based sheet position and is matched with position below.
        titles[n.attribute("localSheetId").as_int()] = bang == std::string::npos ? ref : ref.substr(bang + 1);
    }
    int position = 0;
    for (pugi::xml_node s : wbDoc.child("workbook").child("sheets").children("sheet")) {
        TXlsxSheet sheet;
        sheet.Name = s.attribute("name").value();
        if (titles.count(position)) sheet.PrintTitles = titles[position];
        ++position;
        std::string target = targets[s.attribute("r:id").value()];
        // A target with a leading slash starts at the archive root, and any other is relative to
        // the xl folder: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both lead to
        // "xl/worksheets/sheet1.xml".
        if (target.rfind("/", 0) == 0) target = target.substr(1);
        else target = "xl/" + target;
        pugi::xml_document d;
        Parse(d, ReadEntry(z, target, true), target);
        pugi::xml_node ws = d.child("worksheet");
        sheet.DefaultRowHeight = ws.child("sheetFormatPr").attribute("defaultRowHeight").as_double();
        for (pugi::xml_node c : ws.child("cols").children("col")) {
            TXlsxColumn col;
            col.Min = c.attribute("min").as_int();
            col.Max = c.attribute("max").as_int();
            col.Width = c.attribute("width").as_double();
            col.Hidden = c.attribute("hidden").as_bool();
            col.Style = c.attribute("style").as_int();
            sheet.Columns.push_back(col);
        }
        for (pugi::xml_node row : ws.child("sheetData").children("row")) {
            int r = row.attribute("r").as_int();
            TXlsxRow info;
            info.Height = row.attribute("ht").as_double();
            info.CustomHeight = row.attribute("customHeight").as_bool();
            info.Hidden = row.attribute("hidden").as_bool();
            // Stored before the cells are read, so a row with a height or hidden mark is kept even
            // when it has no cells.
            sheet.Rows[r] = info;
            for (pugi::xml_node c : row.children("c")) {
                TXlsxCell cell;
                auto pos = ParseCell(c.attribute("r").value());
                cell.Type = c.attribute("t").value();
                cell.Style = c.attribute("s").as_int();
                if (pugi::xml_node f = c.child("f")) cell.Formula = f.text().get();
                if (pugi::xml_node v = c.child("v")) {
                    cell.HasValue = true;
                    cell.Value = v.text().get();
                    // A value without a type attribute is a number. A cell with no value keeps the
                    // empty type, which marks it as blank.
                    if (cell.Type.empty()) cell.Type = "n";
                    if (cell.Type == "s") {
                        // For type "s" the v element holds an index into the shared strings, which
                        // is replaced by the text: "3" becomes the fourth string.
                        size_t idx = static_cast<size_t>(std::atoi(cell.Value.c_str()));
                        if (idx >= shared.size()) throw std::runtime_error("xlsx: shared string index out of range");
                        cell.Value = shared[idx];
                    }
                } else if (pugi::xml_node is = c.child("is")) {
                    cell.HasValue = true;
                    cell.Value = SharedItemText(is);
                }
                sheet.Cells[pos] = cell;
            }
        }
        for (pugi::xml_node m : ws.child("mergeCells").children("mergeCell")) sheet.Merges.push_back(m.attribute("ref").value());
        for (pugi::xml_node b : ws.child("rowBreaks").children("brk")) sheet.RowBreaks.push_back(b.attribute("id").as_int());
        pugi::xml_node ps = ws.child("pageSetup");
        sheet.Orientation = ps.attribute("orientation").value();
        sheet.PaperSize = ps.attribute("paperSize").as_int();
        // The fallbacks 100, 1 and 1 apply when the attribute, or the whole pageSetup element, is
        // absent.
        sheet.Scale = ps.attribute("scale").as_int(100);
        sheet.FitToWidth = ps.attribute("fitToWidth").as_int(1);
        sheet.FitToHeight = ps.attribute("fitToHeight").as_int(1);
        sheet.FitToPage = ws.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool();
        pugi::xml_node pm = ws.child("pageMargins");
        sheet.LeftMargin = pm.attribute("left").as_double();
        sheet.RightMargin = pm.attribute("right").as_double();
        sheet.TopMargin = pm.attribute("top").as_double();
        sheet.BottomMargin = pm.attribute("bottom").as_double();
        sheet.Header = ws.child("headerFooter").child("oddHeader").text().get();
        sheet.Footer = ws.child("headerFooter").child("oddFooter").text().get();
        sheet.PrintGridLines = ws.child("printOptions").attribute("gridLines").as_bool();
        pugi::xml_node view = ws.child("sheetViews").child("sheetView");
        // A sheet split into panes can have several selections; the last one in the file decides.
        for (pugi::xml_node sel : view.children("selection")) sheet.ActiveCell = sel.attribute("activeCell").value();
        if (pugi::xml_node pane = view.child("pane")) {
            // A pane that is split but not frozen leaves FrozenTopLeft empty.
            if (std::string(pane.attribute("state").value()) == "frozen") sheet.FrozenTopLeft = pane.attribute("topLeftCell").value();
        }
        FSheets.push_back(std::move(sheet));
    }
}

std::vector<std::string> TXlsxFile::SheetNames() const {
    std::vector<std::string> n;
    for (const auto& s : FSheets) n.push_back(s.Name);
    return n;
}

// The name must match exactly, including letter case. The reference points into this object and
// must not outlive it.
const TXlsxSheet& TXlsxFile::Sheet(const std::string& name) const {
    for (const auto& s : FSheets) {
        if (s.Name == name) return s;
    }
    throw std::runtime_error("xlsx: no sheet " + name);
}
