-- BALANCEPACK: the online parameters of a client's account and cards, the card parameters with
-- their limit lines, and the fixed-price batches of a client on a date.
--
-- A client's cards are the cards it owns (owner_kind 2 for a firm, P_WHO 1; 3 for a private
-- person, P_WHO 0); online cards have an online card type. 1 January 1900 stands for "no date".

-- The online account of a client: the balance of service 1 (the account's balance, as the
-- account reports show it), the overdraft of service 1, the last online transaction, the date the
-- client went online (its registration), whether the balance (account with overdraft) and the
-- limits (client in any block) are checked; the cursor gives one row per account service with
-- the service's client limit: balance, fixed-price remainder (in the service's unit: bought at
-- fixed prices and not yet realised, served or moved into another batch), overdraft, temporary
-- credit and the day, week and month values. Services out of work only with P_SHOW_INACTIVE_SRV 1.
--@routine BALANCEPACK.GET_ONLINE_CLN_PARAM PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_SHOW_INACTIVE_SRV in float default=1
--@param P_BALANCE out float
--@param P_LAST_TRN out datetime
--@param P_OVERDRAFT out float
--@param P_DATE_ONLINE out datetime
--@param P_CHECK_BALANCE out string 1
--@param P_CHECK_LIMIT out string 1
--@param P_DATASET out cursor
--@column ACTIVE string 100
--@column LIMIT_NAME string 255
--@column BALANCE float
--@column BALANCE_FP float
--@column OVERDRAFT float
--@column TIME_CREDIT_BALANCE float
--@column DAILY_CURRENT float
--@column WEEKLY_CURRENT float
--@column MONTHLY_CURRENT float
--@column DAILY_LIMIT float
--@column WEEKLY_LIMIT float
--@column MONTHLY_LIMIT float
--@out
SELECT coalesce((SELECT a.balance FROM account a
                 WHERE a.client_id = :P_ID_CLIENT AND a.who = :P_WHO AND a.service_id = 1), 0) AS P_BALANCE,
       coalesce((SELECT max(t.dateof) FROM trn t
                 WHERE t.client_id = :P_ID_CLIENT AND t.who = :P_WHO AND t.online_state > 0),
                '1900-01-01 00:00:00.000') AS P_LAST_TRN,
       coalesce((SELECT a.size_overdraft FROM account a
                 WHERE a.client_id = :P_ID_CLIENT AND a.who = :P_WHO AND a.service_id = 1 AND a.overdraft = 1), 0) AS P_OVERDRAFT,
       coalesce((SELECT c.date_register FROM client c WHERE c.id = :P_ID_CLIENT AND c.who = :P_WHO),
                '1900-01-01 00:00:00.000') AS P_DATE_ONLINE,
       CASE WHEN EXISTS (SELECT 1 FROM account a WHERE a.client_id = :P_ID_CLIENT AND a.who = :P_WHO
                         AND a.service_id = 1 AND a.overdraft = 1) THEN '+' ELSE '-' END AS P_CHECK_BALANCE,
       CASE WHEN EXISTS (SELECT 1 FROM client c WHERE c.id = :P_ID_CLIENT AND c.who = :P_WHO
                         AND c.block_day + c.block_week + c.block_month > 0) THEN '+' ELSE '-' END AS P_CHECK_LIMIT;
