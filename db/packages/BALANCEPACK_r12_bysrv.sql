-- BALANCEPACK: account operations of a client by service, one row per operation.
--
-- Which operations count: ordinary refills and write-offs always; postponed operations
-- (is_postponed) when P_POSTPONED is 1, and only the postponed refills when it is -1; corrections
-- (is_correction) when P_CORRECT is 1; transfers between the account and card purses (is_purse)
-- when P_PURSE is 1; returns to the account (is_return) when P_RETURNACC is 1.

-- The client's account operations within the period in date order: the mark (1 refill, -1
-- write-off), the service of the account, the amount and price, the operator and the operation's
-- text (the reason, else the comment).
--@routine BALANCEPACK.GET_ACC_CLN_BLNS_2 PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_POSTPONED in integer
--@param P_CORRECT in integer
--@param P_PURSE in integer
--@param P_RETURNACC in integer
--@param RESULT out cursor
--@column MARK integer
--@column ID_SERVICE integer
--@column AMOUNT float
--@column PRICE float
--@column DATE_OF datetime
--@column Employe string 150
--@column Operation string 100
--@cursor
SELECT o.mark AS MARK, o.service_id AS ID_SERVICE, o.amount AS AMOUNT, o.price AS PRICE, o.date_of AS DATE_OF,
       e.last_name || coalesce(' ' || e.initials, '') AS Employe,
       coalesce(r.description, o.comment_text) AS Operation
FROM account_op o
LEFT JOIN employee e ON e.id = o.employee_id
LEFT JOIN account_change_reason r ON r.id_reason = o.reason_id
WHERE o.client_id = :PID_CLIENT AND o.who = :PWHO
  AND o.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND CASE WHEN :P_POSTPONED = -1 THEN o.is_postponed = 1 AND o.mark = 1
           ELSE o.is_postponed = 0 OR :P_POSTPONED = 1 END
  AND (o.is_correction = 0 OR :P_CORRECT = 1)
  AND (o.is_purse = 0 OR :P_PURSE = 1)
  AND (o.is_return = 0 OR :P_RETURNACC = 1)
ORDER BY o.date_of, o.id;
