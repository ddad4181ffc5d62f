/*
 * Covers two helpers for data sets: a label that shows record counts and follows the active data
 * set, and the binding of queries to a store of check marks. TChkStateList gets a function that
 * finds the grid of a data set, takes its hint for the label, and writes one count or a master and
 * detail pair. TRCheckingObject goes through the queries of a component registry and fills in the
 * service and query name macros where both macros and both fields are there.
 */
#include "ComUnits/uChkCount.h"
#include "ComUnits/uRCheckingObject.h"
#include "ComUnits/uScrollComponents.h"

#include "oracle/Ora.h"
#include "vcl/Controls.h"
#include "vcl/DBClient.h"

#include <gtest/gtest.h>

// The test program stands for the service module: its export names the service.
extern "C" __attribute__((visibility("default"))) const char* const* GetServiceList() {
    // The list ends with a null pointer, and it is static so that it stays valid after the return.
    // The tests below expect this entry as ServiceGuid().
    static const char* const list[] = {"4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0", nullptr};
    return list;
}

namespace {

// The IDs run from 1 to Count, which the master and detail test relies on when it links by ID.
TOwned<TClientDataSet> Rows(int Count) {
    TOwned<TClientDataSet> ds(New<TClientDataSet>(nullptr));
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->CreateDataSet();
    for (int i = 1; i <= Count; ++i) ds->AppendRecord({i});
    return ds;
}

class RecordCountLabel : public ::testing::Test {
protected:
    void SetUp() override {
        Label.reset(New<TControl>(nullptr));
        Grid1.reset(New<TControl>(nullptr));
        Grid1->SetHint("Клиенты");
        Grid2.reset(New<TControl>(nullptr));
        Grid2->SetHint("Карты");
    }
    TOwned<TControl> Label, Grid1, Grid2;
};

TEST_F(RecordCountLabel, ShowsTheCountOfTheActiveDataSetAndFollowsIt) {
    auto master = Rows(10);
    std::vector<TDataSet*> hooked;
    TChkStateList list([&](TDataSet* ds) { return ds == master.get() ? Grid1.get() : nullptr; });
    list.SetUpdateHook([&](TDataSet* ds) { hooked.push_back(ds); });
    EXPECT_EQ(list.OneCountText(), " Записей: %d");
    EXPECT_EQ(list.TwoCountText(), " Записей: %d (%d)");
    list.AddDataSet(master.get());
    list.SetLabel(Label.get());
    EXPECT_TRUE(Label->ShowHint());
    list.UpdateState();
    EXPECT_EQ(Label->Caption(), " Записей: 10");
    EXPECT_EQ(Label->Hint(), "Клиенты");
    // No UpdateState follows from here on: deleting a record and closing the data set must reach
    // the label through the data set's own events.
    master->Last();
    master->Delete();
    EXPECT_EQ(Label->Caption(), " Записей: 9");
    master->Close();
    EXPECT_EQ(Label->Caption(), " Записей: 0");
    // At least one call each is expected for the update, the deletion and the closing; moving the
    // cursor may add more.
    EXPECT_GE(hooked.size(), 3u);
}

TEST_F(RecordCountLabel, AMasterAndItsDetailShowTwoCounts) {
    auto master = Rows(10);
    TOwned<TClientDataSet> detail(New<TClientDataSet>(nullptr));
    detail->FieldDefs()->Add("MASTER_ID", ftInteger);
    detail->FieldDefs()->Add("N", ftInteger);
    detail->CreateDataSet();
    // Three rows belong to master 1 and one to master 2, so the second count tells which master
    // record is current.
    for (int i = 1; i <= 3; ++i) detail->AppendRecord({1, i});
    detail->AppendRecord({2, 1});
    TOwned<TDataSource> src(New<TDataSource>(nullptr));
    src->SetDataSet(master.get());
    detail->SetMasterSource(src.get());
    detail->SetMasterFields("ID");
    detail->SetDetailFields("MASTER_ID");
    // Appending left the master on its last record, so it is moved to ID 1, which has three
    // details.
    master->First();

    TChkStateList list([&](TDataSet* ds) { return ds == master.get() ? Grid1.get() : nullptr; });
    list.AddDataSet(master.get());
    list.AddDataSet(detail.get());
    list.SetLabel(Label.get());
    list.Activate(detail.get());
    EXPECT_EQ(Label->Caption(), " Записей: 10 (3)");
    // The grid function knows the master alone, so the detail's part of the hint is an empty name
    // in quotes.
    EXPECT_EQ(Label->Hint(), "Клиенты ('')");
    master->Next();
    EXPECT_EQ(Label->Caption(), " Записей: 10 (1)");
}

TEST_F(RecordCountLabel, WithoutAGridTheLabelStaysAndFreedDataSetsAreForgotten) {
    auto ds = Rows(2);
    TChkStateList list([](TDataSet*) { return nullptr; });
    // No label has been set at this point, and the list insists on one before it can update.
    EXPECT_THROW(list.UpdateState(), EAssertionFailed);
    EXPECT_THROW(list.SetLabel(nullptr), EAssertionFailed);
    list.AddDataSet(ds.get());
    list.SetLabel(Label.get());
    Label->SetCaption("as before");
    list.UpdateState();
    EXPECT_EQ(Label->Caption(), "as before");
    // The list outlives the data set here, so it has to drop its pointer when the data set is
    // freed.
    ds.reset();
    EXPECT_EQ(list.ActiveDataSet(), nullptr);
}

TEST(ChkState, GivesTheHandlersBackWhenItGoes) {
    auto ds = Rows(1);
    int before = 0;
    // This handler is set before the TChkState is made, which must call it along with its own. The
    // first append therefore raises both counters; after the state is gone the second append
    // raises before to 2 and leaves changes at 0.
    ds->OnRecordCountChange = [&](TDataSet*) { ++before; };
    int changes = 0;
    {
        TOwned<TChkState> s(New<TChkState>(ds.get(), [&](TChkState*) { ++changes; }));
        ds->AppendRecord({2});
        EXPECT_EQ(before, 1);
        EXPECT_EQ(changes, 1);
    }
    changes = 0;
    ds->AppendRecord({3});
    EXPECT_EQ(before, 2);
    EXPECT_EQ(changes, 0);
    EXPECT_THROW(New<TChkState>(ds.get(), nullptr), EAssertionFailed);
}

// --- server-side mark binding ---

class RCheckingObject : public ::testing::Test {
protected:
    TOraQuery* AddQuery(const char* Name, const char* Sql, std::initializer_list<const char*> Fields) {
        TOraQuery* q = New<TOraQuery>(Owner.get());
        q->SetName(Name);
        q->SQL()->SetText(Sql);
        for (const char* f : Fields) {
            // The fields are attached by hand, so they can be found by name without opening the
            // query. The query owns them and Owner owns the query, so freeing Owner frees the lot.
            TStringField* fld = New<TStringField>(q);
            fld->SetFieldName(f);
            fld->SetDataSet(q);
        }
        return q;
    }
    TOwned<TComponent> Owner{New<TComponent>(nullptr)};
};

TEST_F(RCheckingObject, BindsOnlyTheQueriesThatReadTheStore) {
    const char* sql = "SELECT * FROM t WHERE g = &GUID_SERVICE AND q = &NAME_QUERY";
    TOraQuery* both = AddQuery("Q_Clients", sql, {"RCHECK", "ROWID_QUERY"});
    TOraQuery* noRowId = AddQuery("Q_NoRowId", sql, {"RCHECK"});
    TOraQuery* noMacros = AddQuery("Q_NoMacros", "SELECT 1", {"RCHECK", "ROWID_QUERY"});
    TScrollComponentList registry(Owner.get());
    TRCheckingObject marks(nullptr, "KV", &registry);
    EXPECT_EQ(marks.ServiceGuid(), "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0");
    EXPECT_EQ(marks.CheckFieldName(), "RCHECK");
    // This query is created after the registry and the marks object, and BindQueries still has to
    // find it.
    TOraQuery* later = AddQuery("Q_Later", sql, {"RCHECK", "ROWID_QUERY"});
    marks.BindQueries();
    EXPECT_EQ(both->MacroByName("GUID_SERVICE")->AsString(), "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0");
    EXPECT_EQ(both->MacroByName("NAME_QUERY")->AsString(), "Q_Clients");
    EXPECT_EQ(later->MacroByName("NAME_QUERY")->AsString(), "Q_Later");
    // The macro exists in this query's text but stays empty, because the ROWID_QUERY field is
    // missing.
    EXPECT_EQ(noRowId->MacroByName("GUID_SERVICE")->Value(), "");
    // Both fields are present but the text has no macros, and binding must not create them.
    EXPECT_EQ(noMacros->MacroCount(), 0);
}

TEST_F(RCheckingObject, NeedsTheRegistry) {
    try {
        TRCheckingObject marks(nullptr, "KV", nullptr);
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(std::string(e.Message()),
                  "constructor TRCheckingObject.Create: AScrollList: TScrollComponentList = nil");
    }
}

}  // namespace
