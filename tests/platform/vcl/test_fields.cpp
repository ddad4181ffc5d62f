/*
 * Checks how dataset fields convert, format, validate and look up values. Most of the conversions
 * sit in one table: each case writes a value through one setter, posts the record, reads it back
 * through one getter and compares the result as text. Failures are part of the table, which says
 * whether the write or the read must raise and with which exception. Separate tests cover display
 * formats, required and read-only fields, lookup by name and the reading of nulls. Expected texts
 * with decimal commas and dotted dates depend on the Russian format settings being in force during
 * the test.
 */
#include "DataSetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Chooses the setter that WriteAs calls, so the same input can reach a field by different
// conversion paths.
enum class Op { Text, Float, Int, Bool, Var, Clear };
enum class Read { AsString, AsInteger, AsLargeInt, AsFloat, IsNull, AsBoolean, CurrencyScaled, DisplayText, VarType };
// Tells at which step the exception must come; some texts are accepted by the write and raise only
// when read as a number.
enum class Fails { No, OnWrite, OnRead };

// One row of the conversion table. Expected is compared only when Failure is No, so failing rows
// leave it empty.
struct ConvCase {
    const char* Field;
    Op Write;
    Variant Input;
    Read How;
    std::string Expected;
    Fails Failure = Fails::No;
    bool ConvertError = true;  // the kind of failure: EConvertError, or EDatabaseError
};

// GoogleTest finds this function through the argument's namespace, so it must stay in the same
// namespace as ConvCase. Failing cases are then shown as field and input.
void PrintTo(const ConvCase& c, std::ostream* os) { *os << c.Field << " <- '" << VarToStr(c.Input) << "'"; }

// Turns every kind of reading into text so that one Expected string serves them all. FloatToStr
// follows the format settings, so 2.5 is expected as "2,5".
std::string ReadAs(TField* f, Read how) {
    switch (how) {
        case Read::AsString: return f->AsString();
        case Read::AsInteger: return IntToStr(f->AsInteger());
        case Read::AsLargeInt: return IntToStr(f->AsLargeInt());
        case Read::AsFloat: return FloatToStr(f->AsFloat());
        case Read::IsNull: return f->IsNull() ? "null" : "not null";
        case Read::AsBoolean: return f->AsBoolean() ? "true" : "false";
        // Compares the scaled integer, where 0,1 is 1000, so that no floating-point rounding can
        // hide an error in the fourth decimal.
        case Read::CurrencyScaled: return IntToStr(f->AsCurrency().Scaled);
        case Read::DisplayText: return f->DisplayText();
        case Read::VarType: return IntToStr(f->Value().VarType());
    }
    // Reached only if the value is none of the enumerators, since each case above returns.
    return {};
}

// Takes the input out of the Variant in the type the setter needs; Clear ignores the input.
void WriteAs(TField* f, Op op, const Variant& v) {
    switch (op) {
        case Op::Text: f->SetAsString(v.AsString()); break;
        case Op::Float: f->SetAsFloat(v.AsDouble()); break;
        // Integers go through the 64-bit setter, so 40000 reaches the Smallint field whole and the
        // field's own range check has to refuse it.
        case Op::Int: f->SetAsLargeInt(v.AsInt64()); break;
        case Op::Bool: f->SetAsBoolean(v.AsBoolean()); break;
        case Op::Var: f->SetValue(v); break;
        case Op::Clear: f->Clear(); break;
    }
}

class FieldConversionTest : public ::testing::TestWithParam<ConvCase> {};

// Twenty times the size of field S: the memo must return it whole, where S would cut it to five
// characters.
const std::string kLong(100, 'x');

}  // namespace

