/*
 * Gives each test a session on a database with the R24TEST routines and a copy of the client rows
 * extended with group fields. SetUp fills GroupedClients from Clients, and MarkGrouped then
 * decides which rows are ticked and to which group they belong. FillAcquirers writes the acquirer
 * list on the session it is given, which should be the one the report runs on. Scalar and Exec run
 * plain SQL on either session to check or prepare data, and SqlNumber writes a double in a form
 * that fits into such SQL.
 */
#include "FixedPriceContractsFixture.h"
#include "StandInDatabase.h"

#include "oracle/OraPackage.h"

#include <locale>
#include <sstream>

namespace {

// The figures let a test trace what was called and added. SUM_REST for client 101, P_WHO 1,
// service 7 and P_SCHEMA 2 returns 100 + 7 + 0.2 = 107.2 and stores the ID 101 * 1000 + 7 =
// 101007, so both its arguments and the number of calls can be checked. TURNOVER_BY_ACQUIRER gives
// amounts 10 and 20 under one EMITENT text, which show as 30 if the filials are merged. The
// literal is raw so that \b1 in CONTRACT_INFO stays text; otherwise \b would become a backspace.
const char* const kStandIns = R"SQL(
-- Fixed-price rests: client 101 with three rows of service 7, a row without a service name and one
-- of service 9; client 102 with one row of service 7. Rows of service 7 carry AMOUNT 100,
-- ACCOUNT_OUT -30 and ACCOUNT_OUT_SYSDATE -5.
--@routine R24TEST.FP_ACTIVITIES FUNCTION
--@param RESULT result cursor
--@param PID_CLIENT in float
--@param PWHO in float
--@param P_NEED_SRV_LIST in float
--@param P_ACTIVITIES_SHOW in string 3
--@param P_REMAINDER in string 3
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@column ID_SERVICE float
--@column SERVICE_NAME string 40
--@column SERVICE_MEASUREMENT string 10
--@column PRICE float
--@column AMOUNT float
--@column DATEOF datetime
--@column CURRENT_BALANCE float
--@column REST_STATE string 32
--@column CREDITING_ON_POS string 32
--@column CURRENT_REST float
--@column IN_REST float
--@column ACCOUNT_IN float
--@column ACCOUNT_OUT float
--@column SERVICING float
--@column OUT_REST float
--@column ACCOUNT_OUT_SYSDATE float
--@cursor
SELECT srv AS ID_SERVICE, nm AS SERVICE_NAME, 'л' AS SERVICE_MEASUREMENT, 50 AS PRICE, 100 AS AMOUNT,
       NULL AS DATEOF, 1000 AS CURRENT_BALANCE, 'Сформирован' AS REST_STATE, 'Разрешено' AS CREDITING_ON_POS,
       20 AS CURRENT_REST, 10 AS IN_REST, 40 AS ACCOUNT_IN, -30 AS ACCOUNT_OUT, 5 AS SERVICING, 15 AS OUT_REST,
       -5 AS ACCOUNT_OUT_SYSDATE
FROM (SELECT 101 AS id, 1 AS o, 7 AS srv, 'Аи-95 Премиум' AS nm UNION ALL SELECT 101, 2, 7, 'Аи-95 Премиум'
      UNION ALL SELECT 101, 3, 7, 'Аи-95 Премиум' UNION ALL SELECT 101, 4, 8, NULL
      UNION ALL SELECT 101, 5, 9, 'Масло моторное' UNION ALL SELECT 102, 1, 7, 'Аи-95 Премиум')
WHERE id = :PID_CLIENT
ORDER BY o;

-- The sum of rests on cards, each call written down: the result tells the owner code and the service.
--@routine R24TEST.SUM_REST FUNCTION
--@param RESULT result float
--@param P_CLIENT_ID in float
--@param P_WHO in float
--@param P_SRV_ID in float
--@param P_SCHEMA in float
--@exec
INSERT INTO x$temp_id (p_type, id) VALUES ('R24_SUM_REST', :P_CLIENT_ID * 1000 + :P_SRV_ID);
--@out
SELECT :P_WHO * 100 + :P_SRV_ID + :P_SCHEMA / 10.0 AS RESULT;

-- Contract rows of one contract key for clients 101 and 102: two services each.
--@routine R24TEST.TURNOVER_BY_CONTRACT PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param PPREPAYMENT in float
--@param PWITHOUT_TRN in float
--@param P_DATASET out cursor
--@column CONTRACT_NUM string 70
--@column CONTRACT_GUID string 32
--@column CONTRACT_DATE_BEGIN datetime
--@column CONTRACT_DATE_END datetime
--@column CONTRACT_SUM float
--@column CONTRACT_PAYMENT float
--@column PAYD_SUMM float
--@column ID_SERVICE float
--@column SERVICE_NAME string 53
--@column OFP_PRICE float
--@column OFP_AMOUNT float
--@column OFP_SUMM float
--@column OFP_SUMM_SERVED float
--@column OFP_AMOUNT_SERVED float
--@column OFP_SUMM_REST float
--@column OFP_AMOUNT_REST float
--@column RLZ_AMOUNT float
--@column RLZ_SUMM float
--@column ALARM_DAY float
--@column ALARM_WEEK float
--@column ALARM_MONTH float
--@column NOT_PAYMENT float
--@cursor
SELECT 'K-1' AS CONTRACT_NUM, 'G0000000000000000000000000000001' AS CONTRACT_GUID, NULL AS CONTRACT_DATE_BEGIN,
       NULL AS CONTRACT_DATE_END, 1000 AS CONTRACT_SUM, 500 AS CONTRACT_PAYMENT, 400 AS PAYD_SUMM, srv AS ID_SERVICE,
       'Услуга ' || srv AS SERVICE_NAME, 10 AS OFP_PRICE, 1 AS OFP_AMOUNT, 10 AS OFP_SUMM, NULL AS OFP_SUMM_SERVED,
       0 AS OFP_AMOUNT_SERVED, NULL AS OFP_SUMM_REST, NULL AS OFP_AMOUNT_REST, NULL AS RLZ_AMOUNT, NULL AS RLZ_SUMM,
       NULL AS ALARM_DAY, NULL AS ALARM_WEEK, NULL AS ALARM_MONTH, 600 AS NOT_PAYMENT
FROM (SELECT 2 AS srv UNION ALL SELECT 3)
WHERE :PID_CLIENT IN (101, 102)
ORDER BY srv;

-- Acquirer rows: one acquirer text under two filials with the same service, for client 101.
--@routine R24TEST.TURNOVER_BY_ACQUIRER PROCEDURE
--@param PID_CLIENT in float
--@param PWHO in float
--@param PDATEOFSTART in datetime
--@param PDATEOFEND in datetime
--@param P_DATASET out cursor
--@column ID_EMITENT float
--@column ID_FILIALA float
--@column EMITENT string 84
--@column EMITENT_NAME string 40
--@column SERVICE_ID float
--@column SERVICE_NAME string 40
--@column AMOUNT float
--@column SUMPRICE_BEFORE float
--@column SUMPRICE float
--@cursor
SELECT 57 AS ID_EMITENT, f AS ID_FILIALA, 'ООО «Топливная карта»' AS EMITENT, 'Филиал ' || f AS EMITENT_NAME,
       3 AS SERVICE_ID, 'Аи-95' AS SERVICE_NAME, 10 * (f + 1) AS AMOUNT, 100 * (f + 1) AS SUMPRICE_BEFORE,
       90 * (f + 1) AS SUMPRICE
FROM (SELECT 0 AS f UNION ALL SELECT 1)
WHERE :PID_CLIENT = 101
ORDER BY f;

-- Contract data of chosen shapes: client 101 without a date, 102 with placeholders and control
-- codes in its values.
--@routine R24TEST.CONTRACT_INFO FUNCTION
--@param RESULT result cursor
--@param P_ID_CLIENT in float
--@param P_WHO in float
--@column CONTRACT_NUM string 70
--@column CONTRACT_DATE datetime
--@column FIO string 122
--@column PASPORT string 100
--@column PHONE string 4000
--@column E_MAIL string 100
--@column ADRESS string 100
--@column REAL_ADDRESS string 100
--@column FAMILIYA string 40
--@cursor
SELECT 'N-' || :P_ID_CLIENT AS CONTRACT_NUM, NULL AS CONTRACT_DATE, 'Имя ###mail# {x}' AS FIO,
       '^c ###passport#' AS PASPORT, '^p^t' AS PHONE, 'a@b.example' AS E_MAIL, '\par \b1 адрес' AS ADRESS,
       NULL AS REAL_ADDRESS, NULL AS FAMILIYA
WHERE :P_ID_CLIENT IN (101, 102);
)SQL";

