-- CLIENTS_PACK: text messages sent to clients.

-- The text messages of a client created within the period, by PTYPEREP: 0 one row with the
-- numbers of messages sent (send_sms) and delivered (get_sms); 1 one row per message with its
-- notice type, card number (as text), creation, phone, delivery status and sending moment, by
-- creation; 2 the numbers sent and delivered per notice type, by type. The columns a type does
-- not fill are NULL; a client without messages gives no row. The messages carry no client kind:
-- PWHO is not read.
--@routine CLIENTS_PACK.get_client_sms PROCEDURE
--@param PTYPEREP in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param DATASET out cursor
--@column notice_description string 150
--@column send_sms float
--@column get_sms float
--@column card_num string 20
--@column date_create datetime
--@column phone string 20
--@column status_description string 150
--@column date_send datetime
--@cursor
WITH m AS (
    SELECT s.*, t.name AS type_name
    FROM sms s JOIN notice_type t ON t.id = s.notice_type
    WHERE s.client_id = :PID_CLIENT AND s.date_create BETWEEN :PDATESTART AND :PDATEEND
)
SELECT notice_description, send_sms, get_sms, card_num, date_create, phone, status_description, date_send
FROM (
    SELECT 0 AS k1, 0 AS k2, NULL AS notice_description, sum(m.sent) AS send_sms, sum(m.got) AS get_sms,
           NULL AS card_num, NULL AS date_create, NULL AS phone, NULL AS status_description, NULL AS date_send
    FROM m
    WHERE :PTYPEREP = 0
    HAVING count(*) > 0
    UNION ALL
    SELECT m.date_create, m.id, m.type_name, NULL, NULL, c.gr_nomer, m.date_create, m.phone,
           CASE m.status WHEN 1 THEN 'Доставлено' WHEN 2 THEN 'Отправлено' WHEN 3 THEN 'Ошибка отправки' END,
           m.date_send
    FROM m LEFT JOIN card c ON c.id = m.card_id
    WHERE :PTYPEREP = 1
    UNION ALL
    SELECT m.type_name, m.notice_type, m.type_name, sum(m.sent), sum(m.got), NULL, NULL, NULL, NULL, NULL
    FROM m
    WHERE :PTYPEREP = 2
    GROUP BY m.notice_type, m.type_name
)
ORDER BY k1, k2;
