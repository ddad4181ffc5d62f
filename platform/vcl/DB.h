#pragma once
// Data sets: fields, field and index definitions, the in-memory record store with navigation,
// editing, bookmarks, Locate/Lookup, text and predicate filters, calculated fields and the
// master/detail link; data sources and data links; query parameters.
//
// Field texts use the module's TFormatSettings (FormatSettings()): decimal ",", short date
// "dd.MM.yyyy". String sizes count code points.

#include "vcl/Classes.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// --- enumerations ---------------------------------------------------------------------------------

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening
};

enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    dePropertyChange,
    deFieldListChange,
    deFocusControl,
    deParentScroll,
    deConnectChange,
    deReconcileError,
    deDisabledStateChange
};

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using TIndexOptions = TSet<TIndexOption>;

// Texts of Boolean fields.
inline constexpr const char* STextTrue = "True";
inline constexpr const char* STextFalse = "False";

// Raised for data-set errors: a missing field or parameter, a required field, a malformed filter,
// a read-only data set, a wrong state. The message starts with the data set's name when it has one.
RTL_DECLARE_EXCEPTION(EDatabaseError, Exception)

class TDataSet;
class TDataSource;
class TField;
class TFieldDefs;
class TIndexDefs;

// Raises EDatabaseError with the message, prefixed by "Name: " of the component when it has a name.
[[noreturn]] void DatabaseError(const std::string& Message, const TComponent* Component = nullptr);

// --- bookmarks ------------------------------------------------------------------------------------

// A record's identity in one data set, with the record number it had when taken. It stays valid
// while the record exists, passes the filter and the data set has not been closed, refreshed or
// re-created. A default-constructed bookmark is nil.
struct TBookmark {
    const TDataSet* DataSet = nullptr;
    uint64_t Generation = 0;
    uint32_t RecordId = 0;
    int RecNo = 0;  // 1-based record number at the time the bookmark was taken
    explicit operator bool() const { return DataSet != nullptr; }
    friend bool operator==(const TBookmark& a, const TBookmark& b) {
        return a.DataSet == b.DataSet && a.Generation == b.Generation && a.RecordId == b.RecordId;
    }
};

// --- fields ---------------------------------------------------------------------------------------

using TFieldNotifyEvent = std::function<void(TField* Sender)>;

// A column of a data set, reading and writing the value of the active record.
//   Null reads as 0 / "" / the zero date-time. Text assigned to number and date fields is converted
//   with the module settings ("" gives null; a bad text raises EConvertError); text assigned to a
//   string field is cut to Size code points ("" stays "", not null). A float assigned to an integer
//   field is rounded half to even. Values may be set in edit and insert state; calculated fields
//   also during OnCalcFields.
class TField : public TComponent {
    VCL_CLASS(TField)
    explicit TField(TComponent* AOwner);
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    // Adds the field to a closed data set, or removes it (nullptr) from any data set; removing a field
    // from an open data set keeps the records and the other fields.
    void SetDataSet(TDataSet* ADataSet);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(const std::string& Value);
    TFieldType DataType() const { return FDataType; }
    int Size() const { return FSize; }
    void SetSize(int Value);
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind Value);
    bool Calculated() const { return FFieldKind == fkCalculated; }
    void SetCalculated(bool Value);
    bool Lookup() const { return FFieldKind == fkLookup; }
    // The display label, the field name when none was set.
    std::string DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const std::string& Value) { FDisplayLabel = Value; }
    std::string DisplayName() const { return DisplayLabel(); }
    int DisplayWidth() const;
    void SetDisplayWidth(int Value) { FDisplayWidth = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // Position in the data set's Fields, -1 without data set.
    int Index() const;
    void SetIndex(int Value);
    int FieldNo() const { return Index() + 1; }
    bool CanModify() const;
    bool IsBlob() const;
    // True for string, memo and other text kinds.
    bool IsText() const;

    // --- value of the active record ---
    bool IsNull() const;
    void Clear();
    std::string AsString() const;
    void SetAsString(const std::string& Value);
    int AsInteger() const;
    void SetAsInteger(int Value);
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t Value);
    double AsFloat() const;
    void SetAsFloat(double Value);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency Value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime Value);
    bool AsBoolean() const;
    void SetAsBoolean(bool Value);
    // Null for a null value, otherwise typed; assigning Null or Empty clears the field.
    Variant Value() const;
    void SetValue(const Variant& Value);
    Variant AsVariant() const { return Value(); }
    void SetAsVariant(const Variant& Value) { SetValue(Value); }
    std::string Text() const { return AsString(); }
    void SetText(const std::string& Value) { SetAsString(Value); }
    // The text for display: DisplayFormat applied where the field has one.
    std::string DisplayText() const { return GetDisplayText(); }

    TFieldNotifyEvent OnChange;

protected:
    void SetDataType(TFieldType Value) { FDataType = Value; }
    virtual std::string GetDisplayText() const;

