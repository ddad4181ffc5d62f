// The main form through the console, run as a program on the real module and a fresh demo
// database: the listing shows every page and control with its kind, caption and state, and the
// operator sets controls of every kind by name.

#include "platform/win/TempFolder.h"
#include "support/ConsoleProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TRun = TConsoleRun;

// The global options go in front of the command, so {"controls"} becomes --home, the folder,
// --yes, controls. Args is taken by value, so the insertion leaves the caller's list alone.
TRun Console(const std::string& Home, std::vector<std::string> Args) {
    Args.insert(Args.begin(), {"--home", Home, "--yes"});
    return RunConsole(Args);
}

// The listing line of a component, indentation taken off; empty when it is not listed.
std::string LineOf(const std::string& Listing, const std::string& Name) {
    std::istringstream in(Listing);
    for (std::string line; std::getline(in, line);) {
        size_t b = line.find_first_not_of(' ');
        // The two blanks after the name are part of the match, so a search for TabSheet3 passes
        // over the line of TabSheet30. The npos test has to come first: on a blank line compare
        // would get a start past the end and throw.
        if (b != std::string::npos && line.compare(b, Name.size() + 2, Name + "  ") == 0) return line.substr(b);
    }
    return {};
}

// The database is made once for the suite, and each test works on its own copy in its own Home, so
// what one test stores cannot show up in another.
class AmountFrmConsoleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Suite = new TTempFolder;
        TRun built = Console(Suite->Path(), {"makedb"});
        ASSERT_EQ(built.code, 0) << built.err;
    }
    static void TearDownTestSuite() {
        delete Suite;
        Suite = nullptr;
    }
    void SetUp() override { std::filesystem::copy_file(*Suite / "demo.db", Home / "demo.db"); }

    // Static because the suite's set-up and tear-down run without a fixture object. SetUpTestSuite
    // creates the folder and TearDownTestSuite deletes it; SetUp needs it in between as the source
    // of the copy.
    static TTempFolder* Suite;
    TTempFolder Home;
};

TTempFolder* AmountFrmConsoleTest::Suite = nullptr;

TEST_F(AmountFrmConsoleTest, TheListingShowsEveryPageAndControlWithItsState) {
    TRun r = Console(Home.Path(), {"controls"});
    ASSERT_EQ(r.code, 0) << r.err;
    // One parameter page per report, captioned with its index.
    std::string pages = LineOf(r.out, "ParamPageControl");
    // The pages are parted by commas, so 70 commas make 71 pages. If the control is not listed,
    // the line is empty, the sum is 1 and the check fails.
    EXPECT_EQ(std::count(pages.begin(), pages.end(), ',') + 1, 71) << pages;
    for (auto [page, caption] : {std::pair{"TabSheet3", "0"}, {"tsAccClnBlns2", "12"}, {"TabSheet59", "70"}})
        EXPECT_EQ(LineOf(r.out, page).rfind(std::string(page) + "  TTabSheet  \"" + caption + "\"", 0), 0u) << page;
    // Each row is the start of a listing line, so it can stop where the rest may vary: the
    // Phrase_3 row ends at the opening quote and checks only the kind. A row needs two blanks
    // after the name, because the loop below cuts the name there.
    const char* const rows[] = {
        "chkCTClient  TCheckBox  \"Клиент\"  checked",
        "chkClientCard  TCheckBox  \"Карта\"  hidden  checked",
        "chkShowHolderSummary  TCheckBox  \"Подводить итог по держателям карт\"  disabled  unchecked",
        "WHOBox  TRadioGroup  \"Клиенты\"  item 0 of (\"Фирмы\", \"Частные лица\")",
        "SelectSMS0  TRadioButton  \"С группировкой по клиентам\"  checked",
        "chFormatCover  TComboBox  \"С4\"  disabled  item 0",
        "edCountDay  TEdit  \"3\"",
        "UpDown1  TUpDown  position 3",
        "Phrase_3  TMemo  \"",
        "nedNormOfFuelRate  TNumberEdit  \"0,0\"",
        "seCount  TSpinEdit  \"0\"",
        "edpTrnType  TEditPanel  \"Типы транзакций\"  text \"11,24,25\"",
        "edpSrvList1  TEditPanel  \"Услуги:\"  text \"Все\"",
        "dtpReportingMonth  TDateTimePicker  \"",
        "gbOnlineCardType  TcxGroupBox  \" Типы online карт \"",
        "ReportSettings1  TReportSettings",
        "CB_NewPage  TCheckBox  \"Разделять по клиентам\"  unchecked",
        "ToolButton7  TToolButton  \"Определение дополнительных параметров\"",
    };
    for (const char* row : rows) {
        std::string name(row, std::string(row).find("  "));
        EXPECT_EQ(LineOf(r.out, name).rfind(row, 0), 0u) << LineOf(r.out, name);
    }
    // The end day: tomorrow at 16:00, shown without seconds.
    EXPECT_TRUE(std::regex_match(LineOf(r.out, "dtpEndDay"),
                                 std::regex("dtpEndDay  TDateTimeSelector  \"\\d\\d\\.\\d\\d\\.\\d{4} 16:00\"")))
        << LineOf(r.out, "dtpEndDay");
}

