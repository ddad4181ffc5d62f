// The commands on the service form: open it, list its controls, reports and clients, set it up as
// an operator does, run the checked reports, show and send the e-mail queue, and scripts of such
// commands that share one form.

#include "ConsoleCommands.h"
#include "ConsoleMessageSink.h"

#include "ConsoleHost.h"
#include "libs/ResourcePack.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"
#include "win/MessageSink.h"
#include "vcl/Forms.h"

#include <fstream>
#include <ostream>
#include <stdexcept>

// Each command reads its arguments to the end, refuses a wrong command line with EConsoleUsage
// before it changes anything on the form, and then acts on the service form held by the console
// context. The run command joins the steps of the smaller commands and judges its result by
// counters taken before and after. The script command looks up each line of a file by command name
// and runs it with the same context, so marks, checks and settings carry over from one line to the
// next. Outcomes go back as exit codes, and other failures as exceptions.
const char* const kOpenHelp =
    "Usage: quillon-console [options] open\n"
    "\n"
    "Opens the service form (the module's InitServiceForm on the processing database) and prints\n"
    "its caption. The global option --access MODE gives the access-mode string (\"1\" and one 0/1\n"
    "per right of \"list\"; default: every right granted).\n";

const char* const kControlsHelp =
    "Usage: quillon-console [options] controls [--root NAME]\n"
    "\n"
    "Lists the controls of the service form, one per line, indented under their parent: component\n"
    "name, class, caption, and their state (hidden, disabled, checked, the item of a radio group,\n"
    "the pages of a page control with the active one starred, the mode and folders of the report\n"
    "settings, the report period).\n"
    "\n"
    "Options:\n"
    "  --root NAME    list only this control and what it holds\n";

const char* const kReportsHelp =
    "Usage: quillon-console [options] reports\n"
    "\n"
    "Lists the report rows of the service form: row, report index (the catalogue position that\n"
    "\"list\" shows), check mark and caption. A report the form does not offer now is marked\n"
    "\"(not available: REASON)\"; one it leaves out of the list (such as a report the operator has\n"
    "no right to) is listed with \"-\" for its row.\n";

const char* const kClientsHelp =
    "Usage: quillon-console [options] clients [--grid NAME] [--field NAME]\n"
    "\n"
    "Lists the client rows the form shows (after its filters): mark, ID and name.\n"
    "\n"
    "Options:\n"
    "  --grid NAME    the grid of the rows (default: the first grid with the fields ID and RCHECK)\n"
    "  --field NAME   the field shown as the name (default: Client_Full_Name, else NAME)\n";

const char* const kMarkHelp =
    "Usage: quillon-console [options] mark IDS|all [--off] [--grid NAME]\n"
    "\n"
    "Marks the client rows with these IDs (comma-separated) or every row, as the operator does\n"
    "with the space bar in the grid; with --off the marks are taken away.\n";

const char* const kCheckHelp =
    "Usage: quillon-console [options] check INDEXES|all [--off]\n"
    "\n"
    "Checks the reports with these report indexes (comma-separated, see \"reports\"; \"row:N\"\n"
    "names a row of the list) or every available report; with --off the checks are taken away.\n";

const char* const kSetHelp =
    "Usage: quillon-console [options] set NAME=VALUE...\n"
    "\n"
    "Sets controls of the service form by component name, as an operator does; the page a control\n"
    "lies on is brought to the front first. VALUE by kind of control:\n"
    "  check box            on, off, toggle\n"
    "  radio button         on (another button of its group switches it off)\n"
    "  radio group, combo box, list box\n"
    "                       the item's index or its text\n"
    "  check list box       ROW:on, ROW:off, ROW:toggle\n"
    "  page control         the page's name, caption or index\n"
    "  edit, memo, number edit\n"
    "                       the text, typed key by key after the old text is cleared\n"
    "  date editor          the date (and time) as the form writes it: dd.mm.yyyy [hh:mm[:ss]]\n"
    "  period               FROM..TO\n"
    "  edit panel           pick, delete, or pick:ID,ID... (pick:all): the picker marks those rows, OK\n"
    "  up-down, spin edit   up, down\n"
    "  report settings      preview, save, email\n"
    "  button, tool button, menu item, action\n"
    "                       click\n"
    "Any of these that opens a picker dialog also takes pick:KEY,KEY... (pick:all): the dialog gets\n"
    "exactly those rows marked (by its field ID, else the first field it reads) and is confirmed.\n"
    "NAME.PROPERTY=VALUE writes a published property directly, as the form's code would\n"
    "(for example ReportSettings1.Copies=2).\n";

