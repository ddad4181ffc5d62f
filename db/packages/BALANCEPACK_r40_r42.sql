-- BALANCEPACK: the warning letters to clients: remainders under their thresholds and single
-- fillings over a quantity.

-- The client's accounts whose remainder at the end of the period (account operations up to
-- PDATEOFEND) lies under the threshold of the notice type: 0 the information threshold
-- (dl_inform_barrier), 1 the signal threshold (dl_alarm_barrier); accounts without that threshold
-- are not warned about. The client's manager (last name and initials), telephone and fax go out.
--@routine BALANCEPACK.GET_CLIENT_WARNING PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_NOTICE_TYPE in float
--@param P_MANAGER_NAME out string 255
--@param P_PHONE out string 100
--@param P_FAX out string 40
--@param P_DATASET out cursor
--@column service_remains float
--@column service_threshold float
--@column service_id float
--@column service_name string 40
--@out
SELECT (SELECT e.last_name || coalesce(' ' || e.initials, '') FROM employee e WHERE e.id = c.manager_id)
           AS P_MANAGER_NAME,
       c.phone AS P_PHONE, c.fax AS P_FAX
FROM client c
WHERE c.id = :PID_CLIENT AND c.who = :PWHO;
--@cursor P_DATASET
WITH acc AS (
    SELECT a.service_id,
           round(coalesce((SELECT sum(o.mark * o.amount) FROM account_op o
                           WHERE o.client_id = a.client_id AND o.who = a.who AND o.service_id = a.service_id
                             AND o.date_of <= :PDATEOFEND), 0), 2) AS remains,
           CASE WHEN :P_NOTICE_TYPE = 1 THEN a.dl_alarm_barrier ELSE a.dl_inform_barrier END AS threshold
    FROM account a
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO
)
SELECT acc.remains AS service_remains, acc.threshold AS service_threshold,
       CAST(acc.service_id AS REAL) AS service_id, s.name AS service_name
FROM acc
JOIN service s ON s.id = acc.service_id
WHERE acc.threshold IS NOT NULL AND acc.remains < acc.threshold
ORDER BY acc.service_id;

-- The client's single fillings in the period (service operations 11, 24 and 25) of at least
-- P_AMOUNT, by time: the services of the temporary ID list "REP_AMOUNT_SRV_LIST", or every fuel
-- when the list is empty. P_PHONE is the telephone of the contact person (an employee; -1 none).
--@routine BALANCEPACK.GET_BIG_TRN_CLN PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_AMOUNT in float
--@param P_CONTACT_FACE in float
--@param P_PHONE out string 40
--@param P_DATASET out cursor
--@column DATE_OF datetime
--@column CARD_NUM string 20
--@column SERVICE_ID float
--@column SERVICE_NAME string 40
--@column AMOUNT float
--@out
SELECT (SELECT e.phone FROM employee e WHERE e.id = :P_CONTACT_FACE) AS P_PHONE;
--@cursor P_DATASET
WITH srv AS (
    SELECT x.id FROM x$temp_id x WHERE x.p_type = 'REP_AMOUNT_SRV_LIST'
)
SELECT t.dateof AS DATE_OF, c.gr_nomer AS CARD_NUM, CAST(t.service_id AS REAL) AS SERVICE_ID,
       s.name AS SERVICE_NAME, t.amount AS AMOUNT
FROM trn t
JOIN card c ON c.id = t.card_id
JOIN service s ON s.id = t.service_id
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO
  AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND t.id_operation IN (11, 24, 25)
  AND t.amount >= :P_AMOUNT
  AND ((NOT EXISTS (SELECT 1 FROM srv) AND s.is_fuel = 1) OR t.service_id IN (SELECT id FROM srv))
ORDER BY t.dateof, t.id;
