/*
 * Shows the card limits of one month with what was used and what is left, and can summarise them
 * by card holder and by client. FillData gathers the rows in DS, and before the build
 * BuildLimitSummaries condenses them into two summary sets. The template is then given enough
 * footer lines for the largest group. As each footer is written, the cell handler filters the
 * summary to that group, fills the lines it needs and notes the spare ones, which the format
 * handler collapses. The row counts, the filters and the template layout therefore depend on one
 * another and are renewed together for each build.
 */
#include "reports/uEXLTurnoverByLimit.h"

#include "excel/ExcelConst.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <map>
#include <tuple>

VCL_IMPLEMENT_CLASS(TEXLTurnoverByLimit, TEXLBaseAmountRep,
                    TClassBuilder<TEXLTurnoverByLimit>(m)
                        .Method("exlRepBeforeBuild", &TEXLTurnoverByLimit::exlRepBeforeBuild)
                        .Method("exlRepSetCellValue", &TEXLTurnoverByLimit::exlRepSetCellValue)
                        .Method("exlRepFormatCell", &TEXLTurnoverByLimit::exlRepFormatCell)
                        .Method("exlRepAfterBuild", &TEXLTurnoverByLimit::exlRepAfterBuild);)

namespace {

// These must equal the band names in the template, since bands are looked up by them.
constexpr const char* kHolderHeader = "GroupHeader2";
constexpr const char* kHolderFooter = "GroupFooter2 - GH2";
constexpr const char* kClientFooter = "GroupFooter1 - GH1";
constexpr int kHolderFooterRow = 21;  // first row of the holder footer; its summary line follows
// The limit applies to a single name and to a joined list alike. A list that is too long loses its
// last names, but the figures of those services are still added.
constexpr size_t kServiceNameSize = 100;

}  // namespace

void TEXLTurnoverByLimit::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGetTurnoverByLimit = ResourceComponent<TOraStoredProc>("ospGetTurnoverByLimit");
    DS_HolderSummary = ResourceComponent<TClientDataSet>("DS_HolderSummary");
    DS_ClientSummary = ResourceComponent<TClientDataSet>("DS_ClientSummary");
    exlRep = ResourceComponent<TEXLReport>("exlRep");
}

void TEXLTurnoverByLimit::Init() {
    EXLReport = exlRep;
    TEXLBaseAmountRep::Init();
    exlRep->SetDataSet(DS);
    exlRep->SetTemplSheet("TurnoverByLimit");
    // Closing first lets Init run again on sets that are already open.
    for (TClientDataSet* ds : {DS_HolderSummary, DS_ClientSummary}) {
        ds->Close();
        ds->CreateDataSet();
    }
}

void TEXLTurnoverByLimit::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgCard, lgReportTotals, lgTotals, lgBalance});
}

TCustomOraQuery* TEXLTurnoverByLimit::GetWorkQuery() { return ospGetTurnoverByLimit; }

// Any moment within the month will do, as the time and the day are dropped. For a day in February
// of a leap year the two bounds are the start of the 1st and the end of the 29th.
TDateTime TEXLTurnoverByLimit::MonthBegin() const { return StartOfTheMonth(DateOf(Month)); }

// The whole last day: the month's last second belongs to it.
TDateTime TEXLTurnoverByLimit::MonthEnd() const { return EndOfTheMonth(DateOf(Month)); }

void TEXLTurnoverByLimit::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // The month bounds are written after the base call, so they replace any period it may have set
    // in these parameters.
    q->ParamByName("PDATEOFSTART")->SetAsDateTime(MonthBegin());
    q->ParamByName("PDATEOFEND")->SetAsDateTime(MonthEnd());
    q->ParamByName("P_USE_EK_PURSES")->SetAsInteger(UseEKPurses ? 1 : 0);
}

