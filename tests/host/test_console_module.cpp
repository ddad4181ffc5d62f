// The console on the real module, as an operator runs it: the period belongs to the run whatever
// the order of its reports, and a database error reaches the operator as it is.

#include "platform/win/TempFolder.h"
#include "support/ConsoleProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

std::vector<std::string> FilesIn(const std::string& Folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(Folder)) return names;
    for (const auto& e : fs::directory_iterator(Folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ConsoleModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Suite = new TTempFolder;
        TConsoleRun built = RunConsole({"--home", Suite->Path(), "--yes", "makedb"});
        ASSERT_EQ(built.code, 0) << built.err;
    }
    static void TearDownTestSuite() {
        delete Suite;
        Suite = nullptr;
    }
    void SetUp() override { fs::copy_file(*Suite / "demo.db", Home / "demo.db"); }
    TConsoleRun Run(std::vector<std::string> Args) {
        Args.insert(Args.begin(), {"--home", Home.Path(), "--yes"});
        return RunConsole(Args);
    }

    static TTempFolder* Suite;
    TTempFolder Home;
};

TTempFolder* ConsoleModuleTest::Suite = nullptr;

}  // namespace

// Report 3 takes no period, 26 does: named last or first, 26 gets the period.
TEST_F(ConsoleModuleTest, ThePeriodIsTheRunsWhateverTheOrderOfItsReports) {
    for (const char* order : {"26,3", "3,26"}) {
        SCOPED_TRACE(order);
        const std::string out = Home / (std::string("out_") + order[0]);
        TConsoleRun r = Run({"run", "--clients", "101", "--reports", order, "--from", "01.01.2026", "--to", "31.03.2026",
                             "--mode", "save", "--out", out});
        ASSERT_EQ(r.code, 0) << r.err;
        std::vector<std::string> files = FilesIn(out);
        ASSERT_EQ(files.size(), 2u) << r.out;
        EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& f) {
                      return f.rfind("2026-03-31_", 0) == 0 && Has(f, "Количество_транзакций");
                  }),
                  1)
            << r.out;
    }
}

// A routine whose table is missing fails with that error, not with a second one under the form's
// placeholder schema.
TEST_F(ConsoleModuleTest, ADatabaseErrorReachesTheOperatorAsItIs) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Home / "demo.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE purse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    TConsoleRun r = Run({"run", "--clients", "101", "--reports", "3", "--mode", "save", "--out", Home / "out"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "quillon-console: SPClient_Cards_Info: KV.CARD_BALANCE_PACK.GET_CARD_INFO: no such table: purse"))
        << r.err;
    EXPECT_FALSE(Has(r.err, "xxx")) << r.err;
    EXPECT_TRUE(FilesIn(Home / "out").empty());
}

// A report the form does not offer says why, in the listing and when a run names it; the words
// "not available" lead the reason, since scripts drop the rows that carry them.
TEST_F(ConsoleModuleTest, ARefusedReportSaysWhy) {
    struct Case {
        const char* What;
        std::vector<std::string> Setup;  // the "set" commands before the listing, also given to the run
        const char* Report;
        const char* Listed;  // "" when the listing shows the report nowhere
        const char* Refusal;
        const char* Mode = "save";  // the run's mode
    };
    const std::vector<Case> cases = {
        {"right missing", {}, "41",
         "    -   41       Заявление на прием карт  (not available: the operator has no right to this report)\n",
         "report 41 \"Заявление на прием карт\" is not in the report list: the operator has no right to this report"},
        {"private persons only", {}, "52",
         "   51   52  [ ]  Договор для физических лиц  (not available: for private persons only; set WHOBox to "
         "\"Частные лица\")\n",
         "report 52 \"Договор для физических лиц\" is not available: for private persons only; set WHOBox to "
         "\"Частные лица\""},
        {"not in the e-mail mode", {"WHOBox=1", "ReportSettings1=email"}, "52",
         "   51   52  [ ]  Договор для физических лиц  (not available: not made in the e-mail mode)\n",
         "report 52 \"Договор для физических лиц\" is not available: not made in the e-mail mode"},
        // the run checks the report first and only then chooses the mode that takes it out
        {"e-mail mode of the run", {"WHOBox=1"}, "52", "   51   52  [ ]  Договор для физических лиц\n",
         "report 52 \"Договор для физических лиц\" is not available: not made in the e-mail mode", "email"},
        {"groups page", {}, "58",
         "   57   58  [ ]  Не обслуживавшиеся карты  (not available: on the groups page only; set PageControlClient "
         "to \"Группы клиентов\")\n",
         "report 58 \"Не обслуживавшиеся карты\" is not available: on the groups page only; set PageControlClient "
         "to \"Группы клиентов\""},
        {"no such report", {}, "71", "",
         "report 71 is not in the report list: the service's reports are 0 to 70 (see the command \"reports\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string script;
        std::vector<std::string> run = {"run"};
        for (const std::string& set : c.Setup) {
            script += "set '" + set + "'\n";
            run.insert(run.end(), {"--set", set});
        }
        TTempFolder::Write(Home / "list.txt", script + "reports\n");
        TConsoleRun listed = Run({"script", Home / "list.txt"});
        ASSERT_EQ(listed.code, 0) << listed.err;
        EXPECT_TRUE(Has(listed.out, "Reports: 70 of 71 (row, report index, check, caption)\n")) << listed.out;
        if (*c.Listed != '\0') EXPECT_TRUE(Has(listed.out, c.Listed)) << listed.out;
        else EXPECT_FALSE(Has(listed.out, std::string("  ") + c.Report + "  ")) << listed.out;

        run.insert(run.end(), {"--reports", c.Report, "--mode", c.Mode, "--out", Home / "out", "--send-dir",
                               Home / "send"});
        TConsoleRun refused = Run(run);
        EXPECT_EQ(refused.code, 1) << refused.err;
        EXPECT_TRUE(Has(refused.err, c.Refusal)) << refused.err;
        EXPECT_TRUE(FilesIn(Home / "out").empty());
        EXPECT_TRUE(FilesIn(Home / "send").empty());
    }
}

// Once the form offers them, the same reports are listed without a reason.
TEST_F(ConsoleModuleTest, AnOfferedReportIsListedWithoutAReason) {
    TTempFolder::Write(Home / "list.txt", "set WHOBox=1\nreports\nset 'PageControlClient=Группы клиентов'\nreports\n");
    TConsoleRun r = Run({"script", Home / "list.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "   51   52  [ ]  Договор для физических лиц\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "   57   58  [ ]  Не обслуживавшиеся карты\n")) << r.out;
}