private:
    friend class TDataSet;
    friend class TFields;
    friend class TRecordLoader;
    friend struct TDataSetFieldAccess;
    TDataSet* FDataSet = nullptr;
    std::string FFieldName;
    TFieldType FDataType = ftUnknown;
    int FSize = 0;
    TFieldKind FFieldKind = fkData;
    std::string FDisplayLabel;
    int FDisplayWidth = 0;
    bool FVisible = true;
    bool FRequired = false;
    bool FReadOnly = false;
    int FSlot = -1;  // column of the record store, -1 when unbound

    Variant ReadValue() const;  // typed value or Null
    void CheckWrite() const;
};

class TStringField : public TField {
    VCL_CLASS(TStringField)
    explicit TStringField(TComponent* AOwner);
    bool FixedChar() const { return DataType() == ftFixedChar; }
    void SetFixedChar(bool Value) { SetDataType(Value ? ftFixedChar : ftString); }
};

class TWideStringField : public TStringField {
    VCL_CLASS(TWideStringField)
    explicit TWideStringField(TComponent* AOwner);
};

class TNumericField : public TField {
    VCL_CLASS(TNumericField)
    explicit TNumericField(TComponent* AOwner);
    // A FormatFloat mask ("+#,###.00;-#,###.00;0.00") for DisplayText.
    const std::string& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }

protected:
    std::string GetDisplayText() const override;

private:
    std::string FDisplayFormat;
};

class TIntegerField : public TNumericField {
    VCL_CLASS(TIntegerField)
    explicit TIntegerField(TComponent* AOwner);
};

class TSmallintField : public TIntegerField {
    VCL_CLASS(TSmallintField)
    explicit TSmallintField(TComponent* AOwner);
};

class TWordField : public TIntegerField {
    VCL_CLASS(TWordField)
    explicit TWordField(TComponent* AOwner);
};

class TAutoIncField : public TIntegerField {
    VCL_CLASS(TAutoIncField)
    explicit TAutoIncField(TComponent* AOwner);
};

class TLargeintField : public TNumericField {
    VCL_CLASS(TLargeintField)
    explicit TLargeintField(TComponent* AOwner);
};

class TFloatField : public TNumericField {
    VCL_CLASS(TFloatField)
    explicit TFloatField(TComponent* AOwner);
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool Value) { FCurrency = Value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value) { FPrecision = Value; }

protected:
    std::string GetDisplayText() const override;

private:
    bool FCurrency = false;
    int FPrecision = 15;
};

// Fixed point with four decimals and exact arithmetic; displayed without a currency sign.
class TCurrencyField : public TFloatField {
    VCL_CLASS(TCurrencyField)
    explicit TCurrencyField(TComponent* AOwner);
};

class TBCDField : public TNumericField {
    VCL_CLASS(TBCDField)
    explicit TBCDField(TComponent* AOwner);
};

class TFMTBCDField : public TNumericField {
    VCL_CLASS(TFMTBCDField)
    explicit TFMTBCDField(TComponent* AOwner);
};

class TBooleanField : public TField {
    VCL_CLASS(TBooleanField)
    explicit TBooleanField(TComponent* AOwner);
};

class TDateTimeField : public TField {
    VCL_CLASS(TDateTimeField)
    explicit TDateTimeField(TComponent* AOwner);
    // A FormatDateTime pattern ("DD.MM.YY HH:MM:SS") for DisplayText.
    const std::string& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }

protected:
    std::string GetDisplayText() const override;

private:
    std::string FDisplayFormat;
};

class TDateField : public TDateTimeField {
    VCL_CLASS(TDateField)
    explicit TDateField(TComponent* AOwner);
};

class TTimeField : public TDateTimeField {
    VCL_CLASS(TTimeField)
    explicit TTimeField(TComponent* AOwner);
};

class TSQLTimeStampField : public TDateTimeField {
    VCL_CLASS(TSQLTimeStampField)
    explicit TSQLTimeStampField(TComponent* AOwner);
};

class TBlobField : public TField {
    VCL_CLASS(TBlobField)
    explicit TBlobField(TComponent* AOwner);
    // Blob kinds that share this class (ftGraphic, ftOraBlob, ftOraClob ...).
    void SetBlobType(TFieldType Value) { SetDataType(Value); }
};

class TMemoField : public TBlobField {
    VCL_CLASS(TMemoField)
    explicit TMemoField(TComponent* AOwner);
};

class TVariantField : public TField {
    VCL_CLASS(TVariantField)
    explicit TVariantField(TComponent* AOwner);
};

// A maintained aggregate: with AggregatesActive on its client data set and Active, its value for
// the current record is SUM(F) over the records that share the values of the first GroupingLevel
// fields of the index IndexName (whatever index is active). Only "SUM(F)" is supported.
class TAggregateField : public TField {
    VCL_CLASS(TAggregateField)
    explicit TAggregateField(TComponent* AOwner);
    const std::string& Expression() const { return FExpression; }
    void SetExpression(const std::string& Value);
    const std::string& IndexName() const { return FIndexName; }
    void SetIndexName(const std::string& Value);
    int GroupingLevel() const { return FGroupingLevel; }
    void SetGroupingLevel(int Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);

private:
    std::string FExpression;
    std::string FIndexName;
    int FGroupingLevel = 0;
    bool FActive = false;
};

