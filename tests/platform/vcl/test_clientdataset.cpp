/*
 * Exercises client data sets through their public calls: ordering by field list or by named index,
 * key search, rebuilding the field list at run time, and aggregate fields. The index tests mostly
 * start from the same seven records and read the SEQ or NAME column back in visible order, so an
 * expected list is the order of the index itself. Reading a column moves the cursor to the end, so
 * checks of the current record come before it or after a new positioning call.
 */
#include "DataSetFixture.h"

#include <gtest/gtest.h>

namespace {

// Lines of a report: currency, name, amount; several share a currency.
TOwned<TClientDataSet> Lines() {
    auto ds = MakeDataSet({{"SEQ", ftInteger}, {"CUR", ftInteger}, {"NAME", ftString, 20}, {"DT", ftDateTime}, {"AMOUNT", ftFloat}});
    Variant n = Variant::Null();
    // SEQ numbers the records in insertion order, so it identifies a record under whatever index
    // is active. The rows hold nulls in CUR, DT and AMOUNT, equal dates in 2 and 5, and names that
    // differ only in case, to give the orderings below ties and edge cases to settle.
    AddRows(*ds, {{1, 3, "b", Variant::FromDate(45300), 1.5},
                  {2, 1, "a", Variant::FromDate(45301), 2.0},
                  {3, 3, "a", n, 3.0},
                  {4, n, "c", Variant::FromDate(45299), n},
                  {5, 1, "B", Variant::FromDate(45301), 5.0},
                  {6, 3, "Ё", Variant::FromDate(45298), 6.0},
                  {7, 1, "Е", Variant::FromDate(45297), 7.0}});
    return ds;
}

}  // namespace

