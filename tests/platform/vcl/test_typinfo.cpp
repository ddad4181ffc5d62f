/*
 * Drives the run-time type layer by name: probe classes publish their accessors through
 * TClassBuilder registrations, and the tests reach them through functions that take a property
 * name. Values travel as text or Variant into a setter and come back through a getter, with
 * EPropertyError as the answer to a bad name, value or kind. Events go from a handler's name on
 * the root module to a callable member of the probe. The last test builds a client data set from
 * names before opening it.
 */
#include "DataSetFixture.h"

#include "vcl/TypInfo.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Sub-object reached through a dotted path such as Font.Size. It derives from TPersistent, not
// TComponent, so it has no owner and lives inside the probe as a member.
class TProbeFont : public TPersistent {
    VCL_CLASS(TProbeFont)
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }

private:
    int FSize = 8;
};

// Gathers the shapes of property registered below: plain values, an enum, a set, a component
// reference, an embedded object, a string list, a Variant field and an event.
class TProbe : public TComponent {
    VCL_CLASS(TProbe)
    explicit TProbe(TComponent* AOwner) : TComponent(AOwner) {}
    int Count() const { return FCount; }
    void SetCount(int v) { FCount = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    TFieldType Kind() const { return FKind; }
    void SetKind(TFieldType v) { FKind = v; }
    TIndexOptions Options() const { return FOptions; }
    void SetOptions(TIndexOptions v) { FOptions = v; }
    TDataSource* Source() const { return FSource; }
    void SetSource(TDataSource* v) { FSource = v; }
    // No setter: the font is part of the probe, so callers change it through the pointer and must
    // not delete it.
    TProbeFont* Font() { return &FFont; }
    TStringList* Lines() { return &FLines; }
    TNotifyEvent OnClick;
    Variant Data;

private:
    int FCount = 0;
    double FRatio = 0;
    std::string FCaption;
    bool FEnabled = true;
    TFieldType FKind = ftUnknown;
    TIndexOptions FOptions;
    TDataSource* FSource = nullptr;
    TProbeFont FFont;
    TStringList FLines;
};

// A module whose handlers resources bind by name; the derived class overrides one of them.
class TProbeModule : public TDataModule {
    VCL_CLASS(TProbeModule)
    explicit TProbeModule(TComponent* AOwner) : TDataModule(AOwner) {}
    // Virtual, so the pointer to member registered for this class still dispatches to an override
    // when the bound object is a derived module.
    virtual void ButtonClick(TObject*) { Calls.push_back("base click"); }
    // Fits the data set's OnCalcFields event but takes a TDataSet rather than a TObject, which is
    // why binding it to OnClick is refused. A NAME of beta yields a CALC of beta!.
    void DSCalcFields(TDataSet* DataSet) {
        DataSet->FieldByName("CALC")->SetAsString(DataSet->FieldByName("NAME")->AsString() + "!");
    }
    std::vector<std::string> Calls;
};

// Registers no handler of its own; ButtonClick is found under the name inherited from
// TProbeModule. The override logs first and then calls the base, so one click leaves child click,
// base click in Calls.
class TProbeModuleChild : public TProbeModule {
    VCL_CLASS(TProbeModuleChild)
    using TProbeModule::TProbeModule;
    void ButtonClick(TObject* Sender) override {
        Calls.push_back("child click");
        TProbeModule::ButtonClick(Sender);
    }
};

struct PropCase {
    const char* Prop;
    const char* Text;
    const char* Expected;  // nullptr: the text is refused
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PropCase; without it a failing row would be shown as raw bytes.
void PrintTo(const PropCase& c, std::ostream* os) { *os << c.Prop << " = '" << c.Text << "'"; }

class PropertyTextTest : public ::testing::TestWithParam<PropCase> {};

}  // namespace

VCL_IMPLEMENT_CLASS(TProbeFont, TPersistent, TClassBuilder<TProbeFont>(m).Property("Size", &TProbeFont::Size, &TProbeFont::SetSize);)
VCL_IMPLEMENT_CLASS(TProbe, TComponent,
                    TClassBuilder<TProbe>(m)
                        .Component()
                        .Property("Count", &TProbe::Count, &TProbe::SetCount)
                        .Property("Ratio", &TProbe::Ratio, &TProbe::SetRatio)
                        .Property("Caption", &TProbe::Caption, &TProbe::SetCaption)
                        .Property("Enabled", &TProbe::Enabled, &TProbe::SetEnabled)
                        .Property("Kind", &TProbe::Kind, &TProbe::SetKind)
                        .Property("Options", &TProbe::Options, &TProbe::SetOptions)
                        .Reference("Source", &TProbe::Source, &TProbe::SetSource)
                        .Object("Font", &TProbe::Font)
                        .Strings("Lines", &TProbe::Lines)
                        .Field("Data", &TProbe::Data)
                        .Event("OnClick", &TProbe::OnClick);)
VCL_IMPLEMENT_CLASS(TProbeModule, TDataModule,
                    TClassBuilder<TProbeModule>(m)
                        .Component()
                        .Method("ButtonClick", &TProbeModule::ButtonClick)
                        .Method("DSCalcFields", &TProbeModule::DSCalcFields);)
VCL_IMPLEMENT_CLASS(TProbeModuleChild, TProbeModule, TClassBuilder<TProbeModuleChild>(m).Component();)

TEST_P(PropertyTextTest, SetAndReadBack) {
    // The root owns the probe and the data source, so TOwned releases the three together. The
    // Source rows rely on this shared owner: DataSource1 exists there and Missing does not.
    TOwned<TProbeModule> root(New<TProbeModule>(nullptr));
    auto* probe = new TProbe(root.get());
    (new TDataSource(root.get()))->SetName("DataSource1");
    const PropCase& c = GetParam();
    if (c.Expected == nullptr) {
        EXPECT_THROW(SetPropText(*probe, c.Prop, c.Text), EPropertyError);
        return;
    }
    SetPropText(*probe, c.Prop, c.Text);
    EXPECT_EQ(GetPropText(*probe, c.Prop), c.Expected);
}

// Accepted rows come first, refused ones last. Names match without regard to case and blanks
// around a number are dropped, so count with " -3 " gives -3. A string list ends its last line
// too, so two lines come back with a line break after the second. A fraction is refused for an
// integer, not cut to 1, and an event cannot be written as text.
INSTANTIATE_TEST_SUITE_P(Table, PropertyTextTest,
                         ::testing::Values(PropCase{"Count", "42", "42"}, PropCase{"count", " -3 ", "-3"},
                                           PropCase{"Ratio", "2.5", "2.5"}, PropCase{"Caption", "Привет", "Привет"},
                                           PropCase{"Enabled", "False", "False"}, PropCase{"Kind", "ftDateTime", "ftDateTime"},
                                           PropCase{"Kind", "FTSTRING", "ftString"},
                                           PropCase{"Options", "[ixUnique, ixDescending]", "[ixUnique, ixDescending]"},
                                           PropCase{"Options", "[]", "[]"}, PropCase{"Font.Size", "11", "11"},
                                           PropCase{"Lines", "a\nb", "a\nb\n"}, PropCase{"Source", "DataSource1", "DataSource1"},
                                           PropCase{"Name", "Probe2", "Probe2"}, PropCase{"Tag", "-7", "-7"},
                                           PropCase{"Data", "x", "x"}, PropCase{"Count", "x", nullptr},
                                           PropCase{"Count", "1.5", nullptr}, PropCase{"Kind", "ftNope", nullptr},
                                           PropCase{"Options", "[bad]", nullptr}, PropCase{"Nope", "1", nullptr},
                                           PropCase{"Font.Nope", "1", nullptr}, PropCase{"Source", "Missing", nullptr},
                                           PropCase{"Enabled", "maybe", nullptr}, PropCase{"OnClick", "x", nullptr}));

TEST(TypInfoTest, VariantAccessAndPublishedness) {
    TOwned<TProbe> probe(new TProbe(nullptr));
    SetPropValue(*probe, "Count", 5);
    // An enum passes through a Variant as its ordinal, hence the cast to int.
    SetPropValue(*probe, "Kind", static_cast<int>(ftFloat));
    EXPECT_EQ(probe->Count(), 5);
    EXPECT_EQ(probe->Kind(), ftFloat);
    EXPECT_EQ(GetPropValue(*probe, "Enabled").AsBoolean(), true);
    EXPECT_TRUE(IsPublishedProp(*probe, "Caption"));
    EXPECT_TRUE(IsPublishedProp(*probe, "font.size"));
    EXPECT_FALSE(IsPublishedProp(*probe, "Hint"));
    TOwned<TDataSource> src(new TDataSource(nullptr));
    EXPECT_FALSE(IsPublishedProp(*src, "Caption"));  // non-visual components publish no texts
    EXPECT_TRUE(IsPublishedProp(*src, "DataSet"));
    EXPECT_EQ(GetObjectProp(*probe, "Font"), probe->Font());
    EXPECT_THROW(GetObjectProp(*probe, "Count"), EPropertyError);
    EXPECT_THROW(SetComponentProp(*probe, "Source", probe.get()), EPropertyError);  // not a data source
}

TEST(TypInfoTest, EventsBindToTheMostDerivedHandlerByName) {
    TOwned<TProbeModuleChild> root(New<TProbeModuleChild>(nullptr));
    auto* probe = new TProbe(root.get());
    EXPECT_FALSE(EventAssigned(*probe, "OnClick"));
    // The handler is looked up on the root without regard to case; from then on calling OnClick
    // runs it on the root.
    BindEvent(*probe, "OnClick", *root, "buttonclick");
    EXPECT_TRUE(EventAssigned(*probe, "OnClick"));
    probe->OnClick(probe);
    EXPECT_EQ(root->Calls, Strings({"child click", "base click"}));
    EXPECT_THROW(BindEvent(*probe, "OnClick", *root, "DSCalcFields"), EPropertyError);  // another signature
    EXPECT_THROW(BindEvent(*probe, "OnClick", *root, "NoSuchHandler"), EPropertyError);
    EXPECT_THROW(BindEvent(*probe, "Count", *root, "ButtonClick"), EPropertyError);
}

// A report module's data set with its field and index definitions, declared the way a resource
// reader declares it: classes by name, properties and events by name.
TEST(TypInfoTest, DeclaresADataSetByNames) {
    TOwned<TProbeModule> root(New<TProbeModule>(nullptr));
    // Creates a component from its registered class name, owned by the root. Setting Name at once
    // matters because later steps find components by it, as DataSet does with DS.
    auto make = [&](const char* cls, const char* name) {
        TComponent* c = FindClass(cls)->CreateComponent(root.get());
        SetPropText(*c, "Name", name);
        return c;
    };
    TComponent* ds = make("TClientDataSet", "DS");
    TComponent* src = make("TDataSource", "dsrcDS");
    SetPropText(*src, "DataSet", "DS");
    auto* defs = static_cast<TCollection*>(GetObjectProp(*ds, "FieldDefs"));
    for (auto [name, type, size] : {std::tuple{"ID", "ftInteger", "0"}, std::tuple{"NAME", "ftString", "30"}}) {
        TCollectionItem* item = defs->Add();
        SetPropText(*item, "Name", name);
        SetPropText(*item, "DataType", type);
        SetPropText(*item, "Size", size);
    }
    auto* indexes = static_cast<TCollection*>(GetObjectProp(*ds, "IndexDefs"));
    TCollectionItem* ix = indexes->Add();
    SetPropText(*ix, "Name", "MainIndex");
    SetPropText(*ix, "Fields", "NAME; ID");
    SetPropText(*ix, "Options", "[ixCaseInsensitive]");
    SetPropText(*ds, "IndexName", "MainIndex");
    SetPropText(*ds, "StoreDefs", "True");
    // Persistent fields: data fields and a calculated one, parented to the data set.
    for (auto [cls, name, field, kind] : {std::tuple{"TIntegerField", "DSID", "ID", "fkData"},
                                          std::tuple{"TStringField", "DSNAME", "NAME", "fkData"},
                                          std::tuple{"TStringField", "DSCALC", "CALC", "fkCalculated"}}) {
        TComponent* f = make(cls, name);
        // Attaches the field to the data set while the root stays its owner, which is why
        // FindComponent on the root still finds DSNAME and DSCALC below.
        f->SetParentComponent(ds);
        SetPropText(*f, "FieldName", field);
        // CALC has no entry in FieldDefs, so the count stays at 2; its value comes from the
        // OnCalcFields handler.
        SetPropText(*f, "FieldKind", kind);
    }
    SetPropText(*root->FindComponent("DSNAME"), "Size", "30");
    BindEvent(*ds, "OnCalcFields", *root, "DSCalcFields");

    auto* cds = static_cast<TClientDataSet*>(ds);
    EXPECT_EQ(cds->FieldDefs()->Count(), 2);
    EXPECT_EQ(cds->IndexDefs()->Items(0)->Options(), (TIndexOptions{ixCaseInsensitive}));
    EXPECT_EQ(static_cast<TDataSource*>(src)->DataSet(), cds);
    // CreateDataSet builds from the definitions, so they must be in place before it.
    cds->CreateDataSet();
    EXPECT_FALSE(cds->DefaultFields());
    AddRows(*cds, {{2, "beta"}, {1, "Alpha"}});
    // Rows went in as beta, Alpha; MainIndex sorts on NAME first, so Alpha is read first, and the
    // handler has added the exclamation mark to both.
    EXPECT_EQ(Column(*cds, "CALC"), Strings({"Alpha!", "beta!"}));
    EXPECT_EQ(root->FindComponent("DSCALC"), cds->FieldByName("calc"));
}
