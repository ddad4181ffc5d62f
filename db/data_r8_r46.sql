-- Fixed-price contracts (kind 1) of firms 102, 103 and 104, one of each prepayment type (1 none,
-- 2 partial, 3 full; firm 101's contract 57-101/ФЦ-1 has type 1), and the fixed-price batches
-- bought under them. Batch C2 of firm 103 was formed from the rest of C1, not bought under the
-- contract, so it stays without one. This file runs after the batches' own files (data_r7.sql,
-- data_r8.sql), which is why its name sorts after theirs.
INSERT INTO contract (id, guid, client_id, who, num, date_begin, date_end, kind, sum_value, payment,
                      prepayment_type, full_str) VALUES
    (190001, 'A0000000000000000000000000190001', 102, 1, '57-102/ФЦ-1', demo_date('+5 days'), demo_date('+1 years'), 1, 250000, 100000, 2, NULL),
    (190002, 'A0000000000000000000000000190002', 104, 1, '57-104/ФЦ-1', demo_date('+10 days'), demo_date('+1 years'), 1, 254550, 254550, 3, NULL),
    (190003, 'A0000000000000000000000000190003', 103, 1, '57-103/ФЦ-1', demo_date('+10 days'), demo_date('+6 months'), 1, 80000, 0, 1, NULL);
UPDATE contract SET full_str = 'Договор № ' || num || ' от ' || strftime('%d.%m.%Y', date_begin)
WHERE id BETWEEN 190001 AND 190003;

UPDATE fp_batch SET contract_guid = 'A0000000000000000000000000190001'
WHERE link_guid IN ('B0000000000000000000000000000071', 'B0000000000000000000000000000072') AND contract_guid IS NULL;
UPDATE fp_batch SET contract_guid = 'A0000000000000000000000000190002'
WHERE link_guid IN ('B0000000000000000000000000000073', 'B0000000000000000000000000000074') AND contract_guid IS NULL;
UPDATE fp_batch SET contract_guid = 'A0000000000000000000000000190003'
WHERE link_guid IN ('C0000000000000000000000000000001', 'C0000000000000000000000000000003') AND contract_guid IS NULL;
