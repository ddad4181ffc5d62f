-- CARD_BALANCE_PACK: corrections and compensations of service transactions.

-- The corrections (P_CORR = 1) and compensations (P_DISC = 1) of a client's card transactions,
-- one row per correction, by transaction. IS_PROCESSING = 1 takes the corrections processed in
-- the period, otherwise those of transactions made in the period.
--@routine CARD_BALANCE_PACK.GET_CORR_AND_DISC FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_CORR in float default=1
--@param P_DISC in float default=1
--@param IS_PROCESSING in float default=1
--@column TRN_GUID string 100
--@column ID_SERVICE float
--@column NAME_SERVICE string 20
--@column OPERATION string 60
--@column PRICE float
--@column AMOUNT float
--@column ID_CURRENCY float
--@column NAME_CURRENCY string 40
--@column SUMPRICE float
--@column DATE_OF string 20
--@column TYPE_CORR float
--@column DAMOUNT float
--@column DPRICETRM float
--@column DPRICECLN float
--@column DSUMPRICE float
--@column DATE_D string 20
--@column TYPE_D string 100
--@column VALUE_D float
--@column CARD string 20
--@column NAME_POS string 100
--@cursor
SELECT 'TRN-' || printf('%08d', t.id) AS TRN_GUID, t.service_id AS ID_SERVICE, s.sname AS NAME_SERVICE,
       o.name AS OPERATION, t.price AS PRICE, t.amount AS AMOUNT, t.currency_id AS ID_CURRENCY,
       cur.name AS NAME_CURRENCY, t.after_sumprice AS SUMPRICE, TO_CHAR(t.dateof, 'DD.MM.YYYY HH24:MI') AS DATE_OF,
       d.type_corr AS TYPE_CORR, d.damount AS DAMOUNT, d.dpricetrm AS DPRICETRM, d.dpricecln AS DPRICECLN,
       d.dsumprice AS DSUMPRICE, TO_CHAR(d.date_d, 'DD.MM.YYYY HH24:MI') AS DATE_D, d.type_d AS TYPE_D,
       d.value_d AS VALUE_D, c.gr_nomer AS CARD, p.full_name AS NAME_POS
FROM trn_correction d
JOIN trn t ON t.id = d.trn_id
JOIN service s ON s.id = t.service_id
JOIN service cur ON cur.id = t.currency_id
JOIN operation_type o ON o.id = t.id_operation
JOIN card c ON c.id = t.card_id
JOIN pos p ON p.id = t.pos_id
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO
  AND ((d.type_corr = 2 AND :P_CORR = 1) OR (d.type_corr = 1 AND :P_DISC = 1))
  AND CASE WHEN :IS_PROCESSING = 1 THEN d.date_d ELSE t.dateof END BETWEEN :PDATEOFSTART AND :PDATEOFEND
ORDER BY t.dateof, t.id, d.date_d, d.id;
