// The console's services to the module, in process: answers and prompts, the progress bar, Ctrl+C,
// printers, previews, the file list, the mail dialog's questions and the processing database.

#include "ConsoleCommands.h"
#include "ConsoleHost.h"
#include "platform/win/TempFolder.h"

#include "exlreport/EXLReport.h"
#include "libs/MailSender.h"
#include "oracle/OraError.h"
#include "win/Printing.h"
#include "win/Program.h"
#include "word/WordApplication.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/stat.h>

namespace {

// Creates the console's host objects inside the test process and calls them directly, with string
// streams in place of the terminal. Message answers, progress output and the interrupt flag are
// tested on their own. The fixture then puts a fake lp command first in PATH and checks printing,
// previews, file lists and mail questions through a TConsoleHost. Printers, preview hooks, PATH,
// the signal handler and the program folder belong to the whole process, so tests put them back or
// let the host's end remove them.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa". The part must not be empty.
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

TEST(ConsoleSink, AnswersFromOptionsPromptsOrDefaults) {
    // The default button decides what an empty answer means: the second one, No, for this box, and
    // the first one, Yes, for the box below, which sets no default flag.
    const unsigned yesNo = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    const unsigned ync = MB_YESNOCANCEL | MB_ICONQUESTION;
    struct Case {
        TConsoleAnswers answers;
        bool interactive;
        const char* input;
        unsigned flags;
        int expected;
        int prompts;
    } cases[] = {
        {TConsoleAnswers::Yes, true, "n\n", yesNo, IDYES, 0},
        {TConsoleAnswers::No, false, "", ync, IDNO, 0},
        {TConsoleAnswers::Default, false, "y\n", yesNo, IDNO, 0},
        {TConsoleAnswers::Default, true, "y\n", yesNo, IDYES, 1},
        {TConsoleAnswers::Default, true, "maybe\nNO\n", yesNo, IDNO, 2},
        {TConsoleAnswers::Default, true, "\n", yesNo, IDNO, 1},
        {TConsoleAnswers::Default, true, "", ync, IDYES, 1},
        {TConsoleAnswers::Default, true, "c\n", ync, IDCANCEL, 1},
        {TConsoleAnswers::Default, true, "", MB_OK | MB_ICONINFORMATION, IDOK, 0},
    };
    // Fixed answers win over typed input, and without a terminal the input is not read: "y" still
    // gives No. On a terminal "maybe" is asked again, so "maybe", "NO" takes two prompts, and the
    // end of input picks the default button. A box with just OK never prompts.
    for (const Case& c : cases) {
        std::ostringstream err;
        std::istringstream in(c.input);
        TConsoleMessageSink sink(err, c.answers, &in, c.interactive);
        int answer = sink.MessageBox({nullptr, "Replace the file?", "Files", c.flags});
        EXPECT_EQ(answer, c.expected) << c.input;
        EXPECT_EQ(CountOf(err.str(), "Answer ("), c.prompts) << err.str();
        EXPECT_TRUE(Has(err.str(), "Replace the file?"));
    }
}

TEST(ConsoleProgress, BarOnATerminalLinesElsewhere) {
    // Position 5 of 10 fills 10 of the bar's 20 cells and gives 50%. The escape character in the
    // text must come out as visible \x1B.
    TProgressState s{1, "Отчёт", "Клиент\x1b[2J 3", 10, 5, false};
    EXPECT_EQ(TConsoleProgress::BarLine(s, 200), "[##########          ]  50%  5/10  Отчёт: Клиент\\x1B[2J 3");
    // Width is counted in characters, not bytes, because a Cyrillic letter takes two bytes in
    // UTF-8.
    EXPECT_EQ(Utf8Length(TConsoleProgress::BarLine(s, 30)), 30u);
    // With a maximum of 0 there is nothing to take a percentage of, so the bare position is shown.
    TProgressState open{1, "", "", 0, 7, true};
    EXPECT_EQ(TConsoleProgress::BarLine(open, 80), "[7]  cancelled");

    // Plays one whole run of 100 steps, with its opening and closing events, and returns
    // everything written.
    auto run = [](bool terminal) {
        std::ostringstream err;
        TConsoleProgress bar(err, terminal, 80);
        TProgressState st{1, "Run", "", 100, 0, false};
        bar.Show(TProgressEvent::Open, st);
        for (int i = 1; i <= 100; ++i) {
            st.Position = i;
            bar.Show(TProgressEvent::Step, st);
        }
        bar.Show(TProgressEvent::Close, st);
        return err.str();
    };
    std::string tty = run(true);
    // Open, 100 steps and close make 102 redraws. Each returns to the line start and erases the
    // line, so no line feed is written.
    EXPECT_EQ(CountOf(tty, "\r\x1b[K"), 102);
    EXPECT_EQ(CountOf(tty, "\n"), 0);
    std::string pipe = run(false);
    // The same 102 events leave 11 lines, so a log is not flooded with one line per step.
    EXPECT_EQ(CountOf(pipe, "\n"), 11) << pipe;
    EXPECT_EQ(CountOf(pipe, "\x1b"), 0);
}

TEST(ConsoleInterrupt, CtrlCPressesTheCancelButton) {
    InstallInterruptHandler();
    // Clears an interrupt that may be left from earlier, which would make the check below pass for
    // the wrong reason.
    ResetInterrupt();
    // raise returns after the handler has run, so the flag can be tested at once.
    std::raise(SIGINT);
    EXPECT_TRUE(ProgressCancelRequested());
    IProgress_001Ptr window;
    GetIProgressEx(window, "c", "t", 3, 5);
    // A false result is how the running work learns that it should stop.
    EXPECT_FALSE(window->Step("x"));
    window.reset();
    ResetInterrupt();
    EXPECT_FALSE(ProgressCancelRequested());
    // Restores the default action, so that Ctrl+C ends the test program again.
    std::signal(SIGINT, SIG_DFL);
}

class ConsoleHostServices : public ::testing::Test {
protected:
    TTempFolder bin, work;
    std::ostringstream out, err;
    std::istringstream in;
    std::string savedPath;

