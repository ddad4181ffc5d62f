// TDataSet: life, navigation, editing, bookmarks, searching, filters, master link; TRecordLoader.

#include "vcl/DB.h"
#include "vcl/DBFilter.h"
#include "vcl/DBStore.h"

#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t npos = std::string::npos;

bool EditModes(TDataSetState s) { return s == dsEdit || s == dsInsert; }

// The view while no filter or master link is active: the order itself, sorted; nullptr otherwise.
inline TRowList* PlainView(TDataSetStore& st) {
    // A null result sends the caller to View(), which has to run the filter or link. Otherwise
    // sorting here is enough, and the cost is nothing when no unsorted tail is waiting.
    if (st.VisibleSeparate) return nullptr;
    st.EnsureSorted(st.Order);
    return &st.Order;
}

// The remembered position of the current record in the view when it is still right, else npos.
inline size_t KnownPosition(const TDataSetStore& st, const TRowList& v) {
    // Three things must hold before CurPos is trusted: the stamp shows the lists have not changed
    // since it was stored, the index is in range, and the id there is still Current. The last test
    // matters because GotoRecord and SettleCurrent set Current without touching CurPos.
    if (st.Current != kNoRecord && st.CurPosStamp == st.ListVersion && st.CurPos < v.Ids.size() && v.Ids[st.CurPos] == st.Current)
        return st.CurPos;
    return std::string::npos;
}

// Restores the state and the temporary record after a handler ran in calc-fields or filter state.
class TTempState {
public:
    // The same row serves for reading and writing while a handler runs. The state is assigned
    // directly and not through SetState, so the short switch sends no deUpdateState event.
    TTempState(TDataSetStore& st, TDataSetState& state, TDataSetState temp, uint64_t* row)
        : FSt(st), FState(state), FSavedState(state), FSavedRow(st.TempRow), FSavedWritable(st.TempWritable) {
        FState = temp;
        FSt.TempRow = row;
        FSt.TempWritable = row;
    }
    // Puts back the saved values instead of clearing them, so nested scopes unwind correctly. It
    // also runs when a handler raises, so the data set is not left in the calc-fields or filter
    // state.
    ~TTempState() {
        FState = FSavedState;
        FSt.TempRow = FSavedRow;
        FSt.TempWritable = FSavedWritable;
    }
    TTempState(const TTempState&) = delete;
    TTempState& operator=(const TTempState&) = delete;

private:
    TDataSetStore& FSt;
    // A reference to the data set's own state field, so that the destructor can write the old
    // state back into it.
    TDataSetState& FState;
    TDataSetState FSavedState;
    const uint64_t* FSavedRow;
    uint64_t* FSavedWritable;
};

// A sought key value in the terms of the field it is compared with.
struct TSought {
    bool Null = false;
    // Set when a text cannot be read as a number for a numeric slot, such as "abc" sought in an
    // integer field. Only exact matching of numbers looks at it; partial and case-insensitive
    // searches compare S instead.
    bool Never = false;  // cannot equal any stored value
    double D = 0;
    int64_t Scaled = 0;  // currency fields
    std::string S;       // text fields, and the text form for partial matches
    Variant V;           // variant fields
};

// Converts the sought value once per search, so that MatchOne and HashSought need no conversion
// per record. S and V are filled for a value that is not null; D and Scaled are filled just for
// the numeric kinds. Text "12.5" sought in a float field gives D = 12.5 and keeps S = "12.5" for
// partial matches.
TSought Normalise(const TDataSetStore& st, const TField& f, int slot, const Variant& v) {
    TSought s;
    if (v.IsEmptyOrNull()) {
        s.Null = true;
        return s;
    }
    s.S = v.IsStr() ? v.RawString() : NumberText(v);
    s.V = v;
    // A field without a slot counts as skNone and returns below with its text forms alone.
    TStorageKind k = slot >= 0 ? st.Kinds[static_cast<size_t>(slot)] : skNone;
    if (k == skString || k == skVariant || k == skNone) return s;
    if (v.IsStr()) {
        double d;
        bool b;
        std::string t = Trim(v.RawString());
        // The default format settings get the first try and the invariant ones the second, so a
        // number written in either form is understood.
        if (TryStrToFloat(t, d) || TryStrToFloat(t, d, TFormatSettings::Invariant())) s.D = d;
        else if (k == skBool && TryStrToBool(t, b)) s.D = b ? 1 : 0;  // "True"/"False" against a Boolean field
        else s.Never = true;
    } else if (v.IsBool()) {
        s.D = v.AsBoolean() ? 1 : 0;
    } else if (v.VarType() == varCurrency) {
        s.D = v.AsCurrency().ToDouble();
    } else {
        s.D = v.AsDouble();
    }
    // A currency value hands over its raw integer, which avoids a trip through double that could
    // lose digits of a large amount. Other types are converted from D.
    s.Scaled = v.VarType() == varCurrency ? v.RawInt() : Currency::FromDouble(s.D).Scaled;
    (void)f;
    return s;
}

// Folds one key's hash into the running hash. The result depends on the order of the keys, so
// building the index and searching it must go through the key fields in the same order.
uint64_t Mix(uint64_t h, uint64_t v) {
    v *= 0x9E3779B97F4A7C15ull;
    v ^= v >> 29;
    return (h ^ v) * 0x100000001B3ull + 0x632BE59BD9B4E019ull;
}

uint64_t HashBytes(std::string_view s) {
    uint64_t h = 0xCBF29CE484222325ull;
    // The loop variable is unsigned char so that bytes above 127 are not sign-extended before they
    // enter the hash.
    for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

uint64_t HashDouble(double d) {
    if (d == 0) d = 0;  // -0 and 0 are equal
    uint64_t w;
    // The bit pattern is hashed, so numbers that compare equal must have equal bits here. Zero is
    // the case that needs the line above, since its two forms differ in the sign bit.
    std::memcpy(&w, &d, sizeof w);
    return w;
}

// Shared by stored and sought nulls, so that a search for null finds null fields. A real value
// that happens to hash to the same number is weeded out by MatchOne.
constexpr uint64_t kNullHash = 0x5A17u;

// Must treat each storage kind exactly as HashSought does; if the two differed for one kind, an
// exact search would miss records that match. Integers, floats and Booleans go through double, so
// a stored integer 7 and a sought 7.0 get the same hash.
uint64_t HashStored(const TDataSetStore& st, const uint64_t* row, int slot) {
    if (st.IsNull(row, slot)) return kNullHash;
    switch (st.Kinds[static_cast<size_t>(slot)]) {
        case skString: return HashBytes(st.GetString(row, slot));
        case skCurrency: return static_cast<uint64_t>(st.GetInt(row, slot));
        case skVariant: return HashBytes(VarToStr(st.GetVariant(row, slot)));
        default: return HashDouble(st.NumberOf(row, slot));
    }
}

// The counterpart of HashStored, working from the forms Normalise prepared. A change to the
// hashing of a kind has to be made in both.
uint64_t HashSought(const TDataSetStore& st, int slot, const TSought& s) {
    if (s.Null) return kNullHash;
    switch (st.Kinds[static_cast<size_t>(slot)]) {
        case skString: return HashBytes(s.S);
        case skCurrency: return static_cast<uint64_t>(s.Scaled);
        case skVariant: return HashBytes(VarToStr(s.V));
        default: return HashDouble(s.D);
    }
}

// A prefix longer than the text fails without a length test: substr gives the whole shorter text,
// so "Sm" is compared with "Smith" and differs. An empty prefix matches every text.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The final word on a match, for the link filter, the hashed lookup and the scan alike. Null
// matches null and nothing else, whatever the options, and a field without a slot counts as null.
bool MatchOne(const TDataSetStore& st, const uint64_t* row, const TField& f, int slot, const TSought& s, TLocateOptions o) {
    bool null = slot < 0 || st.IsNull(row, slot);
    if (null || s.Null) return null && s.Null;
    bool partial = o.Contains(loPartialKey), ci = o.Contains(loCaseInsensitive);
    TStorageKind k = st.Kinds[static_cast<size_t>(slot)];
    // Partial and case-insensitive searches compare text even for numeric fields, so a partial
    // search for 12 also finds 125.
    if (k == skString || partial || ci || k == skVariant) {
        std::string stored = k == skString ? std::string(st.GetString(row, slot)) : RowFieldText(st, row, f);
        // Without options a variant field is compared by variant equality and not by its text.
        if (k == skVariant && !partial && !ci) return st.GetVariant(row, slot) == s.V;
        if (ci) {
            std::string a = AnsiUpperCase(stored), b = AnsiUpperCase(s.S);
            return partial ? StartsWith(a, b) : a == b;
        }
        return partial ? StartsWith(stored, s.S) : stored == s.S;
    }
    if (s.Never) return false;
    // Currency is compared as scaled integers, which keeps rounding in double out of the test.
    if (k == skCurrency) return st.GetInt(row, slot) == s.Scaled;
    return st.NumberOf(row, slot) == s.D;
}

}  // namespace

// --- master link ----------------------------------------------------------------------------------

void TMasterDataLink::ActiveChanged() { Detail->MasterChanged(); }
void TMasterDataLink::DataSetChanged() { Detail->MasterChanged(); }
void TMasterDataLink::DataSetScrolled(int) { Detail->MasterChanged(); }
// A call without a field means the record as a whole has changed, and the detail follows. A change
// to one named field of the master leaves the detail's view alone.
void TMasterDataLink::RecordChanged(TField* Field) {
    if (Field == nullptr) Detail->MasterChanged();
}

// --- construction -----------------------------------------------------------------------------------

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner), FStore(std::make_unique<TDataSetStore>()), FFields(this), FFieldDefs(std::make_unique<TFieldDefs>(this)) {}

// The state becomes inactive and the master link goes first, so nothing that follows can make this
// data set follow its master again. The data sources are walked over a copy because detaching one
// can change FDataSources. The fields are cleared while FStore still exists, since FieldRemoved
// reaches into it.
TDataSet::~TDataSet() {
    Destroying();
    FState = dsInactive;
    FMasterLink.reset();
    if (FMasterSource != nullptr) FMasterSource->RemoveFreeNotification(this);
    FMasterSource = nullptr;
    for (TDataSource* s : std::vector<TDataSource*>(FDataSources)) s->SetDataSet(nullptr);
    FFields.Clear();
}

