-- BALANCEPACK: card statistics of a client (state changes of the client's cards in a period).

-- One row per state change of the client's cards within the period, with the holder of the card at
-- that time, the employee who made the change and the card's purses (service numbers, ascending).
--@routine BALANCEPACK.GET_STAT_CLIENT_CARD PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param DATASET out cursor
--@column GR_NOMER float
--@column DERJATEL string 40
--@column DATEOF datetime
--@column ID_STATE float
--@column STATE string 46
--@column PURSES string 4000
--@column EMPLOYEE string 40
--@cursor
SELECT CAST(c.gr_nomer AS REAL) AS GR_NOMER,
       coalesce((SELECT h.holder FROM card_holder_hist h
                 WHERE h.card_id = c.id AND h.date_from <= sh.dateof
                 ORDER BY h.date_from DESC LIMIT 1), '') AS DERJATEL,
       sh.dateof AS DATEOF, sh.id_state AS ID_STATE, st.name AS STATE,
       (SELECT group_concat(p.currency_id, ',')
        FROM (SELECT DISTINCT currency_id FROM purse WHERE card_id = c.id ORDER BY currency_id) p) AS PURSES,
       CASE WHEN e.id IS NULL THEN NULL ELSE trim(e.last_name || ' ' || coalesce(e.initials, '')) END AS EMPLOYEE
FROM card c
JOIN card_state_hist sh ON sh.card_id = c.id
JOIN card_state st ON st.id = sh.id_state
LEFT JOIN employee e ON e.id = sh.employee_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE WHEN :PWHO = 1 THEN 2 ELSE 3 END
  AND sh.dateof BETWEEN :PDATESTART AND :PDATEEND
ORDER BY c.gr_nomer, sh.dateof;

-- The highest purse number (service) the client's cards use; 0 when they use none.
--@routine BALANCEPACK.GET_STAT_CL_CRD_PRS_COUNT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEEND in datetime
--@param PURSE_COUNT out float
--@out
SELECT coalesce(max(p.currency_id), 0) AS PURSE_COUNT
FROM purse p JOIN card c ON c.id = p.card_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE WHEN :PWHO = 1 THEN 2 ELSE 3 END;
