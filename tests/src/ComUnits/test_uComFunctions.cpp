/*
 * Tests the general helpers of uComFunctions: cleaning and shortening of file names, rounding,
 * recognising a user's break, message boxes and deletion of listed files. Tables of inputs and
 * expected results drive many of the tests. The message tests put a scripted sink in place of real
 * boxes and answer the window queries themselves, so they can read back flags, caption and owner
 * without a screen.
 */
#include "platform/win/TempFolder.h"

#include "ComUnits/uComFunctions.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"
#include "win/MessageSink.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ComFunctions, MakeValidFileName) {
    // With keepDrive the first three characters of both examples pass unchanged, counted as
    // characters: in "Яб/в:г" the slash stays though it is the fifth byte, while the colon after
    // it becomes "_". A name of dots alone is replaced dot by dot, but "..x" is left as it is. The
    // control-character literal is split because "\x01c" would be read as a single escape.
    struct Case {
        const char* name;
        bool keepDrive;
        const char* expected;
    } cases[] = {
        {"a:b?c", false, "a_b_c"},
        {"C:\\x|y", true, "C:\\x_y"},
        {"C:\\x|y", false, "C__x_y"},
        {"\"*/:<>?[\\]|", false, "___________"},
        {"Иванов И.И. ООО", false, "Иванов И.И. ООО"},
        {"a\tb\x01" "c\x7f", false, "a_b_c_"},
        {"..", false, "__"},
        {".", false, "_"},
        {"...", false, "___"},
        {"..x", false, "..x"},
        {"a/../b", false, "a_.._b"},
        {"Яб/в:г", true, "Яб/в_г"},
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeValidFileName(c.name, c.keepDrive), c.expected) << c.name;
}

TEST(ComFunctions, MakeValidPathFileName) {
    // Only the part after the last "/" is cleaned, so the backslash in "/a\b/c\d" survives in the
    // folder and becomes "_" in the name.
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"/out/Report 1?.xls", "/out/Report_1_.xls"},
        {"/out dir/a:b\r.xls", "/out dir/a_b_.xls"},
        {"Отчет \"1\".xls", "Отчет__1_.xls"},
        {"/a\\b/c\\d", "/a\\b/c_d"},
        {"/out/..", "/out/__"},
        {"/out/", "/out/"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeValidPathFileName(c.name), c.expected) << c.name;
}

TEST(ComFunctions, ShortenLongFileName) {
    auto run = [](std::string s) {
        ShortenLongFileName(s);
        return s;
    };
    std::string folder50 = "/" + std::string(48, 'f') + "/";
    // 50 folder characters, 176 letters and 4 of extension make 230; the limit of 218 leaves 218 -
    // 50 - 4 = 164 letters.
    std::string name = folder50 + std::string(176, 'b') + ".doc";
    ASSERT_EQ(name.size(), 230u);
    std::string cut = run(name);
    EXPECT_EQ(cut.size(), 218u);
    EXPECT_EQ(cut, folder50 + std::string(164, 'b') + ".doc");

    EXPECT_EQ(run("/short/name.doc"), "/short/name.doc");
    std::string exact = folder50 + std::string(164, 'b') + ".doc";
    EXPECT_EQ(run(exact), exact);

    // Characters are code points.
    std::string cyr;
    for (int i = 0; i < 100; ++i) cyr += "Я";
    std::string cyrName = folder50 + cyr + cyr + ".doc";  // 254 characters
    std::string cyrCut = run(cyrName);
    EXPECT_EQ(ExtractFilePath(cyrCut), folder50);
    EXPECT_LE(Utf8Length(cyrCut), 218u);
    EXPECT_LE(ExtractFileName(cyrCut).size(), 255u);  // and the name fits the file system
    // The 218 limit alone would allow 164 letters, but each "Я" takes two bytes: 255 - 4 = 251
    // bytes hold 125 whole letters.
    EXPECT_EQ(ExtractFileName(cyrCut), Utf8Left(cyr + cyr, 125) + ".doc");

    // A folder too long for 218: the folder stays, the name is cut to 215 characters at most.
    std::string folder220 = "/" + std::string(100, 'a') + "/" + std::string(117, 'c') + "/";
    ASSERT_EQ(folder220.size(), 220u);
    EXPECT_EQ(run(folder220 + "abcde.doc"), folder220 + "abcde.doc");
    EXPECT_EQ(run(folder220 + std::string(300, 'n') + ".doc"), folder220 + std::string(211, 'n') + ".doc");
}

TEST(ComFunctions, ExcelFileExtension) {
    EXPECT_EQ(ChangeExcelFileExt("/r/Отчет.xls"), "/r/Отчет.xlsx");
    EXPECT_EQ(ChangeExcelFileExt("/r.d/report"), "/r.d/report.xlsx");
    EXPECT_EQ(ChangeExcelFileExt("a.xlsm"), "a.xlsx");
}

TEST(ComFunctions, RoundAwayFromZero) {
    // A fraction moves the value to the next whole number away from zero, as 0.0001 to 1, and
    // whole values stay. 1e300 is far outside the range of a 64-bit integer, so the result cannot
    // be formed through one.
    struct Case {
        double in, out;
    } cases[] = {{2.1, 3}, {2.9, 3}, {-2.1, -3}, {2.0, 2}, {0.0, 0}, {-0.5, -1}, {0.0001, 1}, {1e300, 1e300}, {-4e18, -4e18}};
    for (const auto& c : cases) EXPECT_EQ(RoundAwayFromZero(c.in), c.out) << c.in;
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(RoundAwayFromZero(NAN)));
}

