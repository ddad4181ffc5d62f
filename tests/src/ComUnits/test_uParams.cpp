/*
 * Tests typed parameters, the list that finds them by name, and the module through which the
 * host's values are read. The first tests work on a local list: a write may fix the type and fire
 * an event, and the readers convert the stored value. The ParamDM tests put values into the host's
 * global store, fetch the module with GetIntParamDM and read by name. That store and the
 * availability switch are shared by the whole program, so the fixture resets them around each
 * test.
 */
#include "ComUnits/uParamDMInt.h"
#include "ComUnits/uParams.h"
#include "libs/ZozODUded.h"
#include "vcl/DB.h"

#include <gtest/gtest.h>

namespace {

using T = TMyParamType;

// The kind of variant decides, not the number in it: a LongWord 3 gives ptFloat while a Word 3
// gives ptInteger. Currency, 64-bit integers, arrays, null and unassigned values tell nothing and
// leave ptUnknown.
TEST(MyParam, FirstTellingValueGivesTheType) {
    struct Case {
        Variant value;
        T type;
    } cases[] = {
        {Variant(true), T::ptBoolean},
        {Variant::FromSmallint(3), T::ptInteger},
        {Variant(3), T::ptInteger},
        {Variant::FromShortInt(-3), T::ptInteger},
        {Variant::FromByte(3), T::ptInteger},
        {Variant::FromWord(3), T::ptInteger},
        {Variant::FromLongWord(3), T::ptFloat},
        {Variant(1.5f), T::ptFloat},
        {Variant(1.5), T::ptFloat},
        {Variant::FromDate(45000.5), T::ptDateTime},
        {Variant("text"), T::ptString},
        {Variant::FromWide("текст"), T::ptString},
        {Variant::FromCurrency(1.5), T::ptUnknown},
        {Variant(int64_t{3}), T::ptUnknown},
        {Variant::Null(), T::ptUnknown},
        {Variant(), T::ptUnknown},
        {Variant::ArrayOf({1, 2}), T::ptUnknown},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh parameter, because a type once derived stays.
        TMyParams params;
        TMyParam* p = params.Add();
        p->SetValue(c.value);
        EXPECT_EQ(p->DataType(), c.type) << Variant::TypeName(c.value.VarType());
    }

    TMyParams params;
    TMyParam* p = params.Add();
    p->SetValue(Variant(7));
    // The second write replaces the value but not the type, so the parameter remains ptInteger
    // while holding text that is no number.
    p->SetValue(Variant("later text"));
    EXPECT_EQ(p->DataType(), T::ptInteger);
    EXPECT_EQ(p->AsString(), "later text");
}

TEST(MyParam, Readers) {
    struct Case {
        Variant value;
        T type;  // ptUnknown: derived from the value
        bool asBoolean;
        // True read as an integer is -1, as in OLE automation, while the integer 1 declared as
        // ptBoolean stays 1 and only its text turns into "True".
        int asInteger;
        const char* asString;
        bool empty;
    } cases[] = {
        {Variant::Null(), T::ptUnknown, false, 0, "", true},
        {Variant(), T::ptString, false, 0, "", true},
        {Variant(true), T::ptUnknown, true, -1, "True", false},
        {Variant(false), T::ptUnknown, false, 0, "False", false},
        {Variant(1), T::ptBoolean, true, 1, "True", false},
        {Variant(25), T::ptUnknown, true, 25, "25", false},
        {Variant("12"), T::ptUnknown, true, 12, "12", false},
        {Variant("0"), T::ptUnknown, false, 0, "0", false},
    };
    for (const Case& c : cases) {
        TMyParams params;
        TMyParam* p = params.Add();
        // The type is set before the value, since a value written to an untyped parameter would
        // derive one first.
        p->SetDataType(c.type);
        p->SetValue(c.value);
        std::string what = Variant::TypeName(c.value.VarType()) + " " + c.value.AsString();
        EXPECT_EQ(p->IsEmpty(), c.empty) << what;
        EXPECT_EQ(p->AsBoolean(), c.asBoolean) << what;
        EXPECT_EQ(p->AsInteger(), c.asInteger) << what;
        EXPECT_EQ(p->AsString(), c.asString) << what;
    }

    TMyParams params;
    TMyParam* p = params.Add();
    p->SetValue(Variant("abc"));
    // Text that is no number raises instead of reading as 0; only empty values give 0.
    EXPECT_THROW(p->AsInteger(), EVariantTypeCastError);
    p->SetDataType(T::ptPointer);  // holds no pointer
    EXPECT_TRUE(p->IsEmpty());
}

// Either flag blocks writing. With both set the message speaks of the permanent one, as
// SetReadOnly(false) would not help then.
TEST(MyParam, ReadOnlyRefusesValues) {
    struct Case {
        bool readOnly, always;
        const char* tail;
    } cases[] = {
        {true, false, "Parameter is ReadOnly (FReadOnly=True), for writing value execute SetReadOnLy(False)."},
        {false, true, "Parameter always is ReadOnly(FReadOnlyAlways=True)."},
        {true, true, "Parameter always is ReadOnly(FReadOnlyAlways=True)."},
    };
    for (const Case& c : cases) {
        TMyParams params;
        TMyParam* p = params.Add();
        p->SetName("E-MAIL&Srv");
        p->SetValue(Variant("old"));
        int fired = 0;
        // Attached after the write of "old", so the counter sees only the refused write and has to
        // stay 0.
        p->OnAfterSetParam = [&](TObject*) { ++fired; };
        p->SetReadOnly(c.readOnly);
        p->SetReadOnlyAlways(c.always);
        try {
            // Null is refused like other values: a read-only parameter cannot be cleared either.
            p->SetValue(Variant::Null());
            ADD_FAILURE() << "accepted";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("uParams.TMyParam._ShowError (Error 2000) by operation \"E-MAIL&Srv\" : parameter\r\n") +
                          c.tail);
        }
        EXPECT_EQ(p->AsString(), "old");
        EXPECT_EQ(fired, 0);
    }
}