const char* const kPeriodHelp =
    "Usage: quillon-console [options] period FROM TO\n"
    "\n"
    "Sets the report period: dates as dd.mm.yyyy, a time may follow (quote it: \"31.03.2026 23:59\");\n"
    "an end without a time takes the whole day (23:59:59).\n";

const char* const kModeHelp =
    "Usage: quillon-console [options] mode preview|save|email\n"
    "\n"
    "Chooses the output mode on the report settings panel. The e-mail mode is offered only with the\n"
    "service's e-mail right.\n";

const char* const kFoldersHelp =
    "Usage: quillon-console [options] folders [--out DIR] [--send-dir DIR]\n"
    "\n"
    "Sets the folder saved reports go to (--out) and the folder reports prepared for e-mail go to\n"
    "(--send-dir). Missing folders are made when a run needs them.\n";

const char* const kCurrentHelp =
    "Usage: quillon-console [options] current on|off\n"
    "\n"
    "Switches the report settings' current-record option: on, every report is made for the current\n"
    "client row only, marked or not.\n";

// The text promises that the options take effect in the order listed, so it has to stay in step
// with the order of calls in RunRunCommand.
const char* const kRunHelp =
    "Usage: quillon-console [options] run [run options]\n"
    "\n"
    "Opens the service form, sets it up as the options say, in the order below, and presses the\n"
    "run button: the checked reports are made for the marked clients, and the run's summary is\n"
    "printed. Without options the form's own choices (and saved settings) stay.\n"
    "\n"
    "Options:\n"
    "  --set NAME=VALUE   set a control (repeatable; see \"set --help\")\n"
    "  --current-record on|off\n"
    "                     report on the current client row only\n"
    "  --unmark IDS|all   take the marks off these client rows first\n"
    "  --clients IDS|all  mark these client rows (IDs, comma-separated)\n"
    "  --grid NAME        the grid of the client rows (see \"clients --help\")\n"
    "  --reports INDEXES|all\n"
    "                     check these reports (report indexes, comma-separated)\n"
    "  --from DATE --to DATE\n"
    "                     the report period (dd.mm.yyyy, a time may follow; an end\n"
    "                     without one takes the whole day)\n"
    "  --mode MODE        preview, save or email\n"
    "  --out DIR          the folder saved reports go to\n"
    "  --send-dir DIR     the folder reports prepared for e-mail go to\n"
    "  --send             send the e-mail queue after the run (its question is asked as usual:\n"
    "                     --yes answers it); without it the reports prepared for e-mail stay in\n"
    "                     the send folder when the console ends\n"
    "\n"
    "Example:\n"
    "  quillon-console --yes run --clients 101,102 --reports 26,3 --from 01.01.2026 \\\n"
    "      --to 31.03.2026 --mode save --out out/\n";

const char* const kQueueHelp =
    "Usage: quillon-console [options] queue\n"
    "\n"
    "Shows the e-mail queue: per recipient the reports prepared for it. The queue lives as long as\n"
    "the console runs: use it in a script after a run in e-mail mode, or \"run --send\".\n";

const char* const kSendHelp =
    "Usage: quillon-console [options] send\n"
    "\n"
    "Presses the send button: the reports of the e-mail queue are packed per recipient into\n"
    "\"Reports.zip\" and mailed through the account of the host parameters. The question before\n"
    "sending is answered by --yes, --no or at the prompt. Jobs that could not be sent stay queued.\n";

const char* const kScriptHelp =
    "Usage: quillon-console [options] script FILE\n"
    "\n"
    "Runs the commands of FILE, one per line with their options, on one service form, so that a\n"
    "whole session (marks, checks, runs, the e-mail queue) works as at a screen. Blank lines and\n"
    "lines starting with # are skipped; words may be quoted with ' or \". The script stops at the\n"
    "first command that fails. For example:\n"
    "  mark 101,102\n"
    "  check 26\n"
    "  period 01.01.2026 31.03.2026\n"
    "  mode email\n"
    "  run\n"
    "  queue\n"
    "  send\n";

