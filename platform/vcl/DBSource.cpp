// Data sources, data links and parameters.

#include "vcl/DB.h"
#include "vcl/DBStore.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

// --- TDataSource ---------------------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

// The data set is detached first, while the links are still attached, so they hear the final state
// change. Each link is then told to let go, which keeps none of them pointing at a destroyed
// source.
TDataSource::~TDataSource() {
    Destroying();
    SetDataSet(nullptr);
    // Iterates over a copy because SetDataSource erases the link from FDataLinks, which would
    // invalidate iterators into the member.
    for (TDataLink* l : std::vector<TDataLink*>(FDataLinks)) l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet) return;
    // A data set whose master chain leads back here would follow itself.
    int guard = 0;
    // Runs before any member changes, so a refused Value leaves the source on its old data set.
    // The guard ends the walk after 1000 data sets should the chain already loop without passing
    // through this source.
    for (TDataSet* d = Value; d != nullptr && guard++ < 1000; d = d->MasterSource() != nullptr ? d->MasterSource()->DataSet() : nullptr)
        if (d->MasterSource() == this) DatabaseError("Circular datalinks are not allowed", this);
    if (FDataSet != nullptr) {
        FDataSet->RemoveDataSource(this);
        RemoveFreeNotification(FDataSet);
    }
    FDataSet = Value;
    if (Value != nullptr) {
        Value->AddDataSource(this);
        // Asks for the opRemove notification, through which Notification clears FDataSet when the
        // data set is destroyed first.
        Value->FreeNotification(this);
    }
    DataEvent(deUpdateState, 0, false);
}

void TDataSource::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    DataEvent(deUpdateState, 0, false);
}

// A disabled source reports dsInactive even over an open data set, so toggling Enabled looks like
// closing and reopening to whoever watches the state.
TDataSetState TDataSource::State() const {
    return FDataSet != nullptr && FEnabled ? FDataSet->State() : dsInactive;
}

void TDataSource::Edit() {
    if (FAutoEdit && FDataSet != nullptr && State() == dsBrowse) FDataSet->Edit();
}

// Climbs from this source's own data set through each master source. The own data set counts as
// linked, and the guard bounds a looping chain.
bool TDataSource::IsLinkedTo(const TDataSet* ADataSet) const {
    const TDataSource* s = this;
    int guard = 0;
    while (s != nullptr && s->FDataSet != nullptr && guard++ < 1000) {
        if (s->FDataSet == ADataSet) return true;
        s = s->FDataSet->MasterSource();
    }
    return false;
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FDataSet) {
        // Cleared directly instead of through SetDataSet, which would call RemoveDataSource on a
        // data set that is going away.
        FDataSet = nullptr;
        DataEvent(deUpdateState, 0, false);
    }
}

// The source's own event handlers run first, then the links. With MastersOnly set, the handlers
// are skipped and only master links hear the event.
void TDataSource::DataEvent(TDataEvent Event, intptr_t Info, bool MastersOnly) {
    if (!MastersOnly) {
        if (Event == deUpdateState) {
            TDataSetState st = State();
            if (st != FLastState) {
                // Stored before the handler runs, so a nested update from inside OnStateChange
                // does not report the same state twice.
                FLastState = st;
                if (OnStateChange) OnStateChange(this);
            }
        } else if (FEnabled) {
            switch (Event) {
                case deFieldChange:
                    // For deFieldChange, Info carries the field's pointer; the wider changes below
                    // pass nullptr, meaning that no single field is named.
                    if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(Info));
                    break;
                case deRecordChange:
                case deDataSetChange:
                case deDataSetScroll:
                case deLayoutChange:
                    if (OnDataChange) OnDataChange(this, nullptr);
                    break;
                case deUpdateRecord:
                    if (OnUpdateData) OnUpdateData(this);
                    break;
                default: break;
            }
        }
    }
    // A handler or link may attach or detach links during the loop. The copy keeps the iteration
    // valid, and the search in the live list skips a link removed meanwhile, perhaps destroyed,
    // before it is dereferenced. Links added meanwhile miss this event.
    for (TDataLink* l : std::vector<TDataLink*>(FDataLinks)) {
        if (std::find(FDataLinks.begin(), FDataLinks.end(), l) == FDataLinks.end()) continue;
        bool master = dynamic_cast<TMasterDataLink*>(l) != nullptr;
        if (MastersOnly && !master) continue;
        // Ordinary links of a disabled source still get deUpdateState, since that is how they
        // learn to become inactive; master links keep getting everything, so details follow their
        // master.
        if (!FEnabled && !master && Event != deUpdateState) continue;
        l->DataEvent(Event, Info);
    }
}

// --- TDataLink ------------------------------------------------------------------------------------------

TDataLink::~TDataLink() {
    // Unlinks by hand instead of calling SetDataSource, whose UpdateState could call virtual
    // methods after the derived part is already destroyed.
    if (FDataSource != nullptr) {
        auto& v = FDataSource->FDataLinks;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        FDataSource = nullptr;
    }
}

