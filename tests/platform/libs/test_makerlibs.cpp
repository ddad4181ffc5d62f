/*
 * Drives a progress window, a file list box, two sets of library entry switches and a bitmap
 * library, then compares what they report with expected values. Progress events go to a recorder
 * created before the window opens, so the opening is recorded too; the file list goes to a hook,
 * or to a scripted message sink once the hook is removed. The cancel request, hooks, switches and
 * registered resources are shared beyond one object, so tests reset them around their use.
 */
#include "libs/DBG.h"
#include "libs/DedErarUzav.h"
#include "libs/OrdexRes.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

namespace {

using E = TProgressEvent;

// A cancel request belongs to no window and waits for the next step. Clearing it before and after
// keeps one test's leftover request from refusing the first step of another.
class Progress : public ::testing::Test {
protected:
    void SetUp() override { ResetProgressCancel(); }
    void TearDown() override { ResetProgressCancel(); }
};

TEST_F(Progress, WindowReportsEveryChangeAndClosesWhenReleased) {
    TProgressRecorder rec;
    IProgress_001Ptr p;
    GetIProgressEx(p, "Загрузка", "start", 3, 5);
    p->SetText("first");
    EXPECT_TRUE(p->Step("a"));
    EXPECT_TRUE(p->Step("b"));
    p->Restart("again", 10);
    EXPECT_TRUE(p->Step("c"));
    EXPECT_EQ(rec.OpenWindows(), 1);
    // Dropping the reference closes the window at once, so the Close event is already recorded
    // when the table is compared.
    p.reset();

    // Position counts the steps since the last open or restart: two steps give 2 of 3, Restart
    // goes back to 0 of 10, and the next step gives 1 of 10. Close repeats the last text and
    // position.
    struct Expected {
        E event;
        const char* text;
        int max, position;
    } expected[] = {
        {E::Open, "start", 3, 0}, {E::Text, "first", 3, 0},    {E::Step, "a", 3, 1}, {E::Step, "b", 3, 2},
        {E::Restart, "again", 10, 0}, {E::Step, "c", 10, 1}, {E::Close, "c", 10, 1},
    };
    ASSERT_EQ(rec.Events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& got = rec.Events[i];
        EXPECT_EQ(got.Event, expected[i].event) << i;
        EXPECT_EQ(got.State.Caption, "Загрузка") << i;
        EXPECT_EQ(got.State.Text, expected[i].text) << i;
        EXPECT_EQ(got.State.Max, expected[i].max) << i;
        EXPECT_EQ(got.State.Position, expected[i].position) << i;
    }
    EXPECT_EQ(rec.OpenWindows(), 0);
}

TEST_F(Progress, CancelIsTakenByTheNextStepAndStays) {
    TProgressRecorder rec;
    IProgress_001Ptr p;
    GetIProgressEx(p, "c", "t", 5, 5);
    EXPECT_TRUE(p->Step("1"));
    RequestProgressCancel();
    // A text change leaves the request pending; only Step takes it, and from then on this window
    // refuses further steps by itself.
    p->SetText("not a step");
    EXPECT_TRUE(ProgressCancelRequested());
    EXPECT_FALSE(p->Step("2"));
    EXPECT_FALSE(ProgressCancelRequested());
    EXPECT_FALSE(p->Step("3"));
    // Refused steps do not advance, so after one accepted and two refused steps the position is
    // still 1.
    EXPECT_EQ(rec.Events.back().State.Position, 1);
    EXPECT_TRUE(rec.Events.back().State.Cancelled);

    // A new window is not cancelled by the cancel the old one took.
    GetIProgressEx(p, "c", "t", 5, 5);
    EXPECT_TRUE(p->Step("1"));
}

TEST_F(Progress, ScriptedCancelAtTheNthStep) {
    for (int n : {1, 2, 4}) {
        TProgressRecorder rec;
        rec.CancelAtStep = n;
        IProgress_001Ptr p;
        GetIProgressEx(p, "c", "t", 5, 5);
        int ok = 0;
        while (ok < 5 && p->Step("x")) ++ok;
        // The step that meets the cancel returns false and is not counted. With n = 2 the first
        // step passes, the second ends the loop, and ok is 1.
        EXPECT_EQ(ok, n - 1) << n;
    }
}

TEST_F(Progress, OpeningIntoAHeldWindowClosesTheOldOneFirst) {
    TProgressRecorder rec;
    IProgress_001Ptr p;
    GetIProgressEx(p, "one", "t", 1, 5);
    GetIProgressEx(p, "two", "t", 1, 5);
    ASSERT_EQ(rec.Events.size(), 3u);
    EXPECT_EQ(rec.Events[1].Event, E::Close);
    EXPECT_EQ(rec.Events[1].State.Caption, "one");
    EXPECT_EQ(rec.Events[2].Event, E::Open);
    EXPECT_EQ(rec.Events[2].State.Caption, "two");
    EXPECT_NE(rec.Events[1].State.Window, rec.Events[2].State.Window);
}

TEST_F(Progress, AFailingViewerDoesNotKeepAWindowOpen) {
    IProgress_001Ptr p;
    GetIProgressEx(p, "c", "t", 1, 5);
    // Set after the window is open, so the exception can only come from the closing notification,
    // which must not let it out of the release.
    SetProgressHook([](E, const TProgressState&) { throw Exception("viewer gone"); });
    EXPECT_NO_THROW(p.reset());
    SetProgressHook(nullptr);
}

TEST(FileList, GoesToTheHookOrToAnInformationBox) {
    TStringList lines;
    lines.Add("one");
    lines.Add("two");

    std::vector<std::string> got;
    std::string caption;
    SetFileListHook([&](const std::vector<std::string>& l, const std::string& c) {
        got = l;
        caption = c;
    });
    ShowFileList1(lines, "Итоги");
    // Without a hook the same call falls through to a message box, which the sink below receives.
    SetFileListHook(nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(caption, "Итоги");

    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    ShowFileList1(lines, "Итоги");
    ASSERT_EQ(sink.Boxes.size(), 1u);
    EXPECT_EQ(sink.Boxes[0].Text, "one\ntwo");
    EXPECT_EQ(sink.Boxes[0].Caption, "Итоги");
    EXPECT_EQ(sink.Boxes[0].Flags, MB_OK | MB_ICONINFORMATION);
}

TEST(LibrarySwitches, EntriesAreSwitchedByTheirNames) {
    for (const std::string& entry : DedErarUzavLateEntries()) EXPECT_TRUE(DedErarUzavHasEntry(entry)) << entry;
    EXPECT_FALSE(DedErarUzavHasEntry("GetIProgressEx"));  // bound at load, never looked up
    SetDedErarUzavEntryAvailable("GridReport", false);
    EXPECT_FALSE(DedErarUzavHasEntry("GridReport"));
    // A misspelt name throws instead of being ignored, so a test cannot believe it switched off an
    // entry that does not exist.
    EXPECT_THROW(SetDedErarUzavEntryAvailable("GridRepport", false), EInvalidOperation);
    ResetDedErarUzav();
    EXPECT_TRUE(DedErarUzavHasEntry("GridReport"));

    EXPECT_FALSE(DbgLibraryAvailable());
    for (const std::string& entry : DbgLibraryEntries()) EXPECT_TRUE(DbgLibraryHasEntry(entry)) << entry;
    EXPECT_THROW(SetDbgLibraryEntryAvailable("DbgIsEnable", false), EInvalidOperation);
}

TEST(BitmapLibrary, LookupsByHandleAndNumber) {
    ResetOrdexRes();
    THandle lib = OrdexResLoadLibrary();
    ASSERT_NE(lib, 0u);
    RegisterHostBitmap(101, 1);
    SetOrdexResString(146, "Закрыть");

    // The numbers sit at the edges of the library's ranges: 12 and 110 exist, 13 and 111 do not.
    // Number 101 is both in the library with 2 glyphs and registered by the host with 1, so the
    // count shows which module answered. Handle 0 means the host, and lib + 1 is no known module.
    struct Case {
        THandle module;
        int resId;
        int glyphs;  // 0: no bitmap
    } cases[] = {
        {lib, 1, 2}, {lib, 12, 2}, {lib, 13, 0}, {lib, 53, 2}, {lib, 54, 0}, {lib, 66, 2},
        {lib, 101, 2}, {lib, 110, 2}, {lib, 111, 0}, {0, 101, 1}, {0, 102, 0}, {lib + 1, 101, 0},
    };
    for (const Case& c : cases) {
        TBitmapRes b = LoadBitmapRes(c.module, c.resId);
        EXPECT_EQ(b.NumGlyphs, c.glyphs) << c.module << "#" << c.resId;
        EXPECT_EQ(b.Empty(), c.glyphs == 0) << c.module << "#" << c.resId;
    }
    EXPECT_EQ(LoadBitmapRes(lib, 101).Name(), "OrdexRes.dll#101");
    EXPECT_EQ(LoadStringRes(lib, 146), "Закрыть");
    EXPECT_EQ(LoadStringRes(lib, 147), "");
    EXPECT_EQ(LoadStringRes(0, 146), "");

    SetOrdexResAvailable(false);
    EXPECT_EQ(OrdexResLoadLibrary(), 0u);
    ResetOrdexRes();
}

}  // namespace
