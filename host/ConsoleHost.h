#pragma once
// The services the console gives the module while a command runs: message boxes on the terminal,
// the progress bar, Ctrl+C as the progress window's cancel, the file list window, printers,
// previews and the e-mail dialog's questions. A TConsoleHost installs them all for its lifetime.

#include "ConsoleMessageSink.h"
#include "ConsoleProgress.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TConsoleHostOptions {
    TConsoleAnswers Answers = TConsoleAnswers::Default;
    bool HavePrinterList = false;
    std::string PrinterList;  // printer names separated by commas; "" for none
    std::string Viewer;       // the viewer command; "" prints the preview's path
    std::string MailTo;       // the recipient for sending a folder by e-mail
};

class TConsoleHost {
public:
    // InTerminal and ErrTerminal tell whether the input and the error output are terminals.
    TConsoleHost(const TConsoleHostOptions& Options, std::ostream& Out, std::ostream& Err, std::istream& In,
                 bool InTerminal, bool ErrTerminal);
    ~TConsoleHost();
    TConsoleHost(const TConsoleHost&) = delete;
    TConsoleHost& operator=(const TConsoleHost&) = delete;

    TConsoleMessageSink& Sink() { return FSink; }

private:
    TConsoleHostOptions FOptions;
    std::ostream& FOut;
    std::ostream& FErr;
    std::istream& FIn;
    TConsoleProgress FProgress;
    TConsoleMessageSink FSink;
    std::unique_ptr<TMessageSinkScope> FSinkScope;
    std::function<void(const std::string&, const std::string&, int)> FWordPrint;
    std::function<void(const std::string&)> FWordShow;
};

// What the module showed while the console ran: previews, printed files and file lists (the run
// summaries), with the sections of the last list (title, number of entries; the first list of a
// summary has no title).
struct TConsoleOutcome {
    int Previews = 0;
    int Prints = 0;
    int FileLists = 0;
    std::vector<std::pair<std::string, int>> LastSections;
};
const TConsoleOutcome& ConsoleOutcome();

// The printer names of a --printer-list value: split at commas, blanks around names removed,
// empty names dropped.
std::vector<std::string> ParsePrinterList(const std::string& List);

// Ctrl+C presses the progress window's cancel button; pressed again before a window took the
// first press, it ends the program as usual. Only async-signal-safe work is done in the handler.
void InstallInterruptHandler();
// Before each command: a press that no window took is dropped.
void ResetInterrupt();

// The width of the terminal on the error output (80 when it cannot be told).
int TerminalWidth();
