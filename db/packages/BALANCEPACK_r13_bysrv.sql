-- BALANCEPACK: account sums of a client by service.
--
-- The operations counted are those of BALANCEPACK.GET_ACC_CLN_BLNS_2 under the same switches,
-- refills when P_REFILL is 1 and write-offs when P_DISCRD is 1.

-- One row per service of the client's counted operations within the period, in service order:
-- the signed quantity (refills less write-offs) and the signed money.
--@routine BALANCEPACK.GET_ACC_CLN_SUM_BLNS_2 PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_REFILL in integer
--@param P_DISCRD in integer
--@param P_POSTPONED in integer
--@param P_CORRECT in integer
--@param P_PURSE in integer
--@param P_RETURNACC in integer
--@param RESULT out cursor
--@column ID_SERVICE integer
--@column AMOUNT float
--@column SUMPRICE float
--@cursor
SELECT o.service_id AS ID_SERVICE, round(sum(o.mark * o.amount), 2) AS AMOUNT,
       round(sum(o.mark * coalesce(o.sumprice, o.amount * coalesce(o.price, 1))), 2) AS SUMPRICE
FROM account_op o
WHERE o.client_id = :PID_CLIENT AND o.who = :PWHO
  AND o.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND ((o.mark = 1 AND :P_REFILL = 1) OR (o.mark = -1 AND :P_DISCRD = 1))
  AND CASE WHEN :P_POSTPONED = -1 THEN o.is_postponed = 1 AND o.mark = 1
           ELSE o.is_postponed = 0 OR :P_POSTPONED = 1 END
  AND (o.is_correction = 0 OR :P_CORRECT = 1)
  AND (o.is_purse = 0 OR :P_PURSE = 1)
  AND (o.is_return = 0 OR :P_RETURNACC = 1)
GROUP BY o.service_id
ORDER BY o.service_id;
