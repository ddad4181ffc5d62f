/*
 * Lays out each client's documents in a calendar by month and prints it to Excel with counts per
 * state. Prepare creates the DS columns for the months, and FillData turns a client's query rows
 * into display rows in DS and state counts in CLIENTDS. ExlRepBeforeBuild then fits the sheet to
 * the number of months and sums CLIENTDS into REPDS, ExlRepFormatCell colours cells and notes
 * where rows landed, and ExlRepAfterBuild uses those row numbers to merge, outline and insert
 * totals.
 */
#include "reports/uEXLDocumentReturn.h"

#include "FormReposit/uEXLOperation.h"
#include "excel/ExcelConst.h"
#include "rtl/DateUtils.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

VCL_IMPLEMENT_CLASS(TEXLDocumentClientReturn, TEXLBaseAmountRep,
                    TClassBuilder<TEXLDocumentClientReturn>(m)
                        .Method("ExlRepBeforeBuild", &TEXLDocumentClientReturn::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TEXLDocumentClientReturn::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLDocumentClientReturn::ExlRepAfterBuild);)

namespace {

// The template is laid out for four months: month i has its text column at 2i + 2 (D, F, H, J)
// and its state column at 2i + 3; column L follows the last month.
constexpr int kTemplateMonths = 4;
constexpr int kTitleRow = 1;
constexpr int kDetailRow = 7;
constexpr int kClientTotalsRow = 11;
constexpr int kReportTotalsRow = 16;

int TextColumn(int Month) { return 2 * Month + 2; }
int StateColumn(int Month) { return 2 * Month + 3; }

// Zero stands for no date, which is what FillData passes for a NULL register or return date, so
// such a cell stays blank instead of showing 30.12.1899.
std::string DateText(TDateTime Date) { return Date == 0 ? std::string() : FormatDateTime("dd.mm.yyyy", Date); }

int ToInt(const Variant& Value) {
    if (Value.IsEmptyOrNull()) return 0;
    try {
        return static_cast<int>(std::lround(StrToFloat(VarToStr(Value))));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void TEXLDocumentClientReturn::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospDOC_RETURN = ResourceComponent<TOraStoredProc>("ospDOC_RETURN");
    CLIENTDS = ResourceComponent<TClientDataSet>("CLIENTDS");
    REPDS = ResourceComponent<TClientDataSet>("REPDS");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

int TEXLDocumentClientReturn::StateColour(int State) {
    switch (State) {
        case DocReturn::dsFormed: return 0x99FFFF;    // light yellow
        case DocReturn::dsSent: return 0x5050FF;      // light red
        case DocReturn::dsReturned: return 0xCCFFCC;  // light green
        case DocReturn::dsResent: return 0xE9A87B;    // light blue
        default: return -1;
    }
}

void TEXLDocumentClientReturn::Init() {
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    TEXLBaseAmountRep::Init();
    SetTemplateName("AmountReport_KV.xls");
    for (TClientDataSet* ds : {CLIENTDS, REPDS}) {
        ds->Close();
        ds->CreateDataSet();
    }
    FDetailRows.clear();
    FFooterRows.clear();
}

void TEXLDocumentClientReturn::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgReportTotals, lgTotals, lgPricing});
}

TCustomOraQuery* TEXLDocumentClientReturn::GetWorkQuery() { return ospDOC_RETURN; }

int TEXLDocumentClientReturn::MonthCount() const { return DocReturn::MonthCount(PeriodBegin, PeriodEnd); }