void TEXLTurnoverByLimit::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    auto number = [q](const char* Name) { return q->FieldByName(Name)->AsFloat(); };
    auto text = [q](const char* Name) { return q->FieldByName(Name)->AsString(); };
    const int id = static_cast<int>(Item->GetID());
    for (q->First(); !q->Eof(); q->Next()) {
        const int kind = q->FieldByName("KIND_LIMIT")->AsInteger();
        // the rows of a card's purse limit become one row naming every service
        if (kind == 0 && DS->Locate("CLIENT_ID;CARD_NUMBER;KIND_LIMIT", VarArrayOf({id, number("CARD_NUMBER"), 0}))) {
            // Only rows of kind 0 are merged, and only within the same client and card. Limit rows
            // of other kinds are appended one by one.
            DS->Edit();
            TField* name = DS->FieldByName("SERVICE_NAME");
            name->SetAsString(Utf8Left(name->AsString() + ", " + text("SERVICE_NAME"), kServiceNameSize));
            DS->FieldByName("REALIZED")->SetAsFloat(DS->FieldByName("REALIZED")->AsFloat() + number("REALIZED"));
            // The limit is shared by all services of the purse, so further use only lowers the
            // rest. With a limit of 100, a first row of 30 used and 70 left followed by 20 used
            // gives 50 used and 50 left.
            DS->FieldByName("LIMIT_REST")->SetAsFloat(DS->FieldByName("LIMIT_REST")->AsFloat() - number("REALIZED"));
            DS->Post();
            continue;
        }
        DS->AppendRecord({id, Item->Name, number("CARD_NUMBER"), text("CARD_HOLDER"), kind, text("KIND_LIMIT_STR"),
                          number("TYPE_LIMIT"), text("TYPE_LIMIT_STR"), number("SERVICE_ID"),
                          Utf8Left(text("SERVICE_NAME"), kServiceNameSize), number("LIMIT"), number("LIMIT_SUM"),
                          number("REALIZED"), number("LIMIT_REST")});
    }
}

void TEXLTurnoverByLimit::BuildLimitSummaries() {
    if (!ShowClientSummary && !ShowHolderSummary) return;
    auto add = [this](TDataSet* Summary) {
        for (const char* f : {"LIMIT", "LIMIT_SUM", "REALIZED", "LIMIT_REST"})
            Summary->FieldByName(f)->SetAsFloat(Summary->FieldByName(f)->AsFloat() + DS->FieldByName(f)->AsFloat());
    };
    for (DS->First(); !DS->Eof(); DS->Next()) {
        auto v = [this](const char* Name) { return DS->FieldByName(Name)->Value(); };
        auto s = [this](const char* Name) { return Variant(DS->FieldByName(Name)->AsString()); };
        if (ShowHolderSummary) {
            // Services are compared by their text, so purse rows reading "A, B" and "B, A" make
            // two lines even though they cover the same services.
            if (DS_HolderSummary->Locate("CLIENT_ID;CARD_HOLDER;KIND_LIMIT_STR;SERVICE_NAME;TYPE_LIMIT_STR",
                                         VarArrayOf({v("CLIENT_ID"), s("CARD_HOLDER"), s("KIND_LIMIT_STR"),
                                                     s("SERVICE_NAME"), s("TYPE_LIMIT_STR")}))) {
                DS_HolderSummary->Edit();
                add(DS_HolderSummary);
                DS_HolderSummary->Post();
            } else {
                // The field order is part of the layout: SummaryCell finds a field by column
                // number minus an offset. The empty text falls into column L and SERVICE_ID into
                // the marker column M.
                DS_HolderSummary->AppendRecord({v("CLIENT_ID"), s("CARD_HOLDER"), s("KIND_LIMIT_STR"), s("SERVICE_NAME"),
                                                s("TYPE_LIMIT_STR"), v("LIMIT"), v("LIMIT_SUM"), v("REALIZED"),
                                                v("LIMIT_REST"), Variant(std::string()), v("SERVICE_ID")});
            }
        }
        if (ShowClientSummary) {
            if (DS_ClientSummary->Locate("CLIENT_ID;KIND_LIMIT_STR;SERVICE_NAME;TYPE_LIMIT_STR",
                                         VarArrayOf({v("CLIENT_ID"), s("KIND_LIMIT_STR"), s("SERVICE_NAME"),
                                                     s("TYPE_LIMIT_STR")}))) {
                DS_ClientSummary->Edit();
                add(DS_ClientSummary);
                DS_ClientSummary->Post();
            } else {
                // This record has no card holder, so each field stands one place earlier than in
                // the holder summary. That is why its lines are written with offset 4 and not 3.
                DS_ClientSummary->AppendRecord({v("CLIENT_ID"), s("KIND_LIMIT_STR"), s("SERVICE_NAME"),
                                                s("TYPE_LIMIT_STR"), v("LIMIT"), v("LIMIT_SUM"), v("REALIZED"),
                                                v("LIMIT_REST"), Variant(std::string()), v("SERVICE_ID")});
            }
        }
    }
}

int TEXLTurnoverByLimit::BandIndex(const std::string& Name) {
    TEXLReportBand* band = FindBand(Name);
    // A template without the band stops the build here with the band's name in the message.
    Assert(band != nullptr, "\"" + Name + "\" band is not found\r\n");
    return band->Index();
}

