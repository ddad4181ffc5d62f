/*
 * Turns a workbook model into an xlsx file through libxlsxwriter. WriteXlsxWorkbookLxw opens a
 * library workbook on a temporary path, has WriteSheet copy the sheets into it in order, and
 * closes it, which is when the library writes the file. The sheets share one TFormats, so a style
 * used on several of them becomes a single library format. WriteSheet also returns its number of
 * merged ranges, and MendMergeCounts uses these numbers to correct the closed file where needed.
 * Failures below the entry function travel as TWriteError and leave it as EExcelError with the
 * target's path in front. The model counts rows and columns from 1, the library from 0, hence the
 * many "- 1" in the calls.
 */
#include "excel/XlsxLibraryWriter.h"

#include "excel/NumberFormat.h"
#include "excel/Workbook.h"
#include "excel/XlsxWriter.h"
#include "rtl/SysUtils.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

// Converts a model colour to the library's. Plain 0 means "no colour set" to libxlsxwriter, so
// black has to go in as LXW_COLOR_BLACK, a value outside the 24-bit range; passing 0 would lose an
// explicit black.
lxw_color_t LxwColor(int bgr) {
    int rgb = BgrToRgb(bgr);
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(rgb);
}

// Joins the model's line style and weight into the single border code the library takes. The
// dashed styles exist in two strengths, so medium and thick fall together there: xlDash with
// xlThick gives LXW_BORDER_MEDIUM_DASHED, while a continuous line keeps a thick form of its own.
// An unlisted style becomes a thin line, so a visible border does not vanish.
uint8_t LxwBorder(const TBorderLine& b) {
    if (!b.Visible()) return LXW_BORDER_NONE;
    bool medium = b.Weight == xlMedium || b.Weight == xlThick;
    switch (b.LineStyle) {
        case xlContinuous:
            return b.Weight == xlHairline ? LXW_BORDER_HAIR
                 : b.Weight == xlMedium  ? LXW_BORDER_MEDIUM
                 : b.Weight == xlThick   ? LXW_BORDER_THICK
                                         : LXW_BORDER_THIN;
        case xlDash:
            return medium ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
        case xlDot:
            return b.Weight == xlHairline ? LXW_BORDER_HAIR : LXW_BORDER_DOTTED;
        case xlDashDot:
            return medium ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
        case xlDashDotDot:
            return medium ? LXW_BORDER_MEDIUM_DASH_DOT_DOT : LXW_BORDER_DASH_DOT_DOT;
        case xlSlantDashDot:
            return LXW_BORDER_SLANT_DASH_DOT;
        case xlDouble:
            return LXW_BORDER_DOUBLE;
        default:
            return LXW_BORDER_THIN;
    }
}

// Makes library formats on demand, one for each style index. The formats belong to the library
// workbook and are freed with it, so the pointers must not be used after workbook_close, and the
// style table must outlive this object.
class TFormats {
public:
    TFormats(lxw_workbook* wb, const TStyleTable& table) : FBook(wb), FTable(table) {}

    // Null for the library's own default format.
    lxw_format* Get(int index) {
        // The search tests for the entry and not for a null pointer, because null is a valid
        // stored answer: a default style is also looked up in the table and compared just once.
        auto it = FMade.find(index);
        if (it != FMade.end()) return it->second;
        const TCellStyle& s = FTable.Get(index);
        lxw_format* f = IsXlsxDefaultStyle(s) ? nullptr : Make(s);
        FMade.emplace(index, f);
        return f;
    }

private:
    lxw_workbook* FBook;
    const TStyleTable& FTable;
    std::unordered_map<int, lxw_format*> FMade;

