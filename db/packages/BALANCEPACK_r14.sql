-- BALANCEPACK: the clients' turnover by service and price.

-- The services the client's cards were served with within the period, one row per service and
-- price: quantity and cost after discount (returns count against them). With PNEEDFILTER 1 only
-- cards of the card groups of the temporary ID list "REP_CL_SRV_CRD_GRP" count.
--@routine BALANCEPACK.GET_CLIENT_SERVICES PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param PNEEDFILTER in float
--@param DATASET out cursor
--@column ID_USLUGI integer
--@column SERVICE_NAME string 50
--@column AMOUNT float
--@column PRICE float
--@column SUMPRICE float
--@cursor
SELECT s.id AS ID_USLUGI, s.name AS SERVICE_NAME, round(sum(-ot.mark * t.amount), 2) AS AMOUNT,
       round(coalesce(t.price, 0), 2) AS PRICE, round(sum(-ot.mark * coalesce(t.after_sumprice, 0)), 2) AS SUMPRICE
FROM trn t
JOIN operation_type ot ON ot.id = t.id_operation
JOIN service s ON s.id = t.service_id
JOIN card c ON c.id = t.card_id
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.dateof BETWEEN :PDATESTART AND :PDATEEND
  AND t.id_operation IN (11, 12, 24, 25)
  AND (:PNEEDFILTER <> 1
       OR c.card_group_id IN (SELECT x.id FROM x$temp_id x WHERE x.p_type = 'REP_CL_SRV_CRD_GRP'))
GROUP BY s.id, s.name, round(coalesce(t.price, 0), 2)
ORDER BY s.id, PRICE;
