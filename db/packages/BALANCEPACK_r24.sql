-- BALANCEPACK: indicators of the fixed-price rests.

-- The fixed-price rests (batches) of a client with their movement within the period, by service
-- name and batch date. A batch's rest at a moment is its amount (once formed) with its moves (type
-- 1 into it, positive; type 2 written off it, negative) less its use: what was served on it at
-- points of service and what was realised of it. Per row: PRICE, DATEOF (formed), AMOUNT (the
-- amount less every write-off up to today), CURRENT_REST (the rest today) and CURRENT_BALANCE (its
-- cost), REST_STATE ("Использован" when nothing rests today, "Возвращен" when something was moved
-- back into it, else "Сформирован"), CREDITING_ON_POS (whether a card of the client has a purse of
-- the service on the fixed-price scheme), IN_REST (rest at the period's start), ACCOUNT_IN (formed
-- or moved in within the period), ACCOUNT_OUT (written off within the period, negative),
-- SERVICING (used within the period), OUT_REST (rest at the period's end) and ACCOUNT_OUT_SYSDATE
-- (written off after the period, up to today, negative). A batch shows when it had a rest at the
-- start or moved within the period. P_ACTIVITIES_SHOW: three "0"/"1", a "1" leaves out the rests
-- without replenishment, without write-off, without use within the period; P_REMAINDER: three
-- "0"/"1" taking the formed, used and returned rests. P_NEED_SRV_LIST = 1 keeps the services of
-- the temporary ID list "REP_FP_ACTIVITIES".
--@routine BALANCEPACK.GET_FP_ACTIVITIES FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_NEED_SRV_LIST in float
--@param P_ACTIVITIES_SHOW in string 3 check=regex:[01]{3}
--@param P_REMAINDER in string 3 check=regex:[01]{3}
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@column ID_SERVICE float
--@column SERVICE_NAME string 40
--@column SERVICE_MEASUREMENT string 10
--@column PRICE float
--@column AMOUNT float
--@column DATEOF datetime
--@column CURRENT_BALANCE float
--@column REST_STATE string 32
--@column CREDITING_ON_POS string 32
--@column CURRENT_REST float
--@column IN_REST float
--@column ACCOUNT_IN float
--@column ACCOUNT_OUT float
--@column SERVICING float
--@column OUT_REST float
--@column ACCOUNT_OUT_SYSDATE float
--@cursor
WITH now_ AS (SELECT SYSDATE() AS t),
ev AS (
    -- every change of a batch's rest: its forming, its moves, its realisations and its use at points of service
    SELECT b.link_guid, b.date_record AS d, b.amount AS q, 1 AS kind FROM fp_batch b
    WHERE b.client_id = :PID_CLIENT AND b.who = :PWHO
    UNION ALL
    SELECT m.link_guid, m.date_trn, m.amount, CASE WHEN m.amount < 0 THEN 2 ELSE 1 END FROM fp_move m
    JOIN fp_batch b ON b.link_guid = m.link_guid
    WHERE b.client_id = :PID_CLIENT AND b.who = :PWHO AND m.amount <> 0
    UNION ALL
    SELECT m.link_guid, m.date_trn, -m.realiz, 3 FROM fp_move m
    JOIN fp_batch b ON b.link_guid = m.link_guid
    WHERE b.client_id = :PID_CLIENT AND b.who = :PWHO AND coalesce(m.realiz, 0) <> 0
    UNION ALL
    SELECT t.fp_batch_guid, t.dateof, o.mark * t.amount, 3 FROM trn t
    JOIN operation_type o ON o.id = t.id_operation
    JOIN fp_batch b ON b.link_guid = t.fp_batch_guid AND b.client_id = t.client_id AND b.who = t.who
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO
),
r AS (
    SELECT b.link_guid, b.service_id, b.price, b.date_record, b.amount,
           coalesce(sum(CASE WHEN ev.d < :PDATEOFSTART THEN ev.q END), 0) AS in_rest,
           coalesce(sum(CASE WHEN ev.d BETWEEN :PDATEOFSTART AND :PDATEOFEND AND ev.kind = 1 THEN ev.q END), 0) AS acc_in,
           coalesce(sum(CASE WHEN ev.d BETWEEN :PDATEOFSTART AND :PDATEOFEND AND ev.kind = 2 THEN ev.q END), 0) AS acc_out,
           coalesce(-sum(CASE WHEN ev.d BETWEEN :PDATEOFSTART AND :PDATEOFEND AND ev.kind = 3 THEN ev.q END), 0) AS servicing,
           coalesce(sum(CASE WHEN ev.d <= :PDATEOFEND THEN ev.q END), 0) AS out_rest,
           coalesce(sum(CASE WHEN ev.d > :PDATEOFEND AND ev.d <= now_.t AND ev.kind = 2 THEN ev.q END), 0) AS out_sysdate,
           coalesce(sum(CASE WHEN ev.d <= now_.t THEN ev.q END), 0) AS current_rest,
           coalesce(sum(CASE WHEN ev.d <= now_.t AND ev.kind = 2 THEN ev.q END), 0) AS written_off,
           max(CASE WHEN ev.kind = 1 AND ev.d > b.date_record AND ev.d <= now_.t THEN 1 ELSE 0 END) AS returned
    FROM fp_batch b
    JOIN ev ON ev.link_guid = b.link_guid
    CROSS JOIN now_
    WHERE b.client_id = :PID_CLIENT AND b.who = :PWHO AND b.date_record <= :PDATEOFEND
      AND (coalesce(:P_NEED_SRV_LIST, 0) <> 1
           OR b.service_id IN (SELECT x.id FROM x$temp_id x WHERE x.p_type = 'REP_FP_ACTIVITIES'))
    GROUP BY b.link_guid, b.service_id, b.price, b.date_record, b.amount
),
s AS (
    SELECT r.*, CASE WHEN round(r.current_rest, 2) <= 0 THEN 2 WHEN r.returned = 1 THEN 3 ELSE 1 END AS state
    FROM r
)
SELECT s.service_id AS ID_SERVICE, v.name AS SERVICE_NAME, v.measurement AS SERVICE_MEASUREMENT, s.price AS PRICE,
       round(s.amount + s.written_off, 2) AS AMOUNT, s.date_record AS DATEOF,
       round(s.current_rest * s.price, 2) AS CURRENT_BALANCE,
       CASE s.state WHEN 2 THEN 'Использован' WHEN 3 THEN 'Возвращен' ELSE 'Сформирован' END AS REST_STATE,
       CASE WHEN EXISTS (SELECT 1 FROM card c JOIN purse p ON p.card_id = c.id
                         WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE WHEN :PWHO = 1 THEN 2 ELSE 3 END
                           AND p.currency_id = s.service_id AND p.scheme_id = 4)
            THEN 'Разрешено' ELSE 'Не разрешено' END AS CREDITING_ON_POS,
       round(s.current_rest, 2) AS CURRENT_REST, round(s.in_rest, 2) AS IN_REST, round(s.acc_in, 2) AS ACCOUNT_IN,
       round(s.acc_out, 2) AS ACCOUNT_OUT, round(s.servicing, 2) AS SERVICING, round(s.out_rest, 2) AS OUT_REST,
       round(s.out_sysdate, 2) AS ACCOUNT_OUT_SYSDATE
FROM s
JOIN service v ON v.id = s.service_id
WHERE (round(s.in_rest, 2) <> 0 OR s.acc_in <> 0 OR s.acc_out <> 0 OR s.servicing <> 0)
  AND (substr(:P_ACTIVITIES_SHOW, 1, 1) <> '1' OR s.acc_in <> 0)
  AND (substr(:P_ACTIVITIES_SHOW, 2, 1) <> '1' OR s.acc_out <> 0)
  AND (substr(:P_ACTIVITIES_SHOW, 3, 1) <> '1' OR s.servicing <> 0)
  AND substr(:P_REMAINDER, s.state, 1) = '1'
ORDER BY v.name, s.date_record, s.link_guid;

-- The sum of the balances of the purses of one service on one scheme over the cards of an owner;
-- P_WHO is the owner's code of the processing centre (2 firm, 3 private person); 0 without purses.
--@routine BALANCEPACK.Get_SUM_REST_ON_CARDS FUNCTION
--@param RESULT result float
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_SRV_ID in float
--@param P_SCHEMA in float
--@out
SELECT round(coalesce(sum(p.balance), 0), 2) AS RESULT
FROM card c
JOIN purse p ON p.card_id = c.id
WHERE c.owner_id = :P_CLIENT_ID AND c.owner_kind = :P_WHO AND p.currency_id = :P_SRV_ID AND p.scheme_id = :P_SCHEMA;
