// Fields, field and index definitions, the record store's cell access and the conversions.

#include "vcl/DB.h"
#include "vcl/DBFilter.h"
#include "vcl/DBStore.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <unordered_map>

#include <sys/mman.h>

// Always throws. The component's name goes in front when it has one, so a message reads "Orders:
// No fields defined".
void DatabaseError(const std::string& Message, const TComponent* Component) {
    if (Component != nullptr && !Component->Name().empty()) throw EDatabaseError(Component->Name() + ": " + Message);
    throw EDatabaseError(Message);
}

// Blank parts are dropped and names trimmed: "A; ;B;" gives A and B.
std::vector<std::string> SplitFieldNames(std::string_view FieldNames) {
    std::vector<std::string> out;
    size_t start = 0;
    // The last part has no semicolon after it; its end becomes the text's length, which moves
    // start one past that length and stops the loop.
    while (start <= FieldNames.size()) {
        size_t end = FieldNames.find(';', start);
        if (end == std::string_view::npos) end = FieldNames.size();
        std::string name = Trim(FieldNames.substr(start, end - start));
        if (!name.empty()) out.push_back(name);
        start = end + 1;
    }
    return out;
}

// --- storage kinds --------------------------------------------------------------------------------

TStorageKind StorageKindOf(TFieldType t) {
    // The kind decides how a cell's 64-bit word is read. Dates and times share the double form
    // with floating point numbers, and only ftCurrency gets the scaled integer. Both BCD types are
    // held as doubles. Types not listed are kept as variants.
    switch (t) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
        case ftFmtMemo:
        case ftBlob:
        case ftGraphic:
        case ftOraBlob:
        case ftOraClob:
        case ftGuid:
        case ftBytes:
        case ftVarBytes:
        case ftTypedBinary:
        case ftParadoxOle:
        case ftDBaseOle: return skString;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: return skInt;
        case ftBoolean: return skBool;
        case ftFloat:
        case ftBCD:
        case ftFMTBcd:
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp: return skFloat;
        case ftCurrency: return skCurrency;
        case ftUnknown:
        case ftCursor: return skNone;
        default: return skVariant;
    }
}

namespace {

bool IsDateType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }

// "yyyy-mm-dd[( |T)hh:nn[:ss[.zzz]]]", the database's date-time text, read without allocating.
bool FastIsoDateTime(std::string_view s, TDateTime& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // One cursor runs through the text. The helpers below move it and report false at the first
    // mismatch, upon which the whole parse gives up and leaves the result untouched.
    size_t i = 0;
    auto num = [&](int digits, int& v) {
        v = 0;
        for (int k = 0; k < digits; ++k, ++i) {
            if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    // Steps past the character even when it does not match; that does no harm, as each caller
    // returns at once on false.
    auto sep = [&](char c) { return i < s.size() && s[i++] == c; };
    int y, m, d, h = 0, n = 0, sec = 0, ms = 0;
    if (!num(4, y) || !sep('-') || !num(2, m) || !sep('-') || !num(2, d)) return false;
    TDateTime date;
    if (!TryEncodeDate(y, m, d, date)) return false;
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T') return false;
        ++i;
        if (!num(2, h) || !sep(':') || !num(2, n)) return false;
        if (i < s.size()) {
            if (!sep(':') || !num(2, sec)) return false;
            if (i < s.size()) {
                if (!sep('.')) return false;
                int digits = 0;
                // Only the first three decimals count and the others are passed over without
                // rounding: ".1239" gives 123 ms. Shorter fractions are padded below, so ".5"
                // gives 500 ms.
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                    if (digits < 3) ms = ms * 10 + (s[i] - '0');
                    ++digits;
                    ++i;
                }
                if (digits == 0 || i != s.size()) return false;
                for (; digits < 3; ++digits) ms *= 10;
            }
        }
        // The digits were checked only for their number, so the ranges are tested here; 24:00 and
        // a leap second 60 are refused.
        if (h > 23 || n > 59 || sec > 59) return false;
    }
    // Time is a fraction of a day added to the day number: 12:00 is 43,200,000 of 86,400,000 ms,
    // or 0.5.
    out = date + (h * 3600000.0 + n * 60000.0 + sec * 1000.0 + ms) / kMSecsPerDay;
    return true;
}

}  // namespace

// --- the store ---------------------------------------------------------------------------------------

namespace {

// Two MiB, the unit in which large regions are sized and aligned.
constexpr size_t kHugePage = size_t{1} << 21;
// Regions below 64 KiB bypass the pool and go straight to the allocator.
constexpr size_t kPooledMin = size_t{1} << 16;
constexpr size_t kPoolLimit = size_t{1} << 26;  // 64 MiB kept at most

// Large requests are rounded up to whole 2 MiB units, so 3 MiB takes 4 MiB; this also lets
// requests of similar size reuse each other's regions. Zero becomes 1, so that the allocator is
// never asked for nothing.
size_t RegionSize(size_t bytes) {
    if (bytes >= kHugePage) return (bytes + kHugePage - 1) / kHugePage * kHugePage;
    return bytes == 0 ? 1 : bytes;
}

// Freed regions by size, oldest first.
struct TStorePool {
    // Guards Free and Bytes together; Bytes must remain the sum of the sizes listed in Free.
    std::mutex Lock;
    std::vector<std::pair<void*, size_t>> Free;
    size_t Bytes = 0;
};

TStorePool& StorePool() {
    static auto* pool = new TStorePool;  // never destroyed: stores may be freed during exit
    return *pool;
}

}  // namespace