namespace {

// Asked on each pass of an argument loop, so help is also found behind other options, and the
// caller returns before it has opened the form. Values that are checked after the loop do not get
// in the way: "run --mode x --help" prints the help.
bool WantsHelp(TArgReader& args, TConsoleContext& context, const char* help) {
    if (args.TakeFlag("--help") || args.TakeFlag("-h")) {
        context.Out << help;
        return true;
    }
    return false;
}

// It does not return, so an argument loop can end with this call. The argument is only peeked at,
// so one must be left: callers are inside a loop that has just tested AtEnd.
[[noreturn]] void Unknown(const std::string& command, TArgReader& args) {
    throw EConsoleUsage(command + ": unknown argument \"" + args.Peek() + "\"");
}

// The one positional argument of a command.
std::string Positional(const std::string& command, TArgReader& args, std::string& value) {
    // An empty value stands for "not given yet". An empty argument therefore does not count as the
    // one value, and the caller's own test for an empty value reports it as missing.
    if (!value.empty()) throw EConsoleUsage(command + ": one value only, not also \"" + args.Peek() + "\"");
    value = args.Next();
    return value;
}

// Gives the form its Idle call at the end of a command, as set and run also do between their
// steps. The test covers a context that holds no form.
void Done(TConsoleContext& context) {
    if (context.ServiceForm) context.ServiceForm->Idle();
}

// Values given on the command line are checked before the form is touched: a wrong one is a wrong
// command line (exit 2), not a failed command.
std::vector<std::string> ListValue(const std::string& Text, const std::string& What) {
    try {
        return SplitList(Text, What);
    } catch (const std::runtime_error& e) {
        // Left as a runtime_error, a malformed list would pass for a failed command; only the
        // message is kept and the type changed.
        throw EConsoleUsage(e.what());
    }
}

// Nine digits at most keep the number at or below 999999999, which fits a 32-bit integer. "007"
// passes; an empty text, "-1" and "1234567890" do not.
bool Digits(const std::string& Text) {
    return !Text.empty() && Text.size() <= 9 && Text.find_first_not_of("0123456789") == std::string::npos;
}

// Returns the IDs as texts in the order given. "all" is a keyword in any letter case, but only
// when it stands alone: "ALL" is returned as it is, while "all,101" goes on to the digit test and
// is refused. Whether a row with such an ID exists is not tested here.
std::vector<std::string> ClientIds(const std::string& Text, const std::string& What) {
    std::vector<std::string> ids = ListValue(Text, What);
    if (ids.size() == 1 && LowerCase(ids[0]) == "all") return ids;
    for (const std::string& id : ids)
        if (!Digits(id)) throw EConsoleUsage(What + ": client ID \"" + id + "\" is not a number");
    return ids;
}

// Takes "all" on its own, plain indexes, and rows of the list: for "row:3" the text after the
// first four characters must be digits. The prefix is matched in lower case only, so "Row:3" is
// refused although "ALL" is accepted.
std::vector<std::string> ReportIndexes(const std::string& Text, const std::string& What) {
    std::vector<std::string> indexes = ListValue(Text, What);
    if (indexes.size() == 1 && LowerCase(indexes[0]) == "all") return indexes;
    for (const std::string& i : indexes)
        if (!Digits(i) && !(i.rfind("row:", 0) == 0 && Digits(i.substr(4))))
            throw EConsoleUsage(What + ": report index \"" + i + "\" is not a number");
    return indexes;
}

// Letter case and surrounding blanks are ignored for the test only. The callers pass the text on
// to SetMode as it was typed, so a spelling added here must be one that SetMode knows too.
void CheckMode(const std::string& Mode, const std::string& What) {
    const std::string m = LowerCase(Trim(Mode));
    for (const char* known : {"preview", "save", "email", "e-mail", "0", "1", "2"})
        if (m == known) return;
    throw EConsoleUsage(What + ": \"" + Mode + "\" is none of preview, save, email");
}

// Tests only that the text can be read as a date; the parsed value is dropped and the form later
// gets the original text. Each date is looked at alone, so the order of a FROM and a TO is not
// compared here.
void CheckDate(const std::string& Text, const std::string& What) {
    TDateTime d;
    if (!TryStrToDateTime(Trim(Text), d, FormatSettings()))
        throw EConsoleUsage(What + ": \"" + Text + "\" is not a valid date (dd.mm.yyyy [hh:mm:ss])");
}

// A summary whose only entries are reports that were not created.
bool OnlyNotCreated(const std::vector<std::pair<std::string, int>>& Sections) {
    // The heading is compared with both texts of the resource, so the test works whichever of the
    // two the summary used. If the resource is not found, the first section with entries makes the
    // answer false.
    const TResString* title = FindResourceString("rstrRepsIsNotCreated");
    bool any = false;
    for (const auto& [name, entries] : Sections) {
        // Empty sections have no say: 0 created and 2 not created gives true, 1 created and 2 not
        // created gives false.
        if (entries == 0) continue;
        if (title == nullptr || (name != title->Text && name != title->EnText)) return false;
        any = true;
    }
    // Still false when no section had an entry, so an empty summary does not count as a list of
    // failed reports.
    return any;
}

}  // namespace

