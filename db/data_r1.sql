-- The card turnover of firm 101: card 1001 uses its Аи-95 purse at the fixed price (no batch);
-- card 1002 takes diesel on the base and on the card-rest scheme (two schemes of one purse
-- currency, without purses of their own) and has a tyre service sold and returned within the
-- period. Cards 1003 and 1004 of the firm stay without
-- transactions.

INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode)
WITH r(k, card_id, currency_id, scheme_id, day_no, hour_no, pos_id, op, service_id, amount, price, discont,
       online_state) AS (
    VALUES
        (1, 1001, 3, 4, 9, 9, 1, 25, 3, 20.00, 56.80, 0, 1),
        (2, 1001, 3, 4, 40, 14, 2, 25, 3, 15.50, 56.80, 0, 1),
        (3, 1001, 3, 4, 120, 11, 3, 25, 3, 10.00, 58.00, 0, 2),
        (4, 1002, 5, 1, 33, 16, 1, 24, 5, 12.00, 61.40, 0, 1),
        (5, 1002, 5, 7, 101, 8, 4, 24, 5, 18.25, 62.60, 0, 2),
        (6, 1002, 1, 1, 47, 12, 2, 24, 11, 1.00, 1500.00, 45.00, 1),
        (7, 1002, 1, 1, 48, 9, 2, 12, 11, 1.00, 1500.00, 45.00, 1)
)
SELECT 130000 + r.k, r.card_id, 101, 1, r.currency_id, r.scheme_id,
       demo_date('+' || r.day_no || ' days', '+' || r.hour_no || ' hours'),
       demo_date('+' || r.day_no || ' days', '+' || r.hour_no || ' hours', '+4 minutes'),
       r.pos_id, r.op, r.service_id, r.amount, r.price, round(r.amount * r.price, 2), r.discont,
       round(round(r.amount * r.price, 2) - r.discont, 2), r.price,
       (SELECT s.vat_rate FROM service s WHERE s.id = r.service_id), NULL, printf('R1%04d', r.k), r.online_state,
       NULL, r.k % 2, CASE WHEN r.pos_id <= 3 THEN 0 ELSE 1 END, printf('G%04d', r.service_id)
FROM r;
