/*
 * Runs the form that offers the catalogue of client reports and gathers their parameters: clients,
 * period, cards, services and reasons. FormCreate fills the report list; FormShow then picks the
 * client page, creates the selection lists and restores the saved settings, which FormDestroy
 * writes back. The current data set is either the client query or the items of a group, as
 * MasterDetail tells, and the filter methods put their conditions together for it. The card modes
 * exclude some of the total options, and their setters keep fields and controls in step.
 */
#include "service/uAmountFrm.h"

#include "ComUnits/uComFunctions.h"
#include "ComUnits/uDorIderIRA.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "libs/uOrdexComFunctions.h"
#include "oracle/Ora.h"
#include "oracle/OraPackage.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/DBCtrls.h"
#include "vcl/Graphics.h"

#include <algorithm>
#include <iterator>

// The code below names reports by their position here, for example 52, 53, 57 and 58 in
// UpdateReportAvailability and the list in HidesPeriod. Inserting or moving a row in the middle
// would shift those numbers, so a new report goes just before the closing null row. The size 72 is
// made up of reports 0 to 70 and that row.
const TReportListItem ReportListTable[72] = {
    {"5D85B5E1-536F-4FCD-9860-3DEC06D6A2C7", "Карты клиентов", "Карты клиентов"},  // 0
    {"DDBCDB09-1481-4423-868E-3523F3FA4AF8", "Оборот по картам", "Оборот по картам"},  // 1
    {"69F4935E-1A91-4E2C-A89D-86E315151F51", "Оборот по счетам клиентов", "Оборот по счетам клиентов"},  // 2
    {"9EE20D8F-EB09-4072-9858-18F699A254D6", "Кошельки карт клиентов", "Кошельки карт клиентов. Итог по клиентам только при выборе одной услуги."},  // 3
    {"B3343FB6-E3A4-49D3-9F24-810200AE139C", "Отложенные изменения", "Отложенные изменения"},  // 4
    {"FD720A29-3DAB-4266-9231-DD105A13365C", "Карты клиентов, выданные за период", "Карты клиентов, выданные за период. Данные карты отображены на дату формирования отчета"},  // 5
    {"CF478240-FC14-4112-ADF0-1951A0C9E806", "Данные по клиенту", "Данные по клиенту"},  // 6
    {"4C37AB0E-D202-4464-8811-E9853ACB443E", "Кошельки карт клиентов с расходом за период", "Кошельки карт клиентов с расходом за период. Данные карты отображены на дату формирования отчета"},  // 7
    {"F739AF71-03EC-4837-9043-9EA340D6EF07", "Остатки на счетах", "Остатки на счетах"},  // 8
    {"ABD681DB-E8E0-4C44-A3BE-F6E88655E003", "Оборот по клиенту", "Оборот по клиенту"},  // 9
    {"62C3304D-D63B-4C0B-9020-FBDD7B3E5C09", "Оборот по счетам клиента за период", "Оборот по счетам клиента за период"},  // 10
    {"BA695C36-7470-43F8-85C7-5D406AF45A13", "ОИЛ клиентов", "ОИЛ клиентов"},  // 11
    {"4D426721-D90C-4091-9F67-5DBC9D0965F2", "Обороты по счетам клиентов-2", "Обороты по счетам клиентов-2"},  // 12
    {"E9A53D08-B0A8-447C-8D1C-D3E45643FF7D", "Обороты по счетам клиентов-2 (суммарные)", "Обороты по счетам клиентов-2 (суммарные)"},  // 13
    {"80365FC6-65A0-45C2-A582-F91D11087C81", "Оборот по картам ЭКФЦ", "Оборот по картам ЭКФЦ"},  // 14
    {"F560BC6B-18A7-47F0-9C63-11181DC46925", "Начисления на карты", "Начисления на карты"},  // 15
    {"1285F880-395C-49D5-8AC4-22676117B038", "Корректировки транзакций обслуживания", "Корректировки транзакций обслуживания"},  // 16
    {"BF3831D9-5442-42B6-93BC-46D2F6207A96", "Оборот по ценам", "Оборот по ценам"},  // 17
    {"3B84BDC2-10E5-4B4E-8DE6-2559C2410350", "Оборот по эмитентам ТО", "Оборот по эмитентам ТО"},  // 18
    {"2E0669AF-91F8-4215-812E-106E471A511D", "Обороты по счетам клиентов-3", "Обороты по счетам клиентов-3"},  // 19
    {"9778CBD9-61AE-4BEF-B845-DB045B8BB501", "Статистика по картам клиентов", "Статистика по картам клиентов"},  // 20
    {"0E4C5D90-1BD5-4F61-9515-00A38A7131FD", "Операции по картам клиентов", "Операции по кошелькам с первой услугой"},  // 21
    {"FA2E48EF-B80A-479B-904E-45091C034FEA", "Обслуживания карт клиентов", "Обслуживания карт клиентов"},  // 22
    {"BDE8E759-DE4C-4E5A-ADDC-55CEF4ADFAF4", "Оборот по услугам в разрезе цен", "Оборот по услугам в разрезе цен"},  // 23
    {"E456B73B-798A-494F-800C-75F15FA2F2A4", "Показатели по остаткам ФЦ", "Показатели по остаткам ФЦ"},  // 24
    {"29B12FA7-CD1D-4A61-B305-8C8A5A696B74", "Обслуживания по ФЦ", "Обслуживания по ФЦ"},  // 25
    {"0488E60E-121E-455C-B25D-D9244CE23B7C", "Количество транзакций", "Отчет по общему количеству транзакций клиента"},  // 26
    {"C269A8C8-7BFC-4989-A3A1-BF2A6B5DBAC1", "Оборот по изменениям счетов в КВ", "Оборот по изменениям счетов в КВ"},  // 27
    {"9B02D065-2EB6-438C-BCDF-FFF7F4EB4694", "Оборот по клиенту-2", "Оборот по клиенту-2"},  // 28
    {"4AE4D183-DD9A-48F7-9B44-4E43D422ECF3", "Бланк отпуска товаров", "Бланк отпуска товаров"},  // 29
    {"59A046BF-8C22-4106-B50F-16B78765A551", "Ведомость платежных документов", "Ведомость платежных документов"},  // 30
    {"149482DD-BCA6-4CAF-B90A-13208B1995D1", "Акт о реализации", "Акт о реализации"},  // 31
    {"F933450D-59B6-4ACE-8CED-D80BD04EBE7A", "Нереализованные остатки по клиентам", "Нереализованные остатки по клиентам"},  // 32
    {"B749829A-46C8-405A-8400-3AA174E67538", "Тарифы клиентов на дату", "Тарифы клиентов на дату"},  // 33
    {"224DD567-771A-4283-8910-6F7379BE584F", "История тарифов клиентов", "История тарифов клиентов"},  // 34
    {"C9B78277-E424-4864-A842-E76E597441A6", "Акт сверки", "Акт сверки"},  // 35
    {"9AAFC54F-AEFC-4A43-A676-65572D3D3B01", "Реестр клиентов", "Реестр активных клиентов"},  // 36
    {"6276FCB0-026C-47AB-A9D7-4FA46560819F", "Отложенные изменения-2", "Отложенные изменения-2"},  // 37
    {"AC83EC8D-252E-4795-AE13-52EA0F5140B5", "Остатки на картах", "Остатки на картах"},  // 38
    {"064BF1EA-21DD-4654-B93A-2859AFCFBC29", "Оповещения клиентов", "Оповещения клиентов"},  // 39
    {"3EFAAE70-E213-4DEF-AB7F-CC99DC8869C7", "Предупреждения клиентов", "Предупреждения клиентов"},  // 40
    {"94E3BF0B-BDD5-43A1-A48F-DEB646A60320", "Заявление на прием карт", "Заявление на прием карт"},  // 41
    {"D53C2B1E-BF9F-43BF-9A18-D96B3B0D862A", "Предупреждения о превышениях объема при обслуживаниях", "Предупреждения о превышениях объема при обслуживаниях"},  // 42
    {"D3488695-6BFD-44F3-BBF2-357B42C0B595", "Остатки по ФЦ", "Остатки по ФЦ"},  // 43
    {"F4518119-9CAB-45B5-B483-8C98DC92E5E5", "Группы клиентов", "Группы клиентов"},  // 44
    {"4BEEDEA1-E386-4BD2-B28C-0F8BB40ED693", "Карты клиентов-2", "Карты клиентов-2"},  // 45
    {"CDFE07DE-B46C-4D81-BF5C-DB9CF52E905E", "Оборот по договорам по ФЦ", "Оборот по договорам по ФЦ"},  // 46
    {"AD2656D2-2891-4173-ADAD-DE9AC2DE5E88", "Оборот по эквайерам", "Оборот по эквайерам"},  // 47
    {"4CCB78EC-AD5A-4E79-BB34-BA0FC46F2BFA", "Карты клиентов, выданные за период-2", "Карты клиентов, выданные за период-2"},  // 48
    {"77DFEDFF-AFFB-4FFE-B84B-22B8337A6672", "Оборот по лимитам", "Оборот по лимитам"},  // 49
    {"C10EE78A-2ED4-4245-9266-DFCDC7EF9717", "Активность карт, выданных за период", "Активность карт, выданных за период"},  // 50
    {"A4E32E08-8BD4-4088-96C2-FD3EA1527201", "Остатки и последнее оповещение клиента", "Остатки и последнее оповещение клиента на дату"},  // 51
    {"2AD01F00-E9CA-4F20-A45B-2B1878950CA7", "Договор для физических лиц", "Договор для физических лиц"},  // 52
    {"AB599CC2-A3E6-4430-8076-2C2C735144A6", "Online-параметры", "Online-параметры"},  // 53
    {"4910AB39-092E-48B2-9A21-39AB0CB574F9", "Контроль по показаниям одометра", "Контроль по показаниям одометра"},  // 54
    {"8E3EFA05-453E-4043-A8A2-60EC05B4BABF", "Количество карт клиента", "Количество карт клиента"},  // 55
    {"EC955ACD-D0BB-48A2-9EA4-F8E08866BE34", "Временные кредиты", "Временные кредиты"},  // 56
    {"AF5E87D1-9C3F-442A-A51A-FBDEC8B541B2", "Параметры карт клиентов", "Параметры карт клиентов"},  // 57
    {"6FCEC281-89DC-49CB-9156-054762A359F7", "Не обслуживавшиеся карты", "Не обслуживавшиеся карты\r\n (с учетом прав доступа персонала к клиентам)"},  // 58
    {"B82DD6E1-8406-4000-B02B-F9224145CD75", "Акт о реализации-2", "Акт о реализации-2"},  // 59
    {"8C9FCB46-D80E-4106-AEC8-86B85D701ED1", "Оборот по услугам", "Оборот по услугам"},  // 60
    {"5925EBFB-DBF6-4424-BB79-2C59FF6D4CEE", "Конверт клиенту", "Конверт клиенту"},  // 61
    {"80EE17B9-6DB6-45C4-B19B-2F42A0AD7E86", "Пополнение счетов и карт по ФЦ", "Пополнение счетов и карт по ФЦ"},  // 62
    {"B5F5AA99-49B1-42E9-80FC-F6C744626C0D", "Уведомление о задолженности", "Уведомление о задолженности"},  // 63
    {"C64A3388-42C5-4C7F-A9CF-BBFB789EAF0E", "Обороты по счетам клиентов-4", "Обороты по счетам клиентов-4"},  // 64
    {"E4DAD710-B373-48B7-93FE-2821F0E44384", "Ведомость возврата документов", "Ведомость возврата документов"},  // 65
    {"9749B719-7CD9-4DE8-B41A-0607499F36E7", "Акт о реализации-3", "Акт о реализации-3"},  // 66
    {"93EB5E75-0E3B-43FF-811D-FD50B62F60D1", "Контроль по показаниям одометра-2", "Контроль по показаниям одометра-2"},  // 67
    {"6F7B6BC4-5D60-4FDE-A3E8-0DA6FF468DE3", "Состояние счетов и карт клиентов", "Состояние счетов и карт клиентов"},  // 68
    {"5CA79699-62B5-456C-BAC7-31425C5F90E0", "Динамика выборки", "Динамика выборки топлива"},  // 69
    {"449FCBED20813804E053066914AC9E1C", "Отчет по SMS", "Отчет по SMS"},  // 70
    {nullptr, nullptr, nullptr},
};

