/*
 * Exercises formulas from text to result. TFormula reads A1 or R1C1 text relative to the cell it
 * stands in, writes it back for that cell or another one, and is shifted when rows or columns are
 * inserted or deleted. The FormulaEval tests put such formulas on a small sheet and read their
 * results through the worksheet, which either computes a value or reports that it cannot. Errors
 * such as #DIV/0! count as computed values, whereas an unsupported function has no result.
 */
#include "excel/Formula.h"
#include "excel/Workbook.h"

#include <gtest/gtest.h>

namespace {

struct NotationCase {
    const char* A1;
    const char* Cell;  // where the formula stands
    const char* R1C1;
    const char* Back;  // read back in A1 at the same cell; nullptr: the A1 text itself
};

TEST(Formula, ConvertsBetweenNotations) {
    // A bare R or C means the formula's own row or column, brackets hold an offset and plain
    // numbers are absolute. K10:K40 seen from K41 is thus 10 - 41 = -31 to 40 - 41 = -1 in the
    // same column. In the last case the references come back upper-case with sorted corners, while
    // the function name keeps its case.
    const NotationCase cases[] = {
        {"=SUM(K10:K40)", "K41", "=SUM(R[-31]C:R[-1]C)", nullptr},
        {"=$A$1+B2", "C3", "=R1C1+R[-1]C[-1]", nullptr},
        {"=+K10++P10+0", "S10", "=+RC[-8]++RC[-3]+0", nullptr},
        {"=IF(A2=A2,A3,A4)", "A1", "=IF(R[1]C=R[1]C,R[2]C,R[3]C)", nullptr},
        {"=B$2*$C3", "D4", "=R2C[-2]*R[-1]C3", nullptr},
        {"=SUM(A:A)", "C1", "=SUM(C[-2])", nullptr},
        {"=SUM(3:5)", "A1", "=SUM(R[2]:R[4])", nullptr},
        {"=\"a\"\"b\"&1", "A1", "=\"a\"\"b\"&1", nullptr},
        {"=Other!A1+1", "B1", "=Other!RC[-1]+1", nullptr},
        {"=sum(b1:a2)", "C3", "=sum(R[-2]C[-2]:R[-1]C[-1])", "=sum(A1:B2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.A1);
        auto [row, col] = std::pair<int, int>{ParseArea(c.Cell).Top, ParseArea(c.Cell).Left};
        TFormulaPtr f = TFormula::FromA1(c.A1, row, col);
        EXPECT_EQ(f->R1C1(), c.R1C1);
        TFormulaPtr g = TFormula::FromR1C1(c.R1C1, row, col);
        EXPECT_EQ(g->A1(row, col), c.Back ? c.Back : c.A1);
    }
    // the same object read at another cell is the relative copy
    TFormulaPtr f = TFormula::FromA1("=G10-H10", 10, 9);
    EXPECT_EQ(f->A1(11, 9), "=G11-H11");
    // Read two rows down and one column right, $G$10 stays put, while H10, one column left of I10,
    // becomes I12, one column left of J12.
    EXPECT_EQ(TFormula::FromA1("=$G$10-H10", 10, 9)->A1(12, 10), "=$G$10-I12");
    // a copy whose reference would leave the sheet becomes #REF!
    TFormulaPtr up = TFormula::FromA1("=A1", 2, 1);
    // From A2 the reference means one row up; at A1 that would be row 0.
    TFormulaPtr fitted = up->Fitted(1, 1);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->A1(1, 1), "=#REF!");
}

TEST(Formula, RejectsWhatItCannotRead) {
    // The sheet limits hold inside formulas too: A1048577 is one row and XFE2 one column too far.
    const char* bad[] = {"SUM(A1)", "=SUM(A1", "=1+", "=A1048577", "=XFD1+XFE2:XFE2", "=(1", "=1)", "=\"open", "=#BAD!", "=1;2", "=@A1"};
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        EXPECT_THROW(TFormula::FromA1(b, 1, 1), EExcelError);
    }
    EXPECT_THROW(TFormula::FromR1C1("=R2000000C1", 1, 1), EExcelError);
    // Even a well-formed offset is refused when it leaves the sheet: one row up from row 1 is row
    // 0.
    EXPECT_THROW(TFormula::FromR1C1("=R[-1]C", 1, 1), EExcelError);
    // nesting is bounded, so that no text can exhaust the stack
    for (const std::string& deep : {"=" + std::string(100000, '(') + "1" + std::string(100000, ')'),
                                    "=" + std::string(100000, '-') + "1"}) {
        // A plain throw check would not do, since the message must show that the depth limit
        // stopped the parser and not some other syntax error.
        try {
            TFormula::FromA1(deep, 1, 1);
            ADD_FAILURE() << "no error";
        } catch (const EExcelError& e) {
            EXPECT_NE(e.Message().find("nested too deeply"), std::string::npos);
        }
    }
    // The depth limit must still leave room for real formulas: 60 calls inside one another have to
    // parse.
    std::string sums = "=";
    for (int i = 0; i < 60; ++i) sums += "SUM(";
    EXPECT_NO_THROW(TFormula::FromA1(sums + "1" + std::string(60, ')'), 1, 1));
    try {
        TFormula::FromA1("=A1048577", 1, 1);
    } catch (const EExcelError& e) {
        EXPECT_NE(e.Message().find("past the end of the sheet"), std::string::npos) << e.Message();
    }
}

