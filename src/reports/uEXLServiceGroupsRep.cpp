/*
 * Widens a one-service template to the number of active services and keeps data fields, dictionary
 * entries and sheet columns in step by one shared service number. Prepare declares the numbered
 * data fields, and BeforeFillDictionary fills the slots in FFlds, whose count then drives the
 * column arithmetic. Before a build, the template and result sheets get the same column changes,
 * cells and totals. During the build the cell handler records the first and last detail rows, from
 * which the after-build handler writes the sums.
 */
#include "reports/uEXLServiceGroupsRep.h"

#include "excel/Address.h"
#include "excel/ExcelConst.h"
#include "libs/Ucomrepresources.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLServiceGroupsRep, TEXLBaseAmountRep,
                    TClassBuilder<TEXLServiceGroupsRep>(m)
                        .Method("ExlRepBeforeBuild", &TEXLServiceGroupsRep::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TEXLServiceGroupsRep::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TEXLServiceGroupsRep::ExlRepAfterBuild)
                        .Method("DataModuleDestroy", &TEXLServiceGroupsRep::DataModuleDestroy);)

void TEXLServiceGroupsRep::Loaded() {
    TEXLBaseAmountRep::Loaded();
    oqActiveServices = ResourceComponent<TOraQuery>("oqActiveServices");
    ospGET_MAIN_MES = ResourceComponent<TOraStoredProc>("ospGET_MAIN_MES");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLServiceGroupsRep::Init() {
    EXLReport = ExlRep;
    TEXLBaseAmountRep::Init();
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    ExlRep->SetTemplSheet(Layout().Sheet);
    FFirstDataRow = 0;
    FLastDataRow = 0;
}

void TEXLServiceGroupsRep::DataModuleDestroy(TObject* Sender) {
    FFlds.clear();
    FLeftOut.clear();
    TEXLBaseAmountRep::DataModuleDestroy(Sender);
}

void TEXLServiceGroupsRep::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x1A4C));
}

// The result is a zero-based index, while groups and field names count from 1: slot 0 belongs to
// group 1.
int TEXLServiceGroupsRep::FindServiceSlot(int ServiceID) const {
    for (size_t s = 0; s < FFlds.size(); ++s)
        if (FFlds[s].ID == ServiceID) return static_cast<int>(s);
    return -1;
}

void TEXLServiceGroupsRep::ClearServiceSlot(int S) {
    // The ID stays, so FindServiceSlot still finds the slot after its working values are reset.
    TServiceSlot& slot = FFlds[S];
    slot.Refill.clear();
    slot.WriteOff.clear();
    slot.Price.clear();
    slot.AmountSum = 0;
    slot.MoneySum = 0;
}

std::string TEXLServiceGroupsRep::GroupColumn(int K, int C) const {
    // With First 8 and Width 4, column 3 of group 2 is 8 + 4 * 1 + 3 - 1 = 14, which is N.
    return ColumnLetters(Layout().First + Layout().Width * (K - 1) + C - 1);
}

void TEXLServiceGroupsRep::OpenActiveServices() {
    // the order is fixed here, never taken from outside
    oqActiveServices->Close();
    // The macros are part of the SQL text, so they are set while the query is closed.
    oqActiveServices->MacroByName("ORDER")->SetValue("ORDER BY");
    oqActiveServices->MacroByName("FIELD")->SetValue("ID");
    oqActiveServices->Open();
    // Going to the last record fetches the whole result, so that RecordCount, which sizes FFlds in
    // BeforeFillDictionary, covers all services and not just the rows fetched so far.
    oqActiveServices->Last();
    oqActiveServices->First();
}

void TEXLServiceGroupsRep::Prepare() {
    OpenActiveServices();
    const TLayout& layout = Layout();
    DS->Close();
    // Definitions left from an earlier Prepare would clash with the names added below.
    DS->FieldDefs()->Clear();
    AddFixedFieldDefs();
    // the framework's legend writes no line: each report writes its own after the data
    LegendSymbols = TLegendSymbols{};
    int k = 0;
    // This walk and the one in BeforeFillDictionary must use the same order and limit: field
    // number k, dictionary entry NAME_SERVICE_k and FFlds[k - 1] all mean the same service.
    for (oqActiveServices->First(); !oqActiveServices->Eof() && k < layout.Limit; oqActiveServices->Next()) {
        ++k;
        for (const std::string& prefix : layout.Prefixes) DS->FieldDefs()->Add(prefix + IntToStr(k), ftFloat, 0);
    }
    TEXLBaseAmountRep::Prepare();
    WriteLegend();
    // BeforeFillDictionary collects these names; they are joined with commas and shown together
    // with the limit that kept them out.
    if (!FLeftOut.empty()) {
        std::string names;
        for (const std::string& n : FLeftOut) names += (names.empty() ? "" : ", ") + n;
        SetSummaryDataInfo(Format(TranslateAplText(rrstr_fmt_ServicesLeftOut), {layout.Limit, names}),
                           LeftOutLegendLine());
    }
}

