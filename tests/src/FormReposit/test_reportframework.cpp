// The report framework on a fixture report module of the demo database: construction, preparation,
// the dictionary, saving, the no-data case, cancelling and bad input.

#include "ReportFixture.h"

#include "ComUnits/uComFunctions.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/Format.h"
#include "support/XlsxReader.h"
#include "vcl/Resources.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing folder counts as 0, so a zero proves that no file was left, not that the folder
// exists. Subfolders are neither counted nor entered.
int FilesIn(const fs::path& dir) {
    if (!fs::exists(dir)) return 0;
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

// A cell absent from the sheet and a cell with no text both give an empty string; a test that must
// tell them apart has to ask the sheet itself.
std::string CellText(const TXlsxSheet& sheet, const std::string& a1) {
    const TXlsxCell* c = sheet.Cell(a1);
    return c == nullptr ? std::string() : c->Value;
}

}  // namespace

TEST(ReportFrameworkResources, AreSound) { EXPECT_TRUE(CheckComponentResources().empty()); }

TEST_F(ReportFrameworkTest, ConstructionRunsTheHandlerBeforeInitAndBindsTheSessionAfterIt) {
    // Taken before the report is made, so that the comparison further down shows whether the form
    // became its owner.
    const int owned = Form->ComponentCount();
    IEXLReportDMPtr intf(NewReport());
    auto* rep = static_cast<TTestClientRep*>(intf.get());
    ASSERT_GE(rep->Trace.size(), 2u);
    EXPECT_EQ(rep->Trace[0], "DataModuleCreate");
    EXPECT_EQ(rep->Trace[1], "Init");
    // Init runs before the host's session is bound, so code there cannot rely on it. By the end of
    // the construction both the work procedure and the parameter package have the session.
    EXPECT_FALSE(rep->InitSawHostSession);

    EXPECT_EQ(rep->spWork->Session(), Session);
    EXPECT_EQ(rep->PARAM_PACK->Session(), Session);
    // The schema passed in is put in front of the names, so both the procedure and the package are
    // looked up in KV.
    EXPECT_EQ(rep->spWork->StoredProcName(), "KV.TESTREP_PACK.GET_CLIENT_ROWS");
    EXPECT_EQ(rep->PARAM_PACK->PackageName(), "KV.PARAM_PACK");
    EXPECT_EQ(rep->GetWorkQuery(), rep->spWork);
    EXPECT_EQ(rep->GetDataSet(), Clients);
    // The form is known as creator but is not the owner. An owner destroys its components, which
    // would clash with the interface pointer that holds this module.
    EXPECT_EQ(rep->Creator(), Form.get());
    EXPECT_EQ(Form->ComponentCount(), owned) << "the creator does not own the module";

    EXPECT_EQ(rep->DigitsAmount, 3);
    EXPECT_EQ(rep->DigitsCurrency, 2);
    EXPECT_EQ(rep->DigitsCost, 2);
    EXPECT_EQ(rep->FDefaultCurrency, "руб");
    EXPECT_EQ(rep->EXLReport->Template(), Path("ReportTemplates/AmountReport_KV.xls"));
    EXPECT_EQ(rep->EXLReport->TemplSheet(), "TestSheet");
    EXPECT_EQ(rep->NameField, "NAME");
    EXPECT_TRUE(rep->OpenMode == TOpenMode{omOpen});
    EXPECT_TRUE(Sink.Boxes.empty());
}

