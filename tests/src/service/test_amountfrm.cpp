// The service's main form on the demo database: start-up defaults, the form's own settings from
// one opening to the next, the report list by rights and the odometer switches, the availability
// of the conditional reports, and bad input (unreadable settings, a wrong access string).

#include "ComUnits/uApplicationMessaging.h"
#include "ComUnits/uDorIderIRA.h"
#include "libs/DedErarUzav.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "libs/uOrdexComFunctions.h"
#include "oracle/Ora.h"
#include "platform/libs/DemoSessionFixture.h"
#include "rtl/DateUtils.h"
#include "service/uAmountFrm.h"
#include "src/service/ServiceTestHost.h"
#include "vcl/TypInfo.h"
#include "win/IniFiles.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Written in capitals here; InitServiceFormReturnsTheMainForm also passes the same identifier in
// small letters and expects a form from both.
constexpr const char* kService = "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0";
// 10 June 2026 09:30, a Wednesday.
const TDateTime kToday = EncodeDate(2026, 6, 10) + 9.5 / 24;

// Each test prepares the database options, the rights and the stored settings first and then calls
// Open, because the form picks them up while it is built and shown. Closing and opening again
// within one test shows what was saved, since the host, the session and the settings outlive the
// form.
class AmountFrmTest : public DemoSessionTest {
protected:
    void SetUp() override {
        DemoSessionTest::SetUp();
        // The clock is fixed before any form exists, because the default end day and the
        // not-serviced date are worked out from today and the tests compare them with exact dates.
        SetClockOverride(kToday);
        ResetConsoleLink();
        ResetDedErarUzav();
        Host = std::make_unique<TTestHost>();
        Host->Session = Session.get();
        SinkScope = std::make_unique<TMessageSinkScope>(Sink);
    }
    void TearDown() override {
        // The form goes first: its destruction saves the settings, so the session, the host and
        // the message sink still have to be there. Pending releases are processed next, before the
        // sink and the host go away, and the clock override is lifted at the end.
        CloseForm();
        Application->ProcessReleases();
        SinkScope.reset();
        Host.reset();
        ResetConsoleLink();
        SetClockOverride(0);
        DemoSessionTest::TearDown();
    }

    // The form as InitServiceForm builds it, shown.
    TAmountFrm* Open(const std::string& Mode = "111") {
        // The link is reset before every construction, so that the new form connects afresh and
        // gets the session and schema that the host holds at that moment. Tests change both
        // between two openings.
        ResetConsoleLink();
        Form = New<TAmountFrm>(Mode, Host.get(), kService, "ICON1");
        Form->Show();
        return Form;
    }
    // Frees the form; its destruction saves its settings.
    void CloseForm() {
        // A test may already have closed its form, so TearDown can call this again without effect.
        if (Form == nullptr) return;
        Form->Free();
        Form = nullptr;
    }
    template <class T>
    T* C(const char* Name) {
        return Form->Comp<T>(Name);
    }
    // A published property as text; "Text" of any control, memos included, as the control shows it.
    std::string Prop(const char* Name, const char* Property) {
        // Name has to belong to a component of the form, since the result is dereferenced. The
        // shortcut is taken for the plain property Text alone; a path such as EditBox.Text goes
        // through GetPropText, which also gives booleans as True or False and numbers as text.
        TComponent* c = Form->FindComponent(Name);
        if (auto* control = dynamic_cast<TControl*>(c); control != nullptr && std::string(Property) == "Text")
            return control->Text();
        return GetPropText(*c, Property);
    }
    // The report indexes of the list's rows, in row order.
    std::vector<int> Rows() {
        // A row number is not a report number: reports that are withheld or switched off leave no
        // gap, and the ones after them move up. The report is therefore read from the object
        // attached to the row.
        std::vector<int> out;
        TCheckListBox* box = Form->RepItemBox();
        for (int i = 0; i < box->Count(); ++i)
            out.push_back(dynamic_cast<TReportObject*>(box->Items()->Objects(i))->Index);
        return out;
    }
    // Gives the row of a report, or -1 when it is not listed. With the rights all granted and the
    // odometer switches off, report 55 is found in row 54 and report 54 gives -1.
    int RowOf(int Report) {
        std::vector<int> rows = Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == Report) return static_cast<int>(i);
        return -1;
    }
    void Option(const char* Name, int Value) {
        // This updates an existing option and inserts none. The tests call it before Open, so that
        // the form starts with the new value.
        Exec("UPDATE proc_option SET value = " + std::to_string(Value) + " WHERE name = '" + Name + "'");
    }
    void Withhold(int Report) {
        // Replaces a row the demo data may already hold for this operator and report, so the
        // refusal counts whatever was stored before.
        Exec(
            std::string("INSERT OR REPLACE INTO srv_report_right (user_name, report_guid, granted) VALUES ('DEMO', '") +
            ReportListTable[Report].Guid + "', 0)");
    }
    // A report without a row in this table counts as granted, so emptying the table gives the
    // operator the full list.
    void GrantAll() { Exec("DELETE FROM srv_report_right"); }
    // A key of the form's own settings section.
    void Store(const std::string& Key, const std::string& Value, const std::string& Schema = "KV") {
        // The schema is part of the section name, which keeps the settings of two schemas apart in
        // the same store. Key carries its own prefix, uAmountFrm/ or AmountFrm/, and has to be
        // given as the form writes it.
        GetDorIderIRAIni().WriteString(MakeSectionName(Schema, "Settings"), Key, Value);
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        // The sink collects boxes for the whole test, so the texts of earlier openings are
        // included.
        for (const TMessageBoxCall& box : Sink.Boxes) out.push_back(box.Text);
        return out;
    }

    std::unique_ptr<TTestHost> Host;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    TAmountFrm* Form = nullptr;
};

