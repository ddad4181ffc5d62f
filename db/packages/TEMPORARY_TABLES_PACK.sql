-- TEMPORARY_TABLES_PACK: temporary ID lists per key, kept for the session (TEMP tables
-- x$temp_id and x$temp_secondary_id). Report routines read a list by its key; an empty list means
-- no restriction unless the routine has a flag saying the list is to be used. The keys that the
-- package variables C$_... hold are in variables.sql.

--@routine TEMPORARY_TABLES_PACK.CLEAR_X$TEMP_ID PROCEDURE
--@param P_TYPE in string 20
--@exec
DELETE FROM x$temp_id WHERE p_type = :P_TYPE;

--@routine TEMPORARY_TABLES_PACK.INS_X$TEMP_ID PROCEDURE
--@param P_TYPE in string 20
--@param P_ID in float
--@exec
INSERT INTO x$temp_id (p_type, id) VALUES (:P_TYPE, :P_ID);

--@routine TEMPORARY_TABLES_PACK.CLEAR_X$TEMP_SECONDARY_ID PROCEDURE
--@param P_TYPE in string 20
--@exec
DELETE FROM x$temp_secondary_id WHERE p_type = :P_TYPE;

--@routine TEMPORARY_TABLES_PACK.INS_X$TEMP_SECONDARY_ID PROCEDURE
--@param P_TYPE in string 20
--@param P_ID1 in float
--@param P_ID2 in float
--@exec
INSERT INTO x$temp_secondary_id (p_type, id1, id2) VALUES (:P_TYPE, :P_ID1, :P_ID2);
