/*
 * Derives the program's name, folder and title from the link /proc/self/exe; a folder set through
 * SetHostProgramFolder goes before the executable's, and the current folder serves when the link
 * cannot be read.
 */
#include "win/Program.h"

#include "win/Files.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::optional<std::string>& FolderOverride() {
    static std::optional<std::string> folder;
    return folder;
}

// "/a/b/" and "/a/b" give "/a/b"; the root gives "" so that folder + "/name" stays a valid path.
std::string WithoutTrailingSeparator(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string HostProgramFileName() {
    // Read once per process; a failed read is kept as "" too and is not tried again.
    static const std::string name = [] {
        std::error_code ec;
        fs::path p = fs::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : p.string();
    }();
    return name;
}

std::string HostProgramFolder() {
    if (FolderOverride()) return *FolderOverride();
    std::string exe = HostProgramFileName();
    if (exe.empty()) return WithoutTrailingSeparator(GetCurrentDir());
    return WithoutTrailingSeparator(ExtractFilePath(exe));
}

void SetHostProgramFolder(const std::string& folder) {
    // A relative folder is resolved now, so a later change of the current folder does not move it.
    if (folder.empty())
        FolderOverride().reset();
    else
        FolderOverride() = WithoutTrailingSeparator(ExpandFileName(folder));
}

std::string HostProgramTitle() {
    std::string name = ExtractFileName(HostProgramFileName());
    std::string ext = ExtractFileExt(name);
    return name.substr(0, name.size() - ext.size());
}
