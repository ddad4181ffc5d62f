-- TEMP_SELECT_PACK: the server selection store of marked rows (TEMP table x$order_lines_report).
-- The service identifier and the query name arrive as texts; one pair of single quotes around
-- them is taken off, so a quoted macro value and the bare text store the same key.

--@routine TEMP_SELECT_PACK.INS_ORDER_LINES_REPORT PROCEDURE
--@param P_GUID_SERVICE in string 40
--@param P_NAME_QUERY in string 64
--@param P_ROWID_QUERY in string 18
--@exec
INSERT OR IGNORE INTO x$order_lines_report (guid_service, name_query, rowid_query)
SELECT CASE WHEN length(g) >= 2 AND substr(g, 1, 1) = '''' AND substr(g, -1, 1) = ''''
            THEN replace(substr(g, 2, length(g) - 2), '''''', '''') ELSE g END,
       CASE WHEN length(q) >= 2 AND substr(q, 1, 1) = '''' AND substr(q, -1, 1) = ''''
            THEN replace(substr(q, 2, length(q) - 2), '''''', '''') ELSE q END,
       :P_ROWID_QUERY
FROM (SELECT :P_GUID_SERVICE AS g, :P_NAME_QUERY AS q);

--@routine TEMP_SELECT_PACK.DEL_ORDER_LINES_REPORT PROCEDURE
--@param P_GUID_SERVICE in string 40
--@param P_NAME_QUERY in string 64
--@param P_ROWID_QUERY in string 18
--@exec
DELETE FROM x$order_lines_report
WHERE rowid_query = :P_ROWID_QUERY
  AND (guid_service, name_query) IN (
      SELECT CASE WHEN length(g) >= 2 AND substr(g, 1, 1) = '''' AND substr(g, -1, 1) = ''''
                  THEN replace(substr(g, 2, length(g) - 2), '''''', '''') ELSE g END,
             CASE WHEN length(q) >= 2 AND substr(q, 1, 1) = '''' AND substr(q, -1, 1) = ''''
                  THEN replace(substr(q, 2, length(q) - 2), '''''', '''') ELSE q END
      FROM (SELECT :P_GUID_SERVICE AS g, :P_NAME_QUERY AS q));
