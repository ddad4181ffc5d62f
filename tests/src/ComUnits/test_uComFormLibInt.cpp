/*
 * Tests two DLL bindings through switches that make a library, or one of its entries, present or
 * absent. The late-bound entries of DedErarUzav.dll are driven from one table of calls, and
 * MessageOf turns the outcome of each into text to compare. The bitmap tests unload and reload
 * OrdexRes.dll after changing its switch, so that the new setting takes effect. Load states and
 * switches are shared by the whole process, so the fixtures reset them.
 */
#include "ComUnits/uComFormLibInt.h"
#include "win/Program.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class ComFormLib : public ::testing::Test {
protected:
    void SetUp() override {
        FreeLib();
        ResetDedErarUzav();
    }
    void TearDown() override {
        FreeLib();
        ResetDedErarUzav();
    }
};

struct TLateCall {
    const char* entry;
    std::function<void()> call;
};

std::vector<TLateCall> LateCalls() {
    // The lambdas use these objects without capturing them, which static storage allows, and it
    // keeps the objects alive after the vector is returned.
    static TStringList list;
    static TSMTPConnectInfo smtp;
    static TEMailMessageComInfo com;
    static TEMailMessageToInfo to;
    return {
        {"_SortDBGridB", [] { _SortDBGridB(nullptr, "hint"); }},
        {"_FindByDBGridExB", [] { int i = 0; _FindByDBGridExB(nullptr, "hint", i); }},
        {"_FilterByDBGridD", [] { int mode = 2; _FilterByDBGridD(mode, nullptr, "hint"); }},
        {"GridReport", [] { GridReport(nullptr, nullptr, "h1", "", "title"); }},
        {"RunSelectGrid", [] { RunSelectGrid(nullptr, 0, "RCHECK", true); }},
        {"RunSelectDS", [] { RunSelectDS(nullptr, 1, "RCHECK", false); }},
        {"RunMySelect", [] { RunMySelect(nullptr, 3, nullptr, nullptr, "RCHECK", true); }},
        {"_DlgSendingFilesByEMail_A", [] { _DlgSendingFilesByEMail_A("/tmp", true, smtp, com, to, true, true); }},
        {"_RunMailSenderEx", [] { _RunMailSenderEx(list, smtp, com, to, "/tmp/Reports.zip", list); }},
    };
}

// An exception becomes "Class: message", so one comparison covers both type and text, and a call
// that returns gives "no error". Exceptions outside the Exception family are not caught here and
// fail the test.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.ClassName() + ": " + e.Message();
    }
    return "no error";
}

TEST_F(ComFormLib, WithoutTheLibraryEveryLateEntryNamesItsFullPath) {
    SetHostProgramFolder("/opt/console");
    SetDedErarUzavAvailable(false);
    for (const TLateCall& c : LateCalls()) {
        EXPECT_EQ(MessageOf(c.call),
                  "Exception: uComFormLibInt.LoadLib: \"/opt/console/DedErarUzav.dll\" library is not found")
            << c.entry;
        EXPECT_FALSE(IsLibLoaded());
    }
    // The fixture does not reset the host folder, so the test clears it itself.
    SetHostProgramFolder("");
}

TEST_F(ComFormLib, AMissingEntryFailsItsAssertionAndThePresentOnesRun) {
    for (const TLateCall& c : LateCalls()) {
        SetDedErarUzavEntryAvailable(c.entry, false);
        EXPECT_EQ(MessageOf(c.call), std::string("EAssertionFailed: uComFormLibInt: \"") + c.entry +
                                         "\" procedure not found in DedErarUzav.dll");
        // The entry has to be back before the second call of this row, which checks what a present
        // entry does.
        SetDedErarUzavEntryAvailable(c.entry, true);
        // The mail entries have their bodies: without a configured account they refuse to start.
        std::string entry = c.entry;
        if (entry == "_DlgSendingFilesByEMail_A" || entry == "_RunMailSenderEx")
            EXPECT_EQ(MessageOf(c.call), "EMailError: No mail server is configured (E-MAIL&Srv)");
        else  // the grid tools: without a data set there is nothing to do
            EXPECT_EQ(MessageOf(c.call), "no error") << c.entry;
    }
    // Ties the table to the library's own list by size: a late entry added there without a row
    // here fails this line.
    EXPECT_EQ(LateCalls().size(), DedErarUzavLateEntries().size());
}

TEST_F(ComFormLib, LibraryStaysLoadedFromItsFirstUse) {
    LoadLib();
    EXPECT_TRUE(IsLibLoaded());
    // Removing the library once it is loaded changes nothing until FreeLib; the next check then
    // has to load again and raises.
    SetDedErarUzavAvailable(false);
    EXPECT_NO_THROW(CheckLibProc("GridReport"));
    FreeLib();
    EXPECT_THROW(CheckLibProc("GridReport"), Exception);
}

class BitmapBinding : public ::testing::Test {
protected:
    void TearDown() override {
        // Switches first, reload second: in the other order the next test would start with a
        // binding made under this test's switches.
        ResetOrdexRes();
        Reload();
    }
    // The module's unload and load again, with the switches as they are now.
    static void Reload() {
        DoneOrdexRes();
        InitOrdexRes();
    }
};

TEST_F(BitmapBinding, LoadedAtLoadAndKeptByTheInitialisationCount) {
    EXPECT_TRUE(IsOrdexResLoaded());
    InitOrdexRes();  // a second binding
    DoneOrdexRes();
    EXPECT_TRUE(IsOrdexResLoaded());

    SetOrdexResAvailable(false);
    Reload();
    EXPECT_FALSE(IsOrdexResLoaded());
    EXPECT_EQ(OrdexResHandle(), 0u);
}

TEST_F(BitmapBinding, NavigatorGlyphs) {
    TNavigatorGlyphs glyphs = LoadSpeedButtonGlyphs();
    // Resource ids by button position, not in numeric order: 108 comes before 107, and 105 is
    // last.
    const int order[] = {101, 102, 103, 104, 106, 108, 107, 109, 110, 105};
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].ResId, order[i]) << i;
        EXPECT_EQ(glyphs[i].NumGlyphs, 2) << i;
        EXPECT_EQ(glyphs[i].Library, "OrdexRes.dll") << i;
    }

    // Without the library: the host program's bitmaps, and empty glyphs for the others.
    SetOrdexResAvailable(false);
    Reload();
    // Only 101 is registered with the host, so glyph 0 alone finds a bitmap.
    RegisterHostBitmap(101, 2);
    glyphs = LoadSpeedButtonGlyphs();
    EXPECT_EQ(glyphs[0].ResId, 101);
    EXPECT_EQ(glyphs[0].Library, HostProgramTitle());
    for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_TRUE(glyphs[i].Empty()) << i;
}

TEST_F(BitmapBinding, StringsOnlyWhileLoaded) {
    SetOrdexResString(148, "ОК");
    EXPECT_EQ(LoadResString(148), "ОК");
    EXPECT_EQ(LoadResString(146), "");
    SetOrdexResAvailable(false);
    Reload();
    EXPECT_EQ(LoadResString(148), "");
}

}  // namespace
