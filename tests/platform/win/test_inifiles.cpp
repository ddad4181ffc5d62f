/*
 * Runs TIniFile against a real file on disk: each test starts with its own temporary folder
 * holding a Settings.ini filled from kSample. Reading tests look values up through the object,
 * while writing tests compare the whole file with kSample edited at the expected place, so a
 * change to some other line fails too. The inode noted in SetUp tells a file left alone from one
 * that was replaced. Tests of refused or failed writes check the exception and also what remains
 * on disk.
 */
#include "platform/win/TempFolder.h"

#include "win/IniFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Several tests search this text for exact pieces and count in bytes, such as the 18 of "Key1 =
// value one  " with its two trailing blanks, so a line changed here must be changed there too. The
// final line break matters as well: appended keys are expected to start on a line of their own.
const char* const kSample =
    "; leading comment\n"
    "Orphan=before any section\n"
    "[Main]\n"
    "Key1 = value one  \n"
    "Quoted=\"  spaced  \"\n"
    "Single='x'\n"
    "Mismatch=\"abc'\n"
    "Empty=\n"
    ";Commented=no\n"
    "dup=first\n"
    "DUP=second\n"
    "Int=42\n"
    "Neg= -7 \n"
    "Hex=0x10\n"
    "Bad=abc\n"
    "Big=99999999999\n"
    "Zero=0\n"
    "NoEquals\n"
    "\n"
    "[main]\n"
    "Later=in second section\n"
    "[ Рус ]\n"
    "Ключ=значение\n";

class IniFileTest : public ::testing::Test {
protected:
    TTempFolder dir;
    std::string file = dir / "Settings.ini";
    ino_t FInode = 0;
    void SetUp() override {
        TTempFolder::Write(file, kSample);
        FInode = Inode();
    }
    // Returns 0 when the file cannot be examined. A new file put in the place of the old one has
    // another inode, even if its bytes are equal, which a comparison of contents could not show.
    ino_t Inode() const {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

struct StringCase {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
};

// Names match without regard to case, Cyrillic included, and blanks around them are dropped. One
// matching pair of quotes is removed and the blanks inside it stay, but "abc' keeps both marks. A
// key with an empty value yields "", not the default, and the first of two equal keys wins. Both
// [Main] and [main] are searched, which is how Later is found.
TEST_F(IniFileTest, ReadStringFollowsProfileRules) {
    const StringCase cases[] = {
        {"Main", "Key1", "d", "value one"},
        {"MAIN", "key1", "d", "value one"},
        {" Main ", " Key1 ", "d", "value one"},
        {"Main", "Quoted", "d", "  spaced  "},
        {"Main", "Single", "d", "x"},
        {"Main", "Mismatch", "d", "\"abc'"},
        {"Main", "Empty", "d", ""},
        {"Main", "Missing", "d", "d"},
        {"Main", "Commented", "d", "d"},
        {"Main", ";Commented", "d", "d"},
        {"Main", "dup", "d", "first"},
        {"Main", "NoEquals", "d", "d"},
        {"Main", "Later", "d", "in second section"},
        {"рус", "КЛЮЧ", "d", "значение"},
        {"", "Orphan", "d", "d"},
        {"Other", "Key1", "d", "d"},
    };
    TIniFile ini(file);
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
}

// The default 5 is the value of no key here, so a 5 proves the default was taken. Hex=0x10 must
// give neither 16 nor 0, and 99999999999, too large for an int, must not come back cut down.
TEST_F(IniFileTest, IntegersAreDecimalAndBooleansAreIntegers) {
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"Int", 42}, {"Neg", -7}, {"Hex", 5}, {"Bad", 5}, {"Big", 5}, {"Empty", 5}, {"Missing", 5}, {"Zero", 0}};
    TIniFile ini(file);
    for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("Main", c.key, 5), c.expected) << c.key;
    EXPECT_TRUE(ini.ReadBool("Main", "Int", false));
    EXPECT_FALSE(ini.ReadBool("Main", "Zero", true));
    // Bad is read with both defaults to show that the answer follows the default and is not fixed.
    EXPECT_TRUE(ini.ReadBool("Main", "Bad", true));
    EXPECT_FALSE(ini.ReadBool("Main", "Bad", false));
}