// The columns of DS depend on the period, so old definitions are cleared and seven fixed fields
// plus a pair per month are defined. CreateDataSet has to make them real before the inherited
// Prepare goes on.
void TEXLDocumentClientReturn::Prepare() {
    DS->Close();
    DS->FieldDefs()->Clear();
    auto def = [this](const std::string& Name, TFieldType Type, int Size = 0) { DS->FieldDefs()->Add(Name, Type, Size); };
    def("ID", ftInteger);
    def("WHO", ftInteger);
    def("CLIENT_NAME", ftString, 255);
    def("DOGOVOR", ftString, 255);
    def("ID_TYPE", ftInteger);
    def("TYPE_NAME", ftString, 50);
    def("SORT_ID", ftInteger);
    const int n = MonthCount();
    // Counting from the first of the month keeps IncMonth from shortening the day: a period
    // starting on 31 January would otherwise give the last day of February as its second caption.
    // The names month_1, month_2 and so on are the ones the header cells added in
    // ExlRepBeforeBuild refer to.
    const TDateTime first = StartOfTheMonth(DateOf(PeriodBegin));
    for (int i = 1; i <= n; ++i) {
        ExlRep->Dictionary()->Add(Format("month_%d", {i}), Variant(FormatDateTime("dd.mm.yyyy", IncMonth(first, i - 1))));
        def(Format("MONTH_%d", {i}), ftString, 30);
        def(Format("MONTH_F_%d", {i}), ftInteger);
    }
    DS->CreateDataSet();
    LegendSymbols.Include(0);
    TEXLBaseAmountRep::Prepare();
}

// Writes one model row as four records that differ only in label, SORT_ID and month text; the
// state is the same in all four, so the whole block takes one colour per month. Counter comes in
// by reference and keeps rising through the client's rows: the second model row gets SORT_ID 5 to
// 8. ExlRepAfterBuild steps through the detail rows by four, so the number of records here must
// match.
void TEXLDocumentClientReturn::AddTypeRows(TDBItem* Item, const DocReturn::TClientRow& Row, int& Counter) {
    const int n = MonthCount();
    for (int kind = 0; kind <= 3; ++kind) {
        std::string label;
        switch (kind) {
            case 0: label = Row.TypeName; break;
            case 1: label = "Выдано"; break;
            case 2: label = "Реестр №"; break;
            default: label = "Возвращено"; break;
        }
        DS->Append();
        DS->FieldByName("ID")->SetValue(Item->Key[0]);
        DS->FieldByName("WHO")->SetValue(Item->Key[2]);
        DS->FieldByName("CLIENT_NAME")->SetAsString(VarToStr(Item->Key[1]));
        DS->FieldByName("DOGOVOR")->SetAsString(VarToStr(Item->Key[5]));
        DS->FieldByName("ID_TYPE")->SetAsInteger(Row.TypeID);
        DS->FieldByName("TYPE_NAME")->SetAsString(label);
        DS->FieldByName("SORT_ID")->SetAsInteger(++Counter);
        for (int i = 1; i <= n && i <= Row.CellCount(); ++i) {
            const DocReturn::TRowItem cell = Row.GetCell(i - 1);
            // A returned or resent document has also been sent, so its register date shows as
            // well. A document in state dsSent gives its text, the register date and two blanks; a
            // returned one can fill all four rows.
            const bool wentOut = cell.Status == DocReturn::dsSent || cell.Status == DocReturn::dsReturned ||
                                 cell.Status == DocReturn::dsResent;
            const bool returned = cell.Status == DocReturn::dsReturned;
            std::string text;
            switch (kind) {
                case 0: text = cell.Text; break;
                case 1: text = wentOut ? DateText(cell.RegisterDate) : std::string(); break;
                case 2: text = returned ? IntToStr(cell.RegisterID) : std::string(); break;
                default: text = returned ? DateText(cell.ReturnDate) : std::string(); break;
            }
            DS->FieldByName(Format("MONTH_%d", {i}))->SetAsString(text);
            DS->FieldByName(Format("MONTH_F_%d", {i}))->SetAsInteger(cell.Status);
        }
        DS->Post();
    }
}

