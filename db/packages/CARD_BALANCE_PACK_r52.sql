-- CARD_BALANCE_PACK: the contract data of a private person.

-- The private person's current base contract (kind 0, the latest by its start) with the person's
-- name, passport, phones, e-mail and addresses as the contract shows them; no row when the
-- person has no base contract. Missing data come back as NULL.
--@routine CARD_BALANCE_PACK.GET_CONTRACT_INFO FUNCTION
--@param RESULT result cursor
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@column CONTRACT_NUM string 70
--@column CONTRACT_DATE datetime
--@column FIO string 122
--@column PASPORT string 100
--@column PHONE string 4000
--@column E_MAIL string 100
--@column ADRESS string 100
--@column REAL_ADDRESS string 100
--@column FAMILIYA string 40
--@cursor
SELECT k.num AS CONTRACT_NUM, k.date_begin AS CONTRACT_DATE, coalesce(cl.fio, cl.name) AS FIO,
       cl.pasport AS PASPORT,
       CASE WHEN cl.phone IS NULL THEN cl.fax WHEN cl.fax IS NULL THEN cl.phone
            ELSE cl.phone || ', ' || cl.fax END AS PHONE,
       cl.e_mail AS E_MAIL, substr(cl.adress, 1, 100) AS ADRESS, substr(cl.real_address, 1, 100) AS REAL_ADDRESS,
       cl.familiya AS FAMILIYA
FROM client cl
JOIN contract k ON k.client_id = cl.id AND k.who = cl.who AND k.kind = 0
WHERE cl.id = :P_ID_CLIENT AND cl.who = :P_WHO
ORDER BY k.date_begin DESC, k.id DESC
LIMIT 1;