// --- the form -------------------------------------------------------------------------------------

namespace {

// Reports without a period.
bool HidesPeriod(int Index) {
    // These are positions in ReportListTable. RepItemBoxClick hides Panel5 for them: report 8
    // hides it, while report 9 is not listed and keeps it.
    static const int kNoPeriod[] = {0, 3, 6, 8, 33, 41, 43, 44, 45, 49, 51, 52, 53, 56, 57, 58, 63, 67, 68};
    return std::find(std::begin(kNoPeriod), std::end(kNoPeriod), Index) != std::end(kNoPeriod);
}

// The comparison is exact, including letter case. Index must stay within 0 to 70, because the
// closing row has a null Guid that cannot be compared with a string.
bool IsReport(const std::string& Guid, int Index) { return Guid == ReportListTable[Index].Guid; }

// The groups of the form's own settings.
const char* const kUnitGroup = "uAmountFrm";

// A one-element key: the ID alone, no name.
std::unique_ptr<TDBItem> PresetItem(double ID) { return TDBItem::Create(VarArrayOf({Variant(ID)})); }

std::unique_ptr<TDBItemList> NewList(bool All) {
    auto list = std::make_unique<TDBItemList>();
    list->All = All;
    return list;
}

}  // namespace

// Each handler is registered under a text name. The language does not tie that text to the method,
// so renaming a method calls for a decision about its string as well.
VCL_IMPLEMENT_CLASS(TAmountFrm, TKV_DecorBaseForm,
                    TClassBuilder<TAmountFrm>(m)
                        .Method("FormCreate", &TAmountFrm::FormCreate)
                        .Method("FormShow", &TAmountFrm::FormShow)
                        .Method("FormDestroy", &TAmountFrm::FormDestroy)
                        .Method("ActionList1Update", &TAmountFrm::ActionList1Update)
                        .Method("SelectionBoxClick", &TAmountFrm::SelectionBoxClick)
                        .Method("ReportSettings1ChangeMode", &TAmountFrm::ReportSettings1ChangeMode)
                        .Method("ReportSettings1CurrentRecChange", &TAmountFrm::ReportSettings1CurrentRecChange)
                        .Method("RepItemBoxClick", &TAmountFrm::RepItemBoxClick)
                        .Method("chkCTClientClick", &TAmountFrm::chkCTClientClick)
                        .Method("chkCardTypeClick", &TAmountFrm::chkCardTypeClick)
                        .Method("PageControlClientChange", &TAmountFrm::PageControlClientChange)
                        .Method("QueryAfterExecute", &TAmountFrm::QueryAfterExecute)
                        .Method("QueryAfterScroll", &TAmountFrm::QueryAfterScroll)
                        .Method("QueryCalcFields", &TAmountFrm::QueryCalcFields)
                        .Method("OraQuery1RCHECKChange", &TAmountFrm::OraQuery1RCHECKChange)
                        .Method("Q_GroupRCHECKChange", &TAmountFrm::Q_GroupRCHECKChange)
                        .Method("ToolButton1Click", &TAmountFrm::ToolButton1Click)
                        .Method("ToolButton2Click", &TAmountFrm::ToolButton2Click)
                        .Method("ToolButton3Click", &TAmountFrm::ToolButton3Click)
                        .Method("SelectClientFromGroupExecute", &TAmountFrm::SelectClientFromGroupExecute)
                        .Method("CB_NewPageClick", &TAmountFrm::CB_NewPageClick)
                        .Method("TabSheet4Show", &TAmountFrm::TabSheet4Show)
                        .Method("CB_SelCardsClick", &TAmountFrm::CB_SelCardsClick)
                        .Method("chkOdometrSelCardsClick", &TAmountFrm::chkOdometrSelCardsClick)
                        .Method("CB_ClientItogClick", &TAmountFrm::CB_ClientItogClick)
                        .Method("CB_CardsNotTrnClick", &TAmountFrm::CB_CardsNotTrnClick)
                        .Method("edpSrvCrdClick", &TAmountFrm::edpSrvCrdClick)
                        .Method("edpSrvCrdDeleteClick", &TAmountFrm::edpSrvCrdDeleteClick)
                        .Method("edpnlBalanceOfAccountSRVClick", &TAmountFrm::edpnlBalanceOfAccountSRVClick)
                        .Method("edpnlBalanceOfAccountSRVDeleteClick", &TAmountFrm::edpnlBalanceOfAccountSRVDeleteClick)
                        .Method("edpEmitentSelectClick", &TAmountFrm::edpEmitentSelectClick)
                        .Method("edpEmitentSelectDeleteClick", &TAmountFrm::edpEmitentSelectDeleteClick)
                        .Method("edtpnlCardGroupClick", &TAmountFrm::edtpnlCardGroupClick)
                        .Method("edtpnlCardGroupDeleteClick", &TAmountFrm::edtpnlCardGroupDeleteClick)
                        .Method("edpSrvList2Click", &TAmountFrm::edpSrvList2Click)
                        .Method("edpSrvList2DeleteClick", &TAmountFrm::edpSrvList2DeleteClick)
                        .Method("edpSrvList1Click", &TAmountFrm::edpSrvList1Click)
                        .Method("edpSrvList1DeleteClick", &TAmountFrm::edpSrvList1DeleteClick)
                        .Method("edpTrnType2Click", &TAmountFrm::edpTrnType2Click)
                        .Method("edpTrnType2DeleteClick", &TAmountFrm::edpTrnType2DeleteClick)
                        .Method("edpTrnTypeClick", &TAmountFrm::edpTrnTypeClick)
                        .Method("edpTrnTypeDeleteClick", &TAmountFrm::edpTrnTypeDeleteClick)
                        .Method("edpNoticeTypeClick", &TAmountFrm::edpNoticeTypeClick)
                        .Method("edpNoticeTypeDeleteClick", &TAmountFrm::edpNoticeTypeDeleteClick)
                        .Method("edpEmployeCrtClick", &TAmountFrm::edpEmployeCrtClick)
                        .Method("edpEmployeCrtDeleteClick", &TAmountFrm::edpEmployeCrtDeleteClick)
                        .Method("edpEmployeNoticeClick", &TAmountFrm::edpEmployeNoticeClick)
                        .Method("edpEmployeNoticeDeleteClick", &TAmountFrm::edpEmployeNoticeDeleteClick)
                        .Method("edpFaceClick", &TAmountFrm::edpFaceClick)
                        .Method("edpFaceDeleteClick", &TAmountFrm::edpFaceDeleteClick)
                        .Method("edpServerListBigTrnClick", &TAmountFrm::edpServerListBigTrnClick)
                        .Method("edpServerListBigTrnDeleteClick", &TAmountFrm::edpServerListBigTrnDeleteClick)
                        .Method("edpanAcquirersClick", &TAmountFrm::edpanAcquirersClick)
                        .Method("edpanAcquirersDeleteClick", &TAmountFrm::edpanAcquirersDeleteClick)
                        .Method("pnlOdometrServiceClick", &TAmountFrm::pnlOdometrServiceClick)
                        .Method("pnlOdometrServiceDeleteClick", &TAmountFrm::pnlOdometrServiceDeleteClick)
                        .Method("edpSrvList3Click", &TAmountFrm::edpSrvList3Click)
                        .Method("edpSrvList3DeleteClick", &TAmountFrm::edpSrvList3DeleteClick)
                        .Method("edpanAccountOperationsClick", &TAmountFrm::edpanAccountOperationsClick)
                        .Method("edpanAccountOperationsDeleteClick", &TAmountFrm::edpanAccountOperationsDeleteClick)
                        .Method("pnlOdometr2ServiceClick", &TAmountFrm::pnlOdometr2ServiceClick)
                        .Method("pnlOdometr2ServiceDeleteClick", &TAmountFrm::pnlOdometr2ServiceDeleteClick)
                        .Method("edpDinamicsServiceClick", &TAmountFrm::edpDinamicsServiceClick)
                        .Method("edpDinamicsServiceDeleteClick", &TAmountFrm::edpDinamicsServiceDeleteClick)
                        .Method("edtpnlAccCngRsnListFirstClick", &TAmountFrm::edtpnlAccCngRsnListFirstClick)
                        .Method("edtpnlAccCngRsnListFirstDeleteClick", &TAmountFrm::edtpnlAccCngRsnListFirstDeleteClick)
                        .Method("edtpnlAccCngRsnListSecondClick", &TAmountFrm::edtpnlAccCngRsnListSecondClick)
                        .Method("edtpnlAccCngRsnListSecondDeleteClick", &TAmountFrm::edtpnlAccCngRsnListSecondDeleteClick)
                        .Method("EditPanelCardsClick", &TAmountFrm::EditPanelCardsClick)
                        .Method("EditPanelCardsDeleteClick", &TAmountFrm::EditPanelCardsDeleteClick)
                        .Method("edpOdometrCardsClick", &TAmountFrm::edpOdometrCardsClick)
                        .Method("edpOdometrCardsDeleteClick", &TAmountFrm::edpOdometrCardsDeleteClick)
                        .Method("CB_DetailClick", &TAmountFrm::CB_DetailClick)
                        .Method("CB_CashSRVItogClick", &TAmountFrm::CB_CashSRVItogClick)
                        .Method("chbServiceSummaryClick", &TAmountFrm::chbServiceSummaryClick)
                        .Method("RG_CrdOrderBy_1Click", &TAmountFrm::RG_CrdOrderBy_1Click)
                        .Method("chbIsServicesTotalClick", &TAmountFrm::chbIsServicesTotalClick)
                        .Method("CB_ClientNewPageClick", &TAmountFrm::CB_ClientNewPageClick)
                        .Method("CheckBoxOnlyAmountClick", &TAmountFrm::CheckBoxOnlyAmountClick)
                        .Method("chkGroupByHolderClick", &TAmountFrm::chkGroupByHolderClick)
                        .Method("chkUseHistoryHolderClick", &TAmountFrm::chkUseHistoryHolderClick)
                        .Method("CB_CashSortClick", &TAmountFrm::CB_CashSortClick)
                        .Method("cbOPTypeClick", &TAmountFrm::cbOPTypeClick)
                        .Method("cbOSTypeClick", &TAmountFrm::cbOSTypeClick)
                        .Method("CheckBoxNoServiceClick", &TAmountFrm::CheckBoxNoServiceClick)
                        .Method("rgOILClick", &TAmountFrm::rgOILClick)
                        .Method("chAccClnBlns2OnlyPostponedClick", &TAmountFrm::chAccClnBlns2OnlyPostponedClick)
                        .Method("rgViewAccClnBlns2Click", &TAmountFrm::rgViewAccClnBlns2Click)
                        .Method("chAccClnSumBlns2OnlyPostponedClick", &TAmountFrm::chAccClnSumBlns2OnlyPostponedClick)
                        .Method("rgViewAccClnSumBlns2Click", &TAmountFrm::rgViewAccClnSumBlns2Click)
                        .Method("chkRaiseRestClick", &TAmountFrm::chkRaiseRestClick)
                        .Method("lbl2Click", &TAmountFrm::lbl2Click)
                        .Method("CheckBoxNotONLYACCOUNTClick", &TAmountFrm::CheckBoxNotONLYACCOUNTClick)
                        .Method("chkGroupByCardHolderClick", &TAmountFrm::chkGroupByCardHolderClick)
                        .Method("chkShowInfoCardClick", &TAmountFrm::chkShowInfoCardClick)
                        .Method("chkShowLimitCardClick", &TAmountFrm::chkShowLimitCardClick)
                        .Method("chkShowLimitClntClick", &TAmountFrm::chkShowLimitClntClick)
                        .Method("rgOdometrControlClick", &TAmountFrm::rgOdometrControlClick)
                        .Method("rgOdometrControl2Click", &TAmountFrm::rgOdometrControl2Click)
                        .Method("chkLimitForSummClick", &TAmountFrm::chkLimitForSummClick)
                        .Method("nedNormOfFuelRateKeyPress", &TAmountFrm::nedNormOfFuelRateKeyPress)
                        .Method("acSetSignPersonExecute", &TAmountFrm::acSetSignPersonExecute)
                        .Method("chkSetFilterByCrdGrpClick", &TAmountFrm::chkSetFilterByCrdGrpClick)
                        .Method("chkDateAcRepClick", &TAmountFrm::chkDateAcRepClick);)

