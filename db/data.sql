-- Demo data of the processing schema. Dates are relative to the base date of the build:
-- demo_date(modifier, ...) is the base date (a month start) moved by SQLite date modifiers,
-- written as 'YYYY-MM-DD HH:MM:SS.SSS'. The data cover the six months from the base date.

INSERT INTO proc_option (name, value) VALUES
    ('ONLINE', 1), ('IS_ENGEN', 0), ('ODOMETR_OFFLINE', 1);

INSERT INTO service (id, name, sname, measurement, ractive, is_fuel, vat_rate, service_type_id) VALUES
    (1, 'Рубли', 'RUB', 'руб', 1, 0, NULL, 5),
    (2, 'Аи-92', 'AI92', 'л', 1, 1, 20, 1),
    (3, 'Аи-95', 'AI95', 'л', 1, 1, 20, 1),
    (4, 'Аи-98', 'AI98', 'л', 1, 1, 20, 1),
    (5, 'Дизельное топливо', 'DT', 'л', 1, 1, 20, 1),
    (6, 'Газ пропан-бутан', 'LPG', 'л', 1, 1, 20, 4),
    (7, 'Аи-95 Премиум', 'AI95P', 'л', 1, 1, 20, 1),
    (8, 'Мойка автомобиля', 'WASH', 'шт', 1, 0, 20, 3),
    (9, 'Масло моторное', 'OIL', 'шт', 1, 0, 20, 2),
    (10, 'Стоянка', 'PARK', 'час', 1, 0, 20, 3),
    (11, 'Шиномонтаж', 'TIRE', 'шт', 1, 0, 20, 3),
    (12, 'Кофе', 'COFFEE', 'шт', 1, 0, 10, 2),
    (13, 'Керосин', 'KER', 'л', 0, 1, 20, 6);

INSERT INTO scheme (id, name) VALUES
    (1, 'Базовая'), (4, 'Фиксированная цена'), (7, 'Остаток на карте');

INSERT INTO emitent (id, firm_name, city, address, zip, inn, kpp, okpo, bank_name, sett_acc, corr_acc,
                     bic, manager, mgr_jobtitle, manager_rp, mgr_jobtitle_rp, mainbuh, mb_jobtitle,
                     phone, fax, id_firmy, is_own) VALUES
    (57, 'ООО «Топливная карта»', 'Москва', 'г. Москва, ул. Лесная, д. 5', '125047', '7701234567',
     '770101001', '12345678', 'ПАО «Городской банк»', '40702810900000001234', '30101810400000000225',
     '044525225', 'Смирнов А.П.', 'Генеральный директор', 'Смирнова А.П.', 'Генерального директора',
     'Орлова Е.В.', 'Главный бухгалтер', '+7 495 123-45-67', '+7 495 123-45-68', 100, 1),
    (58, 'АО «Нефтесервис»', 'Тверь', 'г. Тверь, пр. Калинина, д. 20', '170001', '6901234567',
     '690101001', '87654321', 'АО «Тверской банк»', '40702810500000004321', '30101810100000000679',
     '042809679', 'Белов К.С.', 'Директор', 'Белова К.С.', 'Директора', 'Зайцева Н.М.',
     'Главный бухгалтер', '+7 4822 55-66-77', NULL, NULL, 0);

INSERT INTO emitent_filial (id_emitent, id_filiala, name) VALUES
    (57, 0, 'Головной офис'), (57, 1, 'Филиал «Северный»'), (58, 0, 'Головной офис');

INSERT INTO pos (id, id_emitent, id_filiala, name, full_name, address) VALUES
    (1, 57, 0, 'АЗС №1', 'АЗС №1 «Лесная»', 'г. Москва, ул. Лесная, д. 10'),
    (2, 57, 0, 'АЗС №2', 'АЗС №2 «Кольцевая»', 'МКАД, 41-й км'),
    (3, 57, 1, 'АЗС №7', 'АЗС №7 «Северная»', 'г. Мытищи, Ярославское ш., д. 3'),
    (4, 58, 0, 'АЗС НС-1', 'АЗС НС-1 «Тверь-Центр»', 'г. Тверь, ул. Советская, д. 1'),
    (5, 58, 0, 'АЗС НС-2', 'АЗС НС-2 «Трасса М-10»', 'трасса М-10, 160-й км');

INSERT INTO employee (id, user_name, last_name, initials, job_title, phone, rep_lang_id, apl_lang_id) VALUES
    (1, 'DEMO', 'Иванов', 'И.И.', 'Оператор', '+7 495 123-45-70', 25, 25),
    (2, 'PETROV', 'Петров', 'П.П.', 'Менеджер по работе с клиентами', '+7 495 123-45-71', 25, 25),
    (3, 'SIDOROVA', 'Сидорова', 'А.В.', 'Менеджер по работе с клиентами', '+7 495 123-45-72', 25, 25),
    (4, 'KUZNETSOV', 'Кузнецов', 'С.Н.', 'Бухгалтер', '+7 495 123-45-73', 25, 25),
    (5, 'SMITH', 'Smith', 'J.', 'Operator', '+7 495 123-45-74', 9, 9);