// Takes a pooled region of exactly the same rounded size, or else new memory. The content is not
// cleared: a reused region still holds what its last user wrote. Throws std::bad_alloc when no
// memory is to be had.
void* AllocateStoreMemory(size_t bytes) {
    size_t size = RegionSize(bytes);
    if (size >= kPooledMin) {
        TStorePool& pool = StorePool();
        std::lock_guard<std::mutex> lock(pool.Lock);
        // Searched from the back, where the most recently freed regions are.
        for (size_t i = pool.Free.size(); i-- > 0;)
            if (pool.Free[i].second == size) {
                void* p = pool.Free[i].first;
                pool.Free.erase(pool.Free.begin() + static_cast<std::ptrdiff_t>(i));
                pool.Bytes -= size;
                return p;
            }
    }
    void* p = nullptr;
    // aligned_alloc wants a size that is a multiple of the alignment, which RegionSize guarantees
    // from this size up.
    if (size >= kHugePage) {
        p = std::aligned_alloc(kHugePage, size);
        if (p != nullptr) madvise(p, size, MADV_HUGEPAGE);  // advice only; failure is harmless
    } else {
        p = std::malloc(size);
    }
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

// The byte count must be the one given to AllocateStoreMemory: the region's size is worked out
// from it again and decides under which size the pool offers it. Regions above 64 MiB are never
// pooled.
void FreeStoreMemory(void* p, size_t bytes) {
    if (p == nullptr) return;
    size_t size = RegionSize(bytes);
    if (size >= kPooledMin && size <= kPoolLimit) {
        TStorePool& pool = StorePool();
        // Evicted regions are gathered under the lock but freed after it, so other threads do not
        // wait for the allocator.
        std::vector<void*> release;
        {
            std::lock_guard<std::mutex> lock(pool.Lock);
            // Oldest regions leave until the new one fits: with 60 MiB pooled and 8 MiB coming in,
            // the pool must first shrink to 56 MiB or less.
            while (pool.Bytes + size > kPoolLimit && !pool.Free.empty()) {
                release.push_back(pool.Free.front().first);
                pool.Bytes -= pool.Free.front().second;
                pool.Free.erase(pool.Free.begin());
            }
            pool.Free.emplace_back(p, size);
            pool.Bytes += size;
        }
        for (void* r : release) std::free(r);
        return;
    }
    std::free(p);
}

TDataSetStore::TDataSetStore() = default;
TDataSetStore::~TDataSetStore() = default;

// The row's word holds an index into Variants, not the value. Each write appends a new entry and
// moves no other, so the indexes held by other rows stay right. The list is emptied in
// ClearRecords.
void TDataSetStore::PutVariant(uint64_t* row, int slot, const Variant& v) {
    if (v.IsEmptyOrNull()) {
        PutNull(row, slot);
        return;
    }
    Variants.push_back(v);
    Word(row, slot) = Variants.size() - 1;
    SetNull(row, slot, false);
}

// Currency is scaled back, so 12500 reads as 1.25, and texts count as 0. Nulls are not tested
// here; callers ask IsNull first, as the aggregate sums do.
double TDataSetStore::NumberOf(const uint64_t* row, int slot) const {
    switch (Kinds[static_cast<size_t>(slot)]) {
        case skInt:
        case skBool: return static_cast<double>(GetInt(row, slot));
        case skFloat: return GetFloat(row, slot);
        case skCurrency: return static_cast<double>(GetInt(row, slot)) / 10000.0;
        case skVariant: return GetVariant(row, slot).AsDouble();
        default: return 0;
    }
}

// Gives -1, 0 or 1. Nulls come before every value and equal each other. The direction of the sort
// is not applied here but in Less.
int TDataSetStore::CompareSlot(const uint64_t* a, const uint64_t* b, const TSortKey& k) const {
    bool na = IsNull(a, k.Slot), nb = IsNull(b, k.Slot);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    switch (k.Kind) {
        case skInt:
        case skBool:
        case skCurrency: {
            // Currency compares by its scaled integers, which order just as the amounts do,
            // without going through doubles.
            int64_t x = GetInt(a, k.Slot), y = GetInt(b, k.Slot);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case skFloat: {
            double x = GetFloat(a, k.Slot), y = GetFloat(b, k.Slot);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case skString: {
            std::string_view x = GetString(a, k.Slot), y = GetString(b, k.Slot);
            int r = k.CaseInsensitive ? AnsiCompareText(x, y) : x.compare(y);
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        case skVariant: return Variant::Compare(GetVariant(a, k.Slot), GetVariant(b, k.Slot), k.CaseInsensitive);
        default: return 0;
    }
}

// The first key that differs decides. A descending key turns the whole result round, nulls
// included, so they then come last.
bool TDataSetStore::Less(uint32_t a, uint32_t b) const {
    if (!Sort.empty()) {
        const uint64_t* ra = Row(a);
        const uint64_t* rb = Row(b);
        for (const TSortKey& k : Sort) {
            int c = CompareSlot(ra, rb, k);
            if (c != 0) return k.Descending ? c > 0 : c < 0;
        }
    }
    // Equal keys fall back to the sequence number. This keeps insertion order and leaves no two
    // different records equal, which Find relies on to land on one exact record.
    return SeqOf(a) < SeqOf(b);
}

// Ids before Sorted are in order and those after it were appended. Only that tail is sorted and
// then merged: with Sorted 3, the list 1 5 9 | 4 2 becomes 1 5 9 | 2 4 and then 1 2 4 5 9.
void TDataSetStore::SortTail(TRowList& list) {
    if (list.Sorted >= list.Ids.size()) {
        // Brings Sorted back within the list when ids were taken off the end. Nothing has moved,
        // so the version stays as it is.
        list.Sorted = list.Ids.size();
        return;
    }
    auto mid = list.Ids.begin() + static_cast<std::ptrdiff_t>(list.Sorted);
    if (Sort.empty() && !SeqStored) {
        // No sort and no record inserted between others: the default order is the identities'.
        if (!std::is_sorted(mid, list.Ids.end())) std::sort(mid, list.Ids.end());
        if (list.Sorted > 0 && *mid < *(mid - 1)) std::inplace_merge(list.Ids.begin(), mid, list.Ids.end());
    } else {
        auto cmp = [this](uint32_t x, uint32_t y) { return Less(x, y); };
        if (!std::is_sorted(mid, list.Ids.end(), cmp)) std::sort(mid, list.Ids.end(), cmp);
        // When the tail's first record does not belong before the last sorted one, both parts are
        // already in order and the merge is saved, as with records appended in key order.
        if (list.Sorted > 0 && cmp(*mid, *(mid - 1))) std::inplace_merge(list.Ids.begin(), mid, list.Ids.end(), cmp);
    }
    list.Sorted = list.Ids.size();
    ++ListVersion;
}

// A binary search by the record's present values, so it works only while the record stands where
// those values put it. Take a record out of the list before changing its sort fields, or it may
// not be found.
size_t TDataSetStore::Find(TRowList& list, uint32_t id) {
    EnsureSorted(list);
    auto it = std::lower_bound(list.Ids.begin(), list.Ids.end(), id, [this](uint32_t x, uint32_t y) { return Less(x, y); });
    if (it != list.Ids.end() && *it == id) return static_cast<size_t>(it - list.Ids.begin());
    return std::string::npos;
}

// Does not look for the id first; inserting one that is already listed would list it twice.
void TDataSetStore::InsertSorted(TRowList& list, uint32_t id) {
    EnsureSorted(list);
    auto it = std::lower_bound(list.Ids.begin(), list.Ids.end(), id, [this](uint32_t x, uint32_t y) { return Less(x, y); });
    list.Ids.insert(it, id);
    list.Sorted = list.Ids.size();
    ++ListVersion;
}

// A record that is not in the list gives false and leaves the version alone, so caches that follow
// it stay valid.
bool TDataSetStore::Erase(TRowList& list, uint32_t id) {
    size_t pos = Find(list, id);
    if (pos == std::string::npos) return false;
    list.Ids.erase(list.Ids.begin() + static_cast<std::ptrdiff_t>(pos));
    list.Sorted = list.Ids.size();
    ++ListVersion;
    return true;
}

// A row is its null bits followed by one word per slot. With 70 slots, NullWords is (70 + 63) / 64
// = 2 and Stride is 72 words. The records are cleared because rows of the old shape cannot be read
// with the new one.
void TDataSetStore::Layout(const std::vector<TStorageKind>& kinds) {
    Kinds = kinds;
    Slots = static_cast<int>(kinds.size());
    NullWords = (Slots + 63) / 64;
    Stride = NullWords + Slots;
    Data.SetStride(Stride);
    ClearRecords();
}

// Drops records, texts, variants and positions but keeps the layout and the sort keys, so the
// store can be filled again at once.
void TDataSetStore::ClearRecords() {
    Data.Clear();
    Seq.clear();
    SeqStored = false;
    Deleted.clear();
    Arena.Clear();
    RecentTexts.assign(static_cast<size_t>(Slots) * kInternWays, TRecentText());
    InternMisses.assign(static_cast<size_t>(Slots), 0);
    Variants.clear();
    Live = 0;
    LastSeq = 0;
    Order.Clear();
    Visible.Clear();
    VisibleDirty = VisibleSeparate;
    Current = kNoRecord;
    EditRecord = kNoRecord;
    Buffer.assign(static_cast<size_t>(Stride), 0);
    TempRow = nullptr;
    TempWritable = nullptr;
    // These counters go up and are never set back to zero here: anything cached under an older
    // stamp, such as the aggregate groups, then sees the difference.
    ++ListVersion;
    ++Generation;
    ++ModCount;
    LocateIndex = TLocateIndex();
}

// Takes back the newest row, which must still be the last one and count as live. The row lists are
// not touched, so its id must not be left in them.
void TDataSetStore::DropLastRecord() {
    if (Data.Count() == 0) return;
    Data.PopBack();
    if (SeqStored) Seq.pop_back();
    Deleted.pop_back();
    --Live;
    LastSeq -= kSeqStep;  // as before the row was added
}

// Until the first record goes in between others, sequence numbers are implied by the row number;
// this writes them out. Row 0 gets 1 << 20 and row 1 gets 2 << 20, and the gap leaves numbers for
// records placed in between. Once stored, SortTail orders by sequence and no longer by id.
void TDataSetStore::StoreSeq() {
    if (SeqStored) return;
    uint32_t n = Data.Count();
    Seq.resize(n);
    for (uint32_t i = 0; i < n; ++i) Seq[i] = (static_cast<int64_t>(i) + 1) << 20;
    SeqStored = true;
}

// --- conversions -------------------------------------------------------------------------------------

bool TryTextToCurrency(std::string_view s, char decimalSeparator, Currency& out) {
    // Digits go straight into a scaled integer, never through a double, so decimal fractions stay
    // exact. The result is written only on success.
    std::string t = Trim(s);
    if (t.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (t[i] == '+' || t[i] == '-') {
        neg = t[i] == '-';
        ++i;
    }
    int64_t whole = 0;
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        // The limit leaves room for one more digit, the scaling by 10000, four decimals and a
        // rounding step, so none of the sums below can overflow.
        if (whole > (std::numeric_limits<int64_t>::max() / 10000 - 9) / 10) return false;
        whole = whole * 10 + (t[i] - '0');
        ++i;
        digits = true;
    }
    int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == decimalSeparator) {
        ++i;
        std::string rest;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            // Four decimals are kept; later digits are collected only to decide the rounding.
            if (fracDigits < 4) {
                frac = frac * 10 + (t[i] - '0');
                ++fracDigits;
            } else {
                rest += t[i];
            }
            ++i;
            digits = true;
        }
        if (!rest.empty()) {
            // Half to even on the fifth decimal, as the run time rounds currency.
            bool above = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
            // On an exact half the last kept digit decides: 1.23455 keeps 2345, which is odd, and
            // becomes 1.2346, while 1.23445 keeps 2344 and stays 1.2344. With 1.234451 the tail is
            // above half and rounds up.
            bool half = rest[0] == '5' && !above;
            roundUp = above || (half && (frac % 2 == 1));
        }
    }
    // At least one digit is needed and nothing may be left over. With a point as separator, "5."
    // and ".5" pass, while "." and "12a" fail.
    if (!digits || i != t.size()) return false;
    // Brings a short fraction to ten-thousandths: "1.5" has frac 5, which becomes 5000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    int64_t scaled = whole * 10000 + frac + (roundUp ? 1 : 0);
    // The sign is kept apart until here, because the whole part of "-0.5" is 0 and could not carry
    // it.
    out.Scaled = neg ? -scaled : scaled;
    return true;
}

std::string CurrencyToText(Currency c) {
    int64_t v = c.Scaled;
    bool neg = v < 0;
    // The lowest int64 has no positive counterpart; adding 1 before the negation and again after
    // it, unsigned, gets its magnitude without overflow.
    uint64_t a = neg ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
    std::string s = std::to_string(a / 10000);
    uint64_t frac = a % 10000;
    if (frac != 0) {
        std::string f = std::to_string(frac);
        // Leading zeros belong to the fraction: 10500 leaves 500, which is padded to "0500" and,
        // with its trailing zeros dropped, shows as 1.05.
        f = std::string(4 - f.size(), '0') + f;
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += FormatSettings().DecimalSeparator;
        s += f;
    }
    return neg ? "-" + s : s;
}

std::string NumberText(const Variant& v) { return v.AsString(); }

// The size counts UTF-8 code points, not bytes, and zero or less means no limit. A text with no
// more bytes than the size cannot have more code points, so it returns uncounted. The result is a
// view into the argument and lives no longer than it.
std::string_view CutLongText(std::string_view s, int size) {
    if (size <= 0 || s.size() <= static_cast<size_t>(size)) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx and are not counted. Cutting only at a first
        // byte keeps characters whole: three two-byte letters cut to 2 leave four bytes.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == size) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

// Formats by a mask of up to three sections for positive, negative and zero values. With a comma
// and a point as separators, "#,##0.00" shows 1234.5 as 1,234.50.
std::string FormatFloatMask(std::string_view mask, double value) {
    // Split into sections at ';' outside quotes.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : mask) {
        if (quote != 0) {
            if (c == quote) quote = 0;
            // Quotes stay in the section's text, because the later passes need them to tell
            // literal characters from placeholders.
            sections.back() += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            sections.back() += c;
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    std::string sec = sections[0];
    bool addMinus = false;
    double v = value;
    // A negative section brings its own sign, so it gets the magnitude only: "0;(0)" shows -5 as
    // (5). Without one, the first section is used with a minus in front.
    if (value < 0) {
        if (sections.size() > 1 && !sections[1].empty()) {
            sec = sections[1];
            v = -value;
        } else {
            addMinus = true;
            v = -value;
        }
    }
    // Parse the placeholders of the chosen section.
    auto analyse = [](const std::string& s, int& intZeros, int& minDec, int& maxDec, bool& thousands, bool& hasPoint,
                      size_t& first, size_t& last) {
        // Counts the placeholders outside quotes and marks their span, from first to one past the
        // last. first stays npos when the section is pure literal text.
        intZeros = minDec = maxDec = 0;
        thousands = hasPoint = false;
        first = std::string::npos;
        last = 0;
        char q = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (q != 0) {
                if (c == q) q = 0;
                continue;
            }
            if (c == '"' || c == '\'') {
                q = c;
                continue;
            }
            if (c == '0' || c == '#' || c == '.' || c == ',') {
                if (first == std::string::npos) first = i;
                last = i + 1;
            }
            // A comma asks for thousands separators only when it stands before the point.
            if (c == '.') hasPoint = true;
            else if (c == ',' && !hasPoint) thousands = true;
            else if (c == '0') {
                if (hasPoint) {
                    ++minDec;
                    ++maxDec;
                } else {
                    ++intZeros;
                }
            } else if (c == '#' && hasPoint) {
                ++maxDec;
            }
        }
    };
    int intZeros, minDec, maxDec;
    bool thousands, hasPoint;
    size_t first, last;
    analyse(sec, intZeros, minDec, maxDec, thousands, hasPoint, first, last);
    // Rounding comes before the choice of the zero section, so what is judged is the number as it
    // will be shown.
    double scale = std::pow(10.0, maxDec);
    double rounded = std::round(v * scale) / scale;
    if (rounded == 0 && sections.size() > 2 && !sections[2].empty() && value != 0) {
        // A value that shows as zero takes the zero section.
    }
    // With two decimals and a zero section, 0.004 and -0.004 both round to 0 and land here. The
    // new section has its own placeholders, so it is analysed again.
    if (rounded == 0 && sections.size() > 2 && !sections[2].empty()) {
        sec = sections[2];
        addMinus = false;
        analyse(sec, intZeros, minDec, maxDec, thousands, hasPoint, first, last);
        scale = std::pow(10.0, maxDec);
        rounded = 0;
    }
    const TFormatSettings& fs = FormatSettings();
    std::string number;
    if (first != std::string::npos) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", maxDec, rounded);
        std::string digits = buf;
        // Decimals beyond the required ones lose their trailing zeros: the mask "0.0##" turns
        // 1.500 into 1.5 but keeps the zero of 2.0.
        std::string ip = digits, fp;
        size_t dot = digits.find('.');
        if (dot != std::string::npos) {
            ip = digits.substr(0, dot);
            fp = digits.substr(dot + 1);
        }
        while (static_cast<int>(fp.size()) > minDec && !fp.empty() && fp.back() == '0') fp.pop_back();
        // A lone zero before the point shows only when the mask asks for a digit there: "#.00"
        // gives .50 where "0.00" gives 0.50. A mask of "000" pads 7 to 007.
        if (ip == "0" && intZeros == 0) ip.clear();
        while (static_cast<int>(ip.size()) < intZeros) ip = "0" + ip;
        if (thousands && ip.size() > 3) {
            std::string g;
            int n = 0;
            // Runs from the last digit back and adds a separator after each third one, except in
            // front of the number: 123456 becomes 123,456 and not ,123,456.
            for (size_t i = ip.size(); i-- > 0;) {
                g.insert(g.begin(), ip[i]);
                if (++n % 3 == 0 && i > 0) g.insert(g.begin(), fs.ThousandSeparator);
            }
            ip = g;
        }
        number = ip;
        if (!fp.empty()) number += fs.DecimalSeparator + fp;
    }
    // Literal text around the placeholders.
    auto literal = [](const std::string& s, size_t from, size_t to) {
        std::string out;
        char q = 0;
        // Quoted characters are copied without their quotes; placeholder characters outside quotes
        // are left out.
        for (size_t i = from; i < to && i < s.size(); ++i) {
            char c = s[i];
            if (q != 0) {
                if (c == q) q = 0;
                else out += c;
            } else if (c == '"' || c == '\'') {
                q = c;
            } else if (c != '0' && c != '#' && c != '.' && c != ',') {
                out += c;
            }
        }
        return out;
    };
    std::string out;
    if (first == std::string::npos) {
        out = literal(sec, 0, sec.size());
    } else {
        out = literal(sec, 0, first) + number + literal(sec, last, sec.size());
    }
    // The minus is withheld when the number rounds to zero, so -0.001 under "0.00" shows as 0.00
    // and not as -0.00.
    return addMinus && !number.empty() && rounded != 0 ? "-" + out : out;
}

// --- TField -------------------------------------------------------------------------------------------

namespace {

// A value as stored, read without copying: texts and variants point into the store.
struct TCell {
    // A fresh cell is null, which is what the readers return for any value that is not there.
    bool Null = true;
    TStorageKind K = skNone;
    // Carries integers, booleans as 0 or 1, and currency in ten-thousandths; K tells which.
    int64_t I = 0;
    double D = 0;
    // Points into the store, so a cell must be used up before the store's texts change.
    std::string_view S;
    const Variant* V = nullptr;  // variant fields
};

[[noreturn]] void ConvertError(const std::string& what, std::string_view text, const TField& f) {
    throw EConvertError("'" + std::string(text) + "' is not a valid " + what + " value for field '" + f.FieldName() + "'");
}

// The limits follow the field's declared type, since all integer types share one 64-bit storage
// form.
void RangeCheck(const TField& f, int64_t v) {
    const TIntRange r = IntRangeOf(f.DataType());
    if (v < r.Low || v > r.High)
        DatabaseError(IntToStr(v) + " is not a valid value for field '" + f.FieldName() + "'. The allowed range is " +
                          IntToStr(r.Low) + " to " + IntToStr(r.High),
                      f.DataSet());
}

// An int64 ends near 9.223e18; stopping at 9.2e18 keeps the rounded value inside. NaN and the
// infinities are refused as well.
int64_t RoundToInt(const TField& f, double d) {
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        DatabaseError(FloatToStr(d) + " is not a valid value for field '" + f.FieldName() + "'", f.DataSet());
    return Round(d);
}

// The texts that the fields themselves show are tried first, so that a displayed value can always
// be read back.
bool TextToBool(std::string_view s, bool& out) {
    std::string t = Trim(s);
    if (SameText(t, STextTrue)) {
        out = true;
        return true;
    }
    if (SameText(t, STextFalse)) {
        out = false;
        return true;
    }
    return TryStrToBool(t, out);
}

}  // namespace

// Writes typed values into a record slot, converting to the field's type.
struct TFieldWriter {
    // Lives for a single write and keeps only references, so store, row and field must outlast it.
    TDataSetStore& St;
    uint64_t* Row;
    const TField& F;
    int Slot;
    bool Loader;  // the loader also reads ISO dates and "." decimals

    // Asked of the store and not derived from the field's type: it is the slot's layout that
    // decides how the word is written.
    TStorageKind Kind() const { return St.Kinds[static_cast<size_t>(Slot)]; }

    void Null() { St.PutNull(Row, Slot); }

    // Text fields pass the text on as it is, blanks included. For the other kinds blank text means
    // null and anything else must parse, or EConvertError is raised and the cell keeps its value.
    void Text(std::string_view s) {
        switch (Kind()) {
            case skString:
                PutFieldText(St, Row, F, Slot, s);
                return;
            case skVariant: St.PutVariant(Row, Slot, Variant(std::string(s))); return;
            case skFloat:
                // Tried before anything is trimmed or copied, as database date texts mostly end
                // here. Other forms fall through to the parse by the format settings.
                if (Loader && IsDateType(F.DataType())) {
                    TDateTime d;
                    if (FastIsoDateTime(s, d)) {
                        St.PutFloat(Row, Slot, d);
                        return;
                    }
                }
                break;
            default: break;
        }
        std::string t = Trim(s);
        if (t.empty()) {
            Null();
            return;
        }
        switch (Kind()) {
            case skInt: {
                int64_t v;
                if (!TryStrToInt64(t, v)) ConvertError("integer", s, F);
                Int(v);
                return;
            }
            case skFloat: {
                TFieldType ft = F.DataType();
                if (IsDateType(ft)) {
                    TDateTime d;
                    bool ok = false;
                    {
                        // A date or time field first tries its own short form, then a complete
                        // date and time.
                        if (ft == ftDate) ok = TryStrToDate(t, d, FormatSettings());
                        else if (ft == ftTime) ok = TryStrToTime(t, d, FormatSettings());
                        if (!ok) ok = TryStrToDateTime(t, d, FormatSettings());
                    }
                    if (!ok) ConvertError("date and time", s, F);
                    St.PutFloat(Row, Slot, d);
                    return;
                }
                double d;
                // The format settings go first, even for the loader; only when they fail is the
                // text read with invariant settings. A text valid in both is thus taken the local
                // way.
                if (!TryStrToFloat(t, d, FormatSettings()) && !(Loader && TryStrToFloat(t, d, TFormatSettings::Invariant())))
                    ConvertError("floating point", s, F);
                St.PutFloat(Row, Slot, d);
                return;
            }
            case skCurrency: {
                Currency c;
                if (!TryTextToCurrency(t, FormatSettings().DecimalSeparator, c) && !(Loader && TryTextToCurrency(t, '.', c)))
                    ConvertError("floating point", s, F);
                // Only the scaled integer is stored: 12.5 goes in as 125000.
                St.PutInt(Row, Slot, c.Scaled);
                return;
            }
            case skBool: {
                bool b;
                if (!TextToBool(t, b)) ConvertError("boolean", s, F);
                St.PutInt(Row, Slot, b ? 1 : 0);
                return;
            }
            default: DatabaseError("Field '" + F.FieldName() + "' cannot be modified", F.DataSet());
        }
    }

    // Text and Int hand over to each other without looping: Text passes on only integer fields,
    // which Int stores itself, and Int passes on only text fields, which Text stores itself.
    void Int(int64_t v) {
        switch (Kind()) {
            case skInt:
                RangeCheck(F, v);
                St.PutInt(Row, Slot, v);
                return;
            case skFloat: St.PutFloat(Row, Slot, static_cast<double>(v)); return;
            // Whole units become ten-thousandths: 5 is stored as 50000.
            case skCurrency: St.PutInt(Row, Slot, v * 10000); return;
            case skBool: St.PutInt(Row, Slot, v != 0 ? 1 : 0); return;
            case skString: Text(IntToStr(v)); return;
            case skVariant: St.PutVariant(Row, Slot, Variant(v)); return;
            default: DatabaseError("Field '" + F.FieldName() + "' cannot be modified", F.DataSet());
        }
    }

    void Float(double d) {
        switch (Kind()) {
            // Rounded first and then range-checked by Int, so a fraction never fails by itself but
            // a result outside the field's range does.
            case skInt: Int(RoundToInt(F, d)); return;
            case skFloat: St.PutFloat(Row, Slot, d); return;
            case skCurrency: St.PutInt(Row, Slot, Currency::FromDouble(d).Scaled); return;
            case skBool: St.PutInt(Row, Slot, d != 0 ? 1 : 0); return;
            case skString: Text(FloatToStr(d)); return;
            case skVariant: St.PutVariant(Row, Slot, Variant(d)); return;
            default: DatabaseError("Field '" + F.FieldName() + "' cannot be modified", F.DataSet());
        }
    }

    // Currency, text and variant fields receive the exact amount; the other kinds get it through a
    // double.
    void Money(Currency c) {
        switch (Kind()) {
            case skCurrency: St.PutInt(Row, Slot, c.Scaled); return;
            case skString: Text(CurrencyToText(c)); return;
            case skVariant: St.PutVariant(Row, Slot, Variant(c)); return;
            default: Float(c.ToDouble());
        }
    }

    // Text fields get the formatted date and variant fields keep the date type; the rest store the
    // plain day number.
    void Date(TDateTime d) {
        switch (Kind()) {
            case skString: Text(DateTimeToStr(d)); return;
            case skVariant: St.PutVariant(Row, Slot, Variant::FromDate(d)); return;
            default: Float(d);
        }
    }

    void Bool(bool b) {
        switch (Kind()) {
            case skString: Text(b ? STextTrue : STextFalse); return;
            case skVariant: St.PutVariant(Row, Slot, Variant(b)); return;
            default: Int(b ? 1 : 0);
        }
    }

    // Picks the write that suits the variant's own type. The order of the tests matters: null
    // comes first, and variant fields take the value before arrays are refused, so they can hold
    // one.
    void Value(const Variant& v) {
        if (v.IsEmptyOrNull()) {
            Null();
            return;
        }
        if (Kind() == skVariant) {
            St.PutVariant(Row, Slot, v);
            return;
        }
        if (v.IsArray()) throw EConvertError("Cannot assign an array to field '" + F.FieldName() + "'");
        switch (v.VarType()) {
            case varString:
            case varOleStr:
            case varUString: Text(v.RawString()); return;
            case varDate: Date(v.RawDouble()); return;
            case varBoolean: Bool(v.AsBoolean()); return;
            // The raw integer of a currency variant is already scaled and must not be multiplied
            // again.
            case varCurrency: Money(Currency{v.RawInt()}); return;
            case varDouble:
            case varSingle: Float(v.RawDouble()); return;
            case varSmallint:
            case varInteger:
            case varShortInt:
            case varByte:
            case varWord:
            case varLongWord:
            case varInt64: Int(v.RawInt()); return;  // what AsInt64 gives for these
            default: Int(v.AsInt64());
        }
    }
};

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

// Leaves the data set's list on destruction; TFields::Clear relies on this to get its list empty.
TField::~TField() {
    if (FDataSet != nullptr) FDataSet->FFields.Remove(this);
}

// A change is allowed while the data set is inactive or opening. FDataSet itself is set by Remove
// and Add. If Add refuses a duplicate name, the field has already left its old data set and
// belongs to none.
void TField::SetDataSet(TDataSet* ADataSet) {
    if (ADataSet == FDataSet) return;
    if (ADataSet != nullptr && ADataSet->State() != dsInactive && ADataSet->State() != dsOpening)
        DatabaseError("Cannot perform this operation on an open dataset", ADataSet);
    if (FDataSet != nullptr) FDataSet->FFields.Remove(this);
    if (ADataSet != nullptr) ADataSet->FFields.Add(this);
}

TComponent* TField::GetParentComponent() const { return FDataSet; }

// Null detaches the field; a parent that is no data set is refused before anything changes.
void TField::SetParentComponent(TComponent* Value) {
    auto* ds = dynamic_cast<TDataSet*>(Value);
    if (Value != nullptr && ds == nullptr)
        throw EComponentError("Field '" + FFieldName + "' cannot belong to " + Value->ClassType()->Name);
    SetDataSet(ds);
}

void TField::SetFieldName(const std::string& Value) {
    if (Value == FFieldName) return;
    if (FDataSet != nullptr) {
        if (FDataSet->State() != dsInactive && FDataSet->State() != dsOpening)
            DatabaseError("Cannot perform this operation on an open dataset", FDataSet);
        TField* other = FDataSet->FindField(Value);
        // The search ignores case and may find this very field, so that "Id" can still be renamed
        // to "ID".
        if (other != nullptr && other != this) DatabaseError("Duplicate field name '" + Value + "'", FDataSet);
    }
    FFieldName = Value;
    // The name lookup holds the old name and must be dropped.
    if (FDataSet != nullptr) FDataSet->FFields.Changed();
}

void TField::SetSize(int Value) {
    if (FDataSet != nullptr && FDataSet->State() != dsInactive && FDataSet->State() != dsOpening) DatabaseError("Cannot perform this operation on an open dataset", FDataSet);
    FSize = Value < 0 ? 0 : Value;
}

void TField::SetFieldKind(TFieldKind Value) {
    if (Value == FFieldKind) return;
    if (FDataSet != nullptr && FDataSet->State() != dsInactive && FDataSet->State() != dsOpening) DatabaseError("Cannot perform this operation on an open dataset", FDataSet);
    FFieldKind = Value;
}

void TField::SetCalculated(bool Value) { SetFieldKind(Value ? fkCalculated : fkData); }

// An explicit width wins. Sized text takes its size; blobs, unsized text and the other types get
// 10.
int TField::DisplayWidth() const {
    if (FDisplayWidth > 0) return FDisplayWidth;
    if (IsText()) return FSize > 0 && !IsBlob() ? FSize : 10;
    return 10;
}

int TField::Index() const { return FDataSet != nullptr ? FDataSet->FFields.IndexOf(this) : -1; }

// The index is where the field ends up, held within the list. Moving A to 2 in A B C D first takes
// A out and then gives B C A D.
void TField::SetIndex(int Value) {
    if (FDataSet == nullptr) return;
    auto& list = FDataSet->FFields.FList;
    int cur = Index();
    if (cur < 0) return;
    if (Value < 0) Value = 0;
    if (Value >= static_cast<int>(list.size())) Value = static_cast<int>(list.size()) - 1;
    if (Value == cur) return;
    list.erase(list.begin() + cur);
    list.insert(list.begin() + Value, this);
    FDataSet->FFields.Changed();
}

void TField::SetRequired(bool Value) {
    if (Value == FRequired) return;
    FRequired = Value;
    // The data set keeps a running count of required fields, so this must move only on a real
    // change; the early return above sees to that.
    if (FDataSet != nullptr) FDataSet->FFields.FRequiredCount += Value ? 1 : -1;
}

bool TField::CanModify() const {
    return !FReadOnly && FFieldKind != fkAggregate && FDataSet != nullptr && FDataSet->CanModify();
}

bool TField::IsBlob() const {
    switch (FDataType) {
        case ftBlob:
        case ftMemo:
        case ftGraphic:
        case ftFmtMemo:
        case ftParadoxOle:
        case ftDBaseOle:
        case ftTypedBinary:
        case ftOraBlob:
        case ftOraClob: return true;
        default: return false;
    }
}

bool TField::IsText() const { return StorageKindOf(FDataType) == skString; }

namespace {

// Sums reach the readers as floating point cells, even when the summed field is currency. A field
// without a data set reads as null.
TCell AggregateCell(const TField& f) {
    TCell c;
    const auto* agg = dynamic_cast<const TAggregateField*>(&f);
    Variant v = f.DataSet() != nullptr && agg != nullptr ? f.DataSet()->GetAggregateValue(agg) : Variant::Null();
    if (v.IsEmptyOrNull()) return c;
    c.Null = false;
    c.K = skFloat;
    c.D = v.AsDouble();
    return c;
}

// Aggregates are computed, so they branch off before the slot is looked at. Everything else
// without a store, a row or a slot reads as null.
[[gnu::always_inline]] inline TCell ReadCell(const TField& f, const TDataSetStore* st, const uint64_t* row, int slot) {
    if (f.FieldKind() == fkAggregate) return AggregateCell(f);
    TCell c;
    if (st == nullptr || row == nullptr || slot < 0 || st->IsNull(row, slot)) return c;
    c.Null = false;
    c.K = st->Kinds[static_cast<size_t>(slot)];
    switch (c.K) {
        case skInt:
        case skBool:
        case skCurrency: c.I = st->GetInt(row, slot); break;
        case skFloat: c.D = st->GetFloat(row, slot); break;
        case skString: c.S = st->GetString(row, slot); break;
        case skVariant:
            c.V = &st->GetVariant(row, slot);
            // A variant slot can be marked as filled and still hold an empty or null value, which
            // counts as null too.
            c.Null = c.V->IsEmptyOrNull();
            break;
        default: c.Null = true;
    }
    return c;
}

}  // namespace

// The cell of the data set's active record.
[[gnu::always_inline]] static inline TCell CellOf(const TField& f) {
    TDataSet* ds = f.DataSet();
    if (ds == nullptr) return ReadCell(f, nullptr, nullptr, -1);
    return ReadCell(f, &TDataSetCellAccess::Store(*ds), TDataSetCellAccess::ActiveRow(*ds), TDataSetFieldAccess::Slot(&f));
}

// Makes the same tests as ReadCell but fetches no value, except where a variant has to be looked
// into.
bool TField::IsNull() const {
    if (FFieldKind == fkAggregate) return CellOf(*this).Null;
    if (FDataSet == nullptr || FSlot < 0) return true;
    const uint64_t* row = TDataSetCellAccess::ActiveRow(*FDataSet);
    if (row == nullptr) return true;
    const TDataSetStore& st = TDataSetCellAccess::Store(*FDataSet);
    if (st.IsNull(row, FSlot)) return true;
    switch (st.Kinds[static_cast<size_t>(FSlot)]) {
        case skVariant: return st.GetVariant(row, FSlot).IsEmptyOrNull();
        case skNone: return true;
        default: return false;
    }
}

namespace {

// Date, time and number all sit in the store as doubles; the field's type picks the format. Null
// gives an empty text.
std::string CellText(const TField& f, const TCell& c) {
    if (c.Null) return {};
    switch (c.K) {
        case skString: return std::string(c.S);
        case skInt: return IntToStr(c.I);
        case skBool: return c.I != 0 ? STextTrue : STextFalse;
        case skCurrency: return CurrencyToText(Currency{c.I});
        case skFloat:
            switch (f.DataType()) {
                case ftDate: return DateToStr(c.D);
                case ftTime: return TimeToStr(c.D);
                case ftDateTime:
                case ftTimeStamp: return DateTimeToStr(c.D);
                default: return FloatToStr(c.D);
            }
        case skVariant: return VarToStr(*c.V);
        default: return {};
    }
}

// Gives the variant the type that matches the field, so a smallint field yields a smallint
// although every integer is stored in 64 bits.
Variant CellValue(const TField& f, const TCell& c) {
    if (c.Null) return Variant::Null();
    switch (c.K) {
        case skString: return Variant(std::string(c.S));
        case skBool: return Variant(c.I != 0);
        case skCurrency: return Variant(Currency{c.I});
        case skInt:
            switch (f.DataType()) {
                case ftSmallint: return Variant::FromSmallint(static_cast<int16_t>(c.I));
                case ftWord: return Variant::FromWord(static_cast<uint16_t>(c.I));
                case ftLargeint: return Variant(static_cast<int64_t>(c.I));
                default: return Variant(static_cast<int>(c.I));
            }
        case skFloat: return IsDateType(f.DataType()) ? Variant::FromDate(c.D) : Variant(c.D);
        case skVariant: return *c.V;
        default: return Variant::Null();
    }
}

}  // namespace

// Reads any row of the store, not only the active one. Aggregate fields ignore the row and still
// answer for the data set's active record.
Variant RowFieldValue(const TDataSetStore& st, const uint64_t* row, const TField& f) {
    return CellValue(f, ReadCell(f, &st, row, TDataSetFieldAccess::Slot(&f)));
}

std::string RowFieldText(const TDataSetStore& st, const uint64_t* row, const TField& f) {
    return CellText(f, ReadCell(f, &st, row, TDataSetFieldAccess::Slot(&f)));
}

namespace {

// The general reads, out of line so that the fast paths of the reads need no stack frame.
[[gnu::noinline]] std::string TextOfField(const TField& f) { return CellText(f, CellOf(f)); }

}  // namespace

// Nulls and texts are answered straight from the browse row. Other kinds, and fields for which
// BrowseRow gives nothing, take the general read.
std::string TField::AsString() const {
    const TDataSetStore* st;
    if (const uint64_t* row = TDataSetCellAccess::BrowseRow(*this, st)) {
        if (st->IsNull(row, FSlot)) return {};
        if (st->Kinds[static_cast<size_t>(FSlot)] == skString) return std::string(st->GetString(row, FSlot));
    }
    return TextOfField(*this);
}

namespace {

int64_t CellLargeInt(const TField& f, const TCell& c) {
    if (c.Null) return 0;
    switch (c.K) {
        case skInt:
        case skBool: return c.I;
        // Rounded to whole units: 27000 is 2.7 and reads as 3.
        case skCurrency: return Round(static_cast<double>(c.I) / 10000.0);
        case skFloat: return RoundToInt(f, c.D);
        case skString: {
            // A text that is no number reads as 0.
            std::string t = Trim(c.S);
            int64_t v;
            if (TryStrToInt64(t, v)) return v;
            double d;
            // Text holding a fraction is rounded, so with a point as decimal separator "12.6"
            // reads as 13. The bound keeps the rounding inside int64.
            if (TryStrToFloat(t, d) && std::isfinite(d) && std::fabs(d) < 9.2e18) return Round(d);
            return 0;
        }
        case skVariant: return c.V->AsInt64();
        default: return 0;
    }
}

}  // namespace

namespace {

[[gnu::noinline]] int IntegerOfField(const TField& f) {
    TCell c = CellOf(f);
    if (!c.Null && c.K == skString) {
        // A text must be an integer here; AsLargeInt is lenient.
        int r;
        if (!TryStrToInt(Trim(c.S), r)) ConvertError("integer", c.S, f);
        return r;
    }
    return static_cast<int>(CellLargeInt(f, c));
}

}  // namespace

// Null reads as 0. Currency, text and variant fields leave the switch and are converted by
// IntegerOfField, which raises on text that is no integer.
int TField::AsInteger() const {
    const TDataSetStore* st;
    if (const uint64_t* row = TDataSetCellAccess::BrowseRow(*this, st)) {
        if (st->IsNull(row, FSlot)) return 0;
        switch (st->Kinds[static_cast<size_t>(FSlot)]) {
            case skInt:
            case skBool: return static_cast<int>(st->GetInt(row, FSlot));
            case skFloat: return static_cast<int>(RoundToInt(*this, st->GetFloat(row, FSlot)));
            default: break;
        }
    }
    return IntegerOfField(*this);
}

int64_t TField::AsLargeInt() const { return CellLargeInt(*this, CellOf(*this)); }

namespace {

// Null gives 0, but text that is no number raises EConvertError, unlike AsLargeInt, which returns
// 0 for it.
[[gnu::noinline]] double FloatOfField(const TField& f) {
    TCell c = CellOf(f);
    if (c.Null) return 0;
    switch (c.K) {
        case skInt:
        case skBool: return static_cast<double>(c.I);
        case skCurrency: return static_cast<double>(c.I) / 10000.0;
        case skFloat: return c.D;
        case skString: {
            double d;
            if (!TryStrToFloat(Trim(c.S), d)) ConvertError("floating point", c.S, f);
            return d;
        }
        case skVariant: return c.V->AsDouble();
        default: return 0;
    }
}

}  // namespace

double TField::AsFloat() const {
    const TDataSetStore* st;
    if (const uint64_t* row = TDataSetCellAccess::BrowseRow(*this, st)) {
        if (st->IsNull(row, FSlot)) return 0;
        switch (st->Kinds[static_cast<size_t>(FSlot)]) {
            case skFloat: return st->GetFloat(row, FSlot);
            case skInt:
            case skBool: return static_cast<double>(st->GetInt(row, FSlot));
            default: break;
        }
    }
    return FloatOfField(*this);
}

// Currency comes out exact and integers are scaled up, 7 becoming 70000 ten-thousandths. Only
// floating point fields are converted from a double.
Currency TField::AsCurrency() const {
    TCell c = CellOf(*this);
    if (c.Null) return Currency{};
    switch (c.K) {
        case skCurrency: return Currency{c.I};
        case skInt:
        case skBool: return Currency{c.I * 10000};
        case skFloat: return Currency::FromDouble(c.D);
        case skString: {
            Currency r;
            if (!TryTextToCurrency(c.S, FormatSettings().DecimalSeparator, r)) ConvertError("floating point", c.S, *this);
            return r;
        }
        case skVariant: return c.V->AsCurrency();
        default: return Currency{};
    }
}

// Null reads as 0, which is also a valid date, so test IsNull where the difference matters.
// Numbers are taken as day counts.
TDateTime TField::AsDateTime() const {
    TCell c = CellOf(*this);
    if (c.Null) return 0;
    switch (c.K) {
        case skFloat: return c.D;
        case skInt:
        case skBool: return static_cast<double>(c.I);
        case skCurrency: return static_cast<double>(c.I) / 10000.0;
        case skString: {
            TDateTime d;
            std::string t = Trim(c.S);
            if (!TryStrToDateTime(t, d, FormatSettings())) ConvertError("date and time", c.S, *this);
            return d;
        }
        case skVariant: return c.V->AsDateTime();
        default: return 0;
    }
}

// Only the first character of a text counts: T, Y or 1 means true. Any other text is false and
// raises nothing, which is laxer than writing, where TextToBool must accept the text.
bool TField::AsBoolean() const {
    TCell c = CellOf(*this);
    if (c.Null) return false;
    switch (c.K) {
        case skInt:
        case skBool:
        case skCurrency: return c.I != 0;
        case skFloat: return c.D != 0;
        case skString: {
            std::string t = Trim(c.S);
            return !t.empty() && (t[0] == 'T' || t[0] == 't' || t[0] == 'Y' || t[0] == 'y' || t[0] == '1');
        }
        case skVariant: return c.V->AsBoolean();
        default: return false;
    }
}

Variant TField::ReadValue() const { return CellValue(*this, CellOf(*this)); }

// Answers text, float and integer fields itself with the same variant types as CellValue, so the
// two must be changed together. The other kinds go to ReadValue.
Variant TField::Value() const {
    // Data fields of a record that is there: read the store directly.
    if (FDataSet != nullptr && FSlot >= 0 && FFieldKind != fkAggregate) {
        const TDataSetStore& st = TDataSetCellAccess::Store(*FDataSet);
        const uint64_t* row = TDataSetCellAccess::ActiveRow(*FDataSet);
        if (row == nullptr || st.IsNull(row, FSlot)) return Variant::Null();
        switch (st.Kinds[static_cast<size_t>(FSlot)]) {
            case skString: return Variant(st.GetString(row, FSlot));
            case skFloat: {
                double d = st.GetFloat(row, FSlot);
                return IsDateType(FDataType) ? Variant::FromDate(d) : Variant(d);
            }
            case skInt: {
                int64_t i = st.GetInt(row, FSlot);
                switch (FDataType) {
                    case ftSmallint: return Variant::FromSmallint(static_cast<int16_t>(i));
                    case ftWord: return Variant::FromWord(static_cast<uint16_t>(i));
                    case ftLargeint: return Variant(i);
                    default: return Variant(static_cast<int>(i));
                }
            }
            default: break;
        }
    }
    return ReadValue();
}

// While calculated fields are being worked out, plain data fields are closed and the others open,
// even read-only ones. In edit or insert state the read-only flag decides. Any other state refuses
// every write.
void TField::CheckWrite() const {
    if (FDataSet == nullptr) DatabaseError("Field '" + FFieldName + "' has no dataset");
    if (FFieldKind == fkAggregate) DatabaseError("Field '" + FFieldName + "' cannot be modified", FDataSet);
    TDataSetState st = FDataSet->State();
    if (st == dsCalcFields) {
        if (FFieldKind == fkData) DatabaseError("Dataset not in edit or insert mode", FDataSet);
    } else if (st == dsEdit || st == dsInsert) {
        if (FReadOnly) DatabaseError("Field '" + DisplayName() + "' cannot be modified", FDataSet);
    } else {
        DatabaseError("Dataset not in edit or insert mode", FDataSet);
    }
    // A field that is not bound to a slot has no cell to write to.
    if (FSlot < 0) DatabaseError("Field '" + FFieldName + "' cannot be modified", FDataSet);
}

namespace {

// The general write: the checks, the conversion to the field's type and the change told. Out of
// line, so that the setters' quiet paths need no stack frame.
template <class TWrite>
[[gnu::noinline]] void WriteField(TField& f, const TWrite& Write) {
    // The common case (edit or insert state, a writable data field) needs none of CheckWrite's tests.
    uint64_t* row = TDataSetCellAccess::QuickWriteRow(f);
    // No row from the quick test does not yet mean a refusal: CheckWrite either raises the exact
    // reason or lets the write pass, as for a calculated field being computed.
    if (row == nullptr) {
        TDataSetFieldAccess::CheckWrite(f);
        row = TDataSetCellAccess::WritableRow(*f.DataSet());
    }
    TDataSet& ds = *f.DataSet();
    // Not a loader, so text from callers is read by the format settings alone.
    TFieldWriter w{TDataSetCellAccess::Store(ds), row, f, TDataSetFieldAccess::Slot(&f), false};
    Write(w);
    // Told only after the write has succeeded; a failed conversion throws before it and reports no
    // change.
    TDataSetCellAccess::FieldChanged(ds, &f);
}

}  // namespace

// Wraps a writer method in a lambda, so that each setter states only which conversion it wants.
#define VCL_FIELD_WRITE(call) WriteField(*this, [&](TFieldWriter& w) { w.call; });

void TField::Clear() { VCL_FIELD_WRITE(Null()) }
void TField::SetAsString(const std::string& Value) {
    // The quiet path stores a value that needs no conversion and only marks the record as
    // modified. FieldChanged is called on the general path alone.
    if (uint64_t* row = TDataSetCellAccess::QuietWriteRow(*this)) {
        TDataSetStore& st = TDataSetCellAccess::Store(*FDataSet);
        if (st.Kinds[static_cast<size_t>(FSlot)] == skString) {
            PutFieldText(st, row, *this, FSlot, Value);
            TDataSetCellAccess::MarkModified(*FDataSet);
            return;
        }
    }
    VCL_FIELD_WRITE(Text(Value))
}
void TField::SetAsInteger(int Value) {
    if (uint64_t* row = TDataSetCellAccess::QuietWriteRow(*this)) {
        TDataSetStore& st = TDataSetCellAccess::Store(*FDataSet);
        const TStorageKind kind = st.Kinds[static_cast<size_t>(FSlot)];
        if (kind == skFloat) {
            st.PutFloat(row, FSlot, Value);
            TDataSetCellAccess::MarkModified(*FDataSet);
            return;
        }
        // PutSameKindInt may decline the value; the general write below then stores it or raises
        // the error.
        if (kind == skInt && PutSameKindInt(st, row, *this, FSlot, Value)) {
            TDataSetCellAccess::MarkModified(*FDataSet);
            return;
        }
    }
    VCL_FIELD_WRITE(Int(Value))
}
void TField::SetAsLargeInt(int64_t Value) { VCL_FIELD_WRITE(Int(Value)) }
void TField::SetAsFloat(double Value) {
    if (uint64_t* row = TDataSetCellAccess::QuietWriteRow(*this)) {
        TDataSetStore& st = TDataSetCellAccess::Store(*FDataSet);
        if (st.Kinds[static_cast<size_t>(FSlot)] == skFloat) {
            st.PutFloat(row, FSlot, Value);
            TDataSetCellAccess::MarkModified(*FDataSet);
            return;
        }
    }
    VCL_FIELD_WRITE(Float(Value))
}
void TField::SetAsCurrency(Currency Value) { VCL_FIELD_WRITE(Money(Value)) }
void TField::SetAsDateTime(TDateTime Value) { VCL_FIELD_WRITE(Date(Value)) }
void TField::SetAsBoolean(bool Value) { VCL_FIELD_WRITE(Bool(Value)) }
void TField::SetValue(const Variant& Value) {
    // A value that already has the field's storage type (a field copied from a field of the same
    // type) goes straight into the edit buffer; anything else takes the converting path.
    if (uint64_t* row = TDataSetCellAccess::QuietWriteRow(*this)) {
        if (PutSameKind(TDataSetCellAccess::Store(*FDataSet), row, *this, Value)) {
            TDataSetCellAccess::MarkModified(*FDataSet);
            return;
        }
    }
    VCL_FIELD_WRITE(Value(Value))
}

#undef VCL_FIELD_WRITE

std::string TField::GetDisplayText() const { return AsString(); }

// --- field classes --------------------------------------------------------------------------------

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
    SetDataType(ftString);
    SetSize(20);
}

TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner) { SetDataType(ftWideString); }

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) {}