// One expected property of one named control; tables of these are compared by ExpectStates.
struct TStateRow {
    const char* Name;
    const char* Property;
    std::string Value;  // as GetPropText shows it
};

void ExpectStates(const std::function<std::string(const char*, const char*)>& Get, const std::vector<TStateRow>& Rows) {
    // Uses EXPECT, not ASSERT, so one wrong control does not hide the others; the control and
    // property are added to the failure text.
    for (const TStateRow& r : Rows) EXPECT_EQ(Get(r.Name, r.Property), r.Value) << r.Name << "." << r.Property;
}

// --- start-up -----------------------------------------------------------------------------------

TEST_F(AmountFrmTest, StartUpWithoutSettingsGivesTheDefaults) {
    Open();
    auto get = [this](const char* n, const char* p) { return Prop(n, p); };
    ExpectStates(get,
                 {
                     {"edCountDay", "Text", "3"},
                     {"UpDown1", "Position", "3"},
                     {"edtNameSystem", "Text", "Corvane"},
                     {"edtOKED", "Text", ""},
                     {"chkDateAcRep", "Checked", "True"},
                     {"chOthHead", "Checked", "False"},
                     {"chOthBody", "Checked", "False"},
                     {"Phrase_0", "Text", TranslateAplText(rrstrPhrase_0)},
                     {"Phrase_1", "Text", TranslateAplText(rrstrPhrase_1)},
                     {"Phrase_5", "Text", TranslateAplText(rrstrPhrase_5)},
                     {"edArrearsPhrase0", "Text", TranslateAplText(rrstrArrearsPhrase0)},
                     {"mmArrearsPhrase7", "Text", TranslateAplText(rrstrArrearsPhrase7)},
                     {"chkCTClient", "Checked", "True"},
                     {"chkCTBuyer", "Checked", "False"},
                     {"chkClientINN", "Checked", "True"},
                     {"CB_CardsNotTrn", "Checked", "True"},
                     {"CB_Detail", "Checked", "True"},
                     {"CB_SelCards", "Checked", "False"},
                     {"RG_CrdOrderBy_1", "ItemIndex", "1"},
                     {"chkShowSLBarrier", "Checked", "True"},
                     {"chkShowWLBarrier", "Checked", "False"},
                     {"chkShowMLBarrier", "Checked", "True"},
                     {"edpTrnType", "EditBox.Text", "11,24,25"},
                     {"dtpReportingMonth", "Format", "MMMM yyyy"},
                     // The demo centre works online, shows VAT and has virtual coupons.
                     {"rgOnlineTrnType1", "Visible", "True"},
                     {"chkShowDiscountVat2", "Visible", "True"},
                     {"chkShowVirtCoupons", "Visible", "True"},
                     {"PageControlClient", "ActivePage", "TabAllClients"},
                 });
    // Today is 10 June 2026, so the default end day is tomorrow, 11 June, at 16:00, whatever the
    // present time of day.
    EXPECT_DOUBLE_EQ(C<TDateTimeSelector>("dtpEndDay")->DateTime(), EncodeDate(2026, 6, 11) + 16.0 / 24);
    // The locale's date-time format, without its seconds.
    std::string format = GetLocaleDateTimeFormat();
    // Cuts three characters from the one before ss, that is the separator and the seconds:
    // hh:mm:ss becomes hh:mm.
    format.erase(format.find("ss") - 1, 3);
    EXPECT_EQ(Prop("dtpEndDay", "Format"), format);
    // Six months back from the fixed clock, with the time of day kept: 10 December 2025, 09:30.
    EXPECT_DOUBLE_EQ(C<TDateTimeSelector>("dtsDateNotService")->DateTime(), IncMonth(kToday, -6));
    EXPECT_DOUBLE_EQ(C<TNumberEdit>("nedNormOfFuelRate")->Value(), 0.0);
    EXPECT_EQ(Form->CardsOrderBy(), "DATEOF");
    EXPECT_TRUE(Form->Detail());
    EXPECT_TRUE(Form->CardsNotTrn());
    EXPECT_FALSE(Form->MasterDetail);
    // The presets of the selection lists.
    EXPECT_TRUE(Form->EmitentList()->All);
    EXPECT_FALSE(Form->TrnTypeList()->All);
    // The same three types that the edpTrnType box shows above, so the list and its text start in
    // step.
    EXPECT_EQ(Form->TrnTypeList()->GetsIDList(), "11,24,25");
    // This list starts with one entry whose ID is 0, not empty. The ASSERT guards the access to
    // item 0.
    ASSERT_EQ(Form->FaceList()->Count(), 1);
    EXPECT_EQ(Form->FaceList()->Items(0)->GetID(), 0);
    EXPECT_FALSE(Form->SrvCrdList()->All);
    EXPECT_EQ(Form->AccCngRsnListFirst()->Count(), 0);
    // An empty selection box shows the text of its list for everything, so the two have to agree.
    EXPECT_EQ(Prop("edpSrvList2", "EditBox.TextEmpty"), Form->SrvList2()->GetAllText());
    // Firms, their first type, in work: the client filter.
    EXPECT_EQ(Form->CurrentDataSet(), C<TOraQuery>("OraQuery1"));
    // The parts follow the controls: WHO=1 for firms, IN_WORK=1 for the working ones, and
    // CLIENTTYPE = 0 because chkCTClient is the one firm-type box checked by default.
    EXPECT_EQ(Form->CurrentDataSet()->Filter(), "WHO=1 AND IN_WORK=1 AND ( (CLIENTTYPE = 0))");
    EXPECT_TRUE(Form->CurrentDataSet()->Filtered());
    EXPECT_TRUE(Warnings().empty());
}

// --- settings -----------------------------------------------------------------------------------

