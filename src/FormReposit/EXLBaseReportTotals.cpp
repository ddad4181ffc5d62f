// Unit EXLBaseReport, continued: the totals blocks. The totals writer of TEXLBaseReportDM fills
// copies of template rows from the records of a data set; the totals list notes where the build
// puts registered template rows and, after the build, writes one block per noted row.

#include "ComUnits/uEXLMyCellsParser.h"
#include "FormReposit/EXLBaseReport.h"
#include "FormReposit/uEXLInt.h"
#include "FormReposit/uEXLOperation.h"
#include "excel/ExcelConst.h"
#include "rtl/SysUtils.h"

#include <algorithm>

// Registered with an item builder because TInsertingOrderList hands just StaticClass() to
// TCollection, so TCollection::Add has to make a TInserting from its class alone, with the
// collection as the constructor argument.
VCL_IMPLEMENT_CLASS(TInserting, TCollectionItem, TClassBuilder<TInserting>(m).Item();)
VCL_IMPLEMENT_CLASS(TInsertingOrderList, TCollection, )
VCL_IMPLEMENT_CLASS(TEXLTotalOrderList, TInsertingOrderList, )

namespace {

const char* const kCrLf = "\r\n";

// The names the totals data sets use for the label, the key and the value of a line.
const char* const kLabelFields[] = {"SERVICE", "SERVICE_NAME", "NAME_SERVICE", "CURRENCY", "CURRENCY_NAME",
                                    "account_name", "NAME"};
// The order is a priority: with both SERVICE_ID and ID in a data set the key is SERVICE_ID. A name
// put ahead of the others can change which key existing reports use.
const char* const kKeyFields[] = {"SERVICE_ID", "ID_SERVICE", "ID_CURRENCY", "CURRENCY_ID", "ID", "id_account"};
const char* const kValueFields[] = {"AMOUNT"};

// N is deduced from the array, so the lists above can grow without a change here. An empty result
// means that no listed field exists; GetFirstKeyLabel and OutDataSetToRangeByLabel both test for
// it.
template <size_t N>
std::string FirstFieldOf(TDataSet* DataSet, const char* const (&Names)[N]) {
    for (const char* name : Names)
        if (DataSet->FindField(name) != nullptr) return name;
    return std::string();
}

// Copies one border edge; a missing line stays missing (setting a weight or a colour would draw one).
void CopyEdge(const TBorder& Source, TBorder Target) {
    if (Source.LineStyle() == xlLineStyleNone) {
        Target.SetLineStyle(xlLineStyleNone);
        return;
    }
    // The style is set after the weight, so that a line drawn by the weight alone still ends up
    // with the source's own style.
    Target.SetWeight(Source.Weight());
    Target.SetLineStyle(Source.LineStyle());
    // An automatic colour is carried over as the index, because Color would turn it into a fixed
    // colour.
    if (Source.ColorIndex() == xlColorIndexAutomatic)
        Target.SetColorIndex(xlColorIndexAutomatic);
    else
        Target.SetColor(Source.Color());
}

}  // namespace

// --- the totals writer ------------------------------------------------------------------------------

std::string TEXLBaseReportDM::GetTotalLabelField(TDataSet* DataSet) {
    Assert(DataSet != nullptr, "TEXLBaseReportDM.GetTotalLabelField: DataSet = nil");
    return FirstFieldOf(DataSet, kLabelFields);
}

std::string TEXLBaseReportDM::GetTotalKeyField(TDataSet* DataSet) {
    Assert(DataSet != nullptr, "TEXLBaseReportDM.GetTotalKeyField: DataSet = nil");
    return FirstFieldOf(DataSet, kKeyFields);
}

std::string TEXLBaseReportDM::GetTotalValueField(TDataSet* DataSet) {
    Assert(DataSet != nullptr, "TEXLBaseReportDM.GetTotalValueField: DataSet = nil");
    return FirstFieldOf(DataSet, kValueFields);
}

