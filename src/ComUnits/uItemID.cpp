/*
 * Keeps lists of selected records identified by variant keys, refuses duplicates and writes the
 * keys out as comma-separated text. Add first asks the virtual Exists, then takes ownership and
 * calls ItemAdded. The base list compares a new key with the listed ones in turn; TDBItemListEx
 * narrows the search with a sorted set of key checksums and a map from checksum to items, filled
 * by Exists and ItemAdded respectively. The checksum runs over a byte image whose layout depends
 * on each element's variant type.
 */
#include "ComUnits/uItemID.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "rtl/Classes.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "win/Windows.h"

#include <cstring>
#include <zlib.h>

namespace {

void CheckKey(const Variant& AKey) {
    // The message does not stop construction; a non-array key fails later, when GetID needs
    // element 0.
    if (!AKey.IsArray()) ShowMessage("TDBItem.Create(const mas: Variant): \r mas is not an array");
}

// General number format with "." whatever the user's decimal separator.
std::string PointFloat(double v) {
    // Works on a local copy of the settings. A decimal comma would be indistinguishable from the
    // commas that join the list.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    return FloatToStr(v, fs);
}

std::string JoinByComma(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ',';
        out += parts[i];
    }
    return out;
}

template <class T>
void AppendBytes(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // the platform is little-endian, as the image wants
    out.append(bytes, sizeof(T));
}

// The variant type fixes the width and encoding of what is appended: the text "A" adds bytes 41 00
// as varOleStr but 41 as varString. No lengths or type tags are written, so the varString keys
// ("a", "bc") and ("ab", "c") share the image "abc"; SameKey tells such keys apart.
void AppendImage(std::string& out, const Variant& v) {
    switch (v.VarType()) {
    case varSmallint:
    case varBoolean:
    case varWord: AppendBytes(out, static_cast<uint16_t>(v.RawInt())); break;
    case varInteger:
    case varLongWord: AppendBytes(out, static_cast<uint32_t>(v.RawInt())); break;
    case varSingle: AppendBytes(out, static_cast<float>(v.RawDouble())); break;
    case varDouble:
    case varDate: AppendBytes(out, v.RawDouble()); break;
    case varCurrency:
    case varInt64: AppendBytes(out, static_cast<int64_t>(v.RawInt())); break;
    case varShortInt:
    case varByte: out += static_cast<char>(static_cast<uint8_t>(v.RawInt())); break;
    case varOleStr:
        for (char16_t u : Utf8ToUtf16(v.RawString())) AppendBytes(out, static_cast<uint16_t>(u));
        break;
    case varString: out += Utf8ToCp1251(v.RawString()); break;
    default: break;  // empty, null, arrays and the other kinds add nothing
    }
}

// Exact identity of two key elements: same type and same value (texts byte for byte).
bool SameKeyElement(const Variant& a, const Variant& b) {
    // An integer 5 and a double 5 count as different here, even before their values are looked at.
    if (a.VarType() != b.VarType()) return false;
    if (a.IsArray()) return Variant::VarSame(a, b);
    if (a.IsStr()) return a.RawString() == b.RawString();
    // Comparing images avoids variant conversions. Kinds that add nothing, such as null, come out
    // equal, as their types already match.
    std::string ia, ib;
    AppendImage(ia, a);
    AppendImage(ib, b);
    return ia == ib;
}

bool SameKey(const Variant& a, const Variant& b) {
    if (a.IsArray() != b.IsArray()) return false;
    if (!a.IsArray()) return SameKeyElement(a, b);
    // Equal bounds are required first, so both keys can be indexed with the same i below.
    if (a.ArrayLowBound() != b.ArrayLowBound() || a.ArrayHighBound() != b.ArrayHighBound()) return false;
    for (int i = a.ArrayLowBound(); i <= a.ArrayHighBound(); ++i)
        if (!SameKeyElement(a[i], b[i])) return false;
    return true;
}

}  // namespace

// --- TDBItem ---

TDBItem::TDBItem(const Variant& AKey) : Key(AKey) { CheckKey(AKey); }

TDBItem::TDBItem(const Variant& AKey, std::string AName) : Key(AKey), Name(std::move(AName)) { CheckKey(AKey); }

std::unique_ptr<TDBItem> TDBItem::Create(const Variant& AKey) { return std::make_unique<TDBItem>(AKey); }