TEST_F(AmountFrmTest, SettingsComeBackAtTheNextOpeningPerSchema) {
    Open();
    // The edit box beside it is not set here; it has to show 7 as well after the next opening.
    C<TUpDown>("UpDown1")->SetPosition(7);
    C<TEdit>("edtOKED")->SetText("01.23");
    C<TEdit>("edtLicense")->SetText("L-42");
    C<TEdit>("edtNameSystem")->SetText("Quillon");
    C<TCheckBox>("chkDateAcRep")->SetChecked(false);
    // Multi-line texts have to come back with their line breaks, both here and in the report
    // footer.
    C<TMemo>("Phrase_3")->SetText("first\r\nsecond\r\nthird");
    C<TMemo>("mmoReportFooter")->SetText("footer 1\r\nfooter 2");
    C<TEdit>("edPometa")->SetText("mark");
    C<TCheckBox>("chOthHead")->SetChecked(true);
    C<TNumberEdit>("nedNormOfFuelRate")->SetValue(2.5);
    // This box adds CLIENTTYPE = 1 to the client filter, next to the 0 of the box that is checked
    // by default; the filter is looked at after the second opening.
    C<TCheckBox>("chkCTCONSIGNEE")->SetChecked(true);
    C<TCheckBox>("chkClientINN")->SetChecked(false);
    // The date is deliberately not tomorrow, so that the check after the next opening can tell a
    // restored date from a restored time of day. Only 18:30 is expected back.
    C<TDateTimeSelector>("dtpEndDay")->SetDateTime(EncodeDate(2026, 1, 2) + 18.5 / 24);
    // The items carry an ID without a text, which is enough for the setting: it comes back in the
    // edit box as 3,5.
    Form->AccCngRsnListFirst()->Add(TDBItem::Create(VarArrayOf({Variant(3.0)})));
    Form->AccCngRsnListFirst()->Add(TDBItem::Create(VarArrayOf({Variant(5.0)})));
    // Closing is the step that saves, so the values above reach the settings here.
    CloseForm();

    Open();
    auto get = [this](const char* n, const char* p) { return Prop(n, p); };
    ExpectStates(get,
                 {
                     {"edCountDay", "Text", "7"},
                     {"UpDown1", "Position", "7"},
                     {"edtOKED", "Text", "01.23"},
                     {"edtLicense", "Text", "L-42"},
                     {"edtNameSystem", "Text", "Quillon"},
                     {"chkDateAcRep", "Checked", "False"},
                     {"Phrase_3", "Text", "first\r\nsecond\r\nthird"},
                     {"mmoReportFooter", "Text", "footer 1\r\nfooter 2"},
                     {"edPometa", "Text", "mark"},
                     {"chOthHead", "Checked", "True"},
                     {"chkCTCONSIGNEE", "Checked", "True"},
                     {"chkClientINN", "Checked", "False"},
                     {"edtpnlAccCngRsnListFirst", "EditBox.Text", "3,5"},
                 });
    EXPECT_DOUBLE_EQ(C<TNumberEdit>("nedNormOfFuelRate")->Value(), 2.5);
    // Only the time of day comes back; the day is tomorrow.
    EXPECT_NEAR(C<TDateTimeSelector>("dtpEndDay")->DateTime(), EncodeDate(2026, 6, 11) + 18.5 / 24, 1e-6);
    // The reasons are on the server before anyone touches the page.
    EXPECT_EQ(Scalar("SELECT group_concat(id, ',') FROM (SELECT CAST(id AS INTEGER) AS id FROM x$temp_id WHERE p_type "
                     "= 'ACC_CNG_RSN_FIRST' ORDER BY seq)")
                  .AsString(),
              "3,5");
    // Both firm types are in the filter.
    EXPECT_NE(Form->CurrentDataSet()->Filter().find("(CLIENTTYPE = 0) OR  (CLIENTTYPE = 1)"), std::string::npos);
    CloseForm();

    // Another schema from the same host folder starts from the defaults.
    TOwned<TOraSession> other(New<TOraSession>(nullptr));
    // A second session on the same database file but under schema KV2. The host is pointed to it
    // before Open, and the form is closed again before the host gets the first session back.
    other->SetUsername("DEMO");
    other->OpenDatabase(File, "KV2");
    Host->Session = other.get();
    Host->Schema = "KV2";
    Open();
    EXPECT_EQ(Prop("edCountDay", "Text"), "3");
    EXPECT_EQ(Prop("edtOKED", "Text"), "");
    EXPECT_EQ(Prop("chOthHead", "Checked"), "False");
    EXPECT_EQ(Prop("Phrase_3", "Text"), TranslateAplText(rrstrPhrase_3));
    // Saved under KV2 when the form closes. Reading 01.23 again under KV afterwards shows that
    // neither schema overwrites the other.
    C<TEdit>("edtOKED")->SetText("KV2 only");
    CloseForm();
    Host->Session = Session.get();
    Host->Schema = "KV";
    Open();
    EXPECT_EQ(Prop("edtOKED", "Text"), "01.23");
}

TEST_F(AmountFrmTest, AFormThatWasNeverShownLeavesTheSettingsAlone) {
    Store("uAmountFrm/edtOKED.Text", "kept");
    ResetConsoleLink();
    // Built by hand because Open would also show the form. Had the destruction saved anything, the
    // untouched edit box would have replaced the stored text with its own.
    Form = New<TAmountFrm>("111", Host.get(), kService, "ICON1");
    CloseForm();
    Open();
    EXPECT_EQ(Prop("edtOKED", "Text"), "kept");
}

