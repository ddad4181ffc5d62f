#include "reports/uEXLClientSMS.h"

VCL_IMPLEMENT_CLASS(TEXLClientSMS, TEXLBaseAmountRep)

void TEXLClientSMS::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGet_client_sms = ResourceComponent<TOraStoredProc>("ospGet_client_sms");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLClientSMS::Init() {
    // the sheet follows the report type, chosen in Prepare
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    TEXLBaseAmountRep::Init();
}

void TEXLClientSMS::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCard, lgPricing, lgBalance});
}

void TEXLClientSMS::Prepare() {
    ReportType = ExlRep->Tag();
    switch (ReportType) {
        case 0: ExlRep->SetTemplSheet("ClientSMSitog"); break;
        case 1: ExlRep->SetTemplSheet("ClientSMS"); break;
        case 2: ExlRep->SetTemplSheet("ClientSMSitog2"); break;
        default: ReportType = 0; break;
    }
    // the legend: the note and the line on card data as of the report date
    LegendSymbols.Include(13);
    TEXLBaseAmountRep::Prepare();
}

TCustomOraQuery* TEXLClientSMS::GetWorkQuery() { return ospGet_client_sms; }

void TEXLClientSMS::SetParams(TDBItem* Item, TCustomOraQuery* /*Query*/) {
    // every parameter is the report's own; the messages are asked for as those of firms
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("PTYPEREP")->SetAsFloat(ReportType);
    q->ParamByName("PID_CLIENT")->SetAsFloat(Item->GetID());
    q->ParamByName("PWHO")->SetAsFloat(1);
    q->ParamByName("PDATESTART")->SetAsDateTime(PeriodBegin);
    q->ParamByName("PDATEEND")->SetAsDateTime(PeriodEnd);
}

void TEXLClientSMS::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    for (; !q->Eof(); q->Next()) {
        DS->Append();
        DS->FieldByName("ID_CLIENT")->SetAsInteger(static_cast<int>(Item->GetID()));
        DS->FieldByName("Client_Name")->SetAsString(Item->Name);
        auto copy = [&](const char* Name) { DS->FieldByName(Name)->SetValue(q->FieldByName(Name)->Value()); };
        try {
            switch (ReportType) {
                case 1:
                    copy("notice_description");
                    // the card number comes as text and is kept as a number
                    DS->FieldByName("card_num")->SetAsString(q->FieldByName("card_num")->AsString());
                    copy("date_create");
                    copy("phone");
                    copy("status_description");
                    copy("date_send");
                    break;
                case 2:
                    copy("notice_description");
                    copy("send_sms");
                    copy("get_sms");
                    break;
                default:
                    copy("send_sms");
                    copy("get_sms");
                    break;
            }
        } catch (...) {
            // no half-filled row stays behind
            DS->Cancel();
            throw;
        }
        DS->Post();
    }
}
