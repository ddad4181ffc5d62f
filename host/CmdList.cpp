// The command "list": the service, its access rights and its report catalogue, as the module's
// exported functions give them.

#include "ConsoleCommands.h"

#include "win/MessageSink.h"

#include <ostream>
#include <string>

const char* const kListHelp =
    "Usage: quillon-console [options] list [--service ID]\n"
    "\n"
    "Lists the service (identifier, caption, hint, icon), its access rights and its reports\n"
    "(index, identifier, caption, hint), as the module's exported functions give them.\n"
    "\n"
    "Options:\n"
    "  --service ID   the service identifier to ask for (default: the module's first service)\n"
    "  -h, --help     show this help\n";

namespace {

// A module text for the terminal; continuation lines are indented under the first.
std::string Shown(const char* text, const std::string& indent) {
    // A null text is shown as an empty one, so a module row with an unset field still prints.
    // Cleaning comes before indenting, so the loop below works on the text that is really printed.
    std::string safe = SafeTerminalText(text ? text : "");
    std::string out;
    for (char c : safe) {
        out += c;
        // The indent follows each newline: "A\nB" with an indent of two spaces becomes "A\n  B".
        if (c == '\n') out += indent;
    }
    return out;
}

}  // namespace

// All options are read before the module is loaded, so the help and usage errors need no module.
// When --service is repeated, the last one counts.
int RunListCommand(TConsoleContext& context, TArgReader& args) {
    std::string service;
    bool haveService = false;
    while (!args.AtEnd()) {
        if (args.TakeFlag("--help") || args.TakeFlag("-h")) {
            context.Out << kListHelp;
            return kExitOk;
        }
        if (args.TakeValue("--service", service)) {
            // A separate flag, not a test for an empty text: "--service=" gives an empty
            // identifier, which goes to the module as it stands instead of selecting the default.
            haveService = true;
            continue;
        }
        throw EConsoleUsage("list: unknown argument \"" + args.Peek() + "\"");
    }

    TServiceModule& module = context.LoadModule();
    if (!haveService) {
        const char* const* services = module.GetServiceList();
        // The list ends with a null pointer, so a null first entry means an empty list.
        if (services == nullptr || services[0] == nullptr) {
            context.Err << "quillon-console: the module offers no service\n";
            return kExitFailure;
        }
        service = services[0];
    }

    // An unknown identifier is reported by the module itself, through the message sink.
    const TAccessListItem* rights = module.GetAccessList(service.c_str());
    if (rights == nullptr) return kExitFailure;
    const TReportListItem* reports = module.GetReportList(service.c_str());
    if (reports == nullptr) return kExitFailure;
    // Zeroed first, so a field the call below leaves alone reads as empty, and an unset icon is
    // shown as not in the module.
    TServiceAttr attr{};
    module.GetServiceAttribute(&attr, service.c_str());

    std::ostream& out = context.Out;
    out << "Service\n";
    // The indent is 14 spaces, the width of "  Identifier: ", so continuation lines stand under
    // the value. The other labels are padded to the same width.
    out << "  Identifier: " << Shown(service.c_str(), "              ") << "\n";
    out << "  Caption:    " << Shown(attr.Caption, "              ") << "\n";
    out << "  Hint:       " << Shown(attr.Hint, "              ") << "\n";
    out << "  Icon:       " << Shown(attr.IconName, "              ") << (attr.Icon ? "" : " (not in the module)")
        << "\n";

    // The array carries no length; an Id of -1 ends it. Counting comes first because the heading
    // gives the number before the rows.
    int rightCount = 0;
    while (rights[rightCount].Id != -1) ++rightCount;
    out << "\nAccess rights: " << rightCount << "\n";
    for (int i = 0; i < rightCount; ++i) {
        const TAccessListItem& r = rights[i];
        out << "  " << r.Id << "  " << Shown(r.Name, "     ");
        // ServiceGuid points to a pointer, so the outer one must be tested before it is followed.
        if (r.ServiceGuid == nullptr || *r.ServiceGuid == nullptr) out << "  (no service identifier)";
        out << "\n";
    }

    // Here a null Guid is the end mark, so a report without an identifier would also hide the rows
    // after it.
    int reportCount = 0;
    while (reports[reportCount].Guid != nullptr) ++reportCount;
    out << "\nReports: " << reportCount << "\n";
    for (int i = 0; i < reportCount; ++i) {
        const TReportListItem& r = reports[i];
        std::string index = std::to_string(i);
        // Pads to two columns: 7 becomes " 7" and 12 stays. The size test also keeps the unsigned
        // subtraction from wrapping for an index of 100 or more.
        if (index.size() < 2) index.insert(0, 2 - index.size(), ' ');
        out << "  " << index << "  " << Shown(r.Guid, "") << "  " << Shown(r.Caption, "      ") << "\n";
        out << "      hint: " << Shown(r.Hint, "            ") << "\n";
    }
    return kExitOk;
}