// Built on the first call and shared by the later tests; db is static, so the returned reference
// outlives the call.
const std::string& StandInDatabase() {
    static const TStandInDatabase db("fpcontracts_db_", {{"packages/R24TEST.sql", TDbSourceKind::Package, kStandIns}});
    return db.File();
}

}  // namespace

void FixedPriceContractsTest::SetUp() {
    // Must run before the rest, which creates objects on Form and copies the rows of Clients.
    ReportsTest::SetUp();
    StandInSession = New<TOraSession>(Form.get());
    StandInSession->SetName("StandInSession");
    StandInSession->OpenDatabase(StandInDatabase(), "KV");
    StandInSession->SetUsername("DEMO");

    GroupedClients = New<TClientDataSet>(Form.get());
    GroupedClients->SetName("DS_TempReport2");
    TFieldDefs* d = GroupedClients->FieldDefs();
    // Repeats the fields of Clients in the same order, so that index i means the same field in
    // both data sets when the rows are copied.
    for (int i = 0; i < Clients->FieldDefs()->Count(); ++i) {
        const TFieldDef* f = Clients->FieldDefs()->Items(i);
        d->Add(f->Name(), f->DataType(), f->Size());
    }
    // The two group fields go last; placed earlier, they would shift the indexes the copy relies
    // on.
    d->Add("id_group", ftFloat);
    d->Add("name_group", ftString, 40);
    GroupedClients->CreateDataSet();
    for (Clients->First(); !Clients->Eof(); Clients->Next()) {
        GroupedClients->Append();
        // Counts the fields of Clients, so the two extra fields at the end are not touched here.
        for (int i = 0; i < Clients->FieldCount(); ++i)
            GroupedClients->Fields()[i]->SetValue(Clients->Fields()[i]->Value());
        // Zero stands for no group. The name_group field gets its first value only in MarkGrouped.
        GroupedClients->FieldByName("id_group")->SetAsFloat(0);
        GroupedClients->Post();
    }
    // The copy loop has run Clients to its end, so the cursor goes back to the first row for the
    // test.
    Clients->First();
}

