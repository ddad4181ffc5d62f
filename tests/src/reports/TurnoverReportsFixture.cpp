/*
 * Supplies the turnover reports with small fixed results for account turnover, remainders,
 * deferred operations, card balances and services. All the routines belong to the package TURNTEST
 * and are reached through StandInSession. Apart from NO_REALIZE_SHORT, which returns its single
 * row to everyone, they give rows only for client 101, and no routine narrows them by period.
 * ACC_BLNS and CLIENT_OI also note some of their arguments in turntest_call, where Bound looks
 * them up.
 */
#include "TurnoverReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Rows of chosen shapes, keyed by the client ID. Each call records its parameters.
const char* const kStandIns = R"SQL(
-- Account turnover by service of client 101; records the correction switch.
--@routine TURNTEST.ACC_BLNS FUNCTION
--@param RESULT result cursor
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_DATE_OF_START in datetime
--@param P_DATE_OF_END in datetime
--@param P_WITH_CORR in float
--@column id_service integer
--@column service string 40
--@column summa_plus float
--@column summa_minus float
--@exec
DELETE FROM turntest_call WHERE routine = 'ACC_BLNS';
--@exec
INSERT INTO turntest_call VALUES ('ACC_BLNS', 'P_WITH_CORR', :P_WITH_CORR), ('ACC_BLNS', 'P_WHO', :P_WHO),
                                 ('ACC_BLNS', 'P_ID_CLIENT', :P_ID_CLIENT);
--@cursor
SELECT srv AS id_service, 'S' || srv AS service, p AS summa_plus, m AS summa_minus
FROM (SELECT 1 AS k, 3 AS srv, 10.5 AS p, 2.25 AS m UNION ALL SELECT 2, 1, 100.0, 40.0)
WHERE :P_ID_CLIENT = 101
ORDER BY k;

-- Remainders of client 101: sold below, equal to and above the opening amount, both null, and a
-- sale of null beside an opening amount.
--@routine TURNTEST.NO_REALIZE PROCEDURE
--@param P_CLIENT_ID in float
--@param P_WHO in integer
--@param P_BEGIN_DATE in datetime
--@param P_END_DATE in datetime
--@param P_RESULT_SET out cursor
--@column service_id float
--@column service_unit string 10
--@column service_name string 40
--@column amount_on_begin float
--@column amount_written_on float
--@column amount_selling float
--@cursor
SELECT srv AS service_id, 'u' || srv AS service_unit, 'S' || srv AS service_name, b AS amount_on_begin,
       1.5 AS amount_written_on, sl AS amount_selling
FROM (SELECT 1 AS k, 1 AS srv, 100.0 AS b, 20.0 AS sl UNION ALL SELECT 2, 3, 10.0, 10.0
      UNION ALL SELECT 3, 5, NULL, NULL UNION ALL SELECT 4, 7, 8.0, NULL UNION ALL SELECT 5, 9, 2.0, 3.0)
WHERE :P_CLIENT_ID = 101
ORDER BY k;

-- The same without the period's end.
--@routine TURNTEST.NO_REALIZE_SHORT PROCEDURE
--@param P_CLIENT_ID in float
--@param P_WHO in integer
--@param P_BEGIN_DATE in datetime
--@param P_RESULT_SET out cursor
--@column service_id float
--@cursor
SELECT 1 AS service_id;

-- Deferred operations of client 101 in kinds 0, NULL, 1 and 2, with operations inside and outside
-- 50 to 52 and 60 to 62; records the kind asked for.
--@routine TURNTEST.CLIENT_OI FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_TYPE_OI in float
--@column SERVICE_ID integer
--@column SERVICE_NAME string 255
--@column DATE_OF datetime
--@column CARD_NUMBER string 100
--@column AMOUNT float
--@column OPERATION_ID integer
--@column OPERATION_NAME string 255
--@column TypeOI integer
--@exec
DELETE FROM turntest_call WHERE routine = 'CLIENT_OI';
--@exec
INSERT INTO turntest_call VALUES ('CLIENT_OI', 'P_TYPE_OI', :P_TYPE_OI);
--@cursor
SELECT srv AS SERVICE_ID, 'S' || srv AS SERVICE_NAME, '2024-03-01 10:00:00.000' AS DATE_OF, 'C' || k AS CARD_NUMBER,
       a AS AMOUNT, op AS OPERATION_ID, 'Op' || op AS OPERATION_NAME, t AS TypeOI
