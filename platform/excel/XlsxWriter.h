#pragma once
// The xlsx (Office Open XML) writer of the workbook model: WriteXlsxWorkbook (the one the workbook
// saves through) writes from the model itself (excel/XlsxDirectWriter.h); excel/XlsxLibraryWriter.h
// writes the same through libxlsxwriter and stays as the reference the other is checked against.
//
// Everything the model holds is written, sheet by sheet and row by row: values, formulas in A1 form
// with their computed results (a formula the evaluator cannot compute is written without a result,
// so that the reading application computes it), styles, merges, column widths and hidden columns,
// row heights and hidden rows, manual page breaks, page setup, frozen panes and the selection.
//
// The file is built under a temporary name in the target's folder and renamed onto the target only
// when complete, so a failed write leaves neither a partial file nor a changed target.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class TWorkbook;
class TWorksheet;
struct TColumnData;
struct TCellStyle;

// The name a workbook is written under: ".xlsx" stays, ".xls" and ".xlsm" become ".xlsx" (the
// files carry no macros); any other extension raises EExcelError.
std::string XlsxTargetPath(const std::string& path);

// Writes the workbook; returns the path written (see XlsxTargetPath).
std::string WriteXlsxWorkbook(const TWorkbook& book, const std::string& path);

// Checks the target (see XlsxTargetPath; its folder exists, no folder has its name), runs `write`
// with a new temporary file beside it and the target, and renames the file onto the target when
// `write` returns. On an exception the temporary is removed, the target stays untouched and the
// exception goes on.
std::string WriteThroughTemporary(const TWorkbook& book, const std::string& path,
                                  const std::function<void(const std::string& temp, const std::string& target)>& write);

// Calls `run` with the first and last column and the record of each run of alike column records
// (width, hidden, style) of the sheet's columns.
void ForEachColumnRun(const TWorksheet& ws, const std::function<void(int first, int last, const TColumnData& column)>& run);

// The most characters a page header or footer may hold.
inline constexpr size_t kMaxHeaderFooterChars = 255;
// The most manual page breaks a sheet may hold, and characters (UTF-16 units) a cell's text.
inline constexpr int kMaxPageBreaks = 1023;
inline constexpr size_t kMaxCellText = 32767;
// Why a page header or footer text cannot be written, to follow the name of the place ("" when it
// can): a picture code (pictures are not written), or more than kMaxHeaderFooterChars characters.
std::string HeaderFooterProblem(const std::string& text);
// Whether a style is the file's default one (Calibri 11 and nothing else), which cells need not name.
bool IsXlsxDefaultStyle(const TCellStyle& s);
// Whether a text is one of the spreadsheet's error values ("#DIV/0!", "#N/A", ...).
bool IsXlsxErrorLiteral(std::string_view s);

// A page header or footer text as the file stores it: a text without a section code (&L, &C,
// &R) is centred ("&P / &N" becomes "&C&P / &N"), since readers other than Excel drop such text.
std::string HeaderFooterWithSection(const std::string& text);
