// The option rules of the main form's report pages: a control's change and the enabled and
// checked states it leaves on the others, the report-settings switches, the idle update, the key
// filter of the fuel-rate edits.

#include "ComUnits/uApplicationMessaging.h"
#include "libs/DedErarUzav.h"
#include "oracle/Ora.h"
#include "platform/libs/DemoSessionFixture.h"
#include "rtl/DateUtils.h"
#include "service/uAmountFrm.h"
#include "src/service/ServiceTestHost.h"
#include "win/MessageSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Opens the main form against a demo session and a test host, changes controls as a user would and
// checks which others become enabled, disabled, checked or cleared. Most rules are tables of rows
// that Run plays on one form, so a row starts from the state its predecessors left, and moving or
// removing one changes what later rows test. Rules applied at idle time need an explicit
// UpdateActions before they are read. The remaining tests read the form's own getters or call a
// key handler directly.
constexpr const char* kService = "4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0";

// Owns the surroundings of one form: a fixed clock, a reset console link, a host tied to the demo
// session and a sink for message boxes. A test calls Open before it touches Form.
class OptionsTest : public DemoSessionTest {
protected:
    void SetUp() override {
        DemoSessionTest::SetUp();
        // Half a day added to the date puts the fixed clock at noon, so results do not depend on
        // the day the test runs.
        SetClockOverride(EncodeDate(2026, 6, 10) + 0.5);
        ResetConsoleLink();
        ResetDedErarUzav();
        Host = std::make_unique<TTestHost>();
        Host->Session = Session.get();
        SinkScope = std::make_unique<TMessageSinkScope>(Sink);
    }
    void TearDown() override {
        // The form goes first and pending releases are processed next, while the sink, host and
        // session it was built with still exist. Tearing the host down earlier would leave the
        // form with a dead pointer.
        if (Form != nullptr) Form->Free();
        Application->ProcessReleases();
        SinkScope.reset();
        Host.reset();
        ResetConsoleLink();
        // Lifts the fixed clock again so that it does not leak into tests of other fixtures.
        SetClockOverride(0);
        DemoSessionTest::TearDown();
    }
    TAmountFrm* Open(const std::string& Mode = "111") {
        // Repeated here because a test may open a second form after freeing the first. Form is
        // overwritten without being freed, so the caller must free the old one beforehand.
        ResetConsoleLink();
        Form = New<TAmountFrm>(Mode, Host.get(), kService, "ICON1");
        Form->Show();
        return Form;
    }

    // One change a user makes: a check box takes the state (0/1), a radio group the item, a label
    // is clicked.
    struct TAct {
        const char* Name;
        // Ignored for a plain control, which is just clicked; the label rows therefore pass 0.
        int Value;
    };
    // The state a control must show afterwards; Checked: 'x' checked, '-' unchecked, '?' any.
    struct TState {
        const char* Name;
        bool Enabled;
        char Checked;
    };
    // One step of a scenario: the acts are applied in order, and the expectations are read once
    // after the last of them.
    struct TRow {
        const char* Case;
        std::vector<TAct> Acts;
        std::vector<TState> Expect;
    };

    void Apply(const TAct& A) {
        TComponent* c = Form->FindComponent(A.Name);
        // Stops this act alone: a fatal assertion returns from Apply, and Run carries on with the
        // next act.
        ASSERT_NE(c, nullptr) << A.Name;
        // The general control branch has to come last. Check boxes and radio groups are controls
        // too, and would otherwise be clicked instead of being given the wanted value.
        if (auto* box = dynamic_cast<TCustomCheckBox*>(c))
            box->SetChecked(A.Value != 0);
        else if (auto* group = dynamic_cast<TCustomRadioGroup*>(c))
            group->SetItemIndex(A.Value);
        else if (auto* control = dynamic_cast<TControl*>(c))
            control->Click();
    }
    // Runs the rows in order on one form; each row's changes come on top of the rows before.
    void Run(const std::vector<TRow>& Rows) {
        for (const TRow& r : Rows) {
            SCOPED_TRACE(r.Case);
            for (const TAct& a : r.Acts) Apply(a);
            for (const TState& s : r.Expect) {
                auto* control = Form->Comp<TControl>(s.Name);
                EXPECT_EQ(control->Enabled(), s.Enabled) << s.Name << " enabled";
                // Must precede the cast below: '?' is also used for radio groups, edits and
                // labels, which have no checked state and would fail the assertion.
                if (s.Checked == '?') continue;
                auto* box = dynamic_cast<TCustomCheckBox*>(control);
                ASSERT_NE(box, nullptr) << s.Name;
                EXPECT_EQ(box->Checked(), s.Checked == 'x') << s.Name << " checked";
            }
        }
    }

