/*
 * Loads a stored routine's description out of four catalogue tables and vets input values against
 * the rules kept there. ReadOraRoutine first finds the routine's row, then uses the package and
 * name spelled as in that row to collect its parameters, statements and cursor columns into one
 * TOraRoutine, handed out as shared and const. The Find methods and HasCursor then work on that
 * loaded copy without touching the database. Type and direction words become enum values on the
 * way in, and a parameter with an unknown one stops the load.
 */
#include "oracle/OraCatalogue.h"

#include "oracle/OraSQLite.h"

#include "rtl/SysUtils.h"

#include <regex.h>

const TOraRoutineParam* TOraRoutine::FindParam(std::string_view ParamName) const {
    for (const TOraRoutineParam& p : Params)
        if (SameText(p.Name, ParamName)) return &p;
    return nullptr;
}

const TOraCursorColumn* TOraRoutine::FindColumn(std::string_view ColumnName) const {
    for (const TOraCursorColumn& c : Columns)
        if (SameText(c.Name, ColumnName)) return &c;
    return nullptr;
}

// Decided by the parameters alone: a statement with the Cursor role does not count unless some
// parameter has the CURSOR type.
bool TOraRoutine::HasCursor() const {
    for (const TOraRoutineParam& p : Params)
        if (p.DataType == ftCursor) return true;
    return false;
}

TFieldType OraTypeToFieldType(std::string_view TypeName) {
    if (SameText(TypeName, "FLOAT")) return ftFloat;
    if (SameText(TypeName, "INTEGER")) return ftInteger;
    if (SameText(TypeName, "STRING")) return ftString;
    if (SameText(TypeName, "DATETIME")) return ftDateTime;
    if (SameText(TypeName, "CURSOR")) return ftCursor;
    // Not an error here: ReadOraRoutine rejects ftUnknown for a parameter but stores it as it is
    // for a cursor column.
    return ftUnknown;
}

namespace {

TParamType DirectionOf(std::string_view d) {
    if (SameText(d, "IN")) return ptInput;
    if (SameText(d, "OUT")) return ptOutput;
    if (SameText(d, "IN OUT")) return ptInputOutput;
    if (SameText(d, "RESULT")) return ptResult;
    return ptUnknown;
}

// Copies the text, because SQLite's column buffer is valid only until the statement steps again or
// is finalized.
std::string Text(const TSQLiteStatement& s, int col) { return std::string(s.ColumnText(col)); }

}  // namespace

