#include "OnlineReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Rows of chosen shapes, keyed by the client ID.
const char* const kStandIns = R"SQL(
-- Online account of clients 101 (no online date, two limit rows and one of zeros), 102 (one limit
-- row), 103 (only rows of zeros) and 104 (no row).
--@routine R8TEST.ONLINE_CLN PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_SHOW_INACTIVE_SRV in float
--@param P_BALANCE out float
--@param P_LAST_TRN out datetime
--@param P_OVERDRAFT out float
--@param P_DATE_ONLINE out datetime
--@param P_CHECK_BALANCE out string 1
--@param P_CHECK_LIMIT out string 1
--@param P_DATASET out cursor
--@column ACTIVE string 100
--@column LIMIT_NAME string 255
--@column BALANCE float
--@column BALANCE_FP float
--@column OVERDRAFT float
--@column TIME_CREDIT_BALANCE float
--@column DAILY_CURRENT float
--@column WEEKLY_CURRENT float
--@column MONTHLY_CURRENT float
--@column DAILY_LIMIT float
--@column WEEKLY_LIMIT float
--@column MONTHLY_LIMIT float
--@out
SELECT 1 AS P_BALANCE,
       CASE WHEN :P_ID_CLIENT = 101 THEN '2026-02-03 10:30:00.000' ELSE '1900-01-01 00:00:00.000' END AS P_LAST_TRN,
       100 * :P_ID_CLIENT AS P_OVERDRAFT,
       CASE WHEN :P_ID_CLIENT = 101 THEN '1900-01-01 00:00:00.000' ELSE '2025-12-01 00:00:00.000' END AS P_DATE_ONLINE,
       '+' AS P_CHECK_BALANCE, '-' AS P_CHECK_LIMIT;
--@cursor P_DATASET
SELECT a AS ACTIVE, n AS LIMIT_NAME, v AS BALANCE, 0 AS BALANCE_FP, 0 AS OVERDRAFT, 0 AS TIME_CREDIT_BALANCE,
       0 AS DAILY_CURRENT, 0 AS WEEKLY_CURRENT, 0 AS MONTHLY_CURRENT, d AS DAILY_LIMIT, 0 AS WEEKLY_LIMIT,
       0 AS MONTHLY_LIMIT
FROM (SELECT 101 AS id, 1 AS k, 'on' AS a, 'Rub' AS n, 10 AS v, 0 AS d
      UNION ALL SELECT 101, 2, 'on', 'Zero', 0, 0
      UNION ALL SELECT 101, 3, 'off', 'Fuel', 0, 5
      UNION ALL SELECT 102, 1, 'on', 'Only', 7, 0
      UNION ALL SELECT 103, 1, 'on', 'Zero', 0, 0)
WHERE id = :P_ID_CLIENT AND :P_SHOW_INACTIVE_SRV IN (0, 1)
ORDER BY k;

