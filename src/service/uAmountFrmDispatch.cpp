// The report dispatch of the service's main form: the report module of each catalogue index, the
// options copied into it from the form, the server-side ID lists its procedures read, the client
// rows it is made on and the names its files are saved under.

#include "service/uAmountFrm.h"

#include "ComUnits/uComFunctions.h"
#include "ComUnits/uINIConfig.h"
#include "ComUnits/uLongPathFunctions.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "reports/uCertificateActOfSelling.h"
#include "reports/uCertificateActOfSelling2.h"
#include "reports/uCertificateActOfSelling3.h"
#include "reports/uEXLAcceptanceReport.h"
#include "reports/uEXLAmountActReport.h"
#include "reports/uEXLAccount.h"
#include "reports/uEXLAmountCardActivity.h"
#include "reports/uEXLAmountCardBalance.h"
#include "reports/uEXLAmountCardClient.h"
#include "reports/uEXLAmountCardService.h"
#include "reports/uEXLAmountBalLastNotice.h"
#include "reports/uEXLAmountArrearsOnAccDate.h"
#include "reports/uEXLAmountCardsClient.h"
#include "reports/uEXLAmountFixedPrice.h"
#include "reports/uContractPhysicClient.h"
#include "reports/uEXLFixedPriceActivities.h"
#include "reports/uEXLTurnoverByAcquirers.h"
#include "reports/uEXLTurnoverByContract.h"
#include "reports/uEXLAmountOnlineParams.h"
#include "reports/uEXLCardsClientParams.h"
#include "reports/uEXLAmountClientBalance.h"
#include "reports/uEXLAmountClientBalance2.h"
#include "reports/uEXLAmountClientSumBalance2.h"
#include "reports/EXLClientPriceRep.h"
#include "reports/EXLClientPriceTotalRep.h"
#include "reports/uEXLClientBalanceTurnover.h"
#include "reports/uEXLAmountClientBalance3.h"
#include "reports/uEXLAmountClientBalance4.h"
#include "reports/uEXLAmountClientTurnOver2.h"
#include "reports/uEXLAmount_TrnCount.h"
#include "reports/uEXLBalanceFP.h"
#include "reports/uEXLBalanceOfAccount.h"
#include "reports/uEXLCardBalanceClnt.h"
#include "reports/uEXLCardClientsOperations.h"
#include "reports/uEXLCardEPFP.h"
#include "reports/uEXLCardExpense.h"
#include "reports/uEXLPurseTurnoverOfClient.h"
#include "reports/uEXLTransactionOfServices.h"
#include "reports/uEXLCashsCardClient.h"
#include "reports/uEXLChargeCards.h"
#include "reports/uEXLClientCardAccountStatus.h"
#include "reports/uEXLClientCardsServices.h"
#include "reports/uEXLClientCardCount.h"
#include "reports/uEXLClientDinamicsSelection.h"
#include "reports/uEXLClientEmitentPosBalance.h"
#include "reports/uEXLClientOP.h"
#include "reports/uEXLClientServices.h"
#include "reports/uEXLClientServicesTrn.h"
#include "reports/uEXLOdometrControl.h"
#include "reports/uEXLOdometrControl2.h"
#include "reports/uEXLBigTrn.h"
#include "reports/uEXLClientThreshold.h"
#include "reports/uEXLDocumentReturn.h"
#include "reports/uEXLTurnoverByLimit.h"
#include "reports/uEXLCorrTrn.h"
#include "reports/uEXLClientList.h"
#include "reports/uEXLClientTarifHistory.h"
#include "reports/uEXLClientTarifOnDate.h"
#include "reports/uEXLClientsCover.h"
#include "reports/uEXLClientNotices.h"
#include "reports/uEXLClientSMS.h"
#include "reports/uEXLGroupClient.h"
#include "reports/uEXLDataOnClients.h"
#include "reports/uEXLFixedPriceRecharge.h"
#include "reports/uEXLOIL.h"
#include "reports/uEXLPurseCard.h"
#include "reports/uEXLSleppingTask.h"
#include "reports/uEXLSmallFormatCashsCardClnt.h"
#include "reports/uEXLStatClientCard.h"
#include "reports/uEXLTemporaryCredits.h"
#include "reports/uEXNoRealizeAccountRest.h"
#include "reports/uPaySheet.h"
#include "reports/uTurnoverForBLUBlank.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/DBClient.h"
#include "win/Files.h"

#include <filesystem>
#include <iterator>

