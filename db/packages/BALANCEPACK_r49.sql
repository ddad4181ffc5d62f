-- BALANCEPACK: what the client's cards realized against their limits in a month.

-- One row per active limit of the client's cards (card_limit; kind 0 a limit of the card's purse
-- shared by its services, kind 1 a limit of one service; type 1 day, 2 week, 3 month), and with
-- P_USE_EK_PURSES = 1 one row per electronic purse with a limit (kind 2, the purse's currency as
-- the service). LIMIT is the limit value (the sum where only a sum is set), LIMIT_SUM the sum;
-- REALIZED what the card took in the period: litres of the limit's service (returns negative),
-- or for the base currency (service 1) the cost of everything it took; LIMIT_REST = LIMIT -
-- REALIZED. The card holder is the one at the end of the period. By card, kind, service, type.
--@routine BALANCEPACK.GET_TURNOVER_BY_LIMIT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_USE_EK_PURSES in float
--@param P_DATASET out cursor
--@column CARD_NUMBER float
--@column CARD_HOLDER string 40
--@column KIND_LIMIT integer
--@column KIND_LIMIT_STR string 100
--@column TYPE_LIMIT float
--@column TYPE_LIMIT_STR string 100
--@column SERVICE_ID float
--@column SERVICE_NAME string 100
--@column LIMIT float
--@column LIMIT_SUM float
--@column REALIZED float
--@column LIMIT_REST float
--@cursor
WITH cards AS (
    SELECT c.id, c.gr_nomer FROM card c
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE WHEN :PWHO = 1 THEN 2 ELSE 3 END
), taken AS (
    SELECT t.card_id, t.service_id, t.currency_id,
           -ot.mark * t.amount AS amount, -ot.mark * t.after_sumprice AS cost
    FROM trn t
    JOIN cards c ON c.id = t.card_id
    JOIN operation_type ot ON ot.id = t.id_operation
    WHERE t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
), lim AS (
    SELECT l.card_id, l.kind_limit, l.type_limit, l.service_id,
           coalesce(l.limit_value, l.limit_sum) AS lim, l.limit_sum
    FROM card_limit l JOIN cards c ON c.id = l.card_id
    WHERE l.active = 1
    UNION ALL
    SELECT p.card_id, 2, CASE p.type_limit WHEN 'Суточный' THEN 1 WHEN 'Недельный' THEN 2 ELSE 3 END,
           p.currency_id, p.day_limit, p.day_limit
    FROM purse p JOIN cards c ON c.id = p.card_id
    WHERE :P_USE_EK_PURSES = 1 AND p.day_limit > 0
), rows AS (
    SELECT l.*,
           round(coalesce(CASE WHEN l.service_id = 1
                               THEN (SELECT sum(t.cost) FROM taken t WHERE t.card_id = l.card_id)
                               ELSE (SELECT sum(t.amount) FROM taken t
                                     WHERE t.card_id = l.card_id AND t.service_id = l.service_id) END, 0), 2)
               AS realized
    FROM lim l
)
SELECT CAST(c.gr_nomer AS REAL) AS CARD_NUMBER,
       (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id AND h.date_from <= :PDATEOFEND
        ORDER BY h.date_from DESC LIMIT 1) AS CARD_HOLDER,
       r.kind_limit AS KIND_LIMIT,
       CASE r.kind_limit WHEN 0 THEN 'Лимит кошелька карты' WHEN 1 THEN 'Лимит по услуге'
                         ELSE 'Лимит электронного кошелька' END AS KIND_LIMIT_STR,
       CAST(r.type_limit AS REAL) AS TYPE_LIMIT,
       CASE r.type_limit WHEN 1 THEN 'Суточный' WHEN 2 THEN 'Недельный' ELSE 'Месячный' END AS TYPE_LIMIT_STR,
       CAST(r.service_id AS REAL) AS SERVICE_ID, s.name AS SERVICE_NAME,
       r.lim AS "LIMIT", r.limit_sum AS LIMIT_SUM, r.realized AS REALIZED,
       round(coalesce(r.lim, 0) - r.realized, 2) AS LIMIT_REST
FROM rows r
JOIN cards c ON c.id = r.card_id
JOIN service s ON s.id = r.service_id
ORDER BY c.gr_nomer, r.kind_limit, r.service_id, r.type_limit;
