/*
 * Checks how component trees are read from form resources: inherited levels, kinds of values, late
 * references, loading state, event binding and the errors for faulty texts. The probe classes
 * publish their members through VCL_IMPLEMENT_CLASS, and the reader reaches them by those names.
 * TProbeControl counts writes made outside loading, and the modules log their construction steps
 * in the global gTrace, so a test can compare the order of events. A test builds a module with
 * New, which applies the resources of its class and ancestors, or reads a short text into a bare
 * TProbeRoot. Because gTrace is shared, it has to be cleared before each test that reads it.
 */
#include "vcl/DBClient.h"
#include "vcl/Resources.h"

#include <gtest/gtest.h>

#include <ostream>

// Classes declared by the resources in tests/platform/vcl/resources and by the texts below.

std::vector<std::string> gTrace;

// A sub-object written through dotted names such as Font.Name. Its defaults differ from the Tahoma
// and 8 that the base resource test expects, so that test can tell a value that was read from one
// left alone.
class TProbeFont : public TPersistent {
    VCL_CLASS(TProbeFont)
    const std::string& Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }

private:
    std::string FName = "MS Sans Serif";
    int FSize = 10;
};

class TProbeColumnTitle : public TPersistent {
    VCL_CLASS(TProbeColumnTitle)
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }

private:
    std::string FCaption;
};

// A collection item that covers three cases at once: a nested object, a plain value, and a
// reference to a component that may be declared later in the text.
class TProbeColumn : public TCollectionItem {
    VCL_CLASS(TProbeColumn)
    explicit TProbeColumn(TCollection* c) : TCollectionItem(c) {}
    // Hands out the embedded object for the reader to fill in place. There is no setter, and the
    // pointer is good only as long as the column lives.
    TProbeColumnTitle* Title() { return &FTitle; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* v) { FBuddy = v; }

private:
    TProbeColumnTitle FTitle;
    // Stays in force when an item does not name Width; the second column of the base module is
    // expected to show 64.
    int FWidth = 64;
    TComponent* FBuddy = nullptr;
};

// An item class that a text names explicitly. It inherits the published members of TProbeColumn
// and adds Extra, so a collection can hold both kinds.
class TProbeWideColumn : public TProbeColumn {
    VCL_CLASS(TProbeWideColumn)
    using TProbeColumn::TProbeColumn;
    int Extra() const { return FExtra; }
    void SetExtra(int v) { FExtra = v; }

private:
    int FExtra = 0;
};

class TProbeColumns : public TCollection {
    VCL_CLASS(TProbeColumns)
    explicit TProbeColumns(TPersistent* owner) : TCollection(owner, TProbeColumn::StaticClass()) {}
    // The cast is unchecked and relies on the reader refusing item classes that do not derive from
    // TProbeColumn, as the fault case with TFieldDef expects.
    TProbeColumn* Items(int i) const { return static_cast<TProbeColumn*>(TCollection::Items(i)); }
};

// A control-like component: it belongs to the enclosing object, fires OnClick when Checked changes
// outside loading, and notes every write made while it was not loading.
class TProbeControl : public TComponent {
    VCL_CLASS(TProbeControl)
    explicit TProbeControl(TComponent* AOwner) : TComponent(AOwner), FColumns(this) {}

    // Answering true makes the control belong to the object that encloses it in the text. The
    // owner is a separate matter: nested controls are still owned by the root.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* v) override { FParent = v; }

