/*
 * Checks how formula texts are rewritten for a spreadsheet with its own name for IF and its own
 * list separator. The first test calls LocalizeFormula directly with chosen names; the second
 * builds reports with the switch on and off and checks that template formulas change while data
 * texts do not.
 */
#include "TotalsFixture.h"

#include "rtl/SysUtils.h"

namespace {

TEST_F(TotalsTest, FormulaTextsFollowTheLocalIfNameAndListSeparator) {
    NewReport();
    Variant v("=IF(A1;1;2)");
    Rep->LocalizeFormula(Rep->EXLRep, nullptr, 0, 0, 0, v);
    EXPECT_EQ(v.AsString(), "=IF(A1;1;2)") << "nothing changes while the flag is off";
    Rep->DetectLocalIfName(Rep->EXLRep);
    EXPECT_EQ(Rep->LocalIfName, "") << "no probe while the flag is off";

    Rep->UseLocalFormulas = true;
    struct TCase {
        const char* LocalIf;
        const char* In;
        const char* Out;
    };
    // the spreadsheet's list separator is ","
    const TCase cases[] = {
        {"IF", "=IF(A1;1;2)", "=IF(A1,1,2)"},
        {"ЕСЛИ", "=if(A1>0;\"a\";\"b\")", "=ЕСЛИ(A1>0,\"a\",\"b\")"},
        {"SI", "=SUMIF(A:A;1)+If(B1;1;0)", "=SUMSI(A:A,1)+SI(B1,1,0)"},
        {"WENN", "12;5", "12;5"},
        {"WENN", "plain text", "plain text"},
    };
    // SUMIF becomes SUMSI because the name is replaced inside longer names too. The text 12;5
    // keeps its semicolon, as it does not start with an equals sign.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.In);
        Rep->LocalIfName = c.LocalIf;
        Variant value(c.In);
        Rep->LocalizeFormula(Rep->EXLRep, nullptr, 0, 0, 0, value);
        EXPECT_EQ(value.AsString(), c.Out);
    }
    Variant number(12.5);
    Rep->LocalizeFormula(Rep->EXLRep, nullptr, 0, 0, 0, number);
    EXPECT_TRUE(number.IsFloat());
    EXPECT_DOUBLE_EQ(number.AsDouble(), 12.5);
}

TEST_F(TotalsTest, DuringTheBuildOnlyTemplateFormulasAreLocalised) {
    // Holds both a semicolon and an if with a bracket, so it would come out changed if data texts
    // were treated as formulas.
    const char* note = "Tariff(2); if(x)";
    for (bool local : {true, false}) {
        SCOPED_TRACE(local);
        // Set before NewReport, as a new module takes its UseLocalFormulas from this static.
        TTestTotalsRep::LocalFormulas = local;
        NewReport();
        EXPECT_EQ(Rep->UseLocalFormulas, local);
        Rep->DS->AppendRecord({101, "Client 101", note});
        Rep->DS->First();
        const TXlsxFile book = Save();
        const TXlsxSheet& sheet = book.Sheet("TotalsSheet");
        EXPECT_EQ(Rep->LocalIfName, local ? "IF" : "");
        EXPECT_EQ(Rep->ResourceCellValueCalls > 0, !local) << "the localisation replaces the resource's handler";
        EXPECT_EQ(Text(sheet, 1, 1), "Acts") << "the probe leaves A1 to the build";
        EXPECT_EQ(Text(sheet, 3, 2), note) << "a data text stays as it is";
        const TXlsxCell* c3 = sheet.Cell(3, 3);
        const TXlsxCell* d3 = sheet.Cell(3, 4);
        ASSERT_NE(c3, nullptr);
        ASSERT_NE(d3, nullptr);
        // A3 holds 101, which is over 100, so the formula gives 1.
        EXPECT_EQ(c3->Formula, "IF(A3>100,1,2)");
        EXPECT_DOUBLE_EQ(c3->Number(), 1);
        if (local) {
            EXPECT_EQ(d3->Formula, "IF(A3>0,3,4)") << "lower-case if( is rewritten too";
        }
        // Holds in both passes: ContainsText ignores case, so the upper-case name matches as well.
        EXPECT_TRUE(ContainsText(d3->Formula, "if(A3>0,3,4)")) << d3->Formula;
    }
}

}  // namespace