TEST(ClientDataSetIndexTest, OrdersAscendingWithNullsFirstAndTiesInInsertionOrder) {
    auto ds = Lines();
    struct Case {
        const char* Fields;
        std::vector<std::string> Seq;
    };
    // For "cur;name;" the null currency comes first (4), then currency 1 as "B", "a", "Е" (5, 2,
    // 7), then currency 3 as "a", "b", "Ё" (3, 1, 6). Field names match without case, but the
    // texts compare by code point, so "B" precedes "a".
    std::vector<Case> cases = {
        {"", Strings({"1", "2", "3", "4", "5", "6", "7"})},
        {"CUR", Strings({"4", "2", "5", "7", "1", "3", "6"})},         // ties keep the order they were added
        {"cur;name;", Strings({"4", "5", "2", "7", "3", "1", "6"})},  // names without case, a trailing ";"
        {"NAME", Strings({"5", "2", "3", "1", "4", "6", "7"})},        // code points: "B" < "a", "Ё" < "Е"
        {"DT", Strings({"3", "7", "6", "4", "1", "2", "5"})},          // chronological, null first
        {"AMOUNT; SEQ", Strings({"4", "1", "2", "3", "5", "6", "7"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fields);
        ds->SetIndexFieldNames(c.Fields);
        EXPECT_EQ(Column(*ds, "SEQ"), c.Seq);
    }
    EXPECT_THROW(ds->SetIndexFieldNames("NOPE"), EDatabaseError);
    EXPECT_EQ(ds->IndexFieldNames(), "AMOUNT; SEQ");  // a failed change keeps the index
}

TEST(ClientDataSetIndexTest, NamedIndexesSwitchClearAndRestore) {
    auto ds = Lines();
    ds->IndexDefs()->Add("MainIndex", "CUR;NAME", {});
    // The option changes the comparison, not just the treatment of case: "Е" now precedes "Ё",
    // while the plain NAME order puts "Ё" first.
    ds->IndexDefs()->Add("ByName", "NAME", {ixCaseInsensitive});
    ds->SetIndexName("MainIndex");
    EXPECT_EQ(Column(*ds, "SEQ"), Strings({"4", "5", "2", "7", "3", "1", "6"}));
    EXPECT_EQ(ds->IndexFieldCount(), 2);
    EXPECT_EQ(ds->IndexFields(1)->FieldName(), "NAME");
    ds->SetIndexFieldNames("SEQ");
    EXPECT_EQ(ds->IndexName(), "");  // setting one clears the other
    // The index name is matched without case, and choosing it clears the field list set two steps
    // before.
    ds->SetIndexName("byname");
    EXPECT_EQ(ds->IndexFieldNames(), "");
    EXPECT_EQ(Column(*ds, "NAME"), Strings({"a", "a", "b", "B", "c", "Е", "Ё"}));  // the run time's collation
    ds->SetIndexName("");
    EXPECT_EQ(Column(*ds, "SEQ"), Strings({"1", "2", "3", "4", "5", "6", "7"}));
    // The failed call leaves the name empty, so the data set stays in insertion order.
    EXPECT_THROW(ds->SetIndexName("Missing"), EDatabaseError);
    EXPECT_EQ(ds->IndexName(), "");
}

TEST(ClientDataSetIndexTest, AppendedAndEditedRecordsTakeTheirPlace) {
    auto ds = Lines();
    ds->SetIndexFieldNames("CUR");
    ds->AppendRecord({8, 1, "new", Variant::Null(), 0.0});
    EXPECT_EQ(ds->FieldByName("SEQ")->AsInteger(), 8);  // stays current after the post
    // The order is now 4 (null), then 2, 5, 7 and the new 8, all of currency 1, which makes the
    // new record the fifth.
    EXPECT_EQ(ds->RecNo(), 5);                          // last of the currency-1 lines
    ds->Locate("SEQ", 4);
    ds->Edit();
    // Changing the indexed field moves the record on Post: from the front, where its null put it,
    // to between the lines of currency 1 and those of currency 3. The cursor follows it.
    ds->FieldByName("CUR")->SetAsInteger(2);
    ds->Post();
    EXPECT_EQ(ds->FieldByName("SEQ")->AsInteger(), 4);
    EXPECT_EQ(Column(*ds, "SEQ"), Strings({"2", "5", "7", "8", "4", "1", "3", "6"}));
}

TEST(ClientDataSetIndexTest, ManyAppendsUnderAnIndexStayOrdered) {
    auto ds = MakeDataSet({{"K", ftInteger}, {"N", ftInteger}});
    ds->SetIndexFieldNames("K");
    const int n = 20000;
    // 7919 % 100 is 19, which shares no factor with 100, so the keys run through all hundred
    // values out of order (0, 19, 38, ...) and each key gets 200 records. Most appends therefore
    // have to land in the middle of the index.
    for (int i = 0; i < n; ++i) ds->AppendRecord({(i * 7919) % 100, i});
    ASSERT_EQ(ds->RecordCount(), n);
    // The last append left the cursor on its own record, so the walk has to be started from the
    // front.
    ds->First();
    int lastK = -1, lastN = -1;
    while (!ds->Eof()) {
        int k = ds->FieldByName("K")->AsInteger(), v = ds->FieldByName("N")->AsInteger();
        // N grows with insertion, so within one key it must rise strictly; a repeated or misplaced
        // record fails here.
        ASSERT_TRUE(k > lastK || (k == lastK && v > lastN));
        lastK = k;
        lastN = v;
        ds->Next();
    }
}

TEST(ClientDataSetTest, RunTimeFieldDefsRebuildKeepsIndexDefinitions) {
    TOwned<TComponent> module(new TComponent(nullptr));
    auto* ds = new TClientDataSet(module.get());
    ds->SetName("DS");
    // Declared fields, then detached and replaced by definitions at run time.
    for (const char* n : {"OLD1", "OLD2"}) CreateFieldOfType(module.get(), ftString, n, 10)->SetDataSet(ds);
    // The index names fields that do not exist yet. That is accepted while the data set is closed,
    // and the names are resolved when it is created.
    ds->IndexDefs()->Add("dsIndex", "ID_TYPE;NAME", {});
    ds->SetIndexName("dsIndex");
    ds->Fields().Clear();
    EXPECT_EQ(ds->FieldCount(), 0);
    // Three components: the data set and the two detached fields.
    EXPECT_EQ(module->ComponentCount(), 3);  // the detached fields stay with the module
    ds->FieldDefs()->Clear();
    ds->FieldDefs()->Add("ID_TYPE", ftFloat);
    ds->FieldDefs()->Add("NAME", ftString, 50);
    ds->CreateDataSet();
    EXPECT_TRUE(ds->DefaultFields());
    AddRows(*ds, {{2.0, "b"}, {1.0, "z"}, {2.0, "a"}});
    EXPECT_EQ(Column(*ds, "NAME"), Strings({"z", "a", "b"}));
    // Emptying: close, create, open.
    ds->Close();
    // CreateDataSet already opens the data set, so the Open after it must be harmless. The rows
    // go, the index choice stays.
    ds->CreateDataSet();
    ds->Open();
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_EQ(ds->IndexName(), "dsIndex");
    // An index on a field that is gone fails the creation with a clear error.
    ds->Close();
    ds->FieldDefs()->Clear();
    ds->FieldDefs()->Add("OTHER", ftInteger);
    EXPECT_THROW(ds->CreateDataSet(), EDatabaseError);
    EXPECT_FALSE(ds->Active());
    EXPECT_THROW(ds->FieldDefs()->Add("OTHER", ftString), EDatabaseError);  // duplicate name
}

TEST(ClientDataSetTest, RemovingAFieldFromAnOpenDataSetKeepsTheRows) {
    auto ds = MakeDataSet({{"A", ftInteger}, {"NDS", ftFloat}, {"B", ftString, 5}});
    AddRows(*ds, {{1, 0.2, "x"}, {2, 0.3, "y"}});
    // Freeing the field detaches it from the open data set. Values given to AppendRecord
    // afterwards line up with the remaining fields, so "z" goes to B.
    ds->FieldByName("NDS")->Free();
    EXPECT_EQ(ds->FieldCount(), 2);
    EXPECT_EQ(ds->FindField("NDS"), nullptr);
    EXPECT_EQ(Column(*ds, "B"), Strings({"x", "y"}));
    ds->AppendRecord({3, "z"});
    EXPECT_EQ(Column(*ds, "A"), Strings({"1", "2", "3"}));
}

TEST(ClientDataSetTest, FindKeySearchesTheActiveIndex) {
    auto ds = Lines();
    EXPECT_THROW(ds->FindKey({1}), EDatabaseError);  // no index
    ds->SetIndexFieldNames("CUR;NAME");
    // A key may give fewer values than the index has fields and then matches on the leading ones.
    // More values than fields is an error, as the last line checks.
    ASSERT_TRUE(ds->FindKey({3}));
    EXPECT_EQ(ds->FieldByName("SEQ")->AsInteger(), 3);  // the first of the currency in index order
    // The floating 1.0 matches the integer 1. Currency 1 starts with record 5 ("B"), so finding 2
    // shows that the name was compared too.
    ASSERT_TRUE(ds->FindKey({1.0, "a"}));
    EXPECT_EQ(ds->FieldByName("SEQ")->AsInteger(), 2);
    ds->SetRecNo(1);
    // A search that finds nothing leaves the cursor where it was.
    EXPECT_FALSE(ds->FindKey({9}));
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_THROW(ds->FindKey({1, "a", 2, 3}), EDatabaseError);
}

TEST(ClientDataSetTest, AggregatesSumTheGroupUnderTheirOwnIndex) {
    TOwned<TComponent> module(new TComponent(nullptr));
    auto* ds = new TClientDataSet(module.get());
    for (auto [n, t] : {std::pair{"CLIENT", ftInteger}, std::pair{"SRV", ftInteger}, std::pair{"AMOUNT", ftFloat},
                        std::pair{"SUM", ftCurrency}})
        CreateFieldOfType(module.get(), t, n)->SetDataSet(ds);
    auto* agr = new TAggregateField(module.get());
    agr->SetFieldName("agr_AMOUNT");
    agr->SetExpression("SUM(AMOUNT)");
    agr->SetIndexName("Index_CashSRV");
    // Level 2 groups by the first two index fields, CLIENT and SRV, so records 1 and 3 form one
    // group: 1.5 + 3.0 = 4.5.
    agr->SetGroupingLevel(2);
    agr->SetActive(true);
    agr->SetDataSet(ds);
    // With no index name and no grouping level this one sums the whole data set. Its expression is
    // read without regard to case or blanks.
    auto* total = new TAggregateField(module.get());
    total->SetFieldName("agr_total");
    total->SetExpression(" sum( SUM ) ");
    total->SetActive(true);
    total->SetDataSet(ds);
    ds->IndexDefs()->Add("Index_CashSRV", "CLIENT;SRV", {});
    ds->CreateDataSet();
    AddRows(*ds, {{1, 1, 1.5, Variant::FromCurrency(0.1)},
                  {1, 2, 2.0, Variant::FromCurrency(0.2)},
                  {1, 1, 3.0, Variant::FromCurrency(0.3)},
                  {2, 1, 4.0, Variant::Null()}});
    EXPECT_TRUE(agr->IsNull());  // aggregates are off until switched on
    ds->SetAggregatesActive(true);
    // Under another index (insertion order), as the report reads it.
    struct Case {
        int RecNo;
        double Amount;
    };
    // No index is active, so record numbers follow insertion. The aggregate still groups by its
    // own index, which is why records 1 and 3 agree although 2 stands between them.
    for (const Case& c : {Case{1, 4.5}, Case{2, 2.0}, Case{3, 4.5}, Case{4, 4.0}}) {
        ds->SetRecNo(c.RecNo);
        EXPECT_DOUBLE_EQ(agr->AsFloat(), c.Amount) << c.RecNo;
        EXPECT_EQ(total->AsCurrency().Scaled, 6000);  // exact: 0,1 + 0,2 + 0,3
    }
    ds->SetRecNo(2);
    ds->Edit();
    ds->FieldByName("SRV")->SetAsInteger(1);
    ds->Post();
    // Record 2 has joined the group of 1 and 3: 1.5 + 2.0 + 3.0 = 6.5.
    EXPECT_DOUBLE_EQ(agr->AsFloat(), 6.5);  // recomputed after the change
    agr->SetExpression("AVG(AMOUNT)");
    // Setting an unsupported expression is accepted; the error comes when the value is read.
    EXPECT_THROW(agr->AsFloat(), EDatabaseError);
}
