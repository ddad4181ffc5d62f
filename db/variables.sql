-- Package variables. Values that describe the issuer come from its row, so every reader sees
-- the same facts.

INSERT INTO ora_pkg_var (package, name, data_type, value) VALUES
    ('PARAM_PACK', 'DIGITS_AFTER_POINT_AMOUNT', 'INTEGER', 3),
    ('PARAM_PACK', 'DIGITS_AFTER_POINT_CURRENCY', 'INTEGER', 2),
    ('PARAM_PACK', 'DIGITS_AFTER_POINT_COST', 'INTEGER', 2),
    ('PARAM_PACK', 'MARK', 'INTEGER', 1),
    ('PARAM_PACK', 'SHOW_NDS', 'INTEGER', 1),
    ('PARAM_PACK', 'EXT_SIGN_FOR_NEW_CLIENTS', 'INTEGER', 0),
    ('PARAM_PACK', 'POSITION_EXT_SIGN', 'STRING', 'Заместитель генерального директора'),
    ('PARAM_PACK', 'FIO_EXT_SIGN', 'STRING', 'Кузнецова О.В.'),
    ('PARAM_PACK', 'REASON_EXT_SIGN', 'STRING', 'доверенности № 12'),
    ('PARAM_PACK', 'USE_ACCOUNTANT_BY_PROXY', 'FLOAT', 0),
    ('PARAM_PACK', 'ACCOUNTANT_BY_PROXY_NUM', 'STRING', '15'),
    ('PARAM_PACK', 'ACCOUNTANT_BY_PROXY_DATE', 'STRING', '45306'),
    ('PARAM_PACK', 'PROXY_DOC_TEXT', 'STRING', 'доверенности'),
    ('PARAM_PACK', 'ACCOUNTANT_BY_PROXY_NAME', 'STRING', 'Лаптева И.Р.');

INSERT INTO ora_pkg_var (package, name, data_type, value)
SELECT 'PARAM_PACK', 'EMITENT', 'INTEGER', e.id FROM emitent e WHERE e.is_own = 1
UNION ALL SELECT 'PARAM_PACK', 'EMITENT_NAME', 'STRING', e.firm_name FROM emitent e WHERE e.is_own = 1
UNION ALL SELECT 'PARAM_PACK', 'MGR_JOBTITLE', 'STRING', e.mgr_jobtitle FROM emitent e WHERE e.is_own = 1
UNION ALL SELECT 'PARAM_PACK', 'MANAGER', 'STRING', e.manager FROM emitent e WHERE e.is_own = 1
UNION ALL SELECT 'PARAM_PACK', 'EMT_FIRM_PHONE', 'STRING', e.phone FROM emitent e WHERE e.is_own = 1;

-- Keys of the temporary ID lists. C$_REP_AMOUNT_SRV_CRD equals the literal key that the card
-- purse report inserts under; every other key differs from the literal keys (REP_AMOUNT_SRV_CRD,
-- REP_CL_EMIT_POS_BLC, REP_CL_SRV_CRD_GRP, REP_FP_ACTIVITIES, REP_AMOUNT_FP, REP_AMOUNT_SRV_LIST,
-- ODOMETR, REP_FP_RECHARGE).
INSERT INTO ora_pkg_var (package, name, data_type, value) VALUES
    ('TEMPORARY_TABLES_PACK', 'C$_REP_AMOUNT_SRV_CRD', 'STRING', 'REP_AMOUNT_SRV_CRD'),
    ('TEMPORARY_TABLES_PACK', 'c$_blnc_acc_second', 'STRING', 'BLNC_ACC_SECOND'),
    ('TEMPORARY_TABLES_PACK', 'C$_REP_AMOUNT_TRN_TYPE2', 'STRING', 'REP_AMOUNT_TRN_TYPE2'),
    ('TEMPORARY_TABLES_PACK', 'c$_REP_AMOUNT_TRN_TYPE', 'STRING', 'REP_AMOUNT_TRN_TYPE'),
    ('TEMPORARY_TABLES_PACK', 'c$_REP_AMOUNT_NOTICE_TYPE', 'STRING', 'REP_NOTICE_TYPE'),
    ('TEMPORARY_TABLES_PACK', 'c$_REP_AMOUNT_NOTICE_NOTICER', 'STRING', 'REP_NOTICE_NOTICER'),
    ('TEMPORARY_TABLES_PACK', 'c$_REP_AMOUNT_NOTICE_CREATOR', 'STRING', 'REP_NOTICE_CREATOR'),
    ('TEMPORARY_TABLES_PACK', 'C$_REP_AMOUNT_TRN_ACQUIRER', 'STRING', 'REP_TRN_ACQUIRER'),
    ('TEMPORARY_TABLES_PACK', 'c$_rep_odometrcontrol_srv', 'STRING', 'ODOMETRCONTROL_SRV'),
    ('TEMPORARY_TABLES_PACK', 'c$_rep_odometrcontrol2_srv', 'STRING', 'ODOMETRCONTROL2_SRV'),
    ('TEMPORARY_TABLES_PACK', 'C$_DINAMICS_SELECTION', 'STRING', 'DINAMICS_SELECTION'),
    ('TEMPORARY_TABLES_PACK', 'c$_acc_cng_rsn_first', 'STRING', 'ACC_CNG_RSN_FIRST'),
    ('TEMPORARY_TABLES_PACK', 'c$_acc_cng_rsn_second', 'STRING', 'ACC_CNG_RSN_SECOND');