// The mask works on the value as a double. A null shows as empty text and never as a formatted
// zero.
std::string TNumericField::GetDisplayText() const {
    if (FDisplayFormat.empty() || IsNull()) return TField::GetDisplayText();
    return FormatFloatMask(FDisplayFormat, AsFloat());
}

TIntegerField::TIntegerField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftInteger); }
TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftSmallint); }
TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftWord); }
TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftAutoInc); }
TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftLargeint); }
TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftFloat); }

// A mask on the field wins. Without one, money shows a fixed number of decimals taken from the
// format settings, so 2.5 with two decimals appears with its final zero.
std::string TFloatField::GetDisplayText() const {
    if (DisplayFormat().empty() && (FCurrency || DataType() == ftCurrency) && !IsNull())
        return FloatToStrF(AsFloat(), TFloatFormat::ffFixed, 15, FormatSettings().CurrencyDecimals);
    return TNumericField::GetDisplayText();
}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
    SetDataType(ftCurrency);
    SetCurrency(true);
}

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftBCD); }
TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftFMTBcd); }
TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftBoolean); }
TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftDateTime); }

std::string TDateTimeField::GetDisplayText() const {
    if (FDisplayFormat.empty() || IsNull()) return TField::GetDisplayText();
    return FormatDateTime(FDisplayFormat, AsDateTime());
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftDate); }
TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftTime); }
TSQLTimeStampField::TSQLTimeStampField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftTimeStamp); }
TBlobField::TBlobField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftBlob); }
TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner) { SetDataType(ftMemo); }
TVariantField::TVariantField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftVariant); }

