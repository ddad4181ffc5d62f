/*
 * Builds the surroundings a report test runs in and takes them down again. SetUp fills a folder of
 * the test's own, points the host settings and the report's static hooks at it, then opens a
 * session on the demo database and fills the client list. TestDatabase builds that database once
 * and keeps it for the process, while folder, session and client list are made anew for each test.
 * Much of this state is global to the process, so TearDown puts it back for the next test.
 */
#include "ReportFixture.h"

#include "db/DemoDatabase.h"
#include "excel/SpreadsheetML.h"
#include "libs/ZozODUded.h"
#include "rtl/DateUtils.h"
#include "win/Printers.h"
#include "win/Program.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

// GET_CLIENT_ROWS joins the client to a two-row list, so client 101 gives ROW_NO 1 and 2 with the
// amounts 1011 and 1012. A P_WHO that differs from the client's own gives no rows. The amount
// carries the client's ID, so a row under the wrong client can be told by its number.
const char* const kTestPackage = R"SQL(
-- Work procedures of the framework tests.
--@routine TESTREP_PACK.GET_CLIENT_ROWS PROCEDURE
--@param PDATEOFSTART in datetime
--@param PDATEEND in datetime
--@param P_WHO in float
--@param P_CLIENT_ID in float
--@param P_CURSOR out cursor
--@column ROW_NO integer
--@column AMOUNT float
--@cursor
SELECT c.id AS CLIENT_ID, c.name AS CLIENT_NAME, n.k AS ROW_NO, c.id * 10 + n.k AS AMOUNT
FROM client c JOIN (SELECT 1 AS k UNION ALL SELECT 2 AS k) n
WHERE c.id = :P_CLIENT_ID AND c.who = :P_WHO
ORDER BY n.k;

-- Every name of every standard group, to see which one is set.
--@routine TESTREP_PACK.ALL_NAMES PROCEDURE
--@param PDATE_OF_START in datetime
--@param PDATESTART in datetime
--@param PDATEOFEND in datetime
--@param PDATEEND in datetime
--@param P_WHO in float
--@param PID_CLIENT in float
--@param P_CLIENT_ID in float
--@param P_CURSOR out cursor
--@cursor
SELECT 1 AS X;

-- A procedure without a client parameter.
--@routine TESTREP_PACK.NO_CLIENT PROCEDURE
--@param PDATESTART in datetime
--@param PDATE_OF_END in datetime
--@param PWHO in float
--@param P_CURSOR out cursor
--@cursor
SELECT 1 AS X;

-- A cursor without the fields the test report reads.
--@routine TESTREP_PACK.WRONG_COLUMNS PROCEDURE
--@param P_CLIENT_ID in float
--@param P_CURSOR out cursor
--@cursor
SELECT 1 AS OTHER;
)SQL";

