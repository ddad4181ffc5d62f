-- BALANCEPACK: the cards a client asks the issuer to accept in the processing system.

-- The client's cards in hand (issued and not withdrawn), numbered by card number.
--@routine BALANCEPACK.ACCEPTANCE_REPORT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_DATASET out cursor
--@column ROWNUM float
--@column GR_NOMER string 11
--@cursor
SELECT row_number() OVER (ORDER BY c.gr_nomer) AS ROWNUM, substr(c.gr_nomer, 1, 11) AS GR_NOMER
FROM card c
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE WHEN :PWHO = 1 THEN 2 ELSE 3 END
  AND c.date_issued IS NOT NULL AND c.date_withdrawn IS NULL
ORDER BY c.gr_nomer;
