#pragma once
// Variant: the dynamically typed value the system passes between data sets, parameters, cells and
// selection keys. The type codes are the run time's own (varEmpty = 0 ...).

#include "rtl/System.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using TDateTime = double;  // days since 1899-12-30, time as the fraction

enum TVarType : uint16_t {
    varEmpty = 0x0000,
    varNull = 0x0001,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varOleStr = 0x0008,  // wide text
    varDispatch = 0x0009,
    varError = 0x000A,
    varBoolean = 0x000B,
    varVariant = 0x000C,
    varUnknown = 0x000D,
    varShortInt = 0x0010,
    varByte = 0x0011,
    varWord = 0x0012,
    varLongWord = 0x0013,
    varInt64 = 0x0014,
    varUInt64 = 0x0015,
    varString = 0x0100,  // 8-bit text
    varUString = 0x0102,
    varTypeMask = 0x0FFF,
    varArray = 0x2000,
};

// Fixed-point money with four decimals, held as the value times 10000.
struct Currency {
    int64_t Scaled = 0;
    static Currency FromDouble(double v);
    double ToDouble() const { return static_cast<double>(Scaled) / 10000.0; }
    friend bool operator==(Currency a, Currency b) { return a.Scaled == b.Scaled; }
};

class Variant {
public:
    Variant() = default;  // empty
    Variant(int v) : FType(varInteger) { FInt = v; }
    Variant(int64_t v) : FType(varInt64) { FInt = v; }
    Variant(long long v) : FType(varInt64) { FInt = static_cast<int64_t>(v); }
    Variant(unsigned v) : FType(varLongWord) { FInt = v; }
    Variant(double v) : FType(varDouble) { FDbl = v; }
    Variant(float v) : FType(varSingle) { FDbl = v; }
    Variant(bool v) : FType(varBoolean) { FInt = v ? -1 : 0; }
    Variant(Currency v) : FType(varCurrency) { FInt = v.Scaled; }
    Variant(const char* s) : FType(varString), FStr(s ? s : "") {}
    Variant(std::string s) : FType(varString), FStr(std::move(s)) {}
    Variant(std::string_view s) : FType(varString), FStr(s) {}

    static Variant Null() {
        Variant v;
        v.FType = varNull;
        return v;
    }
    static Variant Empty() { return Variant(); }
    static Variant FromDate(TDateTime d) {
        Variant v(d);
        v.FType = varDate;
        return v;
    }
    static Variant FromWide(std::string utf8);       // varOleStr
    static Variant FromSmallint(int16_t v);
    static Variant FromShortInt(int8_t v);
    static Variant FromByte(uint8_t v);
    static Variant FromWord(uint16_t v);
    static Variant FromLongWord(uint32_t v);
    static Variant FromCurrency(double v);
    // A one-dimensional array with the given bounds, elements empty.
    static Variant CreateArray(int lowBound, int highBound);
    // A zero-based array of the given values (VarArrayOf).
    static Variant ArrayOf(std::initializer_list<Variant> values);
    static Variant ArrayOf(const std::vector<Variant>& values);

    TVarType VarType() const { return FType; }
    bool IsEmpty() const { return FType == varEmpty; }
    bool IsNull() const { return FType == varNull; }
    bool IsEmptyOrNull() const { return FType == varEmpty || FType == varNull; }
    bool IsArray() const { return (FType & varArray) != 0; }
    bool IsNumeric() const;   // integer and floating types, currency (not dates or booleans)
    bool IsOrdinal() const;   // integer types and booleans
    bool IsFloat() const;     // single, double, currency
    bool IsStr() const;       // 8-bit or wide text
    bool IsDate() const { return FType == varDate; }
    bool IsBool() const { return FType == varBoolean; }

    // Conversions; a value that does not convert raises EVariantTypeCastError ("Could not convert
    // variant of type (String) into type (Double)"). Empty converts to 0 and ""; Null raises,
    // except for AsString, which gives "" (as the data layer expects of null fields).
    int AsInteger() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    Currency AsCurrency() const;
    std::string AsString() const;  // numbers through FloatToStr and the current settings

    // Raw access for byte images.
    int64_t RawInt() const { return FInt; }
    double RawDouble() const { return FDbl; }
    const std::string& RawString() const { return FStr; }

    // Arrays (element access raises EVariantBadIndexError outside the bounds).
    int ArrayLowBound() const;
    int ArrayHighBound() const;
    int ArrayCount() const { return ArrayHighBound() - ArrayLowBound() + 1; }
    const Variant& operator[](int index) const;
    Variant& operator[](int index);  // copy on write
    void ArrayRedim(int highBound);

    // Variant comparison as the run time does it: numbers by value, texts exactly, a text against a
    // number by converting the text, null equal only to null, empty equal to empty, 0 and "".
    friend bool operator==(const Variant& a, const Variant& b) { return VarSame(a, b); }
    friend bool operator!=(const Variant& a, const Variant& b) { return !VarSame(a, b); }
    static bool VarSame(const Variant& a, const Variant& b);
    // Ordering for sorts: -1, 0, 1; nulls and empties first.
    static int Compare(const Variant& a, const Variant& b, bool caseInsensitive = false);

    // Name of the type as the run time's messages give it ("String", "Double", "Null" ...).
    static std::string TypeName(TVarType t);

private:
    struct ArrayData {
        int Low = 0;
        std::vector<Variant> Items;
    };
    TVarType FType = varEmpty;
    union {
        int64_t FInt = 0;
        double FDbl;
    };
    std::string FStr;
    std::shared_ptr<ArrayData> FArr;

    [[noreturn]] void CastError(TVarType to) const;
};

inline bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
inline bool VarIsNull(const Variant& v) { return v.IsNull(); }
inline bool VarIsArray(const Variant& v) { return v.IsArray(); }
inline TVarType VarType(const Variant& v) { return v.VarType(); }
inline Variant VarArrayOf(std::initializer_list<Variant> values) { return Variant::ArrayOf(values); }
inline int VarArrayLowBound(const Variant& v, int /*dim*/ = 1) { return v.ArrayLowBound(); }
inline int VarArrayHighBound(const Variant& v, int /*dim*/ = 1) { return v.ArrayHighBound(); }
std::string VarToStr(const Variant& v);  // null and empty give ""
