/*
 * Tests the session: what it agrees to open, who its operator is, how its transactions behave and
 * what its errors say. The opening tests make sessions of their own, mostly on prepared files,
 * while the rest use the session and file copy of the fixture. Stored procedures of the fixture
 * package do most of the writing, and the tests read the effect back through a query or another
 * procedure. Where data must be shared or kept apart, a second session is opened on the same file.
 */
#include "platform/oracle/OraFixture.h"

#include <fstream>
#include <sys/stat.h>

using orafixture::OraTest;

namespace {

// Binary mode keeps the bytes as they are, so two reads can be compared. A file that cannot be
// opened gives an empty string and no error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// --- opening -------------------------------------------------------------------------------------------

struct SchemaNameCase {
    const char* Name;
    bool Valid;
};

// GoogleTest finds this by its name and argument type and uses it to show the case in listings, in
// place of a dump of its bytes.
void PrintTo(const SchemaNameCase& c, std::ostream* os) { *os << (c.Valid ? "valid " : "invalid ") << CaseLabel(c.Name); }

class SchemaNames : public ::testing::TestWithParam<SchemaNameCase> {};

TEST_P(SchemaNames, AreCheckedBeforeAnySqlRuns) {
    auto [name, valid] = GetParam();
    TOwned<TOraSession> s(New<TOraSession>(nullptr));
    // This is the shared fixture file and not a copy. The comparison of its bytes at the end shows
    // that neither a refused nor an accepted name changed it, which later tests depend on.
    const std::string file = orafixture::FixtureFile();
    const std::string before = ReadFile(file);
    if (valid) {
        EXPECT_NO_THROW(s->OpenDatabase(file, name));
        EXPECT_TRUE(s->Connected());
        EXPECT_EQ(s->Schema(), name);
        s->Disconnect();
    } else {
        try {
            s->OpenDatabase(file, name);
            FAIL() << "accepted " << name;
        } catch (const EOraError& e) {
            EXPECT_NE(e.Message().find("is not a valid schema name"), std::string::npos) << e.Message();
            // rfind with position 0 tests the start of the message. A session without a name is
            // shown by its class name.
            EXPECT_EQ(e.Message().rfind("TOraSession: '", 0), 0u) << "an unnamed session is named once: " << e.Message();
        }
        EXPECT_FALSE(s->Connected());
    }
    EXPECT_EQ(ReadFile(file), before);
}

// The length limit lies between the two alphabet cases: 30 characters pass and 31 fail. Digits, _,
// # and $ are fine after the first letter, but a leading digit, quotes, blanks, dots and letters
// outside ASCII are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, SchemaNames,
    ::testing::Values(SchemaNameCase{"FX", true}, SchemaNameCase{"kv_57xx", true}, SchemaNameCase{"KV#1", true},
                      SchemaNameCase{"A$B", true}, SchemaNameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", true},
                      SchemaNameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", false}, SchemaNameCase{"", false},
                      SchemaNameCase{"1FX", false}, SchemaNameCase{"F'X", false}, SchemaNameCase{"F X", false},
                      SchemaNameCase{"F.X", false}, SchemaNameCase{"FX;DROP", false}, SchemaNameCase{"\"FX\"", false},
                      SchemaNameCase{"ФХ", false}));

TEST(SessionOpen, RefusesFilesThatAreNoProcessingDatabase) {
    auto dir = orafixture::TempDir();
    const std::string text = (dir / "text.db").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a session tries the file.
    std::ofstream(text) << "this is no database, only some text that is long enough to fill a header page";
    const std::string empty = (dir / "empty.db").string();
    {
        // SQLite writes nothing to a new file until something is stored in it, so the table is
        // needed to get a real database. The inner block closes it before the session opens it.
        TSQLiteDatabase db(empty, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.Exec("CREATE TABLE t (a)", "test");
    }
    struct Case {
        std::string File;
        const char* Expected;
    };
    // The file and the expected text go together: a missing path, a file of plain text, a database
    // without the catalogue, and a folder, which is reported like a missing file.
    for (const Case& c : {Case{(dir / "missing.db").string(), "does not exist"}, Case{text, "file is not a database"},
                          Case{empty, "holds no routine catalogue"}, Case{dir.string(), "does not exist"}}) {
        TOwned<TOraSession> s(New<TOraSession>(nullptr));
        try {
            s->OpenDatabase(c.File, "FX");
            ADD_FAILURE() << c.File;
        } catch (const EOraError& e) {
            EXPECT_NE(e.Message().find(c.Expected), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.File), std::string::npos) << e.Message();
        }
        EXPECT_FALSE(s->Connected());
    }
    // SQLite can create a file that it is asked to open, so this makes sure that a refused open
    // left none behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.db"));
}

