/*
 * Builds a worksheet with one numbered row of card counts per client. Loaded binds the stored
 * procedure and the report from the resource, Init ties the report to DS and its template sheet,
 * and FillData turns the procedure's current row into one record of DS. NumOrder carries the
 * numbering from one FillData call to the next.
 */
#include "reports/uEXLAmountCardClient.h"

#include "FormReposit/uEXLOperation.h"

VCL_IMPLEMENT_CLASS(TEXLAmountCardClient, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountCardClient>(m)
                        .Method("exlrptMainFormatCell", &TEXLAmountCardClient::exlrptMainFormatCell);)

void TEXLAmountCardClient::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_COUNT_CARD = ResourceComponent<TOraStoredProc>("ospGET_COUNT_CARD");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLAmountCardClient::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("CountCard");
    // Numbering restarts with each Init; without this a second run would go on from the last
    // number.
    NumOrder = 1;
    TEXLBaseAmountRep::Init();
}

void TEXLAmountCardClient::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgPOS, lgReportTotals, lgCardFormat});
}

TCustomOraQuery* TEXLAmountCardClient::GetWorkQuery() {
    return ospGET_COUNT_CARD;
}

void TEXLAmountCardClient::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // one row per client: the procedure's current one
    auto count = [q](const char* Name) { return q->FieldByName(Name)->AsInteger(); };
    const int tko = count("TKO"), tkobl = count("TKOBL"), tkd = count("TKD"), tkdbl = count("TKDBL");
    const int tkoWork = count("TKO_WORK"), tkdWork = count("TKD_WORK");
    // The return comes before both the append and the increment, so a skipped client leaves no gap
    // in the numbers. Cards counted only as in work are enough to keep the client.
    if (tko + tkd + tkobl + tkdbl == 0 && tkoWork + tkdWork == 0) return;
    // Values go in by position, so their order must match the fields of DS. With tko 5, tkobl 1,
    // tkd 3 and tkdbl 2, the stop-list sum is 3 and the overall sum 11.
    DS->AppendRecord({NumOrder, Item->GetID(), Item->Name, tko, tkobl, tkd, tkdbl, tkobl + tkdbl,
                      tko + tkd + tkobl + tkdbl, tkoWork, tkdWork, tkoWork + tkdWork});
    ++NumOrder;
}

void TEXLAmountCardClient::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                                int ReportRow, int Column, TWorksheet* Sheet,
                                                const Variant& /*Value*/) {
    // a long client name wraps over its merged cells: the row grows to show it
    if (TemplateRow == 9 && Column == 4) AutoFitMergedRow(Sheet, "D", IntToStr(ReportRow));
}