    // Builds a format by setting what differs from a fresh library format. Properties left
    // untouched, such as "General" numbers or an unlisted alignment, keep the library's default.
    lxw_format* Make(const TCellStyle& s) {
        lxw_format* f = workbook_add_format(FBook);
        // The two default date formats go in by built-in number (14 and 22) rather than as text,
        // so Excel shows them in the reader's regional form.
        if (s.NumberFormat == kDefaultDateFormat) {
            format_set_num_format_index(f, 14);
        } else if (s.NumberFormat == kDefaultDateTimeFormat) {
            format_set_num_format_index(f, 22);
        } else if (!s.NumberFormat.empty() && s.NumberFormat != "General") {
            format_set_num_format(f, s.NumberFormat.c_str());
        }
        format_set_font_name(f, s.Font.Name.c_str());
        format_set_font_size(f, s.Font.Size);
        if (s.Font.Bold) format_set_bold(f);
        if (s.Font.Italic) format_set_italic(f);
        if (s.Font.Strikethrough) format_set_font_strikeout(f);
        switch (s.Font.Underline) {
            case xlUnderlineStyleSingle:
                format_set_underline(f, LXW_UNDERLINE_SINGLE);
                break;
            case xlUnderlineStyleDouble:
                format_set_underline(f, LXW_UNDERLINE_DOUBLE);
                break;
            case xlUnderlineStyleSingleAccounting:
                format_set_underline(f, LXW_UNDERLINE_SINGLE_ACCOUNTING);
                break;
            case xlUnderlineStyleDoubleAccounting:
                format_set_underline(f, LXW_UNDERLINE_DOUBLE_ACCOUNTING);
                break;
            default:
                break;
        }
        if (s.Font.Color >= 0) format_set_font_color(f, LxwColor(s.Font.Color));
        if (s.Pattern != xlPatternNone) {
            // A pattern other than the three greys is written as a solid fill.
            uint8_t pattern = s.Pattern == xlGray50 ? LXW_PATTERN_MEDIUM_GRAY
                            : s.Pattern == xlGray75 ? LXW_PATTERN_DARK_GRAY
                            : s.Pattern == xlGray25 ? LXW_PATTERN_LIGHT_GRAY
                                                    : LXW_PATTERN_SOLID;
            format_set_pattern(f, pattern);
            // A filled cell without an interior colour gets white, which is the same number in
            // either byte order. The interior colour goes in as the background; the pattern's own
            // colour matters just for the greys, where it is the foreground.
            int color = s.InteriorColor >= 0 ? s.InteriorColor : 0xFFFFFF;
            format_set_bg_color(f, LxwColor(color));
            if (pattern != LXW_PATTERN_SOLID && s.PatternColor >= 0) format_set_fg_color(f, LxwColor(s.PatternColor));
        }
        const TBorderLine& l = s.Borders[bsLeft];
        const TBorderLine& t = s.Borders[bsTop];
        const TBorderLine& b = s.Borders[bsBottom];
        const TBorderLine& r = s.Borders[bsRight];
        // Style and colour are set separately for each side. A negative colour means none was
        // chosen, and the side then keeps the library's default colour.
        if (l.Visible()) {
            format_set_left(f, LxwBorder(l));
            if (l.Color >= 0) format_set_left_color(f, LxwColor(l.Color));
        }
        if (t.Visible()) {
            format_set_top(f, LxwBorder(t));
            if (t.Color >= 0) format_set_top_color(f, LxwColor(t.Color));
        }
        if (b.Visible()) {
            format_set_bottom(f, LxwBorder(b));
            if (b.Color >= 0) format_set_bottom_color(f, LxwColor(b.Color));
        }
        if (r.Visible()) {
            format_set_right(f, LxwBorder(r));
            if (r.Color >= 0) format_set_right_color(f, LxwColor(r.Color));
        }
        switch (s.HorizontalAlignment) {
            case xlLeft: format_set_align(f, LXW_ALIGN_LEFT); break;
            case xlCenter: format_set_align(f, LXW_ALIGN_CENTER); break;
            case xlRight: format_set_align(f, LXW_ALIGN_RIGHT); break;
            case xlFill: format_set_align(f, LXW_ALIGN_FILL); break;
            case xlJustify: format_set_align(f, LXW_ALIGN_JUSTIFY); break;
            case xlCenterAcrossSelection: format_set_align(f, LXW_ALIGN_CENTER_ACROSS); break;
            case xlDistributed: format_set_align(f, LXW_ALIGN_DISTRIBUTED); break;
            default: break;
        }
        switch (s.VerticalAlignment) {
            case xlTop: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
            case xlCenter: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
            case xlJustify: format_set_align(f, LXW_ALIGN_VERTICAL_JUSTIFY); break;
            case xlDistributed: format_set_align(f, LXW_ALIGN_VERTICAL_DISTRIBUTED); break;
            default: break;
        }
        if (s.WrapText) format_set_text_wrap(f);
        if (s.ShrinkToFit) format_set_shrink(f);
        // The library takes the indent in 8 bits. Without the cap an indent of 300 would wrap
        // round to 44; with it, 250 is written.
        if (s.Indent > 0) format_set_indent(f, static_cast<uint8_t>(std::min(s.Indent, 250)));
        if (s.Orientation != 0) format_set_rotation(f, static_cast<int16_t>(s.Orientation));
        // Library formats start out locked, as cells do in Excel, so just the unlocked state needs
        // a call.
        if (!s.Locked) format_set_unlocked(f);
        return f;
    }
};

