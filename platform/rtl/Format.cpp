/*
 * Builds text from a pattern and a list of typed arguments, raising EConvertError when they do not
 * fit together. ParseSpec reads one specifier and is shared by DoFormat, which produces the text,
 * and FormatArgumentKinds, which just reports what the pattern would consume. Both keep a running
 * argument index that an explicit index resets, and both take width, precision and value in that
 * order. The overloads of Format differ in the container of the arguments and in whether the
 * shared FormatSettings are used.
 */
#include "rtl/Format.h"

#include <cstdio>

namespace {

// Marked as not returning, so the branches that end in it need no value of their own.
[[noreturn]] void Invalid(std::string_view fmt) {
    throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
}

// -1 marks a part that was not written, which differs from a written 0 because each type has its
// own default precision.
struct Spec {
    int index = -1;
    bool left = false;
    int width = -1;  // -2: from the arguments
    int prec = -1;   // -2: from the arguments
    char type = 0;
};

// Parses one specifier starting after '%'; returns false for "%%".
bool ParseSpec(std::string_view fmt, size_t& i, Spec& sp) {
    // The limit is checked after each digit, so v cannot overflow however long the digit run is.
    auto digits = [&](int& v) {
        size_t b = i;
        v = 0;
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
            v = v * 10 + (fmt[i++] - '0');
            if (v > 100000) Invalid(fmt);
        }
        return i > b;
    };
    if (i < fmt.size() && fmt[i] == '%') {
        ++i;
        return false;
    }
    int n;
    // A leading number is an index if a colon follows and a width if not: "%5:d" against "%5d".
    // The position is restored so that the width is read again below.
    size_t save = i;
    if (i < fmt.size() && fmt[i] == '*') {
        ++i;
        // An index cannot come from the arguments, so "%*:d" is refused; a plain star is handed on
        // to the width step.
        if (i < fmt.size() && fmt[i] == ':') Invalid(fmt);
        i = save;
    } else if (digits(n) && i < fmt.size() && fmt[i] == ':') {
        sp.index = n;
        ++i;
    } else {
        i = save;
    }
    if (i < fmt.size() && fmt[i] == '-') {
        sp.left = true;
        ++i;
    }
    if (i < fmt.size() && fmt[i] == '*') {
        sp.width = -2;
        ++i;
    } else if (digits(n)) {
        sp.width = n;
    }
    if (i < fmt.size() && fmt[i] == '.') {
        ++i;
        if (i < fmt.size() && fmt[i] == '*') {
            sp.prec = -2;
            ++i;
        } else if (digits(n)) {
            sp.prec = n;
        } else {
            // A dot without digits means precision 0, so "%.f" prints no decimals, whereas "%f"
            // prints two.
            sp.prec = 0;
        }
    }
    if (i >= fmt.size()) Invalid(fmt);
    char t = fmt[i++];
    if (t >= 'A' && t <= 'Z') t = static_cast<char>(t + 32);
    if (std::string_view("duefgnmspx").find(t) == std::string_view::npos) Invalid(fmt);
    sp.type = t;
    return true;
}

