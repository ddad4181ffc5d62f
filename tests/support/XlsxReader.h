#pragma once
// A small reader of xlsx files for tests, written apart from the workbook writer (libzip + pugixml):
// sheets, cells with their types, values and formulas, number formats, fonts, fills, borders,
// alignment, merges, column widths, row heights, hidden rows and columns, page breaks and setup.

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct TXlsxCell {
    std::string Type;     // "n", "s" (shared string, resolved), "str", "b", "e", "inlineStr", "" (blank)
    std::string Value;    // the text of the value: a number's digits, a string, "1"/"0"
    std::string Formula;  // without the leading "="; empty when none
    bool HasValue = false;
    int Style = 0;
    double Number() const { return std::stod(Value); }
};

struct TXlsxFont {
    std::string Name;
    double Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Strike = false;
    std::string Underline;  // "", "single", "double" ...
    std::string Color;      // "FFRRGGBB" or ""
};

struct TXlsxBorderSide {
    std::string Style;  // "", "thin", "medium" ...
    std::string Color;
};

struct TXlsxFormat {
    int NumFmtId = 0;
    std::string NumberFormat;  // the code, or "General" / the built-in id as "#14"
    TXlsxFont Font;
    std::string FillPattern;   // "", "solid" ...
    std::string FillColor;     // fgColor rgb of the fill
    TXlsxBorderSide Left, Right, Top, Bottom;
    std::string Horizontal, Vertical;
    bool Wrap = false;
};

struct TXlsxColumn {
    int Min = 0, Max = 0;
    double Width = 0;
    bool Hidden = false;
    int Style = 0;
};

struct TXlsxRow {
    double Height = 0;
    bool CustomHeight = false;
    bool Hidden = false;
};

struct TXlsxSheet {
    std::string Name;
    std::map<std::pair<int, int>, TXlsxCell> Cells;  // (row, column), 1-based
    std::vector<std::string> Merges;                 // "A1:B2"
    std::vector<TXlsxColumn> Columns;
    std::map<int, TXlsxRow> Rows;
    double DefaultRowHeight = 0;
    std::vector<int> RowBreaks;  // brk ids: a break after that row (1-based)
    std::string Orientation;
    int PaperSize = 0;
    bool FitToPage = false;
    int FitToWidth = 1, FitToHeight = 1;
    int Scale = 100;
    double LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    std::string Header, Footer;
    std::string PrintTitles;  // the rows repeated on every page, "$1:$2" (without the sheet name)
    std::string ActiveCell;
    std::string FrozenTopLeft;  // topLeftCell of a frozen pane
    bool PrintGridLines = false;

    const TXlsxCell* Cell(const std::string& a1) const;
    const TXlsxCell* Cell(int row, int col) const;
    // The width of a column (0 when no record names it) and whether it is hidden.
    double ColumnWidth(int col) const;
    bool ColumnHidden(int col) const;
};

class TXlsxFile {
public:
    // Reads the whole file; std::runtime_error when it is not a readable xlsx file.
    explicit TXlsxFile(const std::string& path);

    std::vector<std::string> SheetNames() const;
    const TXlsxSheet& Sheet(const std::string& name) const;
    const TXlsxSheet& Sheet(size_t index) const { return FSheets.at(index); }
    size_t SheetCount() const { return FSheets.size(); }
    const TXlsxFormat& Format(int style) const { return FFormats.at(static_cast<size_t>(style)); }
    const TXlsxFormat& Format(const TXlsxCell& c) const { return Format(c.Style); }

    static std::pair<int, int> ParseCell(const std::string& a1);  // (row, col)

private:
    std::vector<TXlsxSheet> FSheets;
    std::vector<TXlsxFormat> FFormats;
};
