// The option rules of the report parameter pages: which controls a choice enables, disables, forces
// or clears, kept true by the click handlers and by the idle update of the actions; the key filter
// of the fuel-rate edits and the signing-person action.

#include "service/uAmountFrm.h"
#include "service/ufmSetSignPerson.h"

#include "oracle/Ora.h"
#include "vcl/ActnList.h"

#include <initializer_list>

namespace {

// The follower is enabled exactly when the leader is checked; with Clear it is unchecked as well
// while the leader is unchecked.
void Follow(TCheckBox* Leader, TControl* Follower, bool Clear) {
    Follower->SetEnabled(Leader->Checked());
    if (Clear && !Leader->Checked())
        if (auto* box = dynamic_cast<TCheckBox*>(Follower)) box->SetChecked(false);
}

// The box is disabled and unchecked.
void Exclude(TCheckBox* Box) {
    Box->SetEnabled(false);
    Box->SetChecked(false);
}

// The controls of the account-operations reports 12 and 13.
struct TAccountOpsControls {
    const char* OnlyPostponed;
    const char* Kinds[3];
    const char* View;
    const char* ReturnAcc;
};

const TAccountOpsControls kAccClnBlns2 = {
    "chAccClnBlns2OnlyPostponed",
    {"chAccClnBlns2Postponed", "chAccClnBlns2Correct", "chAccClnBlns2Purse"},
    "rgViewAccClnBlns2",
    "chkReturnAcc"};
const TAccountOpsControls kAccClnSumBlns2 = {
    "chAccClnSumBlns2OnlyPostponed",
    {"chAccClnSumBlns2Postponed", "chAccClnSumBlns2Correct", "chAccClnSumBlns2Purse"},
    "rgViewAccClnSumBlns2",
    "chAccClnSumBlns2ReturnAcc"};

// Item 1 of the view shows write-offs only: no returns to the account then.
constexpr int kViewWriteOff = 1;

void UpdateReturnAcc(TAmountFrm* Form, const TAccountOpsControls& C) {
    bool only = Form->Comp<TCheckBox>(C.OnlyPostponed)->Checked();
    bool writeOff = Form->Comp<TRadioGroup>(C.View)->ItemIndex() == kViewWriteOff;
    Form->Comp<TCheckBox>(C.ReturnAcc)->SetEnabled(!writeOff && !only);
}

void OnlyPostponedClick(TAmountFrm* Form, const TAccountOpsControls& C) {
    bool only = Form->Comp<TCheckBox>(C.OnlyPostponed)->Checked();
    for (const char* name : C.Kinds) Form->Comp<TCheckBox>(name)->SetEnabled(!only);
    UpdateReturnAcc(Form, C);
}

void ViewClick(TAmountFrm* Form, const TAccountOpsControls& C) {
    UpdateReturnAcc(Form, C);
    auto* returnAcc = Form->Comp<TCheckBox>(C.ReturnAcc);
    bool writeOff = Form->Comp<TRadioGroup>(C.View)->ItemIndex() == kViewWriteOff;
    returnAcc->SetChecked(!writeOff && (returnAcc->Enabled() || returnAcc->Checked()));
}

// The item of a deadline group that shows overdue entries only.
constexpr int kDeadlineOverdue = 2;

}  // namespace

// --- report 1 ---------------------------------------------------------------------------------------

void TAmountFrm::CB_DetailClick(TObject* /*Sender*/) {
    auto* detail = Comp<TCheckBox>("CB_Detail");
    SetDetail(detail->Checked());
    Follow(detail, Comp<TCheckBox>("chbPOSADDRESS"), true);
    Follow(detail, Comp<TCheckBox>("chkSeparateFixPrice"), true);
    UpdateUseIBSTrn();
    Follow(detail, Comp<TCheckBox>("chkUseHistoryHolder"), true);
}

void TAmountFrm::UpdateUseIBSTrn() {
    Comp<TCheckBox>("chkUseIBSTrn")
        ->SetEnabled(Comp<TCheckBox>("CB_Detail")->Checked() || Comp<TCheckBox>("CB_CashSRVItog")->Checked() ||
                     Comp<TCheckBox>("chbServiceSummary")->Checked());
}

void TAmountFrm::CB_CashSRVItogClick(TObject* /*Sender*/) { UpdateUseIBSTrn(); }

