/*
 * Exercises the filter language of the client dataset and the moments at which a filter text is
 * parsed. A shared set of six records is filtered by a table of texts, and the IDs left in view
 * are compared with the expected ones. Further tests feed in malformed or extremely nested texts,
 * which must raise and leave the earlier filter working. The rest cover filters set before the
 * dataset is open, the OnFilterRecord predicate combined with a text, and a predicate that raises
 * while the view is being built.
 */
#include "DataSetFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Builds the records behind most filter tests. Expected IDs throughout depend on these values, so
// changing a cell or adding a row means checking every table entry again.
TOwned<TClientDataSet> Marks() {
    auto ds = MakeDataSet({{"ID", ftInteger},
                           {"RCHECK", ftString, 1},
                           {"MARK", ftInteger},
                           {"A", ftInteger},
                           {"PREDCHECK", ftFloat},
                           {"WHO", ftInteger},
                           {"IN_WORK", ftInteger},
                           {"CLIENTTYPE", ftFloat},
                           {"ONLINE_CARDTYPE_B", ftInteger},
                           {"ONLINE_CARDTYPE_F", ftInteger},
                           {"TYPE", ftInteger},
                           {"CLIENT_ID", ftFloat},
                           {"NAME", ftString, 20}});
    Variant n = Variant::Null();
    // Values match the field definitions by position. Record 5 is null in everything but its ID,
    // which shows how comparisons treat null.
    AddRows(*ds, {{1, "+", 1, 1, 0, 1, 1, 0, 1, 0, 1, 10, "O'Brien"},
                  {2, "-", 0, 1, 7, 0, 0, 2, 0, 1, 2, 11, "Иванов"},
                  {3, "+", 1, 2, 7, 1, 0, 1, 0, 0, 1, 17, "x"},
                  {4, "-", 0, 2, 0, 0, 1, 123, 1, 1, 2, 12, "y"},
                  {5, n, n, n, n, n, n, n, n, n, n, n, n},
                  {6, "+", 0, 1, 0, 1, 1, 2, 0, 0, 1, 13, "z"}});
    return ds;
}

// Pairs a filter text with the IDs it must leave in view, given as text in record order.
struct FilterCase {
    const char* Text;
    std::vector<std::string> Ids;
};

// Has to stay in the namespace of FilterCase for GoogleTest to find it; a failing case is then
// shown by its filter text.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class FilterGrammarTest : public ::testing::TestWithParam<FilterCase> {};

}  // namespace