// Returns a plain value for one name and a zero-based array for a list with semicolons:
// "ID;nil;NAME" gives three elements with the middle one empty. The word nil, in any letter case,
// keeps a position without reading a field.
void TEXLBaseReportDM::GetFieldsValues(TDataSet* DataSet, const std::string& FieldNames, Variant& Values) {
    Assert(DataSet != nullptr, "TEXLBaseReportDM.GetFieldsValues: DataSet = nil");
    auto valueOf = [DataSet](const std::string& Name) {
        return SameText(Trim(Name), "nil") ? Variant() : DataSet->FieldByName(Name)->Value();
    };
    if (FieldNames.find(';') == std::string::npos) {
        Values = valueOf(FieldNames);
        return;
    }
    const std::vector<std::string> names = SplitFieldNames(FieldNames);
    // The array is built aside, so an unknown field name, which makes FieldByName raise, leaves
    // the caller's Values as it was.
    Variant values = Variant::CreateArray(0, static_cast<int>(names.size()) - 1);
    for (size_t i = 0; i < names.size(); ++i) values[static_cast<int>(i)] = valueOf(names[i]);
    Values = values;
}

// Looks up the label of the record whose key equals 1 and puts the cursor back afterwards. An
// empty result covers several cases alike: no label or key field, no records, no such key, or a
// blank label.
std::string TEXLBaseReportDM::GetFirstKeyLabel(TDataSet* DataSet) {
    const std::string labelField = GetTotalLabelField(DataSet);
    const std::string keyField = GetTotalKeyField(DataSet);
    if (labelField.empty() || keyField.empty() || DataSet->IsEmpty()) return std::string();
    TBookmark saved = DataSet->GetBookmark();
    DataSet->DisableControls();
    std::string label;
    try {
        if (DataSet->Locate(keyField, Variant(1))) label = VarToStr(DataSet->FieldByName(labelField)->Value());
        // The data set belongs to the caller, so its position is restored; if the saved record
        // can't be reached any more, the cursor goes to the first one.
        if (DataSet->BookmarkValid(saved))
            DataSet->GotoBookmark(saved);
        else
            DataSet->First();
    } catch (...) {
        // DisableControls is counted, so a failure must still be paired with EnableControls, or
        // the controls bound to this data set would stop updating.
        DataSet->FreeBookmark(saved);
        DataSet->EnableControls();
        throw;
    }
    DataSet->FreeBookmark(saved);
    DataSet->EnableControls();
    return label;
}

void TEXLBaseReportDM::OutTotals(TDataSet* DataSet, const std::string& Range, bool AutoFit) {
    Assert(DataSet != nullptr, "TEXLBaseReportDM.OutTotals: DataSet = nil");
    // The label doubles as the switch: with one, the matching rows get their own number format;
    // without one, the block is written with the formats of the template.
    const std::string keyLabel = GetFirstKeyLabel(DataSet);
    if (!keyLabel.empty())
        OutTotalsByLabel(DataSet, Range, keyLabel, AutoFit);
    else
        OutDataSetToRange(DataSet, Range, AutoFit);
}

void TEXLBaseReportDM::OutTotalsByLabel(TDataSet* DataSet, const std::string& Range, const std::string& KeyLabel,
                                        bool AutoFit) {
    OutDataSetToRangeByLabel(DataSet, Range, KeyLabel, GetTotalLabelField(DataSet), GetTotalValueField(DataSet),
                             AutoFit);
}

void TEXLBaseReportDM::OutDataSetToRange(TDataSet* DataSet, const std::string& Range, bool AutoFit) {
    int labelCol = 0, valueCol = 0;
    WriteDataSetToRange(DataSet, Range, AutoFit, nullptr, nullptr, labelCol, valueCol);
}

void TEXLBaseReportDM::OutDataSetToRangeByLabel(TDataSet* DataSet, const std::string& Range,
                                                const std::string& KeyLabel, const std::string& LabelField,
                                                const std::string& ValueField, bool AutoFit) {
    Assert(DataSet != nullptr, "TEXLBaseReportDM.OutDataSetToRangeByLabel: DataSet = nil");
    // The parser is asked for the columns of these two template texts. For a data set named Totals
    // with the fields NAME and AMOUNT they are "#Totals.NAME" and "#Totals.AMOUNT".
    const std::string prefix = "#" + DataSet->Name() + ".";
    const std::string labelText = prefix + LabelField;
    const std::string valueText = prefix + ValueField;
    int labelCol = 0, valueCol = 0;
    const std::string filled = WriteDataSetToRange(DataSet, Range, AutoFit, &labelText, &valueText, labelCol, valueCol);
    // a template without the label or the value cell has nothing to compare or to format
    if (LabelField.empty() || ValueField.empty() || labelCol == 0 || valueCol == 0) return;
    TWorksheet* out = OutputWorksheet("OutDataSetToRangeByLabel");
    const TCellRect area = out->Range(filled).Area();
    for (int row = area.Top; row <= area.Bottom; ++row) {
        // The label is read back from the finished sheet, not from the data set, so the test also
        // works for blocks several rows high: every row of the filled area is compared, and a row
        // without the key label gets kind 1.
        const uint8_t kind = out->Cells(row, labelCol).FormulaR1C1() == KeyLabel ? 3 : 1;
        SetRangeNumberFormat(Variant(CellAddress(row, valueCol)), Variant(), kind);
    }
}