// Values that do not read as their kind: each one takes its default after a warning, and the keys
// after it are restored all the same.
TEST_F(AmountFrmTest, UnreadableSettingsFallBackToTheirDefaults) {
    // Seven of the keys hold values that cannot be read and the last one is good. Pometa is there
    // to show that a bad key does not end the restoring.
    Store("uAmountFrm/edCountDay.Text", "abc");
    Store("uAmountFrm/dtpEndDay", "no date");
    Store("uAmountFrm/FAccCngRsnListFirst", "3,x");
    Store("uAmountFrm/chkDateAcRep.Checked", "perhaps");
    Store("AmountFrm/gbFirmType.chkCTBuyer", "often");
    Store("AmountFrm/OtherHead", "yes please");
    Store("AmountFrm/NormOfFuelRate", "1,5,7");
    Store("AmountFrm/Pometa", "restored after the bad ones");
    Open();
    EXPECT_EQ(Prop("UpDown1", "Position"), "3");
    EXPECT_EQ(Prop("edCountDay", "Text"), "3");
    // An unreadable end day becomes the present moment plus one day, 11 June 09:30. That differs
    // from a missing key, which gives 16:00 on that day.
    EXPECT_NEAR(C<TDateTimeSelector>("dtpEndDay")->DateTime(), kToday + 1, 1e-6);
    // One bad entry drops the whole list: the 3 in 3,x could be read but is not kept.
    EXPECT_EQ(Form->AccCngRsnListFirst()->Count(), 0);
    EXPECT_EQ(Prop("chkDateAcRep", "Checked"), "True");
    EXPECT_EQ(Prop("chkCTBuyer", "Checked"), "False");
    EXPECT_EQ(Prop("chOthHead", "Checked"), "False");
    EXPECT_DOUBLE_EQ(C<TNumberEdit>("nedNormOfFuelRate")->Value(), 0.0);
    EXPECT_EQ(Prop("edPometa", "Text"), "restored after the bad ones");
    // One warning per unreadable key; the end day has its own quiet fallback.
    std::vector<std::string> warnings = Warnings();
    // Seven unreadable keys less the end day, which falls back without a message, leave six
    // warnings.
    EXPECT_EQ(warnings.size(), 6u);
    // The mask keeps the icon bits of the message box flags and drops the button bits, so the
    // check does not depend on which buttons are shown.
    for (const TMessageBoxCall& box : Sink.Boxes) EXPECT_EQ(box.Flags & 0xF0u, 0x30u) << box.Text;  // warning icon
}

// A restored firm-type box that ends checked is clicked once more, besides the click of its change.
TEST_F(AmountFrmTest, RestoredBoxesThatEndCheckedAreClickedOnceMore) {
    // Clicks is the sum of two parts: one when the stored value differs from the box's initial
    // state, and one more when the box ends checked. For chkCTBuyer, which starts off, True gives
    // 1 + 1 = 2; for chkCTClient, which starts on, it gives 0 + 1 = 1.
    struct TRow {
        const char* Box;
        const char* Stored;
        int Clicks;
    } rows[] = {
        {"chkCTBuyer", "True", 2},    // off to on
        {"chkCTClient", "True", 1},   // stays on
        {"chkCTClient", "False", 1},  // on to off
        {"chkCTCONSIGNEE", "False", 0},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(std::string(r.Box) + "=" + r.Stored);
        Store(std::string("AmountFrm/gbFirmType.") + r.Box, r.Stored);
        ResetConsoleLink();
        // The form is built but not shown yet, because the stored values are applied on showing
        // and the counter has to be in place before that.
        Form = New<TAmountFrm>("111", Host.get(), kService, "ICON1");
        auto* box = C<TCheckBox>(r.Box);
        int clicks = 0;
        // The original handler is copied before it is replaced, and the counter passes each click
        // on to it, so the form reacts as usual while being counted.
        TNotifyEvent handler = box->OnClick;
        box->OnClick = [&clicks, handler](TObject* Sender) {
            ++clicks;
            handler(Sender);
        };
        Form->Show();
        EXPECT_EQ(clicks, r.Clicks);
        EXPECT_EQ(Prop(r.Box, "Checked"), r.Stored);
        // The form is freed while the counter still exists, as the handler holds a reference to
        // it. Each row thus starts from a new form with its boxes in their initial state.
        CloseForm();
    }
}

// --- access rights ------------------------------------------------------------------------------

TEST_F(AmountFrmTest, AccessStringGrantsTheTwoRights) {
    // The second character gives the e-mail right and the third the right to the additional
    // parameters: 110 sends mail but has no parameters, 101 the reverse. The first character is 1
    // in these rows.
    struct TRow {
        const char* Mode;
        bool EMail, Params;
    } rows[] = {{"111", true, true}, {"110", true, false}, {"101", false, true}, {"100", false, false}};
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Mode);
        Open(r.Mode);
        EXPECT_EQ(Form->EMailSendingRight(), r.EMail);
        EXPECT_EQ(Form->AddParamsRight(), r.Params);
        // The right also decides whether e-mail is offered among the report modes, not just what
        // the getter returns.
        EXPECT_EQ(Form->ReportSettings1()->ModeList().Contains(rmdEMail), r.EMail);
        CloseForm();
    }
}

// The export builds the form on the service's identifier, captioned with the service's name; every
// call gives a form of its own.
TEST_F(AmountFrmTest, InitServiceFormReturnsTheMainForm) {
    ResetConsoleLink();
    // The host has two base classes, so the cast passes its IHostCallback part. The result is
    // taken as TObject first and then narrowed with a checked cast.
    auto* first = static_cast<TObject*>(
        InitServiceForm("4832d6cc-00ba-42ef-b1fb-b2ef30ac0be0", "110", static_cast<IHostCallback*>(Host.get())));
    ResetConsoleLink();
    auto* second = static_cast<TObject*>(InitServiceForm(kService, "110", static_cast<IHostCallback*>(Host.get())));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    auto* form = dynamic_cast<TAmountFrm*>(first);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "Клиентские отчеты");
    EXPECT_EQ(form->Name(), "AmountFrm");
    EXPECT_TRUE(form->EMailSendingRight());
    EXPECT_FALSE(form->AddParamsRight());
    // These forms are not held in Form, so TearDown would not free them; the test does it itself.
    form->Free();
    dynamic_cast<TAmountFrm*>(second)->Free();
    // One notice to the host for each of the two forms.
    EXPECT_EQ(Host->Notified, 2);
}

