-- MENUPACK: report rights of operators and the run log.

-- 1 when the session's operator may run the report; no row in srv_report_right grants it.
--@routine MENUPACK.GET_ACTIVE_RIGHTS_REP FUNCTION
--@param RESULT result integer
--@param P_REPORT_GUID in string 40
--@out
SELECT coalesce((SELECT r.granted FROM srv_report_right r
                 WHERE r.user_name = (SELECT s.user_name FROM ora_session s)
                   AND r.report_guid = :P_REPORT_GUID), 1) AS RESULT;

-- One row of the run log per report run.
--@routine MENUPACK.insert_srv_reports_run PROCEDURE
--@param P_REPORT_GUID in string 40
--@exec
INSERT INTO srv_reports_run (report_guid, run_at, user_name)
VALUES (:P_REPORT_GUID, sysdate(), (SELECT s.user_name FROM ora_session s));
