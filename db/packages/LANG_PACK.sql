-- LANG_PACK: the translation dictionary of the user interface (tables of db/lang.sql).

-- The operator's language of application texts (25 Russian when the operator is unknown).
--@routine LANG_PACK.GET_USER_APL_LANG_ID FUNCTION
--@param RESULT result integer
--@out
SELECT coalesce((SELECT e.apl_lang_id FROM employee e
                 WHERE e.user_name = (SELECT s.user_name FROM ora_session s)), 25) AS RESULT;

-- The operator's language of report texts (25 Russian when the operator is unknown).
--@routine LANG_PACK.GET_USER_REP_LANG_ID FUNCTION
--@param RESULT result integer
--@out
SELECT coalesce((SELECT e.rep_lang_id FROM employee e
                 WHERE e.user_name = (SELECT s.user_name FROM ora_session s)), 25) AS RESULT;

-- Every phrase with its translation into a language.
--@routine LANG_PACK.GET_DICTIONARY PROCEDURE
--@param P_LANG_ID in integer
--@param P_CURSOR out cursor
--@column PHRASE string 4000
--@column TRANSLATION string 4000
--@cursor
SELECT p.phrase AS PHRASE, t.translation AS TRANSLATION
FROM lang_phrase p JOIN lang_translation t ON t.fk_phrase = p.id_phrase
WHERE t.lang_id = :P_LANG_ID
ORDER BY p.id_phrase;

-- The texts that stay as they are in every language.
--@routine LANG_PACK.GET_KEEP_TEXTS PROCEDURE
--@param P_CURSOR out cursor
--@column PHRASE string 4000
--@cursor
SELECT k.phrase AS PHRASE FROM lang_keep_text k ORDER BY k.phrase;

-- Records a Russian phrase of a form (once per phrase and form); NOTE is kept with a new phrase.
--@routine LANG_PACK.SAVE_RUSSIAN_PHRASE PROCEDURE
--@param TEXT in string 4000
--@param ID_DFM in integer
--@param NOTE in string 4000
--@exec
INSERT OR IGNORE INTO lang_phrase (id_phrase, phrase, note)
SELECT coalesce((SELECT max(id_phrase) FROM lang_phrase), 0) + 1, :TEXT, nullif(:NOTE, '')
WHERE coalesce(:TEXT, '') <> '';
--@exec
INSERT OR IGNORE INTO lang_phrase_dfm (fk_phrase, fk_dfm)
SELECT p.id_phrase, :ID_DFM FROM lang_phrase p
WHERE p.phrase = :TEXT AND EXISTS (SELECT 1 FROM dfm d WHERE d.id_dfm = :ID_DFM);
