/*
 * Converts between calendar fields and TDateTime, and formats and parses dates as text. Encoding
 * checks the field ranges, turns the civil date into a day number and adds the time as a fraction
 * of 86400000 milliseconds; decoding truncates to the day and rounds the rest to milliseconds.
 * Before day 0 the fraction grows away from zero, so -1.25 means 1899-12-29 06:00, and the code
 * splits values by truncation rather than by floor. Formatting decodes once and walks the pattern,
 * calling itself for the patterns held in TFormatSettings. The parsers share a position index that
 * each helper moves forward, and their public callers check that the whole text was used. Now, and
 * through it Date, Time and the year guesses in ParseDate, obeys the clock override kept in
 * gClock.
 */
#include "rtl/DateUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// Days from 0000-03-01 based civil algorithm; day 0 of TDateTime is 1899-12-30.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the previous year, so a leap day falls at the very
    // end of the shifted year and needs no special case.
    y -= m <= 2;
    // Division truncates towards zero in C++, so negative years are moved down by 399 first to get
    // the floor.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month in a year that starts in March: April is month 1 and gives (153 + 2) /
    // 5 = 31, May is month 2 and gives 308 / 5 = 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have exactly 146097 days; subtracting 719468 makes 1970-01-01 day 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same shift, the same 400-year eras and the same March-based
// year. A change to one of the two must be matched in the other.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of the day of the era before dividing by 365; without these
    // corrections the last days of long runs of years would land in the following year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula: day 31 of the shifted year gives (155 + 2) / 153 = 1, which is
    // April, and the next line then yields day 31 - 31 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get their civil year back
    // here.
    y = static_cast<int>(yy + (m <= 2));
}

// Comes to -25569, so TDateTime 25569 is 1970-01-01.
const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);  // unix days of TDateTime 0

// Zero means that no override is set, hence the clock cannot be fixed at TDateTime 0 itself.
double gClock = 0;