TEST_P(FieldConversionTest, WriteThenRead) {
    // Must come before any conversion: "1,25" is a number only with the decimal comma, and "1.25"
    // is expected to fail.
    TFormatSettingsScope russian(TFormatSettings::Russian());
    const ConvCase& c = GetParam();
    // A new dataset for each case, with one field per type, so no case sees a record left by
    // another.
    auto ds = MakeDataSet({{"S", ftString, 5}, {"C", ftFixedChar, 2}, {"I", ftInteger}, {"SI", ftSmallint}, {"W", ftWord},
                           {"L", ftLargeint}, {"F", ftFloat}, {"CUR", ftCurrency}, {"D", ftDate}, {"DT", ftDateTime},
                           {"T", ftTime}, {"B", ftBoolean}, {"M", ftMemo}});
    TField* f = ds->FieldByName(c.Field);
    ds->Append();
    if (c.Failure == Fails::OnWrite) {
        if (c.ConvertError) EXPECT_THROW(WriteAs(f, c.Write, c.Input), EConvertError);
        else EXPECT_THROW(WriteAs(f, c.Write, c.Input), EDatabaseError);
        // The refused value leaves the appended record open; Cancel drops it, and the count shows
        // that nothing was stored.
        ds->Cancel();
        EXPECT_EQ(ds->RecordCount(), 0);
        return;
    }
    WriteAs(f, c.Write, c.Input);
    // Posting first means the value is read from the stored record and not from the edit in
    // progress.
    ds->Post();
    if (c.Failure == Fails::OnRead) {
        if (c.ConvertError) EXPECT_THROW(ReadAs(f, c.How), EConvertError);
        else EXPECT_THROW(ReadAs(f, c.How), EDatabaseError);
        return;
    }
    EXPECT_EQ(ReadAs(f, c.How), c.Expected);
}

// Rows with a final false expect EDatabaseError: 40000 is above the Smallint limit of 32767, and
// -1 is below the Word range. Currency ties go to the even digit: 1,00005 is 10000.5 units and
// gives 10000, while 1,00015 is 10001.5 and gives 10002. The date number 45323.5 is 1 February
// 2024 plus half a day, hence 12:00:00. Text "abc" in a string field raises when read as Integer
// or Float but gives 0 as LargeInt, so these readers are not interchangeable.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldConversionTest,
    ::testing::Values(
        // strings: cut to the size in code points, "" is not null, numbers read from text
        ConvCase{"S", Op::Text, "Привет мир", Read::AsString, "Приве"},
        ConvCase{"S", Op::Text, "", Read::IsNull, "not null"},
        ConvCase{"S", Op::Text, "12", Read::AsInteger, "12"},
        ConvCase{"S", Op::Text, "abc", Read::AsInteger, "", Fails::OnRead},
        ConvCase{"S", Op::Text, "", Read::AsInteger, "", Fails::OnRead},
        ConvCase{"S", Op::Text, "abc", Read::AsFloat, "", Fails::OnRead},
        ConvCase{"S", Op::Text, "abc", Read::AsLargeInt, "0"},
        ConvCase{"S", Op::Text, "2,5", Read::AsFloat, "2,5"},
        ConvCase{"S", Op::Float, 1.5, Read::AsString, "1,5"},
        ConvCase{"S", Op::Int, 42, Read::AsString, "42"},
        ConvCase{"C", Op::Text, "ABC", Read::AsString, "AB"},
        ConvCase{"M", Op::Text, Variant(kLong), Read::AsString, kLong},
        // integers: "" gives null, bad text raises, floats round half to even, ranges checked
        ConvCase{"I", Op::Text, "", Read::IsNull, "null"},
        ConvCase{"I", Op::Text, "", Read::AsInteger, "0"},
        ConvCase{"I", Op::Text, "", Read::AsString, ""},
        ConvCase{"I", Op::Text, " 17 ", Read::AsInteger, "17"},
        ConvCase{"I", Op::Text, "1,5", Read::AsInteger, "", Fails::OnWrite},
        ConvCase{"I", Op::Text, "x", Read::AsInteger, "", Fails::OnWrite},
        ConvCase{"I", Op::Float, 2.5, Read::AsInteger, "2"},
        ConvCase{"I", Op::Float, 3.5, Read::AsInteger, "4"},
        ConvCase{"I", Op::Float, -2.5, Read::AsInteger, "-2"},
        ConvCase{"I", Op::Int, 7, Read::VarType, IntToStr(varInteger)},
        ConvCase{"I", Op::Var, Variant::Null(), Read::VarType, IntToStr(varNull)},
        ConvCase{"I", Op::Var, Variant(), Read::IsNull, "null"},
        ConvCase{"I", Op::Var, "5", Read::AsInteger, "5"},
        ConvCase{"SI", Op::Int, 40000, Read::AsInteger, "", Fails::OnWrite, false},
        ConvCase{"W", Op::Int, -1, Read::AsInteger, "", Fails::OnWrite, false},
        ConvCase{"W", Op::Int, 65535, Read::AsInteger, "65535"},
        ConvCase{"L", Op::Text, "9000000000", Read::AsLargeInt, "9000000000"},
        // floats use the module's decimal comma
        ConvCase{"F", Op::Text, "1,25", Read::AsString, "1,25"},
        ConvCase{"F", Op::Text, "1.25", Read::AsFloat, "", Fails::OnWrite},
        ConvCase{"F", Op::Text, "", Read::AsFloat, "0"},
        ConvCase{"F", Op::Float, 2.5, Read::AsInteger, "2"},
        ConvCase{"F", Op::Float, 0.1 + 0.2, Read::AsString, "0,3"},
        // currency is exact with four decimals
        ConvCase{"CUR", Op::Text, "0,1", Read::CurrencyScaled, "1000"},
        ConvCase{"CUR", Op::Text, "12345678,1234", Read::AsString, "12345678,1234"},
        ConvCase{"CUR", Op::Text, "1,00005", Read::CurrencyScaled, "10000"},
        ConvCase{"CUR", Op::Text, "1,00015", Read::CurrencyScaled, "10002"},
        ConvCase{"CUR", Op::Text, "x", Read::CurrencyScaled, "", Fails::OnWrite},
        ConvCase{"CUR", Op::Float, 12.3, Read::DisplayText, "12,30"},
        // dates: short date, a blank, long time; no time at midnight
        ConvCase{"D", Op::Text, "01.02.2024", Read::AsString, "01.02.2024"},
        ConvCase{"DT", Op::Text, "01.02.2024 10:20:30", Read::AsString, "01.02.2024 10:20:30"},
        ConvCase{"DT", Op::Text, "01.02.2024", Read::AsString, "01.02.2024"},
        ConvCase{"DT", Op::Text, "31.02.2024", Read::AsString, "", Fails::OnWrite},
        ConvCase{"DT", Op::Text, "", Read::AsFloat, "0"},
        ConvCase{"DT", Op::Var, Variant::FromDate(45323.5), Read::AsString, "01.02.2024 12:00:00"},
        ConvCase{"T", Op::Text, "10:20:30", Read::AsString, "10:20:30"},
        // Booleans
        ConvCase{"B", Op::Bool, true, Read::AsString, "True"},
        ConvCase{"B", Op::Text, "False", Read::AsBoolean, "false"},
        ConvCase{"B", Op::Text, "maybe", Read::AsBoolean, "", Fails::OnWrite},
        ConvCase{"B", Op::Int, 1, Read::AsString, "True"},
        ConvCase{"B", Op::Clear, Variant(), Read::AsString, ""}));

