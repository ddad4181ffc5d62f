// The option writers of the dispatch, report by report: each control of a report's page reaches
// the module field it sets, in both states (one state given to half of the controls and the other
// to the rest, so that two swapped controls show).

#include "DispatchFixture.h"

#include "libs/OrdexComponents.h"
#include "reports/uEXLAmountBalLastNotice.h"
#include "reports/uEXLAmountCardBalance.h"
#include "reports/uEXLAmountCardsClient.h"
#include "reports/uEXLAmountClientBalance4.h"
#include "reports/uEXLAmountClientTurnOver2.h"
#include "reports/uEXLAmountCardService.h"
#include "reports/uEXLAmountFixedPrice.h"
#include "reports/uEXLAmountOnlineParams.h"
#include "reports/uEXLAccount.h"
#include "reports/uEXLBalanceFP.h"
#include "reports/uEXLCardsClientParams.h"
#include "reports/uEXLCashsCardClient.h"
#include "reports/uEXLChargeCards.h"
#include "reports/uEXLClientCardAccountStatus.h"
#include "reports/uEXLClientCardCount.h"
#include "reports/uEXLClientDinamicsSelection.h"
#include "reports/uEXLClientList.h"
#include "reports/uEXLClientEmitentPosBalance.h"
#include "reports/uEXLClientNotices.h"
#include "reports/uEXLClientOP.h"
#include "reports/uEXLClientSMS.h"
#include "reports/uEXLClientTarifHistory.h"
#include "reports/uEXLClientTarifOnDate.h"
#include "reports/uEXLCorrTrn.h"
#include "reports/uEXLFixedPriceRecharge.h"
#include "reports/uEXLGroupClient.h"
#include "reports/uEXLOIL.h"
#include "reports/uEXLOdometrControl.h"
#include "reports/uEXLOdometrControl2.h"
#include "reports/uEXLBigTrn.h"
#include "reports/uEXLClientThreshold.h"
#include "reports/uEXLTurnoverByLimit.h"
#include "reports/uEXLSleppingTask.h"
#include "reports/uEXLSmallFormatCashsCardClnt.h"
#include "reports/uEXLStatClientCard.h"
#include "rtl/DateUtils.h"
#include "vcl/Spin.h"

using namespace dispatch_test;