void TEXLDocumentClientReturn::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    DocReturn::TClient client(PeriodBegin, PeriodEnd);
    TCustomOraQuery* q = GetWorkQuery();
    const int id = static_cast<int>(Item->GetID());
    const int who = Item->Key[2].AsInteger();
    std::vector<int> types;  // in the order first met
    for (q->First(); !q->Eof(); q->Next()) {
        auto date = [q](const char* Name) { return q->FieldByName(Name)->IsNull() ? 0.0 : q->FieldByName(Name)->AsDateTime(); };
        const int type = q->FieldByName("ID_TYPE")->AsInteger();
        // the number is the document's text: it need not be a whole number
        const std::string text =
            "№ " + q->FieldByName("DOC_NUMBER")->AsString() + "\n" + DateText(q->FieldByName("DOC_DATEOF")->AsDateTime());
        client.AddDocument(type, text, date("REGISTER_DT"), q->FieldByName("DOC_DATEOF")->AsDateTime(),
                           q->FieldByName("ID_REESTR")->AsInteger(), date("RETURN_DT"),
                           q->FieldByName("ID_STATUS")->AsInteger(), q->FieldByName("TYPE_NAME")->AsString());
        // One record per client and type, started with zero counts. The list of types grows only
        // when the record is new, so three documents of one type are counted in a single pass
        // below and not three times.
        if (!CLIENTDS->Locate("ID;TYPE;ID_TYPE", VarArrayOf({id, who, type}))) {
            CLIENTDS->AppendRecord({id, who, type, q->FieldByName("TYPE_NAME")->AsString(), 0, 0, 0, 0, 0});
            types.push_back(type);
        }
    }
    int counter = 0;
    for (int r = 0; r < client.RowCount(); ++r) AddTypeRows(Item, *client.GetRow(r), counter);
    for (int type : types) {
        if (!client.HasType(type) || !CLIENTDS->Locate("ID;TYPE;ID_TYPE", VarArrayOf({id, who, type}))) continue;
        const DocReturn::TStateCounts c = client.CountStates(type);
        auto add = [this](const char* Field, int Value) {
            TField* f = CLIENTDS->FieldByName(Field);
            f->SetAsInteger(f->AsInteger() + Value);
        };
        CLIENTDS->Edit();
        add("NODATA", c.C0);
        add("FORMED", c.C1);
        add("SEND", c.C2);
        add("RETURN", c.C3);
        add("RESEND", c.C4);
        CLIENTDS->Post();
    }
}