// The aggregate kind is what sends reads to GetAggregateValue and makes CheckWrite refuse writes.
TAggregateField::TAggregateField(TComponent* AOwner) : TField(AOwner) {
    SetDataType(ftFloat);
    TField::SetFieldKind(fkAggregate);
}

// No cache needs clearing on these changes: expression, index name and level make up the key of
// the cached sums, so a new setting looks up another entry.
void TAggregateField::SetExpression(const std::string& Value) { FExpression = Value; }
void TAggregateField::SetIndexName(const std::string& Value) { FIndexName = Value; }
void TAggregateField::SetGroupingLevel(int Value) { FGroupingLevel = Value < 0 ? 0 : Value; }
void TAggregateField::SetActive(bool Value) { FActive = Value; }

// Several types share a class, and CreateFieldOfType records the exact blob type afterwards. Types
// without a class, such as ftCursor, give null, which callers must test.
TClass DefaultFieldClass(TFieldType DataType) {
    switch (DataType) {
        case ftString:
        case ftFixedChar:
        case ftGuid: return TStringField::StaticClass();
        case ftWideString: return TWideStringField::StaticClass();
        case ftSmallint: return TSmallintField::StaticClass();
        case ftInteger: return TIntegerField::StaticClass();
        case ftWord: return TWordField::StaticClass();
        case ftAutoInc: return TAutoIncField::StaticClass();
        case ftLargeint: return TLargeintField::StaticClass();
        case ftBoolean: return TBooleanField::StaticClass();
        case ftFloat: return TFloatField::StaticClass();
        case ftCurrency: return TCurrencyField::StaticClass();
        case ftBCD: return TBCDField::StaticClass();
        case ftFMTBcd: return TFMTBCDField::StaticClass();
        case ftDate: return TDateField::StaticClass();
        case ftTime: return TTimeField::StaticClass();
        case ftDateTime: return TDateTimeField::StaticClass();
        case ftTimeStamp: return TSQLTimeStampField::StaticClass();
        case ftBlob:
        case ftGraphic:
        case ftOraBlob:
        case ftTypedBinary:
        case ftBytes:
        case ftVarBytes:
        case ftParadoxOle:
        case ftDBaseOle: return TBlobField::StaticClass();
        case ftMemo:
        case ftFmtMemo:
        case ftOraClob: return TMemoField::StaticClass();
        case ftVariant: return TVariantField::StaticClass();
        default: return nullptr;
    }
}

