-- PARAM_PACK: the main service, client and operator details and the issuer's signers, as the
-- acts of sale, the reconciliation act and the goods-release form read them.

-- The main service: the base currency (service 1), with its short name.
--@routine PARAM_PACK.MAIN_SERVICE FUNCTION
--@param RESULT result cursor
--@column ID_USLUGI integer
--@column ED_IZMERENIYA string 10
--@column NAZVANIE_USLUGI string 40
--@column sname string 20
--@cursor
SELECT s.id AS ID_USLUGI, s.measurement AS ED_IZMERENIYA, s.name AS NAZVANIE_USLUGI, s.sname AS sname
FROM service s WHERE s.id = 1;

-- The details of a client as documents print them. P_IS_BELAR 1 prints the bank code (MFO) in
-- place of the correspondent account; P_ANOTHER_IS_BUYER is accepted as the callers pass it (0).
--@routine PARAM_PACK.INF_OF_CLIENT FUNCTION
--@param RESULT result cursor
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_ANOTHER_IS_BUYER in float default=0
--@param P_IS_BELAR in float default=0
--@column client_phone string 100
--@column client_desc_bank string 255
--@column client_primechanie string 255
--@column country string 40
--@column city string 40
--@column client_sett_acc string 30
--@column client_bank_name string 100
--@column CLIENT_CORR_ACC string 30
--@column inn string 30
--@column address string 255
--@cursor
SELECT c.phone AS client_phone,
       trim(coalesce(c.bank_name, '') || CASE WHEN c.desc_bank IS NULL THEN '' ELSE ', ' || c.desc_bank END
            || CASE WHEN c.bic IS NULL THEN '' ELSE ', БИК ' || c.bic END) AS client_desc_bank,
       c.primechanie AS client_primechanie, c.country AS country, c.city AS city,
       c.sett_acc AS client_sett_acc, c.bank_name AS client_bank_name,
       CASE WHEN coalesce(:P_IS_BELAR, 0) = 1 THEN c.bic ELSE c.corr_acc END AS CLIENT_CORR_ACC,
       c.inn AS inn, c.adress AS address
FROM client c
WHERE c.id = :P_CLIENT_ID AND c.who = :P_WHO;

-- The operator of the session (the responsible employee of the forms).
--@routine PARAM_PACK.INF_OF_EMPLOYEE FUNCTION
--@param RESULT result cursor
--@column job_title string 60
--@column initials string 10
--@column last_name string 40
--@cursor
SELECT e.job_title AS job_title, e.initials AS initials, e.last_name AS last_name
FROM employee e
WHERE e.user_name = (SELECT s.user_name FROM ora_session s);