void TAmountFrm::chbServiceSummaryClick(TObject* /*Sender*/) { UpdateUseIBSTrn(); }

void TAmountFrm::CB_ClientNewPageClick(TObject* /*Sender*/) {
    SetClientNewPage(Comp<TCheckBox>("CB_ClientNewPage")->Checked());
}

void TAmountFrm::CheckBoxOnlyAmountClick(TObject* /*Sender*/) {
    bool amounts = !Comp<TCheckBox>("CheckBoxOnlyAmount")->Checked();
    Comp<TCheckBox>("CheckBoxZeroDiscount")->SetEnabled(amounts);
    Comp<TCheckBox>("chkShowVirtCoupons")->SetEnabled(amounts);
}

// Grouping by card holder excludes the holder history and the sort by purse name.
void TAmountFrm::chkGroupByHolderClick(TObject* /*Sender*/) {
    auto* history = Comp<TCheckBox>("chkUseHistoryHolder");
    auto* cashSort = Comp<TCheckBox>("CB_CashSort");
    if (Comp<TCheckBox>("chkGroupByHolder")->Checked()) {
        Exclude(history);
        Exclude(cashSort);
    } else {
        history->SetEnabled(Comp<TCheckBox>("CB_Detail")->Checked());
        cashSort->SetEnabled(true);
    }
}

void TAmountFrm::chkUseHistoryHolderClick(TObject* /*Sender*/) {
    auto* group = Comp<TCheckBox>("chkGroupByHolder");
    if (Comp<TCheckBox>("chkUseHistoryHolder")->Checked())
        Exclude(group);
    else
        group->SetEnabled(!Comp<TCheckBox>("CB_CashSort")->Checked());
}

void TAmountFrm::CB_CashSortClick(TObject* /*Sender*/) {
    auto* group = Comp<TCheckBox>("chkGroupByHolder");
    if (Comp<TCheckBox>("CB_CashSort")->Checked())
        Exclude(group);
    else
        group->SetEnabled(!Comp<TCheckBox>("chkUseHistoryHolder")->Checked());
}

// --- report 0 ---------------------------------------------------------------------------------------

void TAmountFrm::RG_CrdOrderBy_1Click(TObject* /*Sender*/) {
    switch (Comp<TRadioGroup>("RG_CrdOrderBy_1")->ItemIndex()) {
        case 0:
            SetCardsOrderBy("CARD");
            break;
        case 1:
            SetCardsOrderBy("DATEOF");
            break;
        default:
            break;
    }
}

// --- reports 4, 9, 11, 12, 13 -------------------------------------------------------------------------

// At least one kind of postponed change stays chosen.
void TAmountFrm::cbOPTypeClick(TObject* /*Sender*/) {
    if (!Comp<TCheckBox>("cbOPType")->Checked()) Comp<TCheckBox>("cbOSType")->SetChecked(true);
}

void TAmountFrm::cbOSTypeClick(TObject* /*Sender*/) {
    if (!Comp<TCheckBox>("cbOSType")->Checked()) Comp<TCheckBox>("cbOPType")->SetChecked(true);
}

void TAmountFrm::CheckBoxNoServiceClick(TObject* /*Sender*/) {
    Comp<TRadioGroup>("RadioGroupClient")->SetEnabled(!Comp<TCheckBox>("CheckBoxNoService")->Checked());
}

// Realized entries cannot be overdue; the idle update keeps the same rule.
void TAmountFrm::rgOILClick(TObject* /*Sender*/) {
    auto* deadline = Comp<TRadioGroup>("rgOIL");
    Comp<TCheckBox>("chkOILRealizedST")
        ->SetEnabled(!(deadline->Enabled() && deadline->ItemIndex() == kDeadlineOverdue));
}

void TAmountFrm::chAccClnBlns2OnlyPostponedClick(TObject* /*Sender*/) { OnlyPostponedClick(this, kAccClnBlns2); }

void TAmountFrm::rgViewAccClnBlns2Click(TObject* /*Sender*/) { ViewClick(this, kAccClnBlns2); }

void TAmountFrm::chAccClnSumBlns2OnlyPostponedClick(TObject* /*Sender*/) {
    OnlyPostponedClick(this, kAccClnSumBlns2);
}

