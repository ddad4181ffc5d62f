// Check fields, data-set filters, the server selection store and the small containers of uComFunctions.
#include "ComUnits/uComFunctions.h"

#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "rtl/DateUtils.h"
#include "vcl/DBClient.h"
#include "win/MessageSink.h"
#include "win/Program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds records with ID 1 to 3, an empty mark and A = 1, 0, 1, and leaves the first one current.
// Only a string mark needs a size. The field is named in lower case while callers also ask for
// "RCHECK", so lookups have to ignore case.
TOwned<TClientDataSet> MarkSet(TFieldType type) {
    TOwned<TClientDataSet> ds(New<TClientDataSet>(nullptr));
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->FieldDefs()->Add("rcheck", type, type == ftString ? 1 : 0);
    ds->FieldDefs()->Add("A", ftInteger);
    ds->CreateDataSet();
    for (int i = 1; i <= 3; ++i) ds->AppendRecord({i, Variant::Null(), i % 2});
    ds->First();
    return ds;
}

// A scratch host folder whose Settings.ini says whether marks are stored on the server.
class HostFolder {
public:
    explicit HostFolder(bool storeSelect) {
        // mkdtemp writes the generated name into the template, so the template needs a buffer of
        // its own that can be changed.
        std::string tmpl = (fs::temp_directory_path() / "quillon-marks-XXXXXX").string();
        Dir = ::mkdtemp(tmpl.data());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(Dir / "Settings.ini") << "[COM_SETTINGS]\nStoreSelect=" << (storeSelect ? 1 : 0) << "\n";
        FSaved = HostProgramFolder();
        SetHostProgramFolder(Dir.string());
    }
    ~HostFolder() {
        SetHostProgramFolder(FSaved);
        // With an error code argument remove_all reports a failed removal without throwing
        // filesystem_error, which must not leave a destructor.
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    fs::path Dir;

private:
    std::string FSaved;
};

}  // namespace

TEST(CheckFields, FilterTextByFieldType) {
    // The field name is upper-cased; text is compared with '+', numbers and booleans with 1. A
    // date field has no marked value and gives an empty filter.
    struct Case {
        TFieldType Type;
        const char* Name;
        const char* Expected;
    } cases[] = {{ftString, "rcheck", "RCHECK='+'"}, {ftInteger, "Mark", "MARK=1"}, {ftFloat, "f", "F=1"},
                 {ftBoolean, "b", "B=1"},            {ftDate, "d", ""}};
    for (const Case& c : cases) {
        TOwned<TClientDataSet> ds(New<TClientDataSet>(nullptr));
        ds->FieldDefs()->Add(c.Name, c.Type, c.Type == ftString ? 1 : 0);
        ds->CreateDataSet();
        EXPECT_EQ(GetCheckedFilter(ds->Fields()[0]), c.Expected) << c.Name;
    }
    EXPECT_THROW(GetCheckedFilter(nullptr), EAssertionFailed);
}

TEST(CheckFields, AndFilter) {
    // A filter of blanks counts as none. Otherwise both sides get brackets, so an OR inside either
    // one could not change the meaning of the whole, and the old text is not trimmed.
    EXPECT_EQ(AndFilter("  ", "X=2"), "X=2");
    EXPECT_EQ(AndFilter("A=1", "X=2"), "(A=1) AND (X=2)");
    EXPECT_EQ(AndFilter(" A=1", "X=2"), "( A=1) AND (X=2)");
}

TEST(CheckFields, MarksEveryTypeAndWritesOnlyOnChange) {
    HostFolder host(false);
    struct Case {
        TFieldType Type;
        Variant Marked, Unmarked;
    } cases[] = {{ftString, "+", "-"}, {ftInteger, 1, 0}, {ftFloat, 1.0, 0.0}, {ftBoolean, true, false}};
    for (const Case& c : cases) {
        auto ds = MarkSet(c.Type);
        TField* f = ds->FieldByName("RCHECK");
        int changes = 0;
        f->OnChange = [&](TField*) { ++changes; };
        EXPECT_FALSE(GetCheckFldValue(f));
        SetCheckFldValue(f, true);
        EXPECT_TRUE(GetCheckFldValue(f));
        EXPECT_TRUE(f->Value() == c.Marked);
        // Called in browse mode, the function opens and posts the edit itself, so the set is back
        // in browse.
        EXPECT_EQ(ds->State(), dsBrowse);
        SetCheckFldValue(f, true);  // already marked: nothing written
        EXPECT_EQ(changes, 1);
        SetCheckFldValue(f, false);
        EXPECT_TRUE(f->Value() == c.Unmarked);
        EXPECT_EQ(changes, 2);
        // In edit mode only the value is set; posting is the caller's.
        ds->Edit();
        SetCheckFldValue(f, true);
        EXPECT_EQ(ds->State(), dsEdit);
        ds->Post();
        EXPECT_TRUE(GetCheckFldValue(f));
    }
    auto ds = MarkSet(ftDate);
    EXPECT_FALSE(GetCheckFldValue(ds->FieldByName("rcheck")));
}