namespace {

// --- the module of each report index ---------------------------------------------------------------

using TMakeModule = TEXLBaseAmountRep* (*)(TAmountFrm& Form, TDataSet* Data);
using TWriteOptions = void (*)(TAmountFrm& Form, TEXLBaseAmountRep* Module);

// One row of the dispatch table kModules. FormReport first calls Make, then passes the module it
// returned to Options, and the option functions cast it without any run-time check. Make and
// Options of one row must therefore name the same class; a mismatch compiles and then writes
// fields into the wrong object.
struct TModuleEntry {
    const char* ClassName;
    TMakeModule Make;       // nullptr: the module is not in this build
    TWriteOptions Options;  // nullptr: no option field of its own
};

// Gives every report class the same plain function signature, so that its address can sit in a
// table row. T must derive from TEXLBaseAmountRep and take these four constructor arguments. The
// result is a raw pointer: FormReport holds it and frees it when a later step throws.
template <class T>
TEXLBaseAmountRep* Make(TAmountFrm& Form, TDataSet* Data) {
    return New<T>(&Form, Form.GetSession(), Form.GetShema(), Data);
}

// The control is looked up by name and class through Comp, so a renamed box, or one that is no
// longer a TCheckBox, does not show at compile time. It raises EAssertionFailed when a report
// using it is run.
bool Checked(TAmountFrm& Form, const char* Name) { return Form.Comp<TCheckBox>(Name)->Checked(); }

// The number in the name of each OptionsOf function is the report index whose row in kModules
// points to it. Each one only copies form state into a new module and runs before the module's
// Prepare.
void OptionsOf0(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLAmountCardsClient*>(M)->FCardsOrderBy = F.CardsOrderBy();
}

void OptionsOf1(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLAmountCardBalance*>(M);
    auto index = [&F](const char* Name) { return F.Comp<TRadioGroup>(Name)->ItemIndex(); };
    r->FClientNewPage = Checked(F, "CB_ClientNewPage");
    r->FDetail = Checked(F, "CB_Detail");
    r->FCardsNotTrn = Checked(F, "CB_CardsNotTrn");
    // Taken from the form's state and not from a box, because ReportRefused tests the same
    // SelCards. The module thus works in card mode exactly when an empty card list would have been
    // refused.
    r->FSelCards = F.SelCards();
    r->FClientItog = Checked(F, "CB_ClientItog");
    // Item 1 gives true; item 0, and a group with nothing chosen (index -1), give false. The two
    // other comparisons with an item index in this function follow the same pattern or pass the
    // index on as it is.
    r->FTrnByProcessDate = index("RG_TypeTrnDate") == 1;
    r->FCashSRVItog = Checked(F, "CB_CashSRVItog");
    // The module gets a plain pointer to the list the form owns through a unique_ptr. The form
    // must not replace or free that list while the module may still read it.
    r->FCardsList = F.CardsList();
    r->FOnlyAmount = Checked(F, "CheckBoxOnlyAmount");
    r->FZeroDiscount = Checked(F, "CheckBoxZeroDiscount");
    r->FCashSort = Checked(F, "CB_CashSort");
    r->FPOSAddress = Checked(F, "chbPOSADDRESS");
    r->FServiceSummary = Checked(F, "chbServiceSummary");
    r->FSeparateFixPrice = Checked(F, "chkSeparateFixPrice");
    r->FShowContract = Checked(F, "chkEXLAmountCardBalanceCONTRACT");
    r->FUseHistoryHolder = Checked(F, "chkUseHistoryHolder");
    r->FUseIBSTrn = Checked(F, "chkUseIBSTrn");
    r->FTypePOS = index("rgTypePOS");
    r->FGroupByHolder = Checked(F, "chkGroupByHolder");
    r->FSortClientsByName = index("rgAmountCardBalanceClientSort") == 1;
    r->FCalcLSKDiscont = Checked(F, "chkCalcLSKDiscont");
    r->FShowPOSPrice = Checked(F, "chkShowPOSPrise");
    r->FShowPercentComp = Checked(F, "chkShowPercentComp");
    r->FShowSigners = Checked(F, "chkShowSigners");
    // The box is worded the other way round from the field: ticked means hide, so the value is
    // negated here.
    r->FShowNullBalances = !Checked(F, "chkHideNullsBalance");
    auto* online = F.Comp<TRadioGroup>("rgOnlineTrnType3");
    // A hidden group reports -1 whatever item it still has chosen, so that a choice left over from
    // a time when it was shown has no effect on the report. OnlineTrnType below applies the same
    // rule for reports 9 and 21.
    r->FOnlineTrnType = online->Visible() ? online->ItemIndex() : -1;
    auto* coupons = F.Comp<TCheckBox>("chkShowVirtCoupons");
    // The box counts only while the form shows it, as a tick may remain on a hidden box.
    r->FShowVirtCoupons = coupons->Checked() && coupons->Visible();
}

void OptionsOf2(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLAmountClientBalance*>(M);
    r->FAdd = Checked(F, "CB_Add");
    r->FDisc = Checked(F, "CB_Disc");
    r->FComp = Checked(F, "CB_Comp");
    r->FWithAccountCorrect = Checked(F, "chkWithAccountCorrect");
    r->FGetPaymentName = Checked(F, "chbGetPaymentName");
}

void OptionsOf3(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLCashsCardClient*>(M);
    r->FNeedForState = Checked(F, "chbNeedForState");
    r->FShowTotalsCln = Checked(F, "chkShowTotalsCln");
    r->FShowLimit = Checked(F, "chkShowLimit");
    r->FShowContract1 = Checked(F, "chkShowContract1");
}

void OptionsOf6(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLDataOnClients*>(M);
    static const char* const kKinds[] = {"chkClientFullName", "chkClientContract", "chkClientINN", "chkClientKPP",
                                         "chkClientAddress",  "chkClientPhone",    "chkClientFax", "chkClientMail",
                                         "chkClientFace",     "chkClientBank",     "chkClientComent",
                                         "chkClientManager",  "chkClientFactAddress", "chkClientCard"};
    // The position in kKinds decides the kind: the first name belongs to cFirstKind, the next to
    // cFirstKind + 1, and so on. The array has 14 names, so the constants may span at most 14
    // kinds, and a new kind needs its box name inserted at the matching place.
    for (int k = TEXLDataOnClients::cFirstKind; k <= TEXLDataOnClients::cLastKind; ++k)
        r->FInfoKinds[k] = Checked(F, kKinds[k - TEXLDataOnClients::cFirstKind]);
    r->FNotEmpty = Checked(F, "chkNotEmpty");
}

void OptionsOf7(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLCardExpense*>(M);
    r->FOutRestAccounFirstServ = Checked(F, "chkOutRestAccounFirstServ");
    r->FConsiderHistoryCard = Checked(F, "chkConsiderHistoryCard");
}

// Report 7 with its top-ups: the same two options.
void OptionsOf7WithTopUps(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLPurseTurnoverOfClient*>(M);
    r->FOutRestAccounFirstServ = Checked(F, "chkOutRestAccounFirstServ");
    r->FConsiderHistoryCard = Checked(F, "chkConsiderHistoryCard");
}

// The index of an online radio group; -1 while the form does not show it.
int OnlineTrnType(TAmountFrm& F, const char* Name) {
    auto* group = F.Comp<TRadioGroup>(Name);
    // A group that is shown but has no chosen item also gives -1, so the module cannot tell that
    // from a hidden group.
    return group->Visible() ? group->ItemIndex() : -1;
}

void OptionsOf9(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLTransactionOfServices*>(M);
    r->FNoService = Checked(F, "CheckBoxNoService");
    r->FServiceSummary = Checked(F, "chbServiceSummary9");
    r->FShowImportID = Checked(F, "chbShowImportID");
    // no item chosen leaves the order as it is
    switch (F.Comp<TRadioGroup>("RadioGroupClient")->ItemIndex()) {
        case 0: r->FOrderBy = "DATEOF"; break;
        case 1: r->FOrderBy = "SERVICE"; break;
        default: break;
    }
    r->FOnlineTrnType = OnlineTrnType(F, "rgOnlineTrnType2");
}

void OptionsOf21(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmEXLCardClientsOperations*>(M);
    r->FIsServicesTotal = Checked(F, "chbIsServicesTotal");
    r->FIsClientContract = Checked(F, "chkIsClientContract");
    r->FUseHolderHistory = Checked(F, "chkUseHolderHistory");
    r->FShowDiscount = Checked(F, "chbEXLCardClientsOperationsShowDiscount");
    r->FShowNDS = Checked(F, "chbEXLCardClientsOperationsShowNDS");
    r->FShowAddress = Checked(F, "chbEXLCardClientsOperationsShowAddress");
    r->FOnlineTrnType = OnlineTrnType(F, "rgOnlineTrnType1");
}

void OptionsOf22(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmEXLClientCardsServices*>(M);
    r->FShowContract = Checked(F, "chkEXLClientCardsServicesCONTRACT");
    r->FUseHolderHistory = Checked(F, "chkClCrdServUseHolderHistory");
}

void OptionsOf8(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLBalanceOfAccount*>(M);
    r->FShowContactInfo = Checked(F, "chkShowContactInfo");
    r->FShowInfoThreshold = Checked(F, "chkShowInfoThreshold");
    r->FBalanceOfAccountRemainsNotNull = Checked(F, "chkBalanceOfAccountRemainsNotNull");
}

void OptionsOf23(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmEXLClientServices*>(M);
    r->ShowServiceTotals = Checked(F, "chbTotalSRV");
    r->FilterByCardGroups = Checked(F, "chkSetFilterByCrdGrp");
}

void OptionsOf24(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLFixedPriceActivities*>(M);
    // True only when particular services are chosen. WriteReportTempLists fills the server list
    // for report 24 under the same condition, so the module is told to use the list exactly when
    // it was just written. A missing list counts as no restriction.
    r->NeedServiceList = F.SrvList2() != nullptr && !F.SrvList2()->All;
    r->HideWithoutWriteOff = Checked(F, "chkNotViewAccountOut");
    r->HideWithoutReplenishment = Checked(F, "chkNotViewAccountIn");
    r->HideWithoutUse = Checked(F, "chkNotViewServicing");
    // Three characters of 0 or 1 in the fixed order raise, use, return. With the first and third
    // boxes ticked the text is "101", with none "000". The first piece is made a std::string so
    // that the plus signs join text and do not add pointers.
    r->RemainderKinds = std::string(Checked(F, "chkRaiseRest") ? "1" : "0") + (Checked(F, "chkUseRest") ? "1" : "0") +
                        (Checked(F, "chkReturnRest") ? "1" : "0");
    r->ShowServiceTotals = Checked(F, "chkServiceItog");
    r->ChangeBeginAccount = Checked(F, "chkChangeBeginAccount");
}

void OptionsOf25(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLAmountFixedPrice*>(M);
    // The same pairing as for report 24: the flag is true under the condition that makes
    // WriteReportTempLists write SrvList1 to the server. Change the two together.
    r->NeedServiceList = F.SrvList1() != nullptr && !F.SrvList1()->All;
    r->ShowTerminalPrice = Checked(F, "chkShowTerminalPrice_sumPrice");
}

void OptionsOf62(TAmountFrm& F, TEXLBaseAmountRep* M) {
    // The flag is the positive one here, unlike NeedServiceList of reports 24 and 25: it is true
    // when the list is marked All, not when it is narrowed.
    static_cast<TEXLFixedPriceRecharge*>(M)->AllServices = F.SrvList3() != nullptr && F.SrvList3()->All;
}

void OptionsOf33(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLClientTarifOnDateDM*>(M)->TariffDate = F.Comp<TDateTimeSelector>("dtsClientTarifOnDate")->DateTime();
}

void OptionsOf34(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLClientTarifHistory*>(M)->ShowEnteringTariff = Checked(F, "chkShowEnteringTariff") ? 1 : 0;
}

void OptionsOf67(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLOdometrControl2*>(M);
    r->NormOfFuelRate = F.Comp<TNumberEdit>("edtNormOfFuelRate2")->Value();
    r->UseMaxConsumption = F.Comp<TRadioGroup>("rgOdometrControl2")->ItemIndex() == 1;
    r->SelCards = F.OdometrSelCards() ? 1 : 0;
    // The report covers the chosen month as a whole; the form keeps this period afterwards.
    const TDateTime month = F.Comp<TDateTimePicker>("dtpReportingMonth")->Date();
    // This function changes the form as well as the module. A picker date of 15 February in a leap
    // year sets the form's period to 1 February up to the end of 29 February. FormReport reads the
    // period after the options have been copied, so the module receives the whole month.
    F.SetBeginDate(StartOfTheMonth(DateOf(month)));
    F.SetEndDate(EndOfTheMonth(DateOf(month)));
}

void OptionsOf40(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLClientThreshold*>(M);
    r->NoticeType = F.Comp<TRadioGroup>("rgNoticeType")->ItemIndex();
    r->CountDay = F.Comp<TEdit>("edCountDay")->Text();
    r->EndDay = F.Comp<TDateTimeSelector>("dtpEndDay")->DateTime();
    r->Phrase0 = F.Comp<TEdit>("Phrase_0")->Text();
    std::string* phrases[] = {&r->Phrase1, &r->Phrase2, &r->Phrase3, &r->Phrase4, &r->Phrase5};
    // Phrase_1 to Phrase_5 go to the fields in the order of the pointer array. Phrase_0 is read
    // separately because it is a TEdit and the others are TMemo, and Comp fails on a component of
    // another class.
    for (int i = 1; i <= 5; ++i) *phrases[i - 1] = F.Comp<TMemo>(("Phrase_" + std::to_string(i)).c_str())->Text();
    r->ShowPhone = Checked(F, "chbThresholdShowPhone");
    r->ShowFax = Checked(F, "chbThresholdShowFax");
    r->NoPageBreaks = F.IsPerRecordMode();
}

void OptionsOf42(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLBigTrnRep*>(M);
    const TDBItemList* faces = F.FaceList();
    // The text of the panel, not the list, decides whether a person was picked. The list may hold
    // a preset item while the panel is still empty, and such an item must not restrict the report.
    const bool picked = !F.Comp<TEditPanel>("edpFace")->Text().empty();
    const bool listed = faces != nullptr && faces->Count() > 0;
    // an item's key may hold the ID alone (the preset before any pick)
    auto element = [faces](int N) {
        const Variant& key = faces->Items(0)->Key;
        // Gives an empty text when the key is no array or is too short. A key holding just the
        // element 17 yields "17" for element 0 and "" for element 1. The lambda reads item 0
        // unconditionally, so call it only after listed has been tested.
        return key.IsArray() && N <= key.ArrayHighBound() ? VarToStr(key[N]) : std::string();
    };
    // Three outcomes: an empty panel gives "-1", a filled panel with an item in the list gives
    // that item's ID, and a filled panel with an empty or missing list leaves the value the module
    // was constructed with.
    r->ContactFaceId = !picked ? std::string("-1") : listed ? element(0) : r->ContactFaceId;
    r->ContactFaceName = picked && listed ? element(1) : std::string();
    r->MinAmount = F.Comp<TNumberEdit>("nedBegin")->Value();
    r->NoPageBreaks = F.IsPerRecordMode();
}

void OptionsOf49(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLTurnoverByLimit*>(M);
    r->Month = F.Comp<TDateTimePicker>("dtpTurnoverByLimitPeriod")->DateTime();
    r->GroupByCardHolder = Checked(F, "chkGroupByCardHolder");
    r->ShowClientSummary = Checked(F, "chkShowClientSummary");
    r->ShowHolderSummary = Checked(F, "chkShowHolderSummary");
    r->UseEKPurses = Checked(F, "chkUseEKPurses");
}

void OptionsOf54(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLOdometrControl*>(M);
    r->GroupBySrv = Checked(F, "chkGroupBySrv") ? 1 : 0;
    r->NormOfFuelRate = F.Comp<TNumberEdit>("nedNormOfFuelRate")->Value();
    // Item 1 selects the maximum; any other index, including no choice, gives false. OptionsOf67
    // reads its own group in the same way.
    r->UseMaxConsumption = F.Comp<TRadioGroup>("rgOdometrControl")->ItemIndex() == 1;
    r->OnlyOverFuelRate = Checked(F, "chkShowOnlyOverFuelRate");
    r->OnlyOverTank = Checked(F, "chkShowOnlyOverCorvaneTank");
    // The same state that ReportRefused and WriteReportTempLists test for reports 54 and 67. When
    // it gives 1, the chosen cards have been written under the ODOMETR key before this line runs.
    r->SelCards = F.OdometrSelCards() ? 1 : 0;
    r->ShowOperation = Checked(F, "chkShowOperation");
    r->ShowCurrentKm = Checked(F, "chkShowCurrentKm");
    r->ShowCostPerKm = Checked(F, "chkShowCostPerKm");
}

void OptionsOf69(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLClientDinamicsSelection*>(M);
    r->ShowTotals = Checked(F, "chkTotals");
    // Calendar months from the begin's month to the end's; a longer period was refused before.
    const TDateTime first = StartOfTheMonth(DateOf(F.GetBeginDate()));
    const TDateTime last = StartOfTheMonth(DateOf(F.GetEndDate()));
    // Both ends are reduced to the first of their month, so the days do not matter and the dates
    // can be compared for equality. From 20 November to 3 February the loop goes from November in
    // three steps to February and stops with i = 3.
    int i = 0;
    while (i < 11 && IncMonth(first, i) != last) ++i;
    // Both end months count, hence the one added: the November to February example gives 4 and a
    // period within one month gives 1. The loop stops at i = 11 at the latest, so the result stays
    // within 1 to 12 and fits the byte.
    r->NumberOfMonths = static_cast<uint8_t>(i + 1);
}

void OptionsOf36(TAmountFrm& F, TEXLBaseAmountRep* M) {
    const TDBItemList* types = F.TrnTypeList();
    // True under the condition that makes WriteReportTempLists write the types for report 36. When
    // the list is All or missing, nothing is written and the module is told not to use the server
    // list.
    static_cast<TEXLClientList*>(M)->NeedTrnType = types != nullptr && !types->All;
}

void OptionsOf16(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLCorrTrn*>(M);
    r->FCorrection = Checked(F, "CheckBoxCorrection");
    r->FDiscount = Checked(F, "CheckBoxDiscount");
    // Here item 0 is the one that means true; item 1 or no choice gives false.
    r->FIS_PROCESSING = F.Comp<TRadioGroup>("RadioGroupIS_PROCESSING")->ItemIndex() == 0;
}

void OptionsOf18(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLClientEmitentPosBalanceDM*>(M);
    // particular issuers chosen: the temporary list is written and read
    r->FNeedEmit = F.EmitentList() != nullptr && !F.EmitentList()->All;
    r->FTotalsOnly = Checked(F, "chbTotalsOnly");
}

void OptionsOf39(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLClientNotices*>(M);
    r->NoticeState = F.Comp<TRadioGroup>("rgState")->ItemIndex();
    r->ShowManager = Checked(F, "chkShowManager");
}

void OptionsOf44(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLGroupClient*>(M)->MinGroupCount = F.Comp<TSpinEdit>("seCount")->Value();
}

void OptionsOf43(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLBalanceFP*>(M)->DateOf = F.Comp<TDateTimeSelector>("dtsBalanceFPDateOF")->DateTime();
}

void OptionsOf45(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLSmallFormatCashsCardClnt*>(M);
    r->FNeedForState = Checked(F, "chkNeedForState");
    r->FShowContract2 = Checked(F, "chkShowContract2");
}

void OptionsOf46(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLTurnoverByContract*>(M);
    r->ShowContractPay = Checked(F, "chkShowContractPay");
    r->ShowContractTotal = Checked(F, "chkShowContractTotal");
    r->PrepaymentType = F.Comp<TRadioGroup>("rgContractPrepaymentType")->ItemIndex();
    r->ShowAmountTotal = Checked(F, "chkShowAmountTotal");
    r->WithoutTrn = Checked(F, "chkShowContractWithoutTrn");
}

void OptionsOf47(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLTurnoverByAcquirers*>(M)->ShowServiceTotals = Checked(F, "chkTurnoverByAcquirerSrvTotal");
}

void OptionsOf48(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLClientCardCount*>(M)->ShowAllClients = Checked(F, "chkEXLClientCardCountShowAllClients");
}

void OptionsOf51(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLAmountBalLastNotice*>(M)->NoticeDate = F.Comp<TDateTimeSelector>("dtsBalAndLastNotice")->DateTime();
}

void OptionsOf53(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLAmountOnlineParams*>(M);
    r->ShowInactiveSrv = Checked(F, "chkShowInactiveSrv");
    r->ShowInfoCard = Checked(F, "chkShowInfoCard");
    r->ShowLimitClnt = Checked(F, "chkShowLimitClnt");
    r->ShowLimitCard = Checked(F, "chkShowLimitCard");
}

void OptionsOf57(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLCardsClientParams*>(M);
    r->EK = Checked(F, "chkEK");
    r->ServTime = Checked(F, "chkServTime");
    r->ServQuery = Checked(F, "chkServQuery");
    r->LimitForSumm = Checked(F, "chkLimitForSumm");
    r->LimitForDebet = Checked(F, "chkLimitForDebet");
    r->Balance = Checked(F, "chkBalance");
    r->Overdraft = Checked(F, "chkOverdraft");
    r->LimitType = Checked(F, "chkLimitType");
    r->LimitSize = Checked(F, "chkLimitSize");
}

void OptionsOf20(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLStatClientCard*>(M)->FEmployee = Checked(F, "chbEmployee");
}

void OptionsOf58(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLAmountCardService*>(M);
    r->NotServedSince = F.Comp<TDateTimeSelector>("dtsDateNotService")->DateTime();
    r->IssuedBefore = F.Comp<TDateTimePicker>("dtpDistributedDate")->Date();
}

void OptionsOf68(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLClientCardAccountStatus*>(M);
    r->ShowSLBarrier = Checked(F, "chkShowSLBarrier");
    r->ShowWLBarrier = Checked(F, "chkShowWLBarrier");
    r->ShowMLBarrier = Checked(F, "chkShowMLBarrier");
}

void OptionsOf27(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TdmEXLAmountClientBalance4*>(M)->WithCorrection = Checked(F, "chbWithCorr");
}

void OptionsOf28(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TdmEXLAmountClientTurnOver2*>(M)->WithCorrection = Checked(F, "chbWithCorrClTRNOver2");
}

void OptionsOf4(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLSleppingTask*>(M);
    r->FGenerateST = Checked(F, "chboxGenerateST");
    r->FSendST = Checked(F, "chboxSendST");
    r->FRealizedST = Checked(F, "chboxRealizedST");
    r->FReturnedST = Checked(F, "chboxReturnedST");
    r->FDeadline = F.Comp<TRadioGroup>("rgrpDeadline")->ItemIndex();
    r->FOPType = Checked(F, "cbOPType") ? 1 : 0;
    r->FOSType = Checked(F, "cbOSType") ? 1 : 0;
}

void OptionsOf10(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLAccount*>(M);
    r->FDetail = Checked(F, "CheckBoxDetail");
    r->FWithAccountCorrectTA = Checked(F, "chkWithAccountCorrectTA");
}

// -1 asks for the postponed refills only; otherwise 1 or 0 from the second box.
int PostponedOption(TAmountFrm& F, const char* OnlyPostponed, const char* Postponed) {
    // The first box wins: with both ticked the answer is -1 and the second box is not read.
    if (Checked(F, OnlyPostponed)) return -1;
    return Checked(F, Postponed) ? 1 : 0;
}

void OptionsOf12(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmEXLAmountClientBalance2*>(M);
    const int view = F.Comp<TRadioGroup>("rgViewAccClnBlns2")->ItemIndex();
    // The view group is coded 0 for refills, 1 for write-offs and 2 for both, so item 2 sets both
    // flags. With no item chosen both stay false.
    r->FViewAccClnBlns2Refill = view == 0 || view == 2;
    r->FViewAccClnBlns2WriteOff = view == 1 || view == 2;
    r->FSortAccClnBlns2 = static_cast<uint8_t>(F.Comp<TRadioGroup>("rgSortAccClnBlns2")->ItemIndex());
    r->FAccClnBlns2Postponed = PostponedOption(F, "chAccClnBlns2OnlyPostponed", "chAccClnBlns2Postponed");
    r->FAccClnBlns2Correct = Checked(F, "chAccClnBlns2Correct") ? 1 : 0;
    r->FAccClnBlns2Purse = Checked(F, "chAccClnBlns2Purse") ? 1 : 0;
    r->FReturnAcc = Checked(F, "chkReturnAcc") ? 1 : 0;
    r->FUseNameForReport = Checked(F, "chkUseNameForReport") ? 1 : 0;
}

void OptionsOf13(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmEXLAmountClientSumBalance2*>(M);
    const int view = F.Comp<TRadioGroup>("rgViewAccClnSumBlns2")->ItemIndex();
    // The same coding of the view as in OptionsOf12: 0 refills, 1 write-offs, 2 both.
    r->FViewAccClnSumBlns2Refill = view == 0 || view == 2;
    r->FViewAccClnSumBlns2WriteOff = view == 1 || view == 2;
    r->FAccClnSumBlns2Postponed = PostponedOption(F, "chAccClnSumBlns2OnlyPostponed", "chFanLguIdpIdmq3Bgygqnofu");
    r->FAccClnSumBlns2Correct = Checked(F, "chAccClnSumBlns2Correct") ? 1 : 0;
    r->FAccClnSumBlns2Purse = Checked(F, "chAccClnSumBlns2Purse") ? 1 : 0;
    r->FAccClnSumBlns2ReturnAcc = Checked(F, "chAccClnSumBlns2ReturnAcc") ? 1 : 0;
    r->FUseNameForReportForSum = Checked(F, "chkUseNameForReportForSum") ? 1 : 0;
}

void OptionsOf64(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmEXLClientBalanceTurnover*>(M);
    r->SortOrder = static_cast<uint8_t>(F.Comp<TRadioGroup>("rgSortBy")->ItemIndex());
    r->NameForReport = Checked(F, "chkNameForReport") ? 1 : 0;
    const TDBItemList* reasons = F.AccountOperationsList();
    // A missing or empty list gives an empty text, so GetsIDList is called only when there is at
    // least one operation to list.
    r->Operations = reasons != nullptr && reasons->Count() > 0 ? reasons->GetsIDList() : std::string();
}

void OptionsOf11(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLOIL*>(M);
    r->FOILGenerateST = Checked(F, "chkOILGenerateST");
    r->FOILSendST = Checked(F, "chkOILSendST");
    r->FOILRealizedST = Checked(F, "chkOILRealizedST");
    r->FOILReturnedST = Checked(F, "chkOILReturnedST");
    r->FOIL = F.Comp<TRadioGroup>("rgOIL")->ItemIndex();
}

void OptionsOf15(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLChargeCards*>(M);
    r->FCorrAccount = Checked(F, "CheckBoxCorrAccount");
    r->FDiscardingAccount = Checked(F, "CheckBoxDiscardingAccount");
    r->FCorrCard = Checked(F, "CheckBoxCorrCard");
    r->FDiscardingCard = Checked(F, "CheckBoxDiscardingCard");
    r->FReturnPostponedAdd = Checked(F, "CheckBoxReturnPostponedAdd");
}

void OptionsOf37(TAmountFrm& F, TEXLBaseAmountRep* M) {
    static_cast<TEXLClientOP*>(M)->OperationKind = F.Comp<TRadioGroup>("rgTypeOI")->ItemIndex();
}

void OptionsOf41(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLAcceptanceReport*>(M);
    r->NameSystem = F.Comp<TEdit>("edtNameSystem")->Text();
    r->NewClientName = F.Comp<TEdit>("edtNewNameClnt")->Text();
    // unticked: a blank date form to be filled in by hand
    r->DateText = Checked(F, "chkDateAcRep") ? DateToStr(F.Comp<TDateTimeSelector>("dtsDateAcRep")->DateTime())
                                             : "\"____\"_______________        " + TranslateAplText(rstr_ShortYear);
}

void OptionsOf63(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TEXLAmountArrearsOnAccDateRep*>(M);
    r->DateOf = F.Comp<TDateTimeSelector>("dtmDateOf")->DateTime();
    r->Phrase0 = F.Comp<TEdit>("edArrearsPhrase0")->Text();
    std::string* phrases[] = {&r->Phrase1, &r->Phrase2, &r->Phrase3, &r->Phrase4,
                              &r->Phrase5, &r->Phrase6, &r->Phrase7};
    // The memos are numbered from 1 and the pointer array from 0, so mmArrearsPhrase1 goes to
    // Phrase1 and mmArrearsPhrase7 to Phrase7. Adding a phrase means extending the array and the
    // loop's limit together.
    for (int i = 1; i <= 7; ++i) *phrases[i - 1] = F.Comp<TMemo>(("mmArrearsPhrase" + std::to_string(i)).c_str())->Text();
    r->OtherHeader = Checked(F, "chOthHead");
    // the form disables the other body while phrase 3 carries a placeholder
    r->OtherBody = Checked(F, "chOthBody") && F.Comp<TCheckBox>("chOthBody")->Enabled();
    r->NoPageBreaks = F.IsPerRecordMode();
}

void OptionsOf61(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmEXLClientsCover*>(M);
    // the view first: the format setter reads it
    r->SetOtherViewCover(Checked(F, "chOtherViewCover"));
    r->SetFormatCover(F.Comp<TComboBox>("chFormatCover")->ItemIndex());
    r->CodeStamp = F.Comp<TRadioGroup>("rgrCodeStamp")->ItemIndex();
    r->WithTranzaction = Checked(F, "chWithTranzaction");
    r->PrintDogovor = Checked(F, "chPrintDogovor");
    r->PrintIDClient = Checked(F, "chPrintIDClient");
    r->Pometa = F.Comp<TEdit>("edPometa")->Text();
}

// A box the form shows only under a processing-system switch counts only while it is shown.
bool CheckedAndVisible(TAmountFrm& Form, const char* Name) {
    TCheckBox* box = Form.Comp<TCheckBox>(Name);
    return box->Checked() && box->Visible();
}

void OptionsOf29(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmTurnoverForBLUBlank*>(M);
    r->UseBuxServiceName = Checked(F, "chkBluBankUseBuxServiceName") ? 1 : 0;
    r->RoundVatSumPrice = Checked(F, "chkRoundVatSumPrice");
    r->OKED = F.Comp<TEdit>("edtOKED")->Text();
    r->License = F.Comp<TEdit>("edtLicense")->Text();
}

void OptionsOf31(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmCertificateActOfSelling*>(M);
    r->PrintEmptyClients = Checked(F, "chkCertificateActOfSellingEmpty");
    // Read from the form's state, which is shared, and not from a box of this report's page.
    // OptionsOf66 takes the same value, so both acts follow one setting.
    r->ClientNewPage = F.ClientNewPage();
    r->UseAccountingNames = Checked(F, "chkUseBuxServiceName") ? 1 : 0;
    r->InnAsVatNumber = Checked(F, "chkINN") ? 1 : 0;
    r->IsRound = Checked(F, "chkIsRound") ? 1 : 0;
    r->OnlyCurrentCards = Checked(F, "chkCurrentClientCards") ? 1 : 0;
    r->IsBelar = Checked(F, "chkMFO") ? 1 : 0;
    r->ShowCardHolder = Checked(F, "chkShowCardHolder");
    r->ShowDiscountVat = CheckedAndVisible(F, "chkShowDiscountVat");
    r->CalcDiscDiffTarif = Checked(F, "chkDiscAsClientTarDif") ? 1 : 0;
}

void OptionsOf35(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TfrmEXLAmountActReport*>(M);
    const bool purses = Checked(F, "CheckBoxNotONLYACCOUNT");
    const int services = F.Comp<TRadioGroup>("RadioGroupSERVICE")->ItemIndex();
    // The box asks for more than the account, so the field is its opposite. The same local also
    // guards ShowCardCredit below, which keeps the two from contradicting each other.
    r->OnlyAccount = !purses;
    // The two flags exclude each other: item 1 sets the detail by service and item 2 the listing
    // by documents. Item 0 or no choice leaves both false.
    r->ServiceDetail = services == 1;
    r->ByDocuments = services == 2;
    r->UseCorrections = Checked(F, "CheckBoxUSE_CORR");
    r->UseBadOperations = Checked(F, "chkUseBadOP_ACT");
    r->UseFcRest = Checked(F, "chkUseFCRest_ACT");
    // card crediting only together with the card purses
    r->ShowCardCredit = purses && Checked(F, "chkShowCreditCard");
    r->NotAdvPayInvoices = Checked(F, "chbNotAdvPayInvoice");
}

void OptionsOf59(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmCertificateActOfSelling2*>(M);
    r->PrintEmptyClients = Checked(F, "chkCertificateActOfSellingEmpty2");
    r->UseAccountingNames = Checked(F, "chkUseBuxServiceName2") ? 1 : 0;
    r->InnAsVatNumber = Checked(F, "chkINN2") ? 1 : 0;
    r->IsRound = Checked(F, "chkIsRound2") ? 1 : 0;
    r->OnlyCurrentCards = Checked(F, "chkCurrentClientCards2") ? 1 : 0;
    r->IsBelar = Checked(F, "chkMFO2") ? 1 : 0;
    r->ShowCardHolder = Checked(F, "chkShowCardHolder2");
    r->ShowDiscountVat = CheckedAndVisible(F, "chkShowDiscountVat2");
    r->GroupByPOS = Checked(F, "chkGroupByPOS");
}

void OptionsOf66(TAmountFrm& F, TEXLBaseAmountRep* M) {
    auto* r = static_cast<TdmCertificateActOfSelling3*>(M);
    r->PrintEmptyClients = Checked(F, "chkShowClientsWithoutTrns");
    r->ClientNewPage = F.ClientNewPage();
    r->UseAccountingNames = Checked(F, "chkShowAccSrvNames") ? 1 : 0;
    r->OnlyCurrentCards = Checked(F, "chkIncOnlyCurCards") ? 1 : 0;
    r->ShowCardHolder = Checked(F, "chkShowCardHolders");
    r->ShowDiscountVat = CheckedAndVisible(F, "chkShowVATDiscount");
    r->CalcDiscDiffTarif = Checked(F, "chkCalcDiscountAsTarifDif") ? 1 : 0;
    r->FooterPhrase = F.Comp<TMemo>("mmoReportFooter")->Text();
}

void OptionsOf70(TAmountFrm& F, TEXLBaseAmountRep* M) {
    // the report type travels in the Tag of the report component
    int type = 0;
    // Type 0 remains when neither of these two buttons is chosen, so the default is passed on
    // without naming a button for it.
    if (F.Comp<TRadioButton>("SelectSMS1")->Checked()) type = 1;
    else if (F.Comp<TRadioButton>("SelectSMS2")->Checked()) type = 2;
    static_cast<TEXLClientSMS*>(M)->ExlRep->SetTag(type);
}

// By report index; reports 7 and 17 have a second class (below).
const TModuleEntry kModules[71] = {
    {"TEXLAmountCardsClient", &Make<TEXLAmountCardsClient>, &OptionsOf0},  // 0
    {"TEXLAmountCardBalance", &Make<TEXLAmountCardBalance>, &OptionsOf1},  // 1
    {"TEXLAmountClientBalance", &Make<TEXLAmountClientBalance>, &OptionsOf2},  // 2
    {"TEXLCashsCardClient", &Make<TEXLCashsCardClient>, &OptionsOf3},  // 3
    {"TEXLSleppingTask", &Make<TEXLSleppingTask>, &OptionsOf4},  // 4
    {"TEXLPurseCard", &Make<TEXLPurseCard>, nullptr},  // 5
    {"TEXLDataOnClients", &Make<TEXLDataOnClients>, &OptionsOf6},  // 6
    {"TEXLCardExpense", &Make<TEXLCardExpense>, &OptionsOf7},  // 7
    {"TEXLBalanceOfAccount", &Make<TEXLBalanceOfAccount>, &OptionsOf8},  // 8
    {"TEXLTransactionOfServices", &Make<TEXLTransactionOfServices>, &OptionsOf9},  // 9
    {"TEXLAccount", &Make<TEXLAccount>, &OptionsOf10},  // 10
    {"TEXLOIL", &Make<TEXLOIL>, &OptionsOf11},  // 11
    {"TdmEXLAmountClientBalance2", &Make<TdmEXLAmountClientBalance2>, &OptionsOf12},  // 12
    {"TdmEXLAmountClientSumBalance2", &Make<TdmEXLAmountClientSumBalance2>, &OptionsOf13},  // 13
    {"TEXLCardEPFP", &Make<TEXLCardEPFP>, nullptr},  // 14
    {"TEXLChargeCards", &Make<TEXLChargeCards>, &OptionsOf15},  // 15
    {"TEXLCorrTrn", &Make<TEXLCorrTrn>, &OptionsOf16},  // 16
    {"TEXLClientPrice", &Make<TEXLClientPrice>, nullptr},  // 17
    {"TEXLClientEmitentPosBalanceDM", &Make<TEXLClientEmitentPosBalanceDM>, &OptionsOf18},  // 18
    {"TdmEXLAmountClientBalance3", &Make<TdmEXLAmountClientBalance3>, nullptr},  // 19
    {"TEXLStatClientCard", &Make<TEXLStatClientCard>, &OptionsOf20},  // 20
    {"TdmEXLCardClientsOperations", &Make<TdmEXLCardClientsOperations>, &OptionsOf21},  // 21
    {"TdmEXLClientCardsServices", &Make<TdmEXLClientCardsServices>, &OptionsOf22},  // 22
    {"TdmEXLClientServices", &Make<TdmEXLClientServices>, &OptionsOf23},  // 23
    {"TEXLFixedPriceActivities", &Make<TEXLFixedPriceActivities>, &OptionsOf24},  // 24
    {"TEXLAmountFixedPrice", &Make<TEXLAmountFixedPrice>, &OptionsOf25},  // 25
    {"TEXLAmount_TrnCount", &Make<TEXLAmount_TrnCount>, nullptr},
    {"TdmEXLAmountClientBalance4", &Make<TdmEXLAmountClientBalance4>, &OptionsOf27},  // 27
    {"TdmEXLAmountClientTurnOver2", &Make<TdmEXLAmountClientTurnOver2>, &OptionsOf28},  // 28
    {"TdmTurnoverForBLUBlank", &Make<TdmTurnoverForBLUBlank>, &OptionsOf29},  // 29
    {"TdmPaySheet", &Make<TdmPaySheet>, nullptr},  // 30
    {"TdmCertificateActOfSelling", &Make<TdmCertificateActOfSelling>, &OptionsOf31},  // 31
    {"TdmEXNoRealizeAccountRest", &Make<TdmEXNoRealizeAccountRest>, nullptr},  // 32
    {"TEXLClientTarifOnDateDM", &Make<TEXLClientTarifOnDateDM>, &OptionsOf33},  // 33
    {"TEXLClientTarifHistory", &Make<TEXLClientTarifHistory>, &OptionsOf34},  // 34
    {"TfrmEXLAmountActReport", &Make<TfrmEXLAmountActReport>, &OptionsOf35},  // 35
    {"TEXLClientList", &Make<TEXLClientList>, &OptionsOf36},  // 36
    {"TEXLClientOP", &Make<TEXLClientOP>, &OptionsOf37},  // 37
    {"TEXLCardBalanceClnt", &Make<TEXLCardBalanceClnt>, nullptr},  // 38
    {"TEXLClientNotices", &Make<TEXLClientNotices>, &OptionsOf39},  // 39
    {"TEXLClientThreshold", &Make<TEXLClientThreshold>, &OptionsOf40},  // 40
    {"TEXLAcceptanceReport", &Make<TEXLAcceptanceReport>, &OptionsOf41},  // 41
    {"TEXLBigTrnRep", &Make<TEXLBigTrnRep>, &OptionsOf42},  // 42
    {"TEXLBalanceFP", &Make<TEXLBalanceFP>, &OptionsOf43},  // 43
    {"TEXLGroupClient", &Make<TEXLGroupClient>, &OptionsOf44},  // 44
    {"TEXLSmallFormatCashsCardClnt", &Make<TEXLSmallFormatCashsCardClnt>, &OptionsOf45},  // 45
    {"TEXLTurnoverByContract", &Make<TEXLTurnoverByContract>, &OptionsOf46},  // 46
    {"TEXLTurnoverByAcquirers", &Make<TEXLTurnoverByAcquirers>, &OptionsOf47},  // 47
    {"TEXLClientCardCount", &Make<TEXLClientCardCount>, &OptionsOf48},  // 48
    {"TEXLTurnoverByLimit", &Make<TEXLTurnoverByLimit>, &OptionsOf49},  // 49
    {"TEXLAmountCardActivity", &Make<TEXLAmountCardActivity>, nullptr},  // 50
    {"TEXLAmountBalLastNotice", &Make<TEXLAmountBalLastNotice>, &OptionsOf51},  // 51
    {"TContractPhysicClient", &Make<TContractPhysicClient>, nullptr},  // 52
    {"TEXLAmountOnlineParams", &Make<TEXLAmountOnlineParams>, &OptionsOf53},  // 53
    {"TEXLOdometrControl", &Make<TEXLOdometrControl>, &OptionsOf54},  // 54
    {"TEXLAmountCardClient", &Make<TEXLAmountCardClient>, nullptr},  // 55
    {"TEXLTemporaryCredits", &Make<TEXLTemporaryCredits>, nullptr},  // 56
    {"TEXLCardsClientParams", &Make<TEXLCardsClientParams>, &OptionsOf57},  // 57
    {"TEXLAmountCardService", &Make<TEXLAmountCardService>, &OptionsOf58},  // 58
    {"TdmCertificateActOfSelling2", &Make<TdmCertificateActOfSelling2>, &OptionsOf59},  // 59
    {"TdmEXLClientServicesTrn", &Make<TdmEXLClientServicesTrn>, nullptr},  // 60
    {"TdmEXLClientsCover", &Make<TdmEXLClientsCover>, &OptionsOf61},  // 61
    {"TEXLFixedPriceRecharge", &Make<TEXLFixedPriceRecharge>, &OptionsOf62},  // 62
    {"TEXLAmountArrearsOnAccDateRep", &Make<TEXLAmountArrearsOnAccDateRep>, &OptionsOf63},  // 63
    {"TdmEXLClientBalanceTurnover", &Make<TdmEXLClientBalanceTurnover>, &OptionsOf64},  // 64
    {"TEXLDocumentClientReturn", &Make<TEXLDocumentClientReturn>, nullptr},  // 65
    {"TdmCertificateActOfSelling3", &Make<TdmCertificateActOfSelling3>, &OptionsOf66},  // 66
    {"TEXLOdometrControl2", &Make<TEXLOdometrControl2>, &OptionsOf67},  // 67
    {"TEXLClientCardAccountStatus", &Make<TEXLClientCardAccountStatus>, &OptionsOf68},  // 68
    {"TEXLClientDinamicsSelection", &Make<TEXLClientDinamicsSelection>, &OptionsOf69},  // 69
    {"TEXLClientSMS", &Make<TEXLClientSMS>, &OptionsOf70},  // 70
};
// Report 7 with chkCardExpense_WrittenOn checked; report 17 with CheckBoxClientPriceTotal checked.
const TModuleEntry kPurseTurnoverOfClient = {"TEXLPurseTurnoverOfClient", &Make<TEXLPurseTurnoverOfClient>,
                                             &OptionsOf7WithTopUps};
// There is no option function for this class, so FormReport gives it only the settings common to
// all modules: client kind, title, period and the current-record flag.
const TModuleEntry kClientPriceTotal = {"TEXLClientPriceTotal", &Make<TEXLClientPriceTotal>, nullptr};

// The one place where a report index becomes a class. ReportClassName, ReportModuleBuilt and
// FormReport all go through it, so they agree as long as the two boxes it reads do not change in
// between. It returns a pointer to constant table data that needs no freeing, or nullptr for an
// unknown index.
const TModuleEntry* ModuleEntry(TAmountFrm& Form, int ReportIndex) {
    // The table is indexed directly below, so the range must be tested first. For example -1 and
    // 71 give nullptr, while 0 and 70 are the first and last valid indexes.
    if (ReportIndex < 0 || ReportIndex >= static_cast<int>(std::size(kModules))) return nullptr;
    // The boxes are read at each call, so ticking one switches the class at once. With the box
    // clear, report 7 falls through to its ordinary row in kModules; report 17 works in the same
    // way.
    if (ReportIndex == 7 && Checked(Form, "chkCardExpense_WrittenOn")) return &kPurseTurnoverOfClient;
    if (ReportIndex == 17 && Checked(Form, "CheckBoxClientPriceTotal")) return &kClientPriceTotal;
    return &kModules[ReportIndex];
}

const char* const kPeriodOver12Months = "Период отчета не должен превышать 12 месяцев";

// IsAll and NotAll are not opposites: a missing list gives false for both. Code that fills in
// everything on IsAll and code that narrows on NotAll therefore both leave a missing list alone,
// and !IsAll must not be swapped for NotAll.
bool IsAll(const TDBItemList* List) { return List != nullptr && List->All; }
bool NotAll(const TDBItemList* List) { return List != nullptr && !List->All; }
// Counts a missing list as empty, which lets the loops below run without a separate test for
// nullptr.
int ItemCount(const TDBItemList* List) { return List != nullptr ? List->Count() : 0; }
// No checks are made here: List must exist, Item must lie below its Count and the key must be an
// array that has the Element. The callers bound Item with ItemCount. Element 0 is the ID, and for
// acquirers element 1 is the second ID.
const Variant& KeyElement(const TDBItemList* List, int Item, int Element) {
    return List->Items(Item)->Key[Element];
}

// Report file names: carriage returns, blanks and the characters a file name may not hold become
// "_"; so does every other control character, which has no place in a file name either.
std::string CleanReportName(const std::string& Text) {
    // Each offending byte is replaced by one underscore, so the length does not change and
    // neighbouring characters are not merged: "A: B/C" becomes "A__B_C".
    std::string out = Text;
    for (char& c : out) {
        // Where plain char is signed, the bytes of non-ASCII letters are negative and would pass
        // the test for less than 0x20. Without this cast a Cyrillic client name would turn into
        // underscores.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = '_';
        switch (c) {
            case ' ':
            case '"':
            case '*':
            case '/':
            case ':':
            case '<':
            case '>':
            case '?':
            case '\\':
            case '|': c = '_'; break;
            default: break;
        }
    }
    return out;
}

// True when Path names something inside Folder (both made absolute and normal, without following
// links).
bool StaysUnder(const std::string& Path, const std::string& Folder) {
    namespace fs = std::filesystem;
    // Normalising folds every "folder/.." pair in the text before the comparison. Without it a
    // path could begin with the folder's name and still lead out of it further on.
    const fs::path p = fs::absolute(fs::path(Path)).lexically_normal();
    const fs::path f = fs::absolute(fs::path(Folder)).lexically_normal();
    const fs::path rel = p.lexically_relative(f);
    // With the folder /out, the path /out/a/x.xls gives a/x.xls and is accepted, /other/x.xls
    // gives ../other/x.xls and is refused, and the folder itself gives "." and is refused. An
    // empty result means the paths have no common root. The whole first element is compared, so a
    // file name that merely starts with two dots is accepted.
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

}  // namespace

// --- which module -----------------------------------------------------------------------------------

std::string TAmountFrm::ReportClassName(int ReportIndex) {
    const TModuleEntry* e = ModuleEntry(*this, ReportIndex);
    return e != nullptr ? e->ClassName : std::string();
}

// False for an unknown index as well as for a row without a factory. ExecReport needs to tell
// these apart and therefore tests the range itself before asking.
bool TAmountFrm::ReportModuleBuilt(int ReportIndex) {
    const TModuleEntry* e = ModuleEntry(*this, ReportIndex);
    return e != nullptr && e->Make != nullptr;
}

// Item 0 of WHOBox means firms. FormReport turns this into ClientKind 1 for firms and 0 for the
// rest.
bool TAmountFrm::IsFirmsSelected() { return Comp<TRadioGroup>("WHOBox")->ItemIndex() == 0; }

// Decides from the form alone and changes nothing on the server, so it can run before any list is
// written. It shows its messages itself: calling it twice for one report would show them twice.
// ExecReport calls it only for a report whose module is not built and then returns, while
// FormReport calls it for the others.
bool TAmountFrm::ReportRefused(int ReportIndex) {
    // Returns true so that a case can show the message and refuse in a single return statement.
    // Reports 1, 54 and 67 share it.
    auto noCards = [this] {
        ShowMsg(::TranslateAplText(rstr_msg_CardsNotChosen) + "!", ::TranslateAplText(rstr_msg_ErrorParamOfReport), 0);
        return true;
    };
    switch (ReportIndex) {
        case 1:
            // Only the selected-cards mode needs cards. An empty list is refused there, and so is
            // a missing one, because ItemCount gives 0 for it.
            if (SelCards() && ItemCount(CardsList()) == 0) return noCards();
            return false;
        case 54:
        case 67:
            if (OdometrSelCards() && ItemCount(OdometrCardsList()) == 0) return noCards();
            return false;
        case 52:
            // Report 52 has to pass three tests in turn: item 1 of WHOBox, the new-page box
            // ticked, and a report mode other than 2. Only the second refusal shows a message; the
            // first and last refuse silently.
            if (Comp<TRadioGroup>("WHOBox")->ItemIndex() != 1) return true;
            if (!Checked(*this, "CB_NewPage")) {
                ShowMsg(::TranslateAplText(rstr_OnlyForNewPages), ::TranslateAplText(rstr_msg_ErrorParamOfReport), 2);
                return true;
            }
            return ReportSettings1()->RepMode() == 2;
        default: return false;
    }
}

// --- the run's overrides ------------------------------------------------------------------------------

bool TAmountFrm::ExecReport(TRepCaptionItem* Item, int Index, int Count) {
    const int report = Item->ReportIndex;
    if (report == 69) {
        TDateTime b = StartOfTheMonth(DateOf(GetBeginDate()));
        TDateTime e = StartOfTheMonth(DateOf(GetEndDate()));
        // Both dates are cut to the first of their month, so whole calendar months are compared. A
        // begin on 20 January allows any end up to 31 December of that year, and 1 January of the
        // next is refused. OptionsOf69 relies on this limit when it counts the months.
        if (e > IncMonth(b, 11)) {
            AddRunResultByKind(rrkNotCreated, Item, kPeriodOver12Months);
            return false;
        }
    }
    // An index outside 0 to 70 is not handled here and goes on to the base class. Without the
    // range test it would be listed as a missing module with an empty class name, since
    // ReportModuleBuilt is false for it too.
    if (report >= 0 && report <= 70 && !ReportModuleBuilt(report)) {
        // The report's own refusals come first, as they would with its module; a report that
        // passes them is listed with the reason it cannot be made.
        std::string reason;
        // When the report's own options refuse it, the reason stays empty: the entry still appears
        // among the reports not created, but does not blame the build for it.
        if (!ReportRefused(report))
            reason = Format(::CaseMessageTxt("модуль отчета %s не входит в эту сборку",
                                             "the report module %s is not part of this build"),
                            {ReportClassName(report)});
        AddRunResultByKind(rrkNotCreated, Item, reason);
        return false;
    }
    return TKV_DecorBaseForm::ExecReport(Item, Index, Count);
}

bool TAmountFrm::RunReportOnMasterDetail(TRepCaptionItem* Item, int Index, int Count, bool /*Detail*/) {
    // The caller's choice is ignored and the base class is told true each time, so the reports of
    // this form run on the detail rows whichever value was asked for.
    return TKV_DecorBaseForm::RunReportOnMasterDetail(Item, Index, Count, true);
}

// Builds the module for one report in a fixed order: choose the row, check the refusals, write the
// server lists, construct, copy the report's options, then the common settings, and Prepare last.
// An empty Report on return means that the report has no module or was refused; failures come out
// as exceptions.
void TAmountFrm::FormReport(TRepCaptionItem* Item, IEXLReportDMPtr& Report) {
    // Cleared first, so that an early return or an exception cannot leave the caller with the
    // module of the previous report.
    Report = IEXLReportDMPtr();
    TEXLBaseAmountRep* m = nullptr;
    try {
        const int report = Item->ReportIndex;
        const TModuleEntry* entry = ModuleEntry(*this, report);
        // The order of the tests matters: entry is checked before it is used, and ReportRefused,
        // which may show a message, is asked last. Nothing has been written to the server and no
        // module exists yet when this returns.
        if (entry == nullptr || entry->Make == nullptr || ReportRefused(report)) return;
        // The lists are written before the module is constructed and prepared, so that they are in
        // place for whatever it reads from then on. If this throws, m is still nullptr and there
        // is nothing to free.
        WriteReportTempLists(report);
        m = entry->Make(*this, DataForReport);
        if (entry->Options != nullptr) entry->Options(*this, m);

        m->ClientKind = IsFirmsSelected() ? 1 : 0;
        // A title the module has set for itself is kept; the catalogue caption is only the
        // fallback.
        if (m->GetTitle().empty()) m->SetTitle(Item->Caption);
        // Must stay after the Options call: OptionsOf67 sets the form's period to the reporting
        // month, and reading the dates earlier would give the module the old period.
        m->SetPeriod(GetBeginDate(), GetEndDate());
        m->UseCurrentRecord = ReportSettings1()->UseCurrentRecord();
        // Comes after every setting, so that the module prepares itself with the complete set of
        // options, title and period.
        m->Prepare();
        // Until this assignment the raw pointer m is the only hold on the module; from here on
        // Report has it. The handler below therefore frees m only while Report is still empty.
        Report = IEXLReportDMPtr(static_cast<IEXLReportDM*>(m));
    } catch (...) {
        // A module that failed never reaches the pipeline.
        if (m != nullptr && !Report) m->Free();
        // Rethrows the original exception with its type and message, so the caller sees the real
        // cause and not just an empty Report.
        throw;
    }
}

// Copies the client rows a report is made on into the form's in-memory DS_TempReport and returns
// that component. It stays the form's property, and the next call empties it, so the caller must
// not free it or keep rows across calls. Outside the group walk, WholeSet chooses between all rows
// and just the current one.
TDataSet* TAmountFrm::PrepareDataSet(TDataSet* DataSet, bool WholeSet) {
    auto* out = Comp<TClientDataSet>("DS_TempReport");
    // Closing and creating the set again starts from an empty table with the same fields;
    // otherwise the rows of the previous report would still be there.
    out->Close();
    out->CreateDataSet();
    // Stays nullptr outside master-detail mode, and the code below uses that as its test for
    // whether there are groups.
    TDataSet* master = MasterDetail ? MasterDataSet() : nullptr;
    auto append = [&] {
        // Every row carries the group it was read under.
        double groupId = 0;
        std::string groupName;
        // Without a master the row keeps group ID 0 and an empty group name. With one, the values
        // come from the group row that is current while the client is copied, so the master must
        // not move in the middle of a group.
        if (master != nullptr) {
            groupId = master->FieldByName("ID")->AsFloat();
            groupName = master->FieldByName("Group_Full_Name")->AsString();
        }
        // The field must exist under the same name in both sets. Copying by AsString and AsFloat
        // gives plain values: a null number arrives as 0.
        auto text = [&](const char* Name) { out->FieldByName(Name)->SetAsString(DataSet->FieldByName(Name)->AsString()); };
        auto number = [&](const char* Name) { out->FieldByName(Name)->SetAsFloat(DataSet->FieldByName(Name)->AsFloat()); };
        out->Append();
        text("NAME");
        // The mark is set and not copied: rows that reach this set are the chosen ones, whatever
        // mark they carry in the source.
        out->FieldByName("RCHECK")->SetAsString("+");
        number("CLIENTTYPE");
        number("PREDCHECK");
        text("Client_Full_Name");
        for (const char* name : {"INN", "KPP", "PASPORT", "ADRESS", "DOGOVOR"}) text(name);
        for (const char* name : {"ID", "WHO", "IN_WORK"}) number(name);
        for (const char* name : {"OKPO", "ROWID_QUERY", "NAME_FOR_REPORT", "E_MAIL", "CONTACT_FACE", "RCHECK_1",
                                 "REAL_ADDRESS"})
            text(name);
        out->FieldByName("id_group")->SetAsFloat(groupId);
        out->FieldByName("name_group")->SetAsString(groupName);
        number("SIGN_PERSON");
        out->Post();
    };
    auto appendAll = [&] {
        // Walks the source set itself and leaves it at its end, as the position is not restored.
        // In the group walk that does no harm, since the detail is started again from First for
        // each group.
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) append();
    };
    // All groups are walked only for a common report over the whole set. In per-record or
    // current-record mode the branches below apply and the rows carry the current group. Two
    // groups with 2 and 3 clients give 5 rows, and a client who belongs to both appears twice.
    if (master != nullptr && !IsPerRecordMode() && !ReportSettings1()->UseCurrentRecord()) {
        // The detail follows the master: each group's clients in turn.
        for (master->First(); !master->Eof(); master->Next()) appendAll();
    } else if (WholeSet) {
        appendAll();
    } else {
        // Just the row the source set stands on, with no movement of its cursor.
        append();
    }
    return out;
}