TEST(SessionOpen, RefusesAReadOnlyFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes read-only files";
    auto file = (orafixture::TempDir() / "readonly.db").string();
    // Works on its own copy, because a change of mode on the shared fixture file would reach the
    // other tests.
    std::filesystem::copy_file(orafixture::FixtureFile(), file, std::filesystem::copy_options::overwrite_existing);
    ::chmod(file.c_str(), 0444);
    TOwned<TOraSession> s(New<TOraSession>(nullptr));
    try {
        s->OpenDatabase(file, "FX");
        FAIL();
    } catch (const EOraError& e) {
        EXPECT_NE(e.Message().find("read-only"), std::string::npos) << e.Message();
    }
    ::chmod(file.c_str(), 0644);
}

TEST(SessionOpen, ADesignTimeSessionNeverConnects) {
    TOwned<TOraSession> main(New<TOraSession>(nullptr));
    main->SetName("MainSession");
    main->SetConnectPrompt(false);
    main->Options()->SetNeverConnect(true);
    int before = 0;
    // Fires on each attempt, before the refusal. Open, Connect and Commit all try to connect,
    // which gives the count of 3 below.
    main->BeforeConnect = [&](TObject* sender) {
        EXPECT_EQ(sender, main.get());
        ++before;
    };
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(main.get());
    q->SQL()->SetText("SELECT 1 FROM dual");
    EXPECT_THROW(q->Open(), EOraError);
    EXPECT_THROW(main->Connect(), EOraError);
    EXPECT_THROW(main->Commit(), EOraError);
    EXPECT_EQ(before, 3);
    EXPECT_FALSE(main->Connected());
    EXPECT_FALSE(q->Active());
    // The query joins the list of the session when it is assigned, so it is there although no
    // connection was ever made.
    ASSERT_EQ(main->DataSetCount(), 1);
    EXPECT_EQ(main->DataSets(0), q.get());
}

TEST(SessionOpen, AQueryWithoutSessionRaises) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetName("Lonely");
    q->SQL()->SetText("SELECT 1 FROM dual");
    try {
        q->Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("Lonely"), std::string::npos);
    }
}

// The link is undone from both sides. A freed query leaves the list of the session, and a freed
// session closes its queries and clears their pointer, so the query that outlives it raises an
// error instead of using a dead session.
TEST_F(OraTest, FreedDataSetsLeaveTheSessionAndAFreedSessionLeavesThem) {
    auto a = Query("SELECT 1 FROM dual");
    {
        auto b = Query("SELECT 2 FROM dual");
        EXPECT_EQ(Session->DataSetCount(), 2);
    }
    EXPECT_EQ(Session->DataSetCount(), 1);
    a->Open();
    Session.reset();  // disconnecting closes the data sets
    EXPECT_EQ(a->Session(), nullptr);
    EXPECT_FALSE(a->Active());
    EXPECT_THROW(a->Open(), EDatabaseError);
}

TEST_F(OraTest, TheOperatorIsTheSessionUser) {
    EXPECT_EQ(Scalar("SELECT user_name FROM ora_session").AsString(), "TESTER");
    // P_TEXT is left unset, as only the open transaction matters here. The new user name is set
    // inside that transaction, and the rollback must not bring TESTER back.
    Proc("FX.FX_PACK.ADD_LOG")->ExecProc();  // a transaction is open
    Session->SetUsername("OTHER");
    Session->Rollback();  // and ends without taking the operator back
    auto p = Proc("FX.WHOAMI");
    p->ExecProc();
    EXPECT_EQ(p->ParamByName("RESULT")->AsString(), "OTHER");
}

// --- Oracle spellings ------------------------------------------------------------------------------------

class ClockTest : public OraTest {
protected:
    // The base class opens the session first and the clock is fixed afterwards. The teardown goes
    // the other way round, so the override does not last into the tests that follow.
    void SetUp() override {
        OraTest::SetUp();
        SetClockOverride(EncodeDateTime(2024, 5, 17, 14, 3, 9, 120));
    }
    void TearDown() override {
        SetClockOverride(0);
        OraTest::TearDown();
    }
};