// Sheet with numbers, a text, a numeric text and a Boolean, so that each test can tell a skipped
// cell from a converted one. Book must stay declared before Ws, whose initializer uses it.
class FormulaEval : public ::testing::Test {
protected:
    TWorkbook Book;
    TWorksheet* Ws = Book.AddSheet("S");
    void SetUp() override {
        Ws->SetCellValue(1, 1, TCellValue::Number(10));   // A1
        Ws->SetCellValue(2, 1, TCellValue::Number(20));   // A2
        Ws->SetCellValue(3, 1, TCellValue::String("x"));  // A3
        Ws->SetCellValue(4, 1, TCellValue::Number(-5));   // A4
        // A number kept as text: SUM over a reference skips it, while arithmetic converts it, so
        // =B1*2 is 6.
        Ws->SetCellValue(1, 2, TCellValue::String("3"));  // B1
        Ws->SetCellValue(2, 2, TCellValue::Boolean(true));  // B2
    }
    // Each call overwrites E10, so a formula passed here must not refer to that cell. The check is
    // an EXPECT because a fatal gtest assertion cannot be used in a function that returns a value.
    TCellValue Eval(const std::string& text) {
        Ws->SetCellFormula(10, 5, TFormula::FromA1(text, 10, 5));
        TCellValue v;
        EXPECT_TRUE(Ws->FormulaResult(10, 5, v)) << text;
        return v;
    }
};

