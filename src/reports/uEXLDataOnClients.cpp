#include "reports/uEXLDataOnClients.h"

#include "ComUnits/uINIConfig.h"

VCL_IMPLEMENT_CLASS(TEXLDataOnClients, TEXLBaseAmountRep)

void TEXLDataOnClients::Loaded() {
    TEXLBaseAmountRep::Loaded();
    stprocGetDataOnClients = ResourceComponent<TOraStoredProc>("stprocGetDataOnClients");
    exlrpt = ResourceComponent<TEXLReport>("exlrpt");
}

void TEXLDataOnClients::Init() {
    EXLReport = exlrpt;
    exlrpt->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrpt->SetTemplSheet("DataOnClients");
    TEXLBaseAmountRep::Init();
}

void TEXLDataOnClients::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x4804));
}

void TEXLDataOnClients::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    // The client parameter has none of the framework's names.
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("p_clientid")->SetAsFloat(Item->GetID());
    q->ParamByName("p_who")->SetAsInteger(ClientKind);
    q->ParamByName("P_PRINT_CONTRACT_TYPE")->SetAsString(GetPrintContractType() ? "1" : "0");
}

void TEXLDataOnClients::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // Built from the item's values, so always with NAME, also when the caption uses the name
    // for reports.
    const std::string client = "[" + Item->Key[0].AsString() + "] " + Item->Key[1].AsString();
    int cards = 0;
    for (; !q->Eof(); q->Next()) {
        const int kind = q->FieldByName("ID")->AsInteger();
        if (kind < cFirstKind || kind > cLastKind || !FInfoKinds[kind]) continue;
        TField* info = q->FieldByName("info");
        if (FNotEmpty && Trim(info->AsString()).empty()) continue;
        std::string caption = q->FieldByName("name_info")->AsString() + " :";
        // Only the first card line carries the caption; the further cards stand under it.
        if (kind == cCardKind && ++cards > 1) caption.clear();
        DS->AppendRecord({client, caption, info->Value()});
    }
}
