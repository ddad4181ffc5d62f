#include "FormReposit/uSaveReportViaTempFile.h"

#include "ComUnits/uLongPathFunctions.h"
#include "win/Files.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kTempPrefix = "rep_";

// A new empty file in Folder with the extension Ext, created so that no other file can be taken
// for it. Its name carries the process number, so that a later process can tell a leftover of a
// process that died from the file of one that still runs.
std::string CreateTempFile(const std::string& Folder, const std::string& Ext) {
    if (Folder.empty() || !ForceDirectories(Folder))
        throw EInOutError("SaveReportViaTempFile: the temporary folder \"" + Folder + "\" cannot be created");
    std::string pattern =
        IncludeTrailingPathDelimiter(Folder) + kTempPrefix + std::to_string(::getpid()) + "_XXXXXX" + Ext;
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

// The process number in a temporary report name, or 0 when the name is none of ours.
pid_t OwnerOf(const char* name) {
    if (name[0] == '.') ++name;  // the xlsx writer's own temporary beside the file it writes
    size_t prefix = std::strlen(kTempPrefix);
    if (std::strncmp(name, kTempPrefix, prefix) != 0) return 0;
    const char* digits = name + prefix;
    char* end = nullptr;
    errno = 0;
    long pid = std::strtol(digits, &end, 10);
    if (errno != 0 || end == digits || *end != '_' || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Once per folder and process, before the first save into it.
void SweepOnce(const std::string& Folder) {
    static std::mutex lock;
    static std::set<std::string> swept;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!swept.insert(ExpandFileName(Folder)).second) return;
    }
    RemoveStaleReportTempFiles(Folder);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

int RemoveStaleReportTempFiles(const std::string& Folder) {
    DIR* dir = Folder.empty() ? nullptr : ::opendir(Folder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    const pid_t self = ::getpid();
    while (dirent* e = ::readdir(dir)) {
        pid_t owner = OwnerOf(e->d_name);
        if (owner == 0 || owner == self || ProcessRuns(owner)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlinkat(::dirfd(dir), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

void FindProducedFile(const std::string& TempName, std::string& Found) {
    if (!TempName.empty() && LongFileExists(TempName)) Found = TempName;
}

bool SaveReportViaTempFile(TEXLReport* Report, const std::string& TargetFile, const std::string& TempFolder,
                           std::string* SavedAs, std::string* Why) {
    Assert(Report != nullptr, "SaveReportViaTempFile: Report = nil");
    if (!TempFolder.empty()) SweepOnce(TempFolder);
    // The file the caller means to replace, if any: only this one may be replaced by the move.
    struct stat before {};
    const bool existed = ::stat(LongExpandFileName(TargetFile).c_str(), &before) == 0 && S_ISREG(before.st_mode);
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
    auto fail = [&](const std::string& why) {
        if (!produced.empty()) LongDeleteFile(produced);
        if (Why) *Why = why;
        return false;
    };
    if (produced.empty()) return fail("the workbook was not written");
    std::string target = TargetFile;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        struct stat now {};
        errno = 0;
        bool replace = attempt == 0 && existed && ::stat(LongExpandFileName(target).c_str(), &now) == 0 && SameFile(now, before);
        if (replace ? LongMoveFile(produced, target) : LongMoveFileNoReplace(produced, target)) {
            if (SavedAs) *SavedAs = target;
            return true;
        }
        if (replace || errno != EEXIST) return fail(errno != 0 ? std::strerror(errno) : "the file could not be moved into place");
        // someone else's file took the name since it was chosen: the next free one
        target = LongUniqueFileName(TargetFile);
    }
    return fail(std::strerror(EEXIST));
}
