#pragma once
// The record store behind TDataSet (internal to this layer).
//
// Records are rows of 64-bit words: first the null bits (one per slot), then one word per slot:
// an integer, a double, a fixed-point currency, a Boolean, an offset into the string arena or an
// index into the variant table. Record identities never change; deleted records keep their row.
// The order list holds the live records in sort order (insertion order without a sort), the
// visible list those that pass the filter and the master link. Both keep a sorted prefix and a
// tail of records added since; the tail is sorted and merged on the next read, so appends under a
// sort stay O(n log n) overall.

#include "vcl/DB.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TStorageKind : uint8_t { skNone, skInt, skFloat, skCurrency, skString, skBool, skVariant };

TStorageKind StorageKindOf(TFieldType t);
// Text kinds that are cut to the field size.
inline bool IsSizedText(TFieldType t) { return t == ftString || t == ftFixedChar || t == ftWideString || t == ftGuid; }

inline constexpr uint32_t kNoRecord = 0xFFFFFFFFu;
// The default-order distance between records appended one after the other.
inline constexpr int64_t kSeqStep = int64_t{1} << 20;

class TFilterExpr;

struct TRowList {
    std::vector<uint32_t> Ids;
    size_t Sorted = 0;  // Ids[0, Sorted) are in order; the rest were added since
    void Clear() {
        Ids.clear();
        Sorted = 0;
    }
};

struct TSortKey {
    int Slot = 0;
    TStorageKind Kind = skNone;
    bool CaseInsensitive = false;
    bool Descending = false;
};

struct TLocateIndex {
    std::string Key;  // upper-cased field list
    uint64_t ModStamp = 0;
    uint64_t ListStamp = 0;
    std::vector<std::pair<uint64_t, uint32_t>> Entries;  // (key hash, visible position), sorted
};

// Memory for large stores: big regions are aligned and offered to the kernel as huge pages, which
// saves most of the page faults of filling them. Freed regions of 64 KiB and more are kept, up to a
// limit, for the next store that asks for the same size, so that reading the same query again
// needs no fresh pages. The memory is not initialised.
void* AllocateStoreMemory(size_t bytes);
void FreeStoreMemory(void* p, size_t bytes);
struct TStoreMemoryDeleter {
    size_t Bytes = 0;
    void operator()(void* p) const { FreeStoreMemory(p, Bytes); }
};

// Rows in blocks that double in size (64 rows, 128, 256 ...), so that growing never moves the rows
// already stored and small data sets stay small.
class TRowBlocks {
public:
    static constexpr unsigned kBaseShift = 6;
    void SetStride(int stride) {
        Clear();
        FStride = static_cast<size_t>(stride == 0 ? 1 : stride);
    }
    uint64_t* Row(uint32_t id) {
        unsigned b = Block(id);
        return FBlocks[b].get() + (id - Start(b)) * FStride;
    }
    const uint64_t* Row(uint32_t id) const {
        unsigned b = Block(id);
        return FBlocks[b].get() + (id - Start(b)) * FStride;
    }
    // Row() with a one-entry memory: the fields of the current record read the same row again
    // and again.
    const uint64_t* CachedRow(uint32_t id) const {
        if (id != FCachedId) {
            FCachedRow = Row(id);
            FCachedId = id;
        }
        return FCachedRow;
    }
    uint32_t Count() const { return FCount; }
    // A new row at the end, not initialised.
    uint64_t* Append() {
        if (FLeft == 0) [[unlikely]]
            NextBlock();
        uint64_t* row = FNext;
        FNext += FStride;
        --FLeft;
        ++FCount;
        return row;
    }
    // Rows may be taken back across blocks: the next Append finds its place again.
    void PopBack() {
        if (FCount == 0) return;
        --FCount;
        FLeft = 0;
    }
    void Clear() {
        FBlocks.clear();
        FCount = 0;
        FNext = nullptr;
        FLeft = 0;
        FCachedId = 0xFFFFFFFFu;
        FCachedRow = nullptr;
    }

private:
    static unsigned Block(uint32_t id) {
        uint64_t q = (static_cast<uint64_t>(id) >> kBaseShift) + 1;
        return 63u - static_cast<unsigned>(__builtin_clzll(q));
    }
    static uint64_t Start(unsigned block) { return ((uint64_t{1} << block) - 1) << kBaseShift; }
    // Where the next row goes and how many rows its block has left from there; a block twice the
    // size of the last when the blocks are full.
    void NextBlock() {
        const unsigned b = Block(FCount);
        const size_t rows = size_t{1} << (kBaseShift + b);
        if (b >= FBlocks.size()) {
            const size_t bytes = rows * FStride * sizeof(uint64_t);
            FBlocks.emplace_back(static_cast<uint64_t*>(AllocateStoreMemory(bytes)), TStoreMemoryDeleter{bytes});
        }
        const size_t at = FCount - Start(b);
        FNext = FBlocks[b].get() + at * FStride;
        FLeft = rows - at;
    }
    std::vector<std::unique_ptr<uint64_t[], TStoreMemoryDeleter>> FBlocks;
    size_t FStride = 1;
    uint32_t FCount = 0;
    uint64_t* FNext = nullptr;  // where the next row goes, FLeft rows before its block ends (0: to be found)
    size_t FLeft = 0;
    // Rows never move while their block lives, so the remembered row stays right until Clear.
    mutable uint32_t FCachedId = 0xFFFFFFFFu;
    mutable const uint64_t* FCachedRow = nullptr;
};

