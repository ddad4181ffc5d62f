/*
 * Gives tests service lists of a chosen length from one piece of SQL, read in two ways. StandIns
 * wraps the text of ServiceRows into a cursor routine for each length in kStandInServiceCounts,
 * which the second session reaches through the database file, while ServicesQuery hands the same
 * text out as a query. Number reads the host's session instead, so its figures come from the demo
 * tables.
 */
#include "ServiceGroupsFixture.h"
#include "StandInDatabase.h"

#include "rtl/SysUtils.h"

namespace {

// A made-up active service beyond the demo's: ID, unit, name.
std::string ServiceRows(int N, bool WithBaseCurrency) {
    // The left join keeps IDs without an active service, which get the unit u and a made-up name.
    // N = 2 gives IDs 1 and 2, or 2 and 3 without the base currency. The seed row of the recursion
    // exists even for N = 0, so the closing condition, then 0 > 0, has to drop it.
    std::string rows = "WITH RECURSIVE n(ID) AS (SELECT " + std::string(WithBaseCurrency ? "1" : "2") +
                       " UNION ALL SELECT ID + 1 FROM n WHERE ID < " + std::to_string(WithBaseCurrency ? N : N + 1) +
                       ") SELECT n.ID AS ID, coalesce(s.MEASUREMENT, 'u') AS MEASUREMENT, "
                       "coalesce(s.NAME, 'Услуга ' || n.ID) AS NAME FROM n LEFT JOIN V_SERVICE s ON s.ID = n.ID "
                       "AND s.RACTIVE = 1 WHERE " +
                       std::to_string(N) + " > 0";
    return rows;
}

std::string StandIns() {
    std::string text;
    for (int n : kStandInServiceCounts)
        text += "--@routine COLTEST.SERVICES_" + std::to_string(n) +
                " FUNCTION\n--@param RESULT result cursor\n--@column ID integer\n--@column NAME string 40\n"
                "--@column MEASUREMENT string 10\n--@cursor\n" +
                ServiceRows(n, true) + " ORDER BY 1;\n\n";
    return text;
}

const std::string& StandInFile() {
    static const TStandInDatabase db("colgroups_db_", {{"packages/COLTEST.sql", TDbSourceKind::Package, StandIns()}});
    return db.File();
}

}  // namespace

void ServiceGroupsTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInFile(), "KV");
    StandInSession->SetUsername("DEMO");
}

std::string ServiceGroupsTest::ServicesQuery(int N, bool WithBaseCurrency) {
    return "SELECT ID, MEASUREMENT, NAME FROM (" + ServiceRows(N, WithBaseCurrency) + ") &ORDER &FIELD";
}

double ServiceGroupsTest::Number(const std::string& Sql) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    q->SQL()->SetText(Sql);
    q->Open();
    return q->FieldByName("V")->AsFloat();
}