TEST_F(AmountFrmTest, AnAccessStringOfTheWrongLengthStopsTheConstruction) {
    // One character too few and one too many; three are expected.
    for (const char* mode : {"11", "1111"}) {
        SCOPED_TRACE(mode);
        ResetConsoleLink();
        try {
            // The result is not kept, because the constructor is expected to throw. Getting past
            // this statement is itself the failure, and the caught message has to contain the text
            // about wrong access rights.
            New<TAmountFrm>(mode, Host.get(), kService, "ICON1");
            ADD_FAILURE() << "constructed";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(TranslateAplText(rstr_msg_IncorrectAccessRights)), std::string::npos)
                << e.Message();
        }
    }
    // A form that fails to construct must not have notified the host.
    EXPECT_EQ(Host->Notified, 0);
}

// --- the report list ----------------------------------------------------------------------------

TEST_F(AmountFrmTest, ReportRowsFollowTheRightsAndTheOdometerSwitches) {
    // Of 71 reports, 54 and 67 are listed only when at least one odometer switch is on. With both
    // off, rows 0 to 53 match the report numbers, row 54 holds report 55, and row 66 holds 68
    // because two are gone by then. In the last case 54 reports are withheld and two switched off:
    // 71 - 54 - 2 = 15.
    struct TRow {
        const char* Case;
        int Engen, Offline;
        std::vector<int> Withheld;
        size_t Count;
        std::vector<std::pair<int, int>> At;  // row -> report
        std::vector<int> Absent;
    } rows[] = {
        {"all granted, odometer off", 0, 0, {}, 69, {{0, 0}, {53, 53}, {54, 55}, {65, 66}, {66, 68}}, {54, 67}},
        {"all granted, engen", 1, 0, {}, 71, {{54, 54}, {67, 67}, {70, 70}}, {}},
        {"all granted, offline odometer", 0, 1, {}, 71, {{54, 54}, {67, 67}}, {}},
        {"report 41 withheld, odometer on", 0, 1, {41}, 70, {{40, 40}, {41, 42}}, {41}},
        {"odometer off, 54 the first granted",
         0,
         0,
         [] {
             std::vector<int> v;
             for (int i = 0; i < 54; ++i) v.push_back(i);
             return v;
         }(),
         15,
         {{0, 55}},
         {54, 67}},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Case);
        // The rights and both options are set anew for each row, so nothing is left over from the
        // case before.
        GrantAll();
        for (int w : r.Withheld) Withhold(w);
        Option("IS_ENGEN", r.Engen);
        Option("ODOMETR_OFFLINE", r.Offline);
        Open();
        std::vector<int> rowsNow = Rows();
        EXPECT_EQ(rowsNow.size(), r.Count);
        // The form keeps one status text per listed row, so the two have to shrink together when
        // reports drop out.
        EXPECT_EQ(Form->StatusTexts()->Count(), static_cast<int>(rowsNow.size()));
        for (auto [row, report] : r.At) {
            // Stops before an index past the end when the list is shorter than the case expects.
            ASSERT_LT(static_cast<size_t>(row), rowsNow.size());
            EXPECT_EQ(rowsNow[static_cast<size_t>(row)], report) << "row " << row;
        }
        for (int report : r.Absent) EXPECT_EQ(RowOf(report), -1) << "report " << report;
        CloseForm();
    }
}

TEST_F(AmountFrmTest, SelectedReportDecidesThePeriodPanelAndTheFirmOnlyBox) {
    Open();
    TCheckListBox* box = Form->RepItemBox();
    struct TRow {
        int Report;
        bool Period;
    } rows[] = {{69, true}, {68, false}, {0, false}, {1, true}, {12, true}, {58, false}};
    for (const TRow& r : rows) {
        // The selection is set by code and the click handler is then called directly, because the
        // handler is what adapts the page to the report.
        box->SetItemIndex(RowOf(r.Report));
        Form->RepItemBoxClick(box);
        EXPECT_EQ(Form->Panel5()->Visible(), r.Period) << "report " << r.Report;
    }
    // Report 12 with private persons: the firm-only box is disabled and keeps its mark.
    C<TCheckBox>("chkUseNameForReport")->SetChecked(true);
    // Item 1 of this box stands for private persons and item 0 for firms.
    C<TRadioGroup>("WHOBox")->SetItemIndex(1);
    box->SetItemIndex(RowOf(12));
    Form->RepItemBoxClick(box);
    EXPECT_FALSE(C<TCheckBox>("chkUseNameForReport")->Enabled());
    EXPECT_TRUE(C<TCheckBox>("chkUseNameForReport")->Checked());
    // Going back to firms enables the box by itself, without another click on the list.
    C<TRadioGroup>("WHOBox")->SetItemIndex(0);
    EXPECT_TRUE(C<TCheckBox>("chkUseNameForReport")->Enabled());
}

