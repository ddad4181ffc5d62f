/*
 * Reads options off the argument list, opens the module, database and form that commands share,
 * and holds the table that maps a command name to its runner. A runner gets the context and a
 * reader, and takes arguments until the reader is at its end. OpenForm draws on LoadModule and
 * OpenSession, so a command that needs the form can call it alone. The session and form stay in
 * the context, and later calls return the same ones.
 */
#include "ConsoleCommands.h"

// Hands over the unread arguments and moves to the end, so AtEnd is true afterwards. With nothing
// left the result is empty.
std::vector<std::string> TArgReader::Rest() {
    std::vector<std::string> rest(FArgs.begin() + static_cast<std::ptrdiff_t>(FPos), FArgs.end());
    FPos = FArgs.size();
    return rest;
}

bool TArgReader::TakeFlag(std::string_view name) {
    // AtEnd must come first, as Peek indexes without a check. A mismatch consumes nothing, so
    // callers can try one option after another.
    if (AtEnd() || Peek() != name) return false;
    ++FPos;
    return true;
}

bool TArgReader::TakeValue(std::string_view name, std::string& value) {
    if (AtEnd()) return false;
    const std::string& arg = Peek();
    if (arg == name) {
        // The next argument is taken as the value whatever it looks like: "--out --help" gives the
        // value "--help".
        if (FPos + 1 >= FArgs.size()) throw EConsoleUsage("the option " + std::string(name) + " needs a value");
        value = FArgs[FPos + 1];
        FPos += 2;
        return true;
    }
    // The "=" must follow the name directly, so "--outer=x" does not match "--out". Only the first
    // "=" splits: "--out=a=b" gives "a=b", and "--out=" gives an empty value.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        ++FPos;
        return true;
    }
    return false;
}

TServiceModule& TConsoleContext::LoadModule() {
    Module.Load(ModulePath);
    return Module;
}

TOraSession& TConsoleContext::OpenSession() {
    // DbFile and Schema count only at the first successful opening; changing them later does not
    // affect an open session. If opening throws, Session stays empty and the next call tries
    // again.
    if (!Session) Session = OpenProcessingDatabase(PrepareDatabaseFile(DbFile, Err), Schema);
    return *Session;
}

TConsoleForm& TConsoleContext::OpenForm() {
    if (!ServiceForm) {
        TServiceModule& module = LoadModule();
        TOraSession& session = OpenSession();
        auto form = std::make_unique<TConsoleForm>(module, session, Schema);
        // The form is stored only after Open returns. If Open throws, the local pointer destroys
        // the form and ServiceForm stays empty, so no half-opened form is reused.
        form->Open("", Access);
        ServiceForm = std::move(form);
    }
    return *ServiceForm;
}

const std::vector<TConsoleCommand>& ConsoleCommands() {
    // Built once, on the first call, and never changed, so pointers to its rows stay valid between
    // calls.
    static const std::vector<TConsoleCommand> commands = {
        {"list", "list the service, its access rights and its reports", kListHelp, RunListCommand},
        {"makedb", "build the demo processing database", kMakeDbHelp, RunMakeDbCommand},
        {"open", "open the service form and show its caption", kOpenHelp, RunOpenCommand},
        {"controls", "list the service form's controls and their state", kControlsHelp, RunControlsCommand},
        {"reports", "list the report rows of the service form", kReportsHelp, RunReportsCommand},
        {"clients", "list the client rows of the service form", kClientsHelp, RunClientsCommand},
        {"mark", "mark client rows by ID (or all)", kMarkHelp, RunMarkCommand},
        {"check", "check reports by index (or all)", kCheckHelp, RunCheckCommand},
        {"set", "set controls by component name, as an operator does", kSetHelp, RunSetCommand},
        {"period", "set the report period", kPeriodHelp, RunPeriodCommand},
        {"mode", "choose the output mode: preview, save or email", kModeHelp, RunModeCommand},
        {"folders", "set the save folder and the send folder", kFoldersHelp, RunFoldersCommand},
        {"current", "switch reporting on the current client row on or off", kCurrentHelp, RunCurrentCommand},
        {"run", "set up a run from options and make the checked reports", kRunHelp, RunRunCommand},
        {"queue", "show the e-mail queue", kQueueHelp, RunQueueCommand},
        {"send", "send the e-mail queue", kSendHelp, RunSendCommand},
        {"script", "run the commands of a file on one service form", kScriptHelp, RunScriptCommand},
    };
    return commands;
}

// The name must match exactly, including case. An unknown name gives null, which the caller must
// test.
const TConsoleCommand* FindConsoleCommand(std::string_view name) {
    for (const TConsoleCommand& c : ConsoleCommands())
        if (c.Name == name) return &c;
    return nullptr;
}