// Takes no arguments except the help flags: anything else ends in Unknown, so the loop body never
// runs a second time.
int RunOpenCommand(TConsoleContext& context, TArgReader& args) {
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kOpenHelp)) return kExitOk;
        Unknown("open", args);
    }
    TConsoleForm& form = context.OpenForm();
    context.Out << "Service form: " << SafeTerminalText(form.Form()->Caption()) << " (" << form.Form()->Name()
                << ")\n";
    Done(context);
    return kExitOk;
}

int RunControlsCommand(TConsoleContext& context, TArgReader& args) {
    std::string root;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kControlsHelp)) return kExitOk;
        if (args.TakeValue("--root", root)) continue;
        Unknown("controls", args);
    }
    // Without --root the name goes on as an empty text, which stands for the whole form.
    context.OpenForm().ListControls(context.Out, root);
    Done(context);
    return kExitOk;
}

int RunReportsCommand(TConsoleContext& context, TArgReader& args) {
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kReportsHelp)) return kExitOk;
        Unknown("reports", args);
    }
    context.OpenForm().ListReports(context.Out);
    Done(context);
    return kExitOk;
}

int RunClientsCommand(TConsoleContext& context, TArgReader& args) {
    std::string grid, field;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kClientsHelp)) return kExitOk;
        // Each TakeValue tries one option and returns true when it took it, so the next argument
        // is looked at only after a match; no match falls through to Unknown.
        if (args.TakeValue("--grid", grid) || args.TakeValue("--field", field)) continue;
        Unknown("clients", args);
    }
    context.OpenForm().ListClients(context.Out, grid, field);
    Done(context);
    return kExitOk;
}

int RunMarkCommand(TConsoleContext& context, TArgReader& args) {
    std::string ids, grid;
    bool off = false;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kMarkHelp)) return kExitOk;
        if (args.TakeValue("--grid", grid)) continue;
        if (args.TakeFlag("--off")) {
            off = true;
            continue;
        }
        // A word with a leading dash is treated as a mistyped option and not as the ID list. The
        // test for an empty argument comes first, because there is no first character to look at.
        if (!args.Peek().empty() && args.Peek()[0] == '-') Unknown("mark", args);
        Positional("mark", args, ids);
    }
    if (ids.empty()) throw EConsoleUsage("mark: give the client IDs or \"all\"");
    // The IDs are checked while the arguments of this call are built, so one bad ID throws before
    // any row is marked. The last flag is the state wanted: true marks, and false, from --off,
    // takes the marks away.
    context.OpenForm().MarkClients(ClientIds(ids, "mark"), !off, grid);
    Done(context);
    return kExitOk;
}

int RunCheckCommand(TConsoleContext& context, TArgReader& args) {
    std::string indexes;
    bool off = false;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kCheckHelp)) return kExitOk;
        if (args.TakeFlag("--off")) {
            off = true;
            continue;
        }
        if (!args.Peek().empty() && args.Peek()[0] == '-') Unknown("check", args);
        Positional("check", args, indexes);
    }
    if (indexes.empty()) throw EConsoleUsage("check: give the report indexes or \"all\"");
    // The whole list is checked before CheckReports starts, so "26,x" leaves report 26 untouched
    // too.
    context.OpenForm().CheckReports(ReportIndexes(indexes, "check"), !off);
    Done(context);
    return kExitOk;
}

