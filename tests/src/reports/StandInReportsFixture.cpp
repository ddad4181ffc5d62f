/*
 * Supplies reports with fixed rows for postponed operations, charges by currency, account turnover
 * and lists of services, through a session of its own. The SQL in kStandIns becomes the package
 * MORETEST of a second demo database, and SetUp opens that database beside the host's. The three
 * routines with parameters look only at PID_CLIENT: the kind of client, the period and the
 * switches are accepted but change nothing in the rows. An ID without a shape gives an empty
 * cursor, and the two service routines take no input at all.
 */
#include "StandInReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Rows of chosen shapes, keyed by the client ID.
const char* const kStandIns = R"SQL(
-- Postponed operations of client 101 on two cards: initial sums 0, 100 and 150 against realized
-- counts, a negative count, and the deadline flags 1, 0 and 2.
--@routine MORETEST.OP_HISTORY FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_GENERATED_OP in float
--@param P_SEND_OP in float
--@param P_REALIZED_OP in float
--@param P_RETURNED_OP in float
--@param P_END_DEADLINE in float
--@param P_SHOW_OP in float
--@param P_SHOW_OS in float
--@column number_card string 20
--@column create_time datetime
--@column state_name string 40
--@column initial_summ float
--@column service_count float
--@column begin_period datetime
--@column end_period datetime
--@column end_deadline integer
--@column service_name string 40
--@column operation_date datetime
--@column id_service integer
--@cursor
SELECT c AS number_card, '2024-03-01 10:00:00.000' AS create_time, st AS state_name, i AS initial_summ,
       n AS service_count, '2024-03-01 00:00:00.000' AS begin_period, '2024-04-01 00:00:00.000' AS end_period,
       dl AS end_deadline, 'Service ' || srv AS service_name, NULL AS operation_date, srv AS id_service
FROM (SELECT 1 AS k, 'C1' AS c, 'Formed' AS st, 0 AS i, 40 AS n, 1 AS dl, 1 AS srv
      UNION ALL SELECT 2, 'C1', 'Sent', 100, 100, 0, 2
      UNION ALL SELECT 3, 'C1', 'Realized', 100, 40, 2, 1
      UNION ALL SELECT 4, 'C2', 'Formed', 150, -150, 0, 3
      UNION ALL SELECT 5, 'C2', 'Returned', 0, 0, 1, 1)
WHERE :PID_CLIENT = 101
ORDER BY k;

-- Charges by currency: 101 sixteen currencies and a row of zeros; 102 currency 1 and a row of
-- zeros; 103 only zeros; 104 fourteen currencies, then two that cancel out; 105 fourteen.
--@routine MORETEST.CHARGES FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_CORR_ACCOUNT in float
--@param P_DISCARDING_ACCOUNT in float
--@param P_CORR_CARD in float
--@param P_DISCARDING_CARD in float
--@param P_RETURN_POSTPONED_ADD in float
--@column ID_CURRENCY integer
--@column NAME_CURRENCY string 40
--@column INC_ACCOUNT float
--@column POSTPONED_ADD_FORM float
--@column INC_CARD_KV float
--@column POSTPONED_ADD_REAL float
--@column TERMINAL_ADD_CARD float
--@cursor
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 16),
r AS (
    SELECT 101 AS cl, k AS cur, 10.0 * k AS a, k AS b, 2.0 * k AS c, 3 AS d, 0.5 AS e FROM n
    UNION ALL SELECT 101, 50, 0, 0, 0, 0, 0
    UNION ALL SELECT 102, 1, 1, 1, 1, 1, 1
    UNION ALL SELECT 102, 2, 0, 0, 0, 0, 0
    UNION ALL SELECT 103, 1, 0, 0, 0, 0, NULL
    UNION ALL SELECT 104, k, 1, 1, 1, 1, 1 FROM n WHERE k <= 14
    UNION ALL SELECT 104, 15, 5, 5, 5, 5, 5
    UNION ALL SELECT 104, 16, -5, -5, -5, -5, -5
    UNION ALL SELECT 105, k, 1, 1, 1, 1, 1 FROM n WHERE k <= 14
)
SELECT cur AS ID_CURRENCY, 'Currency ' || cur AS NAME_CURRENCY, a AS INC_ACCOUNT, b AS POSTPONED_ADD_FORM,
       c AS INC_CARD_KV, d AS POSTPONED_ADD_REAL, e AS TERMINAL_ADD_CARD
