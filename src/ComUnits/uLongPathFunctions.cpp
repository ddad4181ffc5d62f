/*
 * File and folder operations that expand each name to a full path before touching the disk. Copies
 * are written to a temporary sibling and renamed into place, so the destination name does not show
 * a half-written file. Moves try a plain rename first and fall back to copying when source and
 * destination lie on different file systems. Most failures come back as false or -1;
 * LongMoveFileNoReplace also leaves the reason in errno, and LongForceDirectories throws on an
 * empty name.
 */
#include "ComUnits/uLongPathFunctions.h"

#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Full(const std::string& name) { return fs::path(LongExpandFileName(name)); }

// A sibling name for a file under construction, unique for this process.
fs::path TempSibling(const fs::path& target) {
    // The process id separates running programs and the counter separates calls within one.
    static unsigned counter = 0;
    return target.parent_path() /
           ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".part");
}

bool CopyThroughTemp(const fs::path& src, const fs::path& dst) {
    std::error_code ec;
    if (!fs::is_regular_file(src, ec)) return false;
    if (fs::is_directory(dst, ec)) return false;
    // The temporary file lies in the destination's own folder, which keeps the final rename within
    // one file system.
    fs::path temp = TempSibling(dst);
    if (!fs::copy_file(src, temp, fs::copy_options::overwrite_existing, ec) || ec) {
        fs::remove(temp, ec);
        return false;
    }
    // Replaces an existing file of that name in one step; callers that must not overwrite check
    // beforehand.
    fs::rename(temp, dst, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

// Puts Source in place under Destination unless that name exists; on file systems without an atomic
// no-replace rename a hard link does the same.
bool RenameNoReplace(const fs::path& src, const fs::path& dst) {
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean that the call or its flag is not supported. Any other error, such as an
    // existing destination, is final and stays in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Creating a link fails when the name is taken, which gives the same no-replace rule; the old
    // name is dropped after the new one exists.
    if (::link(src.c_str(), dst.c_str()) != 0) return false;
    ::unlink(src.c_str());
    return true;
}

// The first Bytes bytes of Text, cut back to the start of a character.
std::string Utf8Prefix(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // text[cut] is the first byte left out; while it continues a character, the cut moves back.
    // With two-byte letters and a limit of 5 the cut lands at 4.
    size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

}  // namespace

std::string LongExpandFileName(const std::string& FileName) { return ExpandFileName(FileName); }

std::string LongExpandUNCFileName(const std::string& FileName) { return LongExpandFileName(FileName); }

bool LongMoveFile(const std::string& Source, const std::string& Destination) {
    if (Source.empty() || Destination.empty()) return false;
    fs::path src = Full(Source), dst = Full(Destination);
    std::error_code ec;
    // The link itself is examined, so a symbolic link whose target is gone still counts as
    // existing and can be renamed.
    if (!fs::exists(fs::symlink_status(src, ec)) || fs::is_directory(src, ec)) return false;
    if (fs::is_directory(dst, ec)) return false;
    fs::rename(src, dst, ec);
    if (!ec) return true;
    // Copying helps just when the rename failed for crossing file systems; other errors would not
    // be cured by it.
    if (ec != std::errc::cross_device_link) return false;
    if (!CopyThroughTemp(src, dst)) return false;
    fs::remove(src, ec);
    return true;
}

bool LongMoveFileNoReplace(const std::string& Source, const std::string& Destination) {
    if (Source.empty() || Destination.empty()) {
        errno = EINVAL;
        return false;
    }
    fs::path src = Full(Source), dst = Full(Destination);
    std::error_code ec;
    // Links are not followed here, so a symbolic link is refused like a missing file.
    if (!fs::is_regular_file(fs::symlink_status(src, ec))) {
        errno = ENOENT;
        return false;
    }
    if (fs::is_directory(dst, ec)) {
        errno = EISDIR;  // a folder of that name is no file to step aside from
        return false;
    }
    if (RenameNoReplace(src, dst)) return true;
    if (errno != EXDEV) return false;
    // another file system: a complete copy beside the destination, then put in place
    fs::path temp = TempSibling(dst);
    if (!fs::copy_file(src, temp, fs::copy_options::overwrite_existing, ec) || ec) {
        // The reason is saved before the clean-up, because removing the temporary file overwrites
        // ec and may change errno.
        int err = ec ? ec.value() : EIO;
        fs::remove(temp, ec);
        errno = err;
        return false;
    }
    // The name may have been taken while the copy ran, so the no-replace rule is applied again at
    // this step.
    if (!RenameNoReplace(temp, dst)) {
        int err = errno;
        fs::remove(temp, ec);
        errno = err;
        return false;
    }
    fs::remove(src, ec);
    return true;
}

// Shortens each "/"-separated part on its own and keeps the extension of the last one. If the
// limit were 255, a name of 300 letters plus ".xls" would become 251 letters plus ".xls".
std::string LongFitNameParts(const std::string& FileName) {
    std::string out;
    size_t start = 0;
    // The "<=" lets a name ending in "/" yield a last empty part, so its slash is kept.
    while (start <= FileName.size()) {
        size_t slash = FileName.find('/', start);
        bool last = slash == std::string::npos;
        std::string part = FileName.substr(start, last ? std::string::npos : slash - start);
        if (part.size() > kMaxFileNamePartBytes) {
            std::string ext = last ? ExtractFileExt(part) : std::string();
            if (ext.size() >= kMaxFileNamePartBytes / 2) ext.clear();  // not an extension worth keeping
            part = Utf8Prefix(part.substr(0, part.size() - ext.size()), kMaxFileNamePartBytes - ext.size()) + ext;
        }
        out += part;
        if (last) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

bool LongCreateDir(const std::string& Folder) {
    if (Folder.empty()) return false;
    std::error_code ec;
    // An existing folder gives false, because nothing was created; LongForceDirectories therefore
    // tests for existence first.
    return fs::create_directory(Full(Folder), ec) && !ec;
}

bool LongDirectoryExists(const std::string& Folder) { return !Folder.empty() && DirectoryExists(LongExpandFileName(Folder)); }

bool LongForceDirectories(const std::string& Folder) {
    if (Folder.empty()) throw EInOutError("Unable to create directory");
    std::string dir = ExcludeTrailingPathDelimiter(LongExpandFileName(Folder));
    if (dir == "/" || LongDirectoryExists(dir)) return true;
    std::string parent = ExtractFileDir(dir);
    if (parent == dir) return true;
    // Recursion climbs to the nearest existing folder and creates on the way back: with "/a"
    // present, "/a/b/c" makes "/a/b" and then "/a/b/c".
    return LongForceDirectories(parent) && LongCreateDir(dir);
}

int32_t LongFileAge(const std::string& FileName) {
    if (FileName.empty()) return -1;
    struct stat st {};
    if (::stat(LongExpandFileName(FileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    std::tm tm {};
    time_t t = st.st_mtime;
    if (!::localtime_r(&t, &tm)) return -1;
    // The DOS format holds the years 1980 to 2107; times outside are clamped so that an existing file
    // never reads as missing.
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        year = 1980;
        tm.tm_mon = 0;
        tm.tm_mday = 1;
        tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    }
    if (year > 2107) year = 2107;
    // The date sits in the high 16 bits and the time in the low ones. 6 May 2024, 10:20:30 gives
    // 44, 5, 6 packed as 22694 and 10, 20, 15 packed as 21135; seconds are halved to fit five
    // bits. From 2044 on the result is negative, but it cannot be -1, since the month bits never
    // reach 15.
    uint32_t date = (static_cast<uint32_t>(year - 1980) << 9) | (static_cast<uint32_t>(tm.tm_mon + 1) << 5) |
                    static_cast<uint32_t>(tm.tm_mday);
    uint32_t time = (static_cast<uint32_t>(tm.tm_hour) << 11) | (static_cast<uint32_t>(tm.tm_min) << 5) |
                    static_cast<uint32_t>(tm.tm_sec / 2);
    return static_cast<int32_t>((date << 16) | time);
}

bool LongFileExists(const std::string& FileName) { return LongFileAge(FileName) != -1; }

bool LongDeleteFile(const std::string& FileName) {
    std::string name = Trim(FileName);
    if (name.empty()) return false;
    return DeleteFile(LongExpandFileName(name));
}

bool LongCopyFile(const std::string& Source, const std::string& Destination, bool FailIfExists) {
    if (Source.empty() || Destination.empty()) return false;
    fs::path src = Full(Source), dst = Full(Destination);
    std::error_code ec;
    // Looks at the name itself, so a link pointing nowhere also counts as existing.
    if (FailIfExists && fs::exists(fs::symlink_status(dst, ec))) return false;
    return CopyThroughTemp(src, dst);
}

void LongCopyFiles(const std::string& Sources, const std::string& Targets) {
    TStringList sources, targets;
    sources.SetCommaText(Sources);
    targets.SetCommaText(Targets);
    // Names are paired by position, and those beyond the shorter list are ignored.
    int n = std::min(sources.Count(), targets.Count());
    for (int i = 0; i < n; ++i) {
        try {
            std::string folder = ExtractFileDir(LongExpandFileName(targets[i]));
            if (!folder.empty()) LongForceDirectories(folder);
        } catch (const Exception&) {
            // A pair whose folder raises an error is skipped and the rest go on; the result of
            // each copy is not reported either.
            continue;
        }
        LongCopyFile(sources[i], targets[i], false);
    }
}

std::string LongUniqueFileName(const std::string& FileName) {
    if (!LongFileExists(FileName)) return FileName;
    std::string ext = ExtractFileExt(FileName);
    std::string stem = FileName.substr(0, FileName.size() - ext.size());
    for (unsigned long n = 0;; ++n) {
        // The number goes between stem and extension: if "a.txt" exists, "a0.txt" is tried, then
        // "a1.txt". The name is just chosen, not reserved by creating a file.
        std::string candidate = stem + std::to_string(n) + ext;
        if (!LongFileExists(candidate)) return candidate;
    }
}
