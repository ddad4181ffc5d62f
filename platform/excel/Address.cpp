/*
 * Converts between A1 address text and numeric rectangles, in both directions. Reading ends in
 * TryParseArea, which ParseArea and ParseAreas wrap to throw instead of returning false; it lets
 * ParseEnd classify each side of the colon and then builds an ordered rectangle. Writing goes from
 * RectAddress to CellAddress and ColumnLetters, which throw for a position outside the sheet. Both
 * directions hold to the sheet size in kMaxRows and kMaxColumns.
 */
#include "excel/Address.h"

#include <algorithm>

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// One end of an area: a cell, a column or a row. Kinds: 'c' cell, 'C' column, 'R' row.
struct TEnd {
    char Kind = 0;
    int Row = 0;
    int Col = 0;
};

// Reads an optional "$", letters, an optional "$" and digits, and succeeds only when the whole
// text is used up. The "$" signs are checked for their place and then dropped, since a rectangle
// has no absolute or relative sides. "$B$12" gives kind 'c', row 12, column 2. On failure out is
// left as it was.
bool ParseEnd(std::string_view s, TEnd& out) {
    size_t i = 0;
    if (i < s.size() && s[i] == '$') ++i;
    size_t letters = i;
    while (i < s.size() && IsLetter(s[i])) ++i;
    std::string_view colText = s.substr(letters, i - letters);
    bool dollarRow = false;
    if (i < s.size() && s[i] == '$') {
        dollarRow = true;
        ++i;
    }
    size_t digits = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    std::string_view rowText = s.substr(digits, i - digits);
    if (i != s.size()) return false;
    int col = 0;
    if (!colText.empty()) {
        col = ColumnNumber(colText);
        if (col == 0) return false;
    } else if (letters != 0) {
        return false;  // "$" without letters
    }
    int row = 0;
    if (!rowText.empty()) {
        // kMaxRows has seven digits, so a longer text is refused before row can overflow.
        if (rowText.size() > 7) return false;
        for (char c : rowText) row = row * 10 + (c - '0');
        if (!ValidRow(row)) return false;
    } else if (dollarRow) {
        return false;
    }
    if (col && row) {
        out = {'c', row, col};
    } else if (col) {
        out = {'C', 0, col};
    } else if (row) {
        if (letters != 0) return false;
        out = {'R', row, 0};
    } else {
        return false;
    }
    return true;
}

}  // namespace

TCellRect TCellRect::Span(const TCellRect& a, const TCellRect& b) {
    return {std::min(a.Top, b.Top), std::min(a.Left, b.Left), std::max(a.Bottom, b.Bottom),
            std::max(a.Right, b.Right)};
}

bool ValidRow(int row) { return row >= 1 && row <= kMaxRows; }
bool ValidColumn(int col) { return col >= 1 && col <= kMaxColumns; }

std::string ColumnLetters(int col) {
    if (!ValidColumn(col)) throw EExcelError("Column number " + std::to_string(col) + " is outside the sheet");
    std::string s;
    while (col > 0) {
        // Base 26 without a zero digit, hence the 1 taken off before each division: 28 gives
        // remainder 1, "B", then 1 gives "A", together "AB".
        int r = (col - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + r));
        col = (col - 1) / 26;
    }
    return s;
}

int ColumnNumber(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return 0;
    int n = 0;
    for (char c : letters) {
        if (!IsLetter(c)) return 0;
        // Clearing bit 0x20 makes a lower-case letter upper case. "XFD" runs 24, then 24 * 26 + 6
        // = 630, then 630 * 26 + 4 = 16384, the last column.
        n = n * 26 + ((c & ~0x20) - 'A' + 1);
    }
    return n <= kMaxColumns ? n : 0;
}

std::string CellAddress(int row, int col, bool absRow, bool absCol) {
    if (!ValidRow(row)) throw EExcelError("Row number " + std::to_string(row) + " is outside the sheet");
    std::string s;
    if (absCol) s += '$';
    s += ColumnLetters(col);
    if (absRow) s += '$';
    s += std::to_string(row);
    return s;
}

std::string RectAddress(const TCellRect& r, bool absolute) {
    const char* d = absolute ? "$" : "";
    // The whole sheet is both whole rows and whole columns, so neither short form is used and it
    // is written as "A1:XFD1048576".
    if (r.WholeColumns() && !(r.WholeRows())) {
        return d + ColumnLetters(r.Left) + ":" + d + ColumnLetters(r.Right);
    }
    if (r.WholeRows() && !r.WholeColumns()) {
        return d + std::to_string(r.Top) + ":" + d + std::to_string(r.Bottom);
    }
    std::string first = CellAddress(r.Top, r.Left, absolute, absolute);
    if (r.Top == r.Bottom && r.Left == r.Right) return first;
    return first + ":" + CellAddress(r.Bottom, r.Right, absolute, absolute);
}

bool TryParseArea(std::string_view text, TCellRect& out) {
    text = TrimBlanks(text);
    if (text.empty()) return false;
    size_t colon = text.find(':');
    TEnd a, b;
    if (colon == std::string_view::npos) {
        // Without a colon only a full cell will do; "A" or "5" alone is refused.
        if (!ParseEnd(text, a) || a.Kind != 'c') return false;
        out = TCellRect::Cell(a.Row, a.Col);
        return true;
    }
    if (!ParseEnd(TrimBlanks(text.substr(0, colon)), a)) return false;
    if (!ParseEnd(TrimBlanks(text.substr(colon + 1)), b)) return false;
    // Both sides must be of one kind, so "A1:B" is refused.
    if (a.Kind != b.Kind) return false;
    switch (a.Kind) {
        case 'c':
            out = TCellRect::Span(TCellRect::Cell(a.Row, a.Col), TCellRect::Cell(b.Row, b.Col));
            return true;
        case 'C':
            out = TCellRect::Columns(std::min(a.Col, b.Col), std::max(a.Col, b.Col));
            return true;
        case 'R':
            out = TCellRect::Rows(std::min(a.Row, b.Row), std::max(a.Row, b.Row));
            return true;
        default:
            return false;
    }
}

TCellRect ParseArea(std::string_view text) {
    TCellRect r;
    if (!TryParseArea(text, r)) throw EExcelError("Range: \"" + std::string(text) + "\" is not a valid address");
    return r;
}

std::vector<TCellRect> ParseAreas(std::string_view text) {
    std::vector<TCellRect> areas;
    size_t start = 0;
    while (true) {
        // An empty part, as after a trailing comma, is not an address, so the whole list is then
        // refused with its full text in the message.
        size_t sep = text.find_first_of(",;", start);
        std::string_view part = text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        TCellRect r;
        if (!TryParseArea(part, r)) {
            throw EExcelError("Range: \"" + std::string(text) + "\" is not a valid address");
        }
        areas.push_back(r);
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    return areas;
}
