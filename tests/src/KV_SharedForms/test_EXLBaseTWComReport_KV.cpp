// The edition report base: the legend, the host parameter module and the template folder, the
// stored procedure as the work query and the column fitted after the build.

#include "ReportFixture.h"

#include "libs/Ucomrepresources.h"
#include "libs/ZozODUded.h"
#include "support/XlsxReader.h"

namespace {

// The interface pointer holds the module while f runs and lets go on return, also when f throws.
// The reference must therefore not be kept beyond f.
template <class F>
void WithReport(TTestClientRep* Rep, F f) {
    IEXLReportDMPtr intf(Rep);
    f(*Rep);
}

}  // namespace

// The legend bits become lines in the dictionary entries SummaryDataInfo1 to SummaryDataInfo12,
// under a note heading, a symbols heading or both.
TEST_F(ReportFrameworkTest, LegendFromBitSets) {
    const std::string note = rrstrNote, symbols = std::string(rrstrSymbols) + ":";
    // Most symbol lines end in a semicolon; the cases that use plain std::string are the texts
    // that get none.
    auto semi = [](const TResString& r) { return std::string(r) + ";"; };
    struct TCase {
        TLegendSymbols Bits;
        int Mark;
        std::vector<std::string> Extra;
        std::vector<std::string> Lines;
    };
    // Bit 0 brings the note heading and a line chosen by Mark: 0 gives SignsOfValues2, 1 gives
    // SignsOfValues1. The note part comes before the symbols part, and the order inside the braces
    // has no effect. Bit 16 alone yields just the symbols heading; the extra lines follow it, each
    // with a semicolon. In the last case 14 bits and the heading make 15 lines, so the final three
    // are dropped.
    const std::vector<TCase> cases = {
        {{}, 0, {}, {}},
        {{0}, 0, {}, {note, semi(rrstr_smb_SignsOfValues2)}},
        {{0}, 1, {}, {note, semi(rrstr_smb_SignsOfValues1)}},
        {{3}, 0, {}, {symbols, semi(rrstr_smb_Emitent)}},
        {{0, 3}, 0, {}, {note, semi(rrstr_smb_SignsOfValues2), symbols, semi(rrstr_smb_Emitent)}},
        {{16}, 0, {}, {symbols}},
        {{16}, 0, {"a", "b"}, {symbols, "a;", "b;"}},
        {{18, 1, 2, 13},
         0,
         {},
         {note, std::string(rrstrOnlineNotConfirmedInfo), std::string(rrstr_smb_DscntAsOperationPart),
          semi(rrstr_smb_TotalDatasOfPOSInGroup), semi(rrstr_smb_CardDatasOfReportDate)}},
        {{8, 7, 19}, 0, {}, {symbols, semi(rrstr_smb_ClientGroup), std::string(rrstr_smb_long_Client), semi(rrstr_smb_Client)}},
        // fifteen lines: the legend keeps twelve
        {{3, 19, 17, 4, 5, 6, 7, 8, 9, 10, 11, 15, 14, 12},
         0,
         {},
         {symbols, semi(rrstr_smb_Emitent), semi(rrstr_smb_ClientGroup), semi(rrstr_smb_ImportIDClientIDName),
          semi(rrstr_smb_FilialOfEmitent), semi(rrstr_smb_POSGroup), semi(rrstr_smb_POS), std::string(rrstr_smb_long_Client),
          semi(rrstr_smb_Client), semi(rrstr_smb_Worker), semi(rrstr_smb_EmitentGroup), semi(rrstr_smb_POSOfTerminal)}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        const TCase& c = cases[k];
        // A new module for each case, so no line can be left over from the one before.
        WithReport(NewReport(), [&](TTestClientRep& rep) {
            rep.Mark = c.Mark;
            rep.ExtraLegend = c.Extra;
            rep.LegendSymbols = c.Bits;
            // The qualified name runs the version of this class directly, past any override
            // further down.
            rep.TEXLBaseTWComReport_KVDM::PrepareData();
            for (int n = 1; n <= 12; ++n) {
                // Entries beyond the expected lines must exist and be empty, whereas a thirteenth
                // must not exist at all.
                const std::string expected = n <= static_cast<int>(c.Lines.size()) ? c.Lines[n - 1] : "";
                EXPECT_EQ(Dict(&rep, "SummaryDataInfo" + IntToStr(n)), expected) << "line " << n;
            }
            EXPECT_EQ(Dict(&rep, "SummaryDataInfo13"), "<missing>");
        });
    }
}

TEST_F(ReportFrameworkTest, WithoutTheHostParameterModule) {
    SetHostParam("USE_NAME_FOR_REPORT", true);
    // The parameter set above must have no effect once the module is unavailable: NameField stays
    // NAME. GetParam still has to return an object, since its result is used without a null check,
    // and the template folder falls back to ReportTemplates.
    SetHostParamModuleAvailable(false);
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        EXPECT_EQ(rep.FParamDM, nullptr);
        EXPECT_EQ(rep.FTemplFolderParam, nullptr);
        EXPECT_EQ(rep.NameField, "NAME");
        EXPECT_FALSE(rep.GetParam("ANY")->AsBoolean());
        EXPECT_EQ(rep.GetTemplatesFolder(), Path("ReportTemplates") + "/");
    });
}

