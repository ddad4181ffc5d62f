// The console operating a picker dialog of the main form: "set NAME=pick:KEYS" marks exactly those
// rows and confirms, and a key the dialog does not offer fails the command.

#include "platform/win/TempFolder.h"
#include "support/ConsoleProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TConsoleRun Script(const std::string& Home, const std::string& Lines) {
    std::string file = Home + "/s.txt";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the console reads it. A second call with the same home overwrites the
    // script.
    std::ofstream(file) << Lines;
    return RunConsole({"--home", Home, "--yes", "script", file});
}

// All commands share one run, so their order matters: the card mode needs the current record on,
// and the card picker offers the cards of the client that was marked just before. All marks are
// taken off before the group is picked, so the client list at the end shows only what that pick
// has marked.
TEST(PickersConsoleTest, PickMarksTheGivenRowsAndConfirms) {
    TTempFolder home;
    TConsoleRun r = Script(home.Path(),
                           "set edpSrvList2=pick:3,7\n"
                           "controls --root edpSrvList2\n"
                           "set edpFace=pick:2\n"
                           "controls --root edpFace\n"
                           "mark 101\n"
                           "current on\n"
                           "set CB_SelCards=on\n"
                           "set EditPanelCards=pick:1001,1003\n"
                           "controls --root EditPanelCards\n"
                           "set edpSrvList2=pick:all\n"
                           "controls --root edpSrvList2\n"
                           // keyed by another field than ID; opened by an action
                           "set edtpnlAccCngRsnListFirst=pick:1,2\n"
                           "controls --root edtpnlAccCngRsnListFirst\n"
                           "mark all --off\n"
                           "set SelectClientFromGroup=pick:1\n"
                           "clients\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("edpSrvList2  TEditPanel  \"Услуги:\"  text \"3,7\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("text \"Петров П.П.\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("text \"7826010001,7826010003\""), std::string::npos) << r.out;
    // The same panel was printed twice; this line comes from the second time, after pick:all.
    EXPECT_NE(r.out.find("edpSrvList2  TEditPanel  \"Услуги:\"  text \"Все\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("edtpnlAccCngRsnListFirst  TEditPanel  \"Банк\"  text \"1,2\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[x]  104"), std::string::npos) << r.out;
    // Client 105 has to stay unmarked, which shows that the group pick did not simply mark
    // everybody.
    EXPECT_NE(r.out.find("[ ]  105"), std::string::npos) << r.out;
}

TEST(PickersConsoleTest, AnIdTheDialogLacksFailsTheCommand) {
    TTempFolder home;
    TConsoleRun r = Script(home.Path(),
                           "set edpSrvList2=pick:3\n"
                           "set edpSrvList2=pick:3,99\n");
    EXPECT_EQ(r.code, 1);
    // One unknown key fails the whole command even though 3 is offered. The message names the
    // panel, the dialog's title and the missing ID.
    EXPECT_NE(r.err.find("edpSrvList2: the dialog \"Выбор услуг\" has no row with ID 99"), std::string::npos) << r.err;
    // The contact person is a single choice, so two keys are refused even though both employees
    // exist.
    TConsoleRun empty = Script(home.Path(), "set edpFace=pick:1,2\n");
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.err.find("takes one ID"), std::string::npos) << empty.err;
}

}  // namespace