// --- temporary ID lists ---------------------------------------------------------------------------------

void TAmountFrm::WriteReportTempLists(int ReportIndex) {
    // Two ways lead to the server lists: these stored procedures with literal or looked-up keys,
    // and the package's own procedures. Each case must clear and insert under the same key. Cases
    // that share a rule use the lambdas below.
    auto* clearProc = Comp<TOraStoredProc>("ospClearTempId");
    auto* insertProc = Comp<TOraStoredProc>("ospInsertTempId");
    TOraPackage* pack = opTemp_Tbls();
    // Tested before the switch, so the package must be there even for a report that has no list to
    // write.
    Assert(pack != nullptr, "TAmountFrm.WriteReportTempLists: opTemp_Tbls=nil");
    // Many keys are held in variables of the database package and not in this program. Reading
    // them here keeps the key in step with the one the package defines.
    auto var = [pack](const char* Name) { return pack->GetVariable(Name).AsString(); };
    auto clear = [clearProc](const std::string& Key) {
        clearProc->ParamByName("P_TYPE")->SetAsString(Key);
        clearProc->ExecProc();
    };
    auto insert = [insertProc](const std::string& Key, double ID) {
        insertProc->ParamByName("P_TYPE")->SetAsString(Key);
        insertProc->ParamByName("P_ID")->SetAsFloat(ID);
        insertProc->ExecProc();
    };
    auto insertAll = [&](const TDBItemList* List, const std::string& Key) {
        for (int i = 0; i < ItemCount(List); ++i) insert(Key, List->Items(i)->GetID());
    };
    // A list written only when it is not All: cleared, then filled.
    auto optional = [&](const TDBItemList* List, const std::string& Key) {
        // An All or missing list leaves the server untouched, so rows of an earlier run may still
        // be there. That is why the option functions of reports 18, 24, 25 and 62 pass a flag made
        // from the same All mark: it tells the module whether the list applies.
        if (!NotAll(List)) return;
        clear(Key);
        insertAll(List, Key);
    };
    // The key read from the package variable again for each insert.
    auto insertEach = [&](const TDBItemList* List, const char* Variable) {
        for (int i = 0; i < ItemCount(List); ++i) insert(var(Variable), List->Items(i)->GetID());
    };
    // Differs from insertEach in two ways: it goes through the package procedure, and it sends
    // element 0 of the item's key where the other sends GetID.
    auto packInsertEach = [&](const TDBItemList* List, const char* Variable) {
        for (int i = 0; i < ItemCount(List); ++i)
            pack->ExecProc("INS_X$TEMP_ID", {Variant(var(Variable)), KeyElement(List, i, 0)});
    };
    switch (ReportIndex) {
        case 3: {
            // Cleared and filled under the one key the report's procedure reads.
            const std::string key = var("C$_REP_AMOUNT_SRV_CRD");
            // Cleared even when all items are wanted. An All or missing list then leaves the
            // server list empty, where skipping the clear would leave the choice of an earlier run
            // in force.
            clear(key);
            if (NotAll(SrvCrdList())) insertAll(SrvCrdList(), key);
            break;
        }
        case 8:
            // The clearing belongs here because FillBalanceOfAccountSrvIds only inserts.
            pack->ExecProc("CLEAR_X$TEMP_ID", {Variant(var("c$_blnc_acc_second"))});
            FillBalanceOfAccountSrvIds();
            break;
        case 18: optional(EmitentList(), "REP_CL_EMIT_POS_BLC"); break;
        case 23:
            // Always cleared, but filled only when the box is ticked and particular groups are
            // chosen. The same box sets FilterByCardGroups in OptionsOf23, so the flag and the
            // list have to be kept together.
            clear("REP_CL_SRV_CRD_GRP");
            if (Checked(*this, "chkSetFilterByCrdGrp") && NotAll(CardGroupList()))
                insertAll(CardGroupList(), "REP_CL_SRV_CRD_GRP");
            break;
        case 24: optional(SrvList2(), "REP_FP_ACTIVITIES"); break;
        case 25: optional(SrvList1(), "REP_AMOUNT_FP"); break;
        case 26:
            // Cleared on each run, so that going from particular types back to All does not leave
            // the earlier types behind.
            clear(var("C$_REP_AMOUNT_TRN_TYPE2"));
            if (NotAll(TrnType2List())) insertEach(TrnType2List(), "C$_REP_AMOUNT_TRN_TYPE2");
            break;
        case 36:
            // Nothing is cleared or written for All or a missing list; OptionsOf36 sets
            // NeedTrnType from the same condition.
            if (NotAll(TrnTypeList())) {
                const std::string key = var("c$_REP_AMOUNT_TRN_TYPE");
                clear(key);
                insertAll(TrnTypeList(), key);
            }
            break;
        case 39: {
            // Three lists follow the same steps: clear, then for All let a package procedure fill
            // the list on the server, otherwise insert the chosen items. Unlike most cases, All is
            // written out here as rows and does not leave an empty list. A missing list is not
            // All, so it inserts nothing and the list stays empty.
            TOraPackage* balance = Comp<TOraPackage>("opBALANCEPACK");
            clear(var("c$_REP_AMOUNT_NOTICE_TYPE"));
            if (IsAll(NoticeTypeList())) balance->ExecProc("FILL_NOTICE_TYPE");
            else insertAll(NoticeTypeList(), var("c$_REP_AMOUNT_NOTICE_TYPE"));
            clear(var("c$_REP_AMOUNT_NOTICE_NOTICER"));
            if (IsAll(EmployeNoticeList())) balance->ExecProc("FILL_NOTICE_NOTICER");
            else packInsertEach(EmployeNoticeList(), "c$_REP_AMOUNT_NOTICE_NOTICER");
            clear(var("c$_REP_AMOUNT_NOTICE_CREATOR"));
            if (IsAll(EmployeCrtList())) balance->ExecProc("FILL_NOTICE_CREATOR");
            else packInsertEach(EmployeCrtList(), "c$_REP_AMOUNT_NOTICE_CREATOR");
            break;
        }
        case 42:
            // cleared always: a list left from an earlier run would restrict "all services"
            clear("REP_AMOUNT_SRV_LIST");
            if (NotAll(SrvListBigTrn())) insertAll(SrvListBigTrn(), "REP_AMOUNT_SRV_LIST");
            break;
        case 47:
            // Acquirers are identified by two IDs, so they use the package's separate pair of
            // clear and insert procedures and not the single-ID ones.
            pack->ExecProc("CLEAR_X$TEMP_SECONDARY_ID", {Variant(var("C$_REP_AMOUNT_TRN_ACQUIRER"))});
            FillAcquirerIds();
            break;
        case 54:
        case 67: {
            // Both odometer reports share the ODOMETR key, so each run in card mode replaces the
            // cards of the one before. Outside card mode the list is left as it is, and the
            // modules receive SelCards = 0. ReportRefused has already ruled out an empty choice.
            if (OdometrSelCards()) {
                clear("ODOMETR");
                FillOdometrCardIds();
            }
            const char* variable = ReportIndex == 54 ? "c$_rep_odometrcontrol_srv" : "c$_rep_odometrcontrol2_srv";
            TDBItemList* services = ReportIndex == 54 ? OdometrServiceList() : Odometr2ServiceList();
            // Unlike the cards, the services have a key of their own for each of the two reports
            // and are cleared on every run, so All leaves the list empty.
            clear(var(variable));
            if (NotAll(services)) packInsertEach(services, variable);
            break;
        }
        case 62: optional(SrvList3(), "REP_FP_RECHARGE"); break;
        case 69:
            // Cleared first in every case; with All or a missing list it then stays empty.
            clear(var("C$_DINAMICS_SELECTION"));
            if (NotAll(DinamicsServiceList())) insertEach(DinamicsServiceList(), "C$_DINAMICS_SELECTION");
            break;
        default: break;
    }
}

