-- CARD_BALANCE_PACK: cards and card purses of clients.
--
-- A client's cards are the cards it owns: owner_id is the client and owner_kind the processing
-- centre's code of its kind (2 for a firm, PWHO 1; 3 for a private person, PWHO 0); another
-- client kind owns no card. The holder (OWNER) is the latest entry of the card's holder history,
-- NULL when blank. A card's state is its current state; the state date is the latest time the
-- card entered that state.

-- The purses of the client's cards, by card number and purse number. Only the purses whose
-- currency (service) is in the temporary ID list under the key that
-- TEMPORARY_TABLES_PACK.C$_REP_AMOUNT_SRV_CRD holds are returned; an empty list returns all.
--@routine CARD_BALANCE_PACK.GET_CARD_INFO FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@column GRAF_NUM string 20
--@column OWNER string 120
--@column ID_CURRENCY integer
--@column CURRENCY string 40
--@column SCHEME string 20
--@column BALANCE float
--@column DAY_LIMIT float
--@column TYPE_LIMIT string 20
--@cursor
WITH k AS (
    SELECT coalesce((SELECT s.value FROM ora_session_var s
                     WHERE s.package = 'TEMPORARY_TABLES_PACK' AND s.name = 'C$_REP_AMOUNT_SRV_CRD'),
                    (SELECT v.value FROM ora_pkg_var v
                     WHERE v.package = 'TEMPORARY_TABLES_PACK' AND v.name = 'C$_REP_AMOUNT_SRV_CRD')) AS p_type
), srv AS (
    SELECT x.id FROM x$temp_id x JOIN k ON x.p_type = k.p_type
)
SELECT c.gr_nomer AS GRAF_NUM,
       (SELECT nullif(trim(h.holder), '') FROM card_holder_hist h
        WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1) AS OWNER,
       p.currency_id AS ID_CURRENCY, s.name AS CURRENCY, sc.name AS SCHEME, p.balance AS BALANCE,
       p.day_limit AS DAY_LIMIT, p.type_limit AS TYPE_LIMIT
FROM card c
JOIN purse p ON p.card_id = c.id
JOIN service s ON s.id = p.currency_id
JOIN scheme sc ON sc.id = p.scheme_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
  AND (NOT EXISTS (SELECT 1 FROM srv) OR p.currency_id IN (SELECT id FROM srv))
ORDER BY c.gr_nomer, p.purse_no;

-- The current state of a card as a text: the state's name and the date the card entered it
-- ("В работе с 05.02.2024"); NULL for an unknown card number.
--@routine CARD_BALANCE_PACK.GET_CARD_LAST_STATE FUNCTION
--@param RESULT result string 50
--@param P_GRAF_NUM in string 20
--@out
SELECT (SELECT st.name || coalesce(' с ' || (SELECT strftime('%d.%m.%Y', max(h.dateof)) FROM card_state_hist h
                                              WHERE h.card_id = c.id AND h.id_state = c.state_id), '')
        FROM card c JOIN card_state st ON st.id = c.state_id
        WHERE c.gr_nomer = :P_GRAF_NUM) AS RESULT;

-- The client's cards: grouped by state (in the order of the state codes) and, within a state, by
-- card number (PSORT 'CARD' or empty) or by withdrawal date, cards never withdrawn last, then by
-- card number (PSORT 'DATEOF'). The issue date is NULL for a card never issued.
--@routine CARD_BALANCE_PACK.GET_CLIENT_CARDS FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PSORT in string 20 check=list:CARD,DATEOF,
--@column GRAFNUM string 50
--@column STATE string 16
--@column CARDTYPE string 19
--@column DATA_VYDACHI datetime
--@column DATA_IZYATIYA string 20
--@cursor
SELECT c.gr_nomer AS GRAFNUM, st.name AS STATE, c.cardtype AS CARDTYPE, c.date_issued AS DATA_VYDACHI,
       strftime('%d.%m.%Y', c.date_withdrawn) AS DATA_IZYATIYA
FROM card c
JOIN card_state st ON st.id = c.state_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
ORDER BY st.id,
         CASE WHEN :PSORT = 'DATEOF' THEN c.date_withdrawn IS NULL END,
         CASE WHEN :PSORT = 'DATEOF' THEN c.date_withdrawn END,
         c.gr_nomer;

-- The client's cards in short: holder, current state and the time the card entered it, by card
-- number.
--@routine CARD_BALANCE_PACK.GET_CARD_INFO_SMALL FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@column GRAF_NUM string 20
--@column OWNER string 120
--@column STATE string 50
--@column DATE_STATE string 19
--@cursor
SELECT c.gr_nomer AS GRAF_NUM,
       (SELECT nullif(trim(h.holder), '') FROM card_holder_hist h
        WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1) AS OWNER,
       st.name AS STATE,
       (SELECT strftime('%d.%m.%Y %H:%M:%S', max(h.dateof)) FROM card_state_hist h
        WHERE h.card_id = c.id AND h.id_state = c.state_id) AS DATE_STATE
