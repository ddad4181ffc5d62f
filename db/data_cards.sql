-- More demo cards: cards issued within the data period to firms and private persons, with their
-- state and holder histories, purses, purse limits and transactions, a card that has never been
-- issued and a second lost card. Runs after data.sql; dates as there (demo_date is the base date
-- moved by date modifiers).

-- 1022 to 1026 and 1028 are issued within the data period; 1027 is new and has no issue date;
-- 1029 was lost early in the period, before card 1010 of the same firm.
INSERT INTO card (id, gr_nomer, elnum, owner_id, owner_kind, cardtype, card_group_id, state_id, date_issued,
                  date_withdrawn, online_cardtype, ask_pin, ask_platenum, ask_odometer, days, time_from,
                  time_to, limit_air, tank_volume, max_consumption) VALUES
    (1022, '7826010022', '04A1B2C3D4E5F6000022', 101, 2, 'Смарт-карта', 1, 1, demo_date('+1 months', '+3 days', '+11 hours'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 300, 28),
    (1023, '7826020023', '04A1B2C3D4E5F6000023', 102, 2, 'Топливная', 2, 10, demo_date('+2 months', '+10 days', '+10 hours'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 60, 9),
    (1024, '7826030024', '04A1B2C3D4E5F6000024', 103, 2, 'Топливная', 2, 1, demo_date('+3 months', '+5 days', '+9 hours', '+30 minutes'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 70, 10),
    (1025, '7826200025', '04A1B2C3D4E5F6000025', 203, 3, 'Топливная', 3, 1, demo_date('+4 months', '+1 days', '+15 hours'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 50, 7),
    (1026, '7826200026', '04A1B2C3D4E5F6000026', 201, 3, 'Топливная', 3, 5, demo_date('+1 months', '+15 days', '+12 hours'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 45, 7),
    (1027, '7826050027', '04A1B2C3D4E5F6000027', 105, 2, 'Топливная', 2, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1028, '7826100028', '04A1B2C3D4E5F6000028', 101, 3, 'Топливная', 3, 1, demo_date('+5 months', '+2 days', '+10 hours'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 55, 8),
    (1029, '7826040029', '04A1B2C3D4E5F6000029', 104, 2, 'Смарт-карта', 1, 3, demo_date('-6 months'), demo_date('+5 days'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- State histories: added to the client's cards on the issue date (state 0), then put to work the
-- next day; card 1023 gets its fuel purse at a terminal (state 10), card 1026 is blocked later
-- (state 5), card 1027 is registered but never issued and card 1029 is lost (state 3).
INSERT INTO card_state_hist (card_id, dateof, id_state, employee_id) VALUES
    (1022, demo_date('+1 months', '+3 days', '+11 hours'), 0, 1),
    (1022, demo_date('+1 months', '+4 days', '+9 hours'), 1, 2),
    (1023, demo_date('+2 months', '+10 days', '+10 hours'), 0, 1),
    (1023, demo_date('+2 months', '+10 days', '+16 hours'), 10, 1),
    (1024, demo_date('+3 months', '+5 days', '+9 hours', '+30 minutes'), 0, 1),
    (1024, demo_date('+3 months', '+6 days', '+9 hours'), 1, 3),
    (1025, demo_date('+4 months', '+1 days', '+15 hours'), 0, 1),
    (1025, demo_date('+4 months', '+2 days', '+10 hours'), 1, 2),
    (1026, demo_date('+1 months', '+15 days', '+12 hours'), 0, 1),
    (1026, demo_date('+1 months', '+16 days', '+9 hours'), 1, 3),
    (1026, demo_date('+3 months', '+20 days', '+17 hours', '+45 minutes'), 5, 4),
    (1027, demo_date('+5 months', '+1 days', '+9 hours'), 0, 1),
    (1028, demo_date('+5 months', '+2 days', '+10 hours'), 0, 1),
    (1028, demo_date('+5 months', '+2 days', '+16 hours'), 1, 2),
    (1029, demo_date('-6 months'), 0, 1),
    (1029, demo_date('+5 days'), 3, 3);

INSERT INTO card_holder_hist (card_id, date_from, holder) VALUES
    (1022, demo_date('+1 months', '+3 days', '+11 hours'), 'Гончаров С.В.'),
    (1023, demo_date('+2 months', '+10 days', '+10 hours'), 'Склад №3'),
    (1024, demo_date('+3 months', '+5 days', '+9 hours', '+30 minutes'), 'Кравцов А.Н.'),
    (1025, demo_date('+4 months', '+1 days', '+15 hours'), 'Ким А.В.'),
    (1026, demo_date('+1 months', '+15 days', '+12 hours'), 'Соколов Д.М.'),
    (1027, demo_date('+5 months', '+1 days', '+9 hours'), 'Резерв'),
    (1028, demo_date('+5 months', '+2 days', '+10 hours'), 'Петренко И.С.'),
    (1029, demo_date('-6 months'), 'Бригада №3');

-- Purses of the new cards: roubles on the base scheme, fuel at a fixed price and on the rest
-- scheme; the rest purse of 1022 has a day limit of 0 beside a limit type.
INSERT INTO purse (card_id, currency_id, scheme_id, purse_no, balance, day_limit, type_limit, overdraft) VALUES
    (1022, 1, 1, 1, 5000.00, 3000, 'Суточный', 0),
    (1022, 3, 7, 2, 120.50, 0, 'Суточный', 0),
    (1023, 1, 1, 1, 12000.00, 5000, 'Недельный', 0),
    (1023, 5, 4, 2, 300.00, NULL, NULL, 0),
    (1024, 1, 1, 1, 2500.00, 1000, 'Суточный', 0),
    (1025, 1, 1, 1, 800.00, NULL, NULL, 0),
    (1026, 1, 1, 1, 1500.00, 500, 'Суточный', 0),
    (1026, 2, 4, 2, 60.00, NULL, NULL, 0),
    (1027, 1, 1, 1, 0, NULL, NULL, 0),
    (1028, 1, 1, 1, 900.00, 700, 'Суточный', 0),
    (1029, 1, 1, 1, 0, NULL, NULL, 0);

-- The day limits of the rouble purses as purse limits (kind 0) of the cards.
INSERT INTO card_limit (card_id, service_id, kind_limit, type_limit, limit_value, limit_sum, name, active, current_value) VALUES
    (1022, 1, 0, 1, NULL, 3000, 'Деньги в сутки', 1, 0),
    (1023, 1, 0, 2, NULL, 5000, 'Деньги в неделю', 1, 0),
    (1024, 1, 0, 1, NULL, 1000, 'Деньги в сутки', 1, 0),
    (1026, 1, 0, 1, NULL, 500, 'Деньги в сутки', 0, 0),
    (1028, 1, 0, 1, NULL, 700, 'Деньги в сутки', 1, 0);

-- Transactions of the new cards after their issue, offline at own and foreign points: card 1022
-- on its rouble purse (one of them a return at the point) and on its rest purse, card 1026 until
-- it was blocked, card 1025 in the last months; prices rise in the fourth month as in data.sql.
INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode)
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 11),
plan(k, card_id, client_id, who, service_id, currency_id, scheme_id, first_day, step, rows) AS (
    VALUES (0, 1022, 101, 1, 3, 1, 1, 36, 9, 12), (1, 1022, 101, 1, 3, 3, 7, 40, 30, 3),
           (2, 1026, 201, 0, 2, 1, 1, 48, 7, 8), (3, 1025, 203, 0, 3, 1, 1, 126, 6, 6)
),
t AS (
    SELECT p.*, n.i, p.first_day + n.i * p.step AS day_no, 1 + (n.i + p.k) % 5 AS pos_id,
           round(20 + (n.i * 7) % 25 + ((n.i * 31) % 100) / 100.0, 2) AS amount,
           CASE WHEN p.k = 0 AND n.i = 5 THEN 12 ELSE 11 END AS id_operation
    FROM plan p JOIN n ON n.i < p.rows
),
q AS (
    SELECT t.*,
           round(CASE t.service_id WHEN 2 THEN 52.30 ELSE 56.80 END
                 + CASE WHEN t.day_no >= 91 THEN 1.20 ELSE 0 END, 2) AS price,
           CASE WHEN t.i % 4 = 0 THEN 0.03 ELSE 0 END AS rate
    FROM t
)
SELECT 200000 + q.k * 100 + q.i, q.card_id, q.client_id, q.who, q.currency_id, q.scheme_id,
       demo_date('+' || q.day_no || ' days', '+' || (9 + (q.i * 3) % 10) || ' hours', '+' || ((q.i * 13) % 60) || ' minutes'),
       demo_date('+' || q.day_no || ' days', '+' || (9 + (q.i * 3) % 10) || ' hours', '+' || ((q.i * 13) % 60 + 3) || ' minutes'),
       q.pos_id, q.id_operation, q.service_id, q.amount, q.price, round(q.amount * q.price, 2),
       round(q.amount * q.price * q.rate, 2),
       round(round(q.amount * q.price, 2) - round(q.amount * q.price * q.rate, 2), 2),
       round(q.price - CASE WHEN q.rate > 0 THEN 1.00 ELSE 0 END, 2), 20, NULL,
       printf('%06d', 5000 + q.k * 100 + q.i), 0, NULL, q.i % 2, CASE WHEN q.pos_id <= 3 THEN 0 ELSE 1 END,
       printf('G%04d', q.service_id)
FROM q;