void TEXLServiceGroupsRep::BeforeFillDictionary() {
    TEXLBaseAmountRep::BeforeFillDictionary();
    ospGET_MAIN_MES->ExecProc();
    AddFieldToDict("MM", ospGET_MAIN_MES->ParamByName("RESULT")->AsString());

    const TLayout& layout = Layout();
    // A query still open from Prepare is reused; otherwise it is reopened, since this method
    // closes it at the end.
    if (!oqActiveServices->Active()) OpenActiveServices();
    oqActiveServices->First();
    // Old slots are replaced as a whole. With 12 services and a limit of 10 there are 10 slots,
    // and the last 2 names go to FLeftOut. The loop below indexes by k - 1, so the count must not
    // fall short of the rows it visits.
    FFlds.assign(static_cast<size_t>(std::min(oqActiveServices->RecordCount(), layout.Limit)), TServiceSlot{});
    FLeftOut.clear();
    int k = 0;
    for (; !oqActiveServices->Eof(); oqActiveServices->Next()) {
        const int id = oqActiveServices->FieldByName("ID")->AsInteger();
        std::string name = oqActiveServices->FieldByName("NAME")->AsString();
        // a service without a name is still told apart from its neighbours
        if (Trim(name).empty()) name = "[" + IntToStr(id) + "]";
        if (k >= layout.Limit) {
            FLeftOut.push_back(name);
            continue;
        }
        ++k;
        AddFieldToDict("NAME_SERVICE_" + IntToStr(k), name);
        AddFieldToDict("SM_" + IntToStr(k), oqActiveServices->FieldByName("MEASUREMENT")->AsString());
        FFlds[k - 1].ID = id;
    }
    oqActiveServices->Close();
    SetDataSetIndex();
}

std::unique_ptr<TDBItem> TEXLServiceGroupsRep::CreateItem(TDataSet* Master, TDataSet* ADataSet) {
    std::unique_ptr<TDBItem> item = TEXLBaseAmountRep::CreateItem(Master, ADataSet);
    const std::string id = ADataSet->FieldByName("ID")->AsString();
    const std::string forReport = ADataSet->FieldByName("NAME_FOR_REPORT")->AsString();
    const std::string name = ADataSet->FieldByName("NAME")->AsString();
    // The caption starts with the ID, as in "[12] Name", so items with equal names can be told
    // apart.
    item->Name = "[" + id + "] " + (UseNameForReport() == 1 ? forReport : name);
    return item;
}

void TEXLServiceGroupsRep::SetText(TWorksheet* Sheet, const std::string& Cell, const std::string& Text) {
    // Excel reads text that starts with "=" as a formula in R1C1 notation here, whereas SetFormula
    // expects A1 notation.
    Sheet->Range(Cell).SetFormulaR1C1(Variant(Text));
}

void TEXLServiceGroupsRep::SetFormula(TWorksheet* Sheet, const std::string& Cell, const std::string& Formula) {
    Sheet->Range(Cell).SetFormula(Variant(Formula));
}

void TEXLServiceGroupsRep::SetEdge(TWorksheet* Sheet, const std::string& Range, int Edge, int Weight) {
    TBorder b = Sheet->Range(Range).Borders(Edge);
    b.SetLineStyle(xlContinuous);
    b.SetWeight(Weight);
}

void TEXLServiceGroupsRep::InsertServiceColumns(TWorksheet* Sheet) {
    const TLayout& l = Layout();
    // With First 8 and Width 4, group 1 is H:K and the new group takes L:O, so "at" is L and
    // "last" is O.
    const std::string at = ColumnLetters(l.First + l.Width);
    const std::string last = ColumnLetters(l.First + 2 * l.Width - 1);
    const std::string first = ColumnLetters(l.First);
    for (int i = 0; i < l.Width; ++i) {
        // Inserting at the same column pushes earlier insertions right. A new group therefore
        // always lands directly after group 1, and groups added by earlier calls move on
        // unchanged.
        Sheet->Range(at + "1").EntireColumn().Insert(xlShiftToRight);
        SetEdge(Sheet, at + "8:" + at + "12", xlEdgeRight, xlThin);
    }
    const std::string row6 = first + "6:" + last + "6", row7 = at + "7:" + last + "7";
    // the new group's name cell looks like group 1's
    Sheet->Range(first + "7:" + ColumnLetters(l.First + l.Width - 1) + "7").Copy(Sheet->Range(at + "7"));
    Sheet->Range(row6).Merge();
    Sheet->Range(row7).Merge();
    SetEdge(Sheet, row6, xlEdgeBottom, xlMedium);
    // This has to follow the loop, which gave the group's last column a thin right edge; the
    // medium one replaces it as the border between groups.
    SetEdge(Sheet, at + "7:" + last + "12", xlEdgeRight, xlMedium);
    SetEdge(Sheet, row7, xlEdgeBottom, xlThin);
}

