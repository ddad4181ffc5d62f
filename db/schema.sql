-- Tables and views of the processing schema (attached under the working schema's name).
-- Column types use the spellings the Oracle components map to field types: INTEGER, NUMBER
-- (float), VARCHAR2(n) (string of n characters) and DATE (date-time stored as ISO-8601 text).

-- Switches of the processing system read by PARAM_PACK's functions.
CREATE TABLE proc_option (
    name VARCHAR2(40) PRIMARY KEY,
    value NUMBER
);

-- Services; service 1 is the base currency. A purse currency is a service.
CREATE TABLE service (
    id INTEGER PRIMARY KEY,
    name VARCHAR2(40) NOT NULL,
    sname VARCHAR2(20),
    measurement VARCHAR2(10),
    ractive INTEGER NOT NULL,
    is_fuel INTEGER NOT NULL DEFAULT 0,
    vat_rate NUMBER,
    service_type_id INTEGER
);

-- Issuers (emitents); is_own marks the issuer that runs this processing centre.
CREATE TABLE emitent (
    id INTEGER PRIMARY KEY,
    firm_name VARCHAR2(84) NOT NULL,
    city VARCHAR2(40),
    address VARCHAR2(255),
    zip VARCHAR2(10),
    inn VARCHAR2(30),
    kpp VARCHAR2(30),
    okpo VARCHAR2(10),
    bank_name VARCHAR2(100),
    sett_acc VARCHAR2(30),
    corr_acc VARCHAR2(30),
    bic VARCHAR2(20),
    manager VARCHAR2(40),
    mgr_jobtitle VARCHAR2(60),
    manager_rp VARCHAR2(40),
    mgr_jobtitle_rp VARCHAR2(60),
    mainbuh VARCHAR2(40),
    mb_jobtitle VARCHAR2(60),
    phone VARCHAR2(40),
    fax VARCHAR2(40),
    id_firmy INTEGER,
    is_own INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE emitent_filial (
    id_emitent INTEGER NOT NULL REFERENCES emitent (id),
    id_filiala INTEGER NOT NULL,
    name VARCHAR2(40) NOT NULL,
    PRIMARY KEY (id_emitent, id_filiala)
);

-- Points of service.
CREATE TABLE pos (
    id INTEGER PRIMARY KEY,
    id_emitent INTEGER NOT NULL REFERENCES emitent (id),
    id_filiala INTEGER NOT NULL,
    name VARCHAR2(40) NOT NULL,
    full_name VARCHAR2(100),
    address VARCHAR2(255)
);

CREATE TABLE employee (
    id INTEGER PRIMARY KEY,
    user_name VARCHAR2(30) NOT NULL UNIQUE COLLATE NOCASE,
    last_name VARCHAR2(40) NOT NULL,
    initials VARCHAR2(10),
    job_title VARCHAR2(60),
    phone VARCHAR2(40),
    rep_lang_id INTEGER NOT NULL DEFAULT 25,
    apl_lang_id INTEGER NOT NULL DEFAULT 25
);

-- Clients: firms (who 1) and private persons (who 0); the key is (id, who).
-- clienttype (firms): 0 client, 1 consignee, 2 buyer.
CREATE TABLE client (
    id INTEGER NOT NULL,
    who INTEGER NOT NULL CHECK (who IN (0, 1)),
    name VARCHAR2(40) NOT NULL,
    name_for_report VARCHAR2(500),
    clienttype INTEGER NOT NULL DEFAULT 0,
    inn VARCHAR2(30),
    kpp VARCHAR2(30),
    okpo VARCHAR2(10),
    pasport VARCHAR2(100),
    familiya VARCHAR2(40),
    fio VARCHAR2(122),
    adress VARCHAR2(255),
    real_address VARCHAR2(100),
    zip VARCHAR2(10),
    e_mail VARCHAR2(100),
    phone VARCHAR2(100),
    fax VARCHAR2(40),
    contact_face VARCHAR2(40),
    bank_name VARCHAR2(100),
    desc_bank VARCHAR2(255),
    sett_acc VARCHAR2(30),
    corr_acc VARCHAR2(30),
    bic VARCHAR2(20),
    primechanie VARCHAR2(255),
    country VARCHAR2(40),
    city VARCHAR2(40),
    in_work INTEGER NOT NULL DEFAULT 1,
    block_day INTEGER NOT NULL DEFAULT 0,
    block_week INTEGER NOT NULL DEFAULT 0,
    block_month INTEGER NOT NULL DEFAULT 0,
    sign_person INTEGER,
    warrant_use INTEGER NOT NULL DEFAULT 0,
    manager_id INTEGER REFERENCES employee (id),
    import_id VARCHAR2(20),
    date_register DATE,
    PRIMARY KEY (id, who)
);

-- The first persons of a firm (roles GENDIR and MAINBUH).
CREATE TABLE client_person_role (
    client_id INTEGER NOT NULL,
    role VARCHAR2(10) NOT NULL,
    position VARCHAR2(60),
    fio VARCHAR2(60),
    PRIMARY KEY (client_id, role)
);

-- Contracts; kind 0 base contract, 1 fixed-price contract.
CREATE TABLE contract (
    id INTEGER PRIMARY KEY,
    guid VARCHAR2(32) NOT NULL UNIQUE,
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    num VARCHAR2(70) NOT NULL,
    date_begin DATE NOT NULL,
    date_end DATE,
    kind INTEGER NOT NULL DEFAULT 0,
    sum_value NUMBER,
    payment NUMBER,
    prepayment_type INTEGER,
    full_str VARCHAR2(255)
);

CREATE TABLE client_group (
    id INTEGER PRIMARY KEY,
    who INTEGER NOT NULL,
    name VARCHAR2(120) NOT NULL
);

CREATE TABLE client_group_member (
    id_group INTEGER NOT NULL REFERENCES client_group (id),
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    PRIMARY KEY (id_group, client_id, who)
);

CREATE TABLE card_group (
    id INTEGER PRIMARY KEY,
    name VARCHAR2(40) NOT NULL
);

-- Card states 0 to 12.
CREATE TABLE card_state (
    id INTEGER PRIMARY KEY,
    name VARCHAR2(46) NOT NULL
);

-- Cards. owner_kind is the processing system's owner code: 2 firm, 3 private person.
-- online_cardtype: NULL offline, else 1 to 6 (A, B, C, D, -, F).
CREATE TABLE card (
    id INTEGER PRIMARY KEY,
    gr_nomer VARCHAR2(20) NOT NULL UNIQUE,
    elnum VARCHAR2(24),
    owner_id INTEGER NOT NULL,
    owner_kind INTEGER NOT NULL CHECK (owner_kind IN (2, 3)),
    cardtype VARCHAR2(19),
    card_group_id INTEGER REFERENCES card_group (id),
    state_id INTEGER NOT NULL REFERENCES card_state (id),
    date_issued DATE,
    date_withdrawn DATE,
    online_cardtype INTEGER,
    ask_pin INTEGER,
    ask_platenum INTEGER,
    ask_odometer INTEGER,
    days VARCHAR2(7),
    time_from VARCHAR2(5),
    time_to VARCHAR2(5),
    limit_air NUMBER,
    tank_volume NUMBER,
    max_consumption NUMBER
);

CREATE TABLE card_state_hist (
    card_id INTEGER NOT NULL REFERENCES card (id),
    dateof DATE NOT NULL,
    id_state INTEGER NOT NULL REFERENCES card_state (id),
    employee_id INTEGER REFERENCES employee (id)
);

CREATE TABLE card_holder_hist (
    card_id INTEGER NOT NULL REFERENCES card (id),
    date_from DATE NOT NULL,
    holder VARCHAR2(40)
);
-- The routines read a card's history row by row of their cursors: without these, a report over
-- many cards scans both tables once per row.
CREATE INDEX card_state_hist_card ON card_state_hist (card_id, dateof);
CREATE INDEX card_holder_hist_card ON card_holder_hist (card_id, date_from);

-- Purse schemes: 1 base, 4 fixed price, 7 card rest.
CREATE TABLE scheme (
    id INTEGER PRIMARY KEY,
    name VARCHAR2(40) NOT NULL
);

CREATE TABLE purse (
    card_id INTEGER NOT NULL REFERENCES card (id),
    currency_id INTEGER NOT NULL REFERENCES service (id),
    scheme_id INTEGER NOT NULL REFERENCES scheme (id),
    purse_no INTEGER NOT NULL,
    balance NUMBER NOT NULL DEFAULT 0,
    day_limit NUMBER,
    type_limit VARCHAR2(20),
    overdraft NUMBER,
    PRIMARY KEY (card_id, currency_id, scheme_id)
);

-- Client accounts per service, with the notice barriers.
CREATE TABLE account (
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    service_id INTEGER NOT NULL REFERENCES service (id),
    balance NUMBER NOT NULL DEFAULT 0,
    overdraft INTEGER NOT NULL DEFAULT 0,
    size_overdraft NUMBER,
    temp_credit NUMBER,
    temp_credit_begin DATE,
    temp_credit_end DATE,
    dl_inform_barrier NUMBER,
    wl_inform_barrier NUMBER,
    ml_inform_barrier NUMBER,
    dl_alarm_barrier NUMBER,
    wl_alarm_barrier NUMBER,
    ml_alarm_barrier NUMBER,
    notice_threshold NUMBER,
    PRIMARY KEY (client_id, who, service_id)
);

CREATE TABLE account_change_reason (
    id_reason INTEGER PRIMARY KEY,
    operation INTEGER NOT NULL,
    description VARCHAR2(40) NOT NULL
);

-- Account operations; mark 1 refill, -1 write-off. Flags tell corrections, postponed operations,
-- transfers to purses, returns to the account and advance invoices.
CREATE TABLE account_op (
    id INTEGER PRIMARY KEY,
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    service_id INTEGER NOT NULL REFERENCES service (id),
    date_of DATE NOT NULL,
    mark INTEGER NOT NULL CHECK (mark IN (1, -1)),
    amount NUMBER NOT NULL,
    price NUMBER,
    sumprice NUMBER,
    reason_id INTEGER REFERENCES account_change_reason (id_reason),
    employee_id INTEGER REFERENCES employee (id),
    comment_text VARCHAR2(255),
    is_correction INTEGER NOT NULL DEFAULT 0,
    is_postponed INTEGER NOT NULL DEFAULT 0,
    is_purse INTEGER NOT NULL DEFAULT 0,
    is_return INTEGER NOT NULL DEFAULT 0,
    is_adv_invoice INTEGER NOT NULL DEFAULT 0,
    pay_kind INTEGER
);

-- Operation types of card transactions; mark is the sign they carry on a purse.
CREATE TABLE operation_type (
    id INTEGER PRIMARY KEY,
    name VARCHAR2(60) NOT NULL,
    mark INTEGER NOT NULL
);

-- Card transactions. online_state: 0 offline, 1 confirmed online, 2 unconfirmed online.
CREATE TABLE trn (
    id INTEGER PRIMARY KEY,
    card_id INTEGER NOT NULL REFERENCES card (id),
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    currency_id INTEGER NOT NULL REFERENCES service (id),
    scheme_id INTEGER NOT NULL REFERENCES scheme (id),
    dateof DATE NOT NULL,
    processed_at DATE,
    pos_id INTEGER NOT NULL REFERENCES pos (id),
    id_operation INTEGER NOT NULL REFERENCES operation_type (id),
    service_id INTEGER NOT NULL REFERENCES service (id),
    amount NUMBER NOT NULL,
    price NUMBER,
    before_sumprice NUMBER,
    discont NUMBER,
    after_sumprice NUMBER,
    price_to NUMBER,
    vat_rate NUMBER,
    odometr NUMBER,
    check_num VARCHAR2(20),
    online_state INTEGER NOT NULL DEFAULT 0,
    fp_batch_guid VARCHAR2(32),
    sel INTEGER NOT NULL DEFAULT 0,
    where_from INTEGER,
    gdscode VARCHAR2(20)
);
CREATE INDEX trn_client ON trn (client_id, who, dateof);
CREATE INDEX trn_card ON trn (card_id, dateof);

-- Client tariffs (prices per service from a date on).
CREATE TABLE tariff (
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    service_id INTEGER NOT NULL REFERENCES service (id),
    date_from DATE NOT NULL,
    price NUMBER NOT NULL,
    is_entered INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (client_id, who, service_id, date_from)
);

-- Fixed-price batches (type_record 1 formed, 2 moved) and their realisation.
CREATE TABLE fp_batch (
    link_guid VARCHAR2(32) PRIMARY KEY,
    contract_guid VARCHAR2(32) REFERENCES contract (guid),
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    service_id INTEGER NOT NULL REFERENCES service (id),
    date_record DATE NOT NULL,
    price NUMBER NOT NULL,
    amount NUMBER NOT NULL,
    summa NUMBER NOT NULL,
    type_record INTEGER NOT NULL
);

CREATE TABLE fp_move (
    link_guid VARCHAR2(32) NOT NULL REFERENCES fp_batch (link_guid),
    date_trn DATE NOT NULL,
    type_record INTEGER NOT NULL,
    amount NUMBER NOT NULL,
    summa NUMBER NOT NULL,
    realiz NUMBER,
    realiz_summ NUMBER
);

-- Limits of cards and clients; kind_limit 0 is the purse limit, type_limit 1 day, 2 week, 3 month.
CREATE TABLE card_limit (
    card_id INTEGER NOT NULL REFERENCES card (id),
    service_id INTEGER NOT NULL REFERENCES service (id),
    kind_limit INTEGER NOT NULL,
    type_limit INTEGER NOT NULL,
    limit_value NUMBER,
    limit_sum NUMBER,
    name VARCHAR2(40),
    active INTEGER NOT NULL DEFAULT 1,
    current_value NUMBER
);

CREATE TABLE client_limit (
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    service_id INTEGER NOT NULL REFERENCES service (id),
    kind_limit INTEGER NOT NULL,
    type_limit INTEGER NOT NULL,
    limit_value NUMBER,
    limit_sum NUMBER,
    name VARCHAR2(40),
    active INTEGER NOT NULL DEFAULT 1,
    current_value NUMBER
);

-- Postponed operations on cards (operation_id 50 to 62).
CREATE TABLE postponed_op (
    id INTEGER PRIMARY KEY,
    card_id INTEGER NOT NULL REFERENCES card (id),
    create_time DATE NOT NULL,
    state INTEGER NOT NULL,
    initial_summ NUMBER,
    service_count NUMBER,
    begin_period DATE,
    end_period DATE,
    end_deadline DATE,
    service_id INTEGER NOT NULL REFERENCES service (id),
    operation_date DATE,
    operation_id INTEGER NOT NULL REFERENCES operation_type (id)
);

CREATE TABLE notice_type (
    id INTEGER PRIMARY KEY,
    name VARCHAR2(60) NOT NULL
);

-- Notices to clients; state 0 not notified, 1 notified.
CREATE TABLE notice (
    id INTEGER PRIMARY KEY,
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    notice_type INTEGER NOT NULL REFERENCES notice_type (id),
    date_plane DATE,
    date_close DATE,
    date_create DATE,
    creator_id INTEGER REFERENCES employee (id),
    noticer_id INTEGER REFERENCES employee (id),
    phone_num VARCHAR2(40),
    description VARCHAR2(255),
    comment_text VARCHAR2(255),
    contact_face VARCHAR2(40),
    state INTEGER NOT NULL DEFAULT 0
);

-- Text messages sent about client events; status 1 delivered, 2 sent, 3 failed.
CREATE TABLE sms (
    id INTEGER PRIMARY KEY,
    client_id INTEGER NOT NULL,
    notice_type INTEGER NOT NULL REFERENCES notice_type (id),
    card_id INTEGER REFERENCES card (id),
    phone VARCHAR2(40),
    date_create DATE NOT NULL,
    date_send DATE,
    status INTEGER NOT NULL,
    sent INTEGER NOT NULL DEFAULT 1,
    got INTEGER NOT NULL DEFAULT 0
);

-- Documents of clients and their registers; id_status 1 formed, 2 sent, 3 returned, 4 re-sent.
CREATE TABLE document (
    id INTEGER PRIMARY KEY,
    client_id INTEGER NOT NULL,
    who INTEGER NOT NULL,
    id_type INTEGER NOT NULL,
    type_name VARCHAR2(50) NOT NULL,
    doc_number VARCHAR2(50),
    doc_dateof DATE NOT NULL,
    register_dt DATE,
    id_reestr INTEGER,
    return_dt DATE,
    id_status INTEGER NOT NULL
);

-- Report rights of operators (granted 0 hides a report; no row grants it) and the run log.
CREATE TABLE srv_report_right (
    user_name VARCHAR2(30) NOT NULL COLLATE NOCASE,
    report_guid VARCHAR2(40) NOT NULL COLLATE NOCASE,
    granted INTEGER NOT NULL,
    PRIMARY KEY (user_name, report_guid)
);

CREATE TABLE srv_reports_run (
    id INTEGER PRIMARY KEY,
    report_guid VARCHAR2(40),
    run_at DATE NOT NULL,
    user_name VARCHAR2(30)
);

-- Present so that PARAM_PACK.IS_TABLE finds the virtual coupon configuration.
CREATE TABLE KV_ONL_VCOUPONS_CONFIG (
    id INTEGER PRIMARY KEY,
    name VARCHAR2(40)
);

-- ------------------------------------------------------------------------------------------
-- Views

CREATE VIEW V_SERVICE AS
SELECT s.id AS ID, s.name AS NAME, s.measurement AS MEASUREMENT, s.ractive AS RACTIVE,
       s.sname AS SNAME, s.is_fuel AS IS_FUEL, s.vat_rate AS VAT_RATE
FROM service s;

CREATE VIEW V_KV_EMITENT_FILIAL AS
SELECT f.id_emitent AS ID_EMITENT, f.id_filiala AS ID_FILIALA, e.firm_name AS EMITENT_NAME,
       f.name AS FILIAL_NAME
FROM emitent_filial f JOIN emitent e ON e.id = f.id_emitent;

-- The current contract text of a client: the latest base contract.
CREATE VIEW v_client_dogovor AS
SELECT c.client_id, c.who, c.num || ' от ' || strftime('%d.%m.%Y', c.date_begin) AS dogovor
FROM contract c
WHERE c.kind = 0
  AND c.date_begin = (SELECT max(c2.date_begin) FROM contract c2
                      WHERE c2.client_id = c.client_id AND c2.who = c.who AND c2.kind = 0);

-- Clients as the main form lists them. ROWID_QUERY is the row key of the selection store.
CREATE VIEW v_bglclient AS
SELECT cl.name AS NAME, cl.clienttype AS CLIENTTYPE, cl.inn AS INN, cl.kpp AS KPP,
       cl.pasport AS PASPORT, cl.adress AS ADRESS, d.dogovor AS DOGOVOR, cl.id AS ID,
       cl.who AS WHO, cl.in_work AS IN_WORK, cl.okpo AS OKPO,
       printf('CL%d%014d', cl.who, cl.id) AS ROWID_QUERY,
       cl.name_for_report AS NAME_FOR_REPORT, cl.e_mail AS E_MAIL,
       cl.contact_face AS CONTACT_FACE, '-' AS RCHECK, cl.real_address AS REAL_ADDRESS,
       CASE cl.block_day WHEN 1 THEN 'Да' ELSE 'Нет' END AS BLOCK_DAY,
       CASE cl.block_month WHEN 1 THEN 'Да' ELSE 'Нет' END AS BLOCK_MONTH,
       CASE cl.block_week WHEN 1 THEN 'Да' ELSE 'Нет' END AS BLOCK_WEEK,
       cl.sign_person AS SIGN_PERSON,
       CASE cl.warrant_use WHEN 1 THEN 'Да' ELSE 'Нет' END AS WARRANT_USE_VIEW
FROM client cl
LEFT JOIN v_client_dogovor d ON d.client_id = cl.id AND d.who = cl.who;

-- Online cards and card ownership as the processing centre exposes them.
CREATE VIEW v_kv_onl_cards AS
SELECT c.id AS ID_KARTY, c.gr_nomer AS CARDNUM, c.online_cardtype AS ONLINE_CARDTYPE
FROM card c
WHERE c.online_cardtype IS NOT NULL;

CREATE VIEW v_drkv_ECFIL012 AS
SELECT c.id AS ID_KARTY, c.gr_nomer AS GR_NOMER, c.owner_id AS ID_VLADELTZA,
       c.owner_kind AS ID_PRINADLEJNOSTI, c.state_id AS ID_SOSTOYANYA
FROM card c;

CREATE VIEW V_GROUP AS
SELECT g.id AS ID, g.who AS WHO, g.name AS NAME, printf('GR%016d', g.id) AS ROWID_QUERY
FROM client_group g;

CREATE VIEW v_grpclient AS
SELECT cl.id AS ID, cl.who AS WHO, m.id_group AS ID_GROUP, cl.in_work AS IN_WORK,
       cl.name AS NAME, cl.pasport AS PASPORT, cl.adress AS ADRESS, d.dogovor AS DOGOVOR,
       cl.inn AS INN, cl.kpp AS KPP, cl.okpo AS OKPO, cl.name_for_report AS NAME_FOR_REPORT,
       cl.e_mail AS E_MAIL, cl.clienttype AS CLIENTTYPE,
       printf('CL%d%014d', cl.who, cl.id) AS ROWID_QUERY, cl.real_address AS REAL_ADDRESS,
       CASE cl.block_day WHEN 1 THEN 'Да' ELSE 'Нет' END AS BLOCK_DAY,
       CASE cl.block_month WHEN 1 THEN 'Да' ELSE 'Нет' END AS BLOCK_MONTH,
       cl.sign_person AS SIGN_PERSON
FROM client_group_member m
JOIN client cl ON cl.id = m.client_id AND cl.who = m.who
LEFT JOIN v_client_dogovor d ON d.client_id = cl.id AND d.who = cl.who;

-- Cards of clients for the card pickers; WHO is the client kind (1 firm, 0 person).
CREATE VIEW V_CARD_CLIENT AS
SELECT '-' AS RCHECK, c.id AS ID, c.gr_nomer AS GRAFNUM, c.elnum AS ELNUM,
       c.owner_id AS ID_CLIENT, CASE c.owner_kind WHEN 2 THEN 1 ELSE 0 END AS WHO,
       st.name AS STATE, c.cardtype AS CARDTYPE, c.date_issued AS DATA_VYDACHI,
       strftime('%d.%m.%y', c.date_withdrawn) AS DATA_IZYATIYA,
       (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id
        ORDER BY h.date_from DESC LIMIT 1) AS OWNER,
       CASE WHEN c.state_id = 0 THEN 'Да' ELSE 'Нет' END AS NEW_CARD,
       c.state_id AS ID_SOSTOYANYA
FROM card c
JOIN card_state st ON st.id = c.state_id;

CREATE VIEW v_doc_account_change_reason AS
SELECT '-' AS RCHECK, r.operation AS OPERATION, r.description AS DISCRIPTION_REASON,
       printf('AR%016d', r.id_reason) AS ROWID_QUERY, r.id_reason AS ID_REASON
FROM account_change_reason r;