TEST(MyParam, Events) {
    TMyParams params;
    TMyParam* p = params.Add();
    int before = 0, after = 0;
    p->OnBeforeGetParam = [&](TObject* sender) {
        EXPECT_EQ(sender, p);
        ++before;
    };
    p->OnAfterSetParam = [&](TObject*) {
        ++after;
        // A write from inside the handler takes effect but fires no further event, otherwise this
        // would recurse without end. The outer write of 1 raises the counter to 1, and the handler
        // then stores 1 * 10 = 10.
        p->SetValue(Variant(after * 10));  // no event from inside the event
    };
    p->SetValue(Variant(1));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(p->Value().AsInteger(), 10);
    (void)p->AsBoolean();
    (void)p->AsInteger();
    (void)p->AsString();
    // One read through Value() and three through the typed readers make 4; AsInteger() in the
    // check above belongs to the returned variant and adds nothing.
    EXPECT_EQ(before, 4);

    // With the pointer type neither reading nor writing fires events, so both counters keep their
    // earlier values.
    p->SetDataType(T::ptPointer);
    p->SetValue(Variant(2));
    (void)p->Value();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(before, 4);
}

// Properties are addressed by strings here, so the compiler does not notice a renamed one. Writing
// "Value" this way derives the type just as SetValue does.
TEST(MyParam, PublishedProperties) {
    TMyParams params;
    TMyParam* p = params.Add();
    SetPropText(*p, "Name", "USER_NAME");
    SetPropValue(*p, "Value", Variant("Иванов"));
    EXPECT_EQ(p->Name(), "USER_NAME");
    EXPECT_EQ(GetPropText(*p, "DataType"), "ptString");
    EXPECT_EQ(GetPropValue(*p, "ValueAsPointer").AsString(), "Иванов");
}