TEST(FieldTest, DisplayFormatsShapeOnlyTheDisplayText) {
    TFormatSettingsScope russian(TFormatSettings::Russian());
    auto ds = MakeDataSet({{"F", ftFloat}, {"DT", ftDateTime}});
    // The cast is unchecked and relies on ftFloat and ftDateTime creating these field classes; the
    // format setters are called through them.
    auto* f = static_cast<TFloatField*>(ds->FieldByName("F"));
    auto* dt = static_cast<TDateTimeField*>(ds->FieldByName("DT"));
    // The sections apply to positive, negative and zero values in that order. In the first one #
    // prints no digit for a missing integer part, so 0.5 becomes "+,50", while zero uses its own
    // section and gives "0,00".
    f->SetDisplayFormat("+#,###.00;-#,###.00;0.00");
    // MM means the month after DD and the minutes after HH, so the same letters give 02 and 20 for
    // the value below.
    dt->SetDisplayFormat("DD.MM.YY HH:MM:SS");
    struct Case {
        double Value;
        const char* Text;
    };
    for (const Case& c : {Case{1234.5, "+1 234,50"}, Case{-1234.5, "-1 234,50"}, Case{0, "0,00"}, Case{0.5, "+,50"}}) {
        ds->Append();
        f->SetAsFloat(c.Value);
        dt->SetAsDateTime(EncodeDateTime(2024, 2, 1, 10, 20, 30, 0));
        ds->Post();
        EXPECT_EQ(f->DisplayText(), c.Text);
        // The format must not touch the stored value, which still equals the input exactly.
        EXPECT_EQ(f->AsFloat(), c.Value);
    }
    // The cursor is still on the record posted last, so the date can be checked after the loop.
    // The format shortens the year only in DisplayText; AsString keeps four digits.
    EXPECT_EQ(dt->DisplayText(), "01.02.24 10:20:30");
    EXPECT_EQ(dt->AsString(), "01.02.2024 10:20:30");
}

