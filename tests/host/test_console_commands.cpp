// The console's own commands and options as a user runs them.

#include "platform/win/TempFolder.h"
#include "support/ConsoleProcess.h"

#include <gtest/gtest.h>


namespace {

using TRun = TConsoleRun;

// Runs the console as a separate process through RunConsole, with temporary folders as its home.
// The tests follow makedb through a first build, a refused and a confirmed overwrite and another
// target file, then try good and bad options, then the parameter file in the home folder. Each
// test makes its own home, so they do not depend on each other's order.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ConsoleCommands, MakeDbBuildsAndKeepsWhatExists) {
    TTempFolder home;
    std::string db = home / "demo.db";
    TRun built = RunConsole({"--home", home.Path(), "makedb"});
    EXPECT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(built.out, "Demo database: " + db + "\n");
    ASSERT_TRUE(std::filesystem::exists(db));
    // Kept as the measure for the confirmed rebuild below, which must reach the same size again.
    auto size = std::filesystem::file_size(db);
    EXPECT_GT(size, 10000u);

    // Four bytes stand in for the user's own file, so a rebuild and a kept file cannot be
    // confused.
    TTempFolder::Write(db, "mine");
    // Without --yes the question about overwriting is answered No, and a kept file counts as a
    // failed command.
    TRun kept = RunConsole({"--home", home.Path(), "makedb"});
    EXPECT_EQ(kept.code, 1);
    EXPECT_TRUE(Has(kept.err, "Answer: No")) << kept.err;
    EXPECT_TRUE(Has(kept.err, "is kept")) << kept.err;
    EXPECT_EQ(TTempFolder::Read(db), "mine");

    TRun replaced = RunConsole({"--home", home.Path(), "--yes", "makedb"});
    EXPECT_EQ(replaced.code, 0) << replaced.err;
    EXPECT_EQ(std::filesystem::file_size(db), size);

    // The / operator binds tighter than +, so the path is formed first and then joined to
    // "--out=".
    TRun other = RunConsole({"--home", home.Path(), "makedb", "--out=" + home / "other.db"});
    EXPECT_EQ(other.code, 0) << other.err;
    EXPECT_TRUE(std::filesystem::exists(home / "other.db"));
}

TEST(ConsoleCommands, OptionsAndBadInput) {
    TTempFolder home;
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {{"makedb", "--help"}, 0, "Usage: quillon-console [options] makedb [--out FILE]", ""},
        {{"--help"}, 0, "  makedb  ", ""},
        {{"--help"}, 0, "--printer-list NAMES", ""},
        {{"makedb", "extra"}, 2, "", "makedb: unknown argument \"extra\""},
        {{"makedb", "--out"}, 2, "", "needs a value"},
        {{"--home", home.Path(), "makedb", "--out", home / "no/such/x.db"}, 1, "", "does not exist"},
        {{"--home", home.Path(), "makedb", "--out", home.Path()}, 1, "", "is a folder"},
        {{"--mail-to", "a@b@c", "list"}, 2, "", "--mail-to: not an e-mail address"},
        {{"--db"}, 2, "", "the option --db needs a value"},
        {{"--printer-list", "", "--viewer", "true", "--schema", "KV", "--home", home.Path(), "list"},
         0,
         "Reports: 71",
         ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        TRun r = RunConsole(c.args);
        EXPECT_EQ(r.code, c.code) << line << r.err;
        // An empty expectation matches any text; such a case leaves that stream unchecked.
        EXPECT_TRUE(Has(r.out, c.out)) << line << r.out;
        EXPECT_TRUE(Has(r.err, c.err)) << line << r.err;
    }
    // The refused "--out no/such/x.db" must not leave a partly created path behind.
    EXPECT_FALSE(std::filesystem::exists(home / "no"));
}

TEST(ConsoleCommands, HostParametersAreLoadedAfterHome) {
    TTempFolder home;
    // Listing needs no mail port, yet a port that is not a number stops it: the file is read and
    // checked before the command runs.
    TTempFolder::Write(home / "HostParams.ini", "[E-MAIL]\nPort=many\n");
    TRun r = RunConsole({"--home", home.Path(), "list"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "[E-MAIL] Port")) << r.err;
    EXPECT_EQ(r.out, "");
    // The same command with a numeric port succeeds, which ties the failure above to that one
    // value.
    TTempFolder::Write(home / "HostParams.ini", "[E-MAIL]\nPort=587\n");
    EXPECT_EQ(RunConsole({"--home", home.Path(), "list"}).code, 0);
}

}  // namespace
