-- drkv_documents: the register of documents issued to clients and what became of them.

-- The client's documents dated within the period (document date), by type, date and number:
-- register date and number, return date and state (1 formed, 2 sent, 3 returned, 4 re-sent).
-- ID_FORMED is the document's key in the registers, MONTH_OF the month number of its date.
--@routine drkv_documents.reestr_act_return_client PROCEDURE
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_CURSOR out cursor
--@column ID_TYPE float
--@column REGISTER_DT datetime
--@column ID_REESTR float
--@column RETURN_DT datetime
--@column ID_STATUS float
--@column TYPE_NAME string 50
--@column ID_FORMED string 32
--@column MONTH_OF float
--@column DOC_NUMBER string 50
--@column DOC_DATEOF datetime
--@cursor
SELECT CAST(d.id_type AS REAL) AS ID_TYPE, d.register_dt AS REGISTER_DT, CAST(d.id_reestr AS REAL) AS ID_REESTR,
       d.return_dt AS RETURN_DT, CAST(d.id_status AS REAL) AS ID_STATUS, d.type_name AS TYPE_NAME,
       printf('DOC%029d', d.id) AS ID_FORMED, CAST(strftime('%m', d.doc_dateof) AS REAL) AS MONTH_OF,
       d.doc_number AS DOC_NUMBER, d.doc_dateof AS DOC_DATEOF
FROM document d
WHERE d.client_id = :P_CLIENT_ID AND d.who = :P_WHO
  AND d.doc_dateof BETWEEN :PDATESTART AND :PDATEEND
ORDER BY d.id_type, d.doc_dateof, d.id;
