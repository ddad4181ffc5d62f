#include "OdometrReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"
#include "oracle/OraPackage.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fillings of chosen shapes, CHECK_NUM naming each: client 101 with two cards, 102 with one; the
// services 3 and 5. r1 over both norms, r2 exactly on the norm and on the tank volume, r3 a return
// over the tank with a negative rate, r4 without maximum and tank, r5 without rate.
const char* const kStandIns = R"SQL(
--@routine ODOTEST.ODOMETR PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param PGROUPBYSRV in float
--@param PSELCARDS in float
--@param P_DATASET out cursor
--@column GR_NOMER float
--@column CARD_HOLDER string 100
--@column DATE_OF datetime
--@column POS_NAME string 165
--@column OPERATION_NAME string 100
--@column SERVICE_NAME string 40
--@column SERVICE_ID float
--@column AMOUNT float
--@column ODOMETR float
--@column DISTANCE float
--@column AVG_FUEL_RATE float
--@column MAX_CONSUMPTION float
--@column CORVANETANK float
--@column AVG_SUMPRICE float
--@column AFTER_SUMPRICE float
--@column CHECK_NUM string 20
--@column PREV_ODOMETR float
--@cursor
SELECT g AS GR_NOMER, 'Holder ' || g AS CARD_HOLDER, :PDATEOFSTART AS DATE_OF, 'POS ' || o AS POS_NAME,
       'Operation' AS OPERATION_NAME, 'Service ' || s AS SERVICE_NAME, s AS SERVICE_ID, a AS AMOUNT,
       1000 + 100 * o AS ODOMETR, 100 AS DISTANCE, r AS AVG_FUEL_RATE, m AS MAX_CONSUMPTION, t AS CORVANETANK,
       CASE WHEN r IS NULL THEN NULL ELSE 5.5 END AS AVG_SUMPRICE, 50 * a AS AFTER_SUMPRICE, 'r' || o AS CHECK_NUM,
       900 + 100 * o AS PREV_ODOMETR
FROM (SELECT 101 AS id, 1 AS o, 7826010001 AS g, 3 AS s, 40 AS a, 12 AS r, 11 AS m, 50 AS t
      UNION ALL SELECT 101, 2, 7826010001, 3, 50, 10, 10, 50
      UNION ALL SELECT 101, 3, 7826010001, 5, -60, -15, 11, 50
      UNION ALL SELECT 101, 4, 7826010001, 5, 30, 20, NULL, NULL
      UNION ALL SELECT 101, 5, 7826010002, 3, 20, NULL, 9, 60
      UNION ALL SELECT 102, 6, 7826020005, 1, 70, 5, 9, 60)
WHERE id = :PID_CLIENT
ORDER BY o;
)SQL";

// The rows depend on PID_CLIENT alone and PDATEOFSTART only fills DATE_OF, so the grouping and
// card switches leave the result unchanged. Client 101 gets r1 to r5 in that order, client 102
// only r6, whose amount 70 exceeds the tank of 60 while its rate 5 stays under the maximum 9.
const std::string& StandInDatabase() {
    // A function-local static, so the database is set up on the first call and shared by the later
    // tests of the process.
    static const TStandInDatabase db("odometrreports_db_", {{"packages/ODOTEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

void OdometrReportsTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
}

void OdometrReportsTest::FillTempList(TOraSession* On, const std::string& Key, const std::vector<double>& Ids) {
    auto* pack = New<TOraPackage>(Form.get());
    pack->SetSession(On);
    pack->SetPackageName("KV.TEMPORARY_TABLES_PACK");
    // The key's list is cleared first, so a second call replaces the IDs; an empty Ids leaves the
    // list empty.
    pack->ExecProc("CLEAR_X$TEMP_ID", {Variant(Key)});
    for (double id : Ids) pack->ExecProc("INS_X$TEMP_ID", {Variant(Key), Variant(id)});
}