TAmountFrm::TAmountFrm(const std::string& AMode, IHostCallback* AHost, const char* AServiceGuid, const char* AIconName)
    : TKV_DecorBaseForm(AMode, AHost, AServiceGuid, AIconName) {}

TAmountFrm::~TAmountFrm() = default;

// Once RemoveReportRow has dropped a row, the rows below it move up and a row number no longer
// equals the report index. Callers therefore take Index or Guid from this object instead of using
// Row.
TReportObject* TAmountFrm::ReportObjectOf(int Row) const {
    auto* object = dynamic_cast<TReportObject*>(RepItemBox()->Items()->Objects(Row));
    Assert(object != nullptr, "TAmountFrm: report row " + IntToStr(Row) + " has no report object");
    return object;
}

// The first row showing Text (without regard to case) leaves the list with its status text.
void TAmountFrm::RemoveReportRow(const std::string& Text) {
    TCheckListBox* box = RepItemBox();
    for (int i = 0; i < box->Count(); ++i)
        if (AnsiSameText(box->Items()->Get(i), Text)) {
            // The status texts run parallel to the rows, so the same position leaves both lists;
            // the check covers a status list that is shorter than the box. The method returns at
            // once, because the deletion has shifted the rows that the loop would visit next.
            box->Items()->Delete(i);
            if (i < StatusTexts()->Count()) StatusTexts()->Delete(i);
            return;
        }
}

// --- access rights --------------------------------------------------------------------------------

void TAmountFrm::DefineAccessList() {
    // The base form's rights come first, then the two of this module in the order of
    // AccessRightTable. The handlers capture this, so they may be called only while the form
    // exists.
    TKV_DecorBaseForm::DefineAccessList();
    AccessList()->Add([this](bool Granted) { SetEMailSendingRight(Granted); });
    AccessList()->Add([this](bool Granted) { SetAddParamsRight(Granted); });
}

void TAmountFrm::SetEMailSendingRight(bool Granted) {
    FEMailSendingRight = Granted;
    SetEmailModeAllowed(Granted);
}

void TAmountFrm::SetAddParamsRight(bool Granted) { FAddParamsRight = Granted; }

// --- creation, the report list --------------------------------------------------------------------

void TAmountFrm::FormCreate(TObject* Sender) {
    TKV_DecorBaseForm::FormCreate(Sender);
    // The list has to be filled before the odometer rows can be removed, since RemoveReportRow
    // looks them up by their text in the box.
    LoadReportList(ReportListTable, true);
    FillReportTypes("Excel");
    // The odometer reports go only when both checks say no. When IsEngen answers yes,
    // IsOdometrOffline is not called at all.
    if (!(IsEngen() || IsOdometrOffline())) {
        RemoveReportRow(::TranslateAplText(rstrControlOdometr));
        RemoveReportRow(::TranslateAplText(rstrControlOdometr2));
    }
    NameField = "Client_Full_Name";
}

// Every call runs the stored procedure again; the answer is not kept between calls. A RESULT of
// exactly 1 means yes.
bool TAmountFrm::IsOnline() {
    auto* sp = Comp<TOraStoredProc>("ospCheckOnline");
    sp->ExecProc();
    return sp->ParamByName("RESULT")->AsFloat() == 1.0;
}

// This check and IsOdometrOffline use the same package component and the same RESULT parameter, so
// each reads its answer straight after its own ExecProc, before another call can replace it.
bool TAmountFrm::IsEngen() {
    auto* pack = Comp<TOraPackage>("PARAM_PACK");
    pack->ExecProc("get_is_engen");
    return pack->ParamByName("RESULT")->AsInteger() == 1;
}

bool TAmountFrm::IsOdometrOffline() {
    auto* pack = Comp<TOraPackage>("PARAM_PACK");
    pack->ExecProc("check_odometr_offline");
    return pack->ParamByName("RESULT")->AsInteger() == 1;
}

void TAmountFrm::RepItemBoxClick(TObject* /*Sender*/) {
    TCheckListBox* box = RepItemBox();
    // ItemIndex is -1 while no row is selected, and ReportObjectOf needs a real row.
    if (box->Items()->Count() == 0 || box->ItemIndex() < 0) return;
    int index = ReportObjectOf(box->ItemIndex())->Index;
    Comp<TPanel>("Panel5")->SetVisible(!HidesPeriod(index));
    // Reports 12, 13 and 64 each have their own name option, which is usable only while the first
    // entry of WHOBox is chosen, the one GetBaseFilter turns into WHO=1. With report 13 selected
    // and the second entry chosen, chkUseNameForReportForSum is disabled. For other reports the
    // pointer stays null and no option is touched.
    const char* firmOnly = index == 12   ? "chkUseNameForReport"
                           : index == 13 ? "chkUseNameForReportForSum"
                           : index == 64 ? "chkNameForReport"
                                         : nullptr;
    if (firmOnly != nullptr) Comp<TCheckBox>(firmOnly)->SetEnabled(Comp<TRadioGroup>("WHOBox")->ItemIndex() == 0);
}

