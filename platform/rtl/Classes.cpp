/*
 * Keeps a vector of texts, each with an optional object pointer, and builds sorting, name=value
 * access, delimited texts and file access on it. Changes to the entries end in Changed, which
 * calls OnChange unless an update is open; BeginUpdate and EndUpdate bracket bulk work so that it
 * reports once. When the list is sorted, Find does a binary search and AddObject uses it to choose
 * the position, so both depend on the order CompareStrings defines. The loading methods clear the
 * list first and then fill it through Add, so sorting and duplicate rules apply to loaded entries
 * too.
 */
#include "rtl/Classes.h"

#include <algorithm>
#include <fstream>
#include <sstream>

// OnChange and the ownership flag are not copied: the new list does not own its objects, it merely
// points at the same ones.
TStringList::TStringList(const TStringList& other) : TObject() { Assign(other); }

TStringList& TStringList::operator=(const TStringList& other) {
    if (this != &other) Assign(other);
    return *this;
}

TStringList::~TStringList() {
    // Drops the handler first, so that Clear cannot call it on a list that is being destroyed.
    OnChange = nullptr;
    Clear();
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::Changed() {
    if (FUpdateCount == 0 && OnChange) OnChange(*this);
}

void TStringList::EndUpdate() {
    // Only the outermost call reports: with a count of 2 the first call is silent and the second
    // fires. A surplus call at 0 does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

// Does nothing unless the list owns its objects. The index is not checked here; callers pass a
// valid one.
void TStringList::FreeObject(int index) {
    if (FOwnsObjects) {
        delete FItems[static_cast<size_t>(index)].Obj;
        FItems[static_cast<size_t>(index)].Obj = nullptr;
    }
}

// The reference points into the list and must not be kept across a change to it.
const std::string& TStringList::Get(int index) const {
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].S;
}

void TStringList::Put(int index, const std::string& s) {
    // A text put at a chosen place could break the order that Find needs.
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index);
    FItems[static_cast<size_t>(index)].S = s;
    Changed();
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].Obj;
}

void TStringList::SetObject(int index, TObject* obj) {
    CheckIndex(index);
    // Replaces just the pointer; the former object is not freed here, even when the list owns its
    // objects.
    FItems[static_cast<size_t>(index)].Obj = obj;
    Changed();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
    return FCaseSensitive ? CompareStr(a, b) : AnsiCompareText(a, b);
}

// Entries before lo are smaller than s, entries after hi are not. With dupAccept the search goes
// on to the leftmost match; otherwise the first hit ends it. In {"b","b","b"} a search for "b"
// gives index 0 with dupAccept and 1 without. For "c" in {"a","d"} the result is false with index
// 1, the place to insert.
bool TStringList::Find(std::string_view s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CompareStrings(FItems[static_cast<size_t>(mid)].S, s);
        if (c < 0) lo = mid + 1;
        else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (FDuplicates != TDuplicates::dupAccept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const std::string& s, TObject* obj) {
    int index = Count();
    if (FSorted) {
        if (Find(s, index)) {
            // The existing entry stays as it is and obj is not stored. Duplicates matter only in a
            // sorted list; an unsorted one takes them all.
            if (FDuplicates == TDuplicates::dupIgnore) return index;
            if (FDuplicates == TDuplicates::dupError) throw EStringListError("String list does not allow duplicates");
        }
    }
    FItems.insert(FItems.begin() + index, Item{s, obj});
    Changed();
    return index;
}

void TStringList::Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const std::string& s, TObject* obj) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    // An index equal to Count is allowed and appends.
    if (index < 0 || index > Count()) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    FItems.insert(FItems.begin() + index, Item{s, obj});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    // Must come before the erase, which would lose the pointer.
    FreeObject(index);
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // An empty list returns without calling OnChange.
    if (FItems.empty()) return;
    for (int i = 0; i < Count(); ++i) FreeObject(i);
    FItems.clear();
    Changed();
}

void TStringList::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
    Changed();
}

// The target is the index after the removal: Move(0, 2) on {A, B, C} first leaves {B, C}, then
// gives {B, C, A}.
void TStringList::Move(int from, int to) {
    CheckIndex(from);
    CheckIndex(to);
    Item it = FItems[static_cast<size_t>(from)];
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, it);
    Changed();
}

