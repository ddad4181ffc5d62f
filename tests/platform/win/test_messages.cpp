/*
 * Checks how a word of MB_ flags turns into buttons, a default button and an icon, and how message
 * calls reach the sink that is current. A TMessageSinkScope makes a sink current for as long as
 * the scope lives, so tests install a scripted sink, call the message functions and then inspect
 * what was recorded. With no scope in force, the default sink prints the box and answers for the
 * user. The remaining tests cover the replaceable window query and the text prepared for a
 * terminal.
 */
#include "win/MessageSink.h"
#include "win/Program.h"
#include "win/Windows.h"

#include <gtest/gtest.h>

namespace {

// A default button beyond the set falls back to the first one, as MB_DEFBUTTON4 does with two
// buttons, and an unknown set counts as a plain OK box. 0x42010 must give the same three results
// as MB_ICONERROR.
TEST(MessageFlags, ButtonsAndDefaults) {
    struct Case {
        unsigned flags;
        std::vector<int> buttons;
        int def;
        TMessageIcon icon;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK, TMessageIcon::None},
        {MB_ICONERROR, {IDOK}, IDOK, TMessageIcon::Error},
        {0x42010, {IDOK}, IDOK, TMessageIcon::Error},
        {0x2030, {IDOK}, IDOK, TMessageIcon::Warning},
        {0x40, {IDOK}, IDOK, TMessageIcon::Information},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, TMessageIcon::Question},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, TMessageIcon::None},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, TMessageIcon::None},
        {MB_OKCANCEL | MB_DEFBUTTON4, {IDOK, IDCANCEL}, IDOK, TMessageIcon::None},  // no fourth button
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, TMessageIcon::None},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, TMessageIcon::None},
        {0x0E, {IDOK}, IDOK, TMessageIcon::None},  // a set the system does not know
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonsOf(c.flags), c.buttons) << std::hex << c.flags;
        EXPECT_EQ(DefaultButtonOf(c.flags), c.def) << std::hex << c.flags;
        EXPECT_EQ(MessageIconOf(c.flags), c.icon) << std::hex << c.flags;
    }
    EXPECT_TRUE(OffersButton(MB_YESNO, IDNO));
    EXPECT_FALSE(OffersButton(MB_YESNO, IDOK));
}

TEST(ScriptedSink, RecordsBoxesAndAnswersQuestionsFromTheScript) {
    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    // Answers are used up in order. If the OK box took one, the first question would be left with
    // IDCANCEL, which MB_YESNO does not offer.
    sink.Answers = {IDNO, IDCANCEL};
    int dummy = 0;
    // The handle is only compared, so the address of a local variable will do as a window.
    HWND owner = &dummy;
    EXPECT_EQ(MessageBox(owner, "info", "Cap", MB_ICONINFORMATION), IDOK);  // OK boxes take no answer
    EXPECT_EQ(MessageBox(nullptr, "q1", "", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "q2", "", MB_YESNOCANCEL), IDCANCEL);
    ASSERT_EQ(sink.Boxes.size(), 3u);
    EXPECT_EQ(sink.Boxes[0].Owner, owner);
    EXPECT_EQ(sink.Boxes[0].Text, "info");
    EXPECT_EQ(sink.Boxes[0].Caption, "Cap");
    EXPECT_EQ(sink.Boxes[0].Flags, MB_ICONINFORMATION);
    EXPECT_TRUE(sink.Failures.empty());
    MessageBeep(MB_ICONEXCLAMATION);
    Beep();
    // Beep() without an argument is recorded as MB_OK.
    EXPECT_EQ(sink.Beeps, (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_OK}));
}

// The first question finds an empty script, the second an answer its box lacks. Both raise and are
// also noted in Failures, so the problem stays visible even if the calling code swallows the
// exception.
TEST(ScriptedSink, UnansweredOrImpossibleAnswersFail) {
    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    EXPECT_THROW(MessageBox(nullptr, "unexpected", "", MB_YESNO), EInvalidOperation);
    sink.Answers = {IDOK};
    EXPECT_THROW(MessageBox(nullptr, "yes or no", "", MB_YESNO), EInvalidOperation);
    ASSERT_EQ(sink.Failures.size(), 2u);
    EXPECT_NE(sink.Failures[0].find("unexpected"), std::string::npos);
    EXPECT_NE(sink.Failures[1].find("OK"), std::string::npos);
}

