-- CLIENTS_PACK: fixed-price top-ups and the monthly dynamics of fuel taking.

-- Fixed-price batches formed for the client within the period, by service and price: the amount
-- and cost put on the account, and the part of it moved on to the cards. With PALLSRV = 0 only
-- the services of the temporary ID list "REP_FP_RECHARGE" count.
--@routine CLIENTS_PACK.GET_FP_RECHARGE PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param PALLSRV in float
--@param DATASET out cursor
--@column ID_SERVICE float
--@column PRICE float
--@column SERVICE_NAME string 40
--@column SERVICE_MEASUREMENT string 10
--@column AMOUNT_ACC float
--@column AMOUNT_CARD float
--@column TOTAL_ACC float
--@column TOTAL_CARD float
--@cursor
WITH b AS (
    SELECT b.*, coalesce((SELECT -sum(m.amount) FROM fp_move m
                          WHERE m.link_guid = b.link_guid AND m.type_record = 2
                            AND m.date_trn BETWEEN :PDATESTART AND :PDATEEND), 0) AS to_cards
    FROM fp_batch b
    WHERE b.client_id = :PID_CLIENT AND b.who = :PWHO AND b.type_record = 1
      AND b.date_record BETWEEN :PDATESTART AND :PDATEEND
      AND (:PALLSRV = 1 OR b.service_id IN (SELECT x.id FROM x$temp_id x WHERE x.p_type = 'REP_FP_RECHARGE'))
)
SELECT b.service_id AS ID_SERVICE, b.price AS PRICE, s.name AS SERVICE_NAME, s.measurement AS SERVICE_MEASUREMENT,
       sum(b.amount) AS AMOUNT_ACC, sum(b.to_cards) AS AMOUNT_CARD, round(sum(b.amount * b.price), 2) AS TOTAL_ACC,
       round(sum(b.to_cards * b.price), 2) AS TOTAL_CARD
FROM b
LEFT JOIN service s ON s.id = b.service_id
GROUP BY b.service_id, b.price, s.name, s.measurement
ORDER BY s.name, b.price;

-- The fuel the client took by calendar month within the period (returns count against it), one
-- row per month with takings, the month as its first day at 00:00. Only the services of the
-- temporary ID list under the key of TEMPORARY_TABLES_PACK.C$_DINAMICS_SELECTION count; an empty
-- list counts every fuel.
--@routine CLIENTS_PACK.CLIENT_DINAMICS_SELECTION PROCEDURE
--@param PID_CLIENT in float
--@param P_WHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_DATASET out cursor
--@column DATE_MONTH datetime
--@column AMOUNT float
--@cursor
WITH k AS (
    SELECT coalesce((SELECT s.value FROM ora_session_var s
                     WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'C$_DINAMICS_SELECTION'),
                    (SELECT v.value FROM ora_pkg_var v
                     WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'C$_DINAMICS_SELECTION')) AS p_type
), srv AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.p_type
)
SELECT strftime('%Y-%m-01 00:00:00.000', t.dateof) AS DATE_MONTH, round(sum(-ot.mark * t.amount), 2) AS AMOUNT
FROM trn t
JOIN operation_type ot ON ot.id = t.id_operation
JOIN service s ON s.id = t.service_id
WHERE t.client_id = :PID_CLIENT AND t.who = :P_WHO AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND t.id_operation IN (11, 12, 24, 25)
  AND ((NOT EXISTS (SELECT 1 FROM srv) AND s.is_fuel = 1) OR t.service_id IN (SELECT id FROM srv))
GROUP BY strftime('%Y-%m-01 00:00:00.000', t.dateof)
ORDER BY 1;
