/*
 * Supplies the basic text services that the other code builds on: number, boolean and string
 * conversion, UTF-8 handling, case-insensitive comparison and the CP1251 code page. Parsing comes
 * in layers: a Try function does the work and reports failure by its result, and the StrTo
 * functions wrap it to throw EConvertError or return a default. Float output goes through
 * FloatToStrF, which picks a notation and takes separators from the settings passed in or from the
 * shared FormatSettings object. Strings are UTF-8 bytes; functions that need letters beyond ASCII
 * decode to code points, map them and encode again. Comparison and hashing of text without regard
 * to case must keep using the same mapping, or equal keys would hash apart.
 */
#include "rtl/SysUtils.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// ---------------------------------------------------------------- format settings

TFormatSettings TFormatSettings::Russian() {
    // Fills in the name lists and leaves the remaining fields as the type initialises them.
    TFormatSettings f;
    f.ShortMonthNames = {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"};
    f.LongMonthNames = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                        "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    // Starts with Sunday, because FormatInto indexes the list with DayOfWeek minus 1.
    f.ShortDayNames = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
    f.LongDayNames = {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"};
    return f;
}

TFormatSettings TFormatSettings::Invariant() {
    TFormatSettings f;
    f.DecimalSeparator = '.';
    f.ThousandSeparator = ',';
    f.DateSeparator = '/';
    f.TimeSeparator = ':';
    f.ListSeparator = ',';
    f.ShortDateFormat = "MM/dd/yyyy";
    f.LongDateFormat = "dddd, dd MMMMM yyyy";
    f.ShortTimeFormat = "hh:nn";
    f.LongTimeFormat = "hh:nn:ss";
    f.TimeAMString = "AM";
    f.TimePMString = "PM";
    f.CurrencyString = "\xC2\xA4";
    f.CurrencyFormat = 0;
    // Pattern 0 puts negative amounts in parentheses, as the switch in FloatToStrF shows;
    // CurrencyFormat 0 puts the sign directly before the number.
    f.NegCurrFormat = 0;
    f.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    f.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    f.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    f.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return f;
}

TFormatSettings& FormatSettings() {
    // Created on first use and returned by reference, so a change made by one caller affects each
    // later conversion that is given no settings of its own.
    static TFormatSettings settings = TFormatSettings::Russian();
    return settings;
}

// ---------------------------------------------------------------- integers

std::string IntToStr(int64_t v) { return std::to_string(v); }

// The digits argument is a minimum: 0x1234 with 2 digits still gives "1234". A negative count is
// taken as 0.
std::string IntToHex(uint64_t v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llX", std::max(digits, 0), static_cast<unsigned long long>(v));
    return buf;
}

namespace {

// Returns a view into the argument, which must outlive it. The unsigned cast matters: as signed
// chars, UTF-8 bytes from 0x80 up would compare below a blank and be cut off.
std::string_view TrimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace

// Accepts an optional sign, then a decimal number or a hexadecimal one marked by "$" or "0x", with
// blanks around it. On failure out is unchanged.
bool TryStrToInt64(std::string_view s, int64_t& out) {
    std::string_view t = TrimView(s);
    if (t.empty()) return false;
    bool neg = false;
    size_t i = 0;
    // The sign comes before the prefix, so "-$10" is -16.
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with nothing after it is not a number.
    if (i >= t.size()) return false;
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(t.data() + i, t.data() + t.size(), v, base);
    // Parsing into an unsigned type accepts no second sign, and the end check refuses trailing
    // characters.
    if (ec != std::errc() || p != t.data() + t.size()) return false;
    if (base == 10) {
        if (neg) {
            // The negative range reaches one further than the positive: 9223372036854775808 is
            // allowed here, and the wrapping subtraction below turns it into the lowest int64_t.
            if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1) return false;
            out = static_cast<int64_t>(0 - v);
        } else {
            if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
            out = static_cast<int64_t>(v);
        }
    } else {
        // Hexadecimal spells a bit pattern, so sixteen F digits give -1 instead of a range error.
        out = static_cast<int64_t>(v);
        if (neg) out = -out;
    }
    return true;
}

bool TryStrToInt(std::string_view s, int& out) {
    int64_t v;
    if (!TryStrToInt64(s, v)) return false;
    // "$FFFFFFFF" parses as 4294967295 and becomes -1, while the same number in decimal is
    // refused.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        // Hexadecimal texts may spell a negative 32-bit value.
        if (v >= 0 && v <= 0xFFFFFFFFLL && TrimView(s).find_first_of("$xX") != std::string_view::npos) {
            out = static_cast<int>(static_cast<uint32_t>(v));
            return true;
        }
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view s) {
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(std::string_view s, int def) {
    int v;
    // The default is returned for malformed text and for numbers outside the int range alike.
    return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

// ---------------------------------------------------------------- floats

namespace {

// Digits and decimal exponent of v rounded to `precision` significant digits: v = 0.d1d2... * 10^exp.
struct Digits {
    std::string d;  // without trailing zeros, at least one digit
    // Place of the decimal point counted from the left of d: 123.45 is "12345" with 3, and 0.00123
    // is "123" with -2.
    int exp = 0;
    bool neg = false;
};

Digits ToDigits(double v, int precision) {
    Digits r;
    // Negative zero loses its sign, so it does not print as "-0".
    r.neg = std::signbit(v) && v != 0;
    v = std::fabs(v);
    if (v == 0) {
        r.d = "0";
        // With one digit and exponent 1, zero takes the whole-number branch of the general format
        // and prints as "0".
        r.exp = 1;
        return r;
    }
    char buf[64];
    // the text of printf's "%.*e", without its cost
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, std::clamp(precision, 1, 18) - 1);
    // buf: d.ddddde[+-]xx
    std::string s(buf, ec == std::errc() ? end : buf);
    size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    int ex = std::atoi(s.c_str() + e + 1);
    // Dropping the point and then the trailing zeros is what makes 0.1 at 15 digits print as
    // "0.1".
    mant.erase(std::remove(mant.begin(), mant.end(), '.'), mant.end());
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    r.d = mant;
    // Scientific notation has one digit before the point and this form has none, so the exponent
    // is one higher: 1.2345e+02 gives 3.
    r.exp = ex + 1;
    return r;
}

// Expects digits without a sign; a separator of 0 switches grouping off.
std::string Thousands(const std::string& intPart, char sep) {
    if (sep == 0) return intPart;
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        out += intPart[i];
        int left = n - 1 - i;
        // Counts the digits still to come: after the 1 of "1234567" six are left, so a separator
        // follows, giving 1,234,567.
        if (left > 0 && left % 3 == 0) out += sep;
    }
    return out;
}

// Fixed notation with `decimals` digits after the point; thousands separator when sep != 0.
std::string FixedText(double v, int decimals, char dec, char sep) {
    // The largest double has 309 digits before the point; with the point and at most 18 decimals
    // it fits.
    char buf[400];
    // the text of printf's "%.*f"
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, std::clamp(decimals, 0, 18));
    std::string s(buf, ec == std::errc() ? end : buf);
    size_t p = s.find('.');
    std::string ip = p == std::string::npos ? s : s.substr(0, p);
    std::string fp = p == std::string::npos ? "" : s.substr(p + 1);
    std::string out = Thousands(ip, sep);
    if (!fp.empty()) out += dec + fp;
    // Judged on the rounded text: -0.001 with two decimals is "0.00", without a minus.
    bool zero = std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == '.'; });
    if (std::signbit(v) && !zero) out = "-" + out;
    return out;
}

}  // namespace

