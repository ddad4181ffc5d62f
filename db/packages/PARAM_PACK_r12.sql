-- PARAM_PACK: the fuel services.

-- 1 when the service is fuel (sold by quantity), else 0; an unknown service is no fuel.
--@routine PARAM_PACK.CHECK_FUEL_SERVICES FUNCTION
--@param RESULT result integer
--@param P_SERVICE_ID in float
--@out
SELECT CAST(coalesce((SELECT s.is_fuel FROM service s WHERE s.id = :P_SERVICE_ID), 0) AS INTEGER) AS RESULT;
