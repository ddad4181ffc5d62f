// Dispatch of the card acceptance statement and the envelopes: the states of their pages' controls
// reach the option fields; the statement date is a short date or a blank form, the view goes first.

#include "DispatchFixture.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "reports/uEXLAcceptanceReport.h"
#include "reports/uEXLClientsCover.h"
#include "rtl/DateUtils.h"

using namespace dispatch_test;

// Every report is granted after the base set-up, so that the tests can make reports 41 and 61
// whatever the rights. Both tests read the options from the fields of a module made after the
// controls were set.
class LetterReportsDispatchTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        GrantEveryReport();
    }
};

TEST_F(LetterReportsDispatchTest, Report41TakesItsTextsAndTheDateOrABlankDateForm) {
    Open();
    Mark({101});
    SaveMode();
    Form->Comp<TEdit>("edtNameSystem")->SetText("Топливо+");
    Form->Comp<TEdit>("edtNewNameClnt")->SetText("ООО «Новое»");
    const TDateTime day = EncodeDate(2026, 3, 5);
    Form->Comp<TDateTimeSelector>("dtsDateAcRep")->SetDateTime(day);
    struct TCase {
        bool Dated;
        std::string Text;
    };
    // The day is set once and stays in the selector for both cases, so only the check box decides
    // the text: the short date when it is on, otherwise blanks for day and month followed by the
    // translated year text.
    for (const TCase& c : {TCase{true, DateToStr(day)},
                           TCase{false, "\"____\"_______________        " + TranslateAplText(rstr_ShortYear)}}) {
        SCOPED_TRACE(c.Dated);
        Form->Comp<TCheckBox>("chkDateAcRep")->SetChecked(c.Dated);
        IEXLReportDMPtr intf;
        auto* rep = Made<TEXLAcceptanceReport>(41, intf);
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->NameSystem, "Топливо+");
        EXPECT_EQ(rep->NewClientName, "ООО «Новое»");
        EXPECT_EQ(rep->DateText, c.Text);
        EXPECT_GT(rep->DS->RecordCount(), 0);
        // The new name has to reach the rows of the report too, not just the option field.
        EXPECT_EQ(rep->DS->FieldByName("CLIENT_NAME")->AsString(), "ООО «Новое»");
    }
}

TEST_F(LetterReportsDispatchTest, Report61SetsTheViewBeforeTheFormatAndTakesItsOptions) {
    Open();
    Mark({101});
    SaveMode();
    struct TCase {
        bool Other;
        std::string Sheet;
        int Height;
    };
    // The same format index 1 means another sheet in each view: ClientsOthCover_C5 with height 15
    // in the other view, ClientsCover with height 7 without it. That is why the view has to be set
    // before the format is picked.
    for (const TCase& c : {TCase{true, "ClientsOthCover_C5", 15}, TCase{false, "ClientsCover", 7}}) {
        SCOPED_TRACE(c.Other);
        Form->Comp<TCheckBox>("chOtherViewCover")->SetChecked(c.Other);
        Form->Comp<TComboBox>("chFormatCover")->SetItemIndex(1);
        // The values 1 and 2 both differ from 0, so a field left at zero fails in both cases.
        Form->Comp<TRadioGroup>("rgrCodeStamp")->SetItemIndex(c.Other ? 1 : 2);
        Form->Comp<TCheckBox>("chWithTranzaction")->SetChecked(c.Other);
        Form->Comp<TCheckBox>("chPrintDogovor")->SetChecked(!c.Other);
        Form->Comp<TCheckBox>("chPrintIDClient")->SetChecked(c.Other);
        Form->Comp<TEdit>("edPometa")->SetText("Лично");
        IEXLReportDMPtr intf;
        auto* rep = Made<TdmEXLClientsCover>(61, intf);
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->OtherViewCover, c.Other);
        EXPECT_EQ(rep->ExlRep->TemplSheet(), c.Sheet);
        EXPECT_EQ(rep->EnvelopeHeight, c.Height);
        EXPECT_EQ(rep->CodeStamp, c.Other ? 1 : 2);
        EXPECT_EQ(rep->WithTranzaction, c.Other);
        EXPECT_EQ(rep->PrintDogovor, !c.Other);
        EXPECT_EQ(rep->PrintIDClient, c.Other);
        EXPECT_EQ(rep->Pometa, "Лично");
        EXPECT_EQ(rep->DS->RecordCount(), 1);
    }
}
