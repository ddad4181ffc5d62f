-- Firms 160 to 162 for the turnover, purse turnover and card operation reports: firm 160 with two
-- cards whose numbers are not plain numbers (a leading zero, letters), several services, one
-- service at two prices and at one price twice, a service without the price of the point of
-- service, two VAT rates, a purse top-up without sums, a return and an unconfirmed online
-- transaction; firm 161 without cards or transactions; firm 162 with one card. Runs after
-- data.sql; dates as there.

INSERT INTO client (id, who, name, name_for_report, clienttype, inn, kpp, adress, real_address, phone,
                    contact_face, in_work, import_id, date_register) VALUES
    (160, 1, 'ООО «Вектор»', 'Общество с ограниченной ответственностью «Вектор»', 0, '7716016001', '771601001',
     'г. Москва, ул. Полярная, д. 16', 'г. Москва, ул. Полярная, д. 16', '+7 495 160-16-01', 'Орлов П.Р.', 1,
     'IMP-160', demo_date('-2 years')),
    (161, 1, 'ООО «Тихий двор»', NULL, 0, '7716016101', '771601001', 'г. Москва, ул. Тихая, д. 1', NULL, NULL,
     NULL, 1, 'IMP-161', demo_date('-1 years')),
    (162, 1, 'АО «Северный путь»', NULL, 0, '7716016201', '771601001', 'г. Мытищи, ул. Мира, д. 2', NULL, NULL,
     NULL, 1, NULL, demo_date('-1 years'));

INSERT INTO contract (id, guid, client_id, who, num, date_begin, date_end, kind, sum_value, payment,
                      prepayment_type, full_str) VALUES
    (160000, 'A0000000000000000000000000160000', 160, 1, '57-160/1', demo_date('-2 years'), NULL, 0, NULL, NULL, 0, NULL);

INSERT INTO account (client_id, who, service_id, balance) VALUES (160, 1, 1, 41250.00), (162, 1, 1, 9800.00);

