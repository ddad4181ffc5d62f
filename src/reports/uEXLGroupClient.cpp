/*
 * Lists the groups of the chosen clients, one record per group, leaving out a client that has too
 * few. The cursor is measured before it is read, so a client enters the data set with all its
 * groups or with none.
 */
#include "reports/uEXLGroupClient.h"

VCL_IMPLEMENT_CLASS(TEXLGroupClient, TEXLBaseAmountRep)

void TEXLGroupClient::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLN_GROUP = ResourceComponent<TOraStoredProc>("ospGET_CLN_GROUP");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLGroupClient::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("ClnGroup");
    TEXLBaseAmountRep::Init();
}

void TEXLGroupClient::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgGroups});
}

TCustomOraQuery* TEXLGroupClient::GetWorkQuery() { return ospGET_CLN_GROUP; }

void TEXLGroupClient::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // every row is fetched, so the count is the client's number of groups
    if (q->RecordCount() < MinGroupCount) return;
    // The values go in by position, so their order has to match the fields of DS. With
    // MinGroupCount 3, a client with two groups has already been left out above.
    for (; !q->Eof(); q->Next())
        DS->AppendRecord({Item->GetID(), Item->Name, Item->Key[2], q->FieldByName("CROUP_ID")->AsFloat(),
                          q->FieldByName("CROUP_NAME")->AsString()});
}