    std::unique_ptr<TTestHost> Host;
    TScriptedMessageSink Sink;
    std::unique_ptr<TMessageSinkScope> SinkScope;
    // Not held by a smart pointer; TearDown releases it through Free.
    TAmountFrm* Form = nullptr;
};

TEST_F(OptionsTest, Report1DetailHoldersAndAmounts) {
    Open();
    // The first row turns detail off, which is a change only if the box starts checked.
    ASSERT_TRUE(Form->Comp<TCheckBox>("CB_Detail")->Checked());
    // Three rules interlock here. Goods transactions need at least one of detail, purse totals or
    // service summary. Grouping by holder shuts out holder history and purse sort, and either of
    // those shuts out grouping. Releasing one is not enough while the other holds: with purse sort
    // on, switching history on and off leaves grouping disabled until the sort is off too. After
    // ungrouping, history comes back only if detail is on, whereas purse sort comes back
    // regardless.
    Run({
        {"detail off disables and clears its sub-options",
         {{"chbPOSADDRESS", 1}, {"chkUseHistoryHolder", 1}, {"CB_Detail", 0}},
         {{"chbPOSADDRESS", false, '-'}, {"chkSeparateFixPrice", false, '-'}, {"chkUseHistoryHolder", false, '-'}}},
        {"detail on enables them unchecked",
         {{"CB_Detail", 1}},
         {{"chbPOSADDRESS", true, '-'}, {"chkSeparateFixPrice", true, '-'}, {"chkUseHistoryHolder", true, '-'}}},
        {"goods transactions without detail or totals",
         {{"CB_CashSRVItog", 0}, {"chbServiceSummary", 0}, {"CB_Detail", 0}},
         {{"chkUseIBSTrn", false, '?'}}},
        {"... with purse totals", {{"CB_CashSRVItog", 1}}, {{"chkUseIBSTrn", true, '?'}}},
        {"... with the service summary",
         {{"CB_CashSRVItog", 0}, {"chbServiceSummary", 1}},
         {{"chkUseIBSTrn", true, '?'}}},
        {"... with detail", {{"chbServiceSummary", 0}, {"CB_Detail", 1}}, {{"chkUseIBSTrn", true, '?'}}},
        {"only amounts: no zero discounts, no coupons",
         {{"CheckBoxOnlyAmount", 1}},
         {{"CheckBoxZeroDiscount", false, '?'}, {"chkShowVirtCoupons", false, '?'}}},
        {"... and back",
         {{"CheckBoxOnlyAmount", 0}},
         {{"CheckBoxZeroDiscount", true, '?'}, {"chkShowVirtCoupons", true, '?'}}},
        {"grouping by holder excludes history and purse sort",
         {{"chkUseHistoryHolder", 0}, {"CB_CashSort", 0}, {"chkGroupByHolder", 1}},
         {{"chkUseHistoryHolder", false, '-'}, {"CB_CashSort", false, '-'}, {"chkGroupByHolder", true, 'x'}}},
        {"... ungrouped: history follows detail",
         {{"chkGroupByHolder", 0}},
         {{"chkUseHistoryHolder", true, '-'}, {"CB_CashSort", true, '-'}}},
        {"... without detail", {{"CB_Detail", 0}, {"chkGroupByHolder", 1}, {"chkGroupByHolder", 0}},
         {{"chkUseHistoryHolder", false, '-'}, {"CB_CashSort", true, '-'}}},
        {"holder history excludes grouping",
         {{"CB_Detail", 1}, {"chkUseHistoryHolder", 1}},
         {{"chkGroupByHolder", false, '-'}}},
        {"... unchecked", {{"chkUseHistoryHolder", 0}}, {{"chkGroupByHolder", true, '-'}}},
        {"purse sort excludes grouping", {{"CB_CashSort", 1}}, {{"chkGroupByHolder", false, '-'}}},
        {"... history off keeps it excluded while sorting",
         {{"chkUseHistoryHolder", 1}, {"chkUseHistoryHolder", 0}},
         {{"chkGroupByHolder", false, '-'}}},
        {"... sort off", {{"CB_CashSort", 0}}, {{"chkGroupByHolder", true, '-'}}},
    });
}

