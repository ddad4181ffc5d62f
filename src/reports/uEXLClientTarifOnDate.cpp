/*
 * Lists what each service costs a client at the moment held in TariffDate. SetParams sends that
 * moment and the client to the stored procedure, FillData appends the returned services to DS, and
 * Prepare prints the same moment in the heading. TariffDate must therefore be set before Prepare
 * and stay unchanged until the last client is read, or heading and prices would disagree.
 */
#include "reports/uEXLClientTarifOnDate.h"

#include "libs/Ucomrepresources.h"
#include "rtl/DateUtils.h"

VCL_IMPLEMENT_CLASS(TEXLClientTarifOnDateDM, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientTarifOnDateDM>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLClientTarifOnDateDM::exlrptMainBeforeBuild);)

namespace {

// The form of the tariff date; the report's stamp takes it too, so that the two date lines of the
// heading read alike (the locale's time drops the leading zero of the hour).
constexpr const char* kDateTimeForm = "DD.MM.YYYY HH:MM:SS";

}  // namespace

void TEXLClientTarifOnDateDM::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospClientTarifOnDate = ResourceComponent<TOraStoredProc>("ospClientTarifOnDate");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLClientTarifOnDateDM::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    exlrptMain->SetTemplSheet("ClientsTarifOnDate");
    TEXLBaseAmountRep::Init();
    // Assigned after the base Init, so nothing done there can replace this form.
    DateTimeFormat = kDateTimeForm;
}

void TEXLClientTarifOnDateDM::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgReportTotals, lgTotals, lgPricing});
}

void TEXLClientTarifOnDateDM::Prepare() {
    LegendSymbols = TLegendSymbols();
    TEXLBaseAmountRep::Prepare();
    SetSummaryDataInfo(TranslateAplText(rrstrNote), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
    // MM straight after HH means minutes to FormatDateTime, elsewhere the month: 5 March 2024,
    // 9:07 gives "05.03.2024 09:07:00".
    AddFieldToDict("DateOfReport", FormatDateTime(kDateTimeForm, TariffDate));
}

TOraStoredProc* TEXLClientTarifOnDateDM::GetspProc() { return ospClientTarifOnDate; }

void TEXLClientTarifOnDateDM::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TOraStoredProc* proc = GetspProc();
    proc->ParamByName("P_CLIENT_ID")->SetAsFloat(Item->GetID());
    proc->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    // The time of day goes along with the date. A TariffDate left at 0 would ask for 30 December
    // 1899, the zero point of TDateTime.
    proc->ParamByName("P_DATE")->SetAsDateTime(TariffDate);
}

void TEXLClientTarifOnDateDM::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TOraStoredProc* proc = GetspProc();
    // Reads on from the current row without First(), so the procedure must already stand on its
    // first row.
    for (; !proc->Eof(); proc->Next()) {
        DS->Append();
        DS->FieldByName("Client")->SetAsString(Item->Name);
        DS->FieldByName("srv")->SetAsString(proc->FieldByName("SERVICE")->AsString());
        DS->FieldByName("price")->SetAsFloat(proc->FieldByName("PRICE")->AsFloat());
        DS->FieldByName("SERVICE_ID")->SetAsInteger(proc->FieldByName("SERVICE_ID")->AsInteger());
        DS->Post();
    }
}

void TEXLClientTarifOnDateDM::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("F11"), Variant(), 2);
}
