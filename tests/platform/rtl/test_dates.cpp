/*
 * Checks dates held as a day count with the time as fraction: building and splitting them, month
 * arithmetic, formatting by pattern and parsing. Expected values are mostly built with EncodeDate
 * and EncodeDateTime, so the two fixed day numbers in the first test anchor the rest.
 */
#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DateTime, EncodeDecode) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 3, 1), 45352);
    int y, m, d;
    // The fraction .75 is 18:00 and must not push the date to the next day.
    DecodeDate(45352.75, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240301);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    // a number far past any calendar (a large integer read as a date) is no date
    for (double none : {-9223372036854775808.0, 1e300, std::nan("")}) EXPECT_THROW(DecodeDate(none, y, m, d), EConvertError);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 1)), 6);  // Friday
    // February 2024 has no 31st, so the day is cut to the last one, 29. Going back two months from
    // January also lowers the year.
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2024, 1, 15), -2), EncodeDate(2023, 11, 15));
}

TEST(DateTime, FormatPatterns) {
    TFormatSettings ru = TFormatSettings::Russian();
    TDateTime t = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    struct Case {
        const char* fmt;
        const char* expect;
    } cases[] = {
        {"dd.mm.yyyy", "05.03.2024"}, {"d/m/yy", "5.3.24"},        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {"hh:mm", "14:07"},           {"mmmm", "Март"},            {"ddddd", "05.03.2024"},
        {"'at' h", "at 14"},          {"zzz", "045"},              {"c", "05.03.2024 14:07:09"},
        {"YYYY", "2024"},
    };
    // After an hour, mm means minutes: "hh:mm" gives 14:07, whereas in "dd.mm.yyyy" it gives month
    // 03. Quoted text is copied as it is, and pattern letters work in either case.
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.fmt, t, ru), c.expect) << c.fmt;
    // At midnight the time is left out altogether.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5), ru), "05.03.2024");
}

TEST(DateTime, Parse) {
    TFormatSettings ru = TFormatSettings::Russian();
    EXPECT_DOUBLE_EQ(StrToDate("05.03.2024", ru), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(StrToDateTime("05.03.2024 14:07:09", ru), EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
    // This has the right shape but names no real day; the next text is a real day in the wrong
    // shape. Both raise.
    EXPECT_THROW(StrToDate("31.02.2024", ru), EConvertError);
    EXPECT_THROW(StrToDate("2024-03-05", ru), EConvertError);
    TDateTime d;
    ASSERT_TRUE(TryIsoToDateTime("2024-03-05 14:07:09.5", d));
    EXPECT_EQ(DateTimeToIso(d), "2024-03-05 14:07:09.500");
    // The Try form reports month 13 with false and does not raise.
    EXPECT_FALSE(TryIsoToDateTime("2024-13-05", d));
}
