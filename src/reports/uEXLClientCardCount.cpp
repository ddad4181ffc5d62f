/*
 * Turns a client's card movements over the period into one sheet row. Loaded binds the resource
 * components, Init ties the report to DS and the PurseCard2 sheet, and FillData then combines the
 * procedure's row with the start count held in a parameter. The end count is worked out here and
 * not read from the query.
 */
#include "reports/uEXLClientCardCount.h"

VCL_IMPLEMENT_CLASS(TEXLClientCardCount, TEXLBaseAmountRep)

void TEXLClientCardCount::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospget_card_list_count = ResourceComponent<TOraStoredProc>("ospget_card_list_count");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLClientCardCount::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("PurseCard2");
    TEXLBaseAmountRep::Init();
}

void TEXLClientCardCount::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCard, lgPricing, lgBalance});
}

void TEXLClientCardCount::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The procedure gives at most one row per client; a client without one had neither issued
    // nor returned cards.
    const bool hasRow = !q->Eof();
    // Nothing is appended for a client without a row unless ShowAllClients asks for it; the
    // lambdas below then stand in for the absent fields.
    if (!hasRow && !ShowAllClients) return;
    auto field = [&](const char* Name) -> TField* { return hasRow ? q->FieldByName(Name) : nullptr; };
    auto count = [&](const char* Name) { return field(Name) == nullptr ? 0 : field(Name)->AsInteger(); };
    // the count as its text; with every client listed a missing count reads "0"
    auto countText = [&](const char* Name) {
        TField* f = field(Name);
        if (f == nullptr || f->IsNull()) return std::string(ShowAllClients ? "0" : "");
        return f->AsString();
    };
    // Read from a parameter and not from a column, so the start count is there even when the
    // cursor is empty.
    const int atBegin = q->ParamByName("P_CARD_COUNT_START")->AsInteger();
    const int gived = count("vidano");
    const int returned = count("izyato");
    DS->Append();
    DS->FieldByName("Client_Name")->SetAsString(Item->Name);
    DS->FieldByName("CardCountAtBegin")->SetAsInteger(atBegin);
    DS->FieldByName("GivedCardCount")->SetAsString(countText("vidano"));
    DS->FieldByName("ReturnedCardCount")->SetAsString(countText("izyato"));
    DS->FieldByName("DeltaCount")->SetAsString(countText("delta"));
    // With 10 cards at the start, 3 issued and 1 returned this gives 3 + 10 - 1 = 12; without a
    // row it equals the start count.
    DS->FieldByName("CardCountAtEnd")->SetAsInteger(gived + atBegin - returned);
    DS->Post();
}
