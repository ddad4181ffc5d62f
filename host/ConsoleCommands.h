#pragma once
// The console's commands. Each command has a name, a one-line summary for the program's help, its
// own help text and a runner that parses its own options. Add a command by adding a row to the
// table in ConsoleCommands.cpp.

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
    std::string ModulePath;  // the module to load
    std::ostream& Out;
    std::ostream& Err;
    TServiceModule Module;  // loaded on first use by LoadModule

    // Loads the module when it is not loaded yet; throws std::runtime_error with the reason.
    TServiceModule& LoadModule();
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
