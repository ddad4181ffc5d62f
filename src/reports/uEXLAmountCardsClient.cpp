/*
 * Lists each client's cards one record at a time, in the order asked of the server through PSORT.
 * SetParams passes that order on, and FillData walks the cursor and stores two running counts with
 * each card, so the client's last record holds its final figures.
 */
#include "reports/uEXLAmountCardsClient.h"

#include "libs/Ucomresources.h"

VCL_IMPLEMENT_CLASS(TEXLAmountCardsClient, TEXLBaseAmountRep)

void TEXLAmountCardsClient::Loaded() {
    TEXLBaseAmountRep::Loaded();
    SP_Client_Cards = ResourceComponent<TOraStoredProc>("SP_Client_Cards");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLAmountCardsClient::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("AmountCardsClient");
    TEXLBaseAmountRep::Init();
}

void TEXLAmountCardsClient::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCard});
}

void TEXLAmountCardsClient::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("PSORT")->SetAsString(FCardsOrderBy);
}

void TEXLAmountCardsClient::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The state is matched as text: STATE must hold exactly the translated wording, or the card is
    // left out of the in-work count.
    const std::string inWork = TranslateAplText(rstr_st_InWork);
    // Both counts are local, so they start from zero for each client.
    int crdCount = 0, crdCountInWork = 0;
    for (; !q->Eof(); q->Next()) {
        ++crdCount;
        const std::string state = q->FieldByName("STATE")->AsString();
        if (state == inWork) ++crdCountInWork;
        // a card never issued has no issue date: the cell stays empty
        TField* issued = q->FieldByName("DATA_VYDACHI");
        const Variant issuedValue = issued->IsNull() ? Variant::Null() : Variant::FromDate(issued->AsDateTime());
        // For three cards of which the first and third are in work, the count pairs stored are 1
        // and 1, 2 and 1, 3 and 2. The order of the values must follow the fields of DS.
        DS->AppendRecord({Item->GetID(), Item->Name, q->FieldByName("GRAFNUM")->AsString(), state,
                          q->FieldByName("CARDTYPE")->AsString(), issuedValue,
                          q->FieldByName("DATA_IZYATIYA")->AsString(), crdCount, crdCountInWork});
    }
}
