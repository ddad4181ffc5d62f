/*
 * Lists, client by client, the cards a stored procedure returns for two date limits. GetWorkQuery
 * hands the inherited code the same procedure component that FillData then runs again with
 * NotServedSince and IssuedBefore, so both dates must be set before the data is filled. The rows
 * of all clients gather in DS, whose index puts them in report order, and the moment asked for
 * goes into the label dictionary just before the build.
 */
#include "reports/uEXLAmountCardService.h"

#include "rtl/DateUtils.h"

VCL_IMPLEMENT_CLASS(TEXLAmountCardService, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountCardService>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLAmountCardService::exlrptMainBeforeBuild);)

void TEXLAmountCardService::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetCardWithoutTrn = ResourceComponent<TOraStoredProc>("ospGetCardWithoutTrn");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLAmountCardService::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("AmountCardService");
    TEXLBaseAmountRep::Init();
}

void TEXLAmountCardService::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgCard, lgGroups, lgReportTotals, lgTotals});
}

TCustomOraQuery* TEXLAmountCardService::GetWorkQuery() {
    return ospGetCardWithoutTrn;
}

void TEXLAmountCardService::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
}

void TEXLAmountCardService::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    // The procedure is run once more with the report's own dates.
    TOraStoredProc* q = ospGetCardWithoutTrn;
    // All four parameters are set again for each client before ExecProc, since the component is
    // shared between clients and keeps whatever was assigned last.
    q->ParamByName("PID_CLIENT")->SetAsFloat(Item->GetID());
    q->ParamByName("PWHO")->SetAsFloat(ClientKind);
    q->ParamByName("PDATEOF")->SetAsDateTime(NotServedSince);
    q->ParamByName("P_DISTRIBUTE_DATE")->SetAsDateTime(IssuedBefore);
    q->ExecProc();
    // A client for whom the procedure returns nothing adds no record and so does not appear in DS.
    for (q->First(); !q->Eof(); q->Next())
        DS->AppendRecord({Item->Key[0], Item->Name, q->FieldByName("grafnum")->AsString(),
                          q->FieldByName("state")->AsString(), q->FieldByName("name_GROUP")->AsString(),
                          q->FieldByName("owner")->AsString()});
    // all clients' cards together by group, client, state and card
    DS->SetIndexFieldNames("name_group;id;State;grafnum");
}

void TEXLAmountCardService::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    // The label shows the same value that was sent as PDATEOF, so the heading and the selection
    // agree.
    AddFieldToDict("report_date", DateTimeToStr(NotServedSince));
}
