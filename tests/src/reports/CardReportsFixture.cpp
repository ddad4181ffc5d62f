/*
 * Gives each test a session on a database with the CARDTEST routines, whose rows lead a card
 * report into its edge cases. The routines look at PID_CLIENT alone and ignore PWHO and the
 * period, so a test chooses its case simply by the client it selects. CARD_LIST_COUNT, for
 * instance, gives client 101 a delta of 5 beside 3 and 1, so a report that prints delta can be
 * told from one that subtracts and gets 2. Client 102 gets no row there, yet its start count is
 * still 2, which separates the cursor from the out value.
 */
#include "CardReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Rows of chosen shapes, keyed by the client ID.
const char* const kStandIns = R"SQL(
-- Card counts: client 101 with a difference that is not issued less returned, client 102 without
-- a row, client 103 with a count that is no number.
--@routine CARDTEST.CARD_LIST_COUNT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATE_OF_START in datetime
--@param PDATE_OF_END in datetime
--@param P_DATASET out cursor
--@param P_CARD_COUNT_START out float
--@column vidano string 10
--@column izyato string 10
--@column delta string 10
--@cursor P_DATASET
SELECT v AS vidano, i AS izyato, d AS delta
FROM (SELECT 101 AS id, '3' AS v, '1' AS i, '5' AS d UNION ALL SELECT 103, 'два', '0', '2')
WHERE id = :PID_CLIENT;
--@out
SELECT CASE :PID_CLIENT WHEN 101 THEN 4 WHEN 102 THEN 2 ELSE 0 END AS P_CARD_COUNT_START;

-- Card counts by format: 101 only blocked cards, 102 none at all, 103 only a card in work, 104
-- some of each.
--@routine CARDTEST.COUNT_CARD PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_DATASET out cursor
--@column TKO integer
--@column TKOBL integer
--@column TKD integer
--@column TKDBL integer
--@column TKO_WORK integer
--@column TKD_WORK integer
--@cursor
SELECT a AS TKO, b AS TKOBL, c AS TKD, d AS TKDBL, e AS TKO_WORK, f AS TKD_WORK
FROM (SELECT 101 AS id, 0 AS a, 2 AS b, 0 AS c, 1 AS d, 0 AS e, 0 AS f
      UNION ALL SELECT 102, 0, 0, 0, 0, 0, 0
      UNION ALL SELECT 103, 0, 0, 0, 0, 0, 1
      UNION ALL SELECT 104, 3, 1, 2, 0, 2, 1)
WHERE id = :PID_CLIENT;

-- Cards issued to client 101 with 5, 1 and 0 transactions.
--@routine CARDTEST.CARD_ACTIVITY PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATE_OF_START in datetime
--@param PDATE_OF_END in datetime
--@param P_RESULT_DATASET out cursor
--@column GR_NUMBER string 20
--@column CNT float
--@cursor P_RESULT_DATASET
SELECT g AS GR_NUMBER, n AS CNT
FROM (SELECT 1 AS k, 'A1' AS g, 5 AS n UNION ALL SELECT 2, 'A2', 1 UNION ALL SELECT 3, 'B1', 0)
WHERE :PID_CLIENT = 101
ORDER BY k;

-- Account states of client 101 with the in-work flags 1, 0, NULL and -1.
--@routine CARDTEST.ACCOUNT_STATUS FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@column SERVICE_ID integer
--@column SERVICE_NAME string 30
--@column ACCOUNT_BALANCE float
--@column CLIENT_ACTIVE integer
--@column WORK_CARD_COUNT integer
--@column NOTWORK_CARD_COUNT integer
--@column LS_ALARM_BARRIER float
--@column LS_INFORM_BARRIER float
--@column WL_ALARM_BARRIER float
--@column WL_INFORM_BARRIER float
--@column ML_ALARM_BARRIER float
--@column ML_INFORM_BARRIER float
--@cursor
SELECT k AS SERVICE_ID, 'Service ' || k AS SERVICE_NAME, 100.5 * k AS ACCOUNT_BALANCE, a AS CLIENT_ACTIVE,
       k AS WORK_CARD_COUNT, 0 AS NOTWORK_CARD_COUNT, 1 AS LS_ALARM_BARRIER, 2 AS LS_INFORM_BARRIER,
       3 AS WL_ALARM_BARRIER, 4 AS WL_INFORM_BARRIER, 5 AS ML_ALARM_BARRIER, 6 AS ML_INFORM_BARRIER
FROM (SELECT 1 AS k, 1 AS a UNION ALL SELECT 2, 0 UNION ALL SELECT 3, NULL UNION ALL SELECT 4, -1)
WHERE :PID_CLIENT = 101
ORDER BY k;
)SQL";

// Hands out a reference, which is valid after the call only because db is static; with an ordinary
// local it would dangle.
const std::string& StandInDatabase() {
    // Built on the first call and kept until the process exits. Should the constructor throw, the
    // static counts as not initialised, and the next call tries again.
    static const TStandInDatabase db("cardreports_db_", {{"packages/CARDTEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

void CardReportsTest::SetUp() {
    // Comes first because the session below is created on Form, which this method does not set up
    // itself.
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    // The first test to arrive here also builds the database file; later ones only open it, each
    // on a session of its own.
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
}
