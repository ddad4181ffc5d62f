-- BALANCEPACK: account operations of a client restricted to account-change reasons.

-- The client's account operations within the period in date order, every kind of operation:
-- the mark (1 refill, -1 write-off), the service, the amount and the comment. POPERATIONS is a
-- comma list of reason IDs; the empty text takes every operation, with or without a reason.
--@routine BALANCEPACK.get_acc_cln_blns PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param POPERATIONS in string 4000 check=regex:([0-9]+(,[0-9]+)*)?
--@param RESULT out cursor
--@column MARK integer
--@column ID_SERVICE integer
--@column AMOUNT float
--@column DATE_OF datetime
--@column kommentaryi string 255
--@cursor
SELECT o.mark AS MARK, o.service_id AS ID_SERVICE, o.amount AS AMOUNT, o.date_of AS DATE_OF,
       o.comment_text AS kommentaryi
FROM account_op o
WHERE o.client_id = :PID_CLIENT AND o.who = :PWHO
  AND o.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND (coalesce(:POPERATIONS, '') = ''
       OR instr(',' || :POPERATIONS || ',', ',' || o.reason_id || ',') > 0)
ORDER BY o.date_of, o.id;
