/*
 * Builds argument vectors for lpstat, lp and a viewer, runs them through win/Process.h and turns
 * failures into error messages. LoadSystemPrinters stores the names in the shared printer list and
 * the default name here; DefaultPrinterName and PrinterNameOfIndex read them back for use with
 * PrintFile. The stored default and the preview hook share one mutex, which is not held while a
 * program or the hook runs.
 */
#include "win/Printing.h"

#include "rtl/SysUtils.h"
#include "win/Files.h"
#include "win/Process.h"

#include <mutex>
#include <optional>
#include <sstream>

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

// Three states: no value means that no answer from CUPS is held, so the first listed printer
// counts; an empty name means that CUPS has no default, so lp chooses; otherwise it is the name
// itself.
std::optional<std::string>& CupsDefault() {
    static std::optional<std::string> name;
    return name;
}

TPreviewHook& Hook() {
    static TPreviewHook hook;
    return hook;
}

// The first line of a program's complaint, printable.
std::string Complaint(const TProcessResult& r) {
    // Trimming comes before the cut at the line end, or a leading blank line would leave an empty
    // complaint: "\nlp: no such job\nmore" gives "lp: no such job".
    std::string text = Trim(r.Errors.empty() ? r.Output : r.Errors);
    text = text.substr(0, text.find('\n'));
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
    return text;
}

std::string Failure(const std::string& what, const TProcessResult& r) {
    std::string text = what + " failed (exit status " + std::to_string(r.ExitCode) + ")";
    std::string said = Complaint(r);
    if (!said.empty()) text += ": " + said;
    return text;
}

}  // namespace

bool LoadSystemPrinters(std::string& Problem) {
    Problem.clear();
    if (FindProgram("lpstat").empty()) return false;
    TProcessResult list = RunProgram({"lpstat", "-e"});
    if (list.ExitCode != 0) {
        Problem = Failure("lpstat -e", list);
        return false;
    }
    std::vector<std::string> names;
    std::istringstream lines(list.Output);
    for (std::string line; std::getline(lines, line);) {
        std::string name = Trim(line);
        if (!name.empty()) names.push_back(name);
    }
    // "system default destination: NAME", or "no system default destination" (exit status 0 or 1
    // by version); any other answer leaves the choice to lp.
    std::string def;
    TProcessResult d = RunProgram({"lpstat", "-d"});
    const std::string prefix = "system default destination:";
    std::string answer = Trim(d.Output);
    // "system default destination: Office" leaves "Office" in def; a different answer leaves it
    // empty, which is stored as "CUPS has none" and not as "no answer held".
    if (answer.compare(0, prefix.size(), prefix) == 0) def = Trim(answer.substr(prefix.size()));
    SetPrinters(names);
    std::lock_guard<std::mutex> g(Lock());
    CupsDefault() = def;
    return true;
}

std::string DefaultPrinterName() {
    {
        // The braces release this lock before Printers() takes its own, so the two mutexes are not
        // nested.
        std::lock_guard<std::mutex> g(Lock());
        if (CupsDefault()) return *CupsDefault();
    }
    std::vector<std::string> list = Printers();
    return list.empty() ? std::string() : list.front();
}

void ResetDefaultPrinter() {
    std::lock_guard<std::mutex> g(Lock());
    CupsDefault().reset();
}

std::string PrinterNameOfIndex(int Index) { return Index == -1 ? DefaultPrinterName() : PrinterName(Index); }

int ClampCopies(int Copies) { return Copies < 1 ? 1 : Copies > 32767 ? 32767 : Copies; }

void PrintFile(const std::string& FileName, const std::string& PrinterName, int Copies) {
    if (!FileExists(FileName)) throw EInOutError("Cannot print \"" + FileName + "\": the file does not exist");
    for (char ch : PrinterName)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            throw EOSError("Cannot print \"" + FileName + "\": the printer name holds a control character");
    if (FindProgram("lp").empty())
        throw EOSError("Cannot print \"" + FileName + "\": the print command lp is not installed");
    std::vector<std::string> argv{"lp"};
    if (!PrinterName.empty()) argv.insert(argv.end(), {"-d", PrinterName});
    // "--" ends lp's options, so a file called "-x" is printed and not read as an option.
    argv.insert(argv.end(), {"-n", std::to_string(ClampCopies(Copies)), "--", FileName});
    TProcessResult r = RunProgram(argv);
    if (r.ExitCode != 0) throw EOSError(Failure("Printing \"" + FileName + "\" with lp", r));
}

void SetPreviewHook(TPreviewHook Hook_) {
    std::lock_guard<std::mutex> g(Lock());
    Hook() = std::move(Hook_);
}

void PreviewFile(const std::string& FileName) {
    TPreviewHook hook;
    {
        std::lock_guard<std::mutex> g(Lock());
        // Copied out so that the hook runs without the lock; the mutex is not recursive, and a
        // hook that calls SetPreviewHook would otherwise deadlock.
        hook = Hook();
    }
    if (!hook) throw EInvalidOperation("No viewer is set up to show \"" + FileName + "\"");
    hook(FileName);
}

void RunViewer(const std::vector<std::string>& Command, const std::string& FileName) {
    if (Command.empty()) throw EOSError("No viewer command is given");
    std::vector<std::string> argv = Command;
    // Absolute, so that the name can never read as one of the viewer's options.
    argv.push_back(ExpandFileName(FileName));
    int code = RunProgramAttached(argv);
    // -1, the result for a viewer ended by a signal, counts as a failure too.
    if (code != 0)
        throw EOSError("The viewer \"" + Command[0] + "\" failed (exit status " + std::to_string(code) + ") on \"" +
                       FileName + "\"");
}

std::vector<std::string> SplitCommandWords(const std::string& Command) {
    std::vector<std::string> words;
    std::istringstream in(Command);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}