// Decides the state of four reports and leaves the other rows as they are. Report 52 follows the
// argument, 53 and 57 depend on IsOnline, and 58 is offered only on the group page. Rows are
// recognised by their GUID, so removed rows do not disturb the match.
void TAmountFrm::UpdateReportAvailability(bool Allow52) {
    TCheckListBox* box = RepItemBox();
    for (int i = 0; i < box->Items()->Count(); ++i) {
        const std::string guid = ReportObjectOf(i)->Guid;
        bool enabled;
        if (IsReport(guid, 52)) {
            enabled = Allow52;
        } else if (IsReport(guid, 53) || IsReport(guid, 57)) {
            enabled = IsOnline();
            if (!enabled) {
                Comp<TGroupBox>("GroupBox50")->SetEnabled(false);
                Comp<TcxGroupBox>("gbOnlineCardType")->SetVisible(false);
            }
        } else if (IsReport(guid, 58)) {
            enabled = MasterDetail;
        } else {
            continue;
        }
        box->SetItemEnabled(i, enabled);
        // A report ticked earlier must not stay chosen once its row can no longer be clicked, so
        // the tick goes together with the enabled state.
        if (!enabled) box->SetChecked(i, false);
    }
}

void TAmountFrm::ReportSettings1ChangeMode(TObject* Sender) {
    TKV_DecorBaseForm::ReportSettings1ChangeMode(Sender);
    // This decides report 52 from the mode alone. A later SelectionBoxClick decides it again from
    // WHOBox, so the last of the two calls counts.
    UpdateReportAvailability(ReportSettings1()->RepMode() != 2);
}

// --- captions, period, checked records ------------------------------------------------------------

void TAmountFrm::SetCaptions() {
    TKV_DecorBaseForm::SetCaptions();
    // User texts, data-named captions and fixed codes stay as they are.
    static const char* const kKept[] = {
        "edtOKED",          "edtLicense",       "Phrase_0",         "Phrase_1",         "Phrase_2",
        "Phrase_3",         "Phrase_4",         "Phrase_5",         "edtNameSystem",    "chkClientMail",
        "chkCardTypeA",     "chkCardTypeB",     "chkCardTypeC",     "chkCardTypeD",     "chkCardTypeF",
        "mmoReportFooter",  "edArrearsPhrase0", "mmArrearsPhrase1", "mmArrearsPhrase2", "mmArrearsPhrase3",
        "mmArrearsPhrase4", "mmArrearsPhrase5", "mmArrearsPhrase6", "mmArrearsPhrase7", "chFormatCover"};
    for (const char* name : kKept) ExcludeFromTranslation(Comp<TComponent>(name));
}

void TAmountFrm::SetBeginDate(TDateTime Value) {
    TKV_DecorBaseForm::SetBeginDate(Value);
    // RestoreSettings gives both pickers the format "MMMM yyyy", so they show only month and year
    // although they receive the full start date of the period.
    Comp<TDateTimePicker>("dtpTurnoverByLimitPeriod")->SetDateTime(Value);
    Comp<TDateTimePicker>("dtpReportingMonth")->SetDateTime(Value);
}

bool TAmountFrm::HasCheckedRecords() {
    // On the group page the marks that count are those of the groups in Q_Group, not those of the
    // items in the current data set, so the base check serves only the client page.
    if (!MasterDetail) return TKV_DecorBaseForm::HasCheckedRecords();
    Variant found = Comp<TOraQuery>("Q_Group")->Lookup("RCHECK", Variant("+"), "RCHECK");
    // Lookup gives a null or empty value when no row matches, so either one means that no group is
    // marked.
    return !found.IsNull() && !found.IsEmpty();
}

// Counts the marked rows that pass the present filter. The loop leaves the cursor at the end of
// the data set; only when exactly one row is marked does Locate put it on that row, so that a
// caller can go on reading that client's fields. An empty data set gives 0.
int TAmountFrm::CountMarkedClients() {
    TDataSet* ds = CurrentDataSet();
    int count = 0;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName("RCHECK")->AsString() == "+") ++count;
    if (count == 1) ds->Locate("RCHECK", Variant("+"));
    return count;
}

// Only the low byte of the parameter counts. A value of 256 has a low byte of 0 and gives true,
// while 257 leaves 1 and gives false.
bool TAmountFrm::UseContractInFileName() { return (ParamByName("FACT_AUTOSAVE&AmntRepName")->AsInteger() & 0xFF) == 0; }

bool TAmountFrm::AddClientNameToPath() { return ParamByName("FACT_AUTOSAVE&AddNameToPath")->AsBoolean(); }

// --- start-up -------------------------------------------------------------------------------------

void TAmountFrm::FormShow(TObject* Sender) {
    TKV_DecorBaseForm::FormShow(Sender);
    // IncMonth keeps the time of day and shortens the day where the target month is too short: six
    // months before 31 August is the last day of February.
    TDateTime halfYearAgo = IncMonth(Now(), -6);
    Comp<TDateTimeSelector>("dtsDateNotService")->SetDateTime(halfYearAgo);
    Comp<TDateTimePicker>("dtpDistributedDate")->SetDateTime(halfYearAgo);

    // The page handler is called directly so that the current data set, the navigator and the
    // filter are set up for the first page before the steps below work with them.
    auto* clients = Comp<TPageControl>("PageControlClient");
    clients->SetActivePage(clients->Pages(0));
    MasterDetail = clients->ActivePageIndex() == 1;
    PageControlClientChange(clients);

    // The setters update the enabled state of their boxes only when the value changes. If the mode
    // is already off, SetSelCards(false) does not get that far, which is why the Update calls
    // follow separately.
    SetSelCards(false);
    SetOdometrSelCards(false);
    UpdateSelCardsState();
    UpdateSignersOption();
    UpdateOdometrSelCardsState();
    SetCardsNotTrn(false);
    SetClientItog(false);
    SetDetail(true);
    SetCardsOrderBy("DATEOF");
    ApplySelectionFilter();
    RepItemBoxClick(RepItemBox());
    // The change of state clicks the box, and CB_CardsNotTrnClick then turns on the mode that
    // SetCardsNotTrn(false) switched off above. The order of the two steps therefore decides the
    // starting state.
    Comp<TCheckBox>("CB_CardsNotTrn")->SetChecked(true);
    SetHeaderPageControl(clients);

    CreateSelectionLists();
    // This step completes the lists: the two reason lists and the acquirers list are created in
    // it. When it ends normally, FormDestroy is allowed to save the settings.
    RestoreSettings();

    Comp<TDateTimeSelector>("dtmDateOf")->SetDateTime(ScrollDateTime()->SelectorBegin()->DateTime());
    for (const char* name : {"rgOnlineTrnType1", "rgOnlineTrnType2", "rgOnlineTrnType3"})
        Comp<TRadioGroup>(name)->SetVisible(IsOnline());
    // One package variable decides all three VAT boxes; the second and third take over the
    // visibility of the first.
    bool showVat = Comp<TOraPackage>("PARAM_PACK")->GetVariable("SHOW_NDS").AsInteger() == 1;
    auto* vat = Comp<TCheckBox>("chkShowDiscountVat");
    vat->SetVisible(showVat);
    Comp<TCheckBox>("chkShowDiscountVat2")->SetVisible(vat->Visible());
    Comp<TCheckBox>("chkShowVATDiscount")->SetVisible(vat->Visible());
    chkSetFilterByCrdGrpClick(Comp<TCheckBox>("chkSetFilterByCrdGrp"));
    Comp<TCheckBox>("chkShowSLBarrier")->SetChecked(true);
    Comp<TCheckBox>("chkShowMLBarrier")->SetChecked(true);
    auto* isTable = Comp<TOraStoredProc>("ospIsTable");
    // The coupon box is shown only when the procedure returns 1 for this table name, so a database
    // that answers otherwise does not offer the option.
    isTable->ParamByName("P_TABLE")->SetAsString("KV_ONL_VCOUPONS_CONFIG");
    isTable->ExecProc();
    Comp<TCheckBox>("chkShowVirtCoupons")->SetVisible(isTable->ParamByName("RESULT")->AsFloat() == 1.0);
}

