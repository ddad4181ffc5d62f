/*
 * Holds workbooks in memory and offers them through range objects in the manner of Excel's
 * automation interface. A sheet keeps sparse row records, each with its cells sorted by column,
 * and a cell refers to its style by an index into the workbook's style table. Range, font,
 * interior and border calls end in changes to those records, and new style combinations are
 * interned on the way. Formulas are computed when a result is asked for and cached under the
 * sheet's change stamp, so a change to contents must raise the stamp. Inserting and deleting rows
 * or columns moves records, merges and print titles first and rewrites formula references
 * afterwards. Copying goes through a clipboard snapshot that is independent of later changes to
 * the source.
 */
#include "excel/Workbook.h"

#include "excel/NumberFormat.h"
#include "excel/SpreadsheetML.h"
#include "excel/XlsxWriter.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace {

// Internal signals of the evaluator.
struct TUnknownValue {};
// Thrown when formulas nest deeper than kMaxEvalDepth. FormulaResult and WarmUp catch it, so it
// means "try again in another order" and is not a result of the cell.
struct TTooDeep {};

// Bounds the recursion of EvaluateFormula, where each formula that needs another formula's result
// goes one level deeper on the call stack.
constexpr int kMaxEvalDepth = 800;
// The most cells that CheckSize lets one value or formula call touch per area: 16,777,216.
constexpr long long kMaxValueCells = 1LL << 24;

// Multiplies in 64 bits, because the cell count of a large area does not fit an int.
long long CellCount(const TCellRect& r) {
    return static_cast<long long>(r.RowCount()) * static_cast<long long>(r.ColumnCount());
}

// The rows of an area that can hold cells: whole columns stop at the last row with a record.
int LastRowOf(const TWorksheet& ws, const TCellRect& r) { return std::min(r.Bottom, ws.RowCount()); }

// Maps the error number carried by a variant to the text a cell shows, so 2007 becomes #DIV/0!. A
// number not listed here ends as #N/A and raises no error.
TCellValue ErrorOfCode(int64_t code) {
    switch (code) {
        case 2000: return TCellValue::Error("#NULL!");
        case 2007: return TCellValue::Error("#DIV/0!");
        case 2015: return TCellValue::Error("#VALUE!");
        case 2023: return TCellValue::Error("#REF!");
        case 2029: return TCellValue::Error("#NAME?");
        case 2036: return TCellValue::Error("#NUM!");
        default: return TCellValue::Error("#N/A");
    }
}

// Tells whether `style` is what the position would show with no cell record at all. The order (row
// style, then column style, then 0) must stay the same as in CellStyle, because ClearCell drops a
// record on the strength of this answer.
bool IsFullyDefaultRowCol(const TWorksheet& ws, int row, int col, int style) {
    const TRowData* rd = ws.RowData(row);
    if (rd && rd->Style >= 0) return style == rd->Style;
    const TColumnData* cd = ws.ColumnData(col);
    if (cd && cd->Style >= 0) return style == cd->Style;
    return style == 0;
}

// Declared ahead because the worksheet methods below use it before its definition, which stands
// with the range contents further down.
TCellValue FromVariant(const Variant& v, bool& date);

}  // namespace

// =============================================================================================
// Row records

const TCell* TRowData::Find(int col) const {
    auto it = std::lower_bound(Cells.begin(), Cells.end(), col, [](const TCell& c, int v) { return c.Col < v; });
    return (it != Cells.end() && it->Col == col) ? &*it : nullptr;
}

// Reuses the const search. The cast is legitimate because the row itself is not const here.
TCell* TRowData::Find(int col) {
    return const_cast<TCell*>(static_cast<const TRowData*>(this)->Find(col));
}

// =============================================================================================
// Worksheet: cells

TWorksheet::TWorksheet(TWorkbook* book, std::string name) : FBook(book), FName(std::move(name)) {
    if (book) {
        const TCellStyle& def = book->Styles().Default();
        FStandardHeight = LineHeight(def.Font.Size);
    }
}

void TWorksheet::SetName(const std::string& name) {
    TWorkbook::CheckSheetName(name);
    if (FBook) {
        TWorksheet* other = FBook->FindSheet(name);
        // The sheet may find itself here, as when only the letter case of its name changes, and
        // that is allowed.
        if (other && other != this) throw EExcelError("A sheet named \"" + name + "\" already exists");
    }
    FName = name;
}

TExcelApplication* TWorksheet::Application() const { return FBook ? FBook->Application() : nullptr; }

// Null for a row outside the stored records as well as for a row inside them that was never
// written. Reading never creates a record.
const TRowData* TWorksheet::RowData(int row) const {
    if (row < 1 || row > static_cast<int>(FRows.size())) return nullptr;
    return FRows[static_cast<size_t>(row - 1)].get();
}

// =============================================================================================
// Cell values

struct TCellText::TBlock {
    std::atomic<uint32_t> Refs;
    uint32_t Size;
    char* Data() { return reinterpret_cast<char*>(this + 1); }
    const char* Data() const { return reinterpret_cast<const char*>(this + 1); }
};

// Sheets may hold very many cells, so a field that makes the record larger than 32 bytes stops the
// build here.
static_assert(sizeof(TCell) <= 32, "a cell record stays small");

TCellText TCellText::Make(std::string_view s) {
    // Checked before allocating: the length must fit the 32-bit Size, and header, text and
    // terminator together must not overflow the sum passed to malloc.
    if (s.size() > UINT32_MAX - sizeof(TBlock) - 1) throw EExcelError("A cell text is too long");
    void* mem = std::malloc(sizeof(TBlock) + s.size() + 1);
    if (!mem) throw std::bad_alloc();
    // The count starts at 1, and `t` takes over that reference below without a Retain.
    auto* b = new (mem) TBlock{{1}, static_cast<uint32_t>(s.size())};
    // An empty view may have a null data pointer, which memcpy must not be given even for a length
    // of 0.
    if (!s.empty()) std::memcpy(b->Data(), s.data(), s.size());
    // The terminator is extra: Size does not count it, and View does not include it.
    b->Data()[s.size()] = '\0';
    TCellText t;
    t.P = b;
    return t;
}

// Relaxed order is enough for an increment, because whoever copies a text already holds a
// reference that keeps the block alive.
void TCellText::Retain(TBlock* b) noexcept {
    if (b) b->Refs.fetch_add(1, std::memory_order_relaxed);
}

// Acquire-release order makes the last owner see what other threads did with the block before it
// is freed. The block came from malloc and placement new, so it is destroyed and freed by hand in
// that order.
void TCellText::Release(TBlock* b) noexcept {
    if (b && b->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        b->~TBlock();
        std::free(b);
    }
}

// A null block stands for the empty text. The view owns nothing and must not outlive the last
// reference to the block.
std::string_view TCellText::View(const TBlock* b) noexcept { return b ? std::string_view(b->Data(), b->Size) : std::string_view(); }

// Const because evaluation stores a formula's result in a cell it holds as const. Strings and
// errors both keep their text in a TCellText; the other kinds keep only a number, which is 0 for
// an empty cell.
void TCell::SetValue(TCellValue&& v) const {
    if (v.Kind == TCellKind::String || v.Kind == TCellKind::Error) {
        SetText(v.Kind, TCellText::Make(v.Str));
        return;
    }
    ClearValue();
    FKind = v.Kind;
    FNum = v.Kind == TCellKind::Empty ? 0 : v.Num;
}

// Takes the text by value: a caller such as StoreValue keeps its own reference, and Detach hands
// this one over to the cell.
void TCell::SetText(TCellKind kind, TCellText text) const {
    ClearValue();
    FText = text.Detach();
    FKind = kind;
}

TRowData* TWorksheet::RowData(int row) {
    if (row < 1 || row > static_cast<int>(FRows.size())) return nullptr;
    return FRows[static_cast<size_t>(row - 1)].get();
}

// Rows skipped over while FRows grows stay null and cost only a pointer. The records are allocated
// separately, so the returned reference survives later growth of FRows.
TRowData& TWorksheet::EnsureRow(int row) {
    if (!ValidRow(row)) throw EExcelError("Row " + std::to_string(row) + " is outside the sheet");
    if (row > static_cast<int>(FRows.size())) FRows.resize(static_cast<size_t>(row));
    auto& p = FRows[static_cast<size_t>(row - 1)];
    if (!p) p = std::make_unique<TRowData>();
    return *p;
}

const TColumnData* TWorksheet::ColumnData(int col) const {
    if (col < 1 || col > static_cast<int>(FCols.size())) return nullptr;
    return &FCols[static_cast<size_t>(col - 1)];
}

// Column records lie directly in the vector, unlike row records, so a call that grows FCols
// invalidates references and pointers taken earlier.
TColumnData& TWorksheet::EnsureColumn(int col) {
    if (!ValidColumn(col)) throw EExcelError("Column " + std::to_string(col) + " is outside the sheet");
    if (col > static_cast<int>(FCols.size())) FCols.resize(static_cast<size_t>(col));
    return FCols[static_cast<size_t>(col - 1)];
}

const TCell* TWorksheet::FindCell(int row, int col) const {
    const TRowData* r = RowData(row);
    return r ? r->Find(col) : nullptr;
}

// A cell record decides alone, even with style 0. Without one the row's style applies, then the
// column's, then the default; a negative row or column style means that none is set.
int TWorksheet::CellStyle(int row, int col) const {
    const TRowData* rd = RowData(row);
    if (rd) {
        if (const TCell* c = rd->Find(col)) return c->Style;
        if (rd->Style >= 0) return rd->Style;
    }
    const TColumnData* cd = ColumnData(col);
    if (cd && cd->Style >= 0) return cd->Style;
    return 0;
}

// Finds the cell or creates it with the style it would have inherited, so creating a record does
// not change how the position looks. The reference is lost when another cell is added to or
// removed from the same row.
TCell& TWorksheet::EnsureCell(int row, int col) {
    // Tested before EnsureRow, so that a bad column does not leave a new row record behind.
    if (!ValidColumn(col)) throw EExcelError("Column " + std::to_string(col) + " is outside the sheet");
    TRowData& rd = EnsureRow(row);
    // Filling a row from left to right lands here and appends without a search.
    if (rd.Cells.empty() || rd.Cells.back().Col < col) {
        TCell c;
        c.Col = col;
        c.Style = CellStyle(row, col);
        rd.Cells.push_back(std::move(c));
        return rd.Cells.back();
    }
    auto it = std::lower_bound(rd.Cells.begin(), rd.Cells.end(), col, [](const TCell& c, int v) { return c.Col < v; });
    if (it != rd.Cells.end() && it->Col == col) return *it;
    TCell c;
    c.Col = col;
    c.Style = CellStyle(row, col);
    return *rd.Cells.insert(it, std::move(c));
}

void TWorksheet::SetCellStyle(int row, int col, int style) { EnsureCell(row, col).Style = style; }

// Keeps the counts of cross-row formulas for the sheet and the row, which ShiftFormulas uses to
// skip work. Each change of a cell's formula needs -1 for the old one before it goes and +1 for
// the new one; a null formula counts as nothing.
void TWorksheet::NoteFormula(TRowData* row, const TFormulaPtr& f, int delta) {
    if (f && f->CrossRow()) {
        FCrossFormulas += delta;
        if (row) row->CrossFormulas += delta;
    }
}

// Keeps the cell's style and drops its formula. An empty value goes to ClearCell, which may remove
// the record.
void TWorksheet::SetCellValue(int row, int col, TCellValue v) {
    if (v.Kind == TCellKind::Empty) {
        ClearCell(row, col, false);
        return;
    }
    TCell& c = EnsureCell(row, col);
    if (c.Formula) {
        NoteFormula(RowData(row), c.Formula, -1);
        c.Formula.reset();
    }
    StoreValue(c, std::move(v));
    c.EvalState = 0;
    // Cached results count only while their stamp equals FStamp, so raising it makes the formulas
    // of this sheet be computed again when next asked for.
    ++FStamp;
}

void TWorksheet::StoreValue(const TCell& c, TCellValue&& v) {
    if (v.Kind != TCellKind::String) {
        c.SetValue(std::move(v));
        return;
    }
    // a column often repeats its text row after row: the cells share one copy
    if (static_cast<size_t>(c.Col) >= FRecentText.size()) FRecentText.resize(static_cast<size_t>(c.Col) + 1);
    // One remembered text per column. If a column holds "Total" in row after row, the cells share
    // a single block, and the first different text replaces the remembered one without touching
    // the cells that hold the old one.
    TCellText& recent = FRecentText[static_cast<size_t>(c.Col)];
    if (!recent || recent.View() != v.Str) recent = TCellText::Make(v.Str);
    c.SetText(TCellKind::String, recent);
}

// Sets style and value together. Unlike SetCellValue, an empty value leaves a blank cell that
// carries the style, so the record stays.
void TWorksheet::PutCell(int row, int col, int style, TCellValue v) {
    TCell& c = EnsureCell(row, col);
    c.Style = style;
    if (c.Formula) {
        NoteFormula(RowData(row), c.Formula, -1);
        c.Formula.reset();
    }
    StoreValue(c, std::move(v));
    c.EvalState = 0;
    ++FStamp;
}

