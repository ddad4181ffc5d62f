/*
 * Builds the sheet of service transactions, grouped with footers per currency and per service.
 * Prepare drops the bands the options do not need, FillData writes the signed transaction rows to
 * DS and, when asked, adds them up per service in DS_2. During the build exlrptMainSetCellValue
 * puts balances from stprocBalance into the currency footer, and exlrptMainFormatCell chooses
 * number formats by the marker in column P. exlrptMainAfterBuild clears the markers and writes the
 * service totals from DS_2 into the summary.
 */
#include "reports/uEXLTransactionOfServices.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLTransactionOfServices, TEXLBaseAmountRep,
                    TClassBuilder<TEXLTransactionOfServices>(m)
                        .Method("DataModuleCreate", &TEXLTransactionOfServices::DataModuleCreate)
                        .Method("exlrptMainBeforeBuild", &TEXLTransactionOfServices::exlrptMainBeforeBuild)
                        .Method("exlrptMainSetCellValue", &TEXLTransactionOfServices::exlrptMainSetCellValue)
                        .Method("exlrptMainFormatCell", &TEXLTransactionOfServices::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLTransactionOfServices::exlrptMainAfterBuild);)

namespace {

// A value of "1" here selects number format 3, anything else format 1; the column is cleared after
// the build.
constexpr const char* kMarkerColumn = "P";
constexpr const char* kCurrencyFooter = "GroupFooter2 - GH2";
constexpr const char* kServiceFooter = "GroupFooter3 - GH3";
// The balance cells of the currency footer: template rows 16 to 18, columns E, H and K; the
// figure of each as an index of FFooterBalances (P1 is 0, ..., P8 is 7, P3 of the unconfirmed
// online lines is 8). E16 is served first and fetches them.
constexpr int kFirstBalanceRow = 16;
constexpr int kBalanceColumns[3] = {5, 8, 11};
constexpr int kBalanceFigure[3][3] = {{1, 2, 0}, {3, 6, 5}, {4, 7, 8}};
// The service summary block of the summary band and its line.
constexpr int kSummaryLineRow = 23;

// A zero reads as no value: the cell stays empty.
Variant NonZero(double Value) { return Value == 0 ? Variant::Null() : Variant(Value); }

}  // namespace

void TEXLTransactionOfServices::Loaded() {
    TEXLBaseAmountRep::Loaded();
    stprocTransactionOfServices = ResourceComponent<TOraStoredProc>("stprocTransactionOfServices");
    stprocBalance = ResourceComponent<TOraStoredProc>("stprocBalance");
    qryService = ResourceComponent<TOraQuery>("qryService");
    DS_2 = ResourceComponent<TClientDataSet>("DS_2");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLTransactionOfServices::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    // Set after the base handler, so these values stand over anything it assigns.
    AutoFitEnabled = true;
    AutoFitColumn = "K";
}

void TEXLTransactionOfServices::Init() {
    // The table is created once here and then collects totals over all FillData calls.
    DS_2->CreateDataSet();
    EXLReport = exlrptMain;
    TEXLBaseAmountRep::Init();
    exlrptMain->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("TransactionOfServices");
}

void TEXLTransactionOfServices::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x3e16));
}

void TEXLTransactionOfServices::Prepare() {
    // Bands are removed before the base Prepare. The service header has no use when rows are
    // sorted by date, nor when there are no detail rows.
    if (FNoService) DeleteBand("MasterData");
    if (FOrderBy == "DATEOF" || FNoService) DeleteBand("GroupHeader3");
    LegendSymbols.Include(0);
    // Symbol 0 is listed in either case; the import id option decides between 17 and 8.
    LegendSymbols.Include(FShowImportID ? 17 : 8);
    TEXLBaseAmountRep::Prepare();
}

TCustomOraQuery* TEXLTransactionOfServices::GetWorkQuery() { return stprocTransactionOfServices; }

void TEXLTransactionOfServices::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_SORT")->SetAsString(FOrderBy);
    q->ParamByName("P_ONLINE_TRN_TYPE")->SetAsInteger(FOnlineTrnType);
}