std::shared_ptr<const TOraRoutine> ReadOraRoutine(sqlite3* Db, const std::string& Schema, const std::string& Package,
                                                  const std::string& Name) {
    // An identifier cannot be a bound parameter, so the schema is quoted into the SQL text, while
    // package and name are bound. Each query below sits in its own block, so its statement is
    // destroyed before the next one is prepared.
    const std::string q = QuoteIdentifier(Schema);
    const std::string context = "Routine catalogue of " + Schema;
    auto r = std::make_shared<TOraRoutine>();
    {
        TSQLiteStatement s(Db, "SELECT package, name, kind FROM " + q + ".ora_routine WHERE package = ?1 AND name = ?2",
                           context);
        s.BindText(1, Package);
        s.BindText(2, Name);
        if (!s.Step()) return nullptr;
        r->Schema = Schema;
        r->Package = Text(s, 0);
        r->Name = Text(s, 1);
        r->IsFunction = SameText(s.ColumnText(2), "FUNCTION");
    }
    {
        TSQLiteStatement s(Db,
                           "SELECT name, direction, data_type, data_size, has_default, default_value, check_rule FROM " + q +
                               ".ora_param WHERE package = ?1 AND routine = ?2 ORDER BY position",
                           context);
        s.BindText(1, r->Package);
        s.BindText(2, r->Name);
        while (s.Step()) {
            TOraRoutineParam p;
            p.Name = Text(s, 0);
            p.ParamType = DirectionOf(s.ColumnText(1));
            p.DataType = OraTypeToFieldType(s.ColumnText(2));
            p.Size = static_cast<int>(s.ColumnInt64(3));
            p.HasDefault = s.ColumnInt64(4) != 0;
            p.Default = s.ColumnVariant(5);
            p.CheckRule = Text(s, 6);
            // An unreadable direction or type fails the whole routine instead of dropping the
            // parameter, which would leave a description with an argument missing.
            if (p.ParamType == ptUnknown || p.DataType == ftUnknown)
                RaiseOraError(SQLITE_CORRUPT, context, "parameter " + p.Name + " of " + r->QualifiedName() + " is malformed");
            r->Params.push_back(std::move(p));
        }
    }
    {
        TSQLiteStatement s(Db, "SELECT role, target, sql FROM " + q +
                                   ".ora_stmt WHERE package = ?1 AND routine = ?2 ORDER BY seq",
                           context);
        s.BindText(1, r->Package);
        s.BindText(2, r->Name);
        while (s.Step()) {
            TOraRoutineStmt st;
            std::string role = UpperCase(s.ColumnText(0));
            // Any role other than CURSOR or OUT, in either case, becomes Exec.
            st.Role = role == "CURSOR" ? TOraStmtRole::Cursor : role == "OUT" ? TOraStmtRole::Out : TOraStmtRole::Exec;
            st.Target = Text(s, 1);
            st.Sql = Text(s, 2);
            r->Statements.push_back(std::move(st));
        }
    }
    {
        // There is no ORDER BY, unlike for parameters and statements: FindColumn looks columns up
        // by name.
        TSQLiteStatement s(Db, "SELECT name, data_type, data_size FROM " + q +
                                   ".ora_cursor_col WHERE package = ?1 AND routine = ?2",
                           context);
        s.BindText(1, r->Package);
        s.BindText(2, r->Name);
        while (s.Step()) {
            TOraCursorColumn c;
            c.Name = Text(s, 0);
            c.DataType = OraTypeToFieldType(s.ColumnText(1));
            c.Size = static_cast<int>(s.ColumnInt64(2));
            r->Columns.push_back(std::move(c));
        }
    }
    return r;
}

std::vector<std::string> OraRoutineNames(sqlite3* Db, const std::string& Schema) {
    std::vector<std::string> names;
    TSQLiteStatement s(Db,
                       "SELECT CASE WHEN package = '' THEN name ELSE package || '.' || name END AS n FROM " +
                           QuoteIdentifier(Schema) + ".ora_routine ORDER BY n COLLATE NOCASE",
                       "Routine catalogue of " + Schema);
    while (s.Step()) names.emplace_back(s.ColumnText(0));
    return names;
}

// The prefix of the rule picks the test, and an empty rule accepts every text.
bool PassesCheckRule(const std::string& Rule, const std::string& Text) {
    if (Rule.empty()) return true;
    if (StartsText("list:", Rule)) {
        std::string_view items = std::string_view(Rule).substr(5);
        size_t start = 0;
        while (true) {
            size_t comma = items.find(',', start);
            // Items match exactly, with case and blanks. A trailing comma adds an empty item: for
            // "list:A,B," the scan starts at 0, 2 and 4 of "A,B,", giving A, B and "", so an empty
            // text passes.
            std::string_view item = items.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            if (item == Text) return true;
            if (comma == std::string_view::npos) return false;
            start = comma + 1;
        }
    }
    if (StartsText("regex:", Rule)) {
        // A POSIX extended expression that must match the whole text.
        regex_t re;
        // The offset 6 skips "regex:". An expression that does not compile rejects the value.
        if (regcomp(&re, Rule.c_str() + 6, REG_EXTENDED) != 0) return false;
        regmatch_t m;
        // regexec also finds matches inside a text, so both ends are checked: [0-9]+ on "12a"
        // matches 0 to 2, but the size is 3, and the value fails.
        bool whole = regexec(&re, Text.c_str(), 1, &m, 0) == 0 && m.rm_so == 0 &&
                     static_cast<size_t>(m.rm_eo) == Text.size();
        regfree(&re);
        return whole;
    }
    return false;  // an unknown rule lets nothing through
}
