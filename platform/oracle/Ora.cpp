/*
 * Runs Oracle-style queries and stored routines on SQLite and loads their rows into data sets. A
 * session holds one connection with the database file attached under its schema name, and lists
 * its data sets so that their statements are released before the connection closes. A query
 * expands macros and filter into its SQL text, prepares it, binds parameters and hands the
 * statement to LoadResult. A stored routine takes its statements from a catalogue and runs them in
 * order over one shared array of values. LoadResult settles the field types and feeds the columns
 * through PutValue into a record loader.
 */
#include "oracle/Ora.h"

#include "oracle/OraFunctions.h"
#include "oracle/OraSqlText.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "vcl/DBStore.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <unordered_map>

namespace {

std::string ComponentContext(const TComponent* c) { return c->Name().empty() ? c->ClassName() : c->Name(); }

// A savepoint name chosen by code.
bool IsValidSavepointName(std::string_view Name) {
    // The name is pasted into the SAVEPOINT statements, where SQL takes no bound value, so only
    // letters, digits and underscores pass, and no digit in front: "sp_1" is accepted, "1sp" and
    // "a b" are not.
    if (Name.empty() || Name.size() > 64) return false;
    auto start = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!start(Name[0])) return false;
    for (char c : Name)
        if (!start(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// A whole text read as a number: first with the module's settings, then invariantly.
bool TextToNumber(std::string_view Text, double& Out) {
    std::string t = Trim(Text);
    if (t.empty()) return false;
    if (TryStrToFloat(t, Out)) return true;
    char* end = nullptr;
    Out = std::strtod(t.c_str(), &end);
    // For this second reading "12abc" fails because strtod stops before the end of the text, and
    // "inf" because the value is not finite. Out may have been written even when the result is
    // false, so callers must look at the result first.
    return end != nullptr && *end == '\0' && std::isfinite(Out);
}

// A number of the database read invariantly.
bool DbTextToNumber(std::string_view Text, double& Out) {
    // The module's format settings play no part here, so a stored "1.5" reads the same whatever
    // decimal separator the user has.
    std::string t = Trim(Text);
    if (t.empty()) return false;
    char* end = nullptr;
    Out = std::strtod(t.c_str(), &end);
    return end != nullptr && *end == '\0' && std::isfinite(Out);
}

// Whole numbers below 9.0e15, a range in which a double holds each integer exactly, come out
// without point or exponent: 12.0 gives "12" and 1e6 gives "1000000". Other numbers get up to 15
// significant digits, so 0.1 gives "0.1" and not its longer binary expansion.
std::string InvariantNumber(double v) {
    if (std::floor(v) == v && std::fabs(v) < 9.0e15) return std::to_string(static_cast<int64_t>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// A value within the range of int becomes an int variant and a larger one stays 64-bit, so
// 2147483647 and 2147483648 come out with different variant types.
Variant IntegerVariant(int64_t v) {
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return Variant(static_cast<int>(v));
    return Variant(v);
}

// Field type and size of a declared column type ("VARCHAR2(40)", "NUMBER", "DATE" ...).
bool DeclTypeToField(std::string_view Decl, TFieldType& Type, int& Size) {
    // "number(12, 2)" becomes the base NUMBER with the arguments 12 and 2. An argument that is not
    // a number counts as 0, and without a closing bracket the rest of the text is taken. A result
    // of false leaves the choice of a type to the caller.
    std::string d = UpperCase(Trim(Decl));
    if (d.empty()) return false;
    std::string base = d;
    std::vector<int> args;
    size_t open = d.find('(');
    if (open != std::string::npos) {
        base = Trim(d.substr(0, open));
        size_t close = d.find(')', open);
        std::string inner = d.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        for (const std::string& a : SplitString(inner, ',')) args.push_back(StrToIntDef(Trim(a), 0));
    }
    Size = 0;
    if (base == "NUMBER") {
        // Nine digits fit into an int, so NUMBER(9) and NUMBER(5,0) become integer fields, while
        // NUMBER(10), NUMBER(8,2) and a bare NUMBER become float fields.
        bool integral = !args.empty() && args[0] <= 9 && (args.size() < 2 || args[1] == 0);
        Type = integral ? ftInteger : ftFloat;
        return true;
    }
    if (base == "FLOAT" || base == "REAL" || base == "NUMERIC" || base == "DOUBLE" || base == "DOUBLE PRECISION" ||
        base == "DECIMAL") {
        Type = ftFloat;
        return true;
    }
    if (base == "INTEGER" || base == "INT" || base == "SMALLINT" || base == "BIGINT") {
        Type = ftInteger;
        return true;
    }
    if (base == "VARCHAR2" || base == "VARCHAR" || base == "NVARCHAR2" || base == "CHAR" || base == "NCHAR") {
        Type = ftString;
        // A length that is missing or not positive falls back to 4000: VARCHAR2 gives 4000 and
        // VARCHAR2(40) gives 40.
        Size = !args.empty() && args[0] > 0 ? args[0] : 4000;
        return true;
    }
    if (base == "TEXT" || base == "CLOB") {
        Type = ftString;
        Size = 4000;
        return true;
    }
    if (base == "DATE" || base == "DATETIME" || base == "TIMESTAMP") {
        Type = ftDateTime;
        return true;
    }
    return false;
}

// Groups of field types that PutValue converts in the same way. The group is worked out once per
// column, which keeps the wide switch over field types out of the loop over the rows.
enum class TLoadKind { Text, Integer, Float, Currency, DateTime, Boolean, Other };

TLoadKind LoadKindOf(TFieldType t) {
    switch (t) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
        return TLoadKind::Text;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
        return TLoadKind::Integer;
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
        return TLoadKind::Float;
    case ftCurrency:
        return TLoadKind::Currency;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return TLoadKind::DateTime;
    case ftBoolean:
        return TLoadKind::Boolean;
    default:
        return TLoadKind::Other;
    }
}

// The month of the last date-time text of a column ("yyyy-mm"): the rows of a result mostly share
// it, and a day of a known month is its first day's number plus the day less one.
struct TDayMemo {
    // Seven characters such as "2024-02" without a closing zero, so it is compared and copied by
    // length and not as a C string.
    char Month[7] = {};
    bool Valid = false;
    int Days = 0;  // days in the month
    TDateTime First = 0;
};

// Ties a field of the data set to the result column that feeds it, with the kind of conversion
// already chosen. Day is mutable because the loaders get the plans as const and still update the
// memo. Each column has its own memo, so two date columns with different months do not push each
// other out.
struct TColumnPlan {
    int Field;
    int Column;
    TLoadKind Kind;
    const TField* FieldPtr;
    mutable TDayMemo Day{};
};

// Eight bytes of a text as a word, the first byte lowest.
inline uint64_t Load8(const char* p) {
    // The masks used with this word count on the first character lying in the lowest byte, so a
    // big-endian build is refused at compile time. The copy through memcpy is needed because the
    // text may start at any address.
    static_assert(std::endian::native == std::endian::little);
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether every byte of W that Mask selects is an ASCII digit: a digit XOR '0' is 0-9, and only
// 0-9 keep the top bit clear both alone and plus 0x76.
inline bool DigitsAt(uint64_t W, uint64_t Mask) {
    // '7' gives 7, and 7 + 0x76 = 0x7D keeps the top bit clear; ':' gives 10, and 10 + 0x76 = 0x80
    // sets it. Bytes outside the mask are zero and pass. A byte large enough to carry into its
    // neighbour has its own top bit set already, so a carry cannot turn a false answer into a true
    // one.
    const uint64_t x = (W ^ 0x3030303030303030ull) & Mask;
    return ((x | (x + 0x7676767676767676ull)) & 0x8080808080808080ull) == 0;
}

// The date-time texts the database writes, "yyyy-mm-dd hh:nn:ss" with or without ".zzz", read at
// their fixed places with the same result as TrySqlTextToDateTime; false for any other text,
// which that routine then reads.
bool ReadStoredDateTime(std::string_view t, TDayMemo& Memo, TDateTime& Value) {
    // The steps below rely on these two lengths: the last load reads places 11 to 18, which a
    // shorter text would not have.
    if (t.size() != 19 && t.size() != 23) return false;
    if (t[4] != '-' || t[7] != '-' || (t[10] != ' ' && t[10] != 'T') || t[13] != ':' || t[16] != ':') return false;
    // Every place a digit, eight places at a time: places 0-3 and 5-6, then 8-9, 11-12 and 14-15,
    // then 17-18.
    if (!(DigitsAt(Load8(t.data()), 0x00FFFF00FFFFFFFFull) & DigitsAt(Load8(t.data() + 8), 0xFFFF00FFFF00FFFFull) &
          DigitsAt(Load8(t.data() + 11), 0xFFFF000000000000ull)))
        return false;
    auto two = [&t](size_t i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
    // The month is worked out again only when the first seven characters change. For "2024-02-29"
    // the memo holds 1 February and 29 days, and the day is that date plus 28; "2024-02-30" lies
    // beyond the 29 days and is refused.
    if (!Memo.Valid || std::memcmp(Memo.Month, t.data(), sizeof Memo.Month) != 0) {
        const int y = two(0) * 100 + two(2), m = two(5);
        TDateTime first;
        if (!TryEncodeDate(y, m, 1, first)) return false;
        // The memo is written only after the month has proved to be a real one, so a text with
        // month 13 leaves the earlier memo as it was.
        std::memcpy(Memo.Month, t.data(), sizeof Memo.Month);
        Memo.First = first;
        Memo.Days = DaysInAMonth(y, m);
        Memo.Valid = true;
    }
    const int d = two(8);
    if (d < 1 || d > Memo.Days) return false;
    const TDateTime day = Memo.First + (d - 1);
    int h = two(11), n = two(14), sec = two(17);
    if (h > 23 || n > 59 || sec > 59) return false;
    double ms = 0;
    if (t.size() == 23) {
        if (t[19] != '.' || t[20] < '0' || t[20] > '9' || t[21] < '0' || t[21] > '9' || t[22] < '0' || t[22] > '9') return false;
        ms = (t[20] - '0') * 100 + (t[21] - '0') * 10 + (t[22] - '0');
    }
    // The time is a fraction of a day: 06:00:00 is 21600000 ms of 86400000, which gives 0.25.
    double time = (h * 3600000.0 + n * 60000.0 + sec * 1000.0 + ms) / kMSecsPerDay;
    // Days before 30 December 1899 are negative, and a TDateTime still counts its fraction away
    // from zero there: 29 December 1899 06:00 is day -1 with 0.25 and becomes -1.25, where a plain
    // sum would give -0.75.
    Value = day >= 0 ? day + time : day - time;
    return true;
}

// Kept out of line and marked cold, so that building the message adds no code to the flattened
// loading loops around PutValue.
[[noreturn, gnu::noinline, gnu::cold]] void RaiseBadValue(const std::string& Context, const TField* Field, std::string_view Text, const char* What) {
    throw EConvertError(Context + ": field '" + Field->FieldName() + "': '" + std::string(Text) + "' is not a valid " + What);
}

// Puts one value (as SQLite gives it: storage class and accessors) into the loader.
template <class TSink, class TSource>
void PutValue(TSink& L, const TColumnPlan& P, const TSource& S, const std::string& Context) {
    // The storage class is asked for before the value, since reading a text may make SQLite
    // convert the value, after which its type is no longer defined. Null is dealt with here once;
    // the branches below tell integers and floats apart and read whatever is left as text.
    int type = S.Type();
    if (type == SQLITE_NULL) {
        L.SetNull(P.Field);
        return;
    }
    switch (P.Kind) {
    case TLoadKind::Text:
        if (type == SQLITE_INTEGER) L.SetString(P.Field, std::to_string(S.Int64()));
        else if (type == SQLITE_FLOAT) L.SetString(P.Field, FloatToStr(S.Double()));
        else L.SetString(P.Field, S.Text());
        return;
    // An integer for an integer field skips the double and so keeps all its 64 bits; the other
    // combinations pass through a double. A blank text counts as null, while a text such as "12x"
    // raises an error that names the field.
    case TLoadKind::Integer:
    case TLoadKind::Float:
    case TLoadKind::Currency: {
        double d;
        if (type == SQLITE_INTEGER) {
            if (P.Kind == TLoadKind::Integer) {
                L.SetInteger(P.Field, S.Int64());
                return;
            }
            d = static_cast<double>(S.Int64());
        } else if (type == SQLITE_FLOAT) {
            d = S.Double();
        } else {
            std::string_view t = S.Text();
            if (Trim(t).empty()) {
                L.SetNull(P.Field);
                return;
            }
            if (!DbTextToNumber(t, d)) RaiseBadValue(Context, P.FieldPtr, t, "number");
        }
        if (P.Kind == TLoadKind::Currency) L.SetCurrency(P.Field, Currency::FromDouble(d));
        else L.SetFloat(P.Field, d);
        return;
    }
    case TLoadKind::DateTime: {
        // A number in a date column is taken as a day count as it stands. A text goes to the
        // fixed-place reader first and to the general one if that refuses it; only when both fail
        // is it checked for being blank, which gives null.
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            L.SetDateTime(P.Field, S.Double());
            return;
        }
        std::string_view t = S.Text();
        TDateTime d;
        if (ReadStoredDateTime(t, P.Day, d) || TrySqlTextToDateTime(t, d)) L.SetDateTime(P.Field, d);
        else if (Trim(t).empty()) L.SetNull(P.Field);
        else RaiseBadValue(Context, P.FieldPtr, t, "date");
        return;
    }
    case TLoadKind::Boolean: {
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            L.SetBoolean(P.Field, S.Double() != 0);
            return;
        }
        std::string_view t = S.Text();
        double d;
        bool b;
        // The text is tried as a number before it is tried as a word, so "0" is false and "2" is
        // true without asking TryStrToBool.
        if (DbTextToNumber(t, d)) L.SetBoolean(P.Field, d != 0);
        else if (TryStrToBool(Trim(t), b)) L.SetBoolean(P.Field, b);
        else RaiseBadValue(Context, P.FieldPtr, t, "Boolean");
        return;
    }
    case TLoadKind::Other:
        if (type == SQLITE_INTEGER) L.SetInteger(P.Field, S.Int64());
        else if (type == SQLITE_FLOAT) L.SetFloat(P.Field, S.Double());
        else L.SetString(P.Field, S.Text());
        return;
    }
}

// A column of the current row of a statement. The connection of a session has no mutex, so the
// column's value is read directly, with one call into SQLite per column.
struct TStmtSource {
    // Belongs to the statement's current row and goes stale with the next Step, so a new source is
    // made for each column of each row.
    sqlite3_value* V;
    int Type() const { return sqlite3_value_type(V); }
    int64_t Int64() const { return sqlite3_value_int64(V); }
    double Double() const { return sqlite3_value_double(V); }
    std::string_view Text() const {
        const unsigned char* p = sqlite3_value_text(V);
        if (p == nullptr) return {};
        // The byte count is asked for after the text, because the conversion to text settles the
        // length. Building the view by length also keeps a text whole that has a zero character
        // inside.
        return std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(V)));
    }
};

// The rows left in a statement, from its current row on. Flattened: the loader's typed setters
// are small and this loop runs once per value of a whole result.
[[gnu::flatten]] void LoadStatementRows(TRecordLoader& L, const std::vector<TColumnPlan>& Plan, TSQLiteStatement& St,
                                        bool HasRow, const std::string& Context) {
    // HasRow says that the caller has already stepped onto a row. That row is loaded before the
    // first Step here; stepping first would lose it.
    sqlite3_stmt* h = St.Handle();
    while (HasRow) {
        L.BeginRow();
        for (const TColumnPlan& p : Plan) PutValue(L, p, TStmtSource{sqlite3_column_value(h, p.Column)}, Context);
        L.EndRow();
        HasRow = St.Step();
    }
}

// A buffered value.
struct TVariantSource {
    const Variant& V;
    // Answers in SQLite's storage classes, so that PutValue treats a buffered row and a row still
    // in the statement alike.
    int Type() const {
        if (V.IsEmptyOrNull()) return SQLITE_NULL;
        if (V.VarType() == varInt64 || V.VarType() == varInteger) return SQLITE_INTEGER;
        if (V.VarType() == varDouble) return SQLITE_FLOAT;
        return SQLITE_TEXT;
    }
    int64_t Int64() const { return V.AsInt64(); }
    double Double() const { return V.AsDouble(); }
    std::string_view Text() const { return V.RawString(); }
};

// A field of another data set fed straight from a column: the column and the field of this data
// set it would fill, and how that field keeps its value.
struct TStraightColumn {
    TColumnPlan From;
    // Field number in the receiving data set, while From.Field counts in the source data set.
    // Shape describes the source field.
    int Target;
    TRecordLoader::TColumnShape Shape;
};

// Takes the values PutValue gives a field of this data set and puts them into the target loader as
// this data set would keep them and SetFrom would copy them on. The usual cases go across directly;
// the rest are kept in a scratch row of this data set and copied on from there.
struct TStraightSink {
    TRecordLoader& Target;
    TRecordLoader& Scratch;
    // Has to point at the column in hand before PutValue is called: the setters are given only the
    // source field's number and take the target field and the shape from here.
    const TStraightColumn* C = nullptr;

    void SetNull(int) { Target.SetNull(C->Target); }
    void SetInteger(int Field, int64_t Value) {
        const TRecordLoader::TColumnShape& s = C->Shape;
        // Only a value within the source field's own limits goes across directly. Another one
        // takes the scratch row, so that whatever the field's setter does with it happens here as
        // well. If High is 2147483647, the value 5 takes the short way and 3000000000 the long
        // one.
        if (s.Store == TRecordLoader::kInt && Value >= s.Low && Value <= s.High) return Target.SetInteger(C->Target, Value);
        if (s.Store == TRecordLoader::kFloat) return Number(static_cast<double>(Value));
        Scratch.SetInteger(Field, Value);
        Scratch.CopyTo(Field, Target, C->Target);
    }
    void SetFloat(int Field, double Value) {
        // A float for a field that is not stored as one goes through the scratch row, so that the
        // conversion is the field's own.
        if (C->Shape.Store == TRecordLoader::kFloat) return Number(Value);
        Scratch.SetFloat(Field, Value);
        Scratch.CopyTo(Field, Target, C->Target);
    }
    void SetDateTime(int Field, TDateTime Value) {
        if (C->Shape.Store == TRecordLoader::kFloat) return Number(Value);
        Scratch.SetDateTime(Field, Value);
        Scratch.CopyTo(Field, Target, C->Target);
    }
    void SetString(int Field, std::string_view Value) {
        // The source field would keep no more than Size code points, so the same cut is made here:
        // with Size 3, "abcdef" arrives as "abc". Without it a straight load could carry longer
        // texts than a copied one. A Size of 0 means no cut.
        if (C->Shape.Store == TRecordLoader::kString)
            return Target.SetString(C->Target, C->Shape.Size > 0 ? CutToCodePoints(Value, C->Shape.Size) : Value);
        Scratch.SetString(Field, Value);
        Scratch.CopyTo(Field, Target, C->Target);
    }
    void SetCurrency(int Field, Currency Value) {
        Scratch.SetCurrency(Field, Value);
        Scratch.CopyTo(Field, Target, C->Target);
    }
    void SetBoolean(int Field, bool Value) {
        Scratch.SetBoolean(Field, Value);
        Scratch.CopyTo(Field, Target, C->Target);
    }
    void Number(double Value) {
        // Float storage serves plain numbers and date-times alike, so the store kind alone cannot
        // pick the setter; the flag does.
        if (C->Shape.Date) Target.SetDateTime(C->Target, Value);
        else Target.SetFloat(C->Target, Value);
    }
};

// The buffered rows, then the rows left in the statement, into the target loader.
[[gnu::flatten]] void LoadStraightRows(TStraightSink& S, const std::vector<TStraightColumn>& Columns,
                                       const std::vector<std::vector<Variant>>& Buffered, TSQLiteStatement& St, bool HasRow,
                                       const std::string& Context, const std::function<void(TRecordLoader&)>& EachRow) {
    TRecordLoader& L = S.Target;
    // These rows were taken from the statement before the rest, so they have to come first or the
    // order of the result would change.
    for (const std::vector<Variant>& row : Buffered) {
        L.BeginRow();
        for (const TStraightColumn& c : Columns) {
            S.C = &c;
            PutValue(S, c.From, TVariantSource{row[static_cast<size_t>(c.From.Column)]}, Context);
        }
        // Called after the columns are filled and before EndRow, so the caller's function works on
        // a row that is complete but still open.
        if (EachRow) EachRow(L);
        L.EndRow();
    }
    sqlite3_stmt* h = St.Handle();
    while (HasRow) {
        L.BeginRow();
        for (const TStraightColumn& c : Columns) {
            S.C = &c;
            PutValue(S, c.From, TStmtSource{sqlite3_column_value(h, c.From.Column)}, Context);
        }
        if (EachRow) EachRow(L);
        L.EndRow();
        HasRow = St.Step();
    }
}

}  // namespace

// Carries the loader from LoadInto to LoadResult, through FLoadTarget, while the data set opens.
// Done tells LoadInto that the rows are in the target already and must not be copied a second
// time; it stays false when LoadResult had to load them into this data set.
struct TOraDataSet::TLoadTarget {
    TRecordLoader* Loader;
    const std::function<void(TRecordLoader&)>* EachRow;
    bool Done = false;
};

// =====================================================================================================
// TOraSessionOptions, TOraSession

VCL_IMPLEMENT_CLASS(TOraSessionOptions, TPersistent,
                    TClassBuilder<TOraSessionOptions>(m).Property("NeverConnect", &TOraSessionOptions::NeverConnect,
                                                                  &TOraSessionOptions::SetNeverConnect);)

VCL_IMPLEMENT_CLASS(TOraSession, TComponent,
                    TClassBuilder<TOraSession>(m)
                        .Component()
                        .Property("Server", &TOraSession::Server, &TOraSession::SetServer)
                        .Property("Username", &TOraSession::Username, &TOraSession::SetUsername)
                        .Property("ConnectPrompt", &TOraSession::ConnectPrompt, &TOraSession::SetConnectPrompt)
                        .Property("Connected", &TOraSession::Connected, &TOraSession::SetConnected)
                        .Object("Options", &TOraSession::Options)
                        .Event("BeforeConnect", &TOraSession::BeforeConnect);)

TOraSession::TOraSession(TComponent* AOwner) : TComponent(AOwner) {}

// Exceptions of Disconnect are swallowed because a destructor must not throw. The loop walks a
// copy of the list, since SetSession(nullptr) makes each data set call RemoveDataSet, which
// changes FDataSets.
TOraSession::~TOraSession() {
    try {
        Disconnect();
    } catch (...) {
        // the connection goes anyway
    }
    for (TOraDataSet* ds : std::vector<TOraDataSet*>(FDataSets)) ds->SetSession(nullptr);
}

// An unnamed session is named by its class once, not twice.
std::string TOraSession::Context() const { return Name().empty() ? std::string("TOraSession") : "TOraSession " + Name(); }

// The main database is an empty one in memory, and the file is attached to it under the schema
// name, so SQL that says schema.table finds its tables. The set-up works on a local connection and
// the members change only after its last step, so a failure leaves nothing half built in them. An
// invalid schema name is refused while the old connection is still open; after later failures the
// old one is gone.
void TOraSession::OpenDatabase(const std::string& FileName, const std::string& Schema) {
    const std::string ctx = Context();
    if (!IsValidSchemaName(Schema))
        throw EOraError(SQLITE_MISUSE, ctx + ": '" + Schema + "' is not a valid schema name");
    if (Connected()) Disconnect();
    std::error_code ec;
    // Checked here because SQLite, with the create flag set on the connection, would make a
    // missing file on ATTACH, and a mistyped path would give an empty database.
    if (!std::filesystem::is_regular_file(FileName, ec))
        throw EOraError(SQLITE_CANTOPEN, ctx + ": database file '" + FileName + "' does not exist");
    const std::string fileCtx = ctx + ": database '" + FileName + "'";
    // One thread uses a session, so the connection needs no mutex of its own.
    TSQLiteDatabase db(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    // If another connection holds a lock, a statement waits up to 5000 ms before it reports that
    // the database is busy.
    sqlite3_busy_timeout(db.Handle(), 5000);
    sqlite3* h = db.Handle();
    RegisterOracleFunctions(h, Schema);
    const std::string q = QuoteIdentifier(Schema);
    {
        // The file name can be bound as a value. The schema is an identifier, which cannot be
        // bound, so it has been checked above and goes in quoted.
        TSQLiteStatement attach(h, "ATTACH DATABASE ?1 AS " + q, fileCtx);
        attach.BindText(1, FileName);
        attach.Step();
    }
    {
        // A file without the table ora_routine is refused now and not only when the first routine
        // is looked up.
        TSQLiteStatement probe(h, "SELECT count(*) FROM " + q + ".sqlite_master WHERE type = 'table' AND name = 'ora_routine'",
                               fileCtx);
        probe.Step();
        if (probe.ColumnInt64(0) == 0) throw EOraError(SQLITE_NOTFOUND, fileCtx + ": the file holds no routine catalogue");
    }
    // SQLite may open a file that it cannot write as read-only without reporting an error, so the
    // state has to be asked for.
    if (sqlite3_db_readonly(h, Schema.c_str()) == 1) throw EOraError(SQLITE_READONLY, fileCtx + ": the file is read-only");
    TOraSessionState* state = CreateSessionObjects(h);
    state->UserName = FUsername;
    state->SchemaName = Schema;
    // The set-up statements are collected before the first one runs, so that the query reading
    // them is finished by the time they change anything.
    std::vector<std::string> init;
    {
        TSQLiteStatement s(h, "SELECT sql FROM " + q + ".ora_session_init ORDER BY seq", fileCtx);
        while (s.Step()) init.emplace_back(s.ColumnText(0));
    }
    for (const std::string& sql : init) db.Exec(sql, fileCtx + ": session set-up");
    FDb = std::move(db);
    FFileName = FileName;
    FSchema = Schema;
    // Routines cached from an earlier file must not be served for this one.
    FRoutines.clear();
    FState = state;
}

// The connection's state object holds its own copy of the name, so a change while connected has to
// reach it as well. A name set before that is copied by OpenDatabase.
void TOraSession::SetUsername(const std::string& Value) {
    FUsername = Value;
    if (FState != nullptr) FState->UserName = Value;
}

// SQLite cannot fully close a connection while statements on it are prepared, so the data sets are
// closed and unprepared first. A transaction that is still open is rolled back and not committed:
// work that is to stay needs a Commit before this call.
void TOraSession::Disconnect() {
    if (!Connected()) return;
    for (TOraDataSet* ds : std::vector<TOraDataSet*>(FDataSets)) {
        ds->Close();
        ds->UnPrepare();
    }
    if (sqlite3_get_autocommit(FDb.Handle()) == 0) sqlite3_exec(FDb.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    FDb.Close();
    FState = nullptr;
    FRoutines.clear();
}

void TOraSession::SetConnected(bool Value) {
    if (Value) Connect();
    else Disconnect();
}

void TOraSession::Connect() {
    if (Connected()) return;
    if (BeforeConnect) BeforeConnect(this);
    throw EOraError(SQLITE_CANTOPEN, Context() + ": the session is not connected and never connects by itself");
}

// Code that needs the connection takes it through here, so using a session without an open
// database ends in the exception of Connect and not in a null handle.
sqlite3* TOraSession::Handle(const TComponent* Requester) {
    if (!Connected()) {
        (void)Requester;
        Connect();
    }
    return FDb.Handle();
}

// SQLite leaves autocommit mode while a transaction is open, so a zero from the call means that
// one is running.
bool TOraSession::InTransaction() const { return Connected() && sqlite3_get_autocommit(FDb.Handle()) == 0; }

// A call inside a transaction does nothing, as SQLite refuses a nested BEGIN. DEFERRED takes no
// lock until the database is first read or written.
void TOraSession::StartTransaction() {
    sqlite3* h = Handle(this);
    if (sqlite3_get_autocommit(h) != 0) FDb.Exec("BEGIN DEFERRED", Context() + ": StartTransaction");
}

// COMMIT outside a transaction is an error in SQLite, so the call is left out there; Commit
// without any change before it is therefore allowed. Rollback works the same way.
void TOraSession::Commit() {
    sqlite3* h = Handle(this);
    if (sqlite3_get_autocommit(h) == 0) FDb.Exec("COMMIT", Context() + ": Commit");
}

void TOraSession::Rollback() {
    sqlite3* h = Handle(this);
    if (sqlite3_get_autocommit(h) == 0) FDb.Exec("ROLLBACK", Context() + ": Rollback");
}

void TOraSession::Savepoint(const std::string& Name) {
    if (!IsValidSavepointName(Name)) throw EOraError(SQLITE_MISUSE, Context() + ": '" + Name + "' is not a valid savepoint name");
    // In SQLite a savepoint set outside a transaction starts one itself, and releasing it then
    // commits. With the transaction started first, ReleaseSavepoint only drops the savepoint.
    StartTransaction();
    FDb.Exec("SAVEPOINT " + Name, Context() + ": Savepoint");
}

void TOraSession::RollbackToSavepoint(const std::string& Name) {
    if (!IsValidSavepointName(Name)) throw EOraError(SQLITE_MISUSE, Context() + ": '" + Name + "' is not a valid savepoint name");
    Handle(this);
    // The savepoint survives this, so it can be rolled back to again, and the transaction stays
    // open.
    FDb.Exec("ROLLBACK TO SAVEPOINT " + Name, Context() + ": RollbackToSavepoint");
}

void TOraSession::ReleaseSavepoint(const std::string& Name) {
    if (!IsValidSavepointName(Name)) throw EOraError(SQLITE_MISUSE, Context() + ": '" + Name + "' is not a valid savepoint name");
    Handle(this);
    FDb.Exec("RELEASE SAVEPOINT " + Name, Context() + ": ReleaseSavepoint");
}

// A statement that writes opens a transaction if none is running, so its changes wait for Commit
// or Rollback instead of being saved one statement at a time. Reading statements leave the mode
// alone. The call must come before the first Step, while the statement has not changed anything
// yet.
void TOraSession::BeforeExecute(const TSQLiteStatement& Statement) {
    if (!Statement.ReadOnly() && sqlite3_get_autocommit(FDb.Handle()) != 0)
        FDb.Exec("BEGIN DEFERRED", Statement.Context());
}

std::shared_ptr<const TOraRoutine> TOraSession::FindRoutine(const std::string& Schema, const std::string& Package,
                                                            const std::string& Name) {
    // The key is upper-cased, so "Pkg.Run" and "PKG.RUN" share one entry. A routine that is not
    // found is not remembered, so the next call reads the catalogue again. The entries last until
    // Disconnect or the next OpenDatabase.
    std::string key = UpperCase(Schema + "." + Package + "." + Name);
    auto it = FRoutines.find(key);
    if (it != FRoutines.end()) return it->second;
    auto r = ReadOraRoutine(Handle(this), Schema, Package, Name);
    if (r) FRoutines.emplace(key, r);
    return r;
}

bool TOraSession::IsAttachedSchema(std::string_view Name) const {
    if (!Connected()) return false;
    // SQLite lists the connection's own database main here too, so the answer is not limited to
    // the schema given to OpenDatabase.
    TSQLiteStatement s(FDb.Handle(), "SELECT name FROM pragma_database_list", Context());
    while (s.Step())
        if (SameText(s.ColumnText(0), Name)) return true;
    return false;
}

TOraDataSet* TOraSession::DataSets(int Index) const {
    if (Index < 0 || Index >= DataSetCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FDataSets[static_cast<size_t>(Index)];
}

void TOraSession::AddDataSet(TOraDataSet* DataSet) {
    if (std::find(FDataSets.begin(), FDataSets.end(), DataSet) == FDataSets.end()) FDataSets.push_back(DataSet);
}

void TOraSession::RemoveDataSet(TOraDataSet* DataSet) {
    FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), DataSet), FDataSets.end());
}

void TOraSession::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Compared as components: the data set may already be destroyed down to its component part.
    FDataSets.erase(std::remove_if(FDataSets.begin(), FDataSets.end(),
                                   [AComponent](TOraDataSet* ds) { return static_cast<TComponent*>(ds) == AComponent; }),
                    FDataSets.end());
}

