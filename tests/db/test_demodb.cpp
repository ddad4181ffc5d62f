/*
 * Checks the demo database the way its callers use it: routine signatures, framework packages,
 * client views, temporary lists and transaction data, and then the builder that makes such files
 * from sources. Fixture tests copy one shared demo file, open a session on the copy and go through
 * Proc, Query, Scalar and Package, so their writes never reach another test. Builder tests need no
 * session and write their own files into the same temporary folder. Code that overrides the clock
 * must set it back to 0, because the override outlives the test.
 */
#include "DemoFiles.h"
#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

// Short, stable names for parameterised cases in test listings (one line each).
inline std::string CaseLabel(std::string_view text, size_t width = 80) {
    // Squeezes each run of blanks into one space and drops leading blanks, so a multi-line text
    // such as "GET\n  USER" becomes "GET USER". A run at the end of the text still leaves one
    // space.
    std::string out;
    for (char c : text) {
        // The width counts bytes, not characters, and the test comes before the append, so the
        // label never grows beyond it.
        if (out.size() >= width) break;
        bool blank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

namespace fs = std::filesystem;

using demo_files::DemoFile;
using demo_files::kBase;
using demo_files::TempDir;

// Gives each test a private copy of the demo database with a session of user DEMO. Copying is what
// lets tests insert, update and commit freely while the shared file stays as built. The
// parameterised suites Catalogue and Balances inherit the same set-up, so every one of their cases
// also starts from fresh data.
class DemoDb : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is shared by all tests derived from this fixture, so every copy in the
        // process gets its own name: run-1.db, run-2.db and so on.
        static int counter = 0;
        File = (TempDir() / ("run-" + std::to_string(++counter) + ".db")).string();
        fs::copy_file(DemoFile(), File, fs::copy_options::overwrite_existing);
        // This must follow the call of DemoFile above. On its first use DemoFile builds the
        // database under its own clock override and ends by setting the override to 0, which would
        // undo a clock set earlier. Noon on 20 June matches the moment at which the data was
        // built.
        SetClockOverride(EncodeDateTime(2024, 6, 20, 12, 0, 0, 0));
        Session.reset(New<TOraSession>(nullptr));
        Session->SetUsername("DEMO");
        Session->OpenDatabase(File, "KV");
    }
    void TearDown() override {
        // The session goes first so that the database is no longer open when its file is removed.
        Session.reset();
        SetClockOverride(0);
        // With an error code the removal cannot throw out of the tear-down. A file that stays
        // behind goes with the temporary folder at exit.
        std::error_code ec;
        fs::remove(File, ec);
    }
    // Returns a routine that is prepared but not yet run. Preparing fills the parameter list from
    // the database, which is why callers can use ParamByName at once and Signature can read the
    // declaration without executing anything. Name comes without the schema, which is added here.
    TOwned<TOraStoredProc> Proc(const std::string& Name) {
        TOwned<TOraStoredProc> p(New<TOraStoredProc>(nullptr));
        p->SetSession(Session.get());
        p->SetStoredProcName("KV." + Name);
        p->Prepare();
        return p;
    }
    // The query is returned unopened, so a caller can still set the macros in its text. Opening is
    // the caller's step.
    TOwned<TOraQuery> Query(const std::string& Sql) {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session.get());
        q->SQL()->SetText(Sql);
        return q;
    }
    // Reads the first column of the first row, so it suits queries that yield exactly one value,
    // such as a count. It does not check that a row came back. The SQL is run as given, without
    // macros.
    Variant Scalar(const std::string& Sql) {
        auto q = Query(Sql);
        q->Open();
        return q->Fields()[0]->Value();
    }
    // Gives access to a package by name, both for calling its routines with positional arguments
    // and for reading its variables. Nothing is looked up by the test itself, so a wrong routine
    // name shows only at the call.
    TOwned<TOraPackage> Package(const std::string& Name) {
        TOwned<TOraPackage> p(New<TOraPackage>(nullptr));
        p->SetSession(Session.get());
        p->SetPackageName("KV." + Name);
        return p;
    }
    std::string File;
    TOwned<TOraSession> Session;
};

// --- the catalogue -----------------------------------------------------------------------------------------

