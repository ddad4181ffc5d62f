/*
 * Gives a SQLite connection a set of Oracle functions, a one-row DUAL table and TEMP objects that
 * expose session values to SQL. The function callbacks take dates as SQL text and return them the
 * same way, and they report bad arguments through the SQLite context, which fails the running
 * statement. Failures during setup are raised as exceptions instead. CreateSessionObjects can run
 * only once per connection, because it creates its TEMP objects unconditionally. The objects
 * handed to SQLite as user data belong to the connection and are deleted by it.
 */
#include "oracle/OraFunctions.h"

#include "oracle/OraSQLite.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// SQL NULL gives an empty view, so callers that must tell it from '' check the type first. The
// text is fetched before the byte count because fetching may convert the value, and the count must
// describe the converted form. The view borrows SQLite's buffer and must not outlive the callback.
std::string_view TextOf(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    if (p == nullptr) return {};
    return std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(v)));
}

bool IsNumeric(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A whole text read as a number ("12", "-3.5"), invariantly.
bool TextToNumber(std::string_view s, double& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    // The number must use up the whole trimmed text, so "12abc" fails at the a. A text too large
    // for a double, such as "1e999", becomes infinity and is refused.
    return end != nullptr && *end == '\0' && std::isfinite(out);
}

void ResultDate(sqlite3_context* ctx, TDateTime d) {
    std::string s = DateTimeToSqlText(d);
    // SQLITE_TRANSIENT makes SQLite take its own copy, since s is gone when the function returns.
    sqlite3_result_text(ctx, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void ResultError(sqlite3_context* ctx, const std::string& msg) {
    sqlite3_result_error(ctx, msg.c_str(), static_cast<int>(msg.size()));
}

// --- SYSDATE() ---
void SysdateFunc(sqlite3_context* ctx, int, sqlite3_value**) { ResultDate(ctx, Now()); }

// --- DECODE(e, s1, r1, ... [, default]) with NULL matching NULL ---
bool DecodeMatch(sqlite3_value* e, sqlite3_value* s) {
    int te = sqlite3_value_type(e), ts = sqlite3_value_type(s);
    if (te == SQLITE_NULL || ts == SQLITE_NULL) return te == SQLITE_NULL && ts == SQLITE_NULL;
    if (IsNumeric(e) && IsNumeric(s)) {
        // Integers are compared as integers, because converting to double would make distinct
        // values above 2^53 look equal.
        if (te == SQLITE_INTEGER && ts == SQLITE_INTEGER) return sqlite3_value_int64(e) == sqlite3_value_int64(s);
        return sqlite3_value_double(e) == sqlite3_value_double(s);
    }
    // Two non-numeric values compare byte for byte, so '5' and '5.0' differ, although the number 5
    // matches either of them below.
    if (!IsNumeric(e) && !IsNumeric(s)) return TextOf(e) == TextOf(s);
    // A number against a text: the text is read as a number.
    double a, b;
    if (IsNumeric(e)) {
        a = sqlite3_value_double(e);
        // A text that is no number simply does not match; it raises no error.
        if (!TextToNumber(TextOf(s), b)) return false;
    } else {
        b = sqlite3_value_double(s);
        if (!TextToNumber(TextOf(e), a)) return false;
    }
    return a == b;
}

void DecodeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3) {
        ResultError(ctx, "DECODE: at least three arguments are required");
        return;
    }
    // Walks the search and result pairs after the expression. For DECODE(e, 1, 'a', 2, 'b', 'c')
    // argc is 6: i tests 1 and 3, stops at 5, and argument 5 is the default. Without 'c' argc is
    // 5, nothing is left over and the result is NULL. The first matching pair wins.
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        if (DecodeMatch(argv[0], argv[i])) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc) sqlite3_result_value(ctx, argv[i]);
    else sqlite3_result_null(ctx);
}

// --- NVL(a, b) ---
void NvlFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Only SQL NULL is replaced: an empty text counts as a value, so NVL('', 'x') gives ''.
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) != SQLITE_NULL ? argv[0] : argv[1]);
}