FROM card c
JOIN card_state st ON st.id = c.state_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
ORDER BY c.gr_nomer;

-- The cards issued to the client within the period (the issue date within it; the state history
-- enters the card on that date), one row per purse as it stands now, or one row without purse
-- data for a card without purses. CURRENCY is the currency's name and unit in brackets ("Рубли (руб)"), " ()"
-- when there is no purse. DATEOF is the time of the issue and OPERATION its state name.
--@routine CARD_BALANCE_PACK.GET_CARD_INFO_2 FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@column GRAF_NUM string 20
--@column OWNER string 120
--@column ID_CURRENCY integer
--@column CURRENCY string 40
--@column SCHEME string 20
--@column BALANCE float
--@column DAY_LIMIT float
--@column TYPE_LIMIT string 20
--@column DATEOF datetime
--@column OPERATION string 50
--@cursor
SELECT c.gr_nomer AS GRAF_NUM,
       (SELECT nullif(trim(hh.holder), '') FROM card_holder_hist hh
        WHERE hh.card_id = c.id ORDER BY hh.date_from DESC LIMIT 1) AS OWNER,
       p.currency_id AS ID_CURRENCY,
       coalesce(s.name, '') || ' (' || coalesce(s.measurement, '') || ')' AS CURRENCY,
       sc.name AS SCHEME, p.balance AS BALANCE, p.day_limit AS DAY_LIMIT, p.type_limit AS TYPE_LIMIT,
       h.dateof AS DATEOF, st.name AS OPERATION
FROM card c
JOIN card_state_hist h ON h.card_id = c.id AND h.dateof = c.date_issued
                      AND c.date_issued BETWEEN :PDATEOFSTART AND :PDATEOFEND
JOIN card_state st ON st.id = h.id_state
LEFT JOIN purse p ON p.card_id = c.id
LEFT JOIN service s ON s.id = p.currency_id
LEFT JOIN scheme sc ON sc.id = p.scheme_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
ORDER BY c.gr_nomer, h.dateof, p.purse_no;

-- The purses of the client's cards as they stand now, with what was served from each within the
-- period (SERVED: services less returns at the points of service, money for a rouble purse and
-- quantity for a fuel purse). With P_CONSIDER_HISTORY 1 only the cards issued by the end of the
-- period are returned, each with the holder it had at the end of the period; with 0 every card
-- with its current holder.
--@routine CARD_BALANCE_PACK.GET_CARD_INFO_4 FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_CONSIDER_HISTORY in float default=0
--@column GRAF_NUM string 20
--@column OWNER string 120
--@column ID_CURRENCY integer
--@column CURRENCY string 40
--@column SCHEME string 20
--@column BALANCE float
--@column DAY_LIMIT float
--@column TYPE_LIMIT string 20
--@column SERVED float
--@cursor
SELECT c.gr_nomer AS GRAF_NUM,
       CASE WHEN coalesce(:P_CONSIDER_HISTORY, 0) = 1
            THEN (SELECT nullif(trim(h.holder), '') FROM card_holder_hist h
                  WHERE h.card_id = c.id AND h.date_from <= :PDATEOFEND ORDER BY h.date_from DESC LIMIT 1)
            ELSE (SELECT nullif(trim(h.holder), '') FROM card_holder_hist h
                  WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1)
       END AS OWNER,
       p.currency_id AS ID_CURRENCY, s.name AS CURRENCY, sc.name AS SCHEME, p.balance AS BALANCE,
       p.day_limit AS DAY_LIMIT, p.type_limit AS TYPE_LIMIT,
       round(coalesce((SELECT -sum(o.mark * CASE WHEN t.currency_id = 1 THEN t.after_sumprice ELSE t.amount END)
                       FROM trn t JOIN operation_type o ON o.id = t.id_operation
                       WHERE t.card_id = c.id AND t.currency_id = p.currency_id AND t.scheme_id = p.scheme_id
                         AND t.id_operation IN (11, 12, 24, 25)
                         AND t.dateof BETWEEN :PDATEOFSTART AND :PDATEOFEND), 0), 2) AS SERVED
FROM card c
JOIN purse p ON p.card_id = c.id
JOIN service s ON s.id = p.currency_id
JOIN scheme sc ON sc.id = p.scheme_id
WHERE c.owner_id = :PID_CLIENT AND c.owner_kind = CASE :PWHO WHEN 1 THEN 2 WHEN 0 THEN 3 END
  AND (coalesce(:P_CONSIDER_HISTORY, 0) <> 1 OR c.date_issued <= :PDATEOFEND)
ORDER BY c.gr_nomer, p.purse_no;