// Creates the lists behind most of the edit panels and shows their starting texts. An empty list
// with All set stands for the whole set, while an empty one without it stands for no choice. The
// card lists are not created here, and the reason and acquirers lists follow in RestoreSettings.
void TAmountFrm::CreateSelectionLists() {
    FEmitentList = NewList(true);
    FEmployeNoticeList = NewList(true);
    FEmployeCrtList = NewList(true);
    FFaceList = NewList(false);
    // This list does not start empty: it holds a single item with ID 0.
    FFaceList->Add(PresetItem(0));
    FTrnType2List = NewList(false);
    FSrvList2 = NewList(true);
    FSrvList3 = NewList(true);
    FAccountOperationsList = NewList(true);
    FSrvCrdList = NewList(false);
    FSrvList1 = NewList(true);
    FSrvListBigTrn = NewList(false);
    FTrnTypeList = NewList(false);
    // The transaction types start with these three chosen, not with All, so the panel has IDs to
    // show from the beginning.
    for (double id : {11.0, 24.0, 25.0}) FTrnTypeList->Add(PresetItem(id));
    FNoticeTypeList = NewList(true);
    FBalanceOfAccountSrvList = NewList(true);
    FCardGroupList = NewList(true);
    FOdometr2ServiceList = NewList(true);
    FOdometrServiceList = NewList(true);
    FDinamicsServiceList = NewList(true);

    // The array only borrows the lists; the form's fields keep owning them. The order of the
    // entries matters because the loop below tests a position.
    const std::pair<const char*, TDBItemList*> panels[] = {{"edpEmitentSelect", FEmitentList.get()},
                                                           {"edtpnlCardGroup", FCardGroupList.get()},
                                                           {"edpnlBalanceOfAccountSRV", FBalanceOfAccountSrvList.get()},
                                                           {"edpSrvList1", FSrvList1.get()},
                                                           {"edpSrvList2", FSrvList2.get()},
                                                           {"edpSrvList3", FSrvList3.get()},
                                                           {"edpanAccountOperations", FAccountOperationsList.get()},
                                                           {"edpServerListBigTrn", FSrvListBigTrn.get()},
                                                           {"edpNoticeType", FNoticeTypeList.get()},
                                                           {"edpEmployeNotice", FEmployeNoticeList.get()},
                                                           {"edpEmployeCrt", FEmployeCrtList.get()},
                                                           {"edpTrnType", FTrnTypeList.get()},
                                                           {"edpSrvCrd", FSrvCrdList.get()},
                                                           {"edpTrnType2", FTrnType2List.get()},
                                                           {"pnlOdometr2Service", FOdometr2ServiceList.get()},
                                                           {"pnlOdometrService", FOdometrServiceList.get()},
                                                           {"edpDinamicsService", FDinamicsServiceList.get()}};
    for (size_t i = 0; i < std::size(panels); ++i) {
        // Position 11 has already filled edpTrnType with the general text. When the loop reaches
        // position 14, that text is replaced by the parameter list of the preset types. If entries
        // are added or removed, the number 14 must still come after the edpTrnType entry, or the
        // general text would win.
        if (i == 14) Comp<TEditPanel>("edpTrnType")->EditBox()->SetText(FTrnTypeList->GetsParamList(0));
        Comp<TEditPanel>(panels[i].first)->EditBox()->SetTextEmpty(panels[i].second->GetAllText());
    }
}

void TAmountFrm::FreeSelectionLists() {
    // Resetting a pointer that is already null does nothing, so this also works for a form whose
    // lists were never created. Code that still needs a list's content has to read it before this
    // call.
    for (auto* list : {&FCardsList,
                       &FOdometrCardsList,
                       &FEmitentList,
                       &FCardGroupList,
                       &FSrvList3,
                       &FSrvList2,
                       &FSrvList1,
                       &FSrvListBigTrn,
                       &FTrnTypeList,
                       &FNoticeTypeList,
                       &FEmployeNoticeList,
                       &FEmployeCrtList,
                       &FFaceList,
                       &FBalanceOfAccountSrvList,
                       &FSrvCrdList,
                       &FTrnType2List,
                       &FAccountOperationsList,
                       &FAccCngRsnListFirst,
                       &FAccCngRsnListSecond,
                       &FAcquirersList,
                       &FOdometr2ServiceList,
                       &FOdometrServiceList,
                       &FDinamicsServiceList})
        list->reset();
}

// --- the form's own settings ----------------------------------------------------------------------

Variant TAmountFrm::ReadSetting(const std::string& AGroup, const std::string& AKey, const Variant& Default, int AKind,
                                const Variant& Fallback) {
    // A failed read is reported and then answered with Fallback, or with Default when no Fallback
    // was given. The separate Fallback serves a Default that does not suit the kind:
    // RestoreSettings reads edCountDay.Text as an integer with a text as default, and falls back
    // on the position of the spin button.
    try {
        return GetSetting(GetShema(), AGroup, AKey, Default, AKind);
    } catch (const Exception& e) {
        // A value that does not read as its kind must not keep the form from starting.
        ShowKindMsg(Format(::TranslateAplText(rstr_fmtmsg_BadSettingValue), {e.Message()}), 0);
        return Fallback.IsEmpty() ? Default : Fallback;
    }
}

// Visits only the direct children of the container and skips controls that are not check boxes.
// The key joins both names, as in "gbClient." followed by the name of the box. The present state
// is the default, so a box without a saved value keeps the state it has.
void TAmountFrm::LoadBoxes(TWinControl* AContainer) {
    for (int i = 0; i < AContainer->ControlCount(); ++i) {
        auto* box = dynamic_cast<TCustomCheckBox*>(AContainer->Controls(i));
        if (box == nullptr) continue;
        bool was = box->Checked();
        bool now = ReadSetting(Name(), AContainer->Name() + "." + box->Name(), Variant(was), skBoolean).AsBoolean();
        box->SetChecked(now);  // a change of state clicks the box
        // A box that ends checked is clicked once more, so its handler re-applies what it stands for.
        if (now) box->Click();
    }
}

void TAmountFrm::RestoreEndDay() {
    auto* endDay = Comp<TDateTimeSelector>("dtpEndDay");
    try {
        Variant v = GetSetting(GetShema(), kUnitGroup, "dtpEndDay", Variant::FromDate(endDay->DateTime()), skDateTime);
        // Only the time of day is taken from the saved value; the day is always tomorrow. A saved
        // 10 March 18:30 that is restored on 2 May gives 3 May 18:30.
        endDay->SetDateTime(Date() + 1 + Frac(v.AsDateTime()));
    } catch (const std::exception&) {
        // If the value cannot be read, the end becomes this moment one day later, without a
        // message to the operator.
        endDay->SetDateTime(Now() + 1);
    }
}

// Turns the ID text that FormDestroy saved back into a list. ReadSetting deals with a failing
// read, and the handler here deals with text that does not convert. In the second case the caller
// gets an empty list and not a null pointer, because RestoreSettings uses the result without a
// check.
std::unique_ptr<TDBItemList> TAmountFrm::ReasonListFromSettings(const char* AKey) {
    std::string text = ReadSetting(kUnitGroup, AKey, Variant(""), skText).AsString();
    try {
        return TDBItemList::CreateFromText(text);
    } catch (const EConvertError& e) {
        ShowKindMsg(Format(::TranslateAplText(rstr_fmtmsg_BadSettingValue), {e.Message()}), 0);
        return std::make_unique<TDBItemList>();
    }
}

// The type name comes from a variable of the database package, so the program holds only the name
// of the variable and not the value itself.
std::string TAmountFrm::TempListType(const char* AVariable) {
    return Comp<TOraPackage>("opTemp_Tbls")->GetVariable(AVariable).AsString();
}

// Keeps the temporary list in the database and the text of the panel in agreement: both are
// written from the same list. List must not be null.
void TAmountFrm::WriteReasonList(TDBItemList* List, const char* AVariable, const char* APanel) {
    WriteTempIdList(List, TempListType(AVariable));
    Comp<TEditPanel>(APanel)->EditBox()->SetText(List->GetsIDList());
}

