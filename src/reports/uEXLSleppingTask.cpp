/*
 * Builds the Excel list of postponed operations on card purses. SetParams hands the option fields
 * to the work query, FillData turns each returned row into one DS record with its state, overdue
 * and type texts, and the report component fills the sheet AmountPostponedAdditions from DS. While
 * the sheet is built, exlrptFormatCell reads the marker in column N to choose the number format of
 * column I; exlrptAfterBuild wipes the markers once they are no longer needed.
 */
#include "reports/uEXLSleppingTask.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"

// The handlers are registered by name, so the strings must stay equal to the event names in the
// form resource.
VCL_IMPLEMENT_CLASS(TEXLSleppingTask, TEXLBaseAmountRep,
                    TClassBuilder<TEXLSleppingTask>(m)
                        .Method("exlrptFormatCell", &TEXLSleppingTask::exlrptFormatCell)
                        .Method("exlrptAfterBuild", &TEXLSleppingTask::exlrptAfterBuild);)

namespace {

// The marker column of the detail rows: "1" asks for the cost places on the amount.
constexpr const char* kMarkerColumn = "N";

}  // namespace

void TEXLSleppingTask::Loaded() {
    TEXLBaseAmountRep::Loaded();
    stprocGetOpHistory = ResourceComponent<TOraStoredProc>("stprocGetOpHistory");
    exlrpt = ResourceComponent<TEXLReport>("exlrpt");
}

void TEXLSleppingTask::Init() {
    EXLReport = exlrpt;
    TEXLBaseAmountRep::Init();
    exlrpt->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrpt->SetTemplSheet("AmountPostponedAdditions");
}

void TEXLSleppingTask::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x80C));
}

void TEXLSleppingTask::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // Flags travel as 1 or 0 and the deadline and kind options as plain numbers; the filtering is
    // left to the query, and FillData keeps each row it receives.
    q->ParamByName("P_GENERATED_OP")->SetAsFloat(FGenerateST ? 1 : 0);
    q->ParamByName("P_SEND_OP")->SetAsFloat(FSendST ? 1 : 0);
    q->ParamByName("P_REALIZED_OP")->SetAsFloat(FRealizedST ? 1 : 0);
    q->ParamByName("P_RETURNED_OP")->SetAsFloat(FReturnedST ? 1 : 0);
    q->ParamByName("P_END_DEADLINE")->SetAsFloat(FDeadline);
    q->ParamByName("P_SHOW_OP")->SetAsFloat(FOPType);
    q->ParamByName("P_SHOW_OS")->SetAsFloat(FOSType);
}

void TEXLSleppingTask::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto text = [q](const char* Name) { return q->FieldByName(Name)->AsString(); };
    // Reading starts at the cursor's current position, without a rewind; an empty result adds no
    // record.
    for (; !q->Eof(); q->Next()) {
        const int initial = q->FieldByName("initial_summ")->AsInteger();
        // With initial_summ 100 and service_count 40 the state gets the "partly" suffix; with
        // initial_summ 0 it stays bare.
        const int count = q->FieldByName("service_count")->AsInteger();
        std::string state = text("state_name");
        // A realized part smaller than the sum formed.
        if (initial != 0 && count != initial) state += "(" + TranslateAplText(rrstrPartly) + ")";
        const std::string overdue = q->FieldByName("end_deadline")->AsInteger() == 1
                                        ? "(" + AnsiLowerCase(TranslateAplText(rstrOverdue)) + ")"
                                        : std::string();
        // The sign of the count picks the type text: zero and above take the first, negative
        // counts the second.
        const std::string type = TranslateAplText(count >= 0 ? rrstr_abrDepRepl : rrstr_abrDepReplOS);
        DS->AppendRecord({Item->GetID(), Item->Name, text("number_card"), text("create_time"), state,
                          text("begin_period"), text("end_period"), overdue, text("service_name"),
                          q->FieldByName("service_count")->AsFloat(), text("operation_date"), type,
                          q->FieldByName("id_service")->AsFloat()});
    }
}

void TEXLSleppingTask::exlrptFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                        int ReportRow, int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    // Only column N of detail rows passes; a "1" in N15 gives I15 format 3, another value format
    // 1.
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(kMarkerColumn)) return;
    SetRangeNumberFormat(Variant("I" + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

void TEXLSleppingTask::exlrptAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                        int /*LastColumn*/) {
    Sheet->Range("N:N").Clear();
}
