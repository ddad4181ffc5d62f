-- CARD_BALANCE_PACK: temporary credits of client accounts.

-- The temporary credits of the client's accounts, one row per account that has one, by service.
--@routine CARD_BALANCE_PACK.GET_TEMP_CRDITS FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@column SERVICE string 60
--@column TEMP_CREDIT float
--@column DATE_BEGIN datetime
--@column DATE_END datetime
--@column SERVICE_ID float
--@cursor
SELECT s.name AS SERVICE, a.temp_credit AS TEMP_CREDIT, a.temp_credit_begin AS DATE_BEGIN,
       a.temp_credit_end AS DATE_END, a.service_id AS SERVICE_ID
FROM account a
JOIN service s ON s.id = a.service_id
WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.temp_credit IS NOT NULL
ORDER BY a.service_id;
