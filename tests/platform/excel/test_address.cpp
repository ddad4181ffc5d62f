/*
 * Checks the reading and writing of cell addresses in both directions. Table cases go through
 * ParseArea, ParseAreas and TryParseArea to rectangles held as top, left, bottom, right and
 * counted from 1, and other tests turn numbers back into text. The limits are those of an xlsx
 * sheet: 1048576 rows and 16384 columns.
 */
#include "excel/Address.h"

#include <gtest/gtest.h>

namespace {

struct AreaCase {
    const char* Text;
    TCellRect Rect;
};

TEST(Address, ParsesAreas) {
    // Corners may come in either order and letters in either case: B2:A1 gives 1, 1, 2, 2, and
    // ab12 gives column 1*26 + 2 = 28.
    const AreaCase cases[] = {
        {"A1", {1, 1, 1, 1}},
        {"$B$12", {12, 2, 12, 2}},
        {"ab12", {12, 28, 12, 28}},
        {"J28:l28", {28, 10, 28, 12}},
        {"B2:A1", {1, 1, 2, 2}},
        {" C3 ", {3, 3, 3, 3}},
        {"L:L", TCellRect::Columns(12, 12)},
        {"M:AR", TCellRect::Columns(13, 44)},
        {"$I:$J", TCellRect::Columns(9, 10)},
        {"13:16", TCellRect::Rows(13, 16)},
        {"XFD1048576", {1048576, 16384, 1048576, 16384}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseArea(c.Text), c.Rect);
    }
}

TEST(Address, RejectsBadAreas) {
    // XFE1 lies one column and A1048577 one row past the sheet. A lone A or 1 is no area, although
    // L:L and 13:16 are.
    for (const char* bad : {"", "A", "1", "A0", "XFE1", "A1048577", "A1:B", "A:1", "1A", "A1B2", "$", "A$", "A1::B2", "#REF!"}) {
        SCOPED_TRACE(bad);
        TCellRect r;
        EXPECT_FALSE(TryParseArea(bad, r));
        EXPECT_THROW(ParseArea(bad), EExcelError);
    }
}

TEST(Address, ParsesListsWithEitherSeparator) {
    auto areas = ParseAreas("G24;G26,E33:E35");
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0], TCellRect::Cell(24, 7));
    EXPECT_EQ(areas[1], TCellRect::Cell(26, 7));
    EXPECT_EQ(areas[2], (TCellRect{33, 5, 35, 5}));
    EXPECT_THROW(ParseAreas("A1;;B2"), EExcelError);
}

TEST(Address, ColumnLettersCoverTheSheet) {
    // The letters have no zero digit, so Z (26) is followed by AA (27), and ZZ is 26*26 + 26 =
    // 702.
    const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {256, "IV"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [n, s] : cases) {
        EXPECT_EQ(ColumnLetters(n), s);
        EXPECT_EQ(ColumnNumber(s), n);
    }
    EXPECT_THROW(ColumnLetters(0), EExcelError);
    EXPECT_THROW(ColumnLetters(16385), EExcelError);
    // Unreadable letters give 0 instead of an exception, unlike a column number out of range
    // above.
    EXPECT_EQ(ColumnNumber("XFE"), 0);
    EXPECT_EQ(ColumnNumber("A1"), 0);
}

TEST(Address, FormatsAddresses) {
    EXPECT_EQ(CellAddress(12, 2, true, false), "B$12");
    EXPECT_EQ(RectAddress({1, 1, 2, 3}), "A1:C2");
    EXPECT_EQ(RectAddress(TCellRect::Columns(9, 10), true), "$I:$J");
    EXPECT_EQ(RectAddress(TCellRect::Rows(3, 3)), "3:3");
}

}  // namespace
