/*
 * Exercises the parser that turns a cell text holding references such as #DS.AMOUNT into a value
 * from a dataset. The fixture supplies an owner component with a two-record dataset named DS. A
 * text goes in through AddItem or a range scan, which splits it into literal text and field
 * objects; GetValue then reads those fields at the dataset's current record. So a test parses
 * first, moves to a record if needed and asks for the value last.
 */
#include "ComUnits/uEXLMyCellsParser.h"

#include "excel/Workbook.h"
#include "rtl/SysUtils.h"
#include "vcl/DBClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class MyCellsParserTest : public ::testing::Test {
protected:
    TOwned<TComponent> Owner{New<TComponent>(nullptr)};
    TClientDataSet* DS = nullptr;

    // The field definitions must be in place before CreateDataSet, which builds the fields from
    // them. AppendRecord takes its values in the order of the definitions, and First is needed
    // because appending leaves the cursor on the last record.
    void SetUp() override {
        Owner->SetName("RepOwner");
        DS = New<TClientDataSet>(Owner.get());
        DS->SetName("DS");
        DS->FieldDefs()->Add("AMOUNT", ftFloat);
        DS->FieldDefs()->Add("SUM", ftFloat);
        DS->FieldDefs()->Add("QTY", ftInteger);
        DS->FieldDefs()->Add("NAME", ftString, 40);
        DS->FieldDefs()->Add("CODE", ftString, 10);
        DS->CreateDataSet();
        DS->AppendRecord({12.5, 7.0, 3, "abc", "X1"});
        DS->AppendRecord({Variant::Null(), 8.0, 4, Variant::Null(), "X2"});
        DS->First();
        // Can be found by name but is no dataset, which the type error case needs.
        New<TComponent>(Owner.get())->SetName("NOTDS");
    }

    TMyCellsParserItem* Parse(TMyCellsParser& Parser, const std::string& Text) { return Parser.AddItem(Owner.get(), Text); }
};

// The expected value: unassigned, a number, or a text.
struct TExpected {
    enum { Unassigned, Number, Integer, Text } Kind;
    double Num = 0;
    std::string Str;
};
TExpected Unassigned() { return {TExpected::Unassigned, 0, {}}; }
TExpected Number(double v) { return {TExpected::Number, v, {}}; }
TExpected Integer(int v) { return {TExpected::Integer, static_cast<double>(v), {}}; }
TExpected Text(std::string s) { return {TExpected::Text, 0, std::move(s)}; }

// An ASSERT macro returns from this function alone, so a value of the wrong type skips the
// comparison here while the caller's loop goes on with its next case.
void ExpectValue(const Variant& v, const TExpected& e) {
    switch (e.Kind) {
        case TExpected::Unassigned:
            // Unassigned must stay distinct from an empty string: a text without a reference gives
            // the former, a lone null field the latter.
            EXPECT_TRUE(v.IsEmpty()) << VarToStr(v);
            break;
        case TExpected::Number:
            ASSERT_TRUE(v.IsFloat()) << VarToStr(v);
            EXPECT_DOUBLE_EQ(v.AsDouble(), e.Num);
            break;
        case TExpected::Integer:
            ASSERT_TRUE(v.IsNumeric() && !v.IsFloat()) << VarToStr(v);
            EXPECT_EQ(v.AsInteger(), static_cast<int>(e.Num));
            break;
        case TExpected::Text:
            ASSERT_TRUE(v.IsStr()) << VarToStr(v);
            EXPECT_EQ(v.AsString(), e.Str);
            break;
    }
}

