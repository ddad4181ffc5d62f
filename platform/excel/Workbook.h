#pragma once
// The spreadsheet application stand-in: an in-memory application with workbooks and worksheets, and
// the Range object through which the system's code reads and shapes cells.
//
// Storage. Cells are kept sparsely per row (a vector of row records, each with its cells sorted by
// column), so whole-row and whole-column operations on empty space cost nothing and inserting k rows
// costs O(rows below) pointer moves. Merges and manual page breaks live in the record of their first
// row and move with it. Styles are interned in a table of the workbook; a cell holds an index.
//
// Behaviour is that of an English-locale spreadsheet: "." decimal, "," thousands and list
// separator, English function names. A text assigned to Value is always a text, never a formula.
// Formula results are computed by the evaluator of excel/Formula.h and cached until the sheet
// changes.

#include "excel/Address.h"
#include "excel/CellValue.h"
#include "excel/ExcelConst.h"
#include "excel/Formula.h"
#include "excel/Style.h"
#include "rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TExcelApplication;
class TWorkbook;
class TWorksheet;
class TRange;
class TFont;
class TInterior;
class TBorder;
class TBorders;

// --- storage records (read by the writer and the report component) ---------------------------

// A text shared by the cells that hold it: one immutable heap block with a count, so that a cell
// holds one pointer and a text a column repeats row after row is kept once.
class TCellText {
public:
    TCellText() = default;
    static TCellText Make(std::string_view s);
    TCellText(const TCellText& o) noexcept : P(o.P) { Retain(P); }
    TCellText(TCellText&& o) noexcept : P(o.P) { o.P = nullptr; }
    TCellText& operator=(TCellText o) noexcept {
        std::swap(P, o.P);
        return *this;
    }
    ~TCellText() { Release(P); }
    explicit operator bool() const { return P != nullptr; }
    std::string_view View() const { return View(P); }

    struct TBlock;
    static void Retain(TBlock* b) noexcept;
    static void Release(TBlock* b) noexcept;
    static std::string_view View(const TBlock* b) noexcept;
    TBlock* Detach() noexcept {
        TBlock* b = P;
        P = nullptr;
        return b;
    }

private:
    TBlock* P = nullptr;
};

// 32 bytes: the value is a number or a shared text by its kind, and a formula is one pointer, since
// a large report holds millions of these.
struct TCell {
    int Col = 0;
    int Style = 0;

private:
    mutable TCellKind FKind = TCellKind::Empty;  // here, to pack with the fields below

public:
    // For a formula cell its last result (see TWorksheet::CellResult).
    mutable uint8_t EvalState = 0;
    mutable uint32_t EvalStamp = 0;
    TFormulaPtr Formula;

