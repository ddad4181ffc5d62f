#pragma once
// The demo database of the tests of this folder: built once per process (base date 1 January 2024,
// clock at 20 June 2024) into a private temporary folder that is removed at exit.

#include "db/DemoDatabase.h"
#include "rtl/DateUtils.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace demo_files {

inline const TDateTime kBase = EncodeDate(2024, 1, 1);

inline std::filesystem::path TempDir() {
    static const std::filesystem::path* dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quillon-demodb-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        auto* d = new std::filesystem::path(tmpl);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*dir, ec);
        });
        return d;
    }();
    return *dir;
}

inline std::string DemoFile() {
    static std::once_flag once;
    static std::string file = (TempDir() / "demo.db").string();
    std::call_once(once, [] {
        SetClockOverride(EncodeDateTime(2024, 6, 20, 12, 0, 0, 0));
        BuildDemoDatabase(file, kBase);
        SetClockOverride(0);
    });
    return file;
}

}  // namespace demo_files