    const std::string& Caption() const { return FCaption; }
    // The comma runs Note first and then stores the value, as in the other one-line setters here.
    // A new setter needs the same call, or its writes escape the count.
    void SetCaption(const std::string& v) { Note(), FCaption = v; }
    int Count() const { return FCount; }
    void SetCount(int v) { Note(), FCount = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { Note(), FColor = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { Note(), FRatio = v; }
    TFieldType Kind() const { return FKind; }
    void SetKind(TFieldType v) { Note(), FKind = v; }
    TIndexOptions Options() const { return FOptions; }
    void SetOptions(TIndexOptions v) { Note(), FOptions = v; }
    TComponent* Buddy() const { return FBuddy; }
    // The free notification pairs with Notification below: when the buddy is destroyed, the
    // pointer is cleared instead of dangling.
    void SetBuddy(TComponent* v) {
        Note();
        FBuddy = v;
        if (v != nullptr) v->FreeNotification(this);
    }
    TProbeControl* Partner() const { return FPartner; }
    void SetPartner(TProbeControl* v) { Note(), FPartner = v; }
    bool Checked() const { return FChecked; }
    // The write is noted before the early return, so even an unchanged value counts. The event
    // needs a real change, a bound handler and a control that is no longer loading.
    void SetChecked(bool v) {
        Note();
        if (v == FChecked) return;
        FChecked = v;
        if (!ComponentState().Contains(csLoading) && OnClick) OnClick(this);
    }
    // Font, Items and Columns return embedded members, so the reader changes them in place without
    // passing through a setter, and such changes are not counted by Note.
    TProbeFont* Font() { return &FFont; }
    TStringList* Items() { return &FItems; }
    TProbeColumns* Columns() { return &FColumns; }
    Variant Value;
    TNotifyEvent OnClick;

    // Stays 0 if the reader sets csLoading before its first property and keeps it until the last
    // one, late references included.
    int WritesOutsideLoading = 0;
    int LoadedCalls = 0;
    // A copy of the buddy as it was when Loaded ran. Comparing FBuddy after construction would not
    // show whether the reference had been resolved in time.
    TComponent* BuddyWhenLoaded = nullptr;

    // The copy and the trace entry are taken before the inherited call, while the component still
    // counts as loading.
    void Loaded() override {
        ++LoadedCalls;
        BuddyWhenLoaded = FBuddy;
        gTrace.push_back("Loaded " + Name());
        TComponent::Loaded();
    }
    // The base class goes first. Other operations and other components leave the buddy alone, so
    // only the removal of the very component referred to clears it.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
    }

private:
    TComponent* FParent = nullptr;
    std::string FCaption;
    int FCount = 0;
    int FColor = 0;
    double FRatio = 0;
    TFieldType FKind = ftUnknown;
    TIndexOptions FOptions;
    TComponent* FBuddy = nullptr;
    TProbeControl* FPartner = nullptr;
    bool FChecked = false;
    TProbeFont FFont;
    TStringList FItems;
    TProbeColumns FColumns;
    void Note() {
        if (!ComponentState().Contains(csLoading)) ++WritesOutsideLoading;
    }
};

// A module with a log of its own construction. Construct and AfterConstruction write an entry
// before and after the inherited call, so the place of OnCreate in the trace tells which of the
// two fired it. Click handlers write to Clicks, which belongs to the instance.
class TProbeBaseModule : public TDataModule {
    VCL_CLASS(TProbeBaseModule)
    explicit TProbeBaseModule(TComponent* AOwner) : TDataModule(AOwner) {}
    void Construct() override {
        gTrace.push_back("Construct begin");
        TDataModule::Construct();
        gTrace.push_back("Construct end");
    }
    void AfterConstruction() override {
        gTrace.push_back("AfterConstruction begin");
        TDataModule::AfterConstruction();
        gTrace.push_back("AfterConstruction end");
    }
    void Loaded() override {
        gTrace.push_back("Loaded root");
        TDataModule::Loaded();
    }
    void ModuleCreate(TObject*) { gTrace.push_back("OnCreate"); }
    // Registered once, in this class, yet virtual: the bound member pointer dispatches to an
    // override in a derived module. The cast expects a component as the sender.
    virtual void PanelClick(TObject* Sender) { Clicks.push_back("base " + static_cast<TComponent*>(Sender)->Name()); }
    std::vector<std::string> Clicks;