// Inserts only: the caller must have cleared the same key first, or the new services would be
// added to the old ones. All is written out as every service of the query, while an empty or
// missing list writes nothing.
void TAmountFrm::FillBalanceOfAccountSrvIds() {
    TOraPackage* pack = opTemp_Tbls();
    Assert(pack != nullptr, "TAmountFrm.FillBalanceOfAccountSrvIds: opTemp_Tbls=nil");
    auto insert = [pack](const Variant& ID) {
        pack->ExecProc("INS_X$TEMP_ID", {Variant(pack->GetVariable("c$_blnc_acc_second").AsString()), ID});
    };
    TDBItemList* list = BalanceOfAccountSrvList();
    if (IsAll(list)) {
        auto* services = Comp<TOraQuery>("oquSrvList");
        // Closing and opening runs the query again, so All means the services that exist now and
        // not those read when the query was last opened.
        services->Close();
        services->Open();
        for (services->First(); !services->Eof(); services->Next())
            insert(Variant(services->FieldByName("ID")->AsInteger()));
    } else {
        for (int i = 0; i < ItemCount(list); ++i) insert(KeyElement(list, i, 0));
    }
}

// Like the filling of the account services, this only adds rows and relies on the caller's clear.
// Each row is a pair of IDs, and both branches must deliver them in the same order, ID_EMITENT
// first and ID_FILIALA second.
void TAmountFrm::FillAcquirerIds() {
    TOraPackage* pack = opTemp_Tbls();
    Assert(pack != nullptr, "TAmountFrm.FillAcquirerIds: opTemp_Tbls=nil");
    auto insert = [pack](const Variant& First, const Variant& Second) {
        pack->ExecProc("INS_X$TEMP_SECONDARY_ID",
                       {Variant(pack->GetVariable("C$_REP_AMOUNT_TRN_ACQUIRER").AsString()), First, Second});
    };
    TDBItemList* list = AcquirersList();
    if (IsAll(list)) {
        auto* acquirers = Comp<TOraQuery>("oqAcquirers");
        acquirers->Close();
        acquirers->Open();
        for (acquirers->First(); !acquirers->Eof(); acquirers->Next())
            insert(Variant(acquirers->FieldByName("ID_EMITENT")->AsInteger()),
                   Variant(acquirers->FieldByName("ID_FILIALA")->AsInteger()));
    } else {
        // Every item's key has to be an array of at least two elements, since KeyElement does not
        // check this.
        for (int i = 0; i < ItemCount(list); ++i) insert(KeyElement(list, i, 0), KeyElement(list, i, 1));
    }
}

