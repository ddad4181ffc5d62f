-- CARD_BALANCE_PACK: card counts and card activity of clients over a period.
--
-- A client's cards are the cards it owns (owner_kind 2 for a firm, PWHO 1; 3 for a private
-- person, PWHO 0). A card is issued on its issue date and returned on its withdrawal date.

-- The cards issued to and returned by the client within the period: one row (vidano issued,
-- izyato returned, delta their difference) when the client has at least one of them, no row
-- otherwise. A count without any card is NULL, as a sum over no rows is. P_CARD_COUNT_START is
-- the number of cards the client held at the period's start (issued before it and not returned
-- before it).
--@routine CARD_BALANCE_PACK.GET_CARD_LIST_COUNT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATE_OF_START in datetime
--@param PDATE_OF_END in datetime
--@param P_DATASET out cursor
--@param P_CARD_COUNT_START out float
--@column vidano integer
--@column izyato integer
--@column delta integer
--@cursor P_DATASET
WITH own AS (
    SELECT c.* FROM card c
    WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
), ev AS (
    SELECT 1 AS gived, NULL AS ret FROM own WHERE own.date_issued BETWEEN :PDATE_OF_START AND :PDATE_OF_END
    UNION ALL
    SELECT NULL, 1 FROM own WHERE own.date_withdrawn BETWEEN :PDATE_OF_START AND :PDATE_OF_END
), s AS (
    SELECT count(*) AS n, sum(gived) AS vidano, sum(ret) AS izyato FROM ev
)
SELECT s.vidano AS vidano, s.izyato AS izyato, coalesce(s.vidano, 0) - coalesce(s.izyato, 0) AS delta
FROM s
WHERE s.n > 0;
--@out
SELECT count(*) AS P_CARD_COUNT_START
FROM card c
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
  AND c.date_issued < :PDATE_OF_START
  AND (c.date_withdrawn IS NULL OR c.date_withdrawn >= :PDATE_OF_START);

-- The cards issued to the client within the period with the number of their transactions in the
-- period (CNT): the active cards (CNT above 0) first, then the others, each by card number.
--@routine CARD_BALANCE_PACK.GET_CARD_ACTIVITY PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATE_OF_START in datetime
--@param PDATE_OF_END in datetime
--@param P_RESULT_DATASET out cursor
--@column GR_NUMBER string 20
--@column CNT float
--@cursor P_RESULT_DATASET
SELECT c.gr_nomer AS GR_NUMBER,
       (SELECT count(*) FROM trn t
        WHERE t.card_id = c.id AND t.dateof BETWEEN :PDATE_OF_START AND :PDATE_OF_END) AS CNT
FROM card c
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
  AND c.date_issued BETWEEN :PDATE_OF_START AND :PDATE_OF_END
ORDER BY CNT = 0, c.gr_nomer;