std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
    // NaN and infinity are handled first, because the code below cuts up digit strings and would
    // find none.
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    precision = std::clamp(precision, 1, 18);
    switch (format) {
    case TFloatFormat::ffGeneral: {
        Digits d = ToDigits(v, precision);
        std::string out = d.neg ? "-" : "";
        // Switches to exponent notation outside the readable range: 0.0001 has exponent -3 and
        // stays plain, 0.00001 has -4 and becomes "1E-5".
        if (d.exp > precision || d.exp < -3) {
            out += d.d[0];
            if (d.d.size() > 1) out += fs.DecimalSeparator + d.d.substr(1);
            out += "E";
            int e = d.exp - 1;
            if (e < 0) out += "-";
            std::string es = std::to_string(std::abs(e));
            // Here digits is the least number of exponent digits, so 3 turns "1E-5" into "1E-005".
            if (static_cast<int>(es.size()) < digits) es.insert(0, digits - es.size(), '0');
            out += es;
            return out;
        }
        // Below 1 the zeros after the point come from the exponent: 0.00123 has -2 and gets two of
        // them.
        if (d.exp <= 0) {
            out += "0";
            out += fs.DecimalSeparator;
            out += std::string(-d.exp, '0') + d.d;
        } else if (static_cast<int>(d.d.size()) <= d.exp) {
            // A whole number gets back the trailing zeros that ToDigits removed: "12" with
            // exponent 4 is 1200.
            out += d.d + std::string(d.exp - d.d.size(), '0');
        } else {
            out += d.d.substr(0, d.exp) + fs.DecimalSeparator + d.d.substr(d.exp);
        }
        return out;
    }
    case TFloatFormat::ffExponent: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", precision - 1, v);
        std::string s = buf;
        size_t e = s.find('E');
        std::string mant = s.substr(0, e);
        std::replace(mant.begin(), mant.end(), '.', fs.DecimalSeparator);
        // Unlike the general format, this one writes the plus sign of the exponent too.
        char sign = s[e + 1];
        std::string es = s.substr(e + 2);
        while (es.size() > 1 && es[0] == '0') es.erase(0, 1);
        // The exponent is stripped to its bare digits and padded again, so its width follows the
        // argument: "E+02" with 3 digits becomes "E+002".
        int want = std::clamp(digits, 0, 4);
        if (static_cast<int>(es.size()) < want) es.insert(0, want - es.size(), '0');
        return mant + "E" + sign + es;
    }
    case TFloatFormat::ffFixed:
        // A number with more integer digits than the precision cannot be shown in full, so it
        // falls back to exponent notation.
        if (std::fabs(v) >= std::pow(10.0, precision)) return FloatToStrF(v, TFloatFormat::ffExponent, precision, 3, fs);
        return FixedText(v, digits, fs.DecimalSeparator, 0);
    case TFloatFormat::ffNumber:
        if (std::fabs(v) >= std::pow(10.0, precision)) return FloatToStrF(v, TFloatFormat::ffExponent, precision, 3, fs);
        return FixedText(v, digits, fs.DecimalSeparator, fs.ThousandSeparator);
    case TFloatFormat::ffCurrency: {
        // The magnitude is formatted alone, because the patterns below place the minus or the
        // parentheses around the number and currency sign together.
        std::string num = FixedText(std::fabs(v), digits, fs.DecimalSeparator, fs.ThousandSeparator);
        const std::string& c = fs.CurrencyString;
        // An amount that rounds to 0.00 is treated as positive and so gets no minus or
        // parentheses.
        bool neg = v < 0 && num.find_first_not_of("0,. ") != std::string::npos;
        if (!neg) {
            switch (fs.CurrencyFormat) {
            case 0: return c + num;
            case 1: return num + c;
            case 2: return c + " " + num;
            default: return num + " " + c;
            }
        }
        // Codes without a case of their own use the default, minus, number, blank and sign, the
        // same layout as code 8.
        switch (fs.NegCurrFormat) {
        case 0: return "(" + c + num + ")";
        case 1: return "-" + c + num;
        case 5: return "-" + num + c;
        case 8: return "-" + num + " " + c;
        case 9: return "-" + c + " " + num;
        default: return "-" + num + " " + c;
        }
    }
    }
    return {};
}

