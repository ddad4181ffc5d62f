#pragma once
// A suite's own small database, built once from one SQL script in a folder of its own, with a
// session and a query on it for every test. Self names the folder (kTag) and gives the script
// (kScript).

#include "db/DemoDatabase.h"
#include "oracle/Ora.h"
#include "rtl/DateUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

template <class Self>
class ScriptDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Dir = std::filesystem::temp_directory_path() / ("quillon-" + std::string(Self::kTag) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Dir);
        BuildDatabase(File(), {{"schema.sql", TDbSourceKind::Script, Self::kScript}}, EncodeDate(2024, 1, 1));
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
    void SetUp() override {
        Session->OpenDatabase(File(), "FX");
        Query->SetSession(Session.get());
    }
    static std::string File() { return (Dir / "test.db").string(); }

    static inline std::filesystem::path Dir;
    TOwned<TOraSession> Session{New<TOraSession>(nullptr)};
    TOwned<TOraQuery> Query{New<TOraQuery>(nullptr)};
};