-- Firms (who 1) and private persons (who 0). Firm 101 and person 101 share an ID; firm 100 is the
-- issuer's own firm; firm 107 and person 204 have no cards, accounts or transactions.
INSERT INTO client (id, who, name, name_for_report, clienttype, inn, kpp, okpo, pasport, familiya, fio,
                    adress, real_address, zip, e_mail, phone, fax, contact_face, bank_name, desc_bank,
                    sett_acc, corr_acc, bic, primechanie, country, city, in_work, block_day, block_week,
                    block_month, sign_person, warrant_use, manager_id, import_id, date_register) VALUES
    (100, 1, 'ООО «Топливная карта»', 'Общество с ограниченной ответственностью «Топливная карта»', 0,
     '7701234567', '770101001', '12345678', 'Эмитент', NULL, NULL,
     'г. Москва, ул. Лесная, д. 5', 'г. Москва, ул. Лесная, д. 5', '125047', 'office@fuelcard.example',
     '+7 495 123-45-67', '+7 495 123-45-68', 'Смирнов А.П.', 'ПАО «Городской банк»', 'г. Москва',
     '40702810900000001234', '30101810400000000225', '044525225', NULL, 'Россия', 'Москва',
     1, 0, 0, 0, NULL, 0, 1, 'IMP-100', demo_date('-3 years')),
    (101, 1, 'ООО «Автотранс»', 'Общество с ограниченной ответственностью «Автотранс»', 0,
     '7702345678', '770201001', '23456789', 'Грузовые перевозки', NULL, NULL,
     'г. Москва, ул. Заводская, д. 12', 'г. Москва, ул. Заводская, д. 12, стр. 2', '115280',
     'info@avtotrans.example', '+7 495 222-33-44', '+7 495 222-33-45', 'Гончаров Сергей',
     'ПАО «Городской банк»', 'г. Москва', '40702810100000002001', '30101810400000000225',
     '044525225', 'Крупный клиент', 'Россия', 'Москва', 1, 1, 0, 0, 1, 1, 2, 'IMP-101',
     demo_date('-2 years')),
    (102, 1, 'ЗАО «Логистик-Сервис»', 'Закрытое акционерное общество «Логистик-Сервис»', 1,
     '7703456789', '770301001', '34567890', 'Грузополучатель', NULL, NULL,
     'г. Москва, Рязанский пр., д. 8', 'г. Москва, Рязанский пр., д. 8', '109428',
     'office@logistic.example', '+7 495 333-44-55', NULL, 'Фомина Ольга', 'АО «Тверской банк»',
     'г. Тверь', '40702810200000002002', '30101810100000000679', '042809679', NULL, 'Россия',
     'Москва', 1, 0, 1, 1, 0, 0, 3, 'IMP-102', demo_date('-2 years', '+3 months')),
    (103, 1, 'ИП Кравцов А.Н.', 'Индивидуальный предприниматель Кравцов Андрей Николаевич', 2,
     '770412345678', NULL, '45678901', 'Покупатель', NULL, NULL,
     'г. Подольск, ул. Садовая, д. 4', NULL, '142100', 'kravtsov@mail.example', '+7 916 111-22-33',
     NULL, 'Кравцов Андрей', 'ПАО «Городской банк»', 'г. Москва', '40802810300000002003',
     '30101810400000000225', '044525225', NULL, 'Россия', 'Подольск', 1, 0, 0, 0, NULL, 0, 2,
     'IMP-103', demo_date('-1 years')),
    (104, 1, 'ООО «Транспортно-экспедиционная фирма»',
     'Общество с ограниченной ответственностью «Транспортно-экспедиционная фирма» (ООО «ТЭФ»), '
     || 'грузоперевозки по Центральному федеральному округу, складская логистика и экспедирование грузов',
     0, '7705678901', '770501001', '56789012', 'Экспедирование', NULL, NULL,
     'Московская обл., г. Химки, Ленинградское ш., владение 29, корпус 3, офис 412',
     'г. Химки, Ленинградское ш., 29', '141400', 'tef@tef.example', '+7 495 444-55-66', NULL,
     'Ершов Виктор', 'ПАО «Городской банк»', 'г. Москва', '40702810400000002004',
     '30101810400000000225', '044525225', NULL, 'Россия', 'Химки', 1, 0, 0, 1, 1, 1, 3, 'IMP-104',
     demo_date('-1 years', '+2 months')),
    (105, 1, 'ООО ''Северный путь''', 'ООО ''Северный путь''', 0, '7706789012', '770601001',
     '67890123', NULL, NULL, NULL, 'г. Москва, ул. Северная, д. 1', NULL, '127000',
     'north@path.example', '+7 495 555-66-77', NULL, 'Лебедев Игорь', NULL, NULL, NULL, NULL, NULL,
     NULL, 'Россия', 'Москва', 1, 0, 0, 0, NULL, 0, 2, 'IMP-105', demo_date('-6 months')),
    (106, 1, '=СУММ(A1) Торговый дом', '=СУММ(A1) Торговый дом', 1, '7707890123', '770701001',
     '78901234', NULL, NULL, NULL, 'г. Москва, ул. Торговая, д. 7', NULL, '101000', NULL,
     '+7 495 666-77-88', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Не работает', 'Россия', 'Москва',
     0, 0, 0, 0, NULL, 0, 3, 'IMP-106', demo_date('-2 years')),
    (107, 1, 'ООО «Пустой склад»', 'ООО «Пустой склад»', 2, '7708901234', '770801001', '89012345',
     NULL, NULL, NULL, 'г. Москва, ул. Складская, д. 2', NULL, '109000', NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, 'Россия', 'Москва', 0, 0, 0, 0, NULL, 0, NULL, NULL,
     demo_date('-1 months')),
    (101, 0, 'Петренко Иван Сергеевич', 'Петренко Иван Сергеевич', 0, '772012345678', NULL, NULL,
     'паспорт 45 10 123456, выдан ОВД «Лефортово» г. Москвы 12.03.2010', 'Петренко',
     'Петренко Иван Сергеевич', 'г. Москва, ул. Авиамоторная, д. 3, кв. 15', NULL, '111024',
     'petrenko@mail.example', '+7 903 123-45-67', NULL, 'Петренко Иван', NULL, NULL, NULL, NULL,
     NULL, NULL, 'Россия', 'Москва', 1, 0, 0, 0, NULL, 0, 2, 'IMP-P101', demo_date('-1 years')),
    (201, 0, 'Соколова Мария Андреевна', 'Соколова Мария Андреевна', 0, '772123456789', NULL, NULL,
     'паспорт 45 12 654321, выдан ОВД «Сокол» г. Москвы 01.02.2012', 'Соколова',
     'Соколова Мария Андреевна', 'г. Москва, Волоколамское ш., д. 7, кв. 40', NULL, '125080',
     'sokolova@mail.example', '+7 905 765-43-21', NULL, 'Соколова Мария', NULL, NULL, NULL, NULL,
     NULL, NULL, 'Россия', 'Москва', 1, 0, 0, 0, NULL, 0, 3, 'IMP-P201', demo_date('-8 months')),
    (202, 0, 'Васильев Олег Петрович', 'Васильев Олег Петрович', 0, NULL, NULL, NULL,
     'паспорт 46 05 111222, выдан ОВД г. Люберцы 20.05.2005', 'Васильев', 'Васильев Олег Петрович',
     'г. Люберцы, ул. Мира, д. 2, кв. 5', NULL, '140000', NULL, '+7 916 222-11-00', NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, 'Россия', 'Люберцы', 0, 0, 0, 0, NULL, 0, 2, 'IMP-P202',
     demo_date('-2 years')),
    (203, 0, 'Ким Анна Викторовна', 'Ким Анна Викторовна', 0, '772234567890', NULL, NULL,
     'паспорт 45 15 777888, выдан МВД г. Москвы 10.10.2015', 'Ким', 'Ким Анна Викторовна',
     'г. Москва, ул. Профсоюзная, д. 90, кв. 12', NULL, '117485', 'kim@mail.example',
     '+7 926 333-22-11', NULL, 'Ким Анна', NULL, NULL, NULL, NULL, NULL, NULL, 'Россия', 'Москва',
     1, 0, 0, 0, NULL, 0, 3, 'IMP-P203', demo_date('-5 months')),
    (204, 0, 'Орлов Пётр Ильич', 'Орлов Пётр Ильич', 0, NULL, NULL, NULL,
     'паспорт 45 20 000111, выдан МВД г. Москвы 05.06.2020', 'Орлов', 'Орлов Пётр Ильич',
     'г. Москва, ул. Тверская, д. 1, кв. 1', NULL, '125009', NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, 'Россия', 'Москва', 1, 0, 0, 0, NULL, 0, NULL, 'IMP-P204',
     demo_date('-1 months'));

