/*
 * Collects the services of each client by price and adds computed lines to the sheet before and
 * after it is built. FillData writes the detail rows to DS and, when ShowServiceTotals is set,
 * sums them over all clients in DS_2. ExlRepBeforeBuild derives the client totals in DS_SRV_TOTALS
 * and completes DS_2 with headings and totals. ExlRepFormatCell notes the rows where client
 * footers land, and ExlRepAfterBuild inserts the totals there. Client numbers given before the
 * build must therefore follow the same order as the footers recorded during it.
 */
#include "reports/uEXLClientServices.h"

#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TdmEXLClientServices, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXLClientServices>(m)
                        .Method("dmEXLClientServicesDestroy", &TdmEXLClientServices::dmEXLClientServicesDestroy)
                        .Method("ExlRepBeforeBuild", &TdmEXLClientServices::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TdmEXLClientServices::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TdmEXLClientServices::ExlRepAfterBuild);)

namespace {

constexpr const char* kFooterBand = "GroupFooter1 - GH1";
// The marker column: the service of the row, "1" (the base currency) asks for the cost places.
constexpr int kMarkerColumn = 9;
// The footer's template row above which each client's service lines go, and its anchor column.
constexpr int kFooterAnchorRow = 14;
constexpr int kFooterAnchorColumn = 4;
// Template rows of the services table in the summary; row 20 is written once per line.
constexpr int kServicesFirstRow = 19;
constexpr int kServicesLineRow = 20;
// The heading, the price line and the total line, rows 19 to 21.
constexpr int kServicesRowCount = 3;
// Service names of the totals and of the table lines being prepared are held in 40 characters.
constexpr int kShortNameLength = 40;

// The values also serve as sort keys in DS_2: within a service the heading comes first, then its
// prices, then the total.
enum : int { blHeading = 0, blPrice = 1, blTotal = 2 };

// An empty text becomes Null and not 0, so a heading shows blank cells instead of zeros.
Variant TextToFloat(const std::string& Text) { return Text.empty() ? Variant::Null() : Variant(StrToFloat(Text)); }

}  // namespace

void TdmEXLClientServices::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CLIENT_SERVICES = ResourceComponent<TOraStoredProc>("ospGET_CLIENT_SERVICES");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
    DS_SRV_TOTALS = ResourceComponent<TClientDataSet>("DS_SRV_TOTALS");
    DS_2 = ResourceComponent<TClientDataSet>("DS_2");
    DS_SRV_BANDS = ResourceComponent<TClientDataSet>("DS_SRV_BANDS");
}

void TdmEXLClientServices::Init() {
    // This order lists a client's totals by service once the filter has picked out the client.
    DS_SRV_TOTALS->SetIndexFieldNames("CLIENT_ID_IN_LIST;ID_USLUGI");
    DS_SRV_TOTALS->CreateDataSet();
    // BAND_LEVEL stands before PRICE, so lines appended later still fall into place: heading,
    // prices in rising order, total.
    DS_2->SetIndexFieldNames("ID_USLUGI;BAND_LEVEL;PRICE");
    DS_2->CreateDataSet();
    DS_SRV_BANDS->SetIndexFieldNames("ID_USLUGI;PRICE");
    DS_SRV_BANDS->CreateDataSet();
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    TEXLBaseAmountRep::Init();
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("ClientServices");
    // The band is kept so that ExlRepFormatCell can recognise the footer by comparing pointers.
    FFooterBand = FindBand(kFooterBand);
    FFooterRows = std::make_unique<std::vector<int>>();
    FClientCount = 0;
}

void TdmEXLClientServices::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgReportTotals, lgTotals, lgPricing});
}

void TdmEXLClientServices::Prepare() {
    // the signs of values, after the note; the client number line below them
    LegendSymbols.Include(0);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_FieldNumberOfClients), 3);
    TEXLBaseAmountRep::Prepare();
}

