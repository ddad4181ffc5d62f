#pragma once
// The xlsx writer that writes the package straight from the workbook model: each sheet's XML is
// written from the rows as they stand and deflated, a small part whole with libdeflate, a large
// sheet in pieces on several threads that go into its raw entry of the zip container (minizip) as
// each is done, so no second copy of the cells or of the sheet is ever made.
//
// It writes what the libxlsxwriter writer writes, with the same checks and messages: values,
// formulas with the results the model computes, styles, merges (every cell of a merged range
// carries the range's style, so borders show across it), sizes, page breaks, page setup, print
// titles, frozen panes and the selection. The file is built under a temporary name beside the
// target and renamed onto it only when complete.

#include <string>

class TWorkbook;

// Writes the workbook; returns the path written (see XlsxTargetPath). EExcelError on failure,
// with the target untouched.
std::string WriteXlsxWorkbookDirect(const TWorkbook& book, const std::string& path);

// The deflate level of the parts (the level of the libxlsxwriter writer, whose files are the
// largest these may be).
inline constexpr int kXlsxDeflateLevel = 6;
