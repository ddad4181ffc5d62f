-- BALANCEPACK: the services taken with a client's cards, for the services per client card report.

-- One row per service line of the client's cards in the period, its quantity signed as the
-- client sees it (a return negative). P_USE_HOLDER_HISTORY 1: the holder the card had at the
-- line, 0: its holder now (both as stored, blanks included). Rows come grouped by card, holder
-- and service, then by date.
--@routine BALANCEPACK.GET_CLIENT_CARDS_SERVICES PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_USE_HOLDER_HISTORY in float default=0
--@param DATASET out cursor
--@column GRAFNUM string 20
--@column DERJATEL string 40
--@column ID_USLUGI integer
--@column SERVICE_NAME string 40
--@column DATEOF datetime
--@column ID_TO integer
--@column POS_NAME string 40
--@column AMOUNT float
--@cursor
WITH l AS (
    SELECT t.*, -o.mark AS sg, c.gr_nomer,
           CASE WHEN coalesce(:P_USE_HOLDER_HISTORY, 0) = 1
                THEN (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id AND h.date_from <= t.dateof
                      ORDER BY h.date_from DESC LIMIT 1)
                ELSE (SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1)
           END AS holder
    FROM trn t
    JOIN card c ON c.id = t.card_id
    JOIN operation_type o ON o.id = t.id_operation
    WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.id_operation IN (11, 12, 24, 25)
      AND t.dateof BETWEEN :PDATESTART AND :PDATEEND
)
SELECT l.gr_nomer AS GRAFNUM, l.holder AS DERJATEL, l.service_id AS ID_USLUGI, s.name AS SERVICE_NAME,
       l.dateof AS DATEOF, l.pos_id AS ID_TO, p.name AS POS_NAME,
       CASE WHEN l.service_id = 1 THEN round(l.sg * l.after_sumprice, 2) ELSE l.sg * l.amount END AS AMOUNT
FROM l
JOIN service s ON s.id = l.service_id
JOIN pos p ON p.id = l.pos_id
ORDER BY l.gr_nomer, coalesce(trim(l.holder), ''), l.service_id, l.dateof, l.id;