TEST_F(ReportFrameworkTest, PrepareMakesOneItemPerMarkedClientAndFillsDS) {
    // Set up before the preparation, so that it sees the windows opened during it; at the end none
    // may be left open.
    TProgressRecorder progress;
    IEXLReportDMPtr intf(PreparedReport());
    auto* rep = static_cast<TTestClientRep*>(intf.get());

    TDBItemList* items = intf->GetItems();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Items(0)->Name, "[101] ООО «Автотранс»");
    EXPECT_EQ(items->Items(1)->Name, "[102] ЗАО «Логистик-Сервис»");
    // The key of an item is an array of six values: the client's id at 0, the value of P_WHO at 2,
    // the text number at 5. Code that reads a key depends on these positions.
    const Variant& key = items->Items(0)->Key;
    ASSERT_EQ(key.ArrayCount(), 6);
    EXPECT_EQ(key[0].AsInteger(), 101);
    EXPECT_EQ(key[2].AsInteger(), 1);
    EXPECT_EQ(key[5].AsString(), "57-101/1");
    EXPECT_EQ(rep->CountedItems, 2);
    // The preparation walks the client rows to find the marked ones and must return to the row it
    // started from, since the user is looking at the same data set.
    EXPECT_EQ(Clients->RecNo(), 3) << "the client rows stand where they stood";

    // the standard parameters under the names this procedure uses
    EXPECT_DOUBLE_EQ(rep->spWork->ParamByName("PDATEOFSTART")->AsDateTime(), PeriodBegin());
    EXPECT_DOUBLE_EQ(rep->spWork->ParamByName("PDATEEND")->AsDateTime(), PeriodEnd());
    EXPECT_EQ(rep->spWork->ParamByName("P_WHO")->AsInteger(), 1);
    // The procedure runs once per item with the client id changed each time, so the parameter
    // still holds the id of the last item, 102.
    EXPECT_DOUBLE_EQ(rep->spWork->ParamByName("P_CLIENT_ID")->AsFloat(), 102);

    // Two clients with two rows each, gathered into one data set in the order of the items.
    ASSERT_EQ(rep->DS->RecordCount(), 4);
    rep->DS->First();
    EXPECT_EQ(rep->DS->FieldByName("CLIENT_ID")->AsInteger(), 101);
    EXPECT_DOUBLE_EQ(rep->DS->FieldByName("AMOUNT")->AsFloat(), 1011);
    rep->DS->Last();
    EXPECT_EQ(rep->DS->FieldByName("CLIENT_NAME")->AsString(), "ЗАО «Логистик-Сервис»");
    EXPECT_EQ(progress.OpenWindows(), 0);
    EXPECT_TRUE(intf->IsPrepared());
    EXPECT_TRUE(Sink.Boxes.empty());
}

TEST_F(ReportFrameworkTest, TheDictionaryHoldsTheFixedFieldsLegendAndLabels) {
    TTestClientRep* rep = NewReport();
    IEXLReportDMPtr intf(rep);
    // Kind, legend symbols and label groups are set before Prepare, which builds the dictionary
    // from them.
    rep->ClientKind = 1;
    rep->LegendSymbols = TLegendSymbols{0, 3};
    rep->RequestedGroups = TLabelGroups{lgCommon, lgClient, lgTotals};
    intf->SetTitle("Test report");
    intf->SetPeriod(PeriodBegin(), PeriodEnd());
    intf->Prepare();

    const std::string& f = rep->DateTimeFormat;
    EXPECT_EQ(Dict(rep, "Title"), "Test report (Фирмы)");
    EXPECT_EQ(Dict(rep, "DT1"), FormatDateTime(f, PeriodBegin()));
    EXPECT_EQ(Dict(rep, "DT2"), FormatDateTime(f, PeriodEnd()));
    EXPECT_FALSE(Dict(rep, "DTReport").empty());
    EXPECT_EQ(Dict(rep, "DateCaption"),
              Format(std::string(rrstr_fmt_Period), {FormatDateTime(f, PeriodBegin()), FormatDateTime(f, PeriodEnd())}));
    // The issuer's number 57 is padded to four digits in the caption, while EmitentInfo below
    // keeps it unpadded.
    EXPECT_EQ(Dict(rep, "Emitent"), "Эмитент: [0057]ООО «Топливная карта»");
    EXPECT_EQ(Dict(rep, "UserName"), "DEMO");
    EXPECT_EQ(rep->Mark, 1);
    EXPECT_EQ(rep->EmitentInfo->Values("EMITENT"), "57");
    // the legend: note, the signs (MARK 1), the symbols header, the issuer's symbol
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), std::string(rrstrNote));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), std::string(rrstr_smb_SignsOfValues1) + ";");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), std::string(rrstrSymbols) + ":");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo4"), std::string(rrstr_smb_Emitent) + ";");
    // The legend lines are numbered without gaps, and the first unused one is present but empty.
    // That differs from a name the dictionary does not have, which Dict shows as "<missing>".
    EXPECT_EQ(Dict(rep, "SummaryDataInfo5"), "");
    // Asked for as 0 and 3, the set holds 0 and 1 after the preparation. Code that needs the
    // symbols really used has to read it after Prepare.
    EXPECT_TRUE(rep->LegendSymbols == (TLegendSymbols{0, 1}));
    // the requested label groups
    EXPECT_TRUE(rep->KeptGroups == (TLabelGroups{lgCommon, lgClient, lgTotals}));
    EXPECT_EQ(Dict(rep, "resClient"), std::string(rrstrClient));
    EXPECT_EQ(Dict(rep, "resTotalClient"), std::string(rrstrTotalClient));
    EXPECT_EQ(Dict(rep, "resExecutor"), "<missing>") << "lgSignatures was dropped";
    // Labels with a value to fill in are kept in two parallel lists: at index 0 the label
    // resfmtTotal_Client takes its value from CLIENT_NAME. Both lists have to stay in step.
    ASSERT_EQ(rep->FormatFields().size(), 1u);
    EXPECT_EQ(rep->FormatFields()[0], "resfmtTotal_Client");
    EXPECT_EQ(rep->FormatSources()[0], "CLIENT_NAME");
}

