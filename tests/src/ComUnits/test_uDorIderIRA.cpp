/*
 * Tests the per-owner settings store: section names, sort orders, report periods, typed settings,
 * check boxes and report settings. The values go into an ini file under sections built by
 * MakeSectionName, and the tests often read that file directly to check the stored form as well as
 * the value read back. The fixture gives each test its own host folder and a fixed clock, on which
 * the period tests depend. Settings.ini in that folder holds the switches that choose the report
 * period.
 */
#include "ComUnits/uComFuncOfServices.h"
#include "ComUnits/uDorIderIRA.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "win/Files.h"
#include "win/MessageSink.h"
#include "win/Program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

// The test program stands for the service module: its export names the service.
extern "C" __attribute__((visibility("default"))) const char* const* GetServiceList() {
    static const char* const list[] = {"11111111-2222-3333-4444-555555555555", nullptr};
    return list;
}

namespace {

namespace fs = std::filesystem;

class DorIderIRA : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "quillon-dorider-XXXXXX").string();
        Home = ::mkdtemp(tmpl.data());
        SetHostProgramFolder(Home.string());
        // With the clock at 15 March 2024 the previous month is February of a leap year, so the
        // default period ends on the 29th.
        SetClockOverride(EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
    }
    void TearDown() override {
        // Clock and host folder belong to the whole process and would otherwise reach tests that
        // do not use this fixture.
        SetClockOverride(0);
        SetHostProgramFolder("");
        std::error_code ec;
        fs::remove_all(Home, ec);
    }
    std::string Module() const { return ExtractFileName(HostProgramFileName()); }
    void Settings(const std::string& Text) { std::ofstream(Home / "Settings.ini") << Text; }
    fs::path Home;
};

TEST_F(DorIderIRA, SectionNamesAreOwnerModuleAndKind) {
    // The owner is upper-cased, Cyrillic letters included; the kind keeps its case. Without a
    // third argument the module is the host program's file name.
    EXPECT_EQ(MakeSectionName("kv_схема", "Period"), "KV_СХЕМА/" + Module() + "/Period");
    EXPECT_EQ(MakeSectionName("kv", "Settings", "Other.dll"), "KV/Other.dll/Settings");
    EXPECT_EQ(GetModuleFileNameStr(), HostProgramFileName());
}

TEST_F(DorIderIRA, SortOrdersAndTheirSwitch) {
    // The "x" shows that a missing key clears the variable as well as returning False.
    std::string v = "x";
    EXPECT_FALSE(ReadOrderBy("kv", "F.Q.00A1", v));
    EXPECT_EQ(v, "");
    WriteOrderBy("kv", "F.Q.00A1", "NAME DESC,ID");
    WriteOrderByDef("kv", "F.Q.00A1", "ID");
    EXPECT_TRUE(ReadOrderBy("kv", "F.Q.00A1", v));
    EXPECT_EQ(v, "NAME DESC,ID");
    EXPECT_TRUE(ReadOrderByDef("kv", "F.Q.00A1", v));
    EXPECT_EQ(v, "ID");
    // The order and its default are separate values, so deleting one leaves the other readable.
    DeleteOrderByDef("kv", "F.Q.00A1");
    EXPECT_FALSE(ReadOrderByDef("kv", "F.Q.00A1", v));
    EXPECT_TRUE(ReadOrderBy("kv", "F.Q.00A1", v));

    EXPECT_TRUE(GetOrderBySave("kv"));
    GetDorIderIRAIni().WriteBool("KV_ORDERBY", "SAVE", false);
    EXPECT_FALSE(GetOrderBySave("kv"));
}

