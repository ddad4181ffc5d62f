/*
 * Places report, period, date, panel and number controls on a form and checks how they behave when
 * code sets them and when an operator acts on them. Setters prepare the state, and the Operator
 * methods then go through the path that fires events and applies input rules. Further tests cover
 * the published property names, the links between a control and its text sources, and the locale
 * formats. Each control test gets a new form from the fixture, so no control state passes between
 * them.
 */
#include "libs/OrdexComponents.h"
#include "libs/uOrdexComFunctions.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "vcl/Forms.h"
#include "vcl/TypInfo.h"

#include <gtest/gtest.h>

namespace {

// The form is passed as owner and parent of the controls, so tests keep plain pointers from Add
// and do not delete them. Those pointers must not be used after the form is gone.
class MakerControls : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(New<TForm>(nullptr));
        Form->SetBounds(0, 0, 400, 300);
    }
    template <class T>
    T* Add(const char* Name) {
        T* c = New<T>(Form.get());
        c->SetName(Name);
        c->SetParent(Form.get());
        return c;
    }
    TOwned<TForm> Form;
};

TEST_F(MakerControls, ReportSettingsChangeSilentlyFromCodeAndFireForTheOperator) {
    auto* rs = Add<TReportSettings>("ReportSettings1");
    int modes = 0, records = 0;
    rs->OnChangeMode = [&](TObject*) { ++modes; };
    rs->OnCurrentRecChange = [&](TObject*) { ++records; };
    EXPECT_EQ(rs->ModeList(), (TReportModes{rmdPreview, rmdSave}));
    rs->SetRepMode(1);
    rs->SetUseCurrentRecord(true);
    // Both counters are summed, so one check shows that neither setter fired its event.
    EXPECT_EQ(modes + records, 0);
    // The mode is an index into the mode list. With two modes only 0 and 1 are valid, and 2
    // becomes valid once the e-mail mode is added below.
    EXPECT_THROW(rs->SetRepMode(2), EInvalidOperation);
    Form->Show();
    rs->OperatorChooseMode(0);
    rs->OperatorChooseMode(0);  // no change, no event
    EXPECT_EQ(modes, 1);
    EXPECT_THROW(rs->OperatorChooseMode(2), EInvalidOperation);
    rs->SetModeList({rmdPreview, rmdSave, rmdEMail});
    rs->OperatorChooseMode(2);
    EXPECT_TRUE(rs->ByEmailMode());
    rs->SetModeList({rmdPreview, rmdSave});  // the e-mail mode taken away goes back to preview
    EXPECT_EQ(rs->RepMode(), 0);
    rs->OperatorToggleCurrentRecord();
    EXPECT_EQ(records, 1);
    // The flag was set to true by code above, so one toggle turns it off.
    EXPECT_FALSE(rs->UseCurrentRecord());
}

TEST_F(MakerControls, TheAddressFolderIsTheSendFolderAndACleanedAddress) {
    auto* rs = Add<TReportSettings>("ReportSettings1");
    int menuChanges = 0;
    rs->Mn_SendRepFolder()->OnChange = [&](TObject*, TMenuItem*, bool) { ++menuChanges; };
    EXPECT_EQ(rs->FldrEmailAddr(), "");
    rs->SetFldrSendRep("/srv/out");
    // The folder is compared after its trailing slash is added, so this second call is no change
    // and the menu event stays at one.
    rs->SetFldrSendRep("/srv/out/");
    EXPECT_EQ(menuChanges, 1);
    EXPECT_EQ(rs->FldrSendRep(), "/srv/out/");
    rs->EmailList()->Add("ivanov@firm.ru");
    rs->EmailList()->Add("../../etc/passwd");
    rs->EmailList()->Add("..");
    // The address becomes one folder name under the send folder. Slashes turn into underscores,
    // which keeps "../../etc/passwd" from climbing out of it, and a name that is only ".." has its
    // dots replaced too. Index -1 and an index past the three addresses give an empty folder.
    struct Case {
        int index;
        const char* folder;
    } cases[] = {{-1, ""}, {0, "/srv/out/ivanov@firm.ru/"}, {1, "/srv/out/.._.._etc_passwd/"}, {2, "/srv/out/__/"}, {7, ""}};
    for (const Case& c : cases) {
        rs->SetEmailIndex(c.index);
        EXPECT_EQ(rs->FldrEmailAddr(), c.folder) << c.index;
    }
}

