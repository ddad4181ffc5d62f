-- Firms for the reports with one column group per active service: 150 moves only an inactive
-- service (none of the active ones), 151 only the base currency, 152 three services (the base
-- currency, Аи-92 and diesel) and 153 every active service and the inactive one besides. Each kind of
-- account operation occurs: corrections, postponed refills, transfers to cards and returns.
INSERT INTO client (id, who, name, name_for_report, clienttype, inn, kpp, adress, city, in_work, manager_id,
                    date_register) VALUES
    (150, 1, 'ООО «Керосин-Авиа»', 'Общество с ограниченной ответственностью «Керосин-Авиа»', 0, '7715150150',
     '771501001', 'г. Москва, ул. Авиационная, д. 3', 'Москва', 1, 2, demo_date('-1 years')),
    (151, 1, 'ООО «Рублёвый расчёт»', 'Общество с ограниченной ответственностью «Рублёвый расчёт»', 0,
     '7715150151', '771501001', 'г. Москва, ул. Банковская, д. 7', 'Москва', 1, 2, demo_date('-1 years')),
    (152, 1, 'ООО «Три потока»', NULL, 0, '7715150152', '771501001', 'г. Москва, ул. Трёхгорная, д. 12',
     'Москва', 1, 3, demo_date('-1 years')),
    (153, 1, 'АО «Полный спектр»', 'Акционерное общество «Полный спектр»', 0, '7715150153', '771501001',
     'г. Москва, пр. Мира, д. 100', 'Москва', 1, 3, demo_date('-1 years'));

INSERT INTO account (client_id, who, service_id, balance)
SELECT 150, 1, 13, 0
UNION ALL SELECT 151, 1, 1, 0
UNION ALL SELECT 152, 1, s.id, 0 FROM service s WHERE s.id IN (1, 2, 5)
UNION ALL SELECT 153, 1, s.id, 0 FROM service s;