TEST_F(DorIderIRA, PeriodKeysReadBackAndBadTextsReadAsZero) {
    TDateTime begin = EncodeDateTime(2024, 2, 1, 0, 0, 0, 0);
    TDateTime end = EncodeDateTime(2024, 2, 29, 23, 59, 59, 0);
    WriteStartingDate("kv", begin);
    WriteEndingDate("kv", end);
    WriteClosingDate("kv", Date());
    EXPECT_DOUBLE_EQ(ReadStartingDate("kv"), begin);
    // The end goes through text, so it is compared with a tolerance of 1e-8 days, just under a
    // millisecond.
    EXPECT_NEAR(ReadEndingDate("kv"), end, 1e-8);
    EXPECT_TRUE(IsClosingToday("kv"));
    EXPECT_EQ(GetDorIderIRAIni().ReadString(MakeSectionName("kv", "Period"), "STARTING", ""), "01.02.2024");

    // Text that is no date reads as 0, the same as a missing key, so the closing day cannot be
    // taken for today.
    GetDorIderIRAIni().WriteString(MakeSectionName("kv", "Period"), "CLOSING", "вчера");
    EXPECT_EQ(ReadClosingDate("kv"), 0);
    EXPECT_FALSE(IsClosingToday("kv"));
    EXPECT_EQ(ReadStartingDate("other"), 0);
}

struct SettingCase {
    const char* stored;  // nullptr: no key
    Variant def;
    int kind;
    Variant expected;
};
// The test framework finds this by overload when it prints a parameter. A null text is replaced
// because streaming a null char pointer is undefined.
void PrintTo(const SettingCase& c, std::ostream* os) { *os << "kind " << c.kind << " of " << (c.stored ? c.stored : "(none)"); }

class TypedSettings : public DorIderIRA, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(TypedSettings, ReadTheKindOrTheDefault) {
    const SettingCase& c = GetParam();
    // A null text leaves the key out, which is a different case from an empty one.
    if (c.stored != nullptr) GetDorIderIRAIni().WriteString(MakeSectionName("kv", "Settings"), "G/K", c.stored);
    Variant got = GetSetting("kv", "G", "K", c.def, c.kind);
    EXPECT_EQ(got.VarType(), c.expected.VarType());
    if (c.expected.IsDate()) EXPECT_NEAR(got.AsDateTime(), c.expected.AsDateTime(), 1e-9);
    else EXPECT_TRUE(Variant::VarSame(got, c.expected)) << got.AsString();
}

// An empty integer text gives the default 5, like a missing key would, and "2" reads as True. One
// stored text, "16.03.2024 16:00:00", gives the full moment, the day alone or the time alone
// depending on the kind. Kind 8 gives an empty Variant instead of the default.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedSettings,
    ::testing::Values(SettingCase{"abc", Variant("d"), skText, Variant("abc")},
                      SettingCase{nullptr, Variant("d"), skText, Variant("d")},
                      SettingCase{"", Variant(5), skInteger, Variant(5)},
                      SettingCase{"7", Variant(5), skInteger, Variant(7)},
                      SettingCase{"True", Variant(false), skBoolean, Variant(true)},
                      SettingCase{"0", Variant(true), skBoolean, Variant(false)},
                      SettingCase{"2", Variant(false), skBoolean, Variant(true)},
                      SettingCase{nullptr, Variant(true), skBoolean, Variant(true)},
                      SettingCase{"2.5", Variant(0), skFloat, Variant(2.5)},
                      SettingCase{nullptr, Variant(1.25), skFloat, Variant(1.25)},
                      SettingCase{"9000000000", Variant(0), skInt64, Variant(int64_t{9000000000})},
                      SettingCase{"16.03.2024 16:00:00", Variant(0), skDateTime,
                                  Variant::FromDate(EncodeDateTime(2024, 3, 16, 16, 0, 0, 0))},
                      SettingCase{"16.03.2024 16:00:00", Variant(0), skDate, Variant::FromDate(EncodeDate(2024, 3, 16))},
                      SettingCase{"16.03.2024 16:00:00", Variant(0), skTime, Variant::FromDate(EncodeTime(16, 0, 0, 0))},
                      SettingCase{"1", Variant(0), 8, Variant()}));

