/*
 * Gives the Oracle tests their data and their common setup. The inline scripts are built into one
 * database file in a temporary folder, and the fixture class copies that file before a test and
 * opens a session on the copy. Its helpers then make components already tied to that session. The
 * order is folder, built file, copy, session, and the teardown undoes the last two in reverse.
 */
#pragma once
// A small processing database for the tests of the Oracle components: built once per test
// program, copied for every test, opened on a session under the schema FX.

#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"

#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>

// Short, stable names for parameterised cases in test listings (one line each).
inline std::string CaseLabel(std::string_view text, size_t width = 80) {
    // Leading blanks are dropped and a run of blanks becomes one space, so "a \n b" gives "a b".
    // The width counts bytes.
    std::string out;
    for (char c : text) {
        if (out.size() >= width) break;
        bool blank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

namespace orafixture {

// The rows carry the edge cases the tests rely on: nulls in item 2, milliseconds in items 1 and 3,
// and a name of 13 characters in the VARCHAR2(10) column of item 3. The log table starts empty, so
// tests can count its rows from zero.
inline const char* kSchemaSql = R"(
CREATE TABLE item (id INTEGER PRIMARY KEY, name VARCHAR2(10), price NUMBER, made DATE, qty NUMBER(5), note TEXT);
INSERT INTO item VALUES
    (1, 'Альфа', 10.5, '2024-01-15 10:30:00.250', 3, 'a'),
    (2, 'Бета', NULL, '2024-02-01 00:00:00.000', NULL, NULL),
    (3, 'Гамма-длинная', 7, '2024-03-31 23:59:58.999', 10, 'c');
CREATE TABLE log (id INTEGER PRIMARY KEY, text TEXT);
INSERT INTO ora_pkg_var (package, name, data_type, value) VALUES
    ('FX_PACK', 'LIMIT', 'INTEGER', 5), ('FX_PACK', 'TITLE', 'STRING', 'Заголовок'), ('FX_PACK', 'RATE', 'FLOAT', 1.5);
)";

// A temporary table belongs to one connection, so two sessions on the same file hold separate
// lists. The key is seq and not id, which lets a list hold the same id twice.
inline const char* kSessionSql = R"(
CREATE TEMP TABLE x$temp_id (seq INTEGER PRIMARY KEY, p_type TEXT NOT NULL, id REAL);
)";

// The marks before a routine declare its parameters, and the mark before a statement tells its
// role: a result set, output values or plain execution. The columns of an @out select carry the
// names of the parameters they fill, so renaming one side needs the other renamed too.
inline const char* kPackageSql = R"(
-- Items from an ID on, with their count and the greatest name.
--@routine FX_PACK.GET_ITEMS PROCEDURE
--@param P_MIN in float
--@param P_NAME out string 10
--@param P_COUNT out integer
--@param DATASET out cursor
--@column MADE_DAY datetime
--@cursor
SELECT id AS ID, name AS NAME, price AS PRICE, made AS MADE, TRUNC(made) AS MADE_DAY
FROM item WHERE id >= :P_MIN ORDER BY id;
--@out
SELECT count(*) AS P_COUNT, max(name) AS P_NAME FROM item WHERE id >= :p_min;

--@routine FX_PACK.PRICE_OF FUNCTION
--@param RESULT result float
--@param P_ID in float
--@out
SELECT price AS RESULT FROM item WHERE id = :P_ID;

--@routine FX_PACK.ADD_LOG PROCEDURE
--@param P_TEXT in string 100
--@param P_KIND in integer default=7
--@exec
INSERT INTO log (text) VALUES (:P_TEXT || ':' || :P_KIND);

--@routine FX_PACK.PUT_LOG PROCEDURE
--@param P_ID in integer
--@param P_TEXT in string 100
--@exec
INSERT INTO log (id, text) VALUES (:P_ID, :P_TEXT);

--@routine FX_PACK.SORTED PROCEDURE
--@param P_SORT in string 10 check=list:NAME,PRICE,
--@param P_LIST in string 100 check=regex:^$|^[0-9]+(,[0-9]+)*$
--@param RESULT_SET out cursor
--@cursor
SELECT id AS ID FROM item
WHERE coalesce(:P_LIST, '') = '' OR instr(',' || :P_LIST || ',', ',' || id || ',') > 0
ORDER BY CASE :P_SORT WHEN 'NAME' THEN name WHEN 'PRICE' THEN price END, id;

--@routine FX_PACK.CLEAR_IDS PROCEDURE
--@param P_TYPE in string 20
--@exec
DELETE FROM x$temp_id WHERE p_type = :P_TYPE;

--@routine FX_PACK.ADD_ID PROCEDURE
--@param P_TYPE in string 20
--@param P_ID in float
--@exec
INSERT INTO x$temp_id (p_type, id) VALUES (:P_TYPE, :P_ID);

--@routine FX_PACK.COUNT_IDS FUNCTION
--@param RESULT result integer
--@param P_TYPE in string 20
--@out
SELECT count(*) AS RESULT FROM x$temp_id WHERE p_type = :P_TYPE;

--@routine FX_PACK.SET_LIMIT PROCEDURE
--@param P_VALUE in integer
--@exec
INSERT OR REPLACE INTO ora_session_var (package, name, value) VALUES ('FX_PACK', 'LIMIT', :P_VALUE);

--@routine FX_PACK.ITEM_CURSOR FUNCTION
--@param RESULT result cursor
--@param P_ID in float
--@cursor
SELECT id AS ID, name AS NAME FROM item WHERE id = :P_ID;

--@routine WHOAMI FUNCTION
--@param RESULT result string 30
--@out
SELECT user_name AS RESULT FROM ora_session;
)";