// --- rows and state -----------------------------------------------------------------------------------

const uint64_t* TDataSet::ActiveRow() const { return TDataSetCellAccess::ActiveRow(*this); }

uint64_t* TDataSet::WritableRow() { return TDataSetCellAccess::WritableRow(*this); }

// Sends the event on a real change only. Most methods here set FState directly instead and send
// deUpdateState themselves, once the buffer and the flags agree with the new state.
void TDataSet::SetState(TDataSetState Value) {
    if (FState == Value) return;
    FState = Value;
    DataEvent(deUpdateState);
}

void TDataSet::RaiseInactive() const { DatabaseError("Cannot perform this operation on a closed dataset", this); }

void TDataSet::CheckInactive() const {
    if (FState != dsInactive) DatabaseError("Cannot perform this operation on an open dataset", this);
}

// Opening and closing run through here, and setting the present value again does nothing. While
// the component is being destroyed it can still be closed, but without the Before and After
// events, and it can no longer be opened.
void TDataSet::SetActive(bool Value) {
    if (Value == Active()) return;
    bool destroying = ComponentState().Contains(csDestroying);
    if (Value) {
        if (destroying) return;
        DoEvent(BeforeOpen);
        // This state keeps the steps of opening quiet: FieldsChanged sends nothing in it, and
        // MasterChanged returns at once.
        FState = dsOpening;
        try {
            InternalOpen();
            FStore->Filter.reset();
            // The filter text is parsed after InternalOpen because the fields may have been
            // created just there. A text that does not parse makes the whole opening fail.
            if (FFiltered && !Trim(FFilterText).empty()) FStore->Filter = TFilterExpr::Parse(FFilterText, *this);
            FState = dsBrowse;
            UpdateLinkValues();
            UpdateViewMode();
        } catch (...) {
            // A failed opening ends as a closed data set. InternalClose clears what was already
            // set up, and an error it raises itself is swallowed so that the caller gets the
            // original one.
            FState = dsInactive;
            try {
                InternalClose();
            } catch (...) {
            }
            throw;
        }
        FModified = false;
        PositionFirst();
        CalculateCurrent();
        DataEvent(deUpdateState);
        DoEvent(AfterOpen);
        // IsEmpty is also true for a closed data set, so an AfterOpen handler that closes it again
        // causes no scroll event.
        if (!IsEmpty()) DoAfterScroll();
        DoRecordCountChange();
    } else {
        if (!destroying) DoEvent(BeforeClose);
        FState = dsInactive;
        FModified = false;
        // The data sources hear of the closing before InternalClose drops the records and the
        // default fields.
        DataEvent(deUpdateState);
        InternalClose();
        FBof = FEof = true;
        if (!destroying) {
            DoEvent(AfterClose);
            DoRecordCountChange();
        }
    }
}

// Fields that exist before opening are kept; otherwise they are made from the field definitions.
// Binding comes last because it numbers the slots of whatever fields are there.
void TDataSet::InternalOpen() {
    if (FFields.Count() == 0) CreateFields();
    BindFields();
}

void TDataSet::InternalClose() {
    FStore->ClearRecords();
    FStore->Filter.reset();
    DestroyFields();
}

void TDataSet::InternalRefresh() {}

void TDataSet::CreateFields() {
    if (FFields.Count() > 0) return;
    // Set before the loop, so that DestroyFields also removes the fields made so far when creating
    // one of them raises.
    FDefaultFields = true;
    for (int i = 0; i < FFieldDefs->Count(); ++i) FFieldDefs->Items(i)->CreateField(this);
}

// Removes just the fields that CreateFields made. Fields that were there before opening survive
// closing.
void TDataSet::DestroyFields() {
    if (!FDefaultFields) return;
    FFields.Clear();
    FDefaultFields = false;
}

// Gives each field that stores a value the next slot, in field order; aggregates get -1 and take
// no room. Fields of type integer, aggregate and string get the slots 0, -1 and 1.
void TDataSet::BindFields() {
    std::vector<TStorageKind> kinds;
    for (TField* f : FFields) {
        if (f->FieldKind() == fkAggregate) {
            f->FSlot = -1;
            continue;
        }
        TStorageKind k = StorageKindOf(f->DataType());
        // A type with no storage kind of its own is kept as a variant, so each field with a slot
        // can hold a value.
        if (k == skNone) k = skVariant;
        f->FSlot = static_cast<int>(kinds.size());
        kinds.push_back(k);
    }
    TDataSetStore& st = *FStore;
    st.Layout(kinds);
    // Sort keys hold slot numbers and the link lists hold field pointers, both of which belong to
    // the previous layout. A sort must therefore be set again after binding.
    st.Sort.clear();
    st.SortFields.clear();
    st.LinkFields.clear();
    st.LinkValues.clear();
    st.LinkActive = false;
    FBof = FEof = true;
}

void TDataSet::ClearRecords() {
    FStore->ClearRecords();
    FBof = FEof = true;
}

// --- view --------------------------------------------------------------------------------------------

TRowList& TDataSet::View() const {
    // Returns the records in the order and selection navigation sees. The filtered list is built
    // here on first use after UpdateViewMode marked it dirty. Building it can run OnFilterRecord
    // and OnCalcFields, so the call may raise, and it may raise ListVersion: fetch the view first
    // and copy the stamp afterwards.
    TDataSetStore& st = *FStore;
    st.EnsureSorted(st.Order);
    if (!st.VisibleSeparate) return st.Order;
    if (st.VisibleDirty) {
        // Built aside: a filter handler that raises leaves the view to be built again.
        std::vector<uint32_t> ids;
        // The method is const for its callers, but testing a record runs handlers and switches the
        // state for a while.
        auto* self = const_cast<TDataSet*>(this);
        // Walks a copy of the ids, so a handler that changes the order cannot upset the loop.
        for (uint32_t id : std::vector<uint32_t>(st.Order.Ids))
            if (self->RowPasses(id)) ids.push_back(id);
        st.Visible.Ids.swap(ids);
        // The ids were taken from the sorted order one after another, so the new list is already
        // sorted in full.
        st.Visible.Sorted = st.Visible.Ids.size();
        st.VisibleDirty = false;
        ++st.ListVersion;
    } else {
        st.EnsureSorted(st.Visible);
    }
    return st.Visible;
}

// Finds the current record's index in the view and remembers it together with the list version.
// The result is npos when there is no current record or when the view does not hold it; that
// result is not remembered.
size_t TDataSet::CurrentPosition() const {
    TDataSetStore& st = *FStore;
    if (st.Current == kNoRecord) return npos;
    TRowList& v = View();
    if (st.CurPosStamp == st.ListVersion && st.CurPos < v.Ids.size() && v.Ids[st.CurPos] == st.Current) return st.CurPos;
    size_t p = st.Find(v, st.Current);
    if (p != npos) {
        st.CurPos = p;
        st.CurPosStamp = st.ListVersion;
    }
    return p;
}

// Moves to the first record of the view without sending events; the callers calculate and notify
// afterwards. In an empty view both end flags are set and Current is kNoRecord, which also makes
// the stored position unusable for KnownPosition.
void TDataSet::PositionFirst() {
    TRowList& v = View();
    TDataSetStore& st = *FStore;
    st.Current = v.Ids.empty() ? kNoRecord : v.Ids.front();
    st.CurPos = 0;
    st.CurPosStamp = st.ListVersion;
    FBof = true;
    FEof = v.Ids.empty();
}

// Decides whether navigation uses the order itself or a separate filtered list. It has to run
// after a change to the filter, the Filtered flag or the link. The list is merely marked dirty, so
// no record is tested until View needs it. Filtered with a blank text and no handler still counts
// as unfiltered.
void TDataSet::UpdateViewMode() {
    TDataSetStore& st = *FStore;
    bool separate = st.LinkActive || (FFiltered && (st.Filter != nullptr || static_cast<bool>(OnFilterRecord)));
    st.VisibleSeparate = separate;
    st.VisibleDirty = separate;
    st.Visible.Clear();
    ++st.ListVersion;
}

bool TDataSet::HasCalcFields() const {
    for (TField* f : FFields)
        if (f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup) return true;
    return false;
}

// Runs OnCalcFields for one stored record and leaves the results in that record's own row. FInCalc
// stops a handler from starting another calculation through the calls it makes.
void TDataSet::CalculateRow(uint32_t RecordId) {
    if (!OnCalcFields || FInCalc || !HasCalcFields()) return;
    TDataSetStore& st = *FStore;
    uint64_t* row = st.Row(RecordId);
    FInCalc = true;
    try {
        TTempState temp(st, FState, dsCalcFields, row);
        // The calculated slots are emptied first, so a field the handler does not assign is null
        // and does not keep its value from an earlier run.
        for (TField* f : FFields)
            if ((f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup) && f->FSlot >= 0) st.PutNull(row, f->FSlot);
        OnCalcFields(this);
    } catch (...) {
        // The state has been restored by then, as temp is destroyed before the catch block runs.
        FInCalc = false;
        throw;
    }
    FInCalc = false;
}

// While a record is edited the calculation works on the edit buffer, so the stored row is
// untouched until the record is posted. When browsing it works on the stored row of the current
// record. In other states it does nothing.
void TDataSet::CalculateCurrentRecord() {
    if (!OnCalcFields || FInCalc || !HasCalcFields()) return;
    TDataSetStore& st = *FStore;
    if (EditModes(FState)) {
        uint64_t* row = st.Buffer.data();
        FInCalc = true;
        try {
            TTempState temp(st, FState, dsCalcFields, row);
            for (TField* f : FFields)
                if ((f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup) && f->FSlot >= 0) st.PutNull(row, f->FSlot);
            OnCalcFields(this);
        } catch (...) {
            FInCalc = false;
            throw;
        }
        FInCalc = false;
    } else if (FState == dsBrowse && st.Current != kNoRecord) {
        CalculateRow(st.Current);
    }
}

