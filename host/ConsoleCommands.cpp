#include "ConsoleCommands.h"

std::vector<std::string> TArgReader::Rest() {
    std::vector<std::string> rest(FArgs.begin() + static_cast<std::ptrdiff_t>(FPos), FArgs.end());
    FPos = FArgs.size();
    return rest;
}

bool TArgReader::TakeFlag(std::string_view name) {
    if (AtEnd() || Peek() != name) return false;
    ++FPos;
    return true;
}

bool TArgReader::TakeValue(std::string_view name, std::string& value) {
    if (AtEnd()) return false;
    const std::string& arg = Peek();
    if (arg == name) {
        if (FPos + 1 >= FArgs.size()) throw EConsoleUsage("the option " + std::string(name) + " needs a value");
        value = FArgs[FPos + 1];
        FPos += 2;
        return true;
    }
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
    if (!Session) Session = OpenProcessingDatabase(PrepareDatabaseFile(DbFile, Err), Schema);
    return *Session;
}

const std::vector<TConsoleCommand>& ConsoleCommands() {
    static const std::vector<TConsoleCommand> commands = {
        {"list", "list the service, its access rights and its reports", kListHelp, RunListCommand},
        {"makedb", "build the demo processing database", kMakeDbHelp, RunMakeDbCommand},
    };
    return commands;
}

const TConsoleCommand* FindConsoleCommand(std::string_view name) {
    for (const TConsoleCommand& c : ConsoleCommands())
        if (c.Name == name) return &c;
    return nullptr;
}
