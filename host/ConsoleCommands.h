#pragma once
// The console's commands. Each command has a name, a one-line summary for the program's help, its
// own help text and a runner that parses its own options. Add a command by adding a row to the
// table in ConsoleCommands.cpp.

#include "ConsoleDatabase.h"
#include "ConsoleForm.h"
#include "ServiceModule.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Exit codes of the console.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the command could not do its work
inline constexpr int kExitUsage = 2;    // the command line is wrong

// A wrong command line; the text says what is wrong.
class EConsoleUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads options off a command line: "--name value" and "--name=value".
class TArgReader {
public:
    explicit TArgReader(std::vector<std::string> args) : FArgs(std::move(args)) {}
    bool AtEnd() const { return FPos >= FArgs.size(); }
    const std::string& Peek() const { return FArgs[FPos]; }
    std::string Next() { return FArgs[FPos++]; }
    std::vector<std::string> Rest();
    bool TakeFlag(std::string_view name);
    bool TakeValue(std::string_view name, std::string& value);  // EConsoleUsage when the value is missing

private:
    std::vector<std::string> FArgs;
    size_t FPos = 0;
};

// What every command can use.
struct TConsoleContext {
    TConsoleContext(std::string modulePath, std::ostream& out, std::ostream& err)
        : ModulePath(std::move(modulePath)), Out(out), Err(err) {}

    std::string ModulePath;  // the module to load
    std::ostream& Out;
    std::ostream& Err;
    std::string DbFile;                    // --db ("" for the demo database in the host folder)
    std::string Schema = kDefaultSchema;   // --schema
    TServiceModule Module;                 // loaded on first use by LoadModule
    TOwned<TOraSession> Session;           // opened on first use by OpenSession; closed before the module goes
    std::string Access;                    // --access ("" grants every right of the service)
    bool InScript = false;                 // the commands of a script share one form
    std::unique_ptr<TConsoleForm> ServiceForm;  // opened on first use by OpenForm; goes first

    // Loads the module when it is not loaded yet; throws std::runtime_error with the reason.
    TServiceModule& LoadModule();
    // Opens the processing database (--db, --schema) when it is not open yet; the demo database is
    // built when it is the one asked for and missing. Throws with the reason.
    TOraSession& OpenSession();
    // Opens the service form (module, database, the console link) when it is not open yet.
    TConsoleForm& OpenForm();
    // Closes the form as the operator closes it (see ~TConsoleForm).
    void CloseForm() { ServiceForm.reset(); }
};

struct TConsoleCommand {
    std::string Name;
    std::string Summary;
    std::string Help;
    std::function<int(TConsoleContext&, TArgReader&)> Run;
};

const std::vector<TConsoleCommand>& ConsoleCommands();
const TConsoleCommand* FindConsoleCommand(std::string_view name);

// The command "list".
int RunListCommand(TConsoleContext& context, TArgReader& args);
extern const char* const kListHelp;

// The command "makedb".
int RunMakeDbCommand(TConsoleContext& context, TArgReader& args);
extern const char* const kMakeDbHelp;

// The commands on the service form (CmdForm.cpp).
int RunOpenCommand(TConsoleContext& context, TArgReader& args);
int RunControlsCommand(TConsoleContext& context, TArgReader& args);
int RunReportsCommand(TConsoleContext& context, TArgReader& args);
int RunClientsCommand(TConsoleContext& context, TArgReader& args);
int RunMarkCommand(TConsoleContext& context, TArgReader& args);
int RunCheckCommand(TConsoleContext& context, TArgReader& args);
int RunSetCommand(TConsoleContext& context, TArgReader& args);
int RunPeriodCommand(TConsoleContext& context, TArgReader& args);
int RunModeCommand(TConsoleContext& context, TArgReader& args);
int RunFoldersCommand(TConsoleContext& context, TArgReader& args);
int RunCurrentCommand(TConsoleContext& context, TArgReader& args);
int RunRunCommand(TConsoleContext& context, TArgReader& args);
int RunQueueCommand(TConsoleContext& context, TArgReader& args);
int RunSendCommand(TConsoleContext& context, TArgReader& args);
int RunScriptCommand(TConsoleContext& context, TArgReader& args);
extern const char* const kOpenHelp;
extern const char* const kControlsHelp;
extern const char* const kReportsHelp;
extern const char* const kClientsHelp;
extern const char* const kMarkHelp;
extern const char* const kCheckHelp;
extern const char* const kSetHelp;
extern const char* const kPeriodHelp;
extern const char* const kModeHelp;
extern const char* const kFoldersHelp;
extern const char* const kCurrentHelp;
extern const char* const kRunHelp;
extern const char* const kQueueHelp;
extern const char* const kSendHelp;
extern const char* const kScriptHelp;
