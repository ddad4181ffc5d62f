-- Firm 101 transfers more to its cards late in the fourth month than its account holds and runs
-- into its overdraft: it owes 29,870.50 roubles from then until the next month's payment on the
-- fourth (the notice of arrears on the first day of the fifth month).
INSERT INTO account_op (id, client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (963000, 101, 1, 1, demo_date('+3 months', '+26 days', '+15 hours'), -1, 120000.00, 1, 120000.00, 3, 1, 'Перевод на карты', 0, 0, 1, 0, 0, NULL);

UPDATE account SET balance = round(coalesce((
    SELECT sum(o.mark * o.amount) FROM account_op o
    WHERE o.client_id = account.client_id AND o.who = account.who AND o.service_id = account.service_id
      AND o.date_of <= demo_date('+6 months')), 0), 2)
WHERE client_id = 101 AND who = 1 AND service_id = 1;
