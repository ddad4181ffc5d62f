/*
 * Exercises client data sets through their public interface: navigation, editing and its events,
 * bookmarks, searching, calculated fields, data links, master-detail and bulk loading. Rows go in
 * through AddRows, AppendRecord or a loader, and the results are read back through fields, RecNo
 * and RecordCount, so the tests depend on visible behaviour and not on how records are stored.
 * Within a test, later steps build on the state left by earlier ones; moving a step changes what
 * the following ones should expect.
 */
#include "DataSetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Ten clients: ID, NAME, GRP (1..3, one null), AMOUNT.
TOwned<TClientDataSet> Clients() {
    // AMOUNT is ID times ten, which the navigation test computes instead of copying. NAME mixes
    // letter cases and holds both Alpha and Alphabet, so exact, partial and case-insensitive
    // searches give different answers.
    auto ds = MakeDataSet({{"ID", ftInteger}, {"NAME", ftString, 20}, {"GRP", ftInteger}, {"AMOUNT", ftFloat}});
    AddRows(*ds, {{1, "Alpha", 1, 10.0},
                  {2, "beta", 2, 20.0},
                  {3, "Gamma", 3, 30.0},
                  {4, "Delta", 1, 40.0},
                  {5, "Epsilon", Variant::Null(), 50.0},
                  {6, "Zeta", 2, 60.0},
                  {7, "Eta", 3, 70.0},
                  {8, "Theta", 1, 80.0},
                  {9, "Iota", 2, 90.0},
                  {10, "Alphabet", 3, 100.0}});
    return ds;
}

// Collects ID in the current view, with filter and index applied, by walking from First to Eof.
// The cursor ends up at the end, so a test that needs a position afterwards has to set it again.
std::vector<int> Ids(TDataSet& ds) {
    std::vector<int> out;
    ds.First();
    while (!ds.Eof()) {
        out.push_back(ds.FieldByName("ID")->AsInteger());
        ds.Next();
    }
    return out;
}

}  // namespace