// Case folding has to cover Cyrillic as well as Latin letters, and the whole name must match:
// "COM_SETTINGS" alone does not find the entry that begins with it.
TEST(MyParams, FindParamIgnoresCase) {
    TMyParams params;
    for (const char* name : {"E-MAIL&Srv", "COM_SETTINGS&RepTmpltFldr", "ПАРАМЕТР"}) params.Add()->SetName(name);
    EXPECT_EQ(params.FindParam("com_settings&reptmpltfldr"), params[1]);
    EXPECT_EQ(params.FindParam("параметр"), params[2]);
    EXPECT_EQ(params.FindParam("COM_SETTINGS"), nullptr);
}

class ParamDM : public ::testing::Test {
protected:
    void SetUp() override { ResetHostParams(); }
    void TearDown() override {
        ResetHostParams();
        // One test ends with the module switched off, so the switch is put back here for the tests
        // that follow.
        SetHostParamModuleAvailable(true);
    }
};

TEST_F(ParamDM, ModuleHoldsTheHostValues) {
    SetHostParam("COM_SETTINGS&RepTmpltFldr", Variant("/tpl/"));
    SetHostParam("USE_NAME_FOR_REPORT", Variant(true));
    IParamDMPtr dm;
    ASSERT_EQ(GetIntParamDM(dm, nullptr, "SCHEMA"), 1);
    ASSERT_NE(dm, nullptr);

    TMyParam* tpl = dm->ParamList()->FindParam("com_settings&reptmpltfldr");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->AsString(), "/tpl/");
    EXPECT_EQ(dm->ParamByName("COM_SETTINGS&RepTmpltFldr"), tpl);
    EXPECT_TRUE(dm->ParamByName("USE_NAME_FOR_REPORT")->AsBoolean());
    // This test does not set the port, so 465 is a value the host store holds after its reset.
    EXPECT_EQ(dm->ParamByName("E-MAIL&Port")->AsInteger(), 465);
    EXPECT_EQ(dm->ParamByName("E-MAIL&Port")->DataType(), T::ptInteger);

    // A name the host has not set: an empty parameter, the same one each time, not in the list.
    TMyParam* unknown = dm->ParamByName("NO_SUCH_PARAM");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Name(), "NO_SUCH_PARAM");
    EXPECT_TRUE(unknown->IsEmpty());
    EXPECT_FALSE(unknown->AsBoolean());
    // Asking again in another case returns the same object, so unknown names are remembered apart
    // from the list.
    EXPECT_EQ(dm->ParamByName("no_such_param"), unknown);
    EXPECT_EQ(dm->ParamList()->FindParam("NO_SUCH_PARAM"), nullptr);
}

TEST_F(ParamDM, WithoutTheExportNothingIsHandedOut) {
    SetHostParamModuleAvailable(false);
    IParamDMPtr dm;
    EXPECT_EQ(GetIntParamDM(dm, nullptr, "SCHEMA"), 0);
    EXPECT_EQ(dm, nullptr);

    SetHostParamModuleAvailable(true);
    GetIntParamDM(dm, nullptr, "SCHEMA");
    // Kept only for comparison. A failed call returns 0 and leaves the caller's pointer as it was:
    // null stays null, and a module already held stays held.
    IParamDM* held = dm.get();
    SetHostParamModuleAvailable(false);
    EXPECT_EQ(GetIntParamDM(dm, nullptr, "SCHEMA"), 0);
    EXPECT_EQ(dm.get(), held);
}

TEST_F(ParamDM, MissingModuleReadsAsEmpty) {
    SetHostParam("USE_NAME_FOR_REPORT", Variant(true));
    for (const char* name : {"USE_NAME_FOR_REPORT", "E-MAIL&Port", "COM_SETTINGS&RepTmpltFldr"}) {
        TMyParam* p = ParamByNameOrEmpty(nullptr, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->AsBoolean()) << name;
        EXPECT_EQ(p->AsInteger(), 0) << name;
        EXPECT_EQ(p->AsString(), "") << name;
        EXPECT_THROW(p->SetValue(Variant(1)), EAssertionFailed) << name;
    }
    IParamDMPtr dm;
    GetIntParamDM(dm, nullptr, "SCHEMA");
    EXPECT_TRUE(ParamByNameOrEmpty(dm.get(), "USE_NAME_FOR_REPORT")->AsBoolean());
}

}  // namespace