// The field belongs to AOwner but is not yet attached to a data set. If setting it up fails, it is
// freed before the exception goes on.
TField* CreateFieldOfType(TComponent* AOwner, TFieldType DataType, const std::string& FieldName, int Size) {
    TClass cls = DefaultFieldClass(DataType);
    if (cls == nullptr) throw EDatabaseError("Field '" + FieldName + "' is of an unknown type");
    auto* f = static_cast<TField*>(cls->CreateComponent(AOwner));
    try {
        f->SetFieldName(FieldName);
        if (DataType == ftFixedChar) static_cast<TStringField*>(f)->SetFixedChar(true);
        if (auto* b = dynamic_cast<TBlobField*>(f); b != nullptr && DataType != ftBlob && DataType != ftMemo)
            b->SetBlobType(DataType);
        // Sized text without a size gets 20, while memos and other unsized texts get 0. For
        // non-text types a size is set only when one is given.
        if (StorageKindOf(DataType) == skString) f->SetSize(Size > 0 ? Size : (IsSizedText(DataType) ? 20 : 0));
        else if (Size > 0) f->SetSize(Size);
    } catch (...) {
        f->Free();
        throw;
    }
    return f;
}

// --- TFields ------------------------------------------------------------------------------------------

namespace {

// Names compare without case, Latin and Cyrillic alike, code point by code point; hashing and
// comparing fold case on the fly, so a lookup allocates nothing.
char32_t NextFolded(std::string_view s, size_t& i) {
    // Returns one code point in upper case and moves i past it. ASCII is handled on its own, as it
    // needs no table.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    }
    // The first byte tells how many bytes follow: 0xD0 announces one and 0xE2 two.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        // On a broken sequence only one byte is used up. The cursor thus moves on every call, and
        // loops over malformed names still end.
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
            ++i;
            return c;  // not UTF-8: the byte itself
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    return UnicodeUpper(cp);
}

// Folds case exactly as TNameEqual does. The map needs this, since names that compare equal must
// have equal hashes.
struct TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const {
        uint64_t h = 0xCBF29CE484222325ull;
        for (size_t i = 0; i < s.size();) h = (h ^ NextFolded(s, i)) * 0x100000001B3ull;
        return static_cast<size_t>(h);
    }
};

