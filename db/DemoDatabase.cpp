/*
 * Builds a SQLite database file from a list of script, session and package sources, where package
 * text describes Oracle-style routines through --@ directives. BuildDatabase creates the file
 * under a temporary name, registers the SQL functions, then loads the sources in order inside one
 * transaction. ParseRoutines turns each package text into parsed structs and StoreRoutine writes
 * them to the ora_* tables. CheckRoutine runs over the routines only after the last source is
 * loaded, so a routine may use tables that a later source creates. Any failure is raised as an
 * exception, and the target path is replaced only once the build has committed.
 */
#include "db/DemoDatabase.h"

#include "oracle/OraCatalogue.h"
#include "oracle/OraFunctions.h"
#include "oracle/OraSQLite.h"
#include "oracle/OraSqlText.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

// --- the annotated routine format ------------------------------------------------------------------

struct TParsedParam {
    // Direction holds one of IN, OUT, IN OUT or RESULT; Type is upper case and may be CURSOR.
    std::string Name, Direction, Type;
    int Size = 0;
    // Tells a declared default=null apart from no default at all, since Default is null in both
    // cases.
    bool HasDefault = false;
    Variant Default;
    // Rule text starting with list: or regex:, or empty when the parameter has no check.
    std::string Check;
};

struct TParsedStmt {
    // Role is CURSOR, OUT or EXEC. Target is filled only when --@cursor names a parameter;
    // otherwise it stays empty and is stored as NULL.
    std::string Role, Target, Sql;
    // Line of the first SQL text, one below its directive, so that errors point at the statement
    // itself.
    int Line = 0;
};

struct TParsedColumn {
    std::string Name, Type;
    int Size = 0;
};

struct TParsedRoutine {
    // Package is empty for a standalone routine. Source keeps the routine's text from its
    // --@routine line up to the next one, directives included.
    std::string Package, Name, Kind, Source;
    int Line = 0;
    std::vector<TParsedParam> Params;
    std::vector<TParsedStmt> Statements;
    std::vector<TParsedColumn> Columns;
};

// Being noreturn, it lets callers such as NormaliseType end on a call to it without returning a
// value.
[[noreturn]] void Fail(const std::string& Where, int Line, const std::string& Message) {
    RaiseOraError(SQLITE_ERROR, Where + " (line " + std::to_string(Line) + ")", Message);
}

// Compares ASCII ranges directly, so the locale has no influence. A digit, $ or # is accepted
// after the first character only: A$1 passes, 1A does not.
bool IsIdentifier(std::string_view s) {
    if (s.empty()) return false;
    auto start = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!start(s[0])) return false;
    for (char c : s)
        if (!start(c) && !(c >= '0' && c <= '9') && c != '$' && c != '#') return false;
    return true;
}

// Splits a directive's arguments at blanks; a single-quoted text ('' for a quote) stays one word.
std::vector<std::string> Words(std::string_view s) {
    // Quotes are kept in the word and a doubled quote stays doubled, because ParseLiteral needs
    // both to recognise and unescape a text. For example default='a b' gives one word, quotes
    // included. An unclosed quote runs to the end of the input.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        std::string w;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            if (s[i] == '\'') {
                w += s[i++];
                while (i < s.size()) {
                    if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
                        w += "''";
                        i += 2;
                    } else if (s[i] == '\'') {
                        w += s[i++];
                        break;
                    } else {
                        w += s[i++];
                    }
                }
            } else {
                w += s[i++];
            }
        }
        out.push_back(w);
    }
    return out;
}