TEST_F(AmountFrmTest, ConditionalReportsFollowClientKindModeOnlineAndGroupMode) {
    // Reports 53 and 57 follow the online option alone, and 58 needs the groups page. Report 52 is
    // expected for persons unless the mode is e-mail, and also for firms after the mode has gone
    // from e-mail back to preview, so the order of the steps matters.
    struct TRow {
        const char* Case;
        int Online;
        int Who;      // WHOBox item
        bool Groups;  // the groups page
        int Mode;     // -1: the mode is not touched
        bool R52, R53, R58;
    } rows[] = {
        {"firms", 1, 0, false, -1, false, true, false},
        {"persons", 1, 1, false, -1, true, true, false},
        {"persons, e-mail mode", 1, 1, false, 2, false, true, false},
        {"firms, back to preview", 1, 0, false, 0, true, true, false},
        {"offline", 0, 1, false, -1, true, false, false},
        {"groups page, persons", 1, 1, true, -1, true, true, true},
        {"groups page, firms", 1, 0, true, -1, false, true, true},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Case);
        Option("ONLINE", r.Online);
        Open("111");
        TCheckListBox* box = Form->RepItemBox();
        // The reports are marked while the form is still in its opening state, so that a report
        // which ends disabled also has to lose its mark; that is checked below.
        for (int report : {52, 53, 57, 58}) box->SetChecked(RowOf(report), true);
        auto* pages = Form->MainPageControl();
        // Choosing preview is meant as a return, so e-mail mode is selected first. The first page
        // is then opened again before the client kind is chosen.
        if (r.Mode == 0) {
            pages->OperatorSelectTab(1);
            Form->ReportSettings1()->OperatorChooseMode(2);
            pages->OperatorSelectTab(0);
        }
        // Choosing the other kind first makes the next choice a real change, even when the wanted
        // kind was already set: for firms the box goes to 1 and then to 0.
        C<TRadioGroup>("WHOBox")->OperatorChoose(1 - r.Who);
        C<TRadioGroup>("WHOBox")->OperatorChoose(r.Who);
        if (r.Groups) C<TPageControl>("PageControlClient")->OperatorSelectTab(1);
        pages->OperatorSelectTab(1);
        if (r.Mode >= 0) Form->ReportSettings1()->OperatorChooseMode(r.Mode);
        // Report 57 has no column of its own; it shares the expectation of 53.
        const std::pair<int, bool> expected[] = {{52, r.R52}, {53, r.R53}, {57, r.R53}, {58, r.R58}};
        for (auto [report, enabled] : expected) {
            int row = RowOf(report);
            EXPECT_EQ(box->ItemEnabled(row), enabled) << "report " << report;
            if (!enabled) {
                EXPECT_FALSE(box->Checked(row)) << "report " << report;
            }
        }
        EXPECT_EQ(Form->MasterDetail, r.Groups);
        // Working offline also affects the online options themselves: one group is disabled and
        // the other hidden.
        if (!r.Online) {
            EXPECT_FALSE(C<TGroupBox>("GroupBox50")->Enabled());
            EXPECT_FALSE(C<TcxGroupBox>("gbOnlineCardType")->Visible());
        }
        CloseForm();
    }
}

// --- the client page ----------------------------------------------------------------------------

TEST_F(AmountFrmTest, ClientFilterFragments) {
    Open();
    TDataSet* ds = Form->CurrentDataSet();
    // The cases build on one another: each Act changes the boxes left by the row before, so their
    // order cannot be changed without new expected texts. With no firm type checked a type
    // condition still stays in the filter, as dropping it would let any type through.
    struct TRow {
        const char* Case;
        std::function<void()> Act;
        std::string Filter;
    } rows[] = {
        {"no firm type", [&] { C<TCheckBox>("chkCTClient")->SetChecked(false); },
         "WHO=1 AND IN_WORK=1 AND (CLIENTTYPE = 123)"},
        {"client and buyer",
         [&] {
             C<TCheckBox>("chkCTClient")->SetChecked(true);
             C<TCheckBox>("chkCTBuyer")->SetChecked(true);
         },
         "WHO=1 AND IN_WORK=1 AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 2))"},
        {"card types B and F",
         [&] {
             C<TCheckBox>("chkCardTypeB")->SetChecked(true);
             C<TCheckBox>("chkCardTypeF")->SetChecked(true);
         },
         "WHO=1 AND IN_WORK=1 AND ( (CLIENTTYPE = 0) OR  (CLIENTTYPE = 2)) AND (ONLINE_CARDTYPE_B = 1 OR "
         "ONLINE_CARDTYPE_F = 1)"},
        {"private persons, all states",
         [&] {
             // Item 2 takes the IN_WORK part out. For persons the firm types disappear too,
             // although their boxes are still checked, while the card types stay.
             C<TRadioGroup>("InWorkBox")->SetItemIndex(2);
             C<TRadioGroup>("WHOBox")->SetItemIndex(1);
         },
         "WHO=0 AND (ONLINE_CARDTYPE_B = 1 OR ONLINE_CARDTYPE_F = 1)"},
    };
    for (const TRow& r : rows) {
        r.Act();
        EXPECT_EQ(ds->Filter(), r.Filter) << r.Case;
        EXPECT_TRUE(ds->Filtered()) << r.Case;
    }
    // Private persons: the name box is relabelled and the card box shown; firms give them back.
    EXPECT_EQ(Prop("chkClientFullName", "Caption"), TranslateAplText(rrstrFIO));
    EXPECT_EQ(Prop("chkClientCard", "Visible"), "True");
    // Back to firms, with the client and buyer boxes still checked from the earlier cases; that is
    // why the rows below may have type 0 or 2.
    C<TRadioGroup>("WHOBox")->SetItemIndex(0);
    EXPECT_EQ(Prop("chkClientFullName", "Caption"), "Название для отчета");
    EXPECT_EQ(Prop("chkClientCard", "Visible"), "False");
    // The rows shown meet the filter.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        EXPECT_EQ(ds->FieldByName("WHO")->AsInteger(), 1);
        int type = ds->FieldByName("CLIENTTYPE")->AsInteger();
        EXPECT_TRUE(type == 0 || type == 2) << type;
    }
}

