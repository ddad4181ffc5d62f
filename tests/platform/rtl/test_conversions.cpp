/*
 * Fixes how numbers and text are converted and compared: floats and integers to and from text,
 * case folding and ordering with Cyrillic letters, one-based text helpers and the 1251 code page.
 * Separators come from a settings object passed to the call, so the results do not depend on the
 * machine's locale. Most tests pair accepted input with refused input, and some check the exact
 * message.
 */
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(FloatToStr, GeneralFormatFifteenDigits) {
    TFormatSettings ru = TFormatSettings::Russian();
    TFormatSettings inv = TFormatSettings::Invariant();
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and prints as
    // 0.3. 123456789012345 just fits, while 1e15 needs a sixteenth digit and turns to exponent
    // form. Small values turn between 0.0001 and 0.00001.
    struct Case {
        double v;
        const char* ru;
        const char* inv;
    } cases[] = {
        {0, "0", "0"},           {5, "5", "5"},
        {2.5, "2,5", "2.5"},     {-1234.5, "-1234,5", "-1234.5"},
        {0.1 + 0.2, "0,3", "0.3"}, {1e15, "1E15", "1E15"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {0.0001, "0,0001", "0.0001"}, {0.00001, "1E-5", "1E-5"},
        {1.5e-7, "1,5E-7", "1.5E-7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.v, ru), c.ru) << c.v;
        EXPECT_EQ(FloatToStr(c.v, inv), c.inv) << c.v;
    }
}

TEST(StrToFloat, UsesTheDecimalSeparatorOnly) {
    TFormatSettings ru = TFormatSettings::Russian();
    EXPECT_DOUBLE_EQ(StrToFloat(" 2,5 ", ru), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloat("-1e3", ru), -1000);
    // The point is refused under Russian settings and not taken as a second separator. Empty text
    // is an error too, not zero.
    for (const char* bad : {"2.5", "", "abc", "1,2,3", "1e", "--1"}) {
        EXPECT_THROW(StrToFloat(bad, ru), EConvertError) << bad;
    }
    try {
        StrToFloat("x1", ru);
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid floating point value");
    }
}

TEST(StrToInt, DecimalHexAndErrors) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToIntDef("x", 9), 9);
    // The last text is all digits but exceeds 32 bits, so overflow raises and does not wrap.
    for (const char* bad : {"", "1.5", "12a", "99999999999"}) EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    try {
        StrToInt("a");
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'a' is not a valid integer value");
    }
}

TEST(TextCase, CyrillicAware) {
    EXPECT_EQ(AnsiUpperCase("Все ёлки abc"), "ВСЕ ЁЛКИ ABC");
    EXPECT_EQ(AnsiLowerCase("ВСЕ ЁЛКИ ABC"), "все ёлки abc");
    // UpperCase and SameText change ASCII letters only; the Ansi versions also handle Cyrillic.
    EXPECT_EQ(UpperCase("все abc"), "все ABC");
    EXPECT_TRUE(AnsiSameText("Все", "вСЕ"));
    EXPECT_FALSE(SameText("Все", "вСЕ"));
    // ASCII prefixes compare byte-wise, the rest by letter, with Ё after Е
    struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"abc", "ABC", 0},     {"abc", "abd", -1},      {"ab", "abc", -1},      {"abc", "ab", 1},
                 {"ab", "abё", -1},     {"Num_Ё", "NUM_е", 1},   {"NUM_ж", "num_Ё", 1}, {"x_Все", "X_вСЕ", 0},
                 {"", "", 0},           {"", "а", -1},           {"z", "а", -1},        {"Z_а", "z_Б", -1}};
    for (const auto& c : cases) {
        int r = AnsiCompareText(c.a, c.b);
        // Only the sign of the comparison is promised, so r is reduced to -1, 0 or 1 first.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(AnsiSameText(c.a, c.b), c.sign == 0) << c.a << " / " << c.b;
        // Folding, equality and ordering must agree, or a lookup by folded key would differ from a
        // direct comparison.
        EXPECT_EQ(AnsiFoldCase(c.a) == AnsiFoldCase(c.b), c.sign == 0) << c.a << " / " << c.b;
        // Equal texts must share a hash; unequal ones may collide, so nothing is asserted for
        // them.
        if (c.sign == 0) { EXPECT_EQ(AnsiHashText(c.a), AnsiHashText(c.b)) << c.a << " / " << c.b; }
    }
    EXPECT_EQ(StrIComp("4832d6cc-00ba", "4832D6CC-00BA"), 0);
    EXPECT_NE(StrIComp("{4832D6CC}", "4832D6CC"), 0);
    EXPECT_NE(StrIComp(nullptr, "x"), 0);
}

TEST(TextHelpers, TrimCopyPos) {
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    // Positions start at 1, so 2 is the letter b. A start past the end gives empty text, and Pos
    // uses 0 for not found.
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abc", 5, 1), "");
    EXPECT_EQ(Pos("cd", "abcdef"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    // Letters are counted, not bytes: these four take eight bytes in UTF-8.
    EXPECT_EQ(Utf8Length("ёлка"), 4u);
    EXPECT_EQ(Utf8Left("ёлка", 2), "ёл");
    EXPECT_EQ(QuotedStr("a'b"), "'a''b'");
}

TEST(CodePage1251, RoundTripAndReplacement) {
    std::string b = Utf8ToCp1251("Аяё€");
    ASSERT_EQ(b.size(), 4u);
    // The cast is needed where char is signed, as 0xC0 would otherwise compare as a negative
    // number.
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0xC0);
    EXPECT_EQ(static_cast<unsigned char>(b[1]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(b[2]), 0xB8);
    EXPECT_EQ(static_cast<unsigned char>(b[3]), 0x88);
    EXPECT_EQ(Cp1251ToUtf8(b), "Аяё€");
    // A character the code page lacks becomes a single question mark, so that text cannot be
    // restored.
    EXPECT_EQ(Utf8ToCp1251("a中b"), "a?b");
}
