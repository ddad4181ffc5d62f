/*
 * Builds the sheet of temporary credits. FillData copies each row of the work query into DS
 * together with the client's key values, and the report component fills the sheet TemporaryCredits
 * from DS. Column G carries the service id only as a marker: exlrptMainFormatCell reads it during
 * the build to format column D, and exlrptMainAfterBuild wipes it at the end.
 */
#include "reports/uEXLTemporaryCredits.h"

#include "libs/Ucomrepresources.h"

VCL_IMPLEMENT_CLASS(TEXLTemporaryCredits, TEXLBaseAmountRep,
                    TClassBuilder<TEXLTemporaryCredits>(m)
                        .Method("exlrptMainFormatCell", &TEXLTemporaryCredits::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLTemporaryCredits::exlrptMainAfterBuild);)

namespace {

// The marker column: the account's service, "1" (the base currency) asks for the cost places.
constexpr const char* kMarkerColumn = "G";

}  // namespace

void TEXLTemporaryCredits::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospTempCredits = ResourceComponent<TOraStoredProc>("ospTempCredits");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLTemporaryCredits::Init() {
    // The report, its data set and its sheet are all set before the base Init runs.
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("TemporaryCredits");
    TEXLBaseAmountRep::Init();
}

void TEXLTemporaryCredits::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgService, lgBalance});
}

void TEXLTemporaryCredits::Prepare() {
    // the legend set is empty, so the framework leaves these lines alone
    SetSummaryDataInfo(TranslateAplText(rrstrSymbols), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
    TEXLBaseAmountRep::Prepare();
}

void TEXLTemporaryCredits::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The cursor is used where it stands, without a rewind. The values must stay in the field
    // order of DS, with SERVICE_ID last.
    for (; !q->Eof(); q->Next()) {
        DS->AppendRecord({Item->Key[0], Item->Key[1], q->FieldByName("SERVICE")->Value(),
                          q->FieldByName("TEMP_CREDIT")->Value(), q->FieldByName("DATE_BEGIN")->Value(),
                          q->FieldByName("DATE_END")->Value(), q->FieldByName("SERVICE_ID")->Value()});
    }
}

void TEXLTemporaryCredits::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                int ReportRow, int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    // Other bands can hold values in G as well, so only detail rows count; a "1" in G12 gives D12
    // format 3, another id format 1.
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    SetRangeNumberFormat(Variant("D" + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLTemporaryCredits::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                int /*LastColumn*/) {
    // Clear empties the column without removing it, so no other column changes its letter.
    Sheet->Range("G:G").Clear();
}
