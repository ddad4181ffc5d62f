-- CARD_BALANCE_PACK: the turnover of a client's cards by price.
--
-- Sales (operations of mark -1) of the period, by service and price. Service i is the i-th active
-- service in ID order (the numbering of PARAM_PACK.GET_ACTIVE_SERVICES); the first ten have columns.
-- Row NUM_STR n holds, for every service, its n-th price in the order in which the prices first
-- came up, with the quantity and the money sold at it; a service with fewer prices is null there.

-- The rows of one client; DATE_OF spans the first to the last sale of the row's prices.
--@routine CARD_BALANCE_PACK.GET_CLIENT_PRICE PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param RESULT out cursor
--@column DATE_OF string 30
--@column NUM_STR float
--@column PRICE_1 float
--@column PRICE_2 float
--@column PRICE_3 float
--@column PRICE_4 float
--@column PRICE_5 float
--@column PRICE_6 float
--@column PRICE_7 float
--@column PRICE_8 float
--@column PRICE_9 float
--@column PRICE_10 float
--@column AMOUNT_1 float
--@column AMOUNT_2 float
--@column AMOUNT_3 float
--@column AMOUNT_4 float
--@column AMOUNT_5 float
--@column AMOUNT_6 float
--@column AMOUNT_7 float
--@column AMOUNT_8 float
--@column AMOUNT_9 float
--@column AMOUNT_10 float
--@column SUMPRICE_1 float
--@column SUMPRICE_2 float
--@column SUMPRICE_3 float
--@column SUMPRICE_4 float
--@column SUMPRICE_5 float
--@column SUMPRICE_6 float
--@column SUMPRICE_7 float
--@column SUMPRICE_8 float
--@column SUMPRICE_9 float
--@column SUMPRICE_10 float
--@cursor
WITH act AS (
    SELECT s.ID AS id, row_number() OVER (ORDER BY s.ID) AS pos FROM V_SERVICE s WHERE s.RACTIVE = 1
), prices AS (
    SELECT t.service_id, t.price, round(sum(t.amount), 2) AS amount,
           round(sum(coalesce(t.after_sumprice, t.amount * t.price)), 2) AS sumprice,
           min(t.dateof) AS d1, max(t.dateof) AS d2
    FROM trn t
    JOIN operation_type ot ON ot.id = t.id_operation
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND ot.mark = -1
      AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
    GROUP BY t.service_id, t.price
), r AS (
    SELECT p.*, a.pos, row_number() OVER (PARTITION BY p.service_id ORDER BY p.d1, p.price) AS num
    FROM prices p JOIN act a ON a.id = p.service_id
    WHERE a.pos <= 10
)
SELECT strftime('%d.%m.%Y', min(r.d1)) || ' - ' || strftime('%d.%m.%Y', max(r.d2)) AS DATE_OF, r.num AS NUM_STR,
       max(CASE WHEN r.pos = 1 THEN r.price END) AS PRICE_1,
       max(CASE WHEN r.pos = 2 THEN r.price END) AS PRICE_2,
       max(CASE WHEN r.pos = 3 THEN r.price END) AS PRICE_3,
       max(CASE WHEN r.pos = 4 THEN r.price END) AS PRICE_4,
       max(CASE WHEN r.pos = 5 THEN r.price END) AS PRICE_5,
       max(CASE WHEN r.pos = 6 THEN r.price END) AS PRICE_6,
       max(CASE WHEN r.pos = 7 THEN r.price END) AS PRICE_7,
       max(CASE WHEN r.pos = 8 THEN r.price END) AS PRICE_8,
       max(CASE WHEN r.pos = 9 THEN r.price END) AS PRICE_9,
       max(CASE WHEN r.pos = 10 THEN r.price END) AS PRICE_10,
       max(CASE WHEN r.pos = 1 THEN r.amount END) AS AMOUNT_1,
       max(CASE WHEN r.pos = 2 THEN r.amount END) AS AMOUNT_2,
       max(CASE WHEN r.pos = 3 THEN r.amount END) AS AMOUNT_3,
       max(CASE WHEN r.pos = 4 THEN r.amount END) AS AMOUNT_4,
       max(CASE WHEN r.pos = 5 THEN r.amount END) AS AMOUNT_5,
       max(CASE WHEN r.pos = 6 THEN r.amount END) AS AMOUNT_6,
       max(CASE WHEN r.pos = 7 THEN r.amount END) AS AMOUNT_7,
       max(CASE WHEN r.pos = 8 THEN r.amount END) AS AMOUNT_8,
       max(CASE WHEN r.pos = 9 THEN r.amount END) AS AMOUNT_9,
       max(CASE WHEN r.pos = 10 THEN r.amount END) AS AMOUNT_10,
       max(CASE WHEN r.pos = 1 THEN r.sumprice END) AS SUMPRICE_1,
       max(CASE WHEN r.pos = 2 THEN r.sumprice END) AS SUMPRICE_2,
       max(CASE WHEN r.pos = 3 THEN r.sumprice END) AS SUMPRICE_3,
       max(CASE WHEN r.pos = 4 THEN r.sumprice END) AS SUMPRICE_4,
       max(CASE WHEN r.pos = 5 THEN r.sumprice END) AS SUMPRICE_5,
       max(CASE WHEN r.pos = 6 THEN r.sumprice END) AS SUMPRICE_6,
       max(CASE WHEN r.pos = 7 THEN r.sumprice END) AS SUMPRICE_7,
       max(CASE WHEN r.pos = 8 THEN r.sumprice END) AS SUMPRICE_8,
       max(CASE WHEN r.pos = 9 THEN r.sumprice END) AS SUMPRICE_9,
       max(CASE WHEN r.pos = 10 THEN r.sumprice END) AS SUMPRICE_10