TEST_F(OptionsTest, ReportSettingsSwitches) {
    Open();
    Form->MainPageControl()->OperatorSelectTab(1);
    auto* signers = Form->Comp<TCheckBox>("chkShowSigners");
    // Either of two switches can enable the signers, so the current-record one must be off for the
    // checks below to show the effect of CB_NewPage alone.
    ASSERT_FALSE(Form->ReportSettings1()->UseCurrentRecord());
    EXPECT_FALSE(signers->Enabled());
    Form->Comp<TCheckBox>("CB_NewPage")->SetChecked(true);
    EXPECT_TRUE(Form->IsPerRecordMode());
    EXPECT_TRUE(signers->Enabled());
    // Checked on purpose before per-record mode is left: the box must then be cleared as well as
    // disabled.
    signers->SetChecked(true);
    Form->Comp<TCheckBox>("CB_NewPage")->SetChecked(false);
    EXPECT_FALSE(Form->IsPerRecordMode());
    EXPECT_FALSE(signers->Enabled());
    EXPECT_FALSE(signers->Checked());
    // The current-record switch enables the signers as well.
    Form->ReportSettings1()->OperatorToggleCurrentRecord();
    // CB_NewPage is off by now, so the current-record switch alone must be enough.
    EXPECT_TRUE(signers->Enabled());

    Form->Comp<TCheckBox>("CB_ClientNewPage")->SetChecked(true);
    EXPECT_TRUE(Form->ClientNewPage());
    Form->Comp<TCheckBox>("CB_ClientNewPage")->SetChecked(false);
    EXPECT_FALSE(Form->ClientNewPage());
    Form->Comp<TCheckBox>("CB_Detail")->SetChecked(false);
    EXPECT_FALSE(Form->Detail());

    auto* order = Form->Comp<TRadioGroup>("RG_CrdOrderBy_1");
    order->SetItemIndex(0);
    // The getter turns the item index into a column name: item 0 gives CARD and item 1 gives
    // DATEOF.
    EXPECT_EQ(Form->CardsOrderBy(), "CARD");
    order->SetItemIndex(1);
    EXPECT_EQ(Form->CardsOrderBy(), "DATEOF");
}

TEST_F(OptionsTest, Reports4To13) {
    Open();
    // The two postponed kinds cannot both be off: unchecking the second checks the first again.
    // The return box has two separate locks. The write-offs view disables and clears it, and going
    // back to another view checks it again; only-postponed disables it but keeps its mark. While
    // only-postponed holds, a view change leaves the mark alone, so in report 13 the box cleared
    // by view 1 stays cleared in view 2 and is checked again once the lock is gone and view 0 is
    // chosen.
    Run({
        {"unchecking postponed top-ups keeps write-offs",
         {{"cbOPType", 0}},
         {{"cbOPType", true, '-'}, {"cbOSType", true, 'x'}}},
        {"unchecking write-offs then checks top-ups again",
         {{"cbOSType", 0}},
         {{"cbOPType", true, 'x'}, {"cbOSType", true, '-'}}},
        {"no services: no client order", {{"CheckBoxNoService", 1}}, {{"RadioGroupClient", false, '?'}}},
        {"... services", {{"CheckBoxNoService", 0}}, {{"RadioGroupClient", true, '?'}}},
        {"overdue OIL excludes realized at once", {{"rgOIL", 2}}, {{"chkOILRealizedST", false, 'x'}}},
        {"... not overdue", {{"rgOIL", 1}}, {{"chkOILRealizedST", true, 'x'}}},
        {"write-offs: no return to the account",
         {{"rgViewAccClnBlns2", 1}},
         {{"chkReturnAcc", false, '-'}}},
        {"... all operations again", {{"rgViewAccClnBlns2", 2}}, {{"chkReturnAcc", true, 'x'}}},
        {"only postponed top-ups disables the other kinds",
         {{"chAccClnBlns2OnlyPostponed", 1}},
         {{"chAccClnBlns2Postponed", false, 'x'},
          {"chAccClnBlns2Correct", false, 'x'},
          {"chAccClnBlns2Purse", false, 'x'},
          {"chkReturnAcc", false, 'x'}}},
        {"... a view change keeps a checked return", {{"rgViewAccClnBlns2", 0}}, {{"chkReturnAcc", false, 'x'}}},
        {"... all kinds again",
         {{"chAccClnBlns2OnlyPostponed", 0}},
         {{"chAccClnBlns2Postponed", true, 'x'}, {"chkReturnAcc", true, 'x'}}},
        {"report 13: write-offs", {{"rgViewAccClnSumBlns2", 1}}, {{"chAccClnSumBlns2ReturnAcc", false, '-'}}},
        {"report 13: only postponed",
         {{"chAccClnSumBlns2OnlyPostponed", 1}, {"rgViewAccClnSumBlns2", 2}},
         {{"chAccClnSumBlns2Purse", false, 'x'}, {"chAccClnSumBlns2ReturnAcc", false, '-'}}},
        {"report 13: all kinds, all operations",
         {{"chAccClnSumBlns2OnlyPostponed", 0}, {"rgViewAccClnSumBlns2", 0}},
         {{"chAccClnSumBlns2Correct", true, 'x'}, {"chAccClnSumBlns2ReturnAcc", true, 'x'}}},
    });
}