TEST(Filtrates, RcheckConditionIsAddedAndTheFilterRestoredAsFound) {
    auto ds = MarkSet(ftString);
    ds->SetFilter("a=1");
    // A=1 passes records 1 and 3. Only record 1 is marked, so the combined filter leaves one
    // record and Restore brings back two.
    ds->SetFiltered(true);
    ds->First();
    SetCheckFldValue(ds->FieldByName("rcheck"), true);  // record 1 (A=1)
    {
        TRcheckFiltrate f(ds.get(), ds->FieldByName("rcheck"));
        f.Apply();
        EXPECT_EQ(ds->Filter(), "(a=1) AND (RCHECK='+')");
        EXPECT_EQ(ds->RecordCount(), 1);
        f.Restore();
        EXPECT_EQ(ds->Filter(), "a=1");
        EXPECT_TRUE(ds->Filtered());
        EXPECT_EQ(ds->RecordCount(), 2);
    }
    // With no filter at the start, Restore must also switch filtering off again, which shows all
    // three records.
    ds->SetFiltered(false);
    ds->SetFilter("");
    {
        TRcheckFiltrate f(ds.get(), ds->FieldByName("rcheck"));
        f.Apply();
        EXPECT_EQ(ds->Filter(), "RCHECK='+'");
        EXPECT_TRUE(ds->Filtered());
        f.Restore();
        EXPECT_FALSE(ds->Filtered());
        EXPECT_EQ(ds->RecordCount(), 3);
    }
    // The field has to belong to the filtered data set; one from another set of the same layout is
    // refused.
    auto other = MarkSet(ftString);
    EXPECT_THROW(TRcheckFiltrate(ds.get(), other->FieldByName("rcheck")), EAssertionFailed);
    EXPECT_THROW(TRcheckFiltrate(ds.get(), nullptr), EAssertionFailed);
    EXPECT_THROW(TDSFiltrate(nullptr), EAssertionFailed);
}

TEST(Containers, AccessListAndSortedStrings) {
    TAccessList list;
    std::vector<bool> got;
    // Twelve items make 0 to 11 the valid indexes, so 12 is the first one refused.
    for (int i = 0; i < 12; ++i) list.Add([&got](bool v) { got.push_back(v); });
    EXPECT_EQ(list.Count(), 12);
    list.GetItems(11)(true);
    EXPECT_EQ(got, std::vector<bool>{true});
    try {
        list.GetItems(12);
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_STREQ(e.what(), "uComFunctions;TAccessList.GetItems: Incorrect index: i = 12");
    }
    // The list sorts "a" before "b" and drops the second "b" and the empty text.
    TSDF s("b");
    s.Add("a");
    s.Add("b");
    s.Add("");
    EXPECT_EQ(s.CommaText(), "a,b");
}

TEST(Bookmarks, GotoBookmarkExReturnsToTheRecord) {
    auto ds = MarkSet(ftString);
    ds->SetRecNo(2);
    TBookmark b = ds->GetBookmark();
    ds->First();
    GotoBookmarkEx(ds.get(), b);
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
    GotoBookmarkEx(ds.get(), TBookmark());  // nil bookmark: nothing
    EXPECT_EQ(ds->RecNo(), 2);
    // Deleting record 2 invalidates its bookmark, so the call below leaves the cursor on the first
    // record.
    ds->Delete();
    ds->First();
    GotoBookmarkEx(ds.get(), b);  // no longer valid: nothing
    EXPECT_EQ(ds->RecNo(), 1);
}

// ---------------------------------------------------------------- on the demo database