// Texts in chunks that double in size up to a limit; a reference is the chunk number and the offset
// of a 4-byte length followed by the bytes.
class TStringArena {
public:
    static constexpr size_t kFirstChunk = size_t{1} << 14;
    static constexpr size_t kMaxChunk = size_t{1} << 21;
    uint64_t Put(std::string_view s) {
        size_t need = sizeof(uint32_t) + s.size();
        if (FChunks.empty() || FUsed + need > FCapacity) {
            size_t next = FChunks.empty() ? kFirstChunk : (FCapacity < kMaxChunk ? FCapacity * 2 : kMaxChunk);
            FCapacity = need > next ? need : next;
            FChunks.emplace_back(static_cast<char*>(AllocateStoreMemory(FCapacity)), TStoreMemoryDeleter{FCapacity});
            FUsed = 0;
        }
        char* p = FChunks.back().get() + FUsed;
        uint32_t len = static_cast<uint32_t>(s.size());
        std::memcpy(p, &len, sizeof len);
        CopyBytes(p + sizeof len, s.data(), s.size());
        uint64_t ref = (static_cast<uint64_t>(FChunks.size() - 1) << 40) | FUsed;
        FUsed += need;
        return ref;
    }
    std::string_view Get(uint64_t ref) const {
        const char* p = FChunks[ref >> 40].get() + (ref & ((uint64_t{1} << 40) - 1));
        uint32_t len;
        std::memcpy(&len, p, sizeof len);
        return {p + sizeof len, len};
    }
    void Clear() {
        FChunks.clear();
        FUsed = FCapacity = 0;
    }

private:
    // Most texts of a record are short: copied without a call for up to 16 bytes.
    static void CopyBytes(char* to, const char* from, size_t n) {
        if (n >= 8 && n <= 16) {
            uint64_t a, b;
            std::memcpy(&a, from, 8);
            std::memcpy(&b, from + n - 8, 8);
            std::memcpy(to, &a, 8);
            std::memcpy(to + n - 8, &b, 8);
        } else if (n >= 4 && n < 8) {
            uint32_t a, b;
            std::memcpy(&a, from, 4);
            std::memcpy(&b, from + n - 4, 4);
            std::memcpy(to, &a, 4);
            std::memcpy(to + n - 4, &b, 4);
        } else if (n < 4) {
            for (size_t i = 0; i < n; ++i) to[i] = from[i];
        } else {
            std::memcpy(to, from, n);
        }
    }
    std::vector<std::unique_ptr<char[], TStoreMemoryDeleter>> FChunks;
    size_t FUsed = 0;
    size_t FCapacity = 0;
};

struct TDataSetStore {
    // --- layout ---
    int Slots = 0;
    int NullWords = 0;
    int Stride = 0;
    std::vector<TStorageKind> Kinds;

