#pragma once
// Text and number conversions of the run time, with the process-wide format settings.

#include "rtl/System.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = ' ';
    char DateSeparator = '.';
    char TimeSeparator = ':';
    char ListSeparator = ';';
    std::string ShortDateFormat = "dd.MM.yyyy";
    std::string LongDateFormat = "d MMMM yyyy 'г.'";
    std::string ShortTimeFormat = "h:mm";
    std::string LongTimeFormat = "h:mm:ss";
    std::string TimeAMString;
    std::string TimePMString;
    std::string CurrencyString = "р.";
    int CurrencyFormat = 3;  // "1 р." (number, blank, symbol)
    int NegCurrFormat = 8;   // "-1 р."
    int CurrencyDecimals = 2;
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 7> ShortDayNames;  // Sunday first
    std::array<std::string, 7> LongDayNames;
    int TwoDigitYearCenturyWindow = 50;

    // Russian conventions with a four-digit year, as the module forces at load.
    static TFormatSettings Russian();
    // Invariant (English) conventions: "." decimal, "," thousands, "MM/dd/yyyy".
    static TFormatSettings Invariant();
};

// The process-wide settings, Russian by default; tests may replace them.
TFormatSettings& FormatSettings();

// Sets the settings for the scope and restores the previous ones after it.
class TFormatSettingsScope {
public:
    explicit TFormatSettingsScope(const TFormatSettings& s) : FSaved(FormatSettings()) { FormatSettings() = s; }
    ~TFormatSettingsScope() { FormatSettings() = FSaved; }
    TFormatSettingsScope(const TFormatSettingsScope&) = delete;
    TFormatSettingsScope& operator=(const TFormatSettingsScope&) = delete;

private:
    TFormatSettings FSaved;
};

// --- integers ---
std::string IntToStr(int64_t v);
std::string IntToHex(uint64_t v, int digits);
int StrToInt(std::string_view s);                  // EConvertError "'x' is not a valid integer value"
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
int64_t StrToInt64Def(std::string_view s, int64_t def);
bool TryStrToInt(std::string_view s, int& out);
bool TryStrToInt64(std::string_view s, int64_t& out);

// --- floating point ---
// General format with 15 significant digits and the settings' decimal separator.
std::string FloatToStr(double v);
std::string FloatToStr(double v, const TFormatSettings& fs);
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);
// Accepts blanks around the number and the settings' decimal separator only.
double StrToFloat(std::string_view s);             // EConvertError "'x' is not a valid floating point value"
double StrToFloat(std::string_view s, const TFormatSettings& fs);
double StrToFloatDef(std::string_view s, double def);
bool TryStrToFloat(std::string_view s, double& out);
bool TryStrToFloat(std::string_view s, double& out, const TFormatSettings& fs);
// Banker's rounding to an integer, as the run time's Round does.
int64_t Round(double v);
int64_t Trunc(double v);
double Frac(double v);

// --- booleans ---
std::string BoolToStr(bool b, bool useBoolStrs = false);  // "-1"/"0" or "True"/"False"
bool StrToBool(std::string_view s);
bool TryStrToBool(std::string_view s, bool& out);

// --- text ---
std::string Trim(std::string_view s);      // removes blanks and control characters at both ends
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string UpperCase(std::string_view s);      // ASCII letters only
std::string LowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);  // Latin and Cyrillic letters (UTF-8)
// A key for hashing: equal for two texts exactly when AnsiSameText says they are the same.
inline std::string AnsiFoldCase(std::string_view s) { return AnsiUpperCase(s); }
// A hash that agrees with AnsiSameText (equal texts, equal hashes), without allocating for ASCII.
size_t AnsiHashText(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);      // ASCII letters without case
bool AnsiSameText(std::string_view a, std::string_view b);  // Latin and Cyrillic without case
int CompareText(std::string_view a, std::string_view b);    // ASCII without case, <0, 0, >0
int AnsiCompareText(std::string_view a, std::string_view b);
int CompareStr(std::string_view a, std::string_view b);
// Equal regardless of the case of Latin letters, otherwise exact; a null operand is never equal.
int StrIComp(const char* a, const char* b);
// 1-based position of sub in s, 0 when absent (as Pos).
int Pos(std::string_view sub, std::string_view s);
// 1-based copy of count bytes from index (as Copy on byte strings).
std::string Copy(std::string_view s, int index, int count);
std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to, bool ignoreCase = false);
std::string StringOfChar(char c, int count);
std::string QuotedStr(std::string_view s, char quote = '\'');
std::string AnsiDequotedStr(std::string_view s, char quote);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
bool ContainsText(std::string_view s, std::string_view sub);
std::vector<std::string> SplitString(std::string_view s, char delimiter);

// --- UTF-8 helpers (characters are code points) ---
std::u32string Utf8ToUtf32(std::string_view s);
std::string Utf32ToUtf8(std::u32string_view s);
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
size_t Utf8Length(std::string_view s);
// The first count code points of s.
std::string Utf8Left(std::string_view s, size_t count);
// Code points [start, start + count) of s (0-based).
std::string Utf8Sub(std::string_view s, size_t start, size_t count = std::string::npos);
bool IsValidUtf8(std::string_view s);
char32_t UnicodeUpper(char32_t c);
char32_t UnicodeLower(char32_t c);
bool IsCyrillic(char32_t c);
bool IsUnicodeLetter(char32_t c);

// --- code page 1251, for byte images only ---
std::string Utf8ToCp1251(std::string_view s);  // characters outside the code page become '?'
std::string Cp1251ToUtf8(std::string_view s);