// Tests a record against the link, then the filter text, then the handler, and stops at the first
// refusal, so the handler runs just for records that passed the rest.
bool TDataSet::RowPasses(uint32_t RecordId) {
    TDataSetStore& st = *FStore;
    const uint64_t* row = st.Row(RecordId);
    bool textFilter = FFiltered && st.Filter != nullptr;
    bool predicate = FFiltered && static_cast<bool>(OnFilterRecord);
    // Calculated fields have to be fresh before the tests read them. A handler may read any field,
    // while a filter text tells whether it uses calculated ones.
    if ((predicate || (textFilter && st.Filter->UsesCalcFields())) && OnCalcFields) CalculateRow(RecordId);
    if (st.LinkActive) {
        for (size_t i = 0; i < st.LinkFields.size() && i < st.LinkValues.size(); ++i) {
            TField* f = st.LinkFields[i];
            TSought s = Normalise(st, *f, f->FSlot, st.LinkValues[i]);
            // MatchOne would let a null key match null detail fields, so the null case has to be
            // settled before it.
            if (s.Null) return false;  // a null master key has no details
            if (!MatchOne(st, row, *f, f->FSlot, s, {})) return false;
        }
    }
    if (textFilter && !st.Filter->Eval(st, row)) return false;
    if (predicate) {
        // A handler that leaves the parameter alone accepts the record.
        bool accept = true;
        TTempState temp(st, FState, dsFilter, st.Row(RecordId));
        OnFilterRecord(this, accept);
        if (!accept) return false;
    }
    return true;
}

// --- navigation ---------------------------------------------------------------------------------------

