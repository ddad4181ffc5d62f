/*
 * Checks the component model: ownership, naming, notifications about freed components, the class
 * registry, and the steps of building and destroying a data module, along with collections, sets
 * and method pointers. The small classes declared here write their destruction and construction
 * steps through gTrace, which the ComponentTest fixture points at its own Trace while a test runs.
 * A test then compares the whole trace, so both the steps and their order count. Traces are
 * cleared just before the action of interest when earlier steps would get in the way.
 */
#include "vcl/Classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Null outside a running ComponentTest; the classes below test it before they write, so they can
// also be destroyed with no trace set.
std::vector<std::string>* gTrace = nullptr;

// Reports its own destruction. The name can still be read there because the TComponent part is
// destroyed after this destructor body.
class TTraced : public TComponent {
    VCL_CLASS(TTraced)
    explicit TTraced(TComponent* AOwner) : TComponent(AOwner) {}
    ~TTraced() override {
        if (gTrace) gTrace->push_back("free " + Name());
    }
};

class TTracedChild : public TTraced {
    VCL_CLASS(TTracedChild)
    using TTraced::TTraced;
};

// Remembers the components it was told are being removed. The pointers may refer to freed objects,
// so tests compare them as addresses and do not follow them.
class TListener : public TComponent {
    VCL_CLASS(TListener)
    explicit TListener(TComponent* AOwner) : TComponent(AOwner) {}
    void Notification(TComponent* AComponent, TOperation Operation) override {
        // The inherited handling runs first, so the base class can drop its own links to the
        // component before it is recorded.
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove) Removed.push_back(AComponent);
    }
    std::vector<TComponent*> Removed;
};

// Writes the steps of a data module's life. With FailInConstruct set it throws after writing
// "construct" and before the inherited Construct, so the base construction is skipped.
class TTraceModule : public TDataModule {
    VCL_CLASS(TTraceModule)
    explicit TTraceModule(TComponent* AOwner) : TDataModule(AOwner) {}
    ~TTraceModule() override {
        if (gTrace) gTrace->push_back("destructor");
    }
    void Construct() override {
        if (gTrace) gTrace->push_back("construct");
        if (FailInConstruct) throw Exception("boom");
        TDataModule::Construct();
    }
    // Shared by all instances and tests, so a test that sets it has to set it back.
    static inline bool FailInConstruct = false;
};

}  // namespace

// The third argument gives TTraced and TTracedChild a factory. TListener goes without one, which
// the registry test relies on when it expects CreateComponent to fail.
VCL_IMPLEMENT_CLASS(TTraced, TComponent, TClassBuilder<TTraced>(m).Component();)
VCL_IMPLEMENT_CLASS(TTracedChild, TTraced, TClassBuilder<TTracedChild>(m).Component();)
VCL_IMPLEMENT_CLASS(TListener, TComponent)
VCL_IMPLEMENT_CLASS(TTraceModule, TDataModule)

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &Trace; }
    // Trace dies with the fixture, so the global must let go of it here.
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> Trace;
};

TEST_F(ComponentTest, OwnerKeepsCreationOrderFindsWithoutCaseAndFreesInReverse) {
    auto* owner = new TComponent(nullptr);
    for (const char* n : {"Alpha", "Beta", "Gamma"}) (new TTraced(owner))->SetName(n);
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0)->Name(), "Alpha");
    EXPECT_EQ(owner->Components(2)->ComponentIndex(), 2);
    EXPECT_EQ(owner->FindComponent("bEtA"), owner->Components(1));
    EXPECT_EQ(owner->FindComponent("Delta"), nullptr);
    EXPECT_THROW(owner->Components(3), EListError);

    owner->Components(1)->Free();  // a freed component leaves its owner's list
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->FindComponent("Beta"), nullptr);
    // Drops the "free Beta" entry written by the single Free above.
    Trace.clear();
    owner->Free();
    EXPECT_EQ(Trace, (std::vector<std::string>{"free Gamma", "free Alpha"}));
}

