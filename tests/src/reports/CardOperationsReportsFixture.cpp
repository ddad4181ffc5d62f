/*
 * Opens a session on a database holding the OPSTEST routines for the report under test, and offers
 * plain SQL helpers to work out the expected figures. The helpers query Session, not
 * StandInSession, so they read the host's tables and not the OPSTEST rows. Cents turns a computed
 * and a reported figure into the same text before they are compared.
 */
#include "CardOperationsReportsFixture.h"
#include "StandInDatabase.h"

#include "rtl/SysUtils.h"

#include <cmath>
#include <cstdio>

namespace {

// The routines return rows only for PWHO = 1 and the listed clients. In CARDS_SERVICES_MIXED the
// amounts are powers of two, so a total shows exactly which rows went into it: card B has 1 + 16 =
// 17 for service 3 and 4 for service 2, card A has 2 + 32 = 34 for service 2 and 8 for service 3,
// 63 in all. Its k orders the rows and also dates them, k days after PDATESTART. In
// CARDS_SERVICES_MANY the 300 amounts of client 101 add up to 45150.
const char* const kStandIns = R"SQL(
-- Services of client cards for firm 101, its rows not grouped: the cards and services come mixed.
--@routine OPSTEST.CARDS_SERVICES_MIXED PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_USE_HOLDER_HISTORY in float
--@param DATASET out cursor
--@column GRAFNUM string 20
--@column DERJATEL string 40
--@column ID_USLUGI integer
--@column SERVICE_NAME string 40
--@column DATEOF datetime
--@column ID_TO integer
--@column POS_NAME string 40
--@column AMOUNT float
--@cursor
SELECT g AS GRAFNUM, h AS DERJATEL, s AS ID_USLUGI, 'S' || s AS SERVICE_NAME,
       strftime('%Y-%m-%d %H:%M:%f', :PDATESTART, k || ' days') AS DATEOF, 1 AS ID_TO, 'P1' AS POS_NAME, a AS AMOUNT
FROM (SELECT 1 AS k, 'B' AS g, 'Y' AS h, 3 AS s, 1.0 AS a
      UNION ALL SELECT 2, 'A', 'X', 2, 2.0
      UNION ALL SELECT 3, 'B', 'Y', 2, 4.0
      UNION ALL SELECT 4, 'A', 'X', 3, 8.0
      UNION ALL SELECT 5, 'B', 'Y', 3, 16.0
      UNION ALL SELECT 6, 'A', 'X', 2, 32.0)
WHERE :PID_CLIENT = 101 AND :PWHO = 1
ORDER BY k;

-- One card of firm 101 with 300 services, one line each (amount = the service number), and one
-- card of firm 102 with one service: a block longer than 255 rows above another client.
--@routine OPSTEST.CARDS_SERVICES_MANY PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_USE_HOLDER_HISTORY in float
--@param DATASET out cursor
--@column GRAFNUM string 20
--@column DERJATEL string 40
--@column ID_USLUGI integer
--@column SERVICE_NAME string 40
--@column DATEOF datetime
--@column ID_TO integer
--@column POS_NAME string 40
--@column AMOUNT float
--@cursor
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
SELECT CASE WHEN :PID_CLIENT = 101 THEN 'C101' ELSE 'C102' END AS GRAFNUM, NULL AS DERJATEL, 1000 + i AS ID_USLUGI,
       'S' || (1000 + i) AS SERVICE_NAME, :PDATESTART AS DATEOF, 1 AS ID_TO, 'P1' AS POS_NAME, i AS AMOUNT
FROM n
WHERE :PWHO = 1 AND (:PID_CLIENT = 101 OR (:PID_CLIENT = 102 AND i = 1))
ORDER BY i;

-- Operations of firm 101 without any service: the services-total table has no service row.
--@routine OPSTEST.OPERATIONS_WITHOUT_SERVICE PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param P_USE_HOLDER_HISTORY in float
--@param P_ONLINE_TRN_TYPE in float
--@param DATASET out cursor
--@column GRAF_NUM string 20
--@column CARD_HOLDER string 40
--@column ID_OPERATION integer
--@column OPERATION string 60
--@column DATEOF datetime
--@column AFTER_SUMPRICE_1 float
--@column AFTER_SUMPRICE_2 float
--@column POS_NAME string 100
--@column ID_POS string 20
--@column POS_ADDRESS string 255
--@column ID_SERVICE integer
--@column SERVICE string 40
--@column AMOUNT float
--@column PRICE float
--@column AFTER_SUMPRICE_3 float
--@column AFTER_SUMPRICE_4 float
--@column RETURNED_TO_POS float
--@column DISCOUNT float
--@column PRICE_ON_POS float
--@column COST_ON_POS float
--@column NDS float
--@column SEL integer
--@cursor
SELECT 'C1' AS GRAF_NUM, 'H' AS CARD_HOLDER, 30 AS ID_OPERATION, 'Top-up' AS OPERATION, :PDATESTART AS DATEOF,
       NULL AS AFTER_SUMPRICE_1, NULL AS AFTER_SUMPRICE_2, 'POS' AS POS_NAME, '1' AS ID_POS, 'Street' AS POS_ADDRESS,
       5 AS ID_SERVICE, NULL AS SERVICE, 100.0 AS AMOUNT, NULL AS PRICE, NULL AS AFTER_SUMPRICE_3,
       NULL AS AFTER_SUMPRICE_4, NULL AS RETURNED_TO_POS, NULL AS DISCOUNT, NULL AS PRICE_ON_POS, NULL AS COST_ON_POS,
       NULL AS NDS, 0 AS SEL
WHERE :PID_CLIENT = 101 AND :PWHO = 1;
)SQL";

