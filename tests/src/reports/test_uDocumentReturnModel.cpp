// The document return model on its own: months of a period, the cell of a date, where each
// document goes (first free row of its type, a new row otherwise), what a cell keeps, and the
// counts of months without documents and of documents per state.

#include "reports/uDocumentReturnModel.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DocReturn;

namespace {

TDateTime D(int Year, int Month, int Day, int Hour = 0) { return EncodeDate(Year, Month, Day) + Hour / 24.0; }

struct TDoc {
    int Type;
    const char* Text;
    TDateTime Date;
    int Status;
};

// Row by row: the type and the texts of its cells ("" for a free cell).
std::vector<std::string> Layout(const TClient& C) {
    std::vector<std::string> out;
    for (int r = 0; r < C.RowCount(); ++r) {
        std::string line = std::to_string(C.GetRow(r)->TypeID) + ":";
        for (int m = 0; m < C.GetRow(r)->CellCount(); ++m) line += "[" + C.GetRow(r)->GetCell(m).Text + "]";
        out.push_back(line);
    }
    return out;
}

}  // namespace

TEST(DocumentReturnModel, CountsTheCalendarMonthsOfAPeriod) {
    struct TCase {
        TDateTime Begin, End;
        int Months;
    };
    for (const TCase& c : {TCase{D(2008, 1, 15), D(2008, 3, 10), 3}, TCase{D(2008, 1, 31), D(2008, 2, 1), 2},
                           TCase{D(2008, 5, 1), D(2008, 5, 31, 23), 1}, TCase{D(2007, 11, 20), D(2008, 2, 1), 4},
                           TCase{D(2026, 7, 1), EndOfTheMonth(D(2026, 12, 1)), 6}}) {
        SCOPED_TRACE(DateTimeToStr(c.Begin) + " - " + DateTimeToStr(c.End));
        EXPECT_EQ(MonthCount(c.Begin, c.End), c.Months);
        EXPECT_EQ(TClientRow(c.Begin, c.End).CellCount(), c.Months);
    }
}

TEST(DocumentReturnModel, FindsTheCellOfADate) {
    const TClientRow row(D(2008, 1, 15), D(2008, 3, 10));
    struct TCase {
        TDateTime Date;
        int Index;
    };
    // before the first month: the first cell; the whole last day of a month is that month's; after
    // the last month: none
    for (const TCase& c : {TCase{D(2007, 12, 1), 0}, TCase{D(2008, 1, 1), 0}, TCase{D(2008, 1, 31, 23), 0},
                           TCase{D(2008, 2, 1), 1}, TCase{D(2008, 3, 31, 23), 2}, TCase{D(2008, 4, 1), -1}}) {
        SCOPED_TRACE(DateTimeToStr(c.Date));
        EXPECT_EQ(row.MonthIndex(c.Date), c.Index);
        EXPECT_EQ(row.IsCellFree(c.Date), c.Index >= 0);
    }
}

