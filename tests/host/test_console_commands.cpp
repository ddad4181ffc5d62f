// The console's own commands and options as a user runs them.

#include "platform/win/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct TRun {
    int code = -1;
    std::string out, err;
};

// The console with the arguments as they are (no shell), its input empty.
TRun Console(const std::vector<std::string>& args) {
    TTempFolder io;
    const char* binDir = std::getenv("QUILLON_BIN_DIR");
    std::string program = std::string(binDir ? binDir : ".") + "/quillon-console";
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    TRun r;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = TTempFolder::Read(io / "out");
    r.err = TTempFolder::Read(io / "err");
    return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ConsoleCommands, MakeDbBuildsAndKeepsWhatExists) {
    TTempFolder home;
    std::string db = home / "demo.db";
    TRun built = Console({"--home", home.Path(), "makedb"});
    EXPECT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(built.out, "Demo database: " + db + "\n");
    ASSERT_TRUE(std::filesystem::exists(db));
    auto size = std::filesystem::file_size(db);
    EXPECT_GT(size, 10000u);

    TTempFolder::Write(db, "mine");
    TRun kept = Console({"--home", home.Path(), "makedb"});
    EXPECT_EQ(kept.code, 1);
    EXPECT_TRUE(Has(kept.err, "Answer: No")) << kept.err;
    EXPECT_TRUE(Has(kept.err, "is kept")) << kept.err;
    EXPECT_EQ(TTempFolder::Read(db), "mine");

    TRun replaced = Console({"--home", home.Path(), "--yes", "makedb"});
    EXPECT_EQ(replaced.code, 0) << replaced.err;
    EXPECT_EQ(std::filesystem::file_size(db), size);

    TRun other = Console({"--home", home.Path(), "makedb", "--out=" + home / "other.db"});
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
        TRun r = Console(c.args);
        EXPECT_EQ(r.code, c.code) << line << r.err;
        EXPECT_TRUE(Has(r.out, c.out)) << line << r.out;
        EXPECT_TRUE(Has(r.err, c.err)) << line << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(home / "no"));
}

TEST(ConsoleCommands, HostParametersAreLoadedAfterHome) {
    TTempFolder home;
    TTempFolder::Write(home / "HostParams.ini", "[E-MAIL]\nPort=many\n");
    TRun r = Console({"--home", home.Path(), "list"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "[E-MAIL] Port")) << r.err;
    EXPECT_EQ(r.out, "");
    TTempFolder::Write(home / "HostParams.ini", "[E-MAIL]\nPort=587\n");
    EXPECT_EQ(Console({"--home", home.Path(), "list"}).code, 0);
}

}  // namespace
