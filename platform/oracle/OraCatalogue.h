#pragma once
// The routine catalogue of a schema (tables ora_routine, ora_param, ora_stmt, ora_cursor_col; see
// db/README.md): what TOraStoredProc describes and runs.

#include "vcl/DB.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

struct TOraRoutineParam {
    std::string Name;
    TParamType ParamType = ptInput;
    TFieldType DataType = ftUnknown;  // ftFloat, ftInteger, ftString, ftDateTime, ftCursor
    int Size = 0;
    bool HasDefault = false;
    Variant Default;
    std::string CheckRule;  // "", "list:A,B," or "regex:<POSIX extended expression>"
};

enum class TOraStmtRole { Cursor, Out, Exec };

struct TOraRoutineStmt {
    TOraStmtRole Role = TOraStmtRole::Exec;
    std::string Target;  // the cursor parameter of a cursor statement ("" = the only one)
    std::string Sql;
};

struct TOraCursorColumn {
    std::string Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
};

struct TOraRoutine {
    std::string Schema;
    std::string Package;  // "" for a standalone routine
    std::string Name;
    bool IsFunction = false;
    std::vector<TOraRoutineParam> Params;
    std::vector<TOraRoutineStmt> Statements;
    std::vector<TOraCursorColumn> Columns;

    // "PACKAGE.NAME" or "NAME".
    std::string QualifiedName() const { return Package.empty() ? Name : Package + "." + Name; }
    const TOraRoutineParam* FindParam(std::string_view ParamName) const;
    const TOraCursorColumn* FindColumn(std::string_view ColumnName) const;
    bool HasCursor() const;
};

// Reads a routine of the schema (names compare without case); nullptr when the catalogue has no
// such routine. EOraError when the catalogue cannot be read.
std::shared_ptr<const TOraRoutine> ReadOraRoutine(sqlite3* Db, const std::string& Schema, const std::string& Package,
                                                  const std::string& Name);

// Names of every routine of the schema's catalogue, "PACKAGE.NAME" or "NAME", sorted.
std::vector<std::string> OraRoutineNames(sqlite3* Db, const std::string& Schema);

// Checks a value of an input parameter against its rule; false when it does not pass.
bool PassesCheckRule(const std::string& Rule, const std::string& Text);

// Field types of the catalogue's type names (FLOAT, INTEGER, STRING, DATETIME, CURSOR).
TFieldType OraTypeToFieldType(std::string_view TypeName);
