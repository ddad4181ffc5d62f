#pragma once
// A thin RAII layer over the SQLite C API for the Oracle components, the demo database builder
// and the benchmarks. Every failure raises EOraError with the SQLite code and message, prefixed
// by the context that names the object.

#include "oracle/OraError.h"

#include "rtl/Variant.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>

[[noreturn]] void RaiseSQLiteError(sqlite3* Db, int ResultCode, std::string_view Context);
[[noreturn]] void RaiseOraError(int ResultCode, std::string_view Context, std::string_view Message);

// One connection.
class TSQLiteDatabase {
public:
    TSQLiteDatabase() = default;
    // Opens (flags as sqlite3_open_v2); EOraError naming the file on failure.
    TSQLiteDatabase(const std::string& FileName, int Flags);
    ~TSQLiteDatabase();
    TSQLiteDatabase(TSQLiteDatabase&& Other) noexcept;
    TSQLiteDatabase& operator=(TSQLiteDatabase&& Other) noexcept;
    TSQLiteDatabase(const TSQLiteDatabase&) = delete;
    TSQLiteDatabase& operator=(const TSQLiteDatabase&) = delete;

    void Open(const std::string& FileName, int Flags);
    void Close();
    bool IsOpen() const { return FDb != nullptr; }
    sqlite3* Handle() const { return FDb; }
    // Runs statements without parameters or results.
    void Exec(const std::string& Sql, std::string_view Context) const;
    // Runs a script statement by statement; OnStatement (when set) receives each statement's text
    // after it ran. Errors name the context and the line of the failing statement.
    void ExecScript(std::string_view Script, std::string_view Context,
                    const std::function<void(std::string_view Statement)>& OnStatement = {}) const;

private:
    sqlite3* FDb = nullptr;
};

// One prepared statement.
class TSQLiteStatement {
public:
    TSQLiteStatement() = default;
    // Prepares exactly one statement; text after it other than blanks and comments is an error.
    TSQLiteStatement(sqlite3* Db, std::string_view Sql, std::string Context);
    ~TSQLiteStatement();
    TSQLiteStatement(TSQLiteStatement&& Other) noexcept;
    TSQLiteStatement& operator=(TSQLiteStatement&& Other) noexcept;
    TSQLiteStatement(const TSQLiteStatement&) = delete;
    TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

    bool IsPrepared() const { return FStmt != nullptr; }
    sqlite3_stmt* Handle() const { return FStmt; }
    const std::string& Context() const { return FContext; }
    bool ReadOnly() const { return sqlite3_stmt_readonly(FStmt) != 0; }

    int ParamCount() const { return sqlite3_bind_parameter_count(FStmt); }
    // The name with its prefix (":NAME"), "" for a nameless parameter (index from 1).
    std::string ParamName(int Index) const;
    int ParamIndex(const std::string& NameWithPrefix) const { return sqlite3_bind_parameter_index(FStmt, NameWithPrefix.c_str()); }
    void BindNull(int Index);
    void BindInt64(int Index, int64_t Value);
    void BindDouble(int Index, double Value);
    void BindText(int Index, std::string_view Value);
    // Null and Empty bind NULL; integers and Booleans (1/0) as integers; floats and currency as
    // reals; date-times as date texts; texts as they are.
    void BindVariant(int Index, const Variant& Value);
    void ClearBindings();

    // True for a row, false when done.
    bool Step();
    void Reset();

    int ColumnCount() const { return sqlite3_column_count(FStmt); }
    std::string ColumnName(int Index) const;
    std::string ColumnDeclType(int Index) const;
    int ColumnType(int Index) const { return sqlite3_column_type(FStmt, Index); }
    bool ColumnIsNull(int Index) const { return ColumnType(Index) == SQLITE_NULL; }
    int64_t ColumnInt64(int Index) const { return sqlite3_column_int64(FStmt, Index); }
    double ColumnDouble(int Index) const { return sqlite3_column_double(FStmt, Index); }
    std::string_view ColumnText(int Index) const;
    // The value as its storage class gives it (NULL, integer, real, text; blobs as text).
    Variant ColumnVariant(int Index) const;

private:
    sqlite3_stmt* FStmt = nullptr;
    std::string FContext;
};

// Date-times in the database are texts "YYYY-MM-DD HH:MM:SS.SSS" in local time.
std::string DateTimeToSqlText(TDateTime Value);
// Reads "YYYY-MM-DD[ HH:MM[:SS[.S...]]]" (also with "T"); false for anything else.
bool TrySqlTextToDateTime(std::string_view Text, TDateTime& Value);

// The schema names the working schema may have: [A-Za-z][A-Za-z0-9_$#]{0,29}.
bool IsValidSchemaName(std::string_view Name);
// An identifier quoted for SQLite ("KV#1" -> "\"KV#1\"").
std::string QuoteIdentifier(std::string_view Name);
