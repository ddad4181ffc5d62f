// The console program as a user runs it: output, error output and exit codes.

#include "platform/win/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/wait.h>

namespace {

// Starts quillon-console through the shell and compares its exit code and both output streams with
// what is expected. Console() quotes the arguments, sends the streams to files in a temporary
// folder and reads them back into a TRun. The tests cover the listing, the lookup of identifiers,
// help, and module files that cannot serve. In these cases code 2 marks a command line that is
// wrong in itself and code 1 a request that failed. A code of -1 means the command did not exit
// normally.
struct TRun {
    int code = -1;
    std::string out, err;
};

// Inside single quotes the shell takes every character literally except the quote itself. A quote
// therefore closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
// An empty string becomes '' and so still counts as an argument.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Without the variable the program is looked for in the current folder.
std::string BinDir() {
    const char* bin = std::getenv("QUILLON_BIN_DIR");
    return bin ? bin : ".";
}

TRun Console(const std::vector<std::string>& args) {
    TTempFolder io;
    std::string cmd = Quoted(BinDir() + "/quillon-console");
    for (const std::string& a : args) cmd += " " + Quoted(a);
    // Input comes from /dev/null, so a question from the console meets the end of input instead of
    // waiting for someone to type.
    cmd += " >" + Quoted(io / "out") + " 2>" + Quoted(io / "err") + " </dev/null";
    TRun r;
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code. The code can be taken from it only
    // after a normal exit.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = TTempFolder::Read(io / "out");
    r.err = TTempFolder::Read(io / "err");
    return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Console, ListPrintsTheServiceItsRightsAndItsReports) {
    TTempFolder home;
    TRun r = Console({"--home", home.Path(), "list"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* part : {"Identifier: 4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0", "Caption:    Клиентские отчеты",
                             "Hint:       Клиентские отчеты", "Icon:       ICON1", "Access rights: 2",
                             "  1  Рассылка отчетов по e-mail", "  2  Определение дополнительных параметров",
                             "Reports: 71", "   0  5D85B5E1-536F-4FCD-9860-3DEC06D6A2C7  Карты клиентов",
                             "  70  449FCBED20813804E053066914AC9E1C  Отчет по SMS",
                             "      hint: Не обслуживавшиеся карты\n             (с учетом прав доступа"})
        EXPECT_TRUE(Has(r.out, part)) << part;
    // Report rows: the index right-aligned in four columns, two blanks, the identifier.
    int rows = 0;
    // Reading starts at the heading, so the numbered access rights above it are not counted. If
    // the heading is missing, substr throws and the test fails.
    std::istringstream lines(r.out.substr(r.out.find("Reports: 71")));
    for (std::string line; std::getline(lines, line);) {
        // In "  70  449F..." the last digit stands at offset 3 and the two blanks at 4 and 5; hint
        // lines have a blank at offset 3 and are skipped. The length test has to come first,
        // because the others read up to offset 5.
        if (line.size() < 6 || !std::isdigit(static_cast<unsigned char>(line[3])) || line.compare(4, 2, "  ") != 0) continue;
        // The counter serves as the expected index, so a gap, a repeat or a wrong order shows up
        // at the row where it occurs.
        EXPECT_EQ(std::stoi(line.substr(0, 4)), rows++) << line;
    }
    EXPECT_EQ(rows, 71);
    EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "listing writes nothing";
}

TEST(Console, OtherIdentifiers) {
    // Same identifier in lower case: the lookup must not depend on case.
    TRun lower = Console({"list", "--service", "4832d6cc-00ba-42ef-b1fb-b2ef30ac0be0"});
    EXPECT_EQ(lower.code, 0) << lower.err;
    EXPECT_TRUE(Has(lower.out, "Reports: 71"));

    // The identifier carries a terminal sequence that clears the screen. The error text must show
    // the escape character as the visible text \x1B.
    TRun unknown = Console({"list", "--service=nope\x1b[2J"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "[Error]\nСервис с идентификатором \"nope\\x1B[2J\" не найден\n");
}

TEST(Console, HelpAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* out;  // part of the output
        const char* err;  // part of the error output
    } cases[] = {
        {{"--help"}, 0, "Usage: quillon-console [options] <command>", ""},
        {{"-h"}, 0, "  list  ", ""},
        {{"list", "--help"}, 0, "--service ID", ""},
        {{"--yes", "list", "-h"}, 0, "Usage: quillon-console [options] list", ""},
        {{}, 2, "", "no command given"},
        {{"bogus"}, 2, "", "unknown command \"bogus\""},
        {{"--bogus", "list"}, 2, "", "unknown option \"--bogus\""},
        {{"list", "extra"}, 2, "", "list: unknown argument \"extra\""},
        {{"list", "--service"}, 2, "", "the option --service needs a value"},
        {{"--yes", "--no", "list"}, 2, "", "exclude each other"},
        {{"--home", "/nonexistent/folder", "list"}, 2, "", "--home: no such folder"},
        {{"--module", "/nonexistent/libQuillon.so", "list"}, 1, "", "does not exist"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        TRun r = Console(c.args);
        EXPECT_EQ(r.code, c.code) << line << r.err;
        // An empty expected part is found in any text, so "" in a case puts no demand on that
        // stream.
        EXPECT_TRUE(Has(r.out, c.out)) << line << r.out;
        EXPECT_TRUE(Has(r.err, c.err)) << line << r.err;
    }
}

TEST(Console, ModulesThatAreNotTheService) {
    TTempFolder dir;
    TTempFolder::Write(dir / "fake.so", "not a library");
    TRun notLib = Console({"--module", dir / "fake.so", "list"});
    EXPECT_EQ(notLib.code, 1);
    EXPECT_TRUE(Has(notLib.err, "cannot load the module")) << notLib.err;
    // This file is a real library and does load, so the failure comes one step later, at the
    // lookup of the first export.
    TRun other = Console({"--module", BinDir() + "/librtl.so", "list"});
    EXPECT_EQ(other.code, 1);
    EXPECT_TRUE(Has(other.err, "has no export GetServiceList")) << other.err;
}

}  // namespace