// After every change of filter or sort, the navigation surface agrees with a reference model.
TEST(DataSetNavigationTest, AgreesWithAReferenceModel) {
    auto ds = Clients();
    // Copies the columns that the steps filter or sort on. GrpNull is kept apart from Grp because
    // the placeholder 0 would otherwise pass a test such as Grp != 3.
    struct Row {
        int Id, Grp;
        double Amount;
        bool GrpNull;
    };
    std::vector<Row> model;
    const int groups[] = {1, 2, 3, 1, 0, 2, 3, 1, 2, 3};  // as in Clients(); 0 stands for the null
    // Id 5 gets amount 50.0 and the null mark, matching the fifth row of Clients(). A change to
    // those rows has to be repeated here.
    for (int id = 1; id <= 10; ++id) model.push_back({id, groups[id - 1], id * 10.0, id == 5});
    // Apply is cumulative: filter, handler and sort order stay from one step to the next. Keep and
    // Before therefore describe the whole state after the step, not just what Apply changed.
    struct Step {
        const char* Name;
        std::function<void(TClientDataSet&)> Apply;
        std::function<bool(const Row&)> Keep;
        std::function<bool(const Row&, const Row&)> Before;  // nullptr: insertion order
    };
    // Null sorts before values and ties fall back to Id, which equals insertion order in this
    // data. Unfiltered, that gives 5, then 1, 4, 8, then 2, 6, 9, then 3, 7, 10.
    auto byGrp = [](const Row& a, const Row& b) {
        if (a.GrpNull != b.GrpNull) return a.GrpNull;
        if (a.Grp != b.Grp) return a.Grp < b.Grp;
        return a.Id < b.Id;
    };
    // When handler and text filter are both set, a record must pass both. In the sixth step
    // AMOUNT>35 keeps ids 4 to 10, and GRP<>3 then drops 7, 10 and also 5, whose group is null,
    // leaving 4, 8, 6, 9 in GRP order.
    std::vector<Step> steps = {
        {"all", [](TClientDataSet&) {}, [](const Row&) { return true; }, nullptr},
        {"filter GRP=2",
         [](TClientDataSet& d) {
             d.SetFilter("GRP=2");
             d.SetFiltered(true);
         },
         [](const Row& r) { return !r.GrpNull && r.Grp == 2; }, nullptr},
        {"sort by GRP under the filter", [](TClientDataSet& d) { d.SetIndexFieldNames("GRP"); },
         [](const Row& r) { return !r.GrpNull && r.Grp == 2; }, byGrp},
        {"filter off, sorted", [](TClientDataSet& d) { d.SetFiltered(false); }, [](const Row&) { return true; }, byGrp},
        {"predicate AMOUNT>35",
         [](TClientDataSet& d) {
             d.OnFilterRecord = [](TDataSet* s, bool& accept) { accept = s->FieldByName("AMOUNT")->AsFloat() > 35; };
             // The text GRP=2 is still set from the second step. Without clearing it, turning the
             // filter on would apply it together with the handler.
             d.SetFilter("");
             d.SetFiltered(true);
         },
         [](const Row& r) { return r.Amount > 35; }, byGrp},
        {"predicate and text", [](TClientDataSet& d) { d.SetFilter("GRP<>3"); },
         [](const Row& r) { return r.Amount > 35 && !r.GrpNull && r.Grp != 3; }, byGrp},
        {"unsorted again", [](TClientDataSet& d) { d.SetIndexFieldNames(""); },
         [](const Row& r) { return r.Amount > 35 && !r.GrpNull && r.Grp != 3; }, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Apply(*ds);
        std::vector<Row> expected;
        for (const Row& r : model)
            if (s.Keep(r)) expected.push_back(r);
        // The model is already in insertion order, so steps without a Before need no sorting.
        if (s.Before) std::stable_sort(expected.begin(), expected.end(), s.Before);
        std::vector<int> want;
        for (const Row& r : expected) want.push_back(r.Id);

        EXPECT_EQ(ds->RecordCount(), static_cast<int>(want.size()));
        EXPECT_EQ(Ids(*ds), want);
        // Backwards from the last record, with record numbers.
        ds->Last();
        // Last reports Eof while staying on the last record, so the loop below can read that
        // record before its first Prior.
        EXPECT_TRUE(ds->Eof());
        std::vector<int> back;
        // Counts down in step with Prior, which checks RecNo at each position and not just at the
        // ends. The loop ends when Prior is called on the first record and sets Bof.
        int expectedRecNo = static_cast<int>(want.size());
        while (!ds->Bof()) {
            back.push_back(ds->FieldByName("ID")->AsInteger());
            EXPECT_EQ(ds->RecNo(), expectedRecNo--);
            ds->Prior();
        }
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, want);
        // Positioning by number, and a bookmark of a visible record.
        if (want.size() >= 2) {
            // RecNo counts from 1 within the filtered and sorted view, so number 2 corresponds to
            // want[1].
            ds->SetRecNo(2);
            EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), want[1]);
            TBookmark b = ds->GetBookmark();
            EXPECT_EQ(b.RecNo, 2);
            ds->First();
            // A fatal check, because GotoBookmark throws on a bookmark that is not valid.
            ASSERT_TRUE(ds->BookmarkValid(b));
            ds->GotoBookmark(b);
            EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), want[1]);
        }
    }
}

// An empty set is at both ends at once and reports RecNo -1. With a single record, Next sets Eof
// but the cursor remains on that record, so RecNo is still 1.
TEST(DataSetNavigationTest, BofEofOnEmptyAndSingleRecordSets) {
    auto ds = MakeDataSet({{"ID", ftInteger}});
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Bof());
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), -1);
    ds->Next();
    EXPECT_TRUE(ds->Eof());
    AddRows(*ds, {{1}});
    ds->First();
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    ds->Next();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);
    ds->SetRecNo(5);  // outside the range: nothing happens
    EXPECT_EQ(ds->RecNo(), 1);
}

// Compares a set that has no data yet with one whose data went away on Close. Moving in a closed
// set throws, while RecordCount simply answers 0.
TEST(DataSetNavigationTest, ClosedDataSetsRefuseNavigation) {
    TOwned<TClientDataSet> ds(new TClientDataSet(nullptr));
    ds->SetName("Q");
    EXPECT_THROW(ds->First(), EDatabaseError);
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_THROW(ds->Open(), EDatabaseError);  // a client data set without data must be created
    ds->FieldDefs()->Add("A", ftInteger);
    ds->CreateDataSet();
    AddRows(*ds, {{1}});
    ds->Close();
    EXPECT_FALSE(ds->Active());
    EXPECT_EQ(ds->FieldCount(), 0);  // fields made from FieldDefs go with the data
    // Open fails again just as it did before CreateDataSet, since Close kept no data to open.
    EXPECT_THROW(ds->Open(), EDatabaseError);
}