int TStringList::IndexOf(std::string_view s) const {
    if (FSorted) {
        int i;
        return Find(s, i) ? i : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(FItems[static_cast<size_t>(i)].S, s) == 0) return i;
    return -1;
}

// Compares pointers; null finds the first entry without an object.
int TStringList::IndexOfObject(const TObject* obj) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].Obj == obj) return i;
    return -1;
}

// Equal texts keep their relative order. The list is not marked as sorted; SetSorted does that.
void TStringList::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.S, b.S) < 0; });
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    // Sort an index permutation so that the comparer sees the list as it stands.
    std::vector<int> order(FItems.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The comparer receives positions in the unsorted list and must not change it. If it throws,
    // the entries are still as they were.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(FItems.size());
    for (int i : order) sorted.push_back(FItems[static_cast<size_t>(i)]);
    FItems.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool v) {
    if (v && !FSorted) {
        // Set before sorting, so an OnChange handler already sees a sorted list. Duplicates
        // already present stay, and switching off keeps the current order.
        FSorted = true;
        Sort();
    }
    FSorted = v;
}

void TStringList::SetCaseSensitive(bool v) {
    if (v != FCaseSensitive) {
        FCaseSensitive = v;
        // The order depends on the case rule; without a new sort Find would search an order that
        // no longer fits its comparison.
        if (FSorted) Sort();
    }
}

void TStringList::Assign(const TStringList& other) {
    if (this == &other) return;
    BeginUpdate();
    // Runs before the entries are replaced, so that objects this list owns are freed.
    Clear();
    FSorted = other.FSorted;
    FCaseSensitive = other.FCaseSensitive;
    FDuplicates = other.FDuplicates;
    Delimiter = other.Delimiter;
    QuoteChar = other.QuoteChar;
    StrictDelimiter = other.StrictDelimiter;
    NameValueSeparator = other.NameValueSeparator;
    // Copied directly rather than added one by one: the order already suits the sort settings
    // taken over above.
    FItems = other.FItems;
    // Otherwise two owning lists could delete the same object.
    if (FOwnsObjects)
        for (auto& it : FItems) it.Obj = nullptr;  // objects stay with their owner
    EndUpdate();
}

void TStringList::AddStrings(const TStringList& other) {
    BeginUpdate();
    // Goes through AddObject, so this list's sorting and duplicate rules decide place and
    // acceptance.
    for (const auto& it : other.FItems) AddObject(it.S, it.Obj);
    EndUpdate();
}

bool TStringList::Equals(const TStringList& other) const {
    if (Count() != other.Count()) return false;
    // Compares exactly, whatever the case setting, and ignores the objects.
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].S != other.FItems[static_cast<size_t>(i)].S) return false;
    return true;
}

std::string TStringList::Names(int index) const {
    const std::string& s = Get(index);
    // The first separator counts: "a=b=c" has the name "a" and the value "b=c".
    size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& s = Get(index);
    size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// Searches from the start even when the list is sorted, because the order is that of whole lines,
// not of names. Lines without a separator never match.
int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = FItems[static_cast<size_t>(i)].S;
        size_t p = s.find(NameValueSeparator);
        if (p != std::string::npos && CompareStrings(std::string_view(s).substr(0, p), name) == 0) return i;
    }
    return -1;
}

// An empty result can mean a missing name or an empty value; IndexOfName tells them apart.
std::string TStringList::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, const std::string& value) {
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = std::string(name) + NameValueSeparator + value;
    if (i < 0) Add(line);
    else {
        // Replaced in place, so the entry keeps its index and its object.
        FItems[static_cast<size_t>(i)].S = line;
        Changed();
    }
}

std::string TStringList::Text() const {
    std::string out;
    for (const auto& it : FItems) {
        out += it.S;
        // The last line gets a line feed too: {"a", "b"} gives "a\nb\n", which SetText reads back
        // as two entries.
        out += '\n';
    }
    return out;
}

void TStringList::SetText(std::string_view text) {
    BeginUpdate();
    Clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t e = text.find_first_of("\r\n", i);
        if (e == std::string_view::npos) {
            Add(std::string(text.substr(i)));
            break;
        }
        Add(std::string(text.substr(i, e - i)));
        // Takes CR LF as one line end; otherwise an empty entry would follow each line.
        if (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
        i = e + 1;
    }
    EndUpdate();
}

