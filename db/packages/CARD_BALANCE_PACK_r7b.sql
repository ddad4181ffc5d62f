-- CARD_BALANCE_PACK: the turnover of the card purses of a client, for the card purse report with
-- top-ups.

-- One row per purse of the client's cards, selected and with holders as GET_CARD_INFO_4 gives
-- them. Values are money for a purse of the base currency and quantities for any other purse.
-- amount_in_purse is the purse as it stands now; amount_on_begin and amount_on_end are worked
-- back from it through the purse's signed transactions. Within the period: amount_written_on
-- what came onto the purse (top-ups, returns at points of service, corrections),
-- amount_written_off what was taken off it other than by services, amount_selling the services,
-- amount_compensation the compensations; so amount_on_end = amount_on_begin + amount_written_on
-- + amount_compensation - amount_written_off - amount_selling. not_realized_posponed and
-- not_realized_OS are the postponed top-ups and write-offs of the purse not yet realized at the
-- end of the period.
--@routine CARD_BALANCE_PACK.PURSE_TURNOVER_OF_CLIENT FUNCTION
--@param RESULT result cursor
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_BEGIN_DATE in datetime
--@param P_END_DATE in datetime
--@param P_CONSIDER_HISTORY in float default=0
--@column card_graph_number string 20
--@column card_holder string 120
--@column currency_id integer
--@column currency_name string 40
--@column scheme string 40
--@column amount_in_purse float
--@column amount_on_begin float
--@column amount_on_end float
--@column amount_written_on float
--@column amount_written_off float
--@column amount_selling float
--@column amount_compensation float
--@column not_realized_posponed float
--@column not_realized_OS float
--@column day_limit float
--@column TYPE_LIMIT string 20
--@cursor
WITH pc AS (
    SELECT c.id AS card_id, c.gr_nomer, p.currency_id, p.scheme_id, p.purse_no, p.balance, p.day_limit,
           p.type_limit, s.name AS currency_name, sc.name AS scheme_name,
           CASE WHEN coalesce(:P_CONSIDER_HISTORY, 0) = 1
                THEN (SELECT nullif(trim(h.holder), '') FROM card_holder_hist h
                      WHERE h.card_id = c.id AND h.date_from <= :P_END_DATE ORDER BY h.date_from DESC LIMIT 1)
                ELSE (SELECT nullif(trim(h.holder), '') FROM card_holder_hist h
                      WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1)
           END AS holder
    FROM card c
    JOIN purse p ON p.card_id = c.id
    JOIN service s ON s.id = p.currency_id
    JOIN scheme sc ON sc.id = p.scheme_id
    WHERE c.owner_id = :P_CLIENT_ID AND c.owner_kind = CASE :P_WHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
      AND (coalesce(:P_CONSIDER_HISTORY, 0) <> 1 OR c.date_issued <= :P_END_DATE)
), mv AS (
    SELECT pc.card_id, pc.currency_id, pc.scheme_id, t.dateof, t.id_operation, o.mark,
           CASE WHEN t.currency_id = 1 THEN coalesce(t.after_sumprice, t.amount) ELSE t.amount END AS v
    FROM pc
    JOIN trn t ON t.card_id = pc.card_id AND t.currency_id = pc.currency_id AND t.scheme_id = pc.scheme_id
    JOIN operation_type o ON o.id = t.id_operation
)
SELECT pc.gr_nomer AS card_graph_number, pc.holder AS card_holder, pc.currency_id, pc.currency_name,
       pc.scheme_name AS scheme, pc.balance AS amount_in_purse,
       round(pc.balance - coalesce((SELECT sum(m.mark * m.v) FROM mv m WHERE m.card_id = pc.card_id
                                    AND m.currency_id = pc.currency_id AND m.scheme_id = pc.scheme_id
                                    AND m.dateof >= :P_BEGIN_DATE), 0), 2) AS amount_on_begin,
       round(pc.balance - coalesce((SELECT sum(m.mark * m.v) FROM mv m WHERE m.card_id = pc.card_id
                                    AND m.currency_id = pc.currency_id AND m.scheme_id = pc.scheme_id
                                    AND m.dateof > :P_END_DATE), 0), 2) AS amount_on_end,
       round(coalesce((SELECT sum(m.v) FROM mv m WHERE m.card_id = pc.card_id AND m.currency_id = pc.currency_id
                       AND m.scheme_id = pc.scheme_id AND m.mark = 1 AND m.id_operation <> 41
                       AND m.dateof BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS amount_written_on,
       round(coalesce((SELECT sum(m.v) FROM mv m WHERE m.card_id = pc.card_id AND m.currency_id = pc.currency_id
                       AND m.scheme_id = pc.scheme_id AND m.mark = -1 AND m.id_operation NOT IN (11, 24, 25)
                       AND m.dateof BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS amount_written_off,
       round(coalesce((SELECT sum(m.v) FROM mv m WHERE m.card_id = pc.card_id AND m.currency_id = pc.currency_id
                       AND m.scheme_id = pc.scheme_id AND m.id_operation IN (11, 24, 25)
                       AND m.dateof BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS amount_selling,
       round(coalesce((SELECT sum(m.v) FROM mv m WHERE m.card_id = pc.card_id AND m.currency_id = pc.currency_id
                       AND m.scheme_id = pc.scheme_id AND m.id_operation = 41
                       AND m.dateof BETWEEN :P_BEGIN_DATE AND :P_END_DATE), 0), 2) AS amount_compensation,
       round(coalesce((SELECT sum(po.initial_summ) FROM postponed_op po WHERE po.card_id = pc.card_id
                       AND po.service_id = pc.currency_id AND po.state = 0 AND po.operation_id = 50
                       AND po.create_time <= :P_END_DATE), 0), 2) AS not_realized_posponed,
       round(coalesce((SELECT sum(po.initial_summ) FROM postponed_op po WHERE po.card_id = pc.card_id
                       AND po.service_id = pc.currency_id AND po.state = 0 AND po.operation_id = 60
                       AND po.create_time <= :P_END_DATE), 0), 2) AS not_realized_OS,
       pc.day_limit, pc.type_limit AS TYPE_LIMIT
FROM pc
ORDER BY pc.gr_nomer, pc.purse_no;