TEST_F(OptionsTest, Reports21To49) {
    Open();
    // Of the three remainder boxes one must stay checked. With the other two off, unchecking
    // chkRaiseRest has no effect; after chkUseRest is checked it can go, and then chkUseRest is
    // the one that refuses. Dependent boxes such as VAT and holder totals are cleared when their
    // master goes off, not merely disabled. A caption click flips its box, so two clicks restore
    // it.
    Run({
        {"services total enables VAT", {{"chbIsServicesTotal", 1}, {"chbEXLCardClientsOperationsShowNDS", 1}},
         {{"chbEXLCardClientsOperationsShowNDS", true, 'x'}}},
        {"... off clears it", {{"chbIsServicesTotal", 0}}, {{"chbEXLCardClientsOperationsShowNDS", false, '-'}}},
        {"card group filter", {{"chkSetFilterByCrdGrp", 1}}, {{"edtpnlCardGroup", true, '?'}}},
        {"... off", {{"chkSetFilterByCrdGrp", 0}}, {{"edtpnlCardGroup", false, '?'}}},
        {"two remainders off", {{"chkUseRest", 0}, {"chkReturnRest", 0}},
         {{"chkRaiseRest", true, 'x'}, {"chkUseRest", true, '-'}, {"chkReturnRest", true, '-'}}},
        {"the last remainder stays", {{"chkRaiseRest", 0}}, {{"chkRaiseRest", true, 'x'}}},
        {"any box of the three may be the last", {{"chkUseRest", 1}, {"chkRaiseRest", 0}, {"chkUseRest", 0}},
         {{"chkRaiseRest", true, '-'}, {"chkUseRest", true, 'x'}}},
        {"a caption toggles its box", {{"lbl2", 0}}, {{"chkDiscAsClientTarDif", true, 'x'}}},
        {"... twice", {{"lbl2", 0}}, {{"chkDiscAsClientTarDif", true, '-'}}},
        {"report 66's caption", {{"lblCalcDiscountAsTarifDif", 0}}, {{"chkCalcDiscountAsTarifDif", true, 'x'}}},
        {"purse remainders enable card credit", {{"CheckBoxNotONLYACCOUNT", 0}}, {{"chkShowCreditCard", false, '?'}}},
        {"... on", {{"CheckBoxNotONLYACCOUNT", 1}}, {{"chkShowCreditCard", true, '?'}}},
        {"act date", {{"chkDateAcRep", 1}}, {{"dtsDateAcRep", true, '?'}, {"Label2", true, '?'}}},
        {"... off", {{"chkDateAcRep", 0}}, {{"dtsDateAcRep", false, '?'}, {"Label2", false, '?'}}},
        {"holder totals need holder groups", {{"chkGroupByCardHolder", 1}, {"chkShowHolderSummary", 1}},
         {{"chkShowHolderSummary", true, 'x'}}},
        {"... ungrouped", {{"chkGroupByCardHolder", 0}}, {{"chkShowHolderSummary", false, '-'}}},
    });
}

