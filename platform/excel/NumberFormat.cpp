/*
 * Turns a cell value and a number format code into the text a spreadsheet shows. FormatCellText
 * settles empty, boolean and error values itself, then cuts the code into sections and picks one
 * by the value's kind and sign. Tokenize breaks that section into tokens and reports whether it
 * holds date codes, which decides between RenderDate and RenderNumber; text and General sections
 * are put together in FormatCellText. Sections keep their quotes and escapes, because Tokenize has
 * to read them again. Nothing is stored between calls, and numbers are rounded on their
 * 15-significant-digit decimal form.
 */
#include "excel/NumberFormat.h"

#include "rtl/DateUtils.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
// Starts at Sunday and is read with dow - 1, so DayOfWeek has to count Sunday as 1.
const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Folds ASCII letters only, so the result doesn't depend on the locale and bytes of UTF-8 text
// pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Compares at position `at` without copying; a word that would run past the end of s is no match.
bool StartsNoCase(std::string_view s, size_t at, std::string_view word) {
    if (at + word.size() > s.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (Lower(s[at + i]) != Lower(word[i])) return false;
    }
    return true;
}

// Splits a format code into its ";" sections, leaving quoted texts, escapes and brackets alone.
std::vector<std::string> SplitSections(std::string_view f) {
    // Starts with one section, so even an empty format gives callers a valid sections[0]. ";;;"
    // gives four empty ones.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '"') {
            size_t end = f.find('"', i + 1);
            // An unclosed quote takes the rest of the format, so a ";" after it doesn't split.
            if (end == std::string_view::npos) end = f.size() - 1;
            out.back().append(f.substr(i, end - i + 1));
            i = end;
        } else if ((c == '\\' || c == '_' || c == '*') && i + 1 < f.size()) {
            // These three characters own the one after them. Copying both together keeps "\;" from
            // being taken for a section break.
            out.back() += c;
            out.back() += f[++i];
        } else if (c == '[') {
            size_t end = f.find(']', i);
            if (end == std::string_view::npos) end = f.size() - 1;
            out.back().append(f.substr(i, end - i + 1));
            i = end;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Token kinds of one section.
enum class TTok { Literal, Digit, Point, Comma, Percent, Exponent, At, General, Date };

// A Digit token holds its placeholder "0", "#" or "?". Date codes are stored in lower case, except
// "AM/PM" and the A/P marker, and their Text is never empty, so Text[0] can be read without a
// check.
struct TToken {
    TTok Kind;
    std::string Text;  // literal text, placeholder char, exponent sign, date code
};

bool IsDateLetter(char c) {
    c = Lower(c);
    return c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's';
}

// Reads one section from left to right. Each branch leaves i on the last character it used, since
// the loop steps once more. isDate becomes true as soon as one date or time code is found.
std::vector<TToken> Tokenize(std::string_view s, bool& isDate) {
    std::vector<TToken> toks;
    isDate = false;
    auto literal = [&](std::string text) {
        // Neighbouring literal pieces are joined into one token.
        if (!toks.empty() && toks.back().Kind == TTok::Literal) {
            toks.back().Text += text;
        } else {
            toks.push_back({TTok::Literal, std::move(text)});
        }
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            size_t end = s.find('"', i + 1);
            if (end == std::string_view::npos) end = s.size();
            literal(std::string(s.substr(i + 1, end - i - 1)));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < s.size()) literal(std::string(1, s[++i]));
        } else if (c == '_') {
            if (i + 1 < s.size()) ++i;
            // "_x" stands for a gap as wide as x; in plain text it becomes one space.
            literal(" ");
        } else if (c == '*') {
            // "*x" fills the column with x, which has no meaning without a column width, so both
            // characters are dropped.
            if (i + 1 < s.size()) ++i;
        } else if (c == '[') {
            size_t end = s.find(']', i);
            if (end == std::string_view::npos) end = s.size();
            std::string inner(s.substr(i + 1, end - i - 1));
            i = end;
            if (!inner.empty() && inner[0] == '$') {
                size_t dash = inner.find('-');
                // Keeps the currency text between "$" and the dash: "[$EUR-407]" shows EUR, and
                // "[$-409]" shows nothing.
                literal(inner.substr(1, dash == std::string::npos ? std::string::npos : dash - 1));
            } else if (!inner.empty() && (Lower(inner[0]) == 'h' || Lower(inner[0]) == 'm' || Lower(inner[0]) == 's')) {
                bool elapsed = true;
                // Requires one repeated letter, so that "[magenta]" isn't taken for elapsed
                // minutes.
                for (char ch : inner) elapsed = elapsed && Lower(ch) == Lower(inner[0]);
                if (elapsed) {
                    // The number of letters is dropped: "[hh]" and "[h]" both become "[h]", the
                    // form RenderDate compares with.
                    toks.push_back({TTok::Date, "[" + std::string(1, Lower(inner[0])) + "]"});
                    isDate = true;
                }
            }
            // colours and conditions show nothing
        } else if (StartsNoCase(s, i, "General")) {
            toks.push_back({TTok::General, {}});
            i += 6;
        } else if (c == '0' || c == '#' || c == '?') {
            toks.push_back({TTok::Digit, std::string(1, c)});
        } else if (c == '.') {
            // after seconds a point starts fractional seconds
            if (!toks.empty() && toks.back().Kind == TTok::Date && Lower(toks.back().Text[0]) == 's' &&
                i + 1 < s.size() && s[i + 1] == '0') {
                // The zeros are taken into the date token, so RenderDate learns the number of
                // decimals from its length: ".00" means two.
                std::string frac = ".";
                while (i + 1 < s.size() && s[i + 1] == '0') frac += s[++i];
                toks.push_back({TTok::Date, frac});
            } else {
                toks.push_back({TTok::Point, "."});
            }
        } else if (c == ',') {
            toks.push_back({TTok::Comma, ","});
        } else if (c == '%') {
            toks.push_back({TTok::Percent, "%"});
        } else if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            // E counts as an exponent only with a sign behind it; the zeros that follow stay Digit
            // tokens and give the exponent's least width.
            toks.push_back({TTok::Exponent, std::string(1, s[i + 1])});
            ++i;
        } else if (c == '@') {
            toks.push_back({TTok::At, {}});
        } else if (StartsNoCase(s, i, "AM/PM")) {
            // Matched as a whole, since its M would otherwise be read as a month or minute code.
            toks.push_back({TTok::Date, "AM/PM"});
            isDate = true;
            i += 4;
        } else if (StartsNoCase(s, i, "A/P")) {
            // Keeps the case as written, because "a/p" shows a or p and "A/P" shows A or P.
            toks.push_back({TTok::Date, std::string(s.substr(i, 3))});
            isDate = true;
            i += 2;
        } else if (IsDateLetter(c)) {
            size_t j = i;
            while (j < s.size() && Lower(s[j]) == Lower(c)) ++j;
            // The length of the run is the code's meaning: "m", "mm" and "mmm" show a month
            // differently. Whether m means minutes is left to RenderDate, which sees the
            // neighbouring codes.
            std::string code(j - i, Lower(c));
            toks.push_back({TTok::Date, code});
            isDate = true;
            i = j - 1;
        } else {
            literal(std::string(1, c));
        }
    }
    return toks;
}