// Like PutCell for a formula: the given style replaces whatever the cell had or inherited. The old
// formula is uncounted before the assignment and the new one counted after it.
void TWorksheet::PutFormula(int row, int col, int style, TFormulaPtr f) {
    TCell& c = EnsureCell(row, col);
    c.Style = style;
    NoteFormula(RowData(row), c.Formula, -1);
    c.Formula = std::move(f);
    NoteFormula(RowData(row), c.Formula, 1);
    // The previous result must not be shown for the new formula, so the value goes at once and the
    // next request computes it.
    c.ClearValue();
    c.EvalState = 0;
    ++FStamp;
}

// Leaves the style alone. A null formula means clearing the contents.
void TWorksheet::SetCellFormula(int row, int col, TFormulaPtr f) {
    if (!f) {
        ClearCell(row, col, false);
        return;
    }
    TCell& c = EnsureCell(row, col);
    NoteFormula(RowData(row), c.Formula, -1);
    c.Formula = std::move(f);
    NoteFormula(RowData(row), c.Formula, 1);
    c.ClearValue();
    c.EvalState = 0;
    ++FStamp;
}

// With `formats` the whole record goes. Without it the record goes only if its style is what the
// bare position would show anyway, and otherwise stays as a styled blank. The call may therefore
// erase from the row's Cells, which invalidates iterators a caller holds.
void TWorksheet::ClearCell(int row, int col, bool formats) {
    TRowData* rd = RowData(row);
    if (!rd) return;
    auto it = std::lower_bound(rd->Cells.begin(), rd->Cells.end(), col, [](const TCell& c, int v) { return c.Col < v; });
    if (it == rd->Cells.end() || it->Col != col) return;
    NoteFormula(rd, it->Formula, -1);
    if (formats || IsFullyDefaultRowCol(*this, row, col, it->Style)) {
        rd->Cells.erase(it);
    } else {
        it->Formula.reset();
        it->ClearValue();
        it->EvalState = 0;
    }
    ++FStamp;
}

// The last row with a cell record, blank styled cells included. Rows that have only a height, a
// style or a merge do not count; 0 means there are no cells.
int TWorksheet::LastRow() const {
    for (int r = static_cast<int>(FRows.size()); r >= 1; --r) {
        const auto& p = FRows[static_cast<size_t>(r - 1)];
        if (p && !p->Cells.empty()) return r;
    }
    return 0;
}

int TWorksheet::LastColumn() const {
    int last = 0;
    for (const auto& p : FRows) {
        // Cells are sorted, so the last one in a row is the rightmost.
        if (p && !p->Cells.empty()) last = std::max(last, p->Cells.back().Col);
    }
    return last;
}

TCellValue TWorksheet::VariantToCell(const Variant& v, bool& date) { return FromVariant(v, date); }

// Stores a variant as a value typed into a cell. A date also needs a date format to be shown as
// one, so a cell still formatted General gets one; a format chosen earlier is kept.
void TWorksheet::AssignValue(int row, int col, const Variant& v) {
    bool date;
    TCellValue cv = FromVariant(v, date);
    bool dateNumber = date && cv.Kind == TCellKind::Number;
    // Read before `cv` is moved into the cell.
    double serial = cv.Num;
    SetCellValue(row, col, std::move(cv));
    if (dateNumber) {
        TStyleTable& st = FBook->Styles();
        const TCellStyle& s = st.Get(CellStyle(row, col));
        if (s.NumberFormat == "General" || s.NumberFormat.empty()) {
            // A copy, because Intern may reallocate the table that `s` refers into.
            TCellStyle ns = s;
            // A serial without a fraction is a plain date: 45000 gets the date format, 45000.5 the
            // date and time format.
            ns.NumberFormat = std::floor(serial) == serial ? kDefaultDateFormat : kDefaultDateTimeFormat;
            SetCellStyle(row, col, st.Intern(ns));
        }
    }
}

// The merge reach and the counters describe the rows, so they are reset with them; counts left
// over would mislead ShiftFormulas and PageBreakCount. Columns and page setup stay.
void TWorksheet::ClearRows() {
    FRows.clear();
    FMaxMergeDown = 0;
    FCrossFormulas = 0;
    FPageBreakCount = 0;
    ++FStamp;
}

// =============================================================================================
// Worksheet: evaluation

bool TWorksheet::EvaluateFormula(int row, const TCell& cell) {
    if (cell.EvalStamp == FStamp) {
        if (cell.EvalState == 2) return true;
        if (cell.EvalState == 3) return false;
        if (cell.EvalState == 1) return false;  // circular reference
    }
    if (!cell.Formula->Evaluable()) {
        cell.EvalState = 3;
        cell.EvalStamp = FStamp;
        return false;
    }
    // Thrown before the state changes, so this cell can still be computed by a later attempt that
    // starts nearer to it.
    if (FEvalDepth >= kMaxEvalDepth) throw TTooDeep{};
    // Marks the cell as being computed, so that a reference that leads back to it is recognised
    // above as circular.
    cell.EvalState = 1;
    cell.EvalStamp = FStamp;
    ++FEvalDepth;
    TCellValue v;
    try {
        // An unknown input makes this result unknown too. The state is remembered, so the formula
        // is not tried again until the stamp changes.
        v = cell.Formula->Evaluate(*this, row, cell.Col);
    } catch (const TUnknownValue&) {
        --FEvalDepth;
        cell.EvalState = 3;
        return false;
    } catch (...) {
        --FEvalDepth;
        // Giving up through TTooDeep says nothing about the value, so the cell goes back to "not
        // computed". Left at 1, it would look like a circular reference on the next attempt.
        cell.EvalState = 0;
        throw;
    }
    --FEvalDepth;
    cell.SetValue(std::move(v));
    cell.EvalState = 2;
    return true;
}

void TWorksheet::WarmUp() {
    // Evaluates formulas in sheet order, so that long chains are computed one link at a time.
    for (int pass = 0; pass < 2; ++pass) {
        int n = RowCount();
        for (int i = 0; i < n; ++i) {
            int r = pass == 0 ? i + 1 : n - i;
            const TRowData* rd = RowData(r);
            if (!rd) continue;
            for (const TCell& c : rd->Cells) {
                if (!c.Formula) continue;
                try {
                    EvaluateFormula(r, c);
                } catch (const TTooDeep&) {
                }
            }
        }
    }
}

// A cell without a formula, or no cell at all, succeeds with its value or with an empty one. False
// means that the formula's result is unknown, and `out` is then left as it was.
bool TWorksheet::FormulaResult(int row, int col, TCellValue& out) {
    const TCell* c = FindCell(row, col);
    if (!c || !c->Formula) {
        out = c ? c->Value() : TCellValue();
        return true;
    }
    bool ok;
    try {
        ok = EvaluateFormula(row, *c);
    } catch (const TTooDeep&) {
        FEvalDepth = 0;
        // The chain was too deep from this cell. WarmUp computes the links in sheet order, after
        // which the retry finds most of its inputs ready.
        WarmUp();
        try {
            ok = EvaluateFormula(row, *c);
        } catch (const TTooDeep&) {
            FEvalDepth = 0;
            ok = false;
        }
    }
    if (ok) out = c->Value();
    return ok;
}

// For display and export: an unknown result reads as an empty cell. Formulas use CellValue, where
// the two must stay apart.
TCellValue TWorksheet::CellResult(int row, int col) {
    TCellValue v;
    if (!FormulaResult(row, col, v)) return {};
    return v;
}

// For use inside an evaluation: an unknown input throws TUnknownValue, which EvaluateFormula turns
// into an unknown result for the formula that asked.
TCellValue TWorksheet::CellValue(int row, int col) {
    const TCell* c = FindCell(row, col);
    if (!c) return {};
    if (c->Formula && !EvaluateFormula(row, *c)) throw TUnknownValue{};
    return c->Value();
}

// Passes the non-empty values of an area to fn in row order. It visits records only, so a whole
// column costs no more than the rows in use, and fn never hears of blank positions. fn must not
// add or remove cells, because the loop holds iterators into the row.
void TWorksheet::ScanRect(const TCellRect& rect, const std::function<void(const TCellValue&)>& fn) {
    int last = std::min(rect.Bottom, RowCount());
    for (int r = rect.Top; r <= last; ++r) {
        const TRowData* rd = RowData(r);
        if (!rd) continue;
        auto it = std::lower_bound(rd->Cells.begin(), rd->Cells.end(), rect.Left,
                                   [](const TCell& c, int v) { return c.Col < v; });
        for (; it != rd->Cells.end() && it->Col <= rect.Right; ++it) {
            if (it->Formula && !EvaluateFormula(r, *it)) throw TUnknownValue{};
            if (it->Kind() != TCellKind::Empty) fn(it->Value());
        }
    }
}

// =============================================================================================
// Worksheet: rows and columns

double TWorksheet::RowHeightOf(int row) const {
    const TRowData* rd = RowData(row);
    if (!rd) return FStandardHeight;
    if (rd->Hidden) return 0;
    return rd->Height >= 0 ? rd->Height : FStandardHeight;
}

bool TWorksheet::RowHidden(int row) const {
    const TRowData* rd = RowData(row);
    return rd && rd->Hidden;
}

// A height of 0 hides the row and keeps the stored height, so showing the row again brings the old
// height back.
void TWorksheet::SetRowHeightOf(int row, double points) {
    if (points < 0 || points > 409.5) throw EExcelError("Row height " + FloatToStr(points) + " is outside 0..409.5");
    TRowData& rd = EnsureRow(row);
    if (points == 0) {
        rd.Hidden = true;
    } else {
        rd.Height = points;
        rd.Hidden = false;
    }
}

void TWorksheet::SetRowHidden(int row, bool v) {
    // A row without a record is visible already, so showing it need not create one.
    if (!v && !RowData(row)) return;
    EnsureRow(row).Hidden = v;
}

// In characters of the standard font, with the same rules as RowHeightOf: hidden gives 0, a
// negative Width means the sheet's standard width.
double TWorksheet::ColumnWidthOf(int col) const {
    const TColumnData* cd = ColumnData(col);
    if (!cd) return FStandardWidth;
    if (cd->Hidden) return 0;
    return cd->Width >= 0 ? cd->Width : FStandardWidth;
}

bool TWorksheet::ColumnHidden(int col) const {
    const TColumnData* cd = ColumnData(col);
    return cd && cd->Hidden;
}

// As for rows, 0 hides the column and its stored width survives for when it is shown again.
void TWorksheet::SetColumnWidthOf(int col, double chars) {
    if (chars < 0 || chars > 255) throw EExcelError("Column width " + FloatToStr(chars) + " is outside 0..255");
    TColumnData& cd = EnsureColumn(col);
    if (chars == 0) {
        cd.Hidden = true;
    } else {
        cd.Width = chars;
        cd.Hidden = false;
    }
}

void TWorksheet::SetColumnHidden(int col, bool v) {
    if (!v && !ColumnData(col)) return;
    EnsureColumn(col).Hidden = v;
}

// =============================================================================================
// Worksheet: merges and page breaks

bool TWorksheet::FindMerge(int row, int col, TCellRect& out) const {
    int first = std::max(1, row - FMaxMergeDown);
    for (int r = std::min(row, RowCount()); r >= first; --r) {
        const TRowData* rd = RowData(r);
        if (!rd) continue;
        for (const TMergeSpan& m : rd->Merges) {
            if (r + m.Down >= row && m.Left <= col && col <= m.Right) {
                out = {r, m.Left, r + m.Down, m.Right};
                return true;
            }
        }
    }
    return false;
}

// Does not look for overlaps, so the caller removes the old merges first, as Merge and Paste do. A
// single cell is no merge and is ignored.
void TWorksheet::AddMerge(const TCellRect& r) {
    if (r.Top == r.Bottom && r.Left == r.Right) return;
    if (r.WholeColumns() || r.WholeRows()) throw EExcelError("Merge: whole rows or columns cannot be merged");
    EnsureRow(r.Top).Merges.push_back({r.Left, r.Right, r.Bottom - r.Top});
    // May be larger than needed after merges are removed, which only costs search time, but must
    // never be too small, or FindMerge would miss merges.
    FMaxMergeDown = std::max(FMaxMergeDown, r.Bottom - r.Top);
}

// Removes every merge that touches the area, even if it lies only partly inside. The search starts
// above the area because a merge from higher up may reach into it. The cells stay as they are.
void TWorksheet::RemoveMerges(const TCellRect& r) {
    int first = std::max(1, r.Top - FMaxMergeDown);
    int last = std::min(r.Bottom, RowCount());
    for (int row = first; row <= last; ++row) {
        TRowData* rd = RowData(row);
        if (!rd || rd->Merges.empty()) continue;
        auto& ms = rd->Merges;
        ms.erase(std::remove_if(ms.begin(), ms.end(),
                                [&](const TMergeSpan& m) {
                                    return TCellRect{row, m.Left, row + m.Down, m.Right}.Intersects(r);
                                }),
                 ms.end());
    }
}

