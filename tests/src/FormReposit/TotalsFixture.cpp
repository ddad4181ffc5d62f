/*
 * Sets up a module whose report is built from one hand-written template and reads the saved
 * workbook back. The usual path is NewReport, then AddClients or records appended by the test,
 * then Save, which writes the report and opens the file; Text looks at its cells. NewReport has to
 * come first, since the other steps work on Rep.
 */
#include "TotalsFixture.h"

#include "excel/SpreadsheetML.h"
#include "rtl/SysUtils.h"
#include "win/Program.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The formulas use relative references: RC[-2] in column C and RC[-3] in column D both mean column
// A of the same row, the client ID. For client 101 they give 1 and 3. A cell with ss:Index 2
// leaves column A empty.
const char* const kTemplate = R"XML(<?xml version="1.0"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Styles>
  <Style ss:ID="L"><Borders><Border ss:Position="Left" ss:LineStyle="Continuous" ss:Weight="2"/></Borders></Style>
  <Style ss:ID="R"><Borders><Border ss:Position="Right" ss:LineStyle="Continuous" ss:Weight="3"/></Borders></Style>
 </Styles>
 <Worksheet ss:Name="TotalsSheet">
  <Table>
   <Row><Cell><Data ss:Type="String">Acts</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">#DS.CLIENT_NAME</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">#DS.CLIENT_ID</Data></Cell><Cell><Data ss:Type="String">#DS.NOTE</Data></Cell>
    <Cell ss:Formula="=IF(RC[-2]&gt;100,1,2)"><Data ss:Type="Number">0</Data></Cell>
    <Cell ss:Formula="=if(RC[-3]&gt;0,3,4)"><Data ss:Type="Number">0</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">Services of</Data></Cell><Cell><Data ss:Type="String">#DS.CLIENT_NAME</Data></Cell></Row>
   <Row ss:Height="30"><Cell ss:Index="2" ss:StyleID="L"><Data ss:Type="String">#cldsService.SERVICE</Data></Cell>
    <Cell><Data ss:Type="String">#cldsService.amount</Data></Cell>
    <Cell ss:StyleID="R"><Data ss:Type="String">code #cldsService.service_id</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">end</Data></Cell><Cell><Data ss:Type="String">#DS.CLIENT_ID</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">Total</Data></Cell><Cell><Data ss:Type="String">#SUM(DS.CLIENT_ID)</Data></Cell></Row>
   <Row><Cell ss:Index="2"><Data ss:Type="String">#cdsLines.NAME_X</Data></Cell><Cell><Data ss:Type="String">first</Data></Cell></Row>
   <Row><Cell ss:Index="2"><Data ss:Type="String">second</Data></Cell><Cell><Data ss:Type="String">#cdsLines.VAL</Data></Cell></Row>
  </Table>
 </Worksheet>
</Workbook>
)XML";

}  // namespace

void TotalsTest::SetUp() {
    Dir = fs::temp_directory_path() / ("totals_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir / "ReportTemplates");
    fs::create_directories(Dir / "out");
    SetHostProgramFolder(Dir.string());
    SinkScope = std::make_unique<TMessageSinkScope>(Sink);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cache is cleared.
    std::ofstream(Dir / "ReportTemplates" / "AmountReport_KV.xls", std::ios::binary | std::ios::trunc) << kTemplate;
    ClearTemplateCache();
    // The flag is static and outlives the test that set it, so it is reset here and in TearDown.
    TTestTotalsRep::LocalFormulas = false;
}

void TotalsTest::TearDown() {
    Owner.reset();
    ClearTemplateCache();
    SinkScope.reset();
    SetHostProgramFolder("");
    TTestTotalsRep::LocalFormulas = false;
    fs::remove_all(Dir);
}

// Owner frees the modules in TearDown. A second call leaves the earlier module alive and moves Rep
// to the new one, which lets a test loop over cases.
TTestTotalsRep* TotalsTest::NewReport() {
    Rep = New<TTestTotalsRep>(Owner.get());
    return Rep;
}

std::string TotalsTest::ServiceName(int Client, int N) { return "S" + std::to_string(Client) + "-" + std::to_string(N); }

// ServiceAmount(101, 2) is 101.2. Up to n = 10 the amounts of two clients differ; n = 11 for
// client 101 would meet n = 1 for client 102.
double TotalsTest::ServiceAmount(int Client, int N) { return Client + N / 10.0; }

// {2, 0, 1} gives clients 101 to 103 with the lines S101-1, S101-2 and S103-1, kept together in
// one data set. Numbering starts at 101 on each call, so a second call on the same module would
// repeat the IDs.
void TotalsTest::AddClients(const std::vector<int>& Services, bool WithBase) {
    for (size_t i = 0; i < Services.size(); ++i) {
        const int client = 101 + static_cast<int>(i);
        Rep->DS->AppendRecord({client, "Client " + std::to_string(client), "note"});
        for (int n = 1; n <= Services[i]; ++n)
            Rep->cldsService->AppendRecord({client, ServiceName(client, n), WithBase ? n : n + 1, ServiceAmount(client, n)});
    }
    // Appending leaves both data sets on their last record.
    Rep->DS->First();
    Rep->cldsService->First();
}

// A message box counts as a failure even when DoSave returns 1. The check is an EXPECT because
// ASSERT cannot be used in a function with a result.
TXlsxFile TotalsTest::Save() {
    const std::string file = Path("out/report.xlsx");
    EXPECT_EQ(Rep->DoSave(file), 1);
    for (const TMessageBoxCall& box : Sink.Boxes) ADD_FAILURE() << "message: " << box.Text;
    return TXlsxFile(file);
}

// A missing cell and an empty one look alike here; a test that must tell them apart asks
// Sheet.Cell.
std::string TotalsTest::Text(const TXlsxSheet& Sheet, int Row, int Col) {
    const TXlsxCell* c = Sheet.Cell(Row, Col);
    return c == nullptr ? std::string() : c->Value;
}
