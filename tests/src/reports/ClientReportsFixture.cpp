/*
 * Prepares two things for each test: a session on a database with the CLIENTTEST routines, and a
 * wider client data set that takes the place of the one in Clients. The routines answer by client
 * ID or echo their arguments, so a test can see what the report passed: BALANCE_LAST_NOTICE for
 * client 101 with PWHO 1 returns 1 and 101 in its first row. The client rows themselves come from
 * the host's Session, not from the second database.
 */
#include "ClientReportsFixture.h"
#include "StandInDatabase.h"

#include "db/DemoDatabase.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Rows of chosen shapes, keyed by the client ID.
const char* const kStandIns = R"SQL(
-- Activity answers: 101 and 105 active, 102 not, 103 unknown (NULL), 104 an answer out of range.
--@routine CLIENTTEST.CHECK_CLIENT_ACTIVE FUNCTION
--@param RESULT result float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_NEED_TRN_TYPE in float
--@out
SELECT CASE CAST(:PID_CLIENT AS INTEGER) WHEN 101 THEN 1 WHEN 102 THEN 0 WHEN 104 THEN 2 WHEN 105 THEN 1 END AS RESULT;

-- Balances and notices: two rows for every client, the first echoing the client and its kind.
--@routine CLIENTTEST.BALANCE_LAST_NOTICE PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_DATE_OF in datetime
--@param P_DATASET out cursor
--@column ACC_BLN float
--@column CRD_BLN float
--@column SUM_BLN float
--@column DATE_CREATE datetime
--@column SOSTOYANIE string 20
--@column ADDRESSAT string 40
--@column COMMENTARY string 255
--@column PRIMECHANIE string 255
--@column REASON string 60
--@cursor
SELECT a AS ACC_BLN, c AS CRD_BLN, 1.5 AS SUM_BLN, d AS DATE_CREATE, 'St' || k AS SOSTOYANIE, 'Who' || k AS ADDRESSAT,
       'Comment' || k AS COMMENTARY, 'Note' || k AS PRIMECHANIE, 'Reason' || k AS REASON
FROM (SELECT 1 AS k, :PWHO AS a, :PID_CLIENT AS c, '2026-03-04 10:20:30.000' AS d
      UNION ALL SELECT 2, 99, 99, NULL)
ORDER BY k;

-- Text messages: a detailed row whose card number is no number.
--@routine CLIENTTEST.CLIENT_SMS PROCEDURE
--@param PTYPEREP in float
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATESTART in datetime
--@param PDATEEND in datetime
--@param DATASET out cursor
--@column notice_description string 150
--@column send_sms float
--@column get_sms float
--@column card_num string 20
--@column date_create datetime
--@column phone string 20
--@column status_description string 150
--@column date_send datetime
--@cursor
SELECT 'Type' AS notice_description, NULL AS send_sms, NULL AS get_sms, 'A-17' AS card_num,
       '2026-03-04 10:20:30.000' AS date_create, '+7' AS phone, 'Sent' AS status_description, NULL AS date_send;
)SQL";

// The database is built once per process; being static, db keeps the returned reference valid
// after the call.
const std::string& StandInDatabase() {
    static const TStandInDatabase db("clientreports_db_", {{"packages/CLIENTTEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

void ClientReportsTest::SetUp() {
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");

    // the main form's rows also carry these two fields
    auto* rows = New<TClientDataSet>(Form.get());
    rows->SetName("DS_TempReportClients");
    // The order of these ten fields matters, because the rows below are appended by position. A
    // field added here needs a value at the same place in AppendRecord.
    TFieldDefs* d = rows->FieldDefs();
    d->Add("ID", ftInteger);
    d->Add("NAME", ftString, 120);
    d->Add("NAME_FOR_REPORT", ftString, 250);
    d->Add("WHO", ftInteger);
    d->Add("INN", ftString, 30);
    d->Add("ADRESS", ftString, 250);
    d->Add("DOGOVOR", ftString, 100);
    d->Add("RCHECK", ftString, 1);
    d->Add("REAL_ADDRESS", ftString, 100);
    d->Add("CONTACT_FACE", ftString, 40);
    // Creates the data set from the definitions above, so all of them must be in place by now.
    rows->CreateDataSet();
    // Released when SetUp ends, whereas rows must stay alive for the test because Clients will
    // point to it.
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    // Puts higher WHO values first, then sorts by ID, so a row with WHO 1 precedes one with WHO 0.
    // RCHECK is not selected.
    q->SQL()->SetText(
        "SELECT ID, NAME, NAME_FOR_REPORT, WHO, INN, ADRESS, DOGOVOR, REAL_ADDRESS, CONTACT_FACE FROM KV.V_BGLCLIENT "
        "ORDER BY WHO DESC, ID");
    q->Open();
    // Copies nine columns and puts "-" in the eighth position, RCHECK, so every client starts with
    // the same mark.
    for (; !q->Eof(); q->Next())
        rows->AppendRecord({q->FieldByName("ID")->Value(), q->FieldByName("NAME")->Value(),
                            q->FieldByName("NAME_FOR_REPORT")->Value(), q->FieldByName("WHO")->Value(),
                            q->FieldByName("INN")->Value(), q->FieldByName("ADRESS")->Value(),
                            q->FieldByName("DOGOVOR")->Value(), "-", q->FieldByName("REAL_ADDRESS")->Value(),
                            q->FieldByName("CONTACT_FACE")->Value()});
    // Appending leaves the cursor on the last row, so it is moved back for readers that start from
    // the current one.
    rows->First();
    // From here on CreateOnStandIns passes these rows to the report, so a report has to be created
    // after SetUp has finished.
    Clients = rows;
}

// Adds a single ID and clears nothing, so a list of three IDs takes three calls with the same Key.
void ClientReportsTest::InsertTempId(const std::string& Key, double ID) {
    // Created without an owner, so TOwned alone frees it at the end of the call.
    TOwned<TOraStoredProc> ins(New<TOraStoredProc>(nullptr));
    ins->SetSession(Session);
    ins->SetStoredProcName("KV.TEMPORARY_TABLES_PACK.INS_X$TEMP_ID");
    ins->ParamByName("P_TYPE")->SetAsString(Key);
    ins->ParamByName("P_ID")->SetAsFloat(ID);
    ins->ExecProc();
}
