/*
 * Fills a sheet with the movement of service rests per client and, when ShowServiceTotals is set,
 * a second table per service. FillData reads one client's rows, adds the card rest from
 * GetSumRestOnCards, appends them to DS and sums the movement into DS_2, which is kept from client
 * to client. Once the sheet is built, exlrptMainAfterBuild writes DS_2 into the summary.
 * ShowServiceTotals must not change in between, as it decides about the summing, the size of the
 * summary band and the output.
 */
#include "reports/uEXLFixedPriceActivities.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/SysUtils.h"

#include <cmath>

VCL_IMPLEMENT_CLASS(TEXLFixedPriceActivities, TEXLBaseAmountRep,
                    TClassBuilder<TEXLFixedPriceActivities>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLFixedPriceActivities::exlrptMainBeforeBuild)
                        .Method("exlrptMainAfterBuild", &TEXLFixedPriceActivities::exlrptMainAfterBuild);)

namespace {

// The service table of the summary: template rows 15 to 20, its line in row 19.
constexpr int kServiceTableRow = 19;
constexpr const char* kSummaryWithoutTable = "A21:P32";
// The scheme whose purses hold the rests on cards, and the owner codes of the processing centre.
constexpr int kRestScheme = 7;
// ClientKind uses other numbers: GetSumRestOnCards sends 2 for kind 1 and 3 for the rest.
constexpr int kOwnerFirm = 2;
constexpr int kOwnerPerson = 3;

const char* Digit(bool Value) { return Value ? "1" : "0"; }

}  // namespace

void TEXLFixedPriceActivities::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetFpActivities = ResourceComponent<TOraStoredProc>("ospGetFpActivities");
    ospGetSumRestOnCards = ResourceComponent<TOraStoredProc>("ospGetSumRestOnCards");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
    DS_2 = ResourceComponent<TClientDataSet>("DS_2");
}

void TEXLFixedPriceActivities::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("FixedPriceActivities");
    DS_2->CreateDataSet();
    TEXLBaseAmountRep::Init();
}

void TEXLFixedPriceActivities::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgCard, lgPOS, lgTotals, lgPricing, lgBalance});
}

void TEXLFixedPriceActivities::Prepare() {
    LegendSymbols = TLegendSymbols();
    TEXLBaseAmountRep::Prepare();
    SetSummaryDataInfo(TranslateAplText(rrstrNote), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_SignsOfValues2), 3);
}

TCustomOraQuery* TEXLFixedPriceActivities::GetWorkQuery() { return ospGetFpActivities; }

void TEXLFixedPriceActivities::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_NEED_SRV_LIST")->SetAsFloat(NeedServiceList ? 1 : 0);
    q->ParamByName("P_REMAINDER")->SetAsString(RemainderKinds);
    // Three digits in the order replenishment, write-off, use, which is not the order of the
    // fields in the class; HideWithoutWriteOff alone gives 010.
    q->ParamByName("P_ACTIVITIES_SHOW")
        ->SetAsString(std::string(Digit(HideWithoutReplenishment)) + Digit(HideWithoutWriteOff) + Digit(HideWithoutUse));
}

// Only the last answer is kept and only the service is compared, so FillData must reset the cache
// for every client. Services 5, 5, 8, 5 in a row cost three calls. The key is stored after
// ExecProc, so a call that throws leaves the former pair intact.
double TEXLFixedPriceActivities::GetSumRestOnCards(int AClientKind, int ServiceID, double ClientID) {
    if (ServiceID == FCachedServiceID) return FCachedSumRest;
    TOraStoredProc* p = ospGetSumRestOnCards;
    p->Close();
    p->ParamByName("P_CLIENT_ID")->SetAsFloat(ClientID);
    p->ParamByName("P_WHO")->SetAsFloat(AClientKind == 1 ? kOwnerFirm : kOwnerPerson);
    p->ParamByName("P_SRV_ID")->SetAsFloat(ServiceID);
    p->ParamByName("P_SCHEMA")->SetAsFloat(kRestScheme);
    p->ExecProc();
    FCachedSumRest = p->ParamByName("RESULT")->AsFloat();
    FCachedServiceID = ServiceID;
    return FCachedSumRest;
}

