-- Standalone routines of the processing schema.

-- The operator of the session.
--@routine GET_USER FUNCTION
--@param RESULT result string 40
--@out
SELECT s.user_name AS RESULT FROM ora_session s;