struct TNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size())
            if (NextFolded(a, i) != NextFolded(b, j)) return false;
        // Both names must be used up, or "Name" would match "NameEx". Byte lengths are not
        // compared beforehand, because upper and lower case forms can differ in length.
        return i == a.size() && j == b.size();
    }
};

// Strips control characters along with blanks. The unsigned cast keeps bytes from 0x80 up, which
// belong to UTF-8 letters, from looking like values below a blank.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

// The map finds a name in any case; in front of it, a small table remembers spellings as callers
// wrote them, so a repeated lookup needs neither folding nor hashing by code point.
struct TFields::HashIndex {
    std::unordered_map<std::string, TField*, TNameHash, TNameEqual> Map;
    TRecentName Recent[kRecentNames];
    [[gnu::noinline]] static bool LongIs(const TRecentName& r, std::string_view s) { return r.Long == s; }
    // Looks in the key's own place and the one after it. Up to 16 bytes the key's parts decide
    // alone; a longer name must also match in full.
    [[gnu::always_inline]] TField* Hit(std::string_view s, const TNameKey& k) const {
        const size_t slot = k.Slot();
        const TRecentName& a = Recent[slot];
        if (a.Field != nullptr && a.A == k.A && a.B == k.B && a.Size == k.Size && (k.Size <= 16 || LongIs(a, s))) [[likely]]
            return a.Field;
        const TRecentName& b = Recent[(slot + 1) % kRecentNames];
        if (b.Field != nullptr && b.A == k.A && b.B == k.B && b.Size == k.Size && (k.Size <= 16 || LongIs(b, s))) return b.Field;
        return nullptr;
    }
    void Remember(std::string_view s, const TNameKey& k, TField* f) {
        const size_t slot = k.Slot();
        TRecentName* r = &Recent[slot];
        // Moves to the neighbouring place when its own is taken and that one is free. With both
        // taken, its own place is overwritten.
        if (r->Field != nullptr && Recent[(slot + 1) % kRecentNames].Field == nullptr) r = &Recent[(slot + 1) % kRecentNames];
        r->A = k.A;
        r->B = k.B;
        r->Size = k.Size;
        if (k.Size > 16) r->Long.assign(s);
        r->Field = f;
    }
};

