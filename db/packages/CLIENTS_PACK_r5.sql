-- CLIENTS_PACK: services taken by clients.

-- The services the client's cards were served with within the period: quantity and cost after
-- discount per service (returns count against them), by service.
--@routine CLIENTS_PACK.GET_CLIENT_SERVICES PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param DATASET out cursor
--@column ID_USLUGI integer
--@column SERVICE_NAME string 30
--@column AMOUNT float
--@column SUMPRICE float
--@cursor
SELECT s.id AS ID_USLUGI, s.name AS SERVICE_NAME, round(sum(-ot.mark * t.amount), 2) AS AMOUNT,
       round(sum(-ot.mark * coalesce(t.after_sumprice, 0)), 2) AS SUMPRICE
FROM trn t
JOIN operation_type ot ON ot.id = t.id_operation
JOIN service s ON s.id = t.service_id
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.dateof BETWEEN :PDATESTART AND :PDATEEND
  AND t.id_operation IN (11, 12, 24, 25)
GROUP BY s.id, s.name
ORDER BY s.id;
