/*
 * Checks the text a cell shows for a value under a number format. Numbers, dates, texts, Booleans
 * and errors go through FormatCellText, which picks the format's section and fills it in with
 * English names and separators. IsDateTimeFormat and GeneralNumberText are checked on their own as
 * well.
 */
#include "excel/NumberFormat.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

namespace {

struct NumCase {
    double Value;
    const char* Format;
    const char* Text;
};

TEST(NumberFormat, RendersNumbers) {
    // Halves round away from zero, so -2.5 shows as -3. A comma after the last digit place divides
    // by 1000: 1234567 shows as 1,235. A second section takes negative numbers without their sign,
    // hence the brackets in (1,234.50), and a third takes zero.
    const NumCase cases[] = {
        {1234.5, "General", "1234.5"},
        {0.1 + 0.2, "General", "0.3"},
        {1e20, "General", "1E+20"},
        {-7, "", "-7"},
        {2.675, "0.00", "2.68"},
        {-2.5, "0", "-3"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234.5, "#,##0.", "1,235."},
        {0, "#,##0.00", "0.00"},
        {0.5, "#.00", ".50"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {0, "0.00;-0.00;\"zero\"", "zero"},
        {0.125, "0.0%", "12.5%"},
        {1234567, "#,##0,", "1,235"},
        {12345, "0.00E+00", "1.23E+04"},
        {5, "\"Total: \"0", "Total: 5"},
        {5, "0\\ \\k\\g", "5 kg"},
        {3.5, "[Red]0.0", "3.5"},
        {42, "[$-419]0", "42"},
        {1.5, "0.0_)", "1.5 "},
        {7, "00", "07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatCellText(TCellValue::Number(c.Value), c.Format), c.Text);
    }
}

TEST(NumberFormat, RendersDatesInEnglish) {
    TDateTime d = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
    // The letter m depends on its neighbours: in m/d/yyyy h:mm the first is the month, 3, and the
    // one after the hour is minutes, 07.
    const std::pair<const char*, const char*> cases[] = {
        {"dd.mm.yyyy", "05.03.2024"},
        {"m/d/yyyy", "3/5/2024"},
        {"mmm.yy", "Mar.24"},
        {"mmmm yyyy", "March 2024"},
        {"dddd, d mmm", "Tuesday, 5 Mar"},
        {"hh:mm:ss", "14:07:09"},
        {"h:mm AM/PM", "2:07 PM"},
        {"m/d/yyyy h:mm", "3/5/2024 14:07"},
    };
    for (const auto& [f, t] : cases) {
        SCOPED_TRACE(f);
        EXPECT_EQ(FormatCellText(TCellValue::Number(d), f), t);
    }
    // Brackets count elapsed hours past a day: 1.5 days are 36 hours.
    EXPECT_EQ(FormatCellText(TCellValue::Number(1.5), "[h]:mm"), "36:00");
    EXPECT_TRUE(IsDateTimeFormat("dd.mm.yyyy"));
    EXPECT_TRUE(IsDateTimeFormat("mmm.yy"));
    EXPECT_FALSE(IsDateTimeFormat("#,##0.00"));
    // Quoted letters are literal text, so the d and y in "day" make no date format.
    EXPECT_FALSE(IsDateTimeFormat("\"day\"0"));
}

TEST(NumberFormat, RendersOtherKinds) {
    EXPECT_EQ(FormatCellText(TCellValue::String("abc"), "#,##0.00"), "abc");
    EXPECT_EQ(FormatCellText(TCellValue::String("abc"), "@\" x\""), "abc x");
    // The fourth section is the one for texts, with @ standing for the text itself.
    EXPECT_EQ(FormatCellText(TCellValue::String("abc"), "0;0;0;\"<\"@\">\""), "<abc>");
    EXPECT_EQ(FormatCellText(TCellValue::Boolean(true), "0.00"), "TRUE");
    EXPECT_EQ(FormatCellText(TCellValue::Error("#DIV/0!"), "0.00"), "#DIV/0!");
    EXPECT_EQ(FormatCellText(TCellValue(), "0.00"), "");
}

TEST(NumberFormat, GeneralKeepsFifteenDigits) {
    // Fifteen significant digits remain, so the tail 345678 is rounded to 346 and the exponent
    // form is used.
    EXPECT_EQ(GeneralNumberText(123456789012345678.0), "1.23456789012346E+17");
    EXPECT_EQ(GeneralNumberText(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(GeneralNumberText(-0.00001), "-0.00001");
    EXPECT_EQ(GeneralNumberText(100), "100");
}

}  // namespace
