-- BALANCEPACK: transaction counts of clients.

-- The number of card transactions of a client within the period: one row for a client that exists,
-- also when the count is 0. Only the transaction types (operation IDs) of the temporary ID list
-- under the key that TEMPORARY_TABLES_PACK.C$_REP_AMOUNT_TRN_TYPE2 holds are counted; an empty
-- list counts every type.
--@routine BALANCEPACK.GET_CLIENT_TRNCOUNT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param DATASET out cursor
--@column TRN_COUNT float
--@cursor
WITH k AS (
    SELECT coalesce((SELECT s.value FROM ora_session_var s
                     WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'C$_REP_AMOUNT_TRN_TYPE2'),
                    (SELECT v.value FROM ora_pkg_var v
                     WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'C$_REP_AMOUNT_TRN_TYPE2')) AS p_type
), types AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.p_type
)
SELECT (SELECT count(*) FROM trn t
        WHERE t.client_id = c.id AND t.who = c.who
          AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
          AND (NOT EXISTS (SELECT 1 FROM types) OR t.id_operation IN (SELECT id FROM types))) AS TRN_COUNT
FROM client c
WHERE c.id = :PID_CLIENT AND c.who = :PWHO;
