// Profile (INI) files: any file reads; a value written reads back as written and every other
// section stays.
#include "FuzzSupport.h"
#include "win/IniFiles.h"

#include <cstdlib>
#include <fstream>

// Stores the input as a scratch file, reads all of its sections through TIniFile, then writes one
// key, reads it back and deletes it. A changed value or a lower section count aborts the process,
// while EIniFileException is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchDir() + "/fuzz.ini";
    {
        // The inner block closes the stream, so the data is on disk before the file is read.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TIniFile ini(path);
    TStringList sections, values;
    try {
        ini.ReadSections(sections);
        for (int i = 0; i < sections.Count(); ++i) {
            ini.ReadSectionValues(sections[i], values);
            ini.ReadInteger(sections[i], "Port", 0);
            ini.ReadBool(sections[i], "USESSL", false);
        }
        ini.WriteString("COM_SETTINGS", "RepTmpltFldr", "/tmp/x y");
        if (ini.ReadString("COM_SETTINGS", "RepTmpltFldr", "") != "/tmp/x y") {
            std::fprintf(stderr, "a written value does not read back\n");
            std::abort();
        }
        TStringList after;
        ini.ReadSections(after);
        // The write may add COM_SETTINGS as a new section, so the count may grow but must not
        // fall.
        if (after.Count() < sections.Count()) {
            std::fprintf(stderr, "a write lost a section\n");
            std::abort();
        }
        ini.DeleteKey("COM_SETTINGS", "RepTmpltFldr");
    } catch (const EIniFileException&) {
    }
    return 0;
}