// One object is used throughout, so a value kept from an earlier read would show up as 42 after
// the file has changed, or as 43 after it has gone.
TEST_F(IniFileTest, EveryCallReadsTheFileAnew) {
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Main", "Int", ""), "42");
    TTempFolder::Write(file, "[Main]\nInt=43\n");
    EXPECT_EQ(ini.ReadString("Main", "Int", ""), "43");
    std::remove(file.c_str());
    EXPECT_EQ(ini.ReadString("Main", "Int", "gone"), "gone");
}

TEST_F(IniFileTest, MissingOrUnreadableFilesReadAsEmpty) {
    EXPECT_EQ(TIniFile(dir / "none.ini").ReadString("Main", "Int", "d"), "d");
    EXPECT_EQ(TIniFile(dir.Path()).ReadInteger("Main", "Int", 3), 3);  // a folder
    const char junkBytes[] = "\0\xff[\x01=\n=\n[]\n=x\n";
    // The length is passed because the bytes begin with a NUL, which would end a plain C string at
    // once; the minus one drops the literal's own terminator.
    TTempFolder::Write(dir / "junk.ini", std::string(junkBytes, sizeof junkBytes - 1));
    TIniFile junk(dir / "junk.ini");
    EXPECT_EQ(junk.ReadString("Main", "x", "d"), "d");
    EXPECT_FALSE(junk.SectionExists("Main"));
}

TEST_F(IniFileTest, SectionQueries) {
    TIniFile ini(file);
    TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list.CommaText(), "Main,Рус");
    ini.ReadSection("main", list);
    // The list still held two section names, so 13 also shows that it is emptied first. Both Main
    // sections count together, dup and DUP are one key, and the comment and NoEquals are left out.
    EXPECT_EQ(list.Count(), 13);
    EXPECT_EQ(list[0], "Key1");
    EXPECT_EQ(list[list.Count() - 1], "Later");
    ini.ReadSectionValues("Рус", list);
    EXPECT_EQ(list.Text(), "Ключ=значение\n");
    EXPECT_TRUE(ini.SectionExists("MAIN"));
    EXPECT_TRUE(ini.ValueExists("Main", "Empty"));
    EXPECT_FALSE(ini.ValueExists("Main", "Commented"));
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLineInPlace) {
    TIniFile ini(file);
    ini.WriteString("MAIN", "key1", "new");
    ini.WriteString("Main", "Added", "a");
    ini.WriteInteger("Рус", "Число", 7);
    ini.WriteBool("New", "Flag", true);
    std::string expected = kSample;
    expected.replace(expected.find("Key1 = value one  "), 18, "Key1=new");
    // The 9 steps over "NoEquals" and its line break. The new key thus belongs after the last
    // filled line of the first Main section, before the blank line and not in the later [main].
    expected.replace(expected.find("NoEquals\n") + 9, 0, "Added=a\n");
    // Рус is the last section, so its new key lands at the end of the old text; a new section
    // follows after one blank line.
    expected += "Число=7\n\n[New]\nFlag=1\n";
    EXPECT_EQ(TTempFolder::Read(file), expected);
    EXPECT_EQ(ini.ReadString("Main", "Key1", ""), "new");
    EXPECT_EQ(ini.ReadInteger("Рус", "Число", 0), 7);
}

TEST_F(IniFileTest, WritingKeepsLineBreaksAndByteOrderMark) {
    std::string crlf = "\xEF\xBB\xBF[A]\r\nx=1\r\n";
    TTempFolder::Write(file, crlf);
    TIniFile ini(file);
    ini.WriteString("A", "y", "2");
    EXPECT_EQ(TTempFolder::Read(file), "\xEF\xBB\xBF[A]\r\nx=1\r\ny=2\r\n");
    // Finding x also shows that the byte order mark does not hide the [A] header behind it.
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
}