// Only merges that lie completely inside the area. Such a merge starts in the area's own rows, so
// nothing above needs a look.
std::vector<TCellRect> TWorksheet::MergesIn(const TCellRect& r) const {
    std::vector<TCellRect> out;
    int first = std::max(1, r.Top), last = std::min(r.Bottom, RowCount());
    for (int row = first; row <= last; ++row) {
        const TRowData* rd = RowData(row);
        if (!rd) continue;
        for (const TMergeSpan& m : rd->Merges) {
            TCellRect mr{row, m.Left, row + m.Down, m.Right};
            if (r.Contains(mr)) out.push_back(mr);
        }
    }
    return out;
}

std::vector<TCellRect> TWorksheet::Merges() const {
    std::vector<TCellRect> out;
    for (int r = 1; r <= RowCount(); ++r) {
        const TRowData* rd = RowData(r);
        if (!rd) continue;
        for (const TMergeSpan& m : rd->Merges) out.push_back({r, m.Left, r + m.Down, m.Right});
    }
    return out;
}

void TWorksheet::SetPageBreak(int row, bool v) {
    if (!v && !RowData(row)) return;
    TRowData& rd = EnsureRow(row);
    // The counter moves only when the flag really changes, so setting the same break twice counts
    // once.
    if (rd.PageBreak != v) FPageBreakCount += v ? 1 : -1;
    rd.PageBreak = v;
}

// Rows that have a break before them, in ascending order.
std::vector<int> TWorksheet::PageBreaks() const {
    std::vector<int> out;
    for (int r = 1; r <= RowCount(); ++r) {
        const TRowData* rd = RowData(r);
        if (rd && rd->PageBreak) out.push_back(r);
    }
    return out;
}

// =============================================================================================
// Worksheet: structure

void TWorksheet::ShiftFormulas(bool rows, int at, int count) {
    // Moving rows concerns only the formulas that NoteFormula counted as cross-row, so a sheet
    // without them is done at once. Column moves have no such counter and check all formulas with
    // references.
    if (rows && FCrossFormulas == 0) return;
    for (int r = 1; r <= RowCount(); ++r) {
        TRowData* rd = RowData(r);
        if (!rd || (rows && rd->CrossFormulas == 0)) continue;
        for (TCell& c : rd->Cells) {
            if (!c.Formula || !c.Formula->HasReferences()) continue;
            int oldRow = r, oldCol = c.Col;
            if (rows) {
                // Two rows inserted at 5: the cell now in row 7 came from row 5, since 7 >= 5 + 2.
                if (count > 0) oldRow = r >= at + count ? r - count : r;
                else oldRow = r >= at ? r - count : r;
            } else {
                if (count > 0) oldCol = c.Col >= at + count ? c.Col - count : c.Col;
                else oldCol = c.Col >= at ? c.Col - count : c.Col;
            }
            TFormulaPtr f = c.Formula->Shifted(rows, at, count, oldRow, oldCol, r, c.Col);
            if (f) {
                NoteFormula(rd, c.Formula, -1);
                c.Formula = std::move(f);
                NoteFormula(rd, c.Formula, 1);
            }
        }
    }
}

// Moves the rows from `at` on down by `count`. The checks come first, so a refused insertion
// leaves the sheet unchanged.
void TWorksheet::InsertRows(int at, int count, bool formatFromAbove) {
    if (!ValidRow(at) || count < 1) throw EExcelError("Insert: rows " + std::to_string(at) + " are outside the sheet");
    int n = RowCount();
    if (n >= at) {
        // Only the rows that would pass the end of the sheet matter here, and records without
        // content may be lost.
        for (int r = std::max(at, kMaxRows - count + 1); r <= n; ++r) {
            const TRowData* rd = RowData(r);
            if (rd && !rd->Empty()) throw EExcelError("Insert: the cells would be shifted off the sheet");
        }
    }
    // merges that span the insertion point grow
    for (int r = std::max(1, at - FMaxMergeDown); r < at && r <= n; ++r) {
        TRowData* rd = RowData(r);
        if (!rd) continue;
        for (TMergeSpan& m : rd->Merges) {
            // A merge over rows 3 to 6 with two rows inserted at 5 becomes 3 to 8. One that ends
            // in row 4 lies above the insertion and keeps its size.
            if (r + m.Down >= at) {
                m.Down += count;
                FMaxMergeDown = std::max(FMaxMergeDown, m.Down);
            }
        }
    }
    if (n >= at) {
        size_t old = FRows.size();
        FRows.resize(old + static_cast<size_t>(count));
        // Backward, because source and destination overlap. The moved-from pointers are null, so
        // the gap consists of rows without records.
        std::move_backward(FRows.begin() + (at - 1), FRows.begin() + static_cast<long>(old), FRows.end());
        if (FRows.size() > static_cast<size_t>(kMaxRows)) FRows.resize(static_cast<size_t>(kMaxRows));
    }
    // Must follow the move, because ShiftFormulas works back from the new positions.
    ShiftFormulas(true, at, count);
    TPageSetup& ps = FPageSetup;
    // An insertion above or at the first title row moves the whole block; one inside it only
    // stretches it. Titles 1 to 3 with two rows inserted at 2 become 1 to 5.
    if (ps.PrintTitleFirstRow > 0 && at <= ps.PrintTitleLastRow) {
        if (at <= ps.PrintTitleFirstRow) ps.PrintTitleFirstRow = std::min(ps.PrintTitleFirstRow + count, kMaxRows);
        ps.PrintTitleLastRow = std::min(ps.PrintTitleLastRow + count, kMaxRows);
    }
    if (formatFromAbove && at > 1) {
        const TRowData* above = RowData(at - 1);
        if (above) {
            for (int k = 0; k < count; ++k) {
                TRowData& nr = EnsureRow(at + k);
                above = RowData(at - 1);
                nr.Style = above->Style;
                // The new rows should be visible, so a hidden row passes on its style but not its
                // height.
                if (!above->Hidden) nr.Height = above->Height;
                for (const TCell& c : above->Cells) {
                    if (c.Style == 0) continue;
                    TCell blank;
                    blank.Col = c.Col;
                    blank.Style = c.Style;
                    // The row above is sorted and the new row has no cells yet, so appending keeps
                    // the order that Find relies on.
                    nr.Cells.push_back(std::move(blank));
                }
            }
        }
    }
    ++FStamp;
}

// Removes the rows and closes the gap. Merges are settled while the rows still have their old
// numbers, then the records go, then formulas and print titles follow.
void TWorksheet::DeleteRows(int at, int count) {
    if (!ValidRow(at) || count < 1) throw EExcelError("Delete: rows " + std::to_string(at) + " are outside the sheet");
    count = std::min(count, kMaxRows - at + 1);
    int end = at + count;  // first row after the deleted ones
    int n = RowCount();
    // merges: cut, shrink, or move to the first row that stays
    std::vector<std::pair<int, TMergeSpan>> moved;
    // Starts above the deleted rows, because a merge from there may reach into them.
    for (int r = std::max(1, at - FMaxMergeDown); r <= std::min(n, end - 1); ++r) {
        TRowData* rd = RowData(r);
        if (!rd || rd->Merges.empty()) continue;
        std::vector<TMergeSpan> keep;
        for (const TMergeSpan& m : rd->Merges) {
            int top = r, bottom = r + m.Down;
            if (r < at) {
                // The new bottom of a merge that starts above: moved up if it ends below the
                // deleted rows, cut to the row before them if it ends inside, otherwise unchanged.
                // Rows 3 to 8 without 5 and 6 become 3 to 6.
                int nb = bottom >= end ? bottom - count : (bottom >= at ? at - 1 : bottom);
                TMergeSpan k = m;
                k.Down = nb - top;
                if (k.Down > 0 || k.Left != k.Right) keep.push_back(k);
            } else {
                // The merge starts in a deleted row. If it also ends there it goes; otherwise its
                // remainder moves to the first row that stays. Rows 5 to 8 without 4 to 6 are
                // stored at row 7 with one row below, which ends up as rows 4 and 5.
                if (bottom < end) continue;
                TMergeSpan k = m;
                k.Down = bottom - end;
                // A remainder of one single cell is no longer a merge.
                if (k.Down > 0 || k.Left != k.Right) moved.push_back({end, k});
            }
        }
        if (r < at) {
            rd->Merges = std::move(keep);
        } else {
            rd->Merges.clear();
        }
    }
    for (auto& [row, m] : moved) EnsureRow(row).Merges.push_back(m);
    // Storing the moved merges may have added rows, so the count is read again.
    n = RowCount();
    if (n >= at) {
        int last = std::min(n, end - 1);
        for (int r = at; r <= last; ++r) {
            TRowData* rd = RowData(r);
            if (!rd) continue;
            // The counters must give up what the deleted rows contributed before the records
            // disappear.
            for (const TCell& c : rd->Cells) NoteFormula(rd, c.Formula, -1);
            if (rd->PageBreak) --FPageBreakCount;
        }
        FRows.erase(FRows.begin() + (at - 1), FRows.begin() + last);
    }
    ShiftFormulas(true, at, -count);
    TPageSetup& ps = FPageSetup;
    if (ps.PrintTitleFirstRow > 0 && at <= ps.PrintTitleLastRow) {
        // the title rows that stay, moved up with the rows below the deleted ones
        auto moved = [&](int r) { return r < at ? r : (r >= end ? r - count : at); };
        int first = moved(ps.PrintTitleFirstRow), last = ps.PrintTitleLastRow >= end ? ps.PrintTitleLastRow - count : at - 1;
        if (ps.PrintTitleFirstRow >= at && ps.PrintTitleFirstRow < end) first = at;
        // Nothing is left of the title rows, and 0 stands for no print titles.
        if (last < first) first = last = 0;
        ps.PrintTitleFirstRow = first;
        ps.PrintTitleLastRow = last;
    }
    ++FStamp;
}

// Moves the cells, merges and column records from `at` on to the right by `count`.
void TWorksheet::InsertColumns(int at, int count, bool formatFromLeft) {
    if (!ValidColumn(at) || count < 1) throw EExcelError("Insert: columns are outside the sheet");
    for (const auto& p : FRows) {
        // All rows are tested before the first one is changed, so a refusal leaves the sheet as it
        // was. The last cell is enough because cells are sorted; blank styled cells count too.
        if (p && !p->Cells.empty() && p->Cells.back().Col >= at && p->Cells.back().Col + count > kMaxColumns) {
            throw EExcelError("Insert: the cells would be shifted off the sheet");
        }
    }
    for (int r = 1; r <= RowCount(); ++r) {
        TRowData* rd = RowData(r);
        if (!rd) continue;
        for (TCell& c : rd->Cells) {
            // Every cell from `at` on moves by the same distance, so the row stays sorted without
            // a new sort.
            if (c.Col >= at) c.Col += count;
        }
        for (TMergeSpan& m : rd->Merges) {
            // A merge to the right of the insertion moves as a whole; one that it splits grows, so
            // C:E with one column inserted at D becomes C:F.
            if (m.Left >= at) {
                m.Left += count;
                m.Right += count;
            } else if (m.Right >= at) {
                m.Right += count;
            }
        }
    }
    if (static_cast<int>(FCols.size()) >= at) {
        FCols.insert(FCols.begin() + (at - 1), static_cast<size_t>(count), TColumnData());
        if (FCols.size() > static_cast<size_t>(kMaxColumns)) FCols.resize(static_cast<size_t>(kMaxColumns));
    }
    ShiftFormulas(false, at, count);
    if (formatFromLeft && at > 1) {
        const TColumnData* left = ColumnData(at - 1);
        if (left) {
            // A copy, because EnsureColumn may grow FCols and leave `left` dangling. The new
            // columns are shown even next to a hidden one.
            TColumnData copy = *left;
            copy.Hidden = false;
            for (int k = 0; k < count; ++k) EnsureColumn(at + k) = copy;
        }
        for (int r = 1; r <= RowCount(); ++r) {
            TRowData* rd = RowData(r);
            if (!rd) continue;
            const TCell* l = rd->Find(at - 1);
            if (!l || l->Style == 0) continue;
            // Taken out of the cell first, because EnsureCell may reallocate the row's cells and
            // invalidate `l`.
            int style = l->Style;
            for (int k = 0; k < count; ++k) EnsureCell(r, at + k).Style = style;
        }
    }
    ++FStamp;
}

