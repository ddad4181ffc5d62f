// Dispatch of the notice of arrears: the date, the eight phrases and the head, body and page-break
// choices of the main form reach the option fields.

#include "DispatchFixture.h"

#include "reports/uEXLAmountArrearsOnAccDate.h"
#include "rtl/DateUtils.h"

using namespace dispatch_test;

// The report is made through the same form controls a user fills in, with every report granted
// first so that missing rights cannot stop it.
class ArrearsDispatchTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        GrantEveryReport();
    }
};

TEST_F(ArrearsDispatchTest, Report63TakesTheDatePhrasesAndChoices) {
    Open();
    Mark({101});
    SaveMode();
    // The time of 12:30 is part of the value on purpose: the field is compared with the whole date
    // and time, so dropping the time would fail.
    const TDateTime day = EncodeDate(2027, 3, 1) + EncodeTime(12, 30, 0, 0);
    Form->Comp<TDateTimeSelector>("dtmDateOf")->SetDateTime(day);
    Form->Comp<TEdit>("edArrearsPhrase0")->SetText("Фраза 0");
    // The number in each memo's name is also in its text, so a phrase that lands in the wrong
    // field is seen. Phrase 0 stands in an edit box and is set separately.
    for (int i = 1; i <= 7; ++i)
        Form->Comp<TMemo>(("mmArrearsPhrase" + std::to_string(i)).c_str())->SetText("Фраза " + std::to_string(i));
    struct TCase {
        bool Head, Body, BodyEnabled, PerRecord;
    };
    // The third case is the one that matters for the body: it is ticked but disabled, so OtherBody
    // has to be false, while the second case has it ticked and enabled.
    for (const TCase& c : {TCase{false, false, true, false}, TCase{true, true, true, true}, TCase{false, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.Head) + std::to_string(c.Body) + std::to_string(c.BodyEnabled));
        Form->Comp<TCheckBox>("chOthHead")->SetChecked(c.Head);
        Form->Comp<TCheckBox>("chOthBody")->SetChecked(c.Body);
        Form->Comp<TCheckBox>("chOthBody")->SetEnabled(c.BodyEnabled);
        // Set before the module is made; making one file per record means that the notice needs no
        // page breaks.
        Form->SetPerRecordMode(c.PerRecord);
        IEXLReportDMPtr intf;
        auto* rep = Made<TEXLAmountArrearsOnAccDateRep>(63, intf);
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->DateOf, day);
        EXPECT_EQ(rep->Phrase0, "Фраза 0");
        // Phrases 0, 3 and 7 stand for the row: the separate edit box, one from the middle and the
        // last.
        EXPECT_EQ(rep->Phrase3, "Фраза 3");
        EXPECT_EQ(rep->Phrase7, "Фраза 7");
        EXPECT_EQ(rep->OtherHeader, c.Head);
        // a disabled other body does not count
        EXPECT_EQ(rep->OtherBody, c.Body && c.BodyEnabled);
        EXPECT_EQ(rep->NoPageBreaks, c.PerRecord);
    }
    Form->SetPerRecordMode(false);
}
