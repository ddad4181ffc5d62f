-- bglpack: contracts as documents print them.

-- The client's base contract in force within the period (the latest one begun); print type 1
-- gives its number alone, 0 its full text.
--@routine bglpack.get_CLIENT_CONTRACT_FOR_DATE FUNCTION
--@param RESULT result cursor
--@param P_CLNT_ID in float
--@param P_CLNT_TYPE in float
--@param P_DATE_BEGIN in datetime
--@param P_DATE_END in datetime
--@param P_PRINT_TYPE in integer default=0
--@column contract_full_str string 255
--@cursor
SELECT CASE WHEN coalesce(:P_PRINT_TYPE, 0) = 1 THEN 'Договор № ' || c.num ELSE c.full_str END AS contract_full_str
FROM contract c
WHERE c.client_id = :P_CLNT_ID AND c.who = :P_CLNT_TYPE AND c.kind = 0
  AND c.date_begin <= :P_DATE_END AND (c.date_end IS NULL OR c.date_end >= :P_DATE_BEGIN)
ORDER BY c.date_begin DESC, c.id DESC
LIMIT 1;
