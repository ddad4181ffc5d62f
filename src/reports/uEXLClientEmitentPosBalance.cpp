/*
 * Lists the clients' operations at service points by client, card issuer and point, with an
 * optional form reduced to totals. SetParams passes the options to the procedure and opens it, and
 * FillData copies the rows to DS from where the cursor stands. The number formats are set by
 * template column before the build, and the columns not wanted in the totals form are deleted
 * after it, so the column letters used earlier are those of the full layout.
 */
#include "reports/uEXLClientEmitentPosBalance.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLClientEmitentPosBalanceDM, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientEmitentPosBalanceDM>(m)
                        .Method("DataModuleCreate", &TEXLClientEmitentPosBalanceDM::DataModuleCreate)
                        .Method("ExlRepBeforeBuild", &TEXLClientEmitentPosBalanceDM::ExlRepBeforeBuild)
                        .Method("ExlRepAfterBuild", &TEXLClientEmitentPosBalanceDM::ExlRepAfterBuild);)

void TEXLClientEmitentPosBalanceDM::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetCientEmitentPosBalance = ResourceComponent<TOraStoredProc>("ospGetCientEmitentPosBalance");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLClientEmitentPosBalanceDM::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    AutoFitEnabled = true;
    AutoFitColumn = "H";
}

void TEXLClientEmitentPosBalanceDM::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("ClientEmitentPosBalance");
    TEXLBaseAmountRep::Init();
}

void TEXLClientEmitentPosBalanceDM::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0xE22));
}

void TEXLClientEmitentPosBalanceDM::PrepareData() {
    // the note, the signs of values, the symbols, the issuer and the service point
    LegendSymbols = TLegendSymbols{0, 3, 6};
    TEXLBaseAmountRep::PrepareData();
}

void TEXLClientEmitentPosBalanceDM::Prepare() {
    TEXLBaseAmountRep::Prepare();
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 6);
}

void TEXLClientEmitentPosBalanceDM::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The parameters must all be set before the query is opened below, since they decide which
    // rows it returns.
    q->ParamByName("P_ID_CLIENT")->SetAsFloat(Item->GetID());
    q->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    q->ParamByName("P_NEED_EMIT")->SetAsFloat(FNeedEmit ? 1 : 0);
    q->ParamByName("P_TOTALS_ONLY")->SetAsFloat(FTotalsOnly ? 1 : 0);
    q->Prepare();
    q->Open();
}

void TEXLClientEmitentPosBalanceDM::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // Gives a null name as empty text, while the date, amount, price and sum go over by Value, so
    // a null there stays null and does not become 0.
    auto text = [q](const char* Name) { return Variant(q->FieldByName(Name)->AsString()); };
    for (; !q->Eof(); q->Next()) {
        // The values go in by position and must follow the field order of DS. A client without
        // rows adds nothing.
        DS->AppendRecord({Item->GetID(), Item->Name, q->FieldByName("EMITENT_NUM")->AsInteger(), text("EMITENT_NAME"),
                          text("POS_NAME"), q->FieldByName("DATEOF")->Value(), text("SERVICE_NAME"),
                          text("OPERATION_NAME"), q->FieldByName("AMOUNT")->Value(), q->FieldByName("PRICE")->Value(),
                          q->FieldByName("SUMPRICE")->Value()});
    }
}

void TEXLClientEmitentPosBalanceDM::ExlRepBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("I13;I15;I17;I19;I21"), Variant(), 1);
    SetRangeNumberFormat(Variant("J13"), Variant(), 2);
    SetRangeNumberFormat(Variant("K13;K15;K17;K19;K21"), Variant(), 3);
}

void TEXLClientEmitentPosBalanceDM::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* /*Sheet*/, int /*LastRow*/,
                                                     int /*LastColumn*/) {
    if (!FTotalsOnly) return;
    // each deletion moves the rest left: template columns F, H and J go
    DeleteColumn("F");
    DeleteColumn("G");
    DeleteColumn("H");
}
