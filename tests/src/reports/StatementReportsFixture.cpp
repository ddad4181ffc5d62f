/*
 * Feeds the account statement report with operations in a chosen order and records how it asks for
 * balances. STATEMENT returns the operations of a firm, and BALANCE computes amounts from the
 * service and client IDs, after writing its arguments as one line into stmttest_call. SetUp
 * empties that table, and BalanceCalls returns its lines in the order of the calls.
 */
#include "StatementReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The rows of STATEMENT come in the order of o, not sorted by currency, so equal texts form
// separate runs: the first three of firm 101 sum to 60.75, and the A after B stands alone. BALANCE
// makes each amount traceable to its arguments: client 101 in currency 2 opens at 2101 and closes
// at 4101.5. For client 102 in currency 2 the opening is null, yet the closing is 4102.5.
const char* const kStandIns = R"SQL(
-- Account operations of chosen shapes. Firm 101: a run of three "A" in currency 1, "B", "A", "A" in
-- currency 2, "A" back in currency 1, an empty text in currency 2. Firm 102: an empty text in
-- currency 2, then "A" in currency 1. Firm 103: none.
--@routine STMTTEST.STATEMENT FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@column ID_CURRENCY integer
--@column DATEOF datetime
--@column CURRENCY string 40
--@column OPERATION string 40
--@column SUMPRICE float
--@cursor
SELECT c AS ID_CURRENCY, strftime('%Y-%m-%d %H:%M:%f', :PDATEOFSTART, d || ' days', '10 hours') AS DATEOF,
       'Cur' || c AS CURRENCY, op AS OPERATION, s AS SUMPRICE
FROM (SELECT 101 AS id, 1 AS o, 1 AS c, 1 AS d, 'A' AS op, 10.25 AS s
      UNION ALL SELECT 101, 2, 1, 2, 'A', 20.0
      UNION ALL SELECT 101, 3, 1, 3, 'A', 30.5
      UNION ALL SELECT 101, 4, 1, 4, 'B', 5.0
      UNION ALL SELECT 101, 5, 1, 5, 'A', 1.0
      UNION ALL SELECT 101, 6, 2, 6, 'A', 7.0
      UNION ALL SELECT 101, 7, 1, 7, 'A', 2.0
      UNION ALL SELECT 101, 8, 2, 8, '', 4.0
      UNION ALL SELECT 102, 1, 2, 1, '', 8.0
      UNION ALL SELECT 102, 2, 1, 2, 'A', 100.0)
WHERE id = :PID_CLIENT AND :PWHO = 1
ORDER BY o;

-- The opening and closing amounts of a currency, recording each call; firm 102 has no opening
-- amount in currency 2.
--@routine STMTTEST.BALANCE PROCEDURE
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_BEGIN_DATE in datetime
--@param P_END_DATE in datetime
--@param P_SERVICE_ID in float
--@param P_AMOUNT_ON_BEGIN out float
--@param P_AMOUNT_ON_END out float
--@param P_AMOUNT_WRITTEN_ON out float
--@param P_AMOUNT_WRITTEN_OFF out float
--@param P_AMOUNT_SELLING out float
--@param P_AMOUNT_POSPONED out float
--@param P_AMOUNT_OS out float
--@param P_AMOUNT_COMPENSATION out float
--@param P_BALANCE_TYPE in float
--@param P_ONLY_ACCOUNT in float
--@param P_IS_PROCESSING in float
--@exec
INSERT INTO stmttest_call VALUES (CAST(:P_CLIENT_ID AS INTEGER) || ',' || CAST(:P_WHO AS INTEGER) || ','
    || CAST(:P_SERVICE_ID AS INTEGER) || ',' || CAST(:P_BALANCE_TYPE AS INTEGER) || ','
    || CAST(:P_ONLY_ACCOUNT AS INTEGER) || ',' || CAST(:P_IS_PROCESSING AS INTEGER));
--@out
SELECT CASE WHEN :P_CLIENT_ID = 102 AND :P_SERVICE_ID = 2 THEN NULL ELSE :P_SERVICE_ID * 1000 + :P_CLIENT_ID END
           AS P_AMOUNT_ON_BEGIN,
       :P_SERVICE_ID * 2000 + :P_CLIENT_ID + 0.5 AS P_AMOUNT_ON_END;
)SQL";

// Holds one text per call. The casts in BALANCE keep float parameters from appearing as 101.0, and
// since joining with null gives null in SQLite, one null argument makes the whole line null.
const char* const kStandInTable = R"SQL(
CREATE TABLE stmttest_call (call TEXT);
)SQL";

const std::string& StandInDatabase() {
    static const TStandInDatabase db("statementreports_db_", {
                                     {"stmttest.sql", TDbSourceKind::Script, kStandInTable},
                                     {"packages/STMTTEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

void StatementReportsTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(StandInSession);
    // Tests of one process share the database file, so without this the list would begin with the
    // calls of earlier tests.
    q->SQL()->SetText("DELETE FROM stmttest_call");
    q->ExecSQL();
    StandInSession->Commit();
}

std::vector<std::string> StatementReportsTest::BalanceCalls() {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(StandInSession);
    // The rowid grows with each insert, which gives the order of the calls. Reading removes
    // nothing, so a later BalanceCalls in the same test returns the earlier lines again, followed
    // by the new ones.
    q->SQL()->SetText("SELECT call FROM stmttest_call ORDER BY rowid");
    q->Open();
    std::vector<std::string> calls;
    for (; !q->Eof(); q->Next()) calls.push_back(q->FieldByName("call")->AsString());
    return calls;
}
