// The console's commands on the service form, run as a user runs them, on a stand-in service
// module (libQuillonFakeService.so) and a copy of the demo database.

#include "platform/libs/MailTestSupport.h"
#include "platform/win/TempFolder.h"
#include "support/ConsoleProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using TRun = TConsoleRun;

// Drives the form commands end to end and judges them by exit code, printed text, files written
// and mail received. The suite builds one demo database, and each test works on its own copy in
// its own home folder. Run() puts the home and module options in front of the test's arguments.
// The report files can be compared exactly because the module writes plain text into them. Mail
// goes to a local SMTP sink.
bool Has(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

// Lists regular files at any depth, by path relative to Folder. The names are sorted because
// directory iteration has no fixed order. A missing folder gives an empty list, the same as an
// empty one.
std::vector<std::string> FilesIn(const std::string& Folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(Folder)) return names;
    for (const auto& e : fs::recursive_directory_iterator(Folder))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), Folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Building the database is done once per suite, and SetUp copies the result. A test may therefore
// change its own demo.db without touching the others.
class ConsoleRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Suite = new TTempFolder;
        TRun built = RunConsole({"--home", Suite->Path(), "makedb"});
        // A fatal check, since the tests have no database to copy if the build failed.
        ASSERT_EQ(built.code, 0) << built.err;
    }
    static void TearDownTestSuite() {
        delete Suite;
        Suite = nullptr;
    }
    void SetUp() override { fs::copy_file(*Suite / "demo.db", Home / "demo.db"); }

    // The console on the stand-in module, in the test's home folder.
    TRun Run(std::vector<std::string> Args) {
        // The global options have to precede the command. Args may itself begin with more of them,
        // such as "--yes" or "--access", before its command.
        std::vector<std::string> all = {"--home", Home.Path(), "--module", ConsoleBinDir() + "/libQuillonFakeService.so"};
        all.insert(all.end(), Args.begin(), Args.end());
        return RunConsole(all);
    }
    // Names the folder without creating it.
    std::string Out() const { return Home / "out"; }

    // A pointer, so that the folder is made when the suite starts and deleted when it ends, not
    // during static initialization.
    static TTempFolder* Suite;
    TTempFolder Home;
};

TTempFolder* ConsoleRunTest::Suite = nullptr;

}  // namespace

TEST_F(ConsoleRunTest, OneCallDoesAWholeRunInSaveMode) {
    TRun r = Run({"run", "--clients", "101,102", "--reports", "0,2", "--from", "01.01.2026", "--to", "31.03.2026",
                  "--mode", "save", "--out", Out(), "--set", "chkDetails=on"});
    ASSERT_EQ(r.code, 0) << r.err;
    // File names are the captions with blanks turned into underscores. Exactly two files also show
    // that nothing was made for the reports left out.
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"Обороты_клиента.xlsx", "Счет_клиента.xlsx"}));
    // The line proves three things at once: the right title, both clients in order, and that
    // "--set chkDetails=on" reached the form before the report was made.
    EXPECT_EQ(TTempFolder::Read(Out() + "/Счет_клиента.xlsx"), "Счет клиента: 101, 102 (details)\n");
    EXPECT_TRUE(Has(r.out, "Сохранены:")) << r.out;
    EXPECT_TRUE(Has(r.out, "Счет клиента\t <" + Out() + "/Счет_клиента.xlsx>")) << r.out;
}

