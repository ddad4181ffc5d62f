-- CARD_BALANCE_PACK: the turnover of the cards' fixed-price purses (scheme 4).

-- The client's transactions on fixed-price purses within the period, by card number, purse
-- currency, scheme and time. ID_SCHEME is 1 for a transaction served from a fixed-price batch and 0
-- for any other one on the purse (a return, a sale without batch). AMOUNT and the sums carry the sign of the sale: a return at the
-- point (operation 12) is negative.
--@routine CARD_BALANCE_PACK.GET_CARD_TRN_EPFP PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param DATASET out cursor
--@column ID_CARD integer
--@column ID_CURRENCY integer
--@column ID_SCHEME integer
--@column DATEOF datetime
--@column GRAF_NUM string 40
--@column OWNER string 40
--@column POS_FULL_NAME string 100
--@column ID_OPERATION integer
--@column OPERATION string 60
--@column SCHEME string 40
--@column CURRENCY string 40
--@column ID_SERVICE integer
--@column SERVICE string 40
--@column AMOUNT float
--@column PRICE float
--@column BEFORE_SUMPRICE float
--@column DISCONT float
--@column AFTER_SUMPRICE float
--@cursor
SELECT t.card_id AS ID_CARD, t.currency_id AS ID_CURRENCY,
       CASE WHEN t.fp_batch_guid IS NOT NULL THEN 1 ELSE 0 END AS ID_SCHEME, t.dateof AS DATEOF,
       c.gr_nomer AS GRAF_NUM,
       (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id AND h.date_from <= t.dateof
        ORDER BY h.date_from DESC LIMIT 1) AS OWNER,
       p.full_name AS POS_FULL_NAME, t.id_operation AS ID_OPERATION, ot.name AS OPERATION, sc.name AS SCHEME,
       cur.name AS CURRENCY, t.service_id AS ID_SERVICE, s.name AS SERVICE,
       round(-ot.mark * t.amount, 2) AS AMOUNT, t.price AS PRICE,
       round(-ot.mark * coalesce(t.before_sumprice, 0), 2) AS BEFORE_SUMPRICE,
       round(-ot.mark * coalesce(t.discont, 0), 2) AS DISCONT,
       round(-ot.mark * coalesce(t.after_sumprice, 0), 2) AS AFTER_SUMPRICE
FROM trn t
JOIN card c ON c.id = t.card_id
JOIN operation_type ot ON ot.id = t.id_operation
JOIN service s ON s.id = t.service_id
JOIN service cur ON cur.id = t.currency_id
JOIN scheme sc ON sc.id = t.scheme_id
JOIN pos p ON p.id = t.pos_id
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.scheme_id = 4
  AND t.dateof BETWEEN :PDATESTART AND :PDATEEND
ORDER BY c.gr_nomer, t.currency_id, ID_SCHEME, t.dateof, t.id;

-- The fixed-price purse (card, currency PSERVICE, scheme PSCHEME) within the period, in the
-- purse's units (the cost after discount on a purse of service 1, the quantity on any other): P_IN what came onto it (returns at the points included), P_OUT what went off
-- it, P_SALDO its balance at the end of the period (worked back from today's balance).
--@routine CARD_BALANCE_PACK.GET_CARDBALANCE_EPFP PROCEDURE
--@param PSERVICE in float
--@param PID_CARD in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param PSCHEME in float
--@param P_IN out float
--@param P_OUT out float
--@param P_SALDO out float
--@out
WITH pt AS (
    SELECT t.*, ot.mark, CASE WHEN t.currency_id = 1 THEN coalesce(t.after_sumprice, 0) ELSE t.amount END AS v
    FROM trn t JOIN operation_type ot ON ot.id = t.id_operation
    WHERE t.card_id = :PID_CARD AND t.currency_id = :PSERVICE AND t.scheme_id = :PSCHEME
), inp AS (
    SELECT * FROM pt
    WHERE pt.client_id = :PID_CLIENT AND pt.who = :PWHO AND pt.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
)
SELECT round(coalesce((SELECT sum(v) FROM inp WHERE mark = 1), 0), 2) AS P_IN,
       round(coalesce((SELECT sum(v) FROM inp WHERE mark = -1), 0), 2) AS P_OUT,
       round(coalesce((SELECT p.balance FROM purse p WHERE p.card_id = :PID_CARD AND p.currency_id = :PSERVICE
                       AND p.scheme_id = :PSCHEME), 0)
             - coalesce((SELECT sum(mark * v) FROM pt WHERE dateof > :PDATEOFEND), 0), 2) AS P_SALDO;
