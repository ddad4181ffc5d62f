/*
 * Builds a table of amounts per client and calendar month whose width depends on NumberOfMonths.
 * Prepare creates matching DS fields and captions before the base class prepares the report,
 * FillData puts each monthly amount into its field and sums the row, and EXLRepBeforeBuild widens
 * the sheets to the same number of columns. The names MONTH_1, MONTH_2 and so on link the three
 * steps, so fields, captions and cell formulas must be numbered alike.
 */
#include "reports/uEXLClientDinamicsSelection.h"

#include "excel/ExcelConst.h"
#include "libs/Ucomrepresources.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLClientDinamicsSelection, TEXLBaseAmountRep,
                    TClassBuilder<TEXLClientDinamicsSelection>(m)
                        .Method("EXLRepBeforeBuild", &TEXLClientDinamicsSelection::EXLRepBeforeBuild);)

namespace {

// The template before any month column is added: C month 1, D the total, row 7 the totals.
constexpr int kTotalsRow = 7;
constexpr const char* kTotalColumn = "D";

std::string MonthField(int N) { return Format("MONTH_%d", {N}); }

}  // namespace

void AddFieldDef(TDataSet* DataSet, TFieldType FieldType, const std::string& Name, int Size) {
    DataSet->FieldDefs()->Add(Name, FieldType, Size);
}

// Letters have no zero digit, hence the n - 1. For 28 the first pass gives B and leaves 1, the
// second gives A, so the result is "AB"; 26 stops after "Z". Zero or a negative number gives an
// empty string.
std::string ColumnLetters(int Column) {
    std::string s;
    for (int n = Column; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

void TEXLClientDinamicsSelection::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospCLIENT_DINAMICS_SELECTION = ResourceComponent<TOraStoredProc>("ospCLIENT_DINAMICS_SELECTION");
    EXLRep = ResourceComponent<TEXLReport>("EXLRep");
}

void TEXLClientDinamicsSelection::Init() {
    EXLReport = EXLRep;
    TEXLBaseAmountRep::Init();
    EXLRep->SetDataSet(DS);
    EXLRep->SetTemplSheet("ClientDinamicsSelection");
}

void TEXLClientDinamicsSelection::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCard, lgReportTotals});
}

void TEXLClientDinamicsSelection::SetLegendSymbols() {
    TEXLBaseAmountRep::SetLegendSymbols();
    LegendSymbols.Include(0);
}

TCustomOraQuery* TEXLClientDinamicsSelection::GetWorkQuery() { return ospCLIENT_DINAMICS_SELECTION; }

TDateTime TEXLClientDinamicsSelection::MonthStart(int I) const {
    // Going to the first of the month before adding months keeps the day at 1: a period beginning
    // on 17 March gives 1 May for I = 2.
    return IncMonth(StartOfTheMonth(DateOf(PeriodBegin)), I);
}

void TEXLClientDinamicsSelection::Prepare() {
    SetSummaryDataInfo(TranslateAplText(rrstrSymbols), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);

    // The field definitions can be rebuilt only while the set is closed, and CreateDataSet then
    // makes the fields from them. Clearing first keeps a repeated Prepare from adding the same
    // names twice.
    DS->Close();
    DS->FieldDefs()->Clear();
    AddFieldDef(DS, ftInteger, "ID");
    AddFieldDef(DS, ftInteger, "WHO");
    AddFieldDef(DS, ftString, "CLIENT_NAME", 255);
    const std::string sep(1, FormatSettings().DateSeparator);
    for (int i = 0; i < NumberOfMonths; ++i) {
        AddFieldToDict(MonthField(i + 1), FormatDateTime("dd" + sep + "mm" + sep + "yyyy", MonthStart(i)));
        AddFieldDef(DS, ftFloat, MonthField(i + 1));
    }
    AddFieldDef(DS, ftFloat, "TOTAL");
    DS->CreateDataSet();

    TEXLBaseAmountRep::Prepare();
}