std::string TStringList::DelimitedText() const {
    // A single empty entry is written as two quotes, since an empty text would read back as an
    // empty list.
    if (Count() == 1 && FItems[0].S.empty()) return std::string(2, QuoteChar);
    std::string out;
    for (size_t k = 0; k < FItems.size(); ++k) {
        const std::string& s = FItems[k].S;
        bool quote = false;
        for (char ch : s) {
            // Unsigned, so that bytes above 127 are not negative and taken for blanks.
            unsigned char c = static_cast<unsigned char>(ch);
            if (ch == QuoteChar || ch == Delimiter || (!StrictDelimiter && c <= ' ') || c == 0) {
                quote = true;
                break;
            }
        }
        if (k) out += Delimiter;
        out += quote ? QuotedStr(s, QuoteChar) : s;
    }
    return out;
}

void TStringList::SetDelimitedText(std::string_view v) {
    BeginUpdate();
    Clear();
    auto blank = [&](size_t i) {
        unsigned char c = static_cast<unsigned char>(v[i]);
        return !StrictDelimiter && c >= 1 && c <= ' ';
    };
    size_t i = 0;
    while (i < v.size() && blank(i)) ++i;
    while (i < v.size()) {
        std::string s;
        if (v[i] == QuoteChar) {
            ++i;
            for (; i < v.size(); ++i) {
                if (v[i] == QuoteChar) {
                    // A doubled quote adds one quote to the entry; a single one closes the quoted
                    // part.
                    if (i + 1 < v.size() && v[i + 1] == QuoteChar) {
                        s += QuoteChar;
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    s += v[i];
                }
            }
            // Text after the closing quote up to the next delimiter belongs to the entry.
            while (i < v.size() && v[i] != Delimiter && !blank(i)) s += v[i++];
        } else {
            size_t b = i;
            while (i < v.size() && v[i] != Delimiter && !blank(i)) ++i;
            s.assign(v.substr(b, i - b));
        }
        Add(s);
        while (i < v.size() && blank(i)) ++i;
        // The delimiter is optional after blanks: unless StrictDelimiter is set, "a b,c" gives
        // three entries.
        if (i < v.size() && v[i] == Delimiter) {
            // A delimiter at the very end is followed by one more, empty entry: "a," gives "a" and
            // "".
            if (i + 1 == v.size()) Add("");
            ++i;
            while (i < v.size() && blank(i)) ++i;
        }
    }
    EndUpdate();
}

std::string TStringList::CommaText() const {
    TStringList tmp;
    // Works on a temporary list, so this one's settings stay untouched. The temporary does not own
    // objects, so the copied pointers are merely borrowed.
    tmp.FItems = FItems;
    tmp.Delimiter = ',';
    tmp.QuoteChar = '"';
    tmp.StrictDelimiter = false;
    std::string r = tmp.DelimitedText();
    tmp.FItems.clear();
    return r;
}

void TStringList::SetCommaText(std::string_view text) {
    char d = Delimiter, q = QuoteChar;
    bool strict = StrictDelimiter;
    Delimiter = ',';
    QuoteChar = '"';
    StrictDelimiter = false;
    // OnChange fires inside this call and so still sees the comma settings; the list's own come
    // back afterwards.
    SetDelimitedText(text);
    Delimiter = d;
    QuoteChar = q;
    StrictDelimiter = strict;
}

void TStringList::LoadFromFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // Thrown before the list is touched, so a failed open leaves the old entries.
    if (!f) throw EFOpenError("Cannot open file \"" + path + "\"");
    std::stringstream ss;
    ss << f.rdbuf();
    std::string text = ss.str();
    // Removes a UTF-8 byte order mark, which would otherwise become part of the first entry.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    SetText(text);
}

void TStringList::SaveToFile(const std::string& path) const {
    // Opening already empties an existing file. Binary mode writes the line feeds unchanged on
    // every platform.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw EFCreateError("Cannot create file \"" + path + "\"");
    std::string t = Text();
    f.write(t.data(), static_cast<std::streamsize>(t.size()));
    if (!f) throw EFCreateError("Cannot write file \"" + path + "\"");
}

std::vector<std::string> TStringList::ToVector() const {
    std::vector<std::string> v;
    v.reserve(FItems.size());
    for (const auto& it : FItems) v.push_back(it.S);
    return v;
}