void TAmountFrm::RestoreSettings() {
    auto* endDay = Comp<TDateTimeSelector>("dtpEndDay");
    std::string format = endDay->Format();
    size_t ss = format.find("ss");
    // Takes the seconds out together with the separator before them. In "HH:mm:ss" the seconds
    // begin at position 6, so three characters from position 5 are removed and "HH:mm" remains.
    // The test for a position above 0 keeps ss - 1 from wrapping around.
    if (ss != std::string::npos && ss > 0) format.erase(ss - 1, 3);
    endDay->SetFormat(format);
    RestoreEndDay();
    Comp<TDateTimePicker>("dtpTurnoverByLimitPeriod")->SetFormat("MMMM yyyy");
    Comp<TDateTimePicker>("dtpReportingMonth")->SetFormat("MMMM yyyy");

    auto* countDay = Comp<TEdit>("edCountDay");
    auto* upDown = Comp<TUpDown>("UpDown1");
    // One saved value feeds two controls: the edit box reads it as text and the spin button as an
    // integer. If the text is not a number, the second read reports it and the button keeps its
    // position.
    countDay->SetText(ReadSetting(kUnitGroup, "edCountDay.Text", Variant(countDay->Text()), skText).AsString());
    upDown->SetPosition(
        ReadSetting(kUnitGroup, "edCountDay.Text", Variant(countDay->Text()), skInteger, Variant(upDown->Position()))
            .AsInteger());
    for (const char* name : {"edtOKED", "edtLicense"}) {
        auto* edit = Comp<TEdit>(name);
        edit->SetText(ReadSetting(kUnitGroup, std::string(name) + ".Text", Variant(edit->Text()), skText).AsString());
    }

    FAccCngRsnListFirst = ReasonListFromSettings("FAccCngRsnListFirst");
    WriteReasonList(FAccCngRsnListFirst.get(), "c$_acc_cng_rsn_first", "edtpnlAccCngRsnListFirst");
    FAccCngRsnListSecond = ReasonListFromSettings("FAccCngRsnListSecond");
    // FormDestroy saves the two reason lists but not this one, so the acquirers start from All
    // each time the settings are restored.
    FAcquirersList = NewList(true);
    Comp<TEditPanel>("edpanAcquirers")->EditBox()->SetTextEmpty(FAcquirersList->GetAllText());
    WriteReasonList(FAccCngRsnListSecond.get(), "c$_acc_cng_rsn_second", "edtpnlAccCngRsnListSecond");

    // The clock is read once so that the four selectors start from exactly the same moment.
    TDateTime now = Now();
    for (const char* name : {"dtsClientTarifOnDate", "dtsDateAcRep", "dtsBalanceFPDateOF", "dtsBalAndLastNotice"})
        Comp<TDateTimeSelector>(name)->SetDateTime(now);
    // Boxes that end checked are clicked during the load, so their handlers run at this point. A
    // handler such as chkCTClientClick works on the current data set, which FormShow has already
    // chosen by then.
    LoadBoxes(Comp<TWinControl>("gbFirmType"));
    LoadBoxes(Comp<TWinControl>("gbClient"));
    Comp<TDateTimeSelector>("dtsClientTarifOnDate")->SetFormat(GetLocaleDateTimeFormat());
    Comp<TDateTimeSelector>("dtsBalanceFPDateOF")->SetFormat(GetLocaleDateTimeFormat());
    Comp<TDateTimeSelector>("dtsDateAcRep")->SetFormat(GetLocaleDateFormat());

    auto* dateAcRep = Comp<TCheckBox>("chkDateAcRep");
    dateAcRep->SetChecked(
        ReadSetting(kUnitGroup, "chkDateAcRep.Checked", Variant(dateAcRep->Checked()), skBoolean).AsBoolean());
    auto* nameSystem = Comp<TEdit>("edtNameSystem");
    nameSystem->SetText(ReadSetting(kUnitGroup, "edtNameSystem.Text", Variant(nameSystem->Text()), skText).AsString());

    // The template phrases of report 40; phrase 1 reads empty so that its default takes its place.
    static const TResString* const kPhrases[] = {&rrstrPhrase_0, &rrstrPhrase_1, &rrstrPhrase_2,
                                                 &rrstrPhrase_3, &rrstrPhrase_4, &rrstrPhrase_5};
    for (int i = 1; i <= 5; ++i) Comp<TWinControl>(("Phrase_" + std::to_string(i)).c_str())->SetText("");
    for (int i = 0; i <= 5; ++i) {
        std::string key = "Phrase_" + std::to_string(i);
        auto* control = Comp<TWinControl>(key.c_str());
        std::string def = i == 1 ? std::string() : ::TranslateAplText(*kPhrases[i]);
        std::string text = ReadSetting(Name(), key, Variant(def), skText).AsString();
        // An empty saved text for phrase 1 counts as no text, so this phrase cannot be kept blank
        // from one run to the next. The other phrases come back empty if they were saved empty.
        if (i == 1 && text.empty()) text = ::TranslateAplText(rrstrPhrase_1);
        control->SetText(text);
    }
    // The letters of report 63.
    static const TResString* const kArrears[] = {&rrstrArrearsPhrase0, &rrstrArrearsPhrase1, &rrstrArrearsPhrase2,
                                                 &rrstrArrearsPhrase3, &rrstrArrearsPhrase4, &rrstrArrearsPhrase5,
                                                 &rrstrArrearsPhrase6, &rrstrArrearsPhrase7};
    // Control 0 has the prefix "ed" and the others "mm", but the setting keys run evenly from
    // ArrearsPhrase0 to ArrearsPhrase7. FormDestroy repeats the same mapping, and the two loops
    // have to agree.
    for (int i = 0; i <= 7; ++i) {
        auto* control =
            Comp<TWinControl>(i == 0 ? "edArrearsPhrase0" : ("mmArrearsPhrase" + std::to_string(i)).c_str());
        control->SetText(
            ReadSetting(Name(), "ArrearsPhrase" + std::to_string(i), Variant(::TranslateAplText(*kArrears[i])), skText)
                .AsString());
    }
    Comp<TCheckBox>("chOthHead")->SetChecked(ReadSetting(Name(), "OtherHead", Variant(false), skBoolean).AsBoolean());
    Comp<TCheckBox>("chOthBody")->SetChecked(ReadSetting(Name(), "OtherBody", Variant(false), skBoolean).AsBoolean());
    Comp<TEdit>("edPometa")->SetText(ReadSetting(Name(), "Pometa", Variant(""), skText).AsString());
    Comp<TMemo>("mmoReportFooter")->SetText(ReadSetting(Name(), "CertAddedInf", Variant(""), skText).AsString());

    // The state of this box follows chbIsServicesTotal, so it is set here to match the state that
    // box has at this point.
    Comp<TCheckBox>("chbEXLCardClientsOperationsShowNDS")->SetEnabled(Comp<TCheckBox>("chbIsServicesTotal")->Checked());
    Comp<TNumberEdit>("nedNormOfFuelRate")
        ->SetValue(ReadSetting(Name(), "NormOfFuelRate", Variant(0.0), skFloat).AsDouble());
    // This has to stay the last step. If anything above throws, the flag remains false and
    // FormDestroy saves nothing, so half-filled controls cannot replace the stored values.
    FSettingsRestored = true;
}

// --- shutdown -------------------------------------------------------------------------------------

void TAmountFrm::FormDestroy(TObject* Sender) {
    TKV_DecorBaseForm::FormDestroy(Sender);
    // Only what start-up restored is written back: a form that was never shown keeps the saved
    // values as they are.
    if (!FSettingsRestored) {
        FreeSelectionLists();
        return;
    }
    const std::string owner = GetShema();
    // Both ID texts are read before FreeSelectionLists, which resets the pointers used here.
    // FSettingsRestored guarantees that the two lists have been created.
    SetSetting(owner, kUnitGroup, "FAccCngRsnListFirst", Variant(FAccCngRsnListFirst->GetsIDList()));
    SetSetting(owner, kUnitGroup, "FAccCngRsnListSecond", Variant(FAccCngRsnListSecond->GetsIDList()));
    FreeSelectionLists();

    // Group and key must equal those that RestoreSettings reads. Some values belong to kUnitGroup
    // and others to Name(); a value saved under the other group would not be found at the next
    // start.
    SetSetting(owner, kUnitGroup, "dtpEndDay", Variant::FromDate(Comp<TDateTimeSelector>("dtpEndDay")->DateTime()));
    SetSetting(owner, kUnitGroup, "edCountDay.Text", Variant(Comp<TEdit>("edCountDay")->Text()));
    SetSetting(owner, kUnitGroup, "edtOKED.Text", Variant(Comp<TEdit>("edtOKED")->Text()));
    SetSetting(owner, kUnitGroup, "edtLicense.Text", Variant(Comp<TEdit>("edtLicense")->Text()));
    // These are the two containers that LoadBoxes restores, stored under the same group Name(). A
    // container added to one side needs its counterpart on the other.
    SaveCheckBoxStates(owner, Name(), Comp<TWinControl>("gbFirmType"));
    SaveCheckBoxStates(owner, Name(), Comp<TWinControl>("gbClient"));
    SetSetting(owner, kUnitGroup, "edtNameSystem.Text", Variant(Comp<TEdit>("edtNameSystem")->Text()));
    SetSetting(owner, kUnitGroup, "chkDateAcRep.Checked", Variant(Comp<TCheckBox>("chkDateAcRep")->Checked()));
    for (int i = 0; i <= 5; ++i) {
        std::string key = "Phrase_" + std::to_string(i);
        SetSetting(owner, Name(), key, Variant(Comp<TWinControl>(key.c_str())->Text()));
    }
    SetSetting(owner, Name(), "NormOfFuelRate", Variant(Comp<TNumberEdit>("nedNormOfFuelRate")->Value()));
    for (int i = 0; i <= 7; ++i) {
        std::string name = i == 0 ? "edArrearsPhrase0" : "mmArrearsPhrase" + std::to_string(i);
        SetSetting(owner, Name(), "ArrearsPhrase" + std::to_string(i),
                   Variant(Comp<TWinControl>(name.c_str())->Text()));
    }
    // The two flags are stored as the texts "1" and "0" and read back with the kind skBoolean.
    SetSetting(owner, Name(), "OtherHead", Variant(Comp<TCheckBox>("chOthHead")->Checked() ? "1" : "0"));
    SetSetting(owner, Name(), "OtherBody", Variant(Comp<TCheckBox>("chOthBody")->Checked() ? "1" : "0"));
    SetSetting(owner, Name(), "Pometa", Variant(Comp<TEdit>("edPometa")->Text()));
    SetSetting(owner, Name(), "CertAddedInf", Variant(Comp<TMemo>("mmoReportFooter")->Text()));
}

// --- client selection, groups and filters ---------------------------------------------------------

void TAmountFrm::GetBaseFilter(std::string& Text) {
    // Index and value run in opposite directions: entry 0 gives WHO=1 and entry 1 gives WHO=0. Any
    // other entry empties the text, which callers take as no condition.
    switch (Comp<TRadioGroup>("WHOBox")->ItemIndex()) {
        case 0:
            Text = "WHO=1";
            break;
        case 1:
            Text = "WHO=0";
            break;
        default:
            Text.clear();
    }
}

void TAmountFrm::GetExtraFilter(std::string& Text) {
    // The index is reversed here too: entry 0 gives IN_WORK=1 and entry 1 gives IN_WORK=0. Any
    // other entry, including no selection, leaves the text empty.
    switch (Comp<TRadioGroup>("InWorkBox")->ItemIndex()) {
        case 0:
            Text = "IN_WORK=1";
            break;
        case 1:
            Text = "IN_WORK=0";
            break;
        default:
            Text.clear();
    }
}

// Puts the filter together from three texts, any of which may be empty. On the group page the kind
// and the selection restrict the groups, while the third text is meant for their items. On the
// client page all of them go to one data set.
void TAmountFrm::ApplySelectionFilter() {
    std::string kind, selection, extra;
    GetBaseFilter(kind);
    GetSelectionFilter(selection);
    GetExtraFilter(extra);
    auto* items = Comp<TOraQuery>("Q_GroupItems");
    if (CurrentDataSet() == items) {
        auto* groups = Comp<TOraQuery>("Q_Group");
        std::string group = selection;
        // AND is added only when there is text on both sides, because a condition that begins or
        // ends with AND would not be valid.
        if (!selection.empty() && !kind.empty()) group += " AND ";
        group += kind;
        groups->SetFilter(group);
        groups->SetFiltered(!group.empty());
        items->SetFilter(extra);
        items->SetFiltered(!extra.empty());
        RefreshGroupItems(groups);
        UpdateRecordInfo();
        return;
    }
    // Empty parts are skipped, so AND stands only between real conditions. With WHO=1, no
    // selection and IN_WORK=1 the result is "WHO=1 AND IN_WORK=1".
    std::string joined;
    for (const std::string* part : {&kind, &selection, &extra}) {
        if (part->empty()) continue;
        if (!joined.empty()) joined += " AND ";
        joined += *part;
    }
    TDataSet* ds = CurrentDataSet();
    // The data set is touched only when the new text differs from its filter. When all parts are
    // empty, the joined text is empty too and clears a filter set earlier.
    if (ds != nullptr && joined != ds->Filter()) {
        ds->SetFilter(joined);
        ds->SetFiltered(true);
    }
}