std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(v, format, precision, digits, FormatSettings());
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3. The price is that
// reading the text back may not restore the last bits.
std::string FloatToStr(double v, const TFormatSettings& fs) { return FloatToStrF(v, TFloatFormat::ffGeneral, 15, 0, fs); }
std::string FloatToStr(double v) { return FloatToStr(v, FormatSettings()); }

// Rewrites the text with a dot as the point, because from_chars knows no other, and then lets it
// do the conversion. Thousands separators are not accepted.
bool TryStrToFloat(std::string_view s, double& out, const TFormatSettings& fs) {
    std::string_view t = TrimView(s);
    if (t.empty()) return false;
    std::string norm;
    norm.reserve(t.size());
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') norm += t[i++];
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            norm += c;
            digits = true;
        } else if (c == fs.DecimalSeparator && !point) {
            norm += '.';
            point = true;
        } else {
            break;
        }
    }
    // At least one digit is required, so a lone sign or separator fails; "5." and ".5" both pass
    // this test.
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        norm += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) norm += t[i++];
        bool ed = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            norm += t[i];
            ed = true;
        }
        if (!ed) return false;
    }
    if (i != t.size()) return false;
    const char* b = norm.data();
    // from_chars takes a leading minus but no plus.
    if (*b == '+') ++b;
    double v = 0;
    auto [p, ec] = std::from_chars(b, norm.data() + norm.size(), v);
    // Values too large or too small for a double are refused, and out keeps its old value.
    if (ec == std::errc::result_out_of_range) return false;
    if (ec != std::errc() || p != norm.data() + norm.size()) return false;
    out = v;
    return true;
}

