#include "StatCardReportFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"
#include "reports/uEXLStatClientCard.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Both routines answer only for PWHO = 1: with another kind CARDS is empty and PURSE_COUNT gives
// 0. DATEOF is counted from the period start, so a start of 2024-03-01 puts the first row of card
// 7001 at 2024-03-02 10:15:30.250, with a fraction of a second.
const char* const kStandIns = R"SQL(
-- Card rows of chosen shapes. Firm 101: card 7001 twice in state 1 (purses 2,5 and 5), card 7002
-- in state 5 without purses. Firm 102: card 7003 without a state (purse 2), then in state 12.
-- Firm 104: one row without purses. Firm 105: one row with purse 3. Firm 103: none.
--@routine STATTEST.CARDS PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param DATASET out cursor
--@column GR_NOMER float
--@column DERJATEL string 40
--@column DATEOF datetime
--@column ID_STATE float
--@column STATE string 46
--@column PURSES string 4000
--@column EMPLOYEE string 40
--@cursor
SELECT nr AS GR_NOMER, holder AS DERJATEL,
       strftime('%Y-%m-%d %H:%M:%f', :PDATESTART, d || ' days', '10 hours', '15 minutes', '30.250 seconds') AS DATEOF,
       st AS ID_STATE, stt AS STATE, pr AS PURSES, emp AS EMPLOYEE
FROM (SELECT 101 AS id, 1 AS o, 7001 AS nr, 'Holder A' AS holder, 1 AS d, 1 AS st, 'In work' AS stt, '2,5' AS pr, 'Ivanov' AS emp
      UNION ALL SELECT 101, 2, 7001, 'Holder A', 2, 1, 'In work', '5', 'Petrov'
      UNION ALL SELECT 101, 3, 7002, 'Holder B', 3, 5, 'Blocked', NULL, 'Ivanov'
      UNION ALL SELECT 102, 1, 7003, 'Holder C', 1, NULL, NULL, '2', NULL
      UNION ALL SELECT 102, 2, 7003, 'Holder C', 4, 12, 'Removed', NULL, 'Sidorov'
      UNION ALL SELECT 104, 1, 7004, 'Holder D', 1, 1, 'In work', NULL, 'Ivanov'
      UNION ALL SELECT 105, 1, 7005, 'Holder E', 1, 1, 'In work', '3', 'Ivanov')
WHERE id = :PID_CLIENT AND :PWHO = 1
ORDER BY id, o;

--@routine STATTEST.PURSE_COUNT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEEND in datetime
--@param PURSE_COUNT out float
--@out
SELECT coalesce((SELECT n FROM stattest_count WHERE id = :PID_CLIENT AND :PWHO = 1), 0) AS PURSE_COUNT;
)SQL";

const char* const kStandInTable = R"SQL(
CREATE TABLE stattest_count (id INTEGER PRIMARY KEY, n INTEGER);
)SQL";

const std::string& StandInDatabase() {
    static const TStandInDatabase db("statcardreport_db_", {
                                     {"stattest.sql", TDbSourceKind::Script, kStandInTable},
                                     {"packages/STATTEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

// Commits at once, so a changed count is not left waiting in an open transaction.
void Exec(TComponent* Owner, TOraSession* Session, const std::string& Sql) {
    TOwned<TOraQuery> q(New<TOraQuery>(Owner));
    q->SetSession(Session);
    q->SQL()->SetText(Sql);
    q->ExecSQL();
    Session->Commit();
}

}  // namespace

void StatCardReportTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
    // The table outlives a test, so counts set by an earlier one are dropped before the defaults
    // go in. Firms 104 and 105 stay without a row and answer 0, although a row of 105 names purse
    // 3.
    ClearPurseCounts();
    SetPurseCount(101, 5);
    SetPurseCount(102, 3);
}

TEXLStatClientCard* StatCardReportTest::CreateOnStandIns() {
    auto* rep = New<TEXLStatClientCard>(Form.get(), StandInSession, "KV", Clients);
    rep->ospStatClientCard->SetStoredProcName("KV.STATTEST.CARDS");
    rep->ospStatClientCardPurseCount->SetStoredProcName("KV.STATTEST.PURSE_COUNT");
    return rep;
}

void StatCardReportTest::SetPurseCount(int Id, int Count) {
    // The ID is the primary key, so a second call for a firm replaces its count: 5 and then 2
    // leaves 2. Both values are integers and need no quoting in the text.
    Exec(Form.get(), StandInSession,
         "INSERT OR REPLACE INTO stattest_count VALUES (" + std::to_string(Id) + ", " + std::to_string(Count) + ")");
}

void StatCardReportTest::ClearPurseCounts() { Exec(Form.get(), StandInSession, "DELETE FROM stattest_count"); }