TEST_F(FormulaEval, ComputesTheSubsetTheReportsWrite) {
    // The sign binds tighter than the power, so -2^2 is 4, and powers group from the left: 2^3^2
    // is 8^2 = 64. SUM(A1:B4) adds 10 + 20 - 5 = 25 and passes over the texts and the Boolean;
    // COUNT finds those 3 numbers, COUNTA all 6 filled cells. Halves round away from zero, and
    // 2.675 must give 2.68 although the nearest double lies slightly below it. INT goes down, so
    // -1.5 becomes -2.
    const std::pair<const char*, double> numbers[] = {
        {"=1+2*3", 7},          {"=-2^2", 4},          {"=2^3^2", 64},         {"=(1+2)*3", 9},
        {"=50%", 0.5},          {"=A1+A2+0", 30},      {"=+A1++A2+0", 30},     {"=A1-A2", -10},
        {"=A1*A4", -50},        {"=A2/A1", 2},         {"=SUM(A1:A4)", 25},    {"=SUM(A1:B4)", 25},
        {"=SUM(A1,B1,2)", 12},  {"=SUM(A:A)", 25},     {"=SUM(Z1:Z9)", 0},     {"=Z1+1", 1},
        {"=ROUND(2.675,2)", 2.68}, {"=ROUND(-2.5,0)", -3}, {"=ROUND(1234,-2)", 1200},
        {"=ROUNDUP(1.21,1)", 1.3}, {"=ROUNDDOWN(-1.29,1)", -1.2}, {"=ABS(A4)", 5}, {"=INT(-1.5)", -2},
        {"=MIN(A1:A4)", -5},    {"=MAX(A1:A4)", 20},   {"=AVERAGE(A1,A2)", 15}, {"=COUNT(A1:B4)", 3},
        {"=COUNTA(A1:B4)", 6},  {"=IF(A1>5,1,2)", 1},  {"=IF(A1=A1,A2,A4)", 20}, {"=B1*2", 6},
        {"=IF(A3=\"X\",1,0)", 1}, {"=1/3*3", 1},
        {"=ROUND(13,1E+21)", 13}, {"=ROUND(13,-1E+21)", 0},  // digits past any int
    };
    for (const auto& [f, v] : numbers) {
        SCOPED_TRACE(f);
        TCellValue r = Eval(f);
        ASSERT_EQ(r.Kind, TCellKind::Number);
        EXPECT_NEAR(r.Num, v, 1e-12);
    }
    // With a false condition and no third argument, IF yields the Boolean FALSE, not 0 or an empty
    // value.
    EXPECT_EQ(Eval("=IF(A1<5,1)").Kind, TCellKind::Boolean);
    EXPECT_EQ(Eval("=AND(A1>1,B2)").Num, 1);
    EXPECT_EQ(Eval("=OR(A1>100,NOT(B2))").Num, 0);
    EXPECT_EQ(Eval("=\"n=\"&A1").Str, "n=10");
    EXPECT_EQ(Eval("=A3&\"y\"").Str, "xy");
    // Texts compare without regard to case: c before d decides. By character codes the lower-case
    // a would sort after A and the answer would be false.
    EXPECT_EQ(Eval("=\"abc\"<\"ABD\"").Num, 1);
    EXPECT_EQ(Eval("=A1/0").Str, "#DIV/0!");
    EXPECT_EQ(Eval("=A1+A3").Str, "#VALUE!");
    // A text written as an argument is an error, but the same text reached through a reference, as
    // in the next check, is skipped.
    EXPECT_EQ(Eval("=SUM(A1,\"x\")").Str, "#VALUE!");
    EXPECT_EQ(Eval("=SUM(A1,A3)").Num, 10);
    // An average over blank cells has a count of 0 to divide by.
    EXPECT_EQ(Eval("=AVERAGE(Z1:Z3)").Str, "#DIV/0!");
    EXPECT_EQ(Eval("=A1:A2").Kind, TCellKind::Error);
}

TEST_F(FormulaEval, LeavesUnknownsToTheReader) {
    // The sheet named Other does not exist in this book, and =E10+1 stands in E10 itself, so it
    // would need its own result.
    const char* unknown[] = {"=VLOOKUP(1,A1:B2,2)", "=MyName+1", "=Other!A1", "=E10+1"};
    for (const char* f : unknown) {
        SCOPED_TRACE(f);
        Ws->SetCellFormula(10, 5, TFormula::FromA1(f, 10, 5));
        TCellValue v;
        EXPECT_FALSE(Ws->FormulaResult(10, 5, v));
    }
    // a formula reading an unknown one is unknown too
    Ws->SetCellFormula(1, 9, TFormula::FromA1("=VLOOKUP(1,A1:B2,2)", 1, 9));
    Ws->SetCellFormula(2, 9, TFormula::FromA1("=I1+1", 2, 9));
    TCellValue v;
    EXPECT_FALSE(Ws->FormulaResult(2, 9, v));
}