TEST_F(MyCellsParserTest, ValuesOfCellTexts) {
    struct TCase {
        const char* Text;
        int Record;  // 1 or 2
        TExpected Value;
    };
    const std::string sum = FloatToStr(7.0);
    const TCase cases[] = {
        {"plain text", 1, Unassigned()},
        {"   ", 1, Unassigned()},
        {"", 1, Unassigned()},
        {"#DS.AMOUNT", 1, Number(12.5)},
        {"#DS.AMOUNT", 2, Text("")},
        {" #DS.AMOUNT ", 1, Number(12.5)},
        {"#ds.amount", 1, Number(12.5)},
        {"#DS.QTY", 1, Integer(3)},
        {"#DS.NAME", 1, Text("abc")},
        {"#DS.NAME#DS.CODE", 1, Text("abcX1")},
        {"#DS.NAME#DS.CODE", 2, Text("X2")},
        {"Total #DS.SUM", 1, Text("Total " + sum)},
        {"  Total #DS.SUM rub", 1, Text("  Total " + sum + " rub")},
        {"#DS.AMOUNT%", 1, Text(FloatToStr(12.5) + "%")},
        {"Итого: #DS.SUM ₽", 1, Text("Итого: " + sum + " ₽")},
        {"#DS.CODE-#DS.QTY", 2, Text("X2-4")},
        // the characters of an unfinished reference are lost, the text before it stays
        {"Total #DS.SUM rub#", 1, Text("Total " + sum + " rub")},
        {"#unfinished", 1, Unassigned()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TMyCellsParser parser;
        TMyCellsParserItem* item = Parse(parser, c.Text);
        EXPECT_EQ(item->Text, c.Text);
        // The record is chosen after parsing, so the item must hold fields and not values copied
        // at parse time.
        DS->SetRecNo(c.Record);
        ExpectValue(item->GetValue(), c.Value);
    }
}

// WorkText is the text without outer blanks, with ~ in place of each reference, and Positions
// holds the 1-based character indexes of these marks. Итого and a blank take 11 bytes but six
// characters, so the mark stands at 7. Without a reference WorkText stays empty and the blanks are
// not counted.
TEST_F(MyCellsParserTest, WorkTextAndPositions) {
    struct TCase {
        const char* Text;
        const char* WorkText;
        std::vector<int> Positions;
        int Leading, Trailing;
    };
    const TCase cases[] = {
        {"  Total #DS.SUM rub", "Total ~ rub", {7}, 2, 0},
        {"#DS.NAME#DS.CODE", "~~", {1, 2}, 0, 0},
        {" #DS.AMOUNT  ", "~", {1}, 1, 2},
        {"Итого #DS.SUM", "Итого ~", {7}, 0, 0},
        {"no reference  ", "", {}, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TMyCellsParser parser;
        TMyCellsParserItem* item = Parse(parser, c.Text);
        EXPECT_EQ(item->WorkText, c.WorkText);
        EXPECT_EQ(item->Positions, c.Positions);
        EXPECT_EQ(item->Fields.size(), c.Positions.size());
        EXPECT_EQ(item->LeadingBlanks, c.Leading);
        EXPECT_EQ(item->TrailingBlanks, c.Trailing);
    }
}

TEST_F(MyCellsParserTest, ValuesFollowTheCurrentRecord) {
    TMyCellsParser parser;
    TMyCellsParserItem* item = Parse(parser, "#DS.CODE: #DS.QTY");
    ASSERT_EQ(item->Fields.size(), 2u);
    EXPECT_EQ(item->Fields[0], DS->FieldByName("CODE"));
    EXPECT_EQ(item->GetValue().AsString(), "X1: 3");
    DS->Next();
    EXPECT_EQ(item->GetValue().AsString(), "X2: 4");
}

// The message quotes the reference up to where it stops: in #DS. rub the blank ends it, leaving
// DS. with no field name. A missing owner, component or field raises EAssertionFailed.
TEST_F(MyCellsParserTest, TemplateErrorsNameTheReference) {
    struct TCase {
        const char* Text;
        bool WithOwner;
        const char* Message;
    };
    const TCase cases[] = {
        {"#DS.MISSING", true, "\"DS.MISSING\" field is not found"},
        {"Total #DS. rub", true, "\"DS.\" field is not found"},
        {"#NOPE.X", true, "TMyCellsParserItem.PrepareWorkText: \"RepOwner.NOPE\" component is not found"},
        {"#DS.AMOUNT", false, "TMyCellsParserItem.PrepareWorkText: DS.Owner = nil"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TMyCellsParser parser;
        try {
            parser.AddItem(c.WithOwner ? Owner.get() : nullptr, c.Text);
            ADD_FAILURE() << "no error";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    // The specific handler has to come first, because EAssertionFailed descends from Exception and
    // the general handler would accept it.
    TMyCellsParser parser;
    try {
        Parse(parser, "#NOTDS.X");
        ADD_FAILURE() << "no error";
    } catch (const EAssertionFailed&) {
        ADD_FAILURE() << "a component of another class is a type error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("RepOwner.NOTDS"), std::string::npos) << e.Message();
    }
}

TEST_F(MyCellsParserTest, ItemsTakeTheMarkerOfTheirParser) {
    TMyCellsParser parser;
    EXPECT_EQ(parser.Marker, '#');
    parser.Marker = '@';
    // The marker has to be changed before AddItem, which splits the text; #DS.SUM is then ordinary
    // text.
    TMyCellsParserItem* item = Parse(parser, "Sum @DS.SUM, #DS.SUM");
    EXPECT_EQ(item->Marker, '@');
    EXPECT_EQ(item->GetValue().AsString(), "Sum " + FloatToStr(7.0) + ", #DS.SUM");
    TMyCellsParserItem alone(nullptr);
    EXPECT_EQ(alone.Marker, '#');
    EXPECT_EQ(alone.Col, -1);
    EXPECT_EQ(alone.Row, -1);
}

// Items come row by row and carry sheet coordinates, so B3 is row 3, column 2. The blank D3 gets
// an item too, at index 2, so an index can be worked out from the place in the range.
TEST_F(MyCellsParserTest, ScanRangeGivesOneItemPerCell) {
    TExcelApplication app;
    TWorksheet* sheet = app.AddWorkbook()->AddSheet("Sheet1");
    sheet->Range("B3").SetValue(Variant("#DS.NAME"));
    sheet->Range("C3").SetValue(Variant("#ds.amount"));
    sheet->Range("B4").SetValue(Variant(42.0));
    sheet->Range("D4").SetValue(Variant("#DS.NAME"));
    sheet->Range("C4").SetValue(Variant("#DS.AMOUNT"));

    TMyCellsParser parser;
    parser.ScanRange(Owner.get(), sheet->Range("B3:D4"));
    ASSERT_EQ(parser.Count(), 6);
    const std::pair<int, int> places[] = {{3, 2}, {3, 3}, {3, 4}, {4, 2}, {4, 3}, {4, 4}};
    for (int i = 0; i < parser.Count(); ++i) {
        EXPECT_EQ(parser.Items(i)->Row, places[i].first) << i;
        EXPECT_EQ(parser.Items(i)->Col, places[i].second) << i;
    }
    EXPECT_EQ(parser.Items(0)->GetValue().AsString(), "abc");
    EXPECT_TRUE(parser.Items(2)->GetValue().IsEmpty()) << "an empty cell";
    EXPECT_EQ(parser.Items(3)->Text, FloatToStr(42.0));
    EXPECT_TRUE(parser.Items(3)->GetValue().IsEmpty()) << "a number holds no reference";

    int col1 = 0, col2 = 0;
    TMyCellsParser labelled;
    labelled.ScanRangeEx(Owner.get(), sheet->Range("B3:D4"), "#DS.name", "#DS.AMOUNT", col1, col2);
    EXPECT_EQ(col1, 2) << "the first matching cell in scan order";
    EXPECT_EQ(col2, 3) << "compared without case";
    // Zero stands for not found yet. B3 would set none2 to 2, but its 5 counts as found, so a
    // caller must pass zeros to have both columns searched.
    int none1 = 0, none2 = 5;
    TMyCellsParser other;
    other.ScanRangeEx(Owner.get(), sheet->Range("B3:D4"), "#DS.CODE", "#DS.NAME", none1, none2);
    EXPECT_EQ(none1, 0);
    EXPECT_EQ(none2, 5) << "a column already found stays";
}

}  // namespace
