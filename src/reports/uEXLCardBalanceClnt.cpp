/*
 * Lists the purses of each client's cards with their opening and closing balances and the amount
 * served. FillData copies the rows of the stored procedure into DS, from which the report fills
 * the sheet. A helper column carries the service of each row: exlrptMainFormatCell reads it to
 * choose the number format, and exlrptMainAfterBuild wipes it once the sheet is complete.
 */
#include "reports/uEXLCardBalanceClnt.h"

#include "libs/Ucomrepresources.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLCardBalanceClnt, TEXLBaseAmountRep,
                    TClassBuilder<TEXLCardBalanceClnt>(m)
                        .Method("exlrptMainFormatCell", &TEXLCardBalanceClnt::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLCardBalanceClnt::exlrptMainAfterBuild);)

namespace {

// The marker column: the purse's service, "1" (the base currency) asks for the cost places.
constexpr const char* kMarkerColumn = "J";

}  // namespace

void TEXLCardBalanceClnt::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CARD_IN_OUT_BALANCE = ResourceComponent<TOraStoredProc>("ospGET_CARD_IN_OUT_BALANCE");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLCardBalanceClnt::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("CardBalanceClnt");
    TEXLBaseAmountRep::Init();
    // Assigned after the base Init, so this mode stands whatever the base has set.
    OpenMode = TOpenMode{omExec};
}

void TEXLCardBalanceClnt::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgBalance});
}

// The symbol is added before the base call, so it is already in the set while the base prepares
// its data.
void TEXLCardBalanceClnt::PrepareData() {
    // the client symbol line of the legend
    LegendSymbols.Include(8);
    TEXLBaseAmountRep::PrepareData();
}

TCustomOraQuery* TEXLCardBalanceClnt::GetWorkQuery() { return ospGET_CARD_IN_OUT_BALANCE; }

void TEXLCardBalanceClnt::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const std::string holder = TranslateAplText(rrstrHolder);
    for (; !q->Eof(); q->Next()) {
        const std::string owner = q->FieldByName("CARD_OWNER")->AsString();
        // A blank or null owner gives an empty text instead of a label with nothing after it;
        // otherwise the cell reads like "Holder: Depot 4". The order of the values must match the
        // fields of DS.
        DS->AppendRecord({static_cast<int>(Item->GetID()), Item->Name, q->FieldByName("CARD_NUMBER")->Value(),
                          Trim(owner).empty() ? std::string() : Format("%s: %s", {holder, owner}),
                          q->FieldByName("SERVICE_ID")->Value(), q->FieldByName("SERVICE_NAME")->Value(),
                          q->FieldByName("IN_BALANCE")->Value(), q->FieldByName("OUT_BALANCE")->Value(),
                          q->FieldByName("SERVED_C")->Value()});
    }
}

void TEXLCardBalanceClnt::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                               int ReportRow, int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    const std::string row = IntToStr(ReportRow);
    // One marker governs three cells: for row 12 the range is F12:H12, with kind 3 for service "1"
    // and kind 1 for the others.
    SetRangeNumberFormat(Variant("F" + row + ":H" + row), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLCardBalanceClnt::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                               int /*LastColumn*/) {
    Sheet->Range("J:J").Clear();
}