// Decimal digits of |v| rounded half away from zero to the given decimals, computed on the value's
// 15-significant-digit decimal form as the spreadsheet does.
void DecimalDigits(double v, int decimals, std::string& intPart, std::string& fracPart) {
    // The sign is lost here, so the caller has to add it. intPart comes back without leading zeros
    // and is empty for a value below one; fracPart has exactly `decimals` characters. `decimals`
    // must not be negative.
    v = std::fabs(v);
    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits. Binary noise
    // beyond them disappears, so 1.005 is rounded as 1.005 and not as the slightly smaller stored
    // value.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    int exp = std::atoi(p + 1);
    // digits = d0 d1 ... d14, value = d0.d1d2... x 10^exp
    int pointPos = exp + 1;  // digits before the decimal point
    // Number of leading digits that survive the rounding. 12.345 at two decimals has pointPos 2
    // and keeps 4 digits; 0.005 has pointPos -2 and keeps none.
    int keep = pointPos + decimals;
    std::string kept;
    if (keep <= 0) {
        // the value rounds to 0 or to one unit of the last decimal
        bool roundUp = keep == 0 && digits[0] >= '5';
        // With keep at 0 the first digit decides: 0.5 at no decimals gives "1", and 0.005 at two
        // decimals gives "01" as its fraction. With keep below 0 the value is less than a tenth of
        // the last unit and becomes zero.
        intPart = roundUp && decimals == 0 ? "1" : "";
        fracPart = std::string(static_cast<size_t>(decimals), '0');
        if (roundUp && decimals > 0) fracPart.back() = '1';
        return;
    }
    if (static_cast<size_t>(keep) < digits.size()) {
        // The first dropped digit alone decides, which is rounding half away from zero because the
        // sign is already gone. 1.005 at two decimals keeps "100", sees 5 and becomes "101", so
        // 1.01.
        bool up = digits[static_cast<size_t>(keep)] >= '5';
        kept = digits.substr(0, static_cast<size_t>(keep));
        if (up) {
            int k = keep - 1;
            while (k >= 0) {
                if (kept[static_cast<size_t>(k)] == '9') {
                    kept[static_cast<size_t>(k)] = '0';
                    --k;
                } else {
                    ++kept[static_cast<size_t>(k)];
                    break;
                }
            }
            if (k < 0) {
                // Every kept digit was a 9, so the number grows by one digit and the point moves
                // with it: 9.996 at two decimals goes from "999" to "1000" with pointPos 2, which
                // reads 10.00.
                kept.insert(kept.begin(), '1');
                ++pointPos;
            }
        }
    } else {
        // More places are asked for than there are digits. The rest are zeros, so large numbers
        // show zeros after their 15th digit.
        kept = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    }
    if (pointPos > 0) {
        intPart = kept.substr(0, static_cast<size_t>(pointPos));
        fracPart = kept.substr(static_cast<size_t>(pointPos));
    } else {
        intPart = "0";
        // Restores the zeros between the point and the first digit: 0.0123 at four decimals has
        // pointPos -1 and kept "123", which gives "0123".
        fracPart = std::string(static_cast<size_t>(-pointPos), '0') + kept;
    }
    size_t nz = intPart.find_first_not_of('0');
    // An empty integer part lets the placeholders decide what a zero looks like: 0.5 is ".5" under
    // "#.0" and "0.5" under "0.0".
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
    if (fracPart.size() > static_cast<size_t>(decimals)) fracPart.resize(static_cast<size_t>(decimals));
    while (fracPart.size() < static_cast<size_t>(decimals)) fracPart += '0';
}

