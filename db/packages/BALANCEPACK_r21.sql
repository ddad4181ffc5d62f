-- BALANCEPACK: the operations of a client's cards, for the operations on client cards report.

-- One row per operation of the client's cards in the period: services, returns at points of
-- service and purse top-ups. Sums are signed as the client sees them (a service positive, a
-- return negative): AFTER_SUMPRICE_1 at the client's price before the discount, AFTER_SUMPRICE_2
-- after it; AFTER_SUMPRICE_3 what the operation took from a purse of the base currency and
-- AFTER_SUMPRICE_4 its sum on a purse of another currency (one of the two is NULL, both for a
-- top-up); RETURNED_TO_POS the sum of a return; COST_ON_POS the quantity at the price of the
-- point of service (PRICE_ON_POS, NULL where the point sent none); NDS the VAT rate in percent.
-- A top-up names no service: it moves the purse, it does not serve.
-- P_USE_HOLDER_HISTORY 1: the holder the card had at the operation, 0: its holder now.
-- P_ONLINE_TRN_TYPE as in CARD_BALANCE_PACK.TRANSACTION_OF_SERVICE. Rows come by card, holder
-- and date.
--@routine BALANCEPACK.GET_CARD_CLIENT_OPERATIONS PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_USE_HOLDER_HISTORY in float default=0
--@param P_ONLINE_TRN_TYPE in float default=0
--@param DATASET out cursor
--@column GRAF_NUM string 20
--@column CARD_HOLDER string 40
--@column ID_OPERATION integer
--@column OPERATION string 60
--@column DATEOF datetime
--@column AFTER_SUMPRICE_1 float
--@column AFTER_SUMPRICE_2 float
--@column POS_NAME string 100
--@column ID_POS string 20
--@column POS_ADDRESS string 255
--@column ID_SERVICE integer
--@column SERVICE string 40
--@column AMOUNT float
--@column PRICE float
--@column AFTER_SUMPRICE_3 float
--@column AFTER_SUMPRICE_4 float
--@column RETURNED_TO_POS float
--@column DISCOUNT float
--@column PRICE_ON_POS float
--@column COST_ON_POS float
--@column NDS float
--@column SEL integer
--@cursor
WITH op AS (
    SELECT t.*, o.name AS op_name, o.mark AS op_mark,
           CASE WHEN t.id_operation IN (11, 12, 24, 25) THEN -o.mark ELSE o.mark END AS sg,
           c.gr_nomer,
           CASE WHEN coalesce(:P_USE_HOLDER_HISTORY, 0) = 1
                THEN (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id AND h.date_from <= t.dateof
                      ORDER BY h.date_from DESC LIMIT 1)
                ELSE (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1)
           END AS holder
    FROM trn t
    JOIN card c ON c.id = t.card_id
    JOIN operation_type o ON o.id = t.id_operation
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.id_operation IN (11, 12, 24, 25, 30, 31)
      AND t.dateof BETWEEN :PDATESTART AND :PDATEEND
      AND (coalesce(:P_ONLINE_TRN_TYPE, 0) IN (-1, 0)
           OR (:P_ONLINE_TRN_TYPE = 1 AND t.online_state IN (0, 1))
           OR (:P_ONLINE_TRN_TYPE = 2 AND t.online_state = 2))
)
SELECT op.gr_nomer AS GRAF_NUM, op.holder AS CARD_HOLDER, op.id_operation AS ID_OPERATION, op.op_name AS OPERATION,
       op.dateof AS DATEOF, round(op.sg * op.before_sumprice, 2) AS AFTER_SUMPRICE_1,
       round(op.sg * op.after_sumprice, 2) AS AFTER_SUMPRICE_2, p.full_name AS POS_NAME,
       CAST(p.id AS TEXT) AS ID_POS, p.address AS POS_ADDRESS, op.service_id AS ID_SERVICE,
       CASE WHEN op.id_operation IN (30, 31) THEN NULL ELSE s.name END AS SERVICE,
       op.sg * op.amount AS AMOUNT, op.price AS PRICE,
       CASE WHEN op.currency_id = 1 THEN round(op.sg * op.after_sumprice, 2) END AS AFTER_SUMPRICE_3,
       CASE WHEN op.currency_id <> 1 THEN round(op.sg * op.after_sumprice, 2) END AS AFTER_SUMPRICE_4,
       CASE WHEN op.id_operation = 12 THEN op.after_sumprice END AS RETURNED_TO_POS,
       round(op.sg * op.discont, 2) AS DISCOUNT, op.price_to AS PRICE_ON_POS,
       round(op.sg * op.amount * op.price_to, 2) AS COST_ON_POS, op.vat_rate AS NDS, op.sel AS SEL
FROM op
JOIN service s ON s.id = op.service_id
JOIN pos p ON p.id = op.pos_id
ORDER BY op.gr_nomer, coalesce(op.holder, ''), op.dateof, op.id;
