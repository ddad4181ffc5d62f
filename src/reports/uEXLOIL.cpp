/*
 * Reports the OIL documents of clients by sending the state and deadline options to the server and
 * copying back the rows it returns, with no filtering of its own. Parameters and rows use the same
 * work query, so the options must be set before it runs. While the sheet is built, a marker cell
 * in a detail row decides the number format of two limit cells in that row.
 */
#include "reports/uEXLOIL.h"

VCL_IMPLEMENT_CLASS(TEXLOIL, TEXLBaseAmountRep,
                    TClassBuilder<TEXLOIL>(m).Method("ExlRepFormatCell", &TEXLOIL::ExlRepFormatCell);)

namespace {

// The marker column of the detail rows: "1" asks for the cost places on the two limits.
constexpr const char* kMarkerColumn = "O";

}  // namespace

void TEXLOIL::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_OIL = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_OIL");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLOIL::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("OIL");
    TEXLBaseAmountRep::Init();
}

void TEXLOIL::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x100C));
}

void TEXLOIL::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The four state switches are independent of each other and travel as 1 or 0.
    q->ParamByName("P_GENERATED")->SetAsFloat(FOILGenerateST ? 1 : 0);
    q->ParamByName("P_SEND")->SetAsFloat(FOILSendST ? 1 : 0);
    q->ParamByName("P_REALIZED")->SetAsFloat(FOILRealizedST ? 1 : 0);
    q->ParamByName("P_RETURNED")->SetAsFloat(FOILReturnedST ? 1 : 0);
    // Not a switch: the deadline choice goes to the server as the number it is.
    q->ParamByName("P_END_DEADLINE")->SetAsFloat(FOIL);
}

void TEXLOIL::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto text = [q](const char* Name) { return q->FieldByName(Name)->AsString(); };
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    for (; !q->Eof(); q->Next()) {
        // The values go in by position, so their order has to follow the fields of DS. The dates
        // and the ordered limit are taken as text, the day limit as a number.
        DS->AppendRecord({Item->GetID(), Item->Name, number("GR_NOMER"), text("OWNER"), number("ID_SERVICE"),
                          text("NAME_SERVICE"), number("DAY_LIMIT"), text("TYPE_LIMIT"), text("DATE_OIL"),
                          text("LIMIT_OIL"), text("state_name"), text("begin_period"), text("end_period"),
                          text("operation_date")});
    }
}

void TEXLOIL::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/, int ReportRow,
                               int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    const std::string row = IntToStr(ReportRow);
    // With "1" in O20, both G20 and J20 get kind 3; any other value gives both kind 1.
    const uint8_t kind = Value == Variant("1") ? 3 : 1;
    SetRangeNumberFormat(Variant("G" + row), Variant(), kind);
    SetRangeNumberFormat(Variant("J" + row), Variant(), kind);
}