// Works in two passes. The first counts placeholders, commas and percent signs to learn the
// scaling and the number of decimals; the second walks the tokens again and puts the rounded
// digits in their places, with literals left where they stand. withSign is false when the section
// itself expresses the negative sign.
std::string RenderNumber(const std::vector<TToken>& toks, double v, bool withSign) {
    // Structure of the section.
    int pointAt = -1;
    int expAt = -1;
    for (size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].Kind == TTok::Point && pointAt < 0 && expAt < 0) pointAt = static_cast<int>(i);
        if (toks[i].Kind == TTok::Exponent && expAt < 0) expAt = static_cast<int>(i);
    }
    // Splits the tokens into integer, fraction and exponent ranges. Without a point the integer
    // range runs to the exponent, or to the end if there is none.
    int intEnd = pointAt >= 0 ? pointAt : (expAt >= 0 ? expAt : static_cast<int>(toks.size()));
    int fracEnd = expAt >= 0 ? expAt : static_cast<int>(toks.size());
    int intDigits = 0, fracDigits = 0, expDigits = 0;
    int firstDigit = -1, lastIntDigit = -1;
    for (int i = 0; i < intEnd; ++i) {
        if (toks[static_cast<size_t>(i)].Kind == TTok::Digit) {
            ++intDigits;
            if (firstDigit < 0) firstDigit = i;
            lastIntDigit = i;
        }
    }
    if (pointAt >= 0) {
        for (int i = pointAt + 1; i < fracEnd; ++i) {
            if (toks[static_cast<size_t>(i)].Kind == TTok::Digit) ++fracDigits;
        }
    }
    if (expAt >= 0) {
        for (size_t i = static_cast<size_t>(expAt) + 1; i < toks.size(); ++i) {
            if (toks[i].Kind == TTok::Digit) ++expDigits;
        }
    }
    bool grouping = false;
    int scale = 0;
    for (int i = 0; i < intEnd; ++i) {
        if (toks[static_cast<size_t>(i)].Kind != TTok::Comma) continue;
        // A comma between integer placeholders asks for thousands separators; each one behind the
        // last placeholder divides by 1000. "#,##0," does both: 1234567 becomes 1234.567 and shows
        // 1,235.
        if (i > firstDigit && firstDigit >= 0 && i < lastIntDigit) {
            grouping = true;
        } else if (lastIntDigit >= 0 && i > lastIntDigit) {
            ++scale;
        }
    }
    int percents = 0;
    for (const auto& t : toks) {
        if (t.Kind == TTok::Percent) ++percents;
    }
    double x = v;
    // Done before rounding, so the decimals apply to the shown number: 0.256 under "0.0%" gives
    // 25.6%.
    for (int i = 0; i < percents; ++i) x *= 100;
    for (int i = 0; i < scale; ++i) x /= 1000;
    int exponent = 0;
    // Zero has no logarithm and keeps exponent 0.
    if (expAt >= 0 && x != 0) {
        exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
        int lead = intDigits > 0 ? intDigits : 1;
        // Several integer placeholders make the exponent step by their count. Under "##0.0E+0"
        // 12345 has exponent 4, lowered to 3, and shows 12.3E+3. floor is used because integer
        // division would round negative exponents up: -4 has to become -6, giving 120.0E-6 for
        // 0.00012.
        if (lead > 1) exponent = static_cast<int>(std::floor(static_cast<double>(exponent) / lead)) * lead;
        x /= std::pow(10.0, exponent);
    }
    std::string ip, fp;
    DecimalDigits(x, fracDigits, ip, fp);
    if (expAt >= 0 && ip.size() > static_cast<size_t>(std::max(intDigits, 1))) {
        // rounding carried into a new digit: 9.99E+00 -> 1.00E+01
        x /= 10;
        ++exponent;
        DecimalDigits(x, fracDigits, ip, fp);
    }
    // A negative value whose shown digits are all zero gets no minus: -0.001 under "0.00" is
    // "0.00". This can only be known after rounding.
    bool negative = withSign && v < 0 && (!ip.empty() || fp.find_first_not_of('0') != std::string::npos);

    // Digits that each integer placeholder shows, left to right.
    std::vector<std::string> shown(static_cast<size_t>(intDigits));
    {
        int k = 0;  // placeholder index from the right
        int n = static_cast<int>(ip.size());
        // Digits are dealt out from the right, so the units land on the last placeholder whatever
        // literals stand between: 5551234 under "000-0000" is 555-1234. Placeholders left without
        // a digit show "0", a space for "?", or nothing for "#".
        for (int i = intEnd - 1; i >= 0; --i) {
            const TToken& t = toks[static_cast<size_t>(i)];
            if (t.Kind != TTok::Digit) continue;
            int slot = intDigits - 1 - k;
            std::string out;
            if (k < n) {
                out = ip.substr(static_cast<size_t>(n - 1 - k), 1);
            } else if (t.Text == "0") {
                out = "0";
            } else if (t.Text == "?") {
                out = " ";
            }
            // The leftmost placeholder also takes the digits that have no place of their own: 1234
            // under "0" is shown in full.
            if (slot == 0 && n > intDigits) out = ip.substr(0, static_cast<size_t>(n - intDigits)) + out;
            shown[static_cast<size_t>(slot)] = out;
            ++k;
        }
    }
    // Counts padding zeros too, since separators are placed among the digits shown: 12 under
    // "0,000" is 0,012.
    int totalDigits = 0;
    for (const auto& s : shown) {
        for (char c : s) totalDigits += (c >= '0' && c <= '9');
    }

    std::string out;
    int slot = 0, emitted = 0;
    int fracIndex = 0;
    for (int i = 0; i < static_cast<int>(toks.size()); ++i) {
        const TToken& t = toks[static_cast<size_t>(i)];
        bool inInt = i < intEnd;
        bool inFrac = pointAt >= 0 && i > pointAt && i < fracEnd;
        switch (t.Kind) {
            case TTok::Literal:
                out += t.Text;
                break;
            case TTok::Digit:
                if (inInt) {
                    if (intDigits == 0) break;
                    for (char c : shown[static_cast<size_t>(slot)]) {
                        out += c;
                        if (c >= '0' && c <= '9') {
                            ++emitted;
                            int remaining = totalDigits - emitted;
                            // A separator follows a digit when a multiple of three digits is still
                            // to come. Counting what remains works even where one placeholder
                            // emits several digits.
                            if (grouping && remaining > 0 && remaining % 3 == 0) out += ',';
                        }
                    }
                    ++slot;
                } else if (inFrac) {
                    char d = fp[static_cast<size_t>(fracIndex)];
                    // Only trailing zeros may be left out. Under "0.0##" 1.5 has the fraction
                    // "500" and shows 1.5, while the inner zero of 1.05 stays because a digit
                    // follows it.
                    bool restZero = fp.find_first_not_of('0', static_cast<size_t>(fracIndex)) == std::string::npos;
                    if (t.Text == "0" || !restZero) {
                        out += d;
                    } else if (t.Text == "?") {
                        out += ' ';
                    }
                    ++fracIndex;
                }
                break;
            case TTok::Point:
                out += '.';
                break;
            case TTok::Comma:
                // Commas of the integer range have already had their effect as grouping or scaling
                // and aren't printed.
                if (!inInt) out += ',';
                break;
            case TTok::Percent:
                out += '%';
                break;
            case TTok::Exponent: {
                out += 'E';
                if (exponent < 0) {
                    out += '-';
                } else if (t.Text == "+") {
                    // "E-" shows a sign for negative exponents only, "E+" for both.
                    out += '+';
                }
                // The placeholders behind the exponent print nothing themselves; their count is
                // the width to pad to, so exponent 4 under "E+00" is E+04.
                std::string e = std::to_string(std::abs(exponent));
                while (static_cast<int>(e.size()) < expDigits) e.insert(e.begin(), '0');
                out += e;
                break;
            }
            case TTok::General:
                out += GeneralNumberText(std::fabs(v));
                break;
            case TTok::At:
            case TTok::Date:
                break;
        }
    }
    // The minus goes before everything, literals included: -5 under "$0.00" is -$5.00.
    if (negative) out.insert(out.begin(), '-');
    return out;
}

