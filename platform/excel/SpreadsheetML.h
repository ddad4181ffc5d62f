#pragma once
// Reader of SpreadsheetML 2003 workbooks (the "XML Spreadsheet" format that Excel and LibreOffice
// open and save), the format of the report templates whatever their file extension.
//
// Read: styles with ss:Parent inheritance (alignment, borders, font, interior, number format,
// protection), worksheets, table defaults, columns (index, span, width, hidden, style), rows (index,
// span, height, hidden, style), cells (index, merges, style, R1C1 formulas, String / Number /
// DateTime / Boolean / Error data, rich data reduced to its text), worksheet options (orientation,
// centring, margins, header and footer, fit to page, paper, scale, gridlines, frozen panes) and
// horizontal page breaks (RowBreak Row N, 0-based as Excel writes it, is a break before sheet row
// N + 1). Everything else is ignored. A template is data: nothing in it runs.
//
// A file that is missing, not a regular file, not well-formed XML, not SpreadsheetML or holding
// impossible values raises EExcelError naming the file and the place.

#include "excel/Workbook.h"

#include <memory>
#include <string>
#include <string_view>

void ReadSpreadsheetML(const std::string& path, TWorkbook& book);
// The same from a text in memory; `source` names it in messages.
void ReadSpreadsheetMLText(std::string_view xml, const std::string& source, TWorkbook& book);
// Only the sheet named `sheet` (compared as sheet names are; the book stays empty when there is
// none) and the styles it uses. The whole text must still be well-formed SpreadsheetML with valid,
// unique sheet names; the other sheets' contents are not checked.
void ReadSpreadsheetMLSheet(std::string_view xml, const std::string& source, std::string_view sheet, TWorkbook& book);

// A template workbook read once per process and kept while its file is unchanged (same canonical
// path, size and modification time). The workbook is shared and must not be changed; copy the
// sheets you need (TExcelApplication::AddWorkbookCopy).
std::shared_ptr<const TWorkbook> LoadTemplateWorkbook(const std::string& path);
// The same for one sheet of the template (ReadSpreadsheetMLSheet), each sheet read once: what a
// report needs from a template of many sheets.
std::shared_ptr<const TWorkbook> LoadTemplateSheet(const std::string& path, const std::string& sheet);
// Forgets every cached template (tests).
void ClearTemplateCache();