// Builds a condition from the checked type boxes, whose Tag holds the type number. The text is
// made to be appended to the present filter, so it starts with AND when that filter is not empty.
// A caller therefore has to take out its old part first.
void TAmountFrm::GetClientTypeFilter(std::string& Text) {
    std::string s = "(";
    for (const char* name : {"chkCTClient", "chkCTCONSIGNEE", "chkCTBuyer"}) {
        auto* box = Comp<TCheckBox>(name);
        if (box->Checked()) s += " OR " + Format(" (CLIENTTYPE = %d)", {box->Tag()});
    }
    bool filtered = !Trim(CurrentDataSet()->Filter()).empty();
    if (s.find(" OR ") == std::string::npos) {
        // No type chosen: a condition no client meets.
        Text = Format(filtered ? " AND (CLIENTTYPE = %d)" : "(CLIENTTYPE = %d)", {123});
        return;
    }
    // Every condition was added with " OR " in front, so the four characters after the opening
    // bracket are removed. For tags 2 and 5 that leaves "( (CLIENTTYPE = 2) OR  (CLIENTTYPE = 5)",
    // and the next line closes the bracket.
    s.erase(1, 4);
    s += ")";
    Text = filtered ? " AND " + s : s;
}

void TAmountFrm::GetCardTypeFilter(std::string& Text) {
    std::string s;
    for (const char* letter : {"A", "B", "C", "D", "F"})
        if (Comp<TCheckBox>((std::string("chkCardType") + letter).c_str())->Checked())
            s += std::string(" OR ONLINE_CARDTYPE_") + letter + " = 1";
    // No checked box means no restriction by card type. This differs from GetClientTypeFilter,
    // where no checked box gives a condition that no client meets.
    if (s.empty()) {
        Text.clear();
        return;
    }
    // Drops the " OR " before the first condition. With A and C checked, "ONLINE_CARDTYPE_A = 1 OR
    // ONLINE_CARDTYPE_C = 1" remains. The brackets added next hold these conditions together when
    // they follow an AND.
    s.erase(0, 4);
    Text = Trim(CurrentDataSet()->Filter()).empty() ? "(" + s + ")" : " AND (" + s + ")";
}

void TAmountFrm::SelectionBoxClick(TObject* Sender) {
    auto* fullName = Comp<TCheckBox>("chkClientFullName");
    // The caption is remembered once, before the code below can replace it with rrstrFIO. Without
    // this copy the text for firms could not be put back after switching to the other kind of
    // client.
    if (FFirmNameCaption.empty()) FFirmNameCaption = ::TranslateAplEnText(fullName->Caption());
    // Choosing entry 3 starts a new round of marking. OraQuery1RCHECKChange writes this number
    // into PREDCHECK, so rows marked in different rounds carry different numbers.
    if (auto* group = dynamic_cast<TCustomRadioGroup*>(Sender); group != nullptr && group->ItemIndex() == 3)
        ++PredCheckValue;
    TKV_DecorBaseForm::SelectionBoxClick(Sender);

    TDataSet* ds = CurrentDataSet();
    // Filtering stays off while the text is rebuilt in pieces, so that no half-finished condition
    // is applied to the rows.
    ds->SetFiltered(false);
    ds->SetFilter(StringReplaceAll(ds->Filter(), FClientTypeFilter, "", true));
    // The stored client part may have been built next to a different filter, so its AND is matched
    // to the present one. If nothing else is left, the AND goes; if "WHO=1" is left, a part
    // without AND gets " AND " in front.
    if (Trim(ds->Filter()).empty())
        FClientTypeFilter = StringReplaceAll(FClientTypeFilter, "AND", "", true);
    else if (FClientTypeFilter.find("AND") == std::string::npos && !Trim(FClientTypeFilter).empty())
        FClientTypeFilter = " AND " + FClientTypeFilter;
    bool firms = Comp<TRadioGroup>("WHOBox")->ItemIndex() == 0;
    auto* card = Comp<TCheckBox>("chkClientCard");
    // The client types restrict only firms. For the other kinds the part stays in
    // FClientTypeFilter without being appended, and it can be used again when the operator returns
    // to firms.
    if (firms) {
        fullName->SetCaption(FFirmNameCaption);
        card->SetVisible(false);
        ds->SetFilter(ds->Filter() + FClientTypeFilter);
    } else {
        fullName->SetCaption(::TranslateAplText(rrstrFIO));
        card->SetVisible(true);
    }
    std::string cardTypes;
    // This has to come after the client part was appended, because GetCardTypeFilter looks at the
    // present filter to decide whether its text needs a leading AND.
    GetCardTypeFilter(cardTypes);
    ds->SetFilter(ds->Filter() + cardTypes);
    ds->SetFiltered(true);
    // Report 52 is offered only for the second entry of WHOBox. The call after this one then
    // brings the name options of reports 12, 13 and 64 in line with the same choice.
    UpdateReportAvailability(Comp<TRadioGroup>("WHOBox")->ItemIndex() == 1);
    RepItemBoxClick(RepItemBox());
}

void TAmountFrm::chkCTClientClick(TObject* Sender) {
    auto* box = dynamic_cast<TCheckBox*>(Sender);
    if (box == nullptr) return;
    box->Font()->SetColor(box->Checked() ? clBlue : clBlack);
    TDataSet* ds = CurrentDataSet();
    // The old part is removed first, since GetClientTypeFilter decides about the leading AND by
    // what is left in the filter. The part is found by its text, so FClientTypeFilter has to hold
    // exactly what was appended.
    ds->SetFilter(StringReplaceAll(ds->Filter(), FClientTypeFilter, "", true));
    GetClientTypeFilter(FClientTypeFilter);
    ds->SetFiltered(false);
    ds->SetFilter(ds->Filter() + FClientTypeFilter);
    ds->SetFiltered(true);
}

void TAmountFrm::chkCardTypeClick(TObject* Sender) {
    auto* box = dynamic_cast<TCheckBox*>(Sender);
    if (box == nullptr) return;
    box->Font()->SetColor(box->Checked() ? clBlue : clBlack);
    TDataSet* ds = CurrentDataSet();
    // The steps follow the order used in chkCTClientClick: take out the old part, build the new
    // one from what remains, then append it. Building it first would put an AND in front even when
    // nothing else is left.
    ds->SetFilter(StringReplaceAll(ds->Filter(), FCardTypeFilter, "", true));
    GetCardTypeFilter(FCardTypeFilter);
    ds->SetFiltered(false);
    ds->SetFilter(ds->Filter() + FCardTypeFilter);
    ds->SetFiltered(true);
}

// Moves the form between the client page and the group page. In both directions the new query is
// opened and the navigator and the current data set are moved to it before the old query is
// closed, so neither is left on a closed one.
void TAmountFrm::PageControlClientChange(TObject* /*Sender*/) {
    auto* clients = Comp<TPageControl>("PageControlClient");
    auto* query = Comp<TOraQuery>("OraQuery1");
    auto* groups = Comp<TOraQuery>("Q_Group");
    auto* navigator = Comp<TDBNavigator>("DBNavigator");
    MasterDetail = clients->ActivePageIndex() == 1;
    if (!MasterDetail) {
        navigator->SetDataSource(Comp<TDataSource>("DataSource1"));
        SetMasterDataSet(nullptr);
        SetCurrentDataSet(query);
        if (!query->Active()) query->Open();
        groups->Close();
    } else {
        if (!groups->Active()) groups->Open();
        navigator->SetDataSource(Comp<TDataSource>("DS_Group"));
        // On this page the groups are the master, while the current data set holds the items of
        // the selected group. Code that wants the marks of the groups must therefore ask Q_Group,
        // as HasCheckedRecords does.
        SetMasterDataSet(groups);
        SetCurrentDataSet(Comp<TOraQuery>("Q_GroupItems"));
        query->Close();
    }
    // MasterDetail is one of the conditions in CardModeAllowed, so going to the group page
    // switches both card modes off here.
    UpdateSelCardsState();
    UpdateSignersOption();
    UpdateOdometrSelCardsState();
    UpdateRecordInfo();
    // The call renews the filter for the data set that has just become current. It also renews the
    // report list, where report 58 depends on MasterDetail.
    SelectionBoxClick(Comp<TRadioGroup>("SelectionBox"));
}

// Loads the items of the group under the cursor. The shared query handlers call this for whatever
// data set raised the event, so anything but an open Q_Group is ignored. An empty ID, as with no
// records, leaves the items as they are.
void TAmountFrm::RefreshGroupItems(TDataSet* DataSet) {
    if (DataSet == nullptr || DataSet->Name() != "Q_Group" || !DataSet->Active()) return;
    TField* id = DataSet->FieldByName("ID");
    if (id->AsString().empty()) return;
    auto* items = Comp<TOraQuery>("Q_GroupItems");
    // Closing and opening the query would make the attached controls redraw in between. Both the
    // normal path and the exception path enable them again.
    items->DisableControls();
    try {
        items->Close();
        items->SetFilter("1=1");
        // The query is closed while its parameters change and opened afterwards, so its rows are
        // fetched for the new group.
        items->ParamByName("ID_GROUP")->SetAsInteger(id->AsInteger());
        items->ParamByName("Who")->SetAsInteger(DataSet->FieldByName("WHO")->AsInteger());
        items->Open();
    } catch (...) {
        items->EnableControls();
        throw;
    }
    items->EnableControls();
}

void TAmountFrm::QueryAfterExecute(TObject* Sender, bool /*Result*/) {
    // If Sender is not a data set, the cast gives null, which RefreshGroupItems accepts and
    // ignores.
    RefreshGroupItems(dynamic_cast<TDataSet*>(Sender));
    UpdateRecordInfo();
}