// Tries null, then a quoted text, then a number, so '12' in quotes stays text. The bare word 12
// becomes an integer, while 12.0 and 1e3 stay floating point because they contain a dot or an
// exponent.
Variant ParseLiteral(const std::string& Text, const std::string& Where, int Line) {
    if (SameText(Text, "null")) return Variant::Null();
    if (Text.size() >= 2 && Text.front() == '\'' && Text.back() == '\'')
        return Variant(StringReplaceAll(Text.substr(1, Text.size() - 2), "''", "'"));
    char* end = nullptr;
    double d = std::strtod(Text.c_str(), &end);
    // strtod stops at the first character it cannot use, so anything left over, as in 12abc, is
    // refused. Empty text needs its own test, because there strtod also ends on the terminator.
    if (Text.empty() || end == nullptr || *end != '\0') Fail(Where, Line, "'" + Text + "' is not a literal");
    if (d == static_cast<double>(static_cast<int64_t>(d)) && Text.find_first_of(".eE") == std::string::npos)
        return Variant(static_cast<int64_t>(d));
    return Variant(d);
}

// Returns the upper-case spelling that later comparisons such as Type == "CURSOR" rely on.
// Parameters may be cursors; cursor columns may not.
std::string NormaliseType(const std::string& t, bool allowCursor, const std::string& Where, int Line) {
    std::string u = UpperCase(t);
    if (u == "FLOAT" || u == "INTEGER" || u == "STRING" || u == "DATETIME" || (allowCursor && u == "CURSOR")) return u;
    Fail(Where, Line, "unknown type '" + t + "'");
}

