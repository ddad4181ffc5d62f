#pragma once
// Unit uEXLMyCellsParser: template cells that mix fixed text with references to data-set fields,
// written as the marker, the data set's component name, "." and the field name ("#DS.AMOUNT",
// "Total: #DS.SUM rub"). A range is scanned once; afterwards every cell gives its value from the
// records the data sets stand on at that moment.

#include "excel/Workbook.h"
#include "rtl/Variant.h"
#include "vcl/Classes.h"
#include "vcl/DB.h"

#include <cstddef>
#include <string>
#include <vector>

class TMyCellsParser;

// One template cell.
class TMyCellsParserItem : public TCollectionItem {
    VCL_CLASS(TMyCellsParserItem)
    // Joining a parser, the item takes the parser's marker.
    explicit TMyCellsParserItem(TCollection* ACollection);
    ~TMyCellsParserItem() override;

    // The cell's sheet column and row; -1 until a scan sets them.
    int Col = -1;
    int Row = -1;
    char Marker = '#';
    // The data sets named in references are looked up among this component's components (not owned).
    TComponent* Owner = nullptr;
    // The referenced fields in order of appearance (not owned; their data sets must outlive the item).
    std::vector<TField*> Fields;
    // Parallel to Fields: the 1-based position (in characters) of the "~" standing for each reference.
    std::vector<int> Positions;
    // The text with every reference replaced by "~", without the blanks around it; empty when the
    // text holds no reference.
    std::string WorkText;
    // The text before parsing.
    std::string Text;
    int TrailingBlanks = 0;
    int LeadingBlanks = 0;

    void SetText(const std::string& AText);
    // Parses AText into WorkText, Fields and Positions. A reference to a data set or a field that
    // does not exist, or one made without Owner, fails an assertion naming it.
    void PrepareWorkText(const std::string& AText);
    // The cell's value from the current records: unassigned when the cell holds no reference; the
    // field's own value (a number stays a number) when the cell is one reference; a text otherwise,
    // with the blanks around it put back.
    Variant GetValue() const;
    // Digits, Latin letters and "_".
    static bool IsIdentChar(char Ch);

private:
    // Byte offsets of the "~" of each reference in WorkText.
    std::vector<size_t> FOffsets;
};

// The cells of a range, one item per cell.
class TMyCellsParser : public TCollection {
    VCL_CLASS(TMyCellsParser)
    TMyCellsParser();

    char Marker = '#';

    TMyCellsParserItem* Items(int Index) const;
    TMyCellsParserItem* AddItem(TComponent* AOwner, const std::string& AText);
    // One item per cell of the range, row by row, with the cell's sheet row and column.
    void ScanRange(TComponent* AOwner, const TRange& ARange);
    // The same; besides, Col1 (Col2) becomes the sheet column of the first cell whose text equals
    // Label1 (Label2) without regard to case, when it is still 0.
    void ScanRangeEx(TComponent* AOwner, const TRange& ARange, const std::string& Label1, const std::string& Label2,
                     int& Col1, int& Col2);

private:
    void Scan(TComponent* AOwner, const TRange& ARange, const std::string* Label1, const std::string* Label2,
              int* Col1, int* Col2);
};