void TdmEXLClientServices::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    GetWorkQuery()->ParamByName("pneedfilter")->SetAsInteger(FilterByCardGroups ? 1 : 0);
}

std::string TdmEXLClientServices::NameWithoutID(const std::string& DisplayName) {
    // The search finds the bracket, and p + 1 skips only that, so "[12] Shop" becomes " Shop" with
    // its leading blank.
    const size_t p = DisplayName.find("] ");
    return p == std::string::npos ? DisplayName : DisplayName.substr(p + 1);
}

void TdmEXLClientServices::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    const std::string name = NameWithoutID(Item->Name);
    for (; !q->Eof(); q->Next()) {
        const Variant service = q->FieldByName("ID_USLUGI")->Value();
        const Variant serviceName = q->FieldByName("SERVICE_NAME")->Value();
        const Variant amount = q->FieldByName("AMOUNT")->Value();
        const Variant price = q->FieldByName("PRICE")->Value();
        const Variant sum = q->FieldByName("SUMPRICE")->Value();
        DS->AppendRecord({static_cast<int>(Item->GetID()), name, service, serviceName, amount, price, sum});
        if (!ShowServiceTotals) continue;
        // DS_2 holds nothing but price lines at this stage, so a match on service and price is the
        // line to add to. Two clients with 3 and 4 units of service 5 at price 10 end up as one
        // line of 7.
        if (DS_2->Locate("ID_USLUGI;PRICE", Variant::ArrayOf({service, price}))) {
            DS_2->Edit();
            DS_2->FieldByName("AMOUNT")->SetAsFloat(DS_2->FieldByName("AMOUNT")->AsFloat() + amount.AsDouble());
            DS_2->FieldByName("SUMPRICE")->SetAsFloat(DS_2->FieldByName("SUMPRICE")->AsFloat() + sum.AsDouble());
            DS_2->Post();
        } else if (!serviceName.IsEmptyOrNull()) {
            // A row without a service name opens no line in the table, though it has already been
            // written to DS.
            DS_2->AppendRecord({service, serviceName, amount, price, sum, blPrice});
        }
    }
}

void TdmEXLClientServices::DataModuleDestroy(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleDestroy(Sender);
    FFooterRows.reset();
}

// The resource binds its handler by this name; the work is done in the shared DataModuleDestroy.
void TdmEXLClientServices::dmEXLClientServicesDestroy(TObject* Sender) { DataModuleDestroy(Sender); }

void TdmEXLClientServices::AppendServiceBand(int ServiceID, int BandLevel, const std::string& Name,
                                             const std::string& Amount, const std::string& Price,
                                             const std::string& SumPrice) {
    // The limit covers the whole text, so in a total line the word in front of the service name
    // uses up part of the 40 characters.
    DS_SRV_BANDS->AppendRecord({ServiceID, Utf8Left(Name, kShortNameLength), TextToFloat(Amount),
                                TextToFloat(Price), TextToFloat(SumPrice), BandLevel});
}