TEST_F(ReportFrameworkTest, SaveWritesTheWorkbookThroughATemporaryFile) {
    IEXLReportDMPtr intf(PreparedReport());
    auto* rep = static_cast<TTestClientRep*>(intf.get());
    // The space and the question mark each become an underscore, so the name on disk differs from
    // the one passed in. Callers have to ask GetFileName for it. The result 1 means saved.
    EXPECT_EQ(intf->Save(Path("out/Report 1?.xlsx")), 1);
    const std::string file = Path("out/Report_1_.xlsx");
    EXPECT_EQ(intf->GetFileName(), file);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(FilesIn(Dir / "ReportTemp"), 0) << "the temporary file went with the move";

    TXlsxFile book(file);
    const TXlsxSheet& s = book.Sheet("TestSheet");
    EXPECT_EQ(CellText(s, "A1"), "Test report (Фирмы)");
    EXPECT_EQ(CellText(s, "A3"), "Эмитент: [0057]ООО «Топливная карта»");
    EXPECT_EQ(CellText(s, "B3"), "DEMO");
    EXPECT_EQ(CellText(s, "A4"), std::string(rrstrClient));
    EXPECT_EQ(CellText(s, "A5"), "101");
    EXPECT_EQ(CellText(s, "D5"), "Итого по клиенту ООО «Автотранс»") << "a formatted label takes its row's value";
    EXPECT_EQ(CellText(s, "D8"), "Итого по клиенту ЗАО «Логистик-Сервис»");
    // The grand total covers the detail rows of both clients: 1011 + 1012 + 1021 + 1022 = 4066.
    EXPECT_DOUBLE_EQ(s.Cell("E9")->Number(), 1011 + 1012 + 1021 + 1022);
    // The framework hooks into the build as well, so the report's handler has to be called along
    // with it. It runs once, with the last row, 9.
    EXPECT_EQ(rep->AfterBuildRows, std::vector<int>{9}) << "the report's own after-build handler still runs";
    EXPECT_EQ(rep->LastRow, 9);
    EXPECT_TRUE(rep->IsBuilt());
    EXPECT_TRUE(Sink.Boxes.empty());
}

