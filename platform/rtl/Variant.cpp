/*
 * Implements a tagged value: FType decides which storage is valid, with integers, booleans and
 * scaled currency in FInt, floats and dates in FDbl, texts in FStr and arrays in FArr. Conversions
 * build on each other: AsInteger narrows AsInt64, which sends floats and non-integer texts through
 * AsDouble, and a value with no conversion ends in CastError. VarSame and Compare choose the
 * comparison from both type codes and fall back to AsDouble. Copies of an array share one block
 * until a writing access separates them.
 */
#include "rtl/Variant.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cmath>
#include <limits>

Currency Currency::FromDouble(double v) {
    Currency c;
    // Rounds to the nearest ten-thousandth, halves away from zero: 1.23456 becomes 12345.6 and is
    // held as 12346, that is 1.2346.
    c.Scaled = static_cast<int64_t>(std::llround(v * 10000.0));
    return c;
}

Variant Variant::FromWide(std::string utf8) {
    Variant v(std::move(utf8));
    // Only the tag changes; the text stays in FStr as for varString, so both kinds convert alike.
    v.FType = varOleStr;
    return v;
}

Variant Variant::FromSmallint(int16_t x) {
    // Widening to int keeps the sign and picks the constructor that fills FInt, where the ordinal
    // paths look for the value.
    Variant v(static_cast<int>(x));
    v.FType = varSmallint;
    return v;
}

Variant Variant::FromShortInt(int8_t x) {
    Variant v(static_cast<int>(x));
    v.FType = varShortInt;
    return v;
}

Variant Variant::FromByte(uint8_t x) {
    Variant v(static_cast<int>(x));
    v.FType = varByte;
    return v;
}

Variant Variant::FromWord(uint16_t x) {
    Variant v(static_cast<int>(x));
    v.FType = varWord;
    return v;
}

Variant Variant::FromLongWord(uint32_t x) {
    // Goes through int64_t because int could not hold the upper half of the range: 4294967295 has
    // to stay positive in FInt.
    Variant v(static_cast<int64_t>(x));
    v.FType = varLongWord;
    return v;
}

Variant Variant::FromCurrency(double x) { return Variant(Currency::FromDouble(x)); }

Variant Variant::CreateArray(int lowBound, int highBound) {
    Variant v;
    v.FType = static_cast<TVarType>(varArray | varVariant);
    v.FArr = std::make_shared<ArrayData>();
    v.FArr->Low = lowBound;
    // Bounds 1 and 3 give three empty elements. A high bound below the low one leaves no elements,
    // and ArrayHighBound then reports lowBound - 1.
    if (highBound >= lowBound) v.FArr->Items.resize(static_cast<size_t>(highBound - lowBound + 1));
    return v;
}

Variant Variant::ArrayOf(std::initializer_list<Variant> values) {
    // An empty list gives bounds 0 and -1, an array without elements.
    Variant v = CreateArray(0, static_cast<int>(values.size()) - 1);
    v.FArr->Items.assign(values.begin(), values.end());
    return v;
}

Variant Variant::ArrayOf(const std::vector<Variant>& values) {
    Variant v = CreateArray(0, static_cast<int>(values.size()) - 1);
    v.FArr->Items = values;
    return v;
}

bool Variant::IsNumeric() const {
    switch (FType) {
    case varSmallint: case varInteger: case varSingle: case varDouble: case varCurrency:
    case varShortInt: case varByte: case varWord: case varLongWord: case varInt64: case varUInt64:
        return true;
    default:
        return false;
    }
}

// Every type accepted here keeps its value in FInt, and the conversions and comparisons rely on
// that to read FInt directly. A type stored elsewhere must not be added.
bool Variant::IsOrdinal() const {
    switch (FType) {
    case varSmallint: case varInteger: case varBoolean: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varUInt64:
        return true;
    default:
        return false;
    }
}

// Currency counts as a float although it is stored in FInt, so callers must read such values
// through AsDouble and not from FDbl.
bool Variant::IsFloat() const { return FType == varSingle || FType == varDouble || FType == varCurrency; }
bool Variant::IsStr() const { return FType == varString || FType == varOleStr || FType == varUString; }

std::string Variant::TypeName(TVarType t) {
    // An array of variants has the code 0x200C; masking with 0x0FFF leaves 0x000C, so the name is
    // "Array Variant".
    if (t & varArray) return "Array " + TypeName(static_cast<TVarType>(t & varTypeMask));
    switch (t) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varOleStr: return "OleStr";
    case varDispatch: return "Dispatch";
    case varError: return "Error";
    case varBoolean: return "Boolean";
    case varVariant: return "Variant";
    case varUnknown: return "Unknown";
    case varShortInt: return "ShortInt";
    case varByte: return "Byte";
    case varWord: return "Word";
    case varLongWord: return "LongWord";
    case varInt64: return "Int64";
    case varUInt64: return "UInt64";
    case varString: return "String";
    case varUString: return "UnicodeString";
    default: return "Unknown";
    }
}