TEST_F(ConsoleRunTest, AScriptPreparesMailAndSendsIt) {
    // The sink has to exist before the parameter file is written, because its port goes into that
    // file.
    TSmtpSink sink(TSinkOptions{});
    TTempFolder::Write(Home / "HostParams.ini", "[E-MAIL]\nSrv=127.0.0.1\nPort=" + std::to_string(sink.Port()) +
                                                    "\nISPswrd=0\nUSESSL=0\nFrom=reports@fuelcard.example\nSbct=Отчеты\n");
    // The commands share one form, so marks, period and mode set by earlier lines still hold at
    // "run". The first "queue" shows the prepared jobs, and the second comes after "send" and
    // finds none.
    TTempFolder::Write(Home / "session.txt",
                       "# one session on one form\n"
                       "mark 101,105\n"
                       "check 1\n"
                       "period 01.01.2026 31.03.2026\n"
                       "mode email\n"
                       "folders --send-dir '" + Home / "send" + "'\n"
                       "run\n"
                       "queue\n"
                       "send\n"
                       "queue\n");
    TRun r = Run({"--yes", "script", Home / "session.txt"});
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // One checked report for two marked clients makes two messages, each to the client's own
    // address.
    ASSERT_EQ(sink.Messages().size(), 2u);
    EXPECT_EQ(sink.Messages()[0].To, (std::vector<std::string>{"info@avtotrans.example"}));
    EXPECT_TRUE(Has(r.out, "По адресу: north@path.example")) << r.out;
    EXPECT_TRUE(Has(r.err, "The e-mail queue is empty.")) << r.err;
    // Sending empties the queue but leaves the prepared files on disk.
    EXPECT_EQ(FilesIn(Home / "send").size(), 2u);
}

TEST_F(ConsoleRunTest, ReportsPreparedForMailOutliveTheConsole) {
    // --yes does not answer the closing question about unsent jobs: their reports stay.
    TRun r = Run({"--yes", "run", "--clients", "101,105", "--reports", "1", "--from", "01.01.2026", "--to",
                  "31.03.2026", "--mode", "email", "--send-dir", Home / "send"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.err, "Answer: No (the console ends")) << r.err;
    // One report for each of the two clients; deleting the unsent jobs at the end would have left
    // none.
    EXPECT_EQ(FilesIn(Home / "send").size(), 2u) << r.err;
}

TEST_F(ConsoleRunTest, ListingsShowTheForm) {
    TRun reports = Run({"reports"});
    ASSERT_EQ(reports.code, 0) << reports.err;
    // The module's table has five reports before its closing null row.
    EXPECT_TRUE(Has(reports.out, "Reports: 5")) << reports.out;
    EXPECT_TRUE(Has(reports.out, "    2    2  [ ]  Счет клиента")) << reports.out;

    TRun clients = Run({"clients"});
    ASSERT_EQ(clients.code, 0) << clients.err;
    EXPECT_TRUE(Has(clients.out, "[ ]  101  ООО «Автотранс»")) << clients.out;

    // --root limits the listing to one control and what belongs to it; the call further down,
    // without it, starts from the whole form.
    TRun controls = Run({"controls", "--root", "pnlFilter"});
    ASSERT_EQ(controls.code, 0) << controls.err;
    EXPECT_TRUE(Has(controls.out, "SelectionBox  TRadioGroup  \" В отчет \"  item 2 of")) << controls.out;

    TRun all = Run({"controls"});
    EXPECT_TRUE(Has(all.out, "ReportSettings1  TReportSettings")) << all.out;
    // The form offers e-mail because the default access grants the first right. With "--access
    // 101" the same mode is refused, as a case of BadInputGetsAClearError shows.
    EXPECT_TRUE(Has(all.out, "(e-mail offered)")) << all.out;
}