void TDataSet::First() {
    CheckActive();
    // A record being edited is posted or cancelled before the cursor leaves it. This may change
    // the records, so the view is read after it.
    CheckBrowseMode();
    DoBeforeScroll();
    PositionFirst();
    // Calculated fields are filled before the data sources are told, so whoever reads the record
    // on that event gets current values.
    CalculateCurrent();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    DoBeforeScroll();
    TRowList& v = View();
    TDataSetStore& st = *FStore;
    st.Current = v.Ids.empty() ? kNoRecord : v.Ids.back();
    st.CurPos = v.Ids.empty() ? 0 : v.Ids.size() - 1;
    st.CurPosStamp = st.ListVersion;
    // Last sets Eof at once, unlike MoveBy, which sets it when a move tries to go past the end.
    FEof = true;
    FBof = v.Ids.empty();
    CalculateCurrent();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// Moves by up to Distance records and returns the distance really covered. With three records and
// the cursor on the second, MoveBy(1) reaches the third and returns 1 with Eof still false.
// Another MoveBy(1) stays there, returns 0 and sets Eof, which is what ends a loop that runs until
// Eof.
int TDataSet::MoveBy(int Distance) {
    CheckActive();
    // In browse state without data sources CheckBrowseMode has nothing to do.
    if (!FDataSources.empty() || EditModes(FState)) CheckBrowseMode();
    if (Distance == 0) return 0;
    // With the end already reported in this direction nothing happens, not even the scroll events.
    if ((Distance > 0 && FEof) || (Distance < 0 && FBof)) return 0;
    DoBeforeScroll();
    TDataSetStore& st = *FStore;
    TRowList* plain = PlainView(st);
    TRowList& v = plain != nullptr ? *plain : View();
    int moved = 0;
    size_t pos = KnownPosition(st, v);
    // The remembered position is out of date, so the record has to be searched for in the view.
    if (pos == npos) pos = CurrentPosition();
    FBof = FEof = false;
    if (v.Ids.empty()) {
        st.Current = kNoRecord;
        FBof = FEof = true;
    } else {
        // A current record that the view does not hold counts as the first one.
        if (pos == npos) pos = 0;
        // Computed in long long, so a large Distance cannot overflow.
        long long target = static_cast<long long>(pos) + Distance;
        long long last = static_cast<long long>(v.Ids.size()) - 1;
        if (target > last) {
            target = last;
            FEof = true;
        } else if (target < 0) {
            target = 0;
            FBof = true;
        }
        moved = static_cast<int>(target - static_cast<long long>(pos));
        st.Current = v.Ids[static_cast<size_t>(target)];
        st.CurPos = static_cast<size_t>(target);
        st.CurPosStamp = st.ListVersion;
    }
    CalculateCurrent();
    DataEvent(deDataSetScroll, moved);
    DoAfterScroll();
    return moved;
}

void TDataSet::Next() {
    // The usual loop over a result: a step within the records in their own order with nobody to
    // tell. Everything else, the last record included, takes MoveBy.
    TDataSetStore& st = *FStore;
    // The order must have no unsorted tail, since a pending sort could change which record comes
    // next.
    if (FState == dsBrowse && !FEof && FDataSources.empty() && !BeforeScroll && !AfterScroll && !OnCalcFields && !st.VisibleSeparate &&
        st.Order.Sorted >= st.Order.Ids.size()) {
        const size_t pos = KnownPosition(st, st.Order);
        // The last record is left to MoveBy, which sets Eof.
        if (pos != npos && pos + 1 < st.Order.Ids.size()) {
            st.Current = st.Order.Ids[pos + 1];
            // The stamp needs no update, because KnownPosition has just found it equal to the list
            // version, and a step does not change the lists.
            st.CurPos = pos + 1;
            FBof = false;
            return;
        }
    }
    MoveBy(1);
}
void TDataSet::Prior() { MoveBy(-1); }

// A first record that is being inserted already counts, so the data set is not empty in insert
// state even when no record is stored.
bool TDataSet::IsEmpty() const { return !Active() || (RecordCount() == 0 && FState != dsInsert); }

// Counts from 1 within the view. The result is -1 when the data set is closed, when a record is
// being inserted, or when the view does not hold the current record.
int TDataSet::RecNo() const {
    if (!Active() || FState == dsInsert) return -1;
    size_t p = CurrentPosition();
    return p == npos ? -1 : static_cast<int>(p) + 1;
}

void TDataSet::SetRecNo(int Value) {
    CheckActive();
    CheckBrowseMode();
    // A number outside 1 to RecordCount is ignored without an error, and the present number causes
    // no scroll events.
    if (Value < 1 || Value > RecordCount() || Value == RecNo()) return;
    DoBeforeScroll();
    TRowList& v = View();
    TDataSetStore& st = *FStore;
    st.Current = v.Ids[static_cast<size_t>(Value - 1)];
    st.CurPos = static_cast<size_t>(Value - 1);
    st.CurPosStamp = st.ListVersion;
    FBof = FEof = false;
    CalculateCurrent();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// Counts the records of the view. Without a filter or link the unsorted order will do, as sorting
// does not change the count. With one, the first call after a change tests the records and may run
// handlers.
int TDataSet::RecordCount() const {
    if (!Active()) return 0;
    TDataSetStore& st = *FStore;
    if (st.VisibleSeparate) {
        if (st.VisibleDirty) View();
        return static_cast<int>(st.Visible.Ids.size());
    }
    return static_cast<int>(st.Order.Ids.size());
}

// RecordId must be a record of the present view; the callers get it from a search or a checked
// bookmark. CurPos is not updated, and CurrentPosition notices that because the id at the old
// position differs.
void TDataSet::GotoRecord(uint32_t RecordId) {
    DoBeforeScroll();
    FStore->Current = RecordId;
    FBof = FEof = false;
    CalculateCurrent();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// --- editing ------------------------------------------------------------------------------------------

// Insert state over a fresh record buffer, all null; the new record goes before InsertBefore
// when it is a record, else last.
void TDataSet::StartInsert(uint32_t InsertBefore) {
    // Current stays where it was, so Cancel can return to it. The state is set without an event;
    // callers with someone to tell send it themselves.
    TDataSetStore& st = *FStore;
    FInsertBefore = InsertBefore;
    // Every slot null; what lies behind a null bit is never read.
    if (st.Buffer.size() != static_cast<size_t>(st.Stride)) st.Buffer.assign(static_cast<size_t>(st.Stride), 0);
    st.InitRow(st.Buffer.data());
    st.EditRecord = kNoRecord;
    FModified = false;
    FState = dsInsert;
}

void TDataSet::BeginInsertAppend(bool Append) {
    CheckActive();
    if (!FDataSources.empty() || EditModes(FState)) CheckBrowseMode();
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
    DoEvent(BeforeInsert);
    DoBeforeScroll();
    TDataSetStore& st = *FStore;
    // A position is kept just for Insert in an unsorted data set. With a sort in force the keys
    // decide the place, so the new record is treated like an appended one.
    StartInsert((!Append && st.Sort.empty()) ? st.Current : kNoRecord);
    DataEvent(deUpdateState);
    if (OnNewRecord) {
        OnNewRecord(this);
    }
    // Default values set by OnNewRecord do not count as changes. If the user enters nothing more,
    // CheckBrowseMode cancels the new record instead of posting it.
    FModified = false;
    CalculateCurrent();
    DataEvent(deDataSetChange);
    DoEvent(AfterInsert);
    DoAfterScroll();
}

void TDataSet::Append() {
    // With nobody to tell, an append is a fresh record buffer in insert state.
    if (FState == dsBrowse && FDataSources.empty() && !BeforeInsert && !BeforeScroll && !OnNewRecord && !OnCalcFields && !AfterInsert &&
        !AfterScroll && CanModify()) {
        // Nothing is stored yet: the record exists in the buffer until Post, and Cancel drops it.
        StartInsert(kNoRecord);
        return;
    }
    BeginInsertAppend(true);
}
void TDataSet::Insert() { BeginInsertAppend(false); }

void TDataSet::Edit() {
    CheckActive();
    if (EditModes(FState)) return;
    if (RecordCount() == 0) {
        // Editing an empty data set begins a new record instead of failing.
        Insert();
        return;
    }
    CheckBrowseMode();
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
    TDataSetStore& st = *FStore;
    if (st.Current == kNoRecord) DatabaseError("Cannot perform this operation on an empty dataset", this);
    DoEvent(BeforeEdit);
    st.EditRecord = st.Current;
    const uint64_t* row = st.Row(st.Current);
    // The edit works on a copy of the row. The stored record, which searches and filters read,
    // changes when InternalPost copies the buffer back.
    st.Buffer.assign(row, row + st.Stride);
    FModified = false;
    FState = dsEdit;
    DataEvent(deUpdateState);
    DoEvent(AfterEdit);
}

void TDataSet::Post() {
    CheckActive();
    // Posting while nothing is being edited is allowed and does nothing.
    if (!EditModes(FState)) return;
    if (FState == dsInsert && FInsertBefore == kNoRecord && FDataSources.empty() && !BeforePost && !AfterPost && !OnCalcFields &&
        !OnRecordCountChange && !FStore->VisibleSeparate) {
        // An appended record with nobody to tell: it joins the end of the records and stays current.
        TDataSetStore& st = *FStore;
        // Checked before a row is added, so a missing value raises with the store unchanged and
        // the record still in insert state.
        CheckRequired(st.Buffer.data());
        // Ids are row numbers in the store, so the count before adding is the new record's id.
        const uint32_t id = st.RecordCount();
        std::memcpy(st.AppendRecordRow(), st.Buffer.data(), sizeof(uint64_t) * static_cast<size_t>(st.Stride));
        st.Order.Ids.push_back(id);
        QuietlyAppended(id);
        return;
    }
    DataEvent(deUpdateRecord);  // all UpdateRecord does in these states
    // The order matters: data sources first hand in pending input, then the handler may fill in or
    // refuse values, and after that the required fields are checked on the final buffer.
    DoEvent(BeforePost);
    TDataSetStore& st = *FStore;
    CheckRequired(st.Buffer.data());
    bool inserted = FState == dsInsert;
    // An insert always tells of the count; before one the count matters only where reading it
    // can run filter handlers.
    int countBefore = inserted && !st.VisibleSeparate ? 0 : RecordCount();
    // Runs while FState still tells insert from edit. If it raises, the state has not changed to
    // browsing.
    InternalPost();
    FState = dsBrowse;
    FModified = false;
    st.EditRecord = kNoRecord;
    CalculateCurrent();
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    DoEvent(AfterPost);
    if (inserted || RecordCount() != countBefore) DoRecordCountChange();
}

void TDataSet::InternalPost() {
    TDataSetStore& st = *FStore;
    // Makes the index of FindByFields out of date, as it was built from the old values.
    ++st.ModCount;
    if (FState == dsInsert) {
        uint32_t id = st.RecordCount();
        // The buffer is the whole new row, null bits included.
        std::memcpy(st.AppendRecordRow(), st.Buffer.data(), sizeof(uint64_t) * static_cast<size_t>(st.Stride));
        bool placed = false;
        // The place asked for counts only while there is no sort and that record still exists;
        // otherwise the new record is appended.
        if (FInsertBefore != kNoRecord && st.Sort.empty() && FInsertBefore < st.RecordCount() && !st.Deleted[FInsertBefore]) {
            // Insert before the record that was current, in insertion order.
            size_t p = st.Find(st.Order, FInsertBefore);
            if (p != npos) {
                st.StoreSeq();
                int64_t hi = st.Seq[FInsertBefore];
                // The new record gets the number midway between its neighbours. Between 1048576
                // and 2097152 that is 1572864. Before the first record the lower bound is made up
                // two steps below: with hi = 1048576 it is -1048576, and the new number is 0.
                int64_t lo = p > 0 ? st.Seq[st.Order.Ids[p - 1]] : hi - 2 * (int64_t{1} << 20);
                // With a difference of 1 no whole number lies between the neighbours. A full step
                // of 1048576 is halved by each insert before the same record, so it has room for
                // twenty of them.
                if (hi - lo < 2) {
                    // No gap left: number the records again.
                    int64_t step = int64_t{1} << 20;
                    for (size_t i = 0; i < st.Order.Ids.size(); ++i) st.Seq[st.Order.Ids[i]] = static_cast<int64_t>(i + 1) * step;
                    // Keeps the last number one step beyond the highest one just given out.
                    st.LastSeq = static_cast<int64_t>(st.Order.Ids.size() + 1) * step;
                    hi = st.Seq[FInsertBefore];
                    lo = p > 0 ? st.Seq[st.Order.Ids[p - 1]] : hi - 2 * step;
                }
                st.Seq[id] = lo + (hi - lo) / 2;
                st.InsertSorted(st.Order, id);
                // A dirty visible list is left alone; View tests this record with the others when
                // it builds the list again.
                if (st.VisibleSeparate && !st.VisibleDirty && RowPasses(id)) st.InsertSorted(st.Visible, id);
                placed = true;
            }
        }
        bool visible = true;
        if (!placed) {
            // Appended records wait in the tail until the next read of the order.
            st.Order.Ids.push_back(id);
            if (st.VisibleSeparate) {
                // The test runs even when the list is dirty, because the outcome also decides
                // below which record becomes current.
                visible = RowPasses(id);
                if (visible && !st.VisibleDirty) st.Visible.Ids.push_back(id);
            }
            ++st.ListVersion;
        }
        FInsertBefore = kNoRecord;
        // An appended record that is visible simply becomes current. Going through SettleCurrent
        // would fetch the view and sort the waiting tail at each append.
        if (placed || !visible) {
            SettleCurrent(id);
        } else {
            st.Current = id;
            FBof = FEof = false;
        }
        return;
    }
    uint32_t id = st.EditRecord;
    uint64_t* row = st.Row(id);
    // Only a change in a sort field can move the record, so an edit of other fields leaves its
    // place in the order alone.
    bool keyChanged = false;
    for (const TSortKey& k : st.Sort)
        if (st.CompareSlot(row, st.Buffer.data(), k) != 0) {
            keyChanged = true;
            break;
        }
    bool separate = st.VisibleSeparate && !st.VisibleDirty;
    // Has to be known before the row is overwritten, for comparison with the outcome of the filter
    // on the new values.
    bool wasVisible = separate && st.Find(st.Visible, id) != npos;
    if (keyChanged) {
        // The record leaves the lists while its row still holds the key they are sorted by. It is
        // put back after the copy, at the place of its new key. Copying first would leave the
        // lists out of order during the removal.
        st.Erase(st.Order, id);
        if (wasVisible) st.Erase(st.Visible, id);
    }
    std::memcpy(row, st.Buffer.data(), sizeof(uint64_t) * static_cast<size_t>(st.Stride));
    if (keyChanged) st.InsertSorted(st.Order, id);
    if (separate) {
        // Tests the new values, as the row has been copied by now. With an unchanged key, a record
        // that was visible and still is needs no work.
        bool nowVisible = RowPasses(id);
        if (keyChanged) {
            if (nowVisible) st.InsertSorted(st.Visible, id);
        } else if (wasVisible && !nowVisible) {
            st.Erase(st.Visible, id);
        } else if (!wasVisible && nowVisible) {
            st.InsertSorted(st.Visible, id);
        }
    }
    SettleCurrent(id);
}

// The posted record stays current; when the filter hides it, the record now at its place does.
void TDataSet::SettleCurrent(uint32_t RecordId) {
    TDataSetStore& st = *FStore;
    TRowList& v = View();
    FBof = FEof = false;
    if (st.Find(v, RecordId) != npos) {
        st.Current = RecordId;
        return;
    }
    // The hidden record is still in the store, so it can be compared with the visible ones to find
    // where it would stand. If the keys 10, 20 and 30 were visible and 20 is now hidden, the
    // record with 30 becomes current.
    auto it = std::lower_bound(v.Ids.begin(), v.Ids.end(), RecordId, [&st](uint32_t x, uint32_t y) { return st.Less(x, y); });
    if (v.Ids.empty()) {
        st.Current = kNoRecord;
        FBof = FEof = true;
    } else if (it == v.Ids.end()) {
        st.Current = v.Ids.back();
        // The hidden record would have stood after all the visible ones, so the last of them
        // becomes current and Eof is set.
        FEof = true;
    } else {
        st.Current = *it;
    }
}

// Gives up the edit by leaving the buffer behind; the stored row was never changed. An insert had
// left the current record, so going back to it counts as a scroll and gets the scroll events,
// while cancelling an edit does not.
void TDataSet::Cancel() {
    if (!EditModes(FState)) return;
    DoEvent(BeforeCancel);
    bool wasInsert = FState == dsInsert;
    if (wasInsert) DoBeforeScroll();
    FState = dsBrowse;
    FModified = false;
    FStore->EditRecord = kNoRecord;
    FInsertBefore = kNoRecord;
    // Inserting did not change Current, so the old record is normally still there to return to.
    // The first record takes over when there was none or it has been deleted.
    if (FStore->Current == kNoRecord || FStore->Deleted[FStore->Current]) PositionFirst();
    CalculateCurrent();
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    DoEvent(AfterCancel);
    if (wasInsert) DoAfterScroll();
}

void TDataSet::Delete() {
    CheckActive();
    // The new record is not stored yet, so deleting it means cancelling it.
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (RecordCount() == 0) DatabaseError("Cannot perform this operation on an empty dataset", this);
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
    DoEvent(BeforeDelete);
    DoBeforeScroll();
    TDataSetStore& st = *FStore;
    // Pending changes are dropped without posting, as the record they belong to is about to go.
    if (FState == dsEdit) {
        FState = dsBrowse;
        st.EditRecord = kNoRecord;
        FModified = false;
        DataEvent(deUpdateState);
    }
    uint32_t id = st.Current;
    // Taken before the removal. Afterwards the next record stands at this index: deleting index 1
    // of four records makes the former index 2 current. Deleting the last one falls back to the
    // new last record and sets Eof.
    size_t pos = CurrentPosition();
    if (id == kNoRecord || pos == npos) DatabaseError("Cannot perform this operation on an empty dataset", this);
    st.Erase(st.Order, id);
    if (st.VisibleSeparate && !st.VisibleDirty) st.Erase(st.Visible, id);
    // The row stays in the store with a mark, so the ids of the other records do not change.
    // Bookmarks to it are refused through this mark.
    st.Deleted[id] = 1;
    --st.Live;
    ++st.ModCount;
    TRowList& v = View();
    FBof = FEof = false;
    if (v.Ids.empty()) {
        st.Current = kNoRecord;
        FBof = FEof = true;
    } else if (pos >= v.Ids.size()) {
        st.Current = v.Ids.back();
        FEof = true;
    } else {
        st.Current = v.Ids[pos];
    }
    CalculateCurrent();
    DataEvent(deDataSetChange);
    DoEvent(AfterDelete);
    DoAfterScroll();
    DoRecordCountChange();
}

// Several types share a member: integers, Booleans and the scaled currency amount lie in FInt, and
// both floating types in FDbl. FType decides how the member is read.
Variant TRecordValue::ToVariant() const {
    switch (FType) {
        case varVariant: return *FVar;
        case varString: return Variant(FText);
        case varInteger: return Variant(static_cast<int>(FInt));
        case varLongWord: return Variant(static_cast<unsigned>(FInt));
        case varDouble: return Variant(FDbl);
        case varSingle: return Variant(static_cast<float>(FDbl));
        case varBoolean: return Variant(FInt != 0);
        case varCurrency: return Variant(Currency{FInt});
        default: return Variant(FInt);
    }
}

void TDataSet::AppendRecord(const std::vector<Variant>& Values) {
    std::vector<TRecordValue> refs(Values.begin(), Values.end());
    AppendValues(refs.data(), refs.size());
}

namespace {

// A value of an AppendRecord list put into a record row as SetValue would put its variant; the
// usual pairs of value and field go straight in.
[[gnu::always_inline]] inline void PutArgument(TDataSetStore& st, uint64_t* row, const TField& f, const TRecordValue& v) {
    // The field must have a slot, as the slot indexes Kinds directly; the callers in AppendValues
    // check this first.
    const int slot = TDataSetFieldAccess::Slot(&f);
    const TStorageKind kind = st.Kinds[static_cast<size_t>(slot)];
    switch (v.Type()) {
        case varVariant:
            if (PutSameKind(st, row, f, v.Var())) return;
            break;
        case varDouble:
            if (kind == skFloat) return st.PutFloat(row, slot, v.Dbl());
            break;
        case varInteger:
        case varInt64:
            if (kind == skFloat) return st.PutFloat(row, slot, static_cast<double>(v.Int()));
            // PutSameKindInt may decline the value, and WriteArgument below then deals with it.
            if (kind == skInt && PutSameKindInt(st, row, f, slot, v.Int())) return;
            break;
        case varString:
            if (kind == skString) return PutFieldText(st, row, f, slot, v.Text());
            break;
        default: break;
    }
    WriteArgument(st, row, f, slot, v);
}

}  // namespace

// True when appending a record needs no event, check or notification beyond what AppendValues
// does itself; the fields written must be plain data fields too.
bool TDataSet::QuietAppend() const {
    // A filter or link rules out the quick way because the new record would have to be tested. The
    // cancel handlers are in the list below because the full way cancels the record when a value
    // fails, and a handler for that must be heard.
    if (FState != dsBrowse || !FDataSources.empty() || FStore->VisibleSeparate) return false;
    if (BeforeInsert || AfterInsert || OnNewRecord || BeforeScroll || AfterScroll || BeforePost || AfterPost || OnCalcFields ||
        OnRecordCountChange || BeforeCancel || AfterCancel)
        return false;
    return CanModify();
}

// A record appended with nobody to tell has joined the end of the records: it is current, and
// the data set browses.
void TDataSet::QuietlyAppended(uint32_t RecordId) {
    // Brings the data set to the state a full post would leave. The caller must have stored the
    // row and put its id into the order already. The raised counters make the remembered position
    // and the search index out of date.
    TDataSetStore& st = *FStore;
    ++st.ModCount;
    ++st.ListVersion;
    st.Current = RecordId;
    st.EditRecord = kNoRecord;
    FBof = FEof = false;
    FState = dsBrowse;
    FModified = false;
    FInsertBefore = kNoRecord;
}

// Raises for the first required data field that is null. It takes the row as a parameter, so it
// can test the edit buffer as well as a row written straight into the store.
void TDataSet::CheckRequired(const uint64_t* Row) const {
    if (FFields.FRequiredCount == 0) return;
    const TDataSetStore& st = *FStore;
    for (const TField* f : FFields)
        if (f->FRequired && f->FFieldKind == fkData && f->FSlot >= 0 && st.IsNull(Row, f->FSlot))
            DatabaseError("Field '" + f->DisplayName() + "' must have a value", this);
}

void TDataSet::AppendValues(const TRecordValue* Values, size_t Count) {
    CheckActive();
    // Fewer values than fields are allowed; the remaining fields stay null.
    if (Count > static_cast<size_t>(FFields.Count())) DatabaseError("Field index out of range", this);
    TDataSetStore& st = *FStore;
    if (QuietAppend()) {
        // What Append, the assignments and Post come to here: a new last record, current. A field
        // with a handler, or one that is not plain data, takes the full path after all.
        const uint32_t id = st.RecordCount();
        // On this way the values go straight into the new stored row and not through the edit
        // buffer.
        uint64_t* row = st.AppendRecordRow();
        st.InitRow(row);
        bool plain = true;
        try {
            for (size_t i = 0; i < Count; ++i) {
                const TField* f = FFields.FList[i];
                if (f->FFieldKind != fkData || f->FReadOnly || f->FSlot < 0 || f->OnChange) [[unlikely]] {
                    // An aggregate stores nothing, so its place in the list is passed over and the
                    // value given for it is ignored.
                    if (f->FFieldKind == fkAggregate) continue;
                    plain = false;
                    break;
                }
                PutArgument(st, row, *f, Values[i]);
            }
            if (plain) {
                CheckRequired(row);
                // The id joins the order after the required fields have been checked, so a row
                // that fails was never part of the order and can simply be dropped.
                st.Order.Ids.push_back(id);
            }
        } catch (...) {
            st.DropLastRecord();
            throw;
        }
        if (plain) {
            QuietlyAppended(id);
            return;
        }
        // A field needed the full treatment, so the half-written row is thrown away and the values
        // are set again from the first one in a proper insert.
        st.DropLastRecord();
    }
    Append();
    try {
        // With nobody to tell of field changes, a data field's value goes straight into the new
        // record, as SetValue would put it; the rest take SetValue.
        for (size_t i = 0; i < Count; ++i) {
            if (i >= FFields.FList.size()) DatabaseError("Field index out of range", this);  // a handler dropped fields
            TField* f = FFields.FList[i];
            if (f->FFieldKind == fkAggregate) continue;
            // Worked out again for each value, because SetValue on an earlier field may have run a
            // handler that posted the record or attached something.
            const bool quiet = FState == dsInsert && !OnCalcFields && FDataSources.empty();  // a handler may change these
            if (quiet && f->FFieldKind == fkData && !f->FReadOnly && f->FSlot >= 0 && !f->OnChange) {
                PutArgument(st, st.Buffer.data(), *f, Values[i]);
                // Writing past SetValue does not reach FieldChanged, so the flag has to be set
                // here.
                FModified = true;
                continue;
            }
            f->SetValue(Values[i].ToVariant());
        }
        Post();
    } catch (...) {
        // A value that cannot be stored or a refused post leaves no half-filled record in insert
        // state. The test is needed because a handler may already have ended the insert.
        if (EditModes(FState)) Cancel();
        throw;
    }
}

// Ends an edit before an operation that moves the cursor or changes the view. Pending input is
// collected first, since it may be what sets FModified; then a changed record is posted and an
// unchanged one cancelled. Posting can raise, which stops the calling operation.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode);
    if (EditModes(FState)) {
        UpdateRecord();
        if (FModified) Post();
        else Cancel();
    }
}

void TDataSet::UpdateRecord() {
    if (!EditModes(FState)) DatabaseError("Dataset not in edit or insert mode", this);
    DataEvent(deUpdateRecord);
}

void TDataSet::FieldChanged(TField* Field) {
    // Assignments made by a calculation or filter handler are not edits: they must neither mark
    // the record as modified nor start another calculation.
    if (FState == dsCalcFields || FState == dsFilter) return;
    if (Field->FieldKind() == fkData || Field->FieldKind() == fkInternalCalc) {
        FModified = true;
        // Calculated fields depend on the changed value, so they are refreshed before the data
        // sources and OnChange hear of it.
        CalculateCurrent();
    }
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(Field));
    if (Field->OnChange) Field->OnChange(Field);
}

void TDataSet::FieldsChanged() {
    // Opening adds fields one by one, and announcing each of them would be of no use before the
    // data set is ready.
    if (FState != dsInactive && FState != dsOpening) DataEvent(deFieldListChange);
}

// Removes the pointers to a field that goes away. LinkFields and LinkValues belong together by
// index, so an entry leaves both at once.
void TDataSet::FieldRemoved(TField* Field) {
    TDataSetStore& st = *FStore;
    auto drop = [Field](std::vector<TField*>& v) { v.erase(std::remove(v.begin(), v.end(), Field), v.end()); };
    drop(st.SortFields);
    for (size_t i = 0; i < st.LinkFields.size(); ++i)
        if (st.LinkFields[i] == Field) {
            st.LinkFields.erase(st.LinkFields.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < st.LinkValues.size()) st.LinkValues.erase(st.LinkValues.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

// --- bookmarks ----------------------------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const {
    TBookmark b;
    // An empty bookmark is returned when there is no stored record to return to; a record being
    // inserted has no id yet.
    if (!Active() || FStore->Current == kNoRecord || FState == dsInsert) return b;
    b.DataSet = this;
    b.Generation = FStore->Generation;
    b.RecordId = FStore->Current;
    b.RecNo = RecNo();
    return b;
}

// A bookmark holds for this data set and for the generation it was taken in, which Refresh ends.
// The id is checked against the count before it indexes Deleted. The record must also be in the
// present view, so a bookmark can be refused while a filter hides its record.
bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const {
    const TDataSetStore& st = *FStore;
    if (!Bookmark || Bookmark.DataSet != this || !Active() || Bookmark.Generation != st.Generation) return false;
    if (Bookmark.RecordId >= st.RecordCount() || st.Deleted[Bookmark.RecordId]) return false;
    return FStore->Find(View(), Bookmark.RecordId) != npos;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
    CheckActive();
    CheckBrowseMode();
    if (!BookmarkValid(Bookmark)) DatabaseError("Record not found", this);
    GotoRecord(Bookmark.RecordId);
}

int TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
    // An empty bookmark comes before a set one, and two empty ones are equal.
    if (!A || !B) return (!A && !B) ? 0 : (!A ? -1 : 1);
    if (A.RecordId == B.RecordId) return 0;
    const TDataSetStore& st = *FStore;
    if (A.RecordId >= st.RecordCount() || B.RecordId >= st.RecordCount()) return A.RecordId < B.RecordId ? -1 : 1;
    // Compares by the sort order in force and not by id, so the outcome follows the order the user
    // sees.
    return st.Less(A.RecordId, B.RecordId) ? -1 : 1;
}

// --- controls -----------------------------------------------------------------------------------------

void TDataSet::DisableControls() { ++FDisableCount; }

void TDataSet::EnableControls() {
    // One call too many is ignored, so the count cannot fall below zero.
    if (FDisableCount == 0) return;
    // Calls nest, and the last one reports whatever happened in between as one change of state and
    // one change of data.
    if (--FDisableCount == 0 && FEnableEventPending) {
        FEnableEventPending = false;
        DataEvent(deUpdateState);
        DataEvent(deDataSetChange);
    }
}

void TDataSet::SendDataEvent(TDataEvent Event, intptr_t Info) {
    if (FDataSources.empty()) return;
    // While controls are disabled the event is still handed on, marked as being for masters only,
    // and noted so that EnableControls can make up for it.
    bool mastersOnly = ControlsDisabled();
    if (mastersOnly) FEnableEventPending = true;
    // Handling an event may detach data sources. The loop runs over a copy and looks each one up
    // in the live list before using it; the pointer is merely compared until then.
    for (TDataSource* s : std::vector<TDataSource*>(FDataSources))
        if (std::find(FDataSources.begin(), FDataSources.end(), s) != FDataSources.end()) s->DataEvent(Event, Info, mastersOnly);
}

void TDataSet::AddDataSource(TDataSource* Source) {
    if (std::find(FDataSources.begin(), FDataSources.end(), Source) == FDataSources.end()) FDataSources.push_back(Source);
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
    FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), Source), FDataSources.end());
}