FROM (SELECT 1 AS k, 0 AS t, 1 AS srv, 10.0 AS a, 50 AS op UNION ALL SELECT 2, 0, 1, 4.0, 51
      UNION ALL SELECT 3, 0, 1, 3.0, 52 UNION ALL SELECT 4, NULL, 3, 7.0, 53
      UNION ALL SELECT 5, 1, 3, 2.5, 60 UNION ALL SELECT 6, 1, 3, 1.5, 61 UNION ALL SELECT 7, 1, 3, 1.0, 62
      UNION ALL SELECT 8, 2, 3, 9.0, 49)
WHERE :PID_CLIENT = 101
ORDER BY k;

-- Purses of client 101: a holder, a holder of blanks, a holder with leading blanks, none.
--@routine TURNTEST.CARD_BALANCE PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param DATASET out cursor
--@column CARD_NUMBER string 20
--@column CARD_OWNER string 40
--@column SERVICE_ID integer
--@column SERVICE_NAME string 40
--@column IN_BALANCE float
--@column OUT_BALANCE float
--@column SERVED_C float
--@cursor
SELECT c AS CARD_NUMBER, o AS CARD_OWNER, srv AS SERVICE_ID, 'S' || srv AS SERVICE_NAME, 10.0 * k AS IN_BALANCE,
       5.0 * k AS OUT_BALANCE, 1.25 AS SERVED_C
FROM (SELECT 1 AS k, '0001' AS c, 'Иванов' AS o, 1 AS srv UNION ALL SELECT 2, '0001', 'Иванов', 3
      UNION ALL SELECT 3, '0002', '   ', 1 UNION ALL SELECT 4, '0003', '  Пётр', 3 UNION ALL SELECT 5, '0004', NULL, 3)
WHERE :PID_CLIENT = 101
ORDER BY k;

-- Services of client 101: the base currency and a fuel.
--@routine TURNTEST.CLIENT_SERVICES PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param DATASET out cursor
--@column ID_USLUGI integer
--@column SERVICE_NAME string 30
--@column AMOUNT float
--@column SUMPRICE float
--@cursor
SELECT srv AS ID_USLUGI, 'S' || srv AS SERVICE_NAME, 2.5 * srv AS AMOUNT, 100.0 * srv AS SUMPRICE
FROM (SELECT 1 AS srv UNION ALL SELECT 3)
WHERE :PID_CLIENT = 101
ORDER BY srv;
)SQL";

// ACC_BLNS and CLIENT_OI delete their own rows before inserting new ones, so the table holds just
// the latest call of each routine. ACC_BLNS notes the correction switch, the kind of client and
// the client ID; CLIENT_OI notes only P_TYPE_OI. The other routines write nothing here.
const char* const kStandInTable = R"SQL(
CREATE TABLE turntest_call (routine TEXT, param TEXT, value);
)SQL";

// CLIENT_OI returns all eight rows of client 101 whatever kind is asked for, so the kind can be
// checked only through Bound or by what the report does with TypeOI. Kind 0 sums to 17 over
// operations 50 to 52, kind 1 to 5 over 60 to 62; the row without a kind holds 7 and kind 2 holds
// 9.
const std::string& StandInDatabase() {
    // In NO_REALIZE the opening amount less the sale is 80 for service 1, 0 for service 3 and -1
    // for service 9; services 5 and 7 have a null sale, so SQL gives null for them. CARD_BALANCE
    // derives its amounts from the row number: the fourth purse, on card 0003, opens at 40 and
    // closes at 20. CLIENT_SERVICES scales by service ID, which gives service 3 an amount of 7.5
    // and a sum of 300.
    static const TStandInDatabase db("turnoverreports_db_", {
                                     {"turntest.sql", TDbSourceKind::Script, kStandInTable},
                                     {"packages/TURNTEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

// Clears no table, since the recording routines replace their own rows. What they recorded stays
// in the shared file after a test ends, so a test has to run the report before it asks Bound.
void TurnoverReportsTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
}

std::string TurnoverReportsTest::Bound(const std::string& Routine, const std::string& Param) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(StandInSession);
    // No order is needed, because after a call there is one row for each recorded pair of routine
    // and parameter.
    q->SQL()->SetText("SELECT value FROM turntest_call WHERE routine = :R AND param = :P");
    q->ParamByName("R")->SetAsString(Routine);
    q->ParamByName("P")->SetAsString(Param);
    q->Open();
    return q->Eof() ? "<none>" : q->FieldByName("value")->AsString();
}
