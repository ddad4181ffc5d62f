#pragma once
// Named, typed parameter values: TMyParam, kept in the collection TMyParams. The host's parameter
// module hands its configuration out in this form (unit uParamDMInt).

#include "rtl/Variant.h"
#include "vcl/Classes.h"

#include <memory>
#include <string>
#include <string_view>

// Scoped: the data-access layer has a ptUnknown of its own.
enum class TMyParamType {
    ptUnknown,
    ptString,
    ptInteger,
    ptBoolean,
    ptFloat,
    ptDate,
    ptTime,
    ptDateTime,
    ptVariant,
    ptPointer,
    ptPersistent
};
template <>
const TEnumInfo& EnumInfo<TMyParamType>();

class TMyParam : public TCollectionItem {
    VCL_CLASS(TMyParam)
    explicit TMyParam(TCollection* ACollection);
    ~TMyParam() override;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    TMyParamType DataType() const { return FDataType; }
    // Leaving ptPointer drops the pointer held; leaving ptPersistent frees the object held.
    void SetDataType(TMyParamType Value);

    // Fires OnBeforeGetParam (not for ptPointer and ptPersistent), then gives a copy of the value.
    Variant Value() const;
    // Refused with an assertion failure while ReadOnly or ReadOnlyAlways is set. A parameter of type
    // ptUnknown takes its type from the first value that tells one; OnAfterSetParam follows (not for
    // ptPointer and ptPersistent, and never from inside itself).
    void SetValue(const Variant& AValue);
    Variant ValueAsPointer() const { return Value(); }
    void SetValueAsPointer(const Variant& AValue) { SetValue(AValue); }

    bool IsEmpty() const;
    // OnBeforeGetParam first; an empty parameter gives False, 0 or ""; otherwise the value converted
    // as variants convert (EVariantTypeCastError when it does not), and a ptBoolean parameter reads
    // as text "True" or "False".
    bool AsBoolean() const;
    int AsInteger() const;
    std::string AsString() const;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool ReadOnlyAlways() const { return FReadOnlyAlways; }
    void SetReadOnlyAlways(bool Value) { FReadOnlyAlways = Value; }

    std::string DisplayName() const override { return FName.empty() ? TCollectionItem::DisplayName() : FName; }

    TNotifyEvent OnAfterSetParam;
    TNotifyEvent OnBeforeGetParam;

private:
    bool FChanging = false;
    Variant FValue;
    void* FPointer = nullptr;
    std::unique_ptr<TObject> FObject;
    bool FEmpty = false;
    std::string FName;
    TMyParamType FDataType = TMyParamType::ptUnknown;
    bool FReadOnly = false;
    bool FReadOnlyAlways = false;

    void DoBeforeGet() const;
    [[noreturn]] void ShowError(int ErrorCode) const;
};

class TMyParams : public TCollection {
    VCL_CLASS(TMyParams)
    TMyParams();

    TMyParam* Items(int Index) const { return static_cast<TMyParam*>(TCollection::Items(Index)); }
    TMyParam* operator[](int Index) const { return Items(Index); }
    TMyParam* Add() { return static_cast<TMyParam*>(TCollection::Add()); }
    // The first parameter of that name (Latin and Cyrillic letters without case), or nullptr.
    TMyParam* FindParam(std::string_view Name) const;
};
