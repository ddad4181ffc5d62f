-- BALANCEPACK: the turnover of a client's accounts by day, one column pair per active service.

-- Per day of the period with account operations of the client: for the n-th active service in
-- ascending ID (the numbering of PARAM_PACK.GET_ACTIVE_SERVICES), AMOUNT_Ln the refills and
-- AMOUNT_n the write-offs of its account that day, for n = 1 to 10. Corrections count only when
-- P_WITH_ACCOUNT_CORRECT is 1. By day.
--@routine BALANCEPACK.GET_CLIENT_TRN_ACCOUNT FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_WITH_ACCOUNT_CORRECT in float
--@column DATE_OF datetime
--@column AMOUNT_L1 float
--@column AMOUNT_L2 float
--@column AMOUNT_L3 float
--@column AMOUNT_L4 float
--@column AMOUNT_L5 float
--@column AMOUNT_L6 float
--@column AMOUNT_L7 float
--@column AMOUNT_L8 float
--@column AMOUNT_L9 float
--@column AMOUNT_L10 float
--@column AMOUNT_1 float
--@column AMOUNT_2 float
--@column AMOUNT_3 float
--@column AMOUNT_4 float
--@column AMOUNT_5 float
--@column AMOUNT_6 float
--@column AMOUNT_7 float
--@column AMOUNT_8 float
--@column AMOUNT_9 float
--@column AMOUNT_10 float
--@cursor
WITH rk AS (
    SELECT s.id, (SELECT count(*) FROM service s2 WHERE s2.ractive = 1 AND s2.id <= s.id) AS n
    FROM service s WHERE s.ractive = 1
), op AS (
    SELECT TRUNC(a.date_of) AS day, rk.n, a.mark, a.amount
    FROM account_op a JOIN rk ON rk.id = a.service_id
    WHERE a.client_id = :PID_CLIENT AND a.who = :PWHO AND a.date_of BETWEEN :PDATEOFSTART AND :PDATEOFEND
      AND (a.is_correction = 0 OR :P_WITH_ACCOUNT_CORRECT = 1)
)
SELECT op.day AS DATE_OF,
       round(sum(CASE WHEN op.n = 1 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L1,
       round(sum(CASE WHEN op.n = 2 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L2,
       round(sum(CASE WHEN op.n = 3 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L3,
       round(sum(CASE WHEN op.n = 4 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L4,
       round(sum(CASE WHEN op.n = 5 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L5,
       round(sum(CASE WHEN op.n = 6 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L6,
       round(sum(CASE WHEN op.n = 7 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L7,
       round(sum(CASE WHEN op.n = 8 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L8,
       round(sum(CASE WHEN op.n = 9 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L9,
       round(sum(CASE WHEN op.n = 10 AND op.mark = 1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_L10,
       round(sum(CASE WHEN op.n = 1 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_1,
       round(sum(CASE WHEN op.n = 2 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_2,
       round(sum(CASE WHEN op.n = 3 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_3,
       round(sum(CASE WHEN op.n = 4 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_4,
       round(sum(CASE WHEN op.n = 5 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_5,
       round(sum(CASE WHEN op.n = 6 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_6,
       round(sum(CASE WHEN op.n = 7 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_7,
       round(sum(CASE WHEN op.n = 8 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_8,
       round(sum(CASE WHEN op.n = 9 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_9,
       round(sum(CASE WHEN op.n = 10 AND op.mark = -1 THEN op.amount ELSE 0 END), 2) AS AMOUNT_10
FROM op
GROUP BY op.day
ORDER BY op.day;