// Removes the columns and closes the gap; merges are cut to what remains of them.
void TWorksheet::DeleteColumns(int at, int count) {
    if (!ValidColumn(at) || count < 1) throw EExcelError("Delete: columns are outside the sheet");
    count = std::min(count, kMaxColumns - at + 1);
    int end = at + count;
    for (int r = 1; r <= RowCount(); ++r) {
        TRowData* rd = RowData(r);
        if (!rd) continue;
        auto& cells = rd->Cells;
        auto first = std::lower_bound(cells.begin(), cells.end(), at, [](const TCell& c, int v) { return c.Col < v; });
        auto last = std::lower_bound(first, cells.end(), end, [](const TCell& c, int v) { return c.Col < v; });
        // Formulas are uncounted while their cells still exist.
        for (auto it = first; it != last; ++it) NoteFormula(rd, it->Formula, -1);
        auto after = cells.erase(first, last);
        for (auto it = after; it != cells.end(); ++it) it->Col -= count;
        std::vector<TMergeSpan> keep;
        for (const TMergeSpan& m : rd->Merges) {
            // A left edge inside the deleted columns moves to `at`, a right edge inside them to
            // `at - 1`. C:F without D:E gives 3 and 6 - 2 = 4, that is C:D. A merge completely
            // inside gets a right edge before its left one and is dropped.
            int nl = m.Left >= end ? m.Left - count : (m.Left >= at ? at : m.Left);
            int nr = m.Right >= end ? m.Right - count : (m.Right >= at ? at - 1 : m.Right);
            if (nr < nl) continue;
            if (nr == nl && m.Down == 0) continue;
            keep.push_back({nl, nr, m.Down});
        }
        rd->Merges = std::move(keep);
    }
    if (static_cast<int>(FCols.size()) >= at) {
        // FCols may end before the deleted columns do, so the end of the erased part is limited to
        // its size.
        FCols.erase(FCols.begin() + (at - 1), FCols.begin() + std::min<int>(end - 1, static_cast<int>(FCols.size())));
    }
    ShiftFormulas(false, at, -count);
    ++FStamp;
}

// Copies everything but the name. Style indexes are taken over as they are, so the target workbook
// must use the same style table or a copy of it, as AddWorkbookCopy arranges. The counters come
// along because they describe the copied rows.
void TWorksheet::CopyContentsFrom(const TWorksheet& source) {
    CopyLayoutFrom(source);
    FRows.clear();
    FRows.reserve(source.FRows.size());
    for (const auto& p : source.FRows) FRows.push_back(p ? std::make_unique<TRowData>(*p) : nullptr);
    FMaxMergeDown = source.FMaxMergeDown;
    FCrossFormulas = source.FCrossFormulas;
    FPageBreakCount = source.FPageBreakCount;
    FSelection = source.FSelection;
    ++FStamp;
}

// Columns, page setup and standard sizes without any rows. Column records carry style indexes too,
// so the same condition on the style table applies.
void TWorksheet::CopyLayoutFrom(const TWorksheet& source) {
    FCols = source.FCols;
    FPageSetup = source.FPageSetup;
    FStandardWidth = source.FStandardWidth;
    FStandardHeight = source.FStandardHeight;
}

// =============================================================================================
// Text extent estimate

double TWorksheet::TextWidth(std::string_view text, const TFontStyle& font, double defaultSize) {
    // Widths relative to a digit of the standard font: narrow marks, ordinary letters, capitals and
    // wide letters. A deterministic estimate, not real font metrics.
    double w = 0;
    // Decoded first, so that a letter of several bytes counts once. The order of the tests
    // matters: I, M and W are caught before the range of capitals. "Total" is 1.2 + 1 + 0.5 + 1 +
    // 0.5 = 4.2.
    for (char32_t c : Utf8ToUtf32(text)) {
        double k;
        if (c == U'i' || c == U'l' || c == U'j' || c == U't' || c == U'f' || c == U'r' || c == U'I' || c == U'!' ||
            c == U'\'' || c == U'.' || c == U',' || c == U':' || c == U';' || c == U'|' || c == U' ') {
            k = 0.5;
        } else if (c == U'm' || c == U'w' || c == U'M' || c == U'W' || c == U'@' || c == U'%' || c == U'Ш' ||
                   c == U'Щ' || c == U'Ж' || c == U'Ю' || c == U'Ф' || c == U'Ы' || c == U'ш' || c == U'щ' ||
                   c == U'ж' || c == U'ю' || c == U'ф' || c == U'ы' || c == U'м') {
            k = 1.45;
        } else if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я') || c == U'Ё') {
            k = 1.2;
        } else {
            k = 1.0;
        }
        w += k;
    }
    // Column widths are measured in digits of the default font, so text in another size scales by
    // the ratio of the sizes; a bold 4.2 at the default size becomes 4.62.
    double scale = defaultSize > 0 ? font.Size / defaultSize : 1.0;
    if (font.Bold) scale *= 1.1;
    return w * scale;
}

double TWorksheet::LineHeight(double fontSize) {
    // Rounds up to whole pixels of 0.75 pt: size 12 gives 20.4 px, so 21 px or 15.75 pt. The small
    // subtraction keeps a product that is whole but for rounding error, such as 17 px for size 10,
    // from going up to 18.
    return std::ceil(fontSize * 1.275 / 0.75 - 1e-9) * 0.75;
}

// Counts lines and multiplies by the line height. Without wrapping, or with a width of 0 as a
// hidden column has, each paragraph is one line.
double TWorksheet::TextHeight(std::string_view text, const TFontStyle& font, double width, bool wrap, double defaultSize) {
    int lines = 0;
    double space = TextWidth(" ", font, defaultSize);
    for (const std::string& para : SplitString(text, '\n')) {
        if (!wrap || width <= 0) {
            ++lines;
            continue;
        }
        // Negative means that no word has been placed in this paragraph yet, so the first word
        // gets no space before it.
        double cur = -1;
        int paraLines = 1;
        for (const std::string& word : SplitString(para, ' ')) {
            double ww = TextWidth(word, font, defaultSize);
            if (cur < 0) {
                cur = ww;
            } else if (cur + space + ww <= width) {
                cur += space + ww;
                continue;
            } else {
                ++paraLines;
                cur = ww;
            }
            // A word of width 20 in a column of 8 leaves 12, then 4, and so takes three lines; the
            // next word may continue after the remaining 4.
            while (cur > width) {  // a word longer than the width breaks
                ++paraLines;
                cur -= width;
            }
        }
        lines += paraLines;
    }
    return lines * LineHeight(font.Size);
}

// The height in points that the cells between `left` and `right` need, or -1 if none of them shows
// anything. Formulas are computed on the way. The height is only returned; AutoFit stores it.
double TWorksheet::FittedRowHeight(int row, int left, int right) {
    const TRowData* rd = RowData(row);
    if (!rd) return -1;
    const TStyleTable& st = FBook->Styles();
    double defaultSize = st.Default().Font.Size;
    double best = -1;
    for (const TCell& cell : rd->Cells) {
        if (cell.Col < left || cell.Col > right) continue;
        TCellRect m;
        // A merged cell spreads its text over other rows or columns, so it does not decide the
        // height of this row.
        if (FindMerge(row, cell.Col, m)) continue;
        TCellValue v = CellResult(row, cell.Col);
        if (v.Kind == TCellKind::Empty) continue;
        const TCellStyle& s = st.Get(cell.Style);
        std::string text = FormatCellText(v, s.NumberFormat);
        best = std::max(best, TextHeight(text, s.Font, ColumnWidthOf(cell.Col), s.WrapText, defaultSize));
    }
    return best;
}

// =============================================================================================
// Range

TRange::TRange(TWorksheet* sheet, std::vector<TCellRect> areas, TMode mode)
    : FSheet(sheet), FAreas(std::move(areas)), FMode(mode) {
    // Range methods use the sheet and the first area without further tests, so a range with
    // neither is refused here.
    if (!FSheet) throw EExcelError("Range: no worksheet");
    if (FAreas.empty()) throw EExcelError("Range: no cells");
}

TRange::TRange(TWorksheet* sheet, const TCellRect& area, TMode mode) : TRange(sheet, std::vector<TCellRect>{area}, mode) {}

TFont TRange::Font() const { return TFont(*this); }
TInterior TRange::Interior() const { return TInterior(*this); }
TBorders TRange::Borders() const { return TBorders(*this); }
TBorder TRange::Borders(int index) const { return TBorder(*this, index); }

// The areas stay the same; only the mode changes, and with it what Count, Item, Hidden, SetHidden
// and AutoFit take as their unit.
TRange TRange::Rows() const { return TRange(FSheet, FAreas, TMode::Rows); }
TRange TRange::Columns() const { return TRange(FSheet, FAreas, TMode::Columns); }
TRange TRange::Cells() const { return TRange(FSheet, FAreas, TMode::Cells); }

// Counting rows or columns looks only at Area(), while counting cells adds up all areas and stops
// at INT_MAX.
int TRange::Count() const {
    switch (FMode) {
        case TMode::Rows:
            return Area().RowCount();
        case TMode::Columns:
            return Area().ColumnCount();
        case TMode::Cells: {
            long long n = 0;
            for (const auto& a : FAreas) n += CellCount(a);
            return n > INT_MAX ? INT_MAX : static_cast<int>(n);
        }
    }
    return 0;
}

// Indexes are 1-based from the top left of Area() and may leave the range, but not the sheet: on
// B2:C3, Item(3, 1) is B4.
TRange TRange::Item(int row, int col) const {
    int r = Area().Top + row - 1, c = Area().Left + col - 1;
    if (!ValidRow(r) || !ValidColumn(c)) throw EExcelError("Range.Item: the cell lies outside the sheet");
    return TRange(FSheet, TCellRect::Cell(r, c));
}

// Gives one row, column or cell, depending on the mode. A row or column keeps the extent of the
// area, so it is an entire one only if the area was.
TRange TRange::Item(int index) const {
    const TCellRect& a = Area();
    if (index < 1) throw EExcelError("Range.Item: index " + std::to_string(index) + " is out of bounds");
    switch (FMode) {
        case TMode::Rows: {
            int r = a.Top + index - 1;
            if (!ValidRow(r)) throw EExcelError("Range.Item: the row lies outside the sheet");
            return TRange(FSheet, TCellRect{r, a.Left, r, a.Right}, TMode::Cells);
        }
        case TMode::Columns: {
            int c = a.Left + index - 1;
            if (!ValidColumn(c)) throw EExcelError("Range.Item: the column lies outside the sheet");
            return TRange(FSheet, TCellRect{a.Top, c, a.Bottom, c}, TMode::Cells);
        }
        case TMode::Cells: {
            int w = a.ColumnCount();
            // Cells are numbered along the rows: in an area three columns wide, index 5 is row 4 /
            // 3 + 1 = 2, column 4 % 3 + 1 = 2.
            return Item((index - 1) / w + 1, (index - 1) % w + 1);
        }
    }
    return *this;
}

TRange TRange::EntireRow() const {
    std::vector<TCellRect> areas;
    for (const auto& a : FAreas) areas.push_back(TCellRect::Rows(a.Top, a.Bottom));
    return TRange(FSheet, std::move(areas));
}

TRange TRange::EntireColumn() const {
    std::vector<TCellRect> areas;
    for (const auto& a : FAreas) areas.push_back(TCellRect::Columns(a.Left, a.Right));
    return TRange(FSheet, std::move(areas));
}

// Looks at the top left cell only; a cell that is not merged is its own merge area.
TRange TRange::MergeArea() const {
    TCellRect m;
    if (FSheet->FindMerge(Row(), Column(), m)) return TRange(FSheet, m);
    return TRange(FSheet, TCellRect::Cell(Row(), Column()));
}

std::string TRange::Address(bool rowAbsolute, bool columnAbsolute) const {
    std::string out;
    auto colPart = [&](int c) { return (columnAbsolute ? "$" : "") + ColumnLetters(c); };
    auto rowPart = [&](int r) { return (rowAbsolute ? "$" : "") + std::to_string(r); };
    for (const auto& a : FAreas) {
        if (!out.empty()) out += ',';
        // Whole columns are written as A:C and whole rows as 1:3. The entire sheet is both at
        // once, so it falls through to the form with two corners.
        if (a.WholeColumns() && !a.WholeRows()) {
            out += colPart(a.Left) + ":" + colPart(a.Right);
        } else if (a.WholeRows() && !a.WholeColumns()) {
            out += rowPart(a.Top) + ":" + rowPart(a.Bottom);
        } else {
            out += colPart(a.Left) + rowPart(a.Top);
            if (a.Top != a.Bottom || a.Left != a.Right) out += ":" + colPart(a.Right) + rowPart(a.Bottom);
        }
    }
    return out;
}

// --- contents ---------------------------------------------------------------------------------