void TEXLDocumentClientReturn::ExlRepBeforeBuild(TObject* /*Sender*/) {
    ExlRep->SetUseTemplateEdits(true);
    // a build starts from nothing recorded
    FDetailRows.clear();
    FFooterRows.clear();
    FTotalsRow = 0;
    static const char* const kCounts[] = {"NODATA", "FORMED", "RESEND", "RETURN", "SEND"};
    // The sums are made afresh for each build: the first client with a type starts its record and
    // later ones add to it, so FORMED counts of 2 and 3 give 5. Without the emptying a second
    // build would double them.
    REPDS->EmptyDataSet();
    for (CLIENTDS->First(); !CLIENTDS->Eof(); CLIENTDS->Next()) {
        const Variant type = CLIENTDS->FieldByName("ID_TYPE")->Value();
        if (REPDS->Locate("ID_TYPE", type)) {
            REPDS->Edit();
            for (const char* f : kCounts)
                REPDS->FieldByName(f)->SetAsInteger(REPDS->FieldByName(f)->AsInteger() +
                                                    CLIENTDS->FieldByName(f)->AsInteger());
            REPDS->Post();
        } else {
            REPDS->Append();
            REPDS->FieldByName("ID_TYPE")->SetValue(type);
            REPDS->FieldByName("TYPE_NAME")->SetAsString(CLIENTDS->FieldByName("TYPE_NAME")->AsString());
            for (const char* f : kCounts) REPDS->FieldByName(f)->SetAsInteger(CLIENTDS->FieldByName(f)->AsInteger());
            REPDS->Post();
        }
    }

    const int n = MonthCount();
    TWorksheet* sheets[] = {ExlRep->TemplateSheet(), ExlRep->ResultSheet()};
    if (n > kTemplateMonths) {
        const std::string last = NumberToColumn(2 * n + 4);
        SetBandRange("Title", "A1:" + last + "4");
        SetBandRange("GroupHeader1", "A5:" + last + "6");
        SetBandRange("MasterData", "A7:" + last + "7");
        SetBandRange("GroupFooter1 - GH1", "A8:" + last + "12");
        SetBandRange("Summary", "A13:" + last + "21");
    }
    FLastMonthColumn = NumberToColumn(TextColumn(n));
    if (n < kTemplateMonths) {
        // The columns of absent months stay in the sheet but lose their content and borders in
        // rows 6 and 7; with two months these are J6:K7, then H6:I7. xlEdgeLeft is not cleared,
        // since that line also closes the last month kept.
        for (int i = kTemplateMonths; i > n; --i)
            for (TWorksheet* sheet : sheets) {
                const std::string cells = NumberToColumn(TextColumn(i)) + "6:" + NumberToColumn(StateColumn(i)) + "7";
                TRange r = sheet->Range(cells);
                r.SetValue(Variant(std::string()));
                for (int edge : {xlEdgeBottom, xlEdgeTop, xlEdgeRight, xlInsideHorizontal, xlInsideVertical})
                    r.Borders(edge).SetLineStyle(xlLineStyleNone);
            }
    }
    if (n > kTemplateMonths) {
        // Six months need four more columns, inserted as M:P. Month 5 then takes L and M, month 6
        // takes N and O, and P becomes the closing column that L was before.
        const std::string from = "M", to = NumberToColumn(ColumnToNumber("M") + 2 * (n - kTemplateMonths) - 1);
        for (TWorksheet* sheet : sheets) sheet->Range(from + ":" + to).EntireColumn().Insert(xlShiftToRight);
        for (int i = kTemplateMonths + 1; i <= n; ++i) {
            const std::string text = NumberToColumn(TextColumn(i)), state = NumberToColumn(StateColumn(i));
            const std::string ni = IntToStr(i);
            for (TWorksheet* sheet : sheets) {
                TRange cells = sheet->Range(text + "6:" + text + "7");
                for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideHorizontal}) {
                    cells.Borders(edge).SetLineStyle(xlContinuous);
                    cells.Borders(edge).SetWeight(xlThin);
                }
                cells.Font().SetSize(8);
                cells.SetVerticalAlignment(xlCenter);
                cells.SetHorizontalAlignment(xlCenter);
                cells.SetWrapText(true);
                sheet->Range(text + ":" + text).SetColumnWidth(8.5);
                sheet->Range(text + "6").SetFormula(Variant("#month_" + ni));
                sheet->Range(text + "6").Font().SetBold(true);
                sheet->Range(text + "6").SetNumberFormat("mmm.yy");
                sheet->Range(text + "7").SetFormula(Variant("#ds.month_" + ni));
                sheet->Range(state + "7").Font().SetSize(8);
                sheet->Range(state + "7").SetFormula(Variant("#ds.month_f_" + ni));
                // Width 0 hides the state column, and ExlRepAfterBuild recognises the columns to
                // delete by it.
                sheet->Range(state + ":" + state).SetColumnWidth(0);
            }
        }
    }
}

// Column 1 serves as the mark of a new report row, so a row is recorded once and not for every
// cell. Rows are kept in build order, which ExlRepAfterBuild relies on when it looks for gaps and
// works from the bottom up.
void TEXLDocumentClientReturn::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                                int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    if (Column == 1) {
        switch (TemplateRow) {
            case kTitleRow: AutoFitMergedRow(Sheet, "B", IntToStr(ReportRow)); break;
            case kDetailRow: FDetailRows.push_back(ReportRow); break;
            case kReportTotalsRow: FTotalsRow = ReportRow; break;
            case kClientTotalsRow:
                // the footer's own client, read where the build stands: its last detail row
                FFooterRows.push_back({DS->FieldByName("ID")->AsInteger(), DS->FieldByName("WHO")->AsInteger(), ReportRow});
                break;
            default: break;
        }
    }
    // Odd columns from E on hold the states, so the colour goes to the text column on the left: a
    // state in column G colours column F. The test against zero leaves cells whose state has no
    // colour as the template has them.
    if ((TemplateRow == kDetailRow || TemplateRow == 10 || TemplateRow == 15) && Column >= 5 && Column % 2 == 1) {
        const int colour = StateColour(ToInt(Value));
        if (colour >= 0) Sheet->Cells(ReportRow, Column - 1).Interior().SetColor(colour);
    }
}

