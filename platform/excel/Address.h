#pragma once
// Cell addresses of the spreadsheet application: column letters, A1 texts of cells, rectangles,
// whole rows and columns, and lists of areas.

#include "rtl/System.h"

#include <string>
#include <string_view>
#include <vector>

// Every failure of the spreadsheet application (bad address, refused operation, unreadable or
// unwritable file).
RTL_DECLARE_EXCEPTION(EExcelError, Exception)

// The sheet size of the xlsx format.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;  // XFD

// A rectangle of cells, 1-based and inclusive. Whole columns span rows 1..kMaxRows, whole rows
// columns 1..kMaxColumns.
struct TCellRect {
    int Top = 1;
    int Left = 1;
    int Bottom = 1;
    int Right = 1;

    int RowCount() const { return Bottom - Top + 1; }
    int ColumnCount() const { return Right - Left + 1; }
    bool WholeColumns() const { return Top == 1 && Bottom == kMaxRows; }
    bool WholeRows() const { return Left == 1 && Right == kMaxColumns; }
    bool Contains(int row, int col) const { return row >= Top && row <= Bottom && col >= Left && col <= Right; }
    bool Contains(const TCellRect& r) const {
        return r.Top >= Top && r.Bottom <= Bottom && r.Left >= Left && r.Right <= Right;
    }
    bool Intersects(const TCellRect& r) const {
        return r.Top <= Bottom && r.Bottom >= Top && r.Left <= Right && r.Right >= Left;
    }
    friend bool operator==(const TCellRect& a, const TCellRect& b) {
        return a.Top == b.Top && a.Left == b.Left && a.Bottom == b.Bottom && a.Right == b.Right;
    }
    static TCellRect Cell(int row, int col) { return {row, col, row, col}; }
    static TCellRect Rows(int first, int last) { return {first, 1, last, kMaxColumns}; }
    static TCellRect Columns(int first, int last) { return {1, first, kMaxRows, last}; }
    // The smallest rectangle holding both.
    static TCellRect Span(const TCellRect& a, const TCellRect& b);
};

// Letters of a column number 1..16384 ("A", "Z", "AA", "XFD"); EExcelError outside.
std::string ColumnLetters(int col);
// Column number of 1 to 3 letters in any case, 0 when the text is not that or lies past XFD.
int ColumnNumber(std::string_view letters);
bool ValidRow(int row);
bool ValidColumn(int col);

// "B12", "$B$12", "B$12".
std::string CellAddress(int row, int col, bool absRow = false, bool absCol = false);
// "A1" for one cell, "A1:B2", "A:C" for whole columns, "3:5" for whole rows.
std::string RectAddress(const TCellRect& r, bool absolute = false);

// One area: "A1", "$a$1", "A1:B2", "B2:A1" (normalised), "A:C", "$A:$A", "3:5". Blanks around the
// text are allowed. False when the text is not an address inside the sheet.
bool TryParseArea(std::string_view text, TCellRect& out);
TCellRect ParseArea(std::string_view text);  // EExcelError naming the text
// Areas separated by "," (the list separator) or ";".
std::vector<TCellRect> ParseAreas(std::string_view text);