TEST_F(DorIderIRA, AStoredTextOfTheWrongFormRaisesNamingSectionKeyAndText) {
    GetDorIderIRAIni().WriteString(MakeSectionName("kv", "Settings"), "G/K", "abc");
    try {
        GetSetting("kv", "G", "K", Variant(5), skInteger);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        std::string expected = "uDorIderIRA.GetSetting\nсекция: KV/" + Module() +
                               "/Settings\nключ: G/K\nНеверный тип считываемого значения: <abc>\nОшибка:";
        // Only the start is compared, since the words after the last label come from the failed
        // conversion.
        EXPECT_EQ(std::string(e.Message()).substr(0, expected.size()), expected);
    }
}

TEST_F(DorIderIRA, SettingsAreWrittenByTypeWithAPointWhateverTheLocale) {
    struct Case {
        Variant value;
        const char* stored;
    } cases[] = {
        {Variant(2.5), "2.5"},
        {Variant(7), "7"},
        {Variant(true), "1"},
        {Variant(false), "0"},
        {Variant("текст"), "текст"},
        {Variant::FromDate(EncodeDateTime(2024, 3, 16, 16, 0, 0, 0)), "16.03.2024 16:00:00"},
    };
    // The comma has to be the current separator, or "2.5" would prove nothing about independence
    // from the locale.
    ASSERT_EQ(FormatSettings().DecimalSeparator, ',');
    for (const Case& c : cases) {
        SetSetting("kv", "", "K", c.value);
        EXPECT_EQ(GetDorIderIRAIni().ReadString(MakeSectionName("kv", "Settings"), "K", "?"), c.stored);
    }
    EXPECT_DOUBLE_EQ(GetSetting("kv", "", "K", Variant(0), skDateTime).AsDateTime(),
                     EncodeDateTime(2024, 3, 16, 16, 0, 0, 0));
}

TEST_F(DorIderIRA, UnsupportedValuesWriteNothingAndShowTheErrorBox) {
    TScriptedMessageSink sink;
    TMessageSinkScope scope(sink);
    // None of the three has a stored form: an unassigned Variant, a null and an array. Each must
    // give its own box.
    for (const Variant& v : {Variant(), Variant::Null(), Variant::ArrayOf({Variant(1)})}) SetSetting("kv", "G", "K", v);
    ASSERT_EQ(sink.Boxes.size(), 3u);
    EXPECT_EQ(sink.Boxes[0].Caption, "Error");
    EXPECT_EQ(sink.Boxes[0].Text, "uDorIderIRA.SetSetting:\r\nSection: KV/" + Module() +
                                      "/Settings\r\nKey: G/K\r\nIncorrect type of written value");
    EXPECT_FALSE(GetDorIderIRAIni().ValueExists(MakeSectionName("kv", "Settings"), "G/K"));
}

TEST_F(DorIderIRA, MultiLineTextsSurviveARoundTrip) {
    // A line break would end an ini value, so it has to be stored in another form. The backslash
    // followed by "n" in the path must still come back as two characters and not as a break.
    const std::string phrase = "Первая строка\r\nC:\\Отчеты\\n\r\nтретья";
    SetSetting("kv", "AmountFrm", "CertAddedInf", Variant(phrase));
    EXPECT_EQ(GetSetting("kv", "AmountFrm", "CertAddedInf", Variant(""), skText).AsString(), phrase);
}

struct PeriodCase {
    const char* settings;
    bool savedToday;
    int beginMonth, endMonth;  // 0: the saved period (5..6 of 2023)
};