TEST(DocumentReturnModel, PlacesEachDocumentInTheFirstFreeRowOfItsType) {
    struct TCase {
        const char* Name;
        TDateTime Begin, End;
        std::vector<TDoc> Docs;
        std::vector<std::string> Rows;
    };
    const TDateTime jan = D(2008, 1, 10), feb = D(2008, 2, 10), mar = D(2008, 3, 10);
    const TCase cases[] = {
        {"one month: every second document of a type opens a row",
         D(2008, 1, 1), D(2008, 1, 31), {{1, "a", jan, 1}, {1, "b", jan, 2}, {2, "c", jan, 3}, {1, "d", jan, 3}},
         {"1:[a]", "1:[b]", "2:[c]", "1:[d]"}},
        {"January and February share a row, a later March goes back into the first row",
         D(2008, 1, 1), D(2008, 3, 31), {{1, "a", jan, 1}, {1, "b", feb, 1}, {1, "c", jan, 2}, {1, "d", mar, 3}},
         {"1:[a][b][d]", "1:[c][][]"}},
        {"a document before the period lands in its first month",
         D(2008, 2, 1), D(2008, 3, 31), {{1, "a", jan, 1}, {1, "b", mar, 1}}, {"1:[a][b]"}},
        // the procedure returns only the period; a later document has no cell and opens no row
        {"a document after the period is not placed", D(2008, 1, 1), D(2008, 2, 28),
         {{1, "a", jan, 1}, {2, "late", mar, 1}, {1, "late", mar, 1}}, {"1:[a][]"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClient client(c.Begin, c.End);
        for (const TDoc& d : c.Docs) client.AddDocument(d.Type, d.Text, d.Date, d.Date, 7, d.Date + 1, d.Status, "T");
        EXPECT_EQ(Layout(client), c.Rows);
        EXPECT_FALSE(client.HasType(3));
    }
}

TEST(DocumentReturnModel, ACellKeepsItsDocumentAndIsNeverOverwritten) {
    TClient client(D(2008, 1, 1), D(2008, 2, 29));
    EXPECT_TRUE(client.AddDocument(4, "№ 1\n10.01.2008", D(2008, 1, 11), D(2008, 1, 10), 12, D(2008, 1, 20), 3, "Акт"));
    EXPECT_FALSE(client.AddDocument(4, "late", 0, D(2008, 3, 1), 0, 0, 1, "Акт"));
    ASSERT_EQ(client.RowCount(), 1);
    TClientRow* row = client.GetRow(0);
    EXPECT_EQ(row->TypeID, 4);
    EXPECT_EQ(row->TypeName, "Акт");
    const TRowItem cell = row->GetCell(0);
    EXPECT_EQ(cell.Text, "№ 1\n10.01.2008");
    EXPECT_EQ(cell.RegisterID, 12);
    EXPECT_EQ(cell.RegisterDate, D(2008, 1, 11));
    EXPECT_EQ(cell.ReturnDate, D(2008, 1, 20));
    EXPECT_EQ(cell.Status, 3);
    EXPECT_FALSE(row->SetCell("other", 1, 0, D(2008, 1, 5), 0, 1));
    EXPECT_EQ(row->GetCell(0).Text, "№ 1\n10.01.2008");
    EXPECT_TRUE(row->GetCell(1).Text.empty());
}

TEST(DocumentReturnModel, CountsMonthsWithoutDocumentsAndDocumentsPerState) {
    struct TCase {
        const char* Name;
        std::vector<TDoc> Docs;
        int Type;
        TStateCounts Expected;
    };
    const TDateTime jan = D(2008, 1, 10), feb = D(2008, 2, 10), mar = D(2008, 3, 10);
    const TCase cases[] = {
        // two rows over three months: January two documents, February none, March one
        {"two rows of a type", {{1, "a", jan, 1}, {1, "b", jan, 3}, {1, "c", mar, 2}}, 1, {1, 1, 1, 1, 0}},
        // states 0 and 5 occupy their months but count in no state
        {"states outside 1 to 4", {{1, "a", jan, 0}, {1, "b", feb, 5}, {1, "c", mar, 4}}, 1, {0, 0, 0, 0, 1}},
        // another type's documents do not fill this type's months
        {"types apart", {{1, "a", jan, 2}, {2, "b", feb, 2}, {2, "c", mar, 2}}, 1, {2, 0, 1, 0, 0}},
        {"every state", {{2, "a", jan, 1}, {2, "b", jan, 2}, {2, "c", feb, 3}, {2, "d", feb, 4}, {2, "e", feb, 4}},
         2, {1, 1, 1, 1, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClient client(D(2008, 1, 1), D(2008, 3, 31));
        for (const TDoc& d : c.Docs) client.AddDocument(d.Type, d.Text, d.Date, d.Date, 1, 0, d.Status, "T");
        ASSERT_TRUE(client.HasType(c.Type));
        const TStateCounts s = client.CountStates(c.Type);
        EXPECT_EQ(s.C0, c.Expected.C0);
        EXPECT_EQ(s.C1, c.Expected.C1);
        EXPECT_EQ(s.C2, c.Expected.C2);
        EXPECT_EQ(s.C3, c.Expected.C3);
        EXPECT_EQ(s.C4, c.Expected.C4);
    }
}