    // --- records ---
    TRowBlocks Data;
    // Default-order key per record: (identity + 1) << 20 until a record is inserted between others,
    // then stored per record.
    std::vector<int64_t> Seq;
    bool SeqStored = false;
    std::vector<uint8_t> Deleted;
    TStringArena Arena;
    // Texts stored lately, kInternWays per slot in sets of two (see InternText); Size 0 marks an
    // empty entry. Head and Tail hold the first and last bytes, all of a text of up to 16 bytes.
    struct TRecentText {
        uint64_t Head = 0, Tail = 0;
        uint64_t Ref = 0;
        uint32_t Size = 0;  // the text's length + 1
    };
    static constexpr size_t kInternMax = 256;
    static constexpr unsigned kInternWaysLog = 3;
    static constexpr size_t kInternWays = size_t{1} << kInternWaysLog;
    static constexpr uint8_t kInternGiveUp = 64;  // misses in a row
    std::vector<TRecentText> RecentTexts;
    std::vector<uint8_t> InternMisses;  // per slot
    std::vector<Variant> Variants;
    size_t Live = 0;
    int64_t LastSeq = 0;

    // --- buffers ---
    std::vector<uint64_t> Buffer;    // the record being edited or inserted
    uint32_t EditRecord = kNoRecord;  // the record in edit state
    const uint64_t* TempRow = nullptr;  // the record read in calc-fields and filter state
    uint64_t* TempWritable = nullptr;

    // --- order and view ---
    std::vector<TSortKey> Sort;
    std::vector<TField*> SortFields;
    TRowList Order;
    TRowList Visible;
    bool VisibleSeparate = false;  // a filter or a master link is active
    bool VisibleDirty = false;
    uint32_t Current = kNoRecord;
    size_t CurPos = 0;
    uint64_t CurPosStamp = 0;
    uint64_t ListVersion = 1;  // changes whenever the visible order changes
    uint64_t Generation = 1;   // changes when bookmarks become invalid
    uint64_t ModCount = 0;     // changes with every data change

    // --- filters and searching ---
    std::unique_ptr<TFilterExpr> Filter;
    std::vector<TField*> LinkFields;   // detail fields of the master link
    std::vector<Variant> LinkValues;   // the master's current values
    bool LinkActive = false;
    TLocateIndex LocateIndex;

    TDataSetStore();
    ~TDataSetStore();

    uint32_t RecordCount() const { return Data.Count(); }
    int64_t SeqOf(uint32_t id) const { return SeqStored ? Seq[id] : (static_cast<int64_t>(id) + 1) << 20; }
    void StoreSeq();
    uint64_t* Row(uint32_t id) { return Data.Row(id); }
    const uint64_t* Row(uint32_t id) const { return Data.Row(id); }

    bool IsNull(const uint64_t* row, int slot) const { return ((row[slot >> 6] >> (slot & 63)) & 1u) != 0; }
    void SetNull(uint64_t* row, int slot, bool null) const {
        uint64_t bit = uint64_t{1} << (slot & 63);
        if (null) row[slot >> 6] |= bit;
        else row[slot >> 6] &= ~bit;
    }
    uint64_t& Word(uint64_t* row, int slot) const { return row[NullWords + slot]; }
    uint64_t Word(const uint64_t* row, int slot) const { return row[NullWords + slot]; }

    int64_t GetInt(const uint64_t* row, int slot) const { return static_cast<int64_t>(Word(row, slot)); }
    double GetFloat(const uint64_t* row, int slot) const {
        double d;
        uint64_t w = Word(row, slot);
        std::memcpy(&d, &w, sizeof d);
        return d;
    }
    std::string_view GetString(const uint64_t* row, int slot) const { return Arena.Get(Word(row, slot)); }
    const Variant& GetVariant(const uint64_t* row, int slot) const { return Variants[Word(row, slot)]; }