// Runs the edit operations on one set, so the counts add up: ten rows, eleven after the insert,
// nine after two deletes.
TEST(DataSetEditingTest, AppendInsertEditPostCancelDelete) {
    auto ds = Clients();
    ds->SetRecNo(3);  // Gamma
    ds->Insert();
    EXPECT_EQ(ds->State(), dsInsert);
    // A record that is not posted yet has no number, although the cursor was on record 3 before
    // Insert.
    EXPECT_EQ(ds->RecNo(), -1);
    ds->FieldByName("ID")->SetAsInteger(11);
    ds->Post();
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 11);  // the posted record stays current
    EXPECT_EQ(ds->RecNo(), 3);                          // inserted before the record that was current
    EXPECT_EQ(Ids(*ds), (std::vector<int>{1, 2, 11, 3, 4, 5, 6, 7, 8, 9, 10}));

    ds->Locate("ID", 4);
    ds->Edit();
    ds->FieldByName("NAME")->SetAsString("Delta2");
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Delta");
    // The same change as the cancelled one, this time kept, so that the Locate below can succeed
    // only if Next posted it.
    ds->Edit();
    ds->FieldByName("NAME")->SetAsString("Delta2");
    ds->Next();  // moving posts a modified record
    EXPECT_TRUE(ds->Locate("NAME", "Delta2"));

    // Cancelling an append discards the new record, which leaves the eleven rows from before.
    ds->Append();
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 11);

    // Delete: the next record becomes current, the prior one after the last.
    ds->Locate("ID", 5);
    ds->Delete();
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 6);
    // ID 10 is last here. No record follows to take its place after the delete, so the cursor
    // falls back to ID 9 and Eof is reported.
    ds->Last();
    ds->Delete();
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 9);
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecordCount(), 9);
}

TEST(DataSetEditingTest, EditOnEmptyInsertsAndReadOnlyRefuses) {
    auto ds = MakeDataSet({{"ID", ftInteger}});
    // There is no current record to change, so Edit starts a new one. Cancel must come before
    // AddRows, otherwise the set would still be in the insert state.
    ds->Edit();
    EXPECT_EQ(ds->State(), dsInsert);
    ds->Cancel();
    AddRows(*ds, {{1}});
    // Each refused call must leave the set in dsBrowse, not halfway into an edit or insert.
    ds->SetReadOnly(true);
    EXPECT_THROW(ds->Edit(), EDatabaseError);
    EXPECT_THROW(ds->Append(), EDatabaseError);
    EXPECT_THROW(ds->Delete(), EDatabaseError);
    EXPECT_EQ(ds->State(), dsBrowse);
}

// BeforeDelete runs ahead of the removal, so an exception from the handler stops the delete and
// reaches the caller as EAbort.
TEST(DataSetEditingTest, AbortInBeforeDeleteKeepsTheRecord) {
    auto ds = Clients();
    ds->BeforeDelete = [](TDataSet*) { Abort(); };
    EXPECT_THROW(ds->Delete(), EAbort);
    EXPECT_EQ(ds->RecordCount(), 10);
}

TEST(DataSetEditingTest, AppendRecordCancelsOnABadValue) {
    auto ds = MakeDataSet({{"ID", ftInteger}, {"NAME", ftString, 3}});
    // The first value already fails to convert. The record that was begun has to be cancelled,
    // which shows as browse state and a count of 0.
    EXPECT_THROW(ds->AppendRecord({"x", "abc"}), EConvertError);
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_THROW(ds->AppendRecord({1, "a", 3}), EDatabaseError);  // more values than fields
    // Text longer than the field is cut without an error: abcdef becomes abc in a field of size 3.
    ds->AppendRecord({1, "abcdef"});
    // The argument is evaluated before the append starts, so it reads ID from the record posted
    // just above. The integer 1 then arrives in NAME as the text "1".
    ds->AppendRecord({Variant(), ds->FieldByName("ID")->Value()});  // Empty gives null; a field's value copies
    EXPECT_TRUE(ds->FieldByName("ID")->IsNull());
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "1");
    ds->First();
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "abc");
}

