-- Corrections and compensations made to card transactions: type_corr 1 compensation, 2
-- correction; the d* columns are the changes of amount, POS price, client price and sum; the
-- correction is processed on date_d (the transaction keeps its own date).
CREATE TABLE trn_correction (
    id INTEGER PRIMARY KEY,
    trn_id INTEGER NOT NULL REFERENCES trn (id),
    type_corr INTEGER NOT NULL CHECK (type_corr IN (1, 2)),
    date_d DATE NOT NULL,
    type_d VARCHAR2(100),
    value_d NUMBER,
    damount NUMBER,
    dpricetrm NUMBER,
    dpricecln NUMBER,
    dsumprice NUMBER
);

-- Two corrections of one transaction and a compensation of another for firm 101, one of each
-- for firm 102, a compensation for person 101; one correction is processed a month after its
-- transaction, one compensation has no value.
INSERT INTO trn_correction (id, trn_id, type_corr, date_d, type_d, value_d, damount, dpricetrm, dpricecln, dsumprice)
WITH pick(k, card_id, nth, type_corr, shift, type_d, value_d, damount, dpricetrm, dpricecln, dsumprice) AS (
    VALUES (1, 1001, 3, 2, '+2 days', 'Ошибка количества', NULL, -2.5, 0, 0, NULL),
           (2, 1001, 3, 2, '+5 days', 'Ошибка цены', 1.2, 0, 1.2, 1.2, NULL),
           (3, 1002, 7, 1, '+1 days', 'Скидка по договору', 3, 0, 0, -1.5, NULL),
           (4, 1005, 4, 2, '+1 months', 'Ошибка количества', NULL, 1.0, 0, 0, NULL),
           (5, 1006, 9, 1, '+3 days', 'Компенсация разницы цен', NULL, 0, 0, -2.0, NULL),
           (6, 1014, 2, 1, '+1 days', 'Скидка по акции', 5, 0, 0, -0.8, NULL)
), ranked AS (
    SELECT x.id, x.card_id, row_number() OVER (PARTITION BY x.card_id ORDER BY x.dateof, x.id) - 1 AS nth
    FROM trn x WHERE x.id_operation IN (11, 24)
), t AS (
    SELECT p.*, r.id AS trn_id FROM pick p JOIN ranked r ON r.card_id = p.card_id AND r.nth = p.nth
)
SELECT t.k, t.trn_id, t.type_corr,
       strftime('%Y-%m-%d %H:%M:%f', x.dateof, t.shift), t.type_d, t.value_d, t.damount, t.dpricetrm, t.dpricecln,
       round(t.damount * coalesce(x.price, 0) + t.dpricecln * x.amount, 2)
FROM t JOIN trn x ON x.id = t.trn_id;
