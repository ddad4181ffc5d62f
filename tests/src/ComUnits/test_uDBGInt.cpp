/*
 * Tests the optional binding to DBG.dll: an absent library leaves the calls without effect or
 * message, while a library that lacks an entry shows a box naming it. The fixture resets the
 * simulated library and then unloads the binding before and after each test, since both are shared
 * by the process. Tests reach the library either through the bound functions or directly through
 * the DbgLibrary ones, which lets them check one side against the other.
 */
#include "ComUnits/uDBGInt.h"
#include "libs/DBG.h"
#include "win/MessageSink.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class DbgBinding : public ::testing::Test {
protected:
    TScriptedMessageSink Sink;
    TMessageSinkScope Scope{Sink};

    void SetUp() override {
        ResetDbgLibrary();
        FreeDbg();
    }
    void TearDown() override {
        ResetDbgLibrary();
        FreeDbg();
    }
};

TEST_F(DbgBinding, AbsentLibraryIsSilentAndLookedForAgain) {
    for (int i = 0; i < 2; ++i) {
        SetDbgIsEnable(true);
        SetDbgIsBeforeReport(true);
        // The 7 shows that a call without the library leaves the caller's variable alone; the
        // second pass repeats the whole attempt after a failure.
        int answer = 7;
        EXPECT_FALSE(DbgIsEnable());
        EXPECT_FALSE(DbgIsBeforeReport());
        EXPECT_FALSE(CnfDebugOptionsExt(answer));
        EXPECT_EQ(answer, 7);
    }
    EXPECT_TRUE(Sink.Boxes.empty());
    EXPECT_FALSE(DbgLibraryIsEnable());

    SetDbgLibraryAvailable(true);  // installed meanwhile
    EXPECT_TRUE(LoadDbg());
    SetDbgLibraryAvailable(false);
    EXPECT_TRUE(LoadDbg());  // stays loaded once found
}

TEST_F(DbgBinding, FlagsAndOptionsQuestion) {
    SetDbgLibraryAvailable(true);
    SetDbgIsEnable(true);
    EXPECT_TRUE(DbgIsEnable());
    EXPECT_FALSE(DbgIsBeforeReport());
    SetDbgIsBeforeReport(true);
    EXPECT_TRUE(DbgIsBeforeReport());

    int answer = 0;
    EXPECT_FALSE(CnfDebugOptionsExt(answer));  // nobody to ask
    SetDbgOptionsHook([](int& a) {
        a = 2;
        return true;
    });
    EXPECT_TRUE(CnfDebugOptionsExt(answer));
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(Sink.Boxes.empty());
}

TEST_F(DbgBinding, MissingEntryIsShownAndIgnored) {
    SetDbgLibraryAvailable(true);
    // Both flags are set directly in the library, so a reader that returns False below does so for
    // its missing entry, and the end of the test can see whether a setter got through.
    DbgLibrarySetIsEnable(true);
    DbgLibrarySetIsBeforeReport(true);
    const std::string function = "uDBGInt: Не найдена функция в библиотеке DBG.dll: \"";
    const std::string procedure = "uDBGInt: Не найдена процедура в библиотеке DBG.dll: \"";
    struct Case {
        const char* entry;
        std::string prefix;
        std::function<bool()> call;  // the answer of a reader; False for setters
    } cases[] = {
        {"_DbgIsEnable", function, [] { return DbgIsEnable(); }},
        {"_DbgIsBeforeReport", function, [] { return DbgIsBeforeReport(); }},
        {"_CnfDebugOptionsExt", function, [] { int a = 0; return CnfDebugOptionsExt(a); }},
        {"_SetDbgIsEnable", procedure, [] { SetDbgIsEnable(false); return false; }},
        {"_SetDbgIsBeforeReport", procedure, [] { SetDbgIsBeforeReport(false); return false; }},
    };
    // Without a hook the question is answered False anyway, so one is set to make the missing
    // entry the only cause.
    SetDbgOptionsHook([](int& a) {
        a = 2;
        return true;
    });
    for (const Case& c : cases) {
        Sink.Clear();
        SetDbgLibraryEntryAvailable(c.entry, false);
        EXPECT_FALSE(c.call()) << c.entry;
        ASSERT_EQ(Sink.Boxes.size(), 1u) << c.entry;
        EXPECT_EQ(Sink.Boxes[0].Text, c.prefix + c.entry + "\".");
        SetDbgLibraryEntryAvailable(c.entry, true);
    }
    EXPECT_TRUE(DbgLibraryIsEnable());  // the setters did nothing
    EXPECT_TRUE(DbgLibraryIsBeforeReport());
}

}  // namespace