std::unique_ptr<TDBItem> TDBItem::CreateNamed(const Variant& AKey, std::string AName) {
    return std::make_unique<TDBItem>(AKey, std::move(AName));
}

std::unique_ptr<TDBItem> TDBItem::CreateID(double ID, std::string AName) {
    auto item = std::make_unique<TDBItem>(Variant::ArrayOf({Variant(ID)}), std::move(AName));
    item->ShowID = true;
    return item;
}

double TDBItem::GetID() const {
    // The three checks run from the unset key to the empty array, so Key[0] is read when there is
    // an element to read.
    if (Key.IsEmpty()) throw Exception("TDBItem.GetID: \rVarIsEmpty");
    if (!Key.IsArray()) throw Exception("TDBItem.GetID: Param is not array");
    if (Key.ArrayHighBound() < 0) throw Exception("TDBItem.GetID: no elements in array");
    return Key[0].AsDouble();
}

std::string TDBItem::GetText() const {
    if (!ShowID) return Name;
    // ID 12 with the name "Bank" gives "[12] Bank".
    return Format("[%s] %s", {FloatToStr(GetID()), Name});
}

std::string TDBItem::GetFullText() const {
    std::string keyText;
    if (Key.IsArray()) {
        // A blank follows every element, the last one too: key (12, 3) with "Bank" gives "[12 3 ]
        // Bank".
        for (int i = Key.ArrayLowBound(); i <= Key.ArrayHighBound(); ++i) keyText += VarToStr(Key[i]) + " ";
    } else {
        keyText = VarToStr(Key);
    }
    return Format("[%s] %s", {keyText, Name});
}

// --- TDBItemList ---

std::unique_ptr<TDBItemList> TDBItemList::CreateFromText(std::string_view text) {
    auto list = std::make_unique<TDBItemList>();
    // Tested before the split, since the word would fail the integer conversion. The resulting
    // list has no items, so callers must look at All to tell "everything" from "nothing".
    if (AnsiSameText(text, TranslateAplText(rstrAll))) {
        list->All = true;
        return list;
    }
    TStringList entries;
    entries.SetCommaText(text);
    // Repeated numbers are dropped by Add: "1,2,1" gives two items.
    for (int i = 0; i < entries.Count(); ++i) list->Add(TDBItem::CreateID(StrToInt(entries[i]), ""));
    return list;
}

int TDBItemList::Add(std::unique_ptr<TDBItem> Item) {
    Assert(Item != nullptr, "TDBItemList.Add: Item = nil");
    // Returning here destroys the refused item together with the parameter, so the caller must not
    // keep a raw pointer to it.
    if (Exists(*Item)) return -1;
    Item->Owner = this;
    FItems.push_back(std::move(Item));
    // Passes the stored object; its address stays the same when FItems grows, because the vector
    // holds pointers.
    ItemAdded(*FItems.back());
    return Count() - 1;
}

bool TDBItemList::Exists(const TDBItem& Item) {
    for (const auto& listed : FItems) {
        const Variant& key = listed->Key;
        if (key.IsArray()) {
            bool equal = true;
            // The bounds come from the listed key, so the new key must be indexable at those
            // positions. The loop stops at the first difference.
            for (int i = key.ArrayLowBound(); i <= key.ArrayHighBound() && equal; ++i)
                equal = Item.Key[i] == key[i];
            if (equal) return true;
        } else if (Item.Key == key) {
            return true;
        }
    }
    return false;
}

void TDBItemList::Clear() {
    FItems.clear();
    All = false;
}

void TDBItemList::ItemAdded(TDBItem&) {}

TDBItem* TDBItemList::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
    return FItems[static_cast<size_t>(index)].get();
}

std::string TDBItemList::GetsIDList() const {
    std::vector<std::string> parts;
    parts.reserve(FItems.size());
    for (const auto& item : FItems) parts.push_back(PointFloat(item->GetID()));
    return JoinByComma(parts);
}

std::string TDBItemList::GetsParamList(int Ind) const {
    std::vector<std::string> parts;
    parts.reserve(FItems.size());
    for (const auto& item : FItems) {
        const Variant& key = item->Key;
        Assert(key.IsArray(), "TDBItemList.GetsParamList: Param is not VarArray");
        // Checked for each item, because keys in one list may differ in length.
        Assert(Ind >= 0 && Ind <= key.ArrayHighBound(),
               "TDBItemList.GetsParamList: Incorrect index ind = " + IntToStr(Ind) + "\r\n");
        const Variant& v = key[Ind];
        parts.push_back(v.IsStr() ? v.RawString() : PointFloat(v.AsDouble()));
    }
    return JoinByComma(parts);
}

