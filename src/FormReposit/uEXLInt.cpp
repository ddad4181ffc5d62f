/*
 * Thin wrappers over spreadsheet calls, plus one routine that merges an array of lines into the
 * text a cell already shows.
 */
#include "FormReposit/uEXLInt.h"

#include "rtl/SysUtils.h"

void ClearCutCopyMode(TExcelApplication* Application) {
    Assert(Application != nullptr, "uEXLInt.ClearCutCopyMode: Application = nil");
    if (Application->CutCopyMode() != 0) Application->SetCutCopyMode(0);
}

void AutoFitEntireRow(TRange Range) { Range.EntireRow().AutoFit(); }

void DeleteEntireRow(TRange Range) { Range.EntireRow().Delete(); }

void DeleteEntireColumn(TRange Range) { Range.EntireColumn().Delete(); }

void SetRangeText(TRange Range, const Variant& Value) {
    if (!Value.IsArray()) {
        if (!Value.IsEmpty()) Range.SetValue(Value);
        return;
    }
    std::vector<std::string> present = SplitString(VarToStr(Range.Item(1, 1).Value()), '\n');
    std::string text;
    for (int i = Value.ArrayLowBound(); i <= Value.ArrayHighBound(); ++i) {
        // Lines count from the array's own lower bound, whatever it is. Over a present text of a,
        // b, c, the items x, empty, z give x, b, z; an array of two items drops the third line.
        size_t line = static_cast<size_t>(i - Value.ArrayLowBound());
        if (line > 0) text += '\n';
        const Variant& item = Value[i];
        if (item.IsEmpty()) {
            if (line < present.size()) text += present[line];
        } else {
            text += VarToStr(item);
        }
    }
    Range.SetValue(Variant(text));
}
