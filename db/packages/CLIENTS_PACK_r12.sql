-- CLIENTS_PACK: the arrears of a client on a date.

-- The services on which the client owes on P_DATE_OF (account balance below zero), with the
-- quantity (balance_amount) and its money value (balance_sum: the base currency as it is, any
-- other service at the prices of its operations), and the letter data: the client's manager and
-- the manager's telephone, the base contract and the client's telephone and fax. A client without
-- a debt gives no row.
--@routine CLIENTS_PACK.ARREARS_ON_ACC_DATE PROCEDURE
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_DATE_OF in datetime
--@param P_MANAGER_NAME out string 60
--@param P_MANAGER_PHONE out string 40
--@param P_CONTRACT_NUM out string 70
--@param P_CONTRACT_DATE out string 10
--@param P_PHONE out string 100
--@param P_FAX out string 40
--@param P_DATASET out cursor
--@column balance_amount float
--@column balance_sum float
--@column service_id integer
--@column service_name string 40
--@out
SELECT (SELECT trim(e.last_name || ' ' || coalesce(e.initials, '')) FROM employee e WHERE e.id = cl.manager_id)
           AS P_MANAGER_NAME,
       (SELECT e.phone FROM employee e WHERE e.id = cl.manager_id) AS P_MANAGER_PHONE,
       (SELECT k.num FROM contract k WHERE k.client_id = cl.id AND k.who = cl.who AND k.kind = 0
        ORDER BY k.date_begin DESC LIMIT 1) AS P_CONTRACT_NUM,
       (SELECT TO_CHAR(k.date_begin, 'DD.MM.YYYY') FROM contract k
        WHERE k.client_id = cl.id AND k.who = cl.who AND k.kind = 0
        ORDER BY k.date_begin DESC LIMIT 1) AS P_CONTRACT_DATE,
       nullif(cl.phone, '') AS P_PHONE, nullif(cl.fax, '') AS P_FAX
FROM client cl
WHERE cl.id = :P_CLIENT_ID AND cl.who = :P_WHO;
--@cursor P_DATASET
SELECT b.balance_amount, b.balance_sum, b.service_id, s.name AS service_name
FROM (
    SELECT a.service_id,
           round(sum(a.mark * a.amount), 2) AS balance_amount,
           round(sum(a.mark * CASE WHEN a.service_id = 1 THEN a.amount
                                   ELSE coalesce(a.sumprice, a.amount * a.price, 0) END), 2) AS balance_sum
    FROM account_op a
    WHERE a.client_id = :P_CLIENT_ID AND a.who = :P_WHO AND a.date_of <= :P_DATE_OF
    GROUP BY a.service_id
) b JOIN service s ON s.id = b.service_id
WHERE b.balance_amount < 0
ORDER BY b.service_id;