TEST_F(OptionsTest, Reports53To67) {
    Open();
    // Inactive services need card limits or client limits; they are lost when both are gone and
    // return checked with the card info, although client limits stay off. Limit size is forced on
    // and locked while a limit box is checked: dropping the debit box alone changes nothing, as
    // the sum box still holds it. With both off the size keeps its mark but becomes free.
    // Switching purses off then clears it along with balance, overdraft and type, and switching
    // them on enables them unchecked.
    Run({
        {"no card info: no card limits", {{"chkShowInfoCard", 0}},
         {{"chkShowLimitCard", false, '-'}, {"chkShowInactiveSrv", true, 'x'}}},
        {"no limits at all: no inactive services", {{"chkShowLimitClnt", 0}}, {{"chkShowInactiveSrv", false, '-'}}},
        {"card info brings the card limits back", {{"chkShowInfoCard", 1}},
         {{"chkShowLimitCard", true, 'x'}, {"chkShowInactiveSrv", true, 'x'}}},
        {"one rate per card", {{"rgOdometrControl", 1}}, {{"nedNormOfFuelRate", false, '?'}}},
        {"... one for the report", {{"rgOdometrControl", 0}}, {{"nedNormOfFuelRate", true, '?'}}},
        {"report 67", {{"rgOdometrControl2", 1}}, {{"edtNormOfFuelRate2", false, '?'}}},
        {"report 67 for the report", {{"rgOdometrControl2", 0}}, {{"edtNormOfFuelRate2", true, '?'}}},
        {"a limit box forces the limit size", {{"chkLimitForDebet", 0}},
         {{"chkLimitSize", false, 'x'}}},
        {"no limit box with purses: size free and kept", {{"chkLimitForSumm", 0}}, {{"chkLimitSize", true, 'x'}}},
        {"checking a limit box checks and disables it", {{"chkLimitSize", 0}, {"chkLimitForSumm", 1}},
         {{"chkLimitSize", false, 'x'}}},
        {"no purses either: size cleared",
         {{"chkLimitForSumm", 0}, {"chkEK", 0}},
         {{"chkLimitSize", false, '-'},
          {"chkBalance", false, '-'},
          {"chkOverdraft", false, '-'},
          {"chkLimitType", false, '-'}}},
        {"purses again", {{"chkEK", 1}},
         {{"chkLimitSize", true, '-'}, {"chkBalance", true, '-'}, {"chkLimitType", true, '-'}}},
        {"a debit limit forces the size", {{"chkLimitForDebet", 1}}, {{"chkLimitSize", false, 'x'}}},
    });
}

TEST_F(OptionsTest, IdleUpdateOfTheActions) {
    Open("111");
    // Act prepares the state, then one idle update runs and the named control or action is read.
    // An empty Act reads a further result of the state already reached.
    struct TIdleRow {
        const char* Case;
        std::function<void()> Act;
        const char* Name;
        bool Enabled;
    } rows[] = {
        {"no OIL status that can be overdue", [&] {
             // Item 2 is chosen while the status boxes are then cleared, so the update must both
             // lock the group and move it back to item 0. That return frees the realized box,
             // which the next row reads.
             Form->Comp<TRadioGroup>("rgOIL")->SetItemIndex(2);
             for (const char* n : {"chkOILGenerateST", "chkOILSendST", "chkOILReturnedST"})
                 Form->Comp<TCheckBox>(n)->SetChecked(false);
         }, "rgOIL", false},
        {"... realized free again", [] {}, "chkOILRealizedST", true},
        {"all services: no client totals", [&] {
             Form->Comp<TCheckBox>("chkShowTotalsCln")->SetChecked(true);
             // Filling the panel with the text of the complete list stands for choosing all
             // services; the totals box, checked just before, must be disabled and cleared by it.
             Form->Comp<TEditPanel>("edpSrvCrd")->EditBox()->SetText(Form->SrvCrdList()->GetAllText());
         }, "chkShowTotalsCln", false},
        {"envelope options without the other view", [] {}, "chPrintIDClient", false},
        {"report 61 with the other view only", [&] {
             // Page 61 must be the active one for this row and the next: the other view alone
             // locks the period, and adding transactions opens it again.
             Form->ParamPageControl()->SetActivePageIndex(61);
             Form->Comp<TCheckBox>("chOtherViewCover")->SetChecked(true);
         }, "ScrollDateTime", false},
        {"... and transactions", [&] { Form->Comp<TCheckBox>("chWithTranzaction")->SetChecked(true); },
         "ScrollDateTime", true},
        {"advance invoices need documents", [&] { Form->Comp<TRadioGroup>("RadioGroupSERVICE")->SetItemIndex(1); },
         "chbNotAdvPayInvoice", false},
        {"group mode: no marking by group", [&] {
             Form->Comp<TPageControl>("PageControlClient")->OperatorSelectTab(1);
         }, "SelectClientFromGroup", false},
        {"group mode: no signing person", [] {}, "acSetSignPerson", false},
    };
    for (const TIdleRow& r : rows) {
        r.Act();
        // Called by hand because the test does not wait for the application to become idle.
        Form->UpdateActions();
        TComponent* c = Form->FindComponent(r.Name);
        // Some rows name a control and others an action. An action is not a control, so the
        // enabled state is read through whichever class the component has.
        bool enabled = dynamic_cast<TControl*>(c) ? static_cast<TControl*>(c)->Enabled()
                                                   : dynamic_cast<TCustomAction*>(c)->Enabled();
        EXPECT_EQ(enabled, r.Enabled) << r.Case;
    }
    // Read after the last row, these show that the updates changed values as well as enabled
    // states, and that the later rows did not undo them.
    EXPECT_EQ(Form->Comp<TRadioGroup>("rgOIL")->ItemIndex(), 0);
    EXPECT_FALSE(Form->Comp<TCheckBox>("chkShowTotalsCln")->Checked());
    EXPECT_TRUE(Form->ScrollDateTime()->SelectorBegin()->Enabled());
    EXPECT_TRUE(Form->ScrollDateTime()->SelectorEnd()->Enabled());
}