TEST_F(ClockTest, SysdateComesFromDualAsADateTimeField) {
    for (const char* sql : {"SELECT SYSDATE FROM DUAL", "SELECT sysdate as currdate  FROM dual"}) {
        auto q = Query(sql);
        q->Open();
        ASSERT_EQ(q->FieldCount(), 1) << sql;
        TField* f = q->Fields()[0];
        EXPECT_EQ(f->DataType(), ftDateTime) << sql;
        EXPECT_EQ(f->AsDateTime(), EncodeDateTime(2024, 5, 17, 14, 3, 9, 120)) << sql;
    }
    // Called as a function without DUAL, it gives the text form of the database with milliseconds,
    // not a date value as in the loop above.
    EXPECT_EQ(Scalar("SELECT sysdate()").AsString(), "2024-05-17 14:03:09.120");
    EXPECT_EQ(Scalar("SELECT DUMMY FROM dual").AsString(), "X");
}

// A null in Expected means that the result itself must be null; other values are compared as text.
struct FunctionCase {
    const char* Expression;
    Variant Expected;
};

void PrintTo(const FunctionCase& c, std::ostream* os) { *os << CaseLabel(c.Expression); }

// OraTest already derives from the GoogleTest base class, so the parameter comes in through the
// interface class. TestWithParam would bring in that base a second time.
class OracleFunctions : public OraTest, public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(OracleFunctions, GiveOracleResults) {
    const FunctionCase& c = GetParam();
    Variant v = Scalar(std::string("SELECT ") + c.Expression + " AS V FROM dual");
    // Null has its own branch so that an empty text cannot pass for it. The text comparison makes
    // the number 7 and the text "7" equal, so these cases do not check the result type.
    if (c.Expected.IsNull()) EXPECT_TRUE(v.IsNull()) << c.Expression << " gave " << VarToStr(v);
    else EXPECT_EQ(VarToStr(v), VarToStr(c.Expected)) << c.Expression;
}

// Some cases differ from plain SQL habits: DECODE treats two nulls as equal and gives null when
// nothing matches and no default is given. TRUNC cuts toward zero, so -7.9 gives -7 and not -8,
// and with 'MM' it goes back to the first day of the month.
INSTANTIATE_TEST_SUITE_P(
    Spellings, OracleFunctions,
    ::testing::Values(FunctionCase{"DECODE(NULL, NULL, '-', '+')", "-"}, FunctionCase{"DECODE('g', NULL, '-', '+')", "+"},
                      FunctionCase{"DECODE(2, 1, 'one', 2, 'two')", "two"}, FunctionCase{"DECODE(3, 1, 'one', 2, 'two')", Variant::Null()},
                      FunctionCase{"DECODE(2.0, 2, 'num')", "num"}, FunctionCase{"DECODE('2', 2, 'text', 'other')", "text"},
                      FunctionCase{"NVL(NULL, 0)", "0"}, FunctionCase{"NVL('a', 'b')", "a"},
                      FunctionCase{"TRUNC(7.9)", "7"}, FunctionCase{"TRUNC(-7.9)", "-7"},
                      FunctionCase{"TRUNC('2024-03-31 23:59:58.999')", "2024-03-31 00:00:00.000"},
                      FunctionCase{"TRUNC('2024-03-31 23:59:58.999', 'MM')", "2024-03-01 00:00:00.000"},
                      FunctionCase{"TRUNC('2024-03-31 23:59:58', 'YYYY')", "2024-01-01 00:00:00.000"},
                      FunctionCase{"TRUNC(NULL)", Variant::Null()},
                      FunctionCase{"TO_CHAR('2024-03-09 07:05:04.000', 'YYYYMM')", "202403"},
                      FunctionCase{"TO_CHAR('2024-03-09 17:05:04.000', 'DD.MM.YYYY HH24:MI:SS')", "09.03.2024 17:05:04"},
                      FunctionCase{"TO_CHAR('2024-03-09', 'yy-mm-dd')", "24-03-09"}, FunctionCase{"TO_CHAR(12)", "12"},
                      FunctionCase{"TO_CHAR(2.5)", "2.5"},
                      FunctionCase{"REQUEST('OBJECT', 'PACKAGE', 'FX_PACK', NULL)", "1"},
                      FunctionCase{"REQUEST('OBJECT', 'package', 'fx_pack', NULL)", "1"},
                      FunctionCase{"REQUEST('OBJECT', 'PACKAGE', 'PC_PARAM_PACK', NULL)", "0"},
                      FunctionCase{"FX.REQUEST('OBJECT', 'PACKAGE', 'FX_PACK', NULL)", "1"},
                      FunctionCase{"\"FX\".NVL(NULL, 5)", "5"}));