// =====================================================================================================
// TMacro, TMacros

VCL_IMPLEMENT_CLASS(TMacro, TCollectionItem,
                    TClassBuilder<TMacro>(m)
                        .Item()
                        .Property("Name", &TMacro::Name, &TMacro::SetName)
                        .Property("Value", &TMacro::Value, &TMacro::SetValue)
                        .Property("Active", &TMacro::Active, &TMacro::SetActive);)

TMacro::TMacro(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TMacro::SetValue(const std::string& Value) {
    FValue = Value;
    Changed();
}

void TMacro::SetActive(bool Value) {
    FActive = Value;
    Changed();
}

// Undoes SetAsString: 'O''Neil' gives O'Neil. A lone quote inside, as in 'a' || 'b', shows that
// the value is an expression and not one literal, so it comes back unchanged, as does a value
// without outer quotes.
std::string TMacro::AsString() const {
    const std::string& v = FValue;
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') {
        std::string out;
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            if (v[i] == '\'') {
                // The bound leaves out the closing quote. In 'a'' the last quote is therefore not
                // taken as the second half of a pair, and the value is returned as it is.
                if (i + 2 < v.size() && v[i + 1] == '\'') {
                    out += '\'';
                    ++i;
                    continue;
                }
                return v;  // not one literal
            }
            out += v[i];
        }
        return out;
    }
    return v;
}

