/*
 * Builds the surroundings that a report module needs in a test and offers helpers to run a report
 * and read the saved workbook. SetUp makes a folder for the test, sets the host parameters and the
 * message sink, opens the demo database and loads the client rows. A test then usually marks
 * clients, prepares a report, saves it and checks cells by address, row or text. TearDown undoes
 * the global settings, since host parameters, template cache and progress state outlive a single
 * test.
 */
#include "ReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"
#include "excel/SpreadsheetML.h"
#include "libs/DedErarUzav.h"
#include "libs/ZozODUded.h"
#include "rtl/DateUtils.h"
#include "win/Program.h"

#include <cctype>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

// Each routine returns rows for client 101 only, so any other client serves as the case without
// data. The cursors are ordered by k, which fixes the order the comments below rely on. The period
// parameters are declared but not read, so the chosen period does not filter these rows.
const char* const kTestPackage = R"SQL(
-- Card purse rows of chosen shapes for client 101 and none for any other client: a day limit of 0
-- beside a limit type, a null day limit, a day limit with decimals, and the currency texts that
-- stand for no currency.
--@routine REPTEST.PURSES FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_CONSIDER_HISTORY in float
--@column GRAF_NUM string 20
--@column OWNER string 120
--@column ID_CURRENCY integer
--@column CURRENCY string 40
--@column SCHEME string 20
--@column BALANCE float
--@column DAY_LIMIT float
--@column TYPE_LIMIT string 20
--@column DATEOF datetime
--@column OPERATION string 50
--@column SERVED float
--@cursor
SELECT g AS GRAF_NUM, 'Holder ' || g AS OWNER, cur AS ID_CURRENCY, curname AS CURRENCY, 'Base' AS SCHEME,
       bal AS BALANCE, lim AS DAY_LIMIT, typ AS TYPE_LIMIT, NULL AS DATEOF, 'Issued' AS OPERATION, 1.5 AS SERVED
FROM (SELECT 1 AS k, '0001' AS g, 1 AS cur, 'Roubles' AS curname, 10 AS bal, 0 AS lim, 'Daily' AS typ
      UNION ALL SELECT 2, '0001', 2, ' () ', 20, NULL, 'Monthly'
      UNION ALL SELECT 3, '0002', 3, '()', 30, 250.5, 'Weekly')
WHERE :PID_CLIENT = 101
ORDER BY k;

-- Three cards of client 101: in work, blocked, in work; the second was never issued.
--@routine REPTEST.CARDS FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PSORT in string 20
--@column GRAFNUM string 50
--@column STATE string 16
--@column CARDTYPE string 19
--@column DATA_VYDACHI datetime
--@column DATA_IZYATIYA string 20
--@cursor
SELECT g AS GRAFNUM, st AS STATE, 'Smart' AS CARDTYPE, issued AS DATA_VYDACHI, NULL AS DATA_IZYATIYA
FROM (SELECT 1 AS k, '0001' AS g, 'В работе' AS st, '2024-03-01 00:00:00.000' AS issued
      UNION ALL SELECT 2, '0002', 'Заблокирована', NULL
      UNION ALL SELECT 3, '0003', 'В работе', '2024-04-01 00:00:00.000')
WHERE :PID_CLIENT = 101
ORDER BY k;

-- Account operations of client 101 in cursor order: a first row of currency 0, currency runs
-- 1, 1, 1, 2, 1, 1, 1, a mark no report knows (5), a compensation and an operation always shown.
--@routine REPTEST.PL_INFO FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_GET_PAYMENT_NAME in float
--@param P_WITH_ACCOUNT_CORRECT in float
--@column ID_CURRENCY integer
--@column DATEOF datetime
--@column CURRENCY string 40
--@column OPERATION string 50
--@column MARK integer
--@column SUMPRICE float
--@column PL_INF string 100
--@cursor
SELECT cur AS ID_CURRENCY, d AS DATEOF, 'C' || cur AS CURRENCY, 'Op' || k AS OPERATION, mk AS MARK,
       sp AS SUMPRICE, 'Row ' || k AS PL_INF
FROM (SELECT 1 AS k, 0 AS cur, NULL AS d, 1 AS mk, 5.0 AS sp
      UNION ALL SELECT 2, 1, '2024-03-01 10:00:00.000', 1, 100.0
      UNION ALL SELECT 3, 1, '2024-03-02 10:00:00.000', -1, -30.0
      UNION ALL SELECT 4, 1, '2024-03-03 10:00:00.000', 5, 999.0
      UNION ALL SELECT 5, 2, '2024-03-04 10:00:00.000', -1, -7.0
      UNION ALL SELECT 6, 1, '2024-03-05 10:00:00.000', 0, 12.0
      UNION ALL SELECT 7, 1, '2024-03-06 10:00:00.000', -2, 3.0
      UNION ALL SELECT 8, 1, '2024-03-07 10:00:00.000', 1, 50.0)
