#include "reports/uEXLAmountClientBalance.h"

#include "excel/Style.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TEXLAmountClientBalance, TEXLBaseAmountRep,
                    TClassBuilder<TEXLAmountClientBalance>(m)
                        .Method("DataModuleCreate", &TEXLAmountClientBalance::DataModuleCreate)
                        .Method("ExlRepBeforeBuild", &TEXLAmountClientBalance::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TEXLAmountClientBalance::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLAmountClientBalance::ExlRepAfterBuild);)

namespace {

// The marker column: "1" there asks for the cost places on the row's money cells.
constexpr const char* kMarkerColumn = "K";

// Template rows the page layout looks for: the client and currency headings, the currency
// footer and the signature line of the summary.
constexpr int kClientRow = 8;
constexpr int kCurrencyRow = 10;
constexpr int kFooterRow = 15;
constexpr int kSignatureRow = 23;
constexpr int kClientHeadingRows = 2;    // A8:J9
constexpr int kCurrencyHeadingRows = 3;  // A10:J12

// The sheet's rows as a printer lays them out on its pages: the height a page holds, in sheet
// points (after the fit-to-width scale), and the rows repeated at the top of each later page.
class TPageRows {
public:
    explicit TPageRows(TWorksheet* Sheet) : FSheet(Sheet) {
        const TPageSetup& ps = Sheet->PageSetup();
        double w = 595.28, h = 841.89;  // A4, also for the printer's default paper
        if (ps.PaperSize == 1) w = 612, h = 792;
        else if (ps.PaperSize == 8) w = 841.89, h = 1190.55;
        if (ps.Orientation == xlLandscape) std::swap(w, h);
        double scale = ps.Zoom > 0 ? ps.Zoom / 100.0 : 1.0;
        if (ps.FitToPage && ps.FitToPagesWide > 0) {
            double width = 0;
            for (int c = 1; c <= Sheet->LastColumn(); ++c) width += ColumnWidthToPoints(Sheet->ColumnWidthOf(c));
            scale = width > 0 ? std::min(1.0, (w - 72 * (ps.LeftMargin + ps.RightMargin)) * ps.FitToPagesWide / width)
                              : 1.0;
        }
        FPageHeight = (h - 72 * (ps.TopMargin + ps.BottomMargin)) / scale;
        if (ps.PrintTitleFirstRow > 0)
            for (int r = ps.PrintTitleFirstRow; r <= ps.PrintTitleLastRow; ++r) FTitles += Sheet->RowHeightOf(r);
        FTitlesEnd = ps.PrintTitleLastRow;
    }

    // The first row of each page, up to the page of Last.
    std::vector<int> Starts(int Last) const {
        std::vector<int> starts{1};
        double used = 0;
        for (int r = 1; r <= Last; ++r) {
            const double h = FSheet->RowHeightOf(r);
            const TRowData* rd = FSheet->RowData(r);
            const bool manual = rd != nullptr && rd->PageBreak;
            if (r > starts.back() && (manual || used + h > FPageHeight)) {
                starts.push_back(r);
                used = r > FTitlesEnd ? FTitles : 0;
            }
            used += h;
        }
        return starts;
    }

    // Whether rows First to Last fit on one page that starts with First.
    bool FitOnePage(int First, int Last) const {
        double used = First > FTitlesEnd ? FTitles : 0;
        for (int r = First; r <= Last; ++r) used += FSheet->RowHeightOf(r);
        return used <= FPageHeight;
    }

private:
    TWorksheet* FSheet;
    double FPageHeight = 0;
    double FTitles = 0;
    int FTitlesEnd = 0;
};

int PageOf(const std::vector<int>& Starts, int Row) {
    return static_cast<int>(std::upper_bound(Starts.begin(), Starts.end(), Row) - Starts.begin());
}

}  // namespace

void TEXLAmountClientBalance::Loaded() {
    TEXLBaseAmountRep::Loaded();
    SP_Pl_Inf = ResourceComponent<TOraStoredProc>("SP_Pl_Inf");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLAmountClientBalance::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    AutoFitEnabled = true;
    AutoFitColumn = "G";
}

void TEXLAmountClientBalance::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet("AmountClientBalance");
    TEXLBaseAmountRep::Init();
}

void TEXLAmountClientBalance::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x3C80));
}

void TEXLAmountClientBalance::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("p_with_account_correct")->SetAsInteger(FWithAccountCorrect ? 1 : 0);
    q->ParamByName("P_GET_PAYMENT_NAME")->SetAsInteger(FGetPaymentName ? 1 : 0);
}

bool TEXLAmountClientBalance::KeepRow(int Mark) const {
    return (Mark == cAddMark && FAdd) || (Mark == cDiscMark && FDisc) || (Mark == cCompMark && FComp) ||
           Mark == cAlwaysMark;
}