// Reads line by line with two pointers as its state: cur is the routine being filled and stmt the
// statement collecting SQL. Both point into vectors that can reallocate, so stmt is cleared before
// another statement or routine is appended, and cur is set again after each append. Keep that
// order when adding directives.
std::vector<TParsedRoutine> ParseRoutines(const std::string& Where, std::string_view Text) {
    std::vector<TParsedRoutine> out;
    TParsedRoutine* cur = nullptr;
    TParsedStmt* stmt = nullptr;
    std::vector<std::string> lines = SplitString(Text, '\n');
    // Finishes the open statement, if there is one. Trailing semicolons go one by one with the
    // blanks between them, so "SELECT 1; ;" is stored as "SELECT 1"; a statement with nothing left
    // is an error.
    auto closeStmt = [&](int line) {
        if (stmt == nullptr) return;
        std::string sql = Trim(stmt->Sql);
        while (!sql.empty() && sql.back() == ';') sql = Trim(sql.substr(0, sql.size() - 1));
        if (sql.empty()) Fail(Where, line, "an empty statement");
        stmt->Sql = sql;
        stmt = nullptr;
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        int line = static_cast<int>(n) + 1;
        std::string raw = lines[n];
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string t = Trim(raw);
        // Skips the next --@routine line, which belongs to the following routine and starts that
        // one's Source below.
        if (cur != nullptr && !StartsText("--@routine", t)) cur->Source += raw + "\n";
        // Inside a statement each non-directive line is SQL, blank lines and -- comments included.
        // Outside one, only blanks and comments are allowed.
        if (!StartsText("--@", t)) {
            if (stmt != nullptr) stmt->Sql += raw + "\n";
            else if (!t.empty() && !StartsText("--", t)) Fail(Where, line, "text outside a statement");
            continue;
        }
        // Any directive ends the statement above it, even one that then turns out to be invalid.
        closeStmt(line);
        std::vector<std::string> w = Words(t.substr(3));
        if (w.empty()) Fail(Where, line, "an empty directive");
        std::string d = LowerCase(w[0]);
        if (d == "routine") {
            if (w.size() != 3) Fail(Where, line, "--@routine NAME FUNCTION|PROCEDURE expected");
            TParsedRoutine r;
            std::vector<std::string> parts = SplitString(w[1], '.');
            if (parts.size() == 1) r.Name = parts[0];
            else if (parts.size() == 2) {
                r.Package = parts[0];
                r.Name = parts[1];
            } else Fail(Where, line, "'" + w[1] + "' is not PACKAGE.ROUTINE or ROUTINE");
            if ((!r.Package.empty() && !IsIdentifier(r.Package)) || !IsIdentifier(r.Name))
                Fail(Where, line, "'" + w[1] + "' is not a routine name");
            r.Kind = UpperCase(w[2]);
            if (r.Kind != "FUNCTION" && r.Kind != "PROCEDURE") Fail(Where, line, "FUNCTION or PROCEDURE expected");
            r.Line = line;
            r.Source = raw + "\n";
            out.push_back(std::move(r));
            cur = &out.back();
            continue;
        }
        if (cur == nullptr) Fail(Where, line, "a directive before --@routine");
        if (d == "param") {
            if (w.size() < 4) Fail(Where, line, "--@param NAME DIRECTION TYPE [SIZE] [default=...] [check=...] expected");
            TParsedParam p;
            p.Name = w[1];
            if (!IsIdentifier(p.Name)) Fail(Where, line, "'" + p.Name + "' is not a parameter name");
            for (const TParsedParam& q : cur->Params)
                if (SameText(q.Name, p.Name)) Fail(Where, line, "parameter " + p.Name + " is declared twice");
            std::string dir = LowerCase(w[2]);
            if (dir == "in") p.Direction = "IN";
            else if (dir == "out") p.Direction = "OUT";
            else if (dir == "inout") p.Direction = "IN OUT";
            else if (dir == "result") p.Direction = "RESULT";
            else Fail(Where, line, "direction in, out, inout or result expected");
            p.Type = NormaliseType(w[3], true, Where, line);
            size_t k = 4;
            // The size is optional and recognised by its leading digit, so default= or check= may
            // directly follow the type.
            if (k < w.size() && !w[k].empty() && std::isdigit(static_cast<unsigned char>(w[k][0]))) p.Size = StrToInt(w[k++]);
            for (; k < w.size(); ++k) {
                if (StartsText("default=", w[k])) {
                    p.HasDefault = true;
                    p.Default = ParseLiteral(w[k].substr(8), Where, line);
                } else if (StartsText("check=", w[k])) {
                    // the rule runs to the end of the line
                    size_t at = t.find("check=");
                    p.Check = Trim(t.substr(at + 6));
                    if (!StartsText("list:", p.Check) && !StartsText("regex:", p.Check))
                        Fail(Where, line, "check=list:... or check=regex:... expected");
                    break;
                } else {
                    Fail(Where, line, "unexpected '" + w[k] + "'");
                }
            }
            // Params is still without this entry here, so a second RESULT or one after another
            // parameter fails. With the check at the end of the parse, every function has exactly
            // one result, at index 0.
            if (p.Direction == "RESULT" && (cur->Kind != "FUNCTION" || !cur->Params.empty() || !SameText(p.Name, "RESULT")))
                Fail(Where, line, "only a function has a result, named RESULT and declared first");
            cur->Params.push_back(std::move(p));
        } else if (d == "column") {
            if (w.size() < 3 || w.size() > 4) Fail(Where, line, "--@column NAME TYPE [SIZE] expected");
            TParsedColumn c{w[1], NormaliseType(w[2], false, Where, line), w.size() == 4 ? StrToInt(w[3]) : 0};
            cur->Columns.push_back(c);
        } else if (d == "cursor" || d == "out" || d == "exec") {
            // Only --@cursor may carry a word, the cursor parameter it fills; --@out and --@exec
            // stand alone.
            if (w.size() > (d == "cursor" ? 2u : 1u)) Fail(Where, line, "unexpected text after --@" + d);
            TParsedStmt s;
            s.Role = UpperCase(d);
            if (w.size() == 2) s.Target = w[1];
            s.Line = line + 1;
            cur->Statements.push_back(s);
            stmt = &cur->Statements.back();
        } else {
            Fail(Where, line, "unknown directive --@" + w[0]);
        }
    }
    closeStmt(static_cast<int>(lines.size()));
    // These rules need the whole routine, so they wait until its last directive has been read.
    for (const TParsedRoutine& r : out) {
        if (r.Statements.empty()) Fail(Where, r.Line, r.Name + " has no statement");
        if (r.Kind == "FUNCTION" && (r.Params.empty() || r.Params[0].Direction != "RESULT"))
            Fail(Where, r.Line, r.Name + ": a function declares RESULT first");
    }
    return out;
}

