/*
 * Runs the price reports against rows with known amounts and lets a test see what the report
 * passed to the routine. The routine first writes its PNEEDFILTER value to srvprice_call, then
 * returns the rows of the client asked for; Bound and Calls read that table back through the same
 * session. The kind of client and the period do not affect the rows, so only the client ID selects
 * a shape.
 */
#include "ServicePriceReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Rows of chosen shapes, keyed by the client ID. Each call records its parameters.
const char* const kStandIns = R"SQL(
-- Services by price: client 101 with service 1 at 10 and 12 and a row of service 7 without a
-- name; client 102 with service 3 at 5 twice, once without a name; client 103 with services 1, 3
-- and 5.
--@routine SRVPRICETEST.CLIENT_SERVICES PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param PNEEDFILTER in float
--@param DATASET out cursor
--@column ID_USLUGI integer
--@column SERVICE_NAME string 50
--@column AMOUNT float
--@column PRICE float
--@column SUMPRICE float
--@exec
INSERT INTO srvprice_call VALUES ('CLIENT_SERVICES', 'PNEEDFILTER', :PNEEDFILTER);
--@cursor
SELECT srv AS ID_USLUGI, nm AS SERVICE_NAME, a AS AMOUNT, p AS PRICE, a * p AS SUMPRICE
FROM (SELECT 1 AS k, 101 AS c, 1 AS srv, 'S1' AS nm, 2.5 AS a, 10.0 AS p
      UNION ALL SELECT 2, 101, 1, 'S1', 1.0, 12.0
      UNION ALL SELECT 3, 101, 7, NULL, 1.0, 9.0
      UNION ALL SELECT 4, 102, 3, 'S3', 2.0, 5.0
      UNION ALL SELECT 5, 102, 3, NULL, 1.0, 5.0
      UNION ALL SELECT 6, 103, 1, 'S1', 3.0, 10.0
      UNION ALL SELECT 7, 103, 3, 'S3', 1.0, 5.0
      UNION ALL SELECT 8, 103, 5, 'S5', 2.0, 20.0)
WHERE c = :PID_CLIENT
ORDER BY k;
)SQL";

// The column value has no declared type, so SQLite stores what was bound without converting it to
// a column type.
const char* const kStandInTable = R"SQL(
CREATE TABLE srvprice_call (routine TEXT, param TEXT, value);
)SQL";

const std::string& StandInDatabase() {
    static const TStandInDatabase db("servicepricereports_db_", {
                                     {"srvpricetest.sql", TDbSourceKind::Script, kStandInTable},
                                     {"packages/SRVPRICETEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

void ServicePriceReportsTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(StandInSession);
    // The database file is built once and serves each test of the process, so rows recorded by an
    // earlier test would otherwise count in Calls and could be returned by Bound.
    q->SQL()->SetText("DELETE FROM srvprice_call");
    q->ExecSQL();
}

std::string ServicePriceReportsTest::Bound(const std::string& Routine, const std::string& Param) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(StandInSession);
    q->SQL()->SetText("SELECT value FROM srvprice_call WHERE routine = :R AND param = :P ORDER BY rowid DESC");
    q->ParamByName("R")->SetAsString(Routine);
    q->ParamByName("P")->SetAsString(Param);
    q->Open();
    return q->Eof() ? "<none>" : q->FieldByName("value")->AsString();
}

int ServicePriceReportsTest::Calls(const std::string& Routine) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(StandInSession);
    // Counting rows equals counting calls because CLIENT_SERVICES inserts exactly one row per
    // call. Recording a second parameter there would double the result.
    q->SQL()->SetText("SELECT count(*) AS n FROM srvprice_call WHERE routine = :R");
    q->ParamByName("R")->SetAsString(Routine);
    q->Open();
    return q->FieldByName("n")->AsInteger();
}