namespace {

// A cell stores a date as a plain number, so the number format decides whether a date variant is
// returned. Errors come back as their text.
Variant ToVariant(const TCellValue& v, const std::string& format) {
    switch (v.Kind) {
        case TCellKind::Empty:
            return Variant();
        case TCellKind::Number:
            if (IsDateTimeFormat(format)) return Variant::FromDate(v.Num);
            return Variant(v.Num);
        case TCellKind::String:
            return Variant(v.Str);
        case TCellKind::Boolean:
            return Variant(v.Num != 0);
        case TCellKind::Error:
            return Variant(v.Str);
    }
    return Variant();
}

// Converts a value to be written into a cell. `date` reports that the number came from a date,
// which AssignValue needs to choose a format; it is set on every path that returns.
TCellValue FromVariant(const Variant& v, bool& date) {
    date = false;
    TVarType t = static_cast<TVarType>(v.VarType() & varTypeMask);
    if (v.IsEmptyOrNull()) return {};
    if (v.IsStr()) {
        // An empty string leaves the cell empty; it does not become a cell with an empty text.
        if (v.RawString().empty()) return {};
        return TCellValue::String(v.RawString());
    }
    // Booleans, dates and errors are tested before the general numeric case, so that they keep
    // their own kind.
    if (t == varBoolean) return TCellValue::Boolean(v.AsBoolean());
    if (t == varDate) {
        date = true;
        return TCellValue::Number(v.AsDateTime());
    }
    if (t == varError) return ErrorOfCode(v.RawInt());
    if (v.IsNumeric()) return TCellValue::Number(v.AsDouble());
    throw EExcelError("Range.Value: a value of type " + Variant::TypeName(t) + " cannot be stored in a cell");
}

// Stops calls on whole columns or rows that would otherwise loop over, or allocate, an enormous
// number of cells.
void CheckSize(const TCellRect& a, const char* what) {
    if (CellCount(a) > kMaxValueCells) {
        throw EExcelError(std::string(what) + ": the range " + RectAddress(a) + " holds too many cells");
    }
}

}  // namespace

// One cell gives a plain value. A larger area gives an array of rows, each an array of its column
// values; further areas of the range are not read.
Variant TRange::Value() const {
    const TCellRect& a = Area();
    if (a.Top == a.Bottom && a.Left == a.Right) {
        return ToVariant(FSheet->CellResult(a.Top, a.Left),
                         FSheet->Workbook()->Styles().Get(FSheet->CellStyle(a.Top, a.Left)).NumberFormat);
    }
    CheckSize(a, "Range.Value");
    std::vector<Variant> rows;
    rows.reserve(static_cast<size_t>(a.RowCount()));
    for (int r = a.Top; r <= a.Bottom; ++r) {
        std::vector<Variant> row;
        row.reserve(static_cast<size_t>(a.ColumnCount()));
        for (int c = a.Left; c <= a.Right; ++c) {
            row.push_back(ToVariant(FSheet->CellResult(r, c),
                                    FSheet->Workbook()->Styles().Get(FSheet->CellStyle(r, c)).NumberFormat));
        }
        rows.push_back(Variant::ArrayOf(row));
    }
    return Variant::ArrayOf(rows);
}

namespace {

void StoreScalar(TWorksheet* ws, int r, int c, const Variant& v) { ws->AssignValue(r, c, v); }

}  // namespace

void TRange::SetValue(const Variant& v) {
    if (v.IsArray()) {
        for (const auto& a : FAreas) {
            CheckSize(a, "Range.Value");
            // The first element decides: if it is an array, the value is taken as rows of columns,
            // otherwise as a single row.
            bool twoD = v.ArrayCount() > 0 && v[v.ArrayLowBound()].IsArray();
            for (int r = a.Top; r <= a.Bottom; ++r) {
                int ri = r - a.Top;
                const Variant* rowVals = nullptr;
                if (twoD) {
                    if (ri < v.ArrayCount()) rowVals = &v[v.ArrayLowBound() + ri];
                } else {
                    // A single row is repeated in each row of the area: the values 1 and 2 written
                    // to A1:C2 give 1, 2, #N/A in both rows.
                    rowVals = &v;
                }
                for (int c = a.Left; c <= a.Right; ++c) {
                    int ci = c - a.Left;
                    if (rowVals && rowVals->IsArray() && ci < rowVals->ArrayCount()) {
                        StoreScalar(FSheet, r, c, (*rowVals)[rowVals->ArrayLowBound() + ci]);
                    } else {
                        // Positions that the array does not cover are filled with #N/A and do not
                        // keep their old values. Each area starts again at the first element.
                        FSheet->SetCellValue(r, c, TCellValue::Error("#N/A"));
                    }
                }
            }
        }
        return;
    }
    bool date;
    // Converted once here so that a type that cannot be stored raises the error before a cell
    // changes, and so that an empty value can clear the contents.
    TCellValue cv = FromVariant(v, date);
    if (cv.Kind == TCellKind::Empty) {
        ClearContents();
        return;
    }
    for (const auto& a : FAreas) {
        CheckSize(a, "Range.Value");
        for (int r = a.Top; r <= a.Bottom; ++r) {
            for (int c = a.Left; c <= a.Right; ++c) StoreScalar(FSheet, r, c, v);
        }
    }
}

// The text as displayed, with the cell's number format applied. An unknown formula result shows as
// an empty cell.
std::string TRange::Text() const {
    TCellValue v = FSheet->CellResult(Row(), Column());
    return FormatCellText(v, TopLeftStyle().NumberFormat);
}

namespace {

// What the formula properties return for a cell without a formula: numbers in the general form
// whatever the cell's format, booleans as TRUE or FALSE, strings and errors as their text.
std::string ConstantText(const TCell* c) {
    if (!c) return {};
    switch (c->Kind()) {
        case TCellKind::Empty:
            return {};
        case TCellKind::Number:
            return GeneralNumberText(c->Num());
        case TCellKind::Boolean:
            return c->Num() != 0 ? "TRUE" : "FALSE";
        default:
            return std::string(c->Str());
    }
}

}  // namespace

std::string TRange::Formula() const {
    const TCell* c = FSheet->FindCell(Row(), Column());
    // A1 notation depends on where the formula stands, so the position is passed along; R1C1
    // notation below does not need it.
    if (c && c->Formula) return c->Formula->A1(Row(), Column());
    return ConstantText(c);
}

std::string TRange::FormulaR1C1() const {
    const TCell* c = FSheet->FindCell(Row(), Column());
    if (c && c->Formula) return c->Formula->R1C1();
    return ConstantText(c);
}

bool TRange::HasFormula() const {
    const TCell* c = FSheet->FindCell(Row(), Column());
    return c && c->Formula;
}

namespace {

// Shared by both notations. Only a string that starts with "=" is parsed; other strings are stored
// as text without conversion, so "12" stays a string, and values of other types go the way of
// SetValue.
void StoreFormula(TRange& range, const Variant& v, bool r1c1) {
    if (!v.IsStr()) {
        range.SetValue(v);
        return;
    }
    const std::string& text = v.RawString();
    if (text.empty()) {
        range.ClearContents();
        return;
    }
    TWorksheet* ws = range.Worksheet();
    if (text[0] != '=') {
        for (const auto& a : range.Areas()) {
            CheckSize(a, "Range.Formula");
            for (int r = a.Top; r <= a.Bottom; ++r) {
                for (int c = a.Left; c <= a.Right; ++c) ws->SetCellValue(r, c, TCellValue::String(text));
            }
        }
        return;
    }
    for (const auto& a : range.Areas()) {
        CheckSize(a, "Range.Formula");
        // Parsed once per area, relative to its top left cell.
        TFormulaPtr f = r1c1 ? TFormula::FromR1C1(text, a.Top, a.Left) : TFormula::FromA1(text, a.Top, a.Left);
        for (int r = a.Top; r <= a.Bottom; ++r) {
            for (int c = a.Left; c <= a.Right; ++c) {
                // Fitted adapts the formula to the target cell. If it returns null, the cells
                // share the parsed formula itself.
                TFormulaPtr fitted = f->Fitted(r, c);
                ws->SetCellFormula(r, c, fitted ? fitted : f);
            }
        }
    }
}

}  // namespace

void TRange::SetFormula(const Variant& v) { StoreFormula(*this, v, false); }
void TRange::SetFormulaR1C1(const Variant& v) { StoreFormula(*this, v, true); }

std::string TRange::NumberFormat() const { return TopLeftStyle().NumberFormat; }

void TRange::SetNumberFormat(const std::string& format) {
    std::string f = format.empty() ? "General" : format;
    ModifyStyles([&](TCellStyle& s) { s.NumberFormat = f; });
}

// --- formats ----------------------------------------------------------------------------------

const TCellStyle& TRange::TopLeftStyle() const {
    return FSheet->Workbook()->Styles().Get(FSheet->CellStyle(Row(), Column()));
}

// All format setters come through here. fn changes a copy of a style, which is then interned; the
// memo maps each old index to its new one, so fn runs once per distinct style and not once per
// cell.
void TRange::ModifyStyles(const std::function<void(TCellStyle&)>& fn) const {
    TStyleTable& table = FSheet->Workbook()->Styles();
    std::unordered_map<int, int> memo;
    auto mod = [&](int old) {
        auto it = memo.find(old);
        if (it != memo.end()) return it->second;
        TCellStyle s = table.Get(old);
        fn(s);
        int n = table.Intern(s);
        memo.emplace(old, n);
        return n;
    };
    for (const auto& a : FAreas) {
        if (a.WholeColumns()) {
            // For the entire sheet, only the columns in use get a style record.
            int lastCol = a.WholeRows() ? std::max(FSheet->ColumnCount(), FSheet->LastColumn()) : a.Right;
            for (int c = a.Left; c <= lastCol; ++c) {
                TColumnData& cd = FSheet->EnsureColumn(c);
                cd.Style = mod(cd.Style < 0 ? 0 : cd.Style);
            }
            // Existing cells have a style of their own that hides the column's, so they must be
            // changed as well.
            for (int r = 1; r <= FSheet->RowCount(); ++r) {
                TRowData* rd = FSheet->RowData(r);
                if (!rd) continue;
                if (a.WholeRows() && rd->Style >= 0) rd->Style = mod(rd->Style);
                for (TCell& c : rd->Cells) {
                    if (c.Col >= a.Left && c.Col <= a.Right) c.Style = mod(c.Style);
                }
            }
        } else if (a.WholeRows()) {
            // Up to 65536 rows each get a record with the new style. A larger block is limited to
            // the rows that already have one, to avoid creating a huge number of records.
            int last = a.RowCount() <= 65536 ? a.Bottom : std::min(a.Bottom, FSheet->RowCount());
            for (int r = a.Top; r <= last; ++r) {
                TRowData& rd = FSheet->EnsureRow(r);
                rd.Style = mod(rd.Style < 0 ? 0 : rd.Style);
                for (TCell& c : rd.Cells) c.Style = mod(c.Style);
            }
        } else {
            for (int r = a.Top; r <= a.Bottom; ++r) {
                for (int c = a.Left; c <= a.Right; ++c) {
                    // Creates the missing cells, because a blank cell can show a format only
                    // through a record of its own.
                    TCell& cell = FSheet->EnsureCell(r, c);
                    cell.Style = mod(cell.Style);
                }
            }
        }
    }
}

// The format getters here and below report the top left cell only, while the setters change every
// area of the range.
int TRange::HorizontalAlignment() const { return TopLeftStyle().HorizontalAlignment; }
void TRange::SetHorizontalAlignment(int v) {
    ModifyStyles([&](TCellStyle& s) { s.HorizontalAlignment = v; });
}
int TRange::VerticalAlignment() const { return TopLeftStyle().VerticalAlignment; }
void TRange::SetVerticalAlignment(int v) {
    ModifyStyles([&](TCellStyle& s) { s.VerticalAlignment = v; });
}
bool TRange::WrapText() const { return TopLeftStyle().WrapText; }
void TRange::SetWrapText(bool v) {
    ModifyStyles([&](TCellStyle& s) { s.WrapText = v; });
}

void TRange::BorderAround(int lineStyle, int weight, int color) {
    for (const auto& a : FAreas) {
        TRange area(FSheet, a);
        for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight}) {
            TBorder b = area.Borders(edge);
            b.SetLineStyle(lineStyle);
            // SetWeight and SetColor turn a missing line into a continuous one, so they must not
            // be called when the line has just been removed.
            if (lineStyle != xlLineStyleNone) {
                b.SetWeight(weight);
                if (color != kAutomaticColor) b.SetColor(color);
            }
        }
    }
}

// --- merges -----------------------------------------------------------------------------------

void TRange::Merge(bool across) {
    for (const auto& a : FAreas) {
        if (a.WholeColumns() || a.WholeRows()) throw EExcelError("Range.Merge: whole rows or columns cannot be merged");
        std::vector<TCellRect> parts;
        if (across) {
            for (int r = a.Top; r <= a.Bottom; ++r) parts.push_back({r, a.Left, r, a.Right});
        } else {
            parts.push_back(a);
        }
        for (const auto& p : parts) {
            if (p.Top == p.Bottom && p.Left == p.Right) continue;
            FSheet->RemoveMerges(p);
            for (int r = p.Top; r <= p.Bottom; ++r) {
                TRowData* rd = FSheet->RowData(r);
                if (!rd) continue;
                for (TCell& c : rd->Cells) {
                    if (c.Col < p.Left || c.Col > p.Right || (r == p.Top && c.Col == p.Left)) continue;
                    if (c.Kind() != TCellKind::Empty || c.Formula) FSheet->ClearCell(r, c.Col, false);
                }
            }
            FSheet->AddMerge(p);
        }
    }
    FSheet->Touch();
}

// A merge goes completely even if the range covers only part of it.
void TRange::UnMerge() {
    for (const auto& a : FAreas) FSheet->RemoveMerges(a);
}