// --- searching ----------------------------------------------------------------------------------------

bool TDataSet::FindByFields(const std::vector<TField*>& Keys, const std::vector<Variant>& Values, TLocateOptions Options,
                            uint32_t& Found) {
    TDataSetStore& st = *FStore;
    std::vector<TSought> sought;
    bool calc = false;
    for (size_t i = 0; i < Keys.size(); ++i) {
        TField* f = Keys[i];
        if (f->FieldKind() == fkAggregate) DatabaseError("Field '" + f->FieldName() + "' cannot be searched", this);
        if (f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup) calc = true;
        // A key without a value is sought as null.
        sought.push_back(Normalise(st, *f, f->FSlot, i < Values.size() ? Values[i] : Variant::Null()));
    }
    TRowList& v = View();
    bool exact = Options.Empty();
    // Without options equal values have equal hashes, so the index can be used. Partial and
    // case-insensitive matches need the scan below.
    if (exact) {
        for (const TSought& s : sought)
            if (s.Never) return false;
    }
    // Calculated values are valid just for a record the handler has run for, so an index over them
    // would hold old values.
    if (exact && !(calc && OnCalcFields)) {
        // Hashed lookup, built on first use and kept until the data or the view change.
        std::string key;
        for (TField* f : Keys) key += IntToStr(f->FSlot) + ";";
        TLocateIndex& ix = st.LocateIndex;
        // The key lists the slots, such as "0;2;" for two fields. ModStamp notices changed data
        // and ListStamp a changed order or filter; the second matters because the entries hold
        // positions in the view.
        if (ix.Key != key || ix.ModStamp != st.ModCount || ix.ListStamp != st.ListVersion) {
            ix.Key = key;
            ix.Entries.clear();
            ix.Entries.reserve(v.Ids.size());
            for (size_t p = 0; p < v.Ids.size(); ++p) {
                const uint64_t* row = st.Row(v.Ids[p]);
                uint64_t h = 0;
                for (TField* f : Keys) h = Mix(h, HashStored(st, row, f->FSlot));
                ix.Entries.emplace_back(h, static_cast<uint32_t>(p));
            }
            // Sorted by hash and then by position, so that among equal hashes the record that
            // comes first in the view is tested first and the search returns the first match.
            std::sort(ix.Entries.begin(), ix.Entries.end());
            ix.ModStamp = st.ModCount;
            ix.ListStamp = st.ListVersion;
        }
        uint64_t h = 0;
        for (size_t i = 0; i < Keys.size(); ++i) h = Mix(h, HashSought(st, Keys[i]->FSlot, sought[i]));
        // Compares the hashes alone; the position in the sought pair is a filler.
        auto range = std::equal_range(ix.Entries.begin(), ix.Entries.end(), std::make_pair(h, uint32_t{0}),
                                      [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = range.first; it != range.second; ++it) {
            uint32_t id = v.Ids[it->second];
            const uint64_t* row = st.Row(id);
            bool all = true;
            // Different values can share a hash, so each candidate is compared in full.
            for (size_t i = 0; i < Keys.size() && all; ++i) all = MatchOne(st, row, *Keys[i], Keys[i]->FSlot, sought[i], Options);
            if (all) {
                Found = id;
                return true;
            }
        }
        return false;
    }
    std::vector<uint32_t> ids = v.Ids;  // a calculation handler may not change the view, but be safe
    for (uint32_t id : ids) {
        if (calc) CalculateRow(id);
        const uint64_t* row = st.Row(id);
        bool all = true;
        for (size_t i = 0; i < Keys.size() && all; ++i) all = MatchOne(st, row, *Keys[i], Keys[i]->FSlot, sought[i], Options);
        if (all) {
            Found = id;
            // The handler last ran for another record, so it runs again for the current one.
            if (calc) CalculateCurrent();
            return true;
        }
    }
    if (calc) CalculateCurrent();
    return false;
}

bool TDataSet::FindRecord(const std::string& KeyFields, const Variant& KeyValues, TLocateOptions Options, uint32_t& Found) {
    CheckActive();
    std::vector<std::string> names = SplitFieldNames(KeyFields);
    if (names.empty()) DatabaseError("Field '" + KeyFields + "' not found", this);
    std::vector<TField*> keys;
    for (const std::string& n : names) keys.push_back(FieldByName(n));
    std::vector<Variant> values;
    if (keys.size() == 1) {
        // A single key takes a plain value as well as an array with one element.
        values.push_back(KeyValues.IsArray() && KeyValues.ArrayCount() == 1 ? KeyValues[KeyValues.ArrayLowBound()] : KeyValues);
    } else {
        // Several keys need an array with exactly one value per key, so "A;B" takes two.
        if (!KeyValues.IsArray() || KeyValues.ArrayCount() != static_cast<int>(keys.size()))
            DatabaseError("The values do not match the key fields '" + KeyFields + "'", this);
        // Uses the array's own bounds, which need not begin at 0.
        for (int i = KeyValues.ArrayLowBound(); i <= KeyValues.ArrayHighBound(); ++i) values.push_back(KeyValues[i]);
    }
    return FindByFields(keys, values, Options, Found);
}

bool TDataSet::Locate(const std::string& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
    // Posts pending changes before the search, so that they can be found and the cursor is free to
    // move.
    CheckBrowseMode();
    uint32_t found = kNoRecord;
    // When nothing matches, the cursor stays where it is and no scroll event is sent.
    if (!FindRecord(KeyFields, KeyValues, Options, found)) return false;
    GotoRecord(found);
    return true;
}

// Reads values from a matching record without moving the cursor or ending an edit. One result
// field gives a plain value and several give an array from 0. Null means that nothing was found or
// no result field was named.
Variant TDataSet::Lookup(const std::string& KeyFields, const Variant& KeyValues, const std::string& ResultFields) {
    CheckActive();
    std::vector<TField*> results;
    for (const std::string& n : SplitFieldNames(ResultFields)) results.push_back(FieldByName(n));
    uint32_t found = kNoRecord;
    if (results.empty() || !FindRecord(KeyFields, KeyValues, {}, found)) return Variant::Null();
    TDataSetStore& st = *FStore;
    bool calc = false;
    for (TField* f : results) calc = calc || f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup;
    if (calc) CalculateRow(found);
    auto value = [&](TField* f) {
        if (f->FieldKind() == fkAggregate) return Variant::Null();
        return RowFieldValue(st, st.Row(found), *f);
    };
    Variant out;
    if (results.size() == 1) out = value(results[0]);
    else {
        out = Variant::CreateArray(0, static_cast<int>(results.size()) - 1);
        for (size_t i = 0; i < results.size(); ++i) out[static_cast<int>(i)] = value(results[i]);
    }
    if (calc) CalculateCurrent();
    return out;
}

bool TDataSet::FindSortKey(const std::vector<Variant>& Values) {
    CheckBrowseMode();
    TDataSetStore& st = *FStore;
    // Fewer values than sort fields are allowed; they stand for the leading fields. With a sort by
    // three fields, two values compare the first two.
    if (Values.empty() || Values.size() > st.SortFields.size())
        DatabaseError("The key values do not match the index fields", this);
    std::vector<TField*> keys(st.SortFields.begin(), st.SortFields.begin() + static_cast<std::ptrdiff_t>(Values.size()));
    uint32_t found = kNoRecord;
    if (!FindByFields(keys, Values, {}, found)) return false;
    GotoRecord(found);
    return true;
}

// --- sort ---------------------------------------------------------------------------------------------

void TDataSet::SetSortFields(const std::string& FieldNames, bool CaseInsensitive, bool Descending) {
    // The fields are collected and checked before anything is changed, so a bad name leaves the
    // old sort in force. An empty list removes the sort.
    std::vector<TField*> fields;
    for (const std::string& n : SplitFieldNames(FieldNames)) {
        TField* f = FieldByName(n);
        // Calculated values exist only for the record being read, so they cannot order records.
        if (f->FSlot < 0 || f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup)
            DatabaseError("Field '" + n + "' cannot be used in an index", this);
        fields.push_back(f);
    }
    if (FState == dsBrowse) CheckBrowseMode();
    TDataSetStore& st = *FStore;
    st.SortFields = fields;
    st.Sort.clear();
    for (TField* f : fields) {
        TSortKey k;
        // Comparisons use the slot and kind copied here and not the field object.
        k.Slot = f->FSlot;
        k.Kind = st.Kinds[static_cast<size_t>(f->FSlot)];
        k.CaseInsensitive = CaseInsensitive;
        k.Descending = Descending;
        st.Sort.push_back(k);
    }
    // Marks both lists as unsorted in full. The work is done by EnsureSorted on the next read.
    st.Order.Sorted = 0;
    st.Visible.Sorted = 0;
    ++st.ListVersion;
    if (FState == dsBrowse) {
        if (st.LinkActive) {
            UpdateLinkValues();
            UpdateViewMode();
        }
        // The current record stays current in the new order, which may put it anywhere.
        FBof = FEof = st.Current == kNoRecord;
        DataEvent(deDataSetChange);
    }
}

const std::vector<TField*>& TDataSet::SortFields() const { return FStore->SortFields; }

// --- filters ------------------------------------------------------------------------------------------

void TDataSet::ApplyFilterText(const std::string& Text, bool On) {
    // While closed the text is stored without parsing; opening the data set parses it.
    if (!Active()) {
        FFilterText = Text;
        FFiltered = On;
        return;
    }
    std::unique_ptr<TFilterExpr> expr;
    // Parsed before anything is changed, so a text with an error leaves the old filter working.
    if (On && !Trim(Text).empty()) expr = TFilterExpr::Parse(Text, *this);
    CheckBrowseMode();
    FFilterText = Text;
    FFiltered = On;
    FStore->Filter = std::move(expr);
    UpdateViewMode();
    First();
    DoRecordCountChange();
}

// While the filter is switched off the text is merely stored, so an error in it shows up when the
// filter is switched on or the data set is opened with it on.
void TDataSet::SetFilter(const std::string& Value) {
    if (!FFiltered || !Active()) {
        FFilterText = Value;
        return;
    }
    ApplyFilterText(Value, true);
}

void TDataSet::SetFiltered(bool Value) {
    if (Value == FFiltered) return;
    ApplyFilterText(FFilterText, Value);
}

// --- master/detail ------------------------------------------------------------------------------------

void TDataSet::SetMasterSource(TDataSource* Value) {
    if (Value == FMasterSource) return;
    // Refuses a data source that shows this very data set, which would have to follow its own
    // cursor.
    if (Value != nullptr && Value->DataSet() == this) DatabaseError("Circular datalinks are not allowed", this);
    if (FMasterSource != nullptr) FMasterSource->RemoveFreeNotification(this);
    FMasterSource = Value;
    // Asks to be told when the data source is destroyed; Notification then clears the pointer.
    if (Value != nullptr) Value->FreeNotification(this);
    if (!FMasterLink) FMasterLink = std::make_unique<TMasterDataLink>(this);
    FMasterLink->SetDataSource(Value);
    MasterChanged();
}

void TDataSet::SetMasterFields(const std::string& Value) {
    FMasterFields = Value;
    MasterChanged();
}

void TDataSet::SetDetailFields(const std::string& Value) {
    FDetailFields = Value;
    MasterChanged();
}

std::vector<TField*> TDataSet::DetailLinkFields() const {
    std::vector<TField*> out;
    for (const std::string& n : SplitFieldNames(FDetailFields)) out.push_back(FieldByName(n));
    return out;
}

// Pairs the master and detail fields by position and copies the master's present values. With
// master fields "Id;Kind" and detail fields "OrderId;Kind", OrderId must equal the master's Id and
// Kind its Kind. Surplus names on either side are ignored. As these are copies, MasterChanged has
// to fetch them again whenever the master moves.
void TDataSet::UpdateLinkValues() {
    TDataSetStore& st = *FStore;
    st.LinkActive = false;
    st.LinkFields.clear();
    st.LinkValues.clear();
    TDataSet* master = FMasterSource != nullptr ? FMasterSource->DataSet() : nullptr;
    if (master == nullptr || !master->Active() || Trim(FMasterFields).empty() || !Active()) return;
    std::vector<TField*> detail = DetailLinkFields();
    std::vector<std::string> names = SplitFieldNames(FMasterFields);
    for (size_t i = 0; i < names.size() && i < detail.size(); ++i) {
        st.LinkFields.push_back(detail[i]);
        st.LinkValues.push_back(master->FieldByName(names[i])->Value());
    }
    // With a closed master or no field pairs the link is off, and the detail shows its records
    // without that condition.
    st.LinkActive = !st.LinkFields.empty();
}

void TDataSet::MasterChanged() {
    // While opening, SetActive fetches the link values itself.
    if (!Active() || FState == dsOpening || ComponentState().Contains(csDestroying)) return;
    // The detail record being edited belongs to the old master record, so it is posted or
    // cancelled before the values change.
    CheckBrowseMode();
    bool was = FStore->LinkActive;
    UpdateLinkValues();
    // With no link before or after there is nothing to filter anew, and the cursor keeps its
    // place.
    if (!was && !FStore->LinkActive) return;
    UpdateViewMode();
    First();
    DoRecordCountChange();
}

void TDataSet::GetDetailDataSets(std::vector<TDataSet*>& List) const {
    for (TDataSource* s : FDataSources)
        for (TDataLink* l : s->FDataLinks)
            if (auto* m = dynamic_cast<TMasterDataLink*>(l))
                if (std::find(List.begin(), List.end(), m->Detail) == List.end()) List.push_back(m->Detail);
}

Variant TDataSet::GetAggregateValue(const TAggregateField* /*Field*/) const { return Variant::Null(); }

// --- refresh and notifications ----------------------------------------------------------------------------

void TDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeRefresh);
    DoBeforeScroll();
    InternalRefresh();
    TDataSetStore& st = *FStore;
    // Outdates bookmarks taken before the refresh, since ids may stand for other records now. The
    // cursor goes to the first record for the same reason.
    ++st.Generation;
    ++st.ModCount;
    st.Filter.reset();
    if (FFiltered && !Trim(FFilterText).empty()) st.Filter = TFilterExpr::Parse(FFilterText, *this);
    UpdateLinkValues();
    UpdateViewMode();
    PositionFirst();
    CalculateCurrent();
    DataEvent(deDataSetChange);
    DoEvent(AfterRefresh);
    DoAfterScroll();
    DoRecordCountChange();
}