// A format the functions do not support must raise an error and not return a value that looks
// right. Scalar opens the query, so the error comes out of that call.
TEST_F(OraTest, UnsupportedFormatsRaiseEOraError) {
    EXPECT_THROW(Scalar("SELECT TO_CHAR('2024-01-01', 'Q') FROM dual"), EOraError);
    EXPECT_THROW(Scalar("SELECT TRUNC('2024-01-01', 'Q') FROM dual"), EOraError);
    EXPECT_THROW(Scalar("SELECT TO_CHAR(5, '999') FROM dual"), EOraError);
    // a NUL byte is no separator of a date format
    EXPECT_THROW(Scalar("SELECT TO_CHAR('2024-01-01', 'YYYY' || char(0) || 'MM') FROM dual"), EOraError);
}

// --- transactions ------------------------------------------------------------------------------------------

TEST_F(OraTest, WritesOpenATransactionThatCommitOrRollbackEnds) {
    auto add = Proc("FX.FX_PACK.ADD_LOG");
    EXPECT_FALSE(Session->InTransaction());
    // P_KIND is not set and takes its declared default of 7, which is why the stored text reads
    // "kept:7".
    add->ParamByName("P_TEXT")->SetAsString("kept");
    add->ExecProc();
    EXPECT_TRUE(Session->InTransaction());
    Session->Commit();
    EXPECT_FALSE(Session->InTransaction());
    add->ParamByName("P_TEXT")->SetAsString("dropped");
    add->ExecProc();
    EXPECT_EQ(Scalar("SELECT count(*) FROM log").AsInteger(), 2);  // the session sees its own writes
    Session->Rollback();
    EXPECT_EQ(Scalar("SELECT group_concat(text) FROM log").AsString(), "kept:7");

    // The commit reached the file: a second session sees the row.
    TOwned<TOraSession> other(New<TOraSession>(nullptr));
    // The second session has its own connection and so sees what was committed to the file,
    // without the row that was rolled back.
    other->OpenDatabase(File, "FX");
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(other.get());
    q->SQL()->SetText("SELECT count(*) AS N FROM log");
    q->Open();
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 1);
}

TEST_F(OraTest, ASavepointRolledBackKeepsEarlierWork) {
    auto add = Proc("FX.FX_PACK.ADD_LOG");
    add->ParamByName("P_TEXT")->SetAsString("before");
    add->ExecProc();
    Session->Savepoint("LOG_WRITE");
    add->ParamByName("P_TEXT")->SetAsString("after");
    add->ExecProc();
    Session->RollbackToSavepoint("LOG_WRITE");
    // Rolling back to a savepoint undoes the work after it but leaves the savepoint itself in
    // place, so it has to be released as well.
    Session->ReleaseSavepoint("LOG_WRITE");
    EXPECT_TRUE(Session->InTransaction());  // releasing the savepoint commits nothing
    EXPECT_EQ(Scalar("SELECT group_concat(text) FROM log").AsString(), "before:7");
    Session->Rollback();
    EXPECT_EQ(Scalar("SELECT count(*) FROM log").AsInteger(), 0);
    // The name becomes part of the SQL text and cannot be bound as a parameter, so anything but a
    // plain name is refused. The count after it shows that the log table still exists.
    EXPECT_THROW(Session->Savepoint("a; DROP TABLE log"), EOraError);
    EXPECT_EQ(Scalar("SELECT count(*) FROM log").AsInteger(), 0);
}

