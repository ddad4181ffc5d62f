-- Fixed-price batches of firms 102 and 104 and the transactions served on them: firm 102 takes
-- Аи-95 from two batches of different prices, firm 104 diesel from one; every transaction keeps
-- the price of the point of service beside the fixed price. Firm 104 moves 1956.85 l of its
-- diesel batch onto the fixed-price purse of card 1008 (purse refills, operation 30), which
-- serves 1156.85 l of it within the period (data.sql and below) and keeps 800 l.
INSERT INTO fp_batch (link_guid, contract_guid, client_id, who, service_id, date_record, price, amount, summa, type_record) VALUES
    ('B0000000000000000000000000000071', NULL, 102, 1, 3, demo_date('+5 days', '+9 hours'), 53.20, 3000, 159600, 1),
    ('B0000000000000000000000000000072', NULL, 102, 1, 3, demo_date('+2 months', '+9 hours'), 55.00, 1000, 55000, 1),
    ('B0000000000000000000000000000073', NULL, 104, 1, 5, demo_date('+1 days', '+11 hours'), 57.40, 4000, 229600, 1),
    ('B0000000000000000000000000000074', NULL, 104, 1, 2, demo_date('+3 months', '+11 hours'), 49.90, 500, 24950, 1);
INSERT INTO fp_move (link_guid, date_trn, type_record, amount, summa, realiz, realiz_summ) VALUES
    ('B0000000000000000000000000000071', demo_date('+6 days'), 2, -1200, -63840, 0, 0),
    ('B0000000000000000000000000000073', demo_date('+1 days', '+12 hours'), 2, -1200, -68880, 0, 0),
    ('B0000000000000000000000000000073', demo_date('+2 months', '+11 days'), 2, -756.85, -43443.19, 0, 0);

INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode)
WITH f(k, card_id, client_id, guid, service_id, fp_price, pos_price, day_no, amount) AS (
    VALUES (1, 1006, 102, 'B0000000000000000000000000000071', 3, 53.20, 56.80, 7, 40.00),
           (2, 1006, 102, 'B0000000000000000000000000000071', 3, 53.20, 56.80, 21, 35.50),
           (3, 1006, 102, 'B0000000000000000000000000000072', 3, 55.00, 58.00, 65, 42.00),
           (4, 1008, 104, 'B0000000000000000000000000000073', 5, 57.40, 61.40, 12, 60.00),
           (5, 1008, 104, 'B0000000000000000000000000000073', 5, 57.40, 62.60, 95, 55.25)
)
SELECT 700000 + f.k, f.card_id, f.client_id, 1, f.service_id, 4,
       demo_date('+' || f.day_no || ' days', '+10 hours'), demo_date('+' || f.day_no || ' days', '+10 hours', '+2 minutes'),
       1 + f.k % 3, 25, f.service_id, f.amount, f.pos_price, round(f.amount * f.pos_price, 2), 0,
       round(f.amount * f.fp_price, 2), f.pos_price, 20, NULL, printf('FP%04d', f.k), 1, f.guid, 0, 0,
       printf('G%04d', f.service_id)
FROM f;

-- The purse refills of card 1008 from firm 104's batch, as the moves above.
INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode)
SELECT 700010 + k, 1008, 104, 1, 5, 4, d, d, 1, 30, 5, q, 57.40, round(q * 57.40, 2), 0, round(q * 57.40, 2),
       57.40, 20, NULL, printf('FR%04d', k), 0, NULL, 0, 0, 'G0005'
FROM (SELECT 1 AS k, demo_date('+1 days', '+12 hours') AS d, 1200.0 AS q
      UNION ALL SELECT 2, demo_date('+2 months', '+11 days'), 756.85);
