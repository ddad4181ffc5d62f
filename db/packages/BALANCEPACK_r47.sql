-- BALANCEPACK: turnover by acquirers.

-- The client's card transactions within the period at the points of service of the acquirers
-- (issuer and filial pairs) of the secondary temporary list under the key that
-- TEMPORARY_TABLES_PACK.C$_REP_AMOUNT_TRN_ACQUIRER holds, summed per acquirer and service. EMITENT
-- is the issuer's name and the filial's name; amounts and sums are added as the transactions
-- carry them (the turnover by issuer and service point adds them the same way). An empty list
-- gives no row.
--@routine BALANCEPACK.GET_TURNOVER_BY_ACQUIRER PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_DATASET out cursor
--@column ID_EMITENT float
--@column ID_FILIALA float
--@column EMITENT string 84
--@column EMITENT_NAME string 40
--@column SERVICE_ID float
--@column SERVICE_NAME string 40
--@column AMOUNT float
--@column SUMPRICE_BEFORE float
--@column SUMPRICE float
--@cursor
WITH k AS (
    SELECT coalesce((SELECT s.value FROM ora_session_var s
                     WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'C$_REP_AMOUNT_TRN_ACQUIRER'),
                    (SELECT v.value FROM ora_pkg_var v
                     WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'C$_REP_AMOUNT_TRN_ACQUIRER')) AS p_type
), acq AS (
    SELECT DISTINCT CAST(x.id1 AS INTEGER) AS id_emitent, CAST(x.id2 AS INTEGER) AS id_filiala
    FROM x$temp_secondary_id x JOIN k ON x.p_type = k.p_type
)
SELECT e.id AS ID_EMITENT, f.id_filiala AS ID_FILIALA, substr(e.firm_name || ', ' || f.name, 1, 84) AS EMITENT,
       f.name AS EMITENT_NAME, s.id AS SERVICE_ID, s.name AS SERVICE_NAME, round(sum(t.amount), 2) AS AMOUNT,
       round(sum(t.before_sumprice), 2) AS SUMPRICE_BEFORE, round(sum(t.after_sumprice), 2) AS SUMPRICE
FROM trn t
JOIN pos p ON p.id = t.pos_id
JOIN acq ON acq.id_emitent = p.id_emitent AND acq.id_filiala = p.id_filiala
JOIN emitent e ON e.id = p.id_emitent
JOIN emitent_filial f ON f.id_emitent = p.id_emitent AND f.id_filiala = p.id_filiala
JOIN service s ON s.id = t.service_id
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
GROUP BY e.id, f.id_filiala, e.firm_name, f.name, s.id, s.name
ORDER BY e.id, f.id_filiala, s.id;