void TAmountFrm::rgViewAccClnSumBlns2Click(TObject* /*Sender*/) { ViewClick(this, kAccClnSumBlns2); }

// --- reports 21 to 41 -------------------------------------------------------------------------------

void TAmountFrm::chbIsServicesTotalClick(TObject* /*Sender*/) {
    Follow(Comp<TCheckBox>("chbIsServicesTotal"), Comp<TCheckBox>("chbEXLCardClientsOperationsShowNDS"), true);
}

void TAmountFrm::chkSetFilterByCrdGrpClick(TObject* /*Sender*/) {
    Follow(Comp<TCheckBox>("chkSetFilterByCrdGrp"), Comp<TEditPanel>("edtpnlCardGroup"), false);
}

// At least one kind of remainder stays chosen.
void TAmountFrm::chkRaiseRestClick(TObject* Sender) {
    for (const char* name : {"chkRaiseRest", "chkUseRest", "chkReturnRest"})
        if (Comp<TCheckBox>(name)->Checked()) return;
    if (auto* box = dynamic_cast<TCheckBox*>(Sender)) box->SetChecked(true);
}

// The captions of the caption-less boxes of reports 31 and 66 toggle their box.
void TAmountFrm::lbl2Click(TObject* Sender) {
    auto* label = dynamic_cast<TCustomLabel*>(Sender);
    if (label == nullptr) return;
    if (auto* box = dynamic_cast<TCustomCheckBox*>(label->FocusControl())) box->SetChecked(!box->Checked());
}

void TAmountFrm::CheckBoxNotONLYACCOUNTClick(TObject* /*Sender*/) {
    Follow(Comp<TCheckBox>("CheckBoxNotONLYACCOUNT"), Comp<TCheckBox>("chkShowCreditCard"), false);
}

void TAmountFrm::chkDateAcRepClick(TObject* /*Sender*/) {
    auto* date = Comp<TCheckBox>("chkDateAcRep");
    Follow(date, Comp<TDateTimeSelector>("dtsDateAcRep"), false);
    Follow(date, Comp<TLabel>("Label2"), false);
}

// --- reports 49 to 67 -------------------------------------------------------------------------------

void TAmountFrm::chkGroupByCardHolderClick(TObject* /*Sender*/) {
    Follow(Comp<TCheckBox>("chkGroupByCardHolder"), Comp<TCheckBox>("chkShowHolderSummary"), true);
}

void TAmountFrm::chkShowInfoCardClick(TObject* /*Sender*/) {
    bool info = Comp<TCheckBox>("chkShowInfoCard")->Checked();
    auto* limits = Comp<TCheckBox>("chkShowLimitCard");
    limits->SetChecked(info);
    limits->SetEnabled(info);
}

void TAmountFrm::chkShowLimitCardClick(TObject* /*Sender*/) {
    bool limits = Comp<TCheckBox>("chkShowLimitCard")->Checked() || Comp<TCheckBox>("chkShowLimitClnt")->Checked();
    auto* inactive = Comp<TCheckBox>("chkShowInactiveSrv");
    inactive->SetChecked(limits);
    inactive->SetEnabled(limits);
}

void TAmountFrm::chkShowLimitClntClick(TObject* Sender) { chkShowLimitCardClick(Sender); }

// Item 0: one fuel rate for the whole report, typed in the edit.
void TAmountFrm::rgOdometrControlClick(TObject* /*Sender*/) {
    Comp<TNumberEdit>("nedNormOfFuelRate")->SetEnabled(Comp<TRadioGroup>("rgOdometrControl")->ItemIndex() == 0);
}

void TAmountFrm::rgOdometrControl2Click(TObject* /*Sender*/) {
    Comp<TNumberEdit>("edtNormOfFuelRate2")->SetEnabled(Comp<TRadioGroup>("rgOdometrControl2")->ItemIndex() == 0);
}

// No exponent in a fuel rate.
void TAmountFrm::nedNormOfFuelRateKeyPress(TObject* /*Sender*/, char32_t& Key) {
    if (Key == U'E' || Key == U'e') Key = 0;
}

