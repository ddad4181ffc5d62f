-- BALANCEPACK: odometer control over one month with the monthly figures of each card.

-- The client's fillings in the period (returns negative) with the odometer reading, the distance
-- since the card's previous reading, the average fuel rate per 100 km over that distance, the
-- cost of 1 km and the price of a litre; the card's tank volume and maximum consumption beside
-- each row. Only the services of the temporary ID list under the key of
-- TEMPORARY_TABLES_PACK.c$_rep_odometrcontrol2_srv count (an empty list counts every fuel); with
-- PSELCARDS = 1 only the cards of the list "ODOMETR". Ordered by card, then by time.
--@routine BALANCEPACK.GET_ODOMETR_CONTROL_2 PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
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
--@column PRICE_PER_LITRE float
--@cursor
WITH k AS (
    SELECT coalesce((SELECT s.value FROM ora_session_var s
                     WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'c$_rep_odometrcontrol2_srv'),
                    (SELECT v.value FROM ora_pkg_var v
                     WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_rep_odometrcontrol2_srv')) AS p_type
), srv AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.p_type
), fill AS (
    SELECT t.*, -ot.mark * t.amount AS signed_amount, -ot.mark * t.after_sumprice AS signed_sumprice,
           ot.name AS operation_name,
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
       CASE WHEN r.distance > 0 THEN round(r.signed_sumprice * 1.0 / r.distance, 2) END AS AVG_SUMPRICE,
       r.signed_sumprice AS AFTER_SUMPRICE, r.check_num AS CHECK_NUM,
       CASE WHEN r.amount <> 0 THEN round(r.after_sumprice * 1.0 / r.amount, 2) END AS PRICE_PER_LITRE
FROM rows r
JOIN card c ON c.id = r.card_id
JOIN service s ON s.id = r.service_id
JOIN pos p ON p.id = r.pos_id
WHERE :PSELCARDS <> 1 OR r.card_id IN (SELECT x.id FROM x$temp_id x WHERE x.p_type = 'ODOMETR')
ORDER BY c.gr_nomer, r.dateof, r.id;

-- The monthly figures of one card (by its graphic number) for the month PDATEOFSTART..PDATEOFEND
-- and the month before it, over the fillings with an odometer reading (returns negative): the
-- litres of each month, the average rate per 100 km of each month (litres over the distance from
-- the last reading before the month to the last reading in it), their two-month averages, the
-- deviation of this month's rate from the two-month average in percent and an anomaly code: "01"
-- the month's rate over the card's maximum consumption, "02" a filling over the tank volume, "03"
-- a reading below the one before, "04" a filling without the reading changing, else "00".
--@routine BALANCEPACK.GET_ODOMETR_CONTROL_2_DET PROCEDURE
--@param PGR_NUMBER in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_DATASET out cursor
--@column DATE_OF datetime
--@column MONTH_AMOUNT float
--@column MONTH_AMOUNT_1 float
--@column MONTH_AVG float
--@column MONTH_AVG_1 float
--@column AVG_AMOUNT float
--@column AVG_AVG float
--@column VARIANCE_AFC float
--@column ANOMALIES_CODE string 2
--@cursor
WITH card_ AS (
    SELECT c.* FROM card c WHERE CAST(c.gr_nomer AS REAL) = CAST(:PGR_NUMBER AS REAL)
), bounds AS (
    SELECT :PDATEOFSTART AS b1, :PDATEOFEND AS e1,
           strftime('%Y-%m-%d %H:%M:%f', :PDATEOFSTART, '-1 months') AS b0
), fill AS (
    SELECT t.dateof, t.odometr, -ot.mark * t.amount AS amount,
           lag(t.odometr) OVER (ORDER BY t.dateof, t.id) AS prev_odometr
    FROM trn t
    JOIN card_ c ON c.id = t.card_id
    JOIN operation_type ot ON ot.id = t.id_operation
    JOIN service s ON s.id = t.service_id
    WHERE t.odometr IS NOT NULL AND t.id_operation IN (11, 12, 24, 25) AND s.is_fuel = 1
), m AS (
    SELECT
        (SELECT coalesce(sum(f.amount), 0) FROM fill f, bounds b WHERE f.dateof BETWEEN b.b1 AND b.e1) AS a1,
        (SELECT coalesce(sum(f.amount), 0) FROM fill f, bounds b WHERE f.dateof >= b.b0 AND f.dateof < b.b1) AS a0,
        (SELECT max(f.odometr) - coalesce((SELECT f2.odometr FROM fill f2, bounds b2 WHERE f2.dateof < b2.b1
                                           ORDER BY f2.dateof DESC LIMIT 1), min(f.odometr))
         FROM fill f, bounds b WHERE f.dateof BETWEEN b.b1 AND b.e1) AS d1,
        (SELECT max(f.odometr) - coalesce((SELECT f2.odometr FROM fill f2, bounds b2 WHERE f2.dateof < b2.b0
                                           ORDER BY f2.dateof DESC LIMIT 1), min(f.odometr))
         FROM fill f, bounds b WHERE f.dateof >= b.b0 AND f.dateof < b.b1) AS d0
), r AS (
    SELECT m.a1, m.a0,
           CASE WHEN m.d1 > 0 THEN round(m.a1 * 100.0 / m.d1, 2) ELSE 0 END AS v1,
           CASE WHEN m.d0 > 0 THEN round(m.a0 * 100.0 / m.d0, 2) ELSE 0 END AS v0
    FROM m
)
SELECT b.b1 AS DATE_OF, round(r.a1, 2) AS MONTH_AMOUNT, round(r.a0, 2) AS MONTH_AMOUNT_1,
       r.v1 AS MONTH_AVG, r.v0 AS MONTH_AVG_1, round((r.a1 + r.a0) / 2.0, 2) AS AVG_AMOUNT,
       round((r.v1 + r.v0) / 2.0, 2) AS AVG_AVG,
       CASE WHEN r.v1 + r.v0 > 0 THEN round((r.v1 - (r.v1 + r.v0) / 2.0) * 100.0 / ((r.v1 + r.v0) / 2.0), 2)
            ELSE 0 END AS VARIANCE_AFC,
       CASE WHEN (SELECT c.max_consumption FROM card_ c) IS NOT NULL AND r.v1 > (SELECT c.max_consumption FROM card_ c) THEN '01'
            WHEN EXISTS (SELECT 1 FROM fill f, card_ c WHERE f.dateof BETWEEN b.b1 AND b.e1
                         AND c.tank_volume IS NOT NULL AND abs(f.amount) > c.tank_volume) THEN '02'
            WHEN EXISTS (SELECT 1 FROM fill f WHERE f.dateof BETWEEN b.b1 AND b.e1 AND f.odometr < f.prev_odometr) THEN '03'
            WHEN EXISTS (SELECT 1 FROM fill f WHERE f.dateof BETWEEN b.b1 AND b.e1 AND f.odometr = f.prev_odometr) THEN '04'
            ELSE '00' END AS ANOMALIES_CODE
FROM r, bounds b;