TEST_F(MakerControls, ThePeriodGoesToBothEditorsWithItsFormatAndEnabledState) {
    auto* period = Add<TScrollDateTime>("ScrollDateTime");
    TDateTime b = EncodeDate(2024, 2, 1), e = EncodeDateTime(2024, 2, 29, 23, 59, 59, 0);
    period->SetBeginDate(b);
    period->SetEndDate(e);
    EXPECT_EQ(period->SelectorBegin()->DateTime(), b);
    EXPECT_EQ(period->SelectorEnd()->DateTime(), e);
    period->SetFormat("dd.MM.yyyy H:mm:ss");
    EXPECT_EQ(period->SelectorEnd()->Format(), "dd.MM.yyyy H:mm:ss");
    EXPECT_EQ(period->SelectorEnd()->DisplayText(), "29.02.2024 23:59:59");
    period->SetEnabled(false);
    EXPECT_FALSE(period->SelectorBegin()->Enabled());
    period->SetEnabled(true);
    int changes = 0;
    period->OnChange = [&](TObject*) { ++changes; };
    Form->Show();
    period->OperatorSetPeriod("01.03.2024", "31.03.2024 23:59:59");
    // Both ends are set by one operator action, and the handler must hear of it once, not once per
    // editor.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(period->BeginDate(), EncodeDate(2024, 3, 1));
    EXPECT_THROW(period->OperatorSetPeriod("март", "31.03.2024"), EConvertError);
    // The failed conversion leaves the period as it was: the begin date is still 1 March from the
    // earlier call.
    EXPECT_EQ(period->BeginDate(), EncodeDate(2024, 3, 1));
}

TEST_F(MakerControls, ADateEditorKeepsItsTimeWhenItsDateIsSet) {
    auto* dts = Add<TDateTimeSelector>("dtpEndDay");
    dts->SetDateTime(EncodeDateTime(2024, 5, 5, 16, 0, 0, 0));
    dts->SetDate(EncodeDate(2024, 6, 1));
    // A TDateTime counts days with the time as a fraction, so 16:00 is about 0.6667 and joining it
    // to another day may round. The tolerance of 1e-9 day is under a tenth of a millisecond.
    EXPECT_NEAR(dts->DateTime(), EncodeDateTime(2024, 6, 1, 16, 0, 0, 0), 1e-9);
    EXPECT_EQ(dts->Date(), EncodeDate(2024, 6, 1));
}

TEST_F(MakerControls, TheEditPanelClearsItsTextWhenTheHandlerLeavesTheFlag) {
    auto* panel = Add<TEditPanel>("epGroup");
    panel->EditBox()->SetTextEmpty("Все");
    panel->EditBox()->SetText("1,2");
    EXPECT_EQ(panel->EditBox()->DisplayText(), "1,2");
    int picks = 0;
    panel->OnClick = [&](TObject*) { ++picks; };
    Form->Show();
    panel->OperatorPick();
    EXPECT_EQ(picks, 1);
    // The handler receives the flag by reference and decides: false keeps the text, true lets the
    // panel clear it. After clearing, the display falls back to the text set for an empty box.
    panel->OnDeleteClick = [](TObject*, bool& Flag) { Flag = false; };
    panel->OperatorDelete();
    EXPECT_EQ(panel->EditBox()->Text(), "1,2");
    panel->OnDeleteClick = [](TObject*, bool& Flag) { Flag = true; };
    panel->OperatorDelete();
    EXPECT_EQ(panel->EditBox()->DisplayText(), "Все");
    panel->SetCanDelete(false);
    EXPECT_THROW(panel->OperatorDelete(), EInvalidOperation);
}