// Writes one routine over four tables, tied together by package and name. It relies on the
// caller's transaction, so a failure halfway is not undone here.
void StoreRoutine(sqlite3* Db, const TParsedRoutine& R, const std::string& Where) {
    std::string ctx = Where + " (line " + std::to_string(R.Line) + ")";
    {
        TSQLiteStatement s(Db, "INSERT INTO ora_routine (package, name, kind, source) VALUES (?1, ?2, ?3, ?4)", ctx);
        s.BindText(1, R.Package);
        s.BindText(2, R.Name);
        s.BindText(3, R.Kind);
        s.BindText(4, R.Source);
        s.Step();
    }
    TSQLiteStatement p(Db,
                       "INSERT INTO ora_param (package, routine, position, name, direction, data_type, data_size,"
                       " has_default, default_value, check_rule) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                       ctx);
    for (size_t i = 0; i < R.Params.size(); ++i) {
        const TParsedParam& q = R.Params[i];
        // One prepared statement serves all rows; it must be reset after a step before new values
        // can be bound.
        p.Reset();
        p.BindText(1, R.Package);
        p.BindText(2, R.Name);
        // Positions count from 0, so a function's RESULT is at 0 and its first real argument at 1.
        // Statement numbers below count from 1 instead.
        p.BindInt64(3, static_cast<int64_t>(i));
        p.BindText(4, q.Name);
        p.BindText(5, q.Direction);
        p.BindText(6, q.Type);
        p.BindInt64(7, q.Size);
        p.BindInt64(8, q.HasDefault ? 1 : 0);
        p.BindVariant(9, q.HasDefault ? q.Default : Variant::Null());
        // No rule is stored as NULL rather than as an empty text.
        if (q.Check.empty()) p.BindNull(10);
        else p.BindText(10, q.Check);
        p.Step();
    }
    TSQLiteStatement st(Db, "INSERT INTO ora_stmt (package, routine, seq, role, target, sql) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                        ctx);
    for (size_t i = 0; i < R.Statements.size(); ++i) {
        const TParsedStmt& q = R.Statements[i];
        st.Reset();
        st.BindText(1, R.Package);
        st.BindText(2, R.Name);
        st.BindInt64(3, static_cast<int64_t>(i + 1));
        st.BindText(4, q.Role);
        if (q.Target.empty()) st.BindNull(5);
        else st.BindText(5, q.Target);
        st.BindText(6, q.Sql);
        st.Step();
    }
    TSQLiteStatement c(Db, "INSERT INTO ora_cursor_col (package, routine, name, data_type, data_size) VALUES (?1, ?2, ?3, ?4, ?5)",
                       ctx);
    for (const TParsedColumn& q : R.Columns) {
        c.Reset();
        c.BindText(1, R.Package);
        c.BindText(2, R.Name);
        c.BindText(3, q.Name);
        c.BindText(4, q.Type);
        c.BindInt64(5, q.Size);
        c.Step();
    }
}

// Every statement compiles, uses only declared parameters, and writes only declared outputs.
void CheckRoutine(sqlite3* Db, const TParsedRoutine& R, const std::string& Where) {
    std::string qname = R.Package.empty() ? R.Name : R.Package + "." + R.Name;
    bool hasCursor = false;
    for (const TParsedParam& p : R.Params) hasCursor = hasCursor || p.Type == "CURSOR";
    for (const TParsedStmt& s : R.Statements) {
        std::string ctx = Where + " (line " + std::to_string(s.Line) + "): " + qname;
        // Only this check uses the normalised text; StoreRoutine saves the SQL as it was written.
        TSQLiteStatement st(Db, OraSqlText::NormaliseParams(s.Sql), ctx);
        for (int i = 1; i <= st.ParamCount(); ++i) {
            std::string n = st.ParamName(i);
            bool declared = false;
            // Drops the prefix character before comparing, so :p_id matches a parameter declared
            // as P_ID.
            for (const TParsedParam& p : R.Params) declared = declared || (n.size() > 1 && SameText(p.Name, n.substr(1)));
            if (!declared) RaiseOraError(SQLITE_ERROR, ctx, "uses " + n + ", which the routine does not declare");
        }
        if (s.Role == "CURSOR") {
            if (!hasCursor) RaiseOraError(SQLITE_ERROR, ctx, "a cursor statement in a routine without a cursor parameter");
            // A cursor statement may leave its target out; a name that is given must be a declared
            // cursor parameter.
            if (!s.Target.empty()) {
                bool ok = false;
                for (const TParsedParam& p : R.Params) ok = ok || (SameText(p.Name, s.Target) && p.Type == "CURSOR");
                if (!ok) RaiseOraError(SQLITE_ERROR, ctx, s.Target + " is not a cursor parameter");
            }
        } else if (s.Role == "OUT") {
            // An OUT statement returns its values by column name, so each column must match a
            // parameter. RESULT counts as an output here, a cursor does not.
            for (int c = 0; c < st.ColumnCount(); ++c) {
                std::string col = st.ColumnName(c);
                bool ok = false;
                for (const TParsedParam& p : R.Params)
                    ok = ok || (SameText(p.Name, col) && p.Direction != "IN" && p.Type != "CURSOR");
                if (!ok) RaiseOraError(SQLITE_ERROR, ctx, "column " + col + " is no output parameter");
            }
        }
    }
}

// demo_date(modifier, ...): the base date moved by SQLite date modifiers.
void DemoDateFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Lets SQLite do the date arithmetic through a nested query on the same connection. ?1 is the
    // base date and the arguments follow from ?2, so two modifiers give strftime(format, ?1, ?2,
    // ?3).
    const auto* base = static_cast<const std::string*>(sqlite3_user_data(ctx));
    std::string sql = "SELECT strftime('%Y-%m-%d %H:%M:%f', ?1";
    for (int i = 0; i < argc; ++i) sql += ", ?" + std::to_string(i + 2);
    sql += ")";
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        sqlite3_result_error(ctx, "demo_date: cannot evaluate", -1);
        return;
    }
    sqlite3_bind_text(st, 1, base->c_str(), -1, SQLITE_TRANSIENT);
    for (int i = 0; i < argc; ++i) sqlite3_bind_value(st, i + 2, argv[i]);
    // strftime yields NULL for a modifier it cannot apply; that becomes an error instead of a
    // silent NULL in the demo data.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
        // The text belongs to the nested statement and dies with sqlite3_finalize, so
        // SQLITE_TRANSIENT makes SQLite copy it first.
        sqlite3_result_text(ctx, reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), -1, SQLITE_TRANSIENT);
    } else {
        sqlite3_result_error(ctx, "demo_date: a modifier is not valid", -1);
    }
    sqlite3_finalize(st);
}

}  // namespace