TFields::TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
TFields::~TFields() = default;

TField* TFields::Fields(int Index) const {
    if (Index < 0 || Index >= Count()) DatabaseError("Field index out of range", FDataSet);
    return FList[static_cast<size_t>(Index)];
}

// Builds the index on first use after a change. A spelling found in the map is remembered as
// given, so "id" and " ID " take separate places yet lead to the same field. Misses are not
// remembered.
TField* TFields::FindFieldSlow(std::string_view FieldName) const {
    if (FList.empty()) return nullptr;
    if (!FHash) {
        FHash = std::make_unique<HashIndex>();
        FHash->Map.reserve(FList.size() * 2);
        for (TField* f : FList) FHash->Map.emplace(f->FieldName(), f);  // first wins
        // Points into the index just built, so it must not outlive it; Changed clears both.
        FRecent = FHash->Recent;
    }
    const TNameKey key(FieldName);
    if (TField* f = FHash->Hit(FieldName, key)) return f;
    auto it = FHash->Map.find(TrimBlanks(FieldName));
    if (it == FHash->Map.end()) return nullptr;
    FHash->Remember(FieldName, key, it->second);
    return it->second;
}

TField* TFields::FieldByNameSlow(std::string_view FieldName) const {
    if (TField* f = FindFieldSlow(FieldName)) return f;
    NotFound(FieldName);
}

void TFields::NotFound(std::string_view FieldName) const {
    DatabaseError("Field '" + std::string(FieldName) + "' not found", FDataSet);
}

