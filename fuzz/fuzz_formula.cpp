// Formulas in A1 and R1C1 notation: what parses renders, and the rendering parses back to the same
// formula in both notations.
#include "FuzzSupport.h"
#include "excel/Address.h"
#include "excel/Formula.h"

#include <cstdlib>

namespace {

// A sheet whose cells hold their row number, text in column 2 and nothing in column 3.
struct TCells : IFormulaContext {
    TCellValue CellValue(int row, int col) override {
        if (col == 2) return {TCellKind::String, 0, "x" + std::to_string(row)};
        if (col == 3) return {};
        return {TCellKind::Number, static_cast<double>(row), {}};
    }
    void ScanRect(const TCellRect& rect, const std::function<void(const TCellValue&)>& fn) override {
        int cells = 0;
        for (int r = rect.Top; r <= rect.Bottom && cells < 4096; ++r)
            for (int c = rect.Left; c <= rect.Right && cells < 4096; ++c, ++cells) fn(CellValue(r, c));
    }
};

// A name that reads as a cell in the other notation ("E4" in R1C1) is a reference there, so each
// formula is checked in the notation it was read in.
void Fail(const char* what, const std::string& from, const std::string& to) {
    std::fprintf(stderr, "%s changed %s into %s\n", what, from.c_str(), to.c_str());
    std::abort();
}

void Check(const TFormulaPtr& f, bool r1c1, int row, int col) {
    std::string text = r1c1 ? f->R1C1() : f->A1(row, col);
    TFormulaPtr back;
    try {
        back = r1c1 ? TFormula::FromR1C1(text, row, col) : TFormula::FromA1(text, row, col);
    } catch (const EExcelError& e) {
        Fail("reading the rendering back", text, e.Message());
    }
    if (back->R1C1() != f->R1C1()) Fail(r1c1 ? "the R1C1 round trip" : "the A1 round trip", f->R1C1(), back->R1C1());
    try {
        f->A1(row + 3, col + 1);
        f->Fitted(row, col);
        f->Shifted(true, row, 2, row, col, row + 2, col);
        f->Shifted(false, col, -1, row, col, row, col > 1 ? col - 1 : col);
    } catch (const EExcelError&) {
    }
    TCells cells;
    f->Evaluate(cells, row, col);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes place the formula's cell.
    int row = 1 + data[0] * 7, col = 1 + data[1] % 64;
    std::string_view text = fuzz::Bytes(data + 2, size - 2);
    for (bool r1c1 : {false, true}) {
        TFormulaPtr f;
        try {
            f = r1c1 ? TFormula::FromR1C1(text, row, col) : TFormula::FromA1(text, row, col);
        } catch (const EExcelError&) {
            continue;
        }
        Check(f, r1c1, row, col);
    }
    return 0;
}
