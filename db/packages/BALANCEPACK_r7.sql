-- BALANCEPACK: fixed-price services and client tariffs.

-- The client's transactions served at a fixed price within the period, with the fixed price
-- (its batch), the batch's date and the price and cost at the point of service. With
-- P_NEED_SRV_LIST = 1 only the services of the temporary ID list "REP_AMOUNT_FP" count.
--@routine BALANCEPACK.GET_TRANSACTION_FIX_PRICE PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_NEED_SRV_LIST in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_FP_TRN_CURSOR out cursor
--@column SERVICE_ID float
--@column SERVICE_NAME string 40
--@column SERVICE_MEASUREMENT string 10
--@column TRN_PRICE_ID string 32
--@column TRN_PRICE float
--@column FP_CREATE_DATE datetime
--@column TRN_DATE datetime
--@column OPERATION_NUM float
--@column OPERATION_NAME string 60
--@column TRN_AMOUNT float
--@column TRN_SUMM float
--@column TERMINAL_PRICE float
--@column TERMINAL_SUMPRICE float
--@cursor
SELECT s.id AS SERVICE_ID, s.name AS SERVICE_NAME, s.measurement AS SERVICE_MEASUREMENT,
       b.link_guid AS TRN_PRICE_ID, b.price AS TRN_PRICE, b.date_record AS FP_CREATE_DATE,
       t.dateof AS TRN_DATE, t.id AS OPERATION_NUM, ot.name AS OPERATION_NAME,
       -ot.mark * t.amount AS TRN_AMOUNT, round(-ot.mark * t.amount * b.price, 2) AS TRN_SUMM,
       t.price AS TERMINAL_PRICE, -ot.mark * t.before_sumprice AS TERMINAL_SUMPRICE
FROM trn t
JOIN fp_batch b ON b.link_guid = t.fp_batch_guid AND b.client_id = t.client_id AND b.who = t.who
JOIN service s ON s.id = t.service_id
JOIN operation_type ot ON ot.id = t.id_operation
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND (:P_NEED_SRV_LIST = 0
       OR t.service_id IN (SELECT x.id FROM x$temp_id x WHERE x.p_type = 'REP_AMOUNT_FP'))
ORDER BY s.id, b.date_record, t.dateof, t.id;

-- The tariffs of the client in force on the date: per service the price of the latest tariff
-- that starts on the date or before it.
--@routine BALANCEPACK.GET_TARIFF_OF_CLIENT FUNCTION
--@param RESULT result cursor
--@param P_CLIENT_ID in float
--@param P_WHO in integer
--@param P_DATE in datetime
--@column SERVICE string 40
--@column PRICE float
--@column SERVICE_ID integer
--@cursor
SELECT s.name AS SERVICE, t.price AS PRICE, s.id AS SERVICE_ID
FROM tariff t
JOIN service s ON s.id = t.service_id
WHERE t.client_id = :P_CLIENT_ID AND t.who = :P_WHO
  AND t.date_from = (SELECT max(x.date_from) FROM tariff x
                     WHERE x.client_id = t.client_id AND x.who = t.who AND x.service_id = t.service_id
                       AND x.date_from <= :P_DATE)
ORDER BY s.id;

-- The tariff changes of the client within the period, by service and date. With
-- P_SHOWENTERTRF = 1 each service also shows the tariff in force when the period begins
-- (the incoming tariff), under the date it started.
--@routine BALANCEPACK.GET_HIST_CLIENT_TARIF FUNCTION
--@param RESULT result cursor
--@param P_CLIENT_ID in float
--@param P_WHO in integer
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_SHOWENTERTRF in float
--@column service string 40
--@column DATEOF datetime
--@column PRICE float
--@cursor
SELECT s.name AS service, t.date_from AS DATEOF, t.price AS PRICE
FROM tariff t
JOIN service s ON s.id = t.service_id
WHERE t.client_id = :P_CLIENT_ID AND t.who = :P_WHO
  AND (t.date_from BETWEEN :PDATEOFSTART AND :PDATEOFEND
       OR (:P_SHOWENTERTRF = 1
           AND t.date_from = (SELECT max(x.date_from) FROM tariff x
                              WHERE x.client_id = t.client_id AND x.who = t.who AND x.service_id = t.service_id
                                AND x.date_from < :PDATEOFSTART)))
ORDER BY s.id, t.date_from;
