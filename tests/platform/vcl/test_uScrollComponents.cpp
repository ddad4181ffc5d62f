/*
 * Checks a registry that sorts a form's components into entries by class and runs handlers over
 * them. The fixture builds a form with two queries, two procedures and a data source; a test then
 * puts a TScrollComponentList over it and creates entries with new, passing the list, and never
 * deletes them itself. Handlers are registered per class and run by RunAll. Components added later
 * show up after Refresh, while freed ones drop out at once.
 */
#include "ComUnits/uScrollComponents.h"

#include "vcl/DB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stand-ins for the Oracle data set family: a common base, queries and stored procedures.
class TTestOraDataSet : public TDataSet {
    VCL_CLASS(TTestOraDataSet)
    using TDataSet::TDataSet;
};
// Sibling of TTestProc: neither derives from the other, so an entry for one class must not take
// components of the other, while an entry for the common base takes both.
class TTestQuery : public TTestOraDataSet {
    VCL_CLASS(TTestQuery)
    using TTestOraDataSet::TTestOraDataSet;
};
class TTestProc : public TTestOraDataSet {
    VCL_CLASS(TTestProc)
    using TTestOraDataSet::TTestOraDataSet;
};

// Logs which method ran on which component, as in A:Q1. Two instances let a test tell the same
// method on different objects apart.
struct THandlers {
    std::vector<std::string> Seen;
    void A(TComponent* c) { Seen.push_back("A:" + c->Name()); }
    void B(TComponent* c) { Seen.push_back("B:" + c->Name()); }
};

class ScrollComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(new TComponent(nullptr));
        // Queries and procedures alternate, so a list grouped by class cannot be mistaken for one
        // in creation order.
        for (auto [name, proc] : {std::pair{"Q1", false}, std::pair{"P1", true}, std::pair{"Q2", false}, std::pair{"P2", true}}) {
            TComponent* c = proc ? static_cast<TComponent*>(new TTestProc(Form.get())) : new TTestQuery(Form.get());
            c->SetName(name);
        }
        (new TDataSource(Form.get()))->SetName("Src");
    }
    static std::vector<std::string> Names(const TScrollComponent* e) {
        std::vector<std::string> out;
        for (int i = 0; i < e->Count(); ++i) out.push_back(e->GetItem(i)->Name());
        return out;
    }
    // Member of the fixture, so it outlives a registry declared as a local in a test body, unless
    // the test resets it first.
    TOwned<TComponent> Form;
};

}  // namespace

VCL_IMPLEMENT_CLASS(TTestOraDataSet, TDataSet)
VCL_IMPLEMENT_CLASS(TTestQuery, TTestOraDataSet)
VCL_IMPLEMENT_CLASS(TTestProc, TTestOraDataSet)

TEST_F(ScrollComponentsTest, EntriesListComponentsOfTheirClassByClassGroup) {
    TScrollComponentList list(Form.get());
    auto* all = new TScrollComponent(&list, TTestOraDataSet::StaticClass());
    auto* queries = new TScrollComponent(&list, TTestQuery::StaticClass());
    // Class groups in the order of their keys, then registration order within a group.
    bool queriesFirst = std::to_string(TTestQuery::StaticClass()->Id) < std::to_string(TTestProc::StaticClass()->Id);
    // Group keys are compared as text, so the class with the smaller number need not come first:
    // ids 9 and 10 would put 10 ahead. The expected order is worked out from the actual ids for
    // that reason.
    std::vector<std::string> expected = queriesFirst ? std::vector<std::string>{"Q1", "Q2", "P1", "P2"}
                                                     : std::vector<std::string>{"P1", "P2", "Q1", "Q2"};
    EXPECT_EQ(Names(all), expected);
    EXPECT_EQ(Names(queries), (std::vector<std::string>{"Q1", "Q2"}));  // no stored procedures
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindScrollComponent(TTestQuery::StaticClass()), queries);
    EXPECT_EQ(list.FindScrollComponent(TDataSource::StaticClass()), nullptr);
    EXPECT_THROW(queries->GetItem(2), EListError);
}

TEST_F(ScrollComponentsTest, AssertionsOfTheEntries) {
    TScrollComponentList list(Form.get());
    new TScrollComponent(&list, TTestQuery::StaticClass());
    try {
        new TScrollComponent(&list, TTestQuery::StaticClass());
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "TScrollComponent.Create: components of Class \"TTestQuery\" Is already added");
    }
    try {
        new TScrollComponent(nullptr, TTestQuery::StaticClass());
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "TScrollComponent.Create: AScrollList = nil");
    }
    try {
        list.FindScrollComponent(TTestQuery::StaticClass())->AddComponent(Form->FindComponent("P1"));
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "TScrollComponent.AddComponent: \"TTestProc\" class is not inherited \"TTestQuery\" class");
    }
}

