-- The routine catalogue: the processing system's stored packages as data. The Oracle components
-- read these tables to describe and run a routine; db/README.md tells how to add one.

-- Every package that exists, with or without routines of its own (REQUEST answers from here).
CREATE TABLE ora_package (
    name TEXT PRIMARY KEY COLLATE NOCASE
);

-- One row per routine. package is '' for a standalone routine (GET_USER).
CREATE TABLE ora_routine (
    package TEXT NOT NULL COLLATE NOCASE,
    name TEXT NOT NULL COLLATE NOCASE,
    kind TEXT NOT NULL CHECK (kind IN ('PROCEDURE', 'FUNCTION')),
    source TEXT,
    PRIMARY KEY (package, name)
);

-- Parameters in call order; a function's result is RESULT at position 0.
-- direction: IN, OUT, IN OUT, RESULT; data_type: FLOAT, INTEGER, STRING, DATETIME, CURSOR.
-- default_value is bound when a caller leaves an input unset; check_rule keeps free texts in line
-- ('list:A,B,' accepts exactly A, B or the empty text; 'regex:...' a whole-text pattern).
CREATE TABLE ora_param (
    package TEXT NOT NULL COLLATE NOCASE,
    routine TEXT NOT NULL COLLATE NOCASE,
    position INTEGER NOT NULL,
    name TEXT NOT NULL COLLATE NOCASE,
    direction TEXT NOT NULL CHECK (direction IN ('IN', 'OUT', 'IN OUT', 'RESULT')),
    data_type TEXT NOT NULL CHECK (data_type IN ('FLOAT', 'INTEGER', 'STRING', 'DATETIME', 'CURSOR')),
    data_size INTEGER NOT NULL DEFAULT 0,
    has_default INTEGER NOT NULL DEFAULT 0,
    default_value,
    check_rule TEXT,
    PRIMARY KEY (package, routine, position),
    UNIQUE (package, routine, name)
);

-- The statements of a routine, run in seq order. role CURSOR: its rows are the rows of the cursor
-- parameter target (the only cursor parameter when target is NULL); OUT: the columns of its first
-- row go to the output parameters of the same names; EXEC: a statement without rows.
CREATE TABLE ora_stmt (
    package TEXT NOT NULL COLLATE NOCASE,
    routine TEXT NOT NULL COLLATE NOCASE,
    seq INTEGER NOT NULL,
    role TEXT NOT NULL CHECK (role IN ('CURSOR', 'OUT', 'EXEC')),
    target TEXT COLLATE NOCASE,
    sql TEXT NOT NULL,
    PRIMARY KEY (package, routine, seq)
);

-- Declared field types of cursor columns (those that SQLite cannot tell, such as dates computed
-- by expressions).
CREATE TABLE ora_cursor_col (
    package TEXT NOT NULL COLLATE NOCASE,
    routine TEXT NOT NULL COLLATE NOCASE,
    name TEXT NOT NULL COLLATE NOCASE,
    data_type TEXT NOT NULL CHECK (data_type IN ('FLOAT', 'INTEGER', 'STRING', 'DATETIME')),
    data_size INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (package, routine, name)
);

-- Package variables. data_type: INTEGER, FLOAT or STRING. The per-session values that routines
-- set live in the TEMP table ora_session_var and take precedence.
CREATE TABLE ora_pkg_var (
    package TEXT NOT NULL COLLATE NOCASE,
    name TEXT NOT NULL COLLATE NOCASE,
    data_type TEXT NOT NULL CHECK (data_type IN ('INTEGER', 'FLOAT', 'STRING')),
    value,
    PRIMARY KEY (package, name)
);

-- Statements run on every new session after the database is attached: the TEMP objects that
-- Oracle keeps per session (temporary ID lists, the selection store, package state).
CREATE TABLE ora_session_init (
    seq INTEGER PRIMARY KEY,
    sql TEXT NOT NULL
);