TEST_F(ReportFrameworkTest, TemplateFolderParameterWithAnEmptyValue) {
    SetHostParam("COM_SETTINGS&RepTmpltFldr", "");
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        ASSERT_NE(rep.FTemplFolderParam, nullptr);
        // A parameter that exists but is empty is taken as it stands; the fallback folder applies
        // only when there is no parameter.
        EXPECT_EQ(rep.GetTemplatesFolder(), "");
        EXPECT_EQ(rep.EXLReport->TemplSheet(), "TestSheet");
    });
}

TEST_F(ReportFrameworkTest, TheWorkQueryIsTheLastStoredProcedure) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        EXPECT_EQ(rep.DefaultQueryClass(), TOraStoredProc::StaticClass());
        // The qualified call asks the class further up, which accepts any TCustomOraQuery; the
        // narrowing to stored procedures comes below it.
        EXPECT_EQ(rep.TEXLBaseTWComReportDM::DefaultQueryClass(), TCustomOraQuery::StaticClass());
        EXPECT_EQ(rep.GetWorkQuery(), rep.spWork) << "the later query is no stored procedure";
        EXPECT_EQ(rep.GetspProc(), rep.spWork);
        // qrInfo is not the work query, yet it too must get the session and the schema macro.
        EXPECT_EQ(rep.qrInfo->Session(), Session);
        EXPECT_EQ(rep.qrInfo->MacroByName("Shema")->Value(), "KV");
        // GetWorkQuery now returns a plain query, which GetspProc has to refuse because it
        // promises a stored procedure.
        rep.WorkQuery = rep.qrInfo;
        try {
            rep.GetspProc();
            ADD_FAILURE();
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(),
                      "TEXLBaseTWComReportDM.GetspProc: FDefaultQuery: TCustomOraQuery not is TOraStoredProc\r\n"
                      "Reload the function GetWorkQuery(or GetspProc) (GetWorkQuery - is new function)");
        }
    });
}

TEST_F(ReportFrameworkTest, AutoFitOfOneColumnAfterTheBuild) {
    // The run without fitting is the control: it shows that a width in the second run comes from
    // the fit and not from the template.
    for (bool fit : {false, true}) {
        SCOPED_TRACE(fit);
        WithReport(PreparedReport(), [&](TTestClientRep& rep) {
            rep.AutoFitColumn = "B";
            rep.AutoFitEnabled = fit;
            // Each run writes its own file, so the second cannot read the result of the first.
            const std::string file = Path(fit ? "out/fit.xlsx" : "out/nofit.xlsx");
            // A failed ASSERT leaves only this lambda; the loop still goes on to the other
            // setting.
            ASSERT_EQ(rep.Save(file), 1);
            TXlsxFile book(file);
            // Column 2 is B, the one named in AutoFitColumn; 0 is what the reader gives for it
            // when no fit was made.
            const double width = book.Sheet("TestSheet").ColumnWidth(2);
            if (fit)
                EXPECT_GT(width, 0.0);
            else
                EXPECT_EQ(width, 0.0) << "the template's width stays";
        });
    }
}