TEST_F(ReportFrameworkTest, AFailedBuildLeavesTheExistingTargetAsItWas) {
    const std::string target = Path("out/report.xlsx");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the save begins.
    std::ofstream(target) << "old report";
    IEXLReportDMPtr intf(PreparedReport());
    auto* rep = static_cast<TTestClientRep*>(intf.get());
    std::vector<std::string> saveErrors;
    intf->SetOnSaveError([&](const std::string& Msg, TObject* Report) {
        EXPECT_EQ(Report, static_cast<TObject*>(rep));
        saveErrors.push_back(Msg);
    });
    // The preparation has succeeded by now; a sheet name missing from the template makes only the
    // build fail.
    rep->EXLReport->SetTemplSheet("NoSuchSheet");
    // A failed build comes out as an exception, unlike a failed move or a missing folder, where
    // Save returns 0. A caller has to handle both.
    EXPECT_THROW(intf->Save(target), Exception);
    EXPECT_EQ(ReadFile(target), "old report");
    EXPECT_EQ(FilesIn(Dir / "ReportTemp"), 0);
    // The error reaches the handler once and the user once, with the same text. GetFileName stays
    // empty, so the report cannot be listed as saved.
    ASSERT_EQ(saveErrors.size(), 1u);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, saveErrors[0]);
    EXPECT_EQ(Sink.Boxes[0].Caption, std::string(rstrError));
    EXPECT_EQ(intf->GetFileName(), "");
}

TEST_F(ReportFrameworkTest, AFailedMoveIsReportedAsNotSaved) {
    // a folder stands where the file should go
    const std::string target = Path("out/taken.xlsx");
    // The folder is not empty, so the move cannot put a file in its place. The build itself
    // succeeds and only the last step fails, after which the temporary file still has to go.
    fs::create_directories(fs::path(target) / "inside");
    IEXLReportDMPtr intf(PreparedReport());
    EXPECT_EQ(intf->Save(target), 0);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(FilesIn(Dir / "ReportTemp"), 0);
    EXPECT_EQ(intf->GetFileName(), "");
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    // the message says why
    EXPECT_EQ(Sink.Boxes[0].Text, Format(std::string(rstr_fmtmsg_ReportNotSaved), {target}) + ": " + std::strerror(EISDIR));
}

// Another run saving under the same free name while this one builds: neither file is lost, and this
// report is listed under the name it really got.
TEST_F(ReportFrameworkTest, ASaveNeverReplacesAFileThatAppearedMeanwhile) {
    const std::string target = Path("out/report.xlsx");
    IEXLReportDMPtr intf(PreparedReport());
    auto* rep = static_cast<TTestClientRep*>(intf.get());
    // The handler already installed is kept and called first, since the report may need it. It is
    // captured by value because the member is overwritten on the next line.
    auto before = rep->EXLReport->OnBeforeBuild;
    rep->EXLReport->OnBeforeBuild = [&, before](TObject* Sender) {
        if (before) before(Sender);
        // Written during the build, after Save has found the target name free. That timing is what
        // separates this case from the replacement tested next.
        std::ofstream(target) << "the other run's report";
    };
    EXPECT_EQ(intf->Save(target), 1);
    EXPECT_EQ(ReadFile(target), "the other run's report");
    // The number goes before the extension: report.xlsx becomes report0.xlsx. The save still
    // counts as successful, so only GetFileName tells the caller where the report is.
    EXPECT_EQ(intf->GetFileName(), Path("out/report0.xlsx"));
    EXPECT_EQ(TXlsxFile(Path("out/report0.xlsx")).SheetNames(), std::vector<std::string>{"TestSheet"});
    EXPECT_EQ(FilesIn(Dir / "ReportTemp"), 0);
}

// The file that was there when the save began is the one the caller means to replace.
TEST_F(ReportFrameworkTest, ASaveReplacesTheFileThatWasThereBefore) {
    const std::string target = Path("out/report.xlsx");
    // The file stands there before Save is called, so the name is kept and the old content
    // replaced, with no numbered copy beside it.
    std::ofstream(target) << "last month's report";
    IEXLReportDMPtr intf(PreparedReport());
    EXPECT_EQ(intf->Save(target), 1);
    EXPECT_EQ(intf->GetFileName(), target);
    EXPECT_EQ(TXlsxFile(target).SheetNames(), std::vector<std::string>{"TestSheet"});
    EXPECT_FALSE(fs::exists(Path("out/report0.xlsx")));
}