-- Online cards: client 101 card C1 (weekdays 1010100, a line without a name, then a named one)
-- and card C2 (weekdays 11, one line); client 102 card C3 with an empty line; client 103 card C4;
-- client 104 none. P_SHOW_LIMIT 0 gives one line per card without limit.
--@routine R8TEST.ONLINE_CARD PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_SHOW_LIMIT in float
--@param P_SHOW_INACTIVE_SRV in float
--@param P_DATASET out cursor
--@column GR_NOMER string 20
--@column ONLINE_CARDTYPE string 1
--@column ACTIVE string 100
--@column LIMIT_NAME string 255
--@column LIMIT_TYPE string 20
--@column ASK_PIN string 1
--@column ASK_PLATENUM string 1
--@column ASK_ODOMETER string 1
--@column DAYS string 7
--@column TIME_FROM string 5
--@column TIME_TO string 5
--@column LIMIT_AIR string 10
--@column PURSE_SCHEM_NAME string 10
--@column DAILY_CURRENT float
--@column WEEKLY_CURRENT float
--@column MONTHLY_CURRENT float
--@column DAILY_LIMIT float
--@column WEEKLY_LIMIT float
--@column MONTHLY_LIMIT float
--@column PURSE_OVERDRAFT float
--@column PURSE_BALANCE float
--@column SERVICES_ID float
--@column LAST_TRANSACTION datetime
--@cursor
SELECT g AS GR_NOMER, 'A' AS ONLINE_CARDTYPE, 'act' AS ACTIVE,
       CASE WHEN :P_SHOW_LIMIT = 1 THEN ln END AS LIMIT_NAME, CASE WHEN :P_SHOW_LIMIT = 1 THEN lt END AS LIMIT_TYPE,
       '+' AS ASK_PIN, '-' AS ASK_PLATENUM, '+' AS ASK_ODOMETER, dy AS DAYS, '08:00' AS TIME_FROM,
       '20:00' AS TIME_TO, 'Нет' AS LIMIT_AIR, 'ФЦ' AS PURSE_SCHEM_NAME, 1 AS DAILY_CURRENT,
       2 AS WEEKLY_CURRENT, 3 AS MONTHLY_CURRENT, 4 AS DAILY_LIMIT, 5 AS WEEKLY_LIMIT, 6 AS MONTHLY_LIMIT,
       7 AS PURSE_OVERDRAFT, 8 AS PURSE_BALANCE, s AS SERVICES_ID, lt2 AS LAST_TRANSACTION
FROM (SELECT 101 AS id, 1 AS k, 'C1' AS g, '' AS ln, 'X' AS lt, '1010100' AS dy, 1 AS s,
             '2026-02-01 12:00:00.000' AS lt2
      UNION ALL SELECT 101, 2, 'C1', 'L2', 'Y', '1010100', 3, '2026-02-01 12:00:00.000'
      UNION ALL SELECT 101, 3, 'C2', 'L3', 'Z', '11', 2, '1900-01-01 00:00:00.000'
      UNION ALL SELECT 102, 1, 'C3', '', '', '', 1, '1900-01-01 00:00:00.000'
      UNION ALL SELECT 103, 1, 'C4', 'L4', 'W', '0000011', 1, '1900-01-01 00:00:00.000')
WHERE id = :P_ID_CLIENT AND (:P_SHOW_LIMIT = 1 OR k <> 2)
ORDER BY k;

-- Card parameters of client 101: K1 (a head without name, lines of kinds 0 and 1, then a line of
-- kind 2 with its own type), K2 (a named head of kind 0, then kind 1), K3 (a single line without
-- name and without weekdays), K4 (ends with a line without name), K5 (a named head of kind 0).
--@routine R8TEST.CARD_PARAM PROCEDURE
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@param P_DATASET out cursor
--@column ID_KARTY integer
--@column Q_KIND integer
--@column CARD_ONLINE integer
--@column GR_NOMER string 20
--@column ONLINE_CARDTYPE string 1
--@column ACTIVE string 100
--@column LIMIT_NAME string 255
--@column LIMIT_TYPE string 20
--@column ASK_PIN string 1
--@column ASK_PLATENUM string 1
--@column ASK_ODOMETER string 1
--@column DAYS string 7
--@column TIME_FROM string 5
--@column TIME_TO string 5
--@column LIMIT_AIR string 10
--@column PURSE_SCHEM_NAME string 10
--@column LIMIT_AIR_OFF string 20
--@column DERJATEL string 40
--@column DAILY_CURRENT float
--@column WEEKLY_CURRENT float
--@column MONTHLY_CURRENT float
--@column DAILY_LIMIT float
--@column WEEKLY_LIMIT float
--@column MONTHLY_LIMIT float
--@column PURSE_OVERDRAFT float
--@column PURSE_BALANCE float
--@column PURSE_BALANCE_OFF float
--@column LIMIT_OFF float
--@column LAST_TRANSACTION datetime
--@cursor
SELECT c AS ID_KARTY, q AS Q_KIND, 1 AS CARD_ONLINE, 'K' || c AS GR_NOMER, t AS ONLINE_CARDTYPE, 'act' AS ACTIVE,
       n AS LIMIT_NAME, lt AS LIMIT_TYPE, pin AS ASK_PIN, '-' AS ASK_PLATENUM, '+' AS ASK_ODOMETER, dy AS DAYS,
       tf AS TIME_FROM, '20:00' AS TIME_TO, 'Нет' AS LIMIT_AIR, 'ФЦ' AS PURSE_SCHEM_NAME, 'Суточный' AS LIMIT_AIR_OFF,
       'Holder ' || c AS DERJATEL, 1 AS DAILY_CURRENT, 2 AS WEEKLY_CURRENT, 3 AS MONTHLY_CURRENT, 4 AS DAILY_LIMIT,
       5 AS WEEKLY_LIMIT, 6 AS MONTHLY_LIMIT, 7 AS PURSE_OVERDRAFT, 8 AS PURSE_BALANCE, 9 AS PURSE_BALANCE_OFF,
       10 AS LIMIT_OFF, '1900-01-01 00:00:00.000' AS LAST_TRANSACTION
