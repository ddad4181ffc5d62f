#pragma once
// The console's commands. Each command has a name, a one-line summary for the program's help, its
// own help text and a runner that parses its own options. Add a command by adding a row to the
// table in ConsoleCommands.cpp.

#include "ConsoleDatabase.h"
#include "ServiceModule.h"

#include <functional>
#include <iosfwd>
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

    // Loads the module when it is not loaded yet; throws std::runtime_error with the reason.
    TServiceModule& LoadModule();
    // Opens the processing database (--db, --schema) when it is not open yet; the demo database is
    // built when it is the one asked for and missing. Throws with the reason.
    TOraSession& OpenSession();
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