std::string TDBItemList::GetAllText() const { return TranslateAplText(rstrAll); }

// --- TCardinalList ---

uint32_t TCardinalList::Items(int index) const {
    if (index < 0 || index >= FCount) throw EListError(Format("List index out of bounds (%d)", {index}));
    return FList[static_cast<size_t>(index)];
}

// Narrows to the lowest position whose value is not below the one sought. In 3, 7, 9 a search for
// 8 ends with index 2 and false; in an empty list index is 0.
bool TCardinalList::Find(uint32_t value, int& index) const {
    bool found = false;
    int low = 0, high = FCount - 1;
    while (low <= high) {
        int mid = static_cast<int>(static_cast<unsigned>(low + high) >> 1);
        if (FList[static_cast<size_t>(mid)] < value) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (FList[static_cast<size_t>(mid)] == value) {
                found = true;
                // With high already at mid - 1, this ends the loop and leaves the match in index.
                low = mid;
            }
        }
    }
    index = low;
    return found;
}

void TCardinalList::AddSorted(uint32_t value, bool& wasPresent) {
    int index;
    wasPresent = Find(value, index);
    if (wasPresent) return;
    // Growing replaces the buffer, so it has to happen before p is taken.
    if (FCount == FCapacity) Grow();
    uint32_t* p = FList.get();
    // The ranges overlap, which memmove allows and memcpy does not.
    std::memmove(p + index + 1, p + index, sizeof(uint32_t) * static_cast<size_t>(FCount - index));
    p[index] = value;
    ++FCount;
}

void TCardinalList::Clear() {
    FList.reset();
    FCount = 0;
    FCapacity = 0;
}

void TCardinalList::Grow() {
    // Capacity runs 0, 4, 8, 12, 28, 44, 60, 76, 95 and then keeps growing by a quarter.
    int delta = FCapacity > 64 ? FCapacity / 4 : (FCapacity > 8 ? 16 : 4);
    int capacity = FCapacity + delta;
    auto list = std::make_unique<uint32_t[]>(static_cast<size_t>(capacity));
    if (FCount > 0) std::memcpy(list.get(), FList.get(), sizeof(uint32_t) * static_cast<size_t>(FCount));
    FList = std::move(list);
    FCapacity = capacity;
}

// --- TDBItemListEx ---

bool TDBItemListEx::Exists(const TDBItem& Item) {
    uint32_t checksum = KeyChecksum(Item.Key);
    bool seen;
    // The query itself records the checksum, so a first-time key returns at once without any
    // comparison. A checksum recorded without an item being added does no harm: the map then holds
    // no equal key and the answer is still false.
    FChecksums.AddSorted(checksum, seen);
    if (!seen) return false;
    auto [first, last] = FListed.equal_range(checksum);
    for (auto it = first; it != last; ++it)
        if (SameKey(it->second->Key, Item.Key)) return true;
    return false;
}

// The map holds plain pointers to items the base list owns, filed under the checksum at this
// moment; changing an item's Key afterwards would leave it under the old one.
void TDBItemListEx::ItemAdded(TDBItem& Item) { FListed.emplace(KeyChecksum(Item.Key), &Item); }

void TDBItemListEx::Clear() {
    // Freeing the items leaves the pointers in FListed dangling, so the map must be emptied before
    // it is searched again.
    TDBItemList::Clear();
    FChecksums.Clear();
    FListed.clear();
}

// --- key checksum ---

std::string KeyImage(const Variant& Key) {
    std::string image;
    // A single value and a one-element array holding it give the same image; SameKey separates
    // them by IsArray.
    if (Key.IsArray()) {
        for (int i = Key.ArrayLowBound(); i <= Key.ArrayHighBound(); ++i) AppendImage(image, Key[i]);
    } else {
        AppendImage(image, Key);
    }
    return image;
}

uint32_t KeyChecksum(const Variant& Key) {
    std::string image = KeyImage(Key);
    // zlib's CRC-32 is the register started at all ones and inverted at the end; undo the inversion.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(image.data()), static_cast<uInt>(image.size()));
    // For an empty image crc32 returns 0, so the result is $FFFFFFFF, the register's starting
    // value.
    return ~static_cast<uint32_t>(crc);
}