// What may change between two appends: a field made read-only, a change handler set, the fields
// made again with another text size.
TEST(DataSetEditingTest, AppendRecordFollowsChangesBetweenAppends) {
    auto ds = MakeDataSet({{"ID", ftInteger}, {"NAME", ftString, 5}});
    ds->AppendRecord({1, "abcdefgh"});
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "abcde");
    ds->FieldByName("NAME")->SetReadOnly(true);
    // ID is writable and NAME is not, so the refusal concerns the second value. The count must
    // still be 1 afterwards, with no record holding just an ID.
    EXPECT_THROW(ds->AppendRecord({2, "x"}), EDatabaseError);
    EXPECT_EQ(ds->RecordCount(), 1);
    ds->FieldByName("NAME")->SetReadOnly(false);
    std::vector<std::string> changed;
    // The handler belongs to the field object and not to the data set. It runs once the new value
    // is readable, which is why it records 3.
    ds->FieldByName("ID")->OnChange = [&changed](TField* f) { changed.push_back(f->AsString()); };
    ds->AppendRecord({3, "y"});
    EXPECT_EQ(changed, Strings({"3"}));
    // The second layout swaps the two columns and shortens NAME to 2. Anything remembered from the
    // first layout would put values in the wrong column or cut the text at 5.
    ds->Close();
    ds->FieldDefs()->Clear();
    ds->FieldDefs()->Add("NAME", ftString, 2);
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->CreateDataSet();
    ds->AppendRecord({"abcdefgh", 4});
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "ab");
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4);
    EXPECT_EQ(changed, Strings({"3"}));  // the handler went with the old fields
}

// Null marks past the 64th field, from typed values and from variants.
TEST(DataSetEditingTest, AppendRecordMarksNullsPastThe64thField) {
    TOwned<TClientDataSet> wide(new TClientDataSet(nullptr));
    for (int i = 0; i < 70; ++i) wide->FieldDefs()->Add("F" + std::to_string(i), ftInteger);
    wide->CreateDataSet();
    // Gives 66 values to 70 fields: F0 to F65 hold their own index, and F66 to F69, which get no
    // value, must read as null.
    wide->AppendRecord({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                        26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                        50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65});
    // F1 alone gets a value. F0 and F2 are null explicitly and the fields from F3 on are left out,
    // so both ways of becoming null are covered on each side of the 64th field.
    wide->AppendRecord({Variant::Null(), 1, Variant::Null()});
    wide->First();
    for (int i = 0; i < 70; ++i) {
        SCOPED_TRACE(i);
        TField* f = wide->Fields()[i];
        if (i >= 66) EXPECT_TRUE(f->IsNull());
        else EXPECT_EQ(f->AsInteger(), i);
    }
    wide->Next();
    for (int i = 0; i < 70; ++i) EXPECT_EQ(wide->Fields()[i]->IsNull(), i != 1) << i;
}

TEST(DataSetEditingTest, EventsFireInOrder) {
    auto ds = MakeDataSet({{"ID", ftInteger}});
    std::vector<std::string> trace;
    // Makes a handler that appends its name to trace. The name is captured by value because the
    // parameter n is gone by the time the event fires; trace is captured by reference and must
    // outlive the calls.
    auto rec = [&](const char* n) { return [&trace, n](TDataSet*) { trace.push_back(n); }; };
    ds->BeforeInsert = rec("BeforeInsert");
    ds->AfterInsert = rec("AfterInsert");
    ds->BeforePost = rec("BeforePost");
    ds->AfterPost = rec("AfterPost");
    ds->BeforeScroll = rec("BeforeScroll");
    ds->AfterScroll = rec("AfterScroll");
    ds->OnNewRecord = rec("OnNewRecord");
    ds->OnRecordCountChange = rec("Count");
    ds->BeforeDelete = rec("BeforeDelete");
    ds->AfterDelete = rec("AfterDelete");
    // Appending to an empty set still scrolls, because the cursor moves to the new record. The
    // count change is reported last, after AfterPost.
    ds->AppendRecord({1});
    EXPECT_EQ(trace, Strings({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost",
                              "AfterPost", "Count"}));
    trace.clear();
    // Removes the one remaining record. BeforeScroll and AfterScroll fire although no record is
    // left to move to.
    ds->Delete();
    EXPECT_EQ(trace, Strings({"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll", "Count"}));
    trace.clear();
    ds->Close();
    // The handlers stay attached over Close, so the same trace sees the set being created again.
    ds->CreateDataSet();
    EXPECT_EQ(trace, Strings({"Count", "Count"}));  // close, open (empty: no scroll)
}

