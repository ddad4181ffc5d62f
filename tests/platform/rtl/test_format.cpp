/*
 * Checks the text formatter, whose arguments carry their own type and are tested against each
 * specifier, and the helper that lists which kinds a format expects. Wrong formats must raise and
 * not produce partial text.
 */
#include "rtl/Format.h"

#include <gtest/gtest.h>

TEST(Format, Specifiers) {
    TFormatSettings ru = TFormatSettings::Russian();
    struct Case {
        const char* fmt;
        std::vector<TVarRec> args;
        const char* expect;
    } cases[] = {
        {"[%s] %s", {"12", "Name"}, "[12] Name"},
        {"%d items", {5}, "5 items"},
        {"%.4d", {42}, "0042"},
        {"%x", {255}, "FF"},
        {"%5s|%-5s|", {"ab", "cd"}, "   ab|cd   |"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%.2f", {2.345}, "2,35"},
        {"%n", {1234567.891}, "1 234 567,89"},
        {"%g", {0.5}, "0,5"},
        {"100%%", {}, "100%"},
        {"%s", {Variant(3)}, "3"},
        {"%d", {Variant("7")}, "7"},
        {"%.3s", {"абвгд"}, "абв"},
        {"%*d", {4, 7}, "   7"},
    };
    // An index moves the position for what follows: in "%1:s %0:s %s" the last one takes argument
    // 1 again, giving "b a b". The star takes its width from the arguments, so {4, 7} pads 7 to
    // four places. Precision on text counts letters, not bytes.
    for (const auto& c : cases) EXPECT_EQ(Format(c.fmt, c.args, ru), c.expect) << c.fmt;
}

TEST(Format, MismatchRaisesNeverReadsPastArguments) {
    // The integer 5 is not widened for %f, so callers must pass a floating value.
    for (auto [fmt, args] : std::vector<std::pair<const char*, std::vector<TVarRec>>>{
             {"%d", {"x"}}, {"%s", {}}, {"%s %s", {"a"}}, {"%f", {5}}, {"%", {}}, {"%q", {1}}, {"%5:s", {"a"}}}) {
        EXPECT_THROW(Format(fmt, args), EConvertError) << fmt;
    }
    try {
        Format("%d", {"x"});
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Format '%d' invalid or incompatible with argument");
    }
}

TEST(Format, ArgumentKinds) {
    EXPECT_EQ(FormatArgumentKinds("[%s] %d %.2f"), (std::vector<char>{'s', 'd', 'f'}));
    // Kinds are listed by argument position, not by place in the text, so argument 0 comes first
    // with d.
    EXPECT_EQ(FormatArgumentKinds("%1:s %0:d"), (std::vector<char>{'d', 's'}));
    EXPECT_TRUE(FormatArgumentKinds("no args 100%%").empty());
    // One argument cannot be both text and integer.
    EXPECT_THROW(FormatArgumentKinds("%0:s %0:d"), EConvertError);
}