std::string Two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Shows a date serial, whose whole part counts days and whose fraction is the time of day. The
// marker for 12-hour time and the number of second decimals are collected first, because they
// affect tokens that stand before them.
std::string RenderDate(const std::vector<TToken>& toks, double serial) {
    bool ampm = false;
    int fracDigits = 0;
    for (const auto& t : toks) {
        if (t.Kind == TTok::Date && (t.Text == "AM/PM" || StartsNoCase(t.Text, 0, "A/P"))) ampm = true;
        if (t.Kind == TTok::Date && t.Text[0] == '.') fracDigits = std::max(fracDigits, static_cast<int>(t.Text.size()) - 1);
    }
    // Half of the smallest unit shown is added to the serial, and the fields are then cut off.
    // This keeps a time stored a hair below a full second from showing one second less. The carry
    // reaches all fields: 23:59:59.7 shows as midnight of the next day. With two decimals the
    // amount is 0.005 seconds.
    double rounding = 0.5 / 86400.0;
    if (fracDigits > 0) rounding /= std::pow(10.0, fracDigits);
    double d = serial + rounding;
    int y, mo, da, h, mi, s, ms;
    DecodeDateTime(d, y, mo, da, h, mi, s, ms);
    int dow = DayOfWeek(d);
    // m after h or before s is minutes
    std::vector<bool> minute(toks.size(), false);
    int prevDate = -1;
    for (size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].Kind != TTok::Date) continue;
        const std::string& c = toks[i].Text;
        // Three or more m are a month name and never minutes.
        if (c[0] == 'm' && c.size() <= 2) {
            if (prevDate >= 0 && (toks[static_cast<size_t>(prevDate)].Text[0] == 'h' ||
                                  toks[static_cast<size_t>(prevDate)].Text == "[h]")) {
                minute[i] = true;
            } else {
                for (size_t j = i + 1; j < toks.size(); ++j) {
                    if (toks[j].Kind != TTok::Date) continue;
                    if (toks[j].Text[0] == 's' || toks[j].Text == "[s]") minute[i] = true;
                    // Only the nearest date code on each side counts, literals being skipped. So
                    // mm is minutes in "hh:mm" and "mm:ss", but the month in "yyyy-mm-dd".
                    break;
                }
            }
        }
        prevDate = static_cast<int>(i);
    }
    std::string out;
    for (size_t i = 0; i < toks.size(); ++i) {
        const TToken& t = toks[i];
        if (t.Kind == TTok::Literal) {
            out += t.Text;
            continue;
        }
        if (t.Kind == TTok::Point) {
            out += '.';
            continue;
        }
        if (t.Kind == TTok::Comma) {
            out += ',';
            continue;
        }
        if (t.Kind == TTok::Digit) {
            out += t.Text == "0" ? "0" : "";
            continue;
        }
        if (t.Kind != TTok::Date) continue;
        const std::string& c = t.Text;
        if (c == "AM/PM") {
            // Uses h from 0 to 23, not the 12-hour value made for the hour code.
            out += h < 12 ? "AM" : "PM";
        } else if (StartsNoCase(c, 0, "A/P")) {
            bool upper = c[0] == 'A';
            out += h < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
        } else if (c == "[h]") {
            // Elapsed codes count from serial 0 and don't wrap at a day: 1.5 is 36 hours, 2160
            // minutes or 129600 seconds.
            out += std::to_string(static_cast<long long>(std::floor(d * 24)));
        } else if (c == "[m]") {
            out += std::to_string(static_cast<long long>(std::floor(d * 1440)));
        } else if (c == "[s]") {
            out += std::to_string(static_cast<long long>(std::floor(d * 86400)));
        } else if (c[0] == '.') {
            // Adding 1000 and dropping the first character pads to three digits: 7 becomes "1007",
            // then "007".
            std::string f = std::to_string(ms + 1000).substr(1);
            out += "." + f.substr(0, static_cast<size_t>(fracDigits));
        } else if (c[0] == 'y') {
            // One or two y give the last two digits of the year, longer runs the full year.
            out += c.size() <= 2 ? Two(y % 100) : std::to_string(y);
        } else if (c[0] == 'd') {
            if (c.size() == 1) out += std::to_string(da);
            else if (c.size() == 2) out += Two(da);
            else if (c.size() == 3) out += std::string(kDayNames[dow - 1]).substr(0, 3);
            else out += kDayNames[dow - 1];
        } else if (c[0] == 'm' && minute[i]) {
            // Tested before the month branch, since both codes start with m.
            out += c.size() == 1 ? std::to_string(mi) : Two(mi);
        } else if (c[0] == 'm') {
            if (c.size() == 1) out += std::to_string(mo);
            else if (c.size() == 2) out += Two(mo);
            else if (c.size() == 3) out += std::string(kMonthNames[mo - 1]).substr(0, 3);
            else if (c.size() == 5) out += std::string(kMonthNames[mo - 1]).substr(0, 1);
            else out += kMonthNames[mo - 1];
        } else if (c[0] == 'h') {
            int hh = h;
            if (ampm) {
                hh = h % 12;
                // The 12-hour clock has no hour 0: 0:30 and 12:30 both show 12:30, told apart by
                // the marker.
                if (hh == 0) hh = 12;
            }
            out += c.size() == 1 ? std::to_string(hh) : Two(hh);
        } else if (c[0] == 's') {
            out += c.size() == 1 ? std::to_string(s) : Two(s);
        }
    }
    return out;
}

}  // namespace