WHERE :PID_CLIENT = 101
ORDER BY k;

-- Accounts of client 101: status 1 with every contact, status 0 with a blank contact person, an
-- empty telephone and no fax, status 2 without contacts.
--@routine REPTEST.BALANCE_OF_ACCOUNT FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_ISNULLREMAINS in float
--@param P_SHOW_CONTACT_INFO in float
--@column signal_status integer
--@column contact_fio string 40
--@column phone string 100
--@column fax string 40
--@column service_name string 40
--@column balance_account float
--@column overdraft float
--@column size_overdraft float
--@column dl_inform_barrier float
--@column dl_alarm_barrier float
--@column wl_inform_barrier float
--@column wl_alarm_barrier float
--@column ml_inform_barrier float
--@column ml_alarm_barrier float
--@column TEMP_CREDIT float
--@column id_service float
--@cursor
SELECT st AS signal_status, fio AS contact_fio, ph AS phone, fx AS fax, 'S' || srv AS service_name,
       100.0 * srv AS balance_account, 0 AS overdraft, NULL AS size_overdraft, 1 AS dl_inform_barrier,
       2 AS dl_alarm_barrier, 3 AS wl_inform_barrier, 4 AS wl_alarm_barrier, 5 AS ml_inform_barrier,
       6 AS ml_alarm_barrier, NULL AS TEMP_CREDIT, srv AS id_service
FROM (SELECT 1 AS k, 1 AS st, 'Гончаров Сергей' AS fio, '111' AS ph, '222' AS fx, 1 AS srv
      UNION ALL SELECT 2, 0, '   ', '', NULL, 3
      UNION ALL SELECT 3, 2, NULL, NULL, NULL, 5)
WHERE :PID_CLIENT = 101
ORDER BY k;

-- Master data lines of client 101: kinds 0 and 15, a value of blanks, a null value and four
-- cards, the second of them blank.
--@routine REPTEST.DATA_ON_CLIENTS FUNCTION
--@param RESULT result cursor
--@param P_CLIENTID in integer
--@param P_WHO in integer
--@param P_PRINT_CONTRACT_TYPE in integer
--@column ID integer
--@column name_info string 60
--@column info string 255
--@cursor
SELECT kind AS ID, cap AS name_info, val AS info
FROM (SELECT 1 AS k, 0 AS kind, 'Zero' AS cap, 'x' AS val
      UNION ALL SELECT 2, 1, 'Name', 'Full name'
      UNION ALL SELECT 3, 9, 'Face', '   '
      UNION ALL SELECT 4, 6, 'Phone', NULL
      UNION ALL SELECT 5, 14, 'Card', '  '
      UNION ALL SELECT 6, 14, 'Card', '0001'
      UNION ALL SELECT 7, 14, 'Card', '0002'
      UNION ALL SELECT 8, 14, 'Card', '0003'
      UNION ALL SELECT 9, 15, 'Extra', 'y')
WHERE :P_CLIENTID = 101
ORDER BY k;
)SQL";

namespace {

// The demo database with the test package, built once per process.
const std::string& DemoDatabase() {
    // Static, so the cost of building the database falls on the first test only; later tests of
    // the process open the same file and see what earlier ones changed in it.
    static const TStandInDatabase db("reports_db_", {{"packages/REPTEST.sql", TDbSourceKind::Package, kTestPackage}});
    return db.File();
}

}  // namespace

std::string ReportsTest::TemplatesFolder() {
    const char* src = std::getenv("QUILLON_SOURCE_DIR");
    // The environment variable wins over the folder compiled in, so the tests can run against a
    // source tree that has moved.
    std::string root = src != nullptr ? src : QUILLON_DEFAULT_SOURCE_DIR;
    return root + "/templates/ReportTemplates/";
}

TDateTime ReportsTest::PeriodBegin() {
    return DefaultDemoBaseDate();
}
TDateTime ReportsTest::PeriodEnd() {
    // The last second of the sixth month: a base date of 1 January 2024 would give 30 June 2024
    // 23:59:59. The period thus includes its end and does not touch the seventh month.
    return IncSecond(IncMonth(DefaultDemoBaseDate(), 6), -1);
}

