-- PARAM_PACK: parameters of the processing centre.

-- The issuer running the centre; MARK is the package variable, so both readers agree.
--@routine PARAM_PACK.INF_EMITENT FUNCTION
--@param RESULT result cursor
--@column MARK integer
--@cursor
SELECT e.firm_name AS FIRM_NAME, e.id AS EMITENT,
       (SELECT v.value FROM ora_pkg_var v WHERE v.package = 'PARAM_PACK' AND v.name = 'MARK') AS MARK,
       e.mgr_jobtitle AS MGR_JOBTITLE, e.manager AS MANAGER, e.mb_jobtitle AS MB_JOBTITLE,
       e.mainbuh AS MAINBUH, e.city AS CITY, e.address AS ADDRESS, e.zip AS ZIP, e.inn AS INN,
       e.kpp AS KPP, e.okpo AS OKPO, e.bank_name AS BANK_NAME, e.sett_acc AS SETT_ACC,
       e.corr_acc AS CORR_ACC, e.bic AS BIC, e.phone AS PHONE, e.fax AS FAX,
       e.id_firmy AS ID_FIRMY
FROM emitent e
WHERE e.is_own = 1;

-- The unit of the base currency (service 1).
--@routine PARAM_PACK.GET_MAIN_MES FUNCTION
--@param RESULT result string 10
--@out
SELECT s.measurement AS RESULT FROM service s WHERE s.id = 1;

-- The active services in ascending ID: the order in which reports number their column groups.
--@routine PARAM_PACK.GET_ACTIVE_SERVICES FUNCTION
--@param RESULT result cursor
--@cursor
SELECT s.ID, s.NAME, s.MEASUREMENT FROM V_SERVICE s WHERE s.RACTIVE = 1 ORDER BY s.ID;

-- 1 when the odometer reports are offered.
--@routine PARAM_PACK.get_is_engen FUNCTION
--@param RESULT result integer
--@out
SELECT CAST(coalesce((SELECT o.value FROM proc_option o WHERE o.name = 'IS_ENGEN'), 0) AS INTEGER) AS RESULT;

--@routine PARAM_PACK.check_odometr_offline FUNCTION
--@param RESULT result integer
--@out
SELECT CAST(coalesce((SELECT o.value FROM proc_option o WHERE o.name = 'ODOMETR_OFFLINE'), 0) AS INTEGER) AS RESULT;

-- 1.0 when online processing is on.
--@routine PARAM_PACK.CHECK_ONLINE FUNCTION
--@param RESULT result float
--@out
SELECT CAST(coalesce((SELECT o.value FROM proc_option o WHERE o.name = 'ONLINE'), 0) AS REAL) AS RESULT;

-- 1.0 when a table or view of that name exists in the schema.
--@routine PARAM_PACK.IS_TABLE FUNCTION
--@param RESULT result float
--@param P_TABLE in string 30
--@out
SELECT CASE WHEN EXISTS (SELECT 1 FROM pragma_table_list t
                         WHERE t.schema NOT IN ('main', 'temp') AND upper(t.name) = upper(:P_TABLE))
            THEN 1.0 ELSE 0.0 END AS RESULT;

-- Whether the client signs through a warrant.
--@routine PARAM_PACK.UPD_WARRANT_USE PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_WARRANT_USE in float
--@exec
UPDATE client SET warrant_use = CAST(:P_WARRANT_USE AS INTEGER)
WHERE id = :P_ID_CLIENT AND who = :P_WHO;