namespace {

// Splits at the first equals sign, so a value may contain more of them: "Edit1=a=b" gives the name
// "Edit1" and the value "a=b". The name is trimmed, while the value keeps its blanks and may be
// empty.
std::pair<std::string, std::string> NameValue(const std::string& text, const std::string& command) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw EConsoleUsage(command + ": \"" + text + "\" is not NAME=VALUE");
    return {Trim(text.substr(0, eq)), text.substr(eq + 1)};
}

}  // namespace

int RunSetCommand(TConsoleContext& context, TArgReader& args) {
    std::vector<std::pair<std::string, std::string>> sets;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kSetHelp)) return kExitOk;
        // All pairs are split before the form is opened, so a malformed one at the end of the line
        // leaves every control as it was.
        sets.push_back(NameValue(args.Next(), "set"));
    }
    if (sets.empty()) throw EConsoleUsage("set: give NAME=VALUE");
    TConsoleForm& form = context.OpenForm();
    // Applied in the order given, with Idle after each, so the form can react to one setting
    // before the next arrives. If one of them fails, those before it stay in effect.
    for (const auto& [name, value] : sets) {
        form.Set(name, value);
        form.Idle();
    }
    return kExitOk;
}

int RunPeriodCommand(TConsoleContext& context, TArgReader& args) {
    std::vector<std::string> dates;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kPeriodHelp)) return kExitOk;
        // One argument is one date, so a date with a time must be quoted. Unquoted, 01.01.2026
        // 31.03.2026 23:59 gives three arguments and is refused by the count below.
        dates.push_back(args.Next());
    }
    if (dates.size() != 2) throw EConsoleUsage("period: give FROM and TO");
    // Both ends are tested before the form is opened, so a bad TO cannot leave the period half
    // changed.
    CheckDate(dates[0], "period");
    CheckDate(dates[1], "period");
    context.OpenForm().SetPeriod(dates[0], dates[1]);
    Done(context);
    return kExitOk;
}

int RunModeCommand(TConsoleContext& context, TArgReader& args) {
    std::string mode;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kModeHelp)) return kExitOk;
        // Words with a leading dash are not singled out here: "--save" is taken as the mode and
        // then refused by CheckMode.
        Positional("mode", args, mode);
    }
    if (mode.empty()) throw EConsoleUsage("mode: give preview, save or email");
    CheckMode(mode, "mode");
    context.OpenForm().SetMode(mode);
    Done(context);
    return kExitOk;
}

int RunFoldersCommand(TConsoleContext& context, TArgReader& args) {
    std::string out, send;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kFoldersHelp)) return kExitOk;
        if (args.TakeValue("--out", out) || args.TakeValue("--send-dir", send)) continue;
        Unknown("folders", args);
    }
    // One folder is enough; the other then reaches SetFolders as an empty text, just as in the run
    // command.
    if (out.empty() && send.empty()) throw EConsoleUsage("folders: give --out or --send-dir");
    context.OpenForm().SetFolders(out, send);
    Done(context);
    return kExitOk;
}

int RunCurrentCommand(TConsoleContext& context, TArgReader& args) {
    std::string value;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kCurrentHelp)) return kExitOk;
        Positional("current", args, value);
    }
    if (value.empty()) throw EConsoleUsage("current: give on or off");
    bool on = false;
    // The switch is read before the form is opened, and an unreadable value becomes a usage error
    // instead of a failed command.
    try {
        on = ParseSwitch(value, "current");
    } catch (const std::runtime_error& e) {
        throw EConsoleUsage(e.what());
    }
    context.OpenForm().SetCurrentRecord(on);
    Done(context);
    return kExitOk;
}