void ReportsTest::SetUp() {
    const std::string& db = DemoDatabase();
    // The process ID and the test name keep the folders of test processes that run side by side
    // apart.
    Dir = fs::temp_directory_path() / ("reports_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    // Creates the parent folder as well; Save writes its workbooks into "out".
    fs::create_directories(Dir / "out");
    SetHostProgramFolder(Dir.string());
    // The reset has to precede the two settings below, or it would discard them.
    ResetHostParams();
    SetHostParamModuleAvailable(true);
    SetHostParam("COM_SETTINGS&RepTmpltFldr", TemplatesFolder());
    ResetProgressCancel();
    // From here on message boxes are collected in Sink, where TearDown looks for unexpected ones.
    SinkScope = std::make_unique<TMessageSinkScope>(Sink);
    ClearTemplateCache();

    Session = New<TOraSession>(Form.get());
    Session->SetName("HostSession");
    Session->OpenDatabase(db, "KV");
    Session->SetUsername("DEMO");

    Clients = New<TClientDataSet>(Form.get());
    Clients->SetName("DS_TempReport");
    TFieldDefs* d = Clients->FieldDefs();
    d->Add("ID", ftInteger);
    d->Add("NAME", ftString, 120);
    d->Add("NAME_FOR_REPORT", ftString, 250);
    d->Add("WHO", ftInteger);
    d->Add("INN", ftString, 30);
    d->Add("ADRESS", ftString, 250);
    d->Add("DOGOVOR", ftString, 100);
    // The mark of a client is not part of the query below; rows start with "-", and Mark sets "+".
    d->Add("RCHECK", ftString, 1);
    Clients->CreateDataSet();
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    q->SQL()->SetText(
        "SELECT ID, NAME, NAME_FOR_REPORT, WHO, INN, ADRESS, DOGOVOR FROM KV.V_BGLCLIENT ORDER BY WHO DESC, ID");
    q->Open();
    // AppendRecord assigns by position, so the values must stay in the order of the field
    // definitions above, with the mark last.
    for (; !q->Eof(); q->Next())
        Clients->AppendRecord({q->FieldByName("ID")->Value(), q->FieldByName("NAME")->Value(),
                               q->FieldByName("NAME_FOR_REPORT")->Value(), q->FieldByName("WHO")->Value(),
                               q->FieldByName("INN")->Value(), q->FieldByName("ADRESS")->Value(),
                               q->FieldByName("DOGOVOR")->Value(), "-"});
    // Appending leaves the last row current; tests start on the first one.
    Clients->First();
}

void ReportsTest::TearDown() {
    // A message box fails the test unless the test has set BoxesExpected, so a report that
    // complains cannot pass unnoticed.
    if (!BoxesExpected) {
        for (const TMessageBoxCall& b : Sink.Boxes) ADD_FAILURE() << "message box: " << b.Caption << ": " << b.Text;
    }
    // The form goes first, with the sessions and data sets created on it, while the sink and the
    // host parameters are still in place; the folder is removed last.
    Form.reset();
    ClearTemplateCache();
    SinkScope.reset();
    ResetHostParams();
    SetHostParamModuleAvailable(true);
    ResetProgressCancel();
    SetHostProgramFolder("");
    fs::remove_all(Dir);
}

// Rewrites the mark of every row, so marks from an earlier call disappear and an empty Ids unmarks
// all clients. A row counts only if both ID and WHO match.
void ReportsTest::Mark(int Who, const std::vector<int>& Ids) {
    int first = 0;
    for (Clients->First(); !Clients->Eof(); Clients->Next()) {
        const int id = Clients->FieldByName("ID")->AsInteger();
        bool marked = false;
        for (int m : Ids) marked = marked || (m == id && Clients->FieldByName("WHO")->AsInteger() == Who);
        // RecNo counts from 1, so 0 can mean that nothing is marked yet. The first marked row is
        // the first in data set order, whatever the order of Ids.
        if (marked && first == 0) first = Clients->RecNo();
        Clients->Edit();
        Clients->FieldByName("RCHECK")->SetAsString(marked ? "+" : "-");
        Clients->Post();
    }
    // Makes the first marked client the current row; without a match the data set stays at its
    // end.
    if (first > 0) Clients->SetRecNo(first);
}

void ReportsTest::Prepare(TEXLBaseAmountRep* Rep, uint8_t ClientKind, const std::string& Title) {
    Rep->ClientKind = ClientKind;
    Rep->SetTitle(Title);
    // Kind, title and period are set before Rep->Prepare(), so that they are in place when it
    // runs.
    Rep->SetPeriod(PeriodBegin(), PeriodEnd());
    Rep->Prepare();
}

TXlsxFile ReportsTest::Save(TEXLBaseAmountRep* Rep, const std::string& Name) {
    const std::string file = Path("out/" + Name + ".xlsx");
    const int saved = Rep->Save(file);
    // Any result other than 1 ends the test with an exception, so no check runs on a missing
    // workbook.
    if (saved != 1) throw std::runtime_error("the report " + Name + " was not saved");
    // Opens the name the report gives back, not the one requested, so the file read is the one the
    // report says it wrote.
    return TXlsxFile(Rep->GetFileName());
}

std::string CellText(const TXlsxSheet& Sheet, const std::string& A1) {
    const TXlsxCell* c = Sheet.Cell(A1);
    // A missing cell and an empty one both read as an empty text.
    return c == nullptr ? std::string() : c->Value;
}

// Puts the text of column n at index n - 1 and fills gaps with empty texts: cells in A and D only
// give four entries, the middle two empty. Trailing empty texts are cut, so formatted blank cells
// do not lengthen the result.
std::vector<std::string> RowTexts(const TXlsxSheet& Sheet, int Row) {
    std::vector<std::string> texts;
    for (const auto& [pos, cell] : Sheet.Cells) {
        if (pos.first != Row) continue;
        if (texts.size() < static_cast<size_t>(pos.second)) texts.resize(static_cast<size_t>(pos.second));
        texts[static_cast<size_t>(pos.second - 1)] = cell.Value;
    }
    while (!texts.empty() && texts.back().empty()) texts.pop_back();
    return texts;
}

// Cells without a value are passed over, so even an empty Text does not match cells that carry
// only a format.
std::vector<int> RowsWith(const TXlsxSheet& Sheet, int Col, const std::string& Text) {
    std::vector<int> rows;
    for (const auto& [pos, cell] : Sheet.Cells)
        if (pos.second == Col && cell.HasValue && cell.Value == Text) rows.push_back(pos.first);
    return rows;
}

std::vector<int> RowsStartingWith(const TXlsxSheet& Sheet, int Col, const std::string& Prefix) {
    std::vector<int> rows;
    // rfind with position 0 can match at the start only, which makes it a prefix test.
    for (const auto& [pos, cell] : Sheet.Cells)
        if (pos.second == Col && cell.HasValue && cell.Value.rfind(Prefix, 0) == 0) rows.push_back(pos.first);
    return rows;
}

std::string NumberFormatOf(const TXlsxFile& Book, const TXlsxSheet& Sheet, const std::string& A1) {
    const TXlsxCell* c = Sheet.Cell(A1);
    return c == nullptr ? std::string() : Book.Format(*c).NumberFormat;
}

std::string Dict(TEXLBaseAmountRep* Rep, const std::string& Name) {
    TEXLReportField* f = Rep->EXLReport->Dictionary()->FindField(Name);
    // The marker tells a name absent from the dictionary from a field whose text is empty.
    return f == nullptr ? std::string("<missing>") : f->AsString();
}

std::vector<std::string> UnresolvedExpressions(const TXlsxSheet& Sheet) {
    std::vector<std::string> found;
    for (const auto& [pos, cell] : Sheet.Cells) {
        const std::string& v = cell.Value;
        // Looks at every '#' of the text, not just the first: in "No #12 #Total" the one before 1
        // is passed over and the one before T is reported.
        for (size_t i = v.find('#'); i != std::string::npos; i = v.find('#', i + 1)) {
            // The cast to unsigned char is needed because isalpha is undefined for negative
            // values; a '#' at the very end gets 0 and is not reported.
            const unsigned char next = i + 1 < v.size() ? static_cast<unsigned char>(v[i + 1]) : 0;
            // Bytes from 0x80 up belong to non-ASCII letters such as Cyrillic in UTF-8, so names
            // in that script count as well.
            if (std::isalpha(next) || next >= 0x80) {
                found.push_back(std::to_string(pos.first) + ":" + std::to_string(pos.second) + ": " + v);
                // One entry per cell is enough, as it already holds the whole text.
                break;
            }
        }
    }
    return found;
}

std::vector<std::string> FieldTexts(TDataSet* DS, const std::string& Field) {
    std::vector<std::string> texts;
    // Walks the data set itself and leaves it at its end, so a caller that needs a current row
    // must position it again.
    for (DS->First(); !DS->Eof(); DS->Next()) texts.push_back(DS->FieldByName(Field)->AsString());
    return texts;
}
