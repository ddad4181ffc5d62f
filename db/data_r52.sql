-- Private persons for the contract of a private person: full data, a name and an address with
-- characters that documents treat as markup (and a placeholder of the contract template), a
-- person without passport, one without address and phone, and one without any base contract.
-- Each contract starts in another month, so the contracts show several genitive month names.
INSERT INTO client (id, who, name, name_for_report, clienttype, inn, kpp, okpo, pasport, familiya, fio,
                    adress, real_address, zip, e_mail, phone, fax, contact_face, bank_name, desc_bank,
                    sett_acc, corr_acc, bic, primechanie, country, city, in_work, block_day, block_week,
                    block_month, sign_person, warrant_use, manager_id, import_id, date_register) VALUES
    (190, 0, 'Белова Светлана Игоревна', 'Белова Светлана Игоревна', 0, '772345678901', NULL, NULL,
     'паспорт 45 18 246810, выдан ГУ МВД России по г. Москве 14.09.2018, код подразделения 770-001',
     'Белова', 'Белова Светлана Игоревна', 'г. Москва, ул. Малая Полянка, д. 4, кв. 27',
     'г. Москва, ул. Большая Якиманка, д. 9, кв. 3', '119180', 'belova@mail.example',
     '+7 915 246-81-00', '+7 495 246-81-01', 'Белова Светлана', NULL, NULL, NULL, NULL, NULL, NULL,
     'Россия', 'Москва', 1, 0, 0, 0, NULL, 0, 2, 'IMP-P190', demo_date('-2 months')),
    (191, 0, 'Д''Арк {Жанна} \Луиза', 'Д''Арк {Жанна} \Луиза', 0, NULL, NULL, NULL,
     'паспорт 45 19 135790, выдан МВД г. Москвы 03.03.2019', 'Д''Арк', 'Д''Арк {Жанна} \Луиза \par',
     'г. Москва, ул. ###fio#, д. {1}, кв. ^c', NULL, '101000', 'jeanne@mail.example', '+7 916 135-79-00 ^p',
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Россия', 'Москва', 1, 0, 0, 0, NULL, 0, 3, 'IMP-P191',
     demo_date('-1 months')),
    (192, 0, 'Зуев Артём Павлович', 'Зуев Артём Павлович', 0, NULL, NULL, NULL,
     NULL, 'Зуев', 'Зуев Артём Павлович', 'г. Химки, ул. Московская, д. 21, кв. 8', NULL, '141400',
     NULL, '+7 925 310-20-30', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Россия', 'Химки',
     1, 0, 0, 0, NULL, 0, 2, 'IMP-P192', demo_date('-1 months')),
    (193, 0, 'Лаврова Нина Петровна', 'Лаврова Нина Петровна', 0, NULL, NULL, NULL,
     'паспорт 46 11 778899, выдан ОВД г. Королёва 25.11.2011', 'Лаврова', 'Лаврова Нина Петровна',
     NULL, NULL, NULL, 'lavrova@mail.example', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     'Россия', 'Королёв', 1, 0, 0, 0, NULL, 0, 3, 'IMP-P193', demo_date('-1 months')),
    (194, 0, 'Фролов Денис Олегович', 'Фролов Денис Олегович', 0, NULL, NULL, NULL,
     'паспорт 45 21 102030, выдан МВД г. Москвы 17.02.2021', 'Фролов', 'Фролов Денис Олегович',
     'г. Москва, ул. Радио, д. 14, кв. 2', NULL, '105005', NULL, '+7 977 102-03-04', NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, 'Россия', 'Москва', 1, 0, 0, 0, NULL, 0, 2, 'IMP-P194',
     demo_date('+1 months'));

-- Person 190 has an older base contract and a fixed-price one; the contract shown is the newest
-- base contract. Person 194 has only a fixed-price contract.
INSERT INTO contract (id, guid, client_id, who, num, date_begin, date_end, kind, sum_value, payment,
                      prepayment_type, full_str) VALUES
    (190101, 'A0000000000000000000000000190101', 190, 0, 'Ф-190/1', demo_date('-2 months', '+3 days'), demo_date('+9 days'), 0, NULL, NULL, 0, NULL),
    (190102, 'A0000000000000000000000000190102', 190, 0, 'Ф-190/2', demo_date('+10 days'), NULL, 0, NULL, NULL, 0, NULL),
    (190103, 'A0000000000000000000000000190103', 190, 0, 'Ф-190/ФЦ-1', demo_date('+1 months', '+2 days'), demo_date('+1 years'), 1, 60000, 30000, 2, NULL),
    (190104, 'A0000000000000000000000000190104', 191, 0, 'Ф-191', demo_date('-1 months', '+20 days'), NULL, 0, NULL, NULL, 0, NULL),
    (190105, 'A0000000000000000000000000190105', 192, 0, 'Ф-192', demo_date('+2 months', '+1 days'), NULL, 0, NULL, NULL, 0, NULL),
    (190106, 'A0000000000000000000000000190106', 193, 0, 'Ф-193', demo_date('+3 months', '+30 days'), NULL, 0, NULL, NULL, 0, NULL),
    (190107, 'A0000000000000000000000000190107', 194, 0, 'Ф-194/ФЦ-1', demo_date('+1 months', '+5 days'), NULL, 1, 20000, 20000, 3, NULL);
UPDATE contract SET full_str = 'Договор № ' || num || ' от ' || strftime('%d.%m.%Y', date_begin)
WHERE id BETWEEN 190101 AND 190107;