// The field class that holds values of a type (TStringField for ftString ...), nullptr for none.
TClass DefaultFieldClass(TFieldType DataType);
// A new field of the type's default class with that name and size, owned by AOwner.
TField* CreateFieldOfType(TComponent* AOwner, TFieldType DataType, const std::string& FieldName, int Size = 0);

// The fields of a data set in their order; names compare without case through a hash.
class TFields {
public:
    explicit TFields(TDataSet* ADataSet);
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;
    ~TFields();

    TDataSet* DataSet() const { return FDataSet; }
    int Count() const { return static_cast<int>(FList.size()); }
    TField* Fields(int Index) const;  // EDatabaseError "Field index out of range"
    TField* operator[](int Index) const { return Fields(Index); }
    TField* FindField(std::string_view FieldName) const {
        if (TField* f = RecentField(FieldName)) return f;
        return FindFieldSlow(FieldName);
    }
    // EDatabaseError "Field 'X' not found".
    TField* FieldByName(std::string_view FieldName) const {
        if (TField* f = RecentField(FieldName)) [[likely]]
            return f;
        return FieldByNameSlow(FieldName);
    }
    TField* FieldByNumber(int FieldNo) const;
    int IndexOf(const TField* Field) const;
    void Add(TField* Field);
    void Remove(TField* Field);
    // Removes every field; fields the data set owns (created from FieldDefs) are freed, fields owned
    // elsewhere are only detached.
    void Clear();

    std::vector<TField*>::const_iterator begin() const { return FList.begin(); }
    std::vector<TField*>::const_iterator end() const { return FList.end(); }

private:
    friend class TField;
    friend class TDataSet;
    TDataSet* FDataSet;
    std::vector<TField*> FList;
    int FRequiredCount = 0;  // fields of the list that are Required
    // A name as it was asked for, in two words that hold all of a name of up to 16 bytes: reports
    // look fields up by the same few literal names once per record, and comparing those words
    // (known when the program is built, for a literal) is far cheaper than folding case.
    struct TNameKey {
        uint64_t A = 0, B = 0;
        size_t Size = 0;
        [[gnu::always_inline]] explicit TNameKey(std::string_view s) : Size(s.size()) {
            const char* p = s.data();
            size_t n = s.size();
            if (n >= 8) {
                std::memcpy(&A, p, 8);
                std::memcpy(&B, p + n - 8, 8);
            } else if (n >= 4) {
                uint32_t x, y;
                std::memcpy(&x, p, 4);
                std::memcpy(&y, p + n - 4, 4);
                A = x;
                B = y;
            } else {
                for (size_t i = 0; i < n; ++i) A |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
            }
        }
        size_t Slot() const { return static_cast<size_t>(((A ^ (B << 23 | B >> 41) ^ Size) * 0x9E3779B97F4A7C15ull) >> 57); }
    };
    static constexpr size_t kRecentNames = 128;  // a power of two: Slot gives 7 bits
    // A name asked for lately and its field; an empty entry has no field.
    struct TRecentName {
        uint64_t A = 0, B = 0;
        size_t Size = 0;
        std::string Long;  // the whole name when it is longer than 16 bytes
        TField* Field = nullptr;
    };
    struct HashIndex;
    mutable std::unique_ptr<HashIndex> FHash;  // built on first lookup, dropped on change
    mutable const TRecentName* FRecent = nullptr;  // FHash's names asked for lately
    // The field of a short name asked for lately in the same spelling, or nullptr.
    [[gnu::always_inline]] TField* RecentField(std::string_view s) const {
        if (FRecent == nullptr || s.size() > 16) return nullptr;
        const TNameKey k(s);
        const TRecentName& r = FRecent[k.Slot()];
        return r.A == k.A && r.B == k.B && r.Size == k.Size ? r.Field : nullptr;
    }
    TField* FindFieldSlow(std::string_view FieldName) const;
    TField* FieldByNameSlow(std::string_view FieldName) const;
    [[noreturn, gnu::cold, gnu::noinline]] void NotFound(std::string_view FieldName) const;
    void Changed();
};

// --- definitions ------------------------------------------------------------------------------------

class TFieldDef : public TCollectionItem {
    VCL_CLASS(TFieldDef)
    explicit TFieldDef(TCollection* ACollection);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value);
    int Size() const { return FSize; }
    void SetSize(int Value);
    bool Required() const { return FRequired; }
    void SetRequired(bool Value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    bool InternalCalcField() const { return FInternalCalcField; }
    void SetInternalCalcField(bool Value);
    int FieldNo() const { return Index() + 1; }
    std::string DisplayName() const override { return FName; }
    TClass FieldClass() const { return DefaultFieldClass(FDataType); }
    // A field of the default class for this definition, owned by AOwner and added to the data set.
    TField* CreateField(TComponent* AOwner);

private:
    std::string FName;
    TFieldType FDataType = ftUnknown;
    int FSize = 0;
    bool FRequired = false;
    int FPrecision = 0;
    bool FInternalCalcField = false;
};