// Makes room for Count more lines at Row inside the footer band at Index, then moves the band
// ranges to match the shifted rows. The template already has one summary line, so callers pass the
// largest group minus one: three lines need two new rows.
void TEXLTurnoverByLimit::LayoutSummaryRows(int Count, int Row, int Index) {
    TWorksheet* sheet = exlRep->TemplateSheet();
    for (int i = 0; i < Count; ++i) {
        const std::string r = IntToStr(Row), below = IntToStr(Row + 1);
        sheet->Range("A" + r).EntireRow().Insert(xlShiftDown);
        // The insertion pushed the existing line down by one, so it is copied back up into the new
        // empty row, formats included.
        sheet->Range("A" + below).EntireRow().Copy(sheet->Range("A" + r + ":L" + r));
    }
    // Groups with at most one line give a Count of 0 or, for an empty summary, -1, and the bands
    // stay as they are.
    if (Count <= 0) return;
    TEXLReportBands* bands = exlRep->Bands();
    // each band keeps its columns: the footers reach the marker column M
    auto last = [](TEXLReportBand* B) { return NumberToColumn(B->RightColumn()); };
    TEXLReportBand* footer = bands->Items(Index);
    // The footer keeps its top row and grows downwards by the rows added inside it.
    footer->SetRange("A" + IntToStr(footer->TopRow()) + ":" + last(footer) + IntToStr(footer->BottomRow() + Count));
    // Bands after the footer in the list lie below it and move by Count without changing height.
    // Skipping this would leave them pointing at the rows of their neighbours.
    for (int i = Index + 1; i < bands->Count(); ++i) {
        TEXLReportBand* b = bands->Items(i);
        b->SetRange("A" + IntToStr(b->TopRow() + Count) + ":" + last(b) + IntToStr(b->BottomRow() + Count));
    }
}

void TEXLTurnoverByLimit::exlRepBeforeBuild(TObject* /*Sender*/) {
    // The formats are set before the summary lines are copied, so the copies take them over.
    SetRangeNumberFormat(Variant("I20:K21;I24:K24"), Variant(), 1);
    // a build starts from empty summaries and no hidden rows
    for (TClientDataSet* ds : {DS_HolderSummary, DS_ClientSummary}) {
        // A filter left by the last footer of an earlier build would hide rows from Locate and
        // split the new totals, so it goes before the sets are filled again.
        ds->SetFiltered(false);
        ds->OnFilterRecord = nullptr;
        ds->EmptyDataSet();
    }
    FHiddenRows.clear();
    FHolderSummaryRows = FClientSummaryRows = 0;
    BuildLimitSummaries();
    AddFieldToDict("DateCaption", FormatDateTime("mmmm yyyy", Month));
    AddFieldToDict("LimitComment", ::TranslateAplText(rrstr_Limit_Comment));
    if (!GroupByCardHolder) {
        DeleteBand(kHolderHeader);
        DS->SetIndexName("IndexWithoutHolder");
    } else {
        DS->SetIndexName("IndexWithHolder");
    }
    TWorksheet* templ = exlRep->TemplateSheet();
    // Room for the most summary lines any one group has, whether or not its rows come together.
    auto largest = [](TDataSet* Summary, bool ByHolder) {
        // Lines are counted per client, or per client and holder. Groups with 2, 5 and 3 lines
        // give 5, and an empty summary gives 0.
        std::map<std::pair<int, std::string>, int> counts;
        int most = 0;
        for (Summary->First(); !Summary->Eof(); Summary->Next()) {
            const std::string holder = ByHolder ? Summary->FieldByName("CARD_HOLDER")->AsString() : std::string();
            most = std::max(most, ++counts[{Summary->FieldByName("CLIENT_ID")->AsInteger(), holder}]);
        }
        return most;
    };
    if (ShowHolderSummary) {
        FHolderSummaryRows = largest(DS_HolderSummary, true);
        LayoutSummaryRows(FHolderSummaryRows - 1, kHolderFooterRow + 1, BandIndex(kHolderFooter));
    } else if (GroupByCardHolder) {
        // The footer keeps its place in the template and its rows shrink to nothing, so the row
        // numbers of the bands below do not change.
        templ->Range(FindBand(kHolderFooter)->Range()).EntireRow().SetRowHeight(0);
    }
    if (ShowClientSummary) {
        FClientSummaryRows = largest(DS_ClientSummary, false);
        // The client footer is laid out second and its top row is read only now, because the
        // holder lines inserted above have already moved it.
        LayoutSummaryRows(FClientSummaryRows - 1, FindBand(kClientFooter)->TopRow() + 1, BandIndex(kClientFooter));
    } else {
        templ->Range(FindBand(kClientFooter)->Range()).EntireRow().SetRowHeight(0);
    }
}