    void PutInt(uint64_t* row, int slot, int64_t v) const {
        Word(row, slot) = static_cast<uint64_t>(v);
        SetNull(row, slot, false);
    }
    void PutFloat(uint64_t* row, int slot, double v) const {
        uint64_t w;
        std::memcpy(&w, &v, sizeof w);
        Word(row, slot) = w;
        SetNull(row, slot, false);
    }
    [[gnu::always_inline]] void PutString(uint64_t* row, int slot, std::string_view s) {
        Word(row, slot) = InternText(slot, s);
        SetNull(row, slot, false);
    }
    // The arena reference of a text for a slot: a text the slot stored lately (a client's name, a
    // card state, a service, repeated record after record) is shared, not stored again. Stored
    // texts never change, so records may share them.
    [[gnu::always_inline]] uint64_t InternText(int slot, std::string_view s) {
        if (s.size() > kInternMax || RecentTexts.empty()) return Arena.Put(s);
        // A slot whose texts did not repeat for a while (numbers of checks) stores them without
        // looking, but for one look every 192 texts, in case they start repeating.
        uint8_t& misses = InternMisses[static_cast<size_t>(slot)];
        if (misses >= kInternGiveUp) {
            if (++misses != 0) return Arena.Put(s);
            misses = kInternGiveUp - 1;
        }
        uint64_t head = 0, tail = 0;
        const size_t n = s.size();
        if (n >= 8) {
            std::memcpy(&head, s.data(), 8);
            std::memcpy(&tail, s.data() + n - 8, 8);
        } else if (n >= 4) {
            uint32_t a, b;
            std::memcpy(&a, s.data(), 4);
            std::memcpy(&b, s.data() + n - 4, 4);
            head = a;
            tail = b;
        } else {
            for (size_t i = 0; i < n; ++i) head |= uint64_t{static_cast<unsigned char>(s[i])} << (8 * i);
        }
        // Two ways per set: a few texts that alternate (the services of a card) must not keep
        // pushing each other out of one entry.
        const uint64_t set = ((head ^ (tail << 17 | tail >> 47) ^ n) * 0x9E3779B97F4A7C15ull) >> (64 - (kInternWaysLog - 1));
        TRecentText* r = &RecentTexts[static_cast<size_t>(slot) * kInternWays + 2 * set];
        const uint32_t size = static_cast<uint32_t>(n + 1);
        for (int w = 0; w < 2; ++w) {
            const TRecentText& e = r[w];
            if (e.Size == size && e.Head == head && e.Tail == tail && (n <= 16 || SameMiddle(Arena.Get(e.Ref).data(), s.data(), n))) {
                misses = 0;
                return e.Ref;
            }
        }
        ++misses;
        r[1] = r[0];
        r[0].Head = head;
        r[0].Tail = tail;
        r[0].Ref = Arena.Put(s);
        r[0].Size = size;
        return r[0].Ref;
    }
    // Whether two texts of n > 16 bytes agree between their first and last eight bytes; up to 32
    // bytes (a firm's name, a service in Cyrillic) without a call.
    [[gnu::always_inline]] static bool SameMiddle(const char* a, const char* b, size_t n) {
        if (n > 32) return std::memcmp(a + 8, b + 8, n - 16) == 0;
        uint64_t a1, a2, b1, b2;
        std::memcpy(&a1, a + 8, 8);
        std::memcpy(&a2, a + n - 16, 8);
        std::memcpy(&b1, b + 8, 8);
        std::memcpy(&b2, b + n - 16, 8);
        return ((a1 ^ b1) | (a2 ^ b2)) == 0;
    }
    void PutVariant(uint64_t* row, int slot, const Variant& v);
    void PutNull(uint64_t* row, int slot) const {
        Word(row, slot) = 0;
        SetNull(row, slot, true);
    }
    // A row with every slot null. Slots behind a null bit are never read, so only the bits need
    // setting.
    void InitRow(uint64_t* row) const {
        if (NullWords == 1) row[0] = ~uint64_t{0};  // up to 64 fields, the usual case
        else
            for (int i = 0; i < NullWords; ++i) row[i] = ~uint64_t{0};
    }

    // The numeric value of a slot (integers, floats, currency, Booleans as 1/0).
    double NumberOf(const uint64_t* row, int slot) const;

    // --- ordering ---
    int CompareSlot(const uint64_t* a, const uint64_t* b, const TSortKey& k) const;
    bool Less(uint32_t a, uint32_t b) const;
    void EnsureSorted(TRowList& list) {
        if (list.Sorted >= list.Ids.size()) list.Sorted = list.Ids.size();
        else SortTail(list);
    }
    void SortTail(TRowList& list);  // sorts the records added since and merges them in
    // Position of a record in a sorted list, or npos.
    size_t Find(TRowList& list, uint32_t id);
    void InsertSorted(TRowList& list, uint32_t id);
    bool Erase(TRowList& list, uint32_t id);
    TRowList& View() { return VisibleSeparate ? Visible : Order; }