void TDataSet::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FMasterSource) {
        // Cleared before MasterChanged runs, so that UpdateLinkValues finds no master and removes
        // the link condition.
        FMasterSource = nullptr;
        if (FMasterLink) FMasterLink->SetDataSource(nullptr);
        if (!ComponentState().Contains(csDestroying)) MasterChanged();
    }
}

void TDataSet::Loaded() { TComponent::Loaded(); }

// --- TRecordLoader --------------------------------------------------------------------------------------

// Writes through the field conversions for the cases without a fast path (DBFields.cpp).
void LoaderWrite(TDataSetStore& st, uint64_t* row, const TField& f, int slot, const Variant& v);
void LoaderWriteText(TDataSetStore& st, uint64_t* row, const TField& f, int slot, std::string_view s);
void LoaderWriteInt(TDataSetStore& st, uint64_t* row, const TField& f, int slot, int64_t v);
void LoaderWriteFloat(TDataSetStore& st, uint64_t* row, const TField& f, int slot, double v);

TRecordLoader::TRecordLoader(TDataSet& ADataSet) : FDataSet(ADataSet) {
    if (ADataSet.FState == dsInactive) DatabaseError("Cannot perform this operation on a closed dataset", &ADataSet);
    TDataSetStore& st = *ADataSet.FStore;
    FNullWords = st.NullWords;
    // Marks where the loaded records begin. They are written to the store at once but stay out of
    // the order, and so out of sight, until Finish takes in the ids from here on.
    FFirstId = st.RecordCount();
    for (TField* f : ADataSet.FFields) {
        TLoadColumn c;
        c.Field = f;
        c.Slot = f->FSlot;
        TStorageKind k = c.Slot >= 0 ? st.Kinds[static_cast<size_t>(c.Slot)] : skNone;
        // Integer, float and string columns have quick ways in; the remaining kinds share kOther
        // and go through conversions.
        c.Kind = k == skInt ? kInt : k == skFloat ? kFloat : k == skString ? kString : kOther;
        c.Size = f->Size();
        c.Sized = IsSizedText(f->DataType()) && c.Size > 0;
        const TIntRange range = IntRangeOf(f->DataType());
        c.Low = range.Low;
        c.High = range.High;
        FColumns.push_back(c);
    }
}

