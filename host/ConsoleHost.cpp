/*
 * Routes what the module reports or asks while a command runs to the console's streams, the
 * printers or a viewer command. The TConsoleHost constructor installs the hooks and the destructor
 * takes them out again, so a hook that captures the host does not outlive it. Hooks that print to
 * the output or prompt for a recipient first clear the progress bar. Previews, prints and file
 * lists are counted in one process-wide outcome that outlives each host. Ctrl+C handling is
 * separate: it is installed by its own call and shares only the progress cancel request.
 */
#include "ConsoleHost.h"

#include "exlreport/EXLReport.h"
#include "libs/MailSender.h"
#include "rtl/SysUtils.h"
#include "win/Printing.h"
#include "word/WordApplication.h"

#include <csignal>
#include <istream>
#include <ostream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

extern "C" void OnInterrupt(int) {
    if (ProgressCancelRequested()) {
        // The first press is still waiting: the work does not look at it, so stop the program.
        std::signal(SIGINT, SIG_DFL);
        // SIGINT is blocked while its own handler runs, so this raise stays pending and ends the
        // program, by the default action just restored, once the handler returns.
        std::raise(SIGINT);
        return;
    }
    RequestProgressCancel();
    static const char note[] = "\nCancelling (press Ctrl+C again to quit)\n";
    // Streams are not async-signal-safe, so the note goes out through write; the - 1 leaves out
    // the terminating NUL.
    ssize_t ignored = ::write(STDERR_FILENO, note, sizeof note - 1);
    (void)ignored;
}

// The printer for "" (the default printer) as the spooler names it.
std::string Printer(const std::string& name) { return name.empty() ? DefaultPrinterName() : name; }

}  // namespace