INSERT INTO account_op (id, client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (150000, 150, 1, 13, demo_date('+1 months', '+4 days', '+10 hours'), 1, 800.00, 48.00, 38400.00, 1, 1, 'Керосин по договору', 0, 0, 0, 0, 0, 1),
    (150001, 150, 1, 13, demo_date('+2 months', '+9 days', '+15 hours'), -1, 300.00, 48.00, 14400.00, 3, 1, 'Перевод на карты', 0, 0, 1, 0, 0, NULL),
    (150010, 151, 1, 1, demo_date('+0 months', '+6 days', '+10 hours'), 1, 25000.00, 1, 25000.00, 1, 1, 'Платёжное поручение', 0, 0, 0, 0, 0, 1),
    (150011, 151, 1, 1, demo_date('+1 months', '+12 days', '+15 hours'), -1, 18000.00, 1, 18000.00, 3, 1, 'Перевод на карты', 0, 0, 1, 0, 0, NULL),
    (150012, 151, 1, 1, demo_date('+2 months', '+3 days', '+11 hours'), 1, 150.00, 1, 150.00, 4, 4, 'Исправление ошибки', 1, 0, 0, 0, 0, NULL),
    (150013, 151, 1, 1, demo_date('+3 months', '+8 days', '+10 hours'), 1, 4000.00, 1, 4000.00, 1, 1, 'Отложенное пополнение', 0, 1, 0, 0, 0, 1),
    (150014, 151, 1, 1, demo_date('+4 months', '+2 days', '+16 hours'), 1, 1200.00, 1, 1200.00, 6, 4, 'Возврат с карты', 0, 0, 0, 1, 0, NULL),
    (150020, 152, 1, 1, demo_date('+0 months', '+10 days', '+10 hours'), 1, 40000.00, 1, 40000.00, 1, 2, 'Платёжное поручение', 0, 0, 0, 0, 0, 1),
    (150021, 152, 1, 2, demo_date('+1 months', '+5 days', '+10 hours'), 1, 500.00, 52.30, 26150.00, 1, 2, 'Талоны Аи-92', 0, 0, 0, 0, 0, 1),
    (150022, 152, 1, 2, demo_date('+2 months', '+5 days', '+14 hours'), -1, 180.00, 52.30, 9414.00, 3, 2, 'Перевод на карты', 0, 0, 1, 0, 0, NULL),
    (150023, 152, 1, 5, demo_date('+2 months', '+20 days', '+10 hours'), 1, 700.00, 61.40, 42980.00, 1, 3, 'Дизельное топливо', 0, 0, 0, 0, 0, 1),
    (150024, 152, 1, 5, demo_date('+3 months', '+1 days', '+12 hours'), -1, 250.50, 61.40, 15380.70, 3, 3, 'Перевод на карты', 0, 0, 1, 0, 0, NULL),
    (150025, 152, 1, 5, demo_date('+4 months', '+7 days', '+9 hours'), 1, 40.00, 61.40, 2456.00, 6, 4, 'Возврат с карты', 0, 0, 0, 1, 0, NULL),
    (150026, 152, 1, 1, demo_date('+5 months', '+2 days', '+10 hours'), -1, 500.00, 1, 500.00, 4, 4, 'Корректировка остатка', 1, 0, 0, 0, 0, NULL);

-- Firm 153: a refill of every service in the first month and a transfer to cards of a quarter of it
-- in the fourth; prices from the services' usual prices; a postponed refill of Аи-95 and an
-- operation on the inactive kerosene besides.
INSERT INTO account_op (id, client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind)
WITH p(service_id, price, amount) AS (
    VALUES (1, 1, 90000.0), (2, 52.3, 600.0), (3, 56.8, 900.0), (4, 64.1, 300.0), (5, 61.4, 1200.0),
           (6, 28.5, 400.0), (7, 59.9, 250.0), (8, 450.0, 12.0), (9, 890.0, 6.0), (10, 120.0, 30.0),
           (11, 1500.0, 4.0), (12, 150.0, 40.0), (13, 48.0, 100.0)
)
SELECT 150100 + p.service_id, 153, 1, p.service_id, demo_date('+0 months', '+' || (2 + p.service_id) || ' days', '+10 hours'),
       1, p.amount, p.price, round(p.amount * p.price, 2), 1, 3, 'Предоплата', 0, 0, 0, 0, 0, 1
FROM p
UNION ALL
SELECT 150200 + p.service_id, 153, 1, p.service_id, demo_date('+3 months', '+' || (1 + p.service_id) || ' days', '+15 hours'),
       -1, p.amount / 4, p.price, round(p.amount / 4 * p.price, 2), 3, 3, 'Перевод на карты',
       0, 0, 1, 0, 0, NULL
FROM p WHERE p.service_id % 2 = 0 OR p.service_id = 1;

INSERT INTO account_op (id, client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (150300, 153, 1, 3, demo_date('+4 months', '+15 days', '+11 hours'), 1, 200.00, 56.80, 11360.00, 1, 1, 'Отложенное пополнение', 0, 1, 0, 0, 0, 1);

UPDATE account SET balance = round(coalesce((
    SELECT sum(o.mark * o.amount) FROM account_op o
    WHERE o.client_id = account.client_id AND o.who = account.who AND o.service_id = account.service_id
      AND o.date_of <= demo_date('+6 months')), 0), 2)
WHERE client_id BETWEEN 150 AND 159 AND who = 1;

-- Cards of firms 151 to 153 with sales at two prices: 151 of one service, 152 of three, 153 of every
-- service sold at the points (all active services but the base currency).
INSERT INTO card (id, gr_nomer, elnum, owner_id, owner_kind, cardtype, card_group_id, state_id, date_issued,
                  date_withdrawn, online_cardtype, ask_pin, ask_platenum, ask_odometer, days, time_from,
                  time_to, limit_air, tank_volume, max_consumption) VALUES
    (150000, '7826150000', '04A1B2C3D4E5F6150000', 151, 2, 'Топливная', NULL, 1, demo_date('-1 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 60, 9),
    (150001, '7826150001', '04A1B2C3D4E5F6150001', 152, 2, 'Топливная', NULL, 1, demo_date('-1 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 60, 9),
    (150002, '7826150002', '04A1B2C3D4E5F6150002', 153, 2, 'Смарт-карта', NULL, 1, demo_date('-1 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 80, 12);

-- Each card was issued (state 0) and then went into service (state 1), as every demo card did.
INSERT INTO card_state_hist (card_id, dateof, id_state, employee_id) VALUES
    (150000, demo_date('-1 months'), 0, 1), (150000, demo_date('-1 months', '+1 days'), 1, 2),
    (150001, demo_date('-1 months'), 0, 1), (150001, demo_date('-1 months', '+1 days'), 1, 2),
    (150002, demo_date('-1 months'), 0, 1), (150002, demo_date('-1 months', '+1 days'), 1, 2);

INSERT INTO purse (card_id, currency_id, scheme_id, purse_no, balance, day_limit, type_limit, overdraft) VALUES
    (150000, 1, 1, 1, 2500.00, 5000, 'Суточный', 0),
    (150001, 1, 1, 1, 8000.00, 5000, 'Суточный', 0),
    (150002, 1, 1, 1, 30000.00, 20000, 'Суточный', 0);

-- Two sales of each planned service a month, the price raised by 2 % from the fourth month on.
INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode)
WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 5),
plan(card_id, client_id, service_id, base_price, amount) AS (
    VALUES (150000, 151, 3, 56.8, 35.0),
           (150001, 152, 2, 52.3, 40.0), (150001, 152, 5, 61.4, 55.0), (150001, 152, 8, 450.0, 1.0),
           (150002, 153, 2, 52.3, 30.0), (150002, 153, 3, 56.8, 32.0), (150002, 153, 4, 64.1, 20.0),
           (150002, 153, 5, 61.4, 45.0), (150002, 153, 6, 28.5, 25.0), (150002, 153, 7, 59.9, 15.0),
           (150002, 153, 8, 450.0, 1.0), (150002, 153, 9, 890.0, 1.0), (150002, 153, 10, 120.0, 3.0),
           (150002, 153, 11, 1500.0, 1.0), (150002, 153, 12, 150.0, 2.0)
),
sale AS (
    SELECT p.*, m.k, h.half,
           CASE WHEN m.k >= 3 THEN round(p.base_price * 1.02, 2) ELSE p.base_price END AS price
    FROM plan p CROSS JOIN m CROSS JOIN (SELECT 0 AS half UNION ALL SELECT 1) h
)
SELECT 150000 + row_number() OVER (ORDER BY s.card_id, s.service_id, s.k, s.half), s.card_id, s.client_id, 1, 1, 1,
       demo_date('+' || s.k || ' months', '+' || (3 + 12 * s.half + s.service_id % 5) || ' days', '+' || (8 + s.service_id % 9) || ' hours'),
       demo_date('+' || s.k || ' months', '+' || (3 + 12 * s.half + s.service_id % 5) || ' days', '+' || (8 + s.service_id % 9) || ' hours', '+5 minutes'),
       1 + s.service_id % 3, 11, s.service_id, s.amount, s.price, round(s.amount * s.price, 2), 0,
       round(s.amount * s.price, 2), NULL, 20, NULL, 'R12-' || s.card_id || '-' || s.service_id || '-' || s.k || s.half,
       0, NULL, 0, NULL, NULL
FROM sale s;
