-- BALANCEPACK: the full balance of one currency of a client for the turnover by client report.

-- P1 the account at the end of the period, P2 at its beginning, P3 what the service lines of the
-- period took in the currency (services less returns, as TRANSACTION_OF_SERVICE signs them) for
-- the online type asked, P4 written on and P5 written off the account within the period, P6 the
-- postponed operations of the period, P7 the discounts of the period's lines and P8 what was
-- returned at points of service. P1, P2, P4, P5 and P6 agree with BALANCE_OF_CLIENT.
-- PONLYACCOUNT is accepted as the callers pass it and does not change the figures.
--@routine BALANCEPACK.GET_CLIENTBALANCE_FULL PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param PSERVICE in float
--@param P1 out float
--@param P2 out float
--@param P3 out float
--@param P4 out float
--@param P5 out float
--@param P6 out float
--@param P7 out float
--@param P8 out float
--@param PONLYACCOUNT in float default=0
--@param P_ONLINE_TRN_TYPE in float default=0
--@out
WITH op AS (
    SELECT a.* FROM account_op a
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.service_id = :PSERVICE
), line AS (
    SELECT -o.mark AS mark, t.id_operation,
           CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END AS size, t.discont
    FROM trn t JOIN operation_type o ON o.id = t.id_operation
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.currency_id = :PSERVICE
      AND t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
      AND (coalesce(:P_ONLINE_TRN_TYPE, 0) IN (-1, 0)
           OR (:P_ONLINE_TRN_TYPE = 1 AND t.online_state IN (0, 1))
           OR (:P_ONLINE_TRN_TYPE = 2 AND t.online_state = 2))
)
SELECT round(coalesce((SELECT sum(mark * amount) FROM op WHERE date_of <= :PDATEOFEND), 0), 2) AS P1,
       round(coalesce((SELECT sum(mark * amount) FROM op WHERE date_of < :PDATEOFSTART), 0), 2) AS P2,
       round(coalesce((SELECT sum(mark * size) FROM line), 0), 2) AS P3,
       round(coalesce((SELECT sum(amount) FROM op WHERE mark = 1 AND is_postponed = 0
                       AND date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0), 2) AS P4,
       round(coalesce((SELECT sum(amount) FROM op WHERE mark = -1 AND is_postponed = 0
                       AND date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0), 2) AS P5,
       round(coalesce((SELECT sum(mark * amount) FROM op WHERE is_postponed = 1
                       AND date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0), 2) AS P6,
       round(coalesce((SELECT sum(mark * discont) FROM line), 0), 2) AS P7,
       round(coalesce((SELECT sum(size) FROM line WHERE id_operation = 12), 0), 2) AS P8;
