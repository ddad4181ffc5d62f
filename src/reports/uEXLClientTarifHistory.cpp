/*
 * Puts the tariff changes of the chosen clients into DS and ties that dataset to its template
 * sheet. Loaded has to run first, since it sets the two component pointers the other methods use.
 * SetParams then hands one client and the period to the stored procedure, and FillData turns the
 * resulting rows into records of DS.
 */
#include "reports/uEXLClientTarifHistory.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLClientTarifHistory, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientTarifHistory>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLClientTarifHistory::exlrptMainBeforeBuild);)

void TEXLClientTarifHistory::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospCltTrfHistory = ResourceComponent<TOraStoredProc>("ospCltTrfHistory");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLClientTarifHistory::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("ClientTarifHistory");
    TEXLBaseAmountRep::Init();
}

void TEXLClientTarifHistory::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgReportTotals, lgTotals, lgPricing});
}

// The legend set is emptied before the base Prepare runs; the note and the client text then go
// into summary places 1 and 2.
void TEXLClientTarifHistory::Prepare() {
    LegendSymbols = TLegendSymbols();
    TEXLBaseAmountRep::Prepare();
    SetSummaryDataInfo(TranslateAplText(rrstrNote), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
}

TOraStoredProc* TEXLClientTarifHistory::GetspProc() { return ospCltTrfHistory; }

void TEXLClientTarifHistory::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TOraStoredProc* proc = GetspProc();
    proc->ParamByName("P_CLIENT_ID")->SetAsFloat(Item->GetID());
    proc->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    proc->ParamByName("PDATEOFSTART")->SetAsDateTime(PeriodBegin);
    proc->ParamByName("PDATEOFEND")->SetAsDateTime(PeriodEnd);
    proc->ParamByName("P_SHOWENTERTRF")->SetAsFloat(ShowEnteringTariff);
}

void TEXLClientTarifHistory::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TOraStoredProc* proc = GetspProc();
    // There is no First() here, so copying starts at the row the procedure stands on; the caller
    // must leave it on the first one. An empty result adds no records.
    for (; !proc->Eof(); proc->Next()) {
        DS->Append();
        DS->FieldByName("Client")->SetAsString(Item->Name);
        DS->FieldByName("service")->SetAsString(proc->FieldByName("service")->AsString());
        DS->FieldByName("dateof")->SetAsDateTime(proc->FieldByName("DATEOF")->AsDateTime());
        DS->FieldByName("price")->SetAsFloat(proc->FieldByName("PRICE")->AsFloat());
        DS->Post();
    }
}

void TEXLClientTarifHistory::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("E12"), Variant(), 2);
}