class TFieldDefs : public TCollection {
    VCL_CLASS(TFieldDefs)
    explicit TFieldDefs(TDataSet* ADataSet);

    TDataSet* DataSet() const { return FDataSet; }
    TFieldDef* Items(int Index) const { return static_cast<TFieldDef*>(TCollection::Items(Index)); }
    TFieldDef* operator[](int Index) const { return Items(Index); }
    TFieldDef* AddFieldDef() { return static_cast<TFieldDef*>(TCollection::Add()); }
    // A definition with typed arguments; a duplicate name raises EDatabaseError
    // "Duplicate field name 'X'". A string of size 0 gets the default size 20.
    TFieldDef* Add(const std::string& Name, TFieldType DataType, int Size = 0, bool Required = false);
    int IndexOf(std::string_view Name) const;  // -1 when absent
    TFieldDef* Find(std::string_view Name) const;  // EDatabaseError "Field 'X' not found"
    void Update() {}

private:
    TDataSet* FDataSet;
};

class TIndexDef : public TCollectionItem {
    VCL_CLASS(TIndexDef)
    explicit TIndexDef(TCollection* ACollection);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    // ";"-separated field names; blanks after ";" and a trailing ";" are allowed.
    const std::string& Fields() const { return FFields; }
    void SetFields(const std::string& Value);
    TIndexOptions Options() const { return FOptions; }
    void SetOptions(TIndexOptions Value);
    int GroupingLevel() const { return FGroupingLevel; }
    void SetGroupingLevel(int Value);
    const std::string& DescFields() const { return FDescFields; }
    void SetDescFields(const std::string& Value);
    const std::string& CaseInsFields() const { return FCaseInsFields; }
    void SetCaseInsFields(const std::string& Value);
    std::string DisplayName() const override { return FName; }

private:
    std::string FName;
    std::string FFields;
    TIndexOptions FOptions;
    int FGroupingLevel = 0;
    std::string FDescFields;
    std::string FCaseInsFields;
};

class TIndexDefs : public TCollection {
    VCL_CLASS(TIndexDefs)
    explicit TIndexDefs(TDataSet* ADataSet);

    TDataSet* DataSet() const { return FDataSet; }
    TIndexDef* Items(int Index) const { return static_cast<TIndexDef*>(TCollection::Items(Index)); }
    TIndexDef* operator[](int Index) const { return Items(Index); }
    TIndexDef* AddIndexDef() { return static_cast<TIndexDef*>(TCollection::Add()); }
    // No options mean ascending. A duplicate name raises EDatabaseError.
    TIndexDef* Add(const std::string& Name, const std::string& Fields, TIndexOptions Options = {});
    int IndexOf(std::string_view Name) const;  // names compare without case; -1 when absent
    TIndexDef* Find(std::string_view Name) const;  // EDatabaseError "Index 'X' not found"
    TIndexDef* FindIndexForFields(std::string_view Fields) const;  // nullptr when none

protected:
    void Update(TCollectionItem* Item) override;

private:
    TDataSet* FDataSet;
};

// Splits a ";"-separated field list: blanks around names are trimmed, empty entries dropped.
std::vector<std::string> SplitFieldNames(std::string_view FieldNames);

// --- data sets ----------------------------------------------------------------------------------

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TFilterRecordEvent = std::function<void(TDataSet* DataSet, bool& Accept)>;

// One value of an AppendRecord list as the call wrote it: numbers and Booleans by value, texts and
// variants by reference to the caller's objects, which live until the call returns, so that a
// record is filled without building a variant per value. Each one stands for the variant its
// value makes (an int a varInteger, a text a varString ...); only for argument lists.
class TRecordValue {
public:
    TRecordValue(int v) : FType(varInteger), FInt(v) {}
    TRecordValue(int64_t v) : FType(varInt64), FInt(v) {}
    TRecordValue(long long v) : FType(varInt64), FInt(static_cast<int64_t>(v)) {}
    TRecordValue(unsigned v) : FType(varLongWord), FInt(v) {}
    TRecordValue(double v) : FType(varDouble), FDbl(v) {}
    TRecordValue(float v) : FType(varSingle), FDbl(v) {}
    TRecordValue(bool v) : FType(varBoolean), FInt(v ? -1 : 0) {}
    TRecordValue(Currency v) : FType(varCurrency), FInt(v.Scaled) {}
    TRecordValue(const char* s) : FType(varString), FText(s != nullptr ? std::string_view(s) : std::string_view()) {}
    TRecordValue(const std::string& s) : FType(varString), FText(s) {}
    TRecordValue(std::string_view s) : FType(varString), FText(s) {}
    TRecordValue(const Variant& v) : FType(varVariant), FVar(&v) {}

    // varVariant for a variant, else the type of the variant the value stands for.
    TVarType Type() const { return FType; }
    int64_t Int() const { return FInt; }  // integer types, Booleans (-1/0), currency (scaled)
    double Dbl() const { return FDbl; }   // varDouble, varSingle
    std::string_view Text() const { return FText; }
    const Variant& Var() const { return *FVar; }
    Variant ToVariant() const;

private:
    TVarType FType;
    union {
        int64_t FInt;
        double FDbl;
        std::string_view FText;
        const Variant* FVar;
    };
};