std::vector<std::string> ParsePrinterList(const std::string& List) {
    std::vector<std::string> names;
    for (const std::string& part : SplitString(List, ',')) {
        std::string name = Trim(part);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

void InstallInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}

void ResetInterrupt() { ResetProgressCancel(); }

int TerminalWidth() {
    winsize ws{};
    // A terminal may report 0 columns, and anything under 20 is treated as unknown too.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col >= 20) return ws.ws_col;
    return 80;
}

namespace {

// The object is created on first use and never reset, so the counts add up over all commands of
// the process.
TConsoleOutcome& Outcome() {
    static TConsoleOutcome outcome;
    return outcome;
}

// The sections of a run summary: each begins with the rule line (a blank and 45 full stops), then
// two blanks and the list's title with ":".
std::vector<std::pair<std::string, int>> SummarySections(const std::vector<std::string>& Lines) {
    const std::string rule = " " + std::string(45, '.');
    std::vector<std::pair<std::string, int>> sections;
    for (const std::string& line : Lines) {
        // A line that starts with the rule opens a section and is not counted itself; other
        // non-blank lines count toward the latest section. So "a", "b", the rule followed by "
        // Failed:", then "c" give ("", 2) and ("Failed", 1).
        if (line.rfind(rule, 0) == 0) {
            std::string title = Trim(line.substr(rule.size()));
            if (!title.empty() && title.back() == ':') title.pop_back();
            sections.emplace_back(title, 0);
        } else if (!Trim(line).empty()) {
            if (sections.empty()) sections.emplace_back("", 0);
            ++sections.back().second;
        }
    }
    return sections;
}

}  // namespace

const TConsoleOutcome& ConsoleOutcome() { return Outcome(); }

TConsoleHost::TConsoleHost(const TConsoleHostOptions& Options, std::ostream& Out, std::ostream& Err, std::istream& In,
                           bool InTerminal, bool ErrTerminal)
    : FOptions(Options),
      FOut(Out),
      FErr(Err),
      FIn(In),
      FProgress(Err, ErrTerminal, ErrTerminal ? TerminalWidth() : 80),
      FSink(Err, Options.Answers, &In, InTerminal) {
    FSink.BeforeOutput = [this] { FProgress.Clear(); };
    FSinkScope = std::make_unique<TMessageSinkScope>(FSink);
    SetProgressHook([this](TProgressEvent Event, const TProgressState& State) { FProgress.Show(Event, State); });

    SetFileListHook([this](const std::vector<std::string>& Lines, const std::string& Caption) {
        FProgress.Clear();
        ++Outcome().FileLists;
        Outcome().LastSections = SummarySections(Lines);
        FOut << SafeTerminalText(Caption) << "\n";
        for (const std::string& line : Lines) FOut << SafeTerminalText(line) << "\n";
        FOut.flush();
    });

    // Printers: as given on the command line, else those of CUPS, else the configured default.
    if (FOptions.HavePrinterList) {
        // A list that was given but is empty still takes this branch, so the system's printers are
        // not loaded.
        SetPrinters(ParsePrinterList(FOptions.PrinterList));
        ResetDefaultPrinter();
    } else {
        std::string problem;
        LoadSystemPrinters(problem);  // without CUPS the configured list stays
    }
    auto print = [](const std::string& FileName, const std::string& PrinterName, int Copies) {
        PrintFile(FileName, Printer(PrinterName), Copies);
        // Reached only when PrintFile returns, so a print that throws is not counted.
        ++Outcome().Prints;
    };
    TEXLReport::SetPrinter(print);
    // The previous Word handlers are saved before they are replaced, since the destructor puts
    // them back.
    FWordPrint = WordHost().PrintFile;
    FWordShow = WordHost().ShowFile;
    WordHost().PrintFile = print;

    SetPreviewHook([this](const std::string& FileName) {
        FProgress.Clear();
        ++Outcome().Previews;
        if (FOptions.Viewer.empty()) {
            FOut << "Preview: " << SafeTerminalText(FileName) << "\n";
            FOut.flush();
        } else {
            RunViewer(SplitCommandWords(FOptions.Viewer), FileName);
        }
    });
    TEXLReport::SetViewer([](const std::string& FileName) { PreviewFile(FileName); });
    WordHost().ShowFile = [](const std::string& FileName) { PreviewFile(FileName); };

    SetMailFolderDialogHook([this](const TMailFolderRequest& Request) {
        // The command line's recipient wins over the request's, and a non-blank reply at the
        // prompt wins over both; Enter keeps the one in brackets.
        std::string recipient = !FOptions.MailTo.empty() ? FOptions.MailTo : Request.Recipient;
        if (FSink.Interactive()) {
            FProgress.Clear();
            FErr << "Recipient for " << SafeTerminalText(Request.Folder);
            if (!recipient.empty()) FErr << " [" << SafeTerminalText(recipient) << "]";
            FErr << ": ";
            FErr.flush();
            std::string reply;
            if (std::getline(FIn, reply) && !Trim(reply).empty()) recipient = Trim(reply);
        }
        TMailFolderAnswer answer;
        if (recipient.empty()) {
            MessageBox(GetActiveWindow(),
                       "No recipient is given for the folder " + Request.Folder + " (--mail-to ADDRESS)", "E-mail",
                       MB_OK | MB_ICONERROR);
            return answer;
        }
        answer.Recipient = recipient;
        // MB_DEFBUTTON2 makes No the default, so a run with neither --yes nor a prompt does not
        // send.
        answer.Send = MessageBox(GetActiveWindow(), MailFolderQuestion(Request, recipient), "E-mail",
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
        return answer;
    });
}

TConsoleHost::~TConsoleHost() {
    SetMailFolderDialogHook(nullptr);
    TEXLReport::SetViewer(nullptr);
    TEXLReport::SetPrinter(nullptr);
    WordHost().PrintFile = FWordPrint;
    WordHost().ShowFile = FWordShow;
    SetPreviewHook(nullptr);
    SetFileListHook(nullptr);
    SetProgressHook(nullptr);
    FSinkScope.reset();
}