INSERT INTO account_op (id, client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (160000, 160, 1, 1, demo_date('-10 days', '+10 hours'), 1, 20000.00, NULL, NULL, NULL, 1, NULL, 0, 0, 0, 0, 0, 1),
    (160001, 160, 1, 1, demo_date('+1 months', '+2 days', '+10 hours'), 1, 30000.00, NULL, NULL, NULL, 1, NULL, 0, 0, 0, 0, 0, 1),
    (160002, 160, 1, 1, demo_date('+3 months', '+4 days', '+12 hours'), -1, 8750.00, NULL, NULL, NULL, 1, NULL, 0, 0, 1, 0, 0, NULL),
    (160003, 162, 1, 1, demo_date('+5 days', '+9 hours'), 1, 12000.00, NULL, NULL, NULL, 2, NULL, 0, 0, 0, 0, 0, 1);

INSERT INTO card (id, gr_nomer, elnum, owner_id, owner_kind, cardtype, card_group_id, state_id, date_issued,
                  date_withdrawn, online_cardtype, ask_pin, ask_platenum, ask_odometer, days, time_from,
                  time_to, limit_air, tank_volume, max_consumption) VALUES
    (160001, '0078261601', '04A1B2C3D4E5F6160001', 160, 2, 'Смарт-карта', 1, 1, demo_date('-1 years'), NULL, 1, 1, 0, 0, NULL, NULL, NULL, NULL, 60, 9),
    (160002, 'ТК-160/2', '04A1B2C3D4E5F6160002', 160, 2, 'Топливная', 2, 1, demo_date('-6 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 80, 12),
    (160003, '7826160003', '04A1B2C3D4E5F6160003', 162, 2, 'Топливная', 2, 1, demo_date('-6 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 50, 8);

INSERT INTO card_state_hist (card_id, dateof, id_state, employee_id) VALUES
    (160001, demo_date('-1 years'), 0, 1), (160001, demo_date('-1 years', '+1 days'), 1, 2),
    (160002, demo_date('-6 months'), 0, 1), (160002, demo_date('-6 months', '+1 days'), 1, 2),
    (160003, demo_date('-6 months'), 0, 1), (160003, demo_date('-6 months', '+1 days'), 1, 2);

-- Card 160001 changes hands in the third month; card 160002 has a blank holder.
INSERT INTO card_holder_hist (card_id, date_from, holder) VALUES
    (160001, demo_date('-1 years'), 'Орлов П.Р.'),
    (160001, demo_date('+2 months', '+1 days'), 'Зуев К.Л.'),
    (160002, demo_date('-6 months'), '  '),
    (160003, demo_date('-6 months'), 'Гусев Н.А.');

INSERT INTO purse (card_id, currency_id, scheme_id, purse_no, balance, day_limit, type_limit, overdraft) VALUES
    (160001, 1, 1, 1, 0, 3000, 'Суточный', NULL),
    (160002, 1, 1, 1, 0, NULL, NULL, NULL),
    (160002, 5, 7, 2, 36.50, 0, NULL, NULL),
    (160003, 1, 1, 1, 0, 1500, 'Суточный', NULL);

-- Transactions. price_to is the price at the point of service (NULL for the car washes of lines 4 and 14);
-- the purse top-up (operation 30) carries neither price nor sums.
INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode)
WITH l(k, card_id, client_id, currency_id, scheme_id, day_no, hour_no, pos_id, op, service_id, amount, price, discont,
       price_to, online_state) AS (
    VALUES (1, 160001, 160, 1, 1, 3, 9, 1, 24, 3, 40.00, 56.80, 0, 56.80, 1),
           (2, 160001, 160, 1, 1, 17, 14, 2, 24, 3, 35.50, 56.80, 3.55, 57.50, 1),
           (3, 160001, 160, 1, 1, 40, 10, 1, 24, 3, 30.00, 58.00, 0, 58.00, 1),
           (4, 160001, 160, 1, 1, 41, 11, 1, 24, 8, 1, 450.00, 0, NULL, 1),
           (5, 160001, 160, 1, 1, 70, 8, 3, 24, 12, 2, 150.00, 0, 150.00, 1),
           (6, 160001, 160, 1, 1, 71, 9, 3, 12, 3, 5.00, 58.00, 0, 58.00, 0),
           (7, 160001, 160, 1, 1, 100, 18, 2, 24, 2, 25.00, 53.50, 0, 53.50, 2),
           (8, 160002, 160, 5, 7, 2, 12, 4, 30, 5, 100.00, NULL, NULL, NULL, 0),
           (9, 160002, 160, 5, 7, 9, 15, 4, 11, 5, 48.20, 61.40, 0, 61.40, 0),
           (10, 160002, 160, 1, 1, 50, 16, 5, 11, 2, 20.00, 52.30, 1.05, 52.30, 0),
           (11, 160002, 160, 5, 7, 130, 7, 5, 11, 5, 15.30, 62.60, 0, 63.00, 0),
           (12, 160003, 162, 1, 1, 12, 10, 1, 11, 2, 30.00, 52.30, 0, 52.30, 0),
           (13, 160003, 162, 1, 1, 80, 12, 2, 11, 3, 25.00, 58.00, 0, 58.00, 0),
           (14, 160001, 160, 1, 1, 90, 13, 1, 24, 8, 1, 450.00, 0, NULL, 1)
)
SELECT 160100 + l.k, l.card_id, l.client_id, 1, l.currency_id, l.scheme_id,
       demo_date('+' || l.day_no || ' days', '+' || l.hour_no || ' hours'),
       demo_date('+' || l.day_no || ' days', '+' || l.hour_no || ' hours', '+2 minutes'),
       l.pos_id, l.op, l.service_id, l.amount, l.price,
       CASE WHEN l.price IS NOT NULL THEN round(l.amount * l.price, 2) END, l.discont,
       CASE WHEN l.price IS NOT NULL THEN round(round(l.amount * l.price, 2) - l.discont, 2) END,
       l.price_to, CASE WHEN l.op = 30 THEN NULL ELSE (SELECT s.vat_rate FROM service s WHERE s.id = l.service_id) END,
       NULL, printf('V%05d', l.k), l.online_state, NULL, l.k % 2, CASE WHEN l.pos_id <= 3 THEN 0 ELSE 1 END,
       printf('G%04d', l.service_id)
FROM l;