class TDataLink;
struct TDataSetStore;
struct TRowList;

// An in-memory data set: records in a compact typed store, an ordered view (insertion order or
// the active sort), a filtered view, a cursor on the current record.
class TDataSet : public TComponent {
    VCL_CLASS(TDataSet)
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    // --- life ---
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }
    // Re-reads the data (descendants) and lands on the first record; Filter and Filtered are kept,
    // bookmarks become invalid.
    void Refresh();
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    virtual bool CanModify() const { return !FReadOnly; }
    bool Modified() const { return FModified; }

    // --- fields ---
    TFields& Fields() { return FFields; }
    const TFields& Fields() const { return FFields; }
    int FieldCount() const { return FFields.Count(); }
    TField* FindField(std::string_view FieldName) const { return FFields.FindField(FieldName); }
    TField* FieldByName(std::string_view FieldName) const { return FFields.FieldByName(FieldName); }
    TFieldDefs* FieldDefs() { return FFieldDefs.get(); }
    const TFieldDefs* FieldDefs() const { return FFieldDefs.get(); }
    // True when the fields were made from FieldDefs by the data set (no persistent fields).
    bool DefaultFields() const { return FDefaultFields; }

    // --- navigation (over the records that pass the filter) ---
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int Distance);
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool IsEmpty() const;
    // 1-based number of the current record among the visible ones; -1 when there is none or while
    // inserting. Setting a number outside 1..RecordCount does nothing.
    int RecNo() const;
    void SetRecNo(int Value);
    // The number of visible records (the filter applies).
    int RecordCount() const;

    // --- editing ---
    void Append();
    void Insert();
    // Edit on an empty data set starts an insert. A read-only data set raises EDatabaseError.
    void Edit();
    // Checks required fields ("Field 'X' must have a value"); the posted record stays current.
    void Post();
    void Cancel();
    // The next record becomes current, or the prior one when the last was deleted. A BeforeDelete
    // handler raising EAbort cancels the delete.
    void Delete();
    // Appends a record with the values in field order (Null or Empty gives null) and posts it; on
    // any error the insert is cancelled.
    void AppendRecord(const std::vector<Variant>& Values);
    void AppendRecord(std::initializer_list<TRecordValue> Values) { AppendValues(Values.begin(), Values.size()); }
    // Posts a modified record and cancels an unmodified one.
    void CheckBrowseMode();
    void UpdateRecord();

    // --- bookmarks ---
    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark& Value) { GotoBookmark(Value); }
    bool BookmarkValid(const TBookmark& Bookmark) const;
    // EDatabaseError "Record not found" for a bookmark that is not valid.
    void GotoBookmark(const TBookmark& Bookmark);
    void FreeBookmark(TBookmark& Bookmark) { Bookmark = TBookmark(); }
    // -1, 0, 1 by record order; nil bookmarks sort first.
    int CompareBookmarks(const TBookmark& A, const TBookmark& B) const;

    // --- controls ---
    // Nesting counter. Only data sources and data links are silenced; AfterScroll, OnCalcFields
    // and OnChange still fire.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // --- searching ---
    // KeyFields: ";"-separated; KeyValues: one value or a variant array. Without options the match is
    // exact and case-sensitive, values compared by value (a number against a text field compares the
    // number's text; Null matches only Null). loPartialKey: the stored text begins with the sought
    // text. On success the record becomes current; on a miss the position is unchanged.
    bool Locate(const std::string& KeyFields, const Variant& KeyValues, TLocateOptions Options = {});
    // The value (several result fields: a variant array) of the first exact match, without moving;
    // Null on a miss.
    Variant Lookup(const std::string& KeyFields, const Variant& KeyValues, const std::string& ResultFields);

    // --- filters ---
    // The text is kept verbatim. Grammar: expr := term {OR term}; term := factor {AND factor};
    // factor := [NOT] ( "(" expr ")" | operand op operand ), op one of = <> < <= > >=; an operand is
    // a field name, a number or a quoted text ('' for a quote). Keywords in any case. A comparison
    // with a null field is false. A text field against a number compares numerically when its text
    // is a number, else false. A malformed text raises EDatabaseError when filtering is switched on
    // or the text changes while it is on; the previous filter then stays.
    const std::string& Filter() const { return FFilterText; }
    void SetFilter(const std::string& Value);
    bool Filtered() const { return FFiltered; }
    // Both the text filter and OnFilterRecord apply while Filtered is on. Switching it off and on
    // again re-evaluates OnFilterRecord after its criteria changed.
    void SetFiltered(bool Value);

    // --- master/detail ---
    // While MasterSource has an active data set and MasterFields is set, only the records whose
    // detail fields (DetailFields, or the active sort fields) equal the master's current values are
    // visible; the detail follows every move of the master.
    TDataSource* MasterSource() const { return FMasterSource; }
    void SetMasterSource(TDataSource* Value);
    const std::string& MasterFields() const { return FMasterFields; }
    void SetMasterFields(const std::string& Value);
    const std::string& DetailFields() const { return FDetailFields; }
    void SetDetailFields(const std::string& Value);
    // The data sets whose MasterSource shows this one.
    void GetDetailDataSets(std::vector<TDataSet*>& List) const;
    virtual TDataSource* DataSource() const { return FMasterSource; }

    // --- aggregates (maintained by client data sets) ---
    virtual Variant GetAggregateValue(const TAggregateField* Field) const;

    // --- events ---
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnNewRecord;
    // Runs in calc-fields state whenever a record becomes current or is read by a filter or Locate;
    // calculated fields may be assigned there. Without a handler, values written to calculated
    // fields are kept.
    TDataSetNotifyEvent OnCalcFields;
    TFilterRecordEvent OnFilterRecord;
    // After every change that can change RecordCount: open, close, post of an insert, delete,
    // refresh, filter change, master move, emptying.
    TDataSetNotifyEvent OnRecordCountChange;

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

