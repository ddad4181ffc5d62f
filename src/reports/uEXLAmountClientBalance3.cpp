/*
 * Builds a client account statement in which consecutive operations of one kind and currency
 * collapse into one line. For each client FillData copies the rows of the work procedure into DS,
 * tags them with a run number and their currency's balances, folds them into DS_2, the dataset
 * bound to the sheet, and empties DS for the next client. While the sheet is built,
 * ExlRepFormatCell picks a row's number format from column H, and ExlRepAfterBuild clears that
 * column. Init has to run before the first client, since it creates DS_2 and restarts the run
 * numbers.
 */
#include "reports/uEXLAmountClientBalance3.h"

#include "rtl/DateUtils.h"

#include <map>

// The handlers are registered under text names, so a renamed method needs its string here changed
// together with the name the resource uses.
VCL_IMPLEMENT_CLASS(TdmEXLAmountClientBalance3, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXLAmountClientBalance3>(m)
                        .Method("ExlRepFormatCell", &TdmEXLAmountClientBalance3::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TdmEXLAmountClientBalance3::ExlRepAfterBuild);)

namespace {

// The marker column: the currency of the line, "1" (the base currency) asks for the money places.
constexpr const char* kMarkerColumn = "H";

}  // namespace

void TdmEXLAmountClientBalance3::Loaded() {
    TEXLBaseAmountRep::Loaded();
    DS_2 = ResourceComponent<TClientDataSet>("DS_2");
    ospAmountClientBalance3 = ResourceComponent<TOraStoredProc>("ospAmountClientBalance3");
    ospBalance = ResourceComponent<TOraStoredProc>("ospBalance");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

// The report is bound to DS_2, not to DS: DS holds the raw rows of one client at a time, while
// DS_2 gathers the finished lines of all clients. Run numbers restart at 0 here and nowhere else,
// which keeps them unique in DS_2 for the whole run.
void TdmEXLAmountClientBalance3::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS_2);
    DS_2->CreateDataSet();
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("AmountClientBalance3");
    FLastRecordId = 0;
    TEXLBaseAmountRep::Init();
    AutoFitEnabled = true;
    AutoFitColumn = "D";
}

void TdmEXLAmountClientBalance3::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgTotals, lgPricing, lgBalance, lgAccounting});
}

void TdmEXLAmountClientBalance3::Prepare() {
    // The set is emptied before the base call, so the base Prepare finds no legend symbols chosen.
    LegendSymbols = TLegendSymbols{};
    TEXLBaseAmountRep::Prepare();
}

TCustomOraQuery* TdmEXLAmountClientBalance3::GetWorkQuery() { return ospAmountClientBalance3; }

// Runs ospBalance for one client and currency over the report period and reads both amounts from
// its output parameters. The currency ID travels in P_SERVICE_ID. Each call is a trip to the
// database, so FillData keeps the result per currency.
std::pair<double, double> TdmEXLAmountClientBalance3::Balance(TDBItem* Item, int Currency) {
    TOraStoredProc* p = ospBalance;
    p->Close();
    p->ParamByName("P_CLIENT_ID")->SetAsFloat(Item->GetID());
    p->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    p->ParamByName("P_BEGIN_DATE")->SetAsDateTime(PeriodBegin);
    p->ParamByName("P_END_DATE")->SetAsDateTime(PeriodEnd);
    p->ParamByName("P_SERVICE_ID")->SetAsFloat(Currency);
    p->ParamByName("P_BALANCE_TYPE")->SetAsFloat(1);
    p->ParamByName("P_ONLY_ACCOUNT")->SetAsFloat(0);
    p->ParamByName("P_IS_PROCESSING")->SetAsFloat(0);
    p->ExecProc();
    return {p->ParamByName("P_AMOUNT_ON_BEGIN")->AsFloat(), p->ParamByName("P_AMOUNT_ON_END")->AsFloat()};
}