// Collects all options, checks their values, applies them in a fixed order whatever their order on
// the command line, and then runs the reports. The result is kExitFailure when the run raised
// alerts, produced no output, or created none of its reports.
int RunRunCommand(TConsoleContext& context, TArgReader& args) {
    std::vector<std::pair<std::string, std::string>> sets;
    std::string current, unmark, clients, grid, reports, from, to, mode, out, sendDir, value;
    bool send = false;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kRunHelp)) return kExitOk;
        // The one option that adds up when repeated: each pair is kept, in order, while the others
        // below have a single variable each.
        if (args.TakeValue("--set", value)) {
            sets.push_back(NameValue(value, "run --set"));
            continue;
        }
        if (args.TakeValue("--current-record", current) || args.TakeValue("--unmark", unmark) ||
            args.TakeValue("--clients", clients) || args.TakeValue("--grid", grid) ||
            args.TakeValue("--reports", reports) || args.TakeValue("--from", from) || args.TakeValue("--to", to) ||
            args.TakeValue("--mode", mode) || args.TakeValue("--out", out) || args.TakeValue("--send-dir", sendDir))
            continue;
        if (args.TakeFlag("--send")) {
            send = true;
            continue;
        }
        Unknown("run", args);
    }
    // The two comparisons differ exactly when one date is given without the other. After this test
    // a filled FROM implies a filled TO, so the code below asks only for FROM.
    if (from.empty() != to.empty()) throw EConsoleUsage("run: --from and --to go together");
    bool currentOn = false;
    if (!current.empty()) try {
            currentOn = ParseSwitch(current, "--current-record");
        } catch (const std::runtime_error& e) {
            throw EConsoleUsage(e.what());
        }
    // The three lists are read in full before the first mark is set. Otherwise a wrong report
    // index would be noticed only after the client marks had changed.
    const std::vector<std::string> unmarkIds = unmark.empty() ? std::vector<std::string>() : ClientIds(unmark, "--unmark");
    const std::vector<std::string> clientIds = clients.empty() ? std::vector<std::string>() : ClientIds(clients, "--clients");
    const std::vector<std::string> reportIndexes = reports.empty() ? std::vector<std::string>() : ReportIndexes(reports, "--reports");
    if (!from.empty()) {
        CheckDate(from, "--from");
        CheckDate(to, "--to");
    }
    if (!mode.empty()) CheckMode(mode, "--mode");

    TConsoleForm& form = context.OpenForm();
    // These general settings come first, so that where one of them touches the same control as an
    // option below, the option has the last word.
    for (const auto& [name, v] : sets) {
        form.Set(name, v);
        form.Idle();
    }
    // Here and below an option that was not given is skipped, which leaves the form's own choice
    // in place.
    if (!current.empty()) form.SetCurrentRecord(currentOn);
    // Taking marks off comes before setting them, so "--unmark all --clients 101,102" ends with
    // just these two rows marked, and an ID named in both lists ends up marked.
    if (!unmarkIds.empty()) form.MarkClients(unmarkIds, false, grid);
    if (!clientIds.empty()) form.MarkClients(clientIds, true, grid);
    if (!reportIndexes.empty()) form.CheckReports(reportIndexes, true);
    // the period is the run's, whichever of its reports was named last
    if (!from.empty()) form.SetRunPeriod(from, to);
    if (!mode.empty()) form.SetMode(mode);
    if (!out.empty() || !sendDir.empty()) form.SetFolders(out, sendDir);
    // The form gets to react to the mode and folders before RequireChecked looks at which reports
    // are still checked.
    form.Idle();
    // the mode may take a named report out of the run (the contract is not made for e-mail)
    if (!reportIndexes.empty()) form.RequireChecked(reportIndexes);
    // With another kind of message sink the cast gives null and the alert test is left out. The
    // count is noted before the run because earlier commands of a script may already have raised
    // it.
    auto* sink = dynamic_cast<TConsoleMessageSink*>(&GetMessageSink());
    int alerts = sink != nullptr ? sink->Alerts() : 0;
    // Held by value, so these figures stay as they were while the run counts on. With 2 previews
    // before and 3 after, this run has shown one.
    const TConsoleOutcome before = ConsoleOutcome();
    form.Run();
    form.Idle();
    // A run that stopped on a check or ended in an error says so in its exit code too.
    if (sink != nullptr && sink->Alerts() > alerts) {
        Done(context);
        context.Err << "quillon-console: the run reported errors (see above)\n";
        return kExitFailure;
    }
    // So does a run that produced nothing: no client rows, or no report of it could be created.
    const TConsoleOutcome& after = ConsoleOutcome();
    // A preview or a print is output enough by itself. Without either, the number of file lists
    // decides: if it has not changed, the run made nothing.
    const bool shown = after.Previews > before.Previews || after.Prints > before.Prints;
    if (!shown && after.FileLists == before.FileLists) {
        Done(context);
        context.Err << "quillon-console: the run produced no report\n";
        return kExitFailure;
    }
    // A new file list alone does not prove success, as all its entries may be reports that were
    // not created. LastSections is read only after the count has risen, because it could otherwise
    // belong to an earlier run.
    if (!shown && after.FileLists > before.FileLists && OnlyNotCreated(after.LastSections)) {
        Done(context);
        context.Err << "quillon-console: no report of the run was created\n";
        return kExitFailure;
    }
    // Reached only when the run passed the tests above, so a failed run sends nothing. Nothing to
    // send is reported but keeps kExitOk, unlike in the send command.
    if (send && !form.Send()) context.Err << "quillon-console: nothing was prepared for e-mail\n";
    Done(context);
    return kExitOk;
}