INSERT INTO client_person_role (client_id, role, position, fio) VALUES
    (100, 'GENDIR', 'Генеральный директор', 'Смирнов А.П.'),
    (100, 'MAINBUH', 'Главный бухгалтер', 'Орлова Е.В.'),
    (101, 'GENDIR', 'Генеральный директор', 'Гончаров С.В.'),
    (101, 'MAINBUH', 'Главный бухгалтер', 'Лаптева И.Р.'),
    (102, 'GENDIR', 'Директор', 'Фомин Д.Л.'),
    (104, 'GENDIR', 'Генеральный директор', 'Ершов В.А.'),
    (104, 'MAINBUH', 'Главный бухгалтер', 'Ершова Т.Н.');

-- Base contracts (kind 0) and one fixed-price contract (kind 1). Firm 102 has an older contract.
INSERT INTO contract (id, guid, client_id, who, num, date_begin, date_end, kind, sum_value, payment,
                      prepayment_type, full_str) VALUES
    (1, 'A0000000000000000000000000000001', 100, 1, '57-100/1', demo_date('-3 years'), NULL, 0, NULL, NULL, 0, NULL),
    (2, 'A0000000000000000000000000000002', 101, 1, '57-101/1', demo_date('-2 years', '+14 days'), demo_date('+2 years'), 0, NULL, NULL, 0, NULL),
    (3, 'A0000000000000000000000000000003', 101, 1, '57-101/ФЦ-1', demo_date('-1 months'), demo_date('+1 years'), 1, 540000, 270000, 1, NULL),
    (4, 'A0000000000000000000000000000004', 102, 1, '57-102/1', demo_date('-2 years', '+3 months'), demo_date('-1 years'), 0, NULL, NULL, 0, NULL),
    (5, 'A0000000000000000000000000000005', 102, 1, '57-102/2', demo_date('-1 years'), demo_date('+1 years'), 0, NULL, NULL, 0, NULL),
    (6, 'A0000000000000000000000000000006', 103, 1, '57-103/1', demo_date('-1 years'), NULL, 0, NULL, NULL, 0, NULL),
    (7, 'A0000000000000000000000000000007', 104, 1, '57-104/1', demo_date('-1 years', '+2 months'), NULL, 0, NULL, NULL, 0, NULL),
    (8, 'A0000000000000000000000000000008', 105, 1, '57-105/1', demo_date('-6 months'), NULL, 0, NULL, NULL, 0, NULL),
    (9, 'A0000000000000000000000000000009', 106, 1, '57-106/1', demo_date('-2 years'), demo_date('-1 months'), 0, NULL, NULL, 0, NULL),
    (10, 'A0000000000000000000000000000010', 101, 0, 'Ф-101', demo_date('-1 years'), NULL, 0, NULL, NULL, 0, NULL),
    (11, 'A0000000000000000000000000000011', 201, 0, 'Ф-201', demo_date('-8 months'), NULL, 0, NULL, NULL, 0, NULL),
    (12, 'A0000000000000000000000000000012', 203, 0, 'Ф-203', demo_date('-5 months'), NULL, 0, NULL, NULL, 0, NULL);
UPDATE contract SET full_str = 'Договор № ' || num || ' от ' || strftime('%d.%m.%Y', date_begin);

INSERT INTO client_group (id, who, name) VALUES
    (1, 1, 'Грузоперевозчики'), (2, 1, 'Торговые сети'), (3, 0, 'Постоянные клиенты'),
    (4, 1, 'Новая группа');
INSERT INTO client_group_member (id_group, client_id, who) VALUES
    (1, 101, 1), (1, 102, 1), (1, 104, 1), (2, 102, 1), (2, 103, 1), (3, 101, 0), (3, 201, 0);

