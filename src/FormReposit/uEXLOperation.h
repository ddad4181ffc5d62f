#pragma once
// Unit uEXLOperation: arithmetic on cell references in A1 notation (column letters, the parts of a
// range, moving its rows, walking a rectangle) and two routines that shape rows of a sheet.

#include "excel/Workbook.h"

#include <cstdint>
#include <string>

// One cell: the column letters (upper case) and the row (from 1).
struct TCellRange {
    std::string column;
    int row = 0;
};

// A cell key of a lookup table.
struct TCellKey {
    int column = 0;
    int row = 0;
};

// The column number of 1 to 3 letters, any case, an optional leading "$"; reading stops at the first
// character that is not a letter ("AB12" gives 28). Assertion failures for an empty text and for a
// text that does not begin with a letter.
int ConvertStrColumn(const std::string& ARange);
// The letters of a column number ("A" to "XFD").
std::string ColumnToStr(int ACol);

// The leading upper-case letters as the column, the rest converted to the row (EConvertError when
// it is not a whole number).
TCellRange StrToCellRange(const std::string& ACell);
// The cell before ":" (EConvertError without ":"), and the cell after it (the whole text without ":").
TCellRange GetRangeFirstCell(const std::string& ARange);
TCellRange GetRangeLastCell(const std::string& ARange);
std::string CellRangeToStr(const TCellRange& ACell);
// The cell text with its row moved by Delta; a row below 1 becomes 1.
std::string ShiftCellRow(const TCellRange& ACell, int Delta);
std::string ShiftRangeLastRow(const std::string& ARange, int Delta);
std::string ShiftRangeFirstRow(const std::string& ARange, int Delta);
// The range with its last (first) cell's row replaced; any row is taken.
std::string SetRangeLastRow(const std::string& ARange, int ARow);
std::string SetRangeFirstRow(const std::string& ARange, int ARow);
int GetRangeRowCount(const std::string& ARange);
int GetRangeFirstRow(const std::string& ARange);
int GetRangeLastRow(const std::string& ARange);
int GetRangeFirstCol(const std::string& ARange);
int GetRangeLastCol(const std::string& ARange);
std::string GetRangeFirstColStr(const std::string& ARange);
std::string GetRangeLastColStr(const std::string& ARange);

// Row and column 0 mean "not given": both given, the key matches both; one given, that one; none,
// False.
bool CellKeyMatches(const TCellKey& AKey, uint8_t ARow, uint8_t AColumn);
// Steps through a rectangle row by row (column by column); False, with nothing changed, after its
// last cell.
bool NextCellByRows(int& AColumn, int& ARow, int AFirstColumn, int ALastColumn, int ALastRow);
bool NextCellByColumns(int& AColumn, int& ARow, int AFirstRow, int ALastColumn, int ALastRow);

// Sets the height of row ARow so that the wrapped text of cell ACol + ARow fits the width of its
// merge area (each column's width plus 2/3). The text is measured without writing to the sheet.
void AutoFitMergedRow(TWorksheet* ASheet, const std::string& ACol, const std::string& ARow);
// Spreads a cell text longer than 1024 characters over inserted rows below it, cutting after commas;
// AAddedRows grows by the rows inserted. With AFit every row gets AutoFitMergedRow.
void SplitCellTextToRows(TWorksheet* ASheet, const std::string& ACol, const std::string& ARow, int& AAddedRows,
                         bool AFit);
