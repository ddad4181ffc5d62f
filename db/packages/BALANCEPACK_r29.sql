-- BALANCEPACK: the goods released to a client, for the goods-release form.

-- The sales (service operations 11, 24 and 25) of the client's cards within the period, one row
-- per issuer part (is_foreign_emitent 0: the centre's own points, 1: foreign points), service type
-- and service and VAT rate: quantity, mean price, sum, discount and the VAT contained in the sum
-- (to the kopeck, per transaction). is_physic is 1 for goods (types 1 to 3: oil products, gas,
-- goods) and 0 for services (types 4 and 5). IS_ROUND is accepted as the callers pass it; the
-- report rounds itself.
--@routine BALANCEPACK.TURNOVER_FOR_BLU_BLANK FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in integer
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param IS_ROUND in float default=0
--@column service_type_id integer
--@column is_foreign_emitent integer
--@column service_id integer
--@column service_name string 40
--@column sname string 20
--@column service_unit string 10
--@column service_vat float
--@column amount float
--@column price float
--@column after_sumprice float
--@column discount float
--@column vat_sumprice float
--@column is_physic integer
--@cursor
WITH t AS (
    SELECT s.service_type_id, CASE WHEN e.is_own = 1 THEN 0 ELSE 1 END AS is_foreign_emitent,
           s.id AS service_id, s.name AS service_name, s.sname, s.measurement AS service_unit,
           coalesce(x.vat_rate, 0) AS service_vat, x.amount, x.after_sumprice, coalesce(x.discont, 0) AS discount,
           round(x.after_sumprice * coalesce(x.vat_rate, 0) / (100.0 + coalesce(x.vat_rate, 0)), 2) AS vat
    FROM trn x
    JOIN service s ON s.id = x.service_id
    JOIN pos p ON p.id = x.pos_id
    JOIN emitent e ON e.id = p.id_emitent
    WHERE x.client_id = :PID_CLIENT AND x.who = :PWHO AND x.id_operation IN (11, 24, 25)
      AND x.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
)
SELECT service_type_id, is_foreign_emitent, service_id, service_name, sname, service_unit, service_vat,
       round(sum(amount), 3) AS amount,
       CASE WHEN sum(amount) = 0 THEN 0.0 ELSE round((sum(after_sumprice) + sum(discount)) * 1.0 / sum(amount), 2) END AS price,
       round(sum(after_sumprice), 2) AS after_sumprice, round(sum(discount), 2) AS discount,
       round(sum(vat), 2) AS vat_sumprice,
       CASE WHEN service_type_id IN (1, 2, 3) THEN 1 ELSE 0 END AS is_physic
FROM t
GROUP BY is_foreign_emitent, service_type_id, service_id, service_name, sname, service_unit, service_vat
ORDER BY is_foreign_emitent, service_type_id, service_id, service_vat;
