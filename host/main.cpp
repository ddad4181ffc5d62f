// quillon-console: the operator console that loads the client-reports service module and drives it
// through its exported functions.

#include "ConsoleCommands.h"
#include "ConsoleHost.h"

#include "libs/MailSender.h"
#include "libs/ZozODUded.h"
#include "oracle/OraSQLite.h"
#include "win/Files.h"
#include "win/MessageSink.h"
#include "win/Program.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

// A value of the command line quoted in a message on one line: its line breaks and tabs are shown
// as escapes, not made on the terminal.
std::string OneLineValue(const std::string& Text) {
    std::string out;
    for (char c : Text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            char buf[8];
            // A tab comes out as the four characters \x09, which fit in the buffer with the
            // closing zero.
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// The command list at the end is built from ConsoleCommands(), so a new command appears in the
// help without touching this text.
std::string ProgramHelp() {
    std::ostringstream s;
    s << "Usage: quillon-console [options] <command> [command options]\n"
         "\n"
         "The operator console of the client-reports service module: it loads the module and\n"
         "drives it through the module's exported functions.\n"
         "\n"
         "Options:\n"
         "  --home DIR      the host program's folder, where the settings files and the host\n"
         "                  parameters (HostParams.ini) are (default: the console's own folder)\n"
         "  --module FILE   the module to load (default: libQuillon.so beside the console)\n"
         "  --db FILE       the processing database (default: demo.db in the host folder,\n"
         "                  built when missing)\n"
         "  --schema NAME   the schema the database is attached as (default: KV)\n"
         "  --access MODE   the access-mode string the service form is opened with: \"1\" and\n"
         "                  one 0 or 1 per access right (default: every right granted)\n"
         "  --yes           answer Yes (or OK) to the questions the module asks\n"
         "  --no            answer No (or Cancel) to the questions the module asks\n"
         "  --printer-list NAMES\n"
         "                  the printers, separated by commas (\"\" for none; default: the CUPS\n"
         "                  printers when lpstat is installed, else one printer \"Default\")\n"
         "  --viewer CMD    the program that shows previews, with its arguments separated by\n"
         "                  blanks; the file is added last (default: the file's path is printed)\n"
         "  --mail-to ADDRESS\n"
         "                  the recipient when a folder is sent by e-mail\n"
         "  -h, --help      show this help\n"
         "\n"
         "Every message box is printed to the error output. Without --yes or --no a question is\n"
         "asked at a prompt when the input is a terminal, else it gets its default answer.\n"
         "Long work shows a progress bar on the error output; Ctrl+C cancels it (twice: quits).\n"
         "The commands on the service form open it on the processing database, as the console\n"
         "does at a screen; \"run\" and \"script\" do a whole session in one call.\n"
         "\n"
         "Commands:\n";
    for (const TConsoleCommand& c : ConsoleCommands()) {
        std::string name = c.Name;
        // Short names are padded to 14 columns so that the summaries line up; a longer name stays
        // whole instead of being cut by resize.
        if (name.size() < 14) name.resize(14, ' ');
        s << "  " << name << "  " << c.Summary << "\n";
    }
    s << "\nRun \"quillon-console <command> --help\" for the options of a command.\n";
    return s.str();
}

// Reads the options, checks them, prepares the host's settings and services and then runs one
// command, whose result is the exit code. Wrong usage leaves as EConsoleUsage, which main turns
// into kExitUsage. The usage checks in this function stand before LoadHostParams, so a bad command
// line is reported before the settings are read.
int Run(int argc, char** argv) {
    TArgReader args(std::vector<std::string>(argv + 1, argv + argc));
    std::string home, module = DefaultModulePath(), db, schema = kDefaultSchema, access;
    bool yes = false, no = false;
    TConsoleHostOptions host;
    // The console's own options stand before the command name. The loop ends at the first argument
    // without a leading "-", and what follows is left in args for the command: in "--yes run
    // --help" the first option is handled here and the last one by "run". An empty argument also
    // ends the loop and is taken as the command name.
    while (!args.AtEnd() && !args.Peek().empty() && args.Peek()[0] == '-') {
        if (args.TakeFlag("--help") || args.TakeFlag("-h")) {
            std::cout << ProgramHelp();
            return kExitOk;
        }
        if (args.TakeValue("--home", home) || args.TakeValue("--module", module) || args.TakeValue("--db", db) ||
            args.TakeValue("--schema", schema) || args.TakeValue("--access", access) ||
            args.TakeValue("--viewer", host.Viewer) ||
            args.TakeValue("--mail-to", host.MailTo))
            continue;
        if (args.TakeValue("--printer-list", host.PrinterList)) {
            // Kept apart from the list itself because an empty list is a valid choice, meaning no
            // printers, and must differ from the option not being given.
            host.HavePrinterList = true;
            continue;
        }
        if (args.TakeFlag("--yes")) {
            yes = true;
            continue;
        }
        if (args.TakeFlag("--no")) {
            no = true;
            continue;
        }
        throw EConsoleUsage("unknown option \"" + args.Peek() + "\"");
    }
    if (yes && no) throw EConsoleUsage("--yes and --no exclude each other");
    if (args.AtEnd()) throw EConsoleUsage("no command given");
    std::string name = args.Next();
    const TConsoleCommand* command = FindConsoleCommand(name);
    if (command == nullptr) throw EConsoleUsage("unknown command \"" + name + "\"");

    // The folder has to be set before LoadHostParams runs, since the host parameters are in that
    // folder.
    if (!home.empty()) {
        if (!DirectoryExists(home)) throw EConsoleUsage("--home: no such folder: " + home);
        SetHostProgramFolder(home);
    }
    if (!host.MailTo.empty() && !IsValidMailAddress(host.MailTo))
        throw EConsoleUsage("--mail-to: not an e-mail address: " + OneLineValue(host.MailTo));
    // the schema names tables and packages in every statement: only a plain name is taken
    if (!IsValidSchemaName(schema)) throw EConsoleUsage("--schema: \"" + OneLineValue(schema) + "\" is not a valid schema name");
    try {
        LoadHostParams();
    } catch (const EHostParamsError& e) {
        std::cerr << "quillon-console: " << SafeTerminalText(e.Message()) << "\n";
        return kExitFailure;
    }
    // A host folder of the operator's own has no templates: those installed beside the console serve.
    Variant templates;
    std::string installed = ExtractFilePath(HostProgramFileName()) + "ReportTemplates/";
    // A template folder named in the parameters wins, then a ReportTemplates folder in the host
    // folder. The installed one is set only when neither is there and it exists itself. An empty
    // parameter counts as not given.
    if ((!FindHostParam("COM_SETTINGS&RepTmpltFldr", templates) || templates.AsString().empty()) &&
        !DirectoryExists(HostProgramFolder() + "/ReportTemplates") && DirectoryExists(installed))
        SetHostParam("COM_SETTINGS&RepTmpltFldr", Variant(installed));
    // The host's services are in place before the module loads, so that it sees every box.
    host.Answers = yes ? TConsoleAnswers::Yes : no ? TConsoleAnswers::No : TConsoleAnswers::Default;
    // Input and error output are tested separately, since either can be redirected alone: prompts
    // need a terminal on the input, the progress bar one on the error output.
    TConsoleHost services(host, std::cout, std::cerr, std::cin, ::isatty(STDIN_FILENO) == 1,
                          ::isatty(STDERR_FILENO) == 1);
    InstallInterruptHandler();
    // Declared after services and therefore destroyed before it, also when the command throws, so
    // the host's services outlive the context.
    TConsoleContext context(module, std::cout, std::cerr);
    context.DbFile = db;
    context.Schema = schema;
    context.Access = access;
    ResetInterrupt();
    // args now holds what follows the command name; the command reads its own options from it.
    int code = command->Run(context, args);
    // The service form is closed as the operator closes it, while the console still answers.
    context.CloseForm();
    std::cout.flush();
    return code;
}

}  // namespace

// Turns exceptions into exit codes and one message on the error output. The usage handler has to
// stand first, because the first handler that matches is taken: behind the general one, a usage
// error derived from std::exception would end with kExitFailure and without the hint about --help.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const EConsoleUsage& e) {
        std::cerr << "quillon-console: " << SafeTerminalText(e.what()) << "\n"
                  << "Run \"quillon-console --help\" for the usage.\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "quillon-console: " << SafeTerminalText(e.what()) << "\n";
        return kExitFailure;
    }
}
