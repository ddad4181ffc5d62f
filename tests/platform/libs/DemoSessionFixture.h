/*
 * Builds one demo database on first use in the process and copies its file into a fresh folder for
 * every test, so that a test may change data without the next one seeing it. SetUp makes the
 * folder, the copy and the session in that order, and TearDown lets go of the session before the
 * folder. A derived fixture that overrides either has to call the base version, because Exec and
 * Scalar work on the Session opened there.
 */
#pragma once
// A private copy of the demo database per test, opened on a session of the operator DEMO under the
// schema KV, in a temporary folder that also serves as the host program's folder.

#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "rtl/DateUtils.h"
#include "win/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace demo_session {

namespace fs = std::filesystem;

inline const fs::path& SuiteDir() {
    static const fs::path* dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "quillon-f3-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        auto* d = new fs::path(tmpl);
        // The handler runs at normal process exit and reads the static dir, which is set by then.
        // The path object is never deleted, so it is still valid that late.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*dir, ec);
        });
        return d;
    }();
    return *dir;
}

inline const std::string& DemoFile() {
    static std::once_flag once;
    static const std::string file = (SuiteDir() / "demo.db").string();
    // If the build throws, the flag stays unset and the next caller tries again.
    std::call_once(once, [] { BuildDemoDatabase(file); });
    return file;
}

}  // namespace demo_session

class DemoSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        static int counter = 0;
        // Process number plus counter keep the folders apart: the second test of process 41 gets
        // home-41-2.
        Home = demo_session::SuiteDir() / ("home-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(Home);
        SetHostProgramFolder(Home.string());
        File = (Home / "t.db").string();
        fs::copy_file(demo_session::DemoFile(), File, fs::copy_options::overwrite_existing);
        Session.reset(New<TOraSession>(nullptr));
        Session->SetUsername("DEMO");
        Session->OpenDatabase(File, "KV");
    }
    void TearDown() override {
        // The session goes first, as its database file lies inside Home.
        Session.reset();
        SetHostProgramFolder("");
        std::error_code ec;
        std::filesystem::remove_all(Home, ec);
    }
    // Runs a statement that returns no rows.
    void Exec(const std::string& Sql) {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session.get());
        q->SQL()->SetText(Sql);
        q->ExecSQL();
    }
    Variant Scalar(const std::string& Sql) {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session.get());
        q->SQL()->SetText(Sql);
        q->Open();
        return q->Fields()[0]->Value();
    }
    std::filesystem::path Home;
    std::string File;
    TOwned<TOraSession> Session;
};
