/*
 * Turns colours, cell styles and column widths into the forms the rest of the code stores and
 * compares. Colours pass between RGB and BGR by swapping two bytes, and palette lookups work on
 * the BGR form. A style table keeps one copy of each distinct style: the hash finds a candidate,
 * equality confirms it, and a style not seen before is appended, so an index handed out earlier
 * keeps its meaning.
 */
#include "excel/Style.h"

#include <cmath>
#include <functional>

namespace {

// RGB values of the default palette, index 1..56.
constexpr int kPaletteRgb[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Folds v into the running hash. The shifts make the result depend on the order of the calls, so
// equal numbers in different fields do not cancel out.
void Mix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

}  // namespace

// Swaps the red and blue bytes and leaves green in place: 0xFF0000 becomes 0x0000FF, which is 255.
// Negative values pass through, so kAutomaticColor survives the conversion.
int RgbToBgr(int rgb) {
    if (rgb < 0) return rgb;
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The byte swap is its own inverse, so one function serves both directions.
int BgrToRgb(int bgr) { return RgbToBgr(bgr); }

int PaletteColor(int colorIndex) {
    if (colorIndex < 1 || colorIndex > 56) return -1;
    return RgbToBgr(kPaletteRgb[colorIndex - 1]);
}

// The first match wins, which matters because the palette repeats colours: blue stands at 5 and at
// 32, and 5 is returned. An automatic colour (-1) matches nothing and gives 0.
int PaletteIndex(int bgr) {
    for (int i = 0; i < 56; ++i) {
        if (RgbToBgr(kPaletteRgb[i]) == bgr) return i + 1;
    }
    return 0;
}

// Intern merges styles that compare equal, so a field added to TCellStyle must be compared here,
// or two styles that differ only in it would share an index.
bool operator==(const TCellStyle& a, const TCellStyle& b) {
    if (!(a.NumberFormat == b.NumberFormat && a.Font == b.Font && a.Pattern == b.Pattern &&
          a.InteriorColor == b.InteriorColor && a.PatternColor == b.PatternColor &&
          a.HorizontalAlignment == b.HorizontalAlignment && a.VerticalAlignment == b.VerticalAlignment &&
          a.WrapText == b.WrapText && a.ShrinkToFit == b.ShrinkToFit && a.Indent == b.Indent &&
          a.Orientation == b.Orientation && a.Locked == b.Locked)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!(a.Borders[i] == b.Borders[i])) return false;
    }
    return true;
}

// May mix in only fields that operator== compares; otherwise equal styles could hash differently
// and be stored twice.
size_t TCellStyleHash::operator()(const TCellStyle& s) const {
    size_t h = std::hash<std::string>()(s.NumberFormat);
    Mix(h, std::hash<std::string>()(s.Font.Name));
    Mix(h, std::hash<double>()(s.Font.Size));
    // The six flags take one bit each, so they go in with a single Mix.
    Mix(h, static_cast<size_t>(s.Font.Bold) | (static_cast<size_t>(s.Font.Italic) << 1) |
               (static_cast<size_t>(s.Font.Strikethrough) << 2) | (static_cast<size_t>(s.WrapText) << 3) |
               (static_cast<size_t>(s.ShrinkToFit) << 4) | (static_cast<size_t>(s.Locked) << 5));
    Mix(h, static_cast<size_t>(s.Font.Underline));
    Mix(h, static_cast<size_t>(s.Font.Color));
    Mix(h, static_cast<size_t>(s.Pattern));
    Mix(h, static_cast<size_t>(s.InteriorColor));
    Mix(h, static_cast<size_t>(s.PatternColor));
    for (const auto& b : s.Borders) {
        Mix(h, static_cast<size_t>(b.LineStyle));
        Mix(h, static_cast<size_t>(b.Weight));
        Mix(h, static_cast<size_t>(b.Color));
    }
    Mix(h, static_cast<size_t>(s.HorizontalAlignment));
    Mix(h, static_cast<size_t>(s.VerticalAlignment));
    Mix(h, static_cast<size_t>(s.Indent));
    Mix(h, static_cast<size_t>(s.Orientation));
    return h;
}

TStyleTable::TStyleTable(const TCellStyle& defaultStyle) {
    FStyles.push_back(defaultStyle);
    FIndex.emplace(defaultStyle, 0);
}

// May reallocate FStyles, so a reference obtained from Get or Default must not be used after a
// call that adds a style; copy the style first. Indexes stay valid.
int TStyleTable::Intern(const TCellStyle& style) {
    auto it = FIndex.find(style);
    if (it != FIndex.end()) return it->second;
    int index = static_cast<int>(FStyles.size());
    FStyles.push_back(style);
    FIndex.emplace(style, index);
    return index;
}

// One character is 12 px and each further one 7 px, so both formulas give 1 at 12 px. 48 pt is 64
// px, (64 - 5) / 7 = 8.4286, rounded to 8.43.
double PointsToColumnWidth(double points) {
    if (points <= 0) return 0;
    double px = points / 0.75;
    double chars = px < 12 ? px / 12.0 : (px - 5.0) / 7.0;
    return std::floor(chars * 100.0 + 0.5) / 100.0;
}

// Rounding to whole pixels undoes the two-decimal rounding of PointsToColumnWidth: 8.43 gives
// 64.01 px, then 64 px and 48 pt again.
double ColumnWidthToPoints(double chars) {
    if (chars <= 0) return 0;
    double px = chars < 1 ? chars * 12.0 : chars * 7.0 + 5.0;
    return std::floor(px + 0.5) * 0.75;
}