    // Null for an unknown name and for a component of another class. Tests that use the result
    // unchecked depend on the module's resource declaring the panel.
    TProbeControl* Panel(const char* name) const { return dynamic_cast<TProbeControl*>(FindComponent(name)); }
};

// No code of its own; it exists to give its resource a level between base and derived.
class TProbeMiddleModule : public TProbeBaseModule {
    VCL_CLASS(TProbeMiddleModule)
    using TProbeBaseModule::TProbeBaseModule;
};

class TProbeDerivedModule : public TProbeMiddleModule {
    VCL_CLASS(TProbeDerivedModule)
    using TProbeMiddleModule::TProbeMiddleModule;
    // Writes before calling the inherited handler, so one click on Panel3 leaves the entries
    // derived and base Panel3, in that order.
    void PanelClick(TObject* Sender) override {
        Clicks.push_back("derived");
        TProbeMiddleModule::PanelClick(Sender);
    }
};

// Counts its destructions; its resource (registered by a test) names an unknown property.
class TProbeBrokenModule : public TDataModule {
    VCL_CLASS(TProbeBrokenModule)
    explicit TProbeBrokenModule(TComponent* AOwner) : TDataModule(AOwner) {}
    // The count is static because the instance is gone by the time the test looks, and in the
    // failing case the test never gets a pointer at all.
    ~TProbeBrokenModule() override { ++Destroyed; }
    static inline int Destroyed = 0;
};

// Forgets its class identity, so its resource could not be found by class.
class TProbeNoIdentity : public TProbeBaseModule {
public:
    using TProbeBaseModule::TProbeBaseModule;
};

// A plain root for single texts.
class TProbeRoot : public TComponent {
    // The two empty handlers are there to be found by name. PanelClick has the signature of
    // OnClick; DataChange takes a second argument and serves the case of a handler that does not
    // fit.
    VCL_CLASS(TProbeRoot)
    explicit TProbeRoot(TComponent* AOwner) : TComponent(AOwner) {}
    void PanelClick(TObject*) {}
    void DataChange(TObject*, TField*) {}
};

// What is registered here is all a text can set: a property missing from the chain is reported as
// not existing in the class, even if it has C++ accessors. Derived classes list just their
// additions, since the inherited names are found through the named parent. Object and Strings
// members have a getter alone, as they are filled in place, and Reference members are resolved by
// component name.
VCL_IMPLEMENT_CLASS(TProbeFont, TPersistent,
                    TClassBuilder<TProbeFont>(m)
                        .Property("Name", &TProbeFont::Name, &TProbeFont::SetName)
                        .Property("Size", &TProbeFont::Size, &TProbeFont::SetSize);)
VCL_IMPLEMENT_CLASS(TProbeColumnTitle, TPersistent,
                    TClassBuilder<TProbeColumnTitle>(m).Property("Caption", &TProbeColumnTitle::Caption,
                                                                 &TProbeColumnTitle::SetCaption);)
VCL_IMPLEMENT_CLASS(TProbeColumn, TCollectionItem,
                    TClassBuilder<TProbeColumn>(m)
                        .Item()
                        .Object("Title", &TProbeColumn::Title)
                        .Property("Width", &TProbeColumn::Width, &TProbeColumn::SetWidth)
                        .Reference("Buddy", &TProbeColumn::Buddy, &TProbeColumn::SetBuddy);)
VCL_IMPLEMENT_CLASS(TProbeWideColumn, TProbeColumn,
                    TClassBuilder<TProbeWideColumn>(m).Item().Property("Extra", &TProbeWideColumn::Extra,
                                                                       &TProbeWideColumn::SetExtra);)
VCL_IMPLEMENT_CLASS(TProbeColumns, TCollection)
VCL_IMPLEMENT_CLASS(TProbeControl, TComponent,
                    TClassBuilder<TProbeControl>(m)
                        .Component()
                        .Property("Caption", &TProbeControl::Caption, &TProbeControl::SetCaption)
                        .Property("Count", &TProbeControl::Count, &TProbeControl::SetCount)
                        .Property("Color", &TProbeControl::Color, &TProbeControl::SetColor)
                        .Property("Ratio", &TProbeControl::Ratio, &TProbeControl::SetRatio)
                        .Property("Kind", &TProbeControl::Kind, &TProbeControl::SetKind)
                        .Property("Options", &TProbeControl::Options, &TProbeControl::SetOptions)
                        .Property("Checked", &TProbeControl::Checked, &TProbeControl::SetChecked)
                        .Reference("Buddy", &TProbeControl::Buddy, &TProbeControl::SetBuddy)
                        .Reference("Partner", &TProbeControl::Partner, &TProbeControl::SetPartner)
                        .Object("Font", &TProbeControl::Font)
                        .Strings("Items", &TProbeControl::Items)
                        .Object("Columns", &TProbeControl::Columns)
                        .Field("Value", &TProbeControl::Value)
                        .Event("OnClick", &TProbeControl::OnClick);)
VCL_IMPLEMENT_CLASS(TProbeBaseModule, TDataModule,
                    TClassBuilder<TProbeBaseModule>(m)
                        .Component()
                        .Method("ModuleCreate", &TProbeBaseModule::ModuleCreate)
                        .Method("PanelClick", &TProbeBaseModule::PanelClick);)
VCL_IMPLEMENT_CLASS(TProbeMiddleModule, TProbeBaseModule, TClassBuilder<TProbeMiddleModule>(m).Component();)
VCL_IMPLEMENT_CLASS(TProbeDerivedModule, TProbeMiddleModule, TClassBuilder<TProbeDerivedModule>(m).Component();)
VCL_IMPLEMENT_CLASS(TProbeBrokenModule, TDataModule)
VCL_IMPLEMENT_CLASS(TProbeRoot, TComponent,
                    TClassBuilder<TProbeRoot>(m)
                        .Method("PanelClick", &TProbeRoot::PanelClick)
                        .Method("DataChange", &TProbeRoot::DataChange);)

namespace {

// A global object registers the constant before main starts, so it is known to whichever test
// reads a resource first. Texts can then use clProbeRed where a number is expected, and it reads
// as 0xFF.
struct TConstants {
    TConstants() { RegisterIntegerConstant("clProbeRed", 0x0000FF); }
} gConstants;

class ResourceTest : public ::testing::Test {
protected:
    // The trace is global and keeps the entries of the test before, which would shift the
    // positions and sequences compared here.
    void SetUp() override { gTrace.clear(); }
};

// --- levels, values, fix-up and loading state ------------------------------------------------------

TEST_F(ResourceTest, EmbeddedResourcesAreRegisteredByClass) {
    // The lookup ignores case, while the entry found keeps the spelling of the class name.
    const TComponentResource* r = FindComponentResource("tprobemiddlemodule");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ResourceName, "uProbeMiddleModule.dfm");
    EXPECT_EQ(r->ClassName, "TProbeMiddleModule");
    // The lookup is by exact class, and null is the normal answer for a class without a resource;
    // TProbeRoot is meant to be filled from texts.
    EXPECT_EQ(FindComponentResource("TProbeRoot"), nullptr);
    EXPECT_TRUE(CheckComponentResources().empty());
}

TEST_F(ResourceTest, BaseLevelReadsEveryKindOfValue) {
    TOwned<TProbeBaseModule> m(New<TProbeBaseModule>(nullptr));
    EXPECT_EQ(m->Name(), "ProbeBaseModule");
    // The largest signed 32-bit value, so a reader that goes through a narrower type or overflows
    // is noticed.
    EXPECT_EQ(m->Tag(), 0x7FFFFFFF);
    TProbeControl* p1 = m->Panel("Panel1");
    TProbeControl* p2 = m->Panel("Panel2");
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p1->Caption(), "Панель\r\nвторая строка");
    EXPECT_EQ(p1->Count(), -11);
    EXPECT_EQ(p1->Color(), 0xFF);
    EXPECT_DOUBLE_EQ(p1->Ratio(), 1.5);
    EXPECT_EQ(p1->Kind(), ftInteger);
    EXPECT_EQ(p1->Options(), (TIndexOptions{ixPrimary, ixUnique}));
    EXPECT_EQ(p1->Font()->Name(), "Tahoma");
    EXPECT_EQ(p1->Font()->Size(), 8);
    // The text of a string list ends each line with a line feed, the last one too.
    EXPECT_EQ(p1->Items()->Text(), "один\ntwo words\n");
    EXPECT_EQ(p1->Checked(), true);
    EXPECT_EQ(p2->Value.AsString(), "text");
    // References to components declared later are resolved.
    EXPECT_EQ(p1->Buddy(), p2);
    EXPECT_EQ(p1->Columns()->Items(1)->Buddy(), p2);
    EXPECT_EQ(p2->GetParentComponent(), p1);
    EXPECT_EQ(p1->GetParentComponent(), m.get());
    ASSERT_EQ(p1->Columns()->Count(), 2);
    EXPECT_EQ(p1->Columns()->Items(0)->Title()->Caption(), "ID");
    EXPECT_EQ(p1->Columns()->Items(0)->Width(), 40);
    // The first column sets its width to 40; this one shows the class default.
    EXPECT_EQ(p1->Columns()->Items(1)->Width(), 64);
}