// --- TRUNC(number) / TRUNC(date [, format]) ---
void TruncFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    TDateTime d;
    // A text is tried as a date first and as a number only when that fails. Numeric values never
    // take the date path.
    if (t == SQLITE_TEXT && TrySqlTextToDateTime(TextOf(v), d)) {
        // A missing or NULL format means the day.
        std::string fmt = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? UpperCase(Trim(TextOf(argv[1]))) : "DD";
        int y, m, day, h, n, s, ms;
        DecodeDateTime(d, y, m, day, h, n, s, ms);
        // Each format keeps the parts down to its unit and resets the rest: a value on the 17th at
        // 13:45 becomes the 1st at midnight with MM, and 13:00 on the 17th with HH24.
        if (fmt == "DD" || fmt == "DDD" || fmt == "J") ResultDate(ctx, EncodeDate(y, m, day));
        else if (fmt == "MM" || fmt == "MON" || fmt == "MONTH") ResultDate(ctx, EncodeDate(y, m, 1));
        else if (fmt == "YYYY" || fmt == "YEAR" || fmt == "YY" || fmt == "Y") ResultDate(ctx, EncodeDate(y, 1, 1));
        else if (fmt == "HH" || fmt == "HH24") ResultDate(ctx, EncodeDateTime(y, m, day, h, 0, 0, 0));
        else if (fmt == "MI") ResultDate(ctx, EncodeDateTime(y, m, day, h, n, 0, 0));
        else ResultError(ctx, "TRUNC: date format '" + fmt + "' is not supported");
        return;
    }
    double x;
    if (t == SQLITE_INTEGER) {
        // An integer is returned untouched, as a trip through double could change large values.
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    }
    if (t == SQLITE_FLOAT) x = sqlite3_value_double(v);
    else if (!TextToNumber(TextOf(v), x)) {
        ResultError(ctx, "TRUNC: '" + std::string(TextOf(v)) + "' is neither a number nor a date");
        return;
    }
    double r = std::trunc(x);
    // Truncation goes towards zero, so -3.7 gives -3. The limit lies just below 2^53, up to which
    // a double holds every integer exactly; larger results stay floating point, which also avoids
    // an overflowing cast.
    if (std::fabs(r) < 9.0e15) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
    else sqlite3_result_double(ctx, r);
}

// --- TO_CHAR(value [, date format]) ---
std::string NumberText(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return std::to_string(sqlite3_value_int64(v));
    char buf[64];
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3, and a
    // whole value such as 2.0 prints as 2.
    std::snprintf(buf, sizeof buf, "%.15g", sqlite3_value_double(v));
    return buf;
}

// Scans the format from left to right, taking one token, quoted literal or separator at a time. On
// false, error is set and out may hold a partial result, which ToCharFunc discards.
bool FormatOracleDate(TDateTime d, std::string_view fmt, std::string& out, std::string& error) {
    int y, m, day, h, n, s, ms;
    DecodeDateTime(d, y, m, day, h, n, s, ms);
    auto pad = [](int v, int w) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", w, v);
        return std::string(buf);
    };
    size_t i = 0;
    while (i < fmt.size()) {
        std::string_view rest = fmt.substr(i);
        auto starts = [&](std::string_view tok) { return StartsText(tok, rest); };
        char c = fmt[i];
        if (c == '"') {
            size_t e = fmt.find('"', i + 1);
            // A quote that is never closed takes the rest of the format as literal text.
            if (e == std::string_view::npos) e = fmt.size();
            out.append(fmt.substr(i + 1, e - i - 1));
            i = e < fmt.size() ? e + 1 : e;
        } else if (starts("YYYY")) {
            // Tested before YY, which is a prefix of it: in the other order 2024 under YYYY would
            // print as 2424.
            out += pad(y, 4);
            i += 4;
        } else if (starts("YY")) {
            out += pad(y % 100, 2);
            i += 2;
        } else if (starts("MM")) {
            out += pad(m, 2);
            i += 2;
        } else if (starts("MI")) {
            out += pad(n, 2);
            i += 2;
        } else if (starts("DD")) {
            out += pad(day, 2);
            i += 2;
        } else if (starts("HH24")) {
            // HH24 must likewise be tested before HH, or the digits 24 would be left over and
            // rejected as unsupported.
            out += pad(h, 2);
            i += 4;
        } else if (starts("HH12") || starts("HH")) {
            // Hours on a 12-hour clock: 0 and 12 both give 12, and 13 gives 1.
            int h12 = h % 12 == 0 ? 12 : h % 12;
            out += pad(h12, 2);
            i += starts("HH12") ? 4 : 2;
        } else if (starts("SS")) {
            out += pad(s, 2);
            i += 2;
        } else if (std::string_view(" -/.,:;").find(c) != std::string_view::npos) {
            out += c;
            ++i;
        } else {
            // Anything unrecognised fails the whole call, so a format element that is not handled
            // cannot slip into the output as plain text.
            error = "TO_CHAR: date format '" + std::string(fmt) + "' is not supported";
            return false;
        }
    }
    return true;
}

void ToCharFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    bool hasFormat = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL;
    if (!hasFormat) {
        // Without a format, text passes through unchanged, so a date comes back in its stored SQL
        // form.
        std::string s = t == SQLITE_TEXT || t == SQLITE_BLOB ? std::string(TextOf(v)) : NumberText(v);
        sqlite3_result_text(ctx, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return;
    }
    TDateTime d;
    if (t != SQLITE_TEXT || !TrySqlTextToDateTime(TextOf(v), d)) {
        ResultError(ctx, "TO_CHAR: a format is supported for dates only");
        return;
    }
    std::string out, error;
    if (!FormatOracleDate(d, TextOf(argv[1]), out, error)) {
        ResultError(ctx, error);
        return;
    }
    sqlite3_result_text(ctx, out.c_str(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// --- REQUEST(kind, type, name, x): '1' when the schema holds the package ---
void RequestFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* schema = static_cast<const std::string*>(sqlite3_user_data(ctx));
    std::string type = UpperCase(Trim(TextOf(argv[1])));
    // A NULL name or a type other than PACKAGE answers '0' without querying the schema.
    if (sqlite3_value_type(argv[2]) == SQLITE_NULL || type != "PACKAGE") {
        sqlite3_result_text(ctx, "0", 1, SQLITE_STATIC);
        return;
    }
    // The lookup runs on the connection that is executing the outer statement, where the schema's
    // name can be resolved.
    sqlite3* db = sqlite3_context_db_handle(ctx);
    std::string sql = "SELECT count(*) FROM " + QuoteIdentifier(*schema) + ".ora_package WHERE name = ?1";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // After a failed prepare stmt is null and finalizing it does nothing, so the message read
        // next is still that of the prepare.
        sqlite3_finalize(stmt);
        ResultError(ctx, std::string("REQUEST: ") + sqlite3_errmsg(db));
        return;
    }
    std::string_view name = TextOf(argv[2]);
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int64(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    sqlite3_result_text(ctx, found ? "1" : "0", 1, SQLITE_STATIC);
}

// --- DUAL: an eponymous one-row table whose SYSDATE column is typed DATE ---
struct TDualCursor {
    // Must stay the first member: SQLite only knows the address of Base, and the callbacks cast it
    // back to TDualCursor.
    sqlite3_vtab_cursor Base;
    bool Eof;
};

int DualConnect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**) {
    int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(DUMMY VARCHAR2(1), SYSDATE DATE)");
    if (rc != SQLITE_OK) return rc;
    // Allocated with SQLite's allocator to match the sqlite3_free in DualDisconnect, and zeroed
    // because SQLite keeps its own bookkeeping in this structure.
    auto* vt = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (vt == nullptr) return SQLITE_NOMEM;
    std::memset(vt, 0, sizeof(*vt));
    *out = vt;
    return SQLITE_OK;
}

int DualDisconnect(sqlite3_vtab* vt) {
    sqlite3_free(vt);
    return SQLITE_OK;
}

int DualBestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    // No constraint is claimed, so SQLite applies any WHERE clause itself. The cost and row count
    // tell the planner that the table is tiny.
    info->estimatedCost = 1;
    info->estimatedRows = 1;
    return SQLITE_OK;
}

int DualOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* c = static_cast<TDualCursor*>(sqlite3_malloc(sizeof(TDualCursor)));
    if (c == nullptr) return SQLITE_NOMEM;
    std::memset(c, 0, sizeof(*c));
    *out = &c->Base;
    return SQLITE_OK;
}

int DualClose(sqlite3_vtab_cursor* c) {
    sqlite3_free(c);
    return SQLITE_OK;
}

int DualFilter(sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**) {
    // Starts a scan on the single row. SQLite may filter the same cursor again, as in the inner
    // loop of a join, and the reset makes the row appear each time; DualNext then ends the scan.
    reinterpret_cast<TDualCursor*>(c)->Eof = false;
    return SQLITE_OK;
}

int DualNext(sqlite3_vtab_cursor* c) {
    reinterpret_cast<TDualCursor*>(c)->Eof = true;
    return SQLITE_OK;
}

int DualEof(sqlite3_vtab_cursor* c) { return reinterpret_cast<TDualCursor*>(c)->Eof ? 1 : 0; }

int DualColumn(sqlite3_vtab_cursor*, sqlite3_context* ctx, int col) {
    if (col == 0) sqlite3_result_text(ctx, "X", 1, SQLITE_STATIC);
    else ResultDate(ctx, Now());
    return SQLITE_OK;
}

int DualRowid(sqlite3_vtab_cursor*, sqlite3_int64* rowid) {
    *rowid = 1;
    return SQLITE_OK;
}

sqlite3_module DualModule() {
    sqlite3_module m;
    // Zeroing leaves the optional callbacks null; without xUpdate SQLite treats the table as
    // read-only.
    std::memset(&m, 0, sizeof m);
    m.iVersion = 0;
    m.xCreate = nullptr;  // eponymous only: the table exists without CREATE VIRTUAL TABLE
    m.xConnect = DualConnect;
    m.xBestIndex = DualBestIndex;
    m.xDisconnect = DualDisconnect;
    m.xDestroy = DualDisconnect;
    m.xOpen = DualOpen;
    m.xClose = DualClose;
    m.xFilter = DualFilter;
    m.xNext = DualNext;
    m.xEof = DualEof;
    m.xColumn = DualColumn;
    m.xRowid = DualRowid;
    return m;
}