void TEXLAmountClientBalance::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The sums run over a run of rows of one currency; the server groups a client's operations
    // by currency.
    int lastCurrency = 0;
    double added = 0;
    double discounted = 0;
    for (; !q->Eof(); q->Next()) {
        const int mark = q->FieldByName("MARK")->AsInteger();
        const int currency = q->FieldByName("ID_CURRENCY")->AsInteger();
        if (currency != lastCurrency) {
            lastCurrency = currency;
            added = 0;
            discounted = 0;
        }
        if (!KeepRow(mark)) continue;
        TField* sumPrice = q->FieldByName("SUMPRICE");
        if (mark == cAddMark) added += sumPrice->AsFloat();
        else if (mark == cDiscMark) discounted += sumPrice->AsFloat();
        DS->AppendRecord({Item->GetID(), Item->Name, q->FieldByName("ID_CURRENCY")->Value(),
                          q->FieldByName("DATEOF")->Value(),
                          q->FieldByName("CURRENCY")->AsString(), q->FieldByName("OPERATION")->AsString(), mark,
                          sumPrice->Value(), q->FieldByName("PL_INF")->AsString(), added, discounted});
    }
}

void TEXLAmountClientBalance::ExlRepBeforeBuild(TObject* /*Sender*/) {
    FLastClientRow = FLastCurrencyRow = FLastFooterRow = FSignatureRow = 0;
    FHeadings.clear();
}

void TEXLAmountClientBalance::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                               int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                               const Variant& Value) {
    if (Column == 1) {
        if (Band->BandType() == xlrbtSummary) {
            if (TemplateRow == kSignatureRow) FSignatureRow = ReportRow;
        } else if (TemplateRow == kClientRow) {
            FLastClientRow = ReportRow;
            FHeadings.emplace_back(ReportRow, kClientHeadingRows);
        } else if (TemplateRow == kCurrencyRow) {
            FLastCurrencyRow = ReportRow;
            FHeadings.emplace_back(ReportRow, kCurrencyHeadingRows);
        } else if (TemplateRow == kFooterRow) {
            FLastFooterRow = ReportRow;
        }
    }
    if (Column != ColumnToNumber(kMarkerColumn)) return;
    const uint8_t kind = Value == Variant("1") ? 3 : 1;
    const std::string row = IntToStr(ReportRow);
    if (Band->BandType() == xlrbtMasterData) {
        SetRangeNumberFormat(Variant("H" + row), Variant(), kind);
    } else if (Band->BandType() == xlrbtGroupFooter) {
        SetRangeNumberFormat(Variant("G" + row), Variant(), kind);
        SetRangeNumberFormat(Variant("I" + row), Variant(), kind);
    }
}

void TEXLAmountClientBalance::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                               int /*LastColumn*/) {
    Sheet->Range("K:K").Clear();
}

void TEXLAmountClientBalance::DoAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn) {
    TEXLBaseAmountRep::DoAfterBuild(Sender, Sheet, LastRow, LastColumn);
    if (Sheet != nullptr) KeepSignatureWithTable(Sheet);
}

// A page of column headings and a signature alone says nothing: when the signature would fall
// onto a page of its own, a break before the last client (or its last currency, or its last
// operation) takes those rows over to it. The last page's start is set as a break in any case:
// a reader whose pages hold more rows than the paper's (LibreOffice lays A4 out a little longer)
// then still ends the report with the same page.
void TEXLAmountClientBalance::KeepSignatureWithTable(TWorksheet* Sheet) {
    if (FLastFooterRow <= 1 || FSignatureRow <= FLastFooterRow) return;
    const TPageRows pages(Sheet);
    const std::vector<int> starts = pages.Starts(FSignatureRow);
    if (starts.size() < 2) return;
    // the last operation, not the footer alone, is what the signature must stand with
    const int lastDetail = FLastFooterRow - 1;
    if (PageOf(starts, FSignatureRow) == PageOf(starts, lastDetail)) {
        // a client's or currency's heading left at the foot of the page before goes over with its rows
        int pin = starts.back();
        for (auto h = FHeadings.rbegin(); h != FHeadings.rend(); ++h)
            if (pin > h->first && pin <= h->first + h->second) pin = h->first;
        if (pin <= 1 || !pages.FitOnePage(pin, FSignatureRow)) pin = starts.back();
        Sheet->SetPageBreak(pin, true);
        return;
    }
    for (int first : {FLastClientRow, FLastCurrencyRow, lastDetail}) {
        if (first <= 1 || first > lastDetail || !pages.FitOnePage(first, FSignatureRow)) continue;
        // a break where a page starts anyway moves nothing
        if (std::binary_search(starts.begin(), starts.end(), first)) continue;
        Sheet->SetPageBreak(first, true);
        return;
    }
}