TEST_P(FilterGrammarTest, SelectsTheExpectedRows) {
    auto ds = Marks();
    ds->SetFilter(GetParam().Text);
    ds->SetFiltered(true);
    EXPECT_EQ(ds->Filter(), GetParam().Text);  // kept verbatim
    EXPECT_EQ(Column(*ds, "ID"), GetParam().Ids);
    // Checked apart from the IDs because the record count must also be that of the filtered view,
    // not of all six records.
    EXPECT_EQ(ds->RecordCount(), static_cast<int>(GetParam().Ids.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FilterGrammarTest,
    ::testing::Values(FilterCase{"RCHECK='+'", Strings({"1", "3", "6"})}, FilterCase{"MARK=1", Strings({"1", "3"})},
                      FilterCase{"(A=1) AND (RCHECK='+')", Strings({"1", "6"})},
                      FilterCase{"(RCHECK='+')", Strings({"1", "3", "6"})}, FilterCase{"(RCHECK='-')", Strings({"2", "4"})},
                      FilterCase{"((RCHECK= '+') OR (PREDCHECK = 7))", Strings({"1", "2", "3", "6"})},
                      FilterCase{"WHO=1 AND IN_WORK=1", Strings({"1", "6"})},
                      FilterCase{"WHO=0 AND IN_WORK=0", Strings({"2"})},
                      FilterCase{"( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 2))", Strings({"1", "2", "6"})},
                      FilterCase{"(CLIENTTYPE = 123)", Strings({"4"})},
                      FilterCase{"WHO=0 AND (CLIENTTYPE = 123)", Strings({"4"})},
                      FilterCase{"WHO=1 AND (ONLINE_CARDTYPE_B = 1 OR ONLINE_CARDTYPE_F = 1)", Strings({"1"})},
                      FilterCase{"1=1", Strings({"1", "2", "3", "4", "5", "6"})},
                      FilterCase{"client_id=17", Strings({"3"})},
                      FilterCase{"(ID = 3) and (TYPE = 1)", Strings({"3"})},
                      FilterCase{"not (RCHECK='+')", Strings({"2", "4", "5"})},  // a null comparison is false
                      FilterCase{"NAME='O''Brien'", Strings({"1"})}, FilterCase{"NAME='Иванов'", Strings({"2"})},
                      FilterCase{"MARK<>1", Strings({"2", "4", "6"})}, FilterCase{"ID<3", Strings({"1", "2"})},
                      FilterCase{"ID<=2 or ID>=6", Strings({"1", "2", "6"})}, FilterCase{"ID > 5", Strings({"6"})},
                      FilterCase{"ID = 1 or ID = 2 OR id=3 aNd TYPE=2", Strings({"1", "2"})},
                      FilterCase{"RCHECK = 1", Strings({})},           // a text that is no number never equals one
                      FilterCase{"MARK = '1'", Strings({"1", "3"})},   // a text read as the field's number
                      FilterCase{"CLIENT_ID = -1 OR CLIENT_ID = 1.7e1", Strings({"3"})},
                      FilterCase{"", Strings({"1", "2", "3", "4", "5", "6"})}));

TEST(FilterTest, MalformedTextsRaiseAndKeepThePreviousFilter) {
    auto ds = Marks();
    // Selects records 1, 3 and 6; the count of three inside the loop shows that this filter is
    // still in force after each refusal.
    ds->SetFilter("RCHECK='+'");
    ds->SetFiltered(true);
    for (const char* bad : {" AND (X=1)", "(RCHECK='+'", "RCHECK='+')", "NOPE=1", "RCHECK=", "RCHECK '+'", "RCHECK='+",
                            "MARK='abc'", "RCHECK = '+' AND", "ID = 1 ID = 2", "ID == 1", "ID = 1abc", "ID ! 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ds->SetFilter(bad), EDatabaseError);
        EXPECT_EQ(ds->Filter(), "RCHECK='+'");
        EXPECT_EQ(ds->RecordCount(), 3);
    }
    // The loop has already proved that this text raises, so only the message is examined here: it
    // must carry the "DS: " prefix and quote the offending text.
    try {
        ds->SetFilter("(RCHECK='+'");
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("DS: "), std::string::npos);
        EXPECT_NE(e.Message().find("(RCHECK='+'"), std::string::npos);
    }
    // Switching on a malformed text that was stored while off fails the same way.
    ds->SetFiltered(false);
    // With filtering off the text is stored without being parsed, so nothing raises yet and all
    // six records stay in view.
    ds->SetFilter("ID = ");
    EXPECT_EQ(ds->RecordCount(), 6);
    EXPECT_THROW(ds->SetFiltered(true), EDatabaseError);
    // The failed switch must not leave the dataset marked as filtered by a text it cannot apply.
    EXPECT_FALSE(ds->Filtered());
}

// Texts from outside: nesting is bounded (deeper texts once overflowed the stack) and a text that
// does not fit a Boolean field is refused without reading an unset value.
TEST(FilterTest, HostileTextsAreRefusedAsMalformed) {
    auto ds = MakeDataSet({{"ID", ftInteger}, {"FLAG", ftBoolean}});
    AddRows(*ds, {{1, true}, {2, false}});
    ds->SetFilter("ID>0");
    ds->SetFiltered(true);
    // The brackets balance around a valid comparison, so depth is the only thing wrong with this
    // text.
    const std::string deep = std::string(100000, '(') + "ID=1" + std::string(100000, ')');
    std::string chain = "ID=1";
    // A long chain without brackets is refused too, so the bound is not limited to parentheses.
    for (int i = 0; i < 5000; ++i) chain += " OR ID=1";
    std::string negations;
    for (int i = 0; i < 100000; ++i) negations += "NOT ";
    for (const std::string& bad : {deep, chain, negations + "ID=1", std::string("FLAG='01n01.2026'")}) {
        // Shortened because some of these texts have hundreds of thousands of characters and would
        // flood a failure report.
        SCOPED_TRACE(bad.substr(0, 40));
        EXPECT_THROW(ds->SetFilter(bad), EDatabaseError);
        EXPECT_EQ(ds->RecordCount(), 2);
    }
    // The double NOT cancels out, leaving ID=1 OR ID=2, which selects both records.
    ds->SetFilter("((((ID=1)))) OR NOT NOT ID=2");  // moderate nesting still reads
    EXPECT_EQ(ds->RecordCount(), 2);
    // The number 1 matches a true Boolean, so only the first record remains.
    ds->SetFilter("FLAG=1");
    EXPECT_EQ(ds->RecordCount(), 1);
}

TEST(FilterTest, AClosedDataSetParsesItsFilterWhenOpened) {
    TOwned<TClientDataSet> ds(new TClientDataSet(nullptr));
    ds->FieldDefs()->Add("ID", ftInteger);
    // While the dataset is closed even a malformed text is accepted, with filtering on as well;
    // the error is put off until CreateDataSet.
    ds->SetFilter("ID = (");
    ds->SetFiltered(true);
    EXPECT_THROW(ds->CreateDataSet(), EDatabaseError);
    // The failed opening must leave the dataset closed, so that the text can be replaced and the
    // same object created again with the definitions it already has.
    EXPECT_FALSE(ds->Active());
    ds->SetFilter("ID > 1");
    ds->CreateDataSet();
    AddRows(*ds, {{1}, {2}, {3}});
    EXPECT_EQ(ds->RecordCount(), 2);  // records posted under a filter take their place in it
    EXPECT_EQ(Column(*ds, "ID"), Strings({"2", "3"}));
}

TEST(FilterTest, PredicateAndTextFiltersBothApply) {
    auto ds = Marks();
    std::string wanted = "O'Brien";  // a data text: compared in code, never composed into a filter
    // Captures wanted by reference, so the later assignment changes the criterion without
    // installing a new handler.
    ds->OnFilterRecord = [&](TDataSet* d, bool& accept) { accept = d->FieldByName("NAME")->AsString() == wanted; };
    ds->SetFiltered(true);
    EXPECT_EQ(Column(*ds, "ID"), Strings({"1"}));
    // The predicate accepts only record 1 and the text only records above 1. The empty result
    // shows that both conditions must hold.
    ds->SetFilter("ID > 1");
    EXPECT_EQ(ds->RecordCount(), 0);
    ds->SetFilter("");
    wanted = "z";
    ds->SetFiltered(false);  // new criteria take effect when filtering is switched on again
    ds->SetFiltered(true);
    EXPECT_EQ(Column(*ds, "ID"), Strings({"6"}));
    // Edits that leave the filter move the cursor to the record now at that place.
    ds->Edit();
    ds->FieldByName("NAME")->SetAsString("zz");
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_TRUE(ds->Eof());
}

TEST(FilterTest, ARaisingPredicateLeavesTheViewToBeBuiltAgain) {
    auto ds = Marks();
    bool fail = true;
    ds->OnFilterRecord = [&](TDataSet* d, bool& accept) {
        // Record 3 would be accepted before record 4 raises if records are visited in order, so
        // the failure comes in the middle of building the view.
        if (fail && d->FieldByName("ID")->AsInteger() == 4) throw Exception("broken handler");
        accept = d->FieldByName("ID")->AsInteger() > 2;
    };
    EXPECT_THROW(ds->SetFiltered(true), Exception);
    fail = false;
    // Reading the count must build the view afresh. Keeping a partial view from the failed attempt
    // would lose records from 4 onwards, and the handler now accepts IDs 3 to 6.
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(Column(*ds, "ID"), Strings({"3", "4", "5", "6"}));
}