// Scans the template cells, inserts one copy of the template rows per record below them, fills the
// copies and then deletes the template rows. Returns the address of the filled block, which starts
// at the same top row as Range. Checks and scanning come first, so a bad range or a closed data
// set leaves the sheet unchanged.
std::string TEXLBaseReportDM::WriteDataSetToRange(TDataSet* DataSet, const std::string& Range, bool AutoFit,
                                                  const std::string* LabelText, const std::string* ValueText,
                                                  int& LabelCol, int& ValueCol) {
    Assert(DataSet != nullptr, "TEXLBaseReportDM.OutDataSetToRange: DataSet = nil");
    TWorksheet* out = OutputWorksheet("OutDataSetToRange");
    TemplateWorksheet("OutDataSetToRange");  // the values go to both worksheets
    const TRange range = out->Range(Range);
    const TCellRect area = range.Area();
    // The row arithmetic below needs a single rectangle with real left and right columns, which a
    // multi-area, whole-row or whole-column range doesn't give.
    if (range.Areas().size() != 1 || area.WholeRows() || area.WholeColumns())
        throw Exception("TEXLBaseReportDM.OutDataSetToRange: \"" + Range + "\" is not one block of cells");

    TMyCellsParser parser;
    if (LabelText != nullptr)
        parser.ScanRangeEx(DataSet->Owner(), range, *LabelText, *ValueText, LabelCol, ValueCol);
    else
        parser.ScanRange(DataSet->Owner(), range);

    // a closed data set fails here, before the sheet changes
    DataSet->First();
    const int height = area.RowCount();
    // an empty data set still gets one copy, filled from the empty data set
    const int copies = std::max(1, DataSet->RecordCount());
    // For a template in rows 5 to 6 and three records, height is 2 and firstCopy is 7; six rows go
    // in at 7 to 12 and the copies start at 7, 9 and 11.
    const int firstCopy = area.Top + height;
    // the copies go in as one block, straight under the template rows: one shift of the rows below
    // however many records there are
    out->InsertRows(firstCopy, copies * height, false);
    // Whole rows are copied, not just the columns of Range, so that row heights and cells beside
    // the block come along. The values are later written between Left and Right only.
    TRange templateRows = out->Range(RectAddress(TCellRect::Rows(area.Top, area.Bottom)));
    for (int k = 0; k < copies; ++k) {
        const int top = firstCopy + k * height;
        templateRows.Copy(out->Range(RectAddress(TCellRect::Rows(top, top + height - 1))));
    }
    for (int k = 0; k < copies; ++k) {
        const int top = firstCopy + k * height;
        // The parser's items yield values of the current record, so a copy has to be filled before
        // Next moves on. With an empty data set, Next leaves it at the end and the loop stops
        // after the single copy.
        SetCellsOfParser(RectAddress({top, area.Left, top + height - 1, area.Right}), &parser);
        DataSet->Next();
        if (DataSet->Eof()) break;
    }
    // the template rows go; the copies move up into their place
    out->DeleteRows(area.Top, height);
    // Continues the example: once rows 5 and 6 are deleted, the three copies of two rows occupy
    // rows 5 to 10, that is 5 + 3 * 2 - 1.
    const std::string filled = RectAddress({area.Top, area.Left, area.Top + copies * height - 1, area.Right});
    CloseBlockEdges(filled, AutoFit);
    ClearCutCopyMode(EXLReport->Application());
    return filled;
}