TEST_F(AmountFrmTest, GroupsPageShowsTheMembersOfTheCurrentGroup) {
    Open();
    C<TPageControl>("PageControlClient")->OperatorSelectTab(1);
    ASSERT_TRUE(Form->MasterDetail);
    auto* groups = C<TOraQuery>("Q_Group");
    auto* items = C<TOraQuery>("Q_GroupItems");
    // In group mode the current dataset is the list of members, and the client query is closed.
    EXPECT_EQ(Form->CurrentDataSet(), items);
    EXPECT_FALSE(C<TOraQuery>("OraQuery1")->Active());
    ASSERT_TRUE(groups->Active());
    ASSERT_FALSE(groups->IsEmpty());
    // Each step in the groups brings up the members of that group, so the inner loop has to find
    // nothing but rows with its ID. The members show as marked from the start.
    for (groups->First(); !groups->Eof(); groups->Next()) {
        int id = groups->FieldByName("ID")->AsInteger();
        EXPECT_EQ(groups->FieldByName("Group_Full_Name")->AsString(),
                  "[" + std::to_string(id) + "] " + groups->FieldByName("NAME")->AsString());
        for (items->First(); !items->Eof(); items->Next()) {
            EXPECT_EQ(items->FieldByName("ID_GROUP")->AsInteger(), id);
            EXPECT_EQ(items->FieldByName("RCHECK")->AsString(), "+");
        }
    }
    // Marked groups count in group mode, whatever the members show.
    EXPECT_FALSE(Form->HasCheckedRecords());
    // The loop above left the query past its last row; a current group is needed before one can be
    // marked.
    groups->First();
    Form->SetCheckFldValue(groups->FieldByName("RCHECK"), true);
    EXPECT_TRUE(Form->HasCheckedRecords());
    C<TPageControl>("PageControlClient")->OperatorSelectTab(0);
    EXPECT_FALSE(Form->MasterDetail);
    EXPECT_EQ(Form->CurrentDataSet(), C<TOraQuery>("OraQuery1"));
}

// The client query marks each client with the online card types of its cards (firms own cards
// of owner kind 2, persons of kind 3).
TEST_F(AmountFrmTest, ClientRowsCarryTheirOnlineCardTypes) {
    Open();
    TDataSet* ds = Form->CurrentDataSet();
    // The start-up filter lets through firms of one type only, while the table below also looks up
    // a private person.
    ds->SetFiltered(false);
    struct TRow {
        int ID, Who;
        const char* Types;  // the letters flagged 1
    } rows[] = {{101, 1, "AB"}, {101, 0, "A"}, {102, 1, "CD"}, {103, 1, "F"}, {100, 1, "A"}, {104, 1, ""}};
    for (const TRow& r : rows) {
        SCOPED_TRACE(std::to_string(r.ID) + "/" + std::to_string(r.Who));
        // The ID alone is not unique: 101 is both a firm and a person, with different card types,
        // so the owner kind belongs to the key.
        ASSERT_TRUE(ds->Locate("ID;WHO", VarArrayOf({Variant(r.ID), Variant(r.Who)})));
        // Collects the letters whose flag is 1, in the order A, B, C, D, F: a firm with flags for
        // A and B gives AB, and a client without online cards gives an empty text.
        std::string flagged;
        for (const char* t : {"A", "B", "C", "D", "F"})
            if (ds->FieldByName(std::string("ONLINE_CARDTYPE_") + t)->AsInteger() == 1) flagged += t;
        EXPECT_EQ(flagged, r.Types);
        EXPECT_EQ(ds->FieldByName("Client_Full_Name")->AsString(),
                  "[" + std::to_string(r.ID) + "] " + ds->FieldByName("NAME")->AsString());
        EXPECT_EQ(ds->FieldByName("RCHECK")->AsString(), "-");
    }
}

// The queries and procedures the other parts of the form use run as declared.
TEST_F(AmountFrmTest, TheFormsOtherDataComponentsRun) {
    Open();
    auto* cards = C<TOraQuery>("Q_CardClients");
    // The query takes the client and its kind as two parameters, which have to be set before it is
    // opened.
    cards->ParamByName("PID_CLIENT")->SetAsInteger(101);
    cards->ParamByName("PWHO")->SetAsInteger(1);
    cards->Open();
    EXPECT_GE(cards->RecordCount(), 2);
    for (cards->First(); !cards->Eof(); cards->Next()) EXPECT_EQ(cards->FieldByName("ID_CLIENT")->AsInteger(), 101);
    auto* services = C<TOraQuery>("oquSrvList");
    services->Open();
    EXPECT_GT(services->RecordCount(), 10);
    auto* acquirers = C<TOraQuery>("oqAcquirers");
    acquirers->Open();
    EXPECT_GT(acquirers->RecordCount(), 0);
    EXPECT_NE(acquirers->FindField("ID_FILIALA"), nullptr);
    auto* insert = C<TOraStoredProc>("ospInsertTempId");
    // A type of its own keeps the probe apart from the ID lists the form writes to the same table.
    // The count goes to 1 after the insert and back to 0 after the clearing.
    insert->ParamByName("P_TYPE")->SetAsString("PROBE");
    insert->ParamByName("P_ID")->SetAsFloat(7);
    insert->ExecProc();
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$temp_id WHERE p_type = 'PROBE'").AsInteger(), 1);
    auto* clear = C<TOraStoredProc>("ospClearTempId");
    clear->ParamByName("P_TYPE")->SetAsString("PROBE");
    clear->ExecProc();
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$temp_id WHERE p_type = 'PROBE'").AsInteger(), 0);
}

// --- the idle update of the actions --------------------------------------------------------------