void TMacro::SetAsString(const std::string& Value) { SetValue(QuotedStr(Value)); }

VCL_IMPLEMENT_CLASS(TMacros, TCollection, (void)m;)

TMacros::TMacros(TPersistent* AOwner) : TCollection(AOwner, TMacro::StaticClass()) {}

TMacro* TMacros::FindMacro(std::string_view Name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->Name(), Name)) return Items(i);
    return nullptr;
}

TMacro* TMacros::MacroByName(std::string_view Name) const {
    TMacro* m = FindMacro(Name);
    if (m == nullptr) throw EDatabaseError("Macro '" + std::string(Name) + "' not found");
    return m;
}

// Rebuilds the list from the names in the text and carries value and state over by name, without
// regard to case. A macro that no longer occurs is dropped with its value, so putting the old text
// back later does not bring the value back.
void TMacros::ParseSQL(std::string_view Sql) {
    struct TSaved {
        std::string Name, Value;
        bool Active;
    };
    std::vector<TSaved> saved;
    for (int i = 0; i < Count(); ++i) saved.push_back({Items(i)->Name(), Items(i)->Value(), Items(i)->Active()});
    BeginUpdate();
    Clear();
    for (const std::string& name : OraSqlText::MacroNames(Sql)) {
        auto* m = static_cast<TMacro*>(Add());
        m->SetName(name);
        for (const TSaved& s : saved)
            if (SameText(s.Name, name)) {
                m->SetValue(s.Value);
                m->SetActive(s.Active);
                break;
            }
    }
    EndUpdate();
}