// With First 8, Width 4, two services, CA 2 and CB 3, the formulas are "=I10+M10+0" and
// "=+J10+N10+0". The closing 0 completes the first sum after its last plus sign and leaves a valid
// "=0" when there are no services.
void TEXLServiceGroupsRep::WriteCrossServiceTotals(TWorksheet* Sheet, int CA, int ColA, int CB, int ColB) {
    std::string a = "=", b = "=";
    for (int k = 1; k <= ServiceCount(); ++k) {
        a += GroupColumn(k, CA) + "10+";
        b += "+" + GroupColumn(k, CB) + "10+";
    }
    SetFormula(Sheet, ColumnLetters(ColA) + "10", a + "0");
    SetFormula(Sheet, ColumnLetters(ColB) + "10", b + "0");
}

void TEXLServiceGroupsRep::ExlRepBeforeBuild(TObject* /*Sender*/) {
    const TLayout& l = Layout();
    const int n = ServiceCount();
    // The trailing columns are addressed at their template positions, which the insertions below
    // shift to the right.
    FormatTrailingColumns();
    ExlRep->SetUseTemplateEdits(true);
    TWorksheet* sheets[] = {ExlRep->TemplateSheet(), ExlRep->ResultSheet()};
    if (n == 0) {
        // without services group 1 goes, so that no template expression of it is left behind
        const std::string range = ColumnLetters(l.First) + "1:" + ColumnLetters(l.First + l.Width - 1) + "1";
        for (TWorksheet* sheet : sheets) sheet->Range(range).EntireColumn().Delete(xlToLeft);
    }
    // The template already holds group 1, so three services need two insertions.
    for (int i = 0; i < n - 1; ++i)
        for (TWorksheet* sheet : sheets) InsertServiceColumns(sheet);
    if (n > 1) {
        // the heading of row 6 spans every group, not only the first two
        const std::string row6 = ColumnLetters(l.First) + "6:" + ColumnLetters(ColumnAfterGroups() - 1) + "6";
        for (TWorksheet* sheet : sheets) {
            sheet->Range(row6).Merge();
            SetEdge(sheet, row6, xlEdgeBottom, xlMedium);
        }
    }
    // Cells are written once all insertions are done, because only then does GroupColumn give the
    // final place of group k.
    for (int k = 1; k <= n; ++k)
        for (TWorksheet* sheet : sheets) WriteServiceColumnCells(sheet, k);
    for (TWorksheet* sheet : sheets) WriteTotals(sheet);

    // With First 8, Width 4, three services and EdgeOffset 1, the edge is column 8 + 12 + 1 = 21,
    // which is U.
    FLastColumn = ColumnLetters(ColumnAfterGroups() + l.EdgeOffset);
    TEXLReportBands* bands = ExlRep->Bands();
    // The bands are addressed by index, so their order in the report component matters: rows 1 to
    // 8, the detail row 10, then the summary from row 12.
    bands->Items(0)->SetRange("A1:" + FLastColumn + "8");
    bands->Items(1)->SetRange("A10:" + FLastColumn + "10");
    bands->Items(2)->SetRange("A12:" + FLastColumn + IntToStr(l.SummaryLastRow));
    // Rows recorded by an earlier build would otherwise widen the range that ExlRepAfterBuild
    // sums.
    FFirstDataRow = 0;
    FLastDataRow = 0;
    NumberRows();
}

void TEXLServiceGroupsRep::NumberRows() {
    int num = 0;
    // Numbers follow the current order of DS, so the sort order has to be in place before this
    // walk.
    for (DS->First(); !DS->Eof(); DS->Next()) {
        DS->Edit();
        DS->FieldByName("NUM")->SetAsInteger(++num);
        DS->Post();
    }
    DS->First();
}

void TEXLServiceGroupsRep::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                            int ReportRow, int /*Column*/, TWorksheet* /*Sheet*/,
                                            const Variant& /*Value*/) {
    if (Band->Name() != "MasterData") return;
    // The handler runs cell by cell, so a row is seen repeatedly; keeping the minimum and maximum
    // makes the repeats harmless. Zero works as "none yet" because sheet rows start at 1.
    if (FFirstDataRow == 0 || ReportRow < FFirstDataRow) FFirstDataRow = ReportRow;
    if (ReportRow > FLastDataRow) FLastDataRow = ReportRow;
}

void TEXLServiceGroupsRep::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                            int /*LastColumn*/) {
    // without detail rows there is nothing to sum
    if (FFirstDataRow == 0) return;
    // The sums go directly below the details: with detail rows 10 to 24, column H gets
    // "=SUM(H10:H24)" in H25.
    const std::string row = IntToStr(FLastDataRow + 1);
    for (int c : SummedColumns()) {
        const std::string letters = ColumnLetters(c);
        SetFormula(Sheet, letters + row,
                   "=SUM(" + letters + IntToStr(FFirstDataRow) + ":" + letters + IntToStr(FLastDataRow) + ")");
    }
}