// Adds the chosen cards under the literal key ODOMETR, the one WriteReportTempLists has just
// cleared; the two texts have to stay equal. An empty or missing list inserts nothing.
void TAmountFrm::FillOdometrCardIds() {
    auto* insert = Comp<TOraStoredProc>("stprocInsTempID");
    TDBItemList* cards = OdometrCardsList();
    for (int i = 0; i < ItemCount(cards); ++i) {
        insert->ParamByName("P_TYPE")->SetAsString("ODOMETR");
        insert->ParamByName("P_ID")->SetAsFloat(cards->Items(i)->GetID());
        insert->ExecProc();
    }
}

// --- file names -----------------------------------------------------------------------------------------

void TAmountFrm::GetReportFileName(int Index, std::string& FileName) {
    std::string base;
    // The base class supplies the folder and the plain report name with its extension. The rest of
    // the method takes them apart and puts the client and the saving options in between.
    TKV_DecorBaseForm::GetReportFileName(Index, base);
    TCheckListBox* box = RepItemBox();
    // Index is a row of the report box, not a report index, and rows can be removed from the box.
    // The report is therefore recognised by the Index stored in the row's object, after the row
    // number has been checked against the box.
    if (Index >= 0 && Index < box->Count())
        if (auto* row = dynamic_cast<TReportObject*>(box->Items()->Objects(Index)); row != nullptr && row->Index == 52)
            base = ChangeFileExt(base, ".doc");
    std::string folder = ExtractFilePath(base);
    // Kept unchanged as the measure for the final check, because folder may grow by a client
    // subfolder below.
    const std::string saveFolder = folder;
    const std::string report = ExtractFileName(base);

    TDataSet* ds = CurrentDataSet();
    Assert(ds != nullptr, "TAmountFrm.GetReportFileName: CurrentDataSet=nil");
    // Cleaned fully: a client's name or contract never names another folder.
    const std::string clientName = MakeValidFileName(ds->FieldByName("NAME")->AsString(), false);
    TReportSettings* rs = ReportSettings1();
    // Says whether the file concerns a single client and may carry that client's name. Per-record
    // mode does, a common master-detail report does not, and one on the current record does;
    // otherwise exactly one client must be marked. With three marked clients the file name has no
    // client part. The order counts: per-record mode wins over master-detail.
    bool clientPiece;
    if (IsPerRecordMode()) clientPiece = true;
    else if (MasterDetail) clientPiece = false;
    else if (rs->UseCurrentRecord()) clientPiece = true;
    else clientPiece = CountMarkedClients() == 1;

    std::string client;
    if (clientPiece) {
        // The subfolder is for files kept on disk, so it is left out when the reports go by
        // e-mail. It uses the client's name even when the file name carries the contract.
        if (AddClientNameToPath() && !rs->ByEmailMode()) {
            folder += LongFitNameParts(clientName) + "/";  // a folder name has at most 255 bytes
            // A folder that cannot be made shows when the report is saved.
            SafeForceDirectories(folder);
        }
        client = UseContractInFileName() ? MakeValidFileName(ds->FieldByName("DOGOVOR")->AsString(), false)
                                         : clientName;
    }
    // While Panel5 is shown, the end of the period dates the file; otherwise the current day does.
    // Year first makes the names sort by date.
    const std::string date = FormatDateTime("yyyy-mm-dd", Panel5()->Visible() ? GetEndDate() : Now());
    const std::string id = ds->FieldByName("ID")->AsString();
    // Padded with zeros to at least four digits, so 37 becomes 0037; a longer number is kept
    // whole.
    const std::string emitent =
        Format("%.4d", {Comp<TOraPackage>("PARAM_PACK")->GetVariable("EMITENT").AsInteger()});

    // The pieces come in a fixed order, each followed by an underscore, with the report name last.
    // With the date switched off, number 37, client ID 512, client Alfa and report Balance.xls
    // give 0037_ID_512_Alfa_Balance.xls. With every option off and no client piece, the report
    // name stands alone.
    std::string name;
    if (GetAutoSaveUseEmtID()) name += emitent + "_";
    if (GetAutoSaveUseID()) name += "ID_" + id + "_";
    if (GetAutoSaveUseData()) name += date + "_";
    // Tested on the text and not on clientPiece, so an empty one adds no stray underscore.
    if (!client.empty()) name += client + "_";
    name += report;
    // a long client name or contract must not make the file name too long to be saved
    FileName = folder + LongFitNameParts(CleanReportName(name));
    // Checks the finished path against the folder the base class gave, not against the client
    // subfolder, so /out/Alfa/x.xls passes for /out. A path that ends up elsewhere raises an
    // exception, and the report is not saved under a name outside the chosen folder.
    if (!StaysUnder(FileName, saveFolder))
        throw Exception("TAmountFrm.GetReportFileName: " +
                        Format(::CaseMessageTxt("имя файла отчета \"%s\" выходит за папку \"%s\"",
                                                "the report file name \"%s\" leaves the folder \"%s\""),
                               {FileName, saveFolder}));
}