// Carries a failure out of the helpers below. The message names the place in the workbook but not
// the file; WriteXlsxWorkbookLxw puts the target's path in front.
class TWriteError {
public:
    std::string Message;
};

// Throws when a library call failed. The caller builds the description even when all is well,
// which is acceptable for columns, rows and merges; cells go through CheckCell, which builds it on
// failure.
void Check(lxw_error err, const std::string& what) {
    if (err != LXW_NO_ERROR) throw TWriteError{what + ": " + lxw_strerror(err)};
}

// For the cells: the place is named only when something failed.
void CheckCell(lxw_error err, int row, int col) {
    if (err != LXW_NO_ERROR) throw TWriteError{"cell " + CellAddress(row, col) + ": " + lxw_strerror(err)};
}

// The library takes a page header or footer only within its limits, and one with a picture code
// (&G, or &[Picture] that it turns into &G) only together with the picture: it frees the text it
// refuses and frees it once more with the sheet. Such texts never reach it.
void CheckHeaderFooter(const TWorksheet& ws, const std::string& text, const char* what) {
    std::string why = HeaderFooterProblem(text);
    if (!why.empty()) throw TWriteError{std::string("the ") + what + " of the sheet \"" + ws.Name() + "\"" + why};
}

// Returns the number of merged ranges written.
size_t WriteSheet(lxw_workbook* wb, TFormats& formats, TWorksheet& ws) {
    // The library returns null for a name it does not accept, for example one already used in this
    // workbook.
    lxw_worksheet* out = workbook_add_worksheet(wb, ws.Name().c_str());
    if (!out) throw TWriteError{"the sheet \"" + ws.Name() + "\" cannot be added"};

    worksheet_set_default_row(out, ws.StandardHeight(), LXW_FALSE);

    // columns, in runs of equal records
    int ncols = ws.ColumnCount();
    ForEachColumnRun(ws, [&](int c, int last, const TColumnData& cd) {
        // A run with nothing of its own can be skipped only while the sheet's standard width
        // equals the library's. Otherwise the columns would fall back to the library's width, so
        // the standard width is written out for them.
        bool standard = cd.Width < 0 && !cd.Hidden && cd.Style < 0 && ws.StandardWidth() == LXW_DEF_COL_WIDTH;
        if (standard) return;
        lxw_row_col_options opt{};
        opt.hidden = cd.Hidden ? 1 : 0;
        double width = cd.Width >= 0 ? cd.Width : ws.StandardWidth();
        Check(worksheet_set_column_opt(out, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(last - 1), width,
                                       cd.Style >= 0 ? formats.Get(cd.Style) : nullptr, &opt),
              "columns " + ColumnLetters(c));
    });
    // Gives the columns beyond the model's last one the standard width too. With 5 columns in the
    // model the range starts at index 5, which is column F. The test against kMaxColumns keeps the
    // range from being reversed when the model uses them all.
    if (ws.StandardWidth() != LXW_DEF_COL_WIDTH && ncols < kMaxColumns) {
        Check(worksheet_set_column(out, static_cast<lxw_col_t>(ncols), static_cast<lxw_col_t>(kMaxColumns - 1),
                                   ws.StandardWidth(), nullptr),
              "the standard column width");
    }

    std::vector<lxw_row_t> breaks;
    size_t merges = 0;
    int nrows = ws.RowCount();
    for (int r = 1; r <= nrows; ++r) {
        const TRowData* rd = ws.RowData(r);
        if (!rd) continue;
        lxw_row_t row = static_cast<lxw_row_t>(r - 1);
        // The 0-based row is also the number of rows above the break: a break at row 21 is stored
        // as 20 and falls between rows 20 and 21. Row 1 is left out because its 0 would end the
        // library's list early.
        if (rd->PageBreak && r > 1) breaks.push_back(row);
        // The library sets height, visibility and style in one call, so a row that is merely
        // hidden or styled must be given the standard height along with it.
        if (rd->Height >= 0 || rd->Hidden || rd->Style >= 0) {
            lxw_row_col_options opt{};
            opt.hidden = rd->Hidden ? 1 : 0;
            double h = rd->Height >= 0 ? rd->Height : ws.StandardHeight();
            Check(worksheet_set_row_opt(out, row, h, rd->Style >= 0 ? formats.Get(rd->Style) : nullptr, &opt),
                  "row " + std::to_string(r));
        }
        // Merges go in before the row's cells, because worksheet_merge_range fills the whole range
        // with an empty text and blanks, and the cells written afterwards replace them. In the
        // other order the first cell's value would be wiped. A span at row 3 with Left 2, Right 4
        // and Down 1 becomes rows 2 to 3 and columns 1 to 3, that is B3:D4.
        for (const TMergeSpan& m : rd->Merges) {
            ++merges;
            const TCell* first = rd->Find(m.Left);
            // The range takes the style of its top left cell, or, where the row holds no such
            // cell, the style the sheet reports for that place.
            int style = first ? first->Style : ws.CellStyle(r, m.Left);
            Check(worksheet_merge_range(out, row, static_cast<lxw_col_t>(m.Left - 1), static_cast<lxw_row_t>(r - 1 + m.Down),
                                        static_cast<lxw_col_t>(m.Right - 1), "", formats.Get(style)),
                  "the merge " + RectAddress({r, m.Left, r + m.Down, m.Right}));
        }
        for (const TCell& cell : rd->Cells) {
            lxw_col_t col = static_cast<lxw_col_t>(cell.Col - 1);
            lxw_format* f = formats.Get(cell.Style);
            if (cell.Formula) {
                // The formula's text is made for this very cell, since A1 is given its row and
                // column.
                std::string a1 = cell.Formula->A1(r, cell.Col);
                TCellValue v;
                bool known = ws.FormulaResult(r, cell.Col, v);
                // The result is stored beside the formula, so readers that do not calculate can
                // still show it. An empty result is stored as 0, as Excel shows a reference to an
                // empty cell. A known Boolean or error result has no branch of its own and goes
                // with the unknown ones.
                if (known && v.Kind == TCellKind::Number) {
                    CheckCell(worksheet_write_formula_num(out, row, col, a1.c_str(), f, v.Num), r, cell.Col);
                } else if (known && v.Kind == TCellKind::String) {
                    CheckCell(worksheet_write_formula_str(out, row, col, a1.c_str(), f, v.Str.c_str()), r, cell.Col);
                } else if (known && v.Kind == TCellKind::Empty) {
                    CheckCell(worksheet_write_formula_num(out, row, col, a1.c_str(), f, 0), r, cell.Col);
                } else {
                    // no result here: the reading application computes it
                    CheckCell(worksheet_write_formula_str(out, row, col, a1.c_str(), f, ""), r, cell.Col);
                }
                continue;
            }
            switch (cell.Kind()) {
                case TCellKind::Number:
                    CheckCell(worksheet_write_number(out, row, col, cell.Num(), f), r, cell.Col);
                    break;
                case TCellKind::String:
                    // The limit counts UTF-16 units, but the cheap byte count is tested first.
                    // UTF-8 never needs fewer bytes than UTF-16 needs units, so a text within the
                    // limit in bytes fits and is not converted. A three-byte character counts as
                    // one unit, so a text over the limit in bytes may still pass.
                    if (cell.Str().size() > kMaxCellText && Utf8ToUtf16(cell.Str()).size() > kMaxCellText) {
                        throw TWriteError{"cell " + CellAddress(r, cell.Col) + ": the text is longer than " +
                                          std::to_string(kMaxCellText) + " characters"};
                    }
                    CheckCell(worksheet_write_string(out, row, col, std::string(cell.Str()).c_str(), f), r, cell.Col);
                    break;
                case TCellKind::Boolean:
                    CheckCell(worksheet_write_boolean(out, row, col, cell.Num() != 0, f), r, cell.Col);
                    break;
                case TCellKind::Error:
                    // The library has no call for an error value, so a recognised error is written
                    // as a formula consisting of that literal, which evaluates to the error. Other
                    // error texts are kept as plain strings.
                    if (IsXlsxErrorLiteral(cell.Str())) {
                        std::string formula = "=" + std::string(cell.Str());
                        CheckCell(worksheet_write_formula_str(out, row, col, formula.c_str(), f, ""), r, cell.Col);
                    } else {
                        CheckCell(worksheet_write_string(out, row, col, std::string(cell.Str()).c_str(), f), r, cell.Col);
                    }
                    break;
                case TCellKind::Empty:
                    // An empty cell matters just for its format. With the default style nothing is
                    // written, which also leaves a blank placed there by a merge as it is.
                    if (f) CheckCell(worksheet_write_blank(out, row, col, f), r, cell.Col);
                    break;
            }
        }
    }

    // Tested before the closing zero is added, so that the zero does not count as a break.
    if (breaks.size() > static_cast<size_t>(kMaxPageBreaks)) {
        throw TWriteError{"the sheet \"" + ws.Name() + "\" has more than " + std::to_string(kMaxPageBreaks) + " page breaks"};
    }
    if (!breaks.empty()) {
        // The library is given no length and reads the array up to a 0, so the terminator is
        // required.
        breaks.push_back(0);
        Check(worksheet_set_h_pagebreaks(out, breaks.data()), "page breaks");
    }

    const TPageSetup& ps = ws.PageSetup();
    if (ps.Orientation == xlLandscape) worksheet_set_landscape(out);
    if (ps.PaperSize > 0) worksheet_set_paper(out, static_cast<uint8_t>(ps.PaperSize));
    worksheet_set_margins(out, ps.LeftMargin, ps.RightMargin, ps.TopMargin, ps.BottomMargin);
    lxw_header_footer_options hopt{};
    hopt.margin = ps.HeaderMargin > 0 ? ps.HeaderMargin : 0.3;
    // The margin can be passed only together with a header text, so a margin other than 0.3 needs
    // the call even when the text is empty. A margin of 0 or less takes this path too, but is
    // written as 0.3. The footer below works the same way.
    if (!ps.CenterHeader.empty() || ps.HeaderMargin != 0.3) {
        std::string text = HeaderFooterWithSection(ps.CenterHeader);
        CheckHeaderFooter(ws, text, "page header");
        Check(worksheet_set_header_opt(out, text.c_str(), &hopt), "the page header of the sheet \"" + ws.Name() + "\"");
    }
    lxw_header_footer_options fopt{};
    fopt.margin = ps.FooterMargin > 0 ? ps.FooterMargin : 0.3;
    if (!ps.CenterFooter.empty() || ps.FooterMargin != 0.3) {
        std::string text = HeaderFooterWithSection(ps.CenterFooter);
        CheckHeaderFooter(ws, text, "page footer");
        Check(worksheet_set_footer_opt(out, text.c_str(), &fopt), "the page footer of the sheet \"" + ws.Name() + "\"");
    }
    // Row 0 means no print titles. The order is tested as well, so a reversed pair is skipped and
    // not passed on.
    if (ps.PrintTitleFirstRow > 0 && ps.PrintTitleLastRow >= ps.PrintTitleFirstRow) {
        Check(worksheet_repeat_rows(out, static_cast<lxw_row_t>(ps.PrintTitleFirstRow - 1),
                                    static_cast<lxw_row_t>(ps.PrintTitleLastRow - 1)),
              "the print titles");
    }
    // Fitting to pages and a fixed scale exclude each other in the library, so fitting wins and
    // the zoom is then ignored. A zoom outside 10 to 400, the range Excel accepts, is dropped and
    // the sheet prints at 100.
    if (ps.FitToPage) {
        worksheet_fit_to_pages(out, static_cast<uint16_t>(ps.FitToPagesWide), static_cast<uint16_t>(ps.FitToPagesTall));
    } else if (ps.Zoom != 100 && ps.Zoom >= 10 && ps.Zoom <= 400) {
        worksheet_set_print_scale(out, static_cast<uint16_t>(ps.Zoom));
    }
    if (ps.PrintGridlines) worksheet_gridlines(out, LXW_SHOW_ALL_GRIDLINES);
    if (ps.CenterHorizontally) worksheet_center_horizontally(out);
    if (ps.CenterVertically) worksheet_center_vertically(out);
    if (ps.FreezeRows > 0 || ps.FreezeColumns > 0) {
        // A count of frozen rows equals the 0-based index of the first row that scrolls, so no 1
        // is taken off: 2 rows and 1 column give (2, 1), which is cell B3.
        worksheet_freeze_panes(out, static_cast<lxw_row_t>(ps.FreezeRows), static_cast<lxw_col_t>(ps.FreezeColumns));
    }
    const TCellRect& sel = ws.Selection();
    // A1 is what a new sheet selects by itself, so that case needs no call.
    if (!(sel.Top == 1 && sel.Left == 1 && sel.Bottom == 1 && sel.Right == 1)) {
        worksheet_set_selection(out, static_cast<lxw_row_t>(sel.Top - 1), static_cast<lxw_col_t>(sel.Left - 1),
                                static_cast<lxw_row_t>(sel.Bottom - 1), static_cast<lxw_col_t>(sel.Right - 1));
    }
    return merges;
}

