/*
 * Lists the transactions served at fixed prices, with the price and cost at the terminal next to
 * the fixed-price cost. FillData copies the work query into DS field by field, and the report
 * reads DS. The terminal values are loaded whatever the options say; when they aren't wanted,
 * exlrptMainAfterBuild removes their columns from the finished sheet. The legend is written in
 * Prepare and the number formats are set just before the build.
 */
#include "reports/uEXLAmountFixedPrice.h"

#include "libs/Ucomrepresources.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"

VCL_IMPLEMENT_CLASS(TEXLAmountFixedPrice, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountFixedPrice>(m)
                        .Method("DataModuleCreate", &TEXLAmountFixedPrice::DataModuleCreate)
                        .Method("exlrptMainBeforeBuild", &TEXLAmountFixedPrice::exlrptMainBeforeBuild)
                        .Method("exlrptMainAfterBuild", &TEXLAmountFixedPrice::exlrptMainAfterBuild);)

void TEXLAmountFixedPrice::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospClientCardSummary = ResourceComponent<TOraStoredProc>("ospClientCardSummary");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLAmountFixedPrice::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    // the operation names vary in length
    AutoFitEnabled = true;
    // Column H lies to the left of the columns removed after the build, so its letter stays right
    // with or without them.
    AutoFitColumn = "H";
}

// The report pointer, dataset, template and sheet are in place before the base Init is called.
void TEXLAmountFixedPrice::Init() {
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("AmountFixedPrice");
    TEXLBaseAmountRep::Init();
}

void TEXLAmountFixedPrice::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgClient, lgCard, lgPOS, lgTotals, lgPricing});
}

// The symbol set is emptied before the base call and the summary lines are written after it, so
// the base Prepare can't overwrite them.
void TEXLAmountFixedPrice::Prepare() {
    LegendSymbols = TLegendSymbols();
    TEXLBaseAmountRep::Prepare();
    SetSummaryDataInfo("", 1);
    SetSummaryDataInfo(TranslateAplText(rrstrSymbols), 2);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 3);
    // The line is a pattern: written as it stands it would show its placeholder.
    SetSummaryDataInfo(Format(TranslateAplText(rrstrfmtStartPeriod), {FormatDateTime(ReportDateTimeFormat(), PeriodBegin)}),
                       4);
}

void TEXLAmountFixedPrice::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    // Unlike FindParam, ParamByName insists on the parameter, so the work procedure has to declare
    // P_NEED_SRV_LIST. It only tells whether a service choice exists; the chosen IDs don't pass
    // through here.
    GetWorkQuery()->ParamByName("P_NEED_SRV_LIST")->SetAsInteger(NeedServiceList ? 1 : 0);
}

// Fields are set by name, so their order in DS doesn't matter, but each name has to exist there.
// The rows are taken from GetWorkQuery, which this class leaves to the base, and not from the
// Query argument.
void TEXLAmountFixedPrice::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    for (; !q->Eof(); q->Next()) {
        DS->Append();
        DS->FieldByName("CLIENT_ID")->SetAsFloat(Item->GetID());
        DS->FieldByName("CLIENT_NAME")->SetAsString(Item->Name);
        DS->FieldByName("SERVICE_ID")->SetAsFloat(number("SERVICE_ID"));
        DS->FieldByName("SERVICE_NAME")->SetAsString(q->FieldByName("SERVICE_NAME")->AsString());
        DS->FieldByName("SERVICE_MEASUREMENT")->SetAsString(q->FieldByName("SERVICE_MEASUREMENT")->AsString());
        DS->FieldByName("TRN_PRICE_ID")->SetAsString(q->FieldByName("TRN_PRICE_ID")->AsString());
        DS->FieldByName("TRN_PRICE")->SetAsFloat(number("TRN_PRICE"));
        DS->FieldByName("FP_CREATE_DATE")->SetAsDateTime(q->FieldByName("FP_CREATE_DATE")->AsDateTime());
        DS->FieldByName("TRN_DATE")->SetAsDateTime(q->FieldByName("TRN_DATE")->AsDateTime());
        // The field of DS is spelt OPERATION_NUN and that of the query OPERATION_NUM; both
        // spellings are needed as they stand.
        DS->FieldByName("OPERATION_NUN")->SetAsFloat(number("OPERATION_NUM"));
        DS->FieldByName("OPERATION_NAME")->SetAsString(q->FieldByName("OPERATION_NAME")->AsString());
        DS->FieldByName("TRN_AMOUNT")->SetAsFloat(number("TRN_AMOUNT"));
        DS->FieldByName("TRN_SUMM")->SetAsFloat(number("TRN_SUMM"));
        DS->FieldByName("TERMINAL_PRICE")->SetAsFloat(number("TERMINAL_PRICE"));
        DS->FieldByName("TERMINAL_SUMPRICE")->SetAsFloat(number("TERMINAL_SUMPRICE"));
        DS->Post();
    }
}

void TEXLAmountFixedPrice::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("D12:E12;I13"), Variant(), 2);
    // the report's grand total (row 18) shows the places of the totals above it
    SetRangeNumberFormat(Variant("J13:J16;J18"), Variant(), 1);
    // K and L share kind 3, so the terminal cost and the fixed-price cost show the same places in
    // the rows and in the totals.
    SetRangeNumberFormat(Variant("K13:L16;K18:L18"), Variant(), 3);
}

void TEXLAmountFixedPrice::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                               int /*LastColumn*/) {
    // Deleting whole columns has to wait for the build, because the template's cells and the
    // formats set before it are addressed by the full set of columns.
    if (ShowTerminalPrice) return;
    // The second address is read after the first column has gone: the terminal cost column.
    Sheet->Range("I1").EntireColumn().Delete();
    Sheet->Range("J1").EntireColumn().Delete();
}
