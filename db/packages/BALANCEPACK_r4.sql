-- BALANCEPACK: turnover by issuer and service point, account statement.

-- A client's card transactions in the period by issuer and service point, one row per
-- transaction; P_NEED_EMIT = 1 keeps the issuers of the temporary list "REP_CL_EMIT_POS_BLC";
-- P_TOTALS_ONLY = 1 gives one row per issuer, point, service and operation (no date or price).
--@routine BALANCEPACK.GET_CLIENT_EMITENT_POS_BALANCE PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_NEED_EMIT in float default=0
--@param P_TOTALS_ONLY in float default=0
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param DATASET out cursor
--@column EMITENT_NUM integer
--@column EMITENT_NAME string 84
--@column POS_NAME string 100
--@column DATEOF datetime
--@column SERVICE_NAME string 40
--@column OPERATION_NAME string 60
--@column AMOUNT float
--@column PRICE float
--@column SUMPRICE float
--@cursor DATASET
WITH t AS (
    SELECT e.id AS EMITENT_NUM, e.firm_name AS EMITENT_NAME, p.full_name AS POS_NAME, x.dateof AS DATEOF,
           s.name AS SERVICE_NAME, o.name AS OPERATION_NAME, x.amount AS AMOUNT, x.price AS PRICE,
           x.after_sumprice AS SUMPRICE, x.id AS trn_id
    FROM trn x
    JOIN pos p ON p.id = x.pos_id
    JOIN emitent e ON e.id = p.id_emitent
    JOIN service s ON s.id = x.service_id
    JOIN operation_type o ON o.id = x.id_operation
    WHERE x.client_id = :P_ID_CLIENT AND x.who = :P_WHO AND x.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
      AND (:P_NEED_EMIT <> 1 OR e.id IN (SELECT id FROM x$temp_id WHERE p_type = 'REP_CL_EMIT_POS_BLC'))
)
SELECT EMITENT_NUM, EMITENT_NAME, POS_NAME, DATEOF, SERVICE_NAME, OPERATION_NAME, AMOUNT, PRICE, SUMPRICE
FROM (
    SELECT t.*, 0 AS k FROM t WHERE :P_TOTALS_ONLY <> 1
    UNION ALL
    SELECT EMITENT_NUM, EMITENT_NAME, POS_NAME, NULL, SERVICE_NAME, OPERATION_NAME, round(sum(AMOUNT), 2), NULL,
           round(sum(SUMPRICE), 2), min(trn_id), 1
    FROM t WHERE :P_TOTALS_ONLY = 1
    GROUP BY EMITENT_NUM, EMITENT_NAME, POS_NAME, SERVICE_NAME, OPERATION_NAME
)
ORDER BY EMITENT_NUM, POS_NAME, DATEOF, trn_id;

-- A client's account operations in the period, in date order, one row per operation: the
-- currency (service), the reason of the change as the operation text and the signed amount.
--@routine BALANCEPACK.AMOUNT_CLIENT_BALANCE_3 FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@column ID_CURRENCY integer
--@column DATEOF datetime
--@column CURRENCY string 40
--@column OPERATION string 40
--@column SUMPRICE float
--@cursor
SELECT a.service_id AS ID_CURRENCY, a.date_of AS DATEOF, s.name AS CURRENCY, r.description AS OPERATION,
       a.mark * a.amount AS SUMPRICE
FROM account_op a
JOIN service s ON s.id = a.service_id
LEFT JOIN account_change_reason r ON r.id_reason = a.reason_id
WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
ORDER BY a.date_of, a.id;