// A client name of a hundred Cyrillic letters takes 200 bytes; with the rest of the name the file
// name would pass the 255 bytes a name may have, so it is cut and the report is saved.
TEST_F(ReportFrameworkTest, ALongNameIsShortenedToWhatTheFileSystemTakes) {
    std::string client;
    for (int i = 0; i < 100; ++i) client += "Ж";
    // In bytes: 11 for the date and its underscore, 200 for the client, 43 for the rest of the
    // title and 5 for the extension, 259 in all and so 4 over the limit.
    const std::string name = "2026-06-30_" + client + "_Кошельки_карт_клиентов.xlsx";
    ASSERT_GT(name.size(), 255u);
    IEXLReportDMPtr intf(PreparedReport());
    EXPECT_EQ(intf->Save(Path("out/" + name)), 1);
    const std::string saved = intf->GetFileName();
    const std::string part = fs::path(saved).filename().string();
    EXPECT_LE(part.size(), 255u);
    EXPECT_EQ(fs::path(saved).parent_path(), fs::path(Path("out")));
    // The start and the extension both survive, so the cut falls in between. Comparing with whole
    // letters also shows that the beginning is still readable text.
    EXPECT_EQ(part.rfind("2026-06-30_ЖЖЖ", 0), 0u) << part;
    EXPECT_EQ(fs::path(part).extension(), ".xlsx");
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_TRUE(Sink.Boxes.empty());
}

// A process killed while saving leaves its temporary files; the next process that saves into the
// folder removes them, but never those of a process that still runs, nor anything else.
TEST_F(ReportFrameworkTest, TemporariesOfDeadProcessesAreRemovedAtTheNextStart) {
    // A child that exits at once yields a process number that is surely no longer running. It
    // leaves by _exit, so that the exit handlers and buffered output of the test program do not
    // run twice. The wait matters too: until it is collected, an ended child still counts as an
    // existing process.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const fs::path temp = Dir / "ReportTemp";
    fs::create_directories(temp);
    // The parent of the test process serves as the process that still runs; its number differs
    // from that of the process doing the save.
    const std::string dead = std::to_string(child), live = std::to_string(::getppid());
    // Two names carry the dead number, one of them with a leading dot and a further suffix, and
    // both have to go. The other three must stay: one of a live process, one unrelated, and one
    // with x where the number belongs.
    for (const std::string& f : {"rep_" + dead + "_a1B2c3.xlsx", ".rep_" + dead + "_a1B2c3.xlsx.Zx9Yw8",
                                 "rep_" + live + "_d4E5f6.xlsx", std::string("notes.txt"), std::string("rep_x_1.xlsx")})
        std::ofstream(temp / f) << "x";
    IEXLReportDMPtr intf(PreparedReport());
    EXPECT_EQ(intf->Save(Path("out/r.xlsx")), 1);
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(temp)) left.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "rep_" + live + "_d4E5f6.xlsx", "rep_x_1.xlsx"}));
}

TEST_F(ReportFrameworkTest, AnEmptyReportShowsTheNoDataMessageAndWritesNothing) {
    FillClients(false);
    IEXLReportDMPtr intf(PreparedReport());
    EXPECT_TRUE(intf->IsEmpty());
    const std::string target = Path("out/empty.xlsx");
    // No data is not an error: Save returns 0 without an exception, after one message under the
    // report's title. A caller cannot tell it from a failed save by the result alone, but IsEmpty
    // can.
    EXPECT_EQ(intf->Save(target), 0);
    EXPECT_FALSE(fs::exists(target));
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Boxes[0].Text, std::string(rstrNoDataOnReps));
    EXPECT_EQ(Sink.Boxes[0].Caption, "Test report (Фирмы)");
    // The mask leaves only the icon bits, so the buttons of the box do not matter here. The beep
    // uses another kind than the icon shown.
    EXPECT_EQ(Sink.Boxes[0].Flags & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(Sink.Beeps, std::vector<unsigned>{MB_ICONEXCLAMATION});
    EXPECT_EQ(FilesIn(Dir / "ReportTemp"), 0);
}

