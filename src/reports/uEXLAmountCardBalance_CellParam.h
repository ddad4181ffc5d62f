#pragma once
// Unit uEXLAmountCardBalance_CellParam: the template cells of the footer line blocks of the card
// turnover report, by table. The base tables never change; a build asks for the service-line
// columns that its optional POS price and percent columns give, so no build leaves anything behind
// for the next one.

#include <array>

// One template cell; a column or a row of 0 means no cell.
struct TCellParam {
    int Col = 0;
    int Row = 0;
    // Matches the cell being served; a cell without column or row never matches.
    bool Matches(int ACol, int ARow) const { return Col != 0 && Row != 0 && Col == ACol && Row == ARow; }
};

inline constexpr int kCardBalanceLines = 16;
inline constexpr int kServiceLineCells = 5;
inline constexpr int kCurrencyLineCells = 12;

using TServiceLine = std::array<TCellParam, kServiceLineCells>;
using TCurrencyLine = std::array<TCellParam, kCurrencyLineCells>;
using TServiceLineTable = std::array<TServiceLine, kCardBalanceLines>;
using TCurrencyLineTable = std::array<TCurrencyLine, kCardBalanceLines>;
using TSchemeCells = std::array<TCellParam, 12>;

// A block of equally spaced lines inside a footer band.
struct TLineBlock {
    int FirstRow;
    int Step;
    int LastRow;
    // The first template row of line k.
    int LineRow(int k) const { return FirstRow + k * Step; }
};

inline constexpr TLineBlock CardServiceLines{18, 1, 33};
inline constexpr TLineBlock HolderCurrencyLines{44, 5, 122};
inline constexpr TLineBlock ClientServiceLines{126, 1, 141};
inline constexpr TLineBlock AllCardCurrencyLines{142, 5, 221};
inline constexpr TLineBlock ClientTotalLines{223, 4, 286};

// The card service header cell (E17), the rows of the scheme totals and the money columns of a
// detail row.
inline constexpr TCellParam CardServiceHeaderCell{5, 17};
inline constexpr std::array<int, 4> CardScheme1Rows{38, 39, 40, 41};
inline constexpr std::array<int, 2> CardScheme0Rows{35, 36};
inline constexpr int DetailMoneyFirstCol = 6;
inline constexpr int DetailMoneyLastCol = 16;

// The service lines of a block with the columns of the options: p = 1 when the POS price column
// is kept, c = 1 when the percent column is kept (0, 0: L, M, O, P, Q).
TServiceLineTable CardServiceLineCells(int P, int C);
TServiceLineTable ClientServiceLineCells(int P, int C);

const TCurrencyLineTable& HolderCurrencyCells();
const TCurrencyLineTable& AllCardCurrencyCells();
const TCurrencyLineTable& ClientTotalCurrencyCells();
const TSchemeCells& CardScheme1Cells();
const TSchemeCells& CardScheme0Cells();