// Records loaded without a call to Finish still join the data set here. Errors are swallowed
// because a destructor must not let them out.
TRecordLoader::~TRecordLoader() {
    try {
        Finish();
    } catch (...) {
    }
}

const TRecordLoader::TLoadColumn& TRecordLoader::Column(int FieldIndex) const {
    // A negative index becomes a very large number in the cast, so one comparison catches both
    // ends.
    if (static_cast<size_t>(FieldIndex) >= FColumns.size()) DatabaseError("Field index out of range", &FDataSet);
    return FColumns[static_cast<size_t>(FieldIndex)];
}

uint64_t* TRecordLoader::Row() {
    if (FRow == nullptr) DatabaseError("No record is being loaded", &FDataSet);
    return FRow;
}

void TRecordLoader::Reserve(size_t Rows) {
    TDataSetStore& st = *FDataSet.FStore;
    // Seq is reserved just when the store keeps sequence numbers for its records.
    if (st.SeqStored) st.Seq.reserve(st.Seq.size() + Rows);
    st.Deleted.reserve(st.Deleted.size() + Rows);
    st.Order.Ids.reserve(st.Order.Ids.size() + Rows);
}

void TRecordLoader::BeginRow() {
    TDataSetStore& st = *FDataSet.FStore;
    if (FInRow) st.DropLastRecord();  // the previous row was not ended (a conversion failed)
    FRow = st.AppendRecordRow();
    // All columns start as null, so a column that gets no value stays null.
    st.InitRow(FRow);
    FInRow = true;
    // Allows more records after a Finish; they wait for the next one.
    FFinished = false;
}

void TRecordLoader::Slow(int FieldIndex) {
    const TLoadColumn& c = Column(FieldIndex);
    uint64_t* row = Row();
    // Leaves the column null. A column without a slot, such as an aggregate, is passed over, as in
    // the other setters.
    if (c.Slot >= 0) FDataSet.FStore->PutNull(row, c.Slot);
}

void TRecordLoader::SetIntegerSlow(int FieldIndex, int64_t Value) {
    const TLoadColumn& c = Column(FieldIndex);
    uint64_t* row = Row();
    if (c.Slot >= 0) LoaderWriteInt(*FDataSet.FStore, row, *c.Field, c.Slot, Value);
}

