-- Firm 170 for the acts of sale and the reconciliation act: a firm with quotes in its name, a new
-- client whose account has no operation before the data period (its opening balance is unknown),
-- two cards, and sales of several services at VAT rates 20, 10 and 0, with discounts; one sale of
-- 64.90 at 10 % has the VAT 5.90, and its sum without VAT, 64.9 - 5.9, is a whole sum that carries
-- a binary excess (59.00000000000001).
INSERT INTO client (id, who, name, name_for_report, clienttype, inn, kpp, okpo, pasport, familiya, fio,
                    adress, real_address, zip, e_mail, phone, fax, contact_face, bank_name, desc_bank,
                    sett_acc, corr_acc, bic, primechanie, country, city, in_work, block_day, block_week,
                    block_month, sign_person, warrant_use, manager_id, import_id, date_register) VALUES
    (170, 1, 'ООО "Реал-Акт"', 'Общество с ограниченной ответственностью "Реал-Акт"', 0,
     '7717000170', '771701001', '17000170', 'Новый клиент', NULL, NULL,
     'г. Москва, ул. Новая, д. 17', NULL, '129170', 'office@real-akt.example', '+7 495 170-17-01', NULL,
     'Новикова Анна', 'ПАО «Городской банк»', 'г. Москва', '40702810700000001700',
     '30101810400000000225', '044525225', 'Акты ежемесячно', 'Россия', 'Москва', 1, 0, 0, 0, NULL, 0, 2,
     'IMP-170', demo_date('-5 days'));

INSERT INTO client_person_role (client_id, role, position, fio) VALUES
    (170, 'GENDIR', 'Директор', 'Новиков П.Р.');

INSERT INTO contract (id, guid, client_id, who, num, date_begin, date_end, kind, sum_value, payment,
                      prepayment_type, full_str) VALUES
    (170001, 'A0000000000000000000000000170001', 170, 1, '57-170/1', demo_date('-5 days'), NULL, 0, NULL, NULL, 0,
     NULL);
UPDATE contract SET full_str = 'Договор № ' || num || ' от ' || strftime('%d.%m.%Y', date_begin) WHERE id = 170001;

INSERT INTO card (id, gr_nomer, elnum, owner_id, owner_kind, cardtype, card_group_id, state_id, date_issued,
                  date_withdrawn, online_cardtype, ask_pin, ask_platenum, ask_odometer, days, time_from,
                  time_to, limit_air, tank_volume, max_consumption) VALUES
    (170001, '7826170001', '04A1B2C3D4E5F6170001', 170, 2, 'Топливная', 2, 1, demo_date('-3 days'), NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 60, 9),
    (170002, '7826170002', '04A1B2C3D4E5F6170002', 170, 2, 'Топливная', 2, 1, demo_date('-3 days'), NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 80, 12);
INSERT INTO card_state_hist (card_id, dateof, id_state, employee_id) VALUES
    (170001, demo_date('-3 days'), 0, 1), (170001, demo_date('-2 days'), 1, 1),
    (170002, demo_date('-3 days'), 0, 1), (170002, demo_date('-2 days'), 1, 1);
INSERT INTO card_holder_hist (card_id, date_from, holder) VALUES
    (170001, demo_date('-3 days'), 'Новиков П.Р.'), (170002, demo_date('-3 days'), 'Водитель Рябов');
INSERT INTO purse (card_id, currency_id, scheme_id, purse_no, balance, day_limit, type_limit, overdraft) VALUES
    (170001, 1, 1, 1, 0, NULL, NULL, 0), (170002, 1, 1, 1, 0, NULL, NULL, 0);

INSERT INTO account (client_id, who, service_id, balance, overdraft) VALUES (170, 1, 1, 0, 0);
INSERT INTO account_op (id, client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (170001, 170, 1, 1, demo_date('+1 months', '+2 days', '+10 hours'), 1, 5000.00, 1, 5000.00, 1, 4,
     'Платёжное поручение № 17', 0, 0, 0, 0, 0, 1),
    (170002, 170, 1, 1, demo_date('+1 months', '+3 days', '+11 hours'), -1, 3000.00, 1, 3000.00, 3, 1,
     'Перевод на карты', 0, 0, 1, 0, 0, NULL),
    (170003, 170, 1, 1, demo_date('+2 months', '+4 days', '+10 hours'), 1, 1200.50, 1, 1200.50, 1, 4,
     'Платёжное поручение № 23', 0, 0, 0, 0, 0, 1),
    (170004, 170, 1, 1, demo_date('+2 months', '+6 days', '+12 hours'), -1, 1500.25, 1, 1500.25, 3, 1,
     'Перевод на карты', 0, 0, 1, 0, 0, NULL);
UPDATE account SET balance = round((SELECT sum(o.mark * o.amount) FROM account_op o
                                    WHERE o.client_id = 170 AND o.who = 1 AND o.service_id = 1), 2)
WHERE client_id = 170 AND who = 1 AND service_id = 1;

-- Sales: AI-95 at 20 % (one with a discount), coffee at 10 %, a wash at 0 %, diesel at 20 % with
-- a discount (100.9 - 0.9), and coffee of 64.90 at 10 %.
INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode) VALUES
    (170001, 170001, 170, 1, 1, 1, demo_date('+1 months', '+5 days', '+9 hours'), demo_date('+1 months', '+5 days', '+9 hours', '+2 minutes'),
     1, 11, 3, 20.000, 56.80, 1136.00, 0, 1136.00, 56.80, 20, NULL, '170001', 0, NULL, 0, 0, 'G0003'),
    (170002, 170001, 170, 1, 1, 1, demo_date('+1 months', '+9 days', '+18 hours'), demo_date('+1 months', '+9 days', '+18 hours', '+2 minutes'),
     2, 11, 3, 10.500, 56.80, 596.40, 17.89, 578.51, 55.10, 20, NULL, '170002', 0, NULL, 0, 0, 'G0003'),
    (170003, 170001, 170, 1, 1, 1, demo_date('+1 months', '+9 days', '+18 hours', '+5 minutes'), demo_date('+1 months', '+9 days', '+18 hours', '+7 minutes'),
     2, 11, 12, 2, 150.00, 300.00, 0, 300.00, 150.00, 10, NULL, '170003', 0, NULL, 0, 0, 'G0012'),
    (170004, 170002, 170, 1, 1, 1, demo_date('+2 months', '+10 days', '+14 hours'), demo_date('+2 months', '+10 days', '+14 hours', '+2 minutes'),
     4, 11, 8, 1, 450.00, 450.00, 0, 450.00, 450.00, 0, NULL, '170004', 0, NULL, 0, 1, 'G0008'),
    (170005, 170002, 170, 1, 1, 1, demo_date('+2 months', '+12 days', '+8 hours'), demo_date('+2 months', '+12 days', '+8 hours', '+2 minutes'),
     3, 11, 5, 2, 50.45, 100.90, 0.90, 100.9 - 0.9, 50.00, 20, NULL, '170005', 0, NULL, 0, 0, 'G0005'),
    (170006, 170002, 170, 1, 1, 1, demo_date('+2 months', '+12 days', '+8 hours', '+4 minutes'), demo_date('+2 months', '+12 days', '+8 hours', '+6 minutes'),
     3, 11, 12, 2, 32.45, 64.90, 0, 64.90, 32.45, 10, NULL, '170006', 0, NULL, 0, 0, 'G0012');