protected:
    // --- extension points for descendants that fill the store (database queries) ---
    // Called by Open: builds fields (default fields from FieldDefs when there are no persistent
    // ones) and lays out the store. Descendants read their data here through TRecordLoader.
    virtual void InternalOpen();
    virtual void InternalClose();
    // Called by Refresh with the data set in browse state; the default keeps the records.
    virtual void InternalRefresh();
    // Makes default fields (owned by the data set) from FieldDefs when there are no fields.
    void CreateFields();
    // Frees the default fields.
    void DestroyFields();
    // Lays out the record store for the current fields; drops every record.
    void BindFields();
    // Removes every record; keeps the fields and the layout.
    void ClearRecords();
    void SetState(TDataSetState Value);
    void CheckActive() const {
        if (FState == dsInactive) RaiseInactive();
    }
    void CheckInactive() const;
    // Tells the data sources; nothing to do without any (inline: it runs several times per record
    // appended or visited).
    void DataEvent(TDataEvent Event, intptr_t Info = 0) {
        if (!FDataSources.empty()) SendDataEvent(Event, Info);
    }
    void DoRecordCountChange() { DoEvent(OnRecordCountChange); }
    // Sort of the records (client data set indexes): fields by ";"-separated names; a missing field
    // raises EDatabaseError. An empty list restores insertion order.
    void SetSortFields(const std::string& FieldNames, bool CaseInsensitive = false, bool Descending = false);
    const std::vector<TField*>& SortFields() const;
    // Positions on the first visible record whose leading sort fields equal the values.
    bool FindSortKey(const std::vector<Variant>& Values);
    // The detail fields of the master link (DetailFields, or the sort fields).
    virtual std::vector<TField*> DetailLinkFields() const;
    // The record store, for descendants of this layer.
    TDataSetStore& Store() const { return *FStore; }

private:
    friend class TField;
    friend class TFields;
    friend class TRecordLoader;
    friend class TDataSource;
    friend struct TDataSetCellAccess;
    friend class TMasterDataLink;
    std::unique_ptr<TDataSetStore> FStore;
    TFields FFields;
    std::unique_ptr<TFieldDefs> FFieldDefs;
    TDataSetState FState = dsInactive;
    bool FBof = true;
    bool FEof = true;
    bool FModified = false;
    bool FReadOnly = false;
    bool FDefaultFields = false;
    bool FFiltered = false;
    std::string FFilterText;
    int FDisableCount = 0;
    bool FEnableEventPending = false;
    TDataSource* FMasterSource = nullptr;
    std::string FMasterFields;
    std::string FDetailFields;
    std::vector<TDataSource*> FDataSources;
    std::unique_ptr<TDataLink> FMasterLink;
    bool FInCalc = false;

    // cursor helpers (DataSet.cpp)
    const uint64_t* ActiveRow() const;
    uint64_t* WritableRow();
    TRowList& View() const;
    size_t CurrentPosition() const;
    void PositionFirst();
    void DoBeforeScroll() { DoEvent(BeforeScroll); }
    void DoAfterScroll() { DoEvent(AfterScroll); }
    void CalculateCurrent() {
        if (OnCalcFields) CalculateCurrentRecord();
    }
    void CalculateCurrentRecord();
    [[noreturn]] void RaiseInactive() const;
    void SendDataEvent(TDataEvent Event, intptr_t Info);
    void CalculateRow(uint32_t RecordId);
    bool HasCalcFields() const;
    bool RowPasses(uint32_t RecordId);
    void ApplyFilterText(const std::string& Text, bool On);
    void UpdateViewMode();
    void MasterChanged();
    void UpdateLinkValues();
    void FieldChanged(TField* Field);
    void FieldsChanged();
    void FieldRemoved(TField* Field);
    void DoEvent(const TDataSetNotifyEvent& Event) {
        if (Event) Event(this);
    }
    void BeginInsertAppend(bool Append);
    void StartInsert(uint32_t InsertBefore);
    void AppendValues(const TRecordValue* Values, size_t Count);
    bool QuietAppend() const;
    void CheckRequired(const uint64_t* Row) const;  // "Field 'X' must have a value"
    void QuietlyAppended(uint32_t RecordId);
    void InternalPost();
    void SettleCurrent(uint32_t RecordId);
    bool FindByFields(const std::vector<TField*>& Keys, const std::vector<Variant>& Values, TLocateOptions Options,
                      uint32_t& Found);
    bool FindRecord(const std::string& KeyFields, const Variant& KeyValues, TLocateOptions Options, uint32_t& Found);
    void GotoRecord(uint32_t RecordId);
    void AddDataSource(TDataSource* Source);
    void RemoveDataSource(TDataSource* Source);
    uint32_t FInsertBefore = 0xFFFFFFFFu;
};