TEST(ComFunctions, UserBreak) {
    // The whole text is compared without regard to case, so the added "!" stops it from being a
    // break. ETerminated counts as one even with the text "stopped", EAbort does not, and a
    // standard exception is judged by its text too.
    struct Case {
        std::function<void()> raise;
        bool isBreak;
    } cases[] = {
        {[] { RaiseUserBreak(); }, true},
        {[] { throw Exception("USER BREAK"); }, true},
        {[] { throw ETerminated("stopped"); }, true},
        {[] { throw Exception("user break!"); }, false},
        {[] { throw EAbort("Operation aborted"); }, false},
        {[] { throw std::runtime_error("user break"); }, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        try {
            cases[i].raise();
            ADD_FAILURE() << i;
        } catch (const std::exception& e) {
            EXPECT_EQ(IsUserBreak(e), cases[i].isBreak) << i;
        }
    }
    try {
        RaiseUserBreak();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "user break");
        EXPECT_EQ(e.ClassName(), "Exception");
    }
    EXPECT_NO_THROW(Check(true, "m"));
    EXPECT_THROW(Check(false, "m"), Exception);
}

TEST(ComFunctions, NonAsciiTexts) {
    EXPECT_FALSE(HasNonAsciiChars("plain text 123"));
    EXPECT_TRUE(HasNonAsciiChars("текст"));
    EXPECT_TRUE(IsNonAsciiChar(U'Я'));
    EXPECT_FALSE(IsNonAsciiChar(U'z'));
}

class MessageTest : public ::testing::Test {
protected:
    TScriptedMessageSink sink;
    TMessageSinkScope scope{sink};
    // Only the addresses of these ints matter: they serve as distinct window handles.
    int active = 0, hidden = 0, shown = 0;
    void SetUp() override {
        SetWindowQuery({[this] { return HWND(&active); }, [this](HWND w) { return w == &shown || w == &active; }});
    }
    // The queries capture this fixture, so they must go before it is destroyed.
    void TearDown() override { SetWindowQuery({}); }
};

TEST_F(MessageTest, FlagsAndCaptionsByKind) {
    // Kinds outside 0 to 3 fall back to flags 0x10 and an empty caption. Kind 3 is the one where
    // the two functions differ: 0x42040 with the default caption, 0x10 with the caller's.
    struct Case {
        int kind;
        unsigned flags;
        const char* caption;     // ShowMessageBoxDef
        unsigned flagsByCaller;  // ShowMessageBox
    } cases[] = {
        {0, 0x2030, "Подтверждение", 0x2030}, {1, 0x42010, "Ошибка", 0x42010}, {2, 0x40, "Уведомление", 0x40},
        {3, 0x42040, "Подтверждение", 0x10},  {4, 0x10, "", 0x10},             {-1, 0x10, "", 0x10},
    };
    for (const auto& c : cases) {
        sink.Clear();
        MsgBoxDef("text", c.kind);
        MsgBox("text", "mine", c.kind);
        ASSERT_EQ(sink.Boxes.size(), 2u);
        EXPECT_EQ(sink.Boxes[0].Flags, c.flags) << c.kind;
        EXPECT_EQ(sink.Boxes[0].Caption, c.caption) << c.kind;
        EXPECT_EQ(sink.Boxes[1].Flags, c.flagsByCaller) << c.kind;
        EXPECT_EQ(sink.Boxes[1].Caption, "mine") << c.kind;
        EXPECT_EQ(sink.Boxes[1].Owner, &active);
    }
}

TEST_F(MessageTest, AHiddenOwnerGivesWayToTheActiveWindow) {
    ShowMessageBox(&hidden, "t", "c", 1);
    ShowMessageBox(&shown, "t", "c", 1);
    ShowMessageBoxDef(nullptr, "t", 2);
    ASSERT_EQ(sink.Boxes.size(), 3u);
    EXPECT_EQ(sink.Boxes[0].Owner, &active);
    EXPECT_EQ(sink.Boxes[0].Flags & MB_TOPMOST, MB_TOPMOST);
    EXPECT_EQ(sink.Boxes[1].Owner, &shown);
    EXPECT_EQ(sink.Boxes[2].Owner, &active);
}

TEST(ComFunctions, ListsAndFileDeletion) {
    auto list = StrToStringList("a,\"b c\",d e");
    EXPECT_EQ(list->ToVector(), (std::vector<std::string>{"a", "b c", "d", "e"}));

    TTempFolder dir;
    TTempFolder::Write(dir / "1.txt", "x");
    TTempFolder::Write(dir / "2.txt", "x");
    // The missing file and the folder stand before 2.txt, so its removal shows that neither of
    // them stops the run.
    DeleteFilesOfCommaText("\"" + dir / "1.txt" + "\"," + dir / "missing.txt" + "," + dir.Path() + "," + dir / "2.txt");
    EXPECT_FALSE(FileExists(dir / "1.txt"));
    EXPECT_FALSE(FileExists(dir / "2.txt"));
    EXPECT_TRUE(DirectoryExists(dir.Path()));
    try {
        DeleteFileList(nullptr);
        ADD_FAILURE();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "pFiles=nil");
    }
}

}  // namespace