--@cursor P_DATASET
SELECT CASE WHEN s.ractive = 1 AND coalesce(l.active, 1) = 1 THEN 'Активна' ELSE 'Неактивна' END AS ACTIVE,
       coalesce(l.name, s.name) AS LIMIT_NAME,
       a.balance AS BALANCE,
       round(coalesce((SELECT sum(b.amount
                                  - coalesce((SELECT sum(m.realiz) FROM fp_move m WHERE m.link_guid = b.link_guid), 0)
                                  - coalesce((SELECT -sum(o.mark * t.amount) FROM trn t
                                              JOIN operation_type o ON o.id = t.id_operation
                                              WHERE t.fp_batch_guid = b.link_guid AND t.client_id = b.client_id
                                                AND t.who = b.who AND t.id_operation IN (12, 25)), 0)
                                  + coalesce((SELECT sum(m.amount) FROM fp_move m
                                              WHERE m.link_guid = b.link_guid AND m.type_record = 2
                                                AND EXISTS (SELECT 1 FROM fp_batch n
                                                            WHERE n.client_id = b.client_id AND n.who = b.who
                                                              AND n.link_guid <> b.link_guid AND n.type_record = 1
                                                              AND abs(n.summa) = abs(m.summa)
                                                              AND n.date_record >= m.date_trn
                                                              AND n.date_record < datetime(m.date_trn, '+1 day'))), 0))
                       FROM fp_batch b
                       WHERE b.client_id = a.client_id AND b.who = a.who AND b.service_id = a.service_id
                         AND b.type_record = 1), 0), 3) AS BALANCE_FP,
       coalesce(a.size_overdraft, 0) AS OVERDRAFT,
       coalesce(a.temp_credit, 0) AS TIME_CREDIT_BALANCE,
       CASE l.type_limit WHEN 1 THEN coalesce(l.current_value, 0) ELSE 0 END AS DAILY_CURRENT,
       CASE l.type_limit WHEN 2 THEN coalesce(l.current_value, 0) ELSE 0 END AS WEEKLY_CURRENT,
       CASE l.type_limit WHEN 3 THEN coalesce(l.current_value, 0) ELSE 0 END AS MONTHLY_CURRENT,
       CASE l.type_limit WHEN 1 THEN coalesce(l.limit_value, l.limit_sum, 0) ELSE 0 END AS DAILY_LIMIT,
       CASE l.type_limit WHEN 2 THEN coalesce(l.limit_value, l.limit_sum, 0) ELSE 0 END AS WEEKLY_LIMIT,
       CASE l.type_limit WHEN 3 THEN coalesce(l.limit_value, l.limit_sum, 0) ELSE 0 END AS MONTHLY_LIMIT
FROM account a
JOIN service s ON s.id = a.service_id
LEFT JOIN client_limit l ON l.client_id = a.client_id AND l.who = a.who AND l.service_id = a.service_id
WHERE a.client_id = :P_ID_CLIENT AND a.who = :P_WHO AND (s.ractive = 1 OR :P_SHOW_INACTIVE_SRV = 1)
ORDER BY a.service_id, l.type_limit;

