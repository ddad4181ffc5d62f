-- Firm 180 "ООО «Волга-Логистик»": three cards (two of one holder, one holder with an apostrophe
-- in the name), fillings with odometer readings over the first two months (an over-tank filling, a
-- reading that does not change and one that goes back), a card without readings, card and purse
-- limits of every kind, accounts under their thresholds, and documents in every state over the six
-- months (two of one type in one month, a number that is not a whole number).
INSERT INTO client (id, who, name, name_for_report, clienttype, inn, kpp, okpo, pasport, familiya, fio,
                    adress, real_address, zip, e_mail, phone, fax, contact_face, bank_name, desc_bank,
                    sett_acc, corr_acc, bic, primechanie, country, city, in_work, block_day, block_week,
                    block_month, sign_person, warrant_use, manager_id, import_id, date_register) VALUES
    (180, 1, 'ООО «Волга-Логистик»', 'Общество с ограниченной ответственностью «Волга-Логистик»', 0,
     '7718018018', '771801001', '18018018', 'Междугородние перевозки', NULL, NULL,
     'г. Москва, ул. Речная, д. 18', 'г. Москва, ул. Речная, д. 18', '115180', 'office@volga-log.example',
     '+7 495 180-18-18', '+7 495 180-18-19', 'Волков Павел', 'ПАО «Городской банк»', 'г. Москва',
     '40702810800000001800', '30101810400000000225', '044525225', NULL, 'Россия', 'Москва',
     1, 0, 0, 0, NULL, 0, 3, 'IMP-180', demo_date('-1 years'));

INSERT INTO contract (id, guid, client_id, who, num, date_begin, date_end, kind, sum_value, payment,
                      prepayment_type, full_str) VALUES
    (180000, 'A0000000000000000000000000180000', 180, 1, '57-180/1', demo_date('-1 years'), NULL, 0, NULL, NULL, 0, NULL);

INSERT INTO card (id, gr_nomer, elnum, owner_id, owner_kind, cardtype, card_group_id, state_id, date_issued,
                  date_withdrawn, online_cardtype, ask_pin, ask_platenum, ask_odometer, days, time_from,
                  time_to, limit_air, tank_volume, max_consumption) VALUES
    (180001, '7826180001', '04A1B2C3D4E5F6180001', 180, 2, 'Смарт-карта', 1, 1, demo_date('-1 years'), NULL, 1, 1, 0, 1, '1111111', '00:00', '23:59', 0, 60, 10),
    (180002, '7826180002', '04A1B2C3D4E5F6180002', 180, 2, 'Смарт-карта', 1, 1, demo_date('-1 years'), NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 80, 12),
    (180003, '7826180003', '04A1B2C3D4E5F6180003', 180, 2, 'Топливная', 2, 1, demo_date('-6 months'), NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, 50, 8);
INSERT INTO card_state_hist (card_id, dateof, id_state, employee_id) VALUES
    (180001, demo_date('-1 years'), 0, 1), (180001, demo_date('-1 years', '+1 days'), 1, 1),
    (180002, demo_date('-1 years'), 0, 1), (180002, demo_date('-1 years', '+1 days'), 1, 1),
    (180003, demo_date('-6 months'), 0, 1), (180003, demo_date('-6 months', '+1 days'), 1, 1);
INSERT INTO card_holder_hist (card_id, date_from, holder) VALUES
    (180001, demo_date('-1 years'), 'Волков П.С.'),
    (180002, demo_date('-1 years'), 'Волков П.С.'),
    (180003, demo_date('-6 months'), 'О''Брайен Д.');
INSERT INTO purse (card_id, currency_id, scheme_id, purse_no, balance, day_limit, type_limit, overdraft) VALUES
    (180001, 1, 1, 1, 10000.00, 3000, 'Суточный', 0),
    (180002, 1, 1, 1, 6000.00, NULL, NULL, 0),
    (180003, 1, 1, 1, 2500.00, NULL, NULL, 0);

-- Limits: two purse limits of card 1 shared by Аи-92 and Аи-95 (kind 0), month and week limits by
-- service; cards 1 and 2 of one holder both limit Аи-95 by month.
INSERT INTO card_limit (card_id, service_id, kind_limit, type_limit, limit_value, limit_sum, name, active, current_value) VALUES
    (180001, 2, 0, 1, 100, NULL, 'Топливо в сутки', 1, 0),
    (180001, 3, 0, 1, 100, NULL, 'Топливо в сутки', 1, 0),
    (180001, 3, 1, 3, 1000, NULL, 'Аи-95 в месяц', 1, 0),
    (180002, 3, 1, 3, 400, NULL, 'Аи-95 в месяц', 1, 0),
    (180002, 5, 1, 3, 800, NULL, 'Дизель в месяц', 1, 0),
    (180002, 5, 1, 2, 300, NULL, 'Дизель в неделю', 1, 0),
    (180003, 3, 1, 3, 500, NULL, 'Аи-95 в месяц', 1, 0),
    (180003, 1, 1, 3, NULL, 20000, 'Деньги в месяц', 0, 0);