    TCell() = default;
    TCell(const TCell& o) : Col(o.Col), Style(o.Style), FKind(o.FKind), EvalState(o.EvalState), EvalStamp(o.EvalStamp),
                            Formula(o.Formula) {
        TakeBits(o);
        if (HasText()) TCellText::Retain(FText);
    }
    TCell(TCell&& o) noexcept : Col(o.Col), Style(o.Style), FKind(o.FKind), EvalState(o.EvalState),
                                EvalStamp(o.EvalStamp), Formula(std::move(o.Formula)) {
        TakeBits(o);
        o.FKind = TCellKind::Empty;
    }
    TCell& operator=(const TCell& o) {
        if (this != &o) {
            TCell copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    TCell& operator=(TCell&& o) noexcept {
        if (this != &o) {
            ClearValue();
            Col = o.Col;
            Style = o.Style;
            EvalState = o.EvalState;
            EvalStamp = o.EvalStamp;
            Formula = std::move(o.Formula);
            FKind = o.FKind;
            TakeBits(o);
            o.FKind = TCellKind::Empty;
        }
        return *this;
    }
    ~TCell() { ClearValue(); }

    bool HasFormula() const { return static_cast<bool>(Formula); }
    TCellKind Kind() const { return FKind; }
    // A number, or 1 / 0 for a Boolean; 0 for other kinds.
    double Num() const { return FKind == TCellKind::Number || FKind == TCellKind::Boolean ? FNum : 0; }
    // A text, or an error's text; empty for other kinds.
    std::string_view Str() const { return HasText() ? TCellText::View(FText) : std::string_view(); }
    TCellValue Value() const { return {FKind, Num(), std::string(Str())}; }

    // The value is mutable so that a formula cell caches its result in a cell read as const.
    void SetValue(TCellValue&& v) const;
    // A text value (String or Error) that other cells may share.
    void SetText(TCellKind kind, TCellText text) const;
    void ClearValue() const {
        if (HasText()) TCellText::Release(FText);
        FKind = TCellKind::Empty;
        FNum = 0;
    }

private:
    bool HasText() const { return FKind == TCellKind::String || FKind == TCellKind::Error; }
    // The value's member that the (already copied) kind names; counts are the caller's.
    void TakeBits(const TCell& o) {
        if (HasText()) FText = o.FText;
        else FNum = o.FNum;
    }
    union {
        mutable double FNum = 0;
        mutable TCellText::TBlock* FText;
    };
};

// A merge whose first row is the row that holds it.
struct TMergeSpan {
    int Left = 0;
    int Right = 0;
    int Down = 0;  // rows below the first one
};

struct TRowData {
    std::vector<TCell> Cells;  // sorted by column
    std::vector<TMergeSpan> Merges;
    double Height = -1;  // points; -1 = the sheet's standard height
    bool Hidden = false;
    bool PageBreak = false;  // a manual page break before this row
    int Style = -1;          // row style, -1 = none
    int CrossFormulas = 0;   // formulas whose references leave this row

    const TCell* Find(int col) const;
    TCell* Find(int col);
    bool Empty() const { return Cells.empty() && Merges.empty() && Height < 0 && !Hidden && !PageBreak && Style < 0; }
};

struct TColumnData {
    double Width = -1;  // characters; -1 = the sheet's standard width
    bool Hidden = false;
    int Style = -1;
};

struct TPageSetup {
    int Orientation = xlPortrait;
    int PaperSize = 0;  // 0 = the printer's default; 9 = A4
    // margins in inches
    double LeftMargin = 0.7, RightMargin = 0.7, TopMargin = 0.75, BottomMargin = 0.75;
    double HeaderMargin = 0.3, FooterMargin = 0.3;
    std::string CenterHeader, CenterFooter;  // full header and footer texts (&L &C &R codes)
    int Zoom = 100;
    bool FitToPage = false;
    int FitToPagesWide = 1, FitToPagesTall = 1;
    bool PrintGridlines = false;
    bool CenterHorizontally = false, CenterVertically = false;
    int FreezeRows = 0, FreezeColumns = 0;
    // rows repeated at the top of every printed page (print titles); 0 = none
    int PrintTitleFirstRow = 0, PrintTitleLastRow = 0;
};

// --- the object model -------------------------------------------------------------------------

class TRange {
public:
    enum class TMode { Cells, Rows, Columns };

    TRange(TWorksheet* sheet, std::vector<TCellRect> areas, TMode mode = TMode::Cells);
    TRange(TWorksheet* sheet, const TCellRect& area, TMode mode = TMode::Cells);

    TWorksheet* Worksheet() const { return FSheet; }
    const std::vector<TCellRect>& Areas() const { return FAreas; }
    const TCellRect& Area() const { return FAreas.front(); }
    TMode Mode() const { return FMode; }

    // --- addressing
    int Row() const { return Area().Top; }
    int Column() const { return Area().Left; }
    TRange Rows() const;
    TRange Columns() const;
    TRange Cells() const;
    // Cells (mode Cells), rows (Rows) or columns (Columns) of the first area; all cells of all areas
    // in mode Cells.
    int Count() const;
    // The cell at (row, col) counted from the first area's top-left cell, 1-based.
    TRange Item(int row, int col) const;
    // The index-th row (mode Rows), column (mode Columns) or cell, row by row (mode Cells).
    TRange Item(int index) const;
    TRange Cells(int row, int col) const { return Item(row, col); }
    TRange EntireRow() const;
    TRange EntireColumn() const;
    TRange MergeArea() const;
    std::string Address(bool rowAbsolute = true, bool columnAbsolute = true) const;

    // --- contents
    // The top-left cell's value: empty, number, text, Boolean, or a date for a number shown through a
    // date format; an error value gives its text ("#N/A"); a formula cell gives its result. A range of
    // several cells gives an array of rows.
    Variant Value() const;
    // One value into every cell, or an array of rows (or one row) cell by cell. Empty, Null and ""
    // empty the cells and keep their styles. A text is stored as a text.
    void SetValue(const Variant& v);
    std::string Text() const;
    std::string Formula() const;
    // "=..." makes formulas (relative references adjusted cell by cell as a fill does), "" empties,
    // other texts are stored as texts, other values as by SetValue.
    void SetFormula(const Variant& v);
    std::string FormulaR1C1() const;
    void SetFormulaR1C1(const Variant& v);
    std::string FormulaLocal() const { return Formula(); }
    void SetFormulaLocal(const Variant& v) { SetFormula(v); }
    bool HasFormula() const;
    std::string NumberFormat() const;
    void SetNumberFormat(const std::string& format);

    // --- formats
    TFont Font() const;
    TInterior Interior() const;
    TBorders Borders() const;
    TBorder Borders(int index) const;
    int HorizontalAlignment() const;
    void SetHorizontalAlignment(int v);
    int VerticalAlignment() const;
    void SetVerticalAlignment(int v);
    bool WrapText() const;
    void SetWrapText(bool v);
    // Outer border of every area.
    void BorderAround(int lineStyle, int weight, int color = kAutomaticColor);

    // --- merges
    // Merges each area; the top-left value stays, the others go; merges it touches are removed first.
    void Merge(bool across = false);
    void UnMerge();
    bool MergeCells() const;
    void SetMergeCells(bool v);

    // --- sizes
    // Points of the first row (0 when hidden); setting 0 hides the rows.
    double RowHeight() const;
    void SetRowHeight(double points);
    // Characters of the first column (0 when hidden); setting 0 hides the columns.
    double ColumnWidth() const;
    void SetColumnWidth(double chars);
    // Hidden state of whole rows or whole columns.
    bool Hidden() const;
    void SetHidden(bool v);
    // Fits rows (whole rows, mode Rows) or columns (whole columns, mode Columns) to their contents.
    void AutoFit();

    // --- structure
    // Inserts whole rows above or whole columns left of the range; with copied cells on the
    // clipboard they are the clipboard's copies.
    void Insert(int shift = 0);
    void Delete(int shift = 0);
    // To the clipboard (CutCopyMode becomes xlCopy), or straight to a destination.
    void Copy();
    void Copy(const TRange& destination);
    // Values, formulas, styles and merges; sizes stay.
    void Clear();
    void ClearContents();
    void ClearFormats();
    void Select();

private:
    TWorksheet* FSheet;
    std::vector<TCellRect> FAreas;
    TMode FMode;

    friend class TFont;
    friend class TInterior;
    friend class TBorder;
    friend class TBorders;
    void ModifyStyles(const std::function<void(TCellStyle&)>& fn) const;
    const TCellStyle& TopLeftStyle() const;
};

class TFont {
public:
    explicit TFont(const TRange& range);
    std::string Name() const;
    void SetName(const std::string& v);
    double Size() const;
    void SetSize(double v);
    bool Bold() const;
    void SetBold(bool v);
    bool Italic() const;
    void SetItalic(bool v);
    bool Strikethrough() const;
    void SetStrikethrough(bool v);
    int Underline() const;
    void SetUnderline(int v);
    int Color() const;  // BGR
    void SetColor(int bgr);
    int ColorIndex() const;
    void SetColorIndex(int v);

private:
    TRange FRange;
};

class TInterior {
public:
    explicit TInterior(const TRange& range);
    int Color() const;  // BGR; white when there is no fill
    void SetColor(int bgr);
    int ColorIndex() const;  // xlColorIndexNone without fill
    void SetColorIndex(int v);
    int Pattern() const;
    void SetPattern(int v);

private:
    TRange FRange;
};

// One edge (xlEdgeLeft..xlEdgeRight, xlInsideVertical, xlInsideHorizontal) of a range, or all of
// them (index 0). On a block the edges are the block's outer edges.
class TBorder {
public:
    TBorder(const TRange& range, int index);
    int LineStyle() const;
    void SetLineStyle(int v);
    int Weight() const;
    void SetWeight(int v);
    int Color() const;
    void SetColor(int bgr);
    int ColorIndex() const;
    void SetColorIndex(int v);

private:
    TRange FRange;
    int FIndex;
};

class TBorders {
public:
    explicit TBorders(const TRange& range);
    TBorder Item(int index) const;
    // All edges and inside lines of the range.
    int LineStyle() const;
    void SetLineStyle(int v);
    int Weight() const;
    void SetWeight(int v);
    void SetColor(int bgr);

private:
    TRange FRange;
};

class THPageBreaks {
public:
    explicit THPageBreaks(TWorksheet* sheet) : FSheet(sheet) {}
    // A manual break before the range's first row; at most 1023 per sheet.
    void Add(const TRange& before);
    int Count() const;
    // The row before which the index-th break (1-based) stands.
    int Item(int index) const;

private:
    TWorksheet* FSheet;
};

// The sheet's drawing objects; templates carry none, so the collection is always empty.
class TShapes {
public:
    int Count() const { return 0; }
    void Delete(int index);
};

class TWorksheet : public IFormulaContext {
public:
    TWorksheet(TWorkbook* book, std::string name);
    TWorksheet(const TWorksheet&) = delete;
    TWorksheet& operator=(const TWorksheet&) = delete;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    TWorkbook* Workbook() const { return FBook; }
    TExcelApplication* Application() const;

    // --- ranges
    TRange Range(std::string_view cell1, std::string_view cell2 = {});
    TRange Range(const TRange& cell1, const TRange& cell2);
    TRange Cells(int row, int col);
    THPageBreaks HPageBreaks() { return THPageBreaks(this); }
    TShapes Shapes() { return TShapes(); }
    TPageSetup& PageSetup() { return FPageSetup; }
    const TPageSetup& PageSetup() const { return FPageSetup; }
    // Active cell and selection, written to the file.
    const TCellRect& Selection() const { return FSelection; }
    void SetSelection(const TCellRect& r) { FSelection = r; }

    double StandardWidth() const { return FStandardWidth; }
    void SetStandardWidth(double chars) { FStandardWidth = chars; }
    double StandardHeight() const { return FStandardHeight; }
    void SetStandardHeight(double points) { FStandardHeight = points; }

    // --- cells
    int RowCount() const { return static_cast<int>(FRows.size()); }  // rows with records
    int ColumnCount() const { return static_cast<int>(FCols.size()); }  // columns with records
    const TRowData* RowData(int row) const;
    TRowData* RowData(int row);
    TRowData& EnsureRow(int row);
    const TColumnData* ColumnData(int col) const;
    TColumnData& EnsureColumn(int col);
    const TCell* FindCell(int row, int col) const;
    // The cell, created with the style a new cell takes there (row, then column style).
    TCell& EnsureCell(int row, int col);
    // Style index of a cell, or the row's or column's style for an absent one.
    int CellStyle(int row, int col) const;
    void SetCellStyle(int row, int col, int style);
    // The value of a cell; a formula cell's result is evaluated when needed.
    TCellValue CellResult(int row, int col);
    // A formula cell's result, or false when it cannot be computed here (unknown function, name,
    // reference to another sheet, circular reference).
    bool FormulaResult(int row, int col, TCellValue& out);
    void SetCellValue(int row, int col, TCellValue v);
    void SetCellFormula(int row, int col, TFormulaPtr f);
    // A cell with its style and value (or formula) at once; the value is not empty.
    void PutCell(int row, int col, int style, TCellValue v);
    void PutFormula(int row, int col, int style, TFormulaPtr f);
    // Removes the contents; keeps the style unless `formats` is set.
    void ClearCell(int row, int col, bool formats);
    // Stores a value as Range.Value does: typed, a text always as a text, Empty/Null/"" empty the
    // cell, a date in a General cell gets the built-in date format.
    void AssignValue(int row, int col, const Variant& v);
    // The cell value of a scalar Variant (EExcelError for arrays and objects); `date` tells whether it
    // was a date.
    static TCellValue VariantToCell(const Variant& v, bool& date);
    // Removes every row record: cells, merges, row heights and page breaks. Columns stay.
    void ClearRows();
    // Last row and column that hold a cell, 0 when none.
    int LastRow() const;
    int LastColumn() const;
    // Stamp of the contents: changes whenever a value or a formula changes.
    uint32_t Stamp() const { return FStamp; }
    void Touch() { ++FStamp; }

    // --- rows and columns
    double RowHeightOf(int row) const;   // points, 0 when hidden
    bool RowHidden(int row) const;
    void SetRowHeightOf(int row, double points);  // 0 hides
    void SetRowHidden(int row, bool v);
    double ColumnWidthOf(int col) const;  // characters, 0 when hidden
    bool ColumnHidden(int col) const;
    void SetColumnWidthOf(int col, double chars);  // 0 hides
    void SetColumnHidden(int col, bool v);

    // --- merges
    bool FindMerge(int row, int col, TCellRect& out) const;
    // Adds a merge; the caller guarantees it overlaps no other (the template build does).
    void AddMerge(const TCellRect& r);
    void RemoveMerges(const TCellRect& r);  // every merge intersecting r
    std::vector<TCellRect> Merges() const;
    // The merges lying entirely inside r.
    std::vector<TCellRect> MergesIn(const TCellRect& r) const;

    // --- page breaks
    void SetPageBreak(int row, bool v);
    std::vector<int> PageBreaks() const;
    int PageBreakCount() const { return FPageBreakCount; }

    // --- structure (the shifts a spreadsheet does)
    void InsertRows(int at, int count, bool formatFromAbove);
    void DeleteRows(int at, int count);
    void InsertColumns(int at, int count, bool formatFromLeft);
    void DeleteColumns(int at, int count);

    // --- whole-sheet copies
    // Copies everything of `source` (same style table or converted through `styleMap`).
    void CopyContentsFrom(const TWorksheet& source);
    // Column records, standard sizes and page setup only.
    void CopyLayoutFrom(const TWorksheet& source);

    // IFormulaContext
    TCellValue CellValue(int row, int col) override;
    void ScanRect(const TCellRect& rect, const std::function<void(const TCellValue&)>& fn) override;

    // Approximate extent of a text in the font, in characters of the standard font's digit width.
    static double TextWidth(std::string_view text, const TFontStyle& font, double defaultSize);
    // Line height in points for a font size.
    static double LineHeight(double fontSize);
    // Height in points of a text in a font: lines by line feeds, and with `wrap` also by wrapping
    // words into `width` characters.
    static double TextHeight(std::string_view text, const TFontStyle& font, double width, bool wrap, double defaultSize);
    // The height AutoFit gives a row from its non-merged cells in columns left..right; -1 when none
    // of them shows anything.
    double FittedRowHeight(int row, int left = 1, int right = kMaxColumns);

private:
    friend class TRange;
    TWorkbook* FBook;
    std::string FName;
    std::vector<std::unique_ptr<TRowData>> FRows;
    std::vector<TColumnData> FCols;
    TPageSetup FPageSetup;
    TCellRect FSelection{1, 1, 1, 1};
    double FStandardWidth = kDefaultColumnWidth;
    double FStandardHeight = kDefaultRowHeight;
    int FMaxMergeDown = 0;
    int FCrossFormulas = 0;  // formulas whose references leave their row
    int FPageBreakCount = 0;
    uint32_t FStamp = 1;
    int FEvalDepth = 0;

    void NoteFormula(TRowData* row, const TFormulaPtr& f, int delta);
    void StoreValue(const TCell& c, TCellValue&& v);
    std::vector<TCellText> FRecentText;  // by column: the text stored last, for reuse
    void ShiftFormulas(bool rows, int at, int count);
    bool EvaluateFormula(int row, const TCell& cell);
    void WarmUp();
};

class TWorkbook {
public:
    explicit TWorkbook(TExcelApplication* app = nullptr, std::shared_ptr<TStyleTable> styles = nullptr);
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;
    ~TWorkbook();

    TExcelApplication* Application() const { return FApp; }
    int SheetCount() const { return static_cast<int>(FSheets.size()); }
    TWorksheet* Sheet(int index) const;  // 0-based
    TWorksheet* FindSheet(std::string_view name) const;  // without case; nullptr when absent
    TWorksheet* Worksheets(std::string_view name) const;  // EExcelError when absent
    TWorksheet* AddSheet(const std::string& name);
    void DeleteSheet(TWorksheet* sheet);
    TStyleTable& Styles() { return *FStyles; }
    const TStyleTable& Styles() const { return *FStyles; }
    const std::shared_ptr<TStyleTable>& StylesPtr() const { return FStyles; }
    // Replaces the default style ("Normal"); only while the workbook has no sheets.
    void SetDefaultStyle(const TCellStyle& style);
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& v) { FFileName = v; }

    // Saves as Office Open XML through a temporary file beside the target; a ".xls" or ".xlsm" name
    // is written as ".xlsx". Returns the path written. EExcelError for another extension or a
    // failed write (the target is then untouched).
    std::string SaveAs(const std::string& path) const;

    // Checks a sheet name as the spreadsheet does (1..31 characters, none of : \ / ? * [ ]).
    static void CheckSheetName(const std::string& name);

private:
    TExcelApplication* FApp;
    std::shared_ptr<TStyleTable> FStyles;
    std::vector<std::unique_ptr<TWorksheet>> FSheets;
    std::string FFileName;
};

// Copied cells waiting to be inserted.
struct TClipboard {
    bool Filled = false;
    TCellRect Source;
    bool EntireRows = false;
    bool EntireColumns = false;
    const TStyleTable* Styles = nullptr;
    std::shared_ptr<TStyleTable> StylesKeep;
    struct TRowCopy {
        int Offset = 0;  // from the source's first row
        std::vector<TCell> Cells;  // columns counted from the source's first column (1-based)
        double Height = -1;
        bool Hidden = false;
        bool HasRowRecord = false;
    };
    std::vector<TRowCopy> Rows;
    std::vector<TColumnData> Columns;  // entire columns: one record per source column
    std::vector<TCellRect> Merges;     // relative to the source's top-left (1-based)
};

class TExcelApplication {
public:
    TExcelApplication();
    TExcelApplication(const TExcelApplication&) = delete;
    TExcelApplication& operator=(const TExcelApplication&) = delete;
    ~TExcelApplication();

    // 0, or xlCopy after Copy without destination. Setting 0 (False) empties the clipboard.
    int CutCopyMode() const { return FClipboard.Filled ? xlCopy : 0; }
    void SetCutCopyMode(int mode);
    // xlDecimalSeparator ".", xlThousandsSeparator ",", xlListSeparator ","; EExcelError otherwise.
    Variant International(int index) const;

    TWorkbook* AddWorkbook(std::shared_ptr<TStyleTable> styles = nullptr);
    // Reads a SpreadsheetML 2003 workbook.
    TWorkbook* OpenWorkbook(const std::string& path);
    // A new workbook with a copy of the source's styles and of the named sheets (all when empty).
    TWorkbook* AddWorkbookCopy(const TWorkbook& source, const std::vector<std::string>& sheets = {});
    int WorkbookCount() const { return static_cast<int>(FBooks.size()); }
    TWorkbook* Workbook(int index) const;
    void CloseWorkbook(TWorkbook* book);

    TClipboard& Clipboard() { return FClipboard; }

private:
    std::vector<std::unique_ptr<TWorkbook>> FBooks;
    TClipboard FClipboard;
};