// Rewrites the marks of every row, so a second call replaces the first. With {{101, 2}, {102, 0}},
// firm 101 gets "+", 2 and a group name, firm 102 gets "+", 0 and an empty name, and the other
// rows get "-", 0 and an empty name.
void FixedPriceContractsTest::MarkGrouped(const std::vector<std::pair<int, int>>& IdsAndGroups) {
    for (GroupedClients->First(); !GroupedClients->Eof(); GroupedClients->Next()) {
        // The value -1 means not listed, which must differ from 0, listed but without a group.
        int group = -1;
        // The search does not stop at a match, so the last pair wins for a repeated ID: {101, 1},
        // {101, 2} gives group 2. Rows with a WHO other than 1 do not match and end up unticked.
        for (auto [id, g] : IdsAndGroups)
            if (GroupedClients->FieldByName("ID")->AsInteger() == id && GroupedClients->FieldByName("WHO")->AsInteger() == 1)
                group = g;
        GroupedClients->Edit();
        GroupedClients->FieldByName("RCHECK")->SetAsString(group >= 0 ? "+" : "-");
        // Both -1 and 0 are stored as 0; only RCHECK tells an unlisted row from a listed one
        // without a group.
        GroupedClients->FieldByName("id_group")->SetAsFloat(group > 0 ? group : 0);
        GroupedClients->FieldByName("name_group")->SetAsString(group > 0 ? "Группа " + std::to_string(group) : "");
        GroupedClients->Post();
    }
    GroupedClients->First();
}

// Replaces the list rather than adding to it, and empty Pairs leave it empty. OnSession is used as
// given, without the fallback to Session that Scalar and Exec have.
void FixedPriceContractsTest::FillAcquirers(TOraSession* OnSession, const std::vector<std::pair<int, int>>& Pairs) {
    auto* pack = New<TOraPackage>(Form.get());
    pack->SetSession(OnSession);
    pack->SetPackageName("KV.TEMPORARY_TABLES_PACK");
    // The key is read from the package variable instead of being repeated here, so the rows are
    // filed under whatever value the database itself holds.
    const Variant key = pack->GetVariable("C$_REP_AMOUNT_TRN_ACQUIRER");
    // Clears before inserting, otherwise pairs from an earlier call under the same key would
    // remain in the list.
    pack->ExecProc("CLEAR_X$TEMP_SECONDARY_ID", {key});
    for (auto [e, f] : Pairs) pack->ExecProc("INS_X$TEMP_SECONDARY_ID", {key, Variant(e), Variant(f)});
}

// Reads the first column of the first row, so it expects a query that yields a row, such as a
// COUNT(*).
double FixedPriceContractsTest::Scalar(const std::string& Sql, TOraSession* OnSession) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    // A null OnSession selects the host's session; pass StandInSession to look at what the R24TEST
    // routines wrote, such as the calls noted by SUM_REST.
    q->SetSession(OnSession != nullptr ? OnSession : Session);
    q->SQL()->SetText(Sql);
    q->Open();
    return q->Fields()[0]->AsFloat();
}

void FixedPriceContractsTest::Exec(const std::string& Sql, TOraSession* OnSession) {
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(OnSession != nullptr ? OnSession : Session);
    q->SQL()->SetText(Sql);
    // ExecSQL rather than Open, because these statements change data and return no rows to fetch.
    q->ExecSQL();
}

std::string FixedPriceContractsTest::SqlNumber(double Value) {
    std::ostringstream s;
    // The classic locale writes a decimal point and no digit grouping whatever the global locale
    // is; a decimal comma would be read as a separator in SQL.
    s.imbue(std::locale::classic());
    // The default of 6 digits would turn 1234567.89 into 1.23457e+06. With 15 it is kept in full,
    // and 0.1 still prints as 0.1, whereas 17 digits would show 0.10000000000000001.
    s.precision(15);
    s << Value;
    return s.str();
}