// =====================================================================================================
// TOraDataSet

VCL_IMPLEMENT_CLASS(TOraDataSet, TDataSet,
                    TClassBuilder<TOraDataSet>(m)
                        .Reference("Session", &TOraDataSet::Session, &TOraDataSet::SetSession)
                        .Object("Params", static_cast<TParams* (TOraDataSet::*)()>(&TOraDataSet::Params))
                        .Property("FetchAll", &TOraDataSet::FetchAll, &TOraDataSet::SetFetchAll)
                        .Property("FetchRows", &TOraDataSet::FetchRows, &TOraDataSet::SetFetchRows)
                        .Property("LocalUpdate", &TOraDataSet::LocalUpdate, &TOraDataSet::SetLocalUpdate)
                        .Strings("SQLInsert", &TOraDataSet::SQLInsert)
                        .Strings("SQLUpdate", &TOraDataSet::SQLUpdate)
                        .Strings("SQLDelete", &TOraDataSet::SQLDelete)
                        .Strings("SQLRefresh", &TOraDataSet::SQLRefresh)
                        .Event("AfterExecute", &TOraDataSet::AfterExecute);)

TOraDataSet::TOraDataSet(TComponent* AOwner) : TDataSet(AOwner), FParams(std::make_unique<TParams>(this)) {}