void TdmEXLClientServices::ExlRepBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("F11;F20"), Variant(), 2);
    SetRangeNumberFormat(Variant("G11;G16;G20;G21"), Variant(), 3);
    // the report total below the services table, kept when the table is deleted
    SetRangeNumberFormat(Variant("G22"), Variant(), 3);
    SetRangeNumberFormat(Variant("E20"), Variant(), 1);

    // the service totals of each client, the clients numbered in the order of their groups
    for (DS->First(); !DS->Eof(); DS->Next()) {
        const Variant client = DS->FieldByName("ID")->Value();
        const Variant service = DS->FieldByName("ID_SERVICE")->Value();
        // Rows that differ only in price are merged here: 3 units at 10 and 2 units at 12 of one
        // service give the client a single line with amount 5 and cost 54.
        if (DS_SRV_TOTALS->Locate("ID_CLIENT;ID_USLUGI", Variant::ArrayOf({client, service}))) {
            DS_SRV_TOTALS->Edit();
            DS_SRV_TOTALS->FieldByName("AMOUNT")->SetAsFloat(DS_SRV_TOTALS->FieldByName("AMOUNT")->AsFloat() +
                                                             DS->FieldByName("AMOUNT")->AsFloat());
            DS_SRV_TOTALS->FieldByName("SUMPRICE")->SetAsFloat(DS_SRV_TOTALS->FieldByName("SUMPRICE")->AsFloat() +
                                                               DS->FieldByName("SUMPRICE")->AsFloat());
            DS_SRV_TOTALS->Post();
            continue;
        }
        // A client gets the next number when its first service appears. Rows of clients 70, 70 and
        // 90 give the numbers 1, 1 and 2, which ExlRepAfterBuild later matches to the first and
        // second footer.
        if (!DS_SRV_TOTALS->Locate("ID_CLIENT", client)) ++FClientCount;
        DS_SRV_TOTALS->AppendRecord({FClientCount, client, service,
                                     Utf8Left(DS->FieldByName("SERVICE")->AsString(), kShortNameLength),
                                     DS->FieldByName("AMOUNT")->Value(), DS->FieldByName("SUMPRICE")->Value()});
    }
    // The loop has left DS at its end, so it is put back on the first row for the build.
    DS->First();

    if (!ShowServiceTotals) {
        // The row number stays the same because each deletion moves the next table row up into its
        // place.
        for (int i = 0; i < kServicesRowCount; ++i) DeleteRow(kServicesFirstRow);
        return;
    }
    // every service of the table: a heading, its prices, a total
    const std::string total = TranslateAplText(rrstrTotal);
    int prevService = 0;
    std::string prevName;
    double amount = 0, sum = 0;
    // Closes the service that has just ended, using the remembered number, name and sums; it has
    // to run before prevService and prevName take the values of the new service.
    auto closeService = [&] {
        AppendServiceBand(prevService, blTotal, total + " " + prevName, FloatToStr(amount), "", FloatToStr(sum));
    };
    bool first = true;
    for (DS_2->First(); !DS_2->Eof(); DS_2->Next()) {
        const int service = DS_2->FieldByName("ID_USLUGI")->AsInteger();
        const std::string name = DS_2->FieldByName("SERVICE_NAME")->AsString();
        if (first) {
            AppendServiceBand(service, blHeading, name, "", "", "");
            amount = DS_2->FieldByName("AMOUNT")->AsFloat();
            sum = DS_2->FieldByName("SUMPRICE")->AsFloat();
            first = false;
        } else {
            // A change of service is enough to detect a group's end, as DS_2 is sorted by service
            // first.
            if (service != prevService) {
                closeService();
                AppendServiceBand(service, blHeading, name, "", "", "");
                amount = 0;
                sum = 0;
            }
            amount += DS_2->FieldByName("AMOUNT")->AsFloat();
            sum += DS_2->FieldByName("SUMPRICE")->AsFloat();
        }
        prevService = service;
        prevName = name;
        DS_2->Edit();
        // The name now stands in the heading, so the price lines drop it. SERVICE_NAME is not part
        // of the index, and clearing it does not move the record during the loop.
        DS_2->FieldByName("SERVICE_NAME")->Clear();
        DS_2->Post();
    }
    // The last service has no successor to close it; with an empty table there is nothing to
    // close.
    if (!first) closeService();
    // The headings and totals were gathered apart so that the loop above would not meet its own
    // lines. With prices 10 and 12 and amounts 3 and 4, a service now has four lines: heading, two
    // prices and a total of 7.
    for (DS_SRV_BANDS->First(); !DS_SRV_BANDS->Eof(); DS_SRV_BANDS->Next()) {
        DS_2->AppendRecord({DS_SRV_BANDS->FieldByName("ID_USLUGI")->Value(),
                            DS_SRV_BANDS->FieldByName("SERVICE_NAME")->Value(), DS_SRV_BANDS->FieldByName("AMOUNT")->Value(),
                            DS_SRV_BANDS->FieldByName("PRICE")->Value(), DS_SRV_BANDS->FieldByName("SUMPRICE")->Value(),
                            DS_SRV_BANDS->FieldByName("BAND_LEVEL")->Value()});
    }
}

