/*
 * Keeps an in-memory table in the order of a named index or an ad-hoc field list, and answers SUM
 * aggregates over its rows. CreateDataSet is the one way to open it here: it raises a flag that
 * InternalOpen demands, and ApplyIndex then turns the index settings into the sort fields. Key
 * search and detail linking read those sort fields back. Aggregate reads go through a cache of
 * group sums that is built on demand, compared with the store's change counters on each read, and
 * dropped when the data set is closed or emptied.
 */
#include "vcl/DBClient.h"

#include "vcl/DBStore.h"

#include "rtl/SysUtils.h"

#include <unordered_map>

// Group sums of the maintained aggregates, rebuilt when the data or the view change.
struct TClientDataSet::TAggregateCache {
    // Rows with equal values in the grouping slots. The first row seen lends its id as
    // Representative, so its cells serve as the group's key and no copy of the key is kept.
    struct TGroup {
        uint32_t Representative = 0;
        double Sum = 0;
        // Currency totals add up as whole ten-thousandths, free of binary rounding: 1.10 and 2.20
        // are 11000 + 22000 = 33000, read back as 3.3.
        int64_t ScaledSum = 0;
        // Stays false while each summed cell of the group is null; the sum then reads as Null
        // instead of 0.
        bool Any = false;
    };
    struct TEntry {
        // Both stamps copy the store's counters at build time; a difference in either one makes
        // the next read rebuild the groups.
        uint64_t ModStamp = 0;
        uint64_t ListStamp = 0;
        std::vector<int> Slots;  // grouping slots
        int SumSlot = -1;
        bool Money = false;
        // A multimap, because different groups can share a hash; SameGroup picks the right one
        // among them.
        std::unordered_multimap<uint64_t, TGroup> Groups;
    };
    std::unordered_map<std::string, TEntry> Entries;
};

TClientDataSet::TClientDataSet(TComponent* AOwner) : TDataSet(AOwner), FIndexDefs(std::make_unique<TIndexDefs>(this)) {}

TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::CreateDataSet() {
    if (FieldCount() == 0 && FieldDefs()->Count() == 0) DatabaseError("No fields defined. Cannot create dataset", this);
    if (Active()) Close();
    // The flag must fall again on success and on failure alike, or a later plain Open would get
    // past the check in InternalOpen.
    FCreating = true;
    try {
        Open();
    } catch (...) {
        FCreating = false;
        throw;
    }
    FCreating = false;
}

void TClientDataSet::EmptyDataSet() {
    CheckActive();
    CheckBrowseMode();
    ClearRecords();
    // Cached groups hold ids of rows that have just been removed.
    FAggregates.reset();
    First();
    DoRecordCountChange();
}

void TClientDataSet::InternalOpen() {
    if (!FCreating) DatabaseError("Missing data provider or data packet", this);
    TDataSet::InternalOpen();
    // Index settings made while the data set was closed were only stored; they take effect here.
    ApplyIndex();
}

void TClientDataSet::InternalClose() {
    TDataSet::InternalClose();
    FAggregates.reset();
}

// The field list is tried before the index name, though each setter clears the other setting. With
// neither set, empty sort fields bring back insertion order.
void TClientDataSet::ApplyIndex() {
    if (!FIndexFieldNames.empty()) {
        SetSortFields(FIndexFieldNames);
    } else if (!FIndexName.empty()) {
        TIndexDef* def = FIndexDefs->Find(FIndexName);
        SetSortFields(def->Fields(), def->Options().Contains(ixCaseInsensitive), def->Options().Contains(ixDescending));
    } else {
        SetSortFields("");
    }
}

// On a closed data set the name is stored unchecked, so an unknown name is first reported on
// opening. On an open one a failure puts both settings back as they were.
void TClientDataSet::SetIndexName(const std::string& Value) {
    std::string oldName = FIndexName, oldFields = FIndexFieldNames;
    FIndexName = Trim(Value);
    FIndexFieldNames.clear();
    if (State() == dsInactive) return;
    try {
        ApplyIndex();
    } catch (...) {
        FIndexName = oldName;
        FIndexFieldNames = oldFields;
        throw;
    }
}

void TClientDataSet::SetIndexFieldNames(const std::string& Value) {
    std::string oldName = FIndexName, oldFields = FIndexFieldNames;
    FIndexFieldNames = Value;
    FIndexName.clear();
    if (State() == dsInactive) return;
    try {
        ApplyIndex();
    } catch (...) {
        FIndexName = oldName;
        FIndexFieldNames = oldFields;
        throw;
    }
}

int TClientDataSet::IndexFieldCount() const { return static_cast<int>(SortFields().size()); }

TField* TClientDataSet::IndexFields(int Index) const {
    const auto& f = SortFields();
    if (Index < 0 || Index >= static_cast<int>(f.size())) DatabaseError("Field index out of range", this);
    return f[static_cast<size_t>(Index)];
}

bool TClientDataSet::FindKey(const std::vector<Variant>& KeyValues) {
    CheckActive();
    if (SortFields().empty()) DatabaseError("No index currently active", this);
    return FindSortKey(KeyValues);
}

// Explicit detail fields win; without them the fields of the current order are paired with the
// master.
std::vector<TField*> TClientDataSet::DetailLinkFields() const {
    if (!Trim(DetailFields()).empty()) return TDataSet::DetailLinkFields();
    return SortFields();
}