void TAmountFrm::chkLimitForSummClick(TObject* /*Sender*/) {
    auto* purses = Comp<TCheckBox>("chkEK");
    for (const char* name : {"chkBalance", "chkOverdraft", "chkLimitType"}) Follow(purses, Comp<TCheckBox>(name), true);
    bool limits = Comp<TCheckBox>("chkLimitForSumm")->Checked() || Comp<TCheckBox>("chkLimitForDebet")->Checked();
    auto* size = Comp<TCheckBox>("chkLimitSize");
    size->SetEnabled(purses->Checked() && !limits);
    if (!size->Checked() && limits)
        size->SetChecked(true);
    else if (size->Checked() && !limits && !purses->Checked())
        size->SetChecked(false);
}

// --- the client's signing person ----------------------------------------------------------------------

void TAmountFrm::acSetSignPersonExecute(TObject* /*Sender*/) {
    auto* query = Comp<TOraQuery>("OraQuery1");
    int id = query->FieldByName("ID")->AsInteger();
    int who = query->FieldByName("WHO")->AsInteger();
    int result = EditSignPerson(GetSession(), GetShema(), id, who, query,
                                Variant(ParamByName("EXT_SIGN_FOR_NEW_CLIENTS")->AsInteger()));
    if (result != mrOk) return;
    query->DisableControls();
    try {
        query->Refresh();
        query->Locate("ID;WHO", VarArrayOf({Variant(id), Variant(who)}));
    } catch (...) {
        query->EnableControls();
        throw;
    }
    query->EnableControls();
}

// --- the idle update of the actions -------------------------------------------------------------------

void TAmountFrm::ActionList1Update(TBasicAction* Action, bool& Handled) {
    TKV_DecorBaseForm::ActionList1Update(Action, Handled);
    auto checked = [this](const char* name) { return Comp<TCheckBox>(name)->Checked(); };
    Comp<TAction>("SelectClientFromGroup")->SetEnabled(!MasterDetail);
    Comp<TGroupBox>("gbFirmType")->SetVisible(Comp<TRadioGroup>("WHOBox")->ItemIndex() == 0);

    // Client totals of report 3 need at most one service.
    std::string services = Comp<TEditPanel>("edpSrvCrd")->EditBox()->Text();
    std::string allText = FSrvCrdList ? FSrvCrdList->GetAllText() : TDBItemList().GetAllText();
    auto* totals = Comp<TCheckBox>("chkShowTotalsCln");
    totals->SetEnabled(services.find(',') == std::string::npos && services != allText);
    if (!totals->Enabled()) totals->SetChecked(false);

    auto* query = Comp<TOraQuery>("OraQuery1");
    Comp<TAction>("acSetSignPerson")
        ->SetEnabled(FAddParamsRight && query->Active() && !query->IsEmpty() && !MasterDetail);

    // A deadline needs a status that can be overdue.
    auto deadline = [&](const char* group, std::initializer_list<const char*> statuses, const char* realized) {
        auto* rg = Comp<TRadioGroup>(group);
        bool any = false;
        for (const char* s : statuses) any = any || checked(s);
        rg->SetEnabled(any);
        if (!any) rg->SetItemIndex(0);
        Comp<TCheckBox>(realized)->SetEnabled(!(rg->Enabled() && rg->ItemIndex() == kDeadlineOverdue));
    };
    deadline("rgrpDeadline", {"chboxGenerateST", "chboxSendST", "chboxReturnedST"}, "chboxRealizedST");
    deadline("rgOIL", {"chkOILGenerateST", "chkOILSendST", "chkOILReturnedST"}, "chkOILRealizedST");

    // A letter body with placeholders cannot be replaced by the operator's own text.
    Comp<TCheckBox>("chOthBody")->SetEnabled(Comp<TMemo>("mmArrearsPhrase3")->Text().find('%') == std::string::npos);

    bool otherCover = checked("chOtherViewCover");
    for (const char* name : {"chFormatCover", "lbFormatCover", "chWithTranzaction", "rgrCodeStamp", "chPrintDogovor",
                             "edPometa", "lbPometa", "chPrintIDClient"})
        Comp<TControl>(name)->SetEnabled(otherCover);
    bool period =
        Comp<TPageControl>("ParamPageControl")->ActivePageIndex() != 61 || (checked("chWithTranzaction") && otherCover);
    ScrollDateTime()->SetEnabled(period);

    Comp<TCheckBox>("chbNotAdvPayInvoice")->SetEnabled(Comp<TRadioGroup>("RadioGroupSERVICE")->ItemIndex() == 2);
}