bool TryStrToFloat(std::string_view s, double& out) { return TryStrToFloat(s, out, FormatSettings()); }

double StrToFloat(std::string_view s, const TFormatSettings& fs) {
    double v;
    if (!TryStrToFloat(s, v, fs)) throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return v;
}

double StrToFloat(std::string_view s) { return StrToFloat(s, FormatSettings()); }

double StrToFloatDef(std::string_view s, double def) {
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

int64_t Round(double v) {
    // 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(v);  // default rounding mode: halves to even
    // Converting a double outside the int64_t range is undefined, so the bound sits a little below
    // 2^63. The negated form also catches NaN.
    if (!(r >= -9.2e18 && r <= 9.2e18)) throw EConvertError("Invalid floating point operation");
    return static_cast<int64_t>(r);
}

int64_t Trunc(double v) {
    // Same bound and NaN handling as in Round, but the fraction is cut off towards zero.
    if (!(v >= -9.2e18 && v <= 9.2e18)) throw EConvertError("Invalid floating point operation");
    return static_cast<int64_t>(v);
}

// Keeps the sign: -1.25 gives -0.25, unlike TimeOf, which returns 0.25.
double Frac(double v) { return v - std::trunc(v); }

// ---------------------------------------------------------------- booleans

std::string BoolToStr(bool b, bool useBoolStrs) {
    // Both spellings read back through TryStrToBool, which takes a non-zero number as true.
    if (useBoolStrs) return b ? "True" : "False";
    return b ? "-1" : "0";
}

bool TryStrToBool(std::string_view s, bool& out) {
    std::string_view t = TrimView(s);
    if (SameText(t, "true")) { out = true; return true; }
    if (SameText(t, "false")) { out = false; return true; }
    double d;
    // Tries the configured decimal separator first and then the dot, so "0.0" is understood as
    // false even where the comma is the separator.
    if (TryStrToFloat(t, d) || TryStrToFloat(t, d, TFormatSettings::Invariant())) {
        out = d != 0;
        return true;
    }
    return false;
}

bool StrToBool(std::string_view s) {
    bool b;
    if (!TryStrToBool(s, b)) throw EConvertError("'" + std::string(s) + "' is not a valid boolean value");
    return b;
}

// ---------------------------------------------------------------- text

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(0, e));
}

// Changes ASCII letters and leaves the bytes of other letters alone; AnsiUpperCase handles those.
std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

char32_t UnicodeUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which sits among the letters but has no capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    // This row lies 0x50 above its capitals, not 0x20: U+0451 becomes U+0401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0x460 && c <= 0x4FF && (c & 1)) return c - 1;  // Cyrillic pairs (Ґґ ...)
    // The final sigma, U+03C2, is left out because the position 0x20 below it holds no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    return c;
}

