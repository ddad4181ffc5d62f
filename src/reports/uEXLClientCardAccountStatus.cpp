/*
 * Lists the chosen clients' service accounts with balance, work state, card counts and three pairs
 * of alarm and inform barriers, one DS record per query row. Init ties the dataset to its template
 * sheet, and FillData translates the state codes while copying. Just before the build the handler
 * adds the date, sets the number format and hides the barrier columns that are switched off.
 */
#include "reports/uEXLClientCardAccountStatus.h"

#include "ComUnits/uComFunctions.h"
#include "ComUnits/uOraFunctions.h"
#include "libs/Ucomrepresources.h"
#include "rtl/DateUtils.h"

VCL_IMPLEMENT_CLASS(TEXLClientCardAccountStatus, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientCardAccountStatus>(m)
                        .Method("exlRepBeforeBuild", &TEXLClientCardAccountStatus::exlRepBeforeBuild);)

void TEXLClientCardAccountStatus::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGet_client_card_account_status = ResourceComponent<TOraStoredProc>("ospGet_client_card_account_status");
    exlRep = ResourceComponent<TEXLReport>("exlRep");
}

void TEXLClientCardAccountStatus::Init() {
    EXLReport = exlRep;
    exlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlRep->SetTemplSheet("ClientCardAccountStatus");
    TEXLBaseAmountRep::Init();
}

void TEXLClientCardAccountStatus::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups +
                   TLabelGroups{lgCommon, lgClient, lgCard, lgService, lgPricing, lgBalance, lgAccounting});
}

TCustomOraQuery* TEXLClientCardAccountStatus::GetWorkQuery() {
    return ospGet_client_card_account_status;
}

void TEXLClientCardAccountStatus::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
}

void TEXLClientCardAccountStatus::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // Both state texts are translated once before the loop, as they are the same for each row.
    const std::string inWork = TranslateAplText(rrstrInWork);
    const std::string notInWork = TranslateAplText(rrstrNotInWork);
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    for (q->First(); !q->Eof(); q->Next()) {
        // -1: the client's state is not repeated on this account
        const int active = q->FieldByName("CLIENT_ACTIVE")->AsInteger();
        // Three cases: -1 leaves the cell blank, 1 gives the in-work text, and any other value,
        // such as 0, the not-in-work text.
        const std::string state = active == -1 ? std::string() : active == 1 ? inWork : notInWork;
        // Fourteen values go in by position, the barriers as alarm then inform for LS, WL and ML
        // in turn, so the order must follow the fields of DS.
        DS->AppendRecord({Item->Key[0], Item->Key[1], q->FieldByName("SERVICE_ID")->AsInteger(),
                          q->FieldByName("SERVICE_NAME")->AsString(), number("ACCOUNT_BALANCE"), state,
                          q->FieldByName("WORK_CARD_COUNT")->AsInteger(),
                          q->FieldByName("NOTWORK_CARD_COUNT")->AsInteger(), number("LS_ALARM_BARRIER"),
                          number("LS_INFORM_BARRIER"), number("WL_ALARM_BARRIER"), number("WL_INFORM_BARRIER"),
                          number("ML_ALARM_BARRIER"), number("ML_INFORM_BARRIER")});
    }
}

void TEXLClientCardAccountStatus::HideColumnList(const std::string& List) {
    std::unique_ptr<TStringList> columns = StrToStringList(List);
    TWorksheet* sheet = exlRep->ResultSheet();
    for (int i = 0; i < columns->Count(); ++i) {
        const std::string& c = columns->Get(i);
        sheet->Range(c + ":" + c).SetColumnWidth(0);
    }
}

void TEXLClientCardAccountStatus::exlRepBeforeBuild(TObject* /*Sender*/) {
    // the database server's date, not the workstation's
    AddFieldToDict("sysdate", DateToStr(GetServerDate(Session)));
    SetRangeNumberFormat(Variant("H10:N12"), Variant(), 3);
    // The three tests are independent of each other: with only ShowWLBarrier on, columns I, J, M
    // and N are hidden and K and L stay.
    if (!ShowSLBarrier) HideColumnList("I,J");
    if (!ShowWLBarrier) HideColumnList("K,L");
    if (!ShowMLBarrier) HideColumnList("M,N");
}