void TdmEXLClientServices::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                            int ReportRow, int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    // The test narrows the footer to one cell, so that each client's footer adds one row number
    // and not one for every cell.
    if (Band == FFooterBand && Column == kFooterAnchorColumn && TemplateRow == kFooterAnchorRow) {
        FFooterRows->push_back(ReportRow);
        return;
    }
    if (Band->BandType() != xlrbtMasterData || Column != kMarkerColumn) return;
    // Service "1" gets the cost format for its quantity in column E; other services get the plain
    // one.
    SetRangeNumberFormat(Variant("E" + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

int TdmEXLClientServices::WriteServiceTotals(TWorksheet* Sheet, int Row) {
    int k = 0;
    const std::string total = TranslateAplText(rrstrTotal);
    for (DS_SRV_TOTALS->First(); !DS_SRV_TOTALS->Eof(); DS_SRV_TOTALS->Next(), ++k) {
        const std::string row = IntToStr(Row + k);
        // Each new row pushes the footer down, so the lines stand above it in the order of the
        // dataset. With Row 15 and two services they take rows 15 and 16, and the footer moves to
        // 17.
        Sheet->Range("A" + row).EntireRow().Insert();
        Sheet->Range("D" + row).SetValue(Variant(total + " " + DS_SRV_TOTALS->FieldByName("SERVICE_NAME")->AsString() + ":"));
        Sheet->Range("E" + row).SetValue(DS_SRV_TOTALS->FieldByName("AMOUNT")->Value());
        Sheet->Range("G" + row).SetValue(DS_SRV_TOTALS->FieldByName("SUMPRICE")->Value());
        SetRangeNumberFormat(Variant("G" + row), Variant(), 3);
        // The same rule as for the detail rows, applied here by hand because the inserted rows
        // never pass through ExlRepFormatCell.
        SetRangeNumberFormat(Variant("E" + row), Variant(), DS_SRV_TOTALS->FieldByName("ID_USLUGI")->AsInteger() == 1 ? 3 : 1);
    }
    return k;
}

void TdmEXLClientServices::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                            int /*LastColumn*/) {
    // The marker column has done its work once all cells are formatted.
    Sheet->Range("I:I").Clear();
    int inserted = 0;
    for (size_t i = 0; i < FFooterRows->size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // The filter leaves only the totals of the client whose number equals the footer's
        // position; the number is captured by value and stays fixed for the pass.
        DS_SRV_TOTALS->OnFilterRecord = [number](TDataSet* D, bool& Accept) {
            Accept = D->FieldByName("CLIENT_ID_IN_LIST")->AsInteger() == number;
        };
        DS_SRV_TOTALS->SetFiltered(true);
        // The recorded rows date from before any insertion, so each is shifted by the lines added
        // so far. With footers at 15 and 22 and two lines for the first client, the second
        // client's lines start at 24.
        inserted += WriteServiceTotals(Sheet, (*FFooterRows)[i] + inserted);
        DS_SRV_TOTALS->SetFiltered(false);
        DS_SRV_TOTALS->OnFilterRecord = nullptr;
    }
    if (!ShowServiceTotals) return;
    // The summary lies below all the footers and has moved down by the full number of inserted
    // lines.
    const int r = GetRowInReport(kServicesLineRow + inserted, GetBandOfType(xlrbtSummary, 1), 0);
    DS_2->First();
    OutTotals(DS_2, "D" + IntToStr(r) + ":G" + IntToStr(r), false);
}