class ReportPeriod : public DorIderIRA, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(ReportPeriod, FollowsTheSwitches) {
    const PeriodCase& c = GetParam();
    Settings(c.settings);
    WriteStartingDate("kv", EncodeDate(2023, 5, 1));
    WriteEndingDate("kv", EncodeDateTime(2023, 6, 30, 23, 59, 59, 0));
    // The saved closing date is today or yesterday, which decides whether CurrDay may bring the
    // saved period back.
    WriteClosingDate("kv", c.savedToday ? Date() : IncDay(Date(), -1));
    TDateTime b = 0, e = 0;
    GetReportPeriod(b, e, "kv");
    if (c.beginMonth == 0) {
        EXPECT_DOUBLE_EQ(b, EncodeDate(2023, 5, 1));
        EXPECT_EQ(MonthOf(e), 6);
    } else {
        EXPECT_DOUBLE_EQ(b, EncodeDate(2024, c.beginMonth, 1));
        EXPECT_DOUBLE_EQ(e, EndOfTheMonth(EncodeDate(2024, c.endMonth, 1)));
    }
}

// The clock stands in March, so 2 is the default previous month and 3 the current one under
// DefRepPeriod. CurrDay restores the saved period only if its closing date is today; with
// yesterday's the result is February. LastPeriod restores it even with yesterday's date, and
// applied debug settings without LastPeriod make CurrDay count for nothing.
INSTANTIATE_TEST_SUITE_P(
    Switches, ReportPeriod,
    ::testing::Values(PeriodCase{"", true, 2, 2},  // the previous month by default
                      PeriodCase{"[COM_SETTINGS]\nDefRepPeriod=1\n", true, 3, 3},
                      PeriodCase{"[COM_SETTINGS]\nCurrDay=1\n", true, 0, 0},
                      PeriodCase{"[COM_SETTINGS]\nCurrDay=1\n", false, 2, 2},
                      PeriodCase{"[DBG_SETTINGS]\nCAN=1\nApply=1\nLastPeriod=1\n", false, 0, 0},
                      PeriodCase{"[DBG_SETTINGS]\nCAN=1\nApply=1\n[COM_SETTINGS]\nCurrDay=1\n", true, 2, 2}));

TEST_F(DorIderIRA, TheDefaultPeriodEndsAtTheLastMillisecond) {
    TDateTime b = 0, e = 0;
    GetDefaultReportPeriod(b, e);
    EXPECT_DOUBLE_EQ(b, EncodeDate(2024, 2, 1));
    EXPECT_DOUBLE_EQ(e, EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
}

TEST(ServiceGUID, ComesFromTheModulesExport) { EXPECT_EQ(GetServiceGUID(), "11111111-2222-3333-4444-555555555555"); }

}  // namespace

#include "libs/OrdexComponents.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

