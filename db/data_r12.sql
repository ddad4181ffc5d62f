-- Write-offs a month after the data period that leave firms 101 to 104 in debt (the notice of
-- arrears): 101 and 102 owe fuel, 102 to 104 money. Being outside the period, they change no
-- figure of the period's reports.
INSERT INTO account_op (client_id, who, service_id, date_of, mark, amount, price, sumprice, reason_id,
                        employee_id, comment_text, is_correction, is_postponed, is_purse, is_return,
                        is_adv_invoice, pay_kind) VALUES
    (101, 1, 3, demo_date('+7 months', '+5 days', '+10 hours'), -1, 3700.00, 56.00, 207200.00, NULL, 1, NULL, 0, 0, 0, 0, 0, NULL),
    (102, 1, 1, demo_date('+7 months', '+5 days', '+11 hours'), -1, 110000.00, 1, 110000.00, NULL, 1, NULL, 0, 0, 0, 0, 0, NULL),
    (102, 1, 5, demo_date('+7 months', '+6 days', '+10 hours'), -1, 2500.00, 55.00, 137500.00, NULL, 1, NULL, 0, 0, 0, 0, 0, NULL),
    (104, 1, 1, demo_date('+7 months', '+7 days', '+10 hours'), -1, 310000.00, 1, 310000.00, NULL, 1, NULL, 0, 0, 0, 0, 0, NULL),
    (103, 1, 1, demo_date('+7 months', '+6 days', '+11 hours'), -1, 20000.00, 1, 20000.00, NULL, 1, NULL, 0, 0, 0, 0, 0, NULL);