-- Accounts: the roubles under both thresholds, the Аи-95 account over them.
INSERT INTO account (client_id, who, service_id, balance, overdraft, size_overdraft, temp_credit,
                     temp_credit_begin, temp_credit_end, dl_inform_barrier, wl_inform_barrier,
                     ml_inform_barrier, dl_alarm_barrier, wl_alarm_barrier, ml_alarm_barrier,
                     notice_threshold) VALUES
    (180, 1, 1, 5000, 0, NULL, NULL, NULL, NULL, 20000, NULL, NULL, 8000, NULL, NULL, 20000),
    (180, 1, 3, 3000, 0, NULL, NULL, NULL, NULL, 1000, NULL, NULL, 500, NULL, NULL, 1000);
INSERT INTO account_op (id, client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (180000, 180, 1, 1, demo_date('+1 days', '+10 hours'), 1, 5000, NULL, 5000, 1, 4, NULL, 0, 0, 0, 0, 0, 1),
    (180001, 180, 1, 3, demo_date('+1 days', '+11 hours'), 1, 3000, 56.80, 170400, 1, 4, NULL, 0, 0, 0, 0, 0, 1);

-- Fillings: k, card, service, price, operation, day, litres, odometer.
INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode)
WITH f(k, card_id, service_id, price, op, day_no, amount, odometr) AS (
    VALUES (0, 180001, 3, 56.80, 24, 2, 40.00, 20000), (1, 180001, 3, 56.80, 24, 9, 42.00, 20450),
           (2, 180001, 3, 56.80, 24, 16, 50.00, 20900), (3, 180001, 3, 56.80, 24, 23, 65.00, 21300),
           (4, 180001, 3, 56.80, 24, 33, 45.00, 21800), (5, 180001, 3, 56.80, 24, 40, 48.00, 22300),
           (6, 180001, 3, 56.80, 24, 47, 20.00, 22300), (7, 180001, 3, 56.80, 24, 54, 55.00, 22800),
           (8, 180002, 5, 61.40, 11, 5, 60.00, 150000), (9, 180002, 5, 61.40, 11, 19, 70.00, 150550),
           (10, 180002, 5, 61.40, 11, 36, 62.00, 151100), (11, 180002, 5, 61.40, 11, 50, 50.00, 151000),
           (12, 180003, 3, 56.80, 11, 42, 30.00, NULL)
)
SELECT 180000 + f.k, f.card_id, 180, 1, 1, 1,
       demo_date('+' || f.day_no || ' days', '+9 hours'), demo_date('+' || f.day_no || ' days', '+9 hours', '+2 minutes'),
       1 + f.k % 3, f.op, f.service_id, f.amount, f.price, round(f.amount * f.price, 2), 0,
       round(f.amount * f.price, 2), f.price, 20, f.odometr, printf('V%05d', 180000 + f.k),
       CASE f.op WHEN 24 THEN 1 ELSE 0 END, NULL, 0, 0, printf('G%04d', f.service_id)
FROM f;

-- Documents: the register of returns over the six months.
INSERT INTO document (id, client_id, who, id_type, type_name, doc_number, doc_dateof, register_dt, id_reestr,
                      return_dt, id_status) VALUES
    (180000, 180, 1, 1, 'Акт сверки', '1801', demo_date('+3 days'), demo_date('+4 days'), 18, demo_date('+15 days'), 3),
    (180001, 180, 1, 1, 'Акт сверки', '1802', demo_date('+20 days'), NULL, NULL, NULL, 1),
    (180002, 180, 1, 1, 'Акт сверки', '1803', demo_date('+2 months', '+5 days'), demo_date('+2 months', '+6 days'), 19, NULL, 2),
    (180003, 180, 1, 1, 'Акт сверки', 'АС-15/2', demo_date('+4 months', '+8 days'), demo_date('+4 months', '+9 days'), 21, NULL, 4),
    (180004, 180, 1, 2, 'Счёт-фактура', '1811', demo_date('+1 months', '+2 days'), demo_date('+1 months', '+3 days'), 20, demo_date('+1 months', '+25 days'), 3),
    (180005, 180, 1, 2, 'Счёт-фактура', '1812', demo_date('+3 months', '+1 days'), NULL, NULL, NULL, 5),
    (180006, 180, 1, 2, 'Счёт-фактура', '1813', demo_date('+5 months', '+10 days'), demo_date('+5 months', '+11 days'), 22, NULL, 2);