FROM (SELECT 1 AS k, 1 AS c, 2 AS q, 'A' AS t, '' AS n, 'TH' AS lt, '+' AS pin, '1100000' AS dy, '08:00' AS tf
      UNION ALL SELECT 2, 1, 0, 'B', 'A', 'TA', '-', '0000000', '09:00'
      UNION ALL SELECT 3, 1, 1, 'B', 'B', 'TB', '-', '0000000', '09:00'
      UNION ALL SELECT 4, 1, 2, 'Z', 'C', 'TC', '-', '0000000', '09:00'
      UNION ALL SELECT 5, 2, 0, 'A', 'H0', 'T0', '+', '1111111', '07:00'
      UNION ALL SELECT 6, 2, 1, 'A', 'H1', 'T1', '+', '1111111', '07:00'
      UNION ALL SELECT 7, 3, 2, 'A', '', 'T3', '+', '', '06:00'
      UNION ALL SELECT 8, 4, 0, 'A', 'N1', 'T4', '+', '1010101', '06:00'
      UNION ALL SELECT 9, 4, 1, 'A', '', 'T5', '+', '1010101', '06:00'
      UNION ALL SELECT 10, 5, 0, 'A', 'M1', 'T6', '+', '0000001', '06:00')
WHERE :P_ID_CLIENT = 101
ORDER BY k;

-- Fixed-price rows: 101 a batch with a later row of its own and a batch realised in full, a
-- type-2 row as the last row; 102 batch A moved to batch B; 103 batch C moved to A3, A3 moved to
-- B3 and B3 realised in full; 104 type-2 rows not followed by a matching type-1 row; 105 none.
--@routine R8TEST.BALANCE_FP PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_DATE_OF in datetime
--@param P_DATASET out cursor
--@column LINK_GUID string 32
--@column SERVICE_ID float
--@column SERVICE_NAME string 40
--@column DATE_RECORD datetime
--@column PRICE float
--@column AMOUNT float
--@column SUMMA float
--@column REALIZ float
--@column REALIZ_SUMM float
--@column DATE_TRN datetime
--@column TYPE_RECORD float
--@cursor
SELECT g AS LINK_GUID, 3 AS SERVICE_ID, 'Аи-95' AS SERVICE_NAME, '2026-01-10 00:00:00.000' AS DATE_RECORD,
       50 AS PRICE, a AS AMOUNT, s AS SUMMA, ra AS REALIZ, rs AS REALIZ_SUMM, dt AS DATE_TRN, t AS TYPE_RECORD
