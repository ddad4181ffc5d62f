/*
 * Builds a demo database file whose arrears routine returns fixed rows for each client ID, and
 * opens a separate session on it for each test. The file is made once per process, by the first
 * SetUp that asks for it, and later tests reuse it with a fresh session. A test then creates its
 * report on that session, if needed after calling Rename to change how a firm is shown.
 */
#include "ArrearsReportFixture.h"

#include "db/DemoDatabase.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Firm 101 owes on services 1, 2 and 8, firm 102 on service 1 only and without a telephone, firm
// 103 owes nothing.
const char* const kStandIn = R"SQL(
--@routine ARRTEST.ARREARS PROCEDURE
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_DATE_OF in datetime
--@param P_MANAGER_NAME out string 60
--@param P_MANAGER_PHONE out string 40
--@param P_CONTRACT_NUM out string 70
--@param P_CONTRACT_DATE out string 10
--@param P_PHONE out string 100
--@param P_FAX out string 40
--@param P_DATASET out cursor
--@column balance_amount float
--@column balance_sum float
--@column service_id integer
--@column service_name string 40
--@out
SELECT 'Петров П.П.' AS P_MANAGER_NAME, '+7 495 000-00-0' || CAST(:P_CLIENT_ID AS INTEGER) AS P_MANAGER_PHONE,
       'Д-' || CAST(:P_CLIENT_ID AS INTEGER) AS P_CONTRACT_NUM, '15.01.2025' AS P_CONTRACT_DATE,
       CASE WHEN :P_CLIENT_ID = 101 THEN '555-01' END AS P_PHONE, '555-99' AS P_FAX;
--@cursor P_DATASET
SELECT a AS balance_amount, s AS balance_sum, k AS service_id, n AS service_name
FROM (SELECT 101 AS id, 1 AS k, -1200.5 AS a, -1200.5 AS s, 'Рубли' AS n
      UNION ALL SELECT 101, 2, -100, -5000, 'Аи-92'
      UNION ALL SELECT 101, 8, -3, -450, 'Мойка автомобиля'
      UNION ALL SELECT 102, 1, -300, -300, 'Рубли')
WHERE id = :P_CLIENT_ID
ORDER BY k;
)SQL";

const std::string& StandInDatabase() {
    static const std::string file = [] {
        // The process ID keeps test processes that run side by side in separate directories, so
        // process 4242 builds arrearsreport_db_4242/demo.db.
        fs::path dir = fs::temp_directory_path() / ("arrearsreport_db_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::string f = (dir / "demo.db").string();
        std::vector<TDbSource> sources;
        // without PARAM_PACK.CHECK_FUEL_SERVICES: every fuel check fails here
        for (const TDbSource& s : DemoDatabaseSources())
            if (s.Name.find("PARAM_PACK_r12") == std::string::npos) sources.push_back(s);
        sources.push_back({"packages/ARRTEST.sql", TDbSourceKind::Package, kStandIn});
        BuildDatabase(f, sources, DefaultDemoBaseDate());
        return f;
    }();
    struct TRemove {
        ~TRemove() {
            // With an error_code, remove_all reports failure instead of throwing; an exception
            // leaving this destructor at exit would end the process.
            std::error_code ec;
            fs::remove_all(fs::path(file).parent_path(), ec);
        }
    };
    // Constructed after file, so destroyed before it, and the destructor still reads a live
    // string.
    static TRemove remove;
    return file;
}

}  // namespace

void ArrearsReportTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");
}

// One call renames one ID, so two firms share a name only after two calls. Rows with the same ID
// but a WHO other than 1 keep their names, and the cursor is left at the end of Clients.
void ArrearsReportTest::Rename(int Id, const std::string& Name) {
    for (Clients->First(); !Clients->Eof(); Clients->Next()) {
        if (Clients->FieldByName("ID")->AsInteger() != Id || Clients->FieldByName("WHO")->AsInteger() != 1) continue;
        Clients->Edit();
        Clients->FieldByName("NAME")->SetAsString(Name);
        Clients->FieldByName("NAME_FOR_REPORT")->SetAsString(Name);
        Clients->Post();
    }
}