TEST_F(MakerControls, TheNumberEditReadsItsTextInTheModulesNotation) {
    auto* ned = Add<TNumberEdit>("nedNormOfFuelRate");
    EXPECT_EQ(ned->Value(), 0);
    ned->SetDecimalPlaces(1);
    ned->SetValue(12.25);
    // The text is rounded to one decimal, here 12.25 to 12,2, and Value is read back from that
    // text. The dropped digits are therefore lost, and the value is 12.2.
    EXPECT_EQ(ned->Text(), "12,2");
    EXPECT_DOUBLE_EQ(ned->Value(), 12.2);
    ned->SetText("");
    ned->SetMaxValue(100);
    Form->Show();
    ned->SetFocus();
    // Typing is filtered character by character: "e" is refused and the rest is kept, so "1e3,5"
    // leaves "13,5".
    ned->OperatorType("1e3,5");
    EXPECT_EQ(ned->Text(), "13,5");
    ned->OperatorType("9");  // one decimal only
    EXPECT_EQ(ned->Text(), "13,5");
    ned->SetText("");
    ned->OperatorType("250");
    // The typed 250 is above the maximum of 100, so the value read is held at the maximum.
    EXPECT_DOUBLE_EQ(ned->Value(), 100);
}

// The property names are looked up by text at run time, so renaming or dropping one would compile
// and still break the lookup. The table also pins what a control must not publish, such as Date on
// the period control.
TEST_F(MakerControls, PublishWhatTheFormBaseAndTheTranslationLookFor) {
    struct Case {
        TComponent* c;
        bool sourceReference, format, date, caption, text;
    } cases[] = {
        {Add<TReportSettings>("rs"), true, false, false, false, false},
        {Add<TScrollDateTime>("sdt"), true, true, false, false, false},
        {Add<TDateTimeSelector>("dts"), true, true, true, false, false},
        {Add<TEditPanel>("ep"), true, false, false, true, false},
        {Add<TNumberEdit>("ne"), true, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPublishedProp(*c.c, "SourceReference"), c.sourceReference) << c.c->ClassName();
        EXPECT_EQ(IsPublishedProp(*c.c, "Format"), c.format) << c.c->ClassName();
        EXPECT_EQ(IsPublishedProp(*c.c, "Date"), c.date) << c.c->ClassName();
        EXPECT_EQ(IsPublishedProp(*c.c, "Caption"), c.caption) << c.c->ClassName();
        EXPECT_EQ(IsPublishedProp(*c.c, "Text"), c.text) << c.c->ClassName();
        EXPECT_TRUE(IsPublishedProp(*c.c, "Hint")) << c.c->ClassName();
    }
}

TEST_F(MakerControls, TextSourcesAreReachedThroughTheReference) {
    auto* sources = New<TOrdexDefSources>(Form.get());
    auto* ref = New<TOrdexSourcesReference>(Form.get());
    auto* rs = Add<TReportSettings>("rs");
    SetComponentProp(*rs, "SourceReference", ref);
    EXPECT_EQ(rs->SourceText(108), "");
    ref->SetOrdexSources(sources);
    sources->SetSource(108, "Печатать сразу");
    EXPECT_EQ(rs->SourceText(108), "Печатать сразу");
    // The sources are freed before the reference, and the reference before the control. At each
    // stage the holder must drop its pointer, or it would be left pointing at a destroyed object.
    sources->Free();
    EXPECT_EQ(ref->OrdexSources(), nullptr);
    ref->Free();
    EXPECT_EQ(rs->SourceReference(), nullptr);
}

TEST(LocaleFormats, ComeFromTheModulesSettings) {
    EXPECT_EQ(GetLocaleDateFormat(), "dd.MM.yyyy");
    EXPECT_EQ(GetLocaleTimeFormat(), "H:mm:ss");
    EXPECT_EQ(GetLocaleDateTimeFormat(), "dd.MM.yyyy H:mm:ss");
    TFormatSettings us = TFormatSettings::Invariant();
    us.TimeAMString = "AM";
    us.TimePMString = "PM";
    TFormatSettingsScope scope(us);
    // Non-empty AM and PM texts add the " tt" marker to the time format. The module's own settings
    // have to be checked before this scope replaces them.
    EXPECT_EQ(GetLocaleTimeFormat(), us.LongTimeFormat + " tt");
}

}  // namespace