// A template because the arguments come as an initializer_list or a vector. The former has no
// indexing operator, hence the step from begin().
template <class Args>
std::string DoFormat(std::string_view fmt, const Args& args, const TFormatSettings& fs) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    size_t argIndex = 0;
    // Arguments are fetched through this one place, which checks the bound before each access.
    auto next = [&]() -> const TVarRec& {
        if (argIndex >= args.size()) Invalid(fmt);
        return *(args.begin() + static_cast<std::ptrdiff_t>(argIndex++));
    };
    // Accepts integers and variants that convert to one. A failed variant conversion is turned
    // into the formatter's own error, so callers have one exception type to handle.
    auto intArg = [&](const TVarRec& a) -> int64_t {
        switch (a.GetKind()) {
        case TVarRec::Kind::Integer:
        case TVarRec::Kind::Int64: return a.Int();
        case TVarRec::Kind::Variant:
            try {
                return a.Var().AsInt64();
            } catch (const EVariantError&) {
                Invalid(fmt);
            }
        default: Invalid(fmt);
        }
    };
    // Integers are refused for the float types: "%f" needs 5.0, not 5.
    auto floatArg = [&](const TVarRec& a) -> double {
        switch (a.GetKind()) {
        case TVarRec::Kind::Extended:
        case TVarRec::Kind::Currency: return a.Dbl();
        case TVarRec::Kind::Variant:
            try {
                return a.Var().AsDouble();
            } catch (const EVariantError&) {
                Invalid(fmt);
            }
        default: Invalid(fmt);
        }
    };
    size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        Spec sp;
        if (!ParseSpec(fmt, i, sp)) {
            out += '%';
            continue;
        }
        // An explicit index also moves the running position: after "%1:s" a plain "%s" takes
        // argument 2.
        if (sp.index >= 0) argIndex = static_cast<size_t>(sp.index);
        // Must come before the precision and the value, since each call to next uses up one
        // argument: "%*.*f" takes width, precision and number.
        if (sp.width == -2) sp.width = static_cast<int>(intArg(next()));
        if (sp.prec == -2) sp.prec = static_cast<int>(intArg(next()));
        const TVarRec& a = next();
        std::string piece;
        switch (sp.type) {
        case 'd':
        case 'u': {
            int64_t v = intArg(a);
            if (sp.type == 'u' && v < 0) v = static_cast<int64_t>(static_cast<uint32_t>(v));
            // Negating as unsigned gives the magnitude without signed overflow; the sign is put in
            // front later.
            std::string digits = std::to_string(v < 0 ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
            if (v == INT64_MIN) digits = "9223372036854775808";
            // Precision is a minimum number of digits and does not count the sign: "%.5d" of -42
            // gives "-00042".
            if (sp.prec > 0 && static_cast<int>(digits.size()) < sp.prec) digits.insert(0, sp.prec - digits.size(), '0');
            piece = (v < 0 ? "-" : "") + digits;
            break;
        }
        case 'x': {
            int64_t v = intArg(a);
            // An int is narrowed to 32 bits first, so -1 prints as FFFFFFFF; 64-bit and variant
            // arguments print all 16 digits.
            uint64_t u = a.GetKind() == TVarRec::Kind::Integer ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v);
            piece = IntToHex(u, sp.prec > 0 ? sp.prec : 0);
            break;
        }
        // For "e" and "g" the precision counts significant digits, 15 by default; for "f", "n" and
        // "m" it counts decimals.
        case 'e': piece = FloatToStrF(floatArg(a), TFloatFormat::ffExponent, sp.prec < 0 ? 15 : sp.prec, 3, fs); break;
        case 'f': piece = FloatToStrF(floatArg(a), TFloatFormat::ffFixed, 18, sp.prec < 0 ? 2 : sp.prec, fs); break;
        case 'g': piece = FloatToStrF(floatArg(a), TFloatFormat::ffGeneral, sp.prec < 0 ? 15 : sp.prec, 3, fs); break;
        case 'n': piece = FloatToStrF(floatArg(a), TFloatFormat::ffNumber, 18, sp.prec < 0 ? 2 : sp.prec, fs); break;
        case 'm':
            piece = FloatToStrF(floatArg(a), TFloatFormat::ffCurrency, 18, sp.prec < 0 ? fs.CurrencyDecimals : sp.prec, fs);
            break;
        case 'p': {
            if (a.GetKind() != TVarRec::Kind::Pointer) Invalid(fmt);
            piece = IntToHex(static_cast<uint64_t>(a.Int()), 16);
            break;
        }
        case 's': {
            if (a.GetKind() == TVarRec::Kind::String) piece = a.Str();
            else if (a.GetKind() == TVarRec::Kind::Variant) {
                try {
                    piece = a.Var().AsString();
                } catch (const EVariantError&) {
                    Invalid(fmt);
                }
            } else Invalid(fmt);
            // Cuts by code points, so a multi-byte letter is not split. A negative precision taken
            // from the arguments means no limit.
            if (sp.prec >= 0 && Utf8Length(piece) > static_cast<size_t>(sp.prec)) piece = Utf8Left(piece, sp.prec);
            break;
        }
        }
        // Width counts code points, so a six-letter Cyrillic word of twelve bytes pads like a
        // Latin one. A width below the length, or a negative one from the arguments, adds nothing.
        int len = static_cast<int>(Utf8Length(piece));
        if (sp.width > len) {
            std::string pad(static_cast<size_t>(sp.width - len), ' ');
            piece = sp.left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

}  // namespace

std::string Format(std::string_view fmt, std::initializer_list<TVarRec> args, const TFormatSettings& fs) {
    return DoFormat(fmt, args, fs);
}
std::string Format(std::string_view fmt, std::initializer_list<TVarRec> args) { return DoFormat(fmt, args, FormatSettings()); }
std::string Format(std::string_view fmt, const std::vector<TVarRec>& args, const TFormatSettings& fs) {
    return DoFormat(fmt, args, fs);
}
std::string Format(std::string_view fmt, const std::vector<TVarRec>& args) { return DoFormat(fmt, args, FormatSettings()); }

// Has to claim argument slots in the same order as DoFormat, or the reported kinds no longer
// describe what Format will ask for.
std::vector<char> FormatArgumentKinds(std::string_view fmt) {
    std::vector<char> kinds;
    size_t argIndex = 0;
    auto put = [&](char k) {
        // Indexes skipped by the pattern stay 0: "%2:s" yields 0, 0, 's'.
        if (kinds.size() <= argIndex) kinds.resize(argIndex + 1, 0);
        // An argument may be used twice if both uses need the same kind: "%0:d %0:x" is accepted,
        // "%0:d %0:s" is refused.
        if (kinds[argIndex] != 0 && kinds[argIndex] != k) Invalid(fmt);
        kinds[argIndex++] = k;
    };
    size_t i = 0;
    while (i < fmt.size()) {
        if (fmt[i++] != '%') continue;
        Spec sp;
        if (!ParseSpec(fmt, i, sp)) continue;
        if (sp.index >= 0) argIndex = static_cast<size_t>(sp.index);
        if (sp.width == -2) put('*');
        if (sp.prec == -2) put('*');
        switch (sp.type) {
        case 'd': case 'u': case 'x': put('d'); break;
        case 'e': case 'f': case 'g': case 'n': case 'm': put('f'); break;
        case 'p': put('p'); break;
        default: put('s');
        }
    }
    return kinds;
}