// The text of a number without a format: up to 15 significant digits, trailing zeros removed, so
// 0.1 + 0.2 gives 0.3. Also used by General sections.
std::string GeneralNumberText(double v) {
    // Catches negative zero as well, which would otherwise be taken through the digit code.
    if (v == 0) return "0";
    if (!std::isfinite(v)) return "#NUM!";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string mant;
    bool neg = v < 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') mant += *p;
    }
    int exp = std::atoi(p + 1);
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    std::string out;
    // Plain notation covers exponents -9 to 14: 0.000000001 is written out, while 1E+15 and 1E-10
    // are not.
    if (exp >= 15 || exp < -9) {
        out = mant.substr(0, 1);
        if (mant.size() > 1) out += "." + mant.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += e;
    } else if (exp >= 0) {
        // All digits lie before the point, so the zeros cut from the mantissa come back: 1200 has
        // "12" and exponent 3, and two zeros are added.
        if (mant.size() <= static_cast<size_t>(exp) + 1) {
            out = mant + std::string(static_cast<size_t>(exp) + 1 - mant.size(), '0');
        } else {
            out = mant.substr(0, static_cast<size_t>(exp) + 1) + "." + mant.substr(static_cast<size_t>(exp) + 1);
        }
    } else {
        // 0.00123 has exponent -3, so two zeros come before "123".
        out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + mant;
    }
    return neg ? "-" + out : out;
}