// Appends records to an open (or opening) data set without events, checks or per-row name lookups:
// the fast path for reading a database result whole. Values are converted to each field's type
// (strings cut to size; texts for date fields may be ISO "yyyy-mm-dd hh:nn:ss[.zzz]" or in the
// module's format); a value that does not convert raises EConvertError and the row in progress is
// dropped. Field indexes are positions in Fields. The records join the data set at Finish (or in the
// destructor), which puts it on its first record; the data set is not edited while a loader runs.
class TRecordLoader {
public:
    explicit TRecordLoader(TDataSet& ADataSet);
    ~TRecordLoader();
    TRecordLoader(const TRecordLoader&) = delete;
    TRecordLoader& operator=(const TRecordLoader&) = delete;

    void Reserve(size_t Rows);
    void BeginRow();
    void SetNull(int FieldIndex) {
        if (const TLoadColumn* c = Fast(FieldIndex); c != nullptr && c->Slot >= 0) {
            FRow[c->Slot >> 6] |= uint64_t{1} << (c->Slot & 63);
            return;
        }
        Slow(FieldIndex);
    }
    void SetInteger(int FieldIndex, int64_t Value) {
        if (const TLoadColumn* c = Fast(FieldIndex)) {
            if (c->Kind == kInt && Value >= c->Low && Value <= c->High) return Put(c->Slot, static_cast<uint64_t>(Value));
            if (c->Kind == kFloat) return PutDouble(c->Slot, static_cast<double>(Value));
        }
        SetIntegerSlow(FieldIndex, Value);
    }
    void SetFloat(int FieldIndex, double Value) {
        if (const TLoadColumn* c = Fast(FieldIndex); c != nullptr && c->Kind == kFloat) return PutDouble(c->Slot, Value);
        SetFloatSlow(FieldIndex, Value);
    }
    void SetCurrency(int FieldIndex, Currency Value);
    void SetDateTime(int FieldIndex, TDateTime Value) {
        if (const TLoadColumn* c = Fast(FieldIndex); c != nullptr && c->Kind == kFloat) return PutDouble(c->Slot, Value);
        SetDateTimeSlow(FieldIndex, Value);
    }
    void SetBoolean(int FieldIndex, bool Value);
    void SetString(int FieldIndex, std::string_view Value);
    void SetValue(int FieldIndex, const Variant& Value);
    // The current value of a field of another data set, as SetValue(FieldIndex, Source.Value())
    // would set it, but read typed from that data set's store: numbers, dates and texts go across
    // without a Variant or a copied string.
    void SetFrom(int FieldIndex, const TField& Source);
    void EndRow();
    // BeginRow, one value per field in field order, EndRow.
    void AppendRow(const std::vector<Variant>& Values);
    void Finish();
    size_t RowCount() const { return FRows; }
    TDataSet& DataSet() const { return FDataSet; }
    // Takes back the row in progress and the rows ended since RowCount() was Rows, as far as they
    // have not joined the data set yet (by Finish).
    void Rewind(size_t Rows);

    // How a field keeps what the typed setters give it, for a reader that puts values straight into
    // another data set as they would land here and then go across by SetFrom.
    enum : uint8_t { kOther, kInt, kFloat, kString };
    struct TColumnShape {
        uint8_t Store = kOther;        // kOther: kept another way (or not at all)
        bool Date = false;             // a date-time field: its number goes across as a date
        int Size = 0;                  // texts cut to this many code points when > 0
        int64_t Low = INT64_MIN, High = INT64_MAX;  // integers kept as they are
    };
    TColumnShape Shape(int FieldIndex) const;
    // The value of field FieldIndex in the row in progress copied on into Target as
    // Target.SetFrom(TargetIndex, field) would copy it from a current record.
    void CopyTo(int FieldIndex, TRecordLoader& Target, int TargetIndex) const;

private:
    struct TLoadColumn {
        TField* Field = nullptr;
        int Slot = -1;
        uint8_t Kind = kOther;
        bool Sized = false;
        int Size = 0;
        int64_t Low = INT64_MIN, High = INT64_MAX;
    };
    TDataSet& FDataSet;
    std::vector<TLoadColumn> FColumns;
    uint64_t* FRow = nullptr;  // the row being loaded (rows never move)
    int FNullWords = 0;
    uint32_t FFirstId = 0;  // the first record of this load
    bool FInRow = false;
    bool FFinished = false;
    size_t FRows = 0;

