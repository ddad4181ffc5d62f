#pragma once
// The demo database with packages of stand-in routines added, built at first use in a folder of its
// own that is removed when the process ends.

#include "db/DemoDatabase.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

class TStandInDatabase {
public:
    TStandInDatabase(const std::string& Tag, const std::vector<TDbSource>& StandIns) {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / (Tag + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        FFile = (dir / "demo.db").string();
        std::vector<TDbSource> sources = DemoDatabaseSources();
        sources.insert(sources.end(), StandIns.begin(), StandIns.end());
        BuildDatabase(FFile, sources, DefaultDemoBaseDate());
    }
    ~TStandInDatabase() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(FFile).parent_path(), ec);
    }
    TStandInDatabase(const TStandInDatabase&) = delete;
    TStandInDatabase& operator=(const TStandInDatabase&) = delete;
    const std::string& File() const { return FFile; }

private:
    std::string FFile;
};