bool TRange::MergeCells() const {
    TCellRect m;
    return FSheet->FindMerge(Row(), Column(), m);
}

// Setting true merges each area into one block; it never merges row by row.
void TRange::SetMergeCells(bool v) {
    if (v) Merge(false);
    else UnMerge();
}

// --- sizes ------------------------------------------------------------------------------------

double TRange::RowHeight() const { return FSheet->RowHeightOf(Row()); }

// For whole columns the height becomes the sheet's standard, and the rows' own heights are reset
// to -1 so that they follow it. Hidden rows stay hidden.
void TRange::SetRowHeight(double points) {
    for (const auto& a : FAreas) {
        if (a.WholeColumns()) {
            if (points == 0) throw EExcelError("Range.RowHeight: every row of the sheet cannot be hidden");
            FSheet->SetStandardHeight(points);
            for (int r = 1; r <= FSheet->RowCount(); ++r) {
                if (TRowData* rd = FSheet->RowData(r)) rd->Height = -1;
            }
            continue;
        }
        for (int r = a.Top; r <= a.Bottom; ++r) FSheet->SetRowHeightOf(r, points);
    }
}

double TRange::ColumnWidth() const { return FSheet->ColumnWidthOf(Column()); }

// The counterpart for whole rows: the width becomes the standard one and the columns lose their
// own. Otherwise each column is set, and a width of 0 hides it.
void TRange::SetColumnWidth(double chars) {
    for (const auto& a : FAreas) {
        if (a.WholeRows()) {
            if (chars == 0) throw EExcelError("Range.ColumnWidth: every column of the sheet cannot be hidden");
            FSheet->SetStandardWidth(chars);
            for (int c = 1; c <= FSheet->ColumnCount(); ++c) FSheet->EnsureColumn(c).Width = -1;
            continue;
        }
        for (int c = a.Left; c <= a.Right; ++c) FSheet->SetColumnWidthOf(c, chars);
    }
}

bool TRange::Hidden() const {
    const TCellRect& a = Area();
    // Rows are tested first, so a range that covers the entire sheet answers for its first row.
    if (a.WholeRows() || FMode == TMode::Rows) return FSheet->RowHidden(a.Top);
    if (a.WholeColumns() || FMode == TMode::Columns) return FSheet->ColumnHidden(a.Left);
    throw EExcelError("Range.Hidden: the range " + Address(false, false) + " is not whole rows or columns");
}

void TRange::SetHidden(bool v) {
    for (const auto& a : FAreas) {
        if (a.WholeRows() || FMode == TMode::Rows) {
            // Hiding has to create records down to the end of the area. Showing can stop at the
            // last record, because rows beyond it are visible anyway.
            for (int r = a.Top; r <= std::min(a.Bottom, v ? a.Bottom : FSheet->RowCount()); ++r) FSheet->SetRowHidden(r, v);
        } else if (a.WholeColumns() || FMode == TMode::Columns) {
            for (int c = a.Left; c <= a.Right; ++c) FSheet->SetColumnHidden(c, v);
        } else {
            throw EExcelError("Range.Hidden: the range " + Address(false, false) + " is not whole rows or columns");
        }
    }
}

void TRange::AutoFit() {
    const TStyleTable& st = FSheet->Workbook()->Styles();
    double defaultSize = st.Default().Font.Size;
    for (const auto& a : FAreas) {
        // The entire sheet is both whole rows and whole columns; the Rows or Columns mode then
        // decides, and without a mode both are fitted.
        bool columns = FMode == TMode::Columns || (a.WholeColumns() && FMode != TMode::Rows);
        bool rows = FMode == TMode::Rows || (a.WholeRows() && FMode != TMode::Columns);
        if (!columns && !rows) {
            throw EExcelError("Range.AutoFit: only whole rows or columns can be fitted");
        }
        if (columns) {
            int lastRow = LastRowOf(*FSheet, a);
            for (int c = a.Left; c <= std::min(a.Right, std::max(FSheet->LastColumn(), a.Left)); ++c) {
                double best = -1;
                for (int r = a.Top; r <= lastRow; ++r) {
                    const TCell* cell = FSheet->FindCell(r, c);
                    if (!cell) continue;
                    TCellRect m;
                    // A merged cell has more room than its own column, so it does not count.
                    if (FSheet->FindMerge(r, c, m)) continue;
                    TCellValue v = FSheet->CellResult(r, c);
                    if (v.Kind == TCellKind::Empty) continue;
                    const TCellStyle& s = st.Get(cell->Style);
                    std::string text = FormatCellText(v, s.NumberFormat);
                    // The widest line of a text counts, since line breaks split it in the cell
                    // too.
                    for (const std::string& line : SplitString(text, '\n')) {
                        best = std::max(best, TWorksheet::TextWidth(line, s.Font, defaultSize));
                    }
                }
                // SetColumnWidthOf would make a hidden column visible again.
                if (FSheet->ColumnHidden(c)) continue;
                // Without any text the standard width is used. Otherwise 0.7 is added as padding
                // and the result rounded to two decimals: 4.2 gives 4.9.
                double width = best < 0 ? FSheet->StandardWidth() : std::min(255.0, std::round((best + 0.7) * 100) / 100);
                FSheet->SetColumnWidthOf(c, width);
            }
        }
        if (rows) {
            int last = std::min(a.Bottom, FSheet->RowCount());
            for (int r = a.Top; r <= last; ++r) {
                TRowData* rd = FSheet->RowData(r);
                if (!rd || rd->Hidden) continue;
                double best = FSheet->FittedRowHeight(r, a.Left, a.Right);
                // -1 hands the row back to the standard height when it shows nothing.
                rd->Height = best < 0 ? -1 : std::min(409.5, best);
            }
        }
    }
}

// --- structure --------------------------------------------------------------------------------

namespace {

// Copies an area into the clipboard with positions relative to its corner: Offset counts from 0,
// while cell columns and merges count from 1. Later changes to the source do not reach the copy.
void Snapshot(TWorksheet* ws, const TCellRect& a, TClipboard& clip) {
    clip = TClipboard();
    clip.Filled = true;
    clip.Source = a;
    clip.EntireRows = a.WholeRows();
    // A copy of the entire sheet counts as rows, so at most one of the two flags is set.
    clip.EntireColumns = a.WholeColumns() && !a.WholeRows();
    clip.Styles = &ws->Workbook()->Styles();
    // Holds the style table, so that the copied indexes can still be looked up after the source
    // workbook is closed.
    clip.StylesKeep = ws->Workbook()->StylesPtr();
    int last = std::min(a.Bottom, ws->RowCount());
    for (int r = a.Top; r <= last; ++r) {
        const TRowData* rd = ws->RowData(r);
        if (!rd) continue;
        TClipboard::TRowCopy rc;
        rc.Offset = r - a.Top;
        auto it = std::lower_bound(rd->Cells.begin(), rd->Cells.end(), a.Left,
                                   [](const TCell& c, int v) { return c.Col < v; });
        for (; it != rd->Cells.end() && it->Col <= a.Right; ++it) {
            TCell c = *it;
            c.Col = it->Col - a.Left + 1;
            // The result belonged to the old place, so the copy starts as not computed.
            c.EvalState = 0;
            rc.Cells.push_back(std::move(c));
        }
        if (clip.EntireRows) {
            rc.HasRowRecord = true;
            rc.Height = rd->Height;
            rc.Hidden = rd->Hidden;
        }
        // Rows without copied cells matter only when whole rows are copied, for their height and
        // hidden state.
        if (!rc.Cells.empty() || rc.HasRowRecord) clip.Rows.push_back(std::move(rc));
    }
    if (clip.EntireColumns) {
        for (int c = a.Left; c <= a.Right; ++c) {
            const TColumnData* cd = ws->ColumnData(c);
            clip.Columns.push_back(cd ? *cd : TColumnData());
        }
    }
    for (const TCellRect& m : ws->MergesIn(a)) {
        clip.Merges.push_back({m.Top - a.Top + 1, m.Left - a.Left + 1, m.Bottom - a.Top + 1, m.Right - a.Left + 1});
    }
}

void Paste(TWorksheet* ws, int top, int left, const TClipboard& clip) {
    int h = clip.Source.RowCount(), w = clip.Source.ColumnCount();
    // Tested before anything is changed, so a paste that does not fit leaves the destination as it
    // was.
    if (top + h - 1 > kMaxRows || left + w - 1 > kMaxColumns) {
        throw EExcelError("Paste: the copied cells do not fit on the sheet at " + CellAddress(top, left));
    }
    TCellRect dest{top, left, top + h - 1, left + w - 1};
    ws->RemoveMerges(dest);
    // the destination loses its cells
    int last = std::min(dest.Bottom, ws->RowCount());
    for (int r = dest.Top; r <= last; ++r) {
        TRowData* rd = ws->RowData(r);
        if (!rd) continue;
        std::vector<int> cols;
        auto it = std::lower_bound(rd->Cells.begin(), rd->Cells.end(), dest.Left,
                                   [](const TCell& c, int v) { return c.Col < v; });
        for (; it != rd->Cells.end() && it->Col <= dest.Right; ++it) cols.push_back(it->Col);
        // The columns are collected first because ClearCell erases records, which would invalidate
        // `it`. True removes the old formats too, since the copied cells bring their own.
        for (int c : cols) ws->ClearCell(r, c, true);
    }
    TStyleTable& table = ws->Workbook()->Styles();
    bool sameTable = clip.Styles == &table;
    std::unordered_map<int, int> styleMap;
    auto mapStyle = [&](int s) {
        // Within one style table the indexes can be used directly. Between workbooks each style is
        // interned in the target table, once per distinct index.
        if (sameTable) return s;
        auto it = styleMap.find(s);
        if (it != styleMap.end()) return it->second;
        int n = table.Intern(clip.Styles->Get(s));
        styleMap.emplace(s, n);
        return n;
    };
    for (const auto& rc : clip.Rows) {
        int r = top + rc.Offset;
        TRowData& rd = ws->EnsureRow(r);
        if (rc.HasRowRecord) {
            rd.Height = rc.Height;
            rd.Hidden = rc.Hidden;
        }
        for (const TCell& src : rc.Cells) {
            int c = left + src.Col - 1;
            TCell& dst = ws->EnsureCell(r, c);
            // Set before the contents: the calls below find this cell and leave its style alone.
            dst.Style = mapStyle(src.Style);
            if (src.Formula) {
                TFormulaPtr f = src.Formula->Fitted(r, c);
                ws->SetCellFormula(r, c, f ? f : src.Formula);
            } else if (src.Kind() != TCellKind::Empty) {
                ws->SetCellValue(r, c, src.Value());
            }
        }
    }
    if (clip.EntireColumns) {
        for (int k = 0; k < w && k < static_cast<int>(clip.Columns.size()); ++k) {
            TColumnData cd = clip.Columns[static_cast<size_t>(k)];
            // A negative style means that the column has none, and it must not be looked up in the
            // table.
            if (cd.Style >= 0) cd.Style = mapStyle(cd.Style);
            ws->EnsureColumn(left + k) = cd;
        }
    }
    for (const TCellRect& m : clip.Merges) {
        // The merges are stored 1-based, hence the -1 when they are added to the target corner.
        ws->AddMerge({top + m.Top - 1, left + m.Left - 1, top + m.Bottom - 1, left + m.Right - 1});
    }
    ws->Touch();
}

}  // namespace

// With a filled clipboard this inserts the copied rows or columns, as many as were copied,
// whatever the size of this range. The clipboard stays filled, so the insertion can be repeated.
void TRange::Insert(int /*shift*/) {
    if (FAreas.size() != 1) throw EExcelError("Range.Insert: the range has several areas");
    const TCellRect& a = Area();
    TExcelApplication* app = FSheet->Application();
    const TClipboard* clip = app && app->Clipboard().Filled ? &app->Clipboard() : nullptr;
    if (a.WholeRows()) {
        if (clip) {
            if (!clip->EntireRows) throw EExcelError("Range.Insert: the copied cells are not whole rows");
            TClipboard snapshot = *clip;
            // No formats from the row above, since Paste brings the copied ones. The room must
            // exist before Paste runs, or it would overwrite the rows that stand there.
            FSheet->InsertRows(a.Top, snapshot.Source.RowCount(), false);
            Paste(FSheet, a.Top, 1, snapshot);
        } else {
            FSheet->InsertRows(a.Top, a.RowCount(), true);
        }
        return;
    }
    if (a.WholeColumns()) {
        if (clip) {
            if (!clip->EntireColumns) throw EExcelError("Range.Insert: the copied cells are not whole columns");
            TClipboard snapshot = *clip;
            FSheet->InsertColumns(a.Left, snapshot.Source.ColumnCount(), false);
            Paste(FSheet, 1, a.Left, snapshot);
        } else {
            FSheet->InsertColumns(a.Left, a.ColumnCount(), true);
        }
        return;
    }
    throw EExcelError("Range.Insert: only whole rows or whole columns can be inserted (" + Address(false, false) + ")");
}

