-- Objects that Oracle keeps per session, created as TEMP objects on every new connection.
-- Queries and routines name them without a schema. Their rows take part in transactions and
-- stay across commits for the life of the session.

-- Temporary ID lists, one per key (p_type), in insertion order.
CREATE TEMP TABLE x$temp_id (
    seq INTEGER PRIMARY KEY,
    p_type TEXT NOT NULL,
    id REAL
);
CREATE INDEX temp.x$temp_id_type ON x$temp_id (p_type);

-- Temporary lists of ID pairs (issuer, filial).
CREATE TEMP TABLE x$temp_secondary_id (
    seq INTEGER PRIMARY KEY,
    p_type TEXT NOT NULL,
    id1 REAL,
    id2 REAL
);
CREATE INDEX temp.x$temp_secondary_id_type ON x$temp_secondary_id (p_type);

-- The server selection store: one row per marked row of a query of a service.
CREATE TEMP TABLE x$order_lines_report (
    guid_service TEXT NOT NULL,
    name_query TEXT NOT NULL,
    rowid_query TEXT NOT NULL,
    PRIMARY KEY (guid_service, name_query, rowid_query)
);