void TEXLBaseReportDM::SetCellsOfParser(const std::string& Range, TMyCellsParser* Parser) {
    Assert(Parser != nullptr, "TEXLBaseReportDM.SetCellsOfParser: ACellsParser = nil");
    TWorksheet* out = OutputWorksheet("SetCellsOfParser");
    TWorksheet* templ = TemplateWorksheet("SetCellsOfParser");
    TRange outRange = out->Range(Range);
    TRange templRange = templ->Range(Range);
    const int rows = outRange.Rows().Count();
    const int cols = outRange.Columns().Count();
    // The product is formed in 64 bits so that a very large range can't overflow before the
    // comparison. The counts must match, since the loop below finds items purely by position.
    if (static_cast<long long>(rows) * cols != Parser->Count()) {
        Assert(false, std::string("TEXLBaseReportDM.SetCellsOfParser: CellsCount in ARange and ItemCount in "
                                  "ACellsParser is not equally") +
                          kCrLf + "ARange = " + Range + " Columns.Count = " + IntToStr(cols) + kCrLf +
                          "ACellsParser.ColumnsCount = " + IntToStr(Parser->Count()) + kCrLf);
    }
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            // Items run row by row from zero while cells count from one: with four columns, row 2
            // and column 3 is item (2 - 1) * 4 + 3 - 1 = 6.
            const Variant value = Parser->Items((r - 1) * cols + c - 1)->GetValue();
            // An empty value means there is nothing to write, and the cell keeps what was copied
            // from the template.
            if (value.IsEmpty()) continue;
            templRange.Item(r, c).SetValue(value);
            outRange.Item(r, c).SetValue(value);
        }
    }
}

// Gives the block a top and a bottom line that match its sides: the top row takes the look of the
// left edge of its first cell, the bottom row that of the right edge of its last cell. A side
// without a line removes the line above or below too.
void TEXLBaseReportDM::CloseBlockEdges(const std::string& Area, bool AutoFit) {
    TWorksheet* out = OutputWorksheet("CloseBlockEdges");
    TRange block = out->Range(Area);
    const TCellRect a = block.Area();
    if (AutoFit) block.EntireRow().AutoFit();
    const TRange firstRow = out->Range(CellAddress(a.Top, a.Left), CellAddress(a.Top, a.Right));
    const TRange lastRow = out->Range(CellAddress(a.Bottom, a.Left), CellAddress(a.Bottom, a.Right));
    CopyEdge(out->Cells(a.Top, a.Left).Borders(xlEdgeLeft), firstRow.Borders(xlEdgeTop));
    CopyEdge(out->Cells(a.Top, a.Right).Borders(xlEdgeRight), lastRow.Borders(xlEdgeBottom));
}

// --- TInserting -------------------------------------------------------------------------------------

TInserting::TInserting(TCollection* ACollection) : TCollectionItem(ACollection) {
    // ItemAdded runs inside the constructor, before SetRange, so an override may attach handlers
    // but must not rely on the range. The cast lets an item live in another kind of collection,
    // without the call.
    if (auto* list = dynamic_cast<TInsertingOrderList*>(ACollection)) list->ItemAdded(this);
}

void TInserting::SetRange(const std::string& Range) {
    Col1 = GetRangeFirstColStr(Range);
    Col2 = GetRangeLastColStr(Range);
    Row = GetRangeFirstRow(Range);
    Height = GetRangeLastRow(Range) - Row + 1;
}

// Gives the block's present place, including the rows added by earlier blocks: columns B to D with
// Row 12, Offset 4 and Height 2 give "B16:D17".
std::string TInserting::GetRange() const {
    return Col1 + IntToStr(Row + Offset) + ":" + Col2 + IntToStr(Row + Offset + Height - 1);
}

// One copy takes the place of the template rows, so just the further ones push the sheet down:
// three copies of height 2 add 4 rows. A count of 0 adds none, which agrees with the single copy
// the writer leaves for an empty data set.
int TInserting::AddedRows() const { return Count < 1 ? 0 : (Count - 1) * Height; }

void TInserting::Recalc(int& AOffset) {
    // Offset has to be set before OnCount, because the handler writes to the address GetRange
    // builds from it. The handler then sets Count, from which the shift for the next block
    // follows.
    Offset = AOffset;
    if (OnCount) OnCount(this, Count);
    AOffset += AddedRows();
}

// --- TInsertingOrderList --------------------------------------------------------------------------------

TInsertingOrderList::TInsertingOrderList() : TCollection(nullptr, TInserting::StaticClass()) {}

TInserting* TInsertingOrderList::Items(int Index) const { return static_cast<TInserting*>(TCollection::Items(Index)); }

TInserting* TInsertingOrderList::Add(const std::string& Range) {
    auto* item = static_cast<TInserting*>(TCollection::Add());
    try {
        item->SetRange(Range);
    } catch (...) {
        // Deleting the item also takes it out of the collection, so a range that can't be parsed
        // leaves no half-filled entry for Recalc to meet.
        delete item;
        throw;
    }
    return item;
}