void TRange::Delete(int /*shift*/) {
    std::vector<TCellRect> areas = FAreas;
    bool rows = std::all_of(areas.begin(), areas.end(), [](const TCellRect& a) { return a.WholeRows(); });
    bool cols = std::all_of(areas.begin(), areas.end(), [](const TCellRect& a) { return a.WholeColumns(); });
    if (!rows && !cols) {
        throw EExcelError("Range.Delete: only whole rows or whole columns can be deleted (" + Address(false, false) + ")");
    }
    if (rows) {
        // From the bottom up, so that deleting one area does not change the row numbers of those
        // still to come. Columns go from right to left for the same reason.
        std::sort(areas.begin(), areas.end(), [](const TCellRect& x, const TCellRect& y) { return x.Top > y.Top; });
        for (const auto& a : areas) FSheet->DeleteRows(a.Top, a.RowCount());
    } else {
        std::sort(areas.begin(), areas.end(), [](const TCellRect& x, const TCellRect& y) { return x.Left > y.Left; });
        for (const auto& a : areas) FSheet->DeleteColumns(a.Left, a.ColumnCount());
    }
}

void TRange::Copy() {
    if (FAreas.size() != 1) throw EExcelError("Range.Copy: the range has several areas");
    TExcelApplication* app = FSheet->Application();
    if (!app) throw EExcelError("Range.Copy: the worksheet belongs to no application");
    // Replaces whatever the application's clipboard held before.
    Snapshot(FSheet, Area(), app->Clipboard());
}

void TRange::Copy(const TRange& destination) {
    if (FAreas.size() != 1) throw EExcelError("Range.Copy: the range has several areas");
    // A clipboard of its own, so the application's one is not disturbed. The snapshot is complete
    // before Paste starts, so source and destination may overlap.
    TClipboard clip;
    Snapshot(FSheet, Area(), clip);
    const TCellRect& d = destination.Area();
    // Whole columns must start in row 1 and whole rows in column 1, so only the other coordinate
    // of the destination counts.
    Paste(destination.Worksheet(), clip.EntireColumns ? 1 : d.Top, clip.EntireRows ? 1 : d.Left, clip);
}

// Removes contents, formats and merges; heights and widths stay. The cells are erased directly, so
// their formulas are uncounted here first.
void TRange::Clear() {
    for (const auto& a : FAreas) {
        FSheet->RemoveMerges(a);
        int last = std::min(a.Bottom, FSheet->RowCount());
        for (int r = a.Top; r <= last; ++r) {
            TRowData* rd = FSheet->RowData(r);
            if (!rd) continue;
            auto& cells = rd->Cells;
            auto first = std::lower_bound(cells.begin(), cells.end(), a.Left, [](const TCell& c, int v) { return c.Col < v; });
            auto end = std::lower_bound(first, cells.end(), a.Right + 1, [](const TCell& c, int v) { return c.Col < v; });
            for (auto it = first; it != end; ++it) FSheet->NoteFormula(rd, it->Formula, -1);
            cells.erase(first, end);
            if (a.WholeRows()) rd->Style = -1;
        }
        if (a.WholeColumns()) {
            // Blank positions would go on showing the column's style, so it is reset along with
            // the cells; whole rows lose theirs above.
            for (int c = a.Left; c <= std::min(a.Right, FSheet->ColumnCount()); ++c) FSheet->EnsureColumn(c).Style = -1;
        }
    }
    FSheet->Touch();
}

// Keeps formats and merges.
void TRange::ClearContents() {
    for (const auto& a : FAreas) {
        int last = std::min(a.Bottom, FSheet->RowCount());
        for (int r = a.Top; r <= last; ++r) {
            TRowData* rd = FSheet->RowData(r);
            if (!rd) continue;
            std::vector<int> cols;
            auto it = std::lower_bound(rd->Cells.begin(), rd->Cells.end(), a.Left, [](const TCell& c, int v) { return c.Col < v; });
            for (; it != rd->Cells.end() && it->Col <= a.Right; ++it) {
                if (it->Formula || it->Kind() != TCellKind::Empty) cols.push_back(it->Col);
            }
            // Run over a collected list, because ClearCell may remove the record and with it the
            // iterator's validity.
            for (int c : cols) FSheet->ClearCell(r, c, false);
        }
    }
    FSheet->Touch();
}

// Puts the workbook's default style in place of each style in the range. Values and merges stay.
void TRange::ClearFormats() {
    ModifyStyles([&](TCellStyle& s) { s = FSheet->Workbook()->Styles().Default(); });
}

void TRange::Select() {
    TCellRect a = Area();
    // A selection of whole columns is cut to the rows that have records, but keeps at least row 1.
    if (a.WholeColumns()) a.Bottom = std::max(1, std::min(a.Bottom, FSheet->RowCount()));
    FSheet->SetSelection(a);
}

// =============================================================================================
// Font, interior, borders

TFont::TFont(const TRange& range) : FRange(range) {}
std::string TFont::Name() const { return FRange.TopLeftStyle().Font.Name; }
void TFont::SetName(const std::string& v) {
    FRange.ModifyStyles([&](TCellStyle& s) { s.Font.Name = v; });
}
double TFont::Size() const { return FRange.TopLeftStyle().Font.Size; }
void TFont::SetSize(double v) {
    // Tested before ModifyStyles, so a bad size changes no cell.
    if (v < 1 || v > 409) throw EExcelError("Font.Size: " + FloatToStr(v) + " is outside 1..409");
    FRange.ModifyStyles([&](TCellStyle& s) { s.Font.Size = v; });
}
bool TFont::Bold() const { return FRange.TopLeftStyle().Font.Bold; }
void TFont::SetBold(bool v) {
    FRange.ModifyStyles([&](TCellStyle& s) { s.Font.Bold = v; });
}
bool TFont::Italic() const { return FRange.TopLeftStyle().Font.Italic; }
void TFont::SetItalic(bool v) {
    FRange.ModifyStyles([&](TCellStyle& s) { s.Font.Italic = v; });
}
bool TFont::Strikethrough() const { return FRange.TopLeftStyle().Font.Strikethrough; }
void TFont::SetStrikethrough(bool v) {
    FRange.ModifyStyles([&](TCellStyle& s) { s.Font.Strikethrough = v; });
}
int TFont::Underline() const { return FRange.TopLeftStyle().Font.Underline; }
void TFont::SetUnderline(int v) {
    FRange.ModifyStyles([&](TCellStyle& s) { s.Font.Underline = v; });
}
int TFont::Color() const {
    int c = FRange.TopLeftStyle().Font.Color;
    // An automatic colour reads as 0, black; ColorIndex is the property that tells the two apart.
    return c < 0 ? 0 : c;
}
void TFont::SetColor(int bgr) {
    FRange.ModifyStyles([&](TCellStyle& s) { s.Font.Color = bgr; });
}
int TFont::ColorIndex() const {
    int c = FRange.TopLeftStyle().Font.Color;
    if (c < 0) return xlColorIndexAutomatic;
    int i = PaletteIndex(c);
    // A colour outside the palette has no index and is reported as automatic.
    return i ? i : xlColorIndexAutomatic;
}
void TFont::SetColorIndex(int v) {
    int c = v == xlColorIndexAutomatic ? kAutomaticColor : PaletteColor(v);
    // PaletteColor gives -1 for a bad index, the same number that stands for automatic, so the two
    // cases are separated by `v`.
    if (v != xlColorIndexAutomatic && c < 0) throw EExcelError("Font.ColorIndex: " + std::to_string(v) + " is not a palette index");
    SetColor(c);
}

TInterior::TInterior(const TRange& range) : FRange(range) {}
int TInterior::Color() const {
    const TCellStyle& s = FRange.TopLeftStyle();
    // Without a fill or with an automatic one the cell reads as white.
    if (s.Pattern == xlPatternNone || s.InteriorColor < 0) return 0xFFFFFF;
    return s.InteriorColor;
}
void TInterior::SetColor(int bgr) {
    FRange.ModifyStyles([&](TCellStyle& s) {
        s.InteriorColor = bgr;
        // A colour needs a pattern to be a fill, so a cell without one becomes solid; another
        // pattern is kept.
        if (s.Pattern == xlPatternNone) s.Pattern = xlSolid;
    });
}
int TInterior::ColorIndex() const {
    const TCellStyle& s = FRange.TopLeftStyle();
    if (s.Pattern == xlPatternNone) return xlColorIndexNone;
    int i = PaletteIndex(s.InteriorColor);
    return i ? i : xlColorIndexAutomatic;
}
void TInterior::SetColorIndex(int v) {
    // Both special indexes remove the fill.
    if (v == xlColorIndexNone || v == xlColorIndexAutomatic) {
        FRange.ModifyStyles([&](TCellStyle& s) {
            s.Pattern = xlPatternNone;
            s.InteriorColor = kAutomaticColor;
        });
        return;
    }
    int c = PaletteColor(v);
    if (c < 0) throw EExcelError("Interior.ColorIndex: " + std::to_string(v) + " is not a palette index");
    SetColor(c);
}
int TInterior::Pattern() const { return FRange.TopLeftStyle().Pattern; }
void TInterior::SetPattern(int v) {
    FRange.ModifyStyles([&](TCellStyle& s) {
        s.Pattern = v;
        // A colour left behind without a pattern would make the style differ from one that never
        // had a fill, and the two could not share an index.
        if (v == xlPatternNone) s.InteriorColor = kAutomaticColor;
    });
}

namespace {

// Applies fn to the border slot of every cell an edge covers; with `facing` also to the facing slot
// of the neighbouring cells outside the range (existing cells only).
void ForEdge(TWorksheet* ws, const TCellRect& area, int edge, const std::function<void(TBorderLine&)>& fn, bool facing) {
    // Whole columns and rows are cut to the part in use, because missing cells are created and the
    // loops would otherwise run to the edge of the sheet.
    TStyleTable& table = ws->Workbook()->Styles();
    TCellRect a = area;
    if (a.WholeColumns()) a.Bottom = std::max(1, ws->RowCount());
    if (a.WholeRows()) a.Right = std::max(1, ws->LastColumn());
    std::unordered_map<long long, int> memo;
    auto apply = [&](int r, int c, int slot, bool create) {
        // The facing neighbour of a cell at the edge of the sheet lies outside it and is skipped.
        if (!ValidRow(r) || !ValidColumn(c)) return;
        TCell* cell;
        if (create) {
            cell = &ws->EnsureCell(r, c);
        } else {
            TRowData* rd = ws->RowData(r);
            cell = rd ? rd->Find(c) : nullptr;
            if (!cell) return;
        }
        // Style and slot in one key: slots 0 to 3 fit in the low three bits, so style 5 with slot
        // 2 is 42. The slot is needed because the same style gets a different result for each
        // side.
        long long key = (static_cast<long long>(cell->Style) << 3) | slot;
        auto it = memo.find(key);
        if (it == memo.end()) {
            TCellStyle s = table.Get(cell->Style);
            fn(s.Borders[slot]);
            it = memo.emplace(key, table.Intern(s)).first;
        }
        cell->Style = it->second;
    };
    switch (edge) {
        case xlEdgeLeft:
            for (int r = a.Top; r <= a.Bottom; ++r) {
                apply(r, a.Left, bsLeft, true);
                if (facing) apply(r, a.Left - 1, bsRight, false);
            }
            break;
        case xlEdgeRight:
            for (int r = a.Top; r <= a.Bottom; ++r) {
                apply(r, a.Right, bsRight, true);
                if (facing) apply(r, a.Right + 1, bsLeft, false);
            }
            break;
        case xlEdgeTop:
            for (int c = a.Left; c <= a.Right; ++c) {
                apply(a.Top, c, bsTop, true);
                if (facing) apply(a.Top - 1, c, bsBottom, false);
            }
            break;
        case xlEdgeBottom:
            for (int c = a.Left; c <= a.Right; ++c) {
                apply(a.Bottom, c, bsBottom, true);
                if (facing) apply(a.Bottom + 1, c, bsTop, false);
            }
            break;
        case xlInsideVertical:
            for (int r = a.Top; r <= a.Bottom; ++r) {
                for (int c = a.Left; c <= a.Right; ++c) {
                    // A line between two columns is stored on both cells that share it, so the
                    // outer sides of the area stay untouched.
                    if (c < a.Right) apply(r, c, bsRight, true);
                    if (c > a.Left) apply(r, c, bsLeft, true);
                }
            }
            break;
        case xlInsideHorizontal:
            for (int r = a.Top; r <= a.Bottom; ++r) {
                for (int c = a.Left; c <= a.Right; ++c) {
                    if (r < a.Bottom) apply(r, c, bsBottom, true);
                    if (r > a.Top) apply(r, c, bsTop, true);
                }
            }
            break;
        default:
            throw EExcelError("Borders: index " + std::to_string(edge) + " is not supported");
    }
}

// Reads one cell to represent the whole edge; index 0, all borders, answers with the left side of
// the top left cell. The result refers into the style table and must be used before a new style is
// added.
const TBorderLine& EdgeOf(const TRange& range, int edge) {
    TWorksheet* ws = range.Worksheet();
    const TCellRect& a = range.Area();
    int r = a.Top, c = a.Left, slot = bsLeft;
    switch (edge) {
        case 0:
        case xlEdgeLeft:
            slot = bsLeft;
            break;
        case xlEdgeTop:
            slot = bsTop;
            break;
        case xlEdgeBottom:
            r = a.Bottom;
            slot = bsBottom;
            break;
        case xlEdgeRight:
            c = a.Right;
            slot = bsRight;
            break;
        case xlInsideVertical:
            slot = bsRight;
            break;
        case xlInsideHorizontal:
            slot = bsBottom;
            break;
        default:
            throw EExcelError("Borders: index " + std::to_string(edge) + " is not supported");
    }
    if (!ValidRow(r)) r = kMaxRows;
    return ws->Workbook()->Styles().Get(ws->CellStyle(r, c)).Borders[slot];
}

// Index 0 stands for all six kinds of line. The inner lines never reach cells outside the range,
// so `facing` is passed on only for the four outer edges.
void SetEdges(const TRange& range, int index, const std::function<void(TBorderLine&)>& fn, bool facing) {
    std::vector<int> edges;
    if (index == 0) edges = {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal};
    else edges = {index};
    for (const auto& a : range.Areas()) {
        for (int e : edges) ForEdge(range.Worksheet(), a, e, fn, facing && e != xlInsideVertical && e != xlInsideHorizontal);
    }
}

}  // namespace