    // --- layout changes ---
    void Layout(const std::vector<TStorageKind>& kinds);
    void ClearRecords();
    // Appends a record whose row the caller fills (its identity is RecordCount() - 1).
    uint64_t* AppendRecordRow() {
        uint64_t* row = Data.Append();
        LastSeq += kSeqStep;
        if (SeqStored) Seq.push_back(LastSeq);
        Deleted.push_back(0);
        ++Live;
        return row;
    }
    // Appends a row (all null) and returns its identity.
    uint32_t NewRecord() {
        uint32_t id = Data.Count();
        InitRow(AppendRecordRow());
        return id;
    }
    void DropLastRecord();  // takes back the row NewRecord added last
};

// Reaches the store column of a field.
struct TDataSetFieldAccess {
    static int Slot(const TField* f) { return f->FSlot; }
    static void SetSlot(TField* f, int slot) { f->FSlot = slot; }
    static void CheckWrite(const TField& f) { f.CheckWrite(); }
};

// Reaches a data set's store and buffers from fields.
struct TDataSetCellAccess {
    static TDataSetStore& Store(const TDataSet& ds) { return *ds.FStore; }
    // The record the fields read: the edit buffer, the record being calculated or filtered, or the
    // current record; nullptr when there is none. Inline: every field read goes through here.
    static const uint64_t* ActiveRow(const TDataSet& ds) {
        const TDataSetStore& st = *ds.FStore;
        switch (ds.FState) {
            case dsBrowse: return st.Current != kNoRecord ? st.Data.CachedRow(st.Current) : nullptr;
            case dsEdit:
            case dsInsert: return st.Buffer.data();
            case dsCalcFields:
            case dsFilter: return st.TempRow;
            default: return nullptr;
        }
    }
    // The current record of a data field's data set in browse state, the state a report reads a
    // cursor in; nullptr when the general path must read the field.
    [[gnu::always_inline]] static const uint64_t* BrowseRow(const TField& f, const TDataSetStore*& st) {
        const TDataSet* ds = f.DataSet();
        if (ds == nullptr || ds->FState != dsBrowse || TDataSetFieldAccess::Slot(&f) < 0 || f.FieldKind() == fkAggregate)
            return nullptr;
        st = ds->FStore.get();
        return st->Current != kNoRecord ? st->Data.CachedRow(st->Current) : nullptr;
    }
    static uint64_t* WritableRow(TDataSet& ds) {
        TDataSetStore& st = *ds.FStore;
        switch (ds.FState) {
            case dsEdit:
            case dsInsert: return st.Buffer.data();
            case dsCalcFields: return st.TempWritable;
            default: return nullptr;
        }
    }
    // A field's value was set. With no calculation handler, data source or OnChange handler to
    // tell, only the modified mark changes.
    static void FieldChanged(TDataSet& ds, TField* f) {
        if ((ds.FState == dsEdit || ds.FState == dsInsert) && !ds.OnCalcFields && ds.FDataSources.empty() && !f->OnChange) {
            if (f->FieldKind() == fkData || f->FieldKind() == fkInternalCalc) ds.FModified = true;
            return;
        }
        ds.FieldChanged(f);
    }
    // The row a field of the data set may be written to: in edit and insert state the edit
    // buffer when the field is writable there; nullptr when the full checks must decide.
    static uint64_t* QuickWriteRow(const TField& f) {
        TDataSet* ds = f.DataSet();
        if (ds == nullptr || (ds->FState != dsEdit && ds->FState != dsInsert)) return nullptr;
        if (f.ReadOnly() || TDataSetFieldAccess::Slot(&f) < 0 || f.FieldKind() == fkAggregate) return nullptr;
        return ds->FStore->Buffer.data();
    }
    // The edit buffer when a field's value may go straight into it with nobody to tell: edit or
    // insert state, a writable data field, no calculation handler, data source or OnChange
    // handler. The caller then marks the data set modified (MarkModified).
    static uint64_t* QuietWriteRow(const TField& f) {
        TDataSet* ds = f.DataSet();
        if (ds == nullptr || (ds->FState != dsEdit && ds->FState != dsInsert)) return nullptr;
        if (f.FieldKind() != fkData || f.ReadOnly() || TDataSetFieldAccess::Slot(&f) < 0 || f.OnChange || ds->OnCalcFields ||
            !ds->FDataSources.empty())
            return nullptr;
        return ds->FStore->Buffer.data();
    }
    static void MarkModified(TDataSet& ds) { ds.FModified = true; }
    static void FieldsChanged(TDataSet& ds) { ds.FieldsChanged(); }
    static void FieldRemoved(TDataSet& ds, TField* f) { ds.FieldRemoved(f); }
    static TRowList& View(const TDataSet& ds) { return ds.View(); }
};