// The rows are read from GetWorkQuery; the Query argument is only handed on to the base. The loop
// goes on from where the query stands after the base call, without rewinding it.
void TdmEXLAmountClientBalance3::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const double clientId = Item->GetID();

    // pass 1: number the runs of equal operation and currency, fetch each currency's balances once
    bool first = true;
    std::string lastOperation;
    int lastCurrency = 0;
    // Local to the call, because the balances belong to this client: the same currency has other
    // amounts for the next one.
    std::map<int, std::pair<double, double>> balances;
    for (; !q->Eof(); q->Next()) {
        const int currency = q->FieldByName("ID_CURRENCY")->AsInteger();
        const std::string operation = q->FieldByName("OPERATION")->AsString();
        // The flag first opens a new run for the client's first row, even if its operation and
        // currency equal the initial values. Rows refill/1, refill/1, payment/1, refill/1 give
        // runs 1, 2 and 3 as 1, 1, 2, 3: a kind that comes back later starts a new line.
        if (first || operation != lastOperation || currency != lastCurrency) {
            ++FLastRecordId;
            lastOperation = operation;
            lastCurrency = currency;
            first = false;
        }
        auto found = balances.find(currency);
        if (found == balances.end()) found = balances.emplace(currency, Balance(Item, currency)).first;
        // The values are given by position, so their order has to follow the fields of DS, with
        // the run number last.
        DS->AppendRecord({clientId, Item->Name, currency, q->FieldByName("DATEOF")->Value(),
                          q->FieldByName("CURRENCY")->Value(), q->FieldByName("OPERATION")->Value(),
                          q->FieldByName("SUMPRICE")->Value(), found->second.first, found->second.second,
                          FLastRecordId});
    }

    // pass 2: one line per run, its sum and the dates of its first and last rows
    const std::string& format = ReportDateTimeFormat();
    // Holds the start date of the run being folded. One variable is enough because the rows of a
    // run stand next to each other in DS.
    std::string firstDate;
    for (DS->First(); !DS->Eof(); DS->Next()) {
        const int group = DS->FieldByName("RECORD_ID")->AsInteger();
        const std::string date = FormatDateTime(format, DS->FieldByName("DATEOF")->AsDateTime());
        // Locate also moves DS_2 to the line it finds, and the Edit below relies on that. Rows of
        // one run with sums 10, 20 and 5 append a line with 10, then raise it to 30 and 35, while
        // its date text grows from the first date to "first - last".
        if (DS_2->Locate("RECORD_ID", Variant(group))) {
            DS_2->Edit();
            TField* sum = DS_2->FieldByName("SUMPRICE");
            sum->SetAsFloat(sum->AsFloat() + DS->FieldByName("SUMPRICE")->AsFloat());
            DS_2->FieldByName("DATEOF")->SetAsString(firstDate + " - " + date);
        } else {
            firstDate = date;
            DS_2->Append();
            DS_2->FieldByName("ID")->SetAsInteger(DS->FieldByName("ID_CLIENT")->AsInteger());
            DS_2->FieldByName("NAME")->SetAsString(DS->FieldByName("CLIENT_NAME")->AsString());
            DS_2->FieldByName("ID_CURRENCY")->SetAsInteger(DS->FieldByName("ID_CURRENCY")->AsInteger());
            DS_2->FieldByName("DATEOF")->SetAsString(date);
            DS_2->FieldByName("CURRENCY")->SetValue(DS->FieldByName("CURRENCY")->Value());
            DS_2->FieldByName("OPERATION")->SetValue(DS->FieldByName("OPERATION")->Value());
            DS_2->FieldByName("SUMPRICE")->SetValue(DS->FieldByName("SUMPRICE")->Value());
            DS_2->FieldByName("BALANCE_IN")->SetValue(DS->FieldByName("BALANCE_IN")->Value());
            DS_2->FieldByName("BALANCE_OUT")->SetValue(DS->FieldByName("BALANCE_OUT")->Value());
            DS_2->FieldByName("RECORD_ID")->SetAsInteger(group);
        }
        DS_2->Post();
    }
    // Without this the next client's second pass would meet these rows again and add their sums to
    // lines already finished.
    DS->EmptyDataSet();
}

void TdmEXLAmountClientBalance3::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                  int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                  const Variant& Value) {
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    const std::string row = IntToStr(ReportRow);
    // Kind 3 goes to rows whose marker is "1", kind 1 to the others. The marker cell is used only
    // as a trigger; the formatted cells are others in the same report row.
    const int kind = Value == Variant("1") ? 3 : 1;
    if (Band->BandType() == xlrbtMasterData)
        SetRangeNumberFormat(Variant("F" + row), Variant(), kind);
    else if (Band->Name() == GroupFooterName(2)) {
        // The footer of group 2 carries amounts in D as well as F, where a data row has only F to
        // format.
        SetRangeNumberFormat(Variant("D" + row), Variant(), kind);
        SetRangeNumberFormat(Variant("F" + row), Variant(), kind);
    }
}

void TdmEXLAmountClientBalance3::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                  int /*LastColumn*/) {
    // The marker can go only now: the format handler has read it for every row during the build.
    Sheet->Range("H:H").Clear();
}
