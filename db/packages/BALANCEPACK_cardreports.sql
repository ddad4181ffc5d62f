-- BALANCEPACK: card counts by card format, cards not served since a date, and the state of client
-- accounts with their cards and limit thresholds.
--
-- A client's cards are the cards it owns (owner_kind 2 for a firm, PWHO 1; 3 for a private
-- person, PWHO 0). Card formats: fuel cards ('Топливная') are TKO, smart cards ('Смарт-карта')
-- TKD. A card is in the stop list in the states 2 (on the black list), 3 (lost), 5 (blocked) and
-- 7 (its firm on the black list).

-- The client's cards held within the period (issued by its end and not returned before its
-- start) by format: TKO and TKD outside the stop list, TKOBL and TKDBL in it, TKO_WORK and
-- TKD_WORK in work (state 1). One row for every client, also when every count is 0.
--@routine BALANCEPACK.GET_COUNT_CARD PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_DATASET out cursor
--@column TKO integer
--@column TKOBL integer
--@column TKD integer
--@column TKDBL integer
--@column TKO_WORK integer
--@column TKD_WORK integer
--@cursor
WITH held AS (
    SELECT c.cardtype = 'Топливная' AS tko, c.cardtype = 'Смарт-карта' AS tkd,
           c.state_id IN (2, 3, 5, 7) AS bl, c.state_id = 1 AS work
    FROM card c
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
      AND c.date_issued <= :PDATEOFEND
      AND (c.date_withdrawn IS NULL OR c.date_withdrawn >= :PDATEOFSTART)
)
SELECT coalesce(sum(tko AND NOT bl), 0) AS TKO, coalesce(sum(tko AND bl), 0) AS TKOBL,
       coalesce(sum(tkd AND NOT bl), 0) AS TKD, coalesce(sum(tkd AND bl), 0) AS TKDBL,
       coalesce(sum(tko AND work), 0) AS TKO_WORK, coalesce(sum(tkd AND work), 0) AS TKD_WORK
FROM held;

-- The client's cards issued before P_DISTRIBUTE_DATE without any transaction from PDATEOF on:
-- card number, current state, holder, and the names of the client's groups (joined by ", " in
-- name order; NULL for a client of no group). By state, then card number.
--@routine BALANCEPACK.GET_CARD_WITHOUT_TRN PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOF in datetime
--@param P_DISTRIBUTE_DATE in datetime
--@param DATASET out cursor
--@column grafnum string 20
--@column state string 4000
--@column name_GROUP string 4000
--@column owner string 40
--@cursor
SELECT c.gr_nomer AS grafnum, st.name AS state,
       (SELECT group_concat(name, ', ') FROM (
            SELECT g.name FROM client_group_member m JOIN client_group g ON g.id = m.id_group
            WHERE m.client_id = :PID_CLIENT AND m.who = :PWHO ORDER BY g.name)) AS name_GROUP,
       (SELECT nullif(trim(h.holder), '') FROM card_holder_hist h
        WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1) AS owner
FROM card c
JOIN card_state st ON st.id = c.state_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
  AND c.date_issued < :P_DISTRIBUTE_DATE
  AND NOT EXISTS (SELECT 1 FROM trn t WHERE t.card_id = c.id AND t.dateof >= :PDATEOF)
ORDER BY st.id, c.gr_nomer;

-- The client's accounts by service with the account balance, the cards in work (state 1) and
-- not in work that have a purse of the account's service, and the alarm and information
-- thresholds of the daily (LS), weekly (WL) and monthly (ML) limits. CLIENT_ACTIVE is the
-- client's in-work flag (1 or 0) on its first account and -1 on the others.
--@routine BALANCEPACK.GET_CLIENT_CARD_ACCOUNT_STATUS FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@column SERVICE_ID integer
--@column SERVICE_NAME string 30
--@column ACCOUNT_BALANCE float
--@column CLIENT_ACTIVE integer
--@column WORK_CARD_COUNT integer
--@column NOTWORK_CARD_COUNT integer
--@column LS_ALARM_BARRIER float
--@column LS_INFORM_BARRIER float
--@column WL_ALARM_BARRIER float
--@column WL_INFORM_BARRIER float
--@column ML_ALARM_BARRIER float
--@column ML_INFORM_BARRIER float
--@cursor
WITH acc AS (
    SELECT a.*, row_number() OVER (ORDER BY a.service_id) AS k
    FROM account a
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO
), crd AS (
    SELECT DISTINCT c.id, c.state_id, p.currency_id
    FROM card c JOIN purse p ON p.card_id = c.id
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
)
SELECT acc.service_id AS SERVICE_ID, s.name AS SERVICE_NAME, acc.balance AS ACCOUNT_BALANCE,
       CASE WHEN acc.k = 1 THEN cl.in_work ELSE -1 END AS CLIENT_ACTIVE,
       (SELECT count(*) FROM crd WHERE crd.currency_id = acc.service_id AND crd.state_id = 1) AS WORK_CARD_COUNT,
       (SELECT count(*) FROM crd WHERE crd.currency_id = acc.service_id AND crd.state_id <> 1) AS NOTWORK_CARD_COUNT,
       acc.dl_alarm_barrier AS LS_ALARM_BARRIER, acc.dl_inform_barrier AS LS_INFORM_BARRIER,
       acc.wl_alarm_barrier AS WL_ALARM_BARRIER, acc.wl_inform_barrier AS WL_INFORM_BARRIER,
       acc.ml_alarm_barrier AS ML_ALARM_BARRIER, acc.ml_inform_barrier AS ML_INFORM_BARRIER
FROM acc
JOIN service s ON s.id = acc.service_id
JOIN client cl ON cl.id = acc.client_id AND cl.who = acc.who
ORDER BY acc.service_id;