TEST_F(FormulaEval, RecomputesAfterChangesAndFollowsLongChains) {
    Ws->SetCellFormula(1, 3, TFormula::FromA1("=A1*2", 1, 3));
    EXPECT_EQ(Ws->CellResult(1, 3).Num, 20);
    Ws->SetCellValue(1, 1, TCellValue::Number(7));
    // The result read before the change must not be served again: 7*2 = 14.
    EXPECT_EQ(Ws->CellResult(1, 3).Num, 14);
    // a running total far deeper than the evaluator's recursion
    const int n = 5000;
    Ws->SetCellValue(1, 20, TCellValue::Number(1));
    // One formula object serves the whole column, since T1 seen from T2 just means the cell above.
    // Reading the last cell first makes the evaluator resolve 4999 steps at once: 1 + 4999 = 5000.
    TFormulaPtr step = TFormula::FromA1("=T1+1", 2, 20);
    for (int r = 2; r <= n; ++r) Ws->SetCellFormula(r, 20, step);
    EXPECT_EQ(Ws->CellResult(n, 20).Num, n);
}

// One insert or delete of whole rows or columns, starting at At, with the formula's cell before
// and after it.
struct ShiftCase {
    const char* Name;
    bool Rows;
    int At, Count;  // a negative count deletes
    const char* Formula;
    const char* Cell;
    const char* NewCell;
    const char* Expected;  // as it reads at the new cell
};

TEST(Formula, ShiftsReferencesAsASpreadsheetDoes) {
    // Deleting 2 rows at 6 takes rows 6 and 7 out of A5:A10, so six rows become four, A5:A8. An
    // insert at the range's first row pushes the range down instead of growing it: A5:A10 with 2
    // rows at 5 reads A7:A12.
    const ShiftCase cases[] = {
        {"insert inside a SUM range grows it", true, 7, 1, "=SUM(A5:A10)", "A12", "A13", "=SUM(A5:A11)"},
        {"insert at the range's top moves it", true, 5, 2, "=SUM(A5:A10)", "A12", "A14", "=SUM(A7:A12)"},
        {"insert below the range keeps it", true, 11, 1, "=SUM(A5:A10)", "A12", "A13", "=SUM(A5:A10)"},
        {"insert below the formula changes nothing", true, 20, 3, "=SUM(A5:A10)", "A12", "A12", "=SUM(A5:A10)"},
        {"absolute references move too", true, 1, 1, "=$A$5+A5", "B9", "B10", "=$A$6+A6"},
        {"delete inside the range shrinks it", true, 6, -2, "=SUM(A5:A10)", "A12", "A10", "=SUM(A5:A8)"},
        {"delete of the whole range gives #REF!", true, 5, -6, "=SUM(A5:A10)", "A12", "A6", "=SUM(#REF!)"},
        {"delete of a referenced cell gives #REF!", true, 3, -1, "=A3*2", "B5", "B4", "=#REF!*2"},
        {"delete above the range moves it up", true, 1, -2, "=SUM(A5:A10)", "A12", "A10", "=SUM(A3:A8)"},
        {"column insert moves references right", false, 2, 1, "=A1+B1+C1", "D1", "E1", "=A1+C1+D1"},
        {"column delete inside a range shrinks it", false, 2, -1, "=SUM(A1:C1)", "E1", "D1", "=SUM(A1:B1)"},
        {"column delete of a referenced column", false, 1, -1, "=A1", "C1", "B1", "=#REF!"},
        {"whole columns move with column inserts", false, 1, 2, "=SUM(B:C)", "E1", "G1", "=SUM(D:E)"},
        {"whole columns ignore row inserts", true, 1, 5, "=SUM(B:C)", "E1", "E6", "=SUM(B:C)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCellRect at = ParseArea(c.Cell), to = ParseArea(c.NewCell);
        TFormulaPtr f = TFormula::FromA1(c.Formula, at.Top, at.Left);
        // Both positions are needed because relative references are offsets: when the formula's
        // own cell moves, they must be adjusted even if their target stays.
        TFormulaPtr g = f->Shifted(c.Rows, c.At, c.Count, at.Top, at.Left, to.Top, to.Left);
        // A null result is taken to mean that the formula object can stay as it is, so the old one
        // is read at the new cell.
        EXPECT_EQ((g ? g : f)->A1(to.Top, to.Left), c.Expected);
    }
}

}  // namespace
