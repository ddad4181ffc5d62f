#pragma once
// Cell styles: number format, font, interior, borders and alignment, interned in a table per
// workbook so that a cell holds only a style index.

#include "excel/ExcelConst.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Colours are BGR integers as the automation interface gives them (255 = red); -1 is automatic.
inline constexpr int kAutomaticColor = -1;
int RgbToBgr(int rgb);
int BgrToRgb(int bgr);
// The default palette of 56 colours (index 1..56, BGR); -1 outside.
int PaletteColor(int colorIndex);
// The palette index of a colour, 0 when it is not in the palette.
int PaletteIndex(int bgr);

struct TBorderLine {
    int LineStyle = xlLineStyleNone;
    int Weight = xlThin;
    int Color = kAutomaticColor;
    bool Visible() const { return LineStyle != xlLineStyleNone; }
    friend bool operator==(const TBorderLine&, const TBorderLine&) = default;
};

struct TFontStyle {
    std::string Name = "Arial";
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Strikethrough = false;
    int Underline = xlUnderlineStyleNone;
    int Color = kAutomaticColor;
    friend bool operator==(const TFontStyle&, const TFontStyle&) = default;
};

// Border slots of a style, indexed by edge - xlEdgeLeft.
enum TBorderSlot { bsLeft = 0, bsTop = 1, bsBottom = 2, bsRight = 3 };

struct TCellStyle {
    std::string NumberFormat = "General";
    TFontStyle Font;
    int Pattern = xlPatternNone;
    int InteriorColor = kAutomaticColor;
    int PatternColor = kAutomaticColor;
    TBorderLine Borders[4];
    int HorizontalAlignment = xlGeneral;
    int VerticalAlignment = xlBottom;
    bool WrapText = false;
    bool ShrinkToFit = false;
    int Indent = 0;
    int Orientation = 0;  // text rotation in degrees
    bool Locked = true;

    friend bool operator==(const TCellStyle& a, const TCellStyle& b);
};

struct TCellStyleHash {
    size_t operator()(const TCellStyle& s) const;
};

// Styles of a workbook. Index 0 is the workbook's default style ("Normal"); entries never change,
// so an index stays valid for the life of the table.
class TStyleTable {
public:
    explicit TStyleTable(const TCellStyle& defaultStyle = TCellStyle());
    int Intern(const TCellStyle& style);
    const TCellStyle& Get(int index) const { return FStyles[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(FStyles.size()); }
    const TCellStyle& Default() const { return FStyles[0]; }

private:
    std::vector<TCellStyle> FStyles;
    std::unordered_map<TCellStyle, int, TCellStyleHash> FIndex;
};

// Unit conversions shared by the template reader and the xlsx writer: the maximum digit width is
// 7 px with 5 px padding, so 13.57 characters are 100 px or 75 pt.
double PointsToColumnWidth(double points);
double ColumnWidthToPoints(double chars);
inline constexpr double kDefaultColumnWidth = 8.43;
inline constexpr double kDefaultRowHeight = 12.75;