// Clearing the session takes this object off the session's list, which would otherwise keep a
// pointer to a destroyed data set.
TOraDataSet::~TOraDataSet() { SetSession(nullptr); }

std::string TOraDataSet::Context() const { return ComponentContext(this); }

// The old session is left before the new one is taken, because a prepared statement belongs to one
// connection and cannot run on another. FreeNotification asks for a notice when the session is
// destroyed, on which Notification drops the pointer. SessionChanged is called for a null session
// too, so overrides must allow for that.
void TOraDataSet::SetSession(TOraSession* Value) {
    if (Value == FSession) return;
    if (FSession != nullptr) {
        if (Active() && !ComponentState().Contains(csDestroying)) Close();
        UnPrepare();
        FSession->RemoveDataSet(this);
        RemoveFreeNotification(FSession);
    }
    FSession = Value;
    if (FSession != nullptr) {
        FSession->AddDataSet(this);
        FreeNotification(FSession);
    }
    SessionChanged();
}

void TOraDataSet::Notification(TComponent* AComponent, TOperation Operation) {
    TDataSet::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FSession) {
        UnPrepare();
        FSession = nullptr;
    }
}

void TOraDataSet::CheckSession() const {
    if (FSession == nullptr) DatabaseError("Session is not assigned", this);
}

sqlite3* TOraDataSet::Connection() {
    CheckSession();
    return FSession->Handle(this);
}

// This class has no statement of its own and only keeps the flag; the query and routine classes
// override both methods.
void TOraDataSet::Prepare() { FPrepared = true; }

void TOraDataSet::UnPrepare() { FPrepared = false; }

void TOraDataSet::Execute() { RunStatement(false); }

void TOraDataSet::OpenDataSet() { TDataSet::Open(); }

void TOraDataSet::SetActive(bool Value) {
    if (Value) OpenDataSet();
    else Close();
}

void TOraDataSet::DoAfterExecute() {
    if (AfterExecute) AfterExecute(this, true);
}

// RunStatement normally reaches LoadResult, which sets FResultLoaded and calls
// TDataSet::InternalOpen itself once the field types are known. Opening here is left for the case
// that no result was loaded; without the test the data set would be opened twice.
void TOraDataSet::InternalOpen() {
    FResultLoaded = false;
    FRefreshing = false;
    RunStatement(true);
    if (!FResultLoaded) TDataSet::InternalOpen();
}

// FRefreshing makes LoadResult keep the open data set and its fields and replace only the records.
// It is cleared on failure as well, so that the refresh mode does not outlast the call.
void TOraDataSet::InternalRefresh() {
    FRefreshing = true;
    FResultLoaded = false;
    try {
        RunStatement(true);
    } catch (...) {
        FRefreshing = false;
        throw;
    }
    FRefreshing = false;
}

// Expects a bound statement that has not been stepped yet. It settles names and types, opens the
// data set, pairs fields with columns and loads the rows. Routine may be null; where it describes
// a column, its type goes before the one SQLite declares.
void TOraDataSet::LoadResult(TSQLiteStatement& St, const TOraRoutine* Routine) {
    FResultLoaded = true;
    const std::string ctx = Context();
    const int n = St.ColumnCount();

    // Column names; a name that repeats gets the suffix _1, _2 ...
    std::vector<std::string> names(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        std::string base = St.ColumnName(c);
        std::string name = base;
        // For the columns ID, ID_1, ID the third tries ID, then ID_1, and ends as ID_2, because
        // each candidate is compared with the names already given.
        for (int k = 1;; ++k) {
            bool taken = false;
            for (int p = 0; p < c; ++p)
                if (SameText(names[static_cast<size_t>(p)], name)) {
                    taken = true;
                    break;
                }
            if (!taken) break;
            name = base + "_" + std::to_string(k);
        }
        names[static_cast<size_t>(c)] = name;
    }

    std::vector<std::vector<Variant>> buffered;
    bool hasRow;
    if (FRefreshing) {
        ClearRecords();
        hasRow = St.Step();
    } else {
        // Fields that exist already keep their types; only a data set without fields gets its
        // definitions from the result.
        if (FieldCount() == 0) {
            std::vector<TFieldType> types(static_cast<size_t>(n), ftUnknown);
            std::vector<int> sizes(static_cast<size_t>(n), 0);
            int unknown = 0;
            for (int c = 0; c < n; ++c) {
                size_t k = static_cast<size_t>(c);
                const TOraCursorColumn* col = Routine != nullptr ? Routine->FindColumn(names[k]) : nullptr;
                if (col != nullptr) {
                    types[k] = col->DataType;
                    // Only texts need a size, and one declared without a usable size gets 4000.
                    sizes[k] = col->DataType == ftString ? (col->Size > 0 ? col->Size : 4000) : 0;
                } else if (!DeclTypeToField(St.ColumnDeclType(c), types[k], sizes[k])) {
                    types[k] = ftUnknown;
                    ++unknown;
                }
            }
            hasRow = St.Step();
            // Columns SQLite cannot type: the storage class of their first value that is not null.
            while (hasRow && unknown > 0) {
                // A row read in search of a type cannot be taken from the statement again, so it
                // is kept for loading later. The search ends when the unknown columns have each
                // shown a value; a column that is null throughout makes it buffer the whole
                // result.
                std::vector<Variant> row(static_cast<size_t>(n));
                for (int c = 0; c < n; ++c) {
                    size_t k = static_cast<size_t>(c);
                    row[k] = St.ColumnVariant(c);
                    if (types[k] == ftUnknown && !row[k].IsNull()) {
                        if (row[k].IsStr()) {
                            types[k] = ftString;
                            sizes[k] = 4000;
                        } else {
                            // An integer gives a float field too, since SQLite lets a later row of
                            // the same column hold a fraction.
                            types[k] = ftFloat;
                        }
                        --unknown;
                    }
                }
                buffered.push_back(std::move(row));
                hasRow = St.Step();
            }
            FieldDefs()->Clear();
            for (int c = 0; c < n; ++c) {
                size_t k = static_cast<size_t>(c);
                // No row had a value in this column, so it becomes a text field, which holds the
                // nulls as well as another type would.
                if (types[k] == ftUnknown) {
                    types[k] = ftString;
                    sizes[k] = 4000;
                }
                FieldDefs()->Add(names[k], types[k], sizes[k]);
            }
        } else {
            hasRow = St.Step();
        }
        TDataSet::InternalOpen();
    }

    // Which column feeds which data field.
    std::unordered_map<std::string, int> byName;
    for (int c = 0; c < n; ++c) byName.emplace(UpperCase(names[static_cast<size_t>(c)]), c);
    std::vector<TColumnPlan> plan;
    for (int f = 0; f < FieldCount(); ++f) {
        TField* fld = Fields()[f];
        // Calculated and lookup fields get nothing from the statement. A data field, however, must
        // have its column, or the load stops with an error.
        if (fld->FieldKind() != fkData) continue;
        auto it = byName.find(UpperCase(fld->FieldName()));
        if (it == byName.end()) DatabaseError("Field '" + fld->FieldName() + "' not found", this);
        plan.push_back({f, it->second, LoadKindOf(fld->DataType()), fld, {}});
    }

    // LoadInto: the rows go straight into the target's records where every copied field is kept as
    // a number or a text on both sides; otherwise this data set loads them and LoadInto copies.
    if (FLoadTarget != nullptr && !FRefreshing) {
        TRecordLoader& target = *FLoadTarget->Loader;
        TDataSet& to = target.DataSet();
        TRecordLoader scratch(*this);
        std::vector<TStraightColumn> columns;
        bool straight = true;
        // A target field without a namesake here is passed over. One whose source is not in the
        // plan, such as a calculated field, or that is stored as another kind on either side, ends
        // the direct way for the whole load, because the choice is not made column by column.
        for (int f = 0; f < to.FieldCount() && straight; ++f) {
            TField* from = FindField(to.Fields()[f]->FieldName());
            if (from == nullptr) continue;
            auto p = std::find_if(plan.begin(), plan.end(), [from](const TColumnPlan& c) { return c.FieldPtr == from; });
            // Index 0 merely stands in when the field is not in the plan; the next line then turns
            // the direct way off and the shape is not used.
            TRecordLoader::TColumnShape shape = scratch.Shape(p == plan.end() ? 0 : p->Field);
            straight = p != plan.end() && shape.Store != TRecordLoader::kOther && target.Shape(f).Store != TRecordLoader::kOther;
            if (straight) columns.push_back({*p, f, shape});
        }
        if (straight) {
            // This row is opened but not ended: it serves only as a place where single values are
            // converted on their way to the target.
            scratch.BeginRow();
            TStraightSink sink{target, scratch};
            LoadStraightRows(sink, columns, buffered, St, hasRow, ctx, *FLoadTarget->EachRow);
            // This data set is now open without holding the rows, so LoadInto must not try to copy
            // them from it.
            FLoadTarget->Done = true;
            return;
        }
    }

    TRecordLoader loader(*this);
    for (const std::vector<Variant>& row : buffered) {
        loader.BeginRow();
        for (const TColumnPlan& p : plan) PutValue(loader, p, TVariantSource{row[static_cast<size_t>(p.Column)]}, ctx);
        loader.EndRow();
    }
    LoadStatementRows(loader, plan, St, hasRow, ctx);
    loader.Finish();
}

