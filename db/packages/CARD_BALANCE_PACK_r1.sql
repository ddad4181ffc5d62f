-- CARD_BALANCE_PACK: client accounts (operations, balances) and client master data.

-- The operations on the client's accounts within the period, by service (the account's currency)
-- and then by time. MARK: 1 refill, -1 write-off, 0 compensation (change reason 5), -2 a return to
-- the account, which the report always shows. SUMPRICE carries the sign of the operation.
-- Corrections (is_correction) come only with P_WITH_ACCOUNT_CORRECT = 1. OPERATION is the name of
-- the change reason with P_GET_PAYMENT_NAME = 1, else the kind of the operation; PL_INF is the
-- operation's comment.
--@routine CARD_BALANCE_PACK.PL_INFO FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_GET_PAYMENT_NAME in float
--@param P_WITH_ACCOUNT_CORRECT in float
--@column ID_CURRENCY integer
--@column DATEOF datetime
--@column CURRENCY string 40
--@column OPERATION string 50
--@column MARK integer
--@column SUMPRICE float
--@column PL_INF string 100
--@cursor
SELECT x.service_id AS ID_CURRENCY, x.date_of AS DATEOF, x.currency AS CURRENCY,
       CASE WHEN :P_GET_PAYMENT_NAME = 1 AND x.reason IS NOT NULL THEN x.reason
            ELSE CASE x.kind WHEN 1 THEN 'Пополнение' WHEN -1 THEN 'Списание' WHEN 0 THEN 'Компенсация'
                             ELSE 'Возврат на счет' END END AS OPERATION,
       x.kind AS MARK, x.signed_sum AS SUMPRICE, x.comment_text AS PL_INF
FROM (SELECT o.id, o.service_id, o.date_of, s.name AS currency, r.description AS reason, o.comment_text,
             CASE WHEN o.is_return = 1 THEN -2 WHEN o.reason_id = 5 THEN 0 ELSE o.mark END AS kind,
             o.mark * coalesce(o.sumprice, o.amount) AS signed_sum
      FROM account_op o
      JOIN service s ON s.id = o.service_id
      LEFT JOIN account_change_reason r ON r.id_reason = o.reason_id
      WHERE o.client_id = :PID_CLIENT AND o.who = :PWHO
        AND o.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
        AND (o.is_correction = 0 OR :P_WITH_ACCOUNT_CORRECT = 1)) x
ORDER BY x.service_id, x.date_of, x.id;