TEST_F(ResourceTest, DataModuleComponentsWithDefinitionsAndFields) {
    TOwned<TProbeBaseModule> m(New<TProbeBaseModule>(nullptr));
    auto* data = dynamic_cast<TClientDataSet*>(m->FindComponent("Data1"));
    auto* source = dynamic_cast<TDataSource*>(m->FindComponent("Source1"));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->DataSet(), data);
    ASSERT_EQ(data->FieldDefs()->Count(), 2);
    EXPECT_EQ(data->FieldDefs()->Items(1)->Name(), "NAME");
    EXPECT_EQ(data->FieldDefs()->Items(1)->Size(), 20);
    ASSERT_EQ(data->IndexDefs()->Count(), 1);
    EXPECT_EQ(data->IndexDefs()->Items(0)->Fields(), "NAME");
    EXPECT_TRUE(data->IndexDefs()->Items(0)->Options().Contains(ixCaseInsensitive));
    // Persistent fields belong to the module and to their data set.
    auto* id = dynamic_cast<TField*>(m->FindComponent("Data1ID"));
    ASSERT_NE(id, nullptr);
    // Two separate links: the module owns the field and will destroy it, while the data set merely
    // uses it. Nesting the field inside the data set in the text does not change the owner.
    EXPECT_EQ(id->Owner(), m.get());
    EXPECT_EQ(id->DataSet(), data);
    // Creating the data set and storing a row proves that the definitions read from the resource
    // are usable and not just present.
    data->CreateDataSet();
    data->AppendRecord({1, "x"});
    EXPECT_EQ(data->FieldByName("NAME")->AsString(), "x");
}