void TEXLTransactionOfServices::AddToServiceSummary(int Service, const std::string& Name, double Amount,
                                                    double Discount, double Sum) {
    // The first row of a service appends a record and later ones add to it: amounts of 10 and then
    // -4 leave 6. The name is kept from the first row.
    if (DS_2->FindKey({Variant(Service)})) {
        DS_2->Edit();
        for (auto [field, value] : {std::pair<const char*, double>{"AMOUNT", Amount}, {"DISCOUNT", Discount},
                                    {"SUMPRICE", Sum}}) {
            TField* f = DS_2->FieldByName(field);
            f->SetAsFloat(f->AsFloat() + value);
        }
        DS_2->Post();
    } else {
        DS_2->AppendRecord({Service, Name, Amount, Discount, Sum});
    }
}

void TEXLTransactionOfServices::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // Reopened for each call, so the currency names are read afresh; closed again after the loop.
    qryService->Close();
    qryService->Open();
    for (; !q->Eof(); q->Next()) {
        const int currency = q->FieldByName("ID_CURRENCY")->AsInteger();
        // a currency the view does not know has no name, rather than the previous line's
        const std::string currencyName =
            qryService->Locate("ID", Variant(static_cast<double>(currency))) ? qryService->FieldByName("NAME")->AsString()
                                                                             : std::string();
        const int mark = q->FieldByName("MARK")->AsInteger();
        const double amount = q->FieldByName("AMOUNT")->AsFloat();
        const double discount = q->FieldByName("DISCONT")->AsFloat();
        const double sum = q->FieldByName("SUMPRICE")->AsFloat();
        // With the import id shown the caption is built per row, since the id comes from the
        // transaction and only the other two parts from the client.
        const std::string caption =
            FShowImportID ? Format("[%s,%s] %s", {q->FieldByName("ID_IMPORTA")->AsString(), VarToStr(Item->Key[0]),
                                                  VarToStr(Item->Key[1])})
                          : Item->Name;
        // MARK multiplies amount, discount and sum, but not price or SIZE_CURRENCY. With MARK -1
        // an amount of 20 is stored as -20, and an amount of 0 becomes null.
        DS->AppendRecord({Item->GetID(), caption, currency, q->FieldByName("DATEOF")->Value(), NonZero(amount * mark),
                          q->FieldByName("ID_SERVICE")->AsFloat(), q->FieldByName("SERVICE_NAME")->AsString(),
                          NonZero(q->FieldByName("PRICE")->AsFloat()), NonZero(q->FieldByName("SIZE_CURRENCY")->AsFloat()),
                          NonZero(discount * mark), NonZero(sum * mark), q->FieldByName("OPERATION")->AsString(),
                          q->FieldByName("GRAF_NUM")->AsString(), q->FieldByName("SCHEME")->AsString(), currencyName,
                          mark, q->FieldByName("SEL")->AsInteger(), q->FieldByName("WHERE_FROM")->AsFloat()});
        // The same signed products go to the summary, so its totals agree with the detail rows.
        if (FServiceSummary)
            AddToServiceSummary(q->FieldByName("ID_SERVICE")->AsInteger(), q->FieldByName("SERVICE_NAME")->AsString(),
                                mark * amount, mark * discount, mark * sum);
    }
    qryService->Close();
}

void TEXLTransactionOfServices::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    // These formats are set before the build, on cells addressed by their template position.
    SetRangeNumberFormat(Variant("G12"), Variant(), 2);
    SetRangeNumberFormat(Variant("I12"), Variant("J12"), 3);
    SetRangeNumberFormat(Variant("I13"), Variant("J13"), 3);
    SetRangeNumberFormat(Variant("H17"), Variant(), 3);
    SetRangeNumberFormat(Variant("I23"), Variant(), 1);
    SetRangeNumberFormat(Variant("J23"), Variant("K23"), 3);
    // without the service summary the summary starts under its block; the result sheet's rows
    // 22 and 23 are group rows by then and keep their height
    if (!FServiceSummary) GetBandOfType(xlrbtSummary, 1)->SetRange("A24:O35");
}

// Runs the balance procedure twice for the client and currency of the current DS record, so DS
// must stand on a record of the group whose footer is being written.
void TEXLTransactionOfServices::FetchFooterBalances() {
    TOraStoredProc* p = stprocBalance;
    p->Close();
    p->ParamByName("PID_CLIENT")->SetAsFloat(DS->FieldByName("client_id")->AsFloat());
    p->ParamByName("PWHO")->SetAsFloat(ClientKind);
    p->ParamByName("PDATEOFSTART")->SetAsDateTime(PeriodBegin);
    p->ParamByName("PDATEOFEND")->SetAsDateTime(PeriodEnd);
    p->ParamByName("PSERVICE")->SetAsFloat(DS->FieldByName("currency_id")->AsFloat());
    p->ParamByName("PONLYACCOUNT")->SetAsFloat(0);
    p->ParamByName("P_ONLINE_TRN_TYPE")->SetAsFloat(0);
    p->ExecProc();
    // P1 to P8 go to indexes 0 to 7; they must be copied before the second run, which replaces the
    // output values.
    for (int i = 0; i < 8; ++i) FFooterBalances[i] = p->ParamByName("P" + IntToStr(i + 1))->AsFloat();
    p->Close();
    // Only this parameter changes for the second run; the client, period and currency stay as set
    // above, and P3 alone is taken.
    p->ParamByName("P_ONLINE_TRN_TYPE")->SetAsFloat(2);
    p->ExecProc();
    FFooterBalances[8] = p->ParamByName("P3")->AsFloat();
}

