/*
 * Fills DS with one line per row the work query returns for a client: Loaded fetches the
 * components, Init binds the report to DS and picks the template sheet, and FillData copies the
 * rows across.
 */
#include "reports/uEXLAmount_TrnCount.h"

VCL_IMPLEMENT_CLASS(TEXLAmount_TrnCount, TEXLBaseAmountRep)

void TEXLAmount_TrnCount::Loaded() {
    TEXLBaseAmountRep::Loaded();
    SP_TrnCount = ResourceComponent<TOraStoredProc>("SP_TrnCount");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLAmount_TrnCount::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("AmountTrnCount");
    TEXLBaseAmountRep::Init();
}

void TEXLAmount_TrnCount::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgClient, lgCard, lgReportTotals});
}

void TEXLAmount_TrnCount::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    // the procedure takes only the standard parameters
    TEXLBaseAmountRep::SetParams(Item, Query);
}

void TEXLAmount_TrnCount::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // Reading starts at the query's current record, and a client with an empty result adds no
    // line.
    for (; !q->Eof(); q->Next())
        DS->AppendRecord({Item->GetID(), Item->Key[2], Item->Name, q->FieldByName("TRN_COUNT")->AsFloat()});
}