int RunQueueCommand(TConsoleContext& context, TArgReader& args) {
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kQueueHelp)) return kExitOk;
        Unknown("queue", args);
    }
    context.OpenForm().ShowQueue();
    Done(context);
    return kExitOk;
}

int RunSendCommand(TConsoleContext& context, TArgReader& args) {
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kSendHelp)) return kExitOk;
        Unknown("send", args);
    }
    // An empty queue is a failure here, so a script stops at a send line that has nothing to send.
    if (!context.OpenForm().Send()) {
        context.Err << "quillon-console: the e-mail queue is empty\n";
        return kExitFailure;
    }
    Done(context);
    return kExitOk;
}

int RunScriptCommand(TConsoleContext& context, TArgReader& args) {
    std::string file;
    while (!args.AtEnd()) {
        if (WantsHelp(args, context, kScriptHelp)) return kExitOk;
        if (!args.Peek().empty() && args.Peek()[0] == '-') Unknown("script", args);
        Positional("script", args, file);
    }
    if (file.empty()) throw EConsoleUsage("script: give the FILE");
    // The lines share this context, so a script line inside a script arrives here with the flag
    // set. Refusing it also keeps a file that names itself from recursing without end.
    if (context.InScript) throw EConsoleUsage("script: a script cannot run another script");
    std::ifstream in(ExpandFileName(file), std::ios::binary);
    if (!in) throw std::runtime_error("script: cannot read " + file);
    context.InScript = true;
    // Clears the flag on every way out, exceptions included, so that a later script on the same
    // context is not refused. It comes after the nesting test, so a refused inner script does not
    // clear the flag of the outer one.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{context.InScript};
    std::string line;
    // Counts every line of the file, skipped ones too, so the number in a message matches what an
    // editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string where = "script " + file + ", line " + std::to_string(number) + ": ";
        std::vector<std::string> words;
        try {
            words = SplitCommandLine(line);
        } catch (const std::runtime_error& e) {
            throw EConsoleUsage(where + e.what());
        }
        // Blank lines and comment lines come back without words and are passed over.
        if (words.empty()) continue;
        const TConsoleCommand* command = FindConsoleCommand(words[0]);
        if (command == nullptr) throw EConsoleUsage(where + "unknown command \"" + words[0] + "\"");
        // The first word is the command's name and is dropped; the rest is read by the same
        // argument loops that serve the command line. "mark 101,102 --off" leaves "101,102" and
        // "--off".
        TArgReader lineArgs(std::vector<std::string>(words.begin() + 1, words.end()));
        int code = kExitOk;
        try {
            code = command->Run(context, lineArgs);
        } catch (const EConsoleUsage& e) {
            // The script's name and line are put in front while the type is kept, so a wrong line
            // still counts as a wrong command line. This handler stands before the general one,
            // which would turn it into a failed command.
            throw EConsoleUsage(where + e.what());
        } catch (const std::exception& e) {
            throw std::runtime_error(where + e.what());
        }
        // A command can also fail without throwing. Its code is returned unchanged and the
        // remaining lines are not run.
        if (code != kExitOk) {
            context.Err << "quillon-console: " << SafeTerminalText(where) << "the command failed\n";
            return code;
        }
    }
    return kExitOk;
}