TEST_F(ComponentTest, NamesAreValidatedAndUniquePerOwner) {
    TOwned<TComponent> owner(new TComponent(nullptr));
    auto* a = new TTraced(owner.get());
    a->SetName("Query1");
    auto* b = new TTraced(owner.get());
    // Names are compared without case, and must not start with a digit or contain a blank. An
    // empty name is allowed.
    EXPECT_THROW(b->SetName("QUERY1"), EComponentError);
    EXPECT_THROW(b->SetName("1abc"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    EXPECT_NO_THROW(b->SetName(""));
    EXPECT_NO_THROW(a->SetName("query1"));  // its own name in another case
    b->SetName("Query2");
    EXPECT_EQ(b->Name(), "Query2");
    // Moving a component to an owner that already has its name is refused.
    TOwned<TComponent> other(new TComponent(nullptr));
    (new TTraced(other.get()))->SetName("Query2");
    // The refusal must come before any change of owner, so b still belongs to the first one.
    EXPECT_THROW(other->InsertComponent(b), EComponentError);
    EXPECT_EQ(b->Owner(), owner.get());
}

TEST_F(ComponentTest, FreeNotificationClearsReferencesBothWays) {
    TOwned<TListener> listener(new TListener(nullptr));
    // Neither object has an owner, so the FreeNotification call is the only link between them.
    auto* watched = new TTraced(nullptr);
    watched->FreeNotification(listener.get());
    watched->Free();
    ASSERT_EQ(listener->Removed.size(), 1u);
    EXPECT_EQ(listener->Removed[0], watched);

    // Removing the notification stops it.
    auto* second = new TTraced(nullptr);
    second->FreeNotification(listener.get());
    second->RemoveFreeNotification(listener.get());
    second->Free();
    EXPECT_EQ(listener->Removed.size(), 1u);

    // A freed listener is forgotten by the component it watched.
    auto* l2 = new TListener(nullptr);
    TOwned<TTraced> third(new TTraced(nullptr));
    third->FreeNotification(l2);
    l2->Free();
    third.reset();  // must not reach the freed listener
    SUCCEED();
}

TEST_F(ComponentTest, SiblingsHearAboutAFreedComponent) {
    TOwned<TComponent> owner(new TComponent(nullptr));
    auto* listener = new TListener(owner.get());
    auto* other = new TTraced(owner.get());
    // No FreeNotification was asked for here; sharing an owner is enough to be told.
    other->Free();
    ASSERT_EQ(listener->Removed.size(), 1u);
    EXPECT_EQ(listener->Removed[0], other);
}

TEST_F(ComponentTest, ClassIdentityAndRegistry) {
    TOwned<TTracedChild> c(new TTracedChild(nullptr));
    EXPECT_EQ(c->ClassName(), "TTracedChild");
    EXPECT_EQ(c->ClassType()->Name, "TTracedChild");
    EXPECT_EQ(c->ClassType()->Parent, TTraced::StaticClass());
    EXPECT_TRUE(c->InheritsFrom(TTraced::StaticClass()));
    EXPECT_TRUE(c->InheritsFrom<TComponent>());
    EXPECT_FALSE(c->InheritsFrom(TDataModule::StaticClass()));
    // A parent class has a lower Id than the class derived from it.
    EXPECT_LT(TTraced::StaticClass()->Id, TTracedChild::StaticClass()->Id);
    EXPECT_EQ(GetClass("ttracedchild"), TTracedChild::StaticClass());
    // GetClass answers an unknown name with null, FindClass with an exception.
    EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
    EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);

    TOwned<TComponent> owner(new TComponent(nullptr));
    TComponent* made = FindClass("TTracedChild")->CreateComponent(owner.get());
    EXPECT_EQ(made->Owner(), owner.get());
    EXPECT_TRUE(made->InheritsFrom<TTracedChild>());
    EXPECT_THROW(TListener::StaticClass()->CreateComponent(owner.get()), EComponentError);  // no factory
}

TEST_F(ComponentTest, DataModuleOnDestroyRunsOnceBeforeTheDestructor) {
    // Freed by its creator, and freed by an owner.
    auto* dm = New<TTraceModule>(nullptr);
    dm->OnDestroy = [&](TObject*) { Trace.push_back("OnDestroy"); };
    // Removes the "construct" entry that New has just caused.
    Trace.clear();
    dm->Free();
    // The handler has to run before the derived destructor, while the module is still whole, and
    // only once on either way of freeing it.
    EXPECT_EQ(Trace, (std::vector<std::string>{"OnDestroy", "destructor"}));

    auto* owner = new TComponent(nullptr);
    auto* owned = New<TTraceModule>(owner);
    owned->OnDestroy = [&](TObject*) { Trace.push_back("OnDestroy"); };
    Trace.clear();
    owner->Free();
    EXPECT_EQ(Trace, (std::vector<std::string>{"OnDestroy", "destructor"}));
}

TEST_F(ComponentTest, OldCreateOrderDecidesWhenOnCreateRuns) {
    // With OldCreateOrder the handler runs inside Construct, before AfterConstruction.
    for (bool old : {false, true}) {
        Trace.clear();
        // Built with plain new rather than New, so the test can make the two construction calls
        // itself and write "between" to the trace between them.
        TOwned<TTraceModule> dm(new TTraceModule(nullptr));
        dm->SetOldCreateOrder(old);
        dm->OnCreate = [&](TObject*) { Trace.push_back("OnCreate"); };
        dm->Construct();
        Trace.push_back("between");
        dm->AfterConstruction();
        std::vector<std::string> expected = old ? std::vector<std::string>{"construct", "OnCreate", "between"}
                                                : std::vector<std::string>{"construct", "between", "OnCreate"};
        EXPECT_EQ(Trace, expected);
    }
}

TEST_F(ComponentTest, NewFreesTheObjectWhenConstructionFails) {
    TTraceModule::FailInConstruct = true;
    TOwned<TComponent> owner(new TComponent(nullptr));
    EXPECT_THROW(New<TTraceModule>(owner.get()), Exception);
    TTraceModule::FailInConstruct = false;
    // The failed module has left its owner's list, so the owner will not free it a second time.
    EXPECT_EQ(owner->ComponentCount(), 0);
    EXPECT_EQ(Trace, (std::vector<std::string>{"construct", "destructor"}));
    TTraceModule* ok = New<TTraceModule>(owner.get());
    EXPECT_EQ(ok->Owner(), owner.get());
}

TEST(CollectionTest, ItemsAddMoveDeleteAndAssign) {
    TCollection c(nullptr, TCollectionItem::StaticClass());
    EXPECT_THROW(c.Add(), EComponentError);  // the base item class has no factory
    class TItem : public TCollectionItem {
    public:
        using TCollectionItem::TCollectionItem;
    };
    // Constructing an item with the collection adds it at the end, which gets round the missing
    // factory. Moving d to 0 gives d, a, b; deleting index 1 removes a and leaves d, b.
    auto* a = new TItem(&c);
    auto* b = new TItem(&c);
    auto* d = new TItem(&c);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(b->Index(), 1);
    d->SetIndex(0);
    EXPECT_EQ(c.Items(0), d);
    EXPECT_EQ(a->Index(), 1);
    c.Delete(1);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Items(1), b);
    delete b;  // an item freed by itself leaves its collection
    EXPECT_EQ(c.Count(), 1);
    EXPECT_THROW(c.Items(5), EListError);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
}