TEST_F(DorIderIRA, CheckBoxStatesRoundTripAndAnEndingCheckedBoxIsClickedOnceMore) {
    TOwned<TForm> form(New<TForm>(nullptr));
    auto* group = New<TGroupBox>(form.get());
    group->SetName("gbFirmType");
    group->SetParent(form.get());
    // Assigning a changed state fires OnClick once, and a box that ends checked is clicked once
    // more. So chkA goes from off to on with 1 + 1 = 2, chkB is already on and gets 1, chkC is
    // switched off with 1, and chkD gets 0. Without a key the box keeps its state, but chkE, being
    // checked, is still clicked.
    struct Case {
        const char* name;
        const char* stored;  // nullptr: no key
        bool before;
        bool after;
        int clicks;
    } cases[] = {
        {"chkA", "True", false, true, 2},  {"chkB", "True", true, true, 1},   {"chkC", "False", true, false, 1},
        {"chkD", "False", false, false, 0}, {"chkE", nullptr, true, true, 1}, {"chkF", nullptr, false, false, 0},
        {"chkG", "1", false, true, 2},
    };
    std::vector<int> clicks(std::size(cases), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* box = New<TCheckBox>(form.get());
        box->SetName(cases[i].name);
        box->SetParent(group);
        box->SetChecked(cases[i].before);
        // Attached after the starting state is set, so that assignment is not counted.
        box->OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
        if (cases[i].stored != nullptr)
            GetDorIderIRAIni().WriteString(MakeSectionName("kv", "Settings"), std::string("AmountFrm/gbFirmType.") + cases[i].name,
                                           cases[i].stored);
    }
    auto* notABox = New<TEdit>(form.get());
    notABox->SetName("edNot");
    notABox->SetParent(group);
    LoadCheckBoxStates("kv", "AmountFrm", group);
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* box = static_cast<TCheckBox*>(form->FindComponent(cases[i].name));
        EXPECT_EQ(box->Checked(), cases[i].after) << cases[i].name;
        EXPECT_EQ(clicks[i], cases[i].clicks) << cases[i].name;
    }
    SaveCheckBoxStates("kv", "AmountFrm", group);
    TIniFile ini = GetDorIderIRAIni();
    EXPECT_EQ(ini.ReadString(MakeSectionName("kv", "Settings"), "AmountFrm/gbFirmType.chkC", ""), "False");
    // Loaded as "1", written back as "True": saving uses one spelling.
    EXPECT_EQ(ini.ReadString(MakeSectionName("kv", "Settings"), "AmountFrm/gbFirmType.chkG", ""), "True");
    EXPECT_FALSE(ini.ValueExists(MakeSectionName("kv", "Settings"), "AmountFrm/gbFirmType.edNot"));
}

TEST_F(DorIderIRA, ReportSettingsRoundTripAndMissingKeysLeaveTheSwitches) {
    TOwned<TReportSettings> rs(New<TReportSettings>(nullptr));
    rs->EmailList()->Add("a@firm.ru");
    rs->EmailList()->Add("Отдел <b@firm.ru>");
    rs->SetEmailIndex(1);
    rs->SetShortStyle(true);
    rs->SetUseCurrentAddress(false);
    SaveReportSettings("kv", rs.get());
    TIniFile ini = GetDorIderIRAIni();
    std::string section = MakeSectionName("kv", "ReportSettings");
    EXPECT_EQ(ini.ReadInteger(section, "Shrt", 0), 1);
    // A switch that is off is stored by leaving its key out, so loading cannot tell it from one
    // never saved and keeps the target's own value.
    EXPECT_FALSE(ini.ValueExists(section, "AtAdr"));

    TOwned<TReportSettings> back(New<TReportSettings>(nullptr));
    back->SetShortStyle(false);
    back->SetUseCurrentAddress(true);
    LoadReportSettings("kv", back.get());
    EXPECT_EQ(back->EmailList()->ToVector(), rs->EmailList()->ToVector());
    EXPECT_EQ(back->EmailIndex(), 1);
    EXPECT_EQ(back->CurrentEmail(), "Отдел <b@firm.ru>");
    EXPECT_TRUE(back->ShortStyle());
    EXPECT_TRUE(back->UseCurrentAddress());  // no AtAdr key: as it was

    // Without addresses both address keys go.
    rs->EmailList()->Clear();
    rs->SetShortStyle(false);
    SaveReportSettings("kv", rs.get());
    EXPECT_FALSE(ini.ValueExists(section, "ELst"));
    EXPECT_FALSE(ini.ValueExists(section, "EInd"));
    EXPECT_FALSE(ini.ValueExists(section, "Shrt"));

    // Loading an owner with nothing saved keeps the address list but sets the index to -1,
    // although it was 0 before.
    TOwned<TReportSettings> fresh(New<TReportSettings>(nullptr));
    fresh->EmailList()->Add("keep@firm.ru");
    fresh->SetEmailIndex(0);
    LoadReportSettings("other", fresh.get());
    EXPECT_EQ(fresh->EmailList()->Count(), 1);
    EXPECT_EQ(fresh->EmailIndex(), -1);
    EXPECT_TRUE(fresh->ShortStyle());
}

}  // namespace
