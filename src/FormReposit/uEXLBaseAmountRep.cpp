/*
 * Prepares a client report in stages: Init picks the template and the display name field,
 * SetParams passes period, client kind and client ID to the work query, and Prepare empties DS
 * before counting starts. CreateItem turns the current client row into an item with a composite
 * key and a readable name. PeriodBegin, PeriodEnd and ClientKind are read when the parameters are
 * set, so they must hold their values by then.
 */
#include "FormReposit/uEXLBaseAmountRep.h"

#include "excel/Workbook.h"
#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"

#include <initializer_list>

VCL_IMPLEMENT_CLASS(TEXLBaseAmountRep, TEXLBaseTWComReport_KVDM)

namespace {

// The first parameter of the query that has one of the names, in the order given; nil when none.
TParam* FirstParam(TCustomOraQuery* Query, std::initializer_list<const char*> Names) {
    for (const char* name : Names)
        if (TParam* p = Query->FindParam(name)) return p;
    return nullptr;
}

}  // namespace

// Values that are not strings, and texts that do not parse, leave the cell as it was. The local
// number format is tried first, then the invariant one, so "1234.56" is still read where the
// decimal separator is a comma.
void WriteNumberOfText(TWorksheet* Sheet, int Row, int Column, const Variant& Value) {
    if (!Value.IsStr()) return;
    const std::string text = VarToStr(Value);
    double number = 0;
    if (TryStrToFloat(text, number) || TryStrToFloat(text, number, TFormatSettings::Invariant()))
        Sheet->Cells(Row, Column).SetValue(number);
}

// DS is looked up once the resource components exist; Prepare uses it without a null check.
void TEXLBaseAmountRep::Loaded() {
    TEXLBaseTWComReport_KVDM::Loaded();
    DS = ResourceComponent<TClientDataSet>("DS");
}

void TEXLBaseAmountRep::Init() {
    TEXLBaseTWComReport_KVDM::Init();
    // a second field of this name: the first one gets the value
    EXLReport->Dictionary()->Add("DateCaption", "");
    SetTemplateName("AmountReport_KV.xls");
    // CreateItem reads this field from each client row, so the client data set must have whichever
    // of the two is chosen.
    NameField = GetParam("USE_NAME_FOR_REPORT")->AsBoolean() ? "NAME_FOR_REPORT" : "NAME";
}

// The suffix follows ClientKind at the moment of the call; changing the kind later does not alter
// a title already set.
void TEXLBaseAmountRep::SetTitle(const std::string& Value) {
    switch (ClientKind) {
        case 0: TEXLBaseTWComReport_KVDM::SetTitle(Value + " (" + TranslateAplText(rrstrPrivatePersons) + ")"); break;
        case 1: TEXLBaseTWComReport_KVDM::SetTitle(Value + " (" + TranslateAplText(rrstrFirms) + ")"); break;
        default: TEXLBaseTWComReport_KVDM::SetTitle(Value); break;
    }
}

void TEXLBaseAmountRep::PrepareData() {
    TEXLBaseTWComReport_KVDM::PrepareData();
    LegendSymbols = TLegendSymbols{0, 1};
}

void TEXLBaseAmountRep::Prepare() {
    TEXLBaseTWComReport_KVDM::Prepare();
    // Closing and recreating DS drops the rows of an earlier preparation, so a second Prepare does
    // not add to them. Counting comes last because it needs the data set open.
    DS->Close();
    DS->CreateDataSet();
    DS->Open();
    DoCountData();
}

void TEXLBaseAmountRep::CountItem(TDBItem* Item) { TEXLBaseTWComReport_KVDM::CountItem(Item); }

std::unique_ptr<TDBItem> TEXLBaseAmountRep::CreateItem(TDataSet* /*Master*/, TDataSet* ADataSet) {
    TField* id = ADataSet->FieldByName("ID");
    // The key holds NAME even when NameField selects NAME_FOR_REPORT; only the display name
    // changes. For ID 15 and a name field of "Alfa" the item is called "[15] Alfa".
    const Variant key = VarArrayOf({id->AsInteger(), ADataSet->FieldByName("NAME")->AsString(),
                                    ADataSet->FieldByName("WHO")->AsInteger(), ADataSet->FieldByName("INN")->AsString(),
                                    ADataSet->FieldByName("ADRESS")->AsString(),
                                    ADataSet->FieldByName("DOGOVOR")->AsString()});
    const std::string name = "[" + id->AsString() + "] " + ADataSet->FieldByName(NameField)->AsString();
    std::unique_ptr<TDBItem> item = TDBItem::CreateNamed(key, name);
    item->Name = name;
    return item;
}

void TEXLBaseAmountRep::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseTWComReport_KVDM::SetParams(Item, Query);
    // The base receives Query, but the parameters below go to the work query; without one there is
    // nothing more to set.
    TCustomOraQuery* q = GetWorkQuery();
    if (q == nullptr) return;
    if (TParam* p = FirstParam(q, {"PDATE_OF_START", "PDATEOFSTART", "PDATESTART"})) p->SetAsDateTime(PeriodBegin);
    if (TParam* p = FirstParam(q, {"PDATE_OF_END", "PDATEOFEND", "PDATEEND"})) p->SetAsDateTime(PeriodEnd);
    // Only the first name found is set: a query with both PWHO and P_WHO gets a value in PWHO
    // alone.
    if (TParam* p = FirstParam(q, {"PWHO", "P_WHO"})) p->SetAsInteger(ClientKind);
    // Without an item the client ID parameter keeps its present value, while period and kind are
    // set all the same.
    if (Item != nullptr)
        if (TParam* p = FirstParam(q, {"PID_CLIENT", "P_ID_CLIENT", "P_CLIENT_ID"})) p->SetAsFloat(Item->GetID());
}

void TEXLBaseAmountRep::SetSummaryDataInfo(const std::string& Text, int N) {
    AddFieldToDict("SummaryDataInfo" + IntToStr(N), Text);
}
