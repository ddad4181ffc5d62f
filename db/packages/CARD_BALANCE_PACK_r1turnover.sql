-- CARD_BALANCE_PACK: the card turnover of a client: transactions card by card and purse by purse,
-- the purses without transactions, the balance figures of a purse and of a client account.
--
-- A client's transactions are those booked on it (client_id, who). IS_PROCESSING 1 takes the
-- moment of processing in the database, 0 the moment of service. P_TYPE_POS 0 keeps the points
-- of the centre's own issuer, 1 the others', 2 all. P_ONLINE_TRN_TYPE 1 keeps offline and
-- confirmed online transactions, 2 only the unconfirmed online ones, any other value all.
-- P_USE_HOLDER_HISTORY 1 gives each transaction the holder of its card at that moment, 0 the
-- card's holder at the end of the period. P_SEPARATE_FIX_PRICE, P_SEPARATE_IBS_TRN,
-- P_GROUP_BY_CONTRACT and P_CALC_LSK_DISCONT are accepted as the callers pass them and do not
-- change the rows: the demo system has no goods transactions, contract groups or LSK prices.
-- AMOUNT and the sums carry the sign of the sale: a return at the point (operation 12) is
-- negative. PERCENT_COMP is the discount in percent of the cost before discount.

--@routine CARD_BALANCE_PACK.GET_CARD_TRN PROCEDURE
--@param IS_PROCESSING in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_SEPARATE_FIX_PRICE in float default=0
--@param P_USE_HOLDER_HISTORY in float default=0
--@param P_SEPARATE_IBS_TRN in float default=0
--@param P_TYPE_POS in float default=2
--@param P_GROUP_BY_CONTRACT in float default=null
--@param P_CALC_LSK_DISCONT in float default=0
--@param P_ONLINE_TRN_TYPE in float default=0
--@param DATASET out cursor
--@column ID_CARD integer
--@column ID_CURRENCY integer
--@column ID_SCHEME integer
--@column GRAF_NUM string 40
--@column OWNER string 40
--@column CURRENCY string 40
--@column DATEOF datetime
--@column POS_FULL_NAME string 100
--@column POS_ADDRESS string 255
--@column ID_OPERATION integer
--@column OPERATION string 60
--@column ID_SERVICE string 20
--@column SERVICE string 40
--@column AMOUNT float
--@column PRICE float
--@column BEFORE_SUMPRICE float
--@column DISCONT float
--@column AFTER_SUMPRICE float
--@column GDSCODE string 20
--@column PRICETO float
--@column PERCENT_COMP float
--@column SEL integer
--@column VC_NUMBER_VIEW string 20
--@column SCHEME string 40
--@cursor
SELECT t.card_id AS ID_CARD, t.currency_id AS ID_CURRENCY, t.scheme_id AS ID_SCHEME, c.gr_nomer AS GRAF_NUM,
       (SELECT h.holder FROM card_holder_hist h
        WHERE h.card_id = c.id
          AND h.date_from <= CASE WHEN :P_USE_HOLDER_HISTORY = 1 THEN t.dateof ELSE :PDATEEND END
        ORDER BY h.date_from DESC LIMIT 1) AS OWNER,
       cur.name AS CURRENCY, t.dateof AS DATEOF, p.full_name AS POS_FULL_NAME, p.address AS POS_ADDRESS,
       t.id_operation AS ID_OPERATION, ot.name AS OPERATION, CAST(t.service_id AS TEXT) AS ID_SERVICE,
       s.name AS SERVICE, round(-ot.mark * t.amount, 2) AS AMOUNT, t.price AS PRICE,
       round(-ot.mark * coalesce(t.before_sumprice, 0), 2) AS BEFORE_SUMPRICE,
       round(-ot.mark * coalesce(t.discont, 0), 2) AS DISCONT,
       round(-ot.mark * coalesce(t.after_sumprice, 0), 2) AS AFTER_SUMPRICE, t.gdscode AS GDSCODE,
       t.price_to AS PRICETO,
       CASE WHEN coalesce(t.before_sumprice, 0) <> 0
            THEN round(100.0 * coalesce(t.discont, 0) / t.before_sumprice, 2) ELSE 0 END AS PERCENT_COMP,
       t.sel AS SEL, NULL AS VC_NUMBER_VIEW, sc.name AS SCHEME