    void SetUp() override {
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The fixture's folder comes first, so "lp" finds the script written below; the system
        // folders stay for the shell and its tools.
        setenv("PATH", (bin.Path() + ":/usr/bin:/bin").c_str(), 1);
        // The script writes one argument per line. Each call overwrites the file, so it shows the
        // latest print job.
        std::string lp = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + bin / "lp.args" + "'\n";
        TTempFolder::Write(bin / "lp", lp);
        chmod((bin / "lp").c_str(), 0755);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        SetPrinters({"Default"});
        ResetDefaultPrinter();
    }
    TConsoleHostOptions Options() {
        TConsoleHostOptions o;
        // Tells a list that was given from one that was not, so an empty PrinterList can mean no
        // printers at all.
        o.HavePrinterList = true;
        // Blanks around names are cut and empty entries dropped, which leaves "Office" and "Hall
        // A".
        o.PrinterList = " Office, Hall A,,";
        return o;
    }
};

TEST_F(ConsoleHostServices, PrintersPreviewsAndTheFileList) {
    TTempFolder::Write(work / "r.doc", "{\\rtf1}");
    {
        // Lives in an inner block, because the check after it needs the host to be gone.
        TConsoleHost host(Options(), out, err, in, false, false);
        EXPECT_EQ(Printers(), (std::vector<std::string>{"Office", "Hall A"}));
        WordHost().PrintFile(work / "r.doc", "", 2);
        // No printer was named, so the first of the list is used. The "--" keeps a file name that
        // starts with a dash from being read as an option.
        EXPECT_EQ(TTempFolder::Read(bin / "lp.args"), "-d\nOffice\n-n\n2\n--\n" + work / "r.doc" + "\n");
        WordHost().PrintFile(work / "r.doc", "Hall A", 1);
        EXPECT_TRUE(Has(TTempFolder::Read(bin / "lp.args"), "-d\nHall A\n"));

        WordHost().ShowFile(work / "r.doc");
        PreviewFile(work / "r\nx.xlsx");
        EXPECT_EQ(out.str(), "Preview: " + work / "r.doc" + "\nPreview: " + work / "r\nx.xlsx\n");

        out.str("");
        TStringList lines;
        lines.Add("line one");
        lines.Add("\x1b]0;title\x07");
        ShowFileList1(lines, "Итоги");
        // List lines are shown with control characters spelled out, so this one cannot change the
        // terminal's title.
        EXPECT_EQ(out.str(), "Итоги\nline one\n\\x1B]0;title\\x07\n");

        IProgress_001Ptr p;
        GetIProgressEx(p, "Work", "", 2, 5);
        p->Step("a");
        p.reset();
        EXPECT_TRUE(Has(err.str(), "]  50%  1/2  Work: a\n")) << err.str();
    }
    EXPECT_THROW(PreviewFile(work / "r.doc"), EInvalidOperation) << "the hooks go with the host";

    TConsoleHostOptions none = Options();
    none.PrinterList = "";
    // The command "false" always exits with a failure, which has to surface as an error from
    // PreviewFile.
    none.Viewer = "false";
    TConsoleHost host(none, out, err, in, false, false);
    EXPECT_FALSE(PrintersExists());
    EXPECT_THROW(PreviewFile(work / "r.doc"), EOSError);
}

TEST_F(ConsoleHostServices, MailDialogAnswersFromOptions) {
    TTempFolder::Write(work / "a.xlsx", "a");
    // Nothing listens on port 1: a send that is tried fails at once and names its recipient.
    TSMTPConnectInfo smtp;
    smtp.Server = "127.0.0.1";
    smtp.Port = 1;
    TEMailMessageComInfo com;
    com.FromAddress = "reports@firm.test";
    struct Case {
        TConsoleAnswers answers;
        const char* mailTo;
        const char* proposed;
        const char* outcome;  // "sent to X", "declined" or "no recipient"
    } cases[] = {
        {TConsoleAnswers::Yes, "boss@firm.test", "client@firm.test", "sent to boss@firm.test"},
        {TConsoleAnswers::Yes, "", "client@firm.test", "sent to client@firm.test"},
        {TConsoleAnswers::Default, "", "client@firm.test", "declined"},
        {TConsoleAnswers::Yes, "", "", "no recipient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Emptied for each case, because the outcome is partly read from this text and an earlier
        // mention of --mail-to would mislead it.
        err.str("");
        TConsoleHostOptions o = Options();
        o.Answers = c.answers;
        o.MailTo = c.mailTo;
        TConsoleHost host(o, out, err, in, false, false);
        TEMailMessageToInfo to;
        to.Recipient = c.proposed;
        std::string outcome;
        try {
            // A send that is tried ends in the exception, whose first result names the address
            // used: the --mail-to value if there is one, else the proposed recipient.
            outcome = SendFolderFilesByEMail(work.Path(), false, smtp, com, to, true, false) ? "sent" : "";
        } catch (const EMailSendError& e) {
            outcome = "sent to " + e.Results.at(0).Address;
        }
        // No exception means nothing was sent. A hint at --mail-to in the messages tells a missing
        // recipient from a declined question.
        if (outcome.empty()) outcome = Has(err.str(), "--mail-to") ? "no recipient" : "declined";
        EXPECT_EQ(outcome, c.outcome) << err.str();
    }
    // A failed or declined send must not remove the file.
    EXPECT_TRUE(std::filesystem::exists(work / "a.xlsx"));
}

TEST(ConsoleDatabase, OpensTheDemoDatabaseOrTheOneGiven) {
    TTempFolder home;
    // The demo database is looked for, and built if absent, in this folder. The setting is
    // process-wide and is reset at the end.
    SetHostProgramFolder(home.Path());
    std::ostringstream out, err;
    {
        TConsoleContext context("", out, err);
        TOraSession& session = context.OpenSession();
        EXPECT_TRUE(session.Connected());
        EXPECT_EQ(session.Schema(), "KV");
        EXPECT_EQ(session.Username(), "DEMO");
        EXPECT_EQ(session.FileName(), home / "demo.db");
        EXPECT_TRUE(Has(err.str(), "building the demo database")) << err.str();
    }
    err.str("");
    {
        TConsoleContext context("", out, err);
        context.Schema = "OTHER";
        EXPECT_EQ(context.OpenSession().Schema(), "OTHER");
        // The second context finds the file built by the first and stays silent.
        EXPECT_EQ(err.str(), "") << "built once";
    }
    TConsoleContext missing("", out, err);
    // A database named explicitly is not built when it is missing; opening it fails instead.
    missing.DbFile = home / "none.db";
    EXPECT_THROW(missing.OpenSession(), std::runtime_error);
    TConsoleContext badSchema("", out, err);
    badSchema.Schema = "1; DROP";
    EXPECT_THROW(badSchema.OpenSession(), EOraError);
    SetHostProgramFolder("");
}

}  // namespace
