-- BALANCEPACK: turnovers of client accounts, payment documents, unrealised remainders, deferred
-- operations and card balances.
--
-- Account operations carry mark 1 (refill) or -1 (write-off). Corrections (is_correction 1) count
-- only when P_WITH_CORR is 1. A client's cards are those it owns (owner_kind 2 for a firm, 3 for a
-- private person).

-- Refills and write-offs of the client's accounts within the period, one row per service of an
-- account changed in the period, by service.
--@routine BALANCEPACK.GET_ACC_CLN_BLNS_4 FUNCTION
--@param RESULT result cursor
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_DATE_OF_START in datetime
--@param P_DATE_OF_END in datetime
--@param P_WITH_CORR in float
--@column id_service integer
--@column service string 40
--@column summa_plus float
--@column summa_minus float
--@cursor
SELECT s.id AS id_service, s.name AS service,
       round(sum(CASE WHEN o.mark = 1 THEN o.amount ELSE 0 END), 2) AS summa_plus,
       round(sum(CASE WHEN o.mark = -1 THEN o.amount ELSE 0 END), 2) AS summa_minus
FROM account_op o
JOIN service s ON s.id = o.service_id
WHERE o.client_id = :P_ID_CLIENT AND o.who = :P_WHO
  AND o.date_of BETWEEN :P_DATE_OF_START AND :P_DATE_OF_END
  AND (o.is_correction = 0 OR :P_WITH_CORR = 1)
GROUP BY s.id, s.name
ORDER BY s.id;

-- The account operations of the client within the period, one row per operation in date order:
-- the service of the account, its unit as the currency, the refill or the write-off.
--@routine BALANCEPACK.GET_ACC_CLN_TRNOVER_2 FUNCTION
--@param RESULT result cursor
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_DATE_OF_START in datetime
--@param P_DATE_OF_END in datetime
--@param P_WITH_CORR in float
--@column date_of datetime
--@column service string 40
--@column currency string 40
--@column summa_plus float
--@column summa_minus float
--@column ID_USLUGI integer
--@cursor
SELECT o.date_of AS date_of, s.name AS service, s.measurement AS currency,
       CASE WHEN o.mark = 1 THEN o.amount END AS summa_plus,
       CASE WHEN o.mark = -1 THEN o.amount END AS summa_minus,
       s.id AS ID_USLUGI
FROM account_op o
JOIN service s ON s.id = o.service_id
WHERE o.client_id = :P_ID_CLIENT AND o.who = :P_WHO
  AND o.date_of BETWEEN :P_DATE_OF_START AND :P_DATE_OF_END
  AND (o.is_correction = 0 OR :P_WITH_CORR = 1)
ORDER BY o.date_of, o.id;

