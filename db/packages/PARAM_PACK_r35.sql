-- PARAM_PACK: the signing persons of the issuer that runs the centre.

--@routine PARAM_PACK.GET_JOBMAN PROCEDURE
--@param PMGR_JOBTITLE out string 60
--@param PMANAGER out string 40
--@param PMB_JOBTITLE out string 60
--@param PMAINBUH out string 40
--@param PMGR_JOBTITLE_RP out string 60
--@param PMANAGER_RP out string 40
--@out
SELECT e.mgr_jobtitle AS PMGR_JOBTITLE, e.manager AS PMANAGER, e.mb_jobtitle AS PMB_JOBTITLE,
       e.mainbuh AS PMAINBUH, e.mgr_jobtitle_rp AS PMGR_JOBTITLE_RP, e.manager_rp AS PMANAGER_RP
FROM emitent e
WHERE e.is_own = 1;
