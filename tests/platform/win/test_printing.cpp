// Printing and previews with fake lp, lpstat and viewer programs on a PATH of the test's own.

#include "TempFolder.h"

#include "rtl/System.h"
#include "win/Printing.h"
#include "win/Process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A final line break adds no empty entry: "a\nb\n" gives a and b. Empty lines in between are kept,
// so an empty argument in the middle of a recording still counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A folder on PATH (alone) with scripts that write their arguments one per line into <name>.args.
class FakePrograms : public ::testing::Test {
protected:
    TTempFolder bin;
    // Holds the documents and stays off PATH, so nothing in it can be found as a program.
    TTempFolder work;
    std::string savedPath;

    void SetUp() override {
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // With this folder alone on PATH, the real lp and lpstat are out of reach, and a program
        // counts as not installed until a test writes its script. The scripts in turn can rely
        // only on what the shell itself provides.
        setenv("PATH", bin.Path().c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        // The printer list, the default printer and the preview hook outlive the fixture, so they
        // are put back for the tests that follow.
        SetPrinters({"Default"});
        ResetDefaultPrinter();
        SetPreviewHook(nullptr);
    }
    // The script records its arguments, prints Output, complains with Errors and exits with Code.
    void Program(const std::string& name, const std::string& output = "", int code = 0,
                 const std::string& errors = "") {
        // Path and texts are set between single quotes in the script, so none of them may contain
        // one. Output is printed without a line break and errors with one, hence "out" but "err\n"
        // in the checks.
        std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + bin / (name + ".args") + "'\n";
        if (!output.empty()) script += "printf '%s' '" + output + "'\n";
        if (!errors.empty()) script += "printf '%s\\n' '" + errors + "' >&2\n";
        script += "exit " + std::to_string(code) + "\n";
        Script(name, script);
    }
    void Script(const std::string& name, const std::string& script) {
        TTempFolder::Write(bin / name, script);
        // Without the execute bit the script could not be started as a program.
        chmod((bin / name).c_str(), 0755);
    }
    // Shows the latest run only, since the script starts its record anew each time.
    std::vector<std::string> Args(const std::string& name) { return Lines(TTempFolder::Read(bin / (name + ".args"))); }
};

TEST_F(FakePrograms, ArgumentsReachTheProgramAsTheyAre) {
    Program("tool", "out", 3, "err");
    // The first element is the program to look up, the others are its arguments. Blanks, quotes,
    // $( ) and ; would be changed or split by a shell, so receiving them letter for letter shows
    // that none comes between.
    std::vector<std::string> args{"tool", "a b", "'quoted'", "$(touch " + work / "pwned" + ")", "; rm -rf /", "-x"};
    TProcessResult r = RunProgram(args);
    EXPECT_EQ(r.ExitCode, 3);
    EXPECT_EQ(r.Output, "out");
    EXPECT_EQ(r.Errors, "err\n");
    EXPECT_EQ(Args("tool"), std::vector<std::string>(args.begin() + 1, args.end()));
    EXPECT_FALSE(std::filesystem::exists(work / "pwned"));
    EXPECT_EQ(FindProgram("tool"), bin / "tool");
    EXPECT_EQ(FindProgram("nothing-such"), "");
    EXPECT_THROW(RunProgram({"nothing-such"}), EOSError);
    EXPECT_THROW(RunProgram({}), EOSError);
}

TEST_F(FakePrograms, PrinterListFromCupsOrAsConfigured) {
    std::string problem;
    SetPrinters({"Office", "Hall"});
    // No lpstat at all is not reported as a problem: the result is false, the text stays empty and
    // the configured list is kept.
    EXPECT_FALSE(LoadSystemPrinters(problem)) << "no lpstat";
    EXPECT_EQ(problem, "");
    EXPECT_EQ(Printers(), (std::vector<std::string>{"Office", "Hall"}));
    EXPECT_EQ(DefaultPrinterName(), "Office");
    // Index -1 stands for the default printer, which is the first of the list as long as no other
    // is known.
    EXPECT_EQ(PrinterNameOfIndex(-1), "Office");
    EXPECT_EQ(PrinterNameOfIndex(1), "Hall");
    EXPECT_THROW(PrinterNameOfIndex(2), EListError);

    // CUPS: the destinations of "lpstat -e" and the default of "lpstat -d".
    const std::string lpstat =
        "#!/bin/sh\nif [ \"$1\" = -e ]; then printf 'Laser\\nColor_A4\\n'; "
        "else printf 'system default destination: Color_A4\\n'; fi\n";
    Script("lpstat", lpstat);
    EXPECT_TRUE(LoadSystemPrinters(problem)) << problem;
    EXPECT_EQ(Printers(), (std::vector<std::string>{"Laser", "Color_A4"}));
    // Color_A4 is second in the list, so this tells the reported default from the first entry.
    EXPECT_EQ(PrinterNameOfIndex(-1), "Color_A4");
    EXPECT_TRUE(PrintersExists());

    // CUPS without printers, and a scheduler that does not answer.
    Script("lpstat", "#!/bin/sh\n[ \"$1\" = -d ] && echo 'no system default destination'\nexit 0\n");
    // A system that answers with no printers counts as loaded: the list becomes empty, and index
    // -1 then gives an empty name instead of raising.
    EXPECT_TRUE(LoadSystemPrinters(problem));
    EXPECT_FALSE(PrintersExists());
    EXPECT_EQ(PrinterNameOfIndex(-1), "");
    Program("lpstat", "", 1, "lpstat: Scheduler is not running.");
    // The step before left the list empty; a known entry is needed to see that a failed load does
    // not touch it.
    SetPrinters({"Office"});
    ResetDefaultPrinter();
    EXPECT_FALSE(LoadSystemPrinters(problem));
    EXPECT_NE(problem.find("Scheduler is not running"), std::string::npos) << problem;
    EXPECT_EQ(Printers(), std::vector<std::string>{"Office"});
}

TEST_F(FakePrograms, PrintingGoesThroughLp) {
    std::string file = work / "-report; name.xlsx";
    TTempFolder::Write(file, "x");
    Program("lp", "request id is Office-1 (1 file(s))\n");
    // An empty printer name leaves out -d, so lp picks its own default. Copies are held between 1
    // and 32767: 0 becomes 1 and 40000 becomes 32767. The "--" ends the options, so what follows
    // it is taken as a file name.
    struct Case {
        std::string printer;
        int copies;
        std::vector<std::string> args;
    } cases[] = {
        {"Office", 3, {"-d", "Office", "-n", "3", "--", file}},
        {"", 1, {"-n", "1", "--", file}},
        {"Hall A", 0, {"-d", "Hall A", "-n", "1", "--", file}},
        {"Office", 40000, {"-d", "Office", "-n", "32767", "--", file}},
    };
    for (const Case& c : cases) {
        PrintFile(file, c.printer, c.copies);
        EXPECT_EQ(Args("lp"), c.args) << c.printer << " " << c.copies;
    }
    EXPECT_THROW(PrintFile(work / "missing.xlsx", "Office", 1), EInOutError);
    // A line break in the printer name is refused even though the file exists.
    EXPECT_THROW(PrintFile(file, "Office\n-d Other", 1), EOSError);

    Program("lp", "", 1, "lp: The printer or class does not exist.");
    // The exception is caught by hand because its text matters: it must carry what lp wrote to its
    // error output.
    try {
        PrintFile(file, "Nowhere", 1);
        ADD_FAILURE() << "printed";
    } catch (const EOSError& e) {
        EXPECT_NE(std::string(e.what()).find("The printer or class does not exist"), std::string::npos) << e.what();
    }
    std::filesystem::remove(bin / "lp");
    EXPECT_THROW(PrintFile(file, "Office", 1), EOSError);
}

TEST_F(FakePrograms, PreviewsGoToTheHostsViewer) {
    // SetUp installs no hook, so a preview has nowhere to go yet and must raise.
    EXPECT_THROW(PreviewFile(work / "r.xlsx"), EInvalidOperation);
    std::string shown;
    SetPreviewHook([&](const std::string& f) { shown = f; });
    PreviewFile(work / "r.xlsx");
    // r.xlsx was never created: the name is handed to the hook as it is.
    EXPECT_EQ(shown, work / "r.xlsx");

    Program("viewer");
    // Runs of blanks separate the words and yield no empty ones. The file is added as one last
    // argument, so the blank in its name does not split it.
    RunViewer(SplitCommandWords("  viewer --view   -n "), work / "r b.xlsx");
    EXPECT_EQ(Args("viewer"), (std::vector<std::string>{"--view", "-n", work / "r b.xlsx"}));
    // A viewer that exits with 2, one that is not found and an empty command all raise the same
    // type.
    Program("viewer", "", 2);
    EXPECT_THROW(RunViewer({"viewer"}, work / "r.xlsx"), EOSError);
    EXPECT_THROW(RunViewer({"no-viewer"}, work / "r.xlsx"), EOSError);
    EXPECT_THROW(RunViewer({}, work / "r.xlsx"), EOSError);
}

}  // namespace