// Mirrors UnicodeUpper range by range; in the Latin row it is the multiplication sign, 0xD7, that
// is skipped.
char32_t UnicodeLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x460 && c <= 0x4FF && !(c & 1)) return c + 1;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    return c;
}

bool IsCyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }

// Decides by ranges of code points, not by Unicode categories.
bool IsUnicodeLetter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return true;
    if (c >= 0x370 && c <= 0x3FF) return true;
    return IsCyrillic(c);
}

// Malformed input does not fail: a bad byte yields U+FFFD and decoding goes on with the next byte,
// so the bytes E2 41 give U+FFFD and then "A".
std::u32string Utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; len = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; len = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; len = 4; }
        else { out += 0xFFFD; ++i; continue; }
        // A sequence cut off by the end of the text is caught before its missing bytes are read.
        if (i + len > n) { out += 0xFFFD; ++i; continue; }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) { ok = false; break; }
            // Each continuation byte adds six bits: D0 96 gives 0x10 << 6 | 0x16 = 0x416.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out += 0xFFFD; ++i; continue; }
        out += cp;
        i += len;
    }
    return out;
}

std::string Utf32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    for (char32_t cp : Utf8ToUtf32(s)) {
        // Code points above 0xFFFF need two units: U+1F600 less 0x10000 is 0xF600, which splits
        // into D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::u32string u;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // Joins a high unit with the low unit right after it. The extra increment skips the low
        // one, which would otherwise be emitted twice.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        u += c;
    }
    return Utf32ToUtf8(u);
}

// Counts the bytes that are not continuation bytes, which is the number of code points in
// well-formed text. A combining mark counts separately.
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Positions are code points counted from 0. A start past the end gives an empty string, and a
// count that is too large stops at the end.
std::string Utf8Sub(std::string_view s, size_t start, size_t count) {
    size_t i = 0, cp = 0, n = s.size();
    while (i < n && cp < start) {
        // Steps over a lead byte and then its continuation bytes, so a cut lands on a character
        // boundary.
        ++i;
        while (i < n && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++cp;
    }
    size_t b = i;
    size_t taken = 0;
    while (i < n && taken < count) {
        ++i;
        while (i < n && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++taken;
    }
    return std::string(s.substr(b, i - b));
}

std::string Utf8Left(std::string_view s, size_t count) { return Utf8Sub(s, 0, count); }

// Checks that each lead byte is followed by the number of continuation bytes it announces. Empty
// text is valid.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += len;
    }
    return true;
}

namespace {
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
}  // namespace

std::string AnsiUpperCase(std::string_view s) {
    // Pure ASCII is mapped in place; other text takes the longer way over code points, where
    // malformed bytes come out as U+FFFD.
    if (IsAscii(s)) {
        std::string r(s);
        for (char& c : r)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return r;
    }
    std::u32string u = Utf8ToUtf32(s);
    for (char32_t& c : u) c = UnicodeUpper(c);
    return Utf32ToUtf8(u);
}

std::string AnsiLowerCase(std::string_view s) {
    if (IsAscii(s)) {
        std::string r(s);
        for (char& c : r)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return r;
    }
    std::u32string u = Utf8ToUtf32(s);
    for (char32_t& c : u) c = UnicodeLower(c);
    return Utf32ToUtf8(u);
}

