/*
 * Wraps the SQLite C API in owning classes and converts values between Variant and SQLite columns.
 * TSQLiteDatabase holds a connection and runs plain SQL or whole scripts; TSQLiteStatement holds
 * one prepared statement, used in the order bind, Step, read columns, then Reset before it is
 * bound again. Failures of open, prepare, bind and step become EOraError, with the caller's
 * context in front of the message where one is given. Dates are written as fixed-width text and
 * parsed back by a separate function. The name helpers serve identifiers that have to be placed in
 * SQL text.
 */
#include "oracle/OraSQLite.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

std::string Prefixed(std::string_view Context, std::string_view Message) {
    if (Context.empty()) return std::string(Message);
    std::string s(Context);
    s += ": ";
    s += Message;
    return s;
}

// 1-based line of an offset in a text.
int LineOf(std::string_view Text, size_t Offset) {
    int line = 1;
    for (size_t i = 0; i < Offset && i < Text.size(); ++i)
        if (Text[i] == '\n') ++line;
    return line;
}

// Tells whether text after a statement holds nothing to execute. Semicolons count as blanks, so ";
// -- done" passes.
bool IsBlankOrComment(std::string_view Text) {
    size_t i = 0;
    while (i < Text.size()) {
        char c = Text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
            ++i;
        } else if (c == '-' && i + 1 < Text.size() && Text[i + 1] == '-') {
            while (i < Text.size() && Text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < Text.size() && Text[i + 1] == '*') {
            size_t e = Text.find("*/", i + 2);
            // An unclosed block comment counts as content, so the text is not taken as blank.
            if (e == std::string_view::npos) return false;
            i = e + 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

void RaiseSQLiteError(sqlite3* Db, int ResultCode, std::string_view Context) {
    // The connection's code and message describe its latest API call, so this has to be called
    // before any other call on the same connection.
    int code = Db != nullptr ? sqlite3_extended_errcode(Db) : ResultCode;
    // A connection that recorded no error would report success; the code handed in by the caller
    // is then the one to throw.
    if (code == SQLITE_OK) code = ResultCode;
    const char* msg = Db != nullptr ? sqlite3_errmsg(Db) : sqlite3_errstr(ResultCode);
    throw EOraError(code, Prefixed(Context, msg != nullptr ? msg : "unknown error"));
}

void RaiseOraError(int ResultCode, std::string_view Context, std::string_view Message) {
    throw EOraError(ResultCode, Prefixed(Context, Message));
}

// --- TSQLiteDatabase ------------------------------------------------------------------------------

TSQLiteDatabase::TSQLiteDatabase(const std::string& FileName, int Flags) { Open(FileName, Flags); }

TSQLiteDatabase::~TSQLiteDatabase() { Close(); }

// The source gives up its handle, so that just one of the two objects closes the connection.
TSQLiteDatabase::TSQLiteDatabase(TSQLiteDatabase&& Other) noexcept : FDb(Other.FDb) { Other.FDb = nullptr; }

TSQLiteDatabase& TSQLiteDatabase::operator=(TSQLiteDatabase&& Other) noexcept {
    if (this != &Other) {
        Close();
        FDb = Other.FDb;
        Other.FDb = nullptr;
    }
    return *this;
}

void TSQLiteDatabase::Open(const std::string& FileName, int Flags) {
    // The old connection is closed before the new one is tried. If opening fails, the object is
    // left without a connection.
    Close();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(FileName.c_str(), &db, Flags | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message is copied out of it
        // first, and the handle must still be closed.
        std::string msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw EOraError(code, "Database '" + FileName + "': " + msg);
    }
    FDb = db;
}

void TSQLiteDatabase::Close() {
    if (FDb != nullptr) {
        // With sqlite3_close_v2 a connection that still has unfinalized statements lingers until
        // the last of them is finalized, so a statement may outlive this object.
        sqlite3_close_v2(FDb);
        FDb = nullptr;
    }
}

void TSQLiteDatabase::Exec(const std::string& Sql, std::string_view Context) const {
    int rc = sqlite3_exec(FDb, Sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) RaiseSQLiteError(FDb, rc, Context);
}

void TSQLiteDatabase::ExecScript(std::string_view Script, std::string_view Context,
                                 const std::function<void(std::string_view)>& OnStatement) const {
    const char* begin = Script.data();
    const char* end = begin + Script.size();
    const char* p = begin;
    // Each statement is compiled after the one before it has run, so a script can use a table it
    // has just created. When one fails, those before it have already run and are not undone here.
    while (p < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(FDb, p, static_cast<int>(end - p), &stmt, &tail);
        size_t at = static_cast<size_t>(p - begin);
        while (at < Script.size() && std::isspace(static_cast<unsigned char>(Script[at]))) ++at;
        std::string where = std::string(Context) + " (line " + std::to_string(LineOf(Script, at)) + ")";
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            RaiseSQLiteError(FDb, rc, where);
        }
        if (stmt == nullptr) break;  // only blanks and comments were left
        // Rows are discarded; stepping goes on just to run the statement to its end.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            // Code and message are copied before the statement is finalized, as later calls may
            // overwrite the connection's error state.
            std::string msg = sqlite3_errmsg(FDb);
            int code = sqlite3_extended_errcode(FDb);
            sqlite3_finalize(stmt);
            throw EOraError(code, where + ": " + msg);
        }
        sqlite3_finalize(stmt);
        // The callback sees a statement after it has succeeded, with its leading blanks and
        // comments and its semicolon. An exception from it ends the script.
        if (OnStatement) OnStatement(std::string_view(p, static_cast<size_t>(tail - p)));
        p = tail;
    }
}

// --- TSQLiteStatement -----------------------------------------------------------------------------

TSQLiteStatement::TSQLiteStatement(sqlite3* Db, std::string_view Sql, std::string Context)
    : FContext(std::move(Context)) {
    const char* tail = nullptr;
    // The length is passed explicitly, so the view needs no terminating zero. The persistent flag
    // tells SQLite that the statement will be kept and reused.
    int rc = sqlite3_prepare_v3(Db, Sql.data(), static_cast<int>(Sql.size()), SQLITE_PREPARE_PERSISTENT, &FStmt, &tail);
    if (rc != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so the handle has to be released
        // here.
        sqlite3_finalize(FStmt);
        FStmt = nullptr;
        RaiseSQLiteError(Db, rc, FContext);
    }
    // Blank or comment-only text prepares without error but yields no statement.
    if (FStmt == nullptr) RaiseOraError(SQLITE_MISUSE, FContext, "the statement text is empty");
    if (tail != nullptr) {
        // SQLite compiles just the first statement and points tail at the rest. "SELECT 1; -- x"
        // is accepted, "SELECT 1; SELECT 2" raises instead of silently dropping the second.
        std::string_view rest(tail, static_cast<size_t>(Sql.data() + Sql.size() - tail));
        if (!IsBlankOrComment(rest)) {
            sqlite3_finalize(FStmt);
            FStmt = nullptr;
            RaiseOraError(SQLITE_MISUSE, FContext, "only one statement may be given");
        }
    }
}

TSQLiteStatement::~TSQLiteStatement() { sqlite3_finalize(FStmt); }

TSQLiteStatement::TSQLiteStatement(TSQLiteStatement&& Other) noexcept
    : FStmt(Other.FStmt), FContext(std::move(Other.FContext)) {
    Other.FStmt = nullptr;
}

TSQLiteStatement& TSQLiteStatement::operator=(TSQLiteStatement&& Other) noexcept {
    if (this != &Other) {
        sqlite3_finalize(FStmt);
        FStmt = Other.FStmt;
        FContext = std::move(Other.FContext);
        Other.FStmt = nullptr;
    }
    return *this;
}

// Parameter indexes start at 1, column indexes at 0. The name keeps its prefix, as in ":ID"; a
// plain question mark gives an empty string.
std::string TSQLiteStatement::ParamName(int Index) const {
    const char* n = sqlite3_bind_parameter_name(FStmt, Index);
    return n != nullptr ? std::string(n) : std::string();
}

namespace {
void CheckBind(sqlite3_stmt* Stmt, int rc, const std::string& Context) {
    if (rc != SQLITE_OK) RaiseSQLiteError(sqlite3_db_handle(Stmt), rc, Context);
}
}  // namespace

void TSQLiteStatement::BindNull(int Index) { CheckBind(FStmt, sqlite3_bind_null(FStmt, Index), FContext); }

void TSQLiteStatement::BindInt64(int Index, int64_t Value) {
    CheckBind(FStmt, sqlite3_bind_int64(FStmt, Index, Value), FContext);
}

void TSQLiteStatement::BindDouble(int Index, double Value) {
    CheckBind(FStmt, sqlite3_bind_double(FStmt, Index, Value), FContext);
}

void TSQLiteStatement::BindText(int Index, std::string_view Value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text need not live until
    // Step.
    CheckBind(FStmt, sqlite3_bind_text64(FStmt, Index, Value.data(), Value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
              FContext);
}

// Chooses the SQLite storage by the variant's type. SQLite has no boolean or date type, so these
// become 1 or 0 and text; a type with no counterpart raises an error that names it.
void TSQLiteStatement::BindVariant(int Index, const Variant& Value) {
    switch (Value.VarType()) {
    case varEmpty:
    case varNull:
        BindNull(Index);
        break;
    case varBoolean:
        BindInt64(Index, Value.AsBoolean() ? 1 : 0);
        break;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
        BindInt64(Index, Value.AsInt64());
        break;
    case varSingle:
    case varDouble:
    case varCurrency:
        BindDouble(Index, Value.AsDouble());
        break;
    case varDate:
        BindText(Index, DateTimeToSqlText(Value.AsDateTime()));
        break;
    default:
        if (Value.IsStr()) {
            BindText(Index, Value.RawString());
            break;
        }
        RaiseOraError(SQLITE_MISMATCH, FContext, "a value of type " + Variant::TypeName(Value.VarType()) + " cannot be bound");
    }
}

// Sets the parameters to NULL. Reset leaves bindings in place, so a statement rerun with fewer
// values needs this call too.
void TSQLiteStatement::ClearBindings() { sqlite3_clear_bindings(FStmt); }

// True means a row is ready to read, false that the statement has finished; an INSERT gives false
// on success.
bool TSQLiteStatement::Step() {
    int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3* db = sqlite3_db_handle(FStmt);
    std::string msg = sqlite3_errmsg(db);
    int code = sqlite3_extended_errcode(db);
    // After a failure the statement is reset so that it can be bound and run again. Code and
    // message were copied beforehand.
    sqlite3_reset(FStmt);
    throw EOraError(code, FContext.empty() ? msg : FContext + ": " + msg);
}

// Needed between a Step and new bindings, because SQLite refuses to bind to a running statement.
// The return code merely repeats the last step's error, which Step has already thrown.
void TSQLiteStatement::Reset() { sqlite3_reset(FStmt); }

std::string TSQLiteStatement::ColumnName(int Index) const {
    const char* n = sqlite3_column_name(FStmt, Index);
    return n != nullptr ? std::string(n) : std::string();
}

// Only a column taken straight from a table has a declared type; an expression such as a sum gives
// an empty string.
std::string TSQLiteStatement::ColumnDeclType(int Index) const {
    const char* n = sqlite3_column_decltype(FStmt, Index);
    return n != nullptr ? std::string(n) : std::string();
}

std::string_view TSQLiteStatement::ColumnText(int Index) const {
    // The text is fetched before its length, since fetching may convert the value and change the
    // byte count. The returned view points into SQLite's memory and ends with the next Step or
    // Reset.
    const unsigned char* p = sqlite3_column_text(FStmt, Index);
    int n = sqlite3_column_bytes(FStmt, Index);
    if (p == nullptr) return {};
    return std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

// Follows the storage class of the current row's value, not the declared column type. A date
// therefore comes back as text, and a blob as a string of its bytes.
Variant TSQLiteStatement::ColumnVariant(int Index) const {
    switch (ColumnType(Index)) {
    case SQLITE_NULL:
        return Variant::Null();
    case SQLITE_INTEGER:
        return Variant(static_cast<int64_t>(ColumnInt64(Index)));
    case SQLITE_FLOAT:
        return Variant(ColumnDouble(Index));
    default:
        return Variant(std::string(ColumnText(Index)));
    }
}

// --- dates and names ------------------------------------------------------------------------------

std::string DateTimeToSqlText(TDateTime Value) {
    int y, m, d, h, n, s, ms;
    DecodeDateTime(Value, y, m, d, h, n, s, ms);
    char buf[40];
    // Zero padding gives the fields fixed widths, as in "2007-03-05 08:09:07.040", so for
    // four-digit years text order is also time order.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, h, n, s, ms);
    return buf;
}

namespace {
// Reads exactly count digits. The position and the result change only on success.
bool ReadDigits(std::string_view t, size_t& i, size_t count, int& out) {
    if (i + count > t.size()) return false;
    int v = 0;
    for (size_t k = 0; k < count; ++k) {
        char c = t[i + k];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    i += count;
    out = v;
    return true;
}
}  // namespace

// Accepts a date, optionally followed by a space or T and a time whose seconds and fraction may be
// left out. Value is assigned only when the whole text has been accepted.
bool TrySqlTextToDateTime(std::string_view t, TDateTime& Value) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    size_t i = 0;
    int y, mo, d;
    // The bounds test must come before t[i++], which reads the separator and steps over it.
    if (!ReadDigits(t, i, 4, y) || i >= t.size() || t[i++] != '-') return false;
    if (!ReadDigits(t, i, 2, mo) || i >= t.size() || t[i++] != '-') return false;
    if (!ReadDigits(t, i, 2, d)) return false;
    TDateTime date;
    if (!TryEncodeDate(y, mo, d, date)) return false;
    int h = 0, n = 0, s = 0;
    double ms = 0;
    if (i < t.size()) {
        if (t[i] != ' ' && t[i] != 'T') return false;
        ++i;
        if (!ReadDigits(t, i, 2, h) || i >= t.size() || t[i++] != ':') return false;
        if (!ReadDigits(t, i, 2, n)) return false;
        if (i < t.size()) {
            if (t[i++] != ':' || !ReadDigits(t, i, 2, s)) return false;
            if (i < t.size()) {
                if (t[i++] != '.' || i >= t.size()) return false;
                if (t.size() - i <= 3) {
                    // Up to milliseconds the value is a whole number: no rounding needed.
                    int whole = 0;
                    size_t digits = t.size() - i;
                    while (i < t.size()) {
                        char c = t[i++];
                        if (c < '0' || c > '9') return false;
                        whole = whole * 10 + (c - '0');
                    }
                    // Pads to three digits: ".5" is read as 5 and becomes 500 milliseconds.
                    for (; digits < 3; ++digits) whole *= 10;
                    ms = whole;
                } else {
                    double scale = 100;
                    while (i < t.size()) {
                        char c = t[i++];
                        if (c < '0' || c > '9') return false;
                        // The first digit is worth 100 milliseconds, the next 10, and so on:
                        // ".1239" adds up to 123.9, which is rounded to 124.
                        ms += (c - '0') * scale;
                        scale /= 10;
                    }
                    ms = std::round(ms);
                }
            }
        }
        if (h > 23 || n > 59 || s > 59) return false;
        // Rounding can reach 1000, as with ".9996". The cap keeps the time within its second, so
        // 23:59:59.9996 does not slip into the next day.
        if (ms > 999) ms = 999;
    }
    double time = (h * 3600000.0 + n * 60000.0 + s * 1000.0 + ms) / kMSecsPerDay;
    // In a TDateTime the fraction is the time of day even when the day number is negative, so it
    // must grow away from zero: day -2 at 06:00 is -2.25, not -1.75.
    Value = date >= 0 ? date + time : date - time;
    return true;
}

// Allows 1 to 30 characters: an ASCII letter, then letters, digits, _, $ or #. "HR$1" passes,
// "1HR" and "HR.PAY" do not. The explicit ranges keep the result independent of the locale.
bool IsValidSchemaName(std::string_view Name) {
    if (Name.empty() || Name.size() > 30) return false;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!alpha(Name[0])) return false;
    for (char c : Name)
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') return false;
    return true;
}

std::string QuoteIdentifier(std::string_view Name) {
    std::string s = "\"";
    for (char c : Name) {
        // A quote inside the name is doubled, so it cannot end the identifier early: A"B becomes
        // "A""B".
        if (c == '"') s += '"';
        s += c;
    }
    return s + "\"";
}
