/*
 * Checks the string list's delimited text, sorted mode, key=value access and line splitting,
 * comparing the stored items with the text written back.
 */
#include "rtl/Classes.h"

#include <gtest/gtest.h>

TEST(StringList, CommaTextQuotingAndParsing) {
    TStringList l;
    // The blank after the first comma is dropped, two commas in a row make an empty item, and a
    // doubled quote inside quotes stands for one.
    l.SetCommaText("a, \"b c\",d,,\"e\"\"f\"");
    EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"a", "b c", "d", "", "e\"f"}));
    EXPECT_EQ(l.CommaText(), "a,\"b c\",d,,\"e\"\"f\"");
    TStringList one;
    one.Add("");
    // A single empty item is written as a pair of quotes, since otherwise nothing would show that
    // it is there.
    EXPECT_EQ(one.CommaText(), "\"\"");
    TStringList blanks;
    blanks.SetCommaText("x y");  // blanks delimit unless strict
    EXPECT_EQ(blanks.Count(), 2);
    blanks.StrictDelimiter = true;
    blanks.SetDelimitedText("x y,z");
    EXPECT_EQ(blanks.ToVector(), (std::vector<std::string>{"x y", "z"}));
}

TEST(StringList, SortedDuplicatesAndValues) {
    TStringList l;
    l.SetSorted(true);
    l.Add("b");
    l.Add("A");
    l.Add("a");  // ignored: case-insensitive duplicate
    EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"A", "b"}));
    // The same kind of duplicate that was ignored above now raises.
    l.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(l.Add("B"), EStringListError);
    TStringList v;
    v.Add("Key=1");
    v.SetValue("key", "2");
    v.SetValue("Other", "x");
    EXPECT_EQ(v.Values("KEY"), "2");
    EXPECT_EQ(v.Count(), 2);
    // Setting an empty value removes the entry, so the count falls from 2 to 1.
    v.SetValue("other", "");
    EXPECT_EQ(v.Count(), 1);
    EXPECT_THROW(v[5], EStringListError);
}

TEST(StringList, TextSplitsAnyLineBreak) {
    TStringList l;
    // The pair \r\n counts as one break, so four items result. Text() writes \n after each, the
    // last included.
    l.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Text(), "a\nb\nc\nd\n");
}
