/*
 * Implements a report module that records how the report framework drives it. Loaded fetches the
 * components, Init connects the report component with its data set and template, and FillData
 * copies query rows into that data set. Along the way the steps add their names to Trace, and the
 * build handlers pass control to callbacks set by a test. ForgetReportComponent and Alive are
 * shared by all instances, so a test that changes the flag affects every module created
 * afterwards.
 */
#include "uTestClientRep.h"

VCL_IMPLEMENT_CLASS(TTestClientRep, TEXLBaseAmountRep,
                    TClassBuilder<TTestClientRep>(m)
                        .Method("EXLRepAfterBuild", &TTestClientRep::EXLRepAfterBuild)
                        .Method("EXLRepBeforeBuild", &TTestClientRep::EXLRepBeforeBuild)
                        .Method("DataModuleCreate", &TTestClientRep::DataModuleCreate)
                        .Method("DataModuleDestroy", &TTestClientRep::DataModuleDestroy);)

bool TTestClientRep::ForgetReportComponent = false;
int TTestClientRep::Alive = 0;

TTestClientRep::~TTestClientRep() {
    // Pairs with the increment in Loaded, so the count is right only if Loaded ran once for this
    // module.
    --Alive;
    // The flag belongs to the test and has to outlive the module.
    if (Destroyed != nullptr) *Destroyed = true;
}

void TTestClientRep::Loaded() {
    ++Alive;
    TEXLBaseAmountRep::Loaded();
    EXLRep = ResourceComponent<TEXLReport>("EXLRep");
    spWork = ResourceComponent<TOraStoredProc>("spWork");
    qrInfo = ResourceComponent<TOraQuery>("qrInfo");
}

void TTestClientRep::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    // Recorded after the base call, unlike Init and Done, so steps the base runs inside it come
    // earlier in Trace.
    Trace.push_back("DataModuleCreate");
}

void TTestClientRep::DataModuleDestroy(TObject* Sender) {
    ++DestroyHandlerCalls;
    TEXLBaseAmountRep::DataModuleDestroy(Sender);
}

void TTestClientRep::Init() {
    Trace.push_back("Init");
    // Read before the base Init, to catch the session the component had on arrival.
    InitSawHostSession = spWork->Session() == Session;
    if (!ForgetReportComponent) {
        EXLReport = EXLRep;
        EXLRep->SetDataSet(DS);
        SetTemplateName("AmountReport_KV.xls");
        EXLRep->SetTemplSheet("TestSheet");
    }
    TEXLBaseAmountRep::Init();
}

void TTestClientRep::Done() {
    Trace.push_back("Done");
    TEXLBaseAmountRep::Done();
}

void TTestClientRep::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(RequestedGroups);
}

void TTestClientRep::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    Trace.push_back("FillData " + Item->Name);
    // The call is traced even without an open query; no rows are added then.
    if (Query == nullptr || !Query->Active()) return;
    // Values are appended by position, so this order has to match the fields of DS.
    for (Query->First(); !Query->Eof(); Query->Next())
        DS->AppendRecord({Query->FieldByName("CLIENT_ID")->Value(), Query->FieldByName("CLIENT_NAME")->Value(),
                          Query->FieldByName("ROW_NO")->Value(), Query->FieldByName("AMOUNT")->Value()});
}

void TTestClientRep::EXLRepBeforeBuild(TObject* /*Sender*/) {
    if (BeforeBuild) BeforeBuild(*this);
}

void TTestClientRep::EXLRepAfterBuild(TObject* /*Sender*/, TWorksheet* /*Sheet*/, int ALastRow, int /*LastColumn*/) {
    // Stored before the callback runs, so the callback already finds its own call in the list.
    AfterBuildRows.push_back(ALastRow);
    if (AfterBuild) AfterBuild(*this);
}

std::unique_ptr<TStringList> TTestClientRep::GetExtraLegend() {
    std::unique_ptr<TStringList> list = TEXLBaseAmountRep::GetExtraLegend();
    for (const std::string& line : ExtraLegend) list->Add(line);
    return list;
}

TCustomOraQuery* TTestClientRep::GetWorkQuery() {
    return WorkQuery != nullptr ? WorkQuery : TEXLBaseAmountRep::GetWorkQuery();
}
