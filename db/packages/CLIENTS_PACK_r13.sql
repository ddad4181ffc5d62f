-- CLIENTS_PACK: the envelope data of a client.

-- The client's full name, postal address, postal code and base contract. With
-- P_WITH_TRANZACTION = 1 only a client with a card transaction within the period is returned.
--@routine CLIENTS_PACK.GET_CLIENTS_COVER FUNCTION
--@param RESULT result cursor
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_WITH_TRANZACTION in float
--@param P_BEGIN_DATE in datetime
--@param P_END_DATE in datetime
--@column CLIENT_FULLNAME string 500
--@column ADDRESS string 255
--@column ZIP_ADRESS string 10
--@column DOGOVOR string 70
--@cursor
SELECT coalesce(nullif(cl.name_for_report, ''), cl.name) AS CLIENT_FULLNAME, cl.adress AS ADDRESS,
       cl.zip AS ZIP_ADRESS,
       (SELECT k.num FROM contract k WHERE k.client_id = cl.id AND k.who = cl.who AND k.kind = 0
        ORDER BY k.date_begin DESC LIMIT 1) AS DOGOVOR
FROM client cl
WHERE cl.id = :P_CLIENT_ID AND cl.who = :P_WHO
  AND (coalesce(:P_WITH_TRANZACTION, 0) = 0
       OR EXISTS (SELECT 1 FROM trn t
                  WHERE t.client_id = cl.id AND t.who = cl.who AND t.dateof BETWEEN :P_BEGIN_DATE AND :P_END_DATE));