FROM r WHERE cl = :PID_CLIENT
ORDER BY cur;

-- Account turnover of client 101 on two days: service n's pair holds n and 100 + n.
--@routine MORETEST.TRN_ACCOUNT FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_WITH_ACCOUNT_CORRECT in float
--@column DATE_OF datetime
--@column AMOUNT_L1 float
--@column AMOUNT_L2 float
--@column AMOUNT_L3 float
--@column AMOUNT_L4 float
--@column AMOUNT_L5 float
--@column AMOUNT_L6 float
--@column AMOUNT_L7 float
--@column AMOUNT_L8 float
--@column AMOUNT_L9 float
--@column AMOUNT_L10 float
--@column AMOUNT_1 float
--@column AMOUNT_2 float
--@column AMOUNT_3 float
--@column AMOUNT_4 float
--@column AMOUNT_5 float
--@column AMOUNT_6 float
--@column AMOUNT_7 float
--@column AMOUNT_8 float
--@column AMOUNT_9 float
--@column AMOUNT_10 float
--@cursor
SELECT d AS DATE_OF, 1 AS AMOUNT_L1, 2 AS AMOUNT_L2, 3 AS AMOUNT_L3, 4 AS AMOUNT_L4, 5 AS AMOUNT_L5, 6 AS AMOUNT_L6,
       7 AS AMOUNT_L7, 8 AS AMOUNT_L8, 9 AS AMOUNT_L9, 10 AS AMOUNT_L10, 101 AS AMOUNT_1, 102 AS AMOUNT_2,
       103 AS AMOUNT_3, 104 AS AMOUNT_4, 105 AS AMOUNT_5, 106 AS AMOUNT_6, 107 AS AMOUNT_7, 108 AS AMOUNT_8,
       109 AS AMOUNT_9, 110 AS AMOUNT_10
FROM (SELECT '2024-03-01 00:00:00.000' AS d UNION ALL SELECT '2024-03-02 00:00:00.000')
WHERE :PID_CLIENT = 101
ORDER BY d;

-- Three active services, and none.
--@routine MORETEST.SERVICES_3 FUNCTION
--@param RESULT result cursor
--@column NAME string 40
--@cursor
SELECT 'Srv ' || k AS NAME FROM (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3) ORDER BY k;

--@routine MORETEST.SERVICES_0 FUNCTION
--@param RESULT result cursor
--@column NAME string 40
--@cursor
SELECT 'none' AS NAME WHERE 1 = 0;
)SQL";

// Builds the database on the first call and returns the same file afterwards, so the tests of one
// process share it while each opens its own session. The routines of MORETEST only select and keep
// no record of their calls, which is why SetUp has no table to clear. A routine that writes would
// need such a reset, as its rows would carry over into the next test.
const std::string& StandInDatabase() {
    // Totals to expect from CHARGES: client 101 has 1360 in INC_ACCOUNT (10 times the sum of 1 to
    // 16), 136 in POSTPONED_ADD_FORM and 272 in INC_CARD_KV, and its zero row for currency 50 adds
    // nothing. Clients 104 and 105 both total 14 in each amount column, since the 5 and -5 of
    // currencies 15 and 16 cancel; they differ only in the number of rows. In TRN_ACCOUNT both
    // days hold the same amounts, so service 3 comes to 6 and 206 over the period.
    static const TStandInDatabase db("standinreports_db_", {{"packages/MORETEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

void StandInReportsTest::SetUp() {
    ReportsTest::SetUp();
    // Form is the owner, as for the report modules, so the session lives as long as the form and
    // the test does not delete it.
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    // KV is the schema name here, the same one the fixtures pass to the report modules they
    // create.
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
}