void TEXLClientDinamicsSelection::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // A client for whom the procedure returns nothing gets no row at all.
    if (q->IsEmpty()) return;
    DS->Append();
    DS->FieldByName("ID")->SetValue(Item->Key[0]);
    DS->FieldByName("WHO")->SetValue(Item->Key[2]);
    DS->FieldByName("CLIENT_NAME")->SetAsString(Item->Name);
    DS->Post();
    for (q->First(); !q->Eof(); q->Next()) {
        const TDateTime month = q->FieldByName("DATE_MONTH")->AsDateTime();
        for (int i = 0; i < NumberOfMonths; ++i) {
            // The date must equal the first of the month at midnight exactly; a row matching no
            // month of the period is left out of the total too.
            if (MonthStart(i) != month) continue;
            const double amount = q->FieldByName("AMOUNT")->AsFloat();
            TField* total = DS->FieldByName("TOTAL");
            DS->Edit();
            DS->FieldByName(MonthField(i + 1))->SetAsFloat(amount);
            // A null total counts as 0. With 100 in month 1 and 50 in month 3, TOTAL becomes 150
            // and MONTH_2 stays null.
            total->SetAsFloat((total->IsNull() ? 0.0 : total->AsFloat()) + amount);
            DS->Post();
            break;
        }
    }
}

// For i = 2 column C is copied and inserted at D, which moves the total to E. The copy brings the
// formatting along, and rows 5 to 7 are then pointed at the new month. Calls must go upwards from
// 2, since each one copies the column made before it.
void TEXLClientDinamicsSelection::InsertMonthColumns(TWorksheet* Sheet, int i) {
    const std::string previous = ColumnLetters(i + 1);
    const std::string column = ColumnLetters(i + 2);
    const std::string n = IntToStr(i);
    Sheet->Range(previous + ":" + previous).Copy();
    Sheet->Range(column + ":" + column).Insert(xlShiftToRight);
    Sheet->Range(column + "5").SetFormula(Variant("#MONTH_" + n));
    Sheet->Range(column + "6").SetFormula(Variant("#DS.MONTH_" + n));
    Sheet->Range(column + "7").SetFormula(Variant("#SUM(DS.MONTH_" + n + ")"));
    Sheet->Range(column + ":" + column).SetColumnWidth(10);
}

void TEXLClientDinamicsSelection::EXLRepBeforeBuild(TObject* /*Sender*/) {
    TWorksheet* sheets[] = {EXLRep->TemplateSheet(), EXLRep->ResultSheet()};
    // Hiding comes before the insertions, while D is still the total column; afterwards D would be
    // month 2.
    if (!ShowTotals) {
        for (TWorksheet* sheet : sheets) {
            sheet->Range("A" + IntToStr(kTotalsRow)).EntireRow().SetRowHeight(0);
            sheet->Range(std::string(kTotalColumn) + ":" + kTotalColumn).SetColumnWidth(0);
        }
    }
    for (int i = 2; i <= NumberOfMonths; ++i)
        for (TWorksheet* sheet : sheets) InsertMonthColumns(sheet, i);
    if (NumberOfMonths > 1) {
        // One column past the total: with three months C to E hold the months, F the total and G
        // is the narrow edge column. The bands are widened to it so that they cover the inserted
        // columns.
        const std::string last = ColumnLetters(4 + NumberOfMonths);
        SetBandRange("Title", "A1:" + last + "5");
        SetBandRange("MasterData", "A6:" + last + "6");
        SetBandRange("Summary", "A7:" + last + "13");
        for (TWorksheet* sheet : sheets) sheet->Range(last + ":" + last).SetColumnWidth(2);
    }
    // the title lines span the table up to the total column; pasting month columns undoes a merge
    const std::string total = ColumnLetters(3 + NumberOfMonths);
    // The argument merges across, so each of the four rows becomes its own merged line and not one
    // block.
    for (TWorksheet* sheet : sheets) sheet->Range("A1:" + total + "4").Merge(true);
}
