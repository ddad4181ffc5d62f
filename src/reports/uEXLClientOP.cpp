#include "reports/uEXLClientOP.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLClientOP, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientOP>(m)
                        .Method("DSCalcFields", &TEXLClientOP::DSCalcFields)
                        .Method("exlrptMainFormatCell", &TEXLClientOP::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLClientOP::exlrptMainAfterBuild);)

namespace {

// The marker column: the service of the row, "1" (the base currency) asks for the cost places.
constexpr const char* kMarkerColumn = "I";

}  // namespace

void TEXLClientOP::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_OI = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_OI");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLClientOP::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("ClientOP");
    TEXLBaseAmountRep::Init();
    OpenMode = TOpenMode{omExec};
}

void TEXLClientOP::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgCard, lgService, lgReportTotals, lgTotals,
                                             lgPricing, lgBalance});
}

void TEXLClientOP::PrepareData() {
    // the client symbol line of the legend
    LegendSymbols.Include(8);
    TEXLBaseAmountRep::PrepareData();
}

TCustomOraQuery* TEXLClientOP::GetWorkQuery() { return ospGET_CLIENT_OI; }

void TEXLClientOP::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("p_type_OI")->SetAsInteger(OperationKind);
}

void TEXLClientOP::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // Both captions are translated ahead of the loop, since each row needs one of them.
    const std::string replenishments = TranslateAplText(rrstrDefferedReplenishments);
    const std::string retirement = TranslateAplText(rrstrDefferedRetirement);
    for (; !q->Eof(); q->Next()) {
        const int typeOI = q->FieldByName("TypeOI")->AsInteger();
        DS->Append();
        DS->FieldByName("ID")->SetAsInteger(static_cast<int>(Item->GetID()));
        DS->FieldByName("NAME")->SetAsString(Item->Name);
        // These fields bear the same name in the procedure's result and in DS, so a rename has to
        // be made on both sides.
        for (const char* name : {"SERVICE_ID", "SERVICE_NAME", "DATE_OF", "CARD_NUMBER", "AMOUNT", "OPERATION_ID",
                                 "OPERATION_NAME"})
            DS->FieldByName(name)->SetValue(q->FieldByName(name)->Value());
        DS->FieldByName("TypeOI")->SetAsInteger(typeOI);
        // Kind 0 is a replenishment and every other value is shown as a write-off.
        DS->FieldByName("TypeOIName")->SetAsString(typeOI == 0 ? replenishments : retirement);
        DS->Post();
    }
}

// Puts the amount into at most one of the three sums, so that each column can be totalled by
// itself. Operation 51 with an amount of 200 gives 0, 200 and 0; a code outside the six tested
// leaves all three at 0.
void TEXLClientOP::DSCalcFields(TDataSet* DataSet) {
    const int operation = DataSet->FieldByName("OPERATION_ID")->AsInteger();
    const double amount = DataSet->FieldByName("AMOUNT")->AsFloat();
    DataSet->FieldByName("SUM_FORMED")->SetAsFloat(operation == 50 || operation == 60 ? amount : 0);
    DataSet->FieldByName("SUM_RETURN")->SetAsFloat(operation == 51 || operation == 61 ? amount : 0);
    DataSet->FieldByName("SUM_REALIZED")->SetAsFloat(operation == 52 || operation == 62 ? amount : 0);
}

void TEXLClientOP::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/, int ReportRow,
                                        int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    // The handler waits for the marker cell, because its value tells how the amount in column F of
    // the same row is to be formatted.
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    // Besides the detail rows, one group footer has a marker too; other bands keep the format of
    // the template.
    if (Band->BandType() != xlrbtMasterData && Band->Name() != GroupFooterBandName(2, 3)) return;
    SetRangeNumberFormat(Variant("F" + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLClientOP::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/, int /*LastColumn*/) {
    // The marker may go only after the build, when no cell is left to be formatted by it.
    Sheet->Range("I:I").Clear();
}
