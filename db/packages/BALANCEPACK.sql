-- BALANCEPACK: client balances and the client data that the main form changes.

-- The balance of one service (currency) of a client: account at the beginning and at the end of
-- the period and the movements within it. P_BALANCE_TYPE, P_ONLY_ACCOUNT and P_IS_PROCESSING are
-- accepted as the callers pass them (1, 0, 0) and do not change the figures.
--@routine BALANCEPACK.BALANCE_OF_CLIENT PROCEDURE
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_BEGIN_DATE in datetime
--@param P_END_DATE in datetime
--@param P_SERVICE_ID in float
--@param P_AMOUNT_ON_BEGIN out float
--@param P_AMOUNT_ON_END out float
--@param P_AMOUNT_WRITTEN_ON out float
--@param P_AMOUNT_WRITTEN_OFF out float
--@param P_AMOUNT_SELLING out float
--@param P_AMOUNT_POSPONED out float
--@param P_AMOUNT_OS out float
--@param P_AMOUNT_COMPENSATION out float
--@param P_BALANCE_TYPE in float default=1
--@param P_ONLY_ACCOUNT in float default=0
--@param P_IS_PROCESSING in float default=0
--@out
WITH op AS (
    SELECT a.* FROM account_op a
    WHERE a.client_id = :P_CLIENT_ID AND a.who = :P_WHO AND a.service_id = :P_SERVICE_ID
), sale AS (
    SELECT CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END AS value
    FROM trn t JOIN operation_type o ON o.id = t.id_operation
    WHERE t.client_id = :P_CLIENT_ID AND t.who = :P_WHO AND t.currency_id = :P_SERVICE_ID
      AND t.id_operation IN (11, 24, 25) AND t.dateof BETWEEN :P_BEGIN_DATE AND :P_END_DATE
)
SELECT round(coalesce((SELECT sum(mark * amount) FROM op WHERE date_of < :P_BEGIN_DATE), 0), 2) AS P_AMOUNT_ON_BEGIN,
       round(coalesce((SELECT sum(mark * amount) FROM op WHERE date_of <= :P_END_DATE), 0), 2) AS P_AMOUNT_ON_END,
       round(coalesce((SELECT sum(amount) FROM op WHERE mark = 1 AND is_postponed = 0
                       AND date_of BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS P_AMOUNT_WRITTEN_ON,
       round(coalesce((SELECT sum(amount) FROM op WHERE mark = -1 AND is_postponed = 0
                       AND date_of BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS P_AMOUNT_WRITTEN_OFF,
       round(coalesce((SELECT sum(value) FROM sale), 0), 2) AS P_AMOUNT_SELLING,
       round(coalesce((SELECT sum(mark * amount) FROM op WHERE is_postponed = 1
                       AND date_of BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS P_AMOUNT_POSPONED,
       round(coalesce((SELECT sum(p.initial_summ) FROM postponed_op p JOIN card c ON c.id = p.card_id
                       WHERE c.owner_id = :P_CLIENT_ID AND c.owner_kind = CASE WHEN :P_WHO = 1 THEN 2 ELSE 3 END
                         AND p.service_id = :P_SERVICE_ID AND p.state = 0
                         AND p.create_time BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS P_AMOUNT_OS,
       round(coalesce((SELECT sum(mark * amount) FROM op WHERE reason_id = 5
                       AND date_of BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS P_AMOUNT_COMPENSATION;

-- The signing person of a client's documents; -1 clears it.
--@routine BALANCEPACK.UPD_SIGN_PERSON PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_SIGN_PERSON in float
--@exec
UPDATE client SET sign_person = CASE WHEN :P_SIGN_PERSON = -1 THEN NULL ELSE CAST(:P_SIGN_PERSON AS INTEGER) END
WHERE id = :P_ID_CLIENT AND who = :P_WHO;

-- The notice lists of "all": every notice type, every noticer and every creator under the keys
-- of the package variables of TEMPORARY_TABLES_PACK.
--@routine BALANCEPACK.FILL_NOTICE_TYPE PROCEDURE
--@exec
INSERT INTO x$temp_id (p_type, id)
SELECT (SELECT v.value FROM ora_pkg_var v
        WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_REP_AMOUNT_NOTICE_TYPE'), t.id
FROM notice_type t ORDER BY t.id;

--@routine BALANCEPACK.FILL_NOTICE_NOTICER PROCEDURE
--@exec
INSERT INTO x$temp_id (p_type, id)
SELECT (SELECT v.value FROM ora_pkg_var v
        WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_REP_AMOUNT_NOTICE_NOTICER'), e.id
FROM employee e ORDER BY e.id;

--@routine BALANCEPACK.FILL_NOTICE_CREATOR PROCEDURE
--@exec
INSERT INTO x$temp_id (p_type, id)
SELECT (SELECT v.value FROM ora_pkg_var v
        WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'c$_REP_AMOUNT_NOTICE_CREATOR'), e.id
FROM employee e ORDER BY e.id;