TEST_F(IniFileTest, AValueTheFileAlreadyHoldsIsNotWrittenAgain) {
    TIniFile ini(file);
    ini.WriteString("Main", "Int", "42");
    // The comparison is with the first of the two spellings, the one that reads return; the line
    // DUP=second plays no part.
    ini.WriteString("MAIN", "dup", "first");
    EXPECT_EQ(Inode(), FInode);  // the same file: never replaced
    EXPECT_EQ(TTempFolder::Read(file), kSample);
    ini.WriteString("Main", "Key1", "value one");  // the same value, spelt otherwise: written as a profile line
    EXPECT_NE(Inode(), FInode);
    std::string expected = kSample;
    expected.replace(expected.find("Key1 = value one  "), 18, "Key1=value one");
    EXPECT_EQ(TTempFolder::Read(file), expected);
    ini.WriteString("Main", "Int", "43");
    EXPECT_EQ(ini.ReadInteger("Main", "Int", 0), 43);
}

TEST_F(IniFileTest, WritingCreatesTheFileAndQuotedValuesReadBackBare) {
    TIniFile ini(dir / "new.ini");
    ini.WriteString("S", "List", "\"a,b c\"");
    EXPECT_EQ(TTempFolder::Read(dir / "new.ini"), "[S]\nList=\"a,b c\"\n");
    // Quotes are stored as given but removed on reading, so the value read differs from the value
    // written.
    EXPECT_EQ(ini.ReadString("S", "List", ""), "a,b c");
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection) {
    TIniFile ini(file);
    ini.DeleteKey("main", "DUP");  // both spellings of the key go
    EXPECT_FALSE(ini.ValueExists("Main", "dup"));
    EXPECT_TRUE(ini.ValueExists("Main", "Int"));
    ini.EraseSection("MAIN");  // both sections of that name go
    EXPECT_FALSE(ini.SectionExists("Main"));
    // The blank line inside Main goes with it, while the lines ahead of the first header belong to
    // no section and stay.
    EXPECT_EQ(TTempFolder::Read(file), "; leading comment\nOrphan=before any section\n[ Рус ]\nКлюч=значение\n");
    std::string before = TTempFolder::Read(file);
    ini.DeleteKey("Nothing", "x");
    EXPECT_EQ(TTempFolder::Read(file), before);
}

// Each case would read back as something else: a line break starts another line, "=" moves the
// split between key and value, "]" ends the header early and ";" makes a comment. The file is
// compared after every case, so a partial write would show.
TEST_F(IniFileTest, WritesThatAProfileLineCannotHoldAreRefused) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Main", "Key1", "two\nlines"}, {"Main", "Key1", "cr\r"}, {"Main", "a=b", "v"}, {"Main", "", "v"},
        {"Ma]in", "k", "v"},            {"", "k", "v"},           {"Main", ";k", "v"},  {"Ma\nin", "k", "v"},
    };
    TIniFile ini(file);
    for (const auto& c : cases) {
        EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), EIniFileException) << c.section << "/" << c.key;
        EXPECT_EQ(TTempFolder::Read(file), kSample);
    }
}

TEST_F(IniFileTest, AFailedWriteLeavesNothingBehind) {
    TIniFile missingFolder(dir / "no/such/folder.ini");
    EXPECT_THROW(missingFolder.WriteString("A", "b", "c"), EIniFileException);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
    TIniFile folder(dir.Path());
    EXPECT_THROW(folder.WriteString("A", "b", "c"), EIniFileException);
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);  // only Settings.ini; no temporary file left
}

TEST_F(IniFileTest, AnUnreadableFileIsNeverOverwritten) {
    // Permission bits do not stop root from reading, so the write would not fail there.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::filesystem::permissions(file, std::filesystem::perms::none);
    TIniFile ini(file);
    EXPECT_THROW(ini.WriteString("Main", "Key1", "x"), EIniFileException);
    // The test needs its own access back before it can compare the contents.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    EXPECT_EQ(TTempFolder::Read(file), kSample);
}

}  // namespace
