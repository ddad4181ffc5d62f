/*
 * Implements a named variant value that takes its type from the first telling value, can be locked
 * against writing, and lets event handlers step in around reading and writing. Readers fire
 * OnBeforeGetParam first and test for emptiness afterwards, so a handler can supply the value at
 * the last moment. Writers pass the lock check, store the value and then fire OnAfterSetParam. The
 * collection adds a search by name.
 */
#include "ComUnits/uParams.h"

#include "rtl/SysUtils.h"
#include "vcl/DB.h"

// The names stand in the order of the enumerators; a new enumerator needs its name at the same
// position.
VCL_ENUM_INFO(TMyParamType, "ptUnknown", "ptString", "ptInteger", "ptBoolean", "ptFloat", "ptDate", "ptTime",
              "ptDateTime", "ptVariant", "ptPointer", "ptPersistent")

VCL_IMPLEMENT_CLASS(TMyParam, TCollectionItem,
                    TClassBuilder<TMyParam>(m)
                        .Item()
                        .Property("DataType", &TMyParam::DataType, &TMyParam::SetDataType)
                        .Property("Name", &TMyParam::Name, &TMyParam::SetName)
                        .Property("Value", &TMyParam::Value, &TMyParam::SetValue)
                        .Property("ValueAsPointer", &TMyParam::ValueAsPointer, &TMyParam::SetValueAsPointer)
                        .Event("OnAfterSetParam", &TMyParam::OnAfterSetParam)
                        .Event("OnBeforeGetParam", &TMyParam::OnBeforeGetParam);)
VCL_IMPLEMENT_CLASS(TMyParams, TCollection)

namespace {

// The type a value tells; ptUnknown for values that tell none (currency, 64-bit integers, empty, null,
// arrays ...).
TMyParamType TypeOfValue(const Variant& Value) {
    switch (Value.VarType()) {
    case varBoolean: return TMyParamType::ptBoolean;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord: return TMyParamType::ptInteger;
    case varSingle:
    case varDouble:
    // An unsigned 32-bit value can exceed 2147483647, the largest value AsInteger can return, and
    // so counts as a float here.
    case varLongWord: return TMyParamType::ptFloat;
    case varDate: return TMyParamType::ptDateTime;
    case varString:
    case varOleStr:
    case varUString: return TMyParamType::ptString;
    default: return TMyParamType::ptUnknown;
    }
}

bool HoldsOutsideValue(TMyParamType Type) {
    return Type == TMyParamType::ptPointer || Type == TMyParamType::ptPersistent;
}

}  // namespace

TMyParam::TMyParam(TCollection* ACollection) : TCollectionItem(ACollection) {}

TMyParam::~TMyParam() = default;

// Only what the old type held outside FValue is released; FValue itself is neither converted nor
// cleared.
void TMyParam::SetDataType(TMyParamType Value) {
    if (Value == FDataType) return;
    if (FDataType == TMyParamType::ptPointer) FPointer = nullptr;
    if (FDataType == TMyParamType::ptPersistent) FObject.reset();
    FDataType = Value;
}

void TMyParam::DoBeforeGet() const {
    if (OnBeforeGetParam) OnBeforeGetParam(const_cast<TMyParam*>(this));
}

Variant TMyParam::Value() const {
    if (!HoldsOutsideValue(FDataType)) DoBeforeGet();
    return FValue;
}

// The lock is tested before anything changes, so a refused write leaves the parameter intact. A
// type once set stays: a ptInteger parameter given the text "5" remains ptInteger, while a null
// given to a ptUnknown one leaves the type open for the next value.
void TMyParam::SetValue(const Variant& AValue) {
    if (FReadOnly || FReadOnlyAlways) ShowError(0);
    FEmpty = AValue.IsEmptyOrNull();
    if (FDataType == TMyParamType::ptUnknown) FDataType = TypeOfValue(AValue);
    FValue = AValue;
    if (HoldsOutsideValue(FDataType) || !OnAfterSetParam || FChanging) return;
    // A handler that sets the value again gets it stored, but the flag keeps it from being called
    // recursively.
    FChanging = true;
    try {
        OnAfterSetParam(this);
    } catch (...) {
        // Without this reset, one failing handler would silence the event for good. The new value
        // stays stored.
        FChanging = false;
        throw;
    }
    FChanging = false;
}

// FEmpty starts as false, so a parameter never written counts as empty through its FValue.
bool TMyParam::IsEmpty() const {
    switch (FDataType) {
    case TMyParamType::ptPointer: return FEmpty || FPointer == nullptr;
    case TMyParamType::ptPersistent: return FEmpty || FObject == nullptr;
    default: return FEmpty || FValue.IsEmptyOrNull();
    }
}

bool TMyParam::AsBoolean() const {
    DoBeforeGet();
    if (IsEmpty()) return false;
    return FValue.AsBoolean();
}

int TMyParam::AsInteger() const {
    DoBeforeGet();
    if (IsEmpty()) return 0;
    return FValue.AsInteger();
}

std::string TMyParam::AsString() const {
    DoBeforeGet();
    if (IsEmpty()) return {};
    if (FDataType == TMyParamType::ptBoolean) return FValue.AsBoolean() ? STextTrue : STextFalse;
    return FValue.AsString();
}

void TMyParam::ShowError(int ErrorCode) const {
    std::string text = "uParams.TMyParam._ShowError (Error " + IntToStr(2000 + ErrorCode) + ") by operation \"" +
                       FName + "\" : parameter\r\n";
    if (FReadOnlyAlways)
        text += "Parameter always is ReadOnly(FReadOnlyAlways=True).";
    else
        text += "Parameter is ReadOnly (FReadOnly=True), for writing value execute SetReadOnLy(False).";
    throw EAssertionFailed(text);
}

TMyParams::TMyParams() : TCollection(nullptr, TMyParam::StaticClass()) {}

// With duplicate names the one with the lowest index wins.
TMyParam* TMyParams::FindParam(std::string_view Name) const {
    for (int i = 0; i < Count(); ++i) {
        TMyParam* p = Items(i);
        if (AnsiSameText(p->Name(), Name)) return p;
    }
    return nullptr;
}