// The library counts a sheet's merged ranges in 16 bits, so past 65,535 the count in the sheet's
// header is wrong; it is set right in the written file.
void MendMergeCounts(const std::string& file, const std::vector<size_t>& merges) {
    // Usually no sheet is over the limit and the file is not opened again. A sheet with 70,000
    // merges would carry the count 4,464, which is 70,000 less 65,536.
    if (std::none_of(merges.begin(), merges.end(), [](size_t m) { return m > 0xFFFF; })) return;
    int err = 0;
    zip_t* z = zip_open(file.c_str(), 0, &err);
    if (!z) throw TWriteError{"the merged ranges cannot be counted in the written file"};
    try {
        for (size_t i = 0; i < merges.size(); ++i) {
            if (merges[i] <= 0xFFFF) continue;
            // The library names the sheet entries by the order in which they were added, so merges
            // must hold one number for each sheet in that same order.
            std::string entry = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
            zip_stat_t st;
            zip_int64_t index = zip_name_locate(z, entry.c_str(), 0);
            if (index < 0 || zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) != 0)
                throw TWriteError{"the written file lacks " + entry};
            std::string xml(static_cast<size_t>(st.size), '\0');
            zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
            // A short read counts as a failure, since a truncated sheet would otherwise be written
            // back.
            bool read = f && zip_fread(f, xml.data(), st.size) == static_cast<zip_int64_t>(st.size);
            if (f) zip_fclose(f);
            if (!read) throw TWriteError{"the written file's " + entry + " cannot be read"};
            const std::string key = "<mergeCells count=\"";
            size_t at = xml.find(key);
            if (at == std::string::npos) throw TWriteError{"the written file's " + entry + " has no merged ranges"};
            // Moves past the key to the first digit, so that only the digits up to the closing
            // quote are exchanged. The text may change length, and its size is therefore taken
            // afterwards.
            at += key.size();
            size_t end = xml.find('"', at);
            xml.replace(at, end - at, std::to_string(merges[i]));
            // libzip reads the new content when the archive is closed, long after xml is gone, so
            // it needs a copy of its own. The copy comes from malloc because the last argument of
            // zip_source_buffer lets libzip release it with free.
            void* copy = std::malloc(xml.size());
            if (!copy) throw std::bad_alloc();
            std::memcpy(copy, xml.data(), xml.size());
            zip_source_t* src = zip_source_buffer(z, copy, xml.size(), 1);
            // Ownership moves in steps: until the source exists the copy is freed here, then the
            // source owns it, and once zip_file_replace succeeds the archive owns the source.
            // Freeing the copy after a failed replace would free it twice.
            if (!src) {
                std::free(copy);
                throw TWriteError{"the written file's " + entry + " cannot be replaced"};
            }
            if (zip_file_replace(z, static_cast<zip_uint64_t>(index), src, 0) != 0) {
                zip_source_free(src);
                throw TWriteError{"the written file's " + entry + " cannot be replaced"};
            }
            // the library's own level: libzip's default would spend the most time on the largest entry
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
        }
    } catch (...) {
        // Gives up the pending changes and releases the archive without writing, whichever step
        // threw.
        zip_discard(z);
        throw;
    }
    // The changes reach the disk here. A failed zip_close leaves the archive open, so the error
    // text is read first and the archive discarded afterwards.
    if (zip_close(z) != 0) {
        std::string e = zip_strerror(z);
        zip_discard(z);
        throw TWriteError{"the merged ranges cannot be counted in the written file: " + e};
    }
}

}  // namespace

