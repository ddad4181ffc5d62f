-- The first persons of a firm: its director and its chief accountant (NULL when not recorded).
--@routine GET_FIRST_PERSONS_FIRM PROCEDURE
--@param PID_FIRM in float
--@param PNAME_FIRM in string 255
--@param GENDIRPOS out string 60
--@param GENDIRFIO out string 60
--@param MAINBUHPOS out string 60
--@param MAINBUHFIO out string 60
--@out
SELECT (SELECT r.position FROM client_person_role r WHERE r.client_id = :PID_FIRM AND r.role = 'GENDIR') AS GENDIRPOS,
       (SELECT r.fio FROM client_person_role r WHERE r.client_id = :PID_FIRM AND r.role = 'GENDIR') AS GENDIRFIO,
       (SELECT r.position FROM client_person_role r WHERE r.client_id = :PID_FIRM AND r.role = 'MAINBUH') AS MAINBUHPOS,
       (SELECT r.fio FROM client_person_role r WHERE r.client_id = :PID_FIRM AND r.role = 'MAINBUH') AS MAINBUHFIO;