int CompareStr(std::string_view a, std::string_view b) {
    int r = a.compare(b);
    // Reduces the result of compare, whose size is unspecified, to -1, 0 or 1. The order is by
    // bytes.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CompareText(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        // Compares as unsigned values, so bytes of non-ASCII letters sort after ASCII. If one text
        // is a prefix of the other, the shorter comes first.
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// ASCII folding keeps the length, so unequal sizes settle the answer without a scan.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

int AnsiCompareText(std::string_view a, std::string_view b) {
    // ASCII prefix byte by byte; each ASCII byte is a whole code point, so the rest compares alike.
    size_t p = 0, m = std::min(a.size(), b.size());
    for (; p < m; ++p) {
        unsigned char x = static_cast<unsigned char>(a[p]), y = static_cast<unsigned char>(b[p]);
        // Stops before the first byte of a non-ASCII character in either text, so the decoding
        // below starts on a character boundary in both.
        if (x >= 0x80 || y >= 0x80) break;
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return x < y ? -1 : 1;
    }
    if (p == m && (p == a.size() || p == b.size())) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    a.remove_prefix(p);
    b.remove_prefix(p);
    std::u32string x = Utf8ToUtf32(a), y = Utf8ToUtf32(b);
    size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        char32_t p = UnicodeUpper(x[i]), q = UnicodeUpper(y[i]);
        // The sort key is consulted for unequal letters only, so Ё lands between Е and Ж and yet
        // is not equal to Е.
        if (p != q) {
            // Ё sorts with Е, as the Russian collation does.
            auto key = [](char32_t c) -> double { return c == 0x401 ? 0x415 + 0.5 : static_cast<double>(c); };
            return key(p) < key(q) ? -1 : 1;
        }
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

// Texts that AnsiSameText calls equal must give the same hash, so a change to the folding there
// has to be repeated here.
size_t AnsiHashText(std::string_view s) {
    // FNV-1a over the upper-cased code points, split the way AnsiCompareText splits them.
    uint64_t h = 1469598103934665603ull;
    // Mixes a whole code point per step, not a byte, so ASCII and decoded characters go through
    // the same function.
    auto mix = [&h](uint32_t c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    size_t p = 0;
    for (; p < s.size(); ++p) {
        unsigned char x = static_cast<unsigned char>(s[p]);
        if (x >= 0x80) break;
        if (x >= 'a' && x <= 'z') x -= 32;
        mix(x);
    }
    if (p < s.size())
        for (char32_t c : Utf8ToUtf32(s.substr(p))) mix(static_cast<uint32_t>(UnicodeUpper(c)));
    return static_cast<size_t>(h);
}

int StrIComp(const char* a, const char* b) {
    if (!a || !b) return (a == b) ? 1 : (a ? 1 : -1);  // a nil operand never matches
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        // The sign of the result carries the order and its size is just the byte difference. A
        // shorter string ends here too, since its terminator differs from the other's letter.
        if (x != y) return static_cast<int>(x) - static_cast<int>(y);
        if (x == 0) return 0;
    }
}

// Returns a byte position counted from 1, with 0 for not found or an empty sub: "b" in "abc" is 2.
int Pos(std::string_view sub, std::string_view s) {
    if (sub.empty()) return 0;
    size_t p = s.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string Copy(std::string_view s, int index, int count) {
    // A start below 1 is moved to 1 without shortening the count: Copy("abc", 0, 2) is "ab".
    if (index < 1) index = 1;
    // Testing the index first matters, because substr throws when its start lies past the end.
    if (count <= 0 || static_cast<size_t>(index) > s.size()) return {};
    return std::string(s.substr(index - 1, count));
}

std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to, bool ignoreCase) {
    // An empty search text would match at the same position again and again and the loop would not
    // end.
    if (from.empty()) return std::string(s);
    // The search runs on the folded copy, but the pieces are cut from s at the same offsets. That
    // works as long as both have the same byte length.
    std::string hay = ignoreCase ? AnsiUpperCase(s) : std::string(s);
    std::string needle = ignoreCase ? AnsiUpperCase(from) : std::string(from);
    // A malformed byte, for example, grows into the three bytes of U+FFFD and would shift the
    // offsets.
    if (ignoreCase && hay.size() != s.size()) {
        // Case mapping changed byte lengths: fall back to an exact search.
        hay = std::string(s);
        needle = std::string(from);
    }
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t f = hay.find(needle, pos);
        if (f == std::string::npos) break;
        out.append(s.substr(pos, f - pos));
        out.append(to);
        // Continues behind the match in the source, so inserted text is not searched again and
        // replacing "a" by "aa" comes to an end.
        pos = f + needle.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::string StringOfChar(char c, int count) { return count > 0 ? std::string(count, c) : std::string(); }

std::string QuotedStr(std::string_view s, char quote) {
    std::string out(1, quote);
    for (char c : s) {
        out += c;
        // A quote inside the text is doubled: it's becomes 'it''s', which AnsiDequotedStr undoes.
        if (c == quote) out += c;
    }
    out += quote;
    return out;
}

std::string AnsiDequotedStr(std::string_view s, char quote) {
    // Text that does not begin with the quote comes back unchanged.
    if (s.size() < 2 || s.front() != quote) return std::string(s);
    std::string out;
    size_t i = 1;
    for (; i < s.size(); ++i) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                out += quote;
                ++i;
            } else {
                // The first undoubled quote closes the text, and what follows it is dropped.
                break;
            }
        } else {
            out += s[i];
        }
    }
    if (i >= s.size()) return std::string(s);  // unterminated
    return out;
}