// The static local is built on the first call, and later tests get the path of the same file.
std::string StandInDatabase() {
    static TStandInDatabase db("quillon-opstest-", {{"packages/OPSTEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

std::string Cents(double Value) {
    // Holds 63 characters and the terminator; snprintf cuts longer text, which only magnitudes
    // near 1e59 and above would reach.
    char buf[64];
    // Rounds halves away from zero before formatting: 0.125 becomes 12.5, then 13, then "0.13",
    // where "%.2f" alone would normally print 0.12.
    double r = std::round(Value * 100) / 100;
    // Negative zero equals zero, so this replaces it with plain 0: -0.004 rounds to -0 and would
    // otherwise print as "-0.00".
    if (r == 0) r = 0;
    std::snprintf(buf, sizeof buf, "%.2f", r);
    return buf;
}

void CardOperationsReportsTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
}

// Returns one inner vector per row, with the values in the order of the select list; a query
// without rows gives an empty outer vector.
std::vector<std::vector<std::string>> CardOperationsReportsTest::Sql(const std::string& Text) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    q->SQL()->SetText(Text);
    // FindParam gives null for a name the text does not use, so a query may mention both, one or
    // neither of :B and :E. The lookup follows SetText because the parameters come from the text.
    if (TParam* b = q->FindParam("B")) b->SetAsDateTime(PeriodBegin());
    if (TParam* e = q->FindParam("E")) e->SetAsDateTime(PeriodEnd());
    q->Open();
    std::vector<std::vector<std::string>> rows;
    for (; !q->Eof(); q->Next()) {
        std::vector<std::string> row;
        for (int i = 0; i < q->FieldCount(); ++i) row.push_back(q->Fields().Fields(i)->AsString());
        rows.push_back(row);
    }
    return rows;
}

double CardOperationsReportsTest::SqlNumber(const std::string& Text) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    q->SQL()->SetText(Text);
    if (TParam* b = q->FindParam("B")) b->SetAsDateTime(PeriodBegin());
    if (TParam* e = q->FindParam("E")) e->SetAsDateTime(PeriodEnd());
    q->Open();
    // Checks for a row before reading a field; an empty result counts as 0.0, just like a sum that
    // comes to zero.
    return q->Eof() ? 0.0 : q->Fields().Fields(0)->AsFloat();
}