// Has static lifetime because SQLite keeps the pointer to the module, not a copy, for as long as
// the connection may use it.
const sqlite3_module kDualModule = DualModule();

void Check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK) RaiseSQLiteError(db, rc, std::string("Registering ") + what);
}

}  // namespace

const std::set<std::string>& OracleFunctionNames() {
    // The same names as RegisterOracleFunctions registers, so the two lists must change together.
    // They are in upper case and the set compares with case, so a name must be upper-cased before
    // the lookup.
    static const std::set<std::string> names = {"SYSDATE", "DECODE", "NVL", "TRUNC", "TO_CHAR", "REQUEST"};
    return names;
}

// Returns a pointer that the caller may use but must not delete: the connection frees the state
// when the function is dropped or the connection closes. The callback reads the state at each
// call, so a changed user name shows in ora_session without recreating the view.
TOraSessionState* CreateSessionObjects(sqlite3* Db) {
    auto* state = new TOraSessionState();
    auto value = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        const auto* st = static_cast<const TOraSessionState*>(sqlite3_user_data(ctx));
        // Argument 0 selects the user name and any other value the schema name.
        const std::string& v = sqlite3_value_int(argv[0]) == 0 ? st->UserName : st->SchemaName;
        sqlite3_result_text(ctx, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    };
    int rc = sqlite3_create_function_v2(Db, "ora_session_value", 1, SQLITE_UTF8, state, value, nullptr, nullptr,
                                        [](void* p) { delete static_cast<TOraSessionState*>(p); });
    // No delete is needed here, because SQLite runs the destructor even when the registration
    // fails.
    if (rc != SQLITE_OK) RaiseSQLiteError(Db, rc, "Creating the session objects");
    // The key ignores ASCII case, so a package variable has one row however its name is spelled.
    // The value column has no declared type and keeps whatever type is stored.
    const char* sql =
        "CREATE TEMP VIEW ora_session AS SELECT ora_session_value(0) AS user_name, ora_session_value(1) AS schema_name;"
        "CREATE TEMP TABLE ora_session_var (package TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE,"
        " value, PRIMARY KEY (package, name));";
    rc = sqlite3_exec(Db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) RaiseSQLiteError(Db, rc, "Creating the session objects");
    return state;
}

void RegisterOracleFunctions(sqlite3* Db, const std::string& Schema) {
    // The deterministic flag lets SQLite reuse a result for equal arguments. SYSDATE depends on
    // the clock and REQUEST on table contents, so both are registered without it.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    Check(Db, sqlite3_create_function_v2(Db, "SYSDATE", 0, SQLITE_UTF8, nullptr, SysdateFunc, nullptr, nullptr, nullptr), "SYSDATE");
    // The count -1 accepts any number of arguments, which is why DecodeFunc checks for the minimum
    // itself.
    Check(Db, sqlite3_create_function_v2(Db, "DECODE", -1, det, nullptr, DecodeFunc, nullptr, nullptr, nullptr), "DECODE");
    Check(Db, sqlite3_create_function_v2(Db, "NVL", 2, det, nullptr, NvlFunc, nullptr, nullptr, nullptr), "NVL");
    // SQLite picks a function by name and argument count, so the optional format needs two
    // registrations of one callback, which looks at argc. TO_CHAR works the same way.
    Check(Db, sqlite3_create_function_v2(Db, "TRUNC", 1, det, nullptr, TruncFunc, nullptr, nullptr, nullptr), "TRUNC");
    Check(Db, sqlite3_create_function_v2(Db, "TRUNC", 2, det, nullptr, TruncFunc, nullptr, nullptr, nullptr), "TRUNC");
    Check(Db, sqlite3_create_function_v2(Db, "TO_CHAR", 1, det, nullptr, ToCharFunc, nullptr, nullptr, nullptr), "TO_CHAR");
    Check(Db, sqlite3_create_function_v2(Db, "TO_CHAR", 2, det, nullptr, ToCharFunc, nullptr, nullptr, nullptr), "TO_CHAR");
    // REQUEST runs long after this call returns, so it needs its own copy of the schema name. The
    // destructor passed below frees it, also when the registration fails.
    auto* schema = new std::string(Schema);
    Check(Db, sqlite3_create_function_v2(Db, "REQUEST", 4, SQLITE_UTF8, schema, RequestFunc, nullptr, nullptr,
                                         [](void* p) { delete static_cast<std::string*>(p); }),
          "REQUEST");
    Check(Db, sqlite3_create_module(Db, "dual", &kDualModule, nullptr), "DUAL");
}