namespace {

// One row of the table below: a report number and two functions that must agree on the meaning of
// s. Set puts the controls into state s, the test then makes the module, and Expect compares its
// fields with the same s. A control that is given !s in Set has to be compared with !s in Expect.
struct TWriterCase {
    // Picks the module to make and also forms the name of the test, so a number may stand in the
    // table only once: GoogleTest does not accept two parameters of one name.
    int Report;
    // sets the page's controls for state s; checks the module's fields for s
    std::function<void(TAmountFrm&, bool)> Set;
    // Gets the module as its base class, since one table holds all the reports; the concrete class
    // is recovered with As.
    std::function<void(TEXLBaseAmountRep*, bool)> Expect;
};

// GoogleTest finds this function by the namespace of its argument, so it has to stay in the same
// namespace as TWriterCase. Without it a failing case would be shown as the raw bytes of the
// struct instead of its report number.
void PrintTo(const TWriterCase& c, std::ostream* os) { *os << "report " << c.Report; }

void Box(TAmountFrm& F, const char* Name, bool On) { F.Comp<TCheckBox>(Name)->SetChecked(On); }
void Index(TAmountFrm& F, const char* Name, int I) { F.Comp<TRadioGroup>(Name)->SetItemIndex(I); }
void When(TAmountFrm& F, const char* Name, TDateTime D) { F.Comp<TDateTimeSelector>(Name)->SetDateTime(D); }

template <class T>
T* As(TEXLBaseAmountRep* M) {
    // The cast also checks that the dispatch built the class expected for the number: any other
    // class gives null and a recorded failure. EXPECT_NE is used because the ASSERT macros return
    // without a value and cannot stand in a function that returns a pointer.
    auto* r = dynamic_cast<T*>(M);
    EXPECT_NE(r, nullptr);
    return r;
}

// A picker's list: everything, or one chosen item.
void Picked(TDBItemList* List, bool All) {
    // The list lives on the form and is used again in the second pass, so the item of an earlier
    // pass has to go first. Report 36 passes !s, so its first pass has one chosen item and expects
    // NeedTrnType to be true; report 62 passes s, so its first pass has everything and expects
    // AllServices to be true.
    List->Clear();
    List->All = All;
    if (!All) List->Add(TDBItem::CreateID(11, "item"));
}

// Two moments that tell the states apart.
TDateTime Moment(bool s) { return s ? EncodeDateTime(2024, 3, 15, 10, 30, 0, 0) : EncodeDateTime(2023, 11, 2, 0, 0, 0, 0); }

// Every row is run with s true and then false on the same form. Both passes are needed: a field
// that no control reaches keeps one value and can match only one of the two states. Because the
// second pass starts from what the first left behind, Set has to give each of its controls a value
// in both states, and in an order that the form's rules accept.
const TWriterCase kCases[] = {
    {0, [](TAmountFrm& F, bool s) { F.SetCardsOrderBy(s ? "CARD" : "DATEOF"); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLAmountCardsClient>(M)->FCardsOrderBy, s ? "CARD" : "DATEOF"); }},
    {1,
     [](TAmountFrm& F, bool s) {
         Box(F, "CB_ClientNewPage", s); Box(F, "CB_Detail", !s); Box(F, "CB_CardsNotTrn", s);
         Box(F, "CB_ClientItog", !s); Index(F, "RG_TypeTrnDate", s ? 1 : 0); Box(F, "CB_CashSRVItog", s);
         Box(F, "CheckBoxOnlyAmount", !s); Box(F, "CheckBoxZeroDiscount", s);
         Box(F, "chbPOSADDRESS", s); Box(F, "chbServiceSummary", !s); Box(F, "chkSeparateFixPrice", s);
         Box(F, "chkEXLAmountCardBalanceCONTRACT", !s); Box(F, "chkUseIBSTrn", !s);
         // grouping by holder excludes the holder history and the purse sort: the boxes going off first
         if (s) {
             Box(F, "chkUseHistoryHolder", false); Box(F, "CB_CashSort", false); Box(F, "chkGroupByHolder", true);
         } else {
             // The second pass finds grouping switched on by the first, so it has to go off before
             // the two boxes it excludes can go on. The fields then expected are FGroupByHolder
             // false, FUseHistoryHolder true and FCashSort true.
             Box(F, "chkGroupByHolder", false); Box(F, "chkUseHistoryHolder", true); Box(F, "CB_CashSort", true);
         }
         // The sort group counts the other way round: index 1 is the sort by name. With s true the
         // index is 0 and FSortClientsByName is expected to be false.
         Index(F, "rgTypePOS", s ? 2 : 0); Index(F, "rgAmountCardBalanceClientSort", s ? 0 : 1);
         Box(F, "chkCalcLSKDiscont", !s); Box(F, "chkShowPOSPrise", s); Box(F, "chkShowPercentComp", !s);
         Box(F, "chkShowSigners", s); Box(F, "chkHideNullsBalance", !s);
         // The group is made visible, and the coupon box below visible and enabled, before they
         // get their values, so that the result does not hang on whether the form would show them
         // for this client and these settings.
         F.Comp<TRadioGroup>("rgOnlineTrnType3")->SetVisible(true); Index(F, "rgOnlineTrnType3", s ? 2 : 1);
         auto* coupons = F.Comp<TCheckBox>("chkShowVirtCoupons");
         coupons->SetVisible(true); coupons->SetEnabled(true); coupons->SetChecked(s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLAmountCardBalance>(M);
         EXPECT_EQ(r->FClientNewPage, s); EXPECT_EQ(r->FDetail, !s); EXPECT_EQ(r->FCardsNotTrn, s);
         EXPECT_EQ(r->FClientItog, !s); EXPECT_EQ(r->FTrnByProcessDate, s); EXPECT_EQ(r->FCashSRVItog, s);
         EXPECT_EQ(r->FOnlyAmount, !s); EXPECT_EQ(r->FZeroDiscount, s); EXPECT_EQ(r->FCashSort, !s);
         EXPECT_EQ(r->FPOSAddress, s); EXPECT_EQ(r->FServiceSummary, !s); EXPECT_EQ(r->FSeparateFixPrice, s);
         EXPECT_EQ(r->FShowContract, !s); EXPECT_EQ(r->FUseHistoryHolder, !s); EXPECT_EQ(r->FUseIBSTrn, !s);
         EXPECT_EQ(r->FTypePOS, s ? 2 : 0); EXPECT_EQ(r->FGroupByHolder, s); EXPECT_EQ(r->FSortClientsByName, !s);
         EXPECT_EQ(r->FCalcLSKDiscont, !s); EXPECT_EQ(r->FShowPOSPrice, s); EXPECT_EQ(r->FShowPercentComp, !s);
         // FShowNullBalances is the opposite of its control, chkHideNullsBalance. With s true the
         // box is off, so null balances are shown and the field is true.
         EXPECT_EQ(r->FShowSigners, s); EXPECT_EQ(r->FShowNullBalances, s);
         EXPECT_EQ(r->FOnlineTrnType, s ? 2 : 1); EXPECT_EQ(r->FShowVirtCoupons, s);
     }},
    {27, [](TAmountFrm& F, bool s) { Box(F, "chbWithCorr", s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TdmEXLAmountClientBalance4>(M)->WithCorrection, s); }},
    {28, [](TAmountFrm& F, bool s) { Box(F, "chbWithCorrClTRNOver2", s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TdmEXLAmountClientTurnOver2>(M)->WithCorrection, s); }},
    {36, [](TAmountFrm& F, bool s) { Picked(F.TrnTypeList(), !s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLClientList>(M)->NeedTrnType, s); }},
    {62, [](TAmountFrm& F, bool s) { Picked(F.SrvList3(), s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLFixedPriceRecharge>(M)->AllServices, s); }},
    {3,
     [](TAmountFrm& F, bool s) {
         Box(F, "chbNeedForState", s); Box(F, "chkShowTotalsCln", !s); Box(F, "chkShowLimit", s);
         Box(F, "chkShowContract1", !s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLCashsCardClient>(M);
         EXPECT_EQ(r->FNeedForState, s); EXPECT_EQ(r->FShowTotalsCln, !s); EXPECT_EQ(r->FShowLimit, s);
         EXPECT_EQ(r->FShowContract1, !s);
     }},
    {4,
     [](TAmountFrm& F, bool s) {
         Box(F, "chboxGenerateST", s); Box(F, "chboxSendST", !s); Box(F, "chboxRealizedST", s);
         // The deadline switches between 2 and 1 and never takes 0, so a field left at zero fails
         // in both passes; rgOIL of report 11 is set in the same way.
         Box(F, "chboxReturnedST", !s); Index(F, "rgrpDeadline", s ? 2 : 1);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLSleppingTask>(M);
         EXPECT_EQ(r->FGenerateST, s); EXPECT_EQ(r->FSendST, !s); EXPECT_EQ(r->FRealizedST, s);
         EXPECT_EQ(r->FReturnedST, !s); EXPECT_EQ(r->FDeadline, s ? 2 : 1);
     }},
    {10, [](TAmountFrm& F, bool s) { Box(F, "CheckBoxDetail", s); Box(F, "chkWithAccountCorrectTA", !s); },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLAccount>(M);
         EXPECT_EQ(r->FDetail, s); EXPECT_EQ(r->FWithAccountCorrectTA, !s);
     }},
    {11,
     [](TAmountFrm& F, bool s) {
         Box(F, "chkOILGenerateST", s); Box(F, "chkOILSendST", !s); Box(F, "chkOILRealizedST", s);
         Box(F, "chkOILReturnedST", !s); Index(F, "rgOIL", s ? 2 : 1);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLOIL>(M);
         EXPECT_EQ(r->FOILGenerateST, s); EXPECT_EQ(r->FOILSendST, !s); EXPECT_EQ(r->FOILRealizedST, s);
         EXPECT_EQ(r->FOILReturnedST, !s); EXPECT_EQ(r->FOIL, s ? 2 : 1);
     }},
    {15,
     [](TAmountFrm& F, bool s) {
         Box(F, "CheckBoxCorrAccount", s); Box(F, "CheckBoxDiscardingAccount", !s); Box(F, "CheckBoxCorrCard", s);
         Box(F, "CheckBoxDiscardingCard", !s); Box(F, "CheckBoxReturnPostponedAdd", s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLChargeCards>(M);
         EXPECT_EQ(r->FCorrAccount, s); EXPECT_EQ(r->FDiscardingAccount, !s); EXPECT_EQ(r->FCorrCard, s);
         EXPECT_EQ(r->FDiscardingCard, !s); EXPECT_EQ(r->FReturnPostponedAdd, s);
     }},
    {16,
     [](TAmountFrm& F, bool s) {
         Box(F, "CheckBoxCorrection", s); Box(F, "CheckBoxDiscount", !s);
         // Index 0 is the choice that makes FIS_PROCESSING true, so s true selects 0 and s false
         // selects 1.
         Index(F, "RadioGroupIS_PROCESSING", s ? 0 : 1);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLCorrTrn>(M);
         EXPECT_EQ(r->FCorrection, s); EXPECT_EQ(r->FDiscount, !s); EXPECT_EQ(r->FIS_PROCESSING, s);
     }},
    {18, [](TAmountFrm& F, bool s) { Box(F, "chbTotalsOnly", s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLClientEmitentPosBalanceDM>(M)->FTotalsOnly, s); }},
    {20, [](TAmountFrm& F, bool s) { Box(F, "chbEmployee", s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLStatClientCard>(M)->FEmployee, s); }},
    {25, [](TAmountFrm& F, bool s) { Box(F, "chkShowTerminalPrice_sumPrice", s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLAmountFixedPrice>(M)->ShowTerminalPrice, s); }},
    {33, [](TAmountFrm& F, bool s) { When(F, "dtsClientTarifOnDate", Moment(s)); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLClientTarifOnDateDM>(M)->TariffDate, Moment(s)); }},
    {34, [](TAmountFrm& F, bool s) { Box(F, "chkShowEnteringTariff", s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLClientTarifHistory>(M)->ShowEnteringTariff, s ? 1 : 0); }},
    {37, [](TAmountFrm& F, bool s) { Index(F, "rgTypeOI", s ? 1 : 2); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLClientOP>(M)->OperationKind, s ? 1 : 2); }},
    {39, [](TAmountFrm& F, bool s) { Index(F, "rgState", s ? 1 : 2); Box(F, "chkShowManager", !s); },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLClientNotices>(M);
         EXPECT_EQ(r->NoticeState, s ? 1 : 2); EXPECT_EQ(r->ShowManager, !s);
     }},
    {43, [](TAmountFrm& F, bool s) { When(F, "dtsBalanceFPDateOF", Moment(s)); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLBalanceFP>(M)->DateOf, Moment(s)); }},
    {44, [](TAmountFrm& F, bool s) { F.Comp<TSpinEdit>("seCount")->SetValue(s ? 3 : 1); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLGroupClient>(M)->MinGroupCount, s ? 3 : 1); }},
    {45, [](TAmountFrm& F, bool s) { Box(F, "chkNeedForState", s); Box(F, "chkShowContract2", !s); },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLSmallFormatCashsCardClnt>(M);
         EXPECT_EQ(r->FNeedForState, s); EXPECT_EQ(r->FShowContract2, !s);
     }},
    {48, [](TAmountFrm& F, bool s) { Box(F, "chkEXLClientCardCountShowAllClients", s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLClientCardCount>(M)->ShowAllClients, s); }},
    {51, [](TAmountFrm& F, bool s) { When(F, "dtsBalAndLastNotice", Moment(s)); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLAmountBalLastNotice>(M)->NoticeDate, Moment(s)); }},
    {53,
     // the card limits follow the card information; the last box is set after the rules ran
     [](TAmountFrm& F, bool s) {
         Box(F, "chkShowInfoCard", s); Box(F, "chkShowLimitClnt", !s); Box(F, "chkShowInactiveSrv", s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLAmountOnlineParams>(M);
         // ShowLimitCard has no line of its own in Set: it is expected to follow chkShowInfoCard
         // through the rules of the form, so both fields equal s. ShowLimitClnt is set on its own
         // and gets the opposite state, which keeps the two limits apart.
         EXPECT_EQ(r->ShowInfoCard, s); EXPECT_EQ(r->ShowLimitCard, s); EXPECT_EQ(r->ShowLimitClnt, !s);
         EXPECT_EQ(r->ShowInactiveSrv, s);
     }},
    {54,
     [](TAmountFrm& F, bool s) {
         Box(F, "chkGroupBySrv", s); Index(F, "rgOdometrControl", s ? 1 : 0);
         Box(F, "chkShowOnlyOverFuelRate", !s); Box(F, "chkShowOnlyOverCorvaneTank", s);
         Box(F, "chkShowOperation", !s); Box(F, "chkShowCurrentKm", s); Box(F, "chkShowCostPerKm", !s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLOdometrControl>(M);
         // GroupBySrv is a number, so the box is expected as 1 or 0. UseMaxConsumption is a flag
         // made from a radio group: index 1 gives true and index 0 gives false.
         EXPECT_EQ(r->GroupBySrv, s ? 1 : 0); EXPECT_EQ(r->UseMaxConsumption, s);
         EXPECT_EQ(r->OnlyOverFuelRate, !s); EXPECT_EQ(r->OnlyOverTank, s);
         EXPECT_EQ(r->ShowOperation, !s); EXPECT_EQ(r->ShowCurrentKm, s); EXPECT_EQ(r->ShowCostPerKm, !s);
     }},
    {40,
     [](TAmountFrm& F, bool s) {
         Index(F, "rgNoticeType", s ? 1 : 0);
         // The number of days stays a text all the way, so the module is compared with "7" and "3"
         // and not with numbers.
         F.Comp<TEdit>("edCountDay")->SetText(s ? "7" : "3");
         When(F, "dtpEndDay", Moment(s));
         F.Comp<TEdit>("Phrase_0")->SetText(s ? "P0 s" : "P0");
         // Phrase_0 is a one-line edit and was set above; the other five are memos, which is why
         // the loop starts at 1. Each gets a text with its own number, such as "P1 s" and "P5 s"
         // for s true, so that a phrase landing in another field shows.
         for (int i = 1; i <= 5; ++i)
             F.Comp<TMemo>(("Phrase_" + std::to_string(i)).c_str())->SetText("P" + std::to_string(i) + (s ? " s" : ""));
         Box(F, "chbThresholdShowPhone", s); Box(F, "chbThresholdShowFax", !s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLClientThreshold>(M);
         EXPECT_EQ(r->NoticeType, s ? 1 : 0); EXPECT_EQ(r->CountDay, s ? "7" : "3"); EXPECT_EQ(r->EndDay, Moment(s));
         EXPECT_EQ(r->Phrase0, s ? "P0 s" : "P0"); EXPECT_EQ(r->Phrase1, s ? "P1 s" : "P1");
         EXPECT_EQ(r->Phrase5, s ? "P5 s" : "P5");
         // No control set here belongs to NoPageBreaks, so it has to stay false in both states.
         EXPECT_EQ(r->ShowPhone, s); EXPECT_EQ(r->ShowFax, !s); EXPECT_FALSE(r->NoPageBreaks);
     }},
    {42,
     [](TAmountFrm& F, bool s) {
         // The fraction shows that the amount is not cut to a whole number. 45.5 has an exact
         // binary form, so the field can be compared without a tolerance; the same holds for 9.5
         // in report 67.
         F.Comp<TNumberEdit>("nedBegin")->SetValue(s ? 45.5 : 60);
         // a contact person picked, or none (the panel empty)
         F.FaceList()->Clear();
         // The person with id 2 is in the list in both states and only the text of the panel
         // differs. So with s false the expected id "-1" and the empty name have to come from the
         // empty panel, not from an empty list.
         F.FaceList()->Add(TDBItem::Create(VarArrayOf({Variant(2), Variant("Петров П.П.")})));
         F.Comp<TEditPanel>("edpFace")->SetText(s ? "Петров П.П." : "");
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLBigTrnRep>(M);
         EXPECT_EQ(r->MinAmount, s ? 45.5 : 60);
         EXPECT_EQ(r->ContactFaceId, s ? "2" : "-1");
         EXPECT_EQ(r->ContactFaceName, s ? "Петров П.П." : "");
     }},
    {49,
     [](TAmountFrm& F, bool s) {
         F.Comp<TDateTimePicker>("dtpTurnoverByLimitPeriod")->SetDateTime(Moment(s));
         Box(F, "chkGroupByCardHolder", s); Box(F, "chkShowClientSummary", !s); Box(F, "chkUseEKPurses", s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLTurnoverByLimit>(M);
         // Only the day is compared, because Moment(true) carries a time, 10:30, that this field
         // is not required to keep.
         EXPECT_EQ(DateOf(r->Month), DateOf(Moment(s))); EXPECT_EQ(r->GroupByCardHolder, s);
         EXPECT_EQ(r->ShowClientSummary, !s); EXPECT_EQ(r->UseEKPurses, s);
     }},
    {67,
     [](TAmountFrm& F, bool s) {
         F.Comp<TNumberEdit>("edtNormOfFuelRate2")->SetValue(s ? 9.5 : 12);
         Index(F, "rgOdometrControl2", s ? 1 : 0);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLOdometrControl2>(M);
         // SelCards is not driven by a control in this row and is expected to be 0 in both states.
         EXPECT_EQ(r->NormOfFuelRate, s ? 9.5 : 12); EXPECT_EQ(r->UseMaxConsumption, s); EXPECT_EQ(r->SelCards, 0);
     }},
    {57,
     [](TAmountFrm& F, bool s) {
         // Neighbouring boxes get opposite states, so a field filled from the box next to its own
         // fails in both passes. A box added here should keep to this pattern, with the same sign
         // in Expect.
         Box(F, "chkEK", s); Box(F, "chkServTime", !s); Box(F, "chkServQuery", s); Box(F, "chkLimitForSumm", !s);
         Box(F, "chkLimitForDebet", s); Box(F, "chkBalance", !s); Box(F, "chkOverdraft", s);
         Box(F, "chkLimitType", !s); Box(F, "chkLimitSize", s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLCardsClientParams>(M);
         EXPECT_EQ(r->EK, s); EXPECT_EQ(r->ServTime, !s); EXPECT_EQ(r->ServQuery, s); EXPECT_EQ(r->LimitForSumm, !s);
         EXPECT_EQ(r->LimitForDebet, s); EXPECT_EQ(r->Balance, !s); EXPECT_EQ(r->Overdraft, s);
         EXPECT_EQ(r->LimitType, !s); EXPECT_EQ(r->LimitSize, s);
     }},
    {58,
     [](TAmountFrm& F, bool s) {
         When(F, "dtsDateNotService", Moment(s));
         // The two dates get opposite moments: with s true the first is 15 March 2024 and the
         // second 2 November 2023. A swap of the two fields therefore shows. The first is compared
         // with its time of day, the second by its day alone.
         F.Comp<TDateTimePicker>("dtpDistributedDate")->SetDate(DateOf(Moment(!s)));
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLAmountCardService>(M);
         EXPECT_EQ(r->NotServedSince, Moment(s)); EXPECT_EQ(DateOf(r->IssuedBefore), DateOf(Moment(!s)));
     }},
    {68,
     [](TAmountFrm& F, bool s) {
         Box(F, "chkShowSLBarrier", s); Box(F, "chkShowWLBarrier", !s); Box(F, "chkShowMLBarrier", s);
     },
     [](TEXLBaseAmountRep* M, bool s) {
         auto* r = As<TEXLClientCardAccountStatus>(M);
         EXPECT_EQ(r->ShowSLBarrier, s); EXPECT_EQ(r->ShowWLBarrier, !s); EXPECT_EQ(r->ShowMLBarrier, s);
     }},
    {69, [](TAmountFrm& F, bool s) { Box(F, "chkTotals", s); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLClientDinamicsSelection>(M)->ShowTotals, s); }},
    {70, [](TAmountFrm& F, bool s) { F.Comp<TRadioButton>(s ? "SelectSMS1" : "SelectSMS2")->SetChecked(true); },
     [](TEXLBaseAmountRep* M, bool s) { EXPECT_EQ(As<TEXLClientSMS>(M)->ExlRep->Tag(), s ? 1 : 2); }},
};

// The fixture already brings the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring that base in a second time.
class OptionWriters : public DispatchTest, public ::testing::WithParamInterface<TWriterCase> {};

}  // namespace

TEST_P(OptionWriters, EachControlSetsItsFieldInBothStates) {
    GrantEveryReport();
    Open();
    Mark({101});
    SaveMode();
    // The form is opened once and serves both states, while the module is made again in each pass.
    // Set has to run before Made, since the dispatch copies the controls into the fields while it
    // makes the module.
    for (bool s : {true, false}) {
        SCOPED_TRACE(s);
        GetParam().Set(*Form, s);
        IEXLReportDMPtr intf;
        // The base class is asked for here because the table mixes many reports; whether it is the
        // right concrete class is left to the cast inside Expect.
        auto* module = Made<TEXLBaseAmountRep>(GetParam().Report, intf);
        ASSERT_NE(module, nullptr);
        GetParam().Expect(module, s);
    }
}

// ValuesIn copies the table while the program's static objects are being set up, so kCases has to
// be defined earlier in the same file.
INSTANTIATE_TEST_SUITE_P(BuiltReports, OptionWriters, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TWriterCase>& i) {
                             // Gives names such as Report42 in place of a running index, so a
                             // single report can be picked with a test filter. Only letters,
                             // digits and underscores may appear in such a name.
                             return "Report" + std::to_string(i.param.Report);
                         });

// Report 67 covers the chosen month as a whole and leaves the form on that period.
TEST_F(DispatchTest, Report67RunsOverTheWholeChosenMonth) {
    // This test uses the plain fixture, whose set-up is not extended here, so it has to grant the
    // reports itself.
    GrantEveryReport();
    Open();
    Mark({101});
    SaveMode();
    struct TCase {
        TDateTime Picked, Begin, End;
    };
    // The first case is a leap year: 17 February 2028 has to give 1 February to the last
    // millisecond of the 29th. The second picks the last day of a year, where the month after it
    // falls in the next year, and the end still has to be 31 December 2026.
    for (const TCase& c : {TCase{EncodeDate(2028, 2, 17), EncodeDate(2028, 2, 1), EncodeDateTime(2028, 2, 29, 23, 59, 59, 999)},
                           TCase{EncodeDate(2026, 12, 31), EncodeDate(2026, 12, 1), EncodeDateTime(2026, 12, 31, 23, 59, 59, 999)}}) {
        SCOPED_TRACE(DateTimeToStr(c.Picked));
        Form->Comp<TDateTimePicker>("dtpReportingMonth")->SetDate(c.Picked);
        IEXLReportDMPtr intf;
        auto* module = Made<TEXLOdometrControl2>(67, intf);
        ASSERT_NE(module, nullptr);
        // A TDateTime counts days as a floating-point number, so two ways of reaching 23:59:59.999
        // may differ in the last bits. Texts down to the millisecond compare what matters.
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", module->PeriodBegin), FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.Begin));
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", module->PeriodEnd), FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.End));
        // Here the values are compared directly, because the form has to hold the very period that
        // the module was given.
        EXPECT_EQ(Form->GetBeginDate(), module->PeriodBegin);
        EXPECT_EQ(Form->GetEndDate(), module->PeriodEnd);
    }
}