// Milliseconds of the day part, rounded so that 23:59:59.9996 does not become the next day.
int64_t MsOfDay(TDateTime d) {
    // The absolute value makes the time run forward on negative dates too: -1.25 gives 0.25, which
    // is 06:00.
    double f = std::fabs(d - std::trunc(d));
    int64_t ms = static_cast<int64_t>(std::llround(f * kMSecsPerDay));
    // DecodeDate truncates and takes no carry from here, so a full 86400000 would decode as hour
    // 24 of the same day. It is held at 23:59:59.999 instead.
    if (ms >= 86400000) ms = 86399999;
    return ms;
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInAMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The check must come before the table is indexed. A month out of range has 0 days, so no day
    // number can be valid in it.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Leaves out untouched when it returns false. The year must lie in 1..9999, and 29 February passes
// in leap years only.
bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInAMonth(y, m)) return false;
    // The difference of two Unix day numbers: 1900-01-01 gives 2, as 1899-12-30 is 0.
    out = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int y, int m, int d) {
    TDateTime r;
    if (!TryEncodeDate(y, m, d, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

bool TryEncodeTime(int h, int n, int s, int ms, TDateTime& out) {
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return false;
    // The sum is done in doubles and divided once, so 12:00 gives 43200000 / 86400000 = 0.5
    // exactly.
    out = (h * 3600000.0 + n * 60000.0 + s * 1000.0 + ms) / kMSecsPerDay;
    return true;
}

TDateTime EncodeTime(int h, int n, int s, int ms) {
    TDateTime r;
    if (!TryEncodeTime(h, n, s, ms, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

TDateTime EncodeDateTime(int y, int m, int d, int h, int n, int s, int ms) {
    TDateTime date = EncodeDate(y, m, d);
    TDateTime t = EncodeTime(h, n, s, ms);
    // On a negative date the time is subtracted, because its fraction grows away from zero:
    // 1899-12-29 06:00 is -1 - 0.25 = -1.25.
    return date >= 0 ? date + t : date - t;
}

// The test below is written as a negated "less than" so that NaN, which fails every comparison, is
// refused as well.
void DecodeDate(TDateTime d, int& y, int& m, int& day) {
    // far past any calendar date (a number that is no date): the day count would overflow
    if (!(std::fabs(d) < 1e9)) throw EConvertError("Invalid date: the number is past any calendar date");
    CivilFromDays(static_cast<int64_t>(std::trunc(d)) + kEpochOffset, y, m, day);
}

void DecodeTime(TDateTime d, int& h, int& n, int& s, int& ms) {
    // For 13:45:30.250 this is 49530250; then 49530250 / 60000 = 825, and 825 % 60 = 45 minutes.
    int64_t t = MsOfDay(d);
    h = static_cast<int>(t / 3600000);
    n = static_cast<int>(t / 60000 % 60);
    s = static_cast<int>(t / 1000 % 60);
    ms = static_cast<int>(t % 1000);
}

void DecodeDateTime(TDateTime d, int& y, int& m, int& day, int& h, int& n, int& s, int& ms) {
    // The date goes first, as it is the step that throws on values out of range. Both halves
    // truncate to the same day, so they agree with each other.
    DecodeDate(d, y, m, day);
    DecodeTime(d, h, n, s, ms);
}

int YearOf(TDateTime d) { int y, m, dd; DecodeDate(d, y, m, dd); return y; }
int MonthOf(TDateTime d) { int y, m, dd; DecodeDate(d, y, m, dd); return m; }
int DayOf(TDateTime d) { int y, m, dd; DecodeDate(d, y, m, dd); return dd; }

int DayOfWeek(TDateTime d) {
    // The remainder of a negative day is negative, so 7 is added before the final modulo. Day 1
    // gives (1 + 7 + 6) % 7 + 1 = 1, a Sunday, and day -1 gives 12 % 7 + 1 = 6, a Friday.
    int64_t days = static_cast<int64_t>(std::trunc(d));
    // 1899-12-30 was a Saturday (7).
    int r = static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
    return r;
}

// Truncates towards zero, which is the right day on both sides of day 0: -1.25 belongs to day -1.
TDateTime DateOf(TDateTime d) { return std::trunc(d); }
TDateTime TimeOf(TDateTime d) { return std::fabs(d - std::trunc(d)); }

TDateTime StartOfTheMonth(TDateTime d) {
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime d) {
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    return EncodeDate(y, m, DaysInAMonth(y, m)) + EncodeTime(23, 59, 59, 999);
}

TDateTime IncMonth(TDateTime d, int months) {
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    // Counts months from year 0 so that the year carry falls out of the division: 2024-01-31 plus
    // 1 gives 24289, that is year 2024 and month 2.
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12, nm = total % 12 + 1;
    // A negative total leaves a negative remainder, which is brought back to 1..12. The year is
    // then below 1, so EncodeDate throws.
    if (nm <= 0) { nm += 12; --ny; }
    // The day is cut to the length of the target month: 31 January plus one month is 29 February
    // 2024. Going back a month then gives 29 January, not the 31st.
    int nd = std::min(dd, DaysInAMonth(ny, nm));
    TDateTime r = EncodeDate(ny, nm, nd);
    return r + (d - std::trunc(d));
}

TDateTime IncDay(TDateTime d, int days) { return d + days; }
TDateTime IncSecond(TDateTime d, int64_t seconds) { return d + static_cast<double>(seconds) / 86400.0; }

int64_t MilliSecondsBetween(TDateTime a, TDateTime b) {
    // Rounding to whole milliseconds removes the binary noise of the fractions, and the absolute
    // value makes the order of the arguments irrelevant.
    return static_cast<int64_t>(std::llround(std::fabs(a - b) * kMSecsPerDay));
}

int DaysBetween(TDateTime a, TDateTime b) {
    // Counts full 24-hour spans, not changes of date: from 10:00 to 09:00 the next day is 0.
    // Working on rounded milliseconds keeps an exact day from falling just short of 1.
    return static_cast<int>(MilliSecondsBetween(a, b) / 86400000);
}

int MonthsBetween(TDateTime a, TDateTime b) {
    if (a > b) std::swap(a, b);
    int y1, m1, d1, y2, m2, d2;
    DecodeDate(a, y1, m1, d1);
    DecodeDate(b, y2, m2, d2);
    int months = (y2 - y1) * 12 + (m2 - m1);
    // A month counts when its day number has been reached: 31 January to 28 February is 0, 31
    // January to 1 March is 1. The time of day plays no part.
    if (d2 < d1) --months;
    return months;
}

bool SameDate(TDateTime a, TDateTime b) { return std::trunc(a) == std::trunc(b); }

int CompareDateTime(TDateTime a, TDateTime b) {
    // Comparing rounded milliseconds lets two values reached by different sums be equal although
    // their last bits differ.
    int64_t x = static_cast<int64_t>(std::llround(a * kMSecsPerDay));
    int64_t y = static_cast<int64_t>(std::llround(b * kMSecsPerDay));
    return x < y ? -1 : (x > y ? 1 : 0);
}

void SetClockOverride(TDateTime fixed) { gClock = fixed; }

TDateTime Now() {
    if (gClock != 0) return gClock;
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm lt{};
    // Gives local time in a caller-owned structure, so no static buffer is shared between threads.
    localtime_r(&t, &lt);
    // Taken from the same reading as the seconds; a second look at the clock could already be in
    // the next second.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec, ms);
}

// Date and Time each read the clock anew. Code that needs a matching pair should take one Now and
// split it with DateOf and TimeOf.
TDateTime Date() { return std::trunc(Now()); }
TDateTime Time() { return TimeOf(Now()); }

// ---------------------------------------------------------------- formatting

namespace {

std::string Pad(int v, int width) {
    std::string s = std::to_string(v);
    // Width is a minimum: a longer number is kept whole.
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Appends dt to out following pattern f. The depth argument counts nested patterns: at depth 2 the
// letters that expand to a stored pattern print nothing, which ends the recursion when a stored
// pattern refers to itself.
void FormatInto(std::string& out, std::string_view f, TDateTime dt, const TFormatSettings& fs, int depth) {
    int y, mo, d, h, n, s, ms;
    DecodeDateTime(dt, y, mo, d, h, n, s, ms);
    // Tells whether "m" or "mm" means minutes. Separators and quoted text leave it alone, so the
    // "mm" in "hh:mm" still sees the hour, while other fields such as "ss" clear it.
    bool lastWasHour = false;
    size_t i = 0;
    // Measures the run of one letter in either case and moves i past it, so each case below must
    // call it once or advance i itself.
    auto count = [&](char c) {
        size_t k = i;
        while (k < f.size() && Lower(f[k]) == c) ++k;
        size_t r = k - i;
        i = k;
        return static_cast<int>(r);
    };
    while (i < f.size()) {
        char c = f[i];
        char lc = Lower(c);
        // Copies up to the matching quote of the same kind; without a closing quote the rest of
        // the pattern is literal.
        if (c == '\'' || c == '"') {
            size_t e = f.find(c, i + 1);
            if (e == std::string_view::npos) e = f.size();
            out.append(f.substr(i + 1, e - i - 1));
            i = e < f.size() ? e + 1 : e;
            continue;
        }
        // The three half-day markers are tried before the switch, where their "m" would otherwise
        // be taken for a month. Noon, hour 12, counts as pm.
        if (StartsText("am/pm", f.substr(i))) {
            out += h < 12 ? (fs.TimeAMString.empty() ? "am" : fs.TimeAMString) : (fs.TimePMString.empty() ? "pm" : fs.TimePMString);
            i += 5;
            continue;
        }
        if (StartsText("a/p", f.substr(i))) {
            out += h < 12 ? "a" : "p";
            i += 3;
            continue;
        }
        if (StartsText("ampm", f.substr(i))) {
            out += h < 12 ? fs.TimeAMString : fs.TimePMString;
            i += 4;
            continue;
        }
        switch (lc) {
        case 'y': {
            int k = count('y');
            out += k <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
            lastWasHour = false;
            break;
        }
        case 'm': {
            int k = count('m');
            // A run of three or more stays a month name even right after the hour.
            if (lastWasHour && k <= 2) {
                out += k == 1 ? std::to_string(n) : Pad(n, 2);
            } else if (k == 1) out += std::to_string(mo);
            else if (k == 2) out += Pad(mo, 2);
            else if (k == 3) out += fs.ShortMonthNames[mo - 1];
            else out += fs.LongMonthNames[mo - 1];
            lastWasHour = false;
            break;
        }
        case 'd': {
            int k = count('d');
            // DayOfWeek starts at 1 for Sunday, while the name lists start at 0 with Sunday.
            int dow = DayOfWeek(dt) - 1;
            if (k == 1) out += std::to_string(d);
            else if (k == 2) out += Pad(d, 2);
            else if (k == 3) out += fs.ShortDayNames[dow];
            else if (k == 4) out += fs.LongDayNames[dow];
            else if (depth < 2) FormatInto(out, k == 5 ? fs.ShortDateFormat : fs.LongDateFormat, dt, fs, depth + 1);
            lastWasHour = false;
            break;
        }
        case 'h': {
            int k = count('h');
            out += k == 1 ? std::to_string(h) : Pad(h, 2);
            lastWasHour = true;
            break;
        }
        case 'n': {
            int k = count('n');
            out += k == 1 ? std::to_string(n) : Pad(n, 2);
            lastWasHour = false;
            break;
        }
        case 's': {
            int k = count('s');
            out += k == 1 ? std::to_string(s) : Pad(s, 2);
            lastWasHour = false;
            break;
        }
        case 'z': {
            int k = count('z');
            out += k == 1 ? std::to_string(ms) : Pad(ms, 3);
            lastWasHour = false;
            break;
        }
        case 't': {
            int k = count('t');
            if (depth < 2) FormatInto(out, k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, depth + 1);
            lastWasHour = false;
            break;
        }
        case 'c': {
            ++i;
            if (depth < 2) {
                FormatInto(out, fs.ShortDateFormat, dt, fs, depth + 1);
                // Tests the decoded fields, so a fraction that rounds to 0 milliseconds counts as
                // midnight and prints no time.
                if (h || n || s || ms) {
                    out += ' ';
                    FormatInto(out, fs.LongTimeFormat, dt, fs, depth + 1);
                }
            }
            break;
        }
        // A slash stands for the configured separator, as the colon does below; a literal one has
        // to be quoted in the pattern.
        case '/':
            out += fs.DateSeparator;
            ++i;
            break;
        case ':':
            out += fs.TimeSeparator;
            ++i;
            break;
        // Unknown bytes are copied one at a time, which carries UTF-8 text through unchanged.
        default:
            out += c;
            ++i;
        }
    }
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime d, const TFormatSettings& fs) {
    std::string out;
    FormatInto(out, format.empty() ? std::string_view("c") : format, d, fs, 0);
    return out;
}

std::string FormatDateTime(std::string_view format, TDateTime d) { return FormatDateTime(format, d, FormatSettings()); }
std::string DateToStr(TDateTime d, const TFormatSettings& fs) { return FormatDateTime(fs.ShortDateFormat, d, fs); }
std::string DateToStr(TDateTime d) { return DateToStr(d, FormatSettings()); }
std::string TimeToStr(TDateTime d) { return FormatDateTime(FormatSettings().LongTimeFormat, d); }
std::string DateTimeToStr(TDateTime d, const TFormatSettings& fs) { return FormatDateTime("c", d, fs); }
std::string DateTimeToStr(TDateTime d) { return DateTimeToStr(d, FormatSettings()); }

// ---------------------------------------------------------------- parsing

namespace {

// Reads up to maxDigits digits and leaves further ones for the caller. Nine digits still fit an
// int, so the default cannot overflow. Without a digit it returns false and i stays put.
bool ReadInt(std::string_view s, size_t& i, int& v, int maxDigits = 9) {
    size_t b = i;
    v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - b) < maxDigits) v = v * 10 + (s[i++] - '0');
    return i > b;
}

void SkipBlanks(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Order of the date parts in the short date format: a string like "dmy".
std::string DateOrder(const std::string& fmt) {
    std::string order;
    for (char c : fmt) {
        char l = Lower(c);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
    }
    // "MM/dd/yyyy" gives "mdy". A format that lacks one of the three letters falls back to day,
    // month, year, so callers can rely on all three being there.
    return order.size() == 3 ? order : "dmy";
}

// Needs at least hours and minutes; seconds and a fraction are optional. It stops after the last
// part it knows and leaves the check for trailing text to the caller.
bool ParseTime(std::string_view s, size_t& i, TDateTime& t, const TFormatSettings& fs) {
    int h, n = 0, sec = 0, ms = 0;
    if (!ReadInt(s, i, h, 2)) return false;
    if (i >= s.size() || (s[i] != fs.TimeSeparator && s[i] != ':')) return false;
    ++i;
    if (!ReadInt(s, i, n, 2)) return false;
    if (i < s.size() && (s[i] == fs.TimeSeparator || s[i] == ':')) {
        ++i;
        if (!ReadInt(s, i, sec, 2)) return false;
        if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
            ++i;
            size_t b = i;
            if (!ReadInt(s, i, ms, 3)) return false;
            // Scales a short fraction to milliseconds: ".5" read as 5 becomes 500, and ".05"
            // becomes 50.
            for (size_t k = i - b; k < 3; ++k) ms *= 10;
        }
    }
    return TryEncodeTime(h, n, sec, ms, t);
}

bool ParseDate(std::string_view s, size_t& i, TDateTime& d, const TFormatSettings& fs) {
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    for (; count < 3; ++count) {
        size_t b = i;
        if (!ReadInt(s, i, parts[count], 4)) return false;
        digits[count] = static_cast<int>(i - b);
        // A missing separator ends the date early: "31.12" leaves count at 2, a lone number leaves
        // it at 1 and is refused below. A trailing separator fails in the next ReadInt.
        if (count < 2) {
            if (i < s.size() && s[i] == fs.DateSeparator) ++i;
            else {
                ++count;
                break;
            }
        }
    }
    std::string order = DateOrder(fs.ShortDateFormat);
    int y = 0, m = 0, day = 0;
    if (count == 2) {
        // Day and month only: the current year.
        std::string o2 = order;
        // DateOrder returns all three letters, so the search for "y" succeeds and leaves "dm" or
        // "md".
        o2.erase(o2.find('y'), 1);
        int a = parts[0], b = parts[1];
        if (o2 == "dm") { day = a; m = b; } else { m = a; day = b; }
        y = YearOf(Now());
    } else if (count == 3) {
        for (int k = 0; k < 3; ++k) {
            if (order[k] == 'd') day = parts[k];
            else if (order[k] == 'm') m = parts[k];
            else {
                y = parts[k];
                // Judged by digits typed, not by value: "0024" stays year 24.
                if (digits[k] <= 2) {
                    int cur = YearOf(Now());
                    // With a window of 50 in 2024 the base is 1974: 80 becomes 1980, and 30 first
                    // becomes 1930, lies before the base and moves to 2030. A window of 0 keeps
                    // the century of the current year.
                    int base = cur - fs.TwoDigitYearCenturyWindow;
                    y += base / 100 * 100;
                    if (fs.TwoDigitYearCenturyWindow > 0 && y < base) y += 100;
                }
            }
        }
    } else {
        return false;
    }
    return TryEncodeDate(y, m, day, d);
}

}  // namespace

bool TryStrToDate(std::string_view s, TDateTime& out, const TFormatSettings& fs) {
    std::string t = Trim(s);
    size_t i = 0;
    TDateTime d;
    // The whole trimmed text must be used up, and out is written on success only.
    if (!ParseDate(t, i, d, fs) || i != t.size()) return false;
    out = d;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& out, const TFormatSettings& fs) {
    std::string t = Trim(s);
    size_t i = 0;
    TDateTime d;
    if (!ParseTime(t, i, d, fs) || i != t.size()) return false;
    out = d;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& out, const TFormatSettings& fs) {
    std::string t = Trim(s);
    size_t i = 0;
    TDateTime d, tm = 0;
    if (!ParseDate(t, i, d, fs)) {
        // ParseDate may have moved the index before it failed, so the time-only reading starts
        // again from the beginning. Its result has day number 0.
        i = 0;
        if (!ParseTime(t, i, tm, fs) || i != t.size()) return false;
        out = tm;
        return true;
    }
    SkipBlanks(t, i);
    if (i < t.size()) {
        if (!ParseTime(t, i, tm, fs)) return false;
        SkipBlanks(t, i);
        if (i != t.size()) return false;
    }
    // Same sign rule as in EncodeDateTime: the time is taken away from a negative date.
    out = d >= 0 ? d + tm : d - tm;
    return true;
}

TDateTime StrToDate(std::string_view s, const TFormatSettings& fs) {
    TDateTime d;
    if (!TryStrToDate(s, d, fs)) throw EConvertError("'" + std::string(s) + "' is not a valid date");
    return d;
}

TDateTime StrToDate(std::string_view s) { return StrToDate(s, FormatSettings()); }

TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs) {
    TDateTime d;
    if (!TryStrToDateTime(s, d, fs)) throw EConvertError("'" + std::string(s) + "' is not a valid date and time");
    return d;
}

TDateTime StrToDateTime(std::string_view s) { return StrToDateTime(s, FormatSettings()); }

TDateTime StrToTime(std::string_view s) {
    TDateTime d;
    if (!TryStrToTime(s, d, FormatSettings())) throw EConvertError("'" + std::string(s) + "' is not a valid time");
    return d;
}

std::string DateTimeToIso(TDateTime d, bool withTime) {
    int y, m, day, h, n, s, ms;
    DecodeDateTime(d, y, m, day, h, n, s, ms);
    // The fields have fixed widths and ignore the format settings, so the text reads back through
    // TryIsoToDateTime on a machine set up differently.
    std::string out = Pad(y, 4) + "-" + Pad(m, 2) + "-" + Pad(day, 2);
    if (withTime) {
        out += " " + Pad(h, 2) + ":" + Pad(n, 2) + ":" + Pad(s, 2);
        if (ms) out += "." + Pad(ms, 3);
    }
    return out;
}

bool TryIsoToDateTime(std::string_view s, TDateTime& out) {
    std::string t = Trim(s);
    size_t i = 0;
    int y, m, d;
    // The year must have exactly four digits. The increment inside the condition steps over the
    // dash that was just tested; month and day may have one digit.
    if (!ReadInt(t, i, y, 4) || i != 4 || i >= t.size() || t[i++] != '-') return false;
    if (!ReadInt(t, i, m, 2) || i >= t.size() || t[i++] != '-') return false;
    if (!ReadInt(t, i, d, 2)) return false;
    TDateTime date;
    if (!TryEncodeDate(y, m, d, date)) return false;
    TDateTime tm = 0;
    if (i < t.size()) {
        if (t[i] != ' ' && t[i] != 'T') return false;
        ++i;
        // Fixed settings keep the reading independent of the user's time separator.
        TFormatSettings fs = TFormatSettings::Invariant();
        if (!ParseTime(t, i, tm, fs)) return false;
        if (i != t.size()) return false;
    }
    out = date + tm;
    return true;
}
