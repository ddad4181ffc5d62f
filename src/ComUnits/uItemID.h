#pragma once
// Selection items: one chosen entry of a dictionary or data set, identified by a variant array of
// key values (element 0 is the ID), and the owning lists of such items with their text forms.

#include "rtl/System.h"
#include "rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TDBItemList;

class TDBItem : public TObject {
public:
    // A non-array key is shown as a programming error and stored all the same.
    explicit TDBItem(const Variant& AKey);
    TDBItem(const Variant& AKey, std::string AName);

    static std::unique_ptr<TDBItem> Create(const Variant& AKey);
    static std::unique_ptr<TDBItem> CreateNamed(const Variant& AKey, std::string AName);
    // A one-element key holding the ID as a double; ShowID on.
    static std::unique_ptr<TDBItem> CreateID(double ID, std::string AName);

    TDBItemList* Owner = nullptr;  // set by TDBItemList::Add; not owned
    bool ShowID = false;
    Variant Key;
    std::string Name;

    virtual std::string GetFullText() const;
    virtual std::string GetText() const;
    // Key element 0 as a number.
    double GetID() const;
};

class TDBItemList : public TObject {
public:
    TDBItemList() = default;
    ~TDBItemList() override = default;
    TDBItemList(const TDBItemList&) = delete;
    TDBItemList& operator=(const TDBItemList&) = delete;

    // The translated "all" text in any letter case gives an empty list standing for all entries;
    // otherwise the comma-separated integers become items (EConvertError at the first that is not).
    static std::unique_ptr<TDBItemList> CreateFromText(std::string_view text);

    bool All = false;

    // Appends the item unless Exists finds it; the list owns it from then on. A refused item is
    // freed. Answers the item's index, or -1 when it was refused.
    int Add(std::unique_ptr<TDBItem> Item);
    virtual bool Exists(const TDBItem& Item);
    virtual void Clear();

    int Count() const { return static_cast<int>(FItems.size()); }
    TDBItem* Items(int index) const;  // EListError outside 0..Count-1

    // The IDs in list order, "." as decimal separator, joined by ",".
    std::string GetsIDList() const;
    // Key element Ind of every item: texts unchanged, other values as numbers with ".".
    std::string GetsParamList(int Ind) const;
    std::string GetAllText() const;

protected:
    // Called after an item has been appended.
    virtual void ItemAdded(TDBItem& Item);

private:
    std::vector<std::unique_ptr<TDBItem>> FItems;
};

// A sorted set of 32-bit unsigned values with the run time's list growth.
class TCardinalList : public TObject {
public:
    ~TCardinalList() override { Clear(); }

    int Count() const { return FCount; }
    int Capacity() const { return FCapacity; }
    uint32_t Items(int index) const;  // EListError outside 0..Count-1

    // Binary search; index is the value's position or where it would be inserted.
    bool Find(uint32_t value, int& index) const;
    void AddSorted(uint32_t value, bool& wasPresent);
    void Clear();

private:
    std::unique_ptr<uint32_t[]> FList;
    int FCount = 0;
    int FCapacity = 0;

    void Grow();
};

// A TDBItemList whose duplicate test goes through a checksum of each item's key.
class TDBItemListEx : public TDBItemList {
public:
    TDBItemListEx() = default;

    // Registers the key's checksum; a key whose checksum was seen is a duplicate only when a listed
    // item has the same key image, so different keys that share a checksum are both kept.
    bool Exists(const TDBItem& Item) override;
    void Clear() override;

    const TCardinalList& Checksums() const { return FChecksums; }

protected:
    void ItemAdded(TDBItem& Item) override;

private:
    TCardinalList FChecksums;
    std::unordered_multimap<uint32_t, const TDBItem*> FListed;
};

// The byte image of a key as the checksum sees it (see KeyChecksum).
std::string KeyImage(const Variant& Key);
// CRC-32 register over the key image, started at $FFFFFFFF and not inverted at the end.
uint32_t KeyChecksum(const Variant& Key);