// Runs the whole export inside WriteThroughTemporary, which hands over the path to write and the
// target's path. The library works on the first; messages name the second, the one the caller
// knows.
std::string WriteXlsxWorkbookLxw(const TWorkbook& book, const std::string& path) {
    return WriteThroughTemporary(book, path, [&book](const std::string& temp, const std::string& target) {
        lxw_workbook_options options{};
        // The sheets must stay in memory: a merge writes blanks into rows below the current one,
        // and cells visited later replace them. The constant memory mode gives up each row once a
        // later one is begun.
        options.constant_memory = LXW_FALSE;
        options.tmpdir = nullptr;
        // Allows the package and its entries to grow past the 4 GB limit of the plain zip format.
        options.use_zip64 = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(temp.c_str(), &options);
        if (!wb) throw EExcelError(target + ": the workbook cannot be created");
        std::vector<size_t> merges;
        try {
            TFormats formats(wb, book.Styles());
            for (int i = 0; i < book.SheetCount(); ++i) merges.push_back(WriteSheet(wb, formats, *book.Sheet(i)));
        } catch (const TWriteError& e) {
            // workbook_close is also what frees the workbook, so it is called on failure too,
            // although it may write the half-built content to the temporary path. Its result is
            // ignored so that the first error is the one reported.
            workbook_close(wb);
            throw EExcelError(target + ": " + e.Message);
        } catch (...) {
            workbook_close(wb);
            throw;
        }
        // The workbook is freed here even when an error is returned, so neither wb nor a format
        // made from it may be used below.
        lxw_error err = workbook_close(wb);
        if (err != LXW_NO_ERROR) throw EExcelError(target + ": the workbook cannot be written: " + lxw_strerror(err));
        try {
            // Has to follow the close, since the library writes the package at that point and
            // there is no finished file to open before.
            MendMergeCounts(temp, merges);
        } catch (const TWriteError& e) {
            throw EExcelError(target + ": " + e.Message);
        }
    });
}
