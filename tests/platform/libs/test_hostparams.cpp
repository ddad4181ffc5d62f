/*
 * Checks a store of named host parameters that is filled from built-in defaults, an ini file and a
 * separately kept mail password. Every test runs with a temporary folder as the host program's
 * folder and with the store reset before and after, since the store is shared by the whole
 * process. The tests write a file, call a loader and read values back by name, where a section and
 * its key are joined by "&". A load that fails is expected to leave the earlier values in place.
 */
#include "platform/win/TempFolder.h"

#include "libs/ZozODUded.h"
#include "win/Program.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class HostParamStore : public ::testing::Test {
protected:
    TTempFolder Home;

    void SetUp() override {
        SetHostProgramFolder(Home.Path());
        // A password left in the environment of the test run would win over the secret file and
        // change the results.
        unsetenv(std::string(kHostMailPasswordVariable).c_str());
        ResetHostParams();
    }
    void TearDown() override {
        ResetHostParams();
        SetHostProgramFolder("");
    }

    static Variant Get(std::string_view name) {
        Variant v;
        // A missing name fails the test but doesn't end it, so the caller goes on with an empty
        // Variant.
        EXPECT_TRUE(FindHostParam(name, v)) << name;
        return v;
    }
    void WriteSecret(const std::string& text, mode_t mode) {
        TTempFolder::Write(HostParamsSecretFileName(), text);
        // The mode is set after writing, because the umask can take bits away at creation and a
        // 0400 file can't be opened for writing by an ordinary owner. A failed ASSERT here leaves
        // only this helper, not the test that called it.
        ASSERT_EQ(chmod(HostParamsSecretFileName().c_str(), mode), 0);
    }
};

TEST_F(HostParamStore, DefaultsFollowTheTable) {
    for (const THostParamDef& d : HostParamDefs()) {
        Variant v;
        // A definition without a default must not be found at all, rather than be found with an
        // empty value.
        ASSERT_EQ(FindHostParam(d.Name, v), d.HasDefault) << d.Name;
        if (!d.HasDefault) continue;
        switch (d.Kind) {
        case THostParamKind::Integer: EXPECT_EQ(v.VarType(), varInteger) << d.Name; break;
        case THostParamKind::Boolean: EXPECT_EQ(v.VarType(), varBoolean) << d.Name; break;
        case THostParamKind::Text: EXPECT_EQ(v.VarType(), varString) << d.Name; break;
        }
    }
    Variant none;
    // Asked directly, as Get would count the missing value as a failure.
    EXPECT_FALSE(FindHostParam("COM_SETTINGS&RepTmpltFldr", none));
    EXPECT_EQ(Get("e-mail&port").AsInteger(), 465);
    EXPECT_TRUE(Get("E-MAIL&USESSL").AsBoolean());
}

TEST_F(HostParamStore, FileGivesTypedValuesUnderSectionNames) {
    // Keys under [HOST] are looked up by their bare name, the others as SECTION&Key. The known
    // name decides the type: "1" becomes true for USE_NAME_FOR_REPORT, while " 587 " loses its
    // blanks and becomes an integer for Port.
    TTempFolder::Write(HostParamsFileName(),
                       "; host configuration\n"
                       "[COM_SETTINGS]\nRepTmpltFldr=/srv/templates/\nOther=7\n"
                       "[E-MAIL]\nPort= 587 \nISPswrd=True\nUSESSL=0\nSrv=smtp.example.com\n"
                       "[HOST]\nUSER_NAME=Иванов И.И.\nuse_name_for_report=1\nEXT_SIGN_FOR_NEW_CLIENTS=12\n");
    LoadHostParamsFile(HostParamsFileName());

    struct Case {
        const char* name;
        Variant expected;
    } cases[] = {
        {"COM_SETTINGS&RepTmpltFldr", Variant("/srv/templates/")},
        {"com_settings&other", Variant("7")},  // not a known name: kept as text
        {"E-MAIL&Port", Variant(587)},
        {"E-MAIL&ISPswrd", Variant(true)},
        {"E-MAIL&USESSL", Variant(false)},
        {"E-MAIL&Srv", Variant("smtp.example.com")},
        {"USER_NAME", Variant("Иванов И.И.")},
        {"USE_NAME_FOR_REPORT", Variant(true)},
        {"EXT_SIGN_FOR_NEW_CLIENTS", Variant(12)},
        {"FACT_AUTOSAVE&AmntRepName", Variant(0)},  // untouched default
    };
    for (const Case& c : cases) {
        Variant v = Get(c.name);
        // The text alone can't tell the integer 587 from the string "587", so the type is compared
        // too.
        EXPECT_EQ(v.VarType(), c.expected.VarType()) << c.name;
        EXPECT_EQ(v.AsString(), c.expected.AsString()) << c.name;
    }
}