void TDataLink::SetDataSource(TDataSource* Value) {
    if (Value == FDataSource) return;
    if (FDataSource != nullptr) {
        auto& v = FDataSource->FDataLinks;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    FDataSource = Value;
    if (Value != nullptr) Value->FDataLinks.push_back(this);
    // Comes after both lists are settled, because the callbacks it triggers may ask for the new
    // data set.
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource != nullptr ? FDataSource->DataSet() : nullptr; }

bool TDataLink::Active() const { return FActive; }

bool TDataLink::Editing() const { return FEditing; }

void TDataLink::UpdateState() {
    TDataSet* ds = DataSet();
    // A data set still in dsOpening does not count as active yet. A disabled source deactivates
    // ordinary links but not master links.
    bool active = FDataSource != nullptr && ds != nullptr && ds->Active() && ds->State() != dsOpening &&
                  (FDataSource->Enabled() || dynamic_cast<TMasterDataLink*>(this) != nullptr);
    if (active != FActive) {
        // The flag changes before the callback, so ActiveChanged already sees the new value from
        // Active(). Closing during an edit therefore reports ActiveChanged first and
        // EditingChanged second.
        FActive = active;
        ActiveChanged();
    }
    bool editing = FActive && (ds->State() == dsEdit || ds->State() == dsInsert);
    if (editing != FEditing) {
        FEditing = editing;
        EditingChanged();
    }
}

// Info means a field pointer for deFieldChange and a distance for deDataSetScroll. Change events
// reach only an active link, while deUpdateRecord and deCheckBrowseMode are passed on without that
// test.
void TDataLink::DataEvent(TDataEvent Event, intptr_t Info) {
    switch (Event) {
        case deUpdateState: UpdateState(); break;
        case deDataSetChange:
            if (FActive) DataSetChanged();
            break;
        case deDataSetScroll:
            if (FActive) DataSetScrolled(static_cast<int>(Info));
            break;
        case deFieldChange:
            if (FActive) RecordChanged(reinterpret_cast<TField*>(Info));
            break;
        case deRecordChange:
            if (FActive) RecordChanged(nullptr);
            break;
        case deLayoutChange:
        case deFieldListChange:
            if (FActive) LayoutChanged();
            break;
        case deUpdateRecord: UpdateData(); break;
        case deCheckBrowseMode: CheckBrowseMode(); break;
        default: break;
    }
}

// --- TParam ---------------------------------------------------------------------------------------------

namespace {

TFieldType TypeOfVariant(const Variant& v) {
    switch (v.VarType()) {
        case varSmallint:
        case varShortInt:
        case varByte:
        case varWord:
        case varInteger: return ftInteger;
        case varInt64:
        // Unsigned 32-bit values reach 4294967295, beyond a signed 32-bit integer, so they take
        // the large type.
        case varLongWord:
        case varUInt64: return ftLargeint;
        case varSingle:
        case varDouble: return ftFloat;
        case varCurrency: return ftCurrency;
        case varDate: return ftDateTime;
        case varBoolean: return ftBoolean;
        case varString:
        case varOleStr:
        case varUString: return ftString;
        default: return ftUnknown;
    }
}

[[noreturn]] void ParamConvertError(const TParam& p, const std::string& what) {
    throw EConvertError("'" + VarToStr(p.Value()) + "' is not a valid " + what + " value for parameter '" + p.Name() + "'");
}

}  // namespace

TParam::TParam(TCollection* ACollection) : TCollectionItem(ACollection) {}

TParam::TParam(TCollection* ACollection, TParamType AParamType) : TCollectionItem(ACollection), FParamType(AParamType) {}

void TParam::SetValue(const Variant& Value) {
    // An empty variant is stored as Null but still counts as bound. Null maps to ftUnknown, so the
    // type stays open until a later value settles it; once settled, later values do not change it.
    FValue = Value.IsEmpty() ? Variant::Null() : Value;
    FBound = true;
    if (FDataType == ftUnknown) FDataType = TypeOfVariant(FValue);
}

// The declared type wins over t, and the value is not converted to it: SetAsString on an ftInteger
// parameter keeps ftInteger and stores the text, which the As getters convert when read.
void TParam::SetTyped(const Variant& v, TFieldType t) {
    if (FDataType == ftUnknown) FDataType = t;
    FValue = v;
    FBound = true;
}

int64_t TParam::AsLargeInt() const {
    if (IsNull()) return 0;
    if (FValue.IsStr()) {
        std::string t = Trim(FValue.RawString());
        int64_t r;
        // Whole numbers are parsed as integers first, because a double loses exactness above 2^53.
        // Text such as "1e3" fails here and gives 1000 through the float path.
        if (TryStrToInt64(t, r)) return r;
        double d;
        if (TryStrToFloat(t, d) && std::isfinite(d) && std::fabs(d) < 9.2e18) return Round(d);
        ParamConvertError(*this, "integer");
    }
    if (FValue.IsBool()) return FValue.AsBoolean() ? 1 : 0;
    if (FValue.IsOrdinal()) return FValue.AsInt64();
    double d = FValue.AsDouble();
    // The limit lies just under the int64_t maximum of about 9.223e18, so the rounded result
    // always fits; NaN and infinities are refused too.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) ParamConvertError(*this, "integer");
    return Round(d);
}

int TParam::AsInteger() const { return static_cast<int>(AsLargeInt()); }

double TParam::AsFloat() const {
    if (IsNull()) return 0;
    if (FValue.IsStr()) {
        double d;
        if (!TryStrToFloat(Trim(FValue.RawString()), d)) ParamConvertError(*this, "floating point");
        return d;
    }
    if (FValue.IsBool()) return FValue.AsBoolean() ? 1 : 0;
    return FValue.AsDouble();
}

Currency TParam::AsCurrency() const {
    if (IsNull()) return Currency{};
    if (FValue.IsStr()) {
        Currency c;
        // Text is parsed straight to currency, without a detour through double that could disturb
        // the decimals.
        if (!TryTextToCurrency(FValue.RawString(), FormatSettings().DecimalSeparator, c)) ParamConvertError(*this, "floating point");
        return c;
    }
    // Takes over the scaled integer as it is, so no rounding occurs.
    if (FValue.VarType() == varCurrency) return Currency{FValue.RawInt()};
    return Currency::FromDouble(AsFloat());
}

std::string TParam::AsString() const {
    if (IsNull()) return {};
    if (FValue.IsBool()) return FValue.AsBoolean() ? STextTrue : STextFalse;
    if (FValue.IsDate()) return DateTimeToStr(FValue.RawDouble());
    return VarToStr(FValue);
}

TDateTime TParam::AsDateTime() const {
    if (IsNull()) return 0;
    if (FValue.IsStr()) {
        TDateTime d;
        std::string t = Trim(FValue.RawString());
        // The local format is tried first and ISO only when it fails, so text that fits both is
        // read the local way.
        if (!TryStrToDateTime(t, d, FormatSettings()) && !TryIsoToDateTime(t, d)) ParamConvertError(*this, "date and time");
        return d;
    }
    return FValue.AsDouble();
}

bool TParam::AsBoolean() const {
    if (IsNull()) return false;
    if (FValue.IsBool()) return FValue.AsBoolean();
    if (FValue.IsStr()) {
        bool b;
        if (!TryStrToBool(Trim(FValue.RawString()), b)) ParamConvertError(*this, "boolean");
        return b;
    }
    return FValue.AsDouble() != 0;
}

void TParam::SetAsInteger(int Value) { SetTyped(Variant(Value), ftInteger); }
void TParam::SetAsLargeInt(int64_t Value) { SetTyped(Variant(Value), ftLargeint); }
void TParam::SetAsFloat(double Value) { SetTyped(Variant(Value), ftFloat); }
void TParam::SetAsCurrency(Currency Value) { SetTyped(Variant(Value), ftCurrency); }
void TParam::SetAsString(const std::string& Value) { SetTyped(Variant(Value), ftString); }
// FromDate marks the variant as a date; a plain double would make AsString print a number instead
// of a date.
void TParam::SetAsDateTime(TDateTime Value) { SetTyped(Variant::FromDate(Value), ftDateTime); }
void TParam::SetAsBoolean(bool Value) { SetTyped(Variant(Value), ftBoolean); }

void TParam::Assign(const TPersistent& Source) {
    const auto* p = dynamic_cast<const TParam*>(&Source);
    if (p == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    FName = p->FName;
    FDataType = p->FDataType;
    FParamType = p->FParamType;
    FSize = p->FSize;
    FValue = p->FValue;
    FBound = p->FBound;
}

// Name, direction and size stay as they are, and the type is taken over only while it is unknown.
void TParam::AssignValue(const TParam& Source) {
    FValue = Source.FValue;
    FBound = Source.FBound;
    if (FDataType == ftUnknown) FDataType = Source.FDataType;
}

// --- TParams --------------------------------------------------------------------------------------------

TParams::TParams(TPersistent* AOwner) : TCollection(AOwner, TParam::StaticClass()) {}

TParam* TParams::CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType) {
    TParam* p = AddParameter();
    p->SetName(Name);
    p->SetDataType(DataType);
    p->SetParamType(ParamType);
    return p;
}

// Ignores case and surrounding blanks in the key; among parameters of the same name, the first by
// index is returned.
TParam* TParams::FindParam(std::string_view Name) const {
    std::string key = Trim(Name);
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), key)) return Items(i);
    return nullptr;
}

TParam* TParams::ParamByName(std::string_view Name) const {
    TParam* p = FindParam(Name);
    if (p == nullptr) DatabaseError("Parameter '" + std::string(Name) + "' not found", dynamic_cast<const TComponent*>(GetOwner()));
    return p;
}

// Matches by name, not position. Source names without a counterpart are skipped, and parameters
// that Source does not mention keep their values.
void TParams::AssignValues(const TParams& Source) {
    for (int i = 0; i < Source.Count(); ++i)
        if (TParam* p = FindParam(Source.Items(i)->Name())) p->AssignValue(*Source.Items(i));
}

void TParams::Assign(const TPersistent& Source) { TCollection::Assign(Source); }