void TEXLTransactionOfServices::exlrptMainSetCellValue(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                                       int /*ReportRow*/, int Column, Variant& Value) {
    // Cells outside the nine balance positions leave here or fall through the loop with their
    // value unchanged.
    if (Band->Name() != kCurrencyFooter) return;
    const int line = TemplateRow - kFirstBalanceRow;
    if (line < 0 || line > 2) return;
    for (int c = 0; c < 3; ++c) {
        if (Column != kBalanceColumns[c]) continue;
        // E16 refreshes the figures, and the other eight cells reuse them until the next currency
        // footer. Serving another cell first would show the previous group's balances.
        if (line == 0 && c == 0) FetchFooterBalances();
        Value = Variant(FFooterBalances[kBalanceFigure[line][c]]);
    }
}

void TEXLTransactionOfServices::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                                     int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    const std::string row = IntToStr(ReportRow);
    // Rows and columns are hidden by a size of 0 and not deleted, so the row and column addresses
    // used later still fit.
    if (FNoService && TemplateRow >= 10 && TemplateRow <= 14) Sheet->Range("A" + row + ":N" + row).SetRowHeight(0);
    if (FOrderBy == "SERVICE" || FNoService) Sheet->Range("F1").SetColumnWidth(0);
    if (FNoService) Sheet->Range("A6:N6").SetRowHeight(0);
    // The size settings above run for every cell; from here on only the marker column matters.
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    const uint8_t kind = Value == Variant("1") ? 3 : 1;
    if (Band->BandType() == xlrbtMasterData) {
        // A semicolon joins separate cells into one range: report row 25 formats E25 and H25 and
        // leaves F and G alone.
        SetRangeNumberFormat(Variant("E" + row + ";H" + row), Variant(), kind);
    } else if (Band->Name() == kCurrencyFooter) {
        // The handler meets column P on each footer row, but only the row with a marker may
        // format, because the rows are counted back from it.
        if (VarToStr(Value).empty()) return;
        // the marker stands on the footer's last balance row
        std::string cells;
        for (const char* col : {"E", "H", "K"}) {
            // With the marker on report row 40 this gives "E38;E39;E40", then the same rows in H
            // and K; the total below is E36.
            for (int r = ReportRow - 2; r <= ReportRow; ++r) {
                if (!cells.empty()) cells += ";";
                cells += col + IntToStr(r);
            }
            SetRangeNumberFormat(Variant(cells), Variant(), kind);
            cells.clear();
        }
        // the currency's total, four rows up, counts in the same unit as its rows
        SetRangeNumberFormat(Variant("E" + IntToStr(ReportRow - 4)), Variant(), kind);
    } else if (Band->BandType() == xlrbtSummary) {
        SetRangeNumberFormat(Variant("H" + row), Variant(), kind);
    } else if (Band->Name() == kServiceFooter) {
        // the service's sums take the places of the rows they sum
        SetRangeNumberFormat(Variant("E" + row + ";H" + row), Variant(), kind);
    }
}

void TEXLTransactionOfServices::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                     int /*LastColumn*/) {
    Sheet->Range("P:P").Clear();
    if (!FServiceSummary) return;
    TEXLReportBand* summary = GetBandOfType(xlrbtSummary, 1);
    // The summary line is at template row 23, but the rows output above it push it down, so its
    // place in the result has to be looked up.
    const int first = GetRowInReport(kSummaryLineRow, summary, 0);
    const int last = GetRowInReport(kSummaryLineRow, summary, 0);
    // The cursor of DS_2 rests on the service last added to, so it is moved back to the first
    // before the totals are written.
    DS_2->First();
    OutTotals(DS_2, "H" + IntToStr(first) + ":K" + IntToStr(last), false);
}
