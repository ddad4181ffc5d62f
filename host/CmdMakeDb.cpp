// The command "makedb": builds the demo processing database.

#include "ConsoleCommands.h"

#include "db/DemoDatabase.h"
#include "win/Files.h"
#include "win/MessageSink.h"

#include <ostream>

const char* const kMakeDbHelp =
    "Usage: quillon-console [options] makedb [--out FILE]\n"
    "\n"
    "Builds the demo processing database: firms and private persons, cards, services,\n"
    "transactions over several months and the stored routines the reports call. It is written\n"
    "under a temporary name and renamed when complete, so a failure leaves no file behind.\n"
    "An existing file is replaced only when the question is answered Yes (--yes).\n"
    "\n"
    "Options:\n"
    "  --out FILE   the file to write (default: demo.db in the host program's folder,\n"
    "               the database the other commands open without --db)\n"
    "  -h, --help   show this help\n";

// A wrong option is thrown as EConsoleUsage, while an unusable path or a refused replacement is
// reported on Err and returns kExitFailure. Each path check returns before the build starts.
int RunMakeDbCommand(TConsoleContext& context, TArgReader& args) {
    std::string out;
    while (!args.AtEnd()) {
        if (args.TakeFlag("--help") || args.TakeFlag("-h")) {
            context.Out << kMakeDbHelp;
            return kExitOk;
        }
        if (args.TakeValue("--out", out)) {
            // "--out=" passes TakeValue with an empty value. It is refused here because an empty
            // text below stands for the default file.
            if (out.empty()) throw EConsoleUsage("makedb: --out needs a file name");
            continue;
        }
        throw EConsoleUsage("makedb: unknown argument \"" + args.Peek() + "\"");
    }
    std::string path = out.empty() ? DefaultDatabaseFile() : ExpandFileName(out);
    if (DirectoryExists(path)) {
        context.Err << "quillon-console: makedb: " << SafeTerminalText(path) << " is a folder\n";
        return kExitFailure;
    }
    // A missing parent folder is refused, not created, so a mistyped path does not go on to the
    // build.
    if (!DirectoryExists(ExtractFileDir(path))) {
        context.Err << "quillon-console: makedb: the folder " << SafeTerminalText(ExtractFileDir(path))
                    << " does not exist\n";
        return kExitFailure;
    }
    // The question is asked only when the file exists. No is the default button, and each answer
    // but Yes keeps the file and ends with kExitFailure, so a caller can tell that no new database
    // was built.
    if (FileExists(path) &&
        MessageBox(nullptr, "The database " + path + " exists. Replace it with a new demo database?", "makedb",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        context.Err << "quillon-console: makedb: " << SafeTerminalText(path) << " is kept\n";
        return kExitFailure;
    }
    // The success line comes after the call, so an exception from the build skips it and passes to
    // the caller.
    BuildDemoDatabase(path);
    context.Out << "Demo database: " << SafeTerminalText(path) << "\n";
    return kExitOk;
}