// The steps run in an order that keeps the recorded rows and letters valid: first merging and
// outlining, which move nothing, then the totals, which insert rows, and last the removal of state
// columns, which shifts letters. That removal starts at E; once E is gone the old G stands in F,
// the next one checked, and it ends at the first column with a width.
void TEXLDocumentClientReturn::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                               int /*LastColumn*/) {
    if (!FDetailRows.empty()) {
        try {
            size_t begin = 0;
            for (size_t i = 1; i <= FDetailRows.size(); ++i) {
                // Rows that follow each other form one block; a gap means other bands came
                // between. Recorded rows 7 to 14 and 20 to 23 give the merges B7:B14 and B20:B23.
                // When i equals the size the first test fails, so the last block is closed too.
                if (i < FDetailRows.size() && FDetailRows[i] <= FDetailRows[i - 1] + 1) continue;
                const int first = FDetailRows[begin], last = FDetailRows[i - 1];
                for (int r = first + 1; r <= last; ++r) Sheet->Range("B" + IntToStr(r)).SetValue(Variant(std::string()));
                TRange b = Sheet->Range("B" + IntToStr(first) + ":B" + IntToStr(last));
                b.Merge(false);
                b.SetVerticalAlignment(xlCenter);
                b.SetHorizontalAlignment(xlCenter);
                b.BorderAround(xlContinuous, xlMedium);
                begin = i;
            }
        } catch (const std::exception&) {
            // a failed merge leaves column B as built; the blocks are still outlined
        }
        // Each group of four starts with the document row written by AddTypeRows. With four months
        // and a first row of 7 the frame is C7:J10.
        for (size_t i = 0; i < FDetailRows.size(); i += 4) {
            const std::string r = IntToStr(FDetailRows[i]);
            Sheet->Range("C" + r).Font().SetBold(true);
            Sheet->Range("C" + r).EntireRow().AutoFit();
            Sheet->Range("C" + r + ":" + FLastMonthColumn + IntToStr(FDetailRows[i] + 3)).BorderAround(xlContinuous, xlMedium);
        }
    }
    // The report totals stand below the client footers, so they are written first, while
    // FTotalsRow still holds; 0 means the build recorded no such row.
    if (FTotalsRow > 0) OutTotals(REPDS, Format("B%d:J%d", {FTotalsRow, FTotalsRow}), false);
    // bottom up, so that the rows one block inserts do not move the blocks still to come
    for (auto it = FFooterRows.rbegin(); it != FFooterRows.rend(); ++it) {
        const int id = it->ID, who = it->Who;
        CLIENTDS->OnFilterRecord = [id, who](TDataSet* D, bool& Accept) {
            Accept = D->FieldByName("ID")->AsInteger() == id && D->FieldByName("TYPE")->AsInteger() == who;
        };
        CLIENTDS->SetFiltered(true);
        OutTotals(CLIENTDS, Format("B%d:J%d", {it->Row, it->Row}), false);
        // The filter must go after each footer: left on, ExlRepBeforeBuild would sum just this one
        // client at the next build.
        CLIENTDS->SetFiltered(false);
        CLIENTDS->OnFilterRecord = nullptr;
    }
    // the state columns lie right of each text column: deleting one brings the next text column in
    for (int col = 5; Sheet->Cells(1, col).EntireColumn().ColumnWidth() == 0; ++col)
        Sheet->Cells(1, col).EntireColumn().Delete(xlToLeft);
}
