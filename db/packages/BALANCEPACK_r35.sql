-- BALANCEPACK: the reconciliation act of a client's account in the base currency (service 1).

-- IN_SALDO is the balance before the period, NULL when the client has no operation before it;
-- SALDO the balance at the end of the period; the cursor one line per operation of the period
-- (refills as credit, write-offs as debit) with its month as SORT_PERIOD (YYYYMM). A positive
-- balance is a credit balance. Both balances count the same operations as the lines, so the
-- opening balance plus the lines gives the closing one: PUSE_CORR 0 leaves corrections out,
-- P_USE_BUZZ_OP 1 takes postponed operations in, P_NOT_ADVPAY_INV 1 leaves advance invoices out.
-- PSERVICE_DETAIL adds the service to the line text, PDOCUM names the document. PONLYACCOUNT,
-- P_USE_FC_REST and P_SHOW_CREDIT are accepted as the callers pass them and do not change the
-- figures (card purses are not part of the account).
--@routine BALANCEPACK.GET_CLIENT_ACT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PONLYACCOUNT in float default=1
--@param PSERVICE_DETAIL in float default=0
--@param PDOCUM in float default=0
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_USE_BUZZ_OP in float default=0
--@param P_USE_FC_REST in float default=0
--@param IN_SALDO out float
--@param SALDO out float
--@param DATASET out cursor
--@param PUSE_CORR in float default=1
--@param P_SHOW_CREDIT in float default=0
--@param P_NOT_ADVPAY_INV in float default=0
--@column INFO string 255
--@column DEBET float
--@column CREDIT float
--@column SORT_PERIOD string 255
--@out
WITH op AS (
    SELECT a.* FROM account_op a
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.service_id = 1
      AND (coalesce(:PUSE_CORR, 1) = 1 OR a.is_correction = 0)
      AND (coalesce(:P_USE_BUZZ_OP, 0) = 1 OR a.is_postponed = 0)
      AND (coalesce(:P_NOT_ADVPAY_INV, 0) = 0 OR a.is_adv_invoice = 0)
)
SELECT CASE WHEN EXISTS (SELECT 1 FROM op WHERE date_of < :PDATEOFSTART)
            THEN round((SELECT sum(mark * amount) FROM op WHERE date_of < :PDATEOFSTART), 2) END AS IN_SALDO,
       round(coalesce((SELECT sum(mark * amount) FROM op WHERE date_of <= :PDATEOFEND), 0), 2) AS SALDO;
--@cursor DATASET
SELECT CASE WHEN coalesce(:PDOCUM, 0) = 1 THEN coalesce(a.comment_text, r.description) ELSE r.description END
       || ' от ' || strftime('%d.%m.%Y', a.date_of)
       || CASE WHEN coalesce(:PSERVICE_DETAIL, 0) = 1 THEN ', ' || s.name ELSE '' END AS INFO,
       CASE WHEN a.mark = -1 THEN a.amount ELSE 0.0 END AS DEBET,
       CASE WHEN a.mark = 1 THEN a.amount ELSE 0.0 END AS CREDIT,
       strftime('%Y%m', a.date_of) AS SORT_PERIOD
FROM account_op a
JOIN service s ON s.id = a.service_id
LEFT JOIN account_change_reason r ON r.id_reason = a.reason_id
WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.service_id = 1
  AND a.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND (coalesce(:PUSE_CORR, 1) = 1 OR a.is_correction = 0)
  AND (coalesce(:P_USE_BUZZ_OP, 0) = 1 OR a.is_postponed = 0)
  AND (coalesce(:P_NOT_ADVPAY_INV, 0) = 0 OR a.is_adv_invoice = 0)
ORDER BY a.date_of, a.id;