TEST_F(ResourceTest, LevelsAccumulateAndDerivedLevelsOverride) {
    TOwned<TProbeDerivedModule> m(New<TProbeDerivedModule>(nullptr));
    EXPECT_EQ(m->Name(), "ProbeDerivedModule");
    // Components in stream order across levels, all owned by the root.
    std::vector<std::string> names;
    for (int i = 0; i < m->ComponentCount(); ++i) names.push_back(m->Components(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel1", "Panel2", "Source1", "Data1", "Data1ID", "Data1NAME", "Panel3",
                                               "Panel4"}));
    TProbeControl* p1 = m->Panel("Panel1");
    TProbeControl* p2 = m->Panel("Panel2");
    TProbeControl* p3 = m->Panel("Panel3");
    EXPECT_EQ(p1->Caption(), "middle");          // overridden by the middle level
    EXPECT_EQ(p1->Count(), -11);                 // kept from the base
    EXPECT_EQ(p2->Value.AsInteger(), 42);        // overridden inside an inherited parent
    EXPECT_EQ(p2->Buddy(), m.get());             // the root by its name
    EXPECT_EQ(p3->Buddy(), nullptr);             // cleared by the last level
    EXPECT_EQ(m->Panel("Panel4")->Caption(), "it's new");
    // The middle level replaced the columns, an item of a declared class among them, whose
    // reference goes to a component of the same level.
    ASSERT_EQ(p1->Columns()->Count(), 2);
    EXPECT_EQ(p1->Columns()->Items(0)->Title()->Caption(), "only");
    auto* wide = dynamic_cast<TProbeWideColumn*>(p1->Columns()->Items(1));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->Extra(), 7);
    EXPECT_EQ(wide->Buddy(), p3);
}