// A bookmark identifies a record and not a position. It keeps leading to ID 7 while that record
// moves in the index, another is edited and a third is appended, although the RecNo stored in it
// was taken before the move.
TEST(DataSetBookmarkTest, BookmarksSurviveEditsAndIndexMoves) {
    auto ds = Clients();
    ds->SetIndexFieldNames("NAME");
    ASSERT_TRUE(ds->Locate("ID", 7));  // Eta
    TBookmark b = ds->GetBookmark();
    int recNo = ds->RecNo();
    EXPECT_EQ(b.RecNo, recNo);
    // Edit the bookmarked record so that it moves in the index, and another record.
    ds->Edit();
    // "Aaa" sorts before "Alpha", so posting moves the record to the front of the NAME index.
    ds->FieldByName("NAME")->SetAsString("Aaa");
    ds->Post();
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 7);  // still current after moving
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Locate("ID", 3);
    ds->Edit();
    ds->FieldByName("AMOUNT")->SetAsFloat(1);
    ds->Post();
    ds->AppendRecord({11, "Omega", 1, 1.0});
    ASSERT_TRUE(ds->BookmarkValid(b));
    ds->GotoBookmark(b);
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 7);
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Aaa");

    // Filtered out, deleted, refreshed or closed: no longer valid.
    ds->SetFilter("ID<>7");
    ds->SetFiltered(true);
    EXPECT_FALSE(ds->BookmarkValid(b));
    EXPECT_THROW(ds->GotoBookmark(b), EDatabaseError);
    // Being hidden by a filter is temporary: the same bookmark becomes valid again once the filter
    // is off, unlike after Delete or Refresh.
    ds->SetFiltered(false);
    EXPECT_TRUE(ds->BookmarkValid(b));
    ds->GotoBookmark(b);
    TBookmark other = ds->GetBookmark();
    ds->Delete();
    EXPECT_FALSE(ds->BookmarkValid(other));
    ds->First();
    TBookmark first = ds->GetBookmark();
    // No record is deleted between taking the bookmark and checking it; Refresh by itself ends its
    // validity.
    ds->Refresh();
    EXPECT_FALSE(ds->BookmarkValid(first));
    EXPECT_FALSE(ds->BookmarkValid(TBookmark()));
    auto ds2 = Clients();
    EXPECT_FALSE(ds2->BookmarkValid(first));  // another data set's bookmark
}

// Runs a table of searches, each started from the same record so that a hit and a miss can be told
// apart by the cursor as well as by the result.
TEST(DataSetLocateTest, ExactAndPartialMatches) {
    TFormatSettingsScope russian(TFormatSettings::Russian());
    auto ds = Clients();
    // IDs start at 1, which leaves 0 free to mean a miss. Empty Options ask for an exact,
    // case-sensitive match.
    struct Case {
        const char* Fields;
        Variant Values;
        TLocateOptions Options;
        int FoundId;  // 0: a miss
    };
    // With several fields, the values must match on one and the same record: ID 4 has GRP 1, so
    // (4, 1) is found and (4, 2) is not. The prefix "alphab" is longer than "Alpha", so it skips
    // ID 1 and finds ID 10.
    std::vector<Case> cases = {
        {"ID", 3, {}, 3},
        {"ID", 3.0, {}, 3},                                  // a float against an integer field
        {"ID", "3", {}, 3},                                  // a text that reads as the number
        {"ID", "x", {}, 0},
        {"NAME", "Alpha", {}, 1},                            // exact: not Alphabet
        {"NAME", "alpha", {}, 0},                            // case counts
        {"NAME", "alpha", {loCaseInsensitive}, 1},
        {"NAME", "Alph", {}, 0},
        {"NAME", "Alph", {loPartialKey}, 1},                 // the first that begins with it
        {"NAME", "alph", {loPartialKey}, 0},
        {"NAME", "alphab", {loPartialKey, loCaseInsensitive}, 10},
        {"ID", 1, {loPartialKey}, 1},                        // partial on a number compares texts
        {"ID; GRP;", VarArrayOf({4, 1}), {}, 4},             // blanks and a trailing ";"
        {"ID;GRP", VarArrayOf({4, 2}), {}, 0},
        {"GRP", Variant::Null(), {}, 5},                     // null matches only null
        {"AMOUNT", 30, {}, 3},
        {"NAME", 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fields);
        // No case expects ID 6, so ending on 6 can only mean that the cursor did not move.
        ds->SetRecNo(6);
        bool found = ds->Locate(c.Fields, c.Values, c.Options);
        EXPECT_EQ(found, c.FoundId != 0);
        EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), c.FoundId != 0 ? c.FoundId : 6);  // a miss stays
    }
    EXPECT_THROW(ds->Locate("NOPE", 1), EDatabaseError);
    // Two fields need an array of two values. A single value is an error, not a miss, just like
    // the unknown field name above.
    EXPECT_THROW(ds->Locate("ID;GRP", 1), EDatabaseError);
}

