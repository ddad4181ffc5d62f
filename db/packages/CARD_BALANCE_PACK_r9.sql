-- CARD_BALANCE_PACK: the service transactions of a client for the turnover by client report.

-- One row per service line of the client's cards in the period (services, online services,
-- fixed-price services and returns at the point of service). MARK is the sign of the line as the
-- client sees it: 1 for a service, -1 for a return. SIZE_CURRENCY is what the line took from its
-- purse, signed alike (a return gives back): money for a purse of the base currency, the quantity
-- for any other purse.
-- P_ONLINE_TRN_TYPE: -1 or 0 every line, 1 offline and confirmed online lines, 2 unconfirmed
-- online lines only. Rows come by currency, then (P_SORT "SERVICE") by service, then by date.
--@routine CARD_BALANCE_PACK.TRANSACTION_OF_SERVICE FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_SORT in string 20 check=list:DATEOF,SERVICE,
--@param P_ONLINE_TRN_TYPE in float default=0
--@column ID_CURRENCY integer
--@column DATEOF datetime
--@column AMOUNT float
--@column ID_SERVICE integer
--@column SERVICE_NAME string 40
--@column PRICE float
--@column SIZE_CURRENCY float
--@column DISCONT float
--@column SUMPRICE float
--@column OPERATION string 60
--@column GRAF_NUM string 20
--@column SCHEME string 40
--@column MARK integer
--@column ID_IMPORTA string 20
--@column SEL integer
--@column WHERE_FROM float
--@cursor
SELECT t.currency_id AS ID_CURRENCY, t.dateof AS DATEOF, t.amount AS AMOUNT, t.service_id AS ID_SERVICE,
       s.name AS SERVICE_NAME, t.price AS PRICE,
       -o.mark * CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END AS SIZE_CURRENCY,
       t.discont AS DISCONT, t.after_sumprice AS SUMPRICE, o.name AS OPERATION, c.gr_nomer AS GRAF_NUM,
       sc.name AS SCHEME, -o.mark AS MARK, cl.import_id AS ID_IMPORTA, t.sel AS SEL, t.where_from AS WHERE_FROM
FROM trn t
JOIN operation_type o ON o.id = t.id_operation
JOIN service s ON s.id = t.service_id
JOIN card c ON c.id = t.card_id
JOIN scheme sc ON sc.id = t.scheme_id
LEFT JOIN client cl ON cl.id = t.client_id AND cl.who = t.who
WHERE t.client_id = :PID_CLIENT AND t.who = :PWHO AND t.id_operation IN (11, 12, 24, 25)
  AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND
  AND (coalesce(:P_ONLINE_TRN_TYPE, 0) IN (-1, 0)
       OR (:P_ONLINE_TRN_TYPE = 1 AND t.online_state IN (0, 1))
       OR (:P_ONLINE_TRN_TYPE = 2 AND t.online_state = 2))
ORDER BY t.currency_id, CASE WHEN :P_SORT = 'SERVICE' THEN t.service_id ELSE 0 END, t.dateof, t.id;
