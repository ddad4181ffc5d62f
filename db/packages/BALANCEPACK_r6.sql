-- BALANCEPACK: the clients themselves: active clients, notices, groups, balances with the last
-- notice.

-- Whether a client was active within the period: 1 when it has a card transaction there, else 0;
-- NULL for a client that does not exist. With P_NEED_TRN_TYPE = 1 only the transaction types
-- (operation IDs) of the temporary ID list under the key that TEMPORARY_TABLES_PACK.
-- c$_REP_AMOUNT_TRN_TYPE holds count; with 0 every type counts.
--@routine BALANCEPACK.CHECK_CLIENT_ACTIVE FUNCTION
--@param RESULT result float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_NEED_TRN_TYPE in float
--@out
WITH k AS (
    SELECT coalesce((SELECT s.value FROM ora_session_var s
                     WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'c$_REP_AMOUNT_TRN_TYPE'),
                    (SELECT v.value FROM ora_pkg_var v
                     WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_REP_AMOUNT_TRN_TYPE')) AS p_type
), types AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.p_type
)
SELECT CASE WHEN EXISTS (SELECT 1 FROM trn t
                         WHERE t.client_id = c.id AND t.who = c.who
                           AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
                           AND (coalesce(:P_NEED_TRN_TYPE, 0) <> 1 OR t.id_operation IN (SELECT id FROM types)))
            THEN 1 ELSE 0 END AS RESULT
FROM client c
WHERE c.id = :PID_CLIENT AND c.who = :PWHO;

-- The notices of a client planned within the period, by planned date: P_STATE 0 those not yet
-- made, 1 those made, 2 all. Only the notice types, creators and noticers of the temporary ID
-- lists under the keys that TEMPORARY_TABLES_PACK.c$_REP_AMOUNT_NOTICE_TYPE, _CREATOR and
-- _NOTICER hold are given (an empty list does not restrict; a notice not made yet has no noticer
-- to check). NOTICE_DESCRIPTION is the notice type's name, NOTICE_DESC the notice's own text,
-- NOTICE_DATA_CLOSE the moment it was made as text. P_MANAGER_NAME: the client's manager, NULL
-- when it has none.
--@routine BALANCEPACK.GET_CLIENT_NOTICES PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_STATE in float
--@param P_MANAGER_NAME out string 100
--@param P_DATASET out cursor
--@column PHONE_NUM string 40
--@column NOTICE_DATA_PLANE datetime
--@column CREATOR_NAME string 60
--@column NOTICE_DATA_CLOSE string 100
--@column NOTICER_NAME string 60
--@column NOTICE_DESCRIPTION string 60
--@column NOTICE_COMMENT string 255
--@column NOTICE_DESC string 255
--@column NOTICE_CONTACT_FACE string 40
--@column notice_type integer
--@cursor P_DATASET
WITH var AS (
    SELECT v.name,
           coalesce((SELECT s.value FROM ora_session_var s WHERE s.package = v.package AND s.name = v.name),
                    v.value) AS p_type
    FROM ora_pkg_var v
    WHERE v.package = 'TEMPORARY_TABLES_PACK'
      AND v.name IN ('c$_REP_AMOUNT_NOTICE_TYPE', 'c$_REP_AMOUNT_NOTICE_CREATOR', 'c$_REP_AMOUNT_NOTICE_NOTICER')
), lst AS (
    SELECT var.name, x.id FROM x$temp_id x JOIN var ON x.p_type = var.p_type
)
SELECT n.phone_num AS PHONE_NUM, n.date_plane AS NOTICE_DATA_PLANE,
       ec.last_name || coalesce(' ' || ec.initials, '') AS CREATOR_NAME,
       strftime('%d.%m.%Y %H:%M', n.date_close) AS NOTICE_DATA_CLOSE,
       en.last_name || coalesce(' ' || en.initials, '') AS NOTICER_NAME,
       t.name AS NOTICE_DESCRIPTION, n.comment_text AS NOTICE_COMMENT, n.description AS NOTICE_DESC,
       n.contact_face AS NOTICE_CONTACT_FACE, n.notice_type AS notice_type
FROM notice n
JOIN notice_type t ON t.id = n.notice_type
LEFT JOIN employee ec ON ec.id = n.creator_id
LEFT JOIN employee en ON en.id = n.noticer_id
WHERE n.client_id = :PID_CLIENT AND n.who = :PWHO
  AND n.date_plane BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND (:P_STATE = 2 OR n.state = :P_STATE)
  AND (NOT EXISTS (SELECT 1 FROM lst WHERE name = 'c$_REP_AMOUNT_NOTICE_TYPE')
       OR n.notice_type IN (SELECT id FROM lst WHERE name = 'c$_REP_AMOUNT_NOTICE_TYPE'))
  AND (NOT EXISTS (SELECT 1 FROM lst WHERE name = 'c$_REP_AMOUNT_NOTICE_CREATOR')
       OR n.creator_id IN (SELECT id FROM lst WHERE name = 'c$_REP_AMOUNT_NOTICE_CREATOR'))
  AND (n.state = 0 OR n.noticer_id IS NULL
       OR NOT EXISTS (SELECT 1 FROM lst WHERE name = 'c$_REP_AMOUNT_NOTICE_NOTICER')
       OR n.noticer_id IN (SELECT id FROM lst WHERE name = 'c$_REP_AMOUNT_NOTICE_NOTICER'))
ORDER BY n.date_plane, n.id;
--@out
SELECT e.last_name || coalesce(' ' || e.initials, '') AS P_MANAGER_NAME
FROM client c JOIN employee e ON e.id = c.manager_id
WHERE c.id = :PID_CLIENT AND c.who = :PWHO;

-- The client groups that a client belongs to, by group name (none for a client of no group).
--@routine BALANCEPACK.GET_CLN_GROUP PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_DATASET out cursor
--@column CROUP_ID float
--@column CROUP_NAME string 40
--@cursor
SELECT g.id AS CROUP_ID, substr(g.name, 1, 40) AS CROUP_NAME
FROM client_group_member m
JOIN client_group g ON g.id = m.id_group
WHERE m.client_id = :PID_CLIENT AND m.who = :PWHO
ORDER BY g.name, g.id;

-- A client's balances of the base currency (service 1) at the moment P_DATE_OF and the last
-- notice created by then: ACC_BLN the account (the sum of its operations up to the moment, as the
-- arrears are counted: an operation dated later is in no balance before its date), CRD_BLN the
-- base-currency purses of its cards, SUM_BLN both; DATE_CREATE, SOSTOYANIE (the state as text), ADDRESSAT, COMMENTARY, PRIMECHANIE (the notice's text) and REASON (its
-- type) of the notice, NULL without one. No row for a client with neither an account nor a
-- notice.
--@routine BALANCEPACK.GET_BALANCE_LAST_NOTICE_MOMENT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_DATE_OF in datetime
--@param P_DATASET out cursor
--@column ACC_BLN float
--@column CRD_BLN float
--@column SUM_BLN float
--@column DATE_CREATE datetime
--@column SOSTOYANIE string 20
--@column ADDRESSAT string 40
--@column COMMENTARY string 255
--@column PRIMECHANIE string 255
--@column REASON string 60
--@cursor
WITH acc AS (
    SELECT round(coalesce((SELECT sum(o.mark * o.amount) FROM account_op o
                           WHERE o.client_id = a.client_id AND o.who = a.who AND o.service_id = 1
                             AND o.date_of <= :P_DATE_OF), 0), 2) AS bln
    FROM account a
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.service_id = 1
), crd AS (
    SELECT coalesce(sum(p.balance), 0) AS bln
    FROM card c JOIN purse p ON p.card_id = c.id AND p.currency_id = 1
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
), last AS (
    SELECT n.date_create, n.state, n.contact_face, n.comment_text, n.description, t.name AS type_name
    FROM notice n JOIN notice_type t ON t.id = n.notice_type
    WHERE n.client_id = :PID_CLIENT AND n.who = :PWHO AND n.date_create <= :P_DATE_OF
    ORDER BY n.date_create DESC, n.id DESC
    LIMIT 1
)
SELECT coalesce(acc.bln, 0) AS ACC_BLN, crd.bln AS CRD_BLN, coalesce(acc.bln, 0) + crd.bln AS SUM_BLN,
       last.date_create AS DATE_CREATE,
       CASE last.state WHEN 1 THEN 'Оповещен' WHEN 0 THEN 'Не оповещен' END AS SOSTOYANIE,
       last.contact_face AS ADDRESSAT, last.comment_text AS COMMENTARY, last.description AS PRIMECHANIE,
       last.type_name AS REASON
FROM crd
LEFT JOIN acc ON 1 = 1
LEFT JOIN last ON 1 = 1
WHERE EXISTS (SELECT 1 FROM acc) OR EXISTS (SELECT 1 FROM last);