// Searches are repeated around each change, so an answer remembered from an earlier search would
// be wrong: the miss on Omega has to become a hit after the append.
TEST(DataSetLocateTest, HashFollowsAppendsAndEdits) {
    auto ds = Clients();
    EXPECT_FALSE(ds->Locate("NAME", "Omega"));
    ds->AppendRecord({11, "Omega", 1, 1.0});
    EXPECT_TRUE(ds->Locate("NAME", "Omega"));
    ds->Edit();
    ds->FieldByName("NAME")->SetAsString("Omega2");
    ds->Post();
    // A rename affects two keys: the old name must stop matching and the new one must start to.
    EXPECT_FALSE(ds->Locate("NAME", "Omega"));
    EXPECT_TRUE(ds->Locate("NAME", "Omega2"));
    // Duplicates: the first in the current order.
    ds->AppendRecord({12, "Dup", 1, 1.0});
    ds->AppendRecord({13, "Dup", 1, 1.0});
    ASSERT_TRUE(ds->Locate("NAME", "Dup"));
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 12);
}

// One result field gives a plain value, several give an array in the order they are named, and a
// miss gives null. The cursor remains on record 2 throughout.
TEST(DataSetLocateTest, LookupDoesNotMove) {
    auto ds = Clients();
    ds->SetRecNo(2);
    EXPECT_EQ(ds->Lookup("ID", 3, "NAME").AsString(), "Gamma");
    Variant both = ds->Lookup("ID", 4, "NAME;AMOUNT");
    ASSERT_TRUE(both.IsArray());
    EXPECT_EQ(both[0].AsString(), "Delta");
    EXPECT_EQ(both[1].AsDouble(), 40.0);
    EXPECT_TRUE(ds->Lookup("ID", 99, "NAME").IsNull());
    EXPECT_EQ(ds->RecNo(), 2);
}

