/*
 * Splits and joins path names as plain text, and tests, deletes, reads and replaces files through
 * std::filesystem and POSIX calls. The text routines share NamePartStart and ExtStart, so they
 * agree on where a name and its extension begin. The file queries pass an error_code, so a failure
 * becomes a plain answer, whereas writing raises EInOutError through WriteError.
 */
#include "win/Files.h"

#include "rtl/System.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Index of the first character after the last "/": 3 for "/a/b.txt", 0 when there is no slash.
size_t NamePartStart(std::string_view fileName) {
    size_t slash = fileName.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

size_t ExtStart(std::string_view fileName) {
    size_t start = NamePartStart(fileName);
    size_t dot = fileName.rfind('.');
    // A point inside a folder name does not count: "/a.b/c" has no extension. A leading point
    // does, so ".profile" is all extension and ChangeFileExt to ".bak" gives ".bak".
    return (dot == std::string_view::npos || dot < start) ? std::string_view::npos : dot;
}

[[noreturn]] void WriteError(const std::string& fileName, const std::string& reason) {
    throw EInOutError("Cannot write file \"" + fileName + "\": " + reason);
}

}  // namespace

std::string ExtractFilePath(std::string_view fileName) {
    return std::string(fileName.substr(0, NamePartStart(fileName)));
}

std::string ExtractFileDir(std::string_view fileName) {
    return ExcludeTrailingPathDelimiter(ExtractFilePath(fileName));
}

std::string ExtractFileName(std::string_view fileName) { return std::string(fileName.substr(NamePartStart(fileName))); }

std::string ExtractFileExt(std::string_view fileName) {
    size_t dot = ExtStart(fileName);
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view ext) {
    size_t dot = ExtStart(fileName);
    std::string r(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
    r += ext;
    return r;
}

// An empty path becomes "/".
std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string r(path);
    if (r.empty() || r.back() != PathDelim) r += PathDelim;
    return r;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string r(path);
    while (r.size() > 1 && r.back() == PathDelim) r.pop_back();
    return r;
}

std::string ExpandFileName(std::string_view fileName) {
    if (fileName.empty()) return GetCurrentDir();
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(std::string(fileName)), ec);
    // When no absolute path can be formed, the name comes back as given.
    if (ec) return std::string(fileName);
    // Purely textual: ".." removes the part before it, even where that part is a symbolic link.
    return p.lexically_normal().string();
}

std::string GetCurrentDir() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool FileExists(std::string_view fileName) {
    if (fileName.empty()) return false;
    std::error_code ec;
    fs::file_status st = fs::status(fs::path(std::string(fileName)), ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool DirectoryExists(std::string_view folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    return fs::is_directory(fs::path(std::string(folder)), ec);
}

bool DeleteFile(std::string_view fileName) {
    if (fileName.empty()) return false;
    fs::path p{std::string(fileName)};
    std::error_code ec;
    // fs::remove would also delete an empty folder, hence this test. It looks at the link itself,
    // so a link to a folder can be deleted.
    if (fs::is_directory(fs::symlink_status(p, ec))) return false;
    return fs::remove(p, ec) && !ec;
}

bool ForceDirectories(std::string_view folder) {
    if (folder.empty()) throw EInOutError("Unable to create directory");
    fs::path p{std::string(folder)};
    std::error_code ec;
    fs::create_directories(p, ec);
    // create_directories answers False for a folder that was already there, so the result comes
    // from a fresh look.
    return fs::is_directory(p, ec);
}

void WriteFileAtomically(const std::string& fileName, std::string_view content) {
    if (fileName.empty()) WriteError(fileName, "empty file name");
    // Write through a symbolic link, as an in-place write would.
    fs::path target{fileName};
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        // Renaming onto the link would replace the link itself, so the file it leads to becomes
        // the target.
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    if (fs::is_directory(target, ec)) WriteError(fileName, "it is a folder");

    struct stat old {};
    bool existed = ::stat(target.c_str(), &old) == 0;

    fs::path folder = target.parent_path();
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // mkstemp fills in the X's in place, so temp then holds the real name.
    std::string temp = (folder.empty() ? std::string(".") : folder.string()) + "/." + target.filename().string() +
                       ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) WriteError(fileName, std::strerror(errno));

    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        WriteError(fileName, std::strerror(err));
    };
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the write before any byte went out; try again. Short writes are
            // covered by advancing p.
            if (errno == EINTR) continue;
            fail(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    mode_t mode;
    if (existed) {
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // mkstemp creates the file for its owner only, so the mode has to be set explicitly.
    if (::fchmod(fd, mode) != 0) fail(errno);
    // The bytes must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        // The descriptor must not be closed a second time, so fail is not used here. errno is
        // saved first because unlink may change it.
        int err = errno;
        ::unlink(temp.c_str());
        WriteError(fileName, std::strerror(err));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        WriteError(fileName, std::strerror(err));
    }
}

bool ReadWholeFile(const std::string& fileName, std::string& content) {
    content.clear();
    if (fileName.empty()) return false;
    std::error_code ec;
    if (fs::is_directory(fs::path(fileName), ec)) return false;
    std::ifstream f(fileName, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on f, so it still reads as True with empty
    // content.
    ss << f.rdbuf();
    if (f.bad()) return false;
    content = ss.str();
    return true;
}
