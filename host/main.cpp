// quillon-console: the operator console that loads the client-reports service module and drives it
// through its exported functions.

#include "ConsoleCommands.h"
#include "ConsoleMessageSink.h"

#include "win/Files.h"
#include "win/MessageSink.h"
#include "win/Program.h"

#include <exception>
#include <iostream>
#include <sstream>

namespace {

std::string ProgramHelp() {
    std::ostringstream s;
    s << "Usage: quillon-console [options] <command> [command options]\n"
         "\n"
         "The operator console of the client-reports service module: it loads the module and\n"
         "drives it through the module's exported functions.\n"
         "\n"
         "Options:\n"
         "  --home DIR      the host program's folder, where the settings files are\n"
         "                  (default: the console's own folder)\n"
         "  --module FILE   the module to load (default: libQuillon.so beside the console)\n"
         "  --yes           answer Yes (or OK) to the questions the module asks\n"
         "  --no            answer No (or Cancel) to the questions the module asks\n"
         "  -h, --help      show this help\n"
         "\n"
         "Without --yes or --no a question gets its default answer. Every message box is printed\n"
         "to the error output.\n"
         "\n"
         "Commands:\n";
    for (const TConsoleCommand& c : ConsoleCommands()) {
        std::string name = c.Name;
        if (name.size() < 14) name.resize(14, ' ');
        s << "  " << name << "  " << c.Summary << "\n";
    }
    s << "\nRun \"quillon-console <command> --help\" for the options of a command.\n";
    return s.str();
}

int Run(int argc, char** argv) {
    TArgReader args(std::vector<std::string>(argv + 1, argv + argc));
    std::string home, module = DefaultModulePath();
    bool yes = false, no = false;
    while (!args.AtEnd() && !args.Peek().empty() && args.Peek()[0] == '-') {
        if (args.TakeFlag("--help") || args.TakeFlag("-h")) {
            std::cout << ProgramHelp();
            return kExitOk;
        }
        if (args.TakeValue("--home", home) || args.TakeValue("--module", module)) continue;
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

    if (!home.empty()) {
        if (!DirectoryExists(home)) throw EConsoleUsage("--home: no such folder: " + home);
        SetHostProgramFolder(home);
    }
    // The sink is in place before the module loads, so that it sees every box.
    TConsoleMessageSink sink(std::cerr, yes ? TConsoleAnswers::Yes : no ? TConsoleAnswers::No : TConsoleAnswers::Default);
    TMessageSinkScope sinkScope(sink);
    TConsoleContext context{module, std::cout, std::cerr, {}};
    int code = command->Run(context, args);
    std::cout.flush();
    return code;
}

}  // namespace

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