TEST_F(AmountFrmTest, IdleUpdateKeepsTheOptionRules) {
    Open("111");
    // The rows run in order on one form and each keeps what the earlier ones changed. An empty Act
    // checks another control in the state already reached: for example, taking away the three
    // statuses resets the deadline to item 0, and the next row finds the realized box enabled
    // again.
    struct TRow {
        const char* Case;
        std::function<void()> Act;
        const char* Name;
        const char* Property;
        const char* Value;
    } rows[] = {
        {"firms show their types", [] {}, "gbFirmType", "Visible", "True"},
        {"persons hide them", [&] { C<TRadioGroup>("WHOBox")->SetItemIndex(1); }, "gbFirmType", "Visible", "False"},
        {"the groups action outside group mode", [] {}, "SelectClientFromGroup", "Enabled", "True"},
        {"signing persons with right 2 and clients", [] {}, "acSetSignPerson", "Enabled", "True"},
        {"deadline with an overdue-able status", [] {}, "rgrpDeadline", "Enabled", "True"},
        {"overdue excludes realized", [&] { C<TRadioGroup>("rgrpDeadline")->SetItemIndex(2); }, "chboxRealizedST",
         "Enabled", "False"},
        {"no status: no deadline",
         [&] {
             for (const char* n : {"chboxGenerateST", "chboxSendST", "chboxReturnedST"})
                 C<TCheckBox>(n)->SetChecked(false);
         },
         "rgrpDeadline", "ItemIndex", "0"},
        {"... and realized again", [] {}, "chboxRealizedST", "Enabled", "True"},
        {"two services: no client totals",
         [&] {
             // The box is checked first, so that the update has something to clear when the list
             // 3,7 names two services.
             C<TCheckBox>("chkShowTotalsCln")->SetChecked(true);
             C<TEditPanel>("edpSrvCrd")->EditBox()->SetText("3,7");
         },
         "chkShowTotalsCln", "Checked", "False"},
        {"one service: client totals", [&] { C<TEditPanel>("edpSrvCrd")->EditBox()->SetText("3"); }, "chkShowTotalsCln",
         "Enabled", "True"},
        {"a placeholder in phrase 3", [&] { C<TMemo>("mmArrearsPhrase3")->SetText("debt %0:s"); }, "chOthBody",
         "Enabled", "False"},
        {"no placeholder", [&] { C<TMemo>("mmArrearsPhrase3")->SetText("debt"); }, "chOthBody", "Enabled", "True"},
        {"envelope options follow the other view", [] {}, "edPometa", "Enabled", "False"},
        {"... checked", [&] { C<TCheckBox>("chOtherViewCover")->SetChecked(true); }, "edPometa", "Enabled", "True"},
        {"report 61 without transactions: no period", [&] { Form->ParamPageControl()->SetActivePageIndex(61); },
         "ScrollDateTime", "Enabled", "False"},
        {"... with them", [&] { C<TCheckBox>("chWithTranzaction")->SetChecked(true); }, "ScrollDateTime", "Enabled",
         "True"},
        {"documents allow the advance invoices", [&] { C<TRadioGroup>("RadioGroupSERVICE")->SetItemIndex(2); },
         "chbNotAdvPayInvoice", "Enabled", "True"},
    };
    for (const TRow& r : rows) {
        r.Act();
        // Called directly in place of the application's idle time, so each rule is applied at once
        // after the change.
        Form->UpdateActions();
        EXPECT_EQ(Prop(r.Name, r.Property), r.Value) << r.Case;
    }
}

// --- card modes ---------------------------------------------------------------------------------

TEST_F(AmountFrmTest, CardModeOfReport1FollowsTheCurrentRecordSwitch) {
    Open();
    Form->MainPageControl()->OperatorSelectTab(1);
    // Choosing cards one by one is offered only while the report is made for the current record,
    // so the box starts disabled.
    EXPECT_FALSE(C<TCheckBox>("CB_SelCards")->Enabled());
    Form->ReportSettings1()->OperatorToggleCurrentRecord();
    ASSERT_TRUE(Form->ReportSettings1()->UseCurrentRecord());
    EXPECT_TRUE(C<TCheckBox>("CB_SelCards")->Enabled());
    EXPECT_TRUE(C<TCheckBox>("chkShowSigners")->Enabled());
    // Turning the card mode on clears and disables the box for cards without transactions, which
    // is checked by default, and disables two further options.
    C<TCheckBox>("CB_SelCards")->SetChecked(true);
    EXPECT_TRUE(Form->SelCards());
    EXPECT_FALSE(C<TCheckBox>("CB_CardsNotTrn")->Checked());
    EXPECT_FALSE(C<TCheckBox>("CB_CardsNotTrn")->Enabled());
    EXPECT_FALSE(C<TCheckBox>("CB_ClientItog")->Enabled());
    EXPECT_FALSE(C<TCheckBox>("chkHideNullsBalance")->Enabled());
    C<TCheckBox>("CB_SelCards")->SetChecked(false);
    EXPECT_TRUE(C<TCheckBox>("CB_CardsNotTrn")->Enabled());
    // Leaving the card mode gives the box back but not its mark: it was checked at start-up and is
    // now off.
    EXPECT_FALSE(C<TCheckBox>("CB_CardsNotTrn")->Checked());
    // Switched on again so that leaving the current record has a card mode to turn off.
    C<TCheckBox>("CB_SelCards")->SetChecked(true);
    // Away from the current record the card mode goes off and its box is disabled.
    Form->ReportSettings1()->OperatorToggleCurrentRecord();
    EXPECT_FALSE(Form->SelCards());
    EXPECT_FALSE(C<TCheckBox>("CB_SelCards")->Enabled());
    EXPECT_FALSE(C<TCheckBox>("chkOdometrSelCards2")->Enabled());
}

}  // namespace
