#pragma once
// Format: the run time's type-checked formatter. Specifiers: "%" [index ":"] ["-"] [width]
// ["." precision] type, with the types d u x (integers), e f g n m (floats), s (text), p, and "%%".
// Width and precision may be "*" (taken from the arguments). A specifier that does not match its
// argument, or a missing argument, raises EConvertError "Format '<fmt>' invalid or incompatible with
// argument"; nothing is ever read past the arguments given.

#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TVarRec {
public:
    enum class Kind { Integer, Int64, Extended, String, Boolean, Pointer, Variant, Currency };
    TVarRec(int v) : FKind(Kind::Integer), FInt(v) {}
    TVarRec(unsigned v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(long v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(long long v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(unsigned long v) : FKind(Kind::Int64), FInt(static_cast<int64_t>(v)) {}
    TVarRec(double v) : FKind(Kind::Extended), FDbl(v) {}
    TVarRec(bool v) : FKind(Kind::Boolean), FInt(v) {}
    TVarRec(Currency v) : FKind(Kind::Currency), FDbl(v.ToDouble()) {}
    TVarRec(const char* s) : FKind(Kind::String), FStr(s ? s : "") {}
    TVarRec(const std::string& s) : FKind(Kind::String), FStr(s) {}
    TVarRec(std::string_view s) : FKind(Kind::String), FStr(s) {}
    TVarRec(const void* p) : FKind(Kind::Pointer), FInt(reinterpret_cast<intptr_t>(p)) {}
    TVarRec(const Variant& v) : FKind(Kind::Variant), FVar(v) {}

    Kind GetKind() const { return FKind; }
    int64_t Int() const { return FInt; }
    double Dbl() const { return FDbl; }
    const std::string& Str() const { return FStr; }
    const Variant& Var() const { return FVar; }

private:
    Kind FKind;
    int64_t FInt = 0;
    double FDbl = 0;
    std::string FStr;
    Variant FVar;
};

std::string Format(std::string_view fmt, std::initializer_list<TVarRec> args);
std::string Format(std::string_view fmt, std::initializer_list<TVarRec> args, const TFormatSettings& fs);
std::string Format(std::string_view fmt, const std::vector<TVarRec>& args);
std::string Format(std::string_view fmt, const std::vector<TVarRec>& args, const TFormatSettings& fs);

// Counts the argument slots a format text consumes and the kinds it expects, so that texts can be
// checked against their callers: one entry per argument index, 's', 'd', 'f' (any float type) or
// '*' (width/precision). Raises EConvertError for a malformed specifier.
std::vector<char> FormatArgumentKinds(std::string_view fmt);