struct SignatureCase {
    // Name without the schema, as Proc expects it. Routines outside a package, such as GET_USER,
    // have no dot.
    const char* Routine;
    const char* Params;  // NAME:direction:type, in order
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside the
// struct. Without it a failing case would be listed as raw bytes holding pointer values that
// differ between runs.
void PrintTo(const SignatureCase& c, std::ostream* os) { *os << CaseLabel(c.Routine); }

// Turns the parameter list into one comparable line, keeping the declared order. A numeric input
// P_WHO becomes "P_WHO:in:f", a function that returns a cursor starts with "RESULT:result:cur",
// and a routine without parameters gives an empty string.
std::string Signature(TOraStoredProc& p) {
    std::string s;
    for (int i = 0; i < p.Params()->Count(); ++i) {
        TParam* q = p.Params()->Items(i);
        // Indexed by the numeric value of ParamType(), so the order of these words has to follow
        // that enumeration. A direction that was never set shows as a question mark instead of
        // passing for an input.
        static const char* dirs[] = {"?", "in", "out", "inout", "result"};
        // Only these five types are expected in the catalogue. The at() below throws for any
        // other, which fails the test rather than printing a wrong letter.
        static const std::map<TFieldType, const char*> types = {
            {ftFloat, "f"}, {ftInteger, "i"}, {ftString, "s"}, {ftDateTime, "dt"}, {ftCursor, "cur"}};
        if (i) s += " ";
        s += q->Name() + ":" + dirs[q->ParamType()] + ":" + types.at(q->DataType());
    }
    return s;
}

// Joins the database fixture with a table of signatures, so each routine is reported as a test of
// its own and one mismatch does not hide the rest.
class Catalogue : public DemoDb, public ::testing::WithParamInterface<SignatureCase> {};

// Comparing whole lines catches a missing, extra, renamed, retyped or moved parameter alike. Order
// matters because the package calls further down pass their arguments by position.
TEST_P(Catalogue, DeclaresTheParametersInOrder) {
    auto p = Proc(GetParam().Routine);
    EXPECT_EQ(Signature(*p), GetParam().Params);
}

// The exact spelling and type of each parameter is part of what callers rely on. Similar routines
// differ here: the client kind is PWHO:in:i in CERTIFICATE_ACT_OF_SELLING but PWHO:in:f in
// GET_CLIENT_ACT, and the result cursor is RESULT, DATASET or P_DATASET depending on the routine.
// When a routine's declaration changes, its line here has to change with it. In functions RESULT
// stands first, which the builder also demands.
INSTANTIATE_TEST_SUITE_P(
    Routines, Catalogue,
    ::testing::Values(
        SignatureCase{"GET_USER", "RESULT:result:s"},
        SignatureCase{"PARAM_PACK.INF_EMITENT", "RESULT:result:cur"},
        SignatureCase{"PARAM_PACK.GET_MAIN_MES", "RESULT:result:s"},
        SignatureCase{"PARAM_PACK.GET_ACTIVE_SERVICES", "RESULT:result:cur"},
        SignatureCase{"PARAM_PACK.get_is_engen", "RESULT:result:i"},
        SignatureCase{"PARAM_PACK.check_odometr_offline", "RESULT:result:i"},
        SignatureCase{"PARAM_PACK.CHECK_ONLINE", "RESULT:result:f"},
        SignatureCase{"PARAM_PACK.IS_TABLE", "RESULT:result:f P_TABLE:in:s"},
        SignatureCase{"PARAM_PACK.UPD_WARRANT_USE", "P_ID_CLIENT:in:f P_WHO:in:f P_WARRANT_USE:in:f"},
        SignatureCase{"BALANCEPACK.UPD_SIGN_PERSON", "P_ID_CLIENT:in:f P_WHO:in:f P_SIGN_PERSON:in:f"},
        SignatureCase{"BALANCEPACK.FILL_NOTICE_TYPE", ""}, SignatureCase{"BALANCEPACK.FILL_NOTICE_NOTICER", ""},
        SignatureCase{"BALANCEPACK.FILL_NOTICE_CREATOR", ""},
        SignatureCase{"BALANCEPACK.BALANCE_OF_CLIENT",
                      "P_CLIENT_ID:in:f P_WHO:in:f P_BEGIN_DATE:in:dt P_END_DATE:in:dt P_SERVICE_ID:in:f "
                      "P_AMOUNT_ON_BEGIN:out:f P_AMOUNT_ON_END:out:f P_AMOUNT_WRITTEN_ON:out:f P_AMOUNT_WRITTEN_OFF:out:f "
                      "P_AMOUNT_SELLING:out:f P_AMOUNT_POSPONED:out:f P_AMOUNT_OS:out:f P_AMOUNT_COMPENSATION:out:f "
                      "P_BALANCE_TYPE:in:f P_ONLY_ACCOUNT:in:f P_IS_PROCESSING:in:f"},
        SignatureCase{"BALANCEPACK.CERTIFICATE_ACT_OF_SELLING",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:i PDATEOFSTART:in:dt PDATEOFEND:in:dt "
                      "P_ONLYCURRENTCLIENTCARDS:in:f IS_ROUND:in:f P_CALC_DISC_DIFF_TARIF:in:f"},
        SignatureCase{"BALANCEPACK.GET_CLIENT_ACT",
                      "PID_CLIENT:in:f PWHO:in:f PONLYACCOUNT:in:f PSERVICE_DETAIL:in:f PDOCUM:in:f PDATEOFSTART:in:dt "
                      "PDATEOFEND:in:dt P_USE_BUZZ_OP:in:f P_USE_FC_REST:in:f IN_SALDO:out:f SALDO:out:f DATASET:out:cur "
                      "PUSE_CORR:in:f P_SHOW_CREDIT:in:f P_NOT_ADVPAY_INV:in:f"},
        SignatureCase{"BALANCEPACK.TURNOVER_FOR_BLU_BLANK",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:i PDATEOFSTART:in:dt PDATEOFEND:in:dt IS_ROUND:in:f"},
        SignatureCase{"PARAM_PACK.MAIN_SERVICE", "RESULT:result:cur"},
        SignatureCase{"PARAM_PACK.INF_OF_CLIENT",
                      "RESULT:result:cur P_CLIENT_ID:in:f P_WHO:in:f P_ANOTHER_IS_BUYER:in:f P_IS_BELAR:in:f"},
        SignatureCase{"PARAM_PACK.INF_OF_EMPLOYEE", "RESULT:result:cur"},
        SignatureCase{"PARAM_PACK.GET_JOBMAN",
                      "PMGR_JOBTITLE:out:s PMANAGER:out:s PMB_JOBTITLE:out:s PMAINBUH:out:s PMGR_JOBTITLE_RP:out:s "
                      "PMANAGER_RP:out:s"},
        SignatureCase{"GET_FIRST_PERSONS_FIRM",
                      "PID_FIRM:in:f PNAME_FIRM:in:s GENDIRPOS:out:s GENDIRFIO:out:s MAINBUHPOS:out:s MAINBUHFIO:out:s"},
        SignatureCase{"bglpack.get_CLIENT_CONTRACT_FOR_DATE",
                      "RESULT:result:cur P_CLNT_ID:in:f P_CLNT_TYPE:in:f P_DATE_BEGIN:in:dt P_DATE_END:in:dt P_PRINT_TYPE:in:i"},
        SignatureCase{"BALANCEPACK.CHECK_CLIENT_ACTIVE",
                      "RESULT:result:f PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_NEED_TRN_TYPE:in:f"},
        SignatureCase{"BALANCEPACK.GET_ONLINE_CLN_PARAM",
                      "P_ID_CLIENT:in:f P_WHO:in:f P_SHOW_INACTIVE_SRV:in:f P_BALANCE:out:f P_LAST_TRN:out:dt "
                      "P_OVERDRAFT:out:f P_DATE_ONLINE:out:dt P_CHECK_BALANCE:out:s P_CHECK_LIMIT:out:s P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_ONLINE_CARD_PARAM",
                      "P_ID_CLIENT:in:f P_WHO:in:f P_SHOW_LIMIT:in:f P_SHOW_INACTIVE_SRV:in:f P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_CLIENT_NOTICES",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_STATE:in:f P_MANAGER_NAME:out:s "
                      "P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_CLN_GROUP", "PID_CLIENT:in:f PWHO:in:f P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_CARD_PARAM", "P_ID_CLIENT:in:f P_WHO:in:f P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_BALANCE_LAST_NOTICE_MOMENT",
                      "PID_CLIENT:in:f PWHO:in:f P_DATE_OF:in:dt P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_BALANCE_FP", "PID_CLIENT:in:f PWHO:in:f P_DATE_OF:in:dt P_DATASET:out:cur"},
        SignatureCase{"CLIENTS_PACK.get_client_sms",
                      "PTYPEREP:in:f PID_CLIENT:in:f PWHO:in:f PDATESTART:in:dt PDATEEND:in:dt DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_COUNT_CARD",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_CARD_WITHOUT_TRN",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOF:in:dt P_DISTRIBUTE_DATE:in:dt DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.get_client_card_account_status", "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CARDBALANCE",
                      "IS_PROCESSING:in:f PSERVICE:in:f PID_CARD:in:f PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt "
                      "PDATEOFEND:in:dt PSCHEME:in:f P1:out:f P2:out:f P3:out:f P4:out:f P5:out:f P6:out:f P7:out:f "
                      "P8:out:f P9:out:f P10:out:f P_ONLINE_TRN_TYPE:in:f P_TYPE_POS:in:f"},
        SignatureCase{"CARD_BALANCE_PACK.SET_PARAM", "P_IS_AMOUNT_CARD_BALANCE:in:f"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CARDBALANCE_EPFP",
                      "PSERVICE:in:f PID_CARD:in:f PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt "
                      "PSCHEME:in:f P_IN:out:f P_OUT:out:f P_SALDO:out:f"},
        SignatureCase{"CARD_BALANCE_PACK.get_card_list_count",
                      "PID_CLIENT:in:f PWHO:in:f PDATE_OF_START:in:dt PDATE_OF_END:in:dt P_DATASET:out:cur "
                      "P_CARD_COUNT_START:out:f"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CARD_ACTIVITY",
                      "PID_CLIENT:in:f PWHO:in:f PDATE_OF_START:in:dt PDATE_OF_END:in:dt P_RESULT_DATASET:out:cur"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CORR_AND_DISC",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_CORR:in:f "
                      "P_DISC:in:f IS_PROCESSING:in:f"},
        SignatureCase{"BALANCEPACK.GET_CLIENT_EMITENT_POS_BALANCE",
                      "P_ID_CLIENT:in:f P_WHO:in:f P_NEED_EMIT:in:f P_TOTALS_ONLY:in:f PDATEOFSTART:in:dt "
                      "PDATEOFEND:in:dt DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.AMOUNT_CLIENT_BALANCE_3",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt"},
        SignatureCase{"BALANCEPACK.GET_ACC_CLN_BLNS_2",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_POSTPONED:in:i P_CORRECT:in:i "
                      "P_PURSE:in:i P_RETURNACC:in:i RESULT:out:cur"},
        SignatureCase{"BALANCEPACK.GET_ACC_CLN_SUM_BLNS_2",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_REFILL:in:i P_DISCRD:in:i "
                      "P_POSTPONED:in:i P_CORRECT:in:i P_PURSE:in:i P_RETURNACC:in:i RESULT:out:cur"},
        SignatureCase{"BALANCEPACK.get_acc_cln_blns",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt POPERATIONS:in:s RESULT:out:cur"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CLIENT_PRICE",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt RESULT:out:cur"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CLIENT_PRICE_TOTAL",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt RESULT:out:cur"},
        SignatureCase{"BALANCEPACK.GET_ACC_CLN_BLNS_4",
                      "RESULT:result:cur P_ID_CLIENT:in:f P_WHO:in:f P_DATE_OF_START:in:dt P_DATE_OF_END:in:dt P_WITH_CORR:in:f"},
        SignatureCase{"BALANCEPACK.GET_ACC_CLN_TRNOVER_2",
                      "RESULT:result:cur P_ID_CLIENT:in:f P_WHO:in:f P_DATE_OF_START:in:dt P_DATE_OF_END:in:dt P_WITH_CORR:in:f"},
        SignatureCase{"BALANCEPACK.PAY_SHEET", "RESULT:result:cur PID_CLIENT:in:f PWHO:in:i PDATEOFSTART:in:dt PDATEOFEND:in:dt"},
        SignatureCase{"BALANCEPACK.GET_NO_REALIZE_ACCOUNT_REST",
                      "P_CLIENT_ID:in:f P_WHO:in:i P_BEGIN_DATE:in:dt P_END_DATE:in:dt P_RESULT_SET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_CLIENT_OI",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_TYPE_OI:in:f"},
        SignatureCase{"BALANCEPACK.GET_CARD_IN_OUT_BALANCE",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt DATASET:out:cur"},
        SignatureCase{"CARD_BALANCE_PACK.GET_TEMP_CRDITS", "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f"},
        SignatureCase{"BALANCEPACK.GET_CLIENT_SERVICES",
                      "PID_CLIENT:in:f PWHO:in:f PDATESTART:in:dt PDATEEND:in:dt PNEEDFILTER:in:f DATASET:out:cur"},
        SignatureCase{"CLIENTS_PACK.GET_CLIENT_SERVICES",
                      "PID_CLIENT:in:f PWHO:in:f PDATESTART:in:dt PDATEEND:in:dt DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_TRANSACTION_FIX_PRICE",
                      "PID_CLIENT:in:f PWHO:in:f P_NEED_SRV_LIST:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt "
                      "P_FP_TRN_CURSOR:out:cur"},
        SignatureCase{"CLIENTS_PACK.GET_FP_RECHARGE",
                      "PID_CLIENT:in:f PWHO:in:f PDATESTART:in:dt PDATEEND:in:dt PALLSRV:in:f DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_TARIFF_OF_CLIENT", "RESULT:result:cur P_CLIENT_ID:in:f P_WHO:in:i P_DATE:in:dt"},
        SignatureCase{"BALANCEPACK.GET_HIST_CLIENT_TARIF",
                      "RESULT:result:cur P_CLIENT_ID:in:f P_WHO:in:i PDATEOFSTART:in:dt PDATEOFEND:in:dt "
                      "P_SHOWENTERTRF:in:f"},
        SignatureCase{"CLIENTS_PACK.CLIENT_DINAMICS_SELECTION",
                      "PID_CLIENT:in:f P_WHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.ACCEPTANCE_REPORT", "PID_CLIENT:in:f PWHO:in:f P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_ODOMETR_CONTROL",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt PGROUPBYSRV:in:f PSELCARDS:in:f "
                      "P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_ODOMETR_CONTROL_2",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt PSELCARDS:in:f P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_ODOMETR_CONTROL_2_DET",
                      "PGR_NUMBER:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_CLIENT_WARNING",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_NOTICE_TYPE:in:f "
                      "P_MANAGER_NAME:out:s P_PHONE:out:s P_FAX:out:s P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_BIG_TRN_CLN",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_AMOUNT:in:f P_CONTACT_FACE:in:f "
                      "P_PHONE:out:s P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_TURNOVER_BY_LIMIT",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_USE_EK_PURSES:in:f "
                      "P_DATASET:out:cur"},
        SignatureCase{"drkv_documents.reestr_act_return_client",
                      "PDATESTART:in:dt PDATEEND:in:dt P_CLIENT_ID:in:f P_WHO:in:f P_CURSOR:out:cur"},
        SignatureCase{"BALANCEPACK.GET_STAT_CLIENT_CARD",
                      "PID_CLIENT:in:f PWHO:in:f PDATESTART:in:dt PDATEEND:in:dt DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_STAT_CL_CRD_PRS_COUNT", "PID_CLIENT:in:f PWHO:in:f PDATEEND:in:dt PURSE_COUNT:out:f"},
        SignatureCase{"CLIENTS_PACK.GET_CLIENTS_COVER",
                      "RESULT:result:cur P_CLIENT_ID:in:f P_WHO:in:f P_WITH_TRANZACTION:in:f P_BEGIN_DATE:in:dt "
                      "P_END_DATE:in:dt"},
        SignatureCase{"CLIENTS_PACK.ARREARS_ON_ACC_DATE",
                      "P_CLIENT_ID:in:f P_WHO:in:f P_DATE_OF:in:dt P_MANAGER_NAME:out:s P_MANAGER_PHONE:out:s "
                      "P_CONTRACT_NUM:out:s P_CONTRACT_DATE:out:s P_PHONE:out:s P_FAX:out:s P_DATASET:out:cur"},
        SignatureCase{"PARAM_PACK.CHECK_FUEL_SERVICES", "RESULT:result:i P_SERVICE_ID:in:f"},
        SignatureCase{"MENUPACK.GET_ACTIVE_RIGHTS_REP", "RESULT:result:i P_REPORT_GUID:in:s"},
        SignatureCase{"MENUPACK.insert_srv_reports_run", "P_REPORT_GUID:in:s"},
        SignatureCase{"TEMP_SELECT_PACK.INS_ORDER_LINES_REPORT", "P_GUID_SERVICE:in:s P_NAME_QUERY:in:s P_ROWID_QUERY:in:s"},
        SignatureCase{"TEMP_SELECT_PACK.DEL_ORDER_LINES_REPORT", "P_GUID_SERVICE:in:s P_NAME_QUERY:in:s P_ROWID_QUERY:in:s"},
        SignatureCase{"TEMPORARY_TABLES_PACK.CLEAR_X$TEMP_ID", "P_TYPE:in:s"},
        SignatureCase{"TEMPORARY_TABLES_PACK.INS_X$TEMP_ID", "P_TYPE:in:s P_ID:in:f"},
        SignatureCase{"CARD_BALANCE_PACK.GET_OP_HISTORY",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATESTART:in:dt PDATEEND:in:dt P_GENERATED_OP:in:f "
                      "P_SEND_OP:in:f P_REALIZED_OP:in:f P_RETURNED_OP:in:f P_END_DEADLINE:in:f P_SHOW_OP:in:f P_SHOW_OS:in:f"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CLIENT_OIL",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_GENERATED:in:f "
                      "P_SEND:in:f P_REALIZED:in:f P_RETURNED:in:f P_END_DEADLINE:in:f"},
        SignatureCase{"BALANCEPACK.GET_CLIENT_TRN_ACCOUNT",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt "
                      "P_WITH_ACCOUNT_CORRECT:in:f"},
        SignatureCase{"CARD_BALANCE_PACK.CHARGE_CARDS",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_CORR_ACCOUNT:in:f "
                      "P_DISCARDING_ACCOUNT:in:f P_CORR_CARD:in:f P_DISCARDING_CARD:in:f P_RETURN_POSTPONED_ADD:in:f"},
        SignatureCase{"CARD_BALANCE_PACK.TRANSACTION_OF_SERVICE",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_SORT:in:s "
                      "P_ONLINE_TRN_TYPE:in:f"},
        SignatureCase{"BALANCEPACK.GET_CLIENTBALANCE_FULL",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt PSERVICE:in:f P1:out:f P2:out:f "
                      "P3:out:f P4:out:f P5:out:f P6:out:f P7:out:f P8:out:f PONLYACCOUNT:in:f P_ONLINE_TRN_TYPE:in:f"},
        SignatureCase{"CARD_BALANCE_PACK.PURSE_TURNOVER_OF_CLIENT",
                      "RESULT:result:cur P_CLIENT_ID:in:f P_WHO:in:f P_BEGIN_DATE:in:dt P_END_DATE:in:dt "
                      "P_CONSIDER_HISTORY:in:f"},
        SignatureCase{"BALANCEPACK.GET_CARD_CLIENT_OPERATIONS",
                      "PID_CLIENT:in:f PWHO:in:f PDATESTART:in:dt PDATEEND:in:dt P_USE_HOLDER_HISTORY:in:f "
                      "P_ONLINE_TRN_TYPE:in:f DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_CLIENT_CARDS_SERVICES",
                      "PID_CLIENT:in:f PWHO:in:f PDATESTART:in:dt PDATEEND:in:dt P_USE_HOLDER_HISTORY:in:f DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_FP_ACTIVITIES",
                      "RESULT:result:cur PID_CLIENT:in:f PWHO:in:f P_NEED_SRV_LIST:in:f P_ACTIVITIES_SHOW:in:s "
                      "P_REMAINDER:in:s PDATEOFSTART:in:dt PDATEOFEND:in:dt"},
        SignatureCase{"BALANCEPACK.GET_SUM_REST_ON_CARDS", "RESULT:result:f P_CLIENT_ID:in:f P_WHO:in:f P_SRV_ID:in:f P_SCHEMA:in:f"},
        SignatureCase{"BALANCEPACK.GET_TURNOVER_BY_CONTRACT",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt PPREPAYMENT:in:f PWITHOUT_TRN:in:f "
                      "P_DATASET:out:cur"},
        SignatureCase{"BALANCEPACK.GET_TURNOVER_BY_ACQUIRER",
                      "PID_CLIENT:in:f PWHO:in:f PDATEOFSTART:in:dt PDATEOFEND:in:dt P_DATASET:out:cur"},
        SignatureCase{"CARD_BALANCE_PACK.GET_CONTRACT_INFO", "RESULT:result:cur P_ID_CLIENT:in:f P_WHO:in:f"},
        SignatureCase{"TEMPORARY_TABLES_PACK.CLEAR_X$TEMP_SECONDARY_ID", "P_TYPE:in:s"},
        SignatureCase{"TEMPORARY_TABLES_PACK.INS_X$TEMP_SECONDARY_ID", "P_TYPE:in:s P_ID1:in:f P_ID2:in:f"}));

// Takes the names from the database itself, so routines that have no line in the signature table
// are covered too. Proc prepares each one, which is enough to detect a statement that does not
// compile; none is executed.
TEST_F(DemoDb, EveryRoutineOfTheCatalogueCompiles) {
    std::vector<std::string> names = OraRoutineNames(Session->Handle(nullptr), "KV");
    // Without a lower bound an empty list would let the loop below pass without checking anything.
    EXPECT_GE(names.size(), 22u);
    for (const std::string& n : names) EXPECT_NO_THROW(Proc(n)) << n;
}

// --- framework objects ---------------------------------------------------------------------------------------

TEST_F(DemoDb, TheFrameworkReadsUserIssuerCurrencyAndDigits) {
    // The answer must be the name that SetUp gave to the session, which shows that the routine
    // reads the session and not a stored constant.
    auto user = Proc("GET_USER");
    user->ExecProc();
    EXPECT_EQ(user->ParamByName("RESULT")->AsString(), "DEMO");

    auto issuer = Proc("PARAM_PACK.INF_EMITENT");
    issuer->Open();
    ASSERT_EQ(issuer->RecordCount(), 1);
    EXPECT_EQ(issuer->FieldByName("FIRM_NAME")->AsString(), "ООО «Топливная карта»");
    // The type is checked apart from the value, because a number delivered as text would still
    // convert through AsInteger.
    EXPECT_EQ(issuer->FieldByName("EMITENT")->DataType(), ftInteger);
    EXPECT_EQ(issuer->FieldByName("MARK")->DataType(), ftInteger);
    for (const char* f : {"MGR_JOBTITLE", "MANAGER", "MAINBUH", "CITY", "ID_FIRMY"})
        EXPECT_FALSE(issuer->FieldByName(f)->AsString().empty()) << f;

    // The package is reached in two ways: ExecProc returns a function's result, and GetVariable
    // reads a package variable. The values are then compared with the row of INF_EMITENT, so the
    // two sources cannot drift apart unnoticed.
    auto pp = Package("PARAM_PACK");
    EXPECT_EQ(pp->ExecProc("GET_MAIN_MES").AsString(), "руб");
    EXPECT_EQ(pp->GetVariable("DIGITS_AFTER_POINT_AMOUNT").AsInteger(), 3);
    EXPECT_EQ(pp->GetVariable("DIGITS_AFTER_POINT_CURRENCY").AsInteger(), 2);
    EXPECT_EQ(pp->GetVariable("DIGITS_AFTER_POINT_COST").AsInteger(), 2);
    // One source per fact: the issuer's number and mark agree wherever they are read.
    EXPECT_EQ(pp->GetVariable("EMITENT").AsInteger(), issuer->FieldByName("EMITENT")->AsInteger());
    EXPECT_EQ(pp->GetVariable("MARK").AsInteger(), issuer->FieldByName("MARK")->AsInteger());
    EXPECT_EQ(pp->GetVariable("EMITENT_NAME").AsString(), issuer->FieldByName("FIRM_NAME")->AsString());
    EXPECT_EQ(pp->GetVariable("MANAGER").AsString(), issuer->FieldByName("MANAGER")->AsString());
    EXPECT_EQ(pp->GetVariable("SHOW_NDS").AsInteger(), 1);
    // The issuer is also a client of kind 1, a firm. Its ID_FIRMY must lead to exactly one row,
    // since a second one would double it in joins on ID and WHO.
    EXPECT_EQ(Scalar("SELECT count(*) FROM v_bglclient WHERE ID = " + issuer->FieldByName("ID_FIRMY")->AsString() +
                     " AND WHO = 1").AsInteger(), 1);

    // REQUEST answers with the text 1 or 0, not a number. The second call asks for a package that
    // does not exist, so an answer of 1 to everything would fail.
    EXPECT_EQ(Scalar("SELECT KV.REQUEST('OBJECT', 'PACKAGE', 'PARAM_PACK', NULL) as vrequest FROM DUAL").AsString(), "1");
    EXPECT_EQ(Scalar("SELECT KV.REQUEST('OBJECT', 'PACKAGE', 'PC_PARAM_PACK', NULL) as vrequest FROM DUAL").AsString(), "0");
}

TEST_F(DemoDb, TheMainFormSwitchesAnswer) {
    auto pp = Package("PARAM_PACK");
    EXPECT_EQ(pp->ExecProc("CHECK_ONLINE").AsDouble(), 1.0);
    // A table is found whatever the case of its name, and an unknown name gives 0 rather than an
    // error.
    EXPECT_EQ(pp->ExecProc("IS_TABLE", {Variant("KV_ONL_VCOUPONS_CONFIG")}).AsDouble(), 1.0);
    EXPECT_EQ(pp->ExecProc("IS_TABLE", {Variant("kv_onl_vcoupons_config")}).AsDouble(), 1.0);
    EXPECT_EQ(pp->ExecProc("IS_TABLE", {Variant("NO_SUCH_TABLE")}).AsDouble(), 0.0);
    EXPECT_EQ(pp->ExecProc("IS_TABLE", {Variant("x$temp_id")}).AsDouble(), 0.0);  // session objects are no tables of the schema
    // Exactly one of the two switches is on. The sum would be 0 or 2 if both were off or both on.
    EXPECT_EQ(pp->ExecProc("get_is_engen").AsInteger() + pp->ExecProc("check_odometr_offline").AsInteger(), 1);
}

TEST_F(DemoDb, ServicesHaveTheBaseCurrencyFirstAndMoreThanTenActive) {
    // Together with the next check this fixes the split at 12 active services and 1 inactive one.
    // GET_ACTIVE_SERVICES below must return the same 12, so it has to leave the inactive one out.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.V_SERVICE WHERE RACTIVE = 1").AsInteger(), 12);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.V_SERVICE WHERE RACTIVE = 0").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT MEASUREMENT FROM KV.V_SERVICE WHERE ID = 1").AsString(), "руб");
    // SQLite yields 1 for a true condition, so both limits are tested in one value. Its length()
    // counts characters of a text, so Cyrillic names are not measured in bytes.
    EXPECT_EQ(Scalar("SELECT max(length(NAME)) <= 40 AND max(length(MEASUREMENT)) <= 10 FROM KV.V_SERVICE").AsInteger(), 1);
    auto active = Proc("PARAM_PACK.GET_ACTIVE_SERVICES");
    active->Open();
    EXPECT_EQ(active->RecordCount(), 12);
    // Starting from 0 and demanding a strictly larger ID each time proves three things at once:
    // the IDs are positive, ascending and free of duplicates.
    double last = 0;
    for (active->First(); !active->Eof(); active->Next()) {
        EXPECT_GT(active->FieldByName("ID")->AsFloat(), last);
        last = active->FieldByName("ID")->AsFloat();
    }
}

TEST_F(DemoDb, TheClientViewsServeTheMainForm) {
    auto q = Query("SELECT * FROM &shema.v_bglclient ORDER BY WHO, ID");
    // The macro is replaced in the SQL text, so it must have its value before Open.
    q->MacroByName("shema")->SetValue("KV");
    q->Open();
    EXPECT_GE(q->RecordCount(), 12);
    // Collects the row keys seen so far. A failed insert means that two clients share a key, and
    // marks stored under it could no longer tell them apart.
    std::set<std::string> rowids;
    bool sharedId = false, quote = false, formula = false, outOfWork = false;
    std::set<int> clientTypes;
    for (q->First(); !q->Eof(); q->Next()) {
        std::string rowid = q->FieldByName("ROWID_QUERY")->AsString();
        EXPECT_LE(rowid.size(), 18u);
        EXPECT_TRUE(rowids.insert(rowid).second) << rowid;
        // Counted in characters, because a Cyrillic letter takes two bytes in UTF-8 and a name of
        // 40 such letters would have a size() of 80.
        EXPECT_LE(Utf8Length(q->FieldByName("NAME")->AsString()), 40u);
        // Only firms are collected, so a type found on a private person cannot fill a gap in the
        // expected set.
        if (q->FieldByName("WHO")->AsInteger() == 1) clientTypes.insert(q->FieldByName("CLIENTTYPE")->AsInteger());
        std::string name = q->FieldByName("NAME")->AsString();
        // These flags record that awkward names occur at least once: one with an apostrophe, which
        // needs care inside SQL literals, and one that begins with an equals sign, which a
        // spreadsheet would read as a formula. The order of rows does not matter.
        quote = quote || name.find('\'') != std::string::npos;
        formula = formula || (!name.empty() && name[0] == '=');
        outOfWork = outOfWork || q->FieldByName("IN_WORK")->AsInteger() == 0;
    }
    // An ID found under both kinds, as 101 is for a firm and a private person, makes any lookup by
    // ID alone ambiguous. The data must keep such a pair so that code which forgets WHO gives
    // visibly wrong results.
    sharedId = Scalar("SELECT count(*) FROM (SELECT ID FROM KV.v_bglclient GROUP BY ID HAVING count(DISTINCT WHO) = 2)").AsInteger() > 0;
    EXPECT_TRUE(sharedId);
    EXPECT_TRUE(quote);
    EXPECT_TRUE(formula);
    EXPECT_TRUE(outOfWork);
    // Equality demands each of the three types and admits no fourth.
    EXPECT_EQ(clientTypes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.v_bglclient WHERE WARRANT_USE_VIEW = 'Да'").AsInteger() > 0, true);

    EXPECT_GE(Scalar("SELECT count(*) FROM KV.v_doc_account_change_reason").AsInteger(), 3);
    EXPECT_GT(Scalar("SELECT count(*) FROM KV.V_GROUP WHERE WHO = 0").AsInteger(), 0);
    // At least one group has no clients, so the case of an empty group can be met in the data.
    EXPECT_GT(Scalar("SELECT count(*) FROM KV.V_GROUP g WHERE NOT EXISTS "
                     "(SELECT 1 FROM KV.v_grpclient c WHERE c.ID_GROUP = g.ID)").AsInteger(), 0);
    // At least one client belongs to several groups, so a join through the groups can repeat a
    // client.
    EXPECT_GT(Scalar("SELECT count(*) FROM (SELECT ID, WHO FROM KV.v_grpclient GROUP BY ID, WHO HAVING count(*) > 1)").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT count(DISTINCT ID_SOSTOYANYA) FROM KV.V_CARD_CLIENT").AsInteger(), 13);
    EXPECT_EQ(Scalar("SELECT count(DISTINCT o.ONLINE_CARDTYPE) FROM KV.v_kv_onl_cards o "
                     "JOIN KV.v_drkv_ECFIL012 c ON c.ID_KARTY = o.ID_KARTY").AsInteger(), 5);
}

// Follows a mark from insert to delete. The package writes it to the session's list, and the
// client query joins that list back on the identifier, the query name and the row key.
TEST_F(DemoDb, MarksStoredOnTheServerComeBackThroughTheClientQuery) {
    auto store = Package("TEMP_SELECT_PACK");
    const char* guid = "{1C2B3A4D-0000-4000-8000-000000000001}";
    std::string rowid = Scalar("SELECT ROWID_QUERY FROM KV.v_bglclient WHERE ID = 102 AND WHO = 1").AsString();
    store->ExecProc("INS_ORDER_LINES_REPORT", {Variant(guid), Variant("OraQuery1"), Variant(rowid)});
    // the quoted form of the same key is the same mark, and a second insert is no second mark
    store->ExecProc("INS_ORDER_LINES_REPORT",
                    {Variant(std::string("'") + guid + "'"), Variant("'OraQuery1'"), Variant(rowid)});
    // One row after two inserts shows that the quotes are stripped before the keys are compared
    // and that a repeated mark is ignored.
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$order_lines_report").AsInteger(), 1);

    // The query has two columns called RCHECK, the computed one and that of the view, and the
    // names match without regard to case. The computed one comes first and keeps the plain name.
    // The left join keeps unmarked clients, for which x.guid_service is null and DECODE gives a
    // minus.
    auto q = Query(
        "SELECT DECODE(x.guid_service, NULL, '-', '+') AS rcheck, v.ID, v.WHO, v.RCHECK\n"
        "FROM &shema.v_bglclient v LEFT JOIN x$order_lines_report x\n"
        "  ON x.guid_service = &GUID_SERVICE AND x.name_query = &NAME_QUERY AND x.rowid_query = v.ROWID_QUERY\n"
        "WHERE v.WHO = 1\n&ORDER &FIELD");
    q->MacroByName("shema")->SetValue("KV");
    // Values set through SetAsString enter the SQL as quoted literals, while SetValue inserts bare
    // text. The identifier and query name need the quotes; the schema, ORDER BY and the column
    // name must go without them.
    q->MacroByName("GUID_SERVICE")->SetAsString(guid);
    q->MacroByName("NAME_QUERY")->SetAsString("OraQuery1");
    q->MacroByName("ORDER")->SetValue("ORDER BY");
    q->MacroByName("FIELD")->SetValue("ID");
    q->Open();
    // The view's own column must survive under a numbered name. This also makes sure that the
    // RCHECK read in the loop is the computed one.
    ASSERT_NE(q->FindField("RCHECK_1"), nullptr);
    int marked = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        bool is102 = q->FieldByName("ID")->AsInteger() == 102;
        EXPECT_EQ(q->FieldByName("RCHECK")->AsString(), is102 ? "+" : "-");
        // Counting the marked rows guards against a result without client 102, in which every
        // remaining row would rightly show a minus and the loop would pass.
        marked += is102;
    }
    EXPECT_EQ(marked, 1);

    // Deleting by the unquoted form must remove the only row, although the second insert used the
    // quoted form.
    store->ExecProc("DEL_ORDER_LINES_REPORT", {Variant(guid), Variant("OraQuery1"), Variant(rowid)});
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$order_lines_report").AsInteger(), 0);
}

// Several reports keep their selections in one temporary table and tell them apart by a type key.
// The test checks that the keys held in package variables are usable and distinct, and then that
// filling and clearing a list work under such a key.
TEST_F(DemoDb, TemporaryListsAreFilledUnderTheKeysOfThePackageVariables) {
    auto lists = Package("TEMPORARY_TABLES_PACK");
    std::set<std::string> keys;
    for (const char* v : {"C$_REP_AMOUNT_SRV_CRD", "c$_blnc_acc_second", "C$_REP_AMOUNT_TRN_TYPE2", "c$_REP_AMOUNT_TRN_TYPE",
                          "c$_REP_AMOUNT_NOTICE_TYPE", "c$_REP_AMOUNT_NOTICE_NOTICER", "c$_REP_AMOUNT_NOTICE_CREATOR",
                          "C$_REP_AMOUNT_TRN_ACQUIRER", "c$_rep_odometrcontrol_srv", "c$_rep_odometrcontrol2_srv",
                          "C$_DINAMICS_SELECTION", "c$_acc_cng_rsn_first", "c$_acc_cng_rsn_second"}) {
        // The names are written in mixed case here, so each must be found regardless of case. A
        // failed lookup could not give the distinct values required below.
        std::string key = lists->GetVariable(v).AsString();
        EXPECT_LE(key.size(), 20u) << v;
        // Two variables with the same key would make two lists share their rows, and clearing one
        // would empty the other.
        EXPECT_TRUE(keys.insert(key).second) << v;
    }
    EXPECT_EQ(lists->GetVariable("C$_REP_AMOUNT_SRV_CRD").AsString(), "REP_AMOUNT_SRV_CRD");
    // These keys are the ones written out as plain text. None may equal the value of a variable,
    // or a list filled by name would mix with one filled through the variable.
    for (const char* literal : {"REP_CL_EMIT_POS_BLC", "REP_CL_SRV_CRD_GRP", "REP_FP_ACTIVITIES", "REP_AMOUNT_FP",
                                "REP_AMOUNT_SRV_LIST", "ODOMETR", "REP_FP_RECHARGE"})
        EXPECT_EQ(keys.count(literal), 0u) << literal;

    std::string noticeKey = lists->GetVariable("c$_REP_AMOUNT_NOTICE_TYPE").AsString();
    // Cleared before filling so that the count below measures only what FILL_NOTICE_TYPE adds.
    lists->ExecProc("CLEAR_X$TEMP_ID", {Variant(noticeKey)});
    Package("BALANCEPACK")->ExecProc("FILL_NOTICE_TYPE");
    // FILL_NOTICE_TYPE takes no key, so finding one row for each notice type under noticeKey shows
    // that it uses the same package variable.
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$temp_id WHERE p_type = '" + noticeKey + "'").AsInteger(),
              Scalar("SELECT count(*) FROM KV.notice_type").AsInteger());
    lists->ExecProc("CLEAR_X$TEMP_ID", {Variant(noticeKey)});
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$temp_id").AsInteger(), 0);

    lists->ExecProc("CLEAR_X$TEMP_SECONDARY_ID", {Variant("REP_TRN_ACQUIRER")});
    lists->ExecProc("INS_X$TEMP_SECONDARY_ID", {Variant("REP_TRN_ACQUIRER"), Variant(57), Variant(1)});
    // The parameters are declared as floats, so SQLite stores 57 and 1 as reals and turns them
    // into text with a decimal part. A comparison with the text "57" would not match these rows.
    EXPECT_EQ(Scalar("SELECT id1 || '/' || id2 FROM x$temp_secondary_id").AsString(), "57.0/1.0");
}

TEST_F(DemoDb, RightsHideReportsFromTheOperatorAndRunsAreLogged) {
    // The first report is denied to user DEMO in either spelling of its identifier, so letter case
    // does not open it. The other report is allowed, which shows that the denial is tied to the
    // report and not to the user as a whole.
    auto menu = Package("MENUPACK");
    EXPECT_EQ(menu->ExecProc("GET_ACTIVE_RIGHTS_REP", {Variant("94E3BF0B-BDD5-43A1-A48F-DEB646A60320")}).AsInteger(), 0);
    EXPECT_EQ(menu->ExecProc("GET_ACTIVE_RIGHTS_REP", {Variant("94e3bf0b-bdd5-43a1-a48f-deb646a60320")}).AsInteger(), 0);
    EXPECT_EQ(menu->ExecProc("GET_ACTIVE_RIGHTS_REP", {Variant("5D85B5E1-536F-4FCD-9860-3DEC06D6A2C7")}).AsInteger(), 1);
    // The user changes on the open session while the same package object stays in use, so the
    // right must be worked out at each call and not remembered.
    Session->SetUsername("PETROV");
    EXPECT_EQ(menu->ExecProc("GET_ACTIVE_RIGHTS_REP", {Variant("94E3BF0B-BDD5-43A1-A48F-DEB646A60320")}).AsInteger(), 1);

    menu->ExecProc("insert_srv_reports_run", {Variant("5D85B5E1-536F-4FCD-9860-3DEC06D6A2C7")});
    // Commits as a caller would before the log is read back through a separate query.
    Session->Commit();
    auto log = Query("SELECT report_guid, run_at, user_name FROM KV.srv_reports_run");
    log->Open();
    ASSERT_EQ(log->RecordCount(), 1);
    // The logged time equals the overridden clock exactly, so the routine takes its time from that
    // clock and not from the system. This would fail on any run if the set-up left the clock
    // alone.
    EXPECT_EQ(log->FieldByName("RUN_AT")->AsDateTime(), EncodeDateTime(2024, 6, 20, 12, 0, 0, 0));
    EXPECT_EQ(log->FieldByName("USER_NAME")->AsString(), "PETROV");
}

// Calls the two routines that store a client's warrant flag and signing person, with the arguments
// in the order client, kind, value.
TEST_F(DemoDb, TheDialogsUpdateTheClient) {
    Package("PARAM_PACK")->ExecProc("UPD_WARRANT_USE", {Variant(102), Variant(1), Variant(1)});
    Package("BALANCEPACK")->ExecProc("UPD_SIGN_PERSON", {Variant(102), Variant(1), Variant(1)});
    // Both results are joined into one text: the view turns the stored 1 of the warrant flag into
    // its word for yes, and the signing person stays a number, which gives "Да1".
    EXPECT_EQ(Scalar("SELECT WARRANT_USE_VIEW || SIGN_PERSON FROM KV.v_bglclient WHERE ID = 102 AND WHO = 1").AsString(), "Да1");
    // A radio group without a selection reports index -1. The routine stores it as null, and a
    // null is what makes the dialog fall back to its default the next time.
    Package("BALANCEPACK")->ExecProc("UPD_SIGN_PERSON", {Variant(102), Variant(1), Variant(-1)});
    EXPECT_TRUE(Scalar("SELECT SIGN_PERSON FROM KV.v_bglclient WHERE ID = 102 AND WHO = 1").IsNull());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.client WHERE id = 102 AND who = 0").AsInteger(), 0);  // the key is (ID, WHO)
}

// --- report data --------------------------------------------------------------------------------------------

struct BalanceCase {
    // Who is 1 for a firm and 0 for a private person; together with Client it forms the key.
    int Client, Who, Service;
};

// Prints a case as client, kind and service, for example 101_1_3.
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.Client << "_" << c.Who << "_" << c.Service; }

class Balances : public DemoDb, public ::testing::WithParamInterface<BalanceCase> {};

// Tests an accounting identity instead of fixed sums, so it keeps its value when the demo data
// changes: the closing balance less the opening one must equal what was written on, less what was
// written off, plus the postponed amount.
TEST_P(Balances, AddUpOverThePeriod) {
    auto b = Proc("BALANCEPACK.BALANCE_OF_CLIENT");
    b->ParamByName("P_CLIENT_ID")->SetAsFloat(GetParam().Client);
    b->ParamByName("P_WHO")->SetAsFloat(GetParam().Who);
    // February to April lies inside the data of January to June, so there can be movements before
    // the period and after it. A routine that ignored either date would then mix them into its
    // figures.
    b->ParamByName("P_BEGIN_DATE")->SetAsDateTime(EncodeDate(2024, 2, 1));
    // The end carries the last second of the day, because a bare date would mean midnight and
    // leave out the whole of 30 April.
    b->ParamByName("P_END_DATE")->SetAsDateTime(EncodeDateTime(2024, 4, 30, 23, 59, 59, 0));
    b->ParamByName("P_SERVICE_ID")->SetAsFloat(GetParam().Service);
    b->ParamByName("P_BALANCE_TYPE")->SetAsInteger(1);
    b->ParamByName("P_ONLY_ACCOUNT")->SetAsInteger(0);
    b->ParamByName("P_IS_PROCESSING")->SetAsInteger(0);
    b->ExecProc();
    // Reads an output parameter, so it may be called only after ExecProc.
    auto v = [&](const char* n) { return b->ParamByName(n)->AsFloat(); };
    // With an opening balance of 100, 50 written on, 30 written off and 5 postponed, the closing
    // one must be 125, and both sides give 25. The tolerance of half a hundredth absorbs
    // floating-point noise but not a difference of 0.01.
    EXPECT_NEAR(v("P_AMOUNT_ON_END") - v("P_AMOUNT_ON_BEGIN"),
                v("P_AMOUNT_WRITTEN_ON") - v("P_AMOUNT_WRITTEN_OFF") + v("P_AMOUNT_POSPONED"), 0.005);
    // If every figure were zero the identity would hold without testing anything, so some income
    // is required.
    EXPECT_GT(v("P_AMOUNT_WRITTEN_ON"), 0);
}

// Client 101 appears as a firm and as a private person to prove that the two are kept apart. It
// also appears with services 1 and 3, so the identity is tested for more than one service of the
// same firm.
INSTANTIATE_TEST_SUITE_P(Clients, Balances,
                         ::testing::Values(BalanceCase{101, 1, 1}, BalanceCase{101, 1, 3}, BalanceCase{104, 1, 1},
                                           BalanceCase{101, 0, 1}, BalanceCase{201, 0, 1}));

// These checks guard the variety of the demo data. Other tests and the reports depend on such
// cases being present, so an edit of the data scripts that drops one should fail here first.
TEST_F(DemoDb, TransactionsCoverSixMonthsAndEveryKind) {
    auto q = Query("SELECT strftime('%Y-%m', dateof) AS M, count(*) AS N FROM KV.trn GROUP BY M ORDER BY M");
    q->Open();
    // The query groups by calendar month, so six rows mean that six different months have
    // transactions. A month without any would simply be absent, not appear with a zero.
    EXPECT_EQ(q->RecordCount(), 6);
    for (q->First(); !q->Eof(); q->Next()) EXPECT_GE(q->FieldByName("N")->AsInteger(), 50);
    // The inner query sorts the values before they are joined, and the exact text demands all
    // three states and no other. The next check does the same for the schemes.
    EXPECT_EQ(Scalar("SELECT group_concat(DISTINCT online_state) FROM (SELECT online_state FROM KV.trn ORDER BY 1)").AsString(), "0,1,2");
    EXPECT_EQ(Scalar("SELECT group_concat(DISTINCT scheme_id) FROM (SELECT scheme_id FROM KV.trn ORDER BY 1)").AsString(), "1,4,7");
    // Some transactions must take place at points of an emitent that is not the own one, so that
    // both sides of that distinction have data.
    EXPECT_GT(Scalar("SELECT count(*) FROM KV.trn t JOIN KV.pos p ON p.id = t.pos_id JOIN KV.emitent e ON e.id = p.id_emitent"
                     " WHERE e.is_own = 0").AsInteger(), 0);
    // 65535 is the largest value of an unsigned 16-bit number, so a reading above it reveals any
    // place that keeps the odometer in too small a type.
    EXPECT_GT(Scalar("SELECT max(odometr) FROM KV.trn").AsDouble(), 65535);
    EXPECT_GT(Scalar("SELECT count(*) FROM KV.trn WHERE id_operation = 12").AsInteger(), 0);
    // Stored costs are already rounded to two digits. Otherwise totals of raw values and totals of
    // displayed values could differ.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KV.trn WHERE after_sumprice <> round(after_sumprice, 2)").AsInteger(), 0);
    // Dates are stored as text with the year first, so comparing them as text follows time. The
    // upper bound is exclusive, which admits the last moments of 30 June.
    EXPECT_EQ(Scalar("SELECT min(dateof) >= '2024-01-01' AND max(dateof) < '2024-07-01' FROM KV.trn").AsInteger(), 1);
    EXPECT_GT(Scalar("SELECT count(*) FROM KV.card_limit WHERE kind_limit = 0").AsInteger(), 1);
    EXPECT_GT(Scalar("SELECT count(*) FROM KV.card WHERE tank_volume IS NULL").AsInteger(), 0);
    // At least one card has more than one holder record, which the reports that take the holder's
    // history into account need.
    EXPECT_GT(Scalar("SELECT count(*) FROM (SELECT card_id FROM KV.card_holder_hist GROUP BY card_id HAVING count(*) > 1)").AsInteger(), 0);
}

// The base is the first day of the current month moved back five months, so the data spans six
// months including the current one. From 14 July 2024 that gives 1 February 2024.
TEST(DemoBaseDate, IsTheMonthStartFiveMonthsBack) {
    SetClockOverride(EncodeDateTime(2024, 7, 14, 9, 0, 0, 0));
    EXPECT_EQ(DefaultDemoBaseDate(), EncodeDate(2024, 2, 1));
    // Late on the last day of March the result is 1 October 2023, so the count crosses the year
    // and neither the day nor the hour is carried over.
    SetClockOverride(EncodeDateTime(2024, 3, 31, 23, 0, 0, 0));
    EXPECT_EQ(DefaultDemoBaseDate(), EncodeDate(2023, 10, 1));
    // This test has no fixture to restore the clock, so it does so itself; otherwise the override
    // would reach later tests in the process.
    SetClockOverride(0);
}

// --- the builder ----------------------------------------------------------------------------------------------

struct BadSourceCase {
    // Text of the package source given to the builder. Expected is a fragment of the error
    // message, not the whole of it.
    const char* Text;
    const char* Expected;
};

// Labels a case by the error it provokes, since many of the sources begin with the same words.
void PrintTo(const BadSourceCase& c, std::ostream* os) { *os << CaseLabel(c.Expected); }

class BadSources : public ::testing::TestWithParam<BadSourceCase> {};

// Each case gives the builder one wrong package source. The error must state the reason and the
// place, and nothing may remain on disk.
TEST_P(BadSources, AreRefusedNamingTheLineAndLeaveNoFile) {
    std::string path = (TempDir() / "bad.db").string();
    std::error_code ec;
    // All cases use the same path, so a file left by an earlier one is removed first.
    fs::remove(path, ec);
    // The script creates table t, so the statements on t in the cases are valid and the error can
    // come only from the mistake each case is about.
    std::vector<TDbSource> sources = {{"t.sql", TDbSourceKind::Script, "CREATE TABLE t (a INTEGER);"},
                                      {"P.sql", TDbSourceKind::Package, GetParam().Text}};
    try {
        BuildDatabase(path, sources, kBase);
        // Reached only if the builder accepts the source. FAIL records a failure and returns from
        // the test, so the handler below is not entered; an exception of another type is reported
        // by GoogleTest itself.
        FAIL() << GetParam().Text;
    } catch (const EOraError& e) {
        EXPECT_NE(e.Message().find(GetParam().Expected), std::string::npos) << e.Message();
        // The position must name the package source and not the script before it, which has no
        // error. Only the start of the position is compared, because the number differs from case
        // to case.
        EXPECT_NE(e.Message().find("P.sql (line "), std::string::npos) << e.Message();
    }
    // Searches for the name anywhere in each file name, so a temporary or journal file derived
    // from bad.db counts as a leftover as well.
    for (const auto& entry : fs::directory_iterator(TempDir()))
        EXPECT_EQ(entry.path().filename().string().find("bad.db"), std::string::npos) << entry.path();
}

// The cases cover mistakes in the directives, in the parameter list and in the SQL itself. Some
// messages come from SQLite, such as "no such table: no_such", and must pass through unchanged. A
// routine declared twice is caught by a unique constraint of the database, which is why that case
// expects the wording of the constraint.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadSources,
    ::testing::Values(
        BadSourceCase{"--@routine P.R PROCEDURE\n--@param A in number\n--@exec\nDELETE FROM t", "unknown type 'number'"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@param A sideways float\n--@exec\nDELETE FROM t", "direction"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@param A in float\n--@param a in float\n--@exec\nDELETE FROM t",
                      "declared twice"},
        BadSourceCase{"--@routine P.R FUNCTION\n--@param A in float\n--@out\nSELECT 1 AS A", "declares RESULT first"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@param RESULT result float\n--@out\nSELECT 1 AS RESULT", "only a function"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@param A in float", "has no statement"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@exec\n;", "an empty statement"},
        BadSourceCase{"SELECT 1;\n--@routine P.R PROCEDURE\n--@exec\nDELETE FROM t", "text outside a statement"},
        BadSourceCase{"--@routine P.R.X PROCEDURE\n--@exec\nDELETE FROM t", "is not PACKAGE.ROUTINE"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@exec\nDELETE FROM no_such", "no such table: no_such"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@exec\nDELETE FROM t WHERE a = :P_A", "uses :P_A"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@param A out float\n--@out\nSELECT 1 AS B", "column B is no output"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@exec\nDELETE FROM t; DELETE FROM t", "only one statement"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@param A in string default=x\n--@exec\nDELETE FROM t", "not a literal"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@param A in string check=any\n--@exec\nDELETE FROM t", "check=list"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@exec\nDELETE FROM t\n--@routine P.R PROCEDURE\n--@exec\nDELETE FROM t",
                      "UNIQUE constraint failed"},
        BadSourceCase{"--@routine P.R PROCEDURE\n--@frobnicate\n--@exec\nDELETE FROM t", "unknown directive"}));

// Shows that the target is replaced only by a complete build. The path first holds plain text,
// then meets a build that fails halfway and at last one that succeeds.
TEST(Builder, AFailureLeavesAnExistingFileAsItWas) {
    std::string path = (TempDir() / "existing.db").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the builder touches the path.
    std::ofstream(path) << "previous content";
    // The first statement succeeds and the second fails because table u does not exist. A builder
    // that wrote straight into the target would already have changed it by then.
    EXPECT_THROW(BuildDatabase(path, {{"s.sql", TDbSourceKind::Script, "CREATE TABLE t (a); INSERT INTO u VALUES (1);"}}, kBase),
                 EOraError);
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "previous content");
    // The same path now takes a valid build although it holds no database, so existing content
    // does not stand in the way.
    BuildDatabase(path, {{"s.sql", TDbSourceKind::Script, "CREATE TABLE t (a); INSERT INTO t VALUES (demo_date('+1 months'));"}},
                  kBase);
    TSQLiteDatabase db(path, SQLITE_OPEN_READONLY);
    TSQLiteStatement s(db.Handle(), "SELECT a FROM t", "test");
    ASSERT_TRUE(s.Step());
    // demo_date counts from the base date handed to the builder: 1 January 2024 plus one month is
    // 1 February. The result is text with milliseconds, the form in which the SQL of the tests
    // compares dates.
    EXPECT_EQ(s.ColumnText(0), "2024-02-01 00:00:00.000");
}

// Checks that lines are counted from the start of the script and not from the start of the failing
// statement.
TEST(Builder, ReportsTheScriptAndLineOfAFailingStatement) {
    std::string path = (TempDir() / "lines.db").string();
    try {
        BuildDatabase(path, {{"data.sql", TDbSourceKind::Script, "CREATE TABLE t (a);\n\nINSERT INTO t VALUES (1);\nINSERT INTO v VALUES (2);"}},
                      kBase);
        FAIL();
    } catch (const EOraError& e) {
        EXPECT_NE(e.Message().find("data.sql (line 4)"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("no such table: v"), std::string::npos) << e.Message();
    }
    // No file existed here before, so after the failure there must still be none.
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