// An open data set is copied record by record and stays open. A closed one is opened with
// FLoadTarget set, which lets LoadResult write straight into the loader, and is closed again at
// the end.
void TOraDataSet::LoadInto(TRecordLoader& Loader, const std::function<void(TRecordLoader&)>& EachRow) {
    // A value that does not convert takes back the records of this call: none or all of them.
    const size_t mark = Loader.RowCount();
    const bool wasOpen = Active();
    try {
        if (wasOpen) return CopyRecordsInto(Loader, EachRow);
        TLoadTarget target{&Loader, &EachRow};
        // The pointer leads to a local object, so it is cleared on both ways out; a later Open
        // would otherwise use a target that no longer exists.
        FLoadTarget = &target;
        try {
            Open();
        } catch (...) {
            FLoadTarget = nullptr;
            throw;
        }
        FLoadTarget = nullptr;
        // A routine without a cursor leaves the data set closed, and then there is nothing to
        // copy.
        if (!target.Done && Active()) CopyRecordsInto(Loader, EachRow);
    } catch (...) {
        Loader.Rewind(mark);
        if (!wasOpen && Active()) Close();
        throw;
    }
    Close();
}

void TOraDataSet::CopyRecordsInto(TRecordLoader& Loader, const std::function<void(TRecordLoader&)>& EachRow) {
    TDataSet& to = Loader.DataSet();
    std::vector<std::pair<const TField*, int>> pairs;
    for (int f = 0; f < to.FieldCount(); ++f)
        if (const TField* from = FindField(to.Fields()[f]->FieldName())) pairs.emplace_back(from, f);
    // Moves this data set's own cursor and leaves it at the end; the earlier position is not
    // restored.
    for (First(); !Eof(); Next()) {
        Loader.BeginRow();
        for (const auto& [from, f] : pairs) Loader.SetFrom(f, *from);
        if (EachRow) EachRow(Loader);
        Loader.EndRow();
    }
}

// =====================================================================================================
// TCustomOraQuery, TOraQuery

VCL_IMPLEMENT_CLASS(TCustomOraQuery, TOraDataSet,
                    TClassBuilder<TCustomOraQuery>(m)
                        .Strings("SQL", static_cast<TStringList* (TCustomOraQuery::*)()>(&TCustomOraQuery::SQL))
                        .Object("Macros", &TCustomOraQuery::Macros)
                        .Property("FilterSQL", &TCustomOraQuery::FilterSQL, &TCustomOraQuery::SetFilterSQL);)

TCustomOraQuery::TCustomOraQuery(TComponent* AOwner)
    : TOraDataSet(AOwner), FMacros(std::make_unique<TMacros>(this)) {
    // A change of the SQL text runs SQLChanged, so macros and parameters exist as soon as the text
    // is set. The destructor takes the handler away, so that it is not called while the object is
    // being destroyed.
    FSQL.OnChange = [this](TStringList&) { SQLChanged(); };
}

TCustomOraQuery::~TCustomOraQuery() { FSQL.OnChange = nullptr; }

std::string TCustomOraQuery::SQLText() const {
    std::string text;
    for (int i = 0; i < FSQL.Count(); ++i) {
        if (i > 0) text += '\n';
        text += FSQL[i];
    }
    return text;
}

// The rows of an open data set belong to the old text, so it is closed first. Parameters are
// rebuilt from the names in the new text; a namesake keeps its type and direction, and its value
// only if one was bound, so that an unset parameter stays unset. New names start as inputs.
void TCustomOraQuery::SQLChanged() {
    if (Active()) Close();
    UnPrepare();
    std::string text = SQLText();
    FMacros->ParseSQL(text);
    struct TSaved {
        std::string Name;
        TFieldType DataType;
        TParamType ParamType;
        Variant Value;
        bool Bound;
    };
    std::vector<TSaved> saved;
    for (int i = 0; i < FParams->Count(); ++i) {
        TParam* p = FParams->Items(i);
        saved.push_back({p->Name(), p->DataType(), p->ParamType(), p->Value(), p->Bound()});
    }
    FParams->BeginUpdate();
    FParams->Clear();
    for (const std::string& name : OraSqlText::ParamNames(text)) {
        TParam* p = FParams->AddParameter();
        p->SetName(name);
        p->SetParamType(ptInput);
        for (const TSaved& s : saved)
            if (SameText(s.Name, name)) {
                p->SetDataType(s.DataType);
                p->SetParamType(s.ParamType);
                if (s.Bound) p->SetValue(s.Value);
                break;
            }
    }
    FParams->EndUpdate();
}

// Drops the prepared statement but leaves an open data set with the rows it has; the filter takes
// effect when the query next runs.
void TCustomOraQuery::SetFilterSQL(const std::string& Value) {
    if (Value == FFilterSQL) return;
    FFilterSQL = Value;
    UnPrepare();
}

bool TCustomOraQuery::IsFilteredBySQL() const {
    std::string f = Trim(FFilterSQL);
    // This condition holds for all rows, so it counts as no filter and spares the query the outer
    // SELECT.
    return !f.empty() && !SameText(f, "((1=1)aNd(1=1))");
}

bool TCustomOraQuery::IsQuery() const { return !OraSqlText::IsPlSqlBlock(SQLText()); }

std::string TCustomOraQuery::FinalSQL() const {
    // A name without a macro gives nullopt, while an inactive or empty macro gives an empty text
    // and so vanishes from the statement. Shema is checked and quoted as an identifier; the other
    // values go in as they are written, so they have to be pieces of SQL.
    auto lookup = [this](const std::string& name) -> std::optional<std::string> {
        TMacro* m = FMacros->FindMacro(name);
        if (m == nullptr) return std::nullopt;
        if (!m->Active() || m->Value().empty()) return std::string();
        if (SameText(name, "Shema")) {
            std::string schema = Trim(m->Value());
            if (!IsValidSchemaName(schema))
                throw EOraError(SQLITE_MISUSE, Context() + ": macro Shema: '" + m->Value() + "' is not a valid schema name");
            return QuoteIdentifier(schema);
        }
        return m->Value();
    };
    std::string raw = SQLText();
    std::string text;
    if (IsFilteredBySQL()) {
        // Wrapping the query lets the filter name the columns and aliases of its result. Trailing
        // macros are split off and put behind the new WHERE: "SELECT ID FROM T &Tail" with the
        // filter ID > 5 becomes SELECT * FROM (SELECT ID FROM T) WHERE (ID > 5), followed by the
        // value of Tail.
        auto [head, tail] = OraSqlText::SplitTrailingMacros(raw);
        text = "SELECT * FROM (" + OraSqlText::ExpandMacros(head, lookup) + ") WHERE (" + FFilterSQL + ") " +
               OraSqlText::ExpandMacros(tail, lookup);
    } else {
        text = OraSqlText::ExpandMacros(raw, lookup);
    }
    text = OraSqlText::NormaliseParams(text);
    // SQLite knows no function calls with a schema in front, so the session's schema is taken off
    // the names of the known Oracle functions.
    if (Session() != nullptr && !Session()->Schema().empty())
        text = OraSqlText::UnqualifyFunctions(text, Session()->Schema(), OracleFunctionNames());
    return text;
}

void TCustomOraQuery::PrepareText(const std::string& Text) {
    sqlite3* db = Connection();
    // The old statement and its text go first, so a text that fails to compile leaves no earlier
    // statement behind that RunStatement could take for the current one.
    FStatement = TSQLiteStatement();
    FPreparedText.clear();
    FStatement = TSQLiteStatement(db, Text, Context());
    FPreparedText = Text;
    FPrepared = true;
}

void TCustomOraQuery::Prepare() {
    CheckSession();
    PrepareText(FinalSQL());
}

void TCustomOraQuery::UnPrepare() {
    FStatement = TSQLiteStatement();
    FPreparedText.clear();
    FPrepared = false;
}

// The name of a placeholder includes its leading mark, as in ":WHO", which is cut off before the
// lookup. A placeholder without a name, without a parameter or with a null value is bound as null
// and raises no error.
void TCustomOraQuery::BindParams() {
    for (int i = 1; i <= FStatement.ParamCount(); ++i) {
        std::string name = FStatement.ParamName(i);
        TParam* p = name.size() > 1 ? FParams->FindParam(name.substr(1)) : nullptr;
        if (p == nullptr || p->IsNull()) {
            FStatement.BindNull(i);
            continue;
        }
        const Variant& v = p->Value();
        // Dates are bound as texts in the database's notation, because SQLite does not find a
        // number equal to a stored date text.
        if (p->DataType() == ftDateTime || p->DataType() == ftDate || p->DataType() == ftTime) {
            if (v.IsNumeric() || v.IsDate()) {
                FStatement.BindText(i, DateTimeToSqlText(v.AsDateTime()));
                continue;
            }
        }
        FStatement.BindVariant(i, v);
    }
}

