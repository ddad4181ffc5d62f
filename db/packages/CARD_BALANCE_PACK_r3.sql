-- CARD_BALANCE_PACK: postponed operations, OIL documents and charges to cards of a client.
--
-- A client's cards are the cards it owns (owner_kind 2 for a firm, PWHO 1; 3 for a private person,
-- PWHO 0). Postponed operation states: 0 formed, 1 sent, 2 realized, 3 returned. A postponed
-- operation or OIL document is overdue when its deadline lies before the clock and it is neither
-- realized nor returned; END_DEADLINE is then 1, otherwise 0. P_END_DEADLINE 0 returns every row,
-- 1 those not overdue, 2 the overdue ones.

-- The postponed operations on the client's cards formed in the period, filtered by state (each
-- switch 1 keeps its state), by deadline and by kind: P_SHOW_OP the refills (operations 50 to 52),
-- P_SHOW_OS the write-offs (60 to 62). By card number and formation time.
--@routine CARD_BALANCE_PACK.GET_OP_HISTORY FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_GENERATED_OP in float
--@param P_SEND_OP in float
--@param P_REALIZED_OP in float
--@param P_RETURNED_OP in float
--@param P_END_DEADLINE in float
--@param P_SHOW_OP in float
--@param P_SHOW_OS in float
--@column number_card string 20
--@column create_time datetime
--@column state_name string 40
--@column initial_summ float
--@column service_count float
--@column begin_period datetime
--@column end_period datetime
--@column end_deadline integer
--@column service_name string 40
--@column operation_date datetime
--@column id_service integer
--@cursor
WITH p AS (
    SELECT c.gr_nomer, o.*,
           CASE WHEN o.end_deadline < SYSDATE() AND o.state NOT IN (2, 3) THEN 1 ELSE 0 END AS overdue
    FROM postponed_op o JOIN card c ON c.id = o.card_id
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE CAST(:PWHO AS INTEGER) WHEN 1 THEN 2 WHEN 0 THEN 3 END
      AND o.create_time BETWEEN :PDATESTART AND :PDATEEND
)
SELECT p.gr_nomer AS number_card, p.create_time, 
       CASE p.state WHEN 0 THEN 'Сформирована' WHEN 1 THEN 'Отправлена' WHEN 2 THEN 'Реализована'
                    ELSE 'Возвращена' END AS state_name,
       p.initial_summ, p.service_count, p.begin_period, p.end_period, p.overdue AS end_deadline,
       s.name AS service_name, p.operation_date, p.service_id AS id_service
FROM p JOIN service s ON s.id = p.service_id
WHERE ((p.state = 0 AND :P_GENERATED_OP = 1) OR (p.state = 1 AND :P_SEND_OP = 1)
       OR (p.state = 2 AND :P_REALIZED_OP = 1) OR (p.state = 3 AND :P_RETURNED_OP = 1))
  AND (coalesce(:P_END_DEADLINE, 0) = 0 OR (:P_END_DEADLINE = 1 AND p.overdue = 0)
       OR (:P_END_DEADLINE = 2 AND p.overdue = 1))
  AND ((p.operation_id BETWEEN 50 AND 52 AND :P_SHOW_OP = 1) OR (p.operation_id BETWEEN 60 AND 62 AND :P_SHOW_OS = 1))
ORDER BY p.gr_nomer, p.create_time, p.id;

-- The OIL documents (fuel limit orders) on the client's cards dated in the period, filtered by
-- state (P_RETURNED keeps the deleted ones, state 3) and deadline. The card number is a number;
-- the day limit and limit type are the card's purse limit in the document's service; LIMIT_OIL is
-- the ordered limit as a text in the session's number format (empty when the document orders
-- none). By card number and date.
--@routine CARD_BALANCE_PACK.GET_CLIENT_OIL FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_GENERATED in float
--@param P_SEND in float
--@param P_REALIZED in float
--@param P_RETURNED in float
--@param P_END_DEADLINE in float
--@column GR_NOMER float
--@column OWNER string 100
--@column ID_SERVICE integer
--@column NAME_SERVICE string 40
--@column DAY_LIMIT float
--@column TYPE_LIMIT string 20
--@column DATE_OIL string 20
--@column LIMIT_OIL string 20
--@column state_name string 40
--@column begin_period string 20
--@column end_period string 20
--@column operation_date string 20
--@cursor
WITH d AS (
    SELECT c.gr_nomer, c.id AS card_id, o.*,
           CASE WHEN o.end_deadline < SYSDATE() AND o.state NOT IN (2, 3) THEN 1 ELSE 0 END AS overdue
    FROM oil_doc o JOIN card c ON c.id = o.card_id
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE CAST(:PWHO AS INTEGER) WHEN 1 THEN 2 WHEN 0 THEN 3 END
      AND o.date_oil BETWEEN :PDATEOFSTART AND :PDATEOFEND
)
SELECT CAST(d.gr_nomer AS REAL) AS GR_NOMER,
       (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = d.card_id ORDER BY h.date_from DESC LIMIT 1) AS OWNER,
       d.service_id AS ID_SERVICE, s.name AS NAME_SERVICE,
       (SELECT max(p.day_limit) FROM purse p WHERE p.card_id = d.card_id AND p.currency_id = d.service_id) AS DAY_LIMIT,
       (SELECT max(p.type_limit) FROM purse p WHERE p.card_id = d.card_id AND p.currency_id = d.service_id) AS TYPE_LIMIT,
       TO_CHAR(d.date_oil, 'DD.MM.YYYY') AS DATE_OIL,
       CASE WHEN d.limit_oil IS NULL THEN '' ELSE replace(CAST(d.limit_oil AS TEXT), '.', ',') END AS LIMIT_OIL,
       CASE d.state WHEN 0 THEN 'Сформирован' WHEN 1 THEN 'Отправлен' WHEN 2 THEN 'Реализован'
                    ELSE 'Удалён' END AS state_name,
       TO_CHAR(d.begin_period, 'DD.MM.YYYY') AS begin_period, TO_CHAR(d.end_period, 'DD.MM.YYYY') AS end_period,
       TO_CHAR(d.operation_date, 'DD.MM.YYYY HH24:MI') AS operation_date