void TRecordLoader::SetFloatSlow(int FieldIndex, double Value) {
    const TLoadColumn& c = Column(FieldIndex);
    uint64_t* row = Row();
    if (c.Slot >= 0) LoaderWriteFloat(*FDataSet.FStore, row, *c.Field, c.Slot, Value);
}

void TRecordLoader::SetDateTimeSlow(int FieldIndex, TDateTime Value) {
    const TLoadColumn& c = Column(FieldIndex);
    uint64_t* row = Row();
    // Handed over as a date variant, so that the conversion can tell a date from a plain number.
    if (c.Slot >= 0) LoaderWrite(*FDataSet.FStore, row, *c.Field, c.Slot, Variant::FromDate(Value));
}

void TRecordLoader::SetCurrency(int FieldIndex, Currency Value) {
    const TLoadColumn& c = Column(FieldIndex);
    uint64_t* row = Row();
    if (c.Slot < 0) return;
    // A currency column takes the scaled integer as it is, with no conversion to lose digits.
    if (FDataSet.FStore->Kinds[static_cast<size_t>(c.Slot)] == skCurrency) FDataSet.FStore->PutInt(row, c.Slot, Value.Scaled);
    else LoaderWrite(*FDataSet.FStore, row, *c.Field, c.Slot, Variant(Value));
}

void TRecordLoader::SetBoolean(int FieldIndex, bool Value) {
    const TLoadColumn& c = Column(FieldIndex);
    uint64_t* row = Row();
    if (c.Slot < 0) return;
    if (FDataSet.FStore->Kinds[static_cast<size_t>(c.Slot)] == skBool) FDataSet.FStore->PutInt(row, c.Slot, Value ? 1 : 0);
    else LoaderWrite(*FDataSet.FStore, row, *c.Field, c.Slot, Variant(Value));
}

void TRecordLoader::SetString(int FieldIndex, std::string_view Value) {
    if (const TLoadColumn* c = Fast(FieldIndex); c != nullptr && c->Kind == kString) {
        // Text for a column with a size is cut to that many code points and not bytes, so a
        // character of several bytes is not split.
        FDataSet.FStore->PutString(FRow, c->Slot, c->Sized ? CutToCodePoints(Value, c->Size) : Value);
        return;
    }
    SetStringSlow(FieldIndex, Value);
}

// Does the same work for the cases the quick way leaves, with checks that raise for a bad index or
// when no record is being loaded.
void TRecordLoader::SetStringSlow(int FieldIndex, std::string_view Value) {
    const TLoadColumn& c = Column(FieldIndex);
    uint64_t* row = Row();
    if (c.Slot < 0) return;
    if (c.Kind == kString) FDataSet.FStore->PutString(row, c.Slot, c.Sized ? CutToCodePoints(Value, c.Size) : Value);
    else LoaderWriteText(*FDataSet.FStore, row, *c.Field, c.Slot, Value);
}

void TRecordLoader::SetValue(int FieldIndex, const Variant& Value) {
    const TLoadColumn& c = Column(FieldIndex);
    uint64_t* row = Row();
    if (c.Slot < 0) return;
    LoaderWrite(*FDataSet.FStore, row, *c.Field, c.Slot, Value);
}

void TRecordLoader::SetFrom(int FieldIndex, const TField& Source) {
    // A data field of a browsed record into a column kept the same way, the copy of a cursor
    // walked row by row: the value goes across word for word.
    const TLoadColumn* c = Fast(FieldIndex);
    const TDataSetStore* from;
    if (const uint64_t* row = c != nullptr && c->Slot >= 0 ? TDataSetCellAccess::BrowseRow(Source, from) : nullptr) {
        const TDataSetStore& st = *from;
        const int slot = Source.FSlot;
        if (st.IsNull(row, slot)) {
            if (c->Kind != kOther) {
                // Sets the null bit directly, with 64 slots to a word: slot 70 is bit 6 of word 1.
                FRow[c->Slot >> 6] |= uint64_t{1} << (c->Slot & 63);
                return;
            }
        } else {
            switch (st.Kinds[static_cast<size_t>(slot)]) {
                case skInt: {
                    const int64_t v = st.GetInt(row, slot);
                    // An integer outside the target's range is not stored here; it goes on to
                    // SetFromSlow and the conversions of the ordinary setter.
                    if (c->Kind == kInt && v >= c->Low && v <= c->High) return Put(c->Slot, static_cast<uint64_t>(v));
                    if (c->Kind == kFloat) return PutDouble(c->Slot, static_cast<double>(v));
                    break;
                }
                case skFloat:
                    // The stored word is copied as it is, without reading it as a number.
                    if (c->Kind == kFloat) return Put(c->Slot, st.Word(row, slot));
                    break;
                case skString:
                    // Through SetString: storing a text inline here would make every value's call
                    // save more registers.
                    if (c->Kind == kString) return SetString(FieldIndex, st.GetString(row, slot));
                    break;
                default: break;
            }
        }
    }
    SetFromSlow(FieldIndex, Source);
}

void TRecordLoader::SetFromSlow(int FieldIndex, const TField& Source) {
    const TLoadColumn& c = Column(FieldIndex);
    const TDataSet* from = Source.FDataSet;
    const uint64_t* row = from != nullptr ? TDataSetCellAccess::ActiveRow(*from) : nullptr;
    const int slot = Source.FSlot;
    // Variant, Boolean and currency columns and aggregate sources keep the variant hand-over:
    // their values are few and their conversions many. Calculated sources are read from the
    // record like data fields, as Value() reads them.
    if (c.Kind == kOther || row == nullptr || slot < 0 || Source.FFieldKind == fkAggregate) {
        SetValue(FieldIndex, Source.Value());
        return;
    }
    SetFromCell(FieldIndex, *from->FStore, row, Source);
}

// Reads the cell by the source's storage kind and passes it to the setter for that type, which
// converts to the kind of the target column. The row may come from a data set's active record or
// from another loader's unfinished one.
void TRecordLoader::SetFromCell(int FieldIndex, const TDataSetStore& st, const uint64_t* row, const TField& Source) {
    const int slot = Source.FSlot;
    if (st.IsNull(row, slot)) {
        SetNull(FieldIndex);
        return;
    }
    switch (st.Kinds[static_cast<size_t>(slot)]) {
        case skInt: SetInteger(FieldIndex, st.GetInt(row, slot)); return;
        case skFloat:
            // Dates are stored as floats, so the field's type has to tell them apart. A date
            // copied to a text column would otherwise arrive as a number.
            if (Source.FDataType == ftDate || Source.FDataType == ftTime || Source.FDataType == ftDateTime ||
                Source.FDataType == ftTimeStamp)
                SetDateTime(FieldIndex, st.GetFloat(row, slot));
            else SetFloat(FieldIndex, st.GetFloat(row, slot));
            return;
        case skString: SetString(FieldIndex, st.GetString(row, slot)); return;
        case skCurrency: SetCurrency(FieldIndex, Currency{st.GetInt(row, slot)}); return;
        case skBool: SetBoolean(FieldIndex, st.GetInt(row, slot) != 0); return;
        default: SetValue(FieldIndex, Source.Value());
    }
}

TRecordLoader::TColumnShape TRecordLoader::Shape(int FieldIndex) const {
    const TLoadColumn& c = Column(FieldIndex);
    TColumnShape s;
    // A column that stores nothing reports the default shape.
    if (c.Slot < 0 || c.Field->FFieldKind == fkAggregate) return s;
    s.Store = c.Kind;
    const TFieldType t = c.Field->DataType();
    s.Date = t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp;
    s.Size = c.Sized ? c.Size : 0;
    s.Low = c.Low;
    s.High = c.High;
    return s;
}

void TRecordLoader::CopyTo(int FieldIndex, TRecordLoader& Target, int TargetIndex) const {
    const TLoadColumn& c = Column(FieldIndex);
    // Works between BeginRow and EndRow of this loader, as it reads the record still being filled.
    if (FRow == nullptr || c.Slot < 0) DatabaseError("No record is being loaded", &FDataSet);
    Target.SetFromCell(TargetIndex, *FDataSet.FStore, FRow, *c.Field);
}

void TRecordLoader::EndRow() {
    if (!FInRow) DatabaseError("No record is being loaded", &FDataSet);
    FInRow = false;
    // Setters raise from here until the next BeginRow. The finished record is counted but stays
    // out of the order until Finish.
    FRow = nullptr;
    ++FRows;
}

void TRecordLoader::AppendRow(const std::vector<Variant>& Values) {
    if (Values.size() > FColumns.size()) DatabaseError("Field index out of range", &FDataSet);
    BeginRow();
    // If a value cannot be converted the record stays open, and the next BeginRow, Rewind or
    // Finish drops it.
    for (size_t i = 0; i < Values.size(); ++i) SetValue(static_cast<int>(i), Values[i]);
    EndRow();
}

// Drops the open record and then finished ones from the end until Rows are left: after ten
// records, Rewind(7) drops three. Records that Finish has already put into the order lie before
// FFirstId and are kept.
void TRecordLoader::Rewind(size_t Rows) {
    TDataSetStore& st = *FDataSet.FStore;
    if (FInRow) {
        st.DropLastRecord();
        FInRow = false;
        FRow = nullptr;
    }
    for (; FRows > Rows && st.RecordCount() > FFirstId; --FRows) st.DropLastRecord();
}

void TRecordLoader::Finish() {
    TDataSetStore& st = *FDataSet.FStore;
    if (FInRow) {
        st.DropLastRecord();
        FInRow = false;
        FRow = nullptr;
    }
    // A second call, such as the one from the destructor, does nothing unless another record was
    // begun in between.
    if (FFinished) return;
    FFinished = true;
    // The loaded records join the order in one step.
    uint32_t end = st.RecordCount();
    st.Order.Ids.reserve(st.Order.Ids.size() + (end - FFirstId));
    // Each record from FFirstId up to the end came from this load, so the ids can be added as one
    // run; the next read of the order sorts them in.
    for (uint32_t id = FFirstId; id < end; ++id) st.Order.Ids.push_back(id);
    FFirstId = end;
    ++st.ModCount;
    ++st.ListVersion;
    // With a filter or link the new records still have to be tested, so the visible list is built
    // again on the next read.
    st.VisibleDirty = st.VisibleSeparate;
    // While opening, Open positions the data set itself.
    if (FDataSet.FState == dsBrowse) FDataSet.PositionFirst();
}