TEST_F(HostParamStore, BadFileIsRefusedAndChangesNothing) {
    struct Case {
        const char* content;
        const char* message;  // part of the error text
    } cases[] = {
        {"[E-MAIL]\nSrv=new\nPort=abc\n", "[E-MAIL] Port: an integer is expected"},
        {"[E-MAIL]\nSrv=new\nUSESSL=maybe\n", "[E-MAIL] USESSL: 1, 0, True or False is expected"},
        {"[E-MAIL]\nSrv=new\nWrd=pa55word\n", "the mail password is not kept in this file"},
        {"[e-mail]\nSrv=new\nwrd=pa55word\n", "the mail password is not kept in this file"},
    };
    // Srv=new stands before the bad line in each content. A loader that stored lines while reading
    // would leave "new" behind, but the default "" is expected.
    for (const Case& c : cases) {
        TTempFolder::Write(HostParamsFileName(), c.content);
        try {
            LoadHostParamsFile(HostParamsFileName());
            ADD_FAILURE() << c.content;
        } catch (const EHostParamsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("pa55word"), std::string::npos) << "a value is shown: " << e.what();
        }
        EXPECT_EQ(Get("E-MAIL&Srv").AsString(), "") << c.content;
    }
    // A file named by the caller must exist, unlike the one LoadHostParams looks for by itself.
    EXPECT_THROW(LoadHostParamsFile(Home / "none.ini"), EHostParamsError);
}

TEST_F(HostParamStore, MailPasswordComesFromTheEnvironmentOrAPrivateFile) {
    // Only the first line of the file is the password.
    WriteSecret("from-file\nsecond line\n", 0600);
    LoadHostMailPassword();
    EXPECT_EQ(Get("E-MAIL&Wrd").AsString(), "from-file");

    // The secret file is still there, so this shows that the variable goes first.
    setenv(std::string(kHostMailPasswordVariable).c_str(), "from-env", 1);
    LoadHostMailPassword();
    EXPECT_EQ(Get("E-MAIL&Wrd").AsString(), "from-env");
    unsetenv(std::string(kHostMailPasswordVariable).c_str());

    // Each mode lets the group or others read the file, which is enough for a refusal. The reset
    // drops "from-env", so the empty value below shows that nothing was taken from the file.
    for (mode_t mode : {0640, 0604, 0644}) {
        ResetHostParams();
        WriteSecret("exposed", mode);
        EXPECT_THROW(LoadHostMailPassword(), EHostParamsError) << std::oct << mode;
        EXPECT_EQ(Get("E-MAIL&Wrd").AsString(), "");
    }
}

TEST_F(HostParamStore, StartLoadsDefaultsFileAndPassword) {
    // A value set earlier must not survive a full load, which starts again from the defaults.
    SetHostParam("USER_NAME", Variant("left over"));
    LoadHostParams();  // no file, no password: the defaults alone
    EXPECT_EQ(Get("USER_NAME").AsString(), "");

    TTempFolder::Write(HostParamsFileName(), "[HOST]\nFIRM_NAME=ООО Ромашка\n");
    WriteSecret("pw", 0400);
    LoadHostParams();
    EXPECT_EQ(Get("FIRM_NAME").AsString(), "ООО Ромашка");
    EXPECT_EQ(Get("E-MAIL&Wrd").AsString(), "pw");

    // This load fails on the port, and the values of the previous load must remain, not the bare
    // defaults.
    TTempFolder::Write(HostParamsFileName(), "[E-MAIL]\nPort=x\n");
    EXPECT_THROW(LoadHostParams(), EHostParamsError);
    EXPECT_EQ(Get("FIRM_NAME").AsString(), "ООО Ромашка");
}

TEST_F(HostParamStore, HostSetsValuesByName) {
    SetHostParam("e-mail&srv", Variant("relay"));
    SetHostParam("NEW_NAME", Variant(5));
    EXPECT_EQ(Get("E-MAIL&Srv").AsString(), "relay");
    // An unknown name is accepted and added at the end of the list, while a blank one is refused.
    EXPECT_EQ(::HostParams().back().Name, "NEW_NAME");
    EXPECT_THROW(SetHostParam(" ", Variant(1)), EHostParamsError);
}

}  // namespace