// A folder of the test program, removed when it ends.
inline std::filesystem::path TempDir() {
    static const std::filesystem::path* dir = [] {
        // mkdtemp writes the final name over the six X characters, so it needs a writable buffer.
        // The unique name keeps test programs that run at the same time apart.
        std::string tmpl = (std::filesystem::temp_directory_path() / "quillon-ora-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        if (made == nullptr) throw std::runtime_error("cannot make a temporary folder");
        auto* d = new std::filesystem::path(made);  // outlives every test
        // Runs at program exit. The lambda has no capture, as atexit takes a plain function
        // pointer, and reaches dir because it is static. The error code overload keeps a failed
        // removal from throwing during exit.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*dir, ec);
        });
        return d;
    }();
    return *dir;
}

// The fixture database, built on first use.
inline std::string FixtureFile() {
    static std::once_flag once;
    static std::string file = (TempDir() / "fixture.db").string();
    // If the build throws, the flag stays unset and the next caller tries again.
    std::call_once(once, [] {
        BuildDatabase(file,
                      {{"schema.sql", TDbSourceKind::Script, kSchemaSql},
                       {"session.sql", TDbSourceKind::Session, kSessionSql},
                       {"FX_PACK.sql", TDbSourceKind::Package, kPackageSql}},
                      EncodeDate(2024, 1, 1));
    });
    return file;
}

// A fresh copy of the fixture database per test, opened as FX on Session.
class OraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The number makes a new file name for each test of this process, and the copy keeps the
        // writes of one test out of the next.
        static int counter = 0;
        File = (TempDir() / ("test-" + std::to_string(++counter) + ".db")).string();
        std::filesystem::copy_file(FixtureFile(), File, std::filesystem::copy_options::overwrite_existing);
        Session.reset(New<TOraSession>(nullptr));
        Session->SetName("HostSession");
        // The operator is set before the database is opened; the tests expect to read it back from
        // ora_session.
        Session->SetUsername("TESTER");
        Session->OpenDatabase(File, "FX");
    }
    void TearDown() override {
        // The session goes first so that the file is closed before it is removed. Data sets held
        // by locals of the test body are already gone by now.
        Session.reset();
        std::error_code ec;
        std::filesystem::remove(File, ec);
    }
    template <class T>
    TOwned<T> Make(const std::string& Name = {}) {
        TOwned<T> c(New<T>(nullptr));
        if (!Name.empty()) c->SetName(Name);
        c->SetSession(Session.get());
        return c;
    }
    TOwned<TOraQuery> Query(const std::string& Sql) {
        auto q = Make<TOraQuery>("Q");
        q->SQL()->SetText(Sql);
        return q;
    }
    TOwned<TOraStoredProc> Proc(const std::string& Name) {
        auto p = Make<TOraStoredProc>("SP");
        p->SetStoredProcName(Name);
        return p;
    }
    // One value of a scalar query.
    Variant Scalar(const std::string& Sql) {
        // Reads the first column of the first row. The query is freed on return, so the value is
        // handed back as a Variant of its own.
        auto q = Query(Sql);
        q->Open();
        return q->Fields()[0]->Value();
    }

    std::string File;
    TOwned<TOraSession> Session;
};

}  // namespace orafixture