INSERT INTO card_group (id, name) VALUES
    (1, 'Грузовой транспорт'), (2, 'Легковой транспорт'), (3, 'Личные карты');

-- The processing system's card states (8 to 12: the card's last change was one of its purses).
INSERT INTO card_state (id, name) VALUES
    (0, 'Карта добавлена'), (1, 'В работе'), (2, 'Внесена в черный список'), (3, 'Утеряна'),
    (4, 'Не выдана'), (5, 'Заблокирована'), (6, 'Остановлена'), (7, 'Фирма в черном списке'),
    (8, 'Добавлен кошелек'), (9, 'Удален кошелек'), (10, 'Добавлен кошелек на терминале'),
    (11, 'Добавлен кошелек корректировкой'), (12, 'Удален кошелек корректировкой');

-- Cards; every state 0 to 12 occurs. Odometer cards ask for the odometer.
INSERT INTO card (id, gr_nomer, elnum, owner_id, owner_kind, cardtype, card_group_id, state_id, date_issued,
                  date_withdrawn, online_cardtype, ask_pin, ask_platenum, ask_odometer, days, time_from,
                  time_to, limit_air, tank_volume, max_consumption) VALUES
    (1001, '7826010001', '04A1B2C3D4E5F6000001', 101, 2, 'Смарт-карта', 1, 1, demo_date('-1 years'), NULL, 1, 1, 1, 1, '1111100', '08:00', '20:00', 0, 400, 35),
    (1002, '7826010002', '04A1B2C3D4E5F6000002', 101, 2, 'Смарт-карта', 1, 1, demo_date('-1 years'), NULL, 2, 1, 0, 1, '1111111', '00:00', '23:59', 0, NULL, NULL),
    (1003, '7826010003', '04A1B2C3D4E5F6000003', 101, 2, 'Смарт-карта', 1, 3, demo_date('-1 years'), demo_date('+40 days'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1004, '7826010004', '04A1B2C3D4E5F6000004', 101, 2, 'Смарт-карта', 2, 5, demo_date('-6 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 60, 9),
    (1005, '7826020005', '04A1B2C3D4E5F6000005', 102, 2, 'Смарт-карта', 1, 1, demo_date('-1 years'), NULL, 3, 0, 0, 0, '111', '06:00', '22:00', 1, 300, 30),
    (1006, '7826020006', '04A1B2C3D4E5F6000006', 102, 2, 'Топливная', 2, 1, demo_date('-1 months'), NULL, 4, 1, 1, 0, '', '08:00', '18:00', 0, 55, 8),
    (1007, '7826030007', '04A1B2C3D4E5F6000007', 103, 2, 'Топливная', 2, 1, demo_date('-1 years'), NULL, 6, 1, 0, 0, '1111100', '07:00', '21:00', 0, 70, 10),
    (1008, '7826040008', '04A1B2C3D4E5F6000008', 104, 2, 'Смарт-карта', 1, 1, demo_date('-1 years'), NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 500, 40),
    (1009, '7826040009', '04A1B2C3D4E5F6000009', 104, 2, 'Смарт-карта', 1, 0, demo_date('+2 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1010, '7826040010', '04A1B2C3D4E5F6000010', 104, 2, 'Смарт-карта', 1, 3, demo_date('-1 years'), demo_date('+1 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1011, '7826050011', '04A1B2C3D4E5F6000011', 105, 2, 'Топливная', 2, 1, demo_date('-3 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 50, 7),
    (1012, '7826060012', '04A1B2C3D4E5F6000012', 106, 2, 'Топливная', 2, 7, demo_date('-2 years'), demo_date('-2 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1013, '7826000013', '04A1B2C3D4E5F6000013', 100, 2, 'Смарт-карта', 2, 11, demo_date('-2 years'), NULL, 1, 0, 0, 0, '1111111', '00:00', '23:59', 0, 60, 8),
    (1014, '7826100014', '04A1B2C3D4E5F6000014', 101, 3, 'Топливная', 3, 1, demo_date('-1 years'), NULL, 1, 1, 0, 1, '1111111', '00:00', '23:59', 0, 50, 8),
    (1015, '7826200015', '04A1B2C3D4E5F6000015', 201, 3, 'Топливная', 3, 1, demo_date('-8 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 45, 7),
    (1016, '7826200016', '04A1B2C3D4E5F6000016', 201, 3, 'Топливная', 3, 6, demo_date('-8 months'), demo_date('+3 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1017, '7826200017', '04A1B2C3D4E5F6000017', 202, 3, 'Топливная', 3, 4, demo_date('-1 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1018, '7826200018', '04A1B2C3D4E5F6000018', 203, 3, 'Топливная', 3, 9, demo_date('-5 months'), demo_date('+2 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1019, '7826200019', '04A1B2C3D4E5F6000019', 203, 3, 'Топливная', 3, 8, demo_date('-5 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1020, '7826200020', '04A1B2C3D4E5F6000020', 203, 3, 'Топливная', 3, 2, demo_date('-5 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (1021, '7826200021', '04A1B2C3D4E5F6000021', 203, 3, 'Топливная', 3, 12, demo_date('-5 months'), demo_date('+4 months'), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- State history: added to the client's cards on issue (state 0), then the current state.
INSERT INTO card_state_hist (card_id, dateof, id_state, employee_id)
SELECT id, date_issued, 0, 1 FROM card WHERE date_issued IS NOT NULL;
INSERT INTO card_state_hist (card_id, dateof, id_state, employee_id)
SELECT id, coalesce(date_withdrawn, demo_date('+' || (id % 50) || ' days', '+9 hours')), state_id, 1 + id % 4
FROM card WHERE state_id <> 0;

-- Holders; cards 1001 and 1008 change holders within the data period, 1005 has a blank holder.
INSERT INTO card_holder_hist (card_id, date_from, holder)
SELECT id, date_issued,
       CASE id WHEN 1001 THEN 'Сидоров В.В.' WHEN 1002 THEN 'Гараж №2' WHEN 1004 THEN 'Резерв'
               WHEN 1005 THEN '   ' WHEN 1006 THEN NULL WHEN 1007 THEN 'Кравцов А.Н.'
               WHEN 1008 THEN 'Бригада №1' WHEN 1011 THEN 'Лебедев И.К.' WHEN 1013 THEN 'Служебная'
               WHEN 1014 THEN 'Петренко И.С.' WHEN 1015 THEN 'Соколова М.А.'
               ELSE 'Держатель ' || id END
FROM card;
INSERT INTO card_holder_hist (card_id, date_from, holder) VALUES
    (1001, demo_date('+60 days'), 'Кузьмин Д.А.'),
    (1008, demo_date('+3 months', '+4 days'), 'Бригада №2');

-- Purses: roubles on the base scheme, some fuel purses at a fixed price and on the rest scheme.
INSERT INTO purse (card_id, currency_id, scheme_id, purse_no, balance, day_limit, type_limit, overdraft) VALUES
    (1001, 1, 1, 1, 15250.50, 5000, 'Суточный', 0),
    (1001, 3, 4, 2, 320.00, NULL, NULL, 0),
    (1001, 5, 7, 3, 145.25, 100, 'Суточный', 0),
    (1002, 1, 1, 1, 8400.00, 0, 'Месячный', 0),
    (1003, 1, 1, 1, 0, NULL, NULL, 0),
    (1004, 1, 1, 1, 1200.00, NULL, NULL, 0),
    (1005, 1, 1, 1, 22000.00, 10000, 'Суточный', 500),
    (1005, 5, 7, 2, 410.00, NULL, NULL, 0),
    (1006, 1, 1, 1, 3000.00, 2000, 'Недельный', 0),
    (1007, 1, 1, 1, 4500.75, NULL, NULL, 0),
    (1008, 1, 1, 1, 30500.00, 15000, 'Суточный', 0),
    (1008, 5, 4, 2, 800.00, NULL, NULL, 0),
    (1011, 1, 1, 1, 950.00, NULL, NULL, 0),
    (1013, 1, 1, 1, 5000.00, NULL, NULL, 0),
    (1014, 1, 1, 1, 2100.00, 1500, 'Суточный', 0),
    (1015, 1, 1, 1, 1750.40, NULL, NULL, 0),
    (1016, 1, 1, 1, 0, NULL, NULL, 0);

INSERT INTO account (client_id, who, service_id, balance, overdraft, size_overdraft, temp_credit,
                     temp_credit_begin, temp_credit_end, dl_inform_barrier, wl_inform_barrier,
                     ml_inform_barrier, dl_alarm_barrier, wl_alarm_barrier, ml_alarm_barrier,
                     notice_threshold) VALUES
    (100, 1, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (101, 1, 1, 0, 1, 50000, 20000, demo_date('+1 months'), demo_date('+2 months'), 10000, 50000, 150000, 5000, 20000, 60000, 10000),
    (101, 1, 3, 0, 0, NULL, NULL, NULL, NULL, 200, 1000, 4000, 100, 500, 2000, 200),
    (102, 1, 1, 0, 0, NULL, 15000, demo_date('+2 months'), demo_date('+3 months'), 5000, 20000, 80000, 2000, 10000, 40000, 5000),
    (102, 1, 5, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 300),
    (103, 1, 1, 0, 0, NULL, NULL, NULL, NULL, 3000, NULL, NULL, 1000, NULL, NULL, 3000),
    (104, 1, 1, 0, 1, 100000, NULL, NULL, NULL, 20000, 80000, 300000, 10000, 40000, 150000, 20000),
    (105, 1, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (106, 1, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (101, 0, 1, 0, 0, NULL, NULL, NULL, NULL, 500, NULL, NULL, 200, NULL, NULL, 500),
    (201, 0, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (202, 0, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (203, 0, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO account_change_reason (id_reason, operation, description) VALUES
    (1, 1, 'Пополнение безналичное'), (2, 2, 'Пополнение наличными'), (3, 3, 'Перевод на карту'),
    (4, 4, 'Корректировка'), (5, 5, 'Компенсация'), (6, 6, 'Возврат средств');

-- Account operations: a bank or cash refill per month, transfers to cards, and a few corrections,
-- compensations, returns and postponed operations.
INSERT INTO account_op (client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind)
WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 5),
acc(client_id, who, service_id, base) AS (
    VALUES (100, 1, 1, 10000.0), (101, 1, 1, 60000.0), (101, 1, 3, 1500.0), (102, 1, 1, 45000.0),
           (102, 1, 5, 900.0), (103, 1, 1, 8000.0), (104, 1, 1, 120000.0), (105, 1, 1, 3000.0),
           (101, 0, 1, 4000.0), (201, 0, 1, 2500.0), (203, 0, 1, 1200.0)
)
SELECT a.client_id, a.who, a.service_id, demo_date('+' || m.k || ' months', '+' || (2 + a.client_id % 5) || ' days', '+10 hours'),
       1, round(a.base * (1 + (m.k % 3) * 0.1), 2),
       CASE WHEN a.service_id = 1 THEN 1 ELSE 54.0 END,
       round(a.base * (1 + (m.k % 3) * 0.1) * CASE WHEN a.service_id = 1 THEN 1 ELSE 54.0 END, 2),
       CASE WHEN a.who = 0 THEN 2 ELSE 1 END, 4, 'Платёжное поручение', 0, 0, 0, 0,
       CASE WHEN m.k = 2 AND a.who = 1 THEN 1 ELSE 0 END, CASE WHEN a.who = 0 THEN 2 ELSE 1 END
FROM acc a CROSS JOIN m
UNION ALL
SELECT a.client_id, a.who, a.service_id, demo_date('+' || m.k || ' months', '+' || (12 + a.client_id % 7) || ' days', '+15 hours'),
       -1, round(a.base * 0.7, 2), CASE WHEN a.service_id = 1 THEN 1 ELSE 54.0 END,
       round(a.base * 0.7 * CASE WHEN a.service_id = 1 THEN 1 ELSE 54.0 END, 2),
       3, 1, 'Перевод на карты', 0, 0, 1, 0, 0, NULL
FROM acc a CROSS JOIN m
WHERE a.who = 1 OR m.k % 2 = 0;

INSERT INTO account_op (client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (101, 1, 1, demo_date('+1 months', '+20 days', '+11 hours'), 1, 250.00, 1, 250.00, 4, 4, 'Исправление ошибки', 1, 0, 0, 0, 0, NULL),
    (101, 1, 1, demo_date('+3 months', '+5 days', '+12 hours'), -1, 120.50, 1, 120.50, 4, 4, 'Корректировка остатка', 1, 0, 0, 0, 0, NULL),
    (102, 1, 1, demo_date('+2 months', '+25 days', '+9 hours'), 1, 730.00, 1, 730.00, 5, 4, 'Компенсация разницы цен', 0, 0, 0, 0, 0, NULL),
    (104, 1, 1, demo_date('+4 months', '+2 days', '+16 hours'), 1, 5000.00, 1, 5000.00, 6, 4, 'Возврат с карты', 0, 0, 0, 1, 0, NULL),
    (104, 1, 1, demo_date('+2 months', '+8 days', '+10 hours'), 1, 15000.00, 1, 15000.00, 1, 1, 'Отложенное пополнение', 0, 1, 0, 0, 0, 1),
    (101, 0, 1, demo_date('+3 months', '+18 days', '+13 hours'), 1, 300.00, 1, 300.00, 2, 1, NULL, 0, 1, 0, 0, 0, 2);

-- Account balances as the operations leave them today.
UPDATE account SET balance = round(coalesce((
    SELECT sum(o.mark * o.amount) FROM account_op o
    WHERE o.client_id = account.client_id AND o.who = account.who AND o.service_id = account.service_id
      AND o.date_of <= demo_date('+6 months')), 0), 2);

INSERT INTO operation_type (id, name, mark) VALUES
    (11, 'Обслуживание', -1), (12, 'Возврат на АЗС', 1), (24, 'Обслуживание online', -1),
    (25, 'Обслуживание по фиксированной цене', -1), (30, 'Пополнение кошелька', 1),
    (31, 'Списание с кошелька', -1), (40, 'Коррекция', 1), (41, 'Компенсация', 1),
    (50, 'Формирование ОП пополнения', 1), (51, 'Возврат ОП пополнения', -1),
    (52, 'Реализация ОП пополнения', 1), (60, 'Формирование ОП списания', -1),
    (61, 'Возврат ОП списания', 1), (62, 'Реализация ОП списания', -1);

-- Card transactions over six months: sixty per active card, at own and foreign points, online
-- (confirmed and unconfirmed) and offline, on the base, fixed-price and rest schemes, with a
-- price change in the fourth month, discounts, returns and odometer readings above 65535. The
-- fixed-price diesel of card 1008 comes from firm 104's batch (data_r7.sql).
INSERT INTO trn (id, card_id, client_id, who, currency_id, scheme_id, dateof, processed_at, pos_id,
                 id_operation, service_id, amount, price, before_sumprice, discont, after_sumprice,
                 price_to, vat_rate, odometr, check_num, online_state, fp_batch_guid, sel, where_from,
                 gdscode)
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599),
cards(k, card_id, client_id, who, online, scheme_id, fuel, odometer) AS (
    VALUES (0, 1001, 101, 1, 1, 1, 3, 1), (1, 1002, 101, 1, 1, 1, 2, 1), (2, 1005, 102, 1, 1, 7, 5, 0),
           (3, 1006, 102, 1, 1, 1, 3, 0), (4, 1007, 103, 1, 1, 1, 2, 0), (5, 1008, 104, 1, 0, 4, 5, 1),
           (6, 1011, 105, 1, 0, 1, 3, 0), (7, 1013, 100, 1, 1, 1, 4, 0), (8, 1014, 101, 0, 1, 1, 3, 1),
           (9, 1015, 201, 0, 0, 1, 2, 0)
),
t AS (
    SELECT n.i, c.*, (n.i / 10) * 3 + c.k % 3 AS day_no,
           CASE WHEN n.i % 11 = 0 THEN 8 WHEN n.i % 13 = 0 THEN 12 WHEN n.i % 17 = 0 THEN 9
                WHEN n.i % 7 = 0 THEN 7 ELSE c.fuel END AS service_id,
           1 + (n.i * 7 + c.k) % 5 AS pos_id,
           round(10 + (n.i * 13) % 41 + ((n.i * 37) % 100) / 100.0, 2) AS fuel_amount
    FROM n JOIN cards c ON c.k = n.i % 10
),
p AS (
    SELECT t.*,
           round(CASE t.service_id WHEN 2 THEN 52.30 WHEN 3 THEN 56.80 WHEN 4 THEN 64.10 WHEN 5 THEN 61.40
                      WHEN 7 THEN 59.90 WHEN 8 THEN 450.00 WHEN 9 THEN 890.00 WHEN 12 THEN 150.00 ELSE 1 END
                 + CASE WHEN t.day_no >= 91 AND t.service_id IN (2, 3, 4, 5, 7) THEN 1.20 ELSE 0 END, 2) AS price,
           CASE WHEN t.service_id IN (8, 9, 12) THEN 1 + t.i % 2 ELSE t.fuel_amount END AS amount,
           CASE WHEN t.service_id IN (8, 9, 12) THEN 0 ELSE 1 END AS is_fuel_line,
           -- only the fuel of the card's fixed-price or rest purse is served from that purse
           CASE WHEN t.scheme_id IN (4, 7) AND t.service_id = t.fuel THEN 1 ELSE 0 END AS on_purse
    FROM t
)
SELECT 100000 + p.i, p.card_id, p.client_id, p.who,
       CASE WHEN p.on_purse = 1 THEN p.service_id ELSE 1 END,
       CASE WHEN p.on_purse = 1 THEN p.scheme_id ELSE 1 END,
       demo_date('+' || p.day_no || ' days', '+' || (7 + (p.i * 5) % 14) || ' hours', '+' || ((p.i * 17) % 60) || ' minutes'),
       demo_date('+' || p.day_no || ' days', '+' || (7 + (p.i * 5) % 14) || ' hours', '+' || ((p.i * 17) % 60 + 3) || ' minutes'),
       p.pos_id,
       CASE WHEN p.i % 29 = 0 THEN 12 WHEN p.scheme_id = 4 AND p.on_purse = 1 THEN 25
            WHEN p.online = 1 THEN 24 ELSE 11 END,
       p.service_id, p.amount, p.price, round(p.amount * p.price, 2),
       CASE WHEN p.i % 4 = 0 THEN round(p.amount * p.price * 0.03, 2) ELSE 0 END,
       round(round(p.amount * p.price, 2) - CASE WHEN p.i % 4 = 0 THEN round(p.amount * p.price * 0.03, 2) ELSE 0 END, 2),
       round(p.price - CASE WHEN p.i % 4 = 0 THEN 1.00 ELSE 0 END, 2),
       (SELECT s.vat_rate FROM service s WHERE s.id = p.service_id),
       CASE WHEN p.odometer = 1 THEN 65000 + p.card_id % 100 * 1000 + (p.i / 10) * 180 + (p.i % 7) * 3 END,
       printf('%06d', 1000 + p.i),
       CASE WHEN p.online = 0 THEN 0 WHEN p.i % 3 = 0 THEN 2 ELSE 1 END,
       CASE WHEN p.scheme_id = 4 AND p.on_purse = 1 THEN 'B0000000000000000000000000000073' END,
       p.i % 2, CASE WHEN p.pos_id <= 3 THEN 0 ELSE 1 END, printf('G%04d', p.service_id)
FROM p;

-- Client tariffs with changes inside the data period.
INSERT INTO tariff (client_id, who, service_id, date_from, price, is_entered) VALUES
    (101, 1, 2, demo_date('-1 months'), 51.50, 1), (101, 1, 2, demo_date('+2 months'), 52.70, 1),
    (101, 1, 3, demo_date('-1 months'), 55.90, 1), (101, 1, 3, demo_date('+1 months', '+15 days'), 56.40, 0),
    (101, 1, 3, demo_date('+4 months'), 57.10, 1), (102, 1, 5, demo_date('-2 months'), 60.80, 1),
    (102, 1, 5, demo_date('+3 months'), 61.90, 1), (104, 1, 5, demo_date('-1 months'), 60.50, 1),
    (101, 0, 3, demo_date('-1 months'), 56.50, 1);

-- A fixed-price batch of client 101 with its moves: a move out (type 2) cancelled exactly by the
-- move back (type 1), and a pair that does not cancel.
INSERT INTO fp_batch (link_guid, contract_guid, client_id, who, service_id, date_record, price, amount, summa, type_record) VALUES
    ('B0000000000000000000000000000001', 'A0000000000000000000000000000003', 101, 1, 3, demo_date('+3 days', '+10 hours'), 54.00, 5000, 270000, 1),
    ('B0000000000000000000000000000002', 'A0000000000000000000000000000003', 101, 1, 5, demo_date('+1 months', '+3 days', '+10 hours'), 58.50, 2000, 117000, 1);
INSERT INTO fp_move (link_guid, date_trn, type_record, amount, summa, realiz, realiz_summ) VALUES
    ('B0000000000000000000000000000001', demo_date('+2 months', '+1 days'), 2, -100, -5400, 0, 0),
    ('B0000000000000000000000000000001', demo_date('+2 months', '+2 days'), 1, 100, 5400, 0, 0),
    ('B0000000000000000000000000000002', demo_date('+3 months', '+1 days'), 2, -50, -2925, 0, 0),
    ('B0000000000000000000000000000002', demo_date('+3 months', '+2 days'), 1, 40, 2340, 0, 0),
    ('B0000000000000000000000000000001', demo_date('+4 months'), 1, 0, 0, 1200, 64800);

INSERT INTO card_limit (card_id, service_id, kind_limit, type_limit, limit_value, limit_sum, name, active, current_value) VALUES
    (1001, 2, 0, 1, 100, NULL, 'Аи-92 в сутки', 1, 35),
    (1001, 3, 0, 1, 80, NULL, 'Аи-95 в сутки', 1, 20),
    (1001, 1, 1, 3, NULL, 150000, 'Деньги в месяц', 1, 64000),
    (1002, 2, 0, 2, 400, NULL, '', 1, 120),
    (1005, 5, 1, 3, 3000, NULL, 'Дизель в месяц', 1, 1500),
    (1007, 2, 0, 1, 60, NULL, NULL, 0, 0),
    (1014, 3, 0, 1, 50, NULL, 'Личный лимит', 1, 10);

INSERT INTO client_limit (client_id, who, service_id, kind_limit, type_limit, limit_value, limit_sum, name, active, current_value) VALUES
    (101, 1, 1, 0, 3, NULL, 500000, 'Общий лимит', 1, 210000),
    (102, 1, 5, 0, 2, 2000, NULL, 'Дизель в неделю', 1, 450),
    (104, 1, 1, 1, 1, NULL, 40000, 'Суточный лимит', 1, 0);

-- Postponed operations: formed, returned and realised, refills (50-52) and write-offs (60-62).
INSERT INTO postponed_op (id, card_id, create_time, state, initial_summ, service_count, begin_period,
                          end_period, end_deadline, service_id, operation_date, operation_id) VALUES
    (1, 1001, demo_date('+10 days', '+9 hours'), 0, 5000, 5000, demo_date('+10 days'), demo_date('+1 months', '+10 days'), demo_date('+2 months'), 1, NULL, 50),
    (2, 1001, demo_date('+1 months', '+5 days'), 1, 3000, 1200, demo_date('+1 months', '+5 days'), demo_date('+2 months'), demo_date('+2 months', '+5 days'), 1, demo_date('+1 months', '+20 days'), 52),
    (3, 1005, demo_date('+2 months', '+1 days'), 2, 2000, 2000, demo_date('+2 months'), demo_date('+3 months'), demo_date('+3 months'), 1, demo_date('+2 months', '+15 days'), 51),
    (4, 1005, demo_date('+3 months', '+2 days'), 0, 150, -150, demo_date('+3 months'), demo_date('+4 months'), demo_date('+3 months', '+20 days'), 5, NULL, 60),
    (5, 1014, demo_date('+4 months', '+3 days'), 1, 100, -60, demo_date('+4 months'), demo_date('+5 months'), demo_date('+7 months'), 3, demo_date('+4 months', '+10 days'), 62),
    (6, 1008, demo_date('+1 months', '+12 days'), 2, 400, -400, demo_date('+1 months'), demo_date('+2 months'), demo_date('+2 months'), 5, demo_date('+1 months', '+25 days'), 61);

INSERT INTO notice_type (id, name) VALUES
    (1, 'Низкий остаток на счёте'), (2, 'Превышение лимита'), (3, 'Окончание договора'),
    (99, 'Системное оповещение'), (100, 'Прочее');

INSERT INTO notice (id, client_id, who, notice_type, date_plane, date_close, date_create, creator_id, noticer_id,
                    phone_num, description, comment_text, contact_face, state) VALUES
    (1, 101, 1, 1, demo_date('+1 months', '+2 days'), demo_date('+1 months', '+2 days', '+12 hours'), demo_date('+1 months', '+1 days'), 2, 1, '+7 495 222-33-44', 'Остаток ниже порога', 'Клиент уведомлён', 'Гончаров Сергей', 1),
    (2, 101, 1, 99, demo_date('+3 months', '+4 days'), NULL, demo_date('+3 months', '+3 days'), 2, 3, '+7 495 222-33-44', 'Плановое оповещение', NULL, 'Бухгалтерия', 0),
    (3, 102, 1, 2, demo_date('+2 months', '+9 days'), demo_date('+2 months', '+10 days'), demo_date('+2 months', '+8 days'), 3, 3, '+7 495 333-44-55', 'Превышен недельный лимит', 'Повторить', 'Фомина Ольга', 1),
    (4, 102, 1, 100, demo_date('+4 months', '+1 days'), NULL, demo_date('+4 months'), 3, 1, NULL, 'Прочее оповещение', NULL, NULL, 0),
    (5, 201, 0, 3, demo_date('+5 months', '+5 days'), NULL, demo_date('+5 months', '+1 days'), 1, 1, '+7 905 765-43-21', 'Скоро окончание договора', NULL, 'Соколова Мария', 0);

INSERT INTO sms (id, client_id, notice_type, card_id, phone, date_create, date_send, status, sent, got) VALUES
    (1, 101, 1, 1001, '+79031234567', demo_date('+1 months', '+1 days', '+9 hours'), demo_date('+1 months', '+1 days', '+9 hours', '+2 minutes'), 1, 1, 1),
    (2, 101, 2, 1002, '+79031234567', demo_date('+2 months', '+3 days', '+14 hours'), demo_date('+2 months', '+3 days', '+14 hours', '+1 minutes'), 2, 1, 0),
    (3, 102, 2, 1005, '+79057654321', demo_date('+2 months', '+9 days', '+8 hours'), NULL, 3, 0, 0),
    (4, 104, 1, 1008, '+79161112233', demo_date('+4 months', '+6 days', '+18 hours'), demo_date('+4 months', '+6 days', '+18 hours', '+5 minutes'), 1, 1, 1);

-- Documents of clients: two of one type in one month, every status and one status 5.
INSERT INTO document (id, client_id, who, id_type, type_name, doc_number, doc_dateof, register_dt, id_reestr,
                      return_dt, id_status) VALUES
    (1, 101, 1, 1, 'Акт сверки', '101', demo_date('+5 days'), demo_date('+6 days'), 1, demo_date('+20 days'), 3),
    (2, 101, 1, 1, 'Акт сверки', '102', demo_date('+25 days'), demo_date('+26 days'), 1, NULL, 2),
    (3, 101, 1, 2, 'Счёт-фактура', '2201', demo_date('+1 months', '+3 days'), demo_date('+1 months', '+4 days'), 2, NULL, 1),
    (4, 102, 1, 2, 'Счёт-фактура', '2202', demo_date('+2 months', '+2 days'), demo_date('+2 months', '+3 days'), 3, demo_date('+2 months', '+20 days'), 4),
    (5, 102, 1, 3, 'Акт о реализации', '3301', demo_date('+3 months', '+1 days'), demo_date('+3 months', '+2 days'), 4, NULL, 5),
    (6, 104, 1, 3, 'Акт о реализации', '3302', demo_date('+4 months', '+7 days'), NULL, NULL, NULL, 1);

-- The demo operator may not run report 41 (application for card acceptance).
INSERT INTO srv_report_right (user_name, report_guid, granted) VALUES
    ('DEMO', '94E3BF0B-BDD5-43A1-A48F-DEB646A60320', 0);

INSERT INTO KV_ONL_VCOUPONS_CONFIG (id, name) VALUES (1, 'Виртуальные талоны');