void TEXLTurnoverByLimit::SummaryCell(TDataSet* DataSet, int Offset, int Column, Variant& Value) {
    // Column E is number 5, so offset 3 gives field 2 of the holder summary and offset 4 gives
    // field 1 of the client summary, KIND_LIMIT_STR in both.
    TField* f = DataSet->Fields()[Column - Offset];
    // numbers stay numbers, so that they take the number formats and add up
    Value = f->DataType() == ftString ? Variant(f->AsString()) : (f->IsNull() ? Variant() : Variant(f->AsFloat()));
    // M is the last column of a line, so the step to the next record belongs here. The cells of a
    // row have to be served from left to right for this to work.
    if (Column == ColumnToNumber("M")) DataSet->Next();
}

void TEXLTurnoverByLimit::exlRepSetCellValue(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                             int ReportRow, int Column, Variant& Value) {
    const int E = ColumnToNumber("E"), M = ColumnToNumber("M");
    if (Column < E || Column > M) return;
    // Summary lines of a footer: filtered to the group the footer closes, on which DS stands.
    auto group = [this](TClientDataSet* Summary, bool ByHolder) {
        const int id = DS->FieldByName("CLIENT_ID")->AsInteger();
        const std::string holder = DS->FieldByName("CARD_HOLDER")->AsString();
        Summary->SetFiltered(false);
        // The client and holder are copied into the filter, so it keeps selecting the same group
        // after DS has moved on.
        Summary->OnFilterRecord = [id, holder, ByHolder](TDataSet* D, bool& Accept) {
            Accept = D->FieldByName("CLIENT_ID")->AsInteger() == id &&
                     (!ByHolder || D->FieldByName("CARD_HOLDER")->AsString() == holder);
        };
        Summary->SetFiltered(true);
        Summary->First();
    };
    auto lines = [&](TClientDataSet* Summary, int FirstRow, int Room, int Offset) {
        if (TemplateRow <= FirstRow || TemplateRow > FirstRow + Room) return;
        // Without an active filter no group has been chosen yet, and the line counts as spare.
        const int passing = Summary->Filtered() ? Summary->RecordCount() : 0;
        // With room for three lines and a group of two, the first two template rows below FirstRow
        // are filled and the third is noted once, at column E, as a row to hide.
        if (TemplateRow <= FirstRow + passing) SummaryCell(Summary, Offset, Column, Value);
        else if (Column == E) FHiddenRows.insert(ReportRow);
    };
    if (ShowHolderSummary && GroupByCardHolder) {
        // The first cell of the footer's top row selects the group before any summary line is
        // asked for. The lines start one row below.
        if (TemplateRow == kHolderFooterRow && Column == E) group(DS_HolderSummary, true);
        else lines(DS_HolderSummary, kHolderFooterRow, FHolderSummaryRows, 3);
    }
    if (ShowClientSummary) {
        // The top row is taken from the band and not from a constant, since the holder lines may
        // have pushed the client footer down.
        const int first = FindBand(kClientFooter)->TopRow();
        if (TemplateRow == first && Column == E) group(DS_ClientSummary, false);
        else lines(DS_ClientSummary, first, FClientSummaryRows, 4);
    }
}

void TEXLTurnoverByLimit::exlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                           int ReportRow, int Column, TWorksheet* Sheet, const Variant& Value) {
    // Rows are collapsed on their first column, so the values of a row must have been served, and
    // the spare row noted, before its formatting begins.
    if (Column == 1 && FHiddenRows.count(ReportRow) > 0) Sheet->Range("A" + IntToStr(ReportRow)).EntireRow().SetRowHeight(0);
    if (Column != ColumnToNumber("M")) return;
    if (Band->BandType() == xlrbtMasterData || Band->Name() == kClientFooter || Band->Name() == kHolderFooter) {
        const std::string r = IntToStr(ReportRow);
        // The marker in M sets the format of H to K in its own row: 1 gives kind 3, anything else
        // kind 1. Summary lines follow the same rule because their SERVICE_ID lands in M.
        SetRangeNumberFormat(Variant("H" + r + ":K" + r), Variant(), Value == Variant(1) ? 3 : 1);
    }
}

void TEXLTurnoverByLimit::exlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                           int /*LastColumn*/) {
    // The markers are only needed while rows are formatted, so column M is emptied once the sheet
    // is complete.
    Sheet->Range("M:M").Clear();
    // Without grouping by holder column C is narrowed to nothing and not deleted, which keeps the
    // letters of the columns after it.
    if (!GroupByCardHolder) Sheet->Range("C:C").SetColumnWidth(0);
}
