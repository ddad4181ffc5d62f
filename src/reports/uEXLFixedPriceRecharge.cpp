/*
 * Builds a sheet of fixed-price top-ups, filling the report's data set client by client from one
 * stored procedure. Loading binds the components that the later steps dereference, so it has to
 * come before initialisation. Parameters and rows go through the same work query, and the rows are
 * copied into the shared data set DS that the Excel report reads. During the build the cell
 * handler turns a marker column into number formats, and the column is wiped once the build is
 * over.
 */
#include "reports/uEXLFixedPriceRecharge.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLFixedPriceRecharge, TEXLBaseAmountRep,
                    TClassBuilder<TEXLFixedPriceRecharge>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLFixedPriceRecharge::exlrptMainBeforeBuild)
                        .Method("exlrptMainFormatCell", &TEXLFixedPriceRecharge::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLFixedPriceRecharge::exlrptMainAfterBuild);)

namespace {

// The marker column: "1" there (the base currency) asks for the cost places on the amounts.
constexpr const char* kMarkerColumn = "J";

}  // namespace

void TEXLFixedPriceRecharge::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetFpRecharge = ResourceComponent<TOraStoredProc>("ospGetFpRecharge");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLFixedPriceRecharge::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("FixedPriceRecharge");
    TEXLBaseAmountRep::Init();
}

void TEXLFixedPriceRecharge::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgCard, lgPOS, lgTotals, lgPricing, lgBalance});
}

void TEXLFixedPriceRecharge::Prepare() {
    // Starts from an empty legend before the base preparation runs, so symbols of an earlier run
    // do not carry over.
    LegendSymbols = TLegendSymbols();
    TEXLBaseAmountRep::Prepare();
    SetSummaryDataInfo(TranslateAplText(rrstrNote), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
}

TCustomOraQuery* TEXLFixedPriceRecharge::GetWorkQuery() { return ospGetFpRecharge; }

void TEXLFixedPriceRecharge::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    // Set after the base parameters; 1 asks for all services, 0 leaves the choice to the temporary
    // list.
    GetWorkQuery()->ParamByName("pallsrv")->SetAsInteger(AllServices ? 1 : 0);
}

void TEXLFixedPriceRecharge::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    for (; !q->Eof(); q->Next()) {
        const std::string service = q->FieldByName("SERVICE_NAME")->AsString();
        // Checked before Append, so a row without a service name leaves no half-filled record
        // behind.
        if (service.empty()) continue;
        DS->Append();
        DS->FieldByName("CLIENT_ID")->SetAsFloat(Item->GetID());
        DS->FieldByName("CLIENT_NAME")->SetAsString(Item->Name);
        DS->FieldByName("ID_SERVICE")->SetAsFloat(number("ID_SERVICE"));
        DS->FieldByName("PRICE")->SetAsFloat(number("PRICE"));
        DS->FieldByName("SERVICE_NAME")->SetAsString(service);
        DS->FieldByName("SERVICE_MEASUREMENT")->SetAsString(q->FieldByName("SERVICE_MEASUREMENT")->AsString());
        DS->FieldByName("AMOUNT_ACC")->SetAsFloat(number("AMOUNT_ACC"));
        DS->FieldByName("AMOUNT_CARD")->SetAsFloat(number("AMOUNT_CARD"));
        DS->FieldByName("TOTAL_ACC")->SetAsFloat(number("TOTAL_ACC"));
        DS->FieldByName("TOTAL_CARD")->SetAsFloat(number("TOTAL_CARD"));
        DS->Post();
    }
}

void TEXLFixedPriceRecharge::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("C12:D12"), Variant(), 2);
    SetRangeNumberFormat(Variant("G12:H13;E15:H15"), Variant(), 3);
}

void TEXLFixedPriceRecharge::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                  int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                  const Variant& Value) {
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    // Detail rows and one group footer are formatted by their marker; cells of other bands keep
    // the format they already have.
    if (Band->BandType() != xlrbtMasterData && Band->Name() != GroupFooterBandName(2, 2)) return;
    const std::string row = IntToStr(ReportRow);
    // A "1" in J20 gives E20:F20 format kind 3; anything else there gives kind 1.
    SetRangeNumberFormat(Variant("E" + row + ":F" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLFixedPriceRecharge::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                 int /*LastColumn*/) {
    // The markers are needed only while cells are formatted. Clear removes contents and formatting
    // but does not shift the columns.
    Sheet->Range("J:J").Clear();
}