TEST_F(ReportFrameworkTest, ACancelAtTheSecondItemEndsSilently) {
    TProgressRecorder progress;
    progress.CancelAtStep = 2;
    // Held by a plain pointer, as the test frees the module itself at the end to see that a
    // cancelled preparation does not keep it alive.
    TTestClientRep* rep = NewReport();
    rep->SetPeriod(PeriodBegin(), PeriodEnd());
    // Caught by hand because the exception has to be examined: a cancel is an ordinary Exception
    // that only IsUserBreak tells from an error, and it must not bring up a message.
    try {
        rep->Prepare();
        ADD_FAILURE() << "the cancel did not end the preparation";
    } catch (const Exception& e) {
        EXPECT_TRUE(IsUserBreak(e)) << e.Message();
    }
    EXPECT_EQ(rep->CountedItems, 2);
    EXPECT_EQ(progress.OpenWindows(), 0);
    EXPECT_TRUE(Sink.Boxes.empty());
    bool destroyed = false;
    // The module gets the address of a local flag, which therefore has to outlive it; it is read
    // only after Free.
    rep->Destroyed = &destroyed;
    rep->Free();
    EXPECT_TRUE(destroyed);
}

// --- bad input ---------------------------------------------------------------------------------------

TEST_F(ReportFrameworkTest, AWorkProcedureThatFailsEndsThePreparationWithItsMessage) {
    struct TCase {
        const char* Procedure;
        const char* Expected;  // part of the message
    };
    // The first procedure does not exist. The second fails over its columns, and the message has
    // to name CLIENT_ID so that the cause can be found.
    for (const TCase& c : {TCase{"KV.TESTREP_PACK.NO_SUCH_ROUTINE", "NO_SUCH_ROUTINE"},
                           TCase{"KV.TESTREP_PACK.WRONG_COLUMNS", "CLIENT_ID"}}) {
        SCOPED_TRACE(c.Procedure);
        Sink.Clear();
        TTestClientRep* rep = NewReport();
        rep->spWork->SetStoredProcName(c.Procedure);
        rep->SetPeriod(PeriodBegin(), PeriodEnd());
        EXPECT_THROW(rep->Prepare(), Exception);
        // One box only, although the exception also travels on to the caller. Its caption names
        // the counting step, so the failure comes before any data is collected.
        ASSERT_EQ(Sink.Boxes.size(), 1u);
        EXPECT_EQ(Sink.Boxes[0].Caption, "TEXLBaseTWComReportDM.CountData:");
        EXPECT_NE(Sink.Boxes[0].Text.find(c.Expected), std::string::npos) << Sink.Boxes[0].Text;
        rep->Free();
    }
    EXPECT_EQ(FilesIn(Dir / "out"), 0);
}

TEST_F(ReportFrameworkTest, ABadSchemaRefusesTheModule) {
    // An empty name, a name with SQL behind it and a well-formed name of no existing schema are
    // all refused while the module is being created, so the caller gets no report to prepare.
    for (const char* schema : {"", "KV; DROP TABLE client", "NOSUCH"}) {
        SCOPED_TRACE(schema);
        EXPECT_THROW(NewReport(schema), Exception);
    }
}

TEST_F(ReportFrameworkTest, SavingIntoAFolderThatDoesNotExistSavesNothing) {
    IEXLReportDMPtr intf(PreparedReport());
    EXPECT_EQ(intf->Save(Path("nowhere/x.xlsx")), 0);
    ASSERT_EQ(Sink.Boxes.size(), 1u);
    // The message names the missing folder and not the file, and the folder is not created on the
    // user's behalf.
    EXPECT_EQ(Sink.Boxes[0].Text, Format(std::string(rstr_fmtmsg_FldrNotExsts), {Path("nowhere")}));
    EXPECT_FALSE(fs::exists(Path("nowhere")));
}

TEST_F(ReportFrameworkTest, AReportWithoutItsComponentIsNotCreated) {
    // The count of live modules is compared with the one at the end: a construction that throws
    // must not leave a half-made module behind.
    const int alive = TTestClientRep::Alive;
    TTestClientRep::ForgetReportComponent = true;
    try {
        NewReport();
        ADD_FAILURE();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "TEXLBaseReportDM: EXLReport = nil\r\nSet in OnCreate\r\n");
    }
    // The flag is static and would spoil every later report, so it is cleared after the try block,
    // where both the expected exception and an unexpected success arrive.
    TTestClientRep::ForgetReportComponent = false;
    EXPECT_EQ(TTestClientRep::Alive, alive);
}
