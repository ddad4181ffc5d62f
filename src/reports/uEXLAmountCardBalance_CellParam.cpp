/*
 * Works out which template cell each value of a footer line belongs to. The first row and step of
 * a block give the start row of each of its 16 lines, and the cells are placed relative to that
 * row. Service tables depend on the optional columns, so they are built anew on each call and
 * returned by value. Currency and scheme tables are fixed, built on first use and shared by
 * reference.
 */
#include "reports/uEXLAmountCardBalance_CellParam.h"

#include "FormReposit/uEXLOperation.h"

namespace {

TCellParam Cell(const char* Col, int Row) { return TCellParam{ConvertStrColumn(Col), Row}; }

// P and C are column offsets of 0 or 1. With both 1, the last three cells move from O, P, Q to P,
// Q, S.
TServiceLineTable ServiceLines(const TLineBlock& Block, int P, int C) {
    TServiceLineTable t{};
    for (int k = 0; k < kCardBalanceLines; ++k) {
        const int b = Block.LineRow(k);
        const int o = ConvertStrColumn("O");
        t[k] = {Cell("L", b), Cell("M", b), TCellParam{o + P, b}, TCellParam{o + 1 + P, b},
                TCellParam{o + 2 + P + C, b}};
    }
    return t;
}

// Holder and all-card lines: the name in F(b), P1 to P3 in G, P4 to P6 in K, P7 to P9 in M (rows
// b+1 to b+3), P10 and P11 in Q(b+1), Q(b+2).
TCurrencyLineTable CardCurrencyLines(const TLineBlock& Block) {
    TCurrencyLineTable t{};
    for (int k = 0; k < kCardBalanceLines; ++k) {
        const int b = Block.LineRow(k);
        t[k] = {Cell("F", b),     Cell("G", b + 1), Cell("G", b + 2), Cell("G", b + 3),
                Cell("K", b + 1), Cell("K", b + 2), Cell("K", b + 3), Cell("M", b + 1),
                Cell("M", b + 2), Cell("M", b + 3), Cell("Q", b + 1), Cell("Q", b + 2)};
    }
    return t;
}

// Entries follow position numbers, not sheet order: position 7 is in K(b+1), between positions 3
// and 4. Empty entries at 8 and 9 keep 10 and 11 at the same indexes as in the other currency
// tables.
TCurrencyLineTable MakeClientTotalLines() {
    TCurrencyLineTable t{};
    for (int k = 0; k < kCardBalanceLines; ++k) {
        const int b = ClientTotalLines.LineRow(k);
        t[k] = {Cell("F", b),     Cell("G", b + 1), Cell("G", b + 2), Cell("K", b),
                Cell("K", b + 2), Cell("M", b + 1), Cell("M", b + 2), Cell("K", b + 1),
                TCellParam{},     TCellParam{},     Cell("Q", b + 1), Cell("Q", b + 2)};
    }
    return t;
}

}  // namespace

TServiceLineTable CardServiceLineCells(int P, int C) { return ServiceLines(CardServiceLines, P, C); }
TServiceLineTable ClientServiceLineCells(int P, int C) { return ServiceLines(ClientServiceLines, P, C); }

const TCurrencyLineTable& HolderCurrencyCells() {
    static const TCurrencyLineTable t = CardCurrencyLines(HolderCurrencyLines);
    return t;
}

const TCurrencyLineTable& AllCardCurrencyCells() {
    static const TCurrencyLineTable t = CardCurrencyLines(AllCardCurrencyLines);
    return t;
}

const TCurrencyLineTable& ClientTotalCurrencyCells() {
    static const TCurrencyLineTable t = MakeClientTotalLines();
    return t;
}

// Unlike the currency lines, index 0 is already a G cell, with no name in F before it.
const TSchemeCells& CardScheme1Cells() {
    static const TSchemeCells t = {Cell("G", 39), Cell("G", 40), Cell("G", 41), Cell("K", 39),
                                   Cell("K", 40), Cell("K", 41), Cell("M", 39), Cell("M", 40),
                                   Cell("M", 41), Cell("Q", 39), Cell("Q", 40), Cell("M", 42)};
    return t;
}

// The empty entries never match a cell; they only hold places, so that G36 stays at index 7.
const TSchemeCells& CardScheme0Cells() {
    static const TSchemeCells t = {Cell("K", 35), Cell("M", 35), Cell("Q", 35), TCellParam{}, TCellParam{},
                                   TCellParam{},  TCellParam{},  Cell("G", 36), TCellParam{}, TCellParam{},
                                   TCellParam{},  TCellParam{}};
    return t;
}