TEST(FieldTest, RequiredFieldsAreCheckedAtPost) {
    auto ds = MakeDataSet({{"NAME", ftString, 10}, {"N", ftInteger}});
    ds->FieldByName("NAME")->SetRequired(true);
    ds->Append();
    // Gives the other field a value, so the null NAME is the only reason left for Post to fail.
    ds->FieldByName("N")->SetAsInteger(1);
    try {
        ds->Post();
        // Without this line a Post that wrongly succeeds would skip the handler and go unnoticed
        // there.
        FAIL() << "Post must refuse a null required field";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "DS: Field 'NAME' must have a value");
    }
    // A refused Post leaves the record open, so the field can be filled in and the same record
    // posted again.
    EXPECT_EQ(ds->State(), dsInsert);
    ds->FieldByName("NAME")->SetAsString("");  // an empty text satisfies Required
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 1);
}

TEST(FieldTest, WritesOutsideEditStateAndToReadOnlyFieldsAreRefused) {
    auto ds = MakeDataSet({{"N", ftInteger}});
    AddRows(*ds, {{1}});
    // Refused because the dataset is only browsing. The second attempt is made after Edit, so
    // there the read-only field is the sole cause.
    EXPECT_THROW(ds->FieldByName("N")->SetAsInteger(2), EDatabaseError);
    ds->FieldByName("N")->SetReadOnly(true);
    ds->Edit();
    EXPECT_THROW(ds->FieldByName("N")->SetAsInteger(2), EDatabaseError);
    ds->Cancel();
    // Neither refused write may leave a trace in the stored value.
    EXPECT_EQ(ds->FieldByName("N")->AsInteger(), 1);
}

TEST(FieldTest, LookupByNameIsCaseInsensitiveAndNamesTheDataSet) {
    auto ds = MakeDataSet({{"Graf_Num", ftString, 20}, {"Имя", ftString, 20}});
    EXPECT_EQ(ds->FieldByName("GRAF_NUM"), ds->Fields()[0]);
    // Case is ignored for Cyrillic names as well, so a comparison that folds only ASCII letters
    // would fail here.
    EXPECT_EQ(ds->FindField("имя"), ds->Fields()[1]);
    // FindField reports a missing name with null, whereas FieldByName raises; callers of FindField
    // have to test the result.
    EXPECT_EQ(ds->FindField("SCHEME"), nullptr);
    try {
        ds->FieldByName("SCHEME");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "DS: Field 'SCHEME' not found");
    }
    EXPECT_EQ(ds->Fields()[1]->Index(), 1);
    EXPECT_EQ(ds->Fields()[0]->DataSet(), ds.get());
}

TEST(FieldTest, NullsReadAsZeroEmptyAndTheZeroDate) {
    auto ds = MakeDataSet({{"I", ftInteger}, {"F", ftFloat}, {"S", ftString, 5}, {"DT", ftDateTime}, {"CUR", ftCurrency}});
    ds->AppendRecord({Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()});
    for (TField* f : ds->Fields()) EXPECT_TRUE(f->IsNull()) << f->FieldName();
    EXPECT_EQ(ds->FieldByName("I")->AsInteger(), 0);
    EXPECT_EQ(ds->FieldByName("F")->AsFloat(), 0);
    EXPECT_EQ(ds->FieldByName("S")->AsString(), "");
    EXPECT_EQ(ds->FieldByName("DT")->AsDateTime(), 0);
    EXPECT_EQ(ds->FieldByName("CUR")->AsCurrency().Scaled, 0);
    // The typed getters above turn null into 0 or an empty text; Value() still tells it apart from
    // a real zero.
    EXPECT_TRUE(ds->FieldByName("I")->Value().IsNull());
}