FROM d JOIN service s ON s.id = d.service_id
WHERE ((d.state = 0 AND :P_GENERATED = 1) OR (d.state = 1 AND :P_SEND = 1)
       OR (d.state = 2 AND :P_REALIZED = 1) OR (d.state = 3 AND :P_RETURNED = 1))
  AND (coalesce(:P_END_DEADLINE, 0) = 0 OR (:P_END_DEADLINE = 1 AND d.overdue = 0)
       OR (:P_END_DEADLINE = 2 AND d.overdue = 1))
ORDER BY d.gr_nomer, d.date_oil, d.id;

-- What was charged in the period to the client's account and cards, one row per currency
-- (service) that has any account or card movement: account refills (with corrections when
-- P_CORR_ACCOUNT is 1, less write-offs when P_DISCARDING_ACCOUNT is 1), postponed refills formed
-- (less returned ones when P_RETURN_POSTPONED_ADD is 1) and realized, transfers from the account
-- to the cards (with card corrections when P_CORR_CARD is 1, less returns from the cards to the
-- account when P_DISCARDING_CARD is 1) and returns at the terminals. By currency ID.
--@routine CARD_BALANCE_PACK.CHARGE_CARDS FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_CORR_ACCOUNT in float
--@param P_DISCARDING_ACCOUNT in float
--@param P_CORR_CARD in float
--@param P_DISCARDING_CARD in float
--@param P_RETURN_POSTPONED_ADD in float
--@column ID_CURRENCY integer
--@column NAME_CURRENCY string 40
--@column INC_ACCOUNT float
--@column POSTPONED_ADD_FORM float
--@column INC_CARD_KV float
--@column POSTPONED_ADD_REAL float
--@column TERMINAL_ADD_CARD float
--@cursor
WITH acc AS (
    SELECT a.service_id AS cur,
           sum(CASE WHEN a.is_postponed = 1 OR a.is_purse = 1 OR a.is_return = 1 THEN 0
                    WHEN a.mark = 1 AND (a.is_correction = 0 OR :P_CORR_ACCOUNT = 1) THEN a.amount
                    WHEN a.mark = -1 AND a.is_correction = 0 AND :P_DISCARDING_ACCOUNT = 1 THEN -a.amount
                    WHEN a.mark = -1 AND a.is_correction = 1 AND :P_CORR_ACCOUNT = 1 THEN -a.amount
                    ELSE 0 END) AS inc_account
    FROM account_op a
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
    GROUP BY a.service_id
), pop AS (
    SELECT o.service_id AS cur,
           sum(CASE WHEN o.operation_id = 50 THEN o.initial_summ
                    WHEN o.operation_id = 51 AND :P_RETURN_POSTPONED_ADD = 1 THEN -o.initial_summ ELSE 0 END) AS add_form,
           sum(CASE WHEN o.operation_id = 52 THEN o.service_count ELSE 0 END) AS add_real
    FROM postponed_op o JOIN card c ON c.id = o.card_id
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE CAST(:PWHO AS INTEGER) WHEN 1 THEN 2 WHEN 0 THEN 3 END
      AND o.create_time BETWEEN :PDATEOFSTART AND :PDATEOFEND
    GROUP BY o.service_id
), crd AS (
    SELECT a.service_id AS cur,
           sum(CASE WHEN a.is_purse = 1 AND a.mark = -1 AND (a.is_correction = 0 OR :P_CORR_CARD = 1) THEN a.amount
                    WHEN a.is_return = 1 AND :P_DISCARDING_CARD = 1 THEN -a.amount ELSE 0 END) AS inc_card
    FROM account_op a
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
    GROUP BY a.service_id
), trm AS (
    SELECT t.currency_id AS cur, sum(CASE WHEN t.id_operation = 12 THEN t.amount ELSE 0 END) AS terminal_add
    FROM trn t
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
    GROUP BY t.currency_id
), cur AS (
    SELECT cur FROM acc UNION SELECT cur FROM pop UNION SELECT cur FROM crd UNION SELECT cur FROM trm
)
SELECT s.id AS ID_CURRENCY, s.name AS NAME_CURRENCY, round(coalesce(acc.inc_account, 0), 2) AS INC_ACCOUNT,
       round(coalesce(pop.add_form, 0), 2) AS POSTPONED_ADD_FORM, round(coalesce(crd.inc_card, 0), 2) AS INC_CARD_KV,
       round(coalesce(pop.add_real, 0), 2) AS POSTPONED_ADD_REAL,
       round(coalesce(trm.terminal_add, 0), 2) AS TERMINAL_ADD_CARD
FROM cur JOIN service s ON s.id = cur.cur
LEFT JOIN acc ON acc.cur = cur.cur LEFT JOIN pop ON pop.cur = cur.cur LEFT JOIN crd ON crd.cur = cur.cur
LEFT JOIN trm ON trm.cur = cur.cur
ORDER BY s.id;
