#pragma once
// The workbook written through libxlsxwriter: the reference that the writer the workbook saves
// through (excel/XlsxWriter.h) is checked against, in the tests and the benches. The program itself
// does not link it.

#include <string>

class TWorkbook;

// Writes the workbook as WriteXlsxWorkbook does; returns the path written.
std::string WriteXlsxWorkbookLxw(const TWorkbook& book, const std::string& path);