// Looks at the first section alone, the one used for positive numbers. Quoted text, colours and
// currency brackets don't count as date codes.
bool IsDateTimeFormat(std::string_view format) {
    auto sections = SplitSections(format);
    bool isDate = false;
    Tokenize(sections[0], isDate);
    return isDate;
}

// The value's kind decides first: booleans and errors ignore the format, strings use a text
// section if there is one, and numbers go on to the section choice below.
std::string FormatCellText(const TCellValue& value, std::string_view format) {
    switch (value.Kind) {
        case TCellKind::Empty:
            return {};
        case TCellKind::Boolean:
            return value.Num != 0 ? "TRUE" : "FALSE";
        case TCellKind::Error:
            return value.Str;
        case TCellKind::String: {
            auto sections = SplitSections(format);
            const std::string* textSection = nullptr;
            // The fourth section is for text; a lone section serves text only if it contains "@".
            // Otherwise the string is returned as it is, so "abc" under "0.00" stays abc. An empty
            // fourth section, as in ";;;", hides the text.
            if (sections.size() >= 4) {
                textSection = &sections[3];
            } else if (sections.size() == 1 && sections[0].find('@') != std::string::npos) {
                textSection = &sections[0];
            }
            if (!textSection) return value.Str;
            bool isDate;
            auto toks = Tokenize(*textSection, isDate);
            std::string out;
            for (const auto& t : toks) {
                if (t.Kind == TTok::At) out += value.Str;
                else if (t.Kind == TTok::Literal) out += t.Text;
            }
            return out;
        }
        case TCellKind::Number:
            break;
    }
    double v = value.Num;
    if (format.empty()) return GeneralNumberText(v);
    auto sections = SplitSections(format);
    const std::string* sec = &sections[0];
    bool withSign = true;
    if (sections.size() >= 2 && v < 0) {
        sec = &sections[1];
        // The second section states the sign in its own way: -5 under "0;(0)" is (5), and a minus
        // added here would show it twice.
        withSign = false;
    } else if (sections.size() >= 3 && v == 0) {
        // Chosen by the exact value before rounding, so 0.001 under a three-section format still
        // uses the first section.
        sec = &sections[2];
    }
    bool isDate = false;
    auto toks = Tokenize(*sec, isDate);
    if (isDate) {
        // Negative serials have no date to show, so the cell is filled with # signs, as a
        // spreadsheet does.
        if (v < 0) return std::string(8, '#');
        return RenderDate(toks, v);
    }
    bool hasGeneral = false;
    for (const auto& t : toks) hasGeneral = hasGeneral || t.Kind == TTok::General;
    if (hasGeneral) {
        std::string out;
        for (const auto& t : toks) {
            // Here the minus stands directly before the number and after any leading literal,
            // unlike in RenderNumber.
            if (t.Kind == TTok::General) out += GeneralNumberText(withSign ? v : std::fabs(v));
            else if (t.Kind == TTok::Literal) out += t.Text;
        }
        return out;
    }
    return RenderNumber(toks, v, withSign);
}
