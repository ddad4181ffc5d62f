/*
 * Lists the cards of a client as active or inactive by their transaction count in the work query.
 * FillData writes one DS row per card with the state as text and two counters, and the template
 * does the rest.
 */
#include "reports/uEXLAmountCardActivity.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLAmountCardActivity, TEXLBaseAmountRep)

void TEXLAmountCardActivity::Loaded() {
    TEXLBaseAmountRep::Loaded();
    spAmountCardActivity = ResourceComponent<TOraStoredProc>("spAmountCardActivity");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLAmountCardActivity::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("AmountCardActivity");
    TEXLBaseAmountRep::Init();
}

void TEXLAmountCardActivity::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups +
                   TLabelGroups{lgService, lgReportTotals, lgTotals, lgPricing, lgBalance, lgAccounting});
}

void TEXLAmountCardActivity::PrepareData() {
    // the client symbol line of the legend
    LegendSymbols.Include(8);
    TEXLBaseAmountRep::PrepareData();
}

void TEXLAmountCardActivity::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const std::string active = TranslateAplText(rrstrActiveCards);
    const std::string notActive = TranslateAplText(rrstrNotActiveCards);
    for (; !q->Eof(); q->Next()) {
        // A card with CNT 5 is written as active with the counters 1 and 0, a card with CNT 0 as
        // inactive with 0 and 1. Adding up the two columns thus gives the number of cards in
        // either state.
        const double cnt = q->FieldByName("CNT")->AsFloat();
        DS->AppendRecord({Item->Name, cnt > 0 ? active : notActive, q->FieldByName("GR_NUMBER")->AsString(),
                          cnt == 0 ? 0.0 : 1.0, cnt == 0 ? 1.0 : 0.0});
    }
}
