/*
 * Runs a stored procedure for each chosen client and lists the client only if the RESULT parameter
 * says so. Init binds the dataset to the sheet and restarts the numbering, CreateItem packs what a
 * row needs into the item's key, and FillData turns that key into a row.
 */
#include "reports/uEXLClientList.h"

VCL_IMPLEMENT_CLASS(TEXLClientList, TEXLBaseAmountRep)

void TEXLClientList::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospCHECK_CLIENT_ACTIVE = ResourceComponent<TOraStoredProc>("ospCHECK_CLIENT_ACTIVE");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLClientList::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("ClientList");
    TEXLBaseAmountRep::Init();
    FNumOrder = 1;
    // the procedure returns a value and no rows
    OpenMode = TOpenMode{omExec};
}

void TEXLClientList::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient});
}

TCustomOraQuery* TEXLClientList::GetWorkQuery() { return ospCHECK_CLIENT_ACTIVE; }

std::unique_ptr<TDBItem> TEXLClientList::CreateItem(TDataSet* /*Master*/, TDataSet* ADataSet) {
    TField* id = ADataSet->FieldByName("ID");
    const std::string clientName = ADataSet->FieldByName(NameField)->AsString();
    // Name and address travel in the key because the procedure returns no rows to read them from;
    // FillData takes them as Key[1] and Key[2].
    const Variant key = VarArrayOf({id->AsInteger(), clientName, ADataSet->FieldByName("REAL_ADDRESS")->AsString()});
    return TDBItem::CreateNamed(key, "[" + id->AsString() + "] " + clientName);
}

void TEXLClientList::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("P_NEED_TRN_TYPE")->SetAsInteger(NeedTrnType ? 1 : 0);
}

void TEXLClientList::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    // A rejected client leaves no row and uses no number: of three clients with the middle one
    // rejected, the others get 1 and 2.
    if (GetWorkQuery()->ParamByName("RESULT")->AsInteger() != 1) return;
    DS->AppendRecord({static_cast<double>(FNumOrder), Item->GetID(), Item->Key[1], Item->Key[2]});
    ++FNumOrder;
}