TEST_F(ResourceTest, NothingFiresWhileLoadingAndLoadedFollowsFixup) {
    TOwned<TProbeDerivedModule> m(New<TProbeDerivedModule>(nullptr));
    for (const char* n : {"Panel1", "Panel2", "Panel3", "Panel4"}) {
        TProbeControl* p = m->Panel(n);
        // Covers properties, overrides from later levels and resolved references, since all of
        // them go through setters that call Note.
        EXPECT_EQ(p->WritesOutsideLoading, 0) << n;
        EXPECT_EQ(p->LoadedCalls, 1) << n;
        EXPECT_FALSE(p->ComponentState().Contains(csLoading)) << n;
        EXPECT_FALSE(p->ComponentState().Contains(csReading)) << n;
    }
    EXPECT_TRUE(m->Clicks.empty());  // Checked = True after OnClick was bound
    // Panel2 is created after Panel1, so finding it already set inside Loaded means that
    // references are resolved before the first Loaded call.
    EXPECT_EQ(m->Panel("Panel1")->BuddyWhenLoaded, m->Panel("Panel2"));
    // Loaded in creation order, the root last, and all before any creation handler.
    std::vector<std::string> loaded(gTrace.begin() + 1, gTrace.begin() + 6);
    // Entry 0 of the trace is Construct begin, so positions 1 to 5 hold the five Loaded entries,
    // and OnCreate can come no earlier than position 6.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loaded Panel1", "Loaded Panel2", "Loaded Panel3", "Loaded Panel4",
                                                "Loaded root"}));
    // After loading, a change from code fires, and the most derived handler is the one bound.
    m->Panel("Panel3")->SetChecked(false);
    // The click counts as a change because Panel3 was loaded as checked; with the box already
    // clear, SetChecked would return early and the list would stay empty.
    EXPECT_EQ(m->Clicks, (std::vector<std::string>{"derived", "base Panel3"}));
}

// Names the module by class name instead of by type, so that one test body can create all three
// through the class registry.
struct TCreateOrderCase {
    const char* Module;
    std::vector<std::string> Trace;
};

void PrintTo(const TCreateOrderCase& c, std::ostream* os) { *os << c.Module; }

class CreateOrderTest : public ::testing::TestWithParam<TCreateOrderCase> {};

TEST_P(CreateOrderTest, OldCreateOrderOfTheMostDerivedLevelPlacesOnCreate) {
    // This fixture does not derive from ResourceTest and so does its own clearing.
    gTrace.clear();
    // Creation by name has to pass through the same Construct and AfterConstruction hooks as New;
    // the expected traces hold for it unchanged.
    TComponent* m = FindClass(GetParam().Module)->CreateComponent(nullptr);
    std::vector<std::string> trace;
    // Drops the entries that start with Loaded, the root's among them, because their order is
    // checked elsewhere and would make the rows depend on the panels of each module.
    for (const std::string& s : gTrace)
        if (s.rfind("Loaded", 0) != 0) trace.push_back(s);
    EXPECT_EQ(trace, GetParam().Trace);
    // The module was created without an owner and is held by a plain pointer, so it has to be
    // freed by hand.
    m->Free();
}

// With OldCreateOrder set, OnCreate fires inside Construct; otherwise it waits for
// AfterConstruction. The base row shows the late order and the other two the early one, although
// all three share the handler of the base class.
INSTANTIATE_TEST_SUITE_P(
    Levels, CreateOrderTest,
    ::testing::Values(
        TCreateOrderCase{"TProbeBaseModule",
                         {"Construct begin", "Construct end", "AfterConstruction begin", "OnCreate", "AfterConstruction end"}},
        TCreateOrderCase{"TProbeMiddleModule",
                         {"Construct begin", "OnCreate", "Construct end", "AfterConstruction begin", "AfterConstruction end"}},
        TCreateOrderCase{"TProbeDerivedModule",
                         {"Construct begin", "OnCreate", "Construct end", "AfterConstruction begin", "AfterConstruction end"}}));

TEST_F(ResourceTest, SecondRootUnderOneOwnerGetsAnUnusedName) {
    TOwned<TProbeRoot> owner(New<TProbeRoot>(nullptr));
    // Both modules belong to the owner, so TOwned on the owner covers them. Names must be unique
    // within one owner, which is why the second root gets a numbered suffix.
    auto* a = New<TProbeMiddleModule>(owner.get());
    auto* b = New<TProbeMiddleModule>(owner.get());
    EXPECT_EQ(a->Name(), "ProbeMiddleModule");
    EXPECT_EQ(b->Name(), "ProbeMiddleModule_1");
}

TEST_F(ResourceTest, FailedLoadDestroysTheModule) {
    // Colour is not published by the class, so reading fails after the object has been
    // constructed. That is the moment at which New still has to destroy it.
    RegisterComponentResource("uProbeBrokenModule.dfm",
                              "object ProbeBrokenModule: TProbeBrokenModule\n  OldCreateOrder = True\n  Colour = 1\nend\n");
    TProbeBrokenModule::Destroyed = 0;
    EXPECT_THROW(New<TProbeBrokenModule>(nullptr), EReadError);
    // Exactly one destruction: zero would mean a leaked module, two a double free.
    EXPECT_EQ(TProbeBrokenModule::Destroyed, 1);
}