// Counts from 1, unlike Fields, and returns null outside the range instead of raising.
TField* TFields::FieldByNumber(int FieldNo) const {
    if (FieldNo < 1 || FieldNo > Count()) return nullptr;
    return FList[static_cast<size_t>(FieldNo - 1)];
}

int TFields::IndexOf(const TField* Field) const {
    auto it = std::find(FList.begin(), FList.end(), Field);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

// Adding a field twice does nothing. Fields without a name may be added in any number; a name
// already in use raises before the list is touched.
void TFields::Add(TField* Field) {
    if (Field == nullptr || IndexOf(Field) >= 0) return;
    if (!Field->FieldName().empty() && FindField(Field->FieldName()) != nullptr)
        DatabaseError("Duplicate field name '" + Field->FieldName() + "'", FDataSet);
    FList.push_back(Field);
    Field->FDataSet = FDataSet;
    // Slots belong to one data set's layout, so a slot from an earlier owner must not be carried
    // over.
    Field->FSlot = -1;
    if (Field->FRequired) ++FRequiredCount;
    Changed();
}

void TFields::Remove(TField* Field) {
    int i = IndexOf(Field);
    if (i < 0) return;
    FList.erase(FList.begin() + i);
    if (Field->FRequired) --FRequiredCount;
    Field->FDataSet = nullptr;
    Field->FSlot = -1;
    Changed();
    // Told last, when the field is already off the list and detached.
    if (FDataSet != nullptr) TDataSetCellAccess::FieldRemoved(*FDataSet, Field);
}

// Fields owned by the data set are freed and the others only detached. Each pass shortens the list
// by one, working from the end so that no elements have to shift.
void TFields::Clear() {
    while (!FList.empty()) {
        TField* f = FList.back();
        if (f->Owner() == FDataSet) f->Free();  // its destructor removes it
        else Remove(f);
    }
}

void TFields::Changed() {
    // Cleared along with the index it points into; a recent entry left behind could name a removed
    // or renamed field.
    FRecent = nullptr;
    FHash.reset();
    if (FDataSet != nullptr) TDataSetCellAccess::FieldsChanged(*FDataSet);
}

// --- definitions --------------------------------------------------------------------------------------

TFieldDef::TFieldDef(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TFieldDef::SetName(const std::string& Value) {
    FName = Value;
    Changed();
}
void TFieldDef::SetDataType(TFieldType Value) {
    FDataType = Value;
    Changed();
}
void TFieldDef::SetSize(int Value) {
    FSize = Value < 0 ? 0 : Value;
    Changed();
}
void TFieldDef::SetRequired(bool Value) {
    FRequired = Value;
    Changed();
}
void TFieldDef::SetPrecision(int Value) {
    FPrecision = Value;
    Changed();
}
void TFieldDef::SetInternalCalcField(bool Value) {
    FInternalCalcField = Value;
    Changed();
}

// Builds a field from this definition and attaches it last, once it is fully set up. A failure at
// any step frees the field, whose destructor also takes it off the data set.
TField* TFieldDef::CreateField(TComponent* AOwner) {
    auto* defs = dynamic_cast<TFieldDefs*>(Collection());
    TDataSet* ds = defs != nullptr ? defs->DataSet() : nullptr;
    // CreateFieldOfType makes the same test, but here the message can name the data set.
    if (DefaultFieldClass(FDataType) == nullptr)
        DatabaseError("Field '" + FName + "' is of an unknown type", ds);
    TField* f = CreateFieldOfType(AOwner, FDataType, FName, FSize);
    try {
        f->SetRequired(FRequired);
        if (FInternalCalcField) f->SetFieldKind(fkInternalCalc);
        if (auto* ff = dynamic_cast<TFloatField*>(f); ff != nullptr && FPrecision > 0) ff->SetPrecision(FPrecision);
        if (ds != nullptr) f->SetDataSet(ds);
    } catch (...) {
        f->Free();
        throw;
    }
    return f;
}

TFieldDefs::TFieldDefs(TDataSet* ADataSet) : TCollection(ADataSet, TFieldDef::StaticClass()), FDataSet(ADataSet) {}

TFieldDef* TFieldDefs::Add(const std::string& Name, TFieldType DataType, int Size, bool Required) {
    if (IndexOf(Name) >= 0) DatabaseError("Duplicate field name '" + Name + "'", FDataSet);
    // Each setter reports a change; the update bracket holds these together until the definition
    // is complete. It has to be closed on failure too, or the collection would stay in update
    // mode.
    BeginUpdate();
    TFieldDef* d = nullptr;
    try {
        d = AddFieldDef();
        d->SetName(Name);
        d->SetDataType(DataType);
        d->SetSize(Size == 0 && IsSizedText(DataType) ? 20 : Size);
        d->SetRequired(Required);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return d;
}

// Ignores case and the blanks around the given name. It searches one by one, so nothing has to be
// kept in step when a definition is renamed.
int TFieldDefs::IndexOf(std::string_view Name) const {
    std::string key = Trim(Name);
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), key)) return i;
    return -1;
}

TFieldDef* TFieldDefs::Find(std::string_view Name) const {
    int i = IndexOf(Name);
    if (i < 0) DatabaseError("Field '" + std::string(Name) + "' not found", FDataSet);
    return Items(i);
}

TIndexDef::TIndexDef(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TIndexDef::SetName(const std::string& Value) {
    FName = Value;
    Changed();
}
void TIndexDef::SetFields(const std::string& Value) {
    FFields = Value;
    Changed();
}
void TIndexDef::SetOptions(TIndexOptions Value) {
    FOptions = Value;
    Changed();
}
void TIndexDef::SetGroupingLevel(int Value) {
    FGroupingLevel = Value < 0 ? 0 : Value;
    Changed();
}
void TIndexDef::SetDescFields(const std::string& Value) {
    FDescFields = Value;
    Changed();
}
void TIndexDef::SetCaseInsFields(const std::string& Value) {
    FCaseInsFields = Value;
    Changed();
}

TIndexDefs::TIndexDefs(TDataSet* ADataSet) : TCollection(ADataSet, TIndexDef::StaticClass()), FDataSet(ADataSet) {}

TIndexDef* TIndexDefs::Add(const std::string& Name, const std::string& Fields, TIndexOptions Options) {
    // Checked before the bracket opens, so a duplicate leaves the collection untouched.
    if (IndexOf(Name) >= 0) DatabaseError("Duplicate index name '" + Name + "'", FDataSet);
    BeginUpdate();
    TIndexDef* d = nullptr;
    try {
        d = AddIndexDef();
        d->SetName(Name);
        d->SetFields(Fields);
        d->SetOptions(Options);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return d;
}

int TIndexDefs::IndexOf(std::string_view Name) const {
    std::string key = Trim(Name);
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), key)) return i;
    return -1;
}

// Raises instead of returning null, so callers such as ApplyIndex use the result without a test.
TIndexDef* TIndexDefs::Find(std::string_view Name) const {
    int i = IndexOf(Name);
    if (i < 0) DatabaseError("Index '" + std::string(Name) + "' not found", FDataSet);
    return Items(i);
}

// An index fits when its leading fields are the wanted ones in the same order: "A;B" is served by
// "A;B;C" but not by "B;A". The first fit wins, and an empty list fits the first index.
TIndexDef* TIndexDefs::FindIndexForFields(std::string_view Fields) const {
    std::vector<std::string> want = SplitFieldNames(Fields);
    for (int i = 0; i < Count(); ++i) {
        std::vector<std::string> have = SplitFieldNames(Items(i)->Fields());
        if (have.size() < want.size()) continue;
        bool ok = true;
        for (size_t k = 0; k < want.size() && ok; ++k) ok = AnsiSameText(have[k], want[k]);
        if (ok) return Items(i);
    }
    return nullptr;
}

void TIndexDefs::Update(TCollectionItem* Item) { TCollection::Update(Item); }

// --- loader conversions ---------------------------------------------------------------------------------

void WriteArgument(TDataSetStore& st, uint64_t* row, const TField& f, int slot, const TRecordValue& v) {
    // Converts with caller rules, not loader rules: text is read by the format settings only.
    // Writing straight to the row makes no state check and tells of no change.
    TFieldWriter w{st, row, f, slot, false};
    if (w.Kind() == skVariant) return w.Value(v.ToVariant());  // keeps the value's own variant type
    switch (v.Type()) {
        case varVariant: return w.Value(v.Var());
        case varString: return w.Text(v.Text());
        case varDouble:
        case varSingle: return w.Float(v.Dbl());
        case varBoolean: return w.Bool(v.Int() != 0);
        case varCurrency: return w.Money(Currency{v.Int()});
        default: return w.Int(v.Int());
    }
}

// The loader entries turn on the extra date and decimal forms. They skip CheckWrite and
// FieldChanged, so filling a store needs no edit state and raises no change events.
void LoaderWrite(TDataSetStore& st, uint64_t* row, const TField& f, int slot, const Variant& v) {
    TFieldWriter{st, row, f, slot, true}.Value(v);
}
void LoaderWriteText(TDataSetStore& st, uint64_t* row, const TField& f, int slot, std::string_view s) {
    TFieldWriter{st, row, f, slot, true}.Text(s);
}
void LoaderWriteInt(TDataSetStore& st, uint64_t* row, const TField& f, int slot, int64_t v) {
    TFieldWriter{st, row, f, slot, true}.Int(v);
}
void LoaderWriteFloat(TDataSetStore& st, uint64_t* row, const TField& f, int slot, double v) {
    TFieldWriter{st, row, f, slot, true}.Float(v);
}