// The prefix is the first argument. The text is cut to the byte length of the prefix and compared
// without regard to case.
bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && AnsiSameText(s.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view s) {
    return s.size() >= suffix.size() && AnsiSameText(s.substr(s.size() - suffix.size()), suffix);
}

bool ContainsText(std::string_view s, std::string_view sub) {
    // An empty sub is found at position 0, so the answer is true, whereas Pos returns 0 for it.
    return AnsiUpperCase(s).find(AnsiUpperCase(sub)) != std::string::npos;
}

// Returns one piece more than there are delimiters: "a,,b" gives three with an empty middle one,
// and an empty text gives a single empty piece.
std::vector<std::string> SplitString(std::string_view s, char delimiter) {
    std::vector<std::string> out;
    size_t b = 0;
    for (;;) {
        size_t e = s.find(delimiter, b);
        if (e == std::string_view::npos) {
            out.emplace_back(s.substr(b));
            break;
        }
        out.emplace_back(s.substr(b, e - b));
        b = e + 1;
    }
    return out;
}

// ---------------------------------------------------------------- code page 1251

namespace {

std::string Convert(std::string_view s, const char* to, const char* from, char replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw EConvertError(std::string("iconv: no conversion from ") + from + " to " + to);
    std::string out;
    // One CP1251 byte needs at most three bytes in UTF-8, so four per input byte plus a reserve is
    // enough.
    out.resize(s.size() * 4 + 16);
    char* in = const_cast<char*>(s.data());
    size_t inLeft = s.size();
    char* o = out.data();
    size_t oLeft = out.size();
    while (inLeft > 0) {
        // iconv moves the pointers and counters itself, so after an error in points at the
        // character that failed and the loop can resume from there.
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        if (r != static_cast<size_t>(-1)) break;
        // EILSEQ reports input that is malformed or cannot be converted, EINVAL a sequence cut off
        // at the end.
        if (errno == EILSEQ || errno == EINVAL) {
            // Skip one input character and put the replacement in its place.
            size_t skip = 1;
            // The lead byte gives the length of the UTF-8 character, so a character yields one
            // replacement rather than one per byte. The skip is cut to what is left of the input.
            if (std::strcmp(from, "UTF-8") == 0) {
                unsigned char c = static_cast<unsigned char>(*in);
                skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                if (skip > inLeft) skip = inLeft;
            }
            in += skip;
            inLeft -= skip;
            if (oLeft == 0) break;
            *o++ = replacement;
            --oLeft;
        } else {
            break;  // E2BIG cannot happen with the reserve above
        }
    }
    // Drops the part of the buffer that was not written.
    out.resize(out.size() - oLeft);
    iconv_close(cd);
    return out;
}

}  // namespace

// Characters that CP1251 does not have become "?", so converting there and back can lose text.
std::string Utf8ToCp1251(std::string_view s) { return Convert(s, "CP1251", "UTF-8", '?'); }
std::string Cp1251ToUtf8(std::string_view s) { return Convert(s, "UTF-8", "CP1251", '?'); }
