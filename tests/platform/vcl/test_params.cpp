/*
 * Covers the parameter list of a data set: lookup by name, conversion of a value when it is read,
 * and copying between lists. A TParam keeps its value and its declared type apart, so the typed
 * getters convert on demand and raise EConvertError where they cannot. Conversions depend on the
 * active format settings, which the test fixes with a scope.
 */
#include "vcl/DB.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

TEST(ParamsTest, FindByNameWithoutCaseAndRaiseForMissing) {
    TParams params;
    params.CreateParam(ftFloat, "P_BEGIN_DATE", ptInput);
    params.CreateParam(ftCursor, "RESULT", ptResult);
    EXPECT_EQ(params.FindParam("p_begin_date"), params[0]);
    // Besides ignoring case, the lookup drops blanks around the name.
    EXPECT_EQ(params.FindParam(" Result "), params[1]);
    EXPECT_EQ(params.FindParam("PWHO"), nullptr);
    try {
        params.ParamByName("PWHO");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Parameter 'PWHO' not found");
    }
    TOwned<TComponent> owner(new TComponent(nullptr));
    owner->SetName("SP_Report");
    TParams owned(owner.get());
    // The try block below has no failure for the case that nothing is thrown, so this line is what
    // proves the throw; the block then checks the owner's name in front of the message.
    EXPECT_THROW(owned.ParamByName("X"), EDatabaseError);
    try {
        owned.ParamByName("X");
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SP_Report: Parameter 'X' not found");
    }
}

TEST(ParamsTest, ValuesConvertOnReadAndKeepTheDeclaredType) {
    // Russian settings make the comma the decimal sign and put the day first; the texts and dates
    // below rely on both.
    TFormatSettingsScope russian(TFormatSettings::Russian());
    TParams params;
    TParam* f = params.CreateParam(ftFloat, "PID", ptInput);
    TParam* u = params.CreateParam(ftUnknown, "PX", ptInputOutput);
    EXPECT_TRUE(f->IsNull());
    EXPECT_FALSE(f->Bound());
    EXPECT_EQ(f->AsInteger(), 0);
    EXPECT_EQ(f->AsString(), "");
    f->SetAsInteger(7);
    EXPECT_EQ(f->DataType(), ftFloat);  // a described type stays
    EXPECT_TRUE(f->Bound());
    u->SetAsInteger(7);
    EXPECT_EQ(u->DataType(), ftInteger);

    struct Case {
        Variant Value;
        const char* AsString;
        int AsInteger;
        double AsFloat;
        bool AsBoolean;
    };
    // Halves round to the even neighbour: both 1,5 and 2,5 read as the integer 2.
    for (const Case& c : {Case{"12", "12", 12, 12.0, true}, Case{"1,5", "1,5", 2, 1.5, false}, Case{2.5, "2,5", 2, 2.5, true},
                          Case{true, "True", 1, 1.0, true}, Case{0, "0", 0, 0.0, false}}) {
        f->SetValue(c.Value);
        EXPECT_EQ(f->AsString(), c.AsString);
        EXPECT_EQ(f->AsInteger(), c.AsInteger) << c.AsString;
        EXPECT_DOUBLE_EQ(f->AsFloat(), c.AsFloat);
        // Text rows are left out because text such as 12 is no Boolean word, so their last column
        // is not compared.
        if (!c.Value.IsStr()) {
            EXPECT_EQ(f->AsBoolean(), c.AsBoolean);
        }
    }
    f->SetAsString("x");
    EXPECT_THROW(f->AsInteger(), EConvertError);
    EXPECT_THROW(f->AsFloat(), EConvertError);
    EXPECT_THROW(f->AsBoolean(), EConvertError);
    f->SetAsString("01.02.2024");
    EXPECT_EQ(f->AsDateTime(), EncodeDate(2024, 2, 1));
    // The year-first form is accepted as well, although the active settings are Russian.
    f->SetAsString("2024-02-01 10:00:00");
    EXPECT_EQ(f->AsDateTime(), EncodeDateTime(2024, 2, 1, 10, 0, 0, 0));
    f->Clear();
    EXPECT_TRUE(f->IsNull());
    EXPECT_EQ(f->AsDateTime(), 0);
}

TEST(ParamsTest, AssignValuesCopiesValuesByName) {
    TParams described;
    described.CreateParam(ftFloat, "PID_CLIENT", ptInput);
    described.CreateParam(ftString, "P_SORT", ptInput);
    described.CreateParam(ftFloat, "P_OUT", ptOutput);
    TParams saved;
    saved.CreateParam(ftInteger, "pid_client", ptInput)->SetAsInteger(57);
    saved.CreateParam(ftString, "P_GONE", ptInput)->SetAsString("x");
    // Matches names without case and copies values alone: 57 arrives in a parameter that stays
    // ftFloat, P_SORT has no source and stays null, and P_GONE is not added. Assign below copies
    // the whole list, types included.
    described.AssignValues(saved);
    EXPECT_EQ(described.ParamByName("PID_CLIENT")->AsInteger(), 57);
    EXPECT_EQ(described.ParamByName("PID_CLIENT")->DataType(), ftFloat);
    EXPECT_TRUE(described.ParamByName("P_SORT")->IsNull());
    EXPECT_EQ(described.FindParam("P_GONE"), nullptr);
    TParams copy;
    copy.Assign(described);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy[2]->ParamType(), ptOutput);
    EXPECT_EQ(copy[0]->AsInteger(), 57);
}