-- Payment documents: the refills of the client's base-currency account within the period, one row
-- per refill with its day. A bank refill (pay_kind 1) gives sumprice_first when its reason is in
-- the list under the key TEMPORARY_TABLES_PACK.c$_acc_cng_rsn_first holds, a cash refill
-- (pay_kind 2) sumprice_second when its reason is in the list of c$_acc_cng_rsn_second; an empty
-- list takes every reason. Refills of neither kind are not listed.
--@routine BALANCEPACK.PAY_SHEET FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in integer
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@column sumprice_first float
--@column sumprice_second float
--@column pay_desc string 255
--@column date_of datetime
--@cursor
WITH k AS (
    SELECT (SELECT coalesce((SELECT s.value FROM ora_session_var s
                             WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'c$_acc_cng_rsn_first'),
                            (SELECT v.value FROM ora_pkg_var v
                             WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_acc_cng_rsn_first'))) AS t1,
           (SELECT coalesce((SELECT s.value FROM ora_session_var s
                             WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'c$_acc_cng_rsn_second'),
                            (SELECT v.value FROM ora_pkg_var v
                             WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_acc_cng_rsn_second'))) AS t2
), bank AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.t1
), cash AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.t2
), pays AS (
    SELECT o.id, o.date_of, o.sumprice, o.comment_text, r.description,
           o.pay_kind = 1 AND (NOT EXISTS (SELECT 1 FROM bank) OR o.reason_id IN (SELECT id FROM bank)) AS is_bank,
           o.pay_kind = 2 AND (NOT EXISTS (SELECT 1 FROM cash) OR o.reason_id IN (SELECT id FROM cash)) AS is_cash
    FROM account_op o
    LEFT JOIN account_change_reason r ON r.id_reason = o.reason_id
    WHERE o.client_id = :PID_CLIENT AND o.who = :PWHO AND o.service_id = 1 AND o.mark = 1
      AND o.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
)
SELECT CASE WHEN is_bank THEN sumprice END AS sumprice_first,
       CASE WHEN is_cash THEN sumprice END AS sumprice_second,
       coalesce(description, '') || coalesce(': ' || comment_text, '') AS pay_desc,
       strftime('%Y-%m-%d 00:00:00.000', date_of) AS date_of
FROM pays
WHERE is_bank OR is_cash
ORDER BY date_of, id;

-- Remainders of the client's accounts in services other than the base currency: the amount on the
-- account at the period's start (NULL without an earlier operation), the amount written on within
-- the period (NULL without a refill) and the amount sold on the client's cards within the period
-- (NULL without a transaction), by service.
--@routine BALANCEPACK.GET_NO_REALIZE_ACCOUNT_REST PROCEDURE
--@param P_CLIENT_ID in float
--@param P_WHO in integer
--@param P_BEGIN_DATE in datetime
--@param P_END_DATE in datetime
--@param P_RESULT_SET out cursor
--@column service_id float
--@column service_unit string 10
--@column service_name string 40
--@column amount_on_begin float
--@column amount_written_on float
--@column amount_selling float
--@cursor
SELECT a.service_id AS service_id, s.measurement AS service_unit, s.name AS service_name,
       (SELECT round(sum(o.mark * o.amount), 2) FROM account_op o
        WHERE o.client_id = a.client_id AND o.who = a.who AND o.service_id = a.service_id
          AND o.date_of < :P_BEGIN_DATE) AS amount_on_begin,
       (SELECT round(sum(o.amount), 2) FROM account_op o
        WHERE o.client_id = a.client_id AND o.who = a.who AND o.service_id = a.service_id AND o.mark = 1
          AND o.date_of BETWEEN :P_BEGIN_DATE AND :P_END_DATE) AS amount_written_on,
       (SELECT round(sum(t.amount), 2) FROM trn t JOIN operation_type ot ON ot.id = t.id_operation
        WHERE t.client_id = a.client_id AND t.who = a.who AND t.service_id = a.service_id AND ot.mark = -1
          AND t.dateof BETWEEN :P_BEGIN_DATE AND :P_END_DATE) AS amount_selling
FROM account a
JOIN service s ON s.id = a.service_id
WHERE a.client_id = :P_CLIENT_ID AND a.who = :P_WHO AND a.service_id <> 1
ORDER BY a.service_id;

-- Deferred operations on the client's cards within the period (the operation's date, else its
-- creation): TypeOI 0 for replenishments (operations 50 to 52), 1 for write-offs (60 to 62).
-- P_TYPE_OI 0 or 1 keeps that kind, 2 both. By kind, service, date.
--@routine BALANCEPACK.GET_CLIENT_OI FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_TYPE_OI in float
--@column SERVICE_ID integer
--@column SERVICE_NAME string 255
--@column DATE_OF datetime
--@column CARD_NUMBER string 100
--@column AMOUNT float
--@column OPERATION_ID integer
--@column OPERATION_NAME string 255
--@column TypeOI integer
--@cursor
SELECT * FROM (
    SELECT p.service_id AS SERVICE_ID, s.name AS SERVICE_NAME, coalesce(p.operation_date, p.create_time) AS DATE_OF,
           c.gr_nomer AS CARD_NUMBER, abs(p.service_count) AS AMOUNT, p.operation_id AS OPERATION_ID,
           ot.name AS OPERATION_NAME, CASE WHEN p.operation_id >= 60 THEN 1 ELSE 0 END AS TypeOI, p.id AS k
    FROM postponed_op p
    JOIN card c ON c.id = p.card_id
    JOIN service s ON s.id = p.service_id
    JOIN operation_type ot ON ot.id = p.operation_id
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
      AND coalesce(p.operation_date, p.create_time) BETWEEN :PDATEOFSTART AND :PDATEOFEND)
WHERE :P_TYPE_OI = 2 OR TypeOI = :P_TYPE_OI
ORDER BY TypeOI, SERVICE_ID, DATE_OF, k;

-- Purse balances of the client's cards at the period's start and end and the amount served
-- within the period (service less returns at the point, as the card expense report counts it),
-- one row per purse; the holder as of the period's end (NULL without one). A rouble purse moves
-- by the transactions' sums after discount, any other purse by their quantities. Balances are
-- worked back from the purse's balance of today through the signed transactions.
--@routine BALANCEPACK.GET_CARD_IN_OUT_BALANCE PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param DATASET out cursor
--@column CARD_NUMBER string 20
--@column CARD_OWNER string 40
--@column SERVICE_ID integer
--@column SERVICE_NAME string 40
--@column IN_BALANCE float
--@column OUT_BALANCE float
--@column SERVED_C float
--@cursor
WITH mv AS (
    SELECT t.card_id, t.currency_id, t.scheme_id, t.dateof, t.id_operation,
           ot.mark * CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END AS val
    FROM trn t JOIN operation_type ot ON ot.id = t.id_operation
)
SELECT c.gr_nomer AS CARD_NUMBER,
       (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id AND h.date_from <= :PDATEOFEND
        ORDER BY h.date_from DESC LIMIT 1) AS CARD_OWNER,
       p.currency_id AS SERVICE_ID, s.name AS SERVICE_NAME,
       round(p.balance - coalesce((SELECT sum(mv.val) FROM mv
                                   WHERE mv.card_id = c.id AND mv.currency_id = p.currency_id AND mv.scheme_id = p.scheme_id
                                     AND mv.dateof >= :PDATEOFSTART), 0), 2) AS IN_BALANCE,
       round(p.balance - coalesce((SELECT sum(mv.val) FROM mv
                                   WHERE mv.card_id = c.id AND mv.currency_id = p.currency_id AND mv.scheme_id = p.scheme_id
                                     AND mv.dateof > :PDATEOFEND), 0), 2) AS OUT_BALANCE,
       round(coalesce((SELECT -sum(mv.val) FROM mv
                       WHERE mv.card_id = c.id AND mv.currency_id = p.currency_id AND mv.scheme_id = p.scheme_id
                         AND mv.id_operation IN (11, 12, 24, 25)
                         AND mv.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0), 2) AS SERVED_C
FROM card c
JOIN purse p ON p.card_id = c.id
JOIN service s ON s.id = p.currency_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
  AND c.date_issued <= :PDATEOFEND
ORDER BY c.gr_nomer, p.purse_no, p.currency_id;
