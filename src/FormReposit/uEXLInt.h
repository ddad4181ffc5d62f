#pragma once
// Unit uEXLInt: small routines on the spreadsheet's objects (cut-copy mode, whole rows and columns,
// writing a value into a range).

#include "excel/Workbook.h"
#include "rtl/Variant.h"

// Sets the application's CutCopyMode to 0 when it is not 0.
void ClearCutCopyMode(TExcelApplication* Application);
// EntireRow.AutoFit of the range.
void AutoFitEntireRow(TRange Range);
// EntireRow.Delete of the range.
void DeleteEntireRow(TRange Range);
// EntireColumn.Delete of the range.
void DeleteEntireColumn(TRange Range);
// A value that is not an array goes to the range's Value unless it is empty (unassigned). An array is
// written as one text, its items joined by line feeds; an empty item takes the line at the same
// position of the cell's present text, or nothing when that text has no such line.
void SetRangeText(TRange Range, const Variant& Value);