TEST(MessageSink, ScopesNestAndRestore) {
    TScriptedMessageSink outer, inner;
    {
        TMessageSinkScope a(outer);
        {
            TMessageSinkScope b(inner);
            MessageBox(nullptr, "to inner", "", MB_OK);
        }
        MessageBox(nullptr, "to outer", "", MB_OK);
    }
    EXPECT_EQ(inner.Boxes.size(), 1u);
    EXPECT_EQ(outer.Boxes.size(), 1u);
    // Both scopes have ended by now, so the default sink must be back in place, the same object on
    // each call.
    EXPECT_EQ(&GetMessageSink(), &GetMessageSink());
    EXPECT_EQ(dynamic_cast<TDefaultMessageSink*>(&GetMessageSink()) != nullptr, true);
}

TEST(MessageSink, DefaultSinkPrintsAndAnswersTheDefaultButton) {
    ::testing::internal::CaptureStderr();
    int answer = MessageBox(nullptr, "Удалить?", "Вопрос", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDNO);
    // The star marks the default button, here No because of MB_DEFBUTTON2, and the answer returned
    // must be the one printed.
    EXPECT_EQ(printed, "[Question] Вопрос\nУдалить?\nButtons: Yes No*\nAnswer: No (default)\n");
}

TEST(MessageSink, ShowMessageIsAnOkBoxCaptionedWithTheProgramTitle) {
    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    ShowMessage("hello");
    ASSERT_EQ(sink.Boxes.size(), 1u);
    EXPECT_EQ(sink.Boxes[0].Flags, MB_OK);
    EXPECT_EQ(sink.Boxes[0].Caption, HostProgramTitle());
    // This ties the test to a program titled test_win; run under another title, it fails.
    EXPECT_EQ(HostProgramTitle(), "test_win");
}

TEST(WindowState, NoWindowsUntilTheFormLayerAnswers) {
    int a = 0, b = 0;
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_FALSE(IsWindowVisible(&a));
    SetWindowQuery({[&] { return HWND(&a); }, [&](HWND w) { return w == &a; }});
    EXPECT_EQ(GetActiveWindow(), &a);
    EXPECT_TRUE(IsWindowVisible(&a));
    EXPECT_FALSE(IsWindowVisible(&b));
    EXPECT_FALSE(IsWindowVisible(nullptr));
    // The query outlives the test unless it is cleared, and its functions hold references to the
    // local a.
    SetWindowQuery({});
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

// Line breaks of all three kinds become a single \n and tabs stay; other control characters appear
// as \x and two hex digits. The bytes C2 9B are one character, U+009B, and so give one \x9B, while
// C2 A0, the no-break space, passes unchanged. The "2J" literal stands apart because the compiler
// would otherwise read the 2 as part of the hex escape.
TEST(TerminalText, ControlCharactersAreShownNotSent) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"tab\there", "tab\there"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"bell\x07", "bell\\x07"},
        {"del\x7f", "del\\x7F"},
        {"c1\xc2\x9b" "2J", "c1\\x9B2J"},
        {"Клиентские отчеты \xc2\xa0", "Клиентские отчеты \xc2\xa0"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeTerminalText(c.in), c.out) << c.in;
}

TEST(TerminalText, DescribedBoxes) {
    TMessageBoxCall call;
    call.Text = "line1\r\nline2";
    call.Flags = MB_ICONERROR;
    // An empty caption leaves no blank after the icon, and a box with only OK gets no line of
    // buttons.
    EXPECT_EQ(DescribeMessageBox(call), "[Error]\nline1\nline2\n");
    call.Caption = "Cap";
    call.Flags = MB_OKCANCEL | MB_ICONWARNING;
    EXPECT_EQ(DescribeMessageBox(call), "[Warning] Cap\nline1\nline2\nButtons: OK* Cancel\n");
}

}  // namespace
