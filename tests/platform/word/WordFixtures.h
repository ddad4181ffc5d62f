#pragma once
// Helpers of the word-processor tests: a scratch folder, file bytes, and a small contract template.

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// A new folder under the system's temporary folder, removed with its contents at the end.
class TTempFolder {
public:
    TTempFolder() {
        std::random_device random;
        FPath = std::filesystem::temp_directory_path() / ("word-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(FPath);
    }
    ~TTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return (FPath / name).string(); }
    const std::filesystem::path& Path() const { return FPath; }
    size_t Count() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(FPath)) ++n;
        return n;
    }

private:
    std::filesystem::path FPath;
};

inline std::string ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& fileName, const std::string& bytes) {
    std::ofstream(fileName, std::ios::binary) << bytes;
}

// A contract as a word processor saves it: Cyrillic as code-page bytes and as \u escapes, the
// placeholders partly split by formatting runs, one in a table cell, one in a field result.
inline const char* const kContractRtf = R"({\rtf1\ansi\ansicpg1251\deff0\uc1
{\fonttbl{\f0\froman\fcharset204 Times New Roman;}{\f1\fswiss\fcharset0 Arial;}}
{\colortbl;\red0\green0\blue0;\red255\green0\blue0;}
{\*\generator Quillon tests;}{\info{\title ###num#}}
\pard\plain\qc\f0\fs28{\b \'c4\'ee\'e3\'ee\'e2\'ee\'f0 \'b9 ###n}{\b\cf2 um#}\par
\pard\plain\f0\fs24 \'ee\'f2 ###{\i dat}e#\par
\u1060?\u1048?\u1054?: {\b###fio#}\par
\'cf\'e0\'f1\'ef\'ee\'f0\'f2: ###pass{\*\bkmkstart p}{\*\bkmkend p}port#\par
\trowd\cellx4000\cellx8000\pard\intbl \'c0\'e4\'f0\'e5\'f1\cell\pard\intbl ###registr#\cell\row
\pard \'d2\'e5\'eb.: ###tel_list#\tab E-mail: {\field{\*\fldinst HYPERLINK "mailto:###mail#"}{\fldrslt ###mail#}}\par
}
)";
