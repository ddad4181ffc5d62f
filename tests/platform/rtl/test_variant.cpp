/*
 * Pins down how the Variant value type behaves: the type a value gets on construction, its
 * conversions, equality, arrays and sort order. Conversions between text and floating point use a
 * comma as the decimal separator, and reading "abc" as a number or Null as an integer throws
 * EVariantTypeCastError.
 */
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <gtest/gtest.h>

TEST(Variant, TypesAndConversions) {
    EXPECT_EQ(Variant().VarType(), varEmpty);
    EXPECT_EQ(Variant::Null().VarType(), varNull);
    EXPECT_EQ(Variant(5).VarType(), varInteger);
    EXPECT_EQ(Variant(2.5).VarType(), varDouble);
    EXPECT_EQ(Variant(true).RawInt(), -1);
    EXPECT_EQ(Variant("12").AsInteger(), 12);
    EXPECT_DOUBLE_EQ(Variant("2,5").AsDouble(), 2.5);
    EXPECT_EQ(Variant(2.5).AsString(), "2,5");
    EXPECT_EQ(Variant::Null().AsString(), "");
    EXPECT_THROW(Variant("abc").AsDouble(), EVariantTypeCastError);
    EXPECT_THROW(Variant::Null().AsInteger(), EVariantTypeCastError);
    // Currency keeps four decimals in a scaled integer: 1.23456 * 10000 is 12345.6, which rounds
    // to 12346.
    EXPECT_EQ(Variant::FromCurrency(1.23456).AsCurrency().Scaled, 12346);
}

TEST(Variant, Equality) {
    EXPECT_TRUE(Variant(5) == Variant(5.0));
    EXPECT_TRUE(Variant("5") == Variant(5));
    EXPECT_FALSE(Variant("a") == Variant(5));
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant(0));
    // An empty variant equals both 0 and the empty text, while Null above equals Null but not 0.
    EXPECT_TRUE(Variant() == Variant(0));
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_FALSE(Variant("A") == Variant("a"));
}

TEST(Variant, ArraysCopyOnWrite) {
    Variant a = VarArrayOf({1, "x"});
    EXPECT_TRUE(a.IsArray());
    EXPECT_EQ(VarArrayLowBound(a), 0);
    EXPECT_EQ(VarArrayHighBound(a), 1);
    Variant b = a;
    // The write must detach b from the shared elements first, so a still reads "x".
    b[1] = "y";
    EXPECT_EQ(a[1].AsString(), "x");
    EXPECT_EQ(b[1].AsString(), "y");
    EXPECT_THROW(a[2], EVariantBadIndexError);
    Variant c = Variant::CreateArray(1, 3);
    EXPECT_EQ(c.ArrayCount(), 3);
    EXPECT_TRUE(c[1].IsEmpty());
    EXPECT_TRUE(VarArrayOf({1, 2}) == VarArrayOf({1.0, 2}));
}

TEST(Variant, CompareOrdersNullsFirst) {
    EXPECT_LT(Variant::Compare(Variant::Null(), Variant(1)), 0);
    EXPECT_LT(Variant::Compare(Variant(1), Variant(2.5)), 0);
    EXPECT_EQ(Variant::Compare(Variant("abc"), Variant("ABC"), true), 0);
    EXPECT_GT(Variant::Compare(Variant("b"), Variant("a")), 0);
}
