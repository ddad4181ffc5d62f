/*
 * Checks the getters that read program settings from Settings.ini in the host program folder. The
 * fixture points that folder at a temporary one before each test; a test then writes the ini text,
 * calls the getters and compares the returned values. Folder getters may also create what they
 * return, so existence on disk is checked after the call.
 */
#include "platform/win/TempFolder.h"

#include "ComUnits/uComFunctions.h"
#include "ComUnits/uINIConfig.h"
#include "win/Files.h"
#include "win/Program.h"

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    TTempFolder home;
    void SetUp() override { SetHostProgramFolder(home.Path()); }
    // The program folder setting outlives the fixture object; without this a later test could read
    // settings from this test's folder.
    void TearDown() override { SetHostProgramFolder(""); }
    void Settings(const std::string& content) { TTempFolder::Write(home / "Settings.ini", content); }
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
    EXPECT_EQ(GetAutoSaveFolder(), home / "Reports/");
    EXPECT_TRUE(DirectoryExists(home / "Reports"));
    EXPECT_EQ(GetRepTempFolder(), home / "ReportTemp/");
    EXPECT_TRUE(DirectoryExists(home / "ReportTemp"));
    EXPECT_EQ(GetSendRepFolder(), home / "Out/");
    EXPECT_TRUE(DirectoryExists(home / "Out"));
    EXPECT_EQ(GetReportsDir(), home / "Reports");
    EXPECT_EQ(GetDefRepPeriod(), 0);
    EXPECT_EQ(GetExportType(), 0);
    struct Case {
        const char* name;
        bool (*get)();
        bool def;
    } cases[] = {
        {"StoreSelect", GetStoreSelect, true},       {"RecyClear", GetEMailRecyClear, true},
        {"ToPack", GetEMailToPack, true},            {"UseData", GetAutoSaveUseData, true},
        {"CurrDay", GetCurrDay, false},              {"Apply", GetDbgApply, false},
        {"LastPeriod", GetDbgLastPeriod, false},     {"CAN", GetDbgCan, false},
        {"PrintContractType", GetPrintContractType, false}, {"UseID", GetAutoSaveUseID, false},
        {"UseEmtID", GetAutoSaveUseEmtID, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.get(), c.def) << c.name;
    EXPECT_FALSE(FileExists(home / "Settings.ini"));  // reading creates nothing
}

// As 2 and -1 show, an integer other than zero reads as true. Text that is no integer, and a key
// missing from its section such as RecyClear here, give the default.
TEST_F(SettingsTest, BooleanAndIntegerKeys) {
    Settings(
        "[COM_SETTINGS]\nStoreSelect=0\nCurrDay=2\n[DBG_SETTINGS]\nCAN=1\nApply=yes\n[FACT_SETTINGS]\n"
        "PrintContractType=1\n[FACT_AUTOSAVE]\nUseData=0\nUseID=-1\n[E-MAIL]\nToPack=0\n[EXPORT_SETTINGS]\nExport_Type=3\n");
    EXPECT_FALSE(GetStoreSelect());
    EXPECT_TRUE(GetCurrDay());
    EXPECT_TRUE(GetDbgCan());
    EXPECT_FALSE(GetDbgApply());  // not an integer: the default
    EXPECT_TRUE(GetPrintContractType());
    EXPECT_FALSE(GetAutoSaveUseData());
    EXPECT_TRUE(GetAutoSaveUseID());
    EXPECT_FALSE(GetEMailToPack());
    EXPECT_TRUE(GetEMailRecyClear());
    EXPECT_EQ(GetExportType(), 3);
    Settings("[COM_SETTINGS]\nStoreSelect=2\n");  // read anew on every call
    EXPECT_TRUE(GetStoreSelect());
}

// The results agree with a value cut to its low eight bits and then accepted only if it is 1: 257
// becomes 1, 256 becomes 0, and -1 becomes 255, which is refused and gives 0.
TEST_F(SettingsTest, DefaultReportPeriod) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"abc", 0}, {"257", 1}, {"256", 0}, {"", 0}};
    for (const auto& c : cases) {
        Settings(std::string("[COM_SETTINGS]\nDefRepPeriod=") + c.value + "\n");
        EXPECT_EQ(GetDefRepPeriod(), c.expected) << c.value;
    }
}

TEST_F(SettingsTest, FoldersFromTheFile) {
    // The / operator binds tighter than +, so each path is joined before it goes into the text.
    Settings("[COM_SETTINGS]\nAutoSaveFolder=" + home / "Rep" + "\nRepTempFldr=" + home / "Tmp" + "\n[E-MAIL]\nSendRepFldr=" +
             home / "Send" + "\n[FACT_AUTOSAVE]\nPath=" + home / "Base" + "\n");
    // The two COM_SETTINGS folders come back as written, while GetSendRepFolder and
    // GetAutoSavePath add the closing delimiter. Code that appends a file name has to allow for
    // both.
    EXPECT_EQ(GetAutoSaveFolder(), home / "Rep");
    EXPECT_TRUE(DirectoryExists(home / "Rep"));
    EXPECT_EQ(GetRepTempFolder(), home / "Tmp");
    EXPECT_EQ(GetSendRepFolder(), home / "Send/");
    EXPECT_EQ(GetAutoSavePath(0), home / "Base/");
    EXPECT_TRUE(DirectoryExists(home / "Base"));
    EXPECT_FALSE(DirectoryExists(home / "Reports"));  // the unused default is not created
    EXPECT_THROW(GetAutoSavePath(1), EAssertionFailed);
}

TEST_F(SettingsTest, EmptyFolderValuesGiveTheDefaults) {
    Settings("[COM_SETTINGS]\nAutoSaveFolder=\nRepTempFldr=  \n[E-MAIL]\nSendRepFldr=\"\"\n[FACT_AUTOSAVE]\nPath=\n");
    EXPECT_EQ(GetAutoSavePath(0), home / "Reports/");
    EXPECT_EQ(GetAutoSaveFolder(), home / "Reports/");
    EXPECT_EQ(GetRepTempFolder(), home / "ReportTemp/");
    EXPECT_EQ(GetSendRepFolder(), home / "Out/");
}

// A regular file stands where the path needs a folder, so creation must fail. The getter still
// returns the path, hence its result is no proof that the folder exists.
TEST_F(SettingsTest, AFolderThatCannotBeCreatedIsReturnedAllTheSame) {
    TTempFolder::Write(home / "file", "x");
    Settings("[COM_SETTINGS]\nRepTempFldr=" + home / "file/sub/" + "\n");
    EXPECT_EQ(GetRepTempFolder(), home / "file/sub/");
    EXPECT_FALSE(SafeForceDirectories(home / "file/sub"));
    EXPECT_FALSE(SafeForceDirectories(""));
    EXPECT_TRUE(SafeForceDirectories(home / "a/b"));
}

TEST_F(SettingsTest, MalformedFilesGiveTheDefaults) {
    // The key without an equals sign must not pick up the 1 from the nameless line after it.
    Settings("garbage\n[COM_SETTINGS\nDefRepPeriod\n=1\n\x01\x02\n[FACT_AUTOSAVE]]\nUseData\n");
    EXPECT_EQ(GetDefRepPeriod(), 0);
    EXPECT_TRUE(GetAutoSaveUseData());
}

TEST_F(SettingsTest, DebugMarkerFile) {
    EXPECT_FALSE(IsDebugIniPresent());
    // Written without content, as the presence of the file alone counts.
    TTempFolder::Write(home / "Debug.ini", "");
    EXPECT_TRUE(IsDebugIniPresent());
}

}  // namespace
