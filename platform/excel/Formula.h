#pragma once
// Cell formulas: the tokenizer that reads formulas in A1 and R1C1 notation, the reference arithmetic
// of copy, insert and delete, and a small evaluator whose results are stored with the formulas.
//
// A formula keeps its references in R1C1 form (relative offsets or absolute numbers), so the same
// formula object serves every cell it is copied to, as a spreadsheet's relative copy does. Everything
// but the references is kept as written. Function names are the English ones; arguments are
// separated by ",".
//
// The evaluator knows + - * / ^ & % and the comparisons, SUM, IF, ROUND, ROUNDUP, ROUNDDOWN, ABS,
// INT, MIN, MAX, AVERAGE, COUNT, COUNTA, AND, OR and NOT, over the formula's own sheet. A formula
// with another function, a defined name or a reference to another sheet is not evaluable: it is
// written without a result and the reading application computes it. References to other sheets are
// kept as written when rows or columns of this sheet are inserted or deleted.

#include "excel/Address.h"
#include "excel/CellValue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One end of a reference: an absolute number, or an offset from the formula's cell.
struct TRefEnd {
    int Row = 0;
    int Col = 0;
    bool RowAbs = false;
    bool ColAbs = false;
    friend bool operator==(const TRefEnd&, const TRefEnd&) = default;
};

enum class TRefKind : uint8_t { Cell, Area, Rows, Columns };

struct TReference {
    TRefKind Kind = TRefKind::Cell;
    TRefEnd A, B;          // B is used by areas, rows and columns
    std::string Sheet;     // empty for the formula's own sheet
    bool Invalid = false;  // #REF!
    // The rectangle the reference covers for a formula at (row, col); false when it leaves the sheet.
    bool Resolve(int row, int col, TCellRect& out) const;
};

// What the evaluator reads from the sheet.
class IFormulaContext {
public:
    virtual ~IFormulaContext() = default;
    // The value of a cell, a formula cell's value being its result.
    virtual TCellValue CellValue(int row, int col) = 0;
    // Calls fn for every non-empty cell of the rectangle, row by row.
    virtual void ScanRect(const TCellRect& rect, const std::function<void(const TCellValue&)>& fn) = 0;
};

class TFormula;

// A shared, immutable formula. The count lives in the formula, so that a cell holds one pointer.
class TFormulaPtr {
public:
    TFormulaPtr() = default;
    TFormulaPtr(std::nullptr_t) {}
    // Takes a formula nobody else holds.
    explicit TFormulaPtr(std::unique_ptr<TFormula> f);
    TFormulaPtr(const TFormulaPtr& o) noexcept : P(o.P) { Retain(); }
    TFormulaPtr(TFormulaPtr&& o) noexcept : P(o.P) { o.P = nullptr; }
    TFormulaPtr& operator=(const TFormulaPtr& o) noexcept {
        TFormulaPtr(o).swap(*this);
        return *this;
    }
    TFormulaPtr& operator=(TFormulaPtr&& o) noexcept {
        TFormulaPtr(std::move(o)).swap(*this);
        return *this;
    }
    ~TFormulaPtr() { Release(); }

    const TFormula* get() const { return P; }
    const TFormula* operator->() const { return P; }
    const TFormula& operator*() const { return *P; }
    explicit operator bool() const { return P != nullptr; }
    void reset() { TFormulaPtr().swap(*this); }
    void swap(TFormulaPtr& o) noexcept { std::swap(P, o.P); }
    friend bool operator==(const TFormulaPtr& a, const TFormulaPtr& b) { return a.P == b.P; }

private:
    const TFormula* P = nullptr;
    void Retain() const noexcept;
    void Release() noexcept;
};

class TFormula {
public:
    // Reads "=..." in A1 or R1C1 notation for a formula standing at (row, col); EExcelError with the
    // reason when the text is not a formula this application reads or a reference leaves the sheet.
    static TFormulaPtr FromA1(std::string_view text, int row, int col);
    static TFormulaPtr FromR1C1(std::string_view text, int row, int col);

    // The formula as it reads in a cell at (row, col).
    std::string A1(int row, int col) const;
    const std::string& R1C1() const { return FR1C1; }

    // True when some reference is not a relative one to the formula's own row, so that inserting or
    // deleting rows elsewhere may change the formula.
    bool CrossRow() const { return FCrossRow; }
    bool HasReferences() const { return FHasReferences; }
    bool Evaluable() const { return FEvaluable; }

    // The formula after `count` rows (rows = true) or columns were inserted (count > 0) or deleted
    // (count < 0) at `at`, for a cell that moved from (row, col) to (newRow, newCol). Null when the
    // formula reads the same afterwards.
    TFormulaPtr Shifted(bool rows, int at, int count, int row, int col, int newRow, int newCol) const;
    // The formula for a cell at (row, col), references that would leave the sheet there turned into
    // #REF! (a copy near the sheet's edge). Null when nothing changes.
    TFormulaPtr Fitted(int row, int col) const;

    TCellValue Evaluate(IFormulaContext& ctx, int row, int col) const;

    // The tree of the formula, read once.
    struct TNode;
    struct TToken;

    ~TFormula();
    TFormula();
    TFormula(const TFormula&);

private:
    friend class TFormulaPtr;
    mutable std::atomic<uint32_t> FRefs{0};
    std::vector<TToken> FTokens;
    std::vector<TNode> FNodes;
    int FRoot = -1;
    std::string FR1C1;
    bool FCrossRow = false;
    bool FHasReferences = false;
    bool FEvaluable = true;

    static TFormulaPtr Parse(std::string_view text, int row, int col, bool r1c1);
    void Finish();
    std::string Render(bool r1c1, int row, int col) const;
};

// Rounds half away from zero at `digits` decimals (negative: to tens, hundreds ...), working on the
// value's 15-significant-digit decimal form as a spreadsheet does.
double RoundHalfAway(double v, int digits);