// Looks the name up first, so Edit has an effect just on the call that builds the file; a test
// with changed sources has to pass a name of its own. The path is stored after the build has
// succeeded, so a build that throws is tried again by the next call. The returned reference stays
// valid, as map entries do not move.
const std::string& TestDatabase(const std::string& Name, const std::function<void(std::vector<TDbSource>&)>& Edit) {
    static std::map<std::string, std::string> built;
    auto it = built.find(Name);
    if (it != built.end()) return it->second;
    fs::path dir = fs::temp_directory_path() / ("reportframework_db_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Deletes the folder when the process ends. With the error code, a failed removal does not
    // throw out of the destructor.
    struct TRemove {
        fs::path Dir;
        ~TRemove() {
            std::error_code ec;
            fs::remove_all(Dir, ec);
        }
    };
    static TRemove remove{dir};
    std::vector<TDbSource> sources = DemoDatabaseSources();
    sources.push_back({"packages/TESTREP_PACK.sql", TDbSourceKind::Package, kTestPackage});
    if (Edit) Edit(sources);
    std::string file = (dir / (Name + ".db")).string();
    BuildDatabase(file, sources, DefaultDemoBaseDate());
    return built.emplace(Name, file).first->second;
}

namespace {

const char* const kHead =
    "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
    " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n";

// The text goes into the XML as it is, so a caller has to escape markup characters.
std::string Cell(const std::string& text) { return "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>"; }

std::string Row(std::initializer_list<const char*> cells) {
    std::string row = "<Row>";
    for (const char* c : cells) row += Cell(c);
    return row + "</Row>";
}

}  // namespace

void ReportFrameworkTest::SetUp() {
    const std::string& db = TestDatabase();
    // The process ID and the test name keep parallel runs apart; the removal below clears what an
    // aborted run left under the same name.
    Dir = fs::temp_directory_path() / ("reportframework_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir / "ReportTemplates");
    fs::create_directories(Dir / "out");
    SetHostProgramFolder(Dir.string());
    ResetHostParams();
    SetHostParamModuleAvailable(true);
    SetHostParam("COM_SETTINGS&RepTmpltFldr", (Dir / "ReportTemplates").string() + "/");
    SetPrinters({"Default", "Second"});
    ResetProgressCancel();
    SinkScope = std::make_unique<TMessageSinkScope>(Sink);
    // The hooks are static and capture this fixture, so TearDown has to unset them before the
    // fixture goes.
    TEXLReport::SetViewer([this](const std::string& f) { Viewed.push_back(f); });
    TEXLReport::SetPrinter([this](const std::string& f, const std::string& p, int c) { Printed.push_back({f, p, c}); });
    TEXLReport::SetPreviewFolder((Dir / "previews").string());
    WriteTemplate();

    Session = New<TOraSession>(Form.get());
    Session->SetName("HostSession");
    Session->OpenDatabase(db, "KV");
    Session->SetUsername("DEMO");

    Clients = New<TClientDataSet>(Form.get());
    Clients->SetName("DS_TempReport");
    TFieldDefs* d = Clients->FieldDefs();
    d->Add("ID", ftInteger);
    d->Add("NAME", ftString, 40);
    d->Add("NAME_FOR_REPORT", ftString, 100);
    d->Add("WHO", ftInteger);
    d->Add("INN", ftString, 30);
    d->Add("ADRESS", ftString, 100);
    d->Add("DOGOVOR", ftString, 40);
    d->Add("RCHECK", ftString, 1);
    Clients->CreateDataSet();
    FillClients();
}

// Form owns the session, the client data set and the reports made by NewReport. It goes first,
// while the folder and the settings they were made with still stand.
void ReportFrameworkTest::TearDown() {
    Form.reset();
    TEXLReport::SetViewer(nullptr);
    TEXLReport::SetPrinter(nullptr);
    TEXLReport::SetPreviewFolder("");
    ClearTemplateCache();
    SinkScope.reset();
    ResetHostParams();
    SetHostParamModuleAvailable(true);
    SetPrinters({"Default"});
    ResetProgressCancel();
    SetClockOverride(0);
    SetHostProgramFolder("");
    fs::remove_all(Dir);
}

void ReportFrameworkTest::WriteTemplate(const std::string& ExtraSheets) {
    // The total's ss:Index of 5 puts it under the AMOUNT cell, the fifth of the row above.
    const std::string sheet =
        "<Worksheet ss:Name=\"TestSheet\"><Table>" +
        Row({"#Title", "fixed text"}) + Row({"#DateCaption", "#DT1", "#DT2"}) + Row({"#Emitent", "#UserName", "#DTReport"}) +
        Row({"#resClient", "#SummaryDataInfo1", "#SummaryDataInfo2", "#SummaryDataInfo3"}) +
        Row({"#DS.CLIENT_ID", "#DS.CLIENT_NAME", "#DS.ROW_NO", "#resfmtTotal_Client", "#DS.AMOUNT"}) +
        "<Row>" + Cell("Total") + "<Cell ss:Index=\"5\"><Data ss:Type=\"String\">#SUM(DS.AMOUNT)</Data></Cell></Row>" +
        "</Table></Worksheet>";
    std::ofstream out(Dir / "ReportTemplates" / "AmountReport_KV.xls", std::ios::binary | std::ios::trunc);
    out << kHead << sheet << ExtraSheets << "</Workbook>";
    // Closed before the cache is cleared, so the text is complete by then and a report made after
    // a second WriteTemplate call reads the new workbook.
    out.close();
    ClearTemplateCache();
}

// Empties the set first, so a test can call it again with other marks. Client 100 is unmarked
// either way, and the rows do not stand in ID order.
void ReportFrameworkTest::FillClients(bool MarkFirstTwo) {
    Clients->EmptyDataSet();
    const char* mark = MarkFirstTwo ? "+" : "-";
    Clients->AppendRecord({101, "ООО «Автотранс»", "Автотранс для отчетов", 1, "7702345678", "Москва", "57-101/1", mark});
    Clients->AppendRecord({102, "ЗАО «Логистик-Сервис»", "Логистик-Сервис для отчетов", 1, "7703456789", "Тверь", "57-102/1", mark});
    Clients->AppendRecord({100, "ООО «Топливная карта»", "Топливная карта", 1, "7701234567", "Москва", "57-100/1", "-"});
}

TTestClientRep* ReportFrameworkTest::NewReport(const std::string& Schema) {
    return New<TTestClientRep>(Form.get(), Session, Schema, Clients);
}

TDateTime ReportFrameworkTest::PeriodBegin() { return DefaultDemoBaseDate(); }
// One month less a second: a period starting at midnight on the 1st ends at 23:59:59 on the last
// day of that month.
TDateTime ReportFrameworkTest::PeriodEnd() { return IncSecond(IncMonth(DefaultDemoBaseDate(), 1), -1); }

// Kind, title and period are set before Prepare runs. If a step throws, the report is freed at
// once instead of staying with Form until TearDown.
TTestClientRep* ReportFrameworkTest::PreparedReport() {
    TTestClientRep* rep = NewReport();
    try {
        rep->ClientKind = 1;
        rep->SetTitle("Test report");
        rep->SetPeriod(PeriodBegin(), PeriodEnd());
        rep->Prepare();
    } catch (...) {
        rep->Free();
        throw;
    }
    return rep;
}

// A field that is not there gives a marker text, which a test can tell from a field with an empty
// value.
std::string ReportFrameworkTest::Dict(TTestClientRep* Rep, const std::string& Name) {
    TEXLReportField* f = Rep->EXLReport->Dictionary()->FindField(Name);
    return f == nullptr ? std::string("<missing>") : f->AsString();
}
