-- Firm 101 prepaid car washes and motor oil before the data period, so that it enters the period
-- with remainders its cards have not used up: 30 washes two months before and 12 cans of oil a
-- month before, and none of either within the period. Its cards sell fewer of either within the
-- period than the firm held at its start (the unrealised remainders).
INSERT INTO account (client_id, who, service_id, balance) VALUES (101, 1, 8, 0), (101, 1, 9, 0);

INSERT INTO account_op (id, client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (932000, 101, 1, 8, demo_date('-2 months', '+9 days', '+10 hours'), 1, 30.00, 450.00, 13500.00, 1, 1, 'Абонемент на мойку', 0, 0, 0, 0, 0, 1),
    (932001, 101, 1, 9, demo_date('-1 months', '+14 days', '+10 hours'), 1, 12.00, 890.00, 10680.00, 1, 1, 'Масло моторное', 0, 0, 0, 0, 0, 1);

UPDATE account SET balance = round(coalesce((
    SELECT sum(o.mark * o.amount) FROM account_op o
    WHERE o.client_id = account.client_id AND o.who = account.who AND o.service_id = account.service_id
      AND o.date_of <= demo_date('+6 months')), 0), 2)
WHERE client_id = 101 AND who = 1 AND service_id IN (8, 9);