-- The online cards of a client: one row per card limit (with P_SHOW_LIMIT 1; limits out of work
-- only with P_SHOW_INACTIVE_SRV 1), one row for a card without a limit shown. Card type A to F,
-- the limit's state (the card's state without a limit), the questions asked at the point ('+'
-- or '-'), the weekdays (one character per day, Monday first) and hours of service, the limit's
-- values, whether air (kerosene) is limited, the first purse and the last online transaction.
--@routine BALANCEPACK.GET_ONLINE_CARD_PARAM PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_SHOW_LIMIT in float default=1
--@param P_SHOW_INACTIVE_SRV in float default=1
--@param P_DATASET out cursor
--@column ONLINE_CARDTYPE string 1
--@column ACTIVE string 100
--@column LIMIT_NAME string 255
--@column LIMIT_TYPE string 20
--@column ASK_PIN string 1
--@column ASK_PLATENUM string 1
--@column ASK_ODOMETER string 1
--@column LIMIT_AIR string 10
--@column PURSE_SCHEM_NAME string 10
--@column DAILY_CURRENT float
--@column WEEKLY_CURRENT float
--@column MONTHLY_CURRENT float
--@column DAILY_LIMIT float
--@column WEEKLY_LIMIT float
--@column MONTHLY_LIMIT float
--@column PURSE_OVERDRAFT float
--@column PURSE_BALANCE float
--@column SERVICES_ID float
--@column LAST_TRANSACTION datetime
--@cursor
SELECT c.gr_nomer AS GR_NOMER, substr('ABCD-F', c.online_cardtype, 1) AS ONLINE_CARDTYPE,
       CASE WHEN l.card_id IS NULL THEN st.name WHEN l.active = 1 THEN 'Активен' ELSE 'Неактивен' END AS ACTIVE,
       l.name AS LIMIT_NAME,
       CASE l.type_limit WHEN 1 THEN 'Суточный' WHEN 2 THEN 'Недельный' WHEN 3 THEN 'Месячный' END AS LIMIT_TYPE,
       CASE c.ask_pin WHEN 1 THEN '+' ELSE '-' END AS ASK_PIN,
       CASE c.ask_platenum WHEN 1 THEN '+' ELSE '-' END AS ASK_PLATENUM,
       CASE c.ask_odometer WHEN 1 THEN '+' ELSE '-' END AS ASK_ODOMETER,
       c.days AS DAYS, c.time_from AS TIME_FROM, c.time_to AS TIME_TO,
       CASE c.limit_air WHEN 1 THEN 'Да' ELSE 'Нет' END AS LIMIT_AIR,
       CASE p.scheme_id WHEN 1 THEN 'Базовая' WHEN 4 THEN 'ФЦ' WHEN 7 THEN 'Остаток' END AS PURSE_SCHEM_NAME,
       CASE l.type_limit WHEN 1 THEN coalesce(l.current_value, 0) ELSE 0 END AS DAILY_CURRENT,
       CASE l.type_limit WHEN 2 THEN coalesce(l.current_value, 0) ELSE 0 END AS WEEKLY_CURRENT,
       CASE l.type_limit WHEN 3 THEN coalesce(l.current_value, 0) ELSE 0 END AS MONTHLY_CURRENT,
       CASE l.type_limit WHEN 1 THEN coalesce(l.limit_value, l.limit_sum, 0) ELSE 0 END AS DAILY_LIMIT,
       CASE l.type_limit WHEN 2 THEN coalesce(l.limit_value, l.limit_sum, 0) ELSE 0 END AS WEEKLY_LIMIT,
       CASE l.type_limit WHEN 3 THEN coalesce(l.limit_value, l.limit_sum, 0) ELSE 0 END AS MONTHLY_LIMIT,
       coalesce(p.overdraft, 0) AS PURSE_OVERDRAFT, coalesce(p.balance, 0) AS PURSE_BALANCE,
       l.service_id AS SERVICES_ID,
       coalesce((SELECT max(t.dateof) FROM trn t WHERE t.card_id = c.id AND t.online_state > 0),
                '1900-01-01 00:00:00.000') AS LAST_TRANSACTION
FROM card c
JOIN card_state st ON st.id = c.state_id
LEFT JOIN purse p ON p.card_id = c.id AND p.purse_no = 1
LEFT JOIN card_limit l ON l.card_id = c.id AND :P_SHOW_LIMIT = 1 AND (l.active = 1 OR :P_SHOW_INACTIVE_SRV = 1)
WHERE c.owner_id = :P_ID_CLIENT AND c.owner_kind = CASE WHEN :P_WHO = 1 THEN 2 ELSE 3 END
  AND c.online_cardtype IS NOT NULL
ORDER BY c.gr_nomer, l.service_id, l.type_limit;