// Each block is moved by the rows of the blocks before it in the list, so the items must stand in
// the order of their rows on the sheet, from the top down.
void TInsertingOrderList::Recalc() {
    int offset = 0;
    for (int i = 0; i < Count(); ++i) Items(i)->Recalc(offset);
}

void TInsertingOrderList::ItemAdded(TInserting* /*Item*/) {}

// --- TEXLTotalOrderList -----------------------------------------------------------------------------------

TEXLTotalOrderList::TEXLTotalOrderList(TEXLBaseReportDM* AReport) : FReport(AReport) {
    // Entries read "row=range", and adding the same text twice raises an error. The sort is by
    // text, so "12=" precedes "5="; the row lookup scans the entries and doesn't depend on that
    // order.
    FTemplates.SetSorted(true);
    FTemplates.SetDuplicates(TDuplicates::dupError);
}

TEXLTotalOrderList::~TEXLTotalOrderList() {
    // the component must not keep handlers of a list that is gone
    if (FActive && FReport != nullptr && FReport->EXLReport != nullptr) {
        FReport->EXLReport->OnSetCellValue = FSavedSetCellValue;
        FReport->EXLReport->OnAfterBuild = FSavedAfterBuild;
    }
}

TEXLReport* TEXLTotalOrderList::Component(const char* Routine) const {
    Assert(FReport != nullptr, std::string("TEXLTotalOrderList.") + Routine + ": Report = nil");
    Assert(FReport->EXLReport != nullptr, std::string("TEXLTotalOrderList.") + Routine + ": EXLReport = nil");
    return FReport->EXLReport;
}

void TEXLTotalOrderList::ItemAdded(TInserting* Item) {
    Item->OnCount = [this](TInserting* Sender, int& ACount) { DoCount(Sender, ACount); };
}

// "B5:D6" is stored as "5=B5:D6" with the data set as its object. Templates must be added before
// the build starts, because registrations keep a position in this sorted list and a later
// insertion could shift it.
void TEXLTotalOrderList::AddTemplate(const std::string& Range, TDataSet* DataSet) {
    FTemplates.AddObject(IntToStr(GetRangeFirstRow(Range)) + "=" + Range, DataSet);
}

void TEXLTotalOrderList::SetActive(bool Value) {
    // A second activation must do nothing: it would save this list's own handler as the previous
    // one, and DoBand would then call itself without end.
    if (Value == FActive) return;
    TEXLReport* report = Component("SetActive");
    FActive = Value;
    if (Value) {
        FSavedSetCellValue = report->OnSetCellValue;
        report->OnSetCellValue = [this](TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                        int Column, Variant& CellValue) {
            DoBand(Sender, Band, TemplateRow, ReportRow, Column, CellValue);
        };
        FSavedAfterBuild = report->OnAfterBuild;
        report->OnAfterBuild = [this](TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn) {
            DoAfterBuild(Sender, Sheet, LastRow, LastColumn);
        };
    } else {
        // Puts back whatever was installed before activation. Lists chained on one component must
        // therefore be switched off in reverse order, or a handler of the wrong list comes back.
        report->OnSetCellValue = FSavedSetCellValue;
        report->OnAfterBuild = FSavedAfterBuild;
        FSavedSetCellValue = nullptr;
        FSavedAfterBuild = nullptr;
    }
}

void TEXLTotalOrderList::DoBand(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                Variant& Value) {
    // The handler is called per cell, so column 1 stands for the start of a row and keeps a row
    // from being registered more than once.
    if (Column == 1) RegisterInserting(TemplateRow, ReportRow);
    if (FSavedSetCellValue) FSavedSetCellValue(Sender, Band, TemplateRow, ReportRow, Column, Value);
}

void TEXLTotalOrderList::RegisterInserting(int TemplateRow, int ReportRow) {
    int index = -1;
    for (int i = 0; i < FTemplates.Count() && index < 0; ++i)
        if (StrToIntDef(FTemplates.Names(i), -1) == TemplateRow) index = i;
    if (index < 0) return;
    TInserting* block = Add(FTemplates.ValueFromIndex(index));
    // The template address supplies columns and height, the build supplies the row: "B5:D6" placed
    // at report row 12 becomes B12:D13. A template row placed several times gets a block for every
    // placement.
    block->Row = ReportRow;
    TDataSet* main = Component("RegisterInserting")->DataSet();
    // The bookmark ties the block to the main record current at this moment; by the time totals
    // are written, the build has moved past it.
    const TBookmark mark = main != nullptr && main->Active() ? main->GetBookmark() : TBookmark();
    // The map holds an index and not a pointer, because push_back may move the registrations in
    // memory. For the same reason a pointer from FindRegistration is good only until the next
    // registration.
    FRegistrationOf[block] = FRegistrations.size();
    FRegistrations.push_back({block, index, mark});
}