// The calculated value comes from OnCalcFields, both when the cursor moves and when a search or
// filter reads the field on other records.
TEST(DataSetCalcTest, CalculatedFieldsFollowTheCurrentRecord) {
    TOwned<TClientDataSet> ds(new TClientDataSet(nullptr));
    ds->SetName("DS");
    for (auto [name, type, size] : {std::tuple{"ID", ftInteger, 0}, std::tuple{"NAME", ftString, 10}})
        ds->FieldDefs()->Add(name, type, size);
    // Persistent fields, one of them calculated.
    TOwned<TComponent> owner(new TComponent(nullptr));
    // Fields created before the data set is opened are persistent: CreateDataSet uses them instead
    // of making its own, and they remain after Close.
    for (int i = 0; i < ds->FieldDefs()->Count(); ++i) ds->FieldDefs()->Items(i)->CreateField(owner.get());
    // FULL has no entry in FieldDefs, so it is made directly. It is marked as calculated and
    // attached before CreateDataSet, so that it is there when the set opens.
    TField* full = CreateFieldOfType(owner.get(), ftString, "FULL", 30);
    full->SetFieldKind(fkCalculated);
    full->SetDataSet(ds.get());
    int calls = 0;
    ds->OnCalcFields = [&](TDataSet* d) {
        ++calls;
        // While the handler runs, the set is in a state of its own in which calculated fields may
        // be written and data fields may not.
        EXPECT_EQ(d->State(), dsCalcFields);
        d->FieldByName("FULL")->SetAsString("[" + d->FieldByName("ID")->AsString() + "] " + d->FieldByName("NAME")->AsString());
    };
    ds->CreateDataSet();
    // The third value is meant for FULL and stays empty, because the handler supplies it.
    AddRows(*ds, {{1, "One", Variant()}, {2, "Two", Variant()}, {3, "Three", Variant()}});
    ds->First();
    EXPECT_EQ(full->AsString(), "[1] One");
    ds->Next();
    EXPECT_EQ(full->AsString(), "[2] Two");
    // Checks just that the handler ran. How often a record is recalculated is deliberately left
    // open.
    EXPECT_GT(calls, 0);
    // Filters and Locate read calculated values too.
    EXPECT_TRUE(ds->Locate("FULL", "[3] Three"));
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
    ds->SetFilter("FULL='[1] One'");
    ds->SetFiltered(true);
    EXPECT_EQ(ds->RecordCount(), 1);
    ds->SetFiltered(false);
    // Without a handler a value written to a calculated field is kept.
    ds->OnCalcFields = nullptr;
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(4);
    full->SetAsString("written");
    ds->Post();
    EXPECT_EQ(full->AsString(), "written");
    // Moving away and back shows that the written value is held with the record and not merely in
    // the field object.
    ds->First();
    ds->Last();
    EXPECT_EQ(full->AsString(), "written");
    // Data fields cannot be written while calculating.
    ds->OnCalcFields = [](TDataSet* d) { d->FieldByName("ID")->SetAsInteger(0); };
    // The handler runs as part of the move, so its error comes out of First.
    EXPECT_THROW(ds->First(), EDatabaseError);
    ds->OnCalcFields = nullptr;
    ds->Close();
    EXPECT_EQ(ds->FieldCount(), 3);  // persistent fields stay
}

namespace {

// Counts the notifications that reach a data link, with scrolls and full changes kept apart, so
// that a test can tell which kind was sent.
class TCountingLink : public TDataLink {
public:
    int Changes = 0, Scrolls = 0, Actives = 0;

protected:
    void DataSetChanged() override { ++Changes; }
    void DataSetScrolled(int) override { ++Scrolls; }
    void ActiveChanged() override { ++Actives; }
};

}  // namespace

// Watches two routes at once: the data source with its link, which DisableControls silences, and
// the data set's own AfterScroll, which it does not.
TEST(DataSetControlsTest, DisableControlsSilencesOnlyDataSources) {
    auto ds = Clients();
    TOwned<TDataSource> src(new TDataSource(nullptr));
    src->SetDataSet(ds.get());
    TCountingLink link;
    link.SetDataSource(src.get());
    EXPECT_TRUE(link.Active());
    int dataChanges = 0, scrolls = 0;
    src->OnDataChange = [&](TObject*, TField*) { ++dataChanges; };
    ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
    ds->DisableControls();
    ds->DisableControls();  // nests
    ds->First();
    ds->Next();
    // The first of two matching calls. Controls are still disabled after it, so the checks below
    // expect nothing from either listener.
    ds->EnableControls();
    EXPECT_EQ(dataChanges, 0);
    EXPECT_EQ(link.Scrolls + link.Changes, 0);
    EXPECT_EQ(scrolls, 2);  // AfterScroll still fires
    // The count is balanced now. The two moves made meanwhile arrive as a single DataSetChanged
    // and not as two scrolls, which is why Scrolls is exactly 1 after the next move.
    ds->EnableControls();
    EXPECT_EQ(link.Changes, 1);  // one change when enabled again
    EXPECT_GE(dataChanges, 1);
    ds->Next();
    EXPECT_EQ(link.Scrolls, 1);
    // A freed data set leaves its data source.
    ds.reset();
    // The source and the link outlive the data set, so the source has to drop its pointer when the
    // set is freed.
    EXPECT_EQ(src->DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
}

TEST(DataSetMasterDetailTest, DetailFollowsTheMaster) {
    auto master = MakeDataSet({{"ID", ftInteger}, {"WHO", ftInteger}}, "M");
    // The first and third rows share ID 1 and differ in WHO. Matching on ID alone would show cards
    // a, c and d for both.
    AddRows(*master, {{1, 1}, {2, 1}, {1, 0}});
    auto detail = MakeDataSet({{"ID_CLIENT", ftInteger}, {"WHO", ftInteger}, {"CARD", ftString, 10}}, "D");
    AddRows(*detail, {{1, 1, "a"}, {2, 1, "b"}, {1, 1, "c"}, {1, 0, "d"}});
    TOwned<TDataSource> src(new TDataSource(nullptr));
    src->SetDataSet(master.get());
    // Detail and master fields pair up by position: ID_CLIENT with ID, then WHO with WHO. Blanks
    // after the separator are accepted.
    detail->SetDetailFields("ID_CLIENT; WHO");
    detail->SetMasterFields("ID; WHO");
    detail->SetMasterSource(src.get());
    std::vector<TDataSet*> details;
    master->GetDetailDataSets(details);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0], detail.get());

    master->First();
    EXPECT_EQ(Column(*detail, "CARD"), Strings({"a", "c"}));
    master->DisableControls();  // the detail still follows
    master->Next();
    // Checked while controls are disabled: the detail has already moved on to the cards of (2, 1).
    EXPECT_EQ(Column(*detail, "CARD"), Strings({"b"}));
    master->Next();
    master->EnableControls();
    EXPECT_EQ(Column(*detail, "CARD"), Strings({"d"}));
    EXPECT_EQ(detail->RecordCount(), 1);
    // Without a master source every record shows again.
    src.reset();
    // Freeing the source clears the detail's reference to it and lifts the restriction, so the
    // count goes from 1 back to 4.
    EXPECT_EQ(detail->MasterSource(), nullptr);
    EXPECT_EQ(detail->RecordCount(), 4);
}

