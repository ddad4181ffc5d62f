/*
 * Tests file name handling, file system helpers and the host program's folder. The name functions
 * work from a table of inputs; the file tests build what they need in a TTempFolder, which clears
 * it away afterwards. The folder override persists between calls, so its test ends by undoing it.
 */
#include "platform/win/TempFolder.h"

#include "win/Files.h"
#include "win/Program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(WinFileNames, Parts) {
    // Expected parts for one path. dir drops the trailing slash that path keeps, except at the
    // root, where both are /. An extension starts at the last dot of the file name, so c.tar.gz
    // gives .gz and the dot in /a/b.d/c counts for nothing.
    struct Case {
        const char* name;
        const char* path;
        const char* dir;
        const char* file;
        const char* ext;
        const char* changed;  // ChangeFileExt(name, ".x")
    } cases[] = {
        {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt", "/a/b/c.x"},
        {"/a/b.d/c", "/a/b.d/", "/a/b.d", "c", "", "/a/b.d/c.x"},
        {"c.tar.gz", "", "", "c.tar.gz", ".gz", "c.tar.x"},
        {"/c.txt", "/", "/", "c.txt", ".txt", "/c.x"},
        {"/a/b/", "/a/b/", "/a/b", "", "", "/a/b/.x"},
        {"a.", "", "", "a.", ".", "a.x"},
        {"отчет.xls", "", "", "отчет.xls", ".xls", "отчет.x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
        EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
        EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
        EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
        EXPECT_EQ(ChangeFileExt(c.name, ".x"), c.changed) << c.name;
    }
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a//"), "/a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
    EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
    EXPECT_EQ(ExpandFileName("x/../y"), GetCurrentDir() + "/y");
}

TEST(WinFileSystem, FilesAndFolders) {
    TTempFolder dir;
    std::string file = dir / "f.txt";
    TTempFolder::Write(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.Path()));
    EXPECT_TRUE(DirectoryExists(dir.Path()));
    EXPECT_FALSE(DirectoryExists(file));
    // A folder is refused, and below a second delete of the same file returns false rather than
    // throwing.
    EXPECT_FALSE(DeleteFile(dir.Path()));
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(DeleteFile(file));
    EXPECT_TRUE(ForceDirectories(dir / "a/b/c"));
    EXPECT_TRUE(DirectoryExists(dir / "a/b/c"));
    EXPECT_THROW(ForceDirectories(""), EInOutError);
    std::string content;
    EXPECT_FALSE(ReadWholeFile(dir / "none", content));
    EXPECT_FALSE(ReadWholeFile(dir.Path(), content));
}

TEST(WinFileSystem, AtomicWriteKeepsPermissionsAndFollowsLinks) {
    TTempFolder dir;
    std::string file = dir / "f.ini";
    TTempFolder::Write(file, "old");
    ::chmod(file.c_str(), 0640);
    WriteFileAtomically(file, "new");
    EXPECT_EQ(TTempFolder::Read(file), "new");
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    std::filesystem::create_symlink(file, dir / "link.ini");
    // Writing through the link must change its target; replacing the link itself would leave f.ini
    // as it was.
    WriteFileAtomically(dir / "link.ini", "through");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(TTempFolder::Read(file), "through");

    EXPECT_THROW(WriteFileAtomically(dir.Path(), "x"), EInOutError);
    EXPECT_THROW(WriteFileAtomically(dir / "missing/f", "x"), EInOutError);
    int entries = 0;
    // The zero factor cancels the type check, so each entry adds exactly one whatever it is; a
    // leftover temporary file would make the total 3.
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) entries += 1 + 0 * e.is_regular_file();
    EXPECT_EQ(entries, 2);  // the file and the link, no leftovers
}

TEST(WinHostProgram, FolderIsTheExecutablesUnlessSet) {
    std::string exe = HostProgramFileName();
    // Tied to the name of the test executable.
    EXPECT_EQ(ExtractFileName(exe), "test_win");
    EXPECT_EQ(HostProgramFolder(), ExtractFileDir(exe));
    // The path is normalised before it is handed back: the single dot goes, x/.. cancels out and
    // the final slash is dropped.
    SetHostProgramFolder("/tmp/./x/../home/");
    EXPECT_EQ(HostProgramFolder(), "/tmp/home");
    SetHostProgramFolder("rel");
    EXPECT_EQ(HostProgramFolder(), GetCurrentDir() + "/rel");
    SetHostProgramFolder("");
    EXPECT_EQ(HostProgramFolder(), ExtractFileDir(exe));
}

}  // namespace