FROM (SELECT 101 AS id, 1 AS k, 'X1' AS g, 100 AS a, 5000 AS s, 40 AS ra, 2000 AS rs, '2026-01-10 00:00:00.000' AS dt, 1 AS t
      UNION ALL SELECT 101, 2, 'X2', 20, 1000, 20, 1000, '2026-01-11 00:00:00.000', 1
      UNION ALL SELECT 101, 3, 'X1', -10, -500, 0, 0, '2026-01-12 00:00:00.000', 1
      UNION ALL SELECT 101, 4, 'X3', -5, -250, 0, 0, '2026-01-13 00:00:00.000', 2
      UNION ALL SELECT 102, 1, 'A', 6, 300, 0, 0, '2026-01-10 00:00:00.000', 1
      UNION ALL SELECT 102, 2, 'A', -6, -300, 0, 0, '2026-02-01 00:00:00.000', 2
      UNION ALL SELECT 102, 3, 'B', 6, 300, 0, 0, '2026-02-01 00:00:01.000', 1
      UNION ALL SELECT 103, 1, 'C', 4, 200, 0, 0, '2026-01-10 00:00:00.000', 1
      UNION ALL SELECT 103, 2, 'C', -4, -200, 0, 0, '2026-01-20 00:00:00.000', 2
      UNION ALL SELECT 103, 3, 'A3', 4, 200, 0, 0, '2026-01-20 00:00:01.000', 1
      UNION ALL SELECT 103, 4, 'A3', -4, -200, 0, 0, '2026-02-01 00:00:00.000', 2
      UNION ALL SELECT 103, 5, 'B3', 4, 200, 4, 200, '2026-02-01 00:00:01.000', 1
      UNION ALL SELECT 104, 1, 'Y1', 20, 1000, 0, 0, '2026-01-10 00:00:00.000', 1
      UNION ALL SELECT 104, 2, 'Y1', -2, -100, 0, 0, '2026-01-11 00:00:00.000', 2
      UNION ALL SELECT 104, 3, 'Y1', -1, -50, 0, 0, '2026-01-12 00:00:00.000', 2
      UNION ALL SELECT 104, 4, 'Y1', -1, -30, 0, 0, '2026-01-13 00:00:00.000', 2
      UNION ALL SELECT 104, 5, 'Z', 1, 40, 0, 0, '2026-01-13 00:00:01.000', 1)
WHERE id = :PID_CLIENT
ORDER BY k;
)SQL";

// In ONLINE_CLN the out values come from a query without a row filter, so client 104 still gets an
// overdraft of 100 * 104 = 10400 beside an empty cursor. For client 101 the line 'Fuel' has
// balance 0 but a daily limit of 5, while 'Zero' has nothing but zeros, so the two differ only for
// code that looks at limits as well as balances. The inactive switch merely has to be 0 or 1: both
// values give the same lines, and a null gives none.
const std::string& StandInDatabase() {
    // BALANCE_FP can be traced by LINK_GUID. Client 101: X1 has 100 - 10 = 90 litres, less 40
    // realised leaves 50, and 5000 - 500 - 2000 = 2500 in money; X2 has 20 - 20 = 0. Client 103:
    // C, A3 and B3 pass the same 4 litres on, each type-2 row followed one second later by the
    // type-1 row of the next batch, and B3 ends at 4 - 4 = 0. Client 104: Y1 keeps 20 - 2 - 1 - 1
    // = 16, and its last type-2 row matches Z in amount (1) but not in money (30 against 40).
    static const TStandInDatabase db("onlinereports_db_", {{"packages/R8TEST.sql", TDbSourceKind::Package, kStandIns}});
    // The reference stays valid for the rest of the process, as the object behind it is static.
    return db.File();
}

}  // namespace

// In ONLINE_CARD, P_SHOW_LIMIT 1 gives client 101 three lines (C1, C1, C2); 0 drops the second
// line of C1 and turns the limit name and type into nulls, leaving C1 and C2. In both card
// routines the current values, limits and purse figures of a line count up from 1, so a figure put
// into the wrong column shows as a wrong number.
void OnlineReportsTest::SetUp() {
    // The base part must come first: it sets the host parameters and the message sink and fills
    // the client rows that modules on either session use.
    ReportsTest::SetUp();
    // In CARD_PARAM the first line of K1 differs on purpose from the ones below it: type A, PIN
    // '+', weekdays 1100000 and 08:00 against type B or Z, '-', 0000000 and 09:00. A value taken
    // from the wrong line of the card is therefore visible in the result.
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    // The schema is the same "KV" that the host session uses and that the modules are created
    // with, so a test can switch databases by switching the session alone.
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    // The same user name as on the host session, so the two sessions differ in their database and
    // component name only.
    StandInSession->SetUsername("DEMO");
}