FROM trn t
JOIN card c ON c.id = t.card_id
JOIN operation_type ot ON ot.id = t.id_operation
JOIN service s ON s.id = t.service_id
JOIN service cur ON cur.id = t.currency_id
JOIN scheme sc ON sc.id = t.scheme_id
JOIN pos p ON p.id = t.pos_id
JOIN emitent e ON e.id = p.id_emitent
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO
  AND CASE WHEN :IS_PROCESSING = 1 THEN coalesce(t.processed_at, t.dateof) ELSE t.dateof END
      BETWEEN :PDATESTART AND :PDATEEND
  AND (:P_TYPE_POS = 2 OR (:P_TYPE_POS = 0 AND e.is_own = 1) OR (:P_TYPE_POS = 1 AND e.is_own = 0))
  AND (:P_ONLINE_TRN_TYPE NOT IN (1, 2) OR (:P_ONLINE_TRN_TYPE = 1 AND t.online_state IN (0, 1))
       OR (:P_ONLINE_TRN_TYPE = 2 AND t.online_state = 2))
ORDER BY c.gr_nomer, t.currency_id, t.scheme_id, t.dateof, t.id;

-- The same rows for one card of the client (none when the card's transactions are not the
-- client's).
--@routine CARD_BALANCE_PACK.GET_ONE_CARD_TRN PROCEDURE
--@param IS_PROCESSING in float
--@param PID_CARD in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_SEPARATE_FIX_PRICE in float default=0
--@param P_USE_HOLDER_HISTORY in float default=0
--@param P_SEPARATE_IBS_TRN in float default=0
--@param P_TYPE_POS in float default=2
--@param P_CALC_LSK_DISCONT in float default=0
--@param P_ONLINE_TRN_TYPE in float default=0
--@param DATASET out cursor
--@column ID_CARD integer
--@column ID_CURRENCY integer
--@column ID_SCHEME integer
--@column GRAF_NUM string 40
--@column OWNER string 40
--@column CURRENCY string 40
--@column DATEOF datetime
--@column POS_FULL_NAME string 100
--@column POS_ADDRESS string 255
--@column ID_OPERATION integer
--@column OPERATION string 60
--@column ID_SERVICE string 20
--@column SERVICE string 40
--@column AMOUNT float
--@column PRICE float
--@column BEFORE_SUMPRICE float
--@column DISCONT float
--@column AFTER_SUMPRICE float
--@column GDSCODE string 20
--@column PRICETO float
--@column PERCENT_COMP float
--@column SEL integer
--@column VC_NUMBER_VIEW string 20
--@column SCHEME string 40
--@cursor
SELECT t.card_id AS ID_CARD, t.currency_id AS ID_CURRENCY, t.scheme_id AS ID_SCHEME, c.gr_nomer AS GRAF_NUM,
       (SELECT h.holder FROM card_holder_hist h
        WHERE h.card_id = c.id
          AND h.date_from <= CASE WHEN :P_USE_HOLDER_HISTORY = 1 THEN t.dateof ELSE :PDATEEND END
        ORDER BY h.date_from DESC LIMIT 1) AS OWNER,
       cur.name AS CURRENCY, t.dateof AS DATEOF, p.full_name AS POS_FULL_NAME, p.address AS POS_ADDRESS,
       t.id_operation AS ID_OPERATION, ot.name AS OPERATION, CAST(t.service_id AS TEXT) AS ID_SERVICE,
       s.name AS SERVICE, round(-ot.mark * t.amount, 2) AS AMOUNT, t.price AS PRICE,
       round(-ot.mark * coalesce(t.before_sumprice, 0), 2) AS BEFORE_SUMPRICE,
       round(-ot.mark * coalesce(t.discont, 0), 2) AS DISCONT,
       round(-ot.mark * coalesce(t.after_sumprice, 0), 2) AS AFTER_SUMPRICE, t.gdscode AS GDSCODE,
       t.price_to AS PRICETO,
       CASE WHEN coalesce(t.before_sumprice, 0) <> 0
            THEN round(100.0 * coalesce(t.discont, 0) / t.before_sumprice, 2) ELSE 0 END AS PERCENT_COMP,
       t.sel AS SEL, NULL AS VC_NUMBER_VIEW, sc.name AS SCHEME
FROM trn t
JOIN card c ON c.id = t.card_id
JOIN operation_type ot ON ot.id = t.id_operation
JOIN service s ON s.id = t.service_id
JOIN service cur ON cur.id = t.currency_id
JOIN scheme sc ON sc.id = t.scheme_id
JOIN pos p ON p.id = t.pos_id
JOIN emitent e ON e.id = p.id_emitent
WHERE t.card_id = :PID_CARD AND t.client_id = :PID_CLIENT AND t.who = :PWHO
  AND CASE WHEN :IS_PROCESSING = 1 THEN coalesce(t.processed_at, t.dateof) ELSE t.dateof END
      BETWEEN :PDATESTART AND :PDATEEND
  AND (:P_TYPE_POS = 2 OR (:P_TYPE_POS = 0 AND e.is_own = 1) OR (:P_TYPE_POS = 1 AND e.is_own = 0))
  AND (:P_ONLINE_TRN_TYPE NOT IN (1, 2) OR (:P_ONLINE_TRN_TYPE = 1 AND t.online_state IN (0, 1))
       OR (:P_ONLINE_TRN_TYPE = 2 AND t.online_state = 2))
ORDER BY t.currency_id, t.scheme_id, t.dateof, t.id;

-- The purses of the client's cards (issued by the end of the period) that have no transaction of
-- the client within the period, with the card's holder at the end of the period.
--@routine CARD_BALANCE_PACK.GET_OUTTRN_CARD PROCEDURE
--@param IS_PROCESSING in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATE_OF_START in datetime
--@param PDATE_OF_END in datetime
--@param DATASET out cursor
--@column ID_CARD float
--@column GRAF_NUM string 40
--@column ID_CURRENCY float
--@column CURRENCY string 53
--@column ID_SCHEME float
--@column OWNER string 40
--@cursor
SELECT c.id AS ID_CARD, c.gr_nomer AS GRAF_NUM, p.currency_id AS ID_CURRENCY, s.name AS CURRENCY,
       p.scheme_id AS ID_SCHEME,
       coalesce((SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id AND h.date_from <= :PDATE_OF_END
                 ORDER BY h.date_from DESC LIMIT 1), '') AS OWNER
FROM card c
JOIN purse p ON p.card_id = c.id
JOIN service s ON s.id = p.currency_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
  AND c.date_issued <= :PDATE_OF_END
  AND NOT EXISTS (SELECT 1 FROM trn t
                  WHERE t.card_id = c.id AND t.client_id = :PID_CLIENT AND t.who = :PWHO
                    AND t.currency_id = p.currency_id AND t.scheme_id = p.scheme_id
                    AND CASE WHEN :IS_PROCESSING = 1 THEN coalesce(t.processed_at, t.dateof) ELSE t.dateof END
                        BETWEEN :PDATE_OF_START AND :PDATE_OF_END)
ORDER BY c.gr_nomer, p.currency_id, p.scheme_id;

-- The balance figures of one purse (card, currency PSERVICE, scheme PSCHEME) for the period, in
-- the purse's units: what a transaction takes from or brings to the purse is its cost after
-- discount on a purse of the base currency (service 1) and its quantity on any other purse, signed
-- by its operation; the balances are worked back from the purse's balance of today. P1 balance at
-- the beginning, P2 written on (operations that add to the purse other than returns at the point),
-- P3 written off (operations that take from it other than services), P4 served (operations 11,
-- 24, 25), P5 the cost of the services after discount, P6 their discount, P7 balance at the end,
-- P8 returned at the points (operation 12), P9 the number of services, P10 the cost of the
-- services before discount. P_ONLINE_TRN_TYPE 2 counts only the unconfirmed online transactions
-- in P2 to P6 and P8 to P10 (the balances stay); P_TYPE_POS restricts the same figures to the
-- points of service as for the transactions.
--@routine CARD_BALANCE_PACK.GET_CARDBALANCE PROCEDURE
--@param IS_PROCESSING in float
--@param PSERVICE in float
--@param PID_CARD in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param PSCHEME in float
--@param P1 out float
--@param P2 out float
--@param P3 out float
--@param P4 out float
--@param P5 out float
--@param P6 out float
--@param P7 out float
--@param P8 out float
--@param P9 out float
--@param P10 out float
--@param P_ONLINE_TRN_TYPE in float default=0
--@param P_TYPE_POS in float default=2
--@out
WITH pt AS (
    SELECT t.*, ot.mark, e.is_own,
           CASE WHEN t.currency_id = 1 THEN coalesce(t.after_sumprice, 0) ELSE t.amount END AS v,
           CASE WHEN :IS_PROCESSING = 1 THEN coalesce(t.processed_at, t.dateof) ELSE t.dateof END AS moment
    FROM trn t
    JOIN operation_type ot ON ot.id = t.id_operation
    JOIN pos p ON p.id = t.pos_id
    JOIN emitent e ON e.id = p.id_emitent
    WHERE t.card_id = :PID_CARD AND t.currency_id = :PSERVICE AND t.scheme_id = :PSCHEME
), inp AS (
    SELECT * FROM pt
    WHERE pt.client_id = :PID_CLIENT AND pt.who = :PWHO AND pt.moment BETWEEN :PDATEOFSTART AND :PDATEOFEND
      AND (:P_TYPE_POS = 2 OR (:P_TYPE_POS = 0 AND pt.is_own = 1) OR (:P_TYPE_POS = 1 AND pt.is_own = 0))
      AND (:P_ONLINE_TRN_TYPE <> 2 OR pt.online_state = 2)
), bal AS (
    SELECT coalesce((SELECT p.balance FROM purse p WHERE p.card_id = :PID_CARD AND p.currency_id = :PSERVICE
                     AND p.scheme_id = :PSCHEME), 0) AS today
)
SELECT round((SELECT today FROM bal) - coalesce((SELECT sum(mark * v) FROM pt WHERE dateof >= :PDATEOFSTART), 0), 2) AS P1,
       round(coalesce((SELECT sum(v) FROM inp WHERE mark = 1 AND id_operation <> 12), 0), 2) AS P2,
       round(coalesce((SELECT sum(v) FROM inp WHERE mark = -1 AND id_operation NOT IN (11, 24, 25)), 0), 2) AS P3,
       round(coalesce((SELECT sum(v) FROM inp WHERE id_operation IN (11, 24, 25)), 0), 2) AS P4,
       round(coalesce((SELECT sum(coalesce(after_sumprice, 0)) FROM inp WHERE id_operation IN (11, 24, 25)), 0), 2) AS P5,
       round(coalesce((SELECT sum(coalesce(discont, 0)) FROM inp WHERE id_operation IN (11, 24, 25)), 0), 2) AS P6,
       round((SELECT today FROM bal) - coalesce((SELECT sum(mark * v) FROM pt WHERE dateof > :PDATEOFEND), 0), 2) AS P7,
       round(coalesce((SELECT sum(v) FROM inp WHERE id_operation = 12), 0), 2) AS P8,
       (SELECT count(*) FROM inp WHERE id_operation IN (11, 24, 25)) AS P9,
       round(coalesce((SELECT sum(coalesce(before_sumprice, 0)) FROM inp WHERE id_operation IN (11, 24, 25)), 0), 2) AS P10;

-- The session switch that the card balance reads: 1 while the report separates fixed-price
-- transactions. The report sets it before each GET_CARDBALANCE and resets it to 0 after it.
--@routine CARD_BALANCE_PACK.SET_PARAM PROCEDURE
--@param P_IS_AMOUNT_CARD_BALANCE in float
--@exec
INSERT OR REPLACE INTO ora_session_var (package, name, value)
VALUES ('CARD_BALANCE_PACK', 'P_IS_AMOUNT_CARD_BALANCE', coalesce(:P_IS_AMOUNT_CARD_BALANCE, 0));

-- The client's account and card sales of service PSERVICE for the period, the same figures as
-- BALANCEPACK.GET_CLIENTBALANCE_FULL: P1 the account at the end, P2 at the beginning, P3 what the
-- service lines took in the currency (services less returns) for the online type asked, P4
-- written on, P5 written off, P6 the postponed operations, P7 the discounts, P8 the returns at
-- points of service. IS_PROCESSING is accepted as the callers pass it.
--@routine CARD_BALANCE_PACK.GET_CLIENTBALANCE_FULL PROCEDURE
--@param IS_PROCESSING in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param PSERVICE in float
--@param P1 out float
--@param P2 out float
--@param P3 out float
--@param P4 out float
--@param P5 out float
--@param P6 out float
--@param P7 out float
--@param P8 out float
--@param P_ONLINE_TRN_TYPE in float default=0
--@out
WITH op AS (
    SELECT a.* FROM account_op a
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.service_id = :PSERVICE
), line AS (
    SELECT -o.mark AS mark, t.id_operation,
           CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END AS size, t.discont
    FROM trn t JOIN operation_type o ON o.id = t.id_operation
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.currency_id = :PSERVICE
      AND t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
      AND (coalesce(:P_ONLINE_TRN_TYPE, 0) IN (-1, 0)
           OR (:P_ONLINE_TRN_TYPE = 1 AND t.online_state IN (0, 1))
           OR (:P_ONLINE_TRN_TYPE = 2 AND t.online_state = 2))
)
SELECT round(coalesce((SELECT sum(mark * amount) FROM op WHERE date_of <= :PDATEOFEND), 0), 2) AS P1,
       round(coalesce((SELECT sum(mark * amount) FROM op WHERE date_of < :PDATEOFSTART), 0), 2) AS P2,
       round(coalesce((SELECT sum(mark * size) FROM line), 0), 2) AS P3,
       round(coalesce((SELECT sum(amount) FROM op WHERE mark = 1 AND is_postponed = 0
                       AND date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0), 2) AS P4,
       round(coalesce((SELECT sum(amount) FROM op WHERE mark = -1 AND is_postponed = 0
                       AND date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0), 2) AS P5,
       round(coalesce((SELECT sum(mark * amount) FROM op WHERE is_postponed = 1
                       AND date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0), 2) AS P6,
       round(coalesce((SELECT sum(mark * discont) FROM line), 0), 2) AS P7,
       round(coalesce((SELECT sum(size) FROM line WHERE id_operation = 12), 0), 2) AS P8;

-- The daily limit of one purse of the client's card (PID_KOSHEL the purse currency), 0 without one.
--@routine CARD_BALANCE_PACK.get_op_clientcard PROCEDURE
--@param PID_CARD in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param STARTDAT in datetime
--@param ENDDAT in datetime
--@param PID_KOSHEL in float
--@param S out float
--@out
SELECT coalesce((SELECT max(p.day_limit) FROM purse p JOIN card c ON c.id = p.card_id
                 WHERE p.card_id = :PID_CARD AND p.currency_id = :PID_KOSHEL AND c.owner_id = :PID_CLIENT
                   AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END), 0) AS S;