-- The cards of a client with their parameters, card by card (by number): first the card's own
-- row (Q_KIND 2, no limit name), then one row per card limit, amount limits (Q_KIND 0, the
-- service's short name as LIMIT_TYPE) before debit-count limits (Q_KIND 1). Online cards have
-- CARD_ONLINE 1. The first purse gives the online purse values, the second the offline balance;
-- the holder is the card's latest.
--@routine BALANCEPACK.GET_CARD_PARAM PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_DATASET out cursor
--@column ID_KARTY integer
--@column Q_KIND integer
--@column CARD_ONLINE integer
--@column ONLINE_CARDTYPE string 1
--@column ACTIVE string 100
--@column LIMIT_NAME string 255
--@column LIMIT_TYPE string 20
--@column ASK_PIN string 1
--@column ASK_PLATENUM string 1
--@column ASK_ODOMETER string 1
--@column LIMIT_AIR string 10
--@column PURSE_SCHEM_NAME string 10
--@column LIMIT_AIR_OFF string 20
--@column DERJATEL string 40
--@column DAILY_CURRENT float
--@column WEEKLY_CURRENT float
--@column MONTHLY_CURRENT float
--@column DAILY_LIMIT float
--@column WEEKLY_LIMIT float
--@column MONTHLY_LIMIT float
--@column PURSE_OVERDRAFT float
--@column PURSE_BALANCE float
--@column PURSE_BALANCE_OFF float
--@column LIMIT_OFF float
--@column LAST_TRANSACTION datetime
--@cursor
WITH lines AS (
    SELECT id AS card_id, 2 AS q, 0 AS k, NULL AS name, NULL AS ltype, NULL AS active, NULL AS type_limit,
           NULL AS cur, NULL AS lim
    FROM card
    UNION ALL
    SELECT l.card_id, CASE l.kind_limit WHEN 0 THEN 0 ELSE 1 END, 1 + 100 * l.kind_limit + 10 * l.service_id + l.type_limit,
           l.name, s.sname, l.active, l.type_limit, coalesce(l.current_value, 0), coalesce(l.limit_value, l.limit_sum, 0)
    FROM card_limit l JOIN service s ON s.id = l.service_id
)
SELECT c.id AS ID_KARTY, r.q AS Q_KIND, CASE WHEN c.online_cardtype IS NULL THEN 0 ELSE 1 END AS CARD_ONLINE,
       c.gr_nomer AS GR_NOMER, substr('ABCD-F', c.online_cardtype, 1) AS ONLINE_CARDTYPE,
       CASE WHEN r.q = 2 THEN st.name WHEN r.active = 1 THEN 'Активен' ELSE 'Неактивен' END AS ACTIVE,
       r.name AS LIMIT_NAME, r.ltype AS LIMIT_TYPE,
       CASE c.ask_pin WHEN 1 THEN '+' ELSE '-' END AS ASK_PIN,
       CASE c.ask_platenum WHEN 1 THEN '+' ELSE '-' END AS ASK_PLATENUM,
       CASE c.ask_odometer WHEN 1 THEN '+' ELSE '-' END AS ASK_ODOMETER,
       c.days AS DAYS, c.time_from AS TIME_FROM, c.time_to AS TIME_TO,
       CASE c.limit_air WHEN 1 THEN 'Да' ELSE 'Нет' END AS LIMIT_AIR,
       CASE p.scheme_id WHEN 1 THEN 'Базовая' WHEN 4 THEN 'ФЦ' WHEN 7 THEN 'Остаток' END AS PURSE_SCHEM_NAME,
       p.type_limit AS LIMIT_AIR_OFF,
       (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1) AS DERJATEL,
       CASE r.type_limit WHEN 1 THEN r.cur ELSE 0 END AS DAILY_CURRENT,
       CASE r.type_limit WHEN 2 THEN r.cur ELSE 0 END AS WEEKLY_CURRENT,
       CASE r.type_limit WHEN 3 THEN r.cur ELSE 0 END AS MONTHLY_CURRENT,
       CASE r.type_limit WHEN 1 THEN r.lim ELSE 0 END AS DAILY_LIMIT,
       CASE r.type_limit WHEN 2 THEN r.lim ELSE 0 END AS WEEKLY_LIMIT,
       CASE r.type_limit WHEN 3 THEN r.lim ELSE 0 END AS MONTHLY_LIMIT,
       coalesce(p.overdraft, 0) AS PURSE_OVERDRAFT, coalesce(p.balance, 0) AS PURSE_BALANCE,
       coalesce(p2.balance, 0) AS PURSE_BALANCE_OFF, coalesce(p.day_limit, 0) AS LIMIT_OFF,
       coalesce((SELECT max(t.dateof) FROM trn t WHERE t.card_id = c.id),
                '1900-01-01 00:00:00.000') AS LAST_TRANSACTION
FROM card c
JOIN card_state st ON st.id = c.state_id
JOIN lines r ON r.card_id = c.id
LEFT JOIN purse p ON p.card_id = c.id AND p.purse_no = 1
LEFT JOIN purse p2 ON p2.card_id = c.id AND p2.purse_no = 2
WHERE c.owner_id = :P_ID_CLIENT AND c.owner_kind = CASE WHEN :P_WHO = 1 THEN 2 ELSE 3 END
ORDER BY c.gr_nomer, r.k;

-- The fixed-price batches of a client on a date, in date order: per batch its own row (the batch
-- as formed, with what was realised of it up to the date: the realisations recorded on the batch
-- and the fixed-price transactions served from it less their returns), then the moves of its
-- remainder into a new batch up to the date (type 2, followed by the new batch of the same sum
-- within a day), each with its date as DATE_TRN. Litres moved onto the client's cards stay in
-- the batch until they are served, so those moves are no rows; realisations are none either.
--@routine BALANCEPACK.GET_BALANCE_FP PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_DATE_OF in datetime
--@param P_DATASET out cursor
--@column LINK_GUID string 32
--@column SERVICE_ID float
--@column SERVICE_NAME string 40
--@column DATE_RECORD datetime
--@column PRICE float
--@column AMOUNT float
--@column SUMMA float
--@column REALIZ float
--@column REALIZ_SUMM float
--@column DATE_TRN datetime
--@column TYPE_RECORD float
--@cursor
SELECT r.link_guid AS LINK_GUID, b.service_id AS SERVICE_ID, s.name AS SERVICE_NAME, b.date_record AS DATE_RECORD,
       b.price AS PRICE, r.amount AS AMOUNT, r.summa AS SUMMA, r.realiz AS REALIZ, r.realiz_summ AS REALIZ_SUMM,
       r.date_trn AS DATE_TRN, r.type_record AS TYPE_RECORD
FROM (
    SELECT b.link_guid, 0 AS k, b.amount, b.summa,
           coalesce((SELECT sum(m.realiz) FROM fp_move m WHERE m.link_guid = b.link_guid AND m.date_trn <= :P_DATE_OF), 0)
           + coalesce((SELECT -sum(o.mark * t.amount) FROM trn t JOIN operation_type o ON o.id = t.id_operation
                       WHERE t.fp_batch_guid = b.link_guid AND t.client_id = b.client_id AND t.who = b.who
                         AND t.id_operation IN (12, 25) AND t.dateof <= :P_DATE_OF), 0) AS realiz,
           round(coalesce((SELECT sum(m.realiz_summ) FROM fp_move m WHERE m.link_guid = b.link_guid AND m.date_trn <= :P_DATE_OF), 0)
                 + coalesce((SELECT -sum(o.mark * t.amount) FROM trn t JOIN operation_type o ON o.id = t.id_operation
                             WHERE t.fp_batch_guid = b.link_guid AND t.client_id = b.client_id AND t.who = b.who
                               AND t.id_operation IN (12, 25) AND t.dateof <= :P_DATE_OF), 0) * b.price, 2) AS realiz_summ,
           b.date_record AS date_trn, b.type_record
    FROM fp_batch b
    WHERE b.date_record <= :P_DATE_OF
    UNION ALL
    SELECT m.link_guid, 1, m.amount, m.summa, 0, 0, m.date_trn, m.type_record
    FROM fp_move m
    JOIN fp_batch f ON f.link_guid = m.link_guid
    WHERE m.date_trn <= :P_DATE_OF AND m.type_record = 2 AND (m.amount <> 0 OR m.summa <> 0)
      AND EXISTS (SELECT 1 FROM fp_batch n
                  WHERE n.client_id = f.client_id AND n.who = f.who AND n.link_guid <> f.link_guid
                    AND n.type_record = 1 AND abs(n.summa) = abs(m.summa)
                    AND n.date_record >= m.date_trn AND n.date_record < datetime(m.date_trn, '+1 day'))
) r
JOIN fp_batch b ON b.link_guid = r.link_guid
JOIN service s ON s.id = b.service_id
WHERE b.client_id = :PID_CLIENT AND b.who = :PWHO
ORDER BY r.date_trn, r.k;
