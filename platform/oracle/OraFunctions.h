#pragma once
// The Oracle spellings that the module's queries and the routine statements use, registered on
// every connection of a session: the one-row table DUAL (DUMMY, SYSDATE) and the functions
// SYSDATE(), DECODE, NVL, TRUNC, TO_CHAR and REQUEST.

#include <sqlite3.h>

#include <set>
#include <string>

// Registers everything on the connection; Schema is the attached schema that REQUEST looks up
// packages in. EOraError on failure.
void RegisterOracleFunctions(sqlite3* Db, const std::string& Schema);

// What the view ora_session shows: the session's operator and schema. Kept outside the database,
// so that transactions do not touch it.
struct TOraSessionState {
    std::string UserName;
    std::string SchemaName;
};

// Creates the TEMP objects every session has: the view ora_session (user_name, schema_name) and the
// table ora_session_var (package variables set by the session). The state belongs to the
// connection; the caller may change it for as long as the connection is open.
TOraSessionState* CreateSessionObjects(sqlite3* Db);

// The names of the registered functions, in upper case.
const std::set<std::string>& OracleFunctionNames();
