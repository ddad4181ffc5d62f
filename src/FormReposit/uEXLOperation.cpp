/*
 * Computes with cell references as text and fits or splits long texts on a sheet. The reference
 * helpers cut a range at its colon, change one cell and join the halves again, leaving the other
 * half as it was written. SplitCellTextToRows builds on them: it cuts a text into pieces, inserts
 * a row for each further piece, and hands every row to AutoFitMergedRow when fitting is asked for.
 * Rows and columns count from 1 throughout.
 */
#include "FormReposit/uEXLOperation.h"

#include "exlreport/EXLReport.h"
#include "excel/NumberFormat.h"
#include "rtl/SysUtils.h"

namespace {

constexpr size_t kMaxRangePart = 100;
constexpr size_t kPieceLength = 1024;

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

std::string BeforeColon(const std::string& s) {
    size_t p = s.find(':');
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string AfterColon(const std::string& s) {
    size_t p = s.find(':');
    return p == std::string::npos ? std::string() : s.substr(p + 1, kMaxRangePart);
}

std::string Letters(const TCellRange& c) { return c.column; }

}  // namespace

int ConvertStrColumn(const std::string& ARange) {
    Assert(!ARange.empty(), "ConvertStrColumn: ARange='");
    std::string s = ARange;
    if (s[0] == '$') s.erase(0, 1);
    s = UpperCase(s);
    Assert(!s.empty() && IsUpperLetter(s[0]), "ConvertStrColumn: (Length(S) = 0) or not (S[1] in ['A'..'Z'])");
    int n = s[0] - 'A' + 1;
    if (s.size() > 1 && IsUpperLetter(s[1])) {
        // Letters are digits of a base 26 number in which A is 1 and there is no zero: "XFD" gives
        // 24, then 24 * 26 + 6 = 630, then 630 * 26 + 4 = 16384.
        n = n * 26 + (s[1] - 'A' + 1);
        if (s.size() > 2 && IsUpperLetter(s[2])) n = n * 26 + (s[2] - 'A' + 1);
    }
    return n;
}

std::string ColumnToStr(int ACol) {
    // Two letters cover 1..702; the sheet's further columns take three, as the sheet names them.
    Assert(ACol >= 1 && ACol <= kMaxColumns,
           "ColumnToStr: ACol=" + std::to_string(ACol) + " lies outside 1.." + std::to_string(kMaxColumns));
    return ColumnLetters(ACol);
}

TCellRange StrToCellRange(const std::string& ACell) {
    size_t i = 0;
    while (i < ACell.size() && IsUpperLetter(ACell[i])) ++i;
    TCellRange c;
    // Lower-case letters do not count as column letters here, unlike in ConvertStrColumn: "a5"
    // leaves the column empty and the conversion of the row fails.
    c.column = ACell.substr(0, i);
    c.row = StrToInt(ACell.substr(i));
    return c;
}

TCellRange GetRangeFirstCell(const std::string& ARange) { return StrToCellRange(BeforeColon(ARange)); }

TCellRange GetRangeLastCell(const std::string& ARange) {
    size_t p = ARange.find(':');
    return StrToCellRange(p == std::string::npos ? ARange : ARange.substr(p + 1, kMaxRangePart));
}

std::string CellRangeToStr(const TCellRange& ACell) { return ACell.column + IntToStr(ACell.row); }

std::string ShiftCellRow(const TCellRange& ACell, int Delta) {
    TCellRange c = ACell;
    c.row += Delta;
    if (c.row < 1) c.row = 1;
    return CellRangeToStr(c);
}

std::string ShiftRangeLastRow(const std::string& ARange, int Delta) {
    // "A1:C5" with Delta 2 becomes "A1:C7". The first cell is copied as text, so ARange needs its
    // colon; nothing checks that the last row stays below the first.
    return BeforeColon(ARange) + ":" + ShiftCellRow(GetRangeLastCell(ARange), Delta);
}

std::string ShiftRangeFirstRow(const std::string& ARange, int Delta) {
    return ShiftCellRow(GetRangeFirstCell(ARange), Delta) + ":" + AfterColon(ARange);
}

std::string SetRangeLastRow(const std::string& ARange, int ARow) {
    return BeforeColon(ARange) + ":" + Letters(GetRangeLastCell(ARange)) + IntToStr(ARow);
}

std::string SetRangeFirstRow(const std::string& ARange, int ARow) {
    return Letters(GetRangeFirstCell(ARange)) + IntToStr(ARow) + ":" + AfterColon(ARange);
}

int GetRangeFirstRow(const std::string& ARange) { return EXLReportGetRangeRow(EXLReportGetRangeFirst(ARange)); }
int GetRangeLastRow(const std::string& ARange) { return EXLReportGetRangeRow(EXLReportGetRangeLast(ARange)); }
// Both end rows count: "A3:B7" has 7 - 3 + 1 = 5 rows.
int GetRangeRowCount(const std::string& ARange) { return GetRangeLastRow(ARange) - GetRangeFirstRow(ARange) + 1; }
int GetRangeFirstCol(const std::string& ARange) { return EXLReportGetRangeColumn(EXLReportGetRangeFirst(ARange)); }
int GetRangeLastCol(const std::string& ARange) { return EXLReportGetRangeColumn(EXLReportGetRangeLast(ARange)); }
std::string GetRangeFirstColStr(const std::string& ARange) { return ColumnToStr(GetRangeFirstCol(ARange)); }
std::string GetRangeLastColStr(const std::string& ARange) { return ColumnToStr(GetRangeLastCol(ARange)); }

bool CellKeyMatches(const TCellKey& AKey, uint8_t ARow, uint8_t AColumn) {
    // This case has to come first: the tests below would accept a key on its column alone although
    // a row was given too.
    if (ARow != 0 && AColumn != 0) return AKey.column == AColumn && AKey.row == ARow;
    if (AColumn != 0) return AKey.column == AColumn;
    if (ARow != 0) return AKey.row == ARow;
    return false;
}

bool NextCellByRows(int& AColumn, int& ARow, int AFirstColumn, int ALastColumn, int ALastRow) {
    // The ends are tested for equality, so the walk must start inside the rectangle; a column
    // already past ALastColumn would just keep growing. With columns 2 to 4 and last row 6, (4, 5)
    // steps to (2, 6), and (4, 6) ends the walk.
    if (AColumn == ALastColumn) {
        if (ARow == ALastRow) return false;
        AColumn = AFirstColumn;
        ++ARow;
        return true;
    }
    ++AColumn;
    return true;
}

bool NextCellByColumns(int& AColumn, int& ARow, int AFirstRow, int ALastColumn, int ALastRow) {
    if (ARow == ALastRow) {
        if (AColumn == ALastColumn) return false;
        ++AColumn;
        ARow = AFirstRow;
        return true;
    }
    ++ARow;
    return true;
}

void AutoFitMergedRow(TWorksheet* ASheet, const std::string& ACol, const std::string& ARow) {
    Assert(ASheet != nullptr, "uEXLOperation.AutoFitMergedRow: ASheet = nil");
    TRange cell = ASheet->Range(ACol + ARow);
    TRange area = cell.MergeArea();
    double width = 0;
    int columns = area.Columns().Count();
    // Excel's own row AutoFit ignores merged cells, so the width is added up here. Three merged
    // columns of width 10 give 3 * (10 + 2/3) = 32.
    for (int i = 1; i <= columns; ++i) width += area.Item(1, i).ColumnWidth() + 2.0 / 3.0;
    // Measured as the scratch cell of the same row would be fitted: the cell's text in its font,
    // wrapped to that width, together with the row's other cells.
    TFontStyle font;
    TFont f = cell.Font();
    font.Name = f.Name();
    font.Size = f.Size();
    font.Italic = f.Italic();
    font.Bold = f.Bold();
    std::string text = cell.Text();
    double defaultSize = ASheet->Workbook()->Styles().Default().Font.Size;
    int row = cell.Row();
    if (ASheet->RowHidden(row)) return;  // a hidden row stays hidden
    // The row's fitted height is the lower limit, so a short text in this cell does not clip its
    // neighbours. A negative result is replaced by the standard height, and 409.5 caps whatever
    // the text needs.
    double height = ASheet->FittedRowHeight(row);
    if (!text.empty()) height = std::max(height, TWorksheet::TextHeight(text, font, width, true, defaultSize));
    if (height < 0) height = ASheet->StandardHeight();
    cell.SetRowHeight(std::min(409.5, height));
}

void SplitCellTextToRows(TWorksheet* ASheet, const std::string& ACol, const std::string& ARow, int& AAddedRows,
                         bool AFit) {
    Assert(ASheet != nullptr, "uEXLOperation.SplitCellTextToRows: ASheet = nil");
    TRange cell = ASheet->Range(ACol + ARow);
    std::string text;
    try {
        text = VarToStr(cell.Value());
    } catch (const Exception&) {
        // A value that cannot be read as text counts as empty, so the cell is at most fitted, not
        // split.
        text.clear();
    }
    // Lengths are counted in code points; cutting the UTF-8 bytes could split a Cyrillic letter in
    // two.
    std::u32string chars = Utf8ToUtf32(text);
    if (chars.size() <= kPieceLength) {
        if (AFit) AutoFitMergedRow(ASheet, ACol, ARow);
        return;
    }
    int row = StrToInt(ARow);
    int firstCol = ConvertStrColumn(ACol);
    int lastCol = cell.MergeCells() ? firstCol + cell.MergeArea().Columns().Count() - 1 : firstCol;
    std::vector<std::u32string> pieces;
    size_t start = 0;
    while (chars.size() - start > kPieceLength) {
        std::u32string piece = chars.substr(start, kPieceLength);
        // A piece ends after its last comma, or at the full 1024 characters when it has none, so
        // it is at least one character long and the loop advances. For 2500 characters with a
        // single comma as the 1000th, the pieces hold 1000, 1024 and 476, and two rows are added.
        size_t comma = piece.rfind(U',');
        if (comma != std::u32string::npos) piece.resize(comma + 1);
        pieces.push_back(piece);
        start += piece.size();
    }
    pieces.push_back(chars.substr(start));
    std::string colText = ColumnToStr(firstCol);
    std::string lastText = ColumnToStr(lastCol);
    for (size_t k = 1; k < pieces.size(); ++k) {
        // Every insertion happens directly below the original row and pushes the earlier inserted
        // rows down. The texts are therefore written in a second loop, once the rows have their
        // final positions.
        ASheet->Range(colText + IntToStr(row + 1)).EntireRow().Insert(xlShiftDown);
        // The new row gets the same merged columns as the original cell, so that its piece is
        // wrapped to the same width.
        if (lastCol != firstCol) {
            ASheet->Range(colText + IntToStr(row + 1), lastText + IntToStr(row + 1)).SetMergeCells(true);
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        int r = row + static_cast<int>(i);
        ASheet->Range(colText + IntToStr(r)).SetValue(Variant(Utf32ToUtf8(pieces[i])));
        if (AFit) AutoFitMergedRow(ASheet, colText, IntToStr(r));
    }
    if (pieces.size() > 1) AAddedRows += static_cast<int>(pieces.size()) - 1;
}