namespace {

// Hashes one cell for grouping. Unequal cells may collide, so callers confirm a match with
// SameGroup. Texts and variants are hashed byte by byte, other kinds from their raw 64-bit word.
uint64_t HashSlot(const TDataSetStore& st, const uint64_t* row, int slot) {
    if (st.IsNull(row, slot)) return 0x5A17u;
    uint64_t h = 0xCBF29CE484222325ull;
    if (st.Kinds[static_cast<size_t>(slot)] == skString) {
        for (unsigned char c : st.GetString(row, slot)) h = (h ^ c) * 0x100000001B3ull;
        return h;
    }
    if (st.Kinds[static_cast<size_t>(slot)] == skVariant) {
        for (unsigned char c : VarToStr(st.GetVariant(row, slot))) h = (h ^ c) * 0x100000001B3ull;
        return h;
    }
    return st.Word(row, slot) * 0x9E3779B97F4A7C15ull;
}

// Two nulls compare as equal and so share a group. With no slots, every pair of rows matches,
// which gives one grand total.
bool SameGroup(const TDataSetStore& st, const uint64_t* a, const uint64_t* b, const std::vector<int>& slots) {
    for (int s : slots) {
        TSortKey k;
        k.Slot = s;
        k.Kind = st.Kinds[static_cast<size_t>(s)];
        if (st.CompareSlot(a, b, k) != 0) return false;
    }
    return true;
}

// "SUM(F)" with blanks allowed; the field name, or "" when the text is no sum.
std::string SumFieldOf(const std::string& expr) {
    std::string t = Trim(expr);
    // Five characters is the shortest form, "SUM()", and that one yields an empty name too.
    if (t.size() < 5 || !SameText(t.substr(0, 3), "SUM")) return {};
    std::string rest = Trim(t.substr(3));
    if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return {};
    return Trim(rest.substr(1, rest.size() - 2));
}

}  // namespace

Variant TClientDataSet::GetAggregateValue(const TAggregateField* Field) const {
    if (Field == nullptr || !FAggregatesActive || !Field->Active() || !Active() || State() == dsOpening) return Variant::Null();
    TDataSetStore& st = Store();
    std::string sumName = SumFieldOf(Field->Expression());
    if (sumName.empty())
        DatabaseError("Aggregate '" + Field->FieldName() + "': unsupported expression '" + Field->Expression() + "'", this);
    TField* sumField = FieldByName(sumName);
    int sumSlot = TDataSetFieldAccess::Slot(sumField);
    if (sumSlot < 0) DatabaseError("Aggregate '" + Field->FieldName() + "': field '" + sumName + "' cannot be summed", this);
    std::vector<int> slots;
    // The level takes that many leading index fields: index "Region;City" at level 1 groups by
    // Region alone. Level 0 leaves the slots empty and sums the whole view.
    if (Field->GroupingLevel() > 0) {
        std::vector<std::string> names = SplitFieldNames(FIndexDefs->Find(Field->IndexName())->Fields());
        for (size_t i = 0; i < names.size() && static_cast<int>(i) < Field->GroupingLevel(); ++i) {
            int s = TDataSetFieldAccess::Slot(FieldByName(names[i]));
            if (s < 0) DatabaseError("Field '" + names[i] + "' cannot group an aggregate", this);
            slots.push_back(s);
        }
    }
    const uint64_t* current = TDataSetCellAccess::ActiveRow(*this);
    if (current == nullptr) return Variant::Null();

    if (!FAggregates) FAggregates = std::make_unique<TAggregateCache>();
    // Aggregates with the same expression, index and level share one entry, whatever their field
    // names.
    std::string key = Field->Expression() + "|" + Field->IndexName() + "|" + IntToStr(Field->GroupingLevel());
    TAggregateCache::TEntry& e = FAggregates->Entries[key];
    TRowList& view = TDataSetCellAccess::View(*this);
    // A new entry has SumSlot -1, which no summed field has, so its first read always builds.
    // Slots are compared as well, because an index definition can change its fields under the same
    // name.
    if (e.ModStamp != st.ModCount || e.ListStamp != st.ListVersion || e.SumSlot != sumSlot || e.Slots != slots) {
        e.Groups.clear();
        e.Slots = slots;
        e.SumSlot = sumSlot;
        e.Money = st.Kinds[static_cast<size_t>(sumSlot)] == skCurrency;
        for (uint32_t id : view.Ids) {
            const uint64_t* row = st.Row(id);
            uint64_t h = 0;
            for (int s : slots) h = (h ^ HashSlot(st, row, s)) * 0x100000001B3ull;
            TAggregateCache::TGroup* g = nullptr;
            auto range = e.Groups.equal_range(h);
            for (auto it = range.first; it != range.second && g == nullptr; ++it)
                if (SameGroup(st, st.Row(it->second.Representative), row, slots)) g = &it->second;
            if (g == nullptr) {
                TAggregateCache::TGroup ng;
                ng.Representative = id;
                g = &e.Groups.emplace(h, ng)->second;
            }
            if (!st.IsNull(row, sumSlot)) {
                g->Any = true;
                if (e.Money) g->ScaledSum += st.GetInt(row, sumSlot);
                else g->Sum += st.NumberOf(row, sumSlot);
            }
        }
        e.ModStamp = st.ModCount;
        e.ListStamp = st.ListVersion;
    }
    // Must combine the slots exactly as the build loop does, or the active record would not find
    // its group. Grouping values that no row of the view has give Null.
    uint64_t h = 0;
    for (int s : slots) h = (h ^ HashSlot(st, current, s)) * 0x100000001B3ull;
    auto range = e.Groups.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
        if (SameGroup(st, st.Row(it->second.Representative), current, slots)) {
            const TAggregateCache::TGroup& g = it->second;
            if (!g.Any) return Variant::Null();
            return e.Money ? Variant(static_cast<double>(g.ScaledSum) / 10000.0) : Variant(g.Sum);
        }
    return Variant::Null();
}
