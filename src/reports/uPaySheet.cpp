/*
 * Copies the payment rows of each client from the stored procedure into DS, from which the Excel
 * report builds the sheet. The class sets no query parameters of its own and leaves that step to
 * the base class. Number formats are fixed once before the build, since they do not depend on the
 * row.
 */
#include "reports/uPaySheet.h"

VCL_IMPLEMENT_CLASS(TdmPaySheet, TEXLBaseAmountRep,
                    TClassBuilder<TdmPaySheet>(m).Method("exlrptMainBeforeBuild", &TdmPaySheet::exlrptMainBeforeBuild);)

void TdmPaySheet::Loaded() {
    TEXLBaseAmountRep::Loaded();
    stprocPaySheet = ResourceComponent<TOraStoredProc>("stprocPaySheet");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TdmPaySheet::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("PaySheet");
    TEXLBaseAmountRep::Init();
}

void TdmPaySheet::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgClient, lgPOS, lgAccounting});
}

TCustomOraQuery* TdmPaySheet::GetWorkQuery() { return stprocPaySheet; }

void TdmPaySheet::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        // The record is positional: client id and name first, then both sums, the description and
        // the date, in the field order of DS.
        DS->AppendRecord({Item->GetID(), Item->Name, q->FieldByName("sumprice_first")->Value(),
                          q->FieldByName("sumprice_second")->Value(), q->FieldByName("pay_desc")->Value(),
                          q->FieldByName("date_of")->Value()});
    }
}

void TdmPaySheet::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    // every sum of the sheet is money of the base currency
    SetRangeNumberFormat(Variant("D7;E7;D9:D11;D13:D15"), Variant(), 3);
}