// The final text is built anew on each run, as macro values, filter or session may have changed,
// but it is compiled again only if it differs from the prepared one. Reset has to come before
// binding, since SQLite refuses to bind to a statement that is still running.
void TCustomOraQuery::RunStatement(bool WantRows) {
    Connection();
    std::string text = FinalSQL();
    if (!FStatement.IsPrepared() || text != FPreparedText) PrepareText(text);
    FStatement.Reset();
    FStatement.ClearBindings();
    BindParams();
    Session()->BeforeExecute(FStatement);
    try {
        if (WantRows) LoadResult(FStatement, nullptr);
        else
            while (FStatement.Step()) {
            }
    } catch (...) {
        // An unfinished statement keeps its hold on the database, so it is reset after a failure
        // as well as after success.
        FStatement.Reset();
        throw;
    }
    FStatement.Reset();
    DoAfterExecute();
}

void TCustomOraQuery::Execute() { RunStatement(false); }

VCL_IMPLEMENT_CLASS(TOraQuery, TCustomOraQuery, TClassBuilder<TOraQuery>(m).Component();)

TOraQuery::TOraQuery(TComponent* AOwner) : TCustomOraQuery(AOwner) {}

// =====================================================================================================
// TOraStoredProc

VCL_IMPLEMENT_CLASS(TOraStoredProc, TCustomOraQuery,
                    TClassBuilder<TOraStoredProc>(m)
                        .Component()
                        .Property("StoredProcName", &TOraStoredProc::StoredProcName, &TOraStoredProc::SetStoredProcName);)

TOraStoredProc::TOraStoredProc(TComponent* AOwner) : TCustomOraQuery(AOwner) {}

TOraStoredProc::~TOraStoredProc() = default;

std::string TOraStoredProc::RoutineContext() const { return Context() + ": " + FStoredProcName; }

// The description belongs to the old name and is dropped. SessionChanged then describes the new
// routine at once if there is a connection.
void TOraStoredProc::SetStoredProcName(const std::string& Value) {
    if (Value == FStoredProcName) return;
    if (Active()) Close();
    UnPrepare();
    FStoredProcName = Value;
    FRoutine.reset();
    SessionChanged();
}

// Describes the routine early if it can, so that Params is filled before the first Prepare. It
// does nothing once a description exists, without a name or without a connection; Prepare resolves
// the routine in any case.
void TOraStoredProc::SessionChanged() {
    if (FRoutine || FStoredProcName.empty() || Session() == nullptr || !Session()->Connected()) return;
    try {
        DescribeNow();
    } catch (const EDatabaseError&) {
        // Prepare reports it
    }
}

void TOraStoredProc::EnsureDescribed() const { const_cast<TOraStoredProc*>(this)->SessionChanged(); }

// The session hands out cached descriptions, so the same pointer means the same routine, and the
// parameters with their values are left alone. FRoutine is set only after Describe has succeeded.
void TOraStoredProc::DescribeNow() {
    auto r = ResolveRoutine();
    if (FRoutine == r) return;
    Describe(*r);
    FRoutine = r;
}

// Three parts are owner, package and routine, and one part is a routine of the session's schema.
// With two, "A.RUN" means routine RUN of schema A if A is attached, and otherwise RUN in package A
// of the session's schema. Four or more parts leave the name empty and are refused.
std::shared_ptr<const TOraRoutine> TOraStoredProc::ResolveRoutine() {
    Connection();
    std::vector<std::string> parts;
    for (const std::string& p : SplitString(FStoredProcName, '.')) parts.push_back(Trim(p));
    std::string owner, package, name;
    TOraSession* s = Session();
    if (parts.size() == 3) {
        owner = parts[0];
        package = parts[1];
        name = parts[2];
    } else if (parts.size() == 2) {
        if (IsValidSchemaName(parts[0]) && s->IsAttachedSchema(parts[0])) {
            owner = parts[0];
            name = parts[1];
        } else {
            owner = s->Schema();
            package = parts[0];
            name = parts[1];
        }
    } else if (parts.size() == 1) {
        owner = s->Schema();
        name = parts[0];
    }
    for (const std::string& p : parts)
        if (p.empty()) parts.clear();
    if (parts.empty() || name.empty())
        throw EOraError(SQLITE_MISUSE, Context() + ": '" + FStoredProcName + "' is not a routine name");
    if (!IsValidSchemaName(owner) || !s->IsAttachedSchema(owner))
        throw EOraError(SQLITE_ERROR, RoutineContext() + ": schema '" + owner + "' does not exist");
    auto r = s->FindRoutine(owner, package, name);
    if (!r) throw EOraError(SQLITE_ERROR, RoutineContext() + ": no such routine in the catalogue of " + owner);
    return r;
}

// Rebuilds Params from the declaration. Only bound values are carried over by name, so a parameter
// that the caller has not set stays unset and InputValue can still use its default.
void TOraStoredProc::Describe(const TOraRoutine& Routine) {
    struct TSaved {
        std::string Name;
        Variant Value;
    };
    std::vector<TSaved> saved;
    for (int i = 0; i < FParams->Count(); ++i) {
        TParam* p = FParams->Items(i);
        if (p->Bound()) saved.push_back({p->Name(), p->Value()});
    }
    FParams->BeginUpdate();
    FParams->Clear();
    for (const TOraRoutineParam& d : Routine.Params) {
        TParam* p = FParams->AddParameter();
        p->SetName(d.Name);
        p->SetDataType(d.DataType);
        p->SetParamType(d.ParamType);
        p->SetSize(d.Size);
        for (const TSaved& s : saved)
            if (SameText(s.Name, d.Name)) {
                p->SetValue(s.Value);
                break;
            }
    }
    FParams->EndUpdate();
}

// Statements and bindings are built in local lists and moved in at the end, so an error in one
// statement leaves FStatements and FBindings as they were. The bindings come out ordered by
// statement, which RunRoutine relies on.
void TOraStoredProc::Prepare() {
    sqlite3* db = Connection();
    DescribeNow();
    std::shared_ptr<const TOraRoutine> r = FRoutine;
    std::vector<TSQLiteStatement> stmts;
    std::vector<TBinding> bindings;
    for (size_t k = 0; k < r->Statements.size(); ++k) {
        std::string sql = OraSqlText::NormaliseParams(r->Statements[k].Sql);
        sql = OraSqlText::UnqualifyFunctions(sql, Session()->Schema(), OracleFunctionNames());
        stmts.emplace_back(db, sql, RoutineContext());
        TSQLiteStatement& st = stmts.back();
        for (int i = 1; i <= st.ParamCount(); ++i) {
            std::string pname = st.ParamName(i);
            int found = -1;
            // Placeholders are matched with the declared parameters by name now, so that
            // RunRoutine can bind by index. An undeclared name is an error here, whereas a plain
            // query binds null for it.
            for (size_t j = 0; j < r->Params.size(); ++j)
                if (pname.size() > 1 && SameText(r->Params[j].Name, std::string_view(pname).substr(1))) {
                    found = static_cast<int>(j);
                    break;
                }
            if (found < 0)
                throw EOraError(SQLITE_ERROR, RoutineContext() + ": statement " + std::to_string(k + 1) + " uses " + pname +
                                                  ", which the routine does not declare");
            // Statement and parameter count from 0, the placeholder from 1: the first placeholder
            // of the second statement, standing for the third parameter, is kept as 1, 1, 2.
            bindings.push_back({static_cast<int>(k), i, found});
        }
    }
    FStatements = std::move(stmts);
    FBindings = std::move(bindings);
    FPrepared = true;
}

void TOraStoredProc::UnPrepare() {
    FStatements.clear();
    FBindings.clear();
    FPrepared = false;
}

// As long as the routine is not described, the types of the parameters already in Params give the
// answer.
bool TOraStoredProc::HasCursorParam() const {
    if (FRoutine) return FRoutine->HasCursor();
    for (int i = 0; i < FParams->Count(); ++i)
        if (FParams->Items(i)->DataType() == ftCursor) return true;
    return false;
}

void TOraStoredProc::OpenDataSet() {
    if (Active()) return;
    if (!FPrepared) Prepare();
    if (!HasCursorParam()) {
        RunRoutine(false);  // nothing to show: the data set stays closed
        return;
    }
    TOraDataSet::OpenDataSet();
}

// A routine with a cursor is run by opening the data set, again if it is open, so that its rows
// are there afterwards. RunRoutine(false) would read those rows and drop them.
void TOraStoredProc::ExecProc() {
    if (!FPrepared) Prepare();
    if (HasCursorParam()) {
        if (Active()) Close();
        TOraDataSet::OpenDataSet();
    } else {
        RunRoutine(false);
    }
}

void TOraStoredProc::RunStatement(bool WantRows) { RunRoutine(WantRows); }