void TAmountFrm::QueryAfterScroll(TDataSet* DataSet) {
    RefreshGroupItems(DataSet);
    UpdateRecordInfo();
}

void TAmountFrm::QueryCalcFields(TDataSet* DataSet) {
    // The client and group queries can share this handler because it looks for either caption
    // field, and a data set with neither is left alone. ID 17 with the name North gives "[17]
    // North", while a null ID gives an empty text.
    TField* target = DataSet->FindField("Client_Full_Name");
    if (target == nullptr) target = DataSet->FindField("Group_Full_Name");
    if (target == nullptr) return;
    TField* id = DataSet->FieldByName("ID");
    target->SetAsString(id->IsNull() ? std::string()
                                     : "[" + id->AsString() + "] " + DataSet->FieldByName("NAME")->AsString());
}

void TAmountFrm::OraQuery1RCHECKChange(TField* Sender) {
    if (Comp<TRadioGroup>("SelectionBox")->ItemIndex() != 3) return;
    TDataSet* ds = Sender->DataSet();
    // A field can be written only while its record is being edited or inserted, so a record in any
    // other state is put into edit mode first.
    if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
    // The number comes from SelectionBoxClick, which raises it each time entry 3 is chosen. Rows
    // changed in the same round therefore share one value.
    ds->FieldByName("PREDCHECK")->SetAsFloat(PredCheckValue);
}

void TAmountFrm::Q_GroupRCHECKChange(TField* Sender) { OraQuery1RCHECKChange(Sender); }

// --- card modes, totals and the report-settings switches ------------------------------------------

void TAmountFrm::SetSelCards(bool Value) {
    bool changed = FSelCards != Value;
    FSelCards = Value;
    auto* panel = Comp<TEditPanel>("EditPanelCards");
    panel->SetEnabled(FSelCards);
    if (FSelCards) {
        SetClientItog(false);
        SetCardsNotTrn(false);
        panel->EditBox()->SetColor(clWhite);
    } else {
        // The two options are passed their own present values. The point of the calls is to enable
        // the boxes that were locked while cards were being selected.
        SetClientItog(FClientItog);
        SetCardsNotTrn(FCardsNotTrn);
        panel->EditBox()->Clear();
        FCardsList.reset();
        panel->EditBox()->SetColor(clBtnFace);
    }
    Comp<TCheckBox>("CB_SelCards")->SetChecked(FSelCards);
    // The update may call back into this method, and the test for a change ends that. If the mode
    // is switched on where it is not allowed, the update calls SetSelCards(false), which is a
    // change and updates once more; the next SetSelCards(false) changes nothing and stops.
    if (changed) UpdateSelCardsState();
}

// Card modes need a run restricted to the current record, one report for all records and the
// client page.
bool TAmountFrm::CardModeAllowed() {
    return ReportSettings1()->UseCurrentRecord() && !IsPerRecordMode() && !MasterDetail;
}

void TAmountFrm::UpdateSelCardsState() {
    bool allowed = CardModeAllowed();
    // The mode is switched off before the box is disabled. Otherwise it could stay on behind a box
    // that the operator cannot click.
    if (!allowed) SetSelCards(false);
    Comp<TCheckBox>("CB_SelCards")->SetEnabled(allowed);
}

// Two panels and two check boxes stand for one flag and one card list, so they are always changed
// together. Switching off clears both panels and releases the list. As in SetSelCards, the update
// runs only on a change, which keeps the two methods from calling each other without end.
void TAmountFrm::SetOdometrSelCards(bool Value) {
    bool changed = FOdometrSelCards != Value;
    FOdometrSelCards = Value;
    for (const char* name : {"edpOdometrCards", "edtpnlOdometrCards2"}) {
        auto* panel = Comp<TEditPanel>(name);
        panel->SetEnabled(Value);
        if (!Value) panel->EditBox()->Clear();
        panel->EditBox()->SetColor(Value ? clWhite : clBtnFace);
    }
    if (!Value) FOdometrCardsList.reset();
    Comp<TCheckBox>("chkOdometrSelCards")->SetChecked(Value);
    Comp<TCheckBox>("chkOdometrSelCards2")->SetChecked(Value);
    if (changed) UpdateOdometrSelCardsState();
}

void TAmountFrm::UpdateOdometrSelCardsState() {
    bool allowed = CardModeAllowed();
    if (!allowed) SetOdometrSelCards(false);
    Comp<TCheckBox>("chkOdometrSelCards")->SetEnabled(allowed);
    Comp<TCheckBox>("chkOdometrSelCards2")->SetEnabled(allowed);
}

void TAmountFrm::SetClientItog(bool Value) {
    // While cards are being selected, a request to turn this total on is refused. The box is set
    // from the field and not from Value, so it shows what really applies.
    FClientItog = FSelCards ? false : Value;
    auto* box = Comp<TCheckBox>("CB_ClientItog");
    box->SetChecked(FClientItog);
    box->SetEnabled(!FSelCards);
}

void TAmountFrm::SetCardsNotTrn(bool Value) {
    // The rule is the one in SetClientItog: the selection of single cards overrides the request
    // and locks the box.
    FCardsNotTrn = FSelCards ? false : Value;
    auto* box = Comp<TCheckBox>("CB_CardsNotTrn");
    box->SetChecked(FCardsNotTrn);
    box->SetEnabled(!FSelCards);
    Comp<TCheckBox>("chkHideNullsBalance")->SetEnabled(Value);
}

void TAmountFrm::UpdateSignersOption() {
    auto* signers = Comp<TCheckBox>("chkShowSigners");
    // Signers can be shown when the run covers the current record or makes one report per record.
    // CardModeAllowed is stricter, as it rules out the second case. An option that becomes
    // unavailable also loses its tick.
    bool enabled = ReportSettings1()->UseCurrentRecord() || IsPerRecordMode();
    signers->SetEnabled(enabled);
    if (!enabled && signers->Checked()) signers->SetChecked(false);
}

void TAmountFrm::SetDetail(bool Value) {
    FDetail = Value;
    Comp<TCheckBox>("CB_Detail")->SetChecked(Value);
}

void TAmountFrm::SetClientNewPage(bool Value) {
    FClientNewPage = Value;
    Comp<TCheckBox>("CB_ClientNewPage")->SetChecked(Value);
}

void TAmountFrm::CB_SelCardsClick(TObject* /*Sender*/) { SetSelCards(Comp<TCheckBox>("CB_SelCards")->Checked()); }

void TAmountFrm::chkOdometrSelCardsClick(TObject* Sender) {
    // The state is read from the box that was clicked and not from a fixed name, so either of the
    // two mirrored boxes can use this handler.
    if (auto* box = dynamic_cast<TCheckBox*>(Sender)) SetOdometrSelCards(box->Checked());
}

void TAmountFrm::CB_ClientItogClick(TObject* Sender) {
    if (auto* box = dynamic_cast<TCheckBox*>(Sender)) SetClientItog(box->Checked());
}

void TAmountFrm::CB_CardsNotTrnClick(TObject* /*Sender*/) {
    SetCardsNotTrn(Comp<TCheckBox>("CB_CardsNotTrn")->Checked());
}

void TAmountFrm::TabSheet4Show(TObject* /*Sender*/) {
    // The hint names the option that has to be set first. Message and option name are translated
    // separately, each time the page is shown.
    Comp<TGroupBox>("GroupBox2")
        ->SetHint(Format(::TranslateAplText(rstr_msg_SetFlagForEnableFlag), {::TranslateAplText(rstrCurrentRecord)}));
}

void TAmountFrm::CB_NewPageClick(TObject* /*Sender*/) {
    // The per-record mode has to be set first, because the three updates below read it to decide
    // which options remain available.
    SetPerRecordMode(Comp<TCheckBox>("CB_NewPage")->Checked());
    UpdateSelCardsState();
    UpdateSignersOption();
    UpdateOdometrSelCardsState();
}

void TAmountFrm::ReportSettings1CurrentRecChange(TObject* Sender) {
    // The base handler runs first; the three updates then read UseCurrentRecord again, on which
    // the card modes and the signers option depend.
    TKV_DecorBaseForm::ReportSettings1CurrentRecChange(Sender);
    UpdateSelCardsState();
    UpdateSignersOption();
    UpdateOdometrSelCardsState();
}

// Translates the sort key into a position of the radio group: CARD is 0 and DATEOF is 1, with
// letter case taken into account. Any other key brings up a message and leaves no entry selected.
void TAmountFrm::SetCardsOrderBy(const std::string& Value) {
    FCardsOrderBy = Value;
    auto* order = Comp<TRadioGroup>("RG_CrdOrderBy_1");
    if (Value == "CARD") {
        order->SetItemIndex(0);
    } else if (Value == "DATEOF") {
        order->SetItemIndex(1);
    } else {
        ShowKindMsg("SetCardsOrderBy: " + Value + " - " + ::TranslateAplText(rstr_err_of_sorting) + "!", 2);
        order->SetItemIndex(-1);
    }
}

// Replaces the IDs stored under one type. The old ones are deleted first, so nothing of an earlier
// choice remains, and the deletion names only this type. An empty list therefore leaves the type
// without IDs. List must not be null.
void TAmountFrm::WriteTempIdList(TDBItemList* List, const std::string& TypeName) {
    auto* clear = Comp<TOraStoredProc>("stprocDeleteTempID");
    clear->ParamByName("P_TYPE")->SetAsString(TypeName);
    clear->ExecProc();
    auto* insert = Comp<TOraStoredProc>("stprocInsTempID");
    // The IDs are inserted one at a time, so a list of 50 items takes 50 calls of the procedure
    // after the one that clears the type.
    for (int i = 0; i < List->Count(); ++i) {
        insert->ParamByName("P_TYPE")->SetAsString(TypeName);
        insert->ParamByName("P_ID")->SetAsFloat(List->Items(i)->GetID());
        insert->ExecProc();
    }
}
