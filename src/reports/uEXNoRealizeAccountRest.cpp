/*
 * Lists, client by client, the services whose sold amount is still below the opening amount.
 * SetParams gives the stored procedure the client and the period, FillData drops the rows that
 * fail the test and appends the rest to DS, and the Excel report is built from DS. The service of
 * a row also reaches the sheet as a marker in column I: the format handler reads it to choose the
 * number format of that row, and the after-build handler then wipes the column.
 */
#include "reports/uEXNoRealizeAccountRest.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TdmEXNoRealizeAccountRest, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXNoRealizeAccountRest>(m)
                        .Method("exlrptMainFormatCell", &TdmEXNoRealizeAccountRest::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TdmEXNoRealizeAccountRest::exlrptMainAfterBuild);)

namespace {

// The marker column: the service of the row, "1" (the base currency) asks for the cost places.
constexpr const char* kMarkerColumn = "I";

}  // namespace

void TdmEXNoRealizeAccountRest::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetNoRealizeAccountRest = ResourceComponent<TOraStoredProc>("ospGetNoRealizeAccountRest");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TdmEXNoRealizeAccountRest::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("NoRealizeAccountRest");
    TEXLBaseAmountRep::Init();
}

void TdmEXNoRealizeAccountRest::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgClient, lgBalance});
}

void TdmEXNoRealizeAccountRest::Prepare() {
    LegendSymbols = TLegendSymbols{};
    TEXLBaseAmountRep::Prepare();
    SetSummaryDataInfo(TranslateAplText(rrstrNote), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
}

TCustomOraQuery* TdmEXNoRealizeAccountRest::GetWorkQuery() { return ospGetNoRealizeAccountRest; }

// The client comes from Item, the client kind and the period from the report object itself.
// FillData later reads its rows from the same procedure through GetWorkQuery, not through its
// Query argument.
void TdmEXNoRealizeAccountRest::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_CLIENT_ID")->SetAsFloat(Item->GetID());
    q->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    q->ParamByName("P_BEGIN_DATE")->SetAsDateTime(PeriodBegin);
    q->ParamByName("P_END_DATE")->SetAsDateTime(PeriodEnd);
}

void TdmEXNoRealizeAccountRest::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        // a service sold up to its opening amount has nothing left unrealised
        if (!(q->FieldByName("amount_selling")->AsFloat() < q->FieldByName("amount_on_begin")->AsFloat())) continue;
        // Values go in by position, so their order has to match the field order of DS. The
        // written-on amount is shown but takes no part in the test above: 100 at the start with 40
        // sold is kept, 100 with 100 sold is skipped whatever was written on.
        DS->AppendRecord({Item->GetID(), Item->Name, q->FieldByName("service_id")->Value(),
                          q->FieldByName("service_unit")->Value(), q->FieldByName("service_name")->Value(),
                          q->FieldByName("amount_on_begin")->Value(), q->FieldByName("amount_written_on")->Value(),
                          q->FieldByName("amount_selling")->Value()});
    }
}

void TdmEXNoRealizeAccountRest::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                     int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                     const Variant& Value) {
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    const std::string row = IntToStr(ReportRow);
    // A marker of "1" in sheet row 12 gives D12:G12 format 3; another service gives the same cells
    // format 1.
    SetRangeNumberFormat(Variant("D" + row + ":G" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TdmEXNoRealizeAccountRest::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                     int /*LastColumn*/) {
    // The marker can go only now, because the format handler acts on the cell of this column.
    Sheet->Range("I:I").Clear();
}