// Refused here, so a bad index fails when the border is asked for and not at its first use.
TBorder::TBorder(const TRange& range, int index) : FRange(range), FIndex(index) {
    if (index != 0 && (index < xlEdgeLeft || index > xlInsideHorizontal)) {
        throw EExcelError("Borders: index " + std::to_string(index) + " is not supported");
    }
}
int TBorder::LineStyle() const { return EdgeOf(FRange, FIndex).LineStyle; }
void TBorder::SetLineStyle(int v) {
    bool none = v == xlLineStyleNone;
    SetEdges(FRange, FIndex, [&](TBorderLine& b) {
        b.LineStyle = v;
        // A removed line goes back to the default weight and colour, so the style equals one that
        // never had a border.
        if (none) {
            b.Weight = xlThin;
            b.Color = kAutomaticColor;
        }
    }, none);
}
int TBorder::Weight() const { return EdgeOf(FRange, FIndex).Weight; }
void TBorder::SetWeight(int v) {
    SetEdges(FRange, FIndex, [&](TBorderLine& b) {
        b.Weight = v;
        // A weight for a missing line would have no effect, so the line becomes continuous.
        // SetColor does the same.
        if (b.LineStyle == xlLineStyleNone) b.LineStyle = xlContinuous;
    }, false);
}
int TBorder::Color() const {
    int c = EdgeOf(FRange, FIndex).Color;
    return c < 0 ? 0 : c;
}
void TBorder::SetColor(int bgr) {
    SetEdges(FRange, FIndex, [&](TBorderLine& b) {
        b.Color = bgr;
        if (b.LineStyle == xlLineStyleNone) b.LineStyle = xlContinuous;
    }, false);
}
int TBorder::ColorIndex() const {
    const TBorderLine& b = EdgeOf(FRange, FIndex);
    if (b.LineStyle == xlLineStyleNone) return xlColorIndexNone;
    if (b.Color < 0) return xlColorIndexAutomatic;
    int i = PaletteIndex(b.Color);
    return i ? i : xlColorIndexAutomatic;
}
void TBorder::SetColorIndex(int v) {
    if (v == xlColorIndexNone) {
        // No index means no line, and removal must go through SetLineStyle, which also clears the
        // neighbours' sides.
        SetLineStyle(xlLineStyleNone);
        return;
    }
    int c = v == xlColorIndexAutomatic ? kAutomaticColor : PaletteColor(v);
    if (v != xlColorIndexAutomatic && c < 0) throw EExcelError("Border.ColorIndex: " + std::to_string(v) + " is not a palette index");
    SetColor(c);
}

TBorders::TBorders(const TRange& range) : FRange(range) {}
TBorder TBorders::Item(int index) const { return TBorder(FRange, index); }
// Index 0 in these calls covers the outer and inner borders together when setting, and reads the
// left side of the top left cell.
int TBorders::LineStyle() const { return TBorder(FRange, 0).LineStyle(); }
void TBorders::SetLineStyle(int v) { TBorder(FRange, 0).SetLineStyle(v); }
int TBorders::Weight() const { return TBorder(FRange, 0).Weight(); }
void TBorders::SetWeight(int v) { TBorder(FRange, 0).SetWeight(v); }
void TBorders::SetColor(int bgr) { TBorder(FRange, 0).SetColor(bgr); }

// =============================================================================================
// Page breaks, shapes

void THPageBreaks::Add(const TRange& before) {
    int row = before.Row();
    if (row <= 1) throw EExcelError("HPageBreaks.Add: no page break can stand before the first row");
    const TRowData* rd = FSheet->RowData(row);
    if (rd && rd->PageBreak) return;
    if (Count() >= kMaxPageBreaks) {
        throw EExcelError("HPageBreaks.Add: a sheet holds at most " + std::to_string(kMaxPageBreaks) + " page breaks");
    }
    FSheet->SetPageBreak(row, true);
}

int THPageBreaks::Count() const { return FSheet->PageBreakCount(); }

int THPageBreaks::Item(int index) const {
    // The list is built anew from all rows on each call; to walk through many breaks, take
    // PageBreaks() once.
    std::vector<int> b = FSheet->PageBreaks();
    if (index < 1 || index > static_cast<int>(b.size())) {
        throw EExcelError("HPageBreaks.Item: index " + std::to_string(index) + " is out of bounds");
    }
    return b[static_cast<size_t>(index - 1)];
}

void TShapes::Delete(int index) {
    // A sheet here keeps no shapes, so every index is out of bounds.
    throw EExcelError("Shapes.Item: index " + std::to_string(index) + " is out of bounds");
}

// =============================================================================================
// Worksheet ranges

TRange TWorksheet::Range(std::string_view cell1, std::string_view cell2) {
    if (cell2.empty()) return TRange(this, ParseAreas(cell1));
    TCellRect a = ParseArea(cell1), b = ParseArea(cell2);
    return TRange(this, TCellRect::Span(a, b));
}

TRange TWorksheet::Range(const TRange& cell1, const TRange& cell2) {
    // Positions from another sheet would silently select the wrong cells here.
    if (cell1.Worksheet() != this || cell2.Worksheet() != this) throw EExcelError("Range: the cells belong to another sheet");
    return TRange(this, TCellRect::Span(cell1.Area(), cell2.Area()));
}

TRange TWorksheet::Cells(int row, int col) {
    if (!ValidRow(row) || !ValidColumn(col)) {
        throw EExcelError("Cells(" + std::to_string(row) + ", " + std::to_string(col) + ") lies outside the sheet");
    }
    return TRange(this, TCellRect::Cell(row, col));
}

// =============================================================================================
// Workbook

TWorkbook::TWorkbook(TExcelApplication* app, std::shared_ptr<TStyleTable> styles)
    : FApp(app), FStyles(styles ? std::move(styles) : std::make_shared<TStyleTable>()) {}

TWorkbook::~TWorkbook() = default;

TWorksheet* TWorkbook::Sheet(int index) const {
    // The index is 0-based, but the message shows the 1-based number.
    if (index < 0 || index >= SheetCount()) throw EExcelError("Worksheets: index " + std::to_string(index + 1) + " is out of bounds");
    return FSheets[static_cast<size_t>(index)].get();
}

// Compares without regard to case and returns null for an unknown name; Worksheets raises an error
// in that case.
TWorksheet* TWorkbook::FindSheet(std::string_view name) const {
    for (const auto& s : FSheets) {
        if (AnsiSameText(s->Name(), name)) return s.get();
    }
    return nullptr;
}

TWorksheet* TWorkbook::Worksheets(std::string_view name) const {
    TWorksheet* s = FindSheet(name);
    if (!s) {
        throw EExcelError("Worksheets: the workbook " + (FFileName.empty() ? std::string() : "\"" + FFileName + "\" ") +
                          "has no sheet \"" + std::string(name) + "\"");
    }
    return s;
}

// The length counts characters and not bytes, so 31 Cyrillic letters are allowed. The test for an
// empty name must come first, because front() and back() below need a character.
void TWorkbook::CheckSheetName(const std::string& name) {
    size_t n = Utf8Length(name);
    if (n < 1 || n > 31) throw EExcelError("The sheet name \"" + name + "\" must have 1 to 31 characters");
    if (name.find_first_of(":\\/?*[]") != std::string::npos) {
        throw EExcelError("The sheet name \"" + name + "\" holds a character that sheet names cannot hold");
    }
    if (name.front() == '\'' || name.back() == '\'') {
        throw EExcelError("The sheet name \"" + name + "\" cannot begin or end with an apostrophe");
    }
}

TWorksheet* TWorkbook::AddSheet(const std::string& name) {
    CheckSheetName(name);
    if (FindSheet(name)) throw EExcelError("A sheet named \"" + name + "\" already exists");
    // Sheets are allocated separately, so pointers to them stay valid as more are added, until the
    // sheet is deleted.
    FSheets.push_back(std::make_unique<TWorksheet>(this, name));
    return FSheets.back().get();
}

// Destroys the sheet, so pointers to it and ranges on it must not be used afterwards.
void TWorkbook::DeleteSheet(TWorksheet* sheet) {
    auto it = std::find_if(FSheets.begin(), FSheets.end(), [&](const auto& p) { return p.get() == sheet; });
    if (it == FSheets.end()) throw EExcelError("Delete: the sheet does not belong to this workbook");
    FSheets.erase(it);
}

void TWorkbook::SetDefaultStyle(const TCellStyle& style) {
    // Replacing the table would change the meaning of the style indexes in existing sheets, and
    // their standard height was taken from the old default font.
    if (!FSheets.empty()) throw EExcelError("The default style can only be set on a workbook without sheets");
    FStyles = std::make_shared<TStyleTable>(style);
}

std::string TWorkbook::SaveAs(const std::string& path) const { return WriteXlsxWorkbook(*this, path); }

// =============================================================================================
// Application

TExcelApplication::TExcelApplication() = default;
TExcelApplication::~TExcelApplication() = default;

void TExcelApplication::SetCutCopyMode(int mode) {
    // Only 0 has an effect: it empties the clipboard, after which Insert adds blank rows or
    // columns again.
    if (mode == 0) FClipboard = TClipboard();
}

// Fixed answers that do not depend on the system's regional settings.
Variant TExcelApplication::International(int index) const {
    switch (index) {
        case xlDecimalSeparator:
            return Variant(".");
        case xlThousandsSeparator:
            return Variant(",");
        case xlListSeparator:
            return Variant(",");
        default:
            throw EExcelError("International: index " + std::to_string(index) + " is not supported");
    }
}

TWorkbook* TExcelApplication::AddWorkbook(std::shared_ptr<TStyleTable> styles) {
    FBooks.push_back(std::make_unique<TWorkbook>(this, std::move(styles)));
    return FBooks.back().get();
}

TWorkbook* TExcelApplication::OpenWorkbook(const std::string& path) {
    auto book = std::make_unique<TWorkbook>(this);
    // Read before the workbook joins the list, so a file that fails to load leaves no half-filled
    // workbook behind.
    ReadSpreadsheetML(path, *book);
    FBooks.push_back(std::move(book));
    return FBooks.back().get();
}

TWorkbook* TExcelApplication::AddWorkbookCopy(const TWorkbook& source, const std::vector<std::string>& sheets) {
    // A copy of the table keeps the style indexes of the copied sheets valid, while styles added
    // later do not reach the source, which may be a shared template.
    auto styles = std::make_shared<TStyleTable>(source.Styles());
    auto book = std::make_unique<TWorkbook>(this, styles);
    book->SetFileName(source.FileName());
    auto copyOne = [&](const TWorksheet* src) {
        TWorksheet* dst = book->AddSheet(src->Name());
        dst->CopyContentsFrom(*src);
    };
    if (sheets.empty()) {
        for (int i = 0; i < source.SheetCount(); ++i) copyOne(source.Sheet(i));
    } else {
        // An unknown name raises an error before the new workbook joins the list.
        for (const auto& n : sheets) copyOne(source.Worksheets(n));
    }
    FBooks.push_back(std::move(book));
    return FBooks.back().get();
}

TWorkbook* TExcelApplication::Workbook(int index) const {
    if (index < 0 || index >= WorkbookCount()) throw EExcelError("Workbooks: index " + std::to_string(index + 1) + " is out of bounds");
    return FBooks[static_cast<size_t>(index)].get();
}

// A workbook that is not in the list is ignored. Closing destroys it with its sheets; copied cells
// remain usable because the clipboard holds the style table itself.
void TExcelApplication::CloseWorkbook(TWorkbook* book) {
    auto it = std::find_if(FBooks.begin(), FBooks.end(), [&](const auto& p) { return p.get() == book; });
    if (it == FBooks.end()) return;
    FBooks.erase(it);
}