FROM r
GROUP BY r.num
ORDER BY r.num;

-- The same rows with the period of each service's price instead of the row's date.
--@routine CARD_BALANCE_PACK.GET_CLIENT_PRICE_TOTAL PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param RESULT out cursor
--@column NUM_STR float
--@column PRICE_1 float
--@column PRICE_2 float
--@column PRICE_3 float
--@column PRICE_4 float
--@column PRICE_5 float
--@column PRICE_6 float
--@column PRICE_7 float
--@column PRICE_8 float
--@column PRICE_9 float
--@column PRICE_10 float
--@column AMOUNT_1 float
--@column AMOUNT_2 float
--@column AMOUNT_3 float
--@column AMOUNT_4 float
--@column AMOUNT_5 float
--@column AMOUNT_6 float
--@column AMOUNT_7 float
--@column AMOUNT_8 float
--@column AMOUNT_9 float
--@column AMOUNT_10 float
--@column SUMPRICE_1 float
--@column SUMPRICE_2 float
--@column SUMPRICE_3 float
--@column SUMPRICE_4 float
--@column SUMPRICE_5 float
--@column SUMPRICE_6 float
--@column SUMPRICE_7 float
--@column SUMPRICE_8 float
--@column SUMPRICE_9 float
--@column SUMPRICE_10 float
--@column PERIOD_1 string 50
--@column PERIOD_2 string 50
--@column PERIOD_3 string 50
--@column PERIOD_4 string 50
--@column PERIOD_5 string 50
--@column PERIOD_6 string 50
--@column PERIOD_7 string 50
--@column PERIOD_8 string 50
--@column PERIOD_9 string 50
--@column PERIOD_10 string 50
--@cursor
WITH act AS (
    SELECT s.ID AS id, row_number() OVER (ORDER BY s.ID) AS pos FROM V_SERVICE s WHERE s.RACTIVE = 1
), prices AS (
    SELECT t.service_id, t.price, round(sum(t.amount), 2) AS amount,
           round(sum(coalesce(t.after_sumprice, t.amount * t.price)), 2) AS sumprice,
           min(t.dateof) AS d1, max(t.dateof) AS d2
    FROM trn t
    JOIN operation_type ot ON ot.id = t.id_operation
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND ot.mark = -1
      AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
    GROUP BY t.service_id, t.price
), r AS (
    SELECT p.*, a.pos, row_number() OVER (PARTITION BY p.service_id ORDER BY p.d1, p.price) AS num
    FROM prices p JOIN act a ON a.id = p.service_id
    WHERE a.pos <= 10
)
SELECT r.num AS NUM_STR,
       max(CASE WHEN r.pos = 1 THEN r.price END) AS PRICE_1,
       max(CASE WHEN r.pos = 2 THEN r.price END) AS PRICE_2,
       max(CASE WHEN r.pos = 3 THEN r.price END) AS PRICE_3,
       max(CASE WHEN r.pos = 4 THEN r.price END) AS PRICE_4,
       max(CASE WHEN r.pos = 5 THEN r.price END) AS PRICE_5,
       max(CASE WHEN r.pos = 6 THEN r.price END) AS PRICE_6,
       max(CASE WHEN r.pos = 7 THEN r.price END) AS PRICE_7,
       max(CASE WHEN r.pos = 8 THEN r.price END) AS PRICE_8,
       max(CASE WHEN r.pos = 9 THEN r.price END) AS PRICE_9,
       max(CASE WHEN r.pos = 10 THEN r.price END) AS PRICE_10,
       max(CASE WHEN r.pos = 1 THEN r.amount END) AS AMOUNT_1,
       max(CASE WHEN r.pos = 2 THEN r.amount END) AS AMOUNT_2,
       max(CASE WHEN r.pos = 3 THEN r.amount END) AS AMOUNT_3,
       max(CASE WHEN r.pos = 4 THEN r.amount END) AS AMOUNT_4,
       max(CASE WHEN r.pos = 5 THEN r.amount END) AS AMOUNT_5,
       max(CASE WHEN r.pos = 6 THEN r.amount END) AS AMOUNT_6,
       max(CASE WHEN r.pos = 7 THEN r.amount END) AS AMOUNT_7,
       max(CASE WHEN r.pos = 8 THEN r.amount END) AS AMOUNT_8,
       max(CASE WHEN r.pos = 9 THEN r.amount END) AS AMOUNT_9,
       max(CASE WHEN r.pos = 10 THEN r.amount END) AS AMOUNT_10,
       max(CASE WHEN r.pos = 1 THEN r.sumprice END) AS SUMPRICE_1,
       max(CASE WHEN r.pos = 2 THEN r.sumprice END) AS SUMPRICE_2,
       max(CASE WHEN r.pos = 3 THEN r.sumprice END) AS SUMPRICE_3,
       max(CASE WHEN r.pos = 4 THEN r.sumprice END) AS SUMPRICE_4,
       max(CASE WHEN r.pos = 5 THEN r.sumprice END) AS SUMPRICE_5,
       max(CASE WHEN r.pos = 6 THEN r.sumprice END) AS SUMPRICE_6,
       max(CASE WHEN r.pos = 7 THEN r.sumprice END) AS SUMPRICE_7,
       max(CASE WHEN r.pos = 8 THEN r.sumprice END) AS SUMPRICE_8,
       max(CASE WHEN r.pos = 9 THEN r.sumprice END) AS SUMPRICE_9,
       max(CASE WHEN r.pos = 10 THEN r.sumprice END) AS SUMPRICE_10,
       max(CASE WHEN r.pos = 1 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_1,
       max(CASE WHEN r.pos = 2 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_2,
       max(CASE WHEN r.pos = 3 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_3,
       max(CASE WHEN r.pos = 4 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_4,
       max(CASE WHEN r.pos = 5 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_5,
       max(CASE WHEN r.pos = 6 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_6,
       max(CASE WHEN r.pos = 7 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_7,
       max(CASE WHEN r.pos = 8 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_8,
       max(CASE WHEN r.pos = 9 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_9,
       max(CASE WHEN r.pos = 10 THEN strftime('%d.%m.%Y', r.d1) || ' - ' || strftime('%d.%m.%Y', r.d2) END) AS PERIOD_10
FROM r
GROUP BY r.num
ORDER BY r.num;