TEST(RecordLoaderTest, LoadsFastAndConvertsToTheFieldTypes) {
    // Russian formats are in force, so DT is given as 2024-02-01 but reads back as 01.02.2024. The
    // text "1.25" still converts with a decimal point.
    TFormatSettingsScope russian(TFormatSettings::Russian());
    auto ds = MakeDataSet({{"ID", ftFloat}, {"NAME", ftString, 4}, {"DT", ftDateTime}, {"N", ftInteger}, {"CUR", ftCurrency}});
    int scrolls = 0;
    ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
    {
        // The inner block ends the loader's life before the results are checked.
        TRecordLoader loader(*ds);
        loader.Reserve(3);
        loader.BeginRow();
        loader.SetInteger(0, 10);
        // The field size of 4 counts letters, so the Cyrillic text keeps its first four.
        loader.SetString(1, "Длинное имя");
        loader.SetString(2, "2024-02-01 10:20:30.500");
        loader.SetFloat(3, 2.5);
        loader.SetString(4, "1.25");
        loader.EndRow();
        // A row whose value does not convert is dropped; the load goes on.
        loader.BeginRow();
        loader.SetInteger(0, 11);
        EXPECT_THROW(loader.SetString(3, "abc"), EConvertError);
        // EndRow was not called for row 11. Starting the next row leaves nothing of it behind, as
        // the final ID list 10, 12, 13 shows.
        loader.BeginRow();
        loader.SetInteger(0, 12);
        loader.SetNull(1);
        loader.EndRow();
        loader.AppendRow({13.0, "x", Variant::FromDate(1.0), 3, Variant::Null()});
        EXPECT_THROW(loader.SetNull(99), EDatabaseError);
    }
    // Checked before First, because an ordinary move fires AfterScroll itself.
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(ds->RecordCount(), 3);
    ds->First();
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Длин");
    EXPECT_EQ(ds->FieldByName("DT")->AsString(), "01.02.2024 10:20:30");
    EXPECT_EQ(ds->FieldByName("N")->AsInteger(), 2);
    // Scaled holds the amount times 10000, so 1.25 is 12500.
    EXPECT_EQ(ds->FieldByName("CUR")->AsCurrency().Scaled, 12500);
    EXPECT_EQ(Column(*ds, "ID"), Strings({"10", "12", "13"}));
}

// The set was never created, so it has no records to load into; the constructor itself throws.
TEST(RecordLoaderTest, RefusesAClosedDataSet) {
    TOwned<TClientDataSet> ds(new TClientDataSet(nullptr));
    EXPECT_THROW(TRecordLoader loader(*ds), EDatabaseError);
}
