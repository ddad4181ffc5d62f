#include "FormReposit/uSaveReportViaTempFile.h"

#include "ComUnits/uLongPathFunctions.h"
#include "win/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A new empty file in Folder with the extension Ext, created so that no other file can be taken
// for it.
std::string CreateTempFile(const std::string& Folder, const std::string& Ext) {
    if (Folder.empty() || !ForceDirectories(Folder))
        throw EInOutError("SaveReportViaTempFile: the temporary folder \"" + Folder + "\" cannot be created");
    std::string pattern = IncludeTrailingPathDelimiter(Folder) + "rep_XXXXXX" + Ext;
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    mode_t old = umask(077);
    int fd = mkstemps(buf.data(), static_cast<int>(Ext.size()));
    int err = errno;
    umask(old);
    if (fd < 0)
        throw EInOutError("SaveReportViaTempFile: no temporary file can be created in \"" + Folder +
                          "\": " + std::strerror(err));
    close(fd);
    return std::string(buf.data());
}

}  // namespace

void FindProducedFile(const std::string& TempName, std::string& Found) {
    if (!TempName.empty() && LongFileExists(TempName)) Found = TempName;
}

bool SaveReportViaTempFile(TEXLReport* Report, const std::string& TargetFile, const std::string& TempFolder) {
    Assert(Report != nullptr, "SaveReportViaTempFile: Report = nil");
    const std::string temp = CreateTempFile(TempFolder, ExtractFileExt(TargetFile));
    std::string produced;
    try {
        Report->Show(temp);
        produced = Report->SavedFileName();
        if (produced.empty()) FindProducedFile(temp, produced);
    } catch (...) {
        LongDeleteFile(temp);
        if (!produced.empty() && produced != temp) LongDeleteFile(produced);
        throw;
    }
    if (produced != temp) LongDeleteFile(temp);
    if (produced.empty() || !LongMoveFile(produced, TargetFile)) {
        if (!produced.empty()) LongDeleteFile(produced);
        return false;
    }
    return true;
}