TEST_F(OptionsTest, SigningPersonNeedsRightTwoAndClients) {
    // The two modes differ in their last character alone, so the action's state can be put down to
    // that right.
    Open("110");
    Form->UpdateActions();
    EXPECT_FALSE(Form->Comp<TAction>("acSetSignPerson")->Enabled());
    // Frees the first form here because Open replaces the pointer; TearDown will then release just
    // the second.
    Form->Free();
    Open("111");
    Form->UpdateActions();
    EXPECT_TRUE(Form->Comp<TAction>("acSetSignPerson")->Enabled());
    // No client shown.
    auto* clients = Form->Comp<TOraQuery>("OraQuery1");
    // No client has this ID, so the filter empties the list without touching the data. It takes
    // effect once SetFiltered switches it on, and the right itself is still present.
    clients->SetFilter("ID = -1");
    clients->SetFiltered(true);
    Form->UpdateActions();
    EXPECT_FALSE(Form->Comp<TAction>("acSetSignPerson")->Enabled());
}

// No exponent can be typed into a fuel rate.
TEST_F(OptionsTest, FuelRatesTakeNoExponent) {
    Open();
    Form->MainPageControl()->OperatorSelectTab(1);
    struct TCase {
        int Page;
        const char* Edit;
        const char* Typed;
        const char* Shown;
    } cases[] = {{54, "nedNormOfFuelRate", "1e3", "13"}, {67, "edtNormOfFuelRate2", "2E5", "25"}};
    for (const TCase& c : cases) {
        // The edit's page is brought to the front before anything is typed, as it would be for a
        // user.
        Form->ParamPageControl()->SetActivePageIndex(c.Page);
        auto* edit = Form->Comp<TNumberEdit>(c.Edit);
        // Emptied first so that the expected text comes from the typed keys alone: \"1e3\" must
        // leave 13, with the letter dropped and both digits kept.
        edit->SetText("");
        edit->OperatorType(c.Typed);
        EXPECT_EQ(edit->Text(), c.Shown) << c.Edit;
    }
    // The filter itself: the number edit would drop a letter anyway, so ask the handler directly.
    const std::pair<char32_t, char32_t> keys[] = {{U'e', 0}, {U'E', 0}, {U'7', U'7'}, {U',', U','}, {U'-', U'-'}};
    for (const auto& [typed, passed] : keys) {
        char32_t key = typed;
        // The handler takes the key by reference and swallows it by setting it to 0. Both cases of
        // the letter must go, while digits, the comma and the minus must come back unchanged.
        Form->nedNormOfFuelRateKeyPress(Form->Comp<TNumberEdit>("nedNormOfFuelRate"), key);
        EXPECT_EQ(key, passed) << static_cast<uint32_t>(typed);
    }
}

}  // namespace
