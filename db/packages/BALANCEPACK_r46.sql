-- BALANCEPACK: turnover by fixed-price contracts.

-- The client's fixed-price contracts (kind 1) in force within the period, one row per batch
-- bought under the contract (formed, type 1, by the period's end), in contract and service
-- order. Per batch: its price, amount and cost; what was served on it at points of service
-- within the period (OFP_*_SERVED), what was realised within the period (RLZ_*), what rests of it
-- at the period's end (its amount less everything served and realised up to then) and the
-- client's alarm thresholds of the service. Per contract (on every row of it): its sum, the
-- prepayment it asks, the cost of the batches bought under it (PAYD_SUMM) and what of the sum is
-- not yet bought (NOT_PAYMENT). PPREPAYMENT 0 takes every contract, 1 to 3 those of that
-- prepayment type (none, partial, full); with PWITHOUT_TRN = 0 only contracts with something
-- served or realised within the period.
--@routine BALANCEPACK.GET_TURNOVER_BY_CONTRACT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param PPREPAYMENT in float
--@param PWITHOUT_TRN in float
--@param P_DATASET out cursor
--@column CONTRACT_NUM string 70
--@column CONTRACT_GUID string 32
--@column CONTRACT_DATE_BEGIN datetime
--@column CONTRACT_DATE_END datetime
--@column CONTRACT_SUM float
--@column CONTRACT_PAYMENT float
--@column PAYD_SUMM float
--@column ID_SERVICE float
--@column SERVICE_NAME string 53
--@column OFP_PRICE float
--@column OFP_AMOUNT float
--@column OFP_SUMM float
--@column OFP_SUMM_SERVED float
--@column OFP_AMOUNT_SERVED float
--@column OFP_SUMM_REST float
--@column OFP_AMOUNT_REST float
--@column RLZ_AMOUNT float
--@column RLZ_SUMM float
--@column ALARM_DAY float
--@column ALARM_WEEK float
--@column ALARM_MONTH float
--@column NOT_PAYMENT float
--@cursor
WITH b AS (
    SELECT k.num, k.guid, k.date_begin, k.date_end, k.sum_value, k.payment, f.link_guid, f.service_id,
           f.price, f.amount, f.summa, f.client_id, f.who,
           coalesce((SELECT sum(-o.mark * t.amount) FROM trn t JOIN operation_type o ON o.id = t.id_operation
                     WHERE t.fp_batch_guid = f.link_guid AND t.client_id = f.client_id AND t.who = f.who
                       AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0) AS served,
           coalesce((SELECT sum(-o.mark * t.amount) FROM trn t JOIN operation_type o ON o.id = t.id_operation
                     WHERE t.fp_batch_guid = f.link_guid AND t.client_id = f.client_id AND t.who = f.who
                       AND t.dateof <= :PDATEOFEND), 0) AS served_all,
           coalesce((SELECT sum(m.realiz) FROM fp_move m
                     WHERE m.link_guid = f.link_guid AND m.date_trn BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0) AS rlz,
           coalesce((SELECT sum(m.realiz_summ) FROM fp_move m
                     WHERE m.link_guid = f.link_guid AND m.date_trn BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0) AS rlz_summ,
           coalesce((SELECT sum(m.realiz) FROM fp_move m
                     WHERE m.link_guid = f.link_guid AND m.date_trn <= :PDATEOFEND), 0) AS rlz_all
    FROM contract k
    JOIN fp_batch f ON f.contract_guid = k.guid AND f.type_record = 1 AND f.date_record <= :PDATEOFEND
    WHERE k.client_id = :PID_CLIENT AND k.who = :PWHO AND k.kind = 1
      AND k.date_begin <= :PDATEOFEND AND (k.date_end IS NULL OR k.date_end >= :PDATEOFSTART)
      AND (CAST(:PPREPAYMENT AS INTEGER) = 0 OR k.prepayment_type = CAST(:PPREPAYMENT AS INTEGER))
), c AS (
    SELECT guid, round(sum(summa), 2) AS bought, sum(served) + sum(rlz) AS activity FROM b GROUP BY guid
)
SELECT b.num AS CONTRACT_NUM, b.guid AS CONTRACT_GUID, b.date_begin AS CONTRACT_DATE_BEGIN,
       b.date_end AS CONTRACT_DATE_END, b.sum_value AS CONTRACT_SUM, b.payment AS CONTRACT_PAYMENT,
       c.bought AS PAYD_SUMM, b.service_id AS ID_SERVICE, s.name AS SERVICE_NAME, b.price AS OFP_PRICE,
       b.amount AS OFP_AMOUNT, b.summa AS OFP_SUMM, round(b.served * b.price, 2) AS OFP_SUMM_SERVED,
       round(b.served, 2) AS OFP_AMOUNT_SERVED,
       round((b.amount - b.served_all - b.rlz_all) * b.price, 2) AS OFP_SUMM_REST,
       round(b.amount - b.served_all - b.rlz_all, 2) AS OFP_AMOUNT_REST,
       b.rlz AS RLZ_AMOUNT, b.rlz_summ AS RLZ_SUMM,
       a.dl_alarm_barrier AS ALARM_DAY, a.wl_alarm_barrier AS ALARM_WEEK, a.ml_alarm_barrier AS ALARM_MONTH,
       max(round(coalesce(b.sum_value, 0) - c.bought, 2), 0) AS NOT_PAYMENT
FROM b
JOIN c ON c.guid = b.guid
JOIN service s ON s.id = b.service_id
LEFT JOIN account a ON a.client_id = b.client_id AND a.who = b.who AND a.service_id = b.service_id
WHERE CAST(:PWITHOUT_TRN AS INTEGER) = 1 OR c.activity <> 0
ORDER BY b.date_begin, b.num, b.guid, b.service_id, b.price, b.link_guid;
