#include "PriceReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"
#include "oracle/OraPackage.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Rows of chosen shapes, keyed by the client ID.
const char* const kStandIns = R"SQL(
-- Fixed-price top-ups: client 101 with a named service, one without a name, one with an empty
-- name and the base currency; client 102 only without a name.
--@routine PRICETEST.FP_RECHARGE PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param PALLSRV in float
--@param DATASET out cursor
--@column ID_SERVICE float
--@column PRICE float
--@column SERVICE_NAME string 40
--@column SERVICE_MEASUREMENT string 10
--@column AMOUNT_ACC float
--@column AMOUNT_CARD float
--@column TOTAL_ACC float
--@column TOTAL_CARD float
--@cursor
SELECT k AS ID_SERVICE, 50.5 AS PRICE, n AS SERVICE_NAME, 'л' AS SERVICE_MEASUREMENT, 100 * k AS AMOUNT_ACC,
       10 * k AS AMOUNT_CARD, 5050 * k AS TOTAL_ACC, 505 * k AS TOTAL_CARD
FROM (SELECT 101 AS id, 1 AS o, 3 AS k, 'Аи-95' AS n UNION ALL SELECT 101, 2, 4, NULL
      UNION ALL SELECT 101, 3, 5, '' UNION ALL SELECT 101, 4, 1, 'Рубли' UNION ALL SELECT 102, 1, 6, NULL)
WHERE id = :PID_CLIENT
ORDER BY o;

-- The same shape without the services switch.
--@routine PRICETEST.FP_RECHARGE_NOSWITCH PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param DATASET out cursor
--@column SERVICE_NAME string 40
--@cursor
SELECT 'Аи-95' AS SERVICE_NAME WHERE :PID_CLIENT = 101;

-- Fixed-price services without the service-list switch.
--@routine PRICETEST.FIX_PRICE_NOSWITCH PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_FP_TRN_CURSOR out cursor
--@column SERVICE_ID float
--@cursor
SELECT 3 AS SERVICE_ID WHERE :PID_CLIENT = 101;

-- Tariffs on a date without the date.
--@routine PRICETEST.TARIFF_NODATE FUNCTION
--@param RESULT result cursor
--@param P_CLIENT_ID in float
--@param P_WHO in integer
--@column SERVICE string 40
--@cursor
SELECT 'Аи-95' AS SERVICE WHERE :P_CLIENT_ID = 101;

-- Tariff history without the incoming-tariff switch.
--@routine PRICETEST.HIST_NOSWITCH FUNCTION
--@param RESULT result cursor
--@param P_CLIENT_ID in float
--@param P_WHO in integer
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@column service string 40
--@cursor
SELECT 'Аи-95' AS service WHERE :P_CLIENT_ID = 101;

-- Monthly takings relative to the period's first month: client 101 with two rows for the first
-- month, one for the third, one with a time part, one on the 2nd of a month and one a month
-- before the period; client 102 only with rows that match no month; client 103 none.
--@routine PRICETEST.DINAMICS PROCEDURE
--@param PID_CLIENT in float
--@param P_WHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_DATASET out cursor
--@column DATE_MONTH datetime
--@column AMOUNT float
--@cursor
SELECT strftime('%Y-%m-%d %H:%M:%f', date(:PDATEOFSTART, 'start of month', m || ' months', d || ' days'), t || ' hours')
           AS DATE_MONTH, a AS AMOUNT
FROM (SELECT 101 AS id, 1 AS o, 0 AS m, 0 AS d, 0 AS t, 10.5 AS a
      UNION ALL SELECT 101, 2, 2, 0, 0, 30
      UNION ALL SELECT 101, 3, 0, 0, 0, 4.5
      UNION ALL SELECT 101, 4, 1, 0, 6, 1000
      UNION ALL SELECT 101, 5, 1, 1, 0, 2000
      UNION ALL SELECT 101, 6, -1, 0, 0, 3000
      UNION ALL SELECT 102, 1, 1, 1, 0, 7
      UNION ALL SELECT 102, 2, 12, 0, 0, 8)
WHERE id = :PID_CLIENT
ORDER BY o;
)SQL";

// In FP_RECHARGE the figures follow from the service ID: service 3 has 300 and 30 litres, and at
// 50.5 that makes 15150 and 1515.
const std::string& StandInDatabase() {
    // DINAMICS dates its rows from the first of the month of PDATEOFSTART. A start of 15 March
    // 2024 gives client 101 the amounts 10.5 and 4.5 on 1 March (15 together) and 30 on 1 May,
    // while 1000 falls on 1 April at 06:00, 2000 on 2 April and 3000 on 1 February.
    static const TStandInDatabase db("pricereports_db_", {{"packages/PRICETEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

void PriceReportsTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
}

void PriceReportsTest::FillTempList(const std::string& Key, const std::vector<double>& Ids) {
    auto* pack = New<TOraPackage>(Form.get());
    pack->SetSession(Session);
    pack->SetPackageName("KV.TEMPORARY_TABLES_PACK");
    // Clearing comes before the inserts, so IDs from an earlier call with the same key do not mix
    // with the new ones.
    pack->ExecProc("CLEAR_X$TEMP_ID", {Variant(Key)});
    for (double id : Ids) pack->ExecProc("INS_X$TEMP_ID", {Variant(Key), Variant(id)});
}
