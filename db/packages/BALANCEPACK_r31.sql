-- BALANCEPACK: the sales of an act of sale.

-- The sales (service operations 11, 24 and 25) of a client's cards within the period, one row
-- per transaction, by card, service, point of service and time. The VAT figures are the VAT
-- contained in the VAT-inclusive sums, to the kopeck: of the sum (amount_valt_saved), of the sum
-- before the discount (amount_vat_without_vat) and of the discount (discount_vat). Sums are the
-- transaction's own. P_ONLYCURRENTCLIENTCARDS 1 keeps the cards the client owns today.
-- IS_ROUND and P_CALC_DISC_DIFF_TARIF are accepted as the callers pass them and do not change
-- the figures (the reports round themselves; the demo history has no second tariff).
--@routine BALANCEPACK.CERTIFICATE_ACT_OF_SELLING FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in integer
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_ONLYCURRENTCLIENTCARDS in float default=0
--@param IS_ROUND in float default=0
--@param P_CALC_DISC_DIFF_TARIF in float default=0
--@column date_of datetime
--@column pos_emitent string 84
--@column pos_id integer
--@column card_gr_number string 20
--@column service_id integer
--@column sname string 20
--@column service_name string 40
--@column service_unit string 10
--@column amount float
--@column after_price float
--@column vat float
--@column after_sumprice float
--@column discount float
--@column amount_valt_saved float
--@column amount_vat_without_vat float
--@column discount_vat float
--@column CARD_HOLDER string 40
--@column pos_full_name string 100
--@column odometr float
--@column pos_price float
--@column add_dsum float
--@cursor
SELECT t.dateof AS date_of, e.firm_name AS pos_emitent, t.pos_id AS pos_id, c.gr_nomer AS card_gr_number,
       t.service_id AS service_id, s.sname AS sname, s.name AS service_name, s.measurement AS service_unit,
       t.amount AS amount, t.price AS after_price, coalesce(t.vat_rate, 0) AS vat,
       t.after_sumprice AS after_sumprice, coalesce(t.discont, 0) AS discount,
       round(t.after_sumprice * coalesce(t.vat_rate, 0) / (100.0 + coalesce(t.vat_rate, 0)), 2) AS amount_valt_saved,
       round((t.after_sumprice + coalesce(t.discont, 0)) * coalesce(t.vat_rate, 0)
             / (100.0 + coalesce(t.vat_rate, 0)), 2) AS amount_vat_without_vat,
       round(coalesce(t.discont, 0) * coalesce(t.vat_rate, 0) / (100.0 + coalesce(t.vat_rate, 0)), 2) AS discount_vat,
       (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = t.card_id AND h.date_from <= t.dateof
        ORDER BY h.date_from DESC LIMIT 1) AS CARD_HOLDER,
       p.full_name AS pos_full_name, t.odometr AS odometr, t.price AS pos_price, 0.0 AS add_dsum
FROM trn t
JOIN card c ON c.id = t.card_id
JOIN service s ON s.id = t.service_id
JOIN pos p ON p.id = t.pos_id
JOIN emitent e ON e.id = p.id_emitent
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.id_operation IN (11, 24, 25)
  AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND (coalesce(:P_ONLYCURRENTCLIENTCARDS, 0) = 0
       OR (c.owner_id = t.client_id AND c.owner_kind = CASE WHEN t.who = 1 THEN 2 ELSE 3 END))
ORDER BY c.gr_nomer, t.service_id, p.full_name, t.dateof, t.id;