TEST_F(AmountFrmConsoleTest, TheOperatorSetsControlsOfEveryKindByName) {
    // The order of the rows matters: chFormatCover starts disabled and a disabled control refuses
    // a value, so chOtherViewCover=on has to come before chFormatCover=С5. Items are chosen by
    // text (InWorkBox=Все) or by index from 0 (rgrCodeStamp=2). The edtOKED row expects 23
    // characters to be cut to the first 20.
    struct TRow {
        const char* Set;       // NAME=VALUE
        const char* Expected;  // the start of the control's listing line afterwards
    } rows[] = {
        {"chkCTBuyer=on", "chkCTBuyer  TCheckBox  \"Покупатель\"  checked"},
        {"InWorkBox=Все", "InWorkBox  TRadioGroup  \"Состояние клиентов\"  item 2 of"},
        {"PageControlClient=TabGroups", "PageControlClient  TPageControl  pages (TabAllClients, *TabGroups)"},
        {"UpDown1=up", "UpDown1  TUpDown  position 4"},
        {"edtOKED=12345678901234567890XYZ", "edtOKED  TEdit  \"12345678901234567890\""},
        {"Phrase_3=hello", "Phrase_3  TMemo  \"hello\""},
        {"nedNormOfFuelRate=12,5", "nedNormOfFuelRate  TNumberEdit  \"12,5\""},
        {"seCount=up", "seCount  TSpinEdit  \"1\""},
        {"dtsDateAcRep=05.05.2026", "dtsDateAcRep  TDateTimeSelector  \"05.05.2026\""},
        {"dtpTurnoverByLimitPeriod=01.02.2026", "dtpTurnoverByLimitPeriod  TDateTimePicker  \"Февраль 2026\""},
        {"chOtherViewCover=on", "chOtherViewCover  TCheckBox  \"Другой вид конверта \"  checked"},
        {"chFormatCover=С5", "chFormatCover  TComboBox  \"С5\"  item 1"},
        {"SelectSMS1=on", "SelectSMS1  TRadioButton  \"Детализированный отчет\"  checked"},
        {"rgrCodeStamp=2", "rgrCodeStamp  TRadioGroup  \" Кодовый штамп \"  item 2 of"},
        {"CB_NewPage=on", "CB_NewPage  TCheckBox  \"Разделять по клиентам\"  checked"},
        {"ReportSettings1=save", "ReportSettings1  TReportSettings  mode 1"},
    };
    std::string script;
    // The sets run in row order within one script, and the closing "controls" lists the outcome of
    // them all at once. A row therefore must not undo what an earlier row expects.
    for (const TRow& r : rows) script += std::string("set ") + r.Set + "\n";
    script += "controls\n";
    TTempFolder::Write(Home / "set.txt", script);
    TRun r = Console(Home.Path(), {"script", Home / "set.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const TRow& row : rows) {
        std::string name(row.Set, std::string(row.Set).find('='));
        EXPECT_EQ(LineOf(r.out, name).rfind(row.Expected, 0), 0u) << row.Set << ": " << LineOf(r.out, name);
    }
    // A sibling of the chosen radio button goes off.
    EXPECT_NE(LineOf(r.out, "SelectSMS0").find("unchecked"), std::string::npos);

    // A disabled control refuses the operator.
    TRun refused = Console(Home.Path(), {"set", "chkShowHolderSummary=on"});
    // Both signs are needed: a failing exit code, and an error text that names the control, so
    // that a failure for some other reason does not pass as the refusal.
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.err.find("chkShowHolderSummary"), std::string::npos) << refused.err;
}

}  // namespace