TEST(SetTest, ContainsIncludeExcludeAndText) {
    enum E { a, b, c };
    TSet<E> s{a, c};
    EXPECT_TRUE(s.Contains(a));
    EXPECT_FALSE(s.Contains(b));
    s.Include(b).Exclude(a);
    EXPECT_EQ(s, (TSet<E>{b, c}));
    // The * operator is the intersection: {b, c} and {a} share nothing.
    EXPECT_TRUE((s * TSet<E>{a}).Empty());
    // The names stand in the order of the enum values, since a bit's position picks its name.
    // Reading a set back ignores case and blanks and refuses an unknown name.
    TEnumInfo info{"E", {"a", "b", "c"}};
    EXPECT_EQ(SetToString(info, s.Bits()), "[b, c]");
    EXPECT_EQ(StringToSet(info, "[ A,c ]"), (TSet<E>{a, c}).Bits());
    EXPECT_THROW(StringToSet(info, "[a, x]"), EPropertyError);
}

TEST(MethodPtrTest, ComparesByObjectAndMethod) {
    struct TObj {
        void M1(TComponent*) { ++Calls; }
        void M2(TComponent*) {}
        int Calls = 0;
    };
    TObj x, y;
    using M = TMethodPtr<void(TComponent*)>;
    M m1(&x, &TObj::M1), m1again(&x, &TObj::M1), m1y(&y, &TObj::M1), m2(&x, &TObj::M2);
    EXPECT_EQ(m1, m1again);
    EXPECT_NE(m1, m1y);
    // SameCode looks at the method alone, while equality needs the same object as well.
    EXPECT_TRUE(m1.SameCode(m1y));
    EXPECT_NE(m1, m2);
    EXPECT_FALSE(static_cast<bool>(M()));
    m1(nullptr);
    EXPECT_EQ(x.Calls, 1);
}