// First day of the month five months back, so the range up to the current month covers six months:
// any day in August gives 1 March. The result moves with the calendar.
TDateTime DefaultDemoBaseDate() { return StartOfTheMonth(IncMonth(Date(), -5)); }

void BuildDatabase(const std::string& Path, const std::vector<TDbSource>& Sources, TDateTime BaseDate) {
    namespace fs = std::filesystem;
    fs::path target(Path);
    // The temporary file sits beside the target, which keeps the final rename within one
    // directory. The process id keeps parallel builds in different processes apart.
    fs::path temp = target;
    temp += ".building-" + std::to_string(::getpid());
    std::error_code ec;
    // A leftover with the same name would otherwise be opened and built upon. A missing file is no
    // error here.
    fs::remove(temp, ec);
    try {
        {
            TSQLiteDatabase db(temp.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            sqlite3* h = db.Handle();
            // Without a journal there is no rollback; a failed build is dealt with by deleting the
            // temporary file.
            db.Exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", "Building " + Path);
            // SQLite owns this string once it is passed on: it runs the deleter when the
            // connection closes, and also when the registration fails. The pointer may be read
            // below only while db is open.
            auto* base = new std::string(DateTimeToSqlText(DateOf(BaseDate)));
            int rc = sqlite3_create_function_v2(h, "demo_date", -1, SQLITE_UTF8, base, DemoDateFunc, nullptr, nullptr,
                                                [](void* p) { delete static_cast<std::string*>(p); });
            if (rc != SQLITE_OK) RaiseSQLiteError(h, rc, "Building " + Path);
            // The functions are registered before any source runs, so scripts can already call
            // demo_date.
            RegisterOracleFunctions(h, "main");
            CreateSessionObjects(h);
            db.Exec("BEGIN", "Building " + Path);
            db.ExecScript(CatalogueSql(), "catalogue.sql");
            {
                TSQLiteStatement info(h, "CREATE TABLE demo_info (name TEXT PRIMARY KEY, value TEXT)", "Building " + Path);
                info.Step();
                TSQLiteStatement put(h, "INSERT INTO demo_info (name, value) VALUES ('BASE_DATE', ?1), ('BUILT_AT', ?2)",
                                     "Building " + Path);
                put.BindText(1, *base);
                put.BindText(2, DateTimeToSqlText(Now()));
                put.Step();
            }
            std::vector<std::pair<std::string, TParsedRoutine>> routines;
            // Shared by all session sources, so their statements get one continuous numbering in
            // source order.
            int initSeq = 0;
            for (const TDbSource& src : Sources) {
                switch (src.Kind) {
                case TDbSourceKind::Script:
                    db.ExecScript(src.Text, src.Name);
                    break;
                case TDbSourceKind::Session:
                    db.ExecScript(src.Text, src.Name, [&](std::string_view statement) {
                        TSQLiteStatement s(h, "INSERT INTO ora_session_init (seq, sql) VALUES (?1, ?2)", src.Name);
                        s.BindInt64(1, ++initSeq);
                        s.BindText(2, Trim(statement));
                        s.Step();
                    });
                    break;
                case TDbSourceKind::Package:
                    for (TParsedRoutine& r : ParseRoutines(src.Name, src.Text)) {
                        StoreRoutine(h, r, src.Name);
                        // Moved only after StoreRoutine has read it; the source name travels along
                        // for the error messages of the later check.
                        routines.emplace_back(src.Name, std::move(r));
                    }
                    break;
                }
            }
            // Adds the packages known only through their routines or variables. OR IGNORE keeps
            // rows already present, and standalone routines with an empty package name are left
            // out.
            db.Exec("INSERT OR IGNORE INTO ora_package (name) SELECT DISTINCT package FROM ora_routine WHERE package <> ''"
                    " UNION SELECT DISTINCT package FROM ora_pkg_var",
                    "Building " + Path);
            for (const auto& [where, r] : routines) CheckRoutine(h, r, where);
            db.Exec("COMMIT", "Building " + Path);
            // The connection is closed before the rename, so the file is complete and no longer in
            // use when it takes the target's name.
            db.Close();
        }
        fs::rename(temp, target, ec);
        // Raised inside the try block, so a failed rename also removes the temporary file.
        if (ec) RaiseOraError(SQLITE_CANTOPEN, "Building " + Path, "the database cannot be written: " + ec.message());
    } catch (...) {
        // Uses the error code form so that a failed removal cannot replace the exception being
        // passed on.
        fs::remove(temp, ec);
        throw;
    }
}

void BuildDemoDatabase(const std::string& Path, TDateTime BaseDate) {
    // A BaseDate of 0 stands for "not given" and selects the default.
    BuildDatabase(Path, DemoDatabaseSources(), BaseDate == 0 ? DefaultDemoBaseDate() : BaseDate);
}