    const TLoadColumn* Fast(int FieldIndex) const {
        return FRow != nullptr && static_cast<size_t>(FieldIndex) < FColumns.size() ? &FColumns[static_cast<size_t>(FieldIndex)] : nullptr;
    }
    [[gnu::always_inline]] void Put(int Slot, uint64_t Word) {
        FRow[FNullWords + Slot] = Word;
        FRow[Slot >> 6] &= ~(uint64_t{1} << (Slot & 63));
    }
    [[gnu::always_inline]] void PutDouble(int Slot, double Value) {
        uint64_t w;
        std::memcpy(&w, &Value, sizeof w);
        Put(Slot, w);
    }
    uint64_t* Row();
    const TLoadColumn& Column(int FieldIndex) const;
    void Slow(int FieldIndex);
    void SetIntegerSlow(int FieldIndex, int64_t Value);
    void SetFloatSlow(int FieldIndex, double Value);
    void SetDateTimeSlow(int FieldIndex, TDateTime Value);
    [[gnu::noinline]] void SetStringSlow(int FieldIndex, std::string_view Value);
    [[gnu::noinline]] void SetFromSlow(int FieldIndex, const TField& Source);
    void SetFromCell(int FieldIndex, const TDataSetStore& Store, const uint64_t* SourceRow, const TField& Source);
};

// --- data sources and links ---------------------------------------------------------------------------

// Connects controls (data links) to a data set.
class TDataSource : public TComponent {
    VCL_CLASS(TDataSource)
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool Value) { FAutoEdit = Value; }
    TDataSetState State() const;
    // Puts the data set in edit mode when AutoEdit is on and it is browsing.
    void Edit();
    bool IsLinkedTo(const TDataSet* ADataSet) const;

    std::function<void(TObject* Sender, TField* Field)> OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;
    TDataSet* FDataSet = nullptr;
    bool FEnabled = true;
    bool FAutoEdit = true;
    TDataSetState FLastState = dsInactive;
    std::vector<TDataLink*> FDataLinks;
    void DataEvent(TDataEvent Event, intptr_t Info, bool MastersOnly);
};

// Base of the objects a control uses to follow a data source.
class TDataLink : public TPersistent {
public:
    TDataLink() = default;
    ~TDataLink() override;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    TDataSet* DataSet() const;
    bool Active() const;
    bool Editing() const;

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled(int /*Distance*/) { DataSetChanged(); }
    virtual void RecordChanged(TField* /*Field*/) {}
    virtual void EditingChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}

private:
    friend class TDataSource;
    TDataSource* FDataSource = nullptr;
    bool FActive = false;
    bool FEditing = false;
    void DataEvent(TDataEvent Event, intptr_t Info);
    void UpdateState();
};

// --- parameters -----------------------------------------------------------------------------------

// A query or routine parameter: name, data type, direction, size and value. Reading a null value
// As* gives 0, "" or the zero date; a text read as a number is converted with the module settings
// (EConvertError when it is none). Assigning through As* sets DataType only while it is ftUnknown.
class TParam : public TCollectionItem {
    VCL_CLASS(TParam)
    explicit TParam(TCollection* ACollection);
    TParam(TCollection* ACollection, TParamType AParamType);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value) { FDataType = Value; }
    TParamType ParamType() const { return FParamType; }
    void SetParamType(TParamType Value) { FParamType = Value; }
    int Size() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    std::string DisplayName() const override { return FName; }

    bool IsNull() const { return FValue.IsEmptyOrNull(); }
    void Clear() { FValue = Variant::Null(); }
    // True once a value was assigned.
    bool Bound() const { return FBound; }
    void SetBound(bool Value) { FBound = Value; }
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& Value);
    int AsInteger() const;
    void SetAsInteger(int Value);
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t Value);
    double AsFloat() const;
    void SetAsFloat(double Value);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency Value);
    std::string AsString() const;
    void SetAsString(const std::string& Value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime Value);
    bool AsBoolean() const;
    void SetAsBoolean(bool Value);
    // Copies name, type, direction, size and value.
    void Assign(const TPersistent& Source) override;
    // Copies the value and the bound state only.
    void AssignValue(const TParam& Source);

private:
    std::string FName;
    TFieldType FDataType = ftUnknown;
    TParamType FParamType = ptUnknown;
    int FSize = 0;
    Variant FValue = Variant::Null();
    bool FBound = false;
    void SetTyped(const Variant& v, TFieldType t);
};

class TParams : public TCollection {
    VCL_CLASS(TParams)
    explicit TParams(TPersistent* AOwner = nullptr);

    TParam* Items(int Index) const { return static_cast<TParam*>(TCollection::Items(Index)); }
    TParam* operator[](int Index) const { return Items(Index); }
    TParam* AddParameter() { return static_cast<TParam*>(TCollection::Add()); }
    TParam* CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType);
    // Names compare without case.
    TParam* FindParam(std::string_view Name) const;
    TParam* ParamByName(std::string_view Name) const;  // EDatabaseError "Parameter 'X' not found"
    // Copies the values of the parameters of the same names from Source.
    void AssignValues(const TParams& Source);
    void Assign(const TPersistent& Source) override;
};