TEST_F(ResourceTest, ResourceOfAClassWithoutIdentityIsRefused) {
    // The text is registered under the class name, but without VCL_CLASS the object reports the
    // identity of its parent. Loading has to stop with an error, because otherwise this level
    // would be skipped in silence.
    RegisterComponentResource("uProbeNoIdentity.dfm", "inherited ProbeNoIdentity: TProbeNoIdentity\nend\n");
    try {
        TOwned<TProbeNoIdentity> m(New<TProbeNoIdentity>(nullptr));
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("TProbeNoIdentity has a form resource but no class identity"), std::string::npos)
            << e.what();
    }
}

// --- faults in a text name the resource, the line, the object and the property ------------------------

struct TFaultCase {
    const char* Title;
    const char* Body;      // between the root's header and its end
    const char* Expected;  // a part of the message
};

void PrintTo(const TFaultCase& c, std::ostream* os) { *os << c.Title; }

class ResourceFaultTest : public ::testing::TestWithParam<TFaultCase> {};

// Checks two parts of the message: the common opening with resource name and line, and the row's
// own text. The opening stops before the line number, so rows that care about it begin their
// expected text with the number.
TEST_P(ResourceFaultTest, IsAReadErrorThatSaysWhere) {
    TOwned<TProbeRoot> root(New<TProbeRoot>(nullptr));
    std::string text = std::string("object Root: TProbeRoot\n") + GetParam().Body + "end\n";
    try {
        ReadComponentResText(root.get(), text, "uProbe.dfm");
        FAIL() << "no error";
    } catch (const EReadError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("Error reading uProbe.dfm (line "), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().Expected), std::string::npos) << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResourceFaultTest,
    ::testing::Values(
        TFaultCase{"unknown class", "  object P1: TNoSuchClass\n  end\n", "line 2), object P1: Class TNoSuchClass not found"},
        TFaultCase{"class that is not a component", "  object P1: TProbeFont\n  end\n",
                   "object P1: Class TProbeFont cannot be created from a resource"},
        TFaultCase{"unknown property", "  object P1: TProbeControl\n    Captionx = 'a'\n  end\n",
                   "line 3), object P1, property Captionx: Property 'Captionx' does not exist in class TProbeControl"},
        TFaultCase{"unknown sub-property", "  object P1: TProbeControl\n    Font.Colour = 1\n  end\n",
                   "property Font.Colour: Property 'Font.Colour' does not exist in class TProbeFont"},
        TFaultCase{"unknown root property", "  Captionx = 'a'\n", "line 2), object Root, property Captionx"},
        TFaultCase{"unknown handler", "  object P1: TProbeControl\n    OnClick = NoSuchClick\n  end\n",
                   "property OnClick: Method 'NoSuchClick' does not exist in class TProbeRoot"},
        TFaultCase{"handler of another signature", "  object P1: TProbeControl\n    OnClick = DataChange\n  end\n",
                   "property OnClick: Method 'DataChange' does not fit event 'OnClick'"},
        TFaultCase{"unknown reference", "  object P1: TProbeControl\n    Buddy = Nobody\n  end\n",
                   "line 3), object P1, property Buddy: Component 'Nobody' not found"},
        TFaultCase{"reference of another class", "  object P1: TProbeControl\n    Partner = S1\n  end\n  object S1: TDataSource\n  end\n",
                   "property Partner: Invalid property value"},
        TFaultCase{"text for a number", "  object P1: TProbeControl\n    Count = 'abc'\n  end\n",
                   "property Count: Invalid property value 'abc'"},
        TFaultCase{"unknown identifier for a number", "  object P1: TProbeControl\n    Color = clNoSuchColour\n  end\n",
                   "property Color: Invalid property value clNoSuchColour"},
        TFaultCase{"unknown enumeration value", "  object P1: TProbeControl\n    Kind = ftNoSuchType\n  end\n",
                   "property Kind: Invalid property value ftNoSuchType"},
        TFaultCase{"unknown set element", "  object P1: TProbeControl\n    Options = [ixPrimary, ixNoSuch]\n  end\n",
                   "property Options: Invalid set element 'ixNoSuch'"},
        TFaultCase{"number for a Boolean", "  object P1: TProbeControl\n    Checked = 1\n  end\n", "property Checked: Invalid property value 1"},
        TFaultCase{"number in a string list", "  object P1: TProbeControl\n    Items.Strings = (\n      'a'\n      2)\n  end\n",
                   "property Items.Strings: Invalid property value 2"},
        TFaultCase{"foreign item class", "  object P1: TProbeControl\n    Columns = <\n      item: TFieldDef\n      end>\n  end\n",
                   "line 4), object P1, property Columns[0]: Class TFieldDef is not an item class of TProbeColumns"},
        TFaultCase{"unknown reference in an item",
                   "  object P1: TProbeControl\n    Columns = <\n      item\n        Buddy = Ghost\n      end>\n  end\n",
                   "line 5), object P1, property Columns[0].Buddy: Component 'Ghost' not found"},
        TFaultCase{"unknown item property", "  object P1: TProbeControl\n    Columns = <\n      item\n        Wide = 1\n      end>\n  end\n",
                   "line 5), object P1, property Columns[0].Wide: Property 'Wide' does not exist in class TProbeColumn"},
        TFaultCase{"missing ancestor", "  inherited Ghost: TProbeControl\n  end\n", "object Ghost: Ancestor for 'Ghost' not found"},
        TFaultCase{"ancestor of another class", "  object P1: TProbeControl\n  end\n  inherited P1: TDataSource\n  end\n",
                   "P1 is a TProbeControl, not a TDataSource"},
        TFaultCase{"duplicate name", "  object P1: TProbeControl\n  end\n  object p1: TProbeControl\n  end\n",
                   "line 4), object p1: A component named p1 already exists"},
        TFaultCase{"missing end", "  object P1: TProbeControl\n", "(line 4): 'end' expected for object Root"},
        TFaultCase{"missing equals sign", "  object P1: TProbeControl\n    Caption 'a'\n  end\n", "line 3): '=' expected"},
        TFaultCase{"unterminated string", "  object P1: TProbeControl\n    Caption = 'a\n  end\n", "line 3): unterminated string"},
        TFaultCase{"binary data", "  object P1: TProbeControl\n    Caption = {0A}\n  end\n", "binary data is not supported"},
        TFaultCase{"bad character code", "  object P1: TProbeControl\n    Caption = 'a'#0\n  end\n", "invalid character code"},
        TFaultCase{"bad number", "  object P1: TProbeControl\n    Count = 12abc\n  end\n", "invalid number '12abc'"}));

