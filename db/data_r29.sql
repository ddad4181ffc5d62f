-- Service types as the goods-release form groups them: 1 oil products, 2 gas, 3 goods,
-- 4 services, 5 travel fees (the base currency keeps 5; no sale is made in it).
UPDATE service SET service_type_id = CASE
    WHEN id IN (2, 3, 4, 5, 7, 13) THEN 1
    WHEN id = 6 THEN 2
    WHEN id IN (9, 12) THEN 3
    WHEN id IN (8, 10, 11) THEN 4
    ELSE 5 END;