class SelectionStore : public ::testing::Test {
protected:
    // The database is built once; SetUp then gives each test a fresh copy, so marks stored by one
    // test cannot show up in the counts of another.
    static void SetUpTestSuite() {
        std::string tmpl = (fs::temp_directory_path() / "quillon-store-XXXXXX").string();
        Dir = ::mkdtemp(tmpl.data());
        BuildDemoDatabase((Dir / "demo.db").string());
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    void SetUp() override {
        fs::copy_file(Dir / "demo.db", Dir / "t.db", fs::copy_options::overwrite_existing);
        Session.reset(New<TOraSession>(nullptr));
        Session->SetUsername("DEMO");
        Session->OpenDatabase((Dir / "t.db").string(), "KV");
    }
    // The query name and the GUID must match those in StoredMarks, which counts by both. The macro
    // in the WHERE clause is set to a non-null text, so it filters out no row and only makes the
    // query carry the GUID.
    TOwned<TOraQuery> StoreQuery(const char* shema) {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetName("Q_Clients");
        q->SetSession(Session.get());
        q->SQL()->SetText("SELECT CAST(ID AS TEXT) AS ROWID_QUERY, '-' AS RCHECK FROM &Shema.V_SERVICE "
                          "WHERE &GUID_SERVICE IS NOT NULL ORDER BY ID");
        q->MacroByName("Shema")->SetValue(shema);
        q->MacroByName("GUID_SERVICE")->SetAsString("4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0");
        q->Open();
        return q;
    }
    // Reads the table behind the store through a separate query on the same session, so it sees
    // what the mark functions wrote.
    int StoredMarks() {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session.get());
        q->SQL()->SetText("SELECT count(*) AS N FROM x$order_lines_report "
                          "WHERE guid_service = '4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0' AND name_query = 'Q_Clients'");
        q->Open();
        return q->FieldByName("N")->AsInteger();
    }
    static inline fs::path Dir;
    TOwned<TOraSession> Session;
};

TEST_F(SelectionStore, MarksAreMirroredOnlyWhenTheyChange) {
    HostFolder host(true);
    auto q = StoreQuery("KV");
    ASSERT_TRUE(IsMarkStoreQuery(q.get()));
    TField* f = q->FieldByName("RCHECK");
    SetCheckFldValue(f, true);
    EXPECT_EQ(StoredMarks(), 1);
    SetCheckFldValue(f, true);
    EXPECT_EQ(StoredMarks(), 1);
    q->Next();
    SetCheckFldValue(f, true);
    EXPECT_EQ(StoredMarks(), 2);
    SetCheckFldValue(f, false);
    EXPECT_EQ(StoredMarks(), 1);
}

TEST_F(SelectionStore, NothingIsStoredWithoutTheSettingOrForOtherDataSets) {
    HostFolder host(false);
    auto q = StoreQuery("KV");
    SetCheckFldValue(q->FieldByName("RCHECK"), true);
    EXPECT_EQ(StoredMarks(), 0);
    auto ds = MarkSet(ftString);
    EXPECT_FALSE(IsMarkStoreQuery(ds.get()));
    Set_ORDER_LINES_REPORT(ds.get(), true);  // not a store query: nothing happens
}

TEST_F(SelectionStore, AFailedStoreIsShownAndTheMarkKept) {
    HostFolder host(true);
    auto q = StoreQuery("KV");
    // Changed after Open, so the fetched rows stay usable while the store call runs into the
    // unknown schema.
    q->MacroByName("Shema")->SetValue("NOSUCH");  // the package cannot be found
    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    SetCheckFldValue(q->FieldByName("RCHECK"), true);
    EXPECT_TRUE(GetCheckFldValue(q->FieldByName("RCHECK")));
    ASSERT_EQ(sink.Boxes.size(), 1u);
    EXPECT_EQ(sink.Boxes[0].Caption, "Error");
    EXPECT_EQ(sink.Boxes[0].Text.rfind("uComFunctions.Set_ORDER_LINES_REPORT: Error execution "
                                        "TEMP_SELECT_PACK.INS_ORDER_LINES_REPORT:\r\n", 0), 0u);
    EXPECT_NE(sink.Boxes[0].Text.find("\r\n\"Settings.ini\": [COM_SETTINGS] StoreSelect=1"), std::string::npos);
}

TEST_F(SelectionStore, SysDateReadsTheDefaultSessionUntilItIsFreed) {
    SetDefaultSession(Session.get());
    TDateTime d = GetSysDate();
    // TDateTime counts days, so the two clocks may differ by up to a day, which absorbs a time
    // zone offset.
    EXPECT_LT(std::fabs(d - Now()), 1.0);
    // Freeing the session must clear the default pointer; otherwise GetSysDate would run on a
    // destroyed object instead of raising.
    Session.reset();
    EXPECT_EQ(DefaultSession(), nullptr);
    EXPECT_THROW(GetSysDate(), EDatabaseError);
}