-- The client's service accounts with their overdraft, the notice barriers and the temporary
-- credit: overdraft is the overdraft in use, size_overdraft the overdraft's bound as text (NULL
-- without an overdraft). Only the services of the temporary ID list under the key that
-- TEMPORARY_TABLES_PACK.c$_blnc_acc_second holds are returned (an empty list returns all);
-- P_ISNULLREMAINS = 1 leaves out accounts whose balance is 0. signal_status compares the balance
-- with the barriers (the month's, else the week's, else the day's): 1 below the alarm barrier,
-- 2 below the inform barrier, 0 otherwise. With P_SHOW_CONTACT_INFO = 1 every row carries the
-- client's contact person, telephone and fax (NULL where the client has none); with 0 they are
-- NULL and the status is 0.
--@routine CARD_BALANCE_PACK.GET_BALANCE_OF_ACCOUNT FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_ISNULLREMAINS in float
--@param P_SHOW_CONTACT_INFO in float
--@column signal_status integer
--@column contact_fio string 40
--@column phone string 100
--@column fax string 40
--@column service_name string 40
--@column balance_account float
--@column overdraft float
--@column size_overdraft string 20
--@column dl_inform_barrier float
--@column dl_alarm_barrier float
--@column wl_inform_barrier float
--@column wl_alarm_barrier float
--@column ml_inform_barrier float
--@column ml_alarm_barrier float
--@column TEMP_CREDIT float
--@column id_service float
--@cursor
WITH k AS (
    SELECT coalesce((SELECT s.value FROM ora_session_var s
                     WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'c$_blnc_acc_second'),
                    (SELECT v.value FROM ora_pkg_var v
                     WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_blnc_acc_second')) AS p_type
), srv AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.p_type
)
SELECT CASE WHEN :P_SHOW_CONTACT_INFO <> 1 THEN 0
            WHEN a.balance < coalesce(a.ml_alarm_barrier, a.wl_alarm_barrier, a.dl_alarm_barrier) THEN 1
            WHEN a.balance < coalesce(a.ml_inform_barrier, a.wl_inform_barrier, a.dl_inform_barrier) THEN 2
            ELSE 0 END AS signal_status,
       CASE WHEN :P_SHOW_CONTACT_INFO = 1 THEN c.contact_face END AS contact_fio,
       CASE WHEN :P_SHOW_CONTACT_INFO = 1 THEN c.phone END AS phone,
       CASE WHEN :P_SHOW_CONTACT_INFO = 1 THEN c.fax END AS fax,
       s.name AS service_name, a.balance AS balance_account,
       CASE WHEN a.balance < 0 THEN -a.balance ELSE 0 END AS overdraft,
       CASE WHEN a.overdraft = 1 THEN printf('%.2f', a.size_overdraft) END AS size_overdraft,
       a.dl_inform_barrier AS dl_inform_barrier, a.dl_alarm_barrier AS dl_alarm_barrier,
       a.wl_inform_barrier AS wl_inform_barrier, a.wl_alarm_barrier AS wl_alarm_barrier,
       a.ml_inform_barrier AS ml_inform_barrier, a.ml_alarm_barrier AS ml_alarm_barrier,
       a.temp_credit AS TEMP_CREDIT, a.service_id AS id_service
FROM account a
JOIN client c ON c.id = a.client_id AND c.who = a.who
JOIN service s ON s.id = a.service_id
WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO
  AND (NOT EXISTS (SELECT 1 FROM srv) OR a.service_id IN (SELECT id FROM srv))
  AND (:P_ISNULLREMAINS <> 1 OR a.balance <> 0)
ORDER BY a.service_id;

-- The client's master data as captioned lines, one per kind of information (ID 1 to 14), in
-- the order of the kinds; kind 14 gives one line per card of the client (by card number). A value
-- the client has not got is NULL. The contract line (kind 2) is the client's current base
-- contract; with P_PRINT_CONTRACT_TYPE = 1 every contract of the client, each with its kind.
--@routine CARD_BALANCE_PACK.GET_DATA_ON_CLIENTS2 FUNCTION
--@param RESULT result cursor
--@param P_CLIENTID in integer
--@param P_WHO in integer
--@param P_PRINT_CONTRACT_TYPE in integer
--@column ID integer
--@column name_info string 60
--@column info string 255
--@cursor
WITH c AS (SELECT * FROM client WHERE id = :P_CLIENTID AND who = :P_WHO),
lines(ID, ord, name_info, info) AS (
    SELECT 1, 0, 'Название для отчета', name_for_report FROM c
    UNION ALL SELECT 2, 0, 'Договор', (SELECT d.dogovor FROM v_client_dogovor d
                                       WHERE d.client_id = c.id AND d.who = c.who)
              FROM c WHERE CAST(:P_PRINT_CONTRACT_TYPE AS INTEGER) <> 1
    UNION ALL SELECT 2, k.id, 'Договор',
                     k.num || ' от ' || strftime('%d.%m.%Y', k.date_begin)
                     || CASE k.kind WHEN 1 THEN ' (фиксированная цена)' ELSE ' (основной)' END
              FROM c JOIN contract k ON k.client_id = c.id AND k.who = c.who
              WHERE CAST(:P_PRINT_CONTRACT_TYPE AS INTEGER) = 1
    UNION ALL SELECT 3, 0, 'ИНН', inn FROM c
    UNION ALL SELECT 4, 0, 'КПП', kpp FROM c
    UNION ALL SELECT 5, 0, 'Адрес', coalesce(zip || ', ', '') || adress FROM c
    UNION ALL SELECT 6, 0, 'Телефон', phone FROM c
    UNION ALL SELECT 7, 0, 'Факс', fax FROM c
    UNION ALL SELECT 8, 0, 'e-mail', e_mail FROM c
    UNION ALL SELECT 9, 0, 'Контактное лицо', contact_face FROM c
    UNION ALL SELECT 10, 0, 'Банк', CASE WHEN bank_name IS NOT NULL THEN
                      bank_name || coalesce(', ' || desc_bank, '') || coalesce(', р/с ' || sett_acc, '')
                      || coalesce(', к/с ' || corr_acc, '') || coalesce(', БИК ' || bic, '') END FROM c
    UNION ALL SELECT 11, 0, 'Примечание', primechanie FROM c
    UNION ALL SELECT 12, 0, 'Менеджер', (SELECT e.last_name || coalesce(' ' || e.initials, '') FROM employee e
                                         WHERE e.id = c.manager_id) FROM c
    UNION ALL SELECT 13, 0, 'Фактический адрес', real_address FROM c
    UNION ALL SELECT 14, k.gr_nomer, 'Карта', k.gr_nomer FROM c
              JOIN card k ON k.owner_id = c.id AND k.owner_kind = CASE c.who WHEN 1 THEN 2 ELSE 3 END
)
SELECT ID, name_info, info FROM lines ORDER BY ID, ord;