void Variant::CastError(TVarType to) const {
    throw EVariantTypeCastError("Could not convert variant of type (" + TypeName(FType) + ") into type (" +
                                TypeName(to) + ")");
}

double Variant::AsDouble() const {
    switch (FType) {
    case varEmpty: return 0;
    case varSingle: case varDouble: case varDate: return FDbl;
    case varCurrency: return static_cast<double>(FInt) / 10000.0;
    // True is stored as -1 and reads as -1, not 1.
    case varBoolean: return FInt ? -1 : 0;
    case varString: case varOleStr: case varUString: {
        double d;
        // The current settings come first and so win when a text is valid under both formats. A
        // text that is no number may still be a date, which gives its day count.
        if (TryStrToFloat(FStr, d)) return d;
        if (TryStrToFloat(FStr, d, TFormatSettings::Invariant())) return d;
        TDateTime dt;
        if (TryStrToDateTime(FStr, dt, FormatSettings())) return dt;
        CastError(varDouble);
    }
    default:
        if (IsOrdinal()) return static_cast<double>(FInt);
        CastError(varDouble);
    }
}

int64_t Variant::AsInt64() const {
    switch (FType) {
    case varEmpty: return 0;
    case varSingle: case varDouble: case varDate: case varCurrency: {
        double d = AsDouble();
        // The negated test also rejects NaN, for which both comparisons are false. The limits lie
        // just inside the int64_t range of about 9.22e18, so the rounded value fits.
        if (!(d > -9.2e18 && d < 9.2e18)) CastError(varInt64);
        return Round(d);
    }
    case varString: case varOleStr: case varUString: {
        int64_t i;
        // Whole numbers are parsed as integers first, because a double cannot hold every integer
        // above 2^53: 9007199254740993 would lose its last unit.
        if (TryStrToInt64(FStr, i)) return i;
        double d = AsDouble();
        if (!(d > -9.2e18 && d < 9.2e18)) CastError(varInt64);
        return Round(d);
    }
    default:
        if (IsOrdinal()) return FInt;
        CastError(varInt64);
    }
}

int Variant::AsInteger() const {
    int64_t v = AsInt64();
    // Out-of-range values raise instead of wrapping, for example a LongWord of 3000000000.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) CastError(varInteger);
    return static_cast<int>(v);
}

bool Variant::AsBoolean() const {
    switch (FType) {
    case varEmpty: return false;
    case varBoolean: return FInt != 0;
    case varString: case varOleStr: case varUString: {
        bool b;
        if (TryStrToBool(FStr, b)) return b;
        CastError(varBoolean);
    }
    default:
        if (IsOrdinal()) return FInt != 0;
        if (IsFloat() || FType == varDate) return AsDouble() != 0;
        CastError(varBoolean);
    }
}

TDateTime Variant::AsDateTime() const {
    switch (FType) {
    case varEmpty: return 0;
    case varString: case varOleStr: case varUString: {
        TDateTime d;
        if (TryStrToDateTime(FStr, d, FormatSettings())) return d;
        if (TryIsoToDateTime(FStr, d)) return d;
        CastError(varDate);
    }
    default:
        // A number is taken as a day count. Booleans raise here, since IsNumeric leaves them out
        // although AsDouble would convert them.
        if (IsNumeric() || FType == varDate) return AsDouble();
        CastError(varDate);
    }
}

Currency Variant::AsCurrency() const {
    // Copies the scaled integer as it is; a detour through double could change large amounts.
    if (FType == varCurrency) return Currency{FInt};
    return Currency::FromDouble(AsDouble());
}

std::string Variant::AsString() const {
    switch (FType) {
    case varEmpty: case varNull: return {};
    case varString: case varOleStr: case varUString: return FStr;
    case varBoolean: return FInt ? "True" : "False";
    // Seven digits match the precision of a single; more would show the noise of its widening to
    // double.
    case varSingle: return FloatToStrF(FDbl, TFloatFormat::ffGeneral, 7, 0);
    case varDouble: return FloatToStr(FDbl);
    case varCurrency: return FloatToStr(static_cast<double>(FInt) / 10000.0);
    case varDate: return DateTimeToStr(FDbl);
    default:
        if (IsOrdinal()) return std::to_string(FInt);
        CastError(varString);
    }
}

std::string VarToStr(const Variant& v) { return v.AsString(); }