// A parameter that was not given a value takes the declared default, while one bound to null stays
// null. The value is then brought to the declared type, so the statements see the same type
// whatever the caller assigned; what cannot be converted raises an error naming the parameter.
Variant TOraStoredProc::InputValue(const TOraRoutineParam& Def, const TParam* Param) const {
    Variant v;
    if (Param == nullptr || !Param->Bound()) {
        if (!Def.HasDefault) return Variant::Null();
        v = Def.Default;
    } else {
        v = Param->Value();
    }
    if (v.IsEmptyOrNull()) return Variant::Null();
    auto bad = [&](const char* what) -> EOraError {
        return EOraError(SQLITE_MISMATCH, RoutineContext() + ": invalid " + what + " '" + VarToStr(v) + "' for parameter " +
                                              Def.Name);
    };
    auto number = [&]() -> double {
        if (v.IsBool()) return v.AsBoolean() ? 1.0 : 0.0;
        if (v.IsNumeric() || v.IsDate()) return v.AsDouble();
        double d;
        // Unlike values from the database, input texts are read with the format settings first and
        // only then invariantly.
        if (v.IsStr() && TextToNumber(v.RawString(), d)) return d;
        throw bad("number");
    };
    switch (Def.DataType) {
    case ftFloat:
        return Variant(number());
    case ftInteger: {
        double d = number();
        // The limit keeps llround within the 64-bit range, and the negated test refuses NaN too.
        // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3.
        if (!(std::fabs(d) < 9.0e18)) throw bad("number");
        return Variant(static_cast<int64_t>(std::llround(d)));
    }
    case ftString:
        if (v.IsStr()) return v;
        if (v.IsBool()) return Variant(std::string(v.AsBoolean() ? "1" : "0"));
        // A date goes in as the database's text and a number without format settings, so 12.0 is
        // passed as "12".
        if (v.IsDate()) return Variant(DateTimeToSqlText(v.AsDateTime()));
        if (v.IsNumeric()) return Variant(InvariantNumber(v.AsDouble()));
        return Variant(VarToStr(v));
    case ftDateTime: {
        if (v.IsDate() || v.IsNumeric()) return Variant::FromDate(v.AsDouble());
        TDateTime d;
        // The database's notation is tried first, so a text such as "2024-02-03 00:00:00" does not
        // depend on the user's order of day and month; only other texts are read with the format
        // settings.
        if (v.IsStr() && (TrySqlTextToDateTime(v.RawString(), d) || TryStrToDateTime(v.RawString(), d, FormatSettings())))
            return Variant::FromDate(d);
        throw bad("date");
    }
    default:
        return v;
    }
}

// The counterpart of InputValue for values coming back. Texts are read without the format
// settings, and a blank text counts as null for numbers and dates but stays a text for a string
// parameter.
Variant TOraStoredProc::OutputValue(const TOraRoutineParam& Def, const TSQLiteStatement& St, int Col) const {
    int type = St.ColumnType(Col);
    if (type == SQLITE_NULL) return Variant::Null();
    auto bad = [&](const char* what) -> EOraError {
        return EOraError(SQLITE_MISMATCH, RoutineContext() + ": invalid " + what + " '" + std::string(St.ColumnText(Col)) +
                                              "' for parameter " + Def.Name);
    };
    auto number = [&]() -> double {
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return St.ColumnDouble(Col);
        double d;
        if (DbTextToNumber(St.ColumnText(Col), d)) return d;
        throw bad("number");
    };
    switch (Def.DataType) {
    case ftFloat:
        if (type == SQLITE_TEXT && Trim(St.ColumnText(Col)).empty()) return Variant::Null();
        return Variant(number());
    case ftInteger:
        // Read as an integer without passing through a double, which would lose digits above 2^53.
        if (type == SQLITE_INTEGER) return IntegerVariant(St.ColumnInt64(Col));
        if (type == SQLITE_TEXT && Trim(St.ColumnText(Col)).empty()) return Variant::Null();
        return IntegerVariant(std::llround(number()));
    case ftDateTime: {
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return Variant::FromDate(St.ColumnDouble(Col));
        TDateTime d;
        if (TrySqlTextToDateTime(St.ColumnText(Col), d)) return Variant::FromDate(d);
        if (Trim(St.ColumnText(Col)).empty()) return Variant::Null();
        throw bad("date");
    }
    case ftString:
        if (type == SQLITE_FLOAT) return Variant(InvariantNumber(St.ColumnDouble(Col)));
        return Variant(std::string(St.ColumnText(Col)));
    default:
        return St.ColumnVariant(Col);
    }
}

// Runs the statements in their declared order over the array values, which plays the part of the
// routine's variables: an Out statement writes into it, and later statements bind what was
// written. An error ends the run before DoAfterExecute; changes made by earlier statements are not
// rolled back here but stay in the transaction.
void TOraStoredProc::RunRoutine(bool WantRows) {
    if (!FPrepared) Prepare();
    const TOraRoutine& r = *FRoutine;
    const size_t count = r.Params.size();

    // Inputs converted to their declared types and checked; outputs start as null.
    std::vector<Variant> values(count);
    std::vector<TParam*> params(count, nullptr);
    int firstCursor = -1;
    for (size_t i = 0; i < count; ++i) {
        const TOraRoutineParam& d = r.Params[i];
        params[i] = FParams->FindParam(d.Name);
        if (d.DataType == ftCursor) {
            // The first cursor in the order of declaration is the one whose rows can be shown.
            if (firstCursor < 0) firstCursor = static_cast<int>(i);
            values[i] = Variant::Null();
            continue;
        }
        if (d.ParamType == ptInput || d.ParamType == ptInputOutput) {
            values[i] = InputValue(d, params[i]);
            if (!d.CheckRule.empty()) {
                // The rule sees the value after its conversion, and a null is shown to it as an
                // empty text.
                std::string text = values[i].IsNull() ? std::string() : VarToStr(values[i]);
                if (!PassesCheckRule(d.CheckRule, text))
                    throw EOraError(SQLITE_CONSTRAINT, RoutineContext() + ": the value '" + text +
                                                           "' is not allowed for parameter " + d.Name);
            }
        } else {
            values[i] = Variant::Null();
            // Clears what an earlier run left in the caller's parameter, so that a run which fails
            // or does not write it shows no old result.
            if (params[i] != nullptr) params[i]->SetValue(Variant::Null());
        }
    }

    // Its destructor resets the statements on each way out, exceptions included, so that none
    // stays half run and keeps its hold on the database.
    struct TResetAll {
        std::vector<TSQLiteStatement>& S;
        ~TResetAll() {
            for (TSQLiteStatement& st : S) st.Reset();
        }
    } resetAll{FStatements};

    bool loaded = false;
    // Runs on over all statements and is not set back, which works because the bindings are
    // ordered by statement: with statements 0, 0, 1 the first one takes two bindings and the
    // second the third.
    size_t b = 0;
    for (size_t k = 0; k < FStatements.size(); ++k) {
        TSQLiteStatement& st = FStatements[k];
        const TOraRoutineStmt& def = r.Statements[k];
        st.Reset();
        st.ClearBindings();
        for (; b < FBindings.size() && FBindings[b].Statement == static_cast<int>(k); ++b) {
            const TBinding& bind = FBindings[b];
            const Variant& v = values[static_cast<size_t>(bind.Param)];
            // Date variants become the database's text form only here, so values can keep them as
            // dates until a statement needs them.
            if (v.IsDate()) st.BindText(bind.SqlIndex, DateTimeToSqlText(v.AsDateTime()));
            else st.BindVariant(bind.SqlIndex, v);
        }
        Session()->BeforeExecute(st);
        switch (def.Role) {
        case TOraStmtRole::Cursor: {
            // A cursor statement without a Target belongs to the first cursor parameter. Only one
            // statement for that parameter is loaded, and only if rows are wanted; others, and
            // those whose Target matches no parameter and gives -1, are read to the end and their
            // rows dropped.
            int target = firstCursor;
            if (!def.Target.empty()) {
                target = -1;
                for (size_t j = 0; j < count; ++j)
                    if (SameText(r.Params[j].Name, def.Target)) target = static_cast<int>(j);
            }
            if (WantRows && !loaded && target == firstCursor && target >= 0) {
                LoadResult(st, &r);
                loaded = true;
            } else {
                while (st.Step()) {
                }
            }
            break;
        }
        case TOraStmtRole::Out: {
            // Only the first row counts, and without one the matching outputs become null. Columns
            // are matched by name and not by position; a column that names no output parameter is
            // ignored.
            bool row = st.Step();
            for (int c = 0; c < st.ColumnCount(); ++c) {
                std::string col = st.ColumnName(c);
                for (size_t j = 0; j < count; ++j) {
                    const TOraRoutineParam& d = r.Params[j];
                    if (d.DataType == ftCursor || d.ParamType == ptInput || !SameText(d.Name, col)) continue;
                    values[j] = row ? OutputValue(d, st, c) : Variant::Null();
                    if (params[j] != nullptr) params[j]->SetValue(values[j]);
                    break;
                }
            }
            break;
        }
        case TOraStmtRole::Exec:
            while (st.Step()) {
            }
            break;
        }
        // Ends this statement before the next one starts, so that its reading does not stay open
        // while later statements write.
        st.Reset();
    }
    DoAfterExecute();
}