TEST_F(ScrollComponentsTest, HandlersOncePerMethodRunInOrder) {
    TScrollComponentList list(Form.get());
    THandlers h, other;
    std::vector<std::string> around;
    list.OnBeforeRun = [&](TObject* s) { around.push_back(s == &list ? "before" : "?"); };
    list.OnAfterRun = [&](TObject*) { around.push_back("after"); };
    list.RegisterHandler(TTestQuery::StaticClass(), MakeMethod(&h, &THandlers::A));
    list.RegisterHandler(TTestQuery::StaticClass(), MakeMethod(&h, &THandlers::B));
    list.RegisterHandler(TTestQuery::StaticClass(), MakeMethod(&h, &THandlers::A));  // kept once
    list.RegisterHandler(TTestQuery::StaticClass(), MakeMethod(&other, &THandlers::A));  // another object's handler
    // Components form the outer loop and handlers the inner one, in registration order, so Q1 gets
    // A and B before Q2 gets A. The before and after events fire once per run, not once per
    // component.
    list.RunAll();
    EXPECT_EQ(around, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(h.Seen, (std::vector<std::string>{"A:Q1", "B:Q1", "A:Q2", "B:Q2"}));
    EXPECT_EQ(other.Seen, (std::vector<std::string>{"A:Q1", "A:Q2"}));
    h.Seen.clear();
    // A freshly built method value matches the registered one because object and method are the
    // same.
    list.UnregisterHandler(TTestQuery::StaticClass(), MakeMethod(&h, &THandlers::A));
    list.RunAll();
    EXPECT_EQ(h.Seen, (std::vector<std::string>{"B:Q1", "B:Q2"}));
    h.Seen.clear();
    // A on this object is no longer registered, so RunHandler passes the entry's components to a
    // handler given just for this call.
    list.FindScrollComponent(TTestQuery::StaticClass())->RunHandler(MakeMethod(&h, &THandlers::A));
    EXPECT_EQ(h.Seen, (std::vector<std::string>{"A:Q1", "A:Q2"}));
    list.FindScrollComponent(TTestQuery::StaticClass())->RunHandler(TOnComponentsScrollEvent());  // no code: skipped
}

TEST_F(ScrollComponentsTest, RunTimeComponentsAppearAfterRefresh) {
    TScrollComponentList list(Form.get());
    auto* queries = new TScrollComponent(&list, TTestQuery::StaticClass());
    (new TTestQuery(Form.get()))->SetName("Q3");
    // Still Q1 and Q2: a new component is not seen until Refresh.
    EXPECT_EQ(queries->Count(), 2);
    list.Refresh();
    EXPECT_EQ(Names(queries), (std::vector<std::string>{"Q1", "Q2", "Q3"}));
    list.AddOwner(Form.get());  // a second time: nothing new
    list.Refresh();
    EXPECT_EQ(queries->Count(), 3);
    // A component freed and another added keep the count, and the new one is still found.
    Form->FindComponent("Q1")->Free();
    (new TTestQuery(Form.get()))->SetName("Q4");
    list.Refresh();
    EXPECT_EQ(Names(queries), (std::vector<std::string>{"Q2", "Q3", "Q4"}));
}

TEST_F(ScrollComponentsTest, FreedComponentsLeaveEveryEntryAndGroup) {
    TScrollComponentList list(Form.get());
    auto* all = new TScrollComponent(&list, TTestOraDataSet::StaticClass());
    auto* queries = new TScrollComponent(&list, TTestQuery::StaticClass());
    THandlers h;
    list.RegisterHandler(TTestQuery::StaticClass(), MakeMethod(&h, &THandlers::A));
    Form->FindComponent("Q1")->Free();
    // No Refresh in between: freeing a component takes it out of both entries at once, from 4 to 3
    // here and from 2 to 1 below.
    EXPECT_EQ(all->Count(), 3);
    EXPECT_EQ(queries->Count(), 1);
    list.Refresh();  // a rebuild from the class groups must not bring it back
    EXPECT_EQ(Names(queries), (std::vector<std::string>{"Q2"}));
    list.RunAll();
    EXPECT_EQ(h.Seen, (std::vector<std::string>{"A:Q2"}));
    // An entry created after the free does not list it either.
    auto* procs = new TScrollComponent(&list, TTestProc::StaticClass());
    EXPECT_EQ(procs->Count(), 2);
}

TEST_F(ScrollComponentsTest, RegistryMayGoBeforeOrAfterTheForm) {
    {
        TScrollComponentList list(Form.get());
        new TScrollComponent(&list, TTestQuery::StaticClass());
        EXPECT_EQ(Form->FindComponent("Q1")->ComponentCount(), 1);  // the watcher
    }
    EXPECT_EQ(Form->FindComponent("Q1")->ComponentCount(), 0);  // watchers leave with the registry
    // On the heap so the registry can be destroyed after the form, the reverse of the block above.
    auto* list = new TScrollComponentList(Form.get());
    auto* queries = new TScrollComponent(list, TTestQuery::StaticClass());
    Form.reset();  // the form and its components go first
    // The entry outlives its components, so it must have dropped them as they were freed instead
    // of keeping dangling pointers.
    EXPECT_EQ(queries->Count(), 0);
    list->Refresh();  // the freed owner is forgotten
    delete list;
}

TEST_F(ScrollComponentsTest, AHandlerMayFreeAListedComponent) {
    TScrollComponentList list(Form.get());
    new TScrollComponent(&list, TTestQuery::StaticClass());
    std::vector<std::string> seen;
    struct TKiller {
        TComponent* Form;
        std::vector<std::string>* Seen;
        void Run(TComponent* c) {
            Seen->push_back(c->Name());
            // Frees the next component in the list while the run is still going; the loop has to
            // notice that Q2 is gone, so only Q1 is logged.
            if (c->Name() == "Q1") Form->FindComponent("Q2")->Free();
        }
    } killer{Form.get(), &seen};
    list.RegisterHandler(TTestQuery::StaticClass(), MakeMethod(&killer, &TKiller::Run));
    list.RunAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"Q1"}));
}