const TEXLTotalOrderList::TRegistration* TEXLTotalOrderList::FindRegistration(const TInserting* Inserting) const {
    auto it = FRegistrationOf.find(Inserting);
    return it == FRegistrationOf.end() ? nullptr : &FRegistrations[it->second];
}

void TEXLTotalOrderList::DoAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn) {
    if (FSavedAfterBuild) FSavedAfterBuild(Sender, Sheet, LastRow, LastColumn);
    // Writing waits until the build is over, since inserting rows earlier would shift the rows the
    // build is still reporting.
    Recalc();
}

void TEXLTotalOrderList::DoCount(TInserting* Sender, int& ACount) {
    // Set first, because OutTotal and GetMainDSFieldsValues take the block from this field and not
    // from a parameter. A handler in OutTotalEvent replaces the default output and must set ACount
    // to the number of copies it wrote, or later blocks land on wrong rows.
    FCurrentInserting = Sender;
    const std::string templRange = GetTemplRangeOfInserting(Sender);
    if (OutTotalEvent)
        OutTotalEvent(this, templRange, ACount, Sender->GetRange());
    else
        OutTotal(this, templRange, Sender->GetRange(), ACount, false);
}

void TEXLTotalOrderList::OutTotal(TObject* /*Sender*/, const std::string& /*TemplRange*/,
                                  const std::string& /*Range*/, int& ACount, bool AutoFit) {
    TDataSet* dataSet = GetDSOfInserting(FCurrentInserting);
    // A template registered without a data set is left as it stands, and ACount keeps its value.
    if (dataSet == nullptr) return;
    Assert(FReport != nullptr, "TEXLTotalOrderList.OutTotal: Report = nil");
    FReport->OutTotals(dataSet, FCurrentInserting->GetRange(), AutoFit);
    ACount = dataSet->RecordCount();
}

void TEXLTotalOrderList::GetMainDSFieldsValues(const std::string& FieldNames, Variant& Values) {
    Assert(FCurrentInserting != nullptr, std::string("TEXLTotalOrderList.GetMainDSFieldsValues: FCurrentInserting = nil") +
                                             kCrLf + "function GetFieldsValues is necessary to use in \"OutTotalEvent\"");
    // Moves the main data set to the record the block was registered under, reads the fields and
    // returns to the former record. If that record can't be reached, the result is an empty value
    // and not an error.
    const TBookmark mark = GetFieldsOfInserting(FCurrentInserting);
    TDataSet* main = Component("GetMainDSFieldsValues")->DataSet();
    if (!mark || main == nullptr || !main->BookmarkValid(mark)) {
        Values = Variant();
        return;
    }
    TBookmark here = main->GetBookmark();
    main->DisableControls();
    auto restore = [&] {
        if (here && main->BookmarkValid(here)) main->GotoBookmark(here);
        main->FreeBookmark(here);
        main->EnableControls();
    };
    try {
        main->GotoBookmark(mark);
        FReport->GetFieldsValues(main, FieldNames, Values);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

TDataSet* TEXLTotalOrderList::GetDSOfInserting(TInserting* Inserting) {
    const TRegistration* reg = FindRegistration(Inserting);
    Assert(reg != nullptr, "TEXLTotalOrderList.GetDSOfInserting: vInd = -1");
    return dynamic_cast<TDataSet*>(FTemplates.Objects(reg->TemplateIndex));
}

// Gives the address on the template, cut to 100 characters, and not the place in the report; that
// comes from TInserting::GetRange.
std::string TEXLTotalOrderList::GetTemplRangeOfInserting(TInserting* Inserting) {
    const TRegistration* reg = FindRegistration(Inserting);
    Assert(reg != nullptr, "TEXLTotalOrderList.GetTemplRangeOfInserting: vInd = -1");
    return FTemplates.ValueFromIndex(reg->TemplateIndex).substr(0, 100);
}

// Hands back a bookmark, not field values; it is empty when the main data set was absent or closed
// at registration.
TBookmark TEXLTotalOrderList::GetFieldsOfInserting(TInserting* Inserting) {
    const TRegistration* reg = FindRegistration(Inserting);
    Assert(reg != nullptr, "TEXLTotalOrderList.GetFieldsOfInserting: vInd = -1");
    return reg->Bookmark;
}
