-- Notices of a firm without a manager: one made, one not yet made with a system notice type.
INSERT INTO notice (id, client_id, who, notice_type, date_plane, date_close, date_create, creator_id, noticer_id,
                    phone_num, description, comment_text, contact_face, state) VALUES
    (61, 107, 1, 99, demo_date('+1 months', '+10 days'), demo_date('+1 months', '+10 days', '+9 hours', '+30 minutes'), demo_date('+1 months', '+9 days'), 2, 2, '+7 495 777-88-99', 'Блокировка карт', NULL, 'Склад', 1),
    (62, 107, 1, 100, demo_date('+2 months', '+1 days'), NULL, demo_date('+2 months'), 3, NULL, NULL, 'Звонок по договору', 'Перезвонить', NULL, 0);