TEST_F(OraTest, TemporaryListsBelongToTheirSessionAndFollowItsTransactions) {
    auto clear = Proc("FX.FX_PACK.CLEAR_IDS");
    auto add = Proc("FX.FX_PACK.ADD_ID");
    auto count = Proc("FX.FX_PACK.COUNT_IDS");
    // Runs the same procedure object again with another key; the result parameter is overwritten
    // by each run, so it is read at once.
    auto countOf = [&](const char* key) {
        count->ParamByName("P_TYPE")->SetAsString(key);
        count->ExecProc();
        return count->ParamByName("RESULT")->AsInteger();
    };
    // The value 5 comes twice on purpose: the list keeps duplicates, so the count is 3 and not 2.
    for (double id : {5.0, 7.0, 5.0}) {
        add->ParamByName("P_TYPE")->SetAsString("LIST_A");
        add->ParamByName("P_ID")->SetAsFloat(id);
        add->ExecProc();
    }
    EXPECT_EQ(countOf("LIST_A"), 3);
    EXPECT_EQ(countOf("LIST_B"), 0);
    Session->Commit();
    EXPECT_EQ(countOf("LIST_A"), 3);  // a commit keeps the list
    // The commit above ended the first transaction, so the clearing starts a new one. The rollback
    // then undoes the clearing alone and the three committed entries come back.
    clear->ParamByName("P_TYPE")->SetAsString("LIST_A");
    clear->ExecProc();
    EXPECT_EQ(countOf("LIST_A"), 0);
    Session->Rollback();
    EXPECT_EQ(countOf("LIST_A"), 3);  // a rollback undoes the clearing

    // The second session opens the same file but has its own temporary table, so its LIST_A is
    // empty even though the first session committed its list.
    TOwned<TOraSession> other(New<TOraSession>(nullptr));
    other->OpenDatabase(File, "FX");
    TOwned<TOraStoredProc> otherCount(New<TOraStoredProc>(nullptr));
    otherCount->SetSession(other.get());
    otherCount->SetStoredProcName("FX.FX_PACK.COUNT_IDS");
    otherCount->ParamByName("P_TYPE")->SetAsString("LIST_A");
    otherCount->ExecProc();
    EXPECT_EQ(otherCount->ParamByName("RESULT")->AsInteger(), 0);
}

// --- errors ------------------------------------------------------------------------------------------------

TEST_F(OraTest, DatabaseErrorsCarryTheSQLiteCodeAndMessage) {
    auto put = Proc("FX.FX_PACK.PUT_LOG");
    put->ParamByName("P_ID")->SetAsInteger(1);
    put->ParamByName("P_TEXT")->SetAsString("one");
    put->ExecProc();
    try {
        // The same id goes in a second time and breaks the primary key of log. The first insert,
        // in the same transaction, went through.
        put->ExecProc();
        FAIL();
    } catch (const EOraError& e) {
        // This is the extended SQLite code, which names the kind of constraint, and not the
        // general SQLITE_CONSTRAINT.
        EXPECT_EQ(e.ErrorCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
        EXPECT_NE(e.Message().find("UNIQUE constraint failed: log.id"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("SP"), std::string::npos) << e.Message();
    }
    auto q = Query("SELECT * FROM no_such_table");
    try {
        q->Open();
        FAIL();
    } catch (const EOraError& e) {
        EXPECT_EQ(e.ErrorCode(), SQLITE_ERROR);
        // The message is the component name, a colon and the SQLite text, so a nameless or renamed
        // query would change it.
        EXPECT_EQ(e.Message(), "Q: no such table: no_such_table");
    }
}

TEST_F(OraTest, NoMessageOfTheLayerReadsAsTheUserBreak) {
    // A database text equal to the cancel signal still names its object, so it is never taken
    // for a cancel.
    Query("CREATE TEMP TABLE cancel_probe (a)")->ExecSQL();
    // RAISE(ABORT) makes SQLite report a text chosen by the trigger. It fires before the insert,
    // so the statement below fails with exactly these words.
    Query("CREATE TEMP TRIGGER cancel_probe_t BEFORE INSERT ON cancel_probe BEGIN SELECT RAISE(ABORT, 'user break'); END")
        ->ExecSQL();
    auto q = Query("INSERT INTO cancel_probe VALUES (1)");
    try {
        q->ExecSQL();
        FAIL();
    } catch (const EOraError& e) {
        // The comparison is with the whole message. The words are still in it, as the next check
        // shows, but the message as a whole must differ from the signal.
        EXPECT_NE(e.Message(), std::string(kUserBreakText));
        EXPECT_NE(e.Message().find("user break"), std::string::npos);
    }
}
