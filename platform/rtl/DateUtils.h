#pragma once
// TDateTime: days since 1899-12-30 with the time of day as the fraction.

#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <string>
#include <string_view>

inline constexpr double kMSecsPerDay = 86400000.0;
inline constexpr double kOneSecond = 1.0 / 86400.0;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
TDateTime EncodeDate(int year, int month, int day);  // EConvertError "Invalid argument to date encode"
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
void DecodeDate(TDateTime d, int& year, int& month, int& day);
void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime d, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);
int YearOf(TDateTime d);
int MonthOf(TDateTime d);
int DayOf(TDateTime d);
int DayOfWeek(TDateTime d);  // 1 = Sunday ... 7 = Saturday
TDateTime DateOf(TDateTime d);  // the date part (towards minus infinity for the day number)
TDateTime TimeOf(TDateTime d);
TDateTime StartOfTheMonth(TDateTime d);
TDateTime EndOfTheMonth(TDateTime d);  // last day, 23:59:59.999
TDateTime IncMonth(TDateTime d, int months);
TDateTime IncDay(TDateTime d, int days = 1);
TDateTime IncSecond(TDateTime d, int64_t seconds);
int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
int DaysBetween(TDateTime a, TDateTime b);
int MonthsBetween(TDateTime a, TDateTime b);
bool SameDate(TDateTime a, TDateTime b);
int CompareDateTime(TDateTime a, TDateTime b);  // to the millisecond

// The clock. Tests may fix it.
TDateTime Now();
TDateTime Date();
TDateTime Time();
void SetClockOverride(TDateTime fixed);  // 0 restores the real clock

// Patterns: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm a/p ampm
// c t tt / : and quoted literals; "M" and "m" are the same letter (minutes after h).
std::string FormatDateTime(std::string_view format, TDateTime d);
std::string FormatDateTime(std::string_view format, TDateTime d, const TFormatSettings& fs);
std::string DateToStr(TDateTime d);
std::string DateToStr(TDateTime d, const TFormatSettings& fs);
std::string TimeToStr(TDateTime d);
std::string DateTimeToStr(TDateTime d);  // the date, then the time when it is not midnight
std::string DateTimeToStr(TDateTime d, const TFormatSettings& fs);
// Reads a date in the order of the short date format with the date separator; an optional time.
TDateTime StrToDate(std::string_view s);  // EConvertError "'x' is not a valid date"
TDateTime StrToDate(std::string_view s, const TFormatSettings& fs);
TDateTime StrToDateTime(std::string_view s);  // EConvertError "'x' is not a valid date and time"
TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs);
TDateTime StrToTime(std::string_view s);
bool TryStrToDate(std::string_view s, TDateTime& out, const TFormatSettings& fs);
bool TryStrToDateTime(std::string_view s, TDateTime& out, const TFormatSettings& fs);
bool TryStrToTime(std::string_view s, TDateTime& out, const TFormatSettings& fs);
// ISO "yyyy-mm-dd[ hh:nn:ss[.zzz]]" (also with "T"), for files and the database.
std::string DateTimeToIso(TDateTime d, bool withTime = true);
bool TryIsoToDateTime(std::string_view s, TDateTime& out);