void TEXLFixedPriceActivities::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    // the cached rest belongs to one client
    FCachedServiceID = -1;
    FCachedSumRest = 0;
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        const std::string service = q->FieldByName("SERVICE_NAME")->AsString();
        if (service.empty()) continue;
        auto number = [q](const char* Field) { return q->FieldByName(Field)->AsFloat(); };
        // Write-offs are taken as positive whatever their sign in the query. With AMOUNT 100,
        // ACCOUNT_OUT -30 and ACCOUNT_OUT_SYSDATE -10 the quantity shown is 140, or 100 when
        // ChangeBeginAccount is set.
        const double writtenOff = std::fabs(number("ACCOUNT_OUT"));
        // without the option the quantity is shown before the write-offs
        const double amount =
            ChangeBeginAccount ? number("AMOUNT") : number("AMOUNT") + writtenOff + std::fabs(number("ACCOUNT_OUT_SYSDATE"));
        const int serviceID = q->FieldByName("ID_SERVICE")->AsInteger();
        // AppendRecord goes by position, so the values must keep the order of the fields of DS.
        DS->AppendRecord({Item->GetID(), Item->Name, number("ID_SERVICE"), service,
                          q->FieldByName("SERVICE_MEASUREMENT")->AsString(), number("PRICE"), amount,
                          q->FieldByName("DATEOF")->Value(), number("CURRENT_BALANCE"),
                          q->FieldByName("REST_STATE")->AsString(), q->FieldByName("CREDITING_ON_POS")->AsString(),
                          number("CURRENT_REST"), GetSumRestOnCards(ClientKind, serviceID, Item->GetID()),
                          number("IN_REST"), number("ACCOUNT_IN"), writtenOff, number("SERVICING"), number("OUT_REST")});
        if (!ShowServiceTotals) continue;
        // Services are matched by name: the first row with a name starts the record and gives its
        // ID_SERVICE, later rows of this or another client add to it, so write-offs of 30 and 20
        // end as 50.
        if (DS_2->Locate("SERVICE_NAME", Variant(service))) {
            DS_2->Edit();
            auto add = [this](const char* Field, double Value) {
                DS_2->FieldByName(Field)->SetAsFloat(DS_2->FieldByName(Field)->AsFloat() + Value);
            };
            add("IN_REST", number("IN_REST"));
            add("ACCOUNT_IN", number("ACCOUNT_IN"));
            add("ACCOUNT_OUT", writtenOff);
            add("SERVICING", number("SERVICING"));
            add("OUT_REST", number("OUT_REST"));
            DS_2->Post();
        } else {
            DS_2->AppendRecord({number("ID_SERVICE"), service, number("IN_REST"), number("ACCOUNT_IN"), writtenOff,
                                number("SERVICING"), number("OUT_REST")});
        }
    }
}

void TEXLFixedPriceActivities::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("C12:D12"), Variant(), 2);
    SetRangeNumberFormat(Variant("F12:H13;K12:O13;H14"), Variant(), 1);
    AddFieldToDict("CAPTIONITOG", TranslateAplText(rstrSumOfService) + ":");
    // Starting the band at row 21 leaves out template rows 15 to 20, the service table.
    if (!ShowServiceTotals) SetBandRange("Summary", kSummaryWithoutTable);
}

void TEXLFixedPriceActivities::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* /*Sheet*/, int /*LastRow*/,
                                                   int /*LastColumn*/) {
    if (!ShowServiceTotals) return;
    // Template row 19 is turned into its row in the finished sheet, which depends on how many
    // detail rows came before. Without the table that row is outside the band, hence the return
    // above.
    const int r = GetRowInReport(kServiceTableRow, GetBandOfType(xlrbtSummary, 1), 1);
    DS_2->First();
    OutTotals(DS_2, "A" + IntToStr(r) + ":P" + IntToStr(r), false);
}