int Variant::ArrayLowBound() const {
    if (!IsArray()) throw EVariantError("Variant is not an array");
    return FArr->Low;
}

int Variant::ArrayHighBound() const {
    if (!IsArray()) throw EVariantError("Variant is not an array");
    // With low bound 1 and three items this gives 3. For an empty array it is one below the low
    // bound, so a loop from low to high runs zero times.
    return FArr->Low + static_cast<int>(FArr->Items.size()) - 1;
}

const Variant& Variant::operator[](int index) const {
    if (!IsArray()) throw EVariantError("Variant is not an array");
    int i = index - FArr->Low;
    if (i < 0 || i >= static_cast<int>(FArr->Items.size()))
        throw EVariantBadIndexError("Variant or safe array index out of bounds");
    return FArr->Items[static_cast<size_t>(i)];
}

Variant& Variant::operator[](int index) {
    if (!IsArray()) throw EVariantError("Variant is not an array");
    int i = index - FArr->Low;
    if (i < 0 || i >= static_cast<int>(FArr->Items.size()))
        throw EVariantBadIndexError("Variant or safe array index out of bounds");
    // Detaches from other copies before handing out a writable element; the index is checked
    // first, so a bad one costs no copy. Use the reference before copying this Variant, because a
    // later copy shares the block it points into.
    if (FArr.use_count() > 1) FArr = std::make_shared<ArrayData>(*FArr);
    return FArr->Items[static_cast<size_t>(i)];
}

void Variant::ArrayRedim(int highBound) {
    if (!IsArray()) throw EVariantError("Variant is not an array");
    if (FArr.use_count() > 1) FArr = std::make_shared<ArrayData>(*FArr);
    // The low bound and the leading elements stay. With low bound 1, a high bound of 5 gives five
    // elements, and one of 0 or less empties the array.
    int n = highBound - FArr->Low + 1;
    FArr->Items.resize(n > 0 ? static_cast<size_t>(n) : 0);
}

bool Variant::VarSame(const Variant& a, const Variant& b) {
    if (a.IsArray() || b.IsArray()) {
        if (!a.IsArray() || !b.IsArray()) return false;
        if (a.ArrayLowBound() != b.ArrayLowBound() || a.ArrayHighBound() != b.ArrayHighBound()) return false;
        for (int i = a.ArrayLowBound(); i <= a.ArrayHighBound(); ++i)
            if (!VarSame(a[i], b[i])) return false;
        return true;
    }
    // Null is settled before empty, so null against empty is false even though both convert to "".
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.IsEmpty() && b.IsEmpty()) return true;
    if (a.IsStr() && b.IsStr()) return a.FStr == b.FStr;
    if (a.IsEmpty()) return b.IsStr() ? b.FStr.empty() : b.AsDouble() == 0;
    if (b.IsEmpty()) return a.IsStr() ? a.FStr.empty() : a.AsDouble() == 0;
    // Comparing integers directly stays exact beyond 2^53. True equals -1 here and differs from 1.
    if (a.IsOrdinal() && b.IsOrdinal()) return a.FInt == b.FInt;
    if (a.IsStr() || b.IsStr()) {
        const Variant& s = a.IsStr() ? a : b;
        const Variant& n = a.IsStr() ? b : a;
        double d;
        // Parses the text here instead of calling AsDouble, which would raise on a text such as
        // "abc"; equality simply answers false.
        if (!TryStrToFloat(s.FStr, d) && !TryStrToFloat(s.FStr, d, TFormatSettings::Invariant())) return false;
        return d == n.AsDouble();
    }
    return a.AsDouble() == b.AsDouble();
}

int Variant::Compare(const Variant& a, const Variant& b, bool caseInsensitive) {
    bool an = a.IsEmptyOrNull(), bn = b.IsEmptyOrNull();
    // For sorting, null and empty rank as equal, unlike in VarSame.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (a.IsStr() && b.IsStr()) {
        int r = caseInsensitive ? AnsiCompareText(a.FStr, b.FStr) : CompareStr(a.FStr, b.FStr);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    if (a.IsStr() || b.IsStr()) {
        // Mixed kinds: numbers before texts, unless the text reads as a number.
        double d;
        const Variant& s = a.IsStr() ? a : b;
        // "abc" against 5 gives 1, so the text sorts after the number. A text that parses goes on
        // to the numeric comparison below.
        if (!TryStrToFloat(s.FStr, d)) return a.IsStr() ? 1 : -1;
    }
    // Compares rather than subtracts, since a difference of two int64_t values could overflow.
    if (a.IsOrdinal() && b.IsOrdinal()) return a.FInt < b.FInt ? -1 : (a.FInt > b.FInt ? 1 : 0);
    double x = a.AsDouble(), y = b.AsDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}
