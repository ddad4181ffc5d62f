-- Fixed-price batches of client 103 for the fixed-price balances report: batch C1 partly
-- realised, its remainder moved to the new batch C2 (a move out, type 2, directly followed by
-- the new batch, type 1, of the same sum), C2 realised in part; batch C3 realised in full.
INSERT INTO fp_batch (link_guid, contract_guid, client_id, who, service_id, date_record, price, amount, summa, type_record) VALUES
    ('C0000000000000000000000000000001', NULL, 103, 1, 5, demo_date('+10 days', '+9 hours'), 60.00, 1000, 60000, 1),
    ('C0000000000000000000000000000002', NULL, 103, 1, 5, demo_date('+2 months', '+9 hours', '+1 minutes'), 60.00, 300, 18000, 1),
    ('C0000000000000000000000000000003', NULL, 103, 1, 2, demo_date('+20 days', '+9 hours'), 52.00, 200, 10400, 1);
INSERT INTO fp_move (link_guid, date_trn, type_record, amount, summa, realiz, realiz_summ) VALUES
    ('C0000000000000000000000000000001', demo_date('+1 months'), 1, 0, 0, 700, 42000),
    ('C0000000000000000000000000000001', demo_date('+2 months', '+9 hours'), 2, -300, -18000, 0, 0),
    ('C0000000000000000000000000000002', demo_date('+3 months'), 1, 0, 0, 100, 6000),
    ('C0000000000000000000000000000003', demo_date('+1 months', '+5 days'), 1, 0, 0, 200, 10400);
