-- BALANCEPACK: odometer control of the client's fillings.

-- The client's fillings in the period (returns negative) with the odometer reading, the distance
-- since the card's previous reading, the average fuel rate per 100 km over that distance and the
-- cost of 1 km; the card's tank volume and maximum consumption beside each row. Only the services of
-- the temporary ID list under the key of TEMPORARY_TABLES_PACK.c$_rep_odometrcontrol_srv count (an
-- empty list counts every fuel); with PSELCARDS = 1 only the cards of the list "ODOMETR". Ordered by
-- card, then (PGROUPBYSRV = 1) by service, then by time.
--@routine BALANCEPACK.GET_ODOMETR_CONTROL PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param PGROUPBYSRV in float
--@param PSELCARDS in float
--@param P_DATASET out cursor
--@column GR_NOMER float
--@column CARD_HOLDER string 100
--@column DATE_OF datetime
--@column POS_NAME string 165
--@column OPERATION_NAME string 100
--@column SERVICE_NAME string 40
--@column SERVICE_ID float
--@column AMOUNT float
--@column ODOMETR float
--@column DISTANCE float
--@column AVG_FUEL_RATE float
--@column MAX_CONSUMPTION float
--@column CORVANETANK float
--@column AVG_SUMPRICE float
--@column AFTER_SUMPRICE float
--@column CHECK_NUM string 20
--@column PREV_ODOMETR float
--@cursor
WITH k AS (
    SELECT coalesce((SELECT s.value FROM ora_session_var s
                     WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'c$_rep_odometrcontrol_srv'),
                    (SELECT v.value FROM ora_pkg_var v
                     WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_rep_odometrcontrol_srv')) AS p_type
), srv AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.p_type
), fill AS (
    SELECT t.id, t.card_id, t.dateof, t.service_id, t.pos_id, t.odometr, t.after_sumprice, t.check_num,
           -ot.mark * t.amount AS signed_amount, ot.mark AS op_mark, ot.name AS operation_name,
           lag(t.odometr) OVER (PARTITION BY t.card_id ORDER BY t.dateof, t.id) AS prev_odometr
    FROM trn t
    JOIN operation_type ot ON ot.id = t.id_operation
    JOIN service s ON s.id = t.service_id
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.odometr IS NOT NULL
      AND t.id_operation IN (11, 12, 24, 25)
      AND ((NOT EXISTS (SELECT 1 FROM srv) AND s.is_fuel = 1) OR t.service_id IN (SELECT id FROM srv))
), rows AS (
    SELECT f.*, CASE WHEN f.prev_odometr IS NULL THEN 0 ELSE f.odometr - f.prev_odometr END AS distance
    FROM fill f
    WHERE f.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
)
SELECT CAST(c.gr_nomer AS REAL) AS GR_NOMER,
       (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id AND h.date_from <= :PDATEOFEND
        ORDER BY h.date_from DESC LIMIT 1) AS CARD_HOLDER,
       r.dateof AS DATE_OF, coalesce(p.full_name, p.name) AS POS_NAME, r.operation_name AS OPERATION_NAME,
       s.name AS SERVICE_NAME, r.service_id AS SERVICE_ID, r.signed_amount AS AMOUNT, r.odometr AS ODOMETR,
       r.distance AS DISTANCE,
       CASE WHEN r.distance > 0 THEN round(r.signed_amount * 100.0 / r.distance, 2) END AS AVG_FUEL_RATE,
       c.max_consumption AS MAX_CONSUMPTION, c.tank_volume AS CORVANETANK,
       CASE WHEN r.distance > 0 THEN round(-r.after_sumprice * r.op_mark * 1.0 / r.distance, 2) END AS AVG_SUMPRICE,
       -r.after_sumprice * r.op_mark AS AFTER_SUMPRICE,
       r.check_num AS CHECK_NUM, r.prev_odometr AS PREV_ODOMETR
FROM rows r
JOIN card c ON c.id = r.card_id
JOIN service s ON s.id = r.service_id
JOIN pos p ON p.id = r.pos_id
WHERE :PSELCARDS <> 1 OR r.card_id IN (SELECT x.id FROM x$temp_id x WHERE x.p_type = 'ODOMETR')
ORDER BY c.gr_nomer, CASE WHEN :PGROUPBYSRV = 1 THEN r.service_id ELSE 0 END, r.dateof, r.id;