TEST_F(ConsoleRunTest, AnEndDateWithoutATimeTakesTheWholeDay) {
    // The first end date has no time and is taken to 23:59:59, so that the last day counts in
    // full. The second gives 12:00, which must be kept; its quotes make date and time a single
    // argument.
    TTempFolder::Write(Home / "period.txt", "period 01.01.2026 31.03.2026\ncontrols --root ScrollDateTime\n"
                                            "period 01.01.2026 '31.03.2026 12:00'\ncontrols --root ScrollDateTime\n");
    TRun r = Run({"script", Home / "period.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "01.01.2026 .. 31.03.2026 23:59:59")) << r.out;
    EXPECT_TRUE(Has(r.out, "01.01.2026 .. 31.03.2026 12:00:00")) << r.out;
}

TEST_F(ConsoleRunTest, BadInputGetsAClearError) {
    TTempFolder::Write(Home / "bad.txt", "mark 101\nfrobnicate\n");
    struct Case {
        std::vector<std::string> Args;
        int Code;
        const char* Message;
    };
    // Code 2 is for input that is malformed in itself, code 1 for well-formed input the form
    // cannot satisfy: "--reports 0,x" ends with 2, while "--reports 5" ends with 1 because the
    // indexes stop at 4.
    const std::vector<Case> cases = {
        {{"mark", "999"}, 1, "client 999 is not among the rows shown"},
        {{"check", "77"}, 1, "report 77 is not in the report list"},
        {{"run", "--reports", "5"}, 1, "report 5 is not in the report list: the service's reports are 0 to 4"},
        {{"run", "--from", "01.01.2026"}, 2, "--from and --to go together"},
        {{"--access", "101", "mode", "email"}, 1, "the e-mail mode is not offered"},
        {{"set", "NoSuchControl=1"}, 1, "no component \"NoSuchControl\""},
        {{"set", "chkDetails=maybe"}, 1, "neither on nor off"},
        {{"period", "31.02.2026", "01.03.2026"}, 2, "31.02.2026"},
        // values of the command line are checked as the command line is
        {{"run", "--mode", "bogus"}, 2, "--mode: \"bogus\" is none of preview, save, email"},
        {{"mode", "bogus"}, 2, "mode: \"bogus\" is none of preview, save, email"},
        {{"run", "--clients", "abc"}, 2, "--clients: client ID \"abc\" is not a number"},
        {{"run", "--reports", "0,x"}, 2, "--reports: report index \"x\" is not a number"},
        {{"run", "--from", "31.02.2026", "--to", "31.03.2026"}, 2, "--from: \"31.02.2026\" is not a valid date"},
        {{"--schema", "X;DROP", "reports"}, 2, "--schema: \"X;DROP\" is not a valid schema name"},
        {{"--mail-to", "a@b.example\nBcc: x@y.example", "reports"}, 2, "a@b.example\\x0ABcc: x@y.example"},
        // a run that produced nothing is no success
        {{"run", "--reports", "0", "--mode", "save", "--out", Out()}, 1, "the run produced no report"},
        {{"script", Home / "bad.txt"}, 2, "line 2: unknown command \"frobnicate\""},
        {{"send"}, 1, "the e-mail queue is empty"},
        {{"run"}, 1, "Не выбран ни один отчет"},
    };
    for (const Case& c : cases) {
        // Each case is a new process with a new form, so a mark or mode set by one case does not
        // reach the next. That is why "send" finds an empty queue.
        TRun r = Run(c.Args);
        EXPECT_EQ(r.code, c.Code) << c.Args[0] << ": " << r.err;
        EXPECT_TRUE(Has(r.err, c.Message)) << c.Args[0] << ": " << r.err;
    }
}

TEST_F(ConsoleRunTest, EveryFormCommandExplainsItself) {
    for (const char* name : {"open", "controls", "reports", "clients", "mark", "check", "set", "period", "mode",
                             "folders", "current", "run", "queue", "send", "script"}) {
        TRun r = Run({name, "--help"});
        EXPECT_EQ(r.code, 0) << name;
        EXPECT_TRUE(Has(r.out, std::string("Usage: quillon-console [options] ") + name)) << name << r.out;
    }
    // Called without Run(), so the general help is shown with no module or home folder named.
    TRun help = RunConsole({"--help"});
    EXPECT_TRUE(Has(help.out, "--access MODE")) << help.out;
    EXPECT_TRUE(Has(help.out, "  script ")) << help.out;
}
