/*
 * Checks database keys held as variant arrays, the items that wrap them and the lists that keep
 * items unique. A key is turned into a byte image and the image into a checksum, which the larger
 * item list records in a sorted list of unsigned numbers. The plain list compares keys element by
 * element instead. The item tests run with a message sink in place, since creating an item from a
 * key that is no array shows a message.
 */
#include "ComUnits/uItemID.h"

#include "libs/ResourcePack.h"
#include "rtl/SysUtils.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

namespace {

Variant Key(std::initializer_list<Variant> values) { return Variant::ArrayOf(values); }

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned, since a negative char would index before the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Numbers appear low byte first. Currency is a 64-bit integer scaled by 10000, so 1.5 is 15000,
// hex 3A98, and its image starts 98 3A. Wide text gives two bytes for each of these letters, 8-bit
// text one byte in Windows-1251, where Я is DF. Empty, null and nested array elements add no
// bytes.
TEST(KeyChecksum, ImageOfEachVariantType) {
    struct Case {
        const char* what;
        Variant element;
        const char* image;
    } cases[] = {
        {"smallint", Variant::FromSmallint(0x0102), "0201"},
        {"boolean true", Variant(true), "FFFF"},
        {"boolean false", Variant(false), "0000"},
        {"word", Variant::FromWord(0xABCD), "CDAB"},
        {"integer", Variant(0x01020304), "04030201"},
        {"longword", Variant::FromLongWord(0xFFFFFFFEu), "FEFFFFFF"},
        {"single", Variant(1.0f), "0000803F"},
        {"double", Variant(1.0), "000000000000F03F"},
        {"date", Variant::FromDate(1.0), "000000000000F03F"},
        {"currency", Variant::FromCurrency(1.5), "983A000000000000"},
        {"int64", Variant(int64_t(-2)), "FEFFFFFFFFFFFFFF"},
        {"shortint", Variant::FromShortInt(-1), "FF"},
        {"byte", Variant::FromByte(7), "07"},
        {"wide text", Variant::FromWide("aЯ"), "61002F04"},
        {"8-bit text", Variant("aЯ"), "61DF"},
        {"empty", Variant(), ""},
        {"null", Variant::Null(), ""},
        {"nested array", Key({1, 2}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(KeyImage(Key({c.element}))), c.image) << c.what;
}

TEST(KeyChecksum, RegisterWithoutFinalInversion) {
    // This is the CRC-32 of abc, 352441C2, with its bits inverted, as the usual last step is left
    // out. A key with an empty image therefore leaves the starting register, FFFFFFFF.
    EXPECT_EQ(KeyChecksum(Key({"abc"})), 0xCADBBE3Du);
    EXPECT_EQ(KeyChecksum(Key({})), 0xFFFFFFFFu);
    EXPECT_EQ(KeyChecksum(Key({Variant::Null(), Variant()})), 0xFFFFFFFFu);
    EXPECT_EQ(KeyChecksum(Key({"a", "bc"})), KeyChecksum(Key({"abc"})));  // the image is a plain concatenation
}

// Capacity grows by 4 while it is at most 8, by 16 while it is at most 64, and by a quarter,
// rounded down, above that: 60 goes to 76, then 76 + 19 = 95 and 95 + 23 = 118. The values rise by
// 7, so none is a duplicate, and 118 additions exactly fill the last step.
TEST(CardinalList, GrowsAsTheRunTimeListDoes) {
    TCardinalList list;
    std::vector<int> capacities;
    for (uint32_t v = 0; v < 118; ++v) {
        bool present;
        list.AddSorted(v * 7u, present);
        ASSERT_FALSE(present);
        if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(CardinalList, SortedUnsignedWithoutDuplicates) {
    TCardinalList list;
    bool present;
    for (uint32_t v : {5u, 0xFFFFFFFFu, 1u, 0x80000000u, 5u, 3u}) list.AddSorted(v, present);
    // The flag tells about the latest addition, here 3, although 5 came twice in the loop.
    EXPECT_FALSE(present);
    list.AddSorted(5u, present);
    EXPECT_TRUE(present);
    ASSERT_EQ(list.Count(), 5);
    std::vector<uint32_t> values;
    for (int i = 0; i < list.Count(); ++i) values.push_back(list.Items(i));
    EXPECT_EQ(values, (std::vector<uint32_t>{1u, 3u, 5u, 0x80000000u, 0xFFFFFFFFu}));
    int index;
    EXPECT_TRUE(list.Find(0x80000000u, index));
    EXPECT_EQ(index, 3);
    // On a miss the index is the place where the value would go: 4 belongs before 5, at 2.
    EXPECT_FALSE(list.Find(4u, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find(0u, index));
    EXPECT_EQ(index, 0);
    EXPECT_THROW(list.Items(5), EListError);
}

class ItemTest : public ::testing::Test {
protected:
    // The sink must be declared before the scope that refers to it: members are destroyed in
    // reverse order, so the scope ends while the sink still exists.
    TScriptedMessageSink sink;
    TMessageSinkScope scope{sink};
};

// GetFullText puts a blank after each element of an array key, giving [12 A ], but none after a
// scalar. CreateID sets ShowID, which makes GetText show the key as well.
TEST_F(ItemTest, ConstructionAndTexts) {
    auto item = TDBItem::CreateNamed(Key({12, "A"}), "X");
    EXPECT_FALSE(item->ShowID);
    EXPECT_EQ(item->GetText(), "X");
    EXPECT_EQ(item->GetFullText(), "[12 A ] X");
    EXPECT_DOUBLE_EQ(item->GetID(), 12);

    auto byId = TDBItem::CreateID(2.5, "Name");
    EXPECT_TRUE(byId->ShowID);
    EXPECT_EQ(byId->Key.VarType(), varArray | varVariant);
    EXPECT_EQ(byId->Key[0].VarType(), varDouble);
    EXPECT_EQ(byId->GetText(), "[2,5] Name");  // the user's decimal separator
    EXPECT_TRUE(sink.Boxes.empty());

    auto scalar = TDBItem::Create(Variant(7));
    // A key that is no array is reported, yet the item is created and keeps it.
    ASSERT_EQ(sink.Boxes.size(), 1u);
    EXPECT_EQ(sink.Boxes[0].Text, "TDBItem.Create(const mas: Variant): \r mas is not an array");
    EXPECT_EQ(scalar->Key.AsInteger(), 7);
    EXPECT_EQ(scalar->GetFullText(), "[7] ");
}

TEST_F(ItemTest, GetIDOnMalformedKeys) {
    struct Case {
        Variant key;
        const char* message;
    } cases[] = {
        {Variant(), "TDBItem.GetID: \rVarIsEmpty"},
        {Variant(5), "TDBItem.GetID: Param is not array"},
        {Key({}), "TDBItem.GetID: no elements in array"},
    };
    for (const auto& c : cases) {
        TDBItem item(c.key);
        try {
            item.GetID();
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
            // The handler also accepts descendants, so the class name is compared to pin down the
            // base class.
            EXPECT_EQ(e.ClassName(), "Exception");
        }
    }
}

// The Russian word sets All in the letter cases tried, while the English one is taken for a number
// and fails. Other text has to be integers split by commas, with no entry left blank between them.
TEST_F(ItemTest, CreateFromText) {
    for (const char* all : {"Все", "ВСЕ", "все", "вСЕ"}) {
        auto list = TDBItemList::CreateFromText(all);
        EXPECT_TRUE(list->All) << all;
        EXPECT_EQ(list->Count(), 0) << all;
    }
    auto empty = TDBItemList::CreateFromText("");
    EXPECT_FALSE(empty->All);
    EXPECT_EQ(empty->Count(), 0);

    auto two = TDBItemList::CreateFromText("5,7");
    ASSERT_EQ(two->Count(), 2);
    EXPECT_EQ(two->Items(0)->GetText(), "[5] ");
    EXPECT_EQ(two->Items(1)->GetText(), "[7] ");
    EXPECT_EQ(two->Items(0)->Owner, two.get());

    for (const char* bad : {"5,x", "5,,7", "1.5", "All"}) EXPECT_THROW(TDBItemList::CreateFromText(bad), EConvertError) << bad;
}

// A comma already separates the entries, so a decimal comma would make 5,7.25 read as three
// numbers. The user's separator must be the same after the calls as before.
TEST_F(ItemTest, TextFormsUseAPointWhateverTheUsersSeparator) {
    ASSERT_EQ(FormatSettings().DecimalSeparator, ',');
    TDBItemList list;
    EXPECT_EQ(list.GetsIDList(), "");
    EXPECT_EQ(list.GetsParamList(1), "");
    list.Add(TDBItem::CreateNamed(Key({5, "A", 2.5}), ""));
    list.Add(TDBItem::CreateNamed(Key({7.25, "B", 3}), ""));
    EXPECT_EQ(list.GetsIDList(), "5,7.25");
    EXPECT_EQ(list.GetsParamList(1), "A,B");
    EXPECT_EQ(list.GetsParamList(2), "2.5,3");
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
    EXPECT_EQ(list.GetAllText(), "Все");
}

TEST_F(ItemTest, GetsParamListOnBadKeysOrIndexes) {
    TDBItemList list;
    list.Add(TDBItem::CreateNamed(Key({1, "A"}), ""));
    struct Case {
        int ind;
        const char* message;
    } cases[] = {{-1, "TDBItemList.GetsParamList: Incorrect index ind = -1\r\n"},
                 {2, "TDBItemList.GetsParamList: Incorrect index ind = 2\r\n"}};
    for (const auto& c : cases) {
        try {
            list.GetsParamList(c.ind);
            ADD_FAILURE() << c.ind;
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    TDBItemList scalars;
    scalars.Add(TDBItem::Create(Variant(3)));
    try {
        scalars.GetsParamList(0);
        ADD_FAILURE();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "TDBItemList.GetsParamList: Param is not VarArray");
    }
}

// Add returns the new index, or -1 for a duplicate. The listed key sets how many elements are
// compared: a longer key with the same start is refused, and a shorter one raises an index error
// because element 1 is asked of a key that has just element 0.
TEST_F(ItemTest, PlainListComparesKeysElementByElement) {
    TDBItemList list;
    EXPECT_EQ(list.Add(TDBItem::Create(Key({1, "A"}))), 0);
    EXPECT_EQ(list.Add(TDBItem::Create(Key({1, "A"}))), -1);
    EXPECT_EQ(list.Add(TDBItem::Create(Key({1.0, "A"}))), -1);      // variant equality across types
    EXPECT_EQ(list.Add(TDBItem::Create(Key({1, "A", 9}))), -1);     // elements beyond the listed key are not looked at
    EXPECT_EQ(list.Add(TDBItem::Create(Key({1, "B"}))), 1);
    EXPECT_THROW(list.Add(TDBItem::Create(Key({1}))), EVariantBadIndexError);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_THROW(list.Items(2), EListError);
    list.All = true;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.All);
}

// Unlike in the plain list, 5 and 5.0 differ here, as their images take four and eight bytes. An
// equal checksum alone does not refuse an item; the keys must match as well.
TEST_F(ItemTest, ChecksumListRefusesOnlyTrueDuplicates) {
    TDBItemListEx list;
    EXPECT_EQ(list.Add(TDBItem::Create(Key({5, "A"}))), 0);
    EXPECT_EQ(list.Add(TDBItem::Create(Key({5, "A"}))), -1);
    EXPECT_EQ(list.Add(TDBItem::Create(Key({5.0, "A"}))), 1);  // another type, another image
    // "k97872" and "k15860000" share a checksum: both are clients of their own.
    ASSERT_EQ(KeyChecksum(Key({"k97872"})), KeyChecksum(Key({"k15860000"})));
    EXPECT_EQ(list.Add(TDBItem::Create(Key({"k97872"}))), 2);
    EXPECT_EQ(list.Add(TDBItem::Create(Key({"k15860000"}))), 3);
    EXPECT_EQ(list.Add(TDBItem::Create(Key({"k15860000"}))), -1);
    // Same image, different keys.
    EXPECT_EQ(list.Add(TDBItem::Create(Key({"ab", "c"}))), 4);
    EXPECT_EQ(list.Add(TDBItem::Create(Key({"a", "bc"}))), 5);
    // Six items are listed: the two k keys share one checksum, the keys ab, c and a, bc share
    // another, and 5 and 5.0 have one each.
    EXPECT_EQ(list.Checksums().Count(), 4);  // shared checksums count once

    // Asking registers the key's checksum even when nothing is added.
    TDBItem probe(Key({42}));
    EXPECT_FALSE(list.Exists(probe));
    EXPECT_EQ(list.Checksums().Count(), 5);
    // The checksum is known from the probe, yet no item holds the key, so the item is accepted.
    EXPECT_EQ(list.Add(TDBItem::Create(Key({42}))), 6);

    list.Clear();
    EXPECT_EQ(list.Checksums().Count(), 0);
    EXPECT_EQ(list.Add(TDBItem::Create(Key({5, "A"}))), 0);
}

}  // namespace