// The link of a detail data set to its master's data source; it hears the master's moves even
// while the master's controls are disabled.
class TMasterDataLink : public TDataLink {
public:
    explicit TMasterDataLink(TDataSet* ADetail) : Detail(ADetail) {}
    TDataSet* Detail;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void RecordChanged(TField* Field) override;
};

// Value and text of a field in a given record row.
Variant RowFieldValue(const TDataSetStore& st, const uint64_t* row, const TField& f);
std::string RowFieldText(const TDataSetStore& st, const uint64_t* row, const TField& f);

// --- conversions shared by fields, the loader and searches ---

// Exact text to currency (four decimals) with the given decimal separator; false when no number.
bool TryTextToCurrency(std::string_view s, char decimalSeparator, Currency& out);
std::string CurrencyToText(Currency c);
// The text of a number as Locate and text comparisons see it.
std::string NumberText(const Variant& v);
// Cuts a text to a number of code points; CutLongText counts them in a text of more bytes than
// that (a text of no more bytes has no more code points either).
std::string_view CutLongText(std::string_view s, int size);
inline std::string_view CutToCodePoints(std::string_view s, int size) {
    if (size <= 0 || s.size() <= static_cast<size_t>(size)) return s;
    return CutLongText(s, size);
}
// FormatFloat of the run time: sections "pos;neg;zero", 0 # . , and quoted literals.
std::string FormatFloatMask(std::string_view mask, double value);

// A value of an AppendRecord list put into a row through the converting path of SetValue.
void WriteArgument(TDataSetStore& st, uint64_t* row, const TField& f, int slot, const TRecordValue& v);

// A text put into a text slot of a field, cut to the field's size where its type has one.
[[gnu::always_inline]] inline void PutFieldText(TDataSetStore& st, uint64_t* row, const TField& f, int slot, std::string_view s) {
    st.PutString(row, slot, IsSizedText(f.DataType()) ? CutToCodePoints(s, f.Size()) : s);
}

// The integers a field of a type holds.
struct TIntRange {
    int64_t Low = INT64_MIN, High = INT64_MAX;
};
inline TIntRange IntRangeOf(TFieldType t) {
    switch (t) {
        case ftSmallint: return {-32768, 32767};
        case ftWord: return {0, 65535};
        case ftInteger:
        case ftAutoInc: return {INT32_MIN, INT32_MAX};
        default: return {};
    }
}

// An integer put into an integer slot when the field's type holds it; false, with the row
// unchanged, when it does not (the converting path raises the range error).
[[gnu::always_inline]] inline bool PutSameKindInt(TDataSetStore& st, uint64_t* row, const TField& f, int slot, int64_t v) {
    const TIntRange r = IntRangeOf(f.DataType());
    if (v < r.Low || v > r.High) return false;
    st.PutInt(row, slot, v);
    return true;
}

// A value that already has the field's storage type (a field copied from a field of the same type)
// put straight into a row; false, with the row unchanged, when it needs the converting path.
[[gnu::always_inline]] inline bool PutSameKind(TDataSetStore& st, uint64_t* row, const TField& f, const Variant& Value) {
    const int slot = TDataSetFieldAccess::Slot(&f);
    switch (st.Kinds[static_cast<size_t>(slot)]) {
        case skInt:
            switch (Value.VarType()) {
                case varSmallint:
                case varInteger:
                case varShortInt:
                case varByte:
                case varWord:
                case varLongWord:
                case varInt64: return PutSameKindInt(st, row, f, slot, Value.RawInt());
                default: return false;
            }
        case skFloat:
            switch (Value.VarType()) {
                case varDouble:
                case varDate: st.PutFloat(row, slot, Value.RawDouble()); return true;
                case varInteger:
                case varInt64: st.PutFloat(row, slot, static_cast<double>(Value.RawInt())); return true;
                default: return false;
            }
        case skString:
            switch (Value.VarType()) {
                case varString:
                case varOleStr:
                case varUString: {
                    PutFieldText(st, row, f, slot, Value.RawString());
                    return true;
                }
                default: return false;
            }
        default: return false;
    }
}
