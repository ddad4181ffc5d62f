/*
 * Checks file and folder operations on real paths, for the most part below a temporary folder:
 * building folder chains, moving, copying, deleting and working out names. Many failures show as a
 * false result and not as an exception, so the tests look at the disk after a call to see what it
 * left behind. Steps within a test build on each other, as a file moved or copied by one call is
 * the input of the next.
 */
#include "platform/win/TempFolder.h"

#include "ComUnits/uLongPathFunctions.h"
#include "win/Files.h"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <utime.h>

namespace {

class LongPathTest : public ::testing::Test {
protected:
    TTempFolder dir;
};

TEST_F(LongPathTest, ForceDirectories) {
    EXPECT_TRUE(LongForceDirectories(dir / "a/b/c/"));
    EXPECT_TRUE(LongDirectoryExists(dir / "a/b/c"));
    EXPECT_TRUE(LongForceDirectories("/"));
    EXPECT_TRUE(LongForceDirectories(dir / "a"));  // exists already
    // An empty path raises, while a path blocked by a regular file gives false; callers have to
    // handle both.
    EXPECT_THROW(LongForceDirectories(""), EInOutError);
    TTempFolder::Write(dir / "file", "x");
    EXPECT_FALSE(LongForceDirectories(dir / "file/sub"));
    EXPECT_FALSE(LongCreateDir(dir / "a"));  // exists
    EXPECT_FALSE(LongCreateDir(dir / "x/y"));  // one level only
    EXPECT_TRUE(LongCreateDir(dir / "x"));
}

TEST_F(LongPathTest, FilesAndFoldersAreToldApart) {
    TTempFolder::Write(dir / "f.txt", "x");
    EXPECT_TRUE(LongFileExists(dir / "f.txt"));
    EXPECT_FALSE(LongFileExists(dir.Path()));
    EXPECT_TRUE(LongDirectoryExists(dir.Path()));
    EXPECT_FALSE(LongDirectoryExists(dir / "f.txt"));
    EXPECT_FALSE(LongFileExists(dir / "none"));
    EXPECT_EQ(LongFileAge(dir.Path()), -1);
    EXPECT_EQ(LongFileAge(dir / "none"), -1);
}

TEST_F(LongPathTest, FileAgeIsTheLocalTimePackedAsDos) {
    std::string f = dir / "f.txt";
    TTempFolder::Write(f, "x");
    std::tm tm{};
    tm.tm_year = 2021 - 1900;
    // Months in tm count from 0, so 2 is March and the packed month below is 3. An isdst of -1
    // lets mktime decide on summer time, which keeps the hour at 13.
    tm.tm_mon = 2;
    tm.tm_mday = 15;
    tm.tm_hour = 13;
    tm.tm_min = 45;
    tm.tm_sec = 31;
    tm.tm_isdst = -1;
    utimbuf times{std::mktime(&tm), std::mktime(&tm)};
    ASSERT_EQ(::utime(f.c_str(), &times), 0);
    uint32_t age = static_cast<uint32_t>(LongFileAge(f));
    // From the top the value holds seven bits of years since 1980 (2021 gives 41), four of month,
    // five of day, five of hour, six of minutes and five of halved seconds, so 31 is stored as 15.
    EXPECT_EQ(age >> 25, 2021u - 1980u);
    EXPECT_EQ((age >> 21) & 15, 3u);
    EXPECT_EQ((age >> 16) & 31, 15u);
    EXPECT_EQ((age >> 11) & 31, 13u);
    EXPECT_EQ((age >> 5) & 63, 45u);
    EXPECT_EQ(age & 31, 15u);  // two-second steps
    utimbuf old{0, 0};         // 1970 is before the DOS epoch: the file still exists
    ASSERT_EQ(::utime(f.c_str(), &old), 0);
    // A year before 1980 does not fit the packed form, so existence must not be judged by the age.
    EXPECT_TRUE(LongFileExists(f));
}

// The number goes before the extension and counts from 0: rep.xls and rep0.xls are taken, so
// rep1.xls is next.
TEST_F(LongPathTest, UniqueFileName) {
    EXPECT_EQ(LongUniqueFileName(dir / "rep.xls"), dir / "rep.xls");
    TTempFolder::Write(dir / "rep.xls", "");
    TTempFolder::Write(dir / "rep0.xls", "");
    EXPECT_EQ(LongUniqueFileName(dir / "rep.xls"), dir / "rep1.xls");
    TTempFolder::Write(dir / "noext", "");
    EXPECT_EQ(LongUniqueFileName(dir / "noext"), dir / "noext0");
}

TEST_F(LongPathTest, MoveCopyAndDelete) {
    TTempFolder::Write(dir / "a", "A");
    TTempFolder::Write(dir / "b", "B");
    EXPECT_TRUE(LongMoveFile(dir / "a", dir / "b"));  // replaces
    EXPECT_EQ(TTempFolder::Read(dir / "b"), "A");
    EXPECT_FALSE(LongFileExists(dir / "a"));
    EXPECT_FALSE(LongMoveFile(dir / "a", dir / "c"));
    // A folder is not replaced as a file is, and b has to survive the attempt because the copies
    // below read it.
    EXPECT_FALSE(LongMoveFile(dir / "b", dir.Path()));

    TTempFolder::Write(dir / "c", "C");
    // True as the last argument refuses a target that exists; false overwrites it.
    EXPECT_FALSE(LongCopyFile(dir / "b", dir / "c", true));
    EXPECT_EQ(TTempFolder::Read(dir / "c"), "C");
    EXPECT_TRUE(LongCopyFile(dir / "b", dir / "c", false));
    EXPECT_EQ(TTempFolder::Read(dir / "c"), "A");
    EXPECT_FALSE(LongCopyFile(dir / "none", dir / "d", false));
    EXPECT_FALSE(LongFileExists(dir / "d"));

    EXPECT_TRUE(LongDeleteFile("  " + dir / "c" + " "));
    EXPECT_FALSE(LongFileExists(dir / "c"));
    EXPECT_FALSE(LongDeleteFile(dir.Path()));
    EXPECT_FALSE(LongDeleteFile("   "));
}

// A move into place never replaces a file, nor a folder, that holds the name.
TEST_F(LongPathTest, MoveWithoutReplacing) {
    TTempFolder::Write(dir / "a", "A");
    TTempFolder::Write(dir / "b", "B");
    // Cleared so that EEXIST must come from the call; it tells a taken name from other failures.
    errno = 0;
    EXPECT_FALSE(LongMoveFileNoReplace(dir / "a", dir / "b"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(TTempFolder::Read(dir / "b"), "B");
    EXPECT_EQ(TTempFolder::Read(dir / "a"), "A");
    std::filesystem::create_directories(dir / "f");
    EXPECT_FALSE(LongMoveFileNoReplace(dir / "a", dir / "f"));
    EXPECT_TRUE(LongMoveFileNoReplace(dir / "a", dir / "c"));
    EXPECT_EQ(TTempFolder::Read(dir / "c"), "A");
    EXPECT_FALSE(LongFileExists(dir / "a"));
    EXPECT_FALSE(LongMoveFileNoReplace(dir / "missing", dir / "d"));
}

// Every part of a name within the 255 bytes a folder entry may hold, cut at a character boundary;
// the file name keeps its extension.
TEST(LongPath, NamePartsAreFittedToTheFileSystem) {
    // Ж takes two bytes, so 200 letters overrun the limit. The folder part keeps 127 letters, 254
    // bytes, as half of the next would not do; the file part has 255 - 5 = 250 bytes left for 125
    // letters.
    std::string cyr;
    for (int i = 0; i < 200; ++i) cyr += "Ж";  // 400 bytes
    const std::string fitted = LongFitNameParts("/out/" + cyr + "/" + cyr + ".xlsx");
    const size_t slash = fitted.rfind('/');
    const std::string folder = fitted.substr(5, slash - 5), name = fitted.substr(slash + 1);
    EXPECT_EQ(folder.size(), 254u);  // 127 whole letters
    EXPECT_EQ(name.size(), 255u);  // 125 letters and ".xlsx"
    EXPECT_EQ(name.substr(name.size() - 5), ".xlsx");
    EXPECT_EQ(folder, cyr.substr(0, 254));
    for (const std::string& same : {std::string("/out/a.xlsx"), std::string("rel/b"), std::string("/"), std::string(""),
                                    "/x/" + std::string(255, 'n')})
        EXPECT_EQ(LongFitNameParts(same), same);
}

// Sources and targets are paired by position in two comma-separated lists. The missing second
// source leaves its target absent without stopping the third pair, and the fourth source has no
// partner. Parent folders of the targets are made on the way.
TEST_F(LongPathTest, CopyFilesCreatesFoldersAndGoesOnAfterAFailure) {
    TTempFolder::Write(dir / "1", "one");
    TTempFolder::Write(dir / "3", "three");
    LongCopyFiles(dir / "1" + "," + dir / "missing" + "," + dir / "3" + "," + dir / "1",
                  dir / "t/x/1" + "," + dir / "t/2" + "," + dir / "t/y/3");  // one target fewer
    EXPECT_EQ(TTempFolder::Read(dir / "t/x/1"), "one");
    EXPECT_FALSE(LongFileExists(dir / "t/2"));
    EXPECT_EQ(TTempFolder::Read(dir / "t/y/3"), "three");
}

TEST_F(LongPathTest, PathsLongerThanTheOldLimit) {
    // Each step adds 41 characters until the path has at least 300, past the 260 of the old
    // Windows limit. The added parts stay short, so it is the total length that is put to the
    // test.
    std::string deep = dir.Path();
    while (deep.size() < 300) deep += "/" + std::string(40, 'd');
    std::string file = deep + "/report.xlsx";
    ASSERT_GT(file.size(), 300u);
    ASSERT_TRUE(LongForceDirectories(deep));
    TTempFolder::Write(dir / "src", "data");
    EXPECT_TRUE(LongCopyFile(dir / "src", file, true));
    EXPECT_TRUE(LongFileExists(file));
    EXPECT_TRUE(LongMoveFile(file, file + ".moved"));
    EXPECT_TRUE(LongFileExists(file + ".moved"));
    EXPECT_TRUE(LongDeleteFile(file + ".moved"));
    EXPECT_FALSE(LongFileExists(file + ".moved"));
}

TEST_F(LongPathTest, MoveAcrossFileSystems) {
    const std::string other = "/dev/shm";
    struct stat a {}, b {};
    // The device numbers must differ: within one file system a plain rename would do, and the test
    // would show nothing about crossing over.
    if (::stat(other.c_str(), &a) != 0 || ::stat(dir.Path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    // The process id keeps parallel runs apart. The target lies outside the temporary folder, so
    // the test has to remove it at the end.
    std::string target = other + "/quillon-move-" + std::to_string(::getpid());
    TTempFolder::Write(dir / "a", "A");
    EXPECT_TRUE(LongMoveFile(dir / "a", target));
    EXPECT_EQ(TTempFolder::Read(target), "A");
    EXPECT_FALSE(LongFileExists(dir / "a"));
    std::remove(target.c_str());
}

// Dot parts and doubled slashes are resolved, and a relative name is joined to the current folder.
// The test creates none of these paths, so the names need not exist.
TEST(LongPath, ExpandedNames) {
    EXPECT_EQ(LongExpandFileName("/a/./b/../c"), "/a/c");
    EXPECT_EQ(LongExpandFileName("x/../y"), GetCurrentDir() + "/y");
    EXPECT_EQ(LongExpandUNCFileName("/a//b"), "/a/b");
}

}  // namespace