TEST(ResourceHeaderTest, RootOfAnotherClassIsRefused) {
    TOwned<TProbeRoot> root(New<TProbeRoot>(nullptr));
    // The class in the header must fit the root object passed in, whatever name follows the word
    // object. The second text is sound up to its end and fails for what comes after it.
    EXPECT_THROW(ReadComponentResText(root.get(), "object X: TProbeControl\nend\n", "uProbe.dfm"), EReadError);
    EXPECT_THROW(ReadComponentResText(root.get(), "object X: TProbeRoot\nend\ntrailing", "uProbe.dfm"), EReadError);
}

}  // namespace

// Nesting from outside is bounded: a deeper text once overflowed the stack while it was read.
TEST(ResourceNesting, TooDeepATextIsAReadError) {
    // The lists are never closed, so the depth limit has to act while the brackets are being read,
    // before the missing ends could be noticed.
    std::string lists = "object Root: TProbeRoot\n  Tag = " + std::string(100000, '(') + "\nend\n";
    std::string objects = "object Root: TProbeRoot\n";
    // These objects are properly closed but all share one name. The expected message means that
    // depth is checked before a duplicate name is reported.
    for (int i = 0; i < 20000; ++i) objects += "object C: TProbeControl\n";
    for (int i = 0; i < 20000; ++i) objects += "end\n";
    objects += "end\n";
    for (const std::string& text : {lists, objects}) {
        // Each text gets a new root, so nothing left by the first failed read can affect the
        // second.
        TOwned<TProbeRoot> root(New<TProbeRoot>(nullptr));
        try {
            ReadComponentResText(root.get(), text, "uProbe.dfm");
            // Unlike FAIL, this does not return from the test, so the second text is still tried
            // when the first one is wrongly accepted.
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
        }
    }
}
