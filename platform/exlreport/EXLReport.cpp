/*
 * Builds a report sheet from a template sheet whose rows are divided into bands, and saves, shows
 * or prints it. Show sets the order: PrepareSheets copies the template and makes the result sheet,
 * then TBuilder::Run plans each band once, collects group changes and summed values in one pass
 * over the records, and writes the bands row by row, calling the event handlers on the way. The
 * band list is kept in template order, which is the writing order within a band type and the
 * nesting order of groups. Viewer, printer and preview folder are shared by all reports under one
 * lock.
 */
#include "exlreport/EXLReport.h"

#include "excel/NumberFormat.h"
#include "excel/SpreadsheetML.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cmath>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <mutex>

// =============================================================================================
// Range routines

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Splits "$AB$12" into letters and digits; false when it is not letters and/or digits.
bool SplitCell(const std::string& text, std::string& letters, std::string& digits) {
    std::string t = Trim(text);
    size_t i = 0;
    if (i < t.size() && t[i] == '$') ++i;
    size_t l = i;
    while (i < t.size() && IsAsciiLetter(t[i])) ++i;
    letters = t.substr(l, i - l);
    if (i < t.size() && t[i] == '$') ++i;
    size_t d = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    digits = t.substr(d, i - d);
    // Text left over, as in "A1B", fails, and so does a text with neither part. One part alone
    // passes ("AB" or "12"), so each caller checks the part it needs.
    return i == t.size() && (!letters.empty() || !digits.empty());
}

}  // namespace

std::string EXLReportGetRange(int Row, int Col) {
    if (!ValidRow(Row) || !ValidColumn(Col)) {
        throw EEXLReportError("EXLReportGetRange: row " + std::to_string(Row) + ", column " + std::to_string(Col) +
                              " lies outside the sheet");
    }
    return CellAddress(Row, Col);
}

// Without a colon the text is its own first and last cell, so "B2" gives "B2" from both functions,
// while "A1:C5" gives "A1" here and "C5" from the other.
std::string EXLReportGetRangeFirst(const std::string& Range) {
    size_t colon = Range.find(':');
    return Trim(colon == std::string::npos ? Range : Range.substr(0, colon));
}

std::string EXLReportGetRangeLast(const std::string& Range) {
    size_t colon = Range.find(':');
    return Trim(colon == std::string::npos ? Range : Range.substr(colon + 1));
}

int EXLReportGetRangeRow(const std::string& Cell) {
    std::string letters, digits;
    int row = 0;
    // More than seven digits are refused before the conversion; ValidRow then applies the sheet's
    // own limit. A column alone, such as "AB", has no digits and is refused too.
    if (!SplitCell(Cell, letters, digits) || digits.empty() || digits.size() > 7 || !TryStrToInt(digits, row) || !ValidRow(row)) {
        throw EEXLReportError("EXLReportGetRangeRow: \"" + Cell + "\" is not a cell address");
    }
    return row;
}

int EXLReportGetRangeColumn(const std::string& Cell) {
    std::string letters, digits;
    int col = 0;
    // A row is not needed here: "B" and "B7" give the same column. The 0 that stays when the text
    // does not split or has no letters is treated like a 0 from ColumnNumber, as a failure.
    if (SplitCell(Cell, letters, digits) && !letters.empty()) col = ColumnNumber(letters);
    if (col == 0) throw EEXLReportError("EXLReportGetRangeColumn: \"" + Cell + "\" is not a cell address");
    return col;
}

// =============================================================================================
// Bands

VCL_IMPLEMENT_CLASS(TEXLReportBand, TCollectionItem,
                    TClassBuilder<TEXLReportBand>(m)
                        .Item()
                        .Property("Name", &TEXLReportBand::Name, &TEXLReportBand::SetName)
                        .Property("BandType", &TEXLReportBand::BandType, &TEXLReportBand::SetBandType)
                        .Property("Range", &TEXLReportBand::Range, &TEXLReportBand::SetRange)
                        .Property("GroupID", &TEXLReportBand::GroupID, &TEXLReportBand::SetGroupID);)

VCL_IMPLEMENT_CLASS(TEXLReportGroupHeaderBand, TEXLReportBand,
                    TClassBuilder<TEXLReportGroupHeaderBand>(m)
                        .Item()
                        .Property("FieldName", &TEXLReportGroupHeaderBand::FieldName, &TEXLReportGroupHeaderBand::SetFieldName)
                        .Property("FooterBand", &TEXLReportGroupHeaderBand::FooterBand, &TEXLReportGroupHeaderBand::SetFooterBand);)

VCL_IMPLEMENT_CLASS(TEXLReportBands, TCollection, )
VCL_IMPLEMENT_CLASS(TEXLReportField, TCollectionItem,
                    TClassBuilder<TEXLReportField>(m)
                        .Item()
                        .Property("FieldName", &TEXLReportField::FieldName, &TEXLReportField::SetFieldName)
                        .Property("Value", &TEXLReportField::Value, &TEXLReportField::SetValue);)
VCL_IMPLEMENT_CLASS(TEXLReportFields, TCollection, )

TEXLReportBand::TEXLReportBand(TCollection* ACollection) : TCollectionItem(ACollection) {}

// An unknown type is refused here, where the band's name can still be told, and the band keeps the
// type it had.
void TEXLReportBand::SetBandType(uint8_t Value) {
    switch (Value) {
        case xlrbtTitle:
        case xlrbtGroupHeader:
        case xlrbtMasterData:
        case xlrbtGroupFooter:
        case xlrbtSummary:
            FBandType = Value;
            return;
        default:
            throw EEXLReportError("TEXLReportBand.SetBandType: band \"" + FName + "\": the band type " +
                                  std::to_string(Value) + " is unknown");
    }
}

// FRange and FRect change together, and only after the text has passed, so a refused range leaves
// both as they were. An empty text gives a rectangle of zeros, whose TopRow of 0 BandBefore reads
// as "no place yet". Whole columns and rows are refused because the builder plans every cell of
// the block.
void TEXLReportBand::SetRange(const std::string& Value) {
    if (Value.empty()) {
        FRange.clear();
        FRect = {0, 0, 0, 0};
        return;
    }
    TCellRect r;
    if (!TryParseArea(Value, r) || r.WholeColumns() || r.WholeRows()) {
        throw EEXLReportError("TEXLReportBand.SetRange: band \"" + FName + "\": \"" + Value + "\" is not a block of cells");
    }
    FRange = Value;
    FRect = r;
}

int TEXLReportBand::TopRow() const { return FRect.Top; }
int TEXLReportBand::BottomRow() const { return FRect.Bottom; }
int TEXLReportBand::LeftColumn() const { return FRect.Left; }
int TEXLReportBand::RightColumn() const { return FRect.Right; }

TEXLReportGroupHeaderBand::TEXLReportGroupHeaderBand(TCollection* ACollection) : TEXLReportBand(ACollection) {
    // A header created directly, without TEXLReportBands::Add, has the right type from the start
    // as well.
    SetBandType(xlrbtGroupHeader);
}

namespace {

// The N of "GroupFooterN" (also of "GroupFooterN - GHM"); -1 when the text is not such a name.
int FooterNumber(const std::string& text) {
    static const std::string prefix = "GroupFooter";
    std::string t = Trim(text);
    if (t.size() <= prefix.size() || !SameText(t.substr(0, prefix.size()), prefix)) return -1;
    size_t i = prefix.size(), d = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    int n;
    // No digits after the prefix, or more than an int can hold, also mean that the text names no
    // footer.
    if (i == d || !TryStrToInt(t.substr(d, i - d), n)) return -1;
    return n;
}

// Orders bands that start in the same row from the outside in and out again. With groups 1 and 2
// the ranks are title 0, headers 101 and 102, data 10000, footers 19998 (group 2) and 19999 (group
// 1), summary 30000: the inner footer comes before the outer one.
int NestingRank(const TEXLReportBand* b) {
    switch (b->BandType()) {
        case xlrbtTitle: return 0;
        case xlrbtGroupHeader: return 100 + b->GroupID();
        case xlrbtMasterData: return 10000;
        case xlrbtGroupFooter: return 20000 - b->GroupID();
        default: return 30000;
    }
}

// Template position decides first, nesting second. A band without a range has the top row 0 and is
// counted as INT_MAX, behind the placed ones. Bands equal in both are not before each other, so
// they keep the order in which they were added.
bool BandBefore(const TEXLReportBand* a, const TEXLReportBand* b) {
    int ta = a->TopRow() > 0 ? a->TopRow() : INT_MAX;
    int tb = b->TopRow() > 0 ? b->TopRow() : INT_MAX;
    if (ta != tb) return ta < tb;
    return NestingRank(a) < NestingRank(b);
}

}  // namespace

// The link goes by number, not by the footer's name: "GroupFooter2" finds the first group footer
// band whose GroupID is 2. A null result means that the builder writes no footer for this group.
TEXLReportBand* TEXLReportGroupHeaderBand::FooterBandObject() const {
    int n = FooterNumber(FFooterBand);
    if (n < 0 || !Collection()) return nullptr;
    TCollection* c = Collection();
    for (int i = 0; i < c->Count(); ++i) {
        auto* b = static_cast<TEXLReportBand*>(c->Items(i));
        if (b->BandType() == xlrbtGroupFooter && b->GroupID() == n) return b;
    }
    return nullptr;
}

TEXLReportBands::TEXLReportBands(TEXLReport* AOwner)
    : TCollection(AOwner, TEXLReportBand::StaticClass()), FReport(AOwner) {}

TEXLReportBand* TEXLReportBands::Items(int Index) const { return static_cast<TEXLReportBand*>(TCollection::Items(Index)); }

TEXLReportBand* TEXLReportBands::Add(const std::string& Name, uint8_t BandType, const std::string& Range, int GroupID) {
    // A group header needs its own class, since the builder asks it for the group field and the
    // footer. The constructor already appends the band to the collection, so a setter that throws
    // must not leave it there half set up; it is deleted before the exception goes on.
    TEXLReportBand* b = BandType == xlrbtGroupHeader ? new TEXLReportGroupHeaderBand(this) : new TEXLReportBand(this);
    try {
        b->SetName(Name);
        b->SetBandType(BandType);
        b->SetRange(Range);
        b->SetGroupID(GroupID);
    } catch (...) {
        delete b;
        throw;
    }
    // The new band itself is the last item and is left out of the search. It goes in front of the
    // first band it precedes, which keeps an ordered list ordered; when it precedes none, it stays
    // last.
    int pos = Count() - 1;
    for (int i = 0; i < Count() - 1; ++i) {
        if (BandBefore(b, Items(i))) {
            pos = i;
            break;
        }
    }
    b->SetIndex(pos);
    return b;
}

void TEXLReportBands::Sort() {
    std::vector<TEXLReportBand*> items;
    // The order is worked out on a copy of the list, because SetIndex moves items within the
    // collection. Placing them at 0, 1, 2 and so on leaves the places already filled alone.
    for (int i = 0; i < Count(); ++i) items.push_back(Items(i));
    std::stable_sort(items.begin(), items.end(), BandBefore);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) items[static_cast<size_t>(i)]->SetIndex(i);
}

// =============================================================================================
// Dictionary

TEXLReportField::TEXLReportField(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TEXLReportField::SetFieldName(const std::string& Value) {
    FFieldName = Value;
    auto* fields = dynamic_cast<TEXLReportFields*>(Collection());
    if (fields == nullptr) return;
    // a field not yet indexed is indexed under the name it has at the next lookup
    const auto& appended = fields->FAppended;
    // A field that is not waiting in FAppended may stand in the index under its former name, so
    // the index is dropped. A field just added waits there when the index is valid, so Add
    // followed by SetFieldName costs no rebuild.
    if (std::find(appended.begin(), appended.end(), this) == appended.end()) fields->InvalidateIndex();
}

TEXLReportFields::TEXLReportFields(TEXLReport* AOwner) : TCollection(AOwner, TEXLReportField::StaticClass()) {}

TEXLReportField* TEXLReportFields::Items(int Index) const { return static_cast<TEXLReportField*>(TCollection::Items(Index)); }

TEXLReportField* TEXLReportFields::Add() { return static_cast<TEXLReportField*>(TCollection::Add()); }

TEXLReportField* TEXLReportFields::Add(const std::string& FieldName, const Variant& Value) {
    TEXLReportField* f = Add();
    f->SetFieldName(FieldName);
    f->SetValue(Value);
    return f;
}

// Index and waiting list are emptied together, so neither can keep a pointer to a field that has
// been removed.
void TEXLReportFields::InvalidateIndex() const {
    FIndexValid = false;
    FIndex.clear();
    FAppended.clear();
}

void TEXLReportFields::ItemMoved(TCollectionItem* /*Item*/) {
    // the order decides only which of two fields of one name is found
    if (FHasDuplicates) InvalidateIndex();
}

// Only an append to a valid index can be caught up later. Any other change drops the index, and
// while there is none an append needs no note, since the next FindField reads all fields.
void TEXLReportFields::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    // The item is appended while still being constructed: it is read only at the next lookup.
    if (Action == cnAdded && FIndexValid) FAppended.push_back(Item);
    else InvalidateIndex();
}

TEXLReportField* TEXLReportFields::FindField(const std::string& FieldName) const {
    // Reports look names up once per cell and add fields as they go: a hashed index, kept up to
    // date on appends, keeps a build linear.
    if (!FIndexValid) {
        FIndex.clear();
        FIndex.reserve(static_cast<size_t>(Count()));
        FHasDuplicates = false;
        for (int i = 0; i < Count(); ++i) {
            TEXLReportField* f = Items(i);
            // emplace does not replace an entry, so the first field of a name in list order is the
            // one found. FHasDuplicates records that the order now matters, which ItemMoved asks
            // for.
            if (!FIndex.emplace(f->FieldName(), f).second) FHasDuplicates = true;
        }
        FAppended.clear();
        FIndexValid = true;
    } else if (!FAppended.empty()) {
        // appended in order, so an earlier field of the same name stays first
        for (TCollectionItem* item : FAppended) {
            auto* f = static_cast<TEXLReportField*>(item);
            if (!FIndex.emplace(f->FieldName(), f).second) FHasDuplicates = true;
        }
        FAppended.clear();
    }
    auto it = FIndex.find(std::string_view(FieldName));
    return it == FIndex.end() ? nullptr : it->second;
}

TEXLReportField* TEXLReportFields::FieldByName(const std::string& FieldName) const {
    TEXLReportField* f = FindField(FieldName);
    if (!f) throw EEXLReportError("TEXLReportFields.FieldByName: the dictionary has no field \"" + FieldName + "\"");
    return f;
}

// =============================================================================================
// The component

namespace {

// Settings shared by all reports of the process; Lock guards the other three. A viewer or printer
// is copied out under the lock and called after its release, so it may itself call SetViewer or
// SetPrinter without a deadlock.
struct THooks {
    std::mutex Lock;
    TEXLReportViewer Viewer;
    TEXLReportPrinter Printer;
    std::string PreviewFolder;
};

THooks& Hooks() {
    // Made at the first call, so the setters can be used even while other static objects are being
    // initialised.
    static THooks h;
    return h;
}

}  // namespace

VCL_IMPLEMENT_CLASS(TEXLReport, TComponent,
                    TClassBuilder<TEXLReport>(m)
                        .Component()
                        .Property("Template", &TEXLReport::Template, &TEXLReport::SetTemplate)
                        .Property("TemplSheet", &TEXLReport::TemplSheet, &TEXLReport::SetTemplSheet)
                        .Reference("DataSet", &TEXLReport::DataSet, &TEXLReport::SetDataSet)
                        .Object("Dictionary", &TEXLReport::Dictionary)
                        .Object("Bands", &TEXLReport::Bands)
                        .Event("OnBeforeBuild", &TEXLReport::OnBeforeBuild)
                        .Event("OnSetCellValue", &TEXLReport::OnSetCellValue)
                        .Event("OnFormatCell", &TEXLReport::OnFormatCell)
                        .Event("OnAfterBuild", &TEXLReport::OnAfterBuild)
                        .Event("OnGetDictValue", &TEXLReport::OnGetDictValue);)

TEXLReport::TEXLReport(TComponent* AOwner)
    : TComponent(AOwner),
      FDictionary(std::make_unique<TEXLReportFields>(this)),
      FBands(std::make_unique<TEXLReportBands>(this)),
      FApp(std::make_unique<TExcelApplication>()) {}

TEXLReport::~TEXLReport() {
    // The data set holds this report in its notification list and would otherwise notify a
    // destroyed object.
    if (FDataSet) FDataSet->RemoveFreeNotification(this);
}

void TEXLReport::SetTemplate(const std::string& FileName) {
    FTemplate = FileName;
    // A sheet chosen in the former template need not exist in the new one, so the choice is
    // cleared; in code the template is therefore set before the sheet. While a form is loading,
    // the name stays, since both properties then come from the stored form.
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading)) FTemplSheet.clear();
}

// The report does not own the data set. It asks to be told of its destruction, so that
// Notification can clear the pointer, and withdraws that request from the former data set first.
void TEXLReport::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet) return;
    if (FDataSet) FDataSet->RemoveFreeNotification(this);
    FDataSet = Value;
    if (FDataSet) FDataSet->FreeNotification(this);
}

void TEXLReport::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // A report whose data set has been destroyed is then in the same state as one that was not
    // given any.
    if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
}

void TEXLReport::Loaded() {
    TComponent::Loaded();
    // Bands receive their type and range property by property while loading, so their order can be
    // settled only now that all of them are read.
    FBands->Sort();
}

void TEXLReport::SetViewer(TEXLReportViewer Viewer) {
    std::lock_guard<std::mutex> l(Hooks().Lock);
    Hooks().Viewer = std::move(Viewer);
}

void TEXLReport::SetPrinter(TEXLReportPrinter Printer) {
    std::lock_guard<std::mutex> l(Hooks().Lock);
    Hooks().Printer = std::move(Printer);
}

void TEXLReport::SetPreviewFolder(const std::string& Folder) {
    std::lock_guard<std::mutex> l(Hooks().Lock);
    Hooks().PreviewFolder = Folder;
}

// Does not return: callers go on as if the failed condition held, as PrepareSheets does when it
// uses the source sheet after its check.
void TEXLReport::Fail(const std::string& Why) const {
    std::string who = Name().empty() ? std::string() : " (" + Name() + ")";
    throw EEXLReportError("TEXLReport.Show" + who + ": " + Why);
}

// Leaves the report with its own copy of the template sheet and a new result sheet of the same
// name and layout. Missing settings, an unreadable template and an unknown sheet are reported
// before the books at hand are closed, so such a failure changes nothing in the report.
void TEXLReport::PrepareSheets() {
    if (FTemplate.empty()) Fail("no template workbook is set");
    if (FTemplSheet.empty()) Fail("no template sheet is set");
    std::shared_ptr<const TWorkbook> cached;
    try {
        cached = LoadTemplateSheet(FTemplate, FTemplSheet);
    } catch (const EExcelError& e) {
        Fail(e.Message());
    }
    const TWorksheet* source = cached->FindSheet(FTemplSheet);
    if (!source) Fail("the template \"" + FTemplate + "\" has no sheet \"" + FTemplSheet + "\"");

    // The sheets belong to the books, so their pointers are cleared before the books are closed.
    FTemplateSheet = nullptr;
    FResultSheet = nullptr;
    if (FTemplateBook) FApp->CloseWorkbook(FTemplateBook);
    if (FResultBook) FApp->CloseWorkbook(FResultBook);
    FTemplateBook = FResultBook = nullptr;
    FApp->SetCutCopyMode(0);

    // The loaded workbook is shared and read-only; the report works on a copy of the one sheet it
    // needs.
    FTemplateBook = FApp->AddWorkbookCopy(*cached, {source->Name()});
    FTemplateSheet = FTemplateBook->Sheet(0);
    // The result book is made with the template's styles, so a style number read from the template
    // means the same in the output and Store can write it unchanged.
    FResultBook = FApp->AddWorkbook(FTemplateBook->StylesPtr());
    FResultSheet = FResultBook->AddSheet(source->Name());
    FResultSheet->CopyLayoutFrom(*FTemplateSheet);
}

// --- the build ----------------------------------------------------------------------------------

class TEXLReport::TBuilder {
public:
    // Borrows the sheets from the report, so PrepareSheets must have run. A builder serves a
    // single Run: the plans, the record lists and the row counter are not reset.
    explicit TBuilder(TEXLReport& r) : Rep(r), Tpl(r.FTemplateSheet), Out(r.FResultSheet) {}

    void Run();

private:
    // One piece of a cell's text. With a data set named Orders, "Total: #SUM(Orders.Amount)"
    // becomes a Literal "Total: " and a Sum. SumIndex is the field's place in SumFields and stays
    // -1 for the other kinds.
    struct TPart {
        enum Kind { Literal, Dict, Field, Sum } K = Literal;
        std::string Text;      // literal text, or the dictionary name
        TField* Fld = nullptr;  // Field, Sum
        int SumIndex = -1;
    };
    // What one template cell contributes each time its band is written. It is worked out once, so
    // that writing a record parses no template text.
    struct TCellPlan {
        enum Kind { kEmpty, kConstant, kFormula, kExpr } K = kEmpty;
        int Style = 0;
        TCellValue Value;   // Constant
        Variant Var;        // Constant, as handed to the events
        TFormulaPtr Formula;
        std::vector<TPart> Parts;
        bool Lone = false;
    };
    // A Height or RowStyle of -1 means that the template row sets none, and the output row is then
    // left as it is. Merges are kept with the row in which they begin.
    struct TRowPlan {
        int TemplateRow = 0;
        std::vector<TCellPlan> Cells;
        double Height = -1;
        bool Hidden = false;
        int RowStyle = -1;
        bool PageBreak = false;
        std::vector<TMergeSpan> Merges;
    };
    struct TBandPlan {
        TEXLReportBand* Band = nullptr;
        TCellRect Rect;
        std::vector<TRowPlan> Rows;
        bool HasSums = false;
    };
    // One group level; its index in Headers is the level, 0 being the outermost. Key is null when
    // the data set is not active, and Footer when the header leads to no footer band.
    struct THeader {
        TEXLReportGroupHeaderBand* Band = nullptr;
        TBandPlan* Plan = nullptr;
        TField* Key = nullptr;
        TBandPlan* Footer = nullptr;
    };

    TEXLReport& Rep;
    TWorksheet* Tpl;
    TWorksheet* Out;
    TDataSet* DS = nullptr;
    // Owns the band plans. The lists below and Headers hold plain pointers, which stay valid while
    // this vector grows because each plan is an object of its own on the heap.
    std::vector<std::unique_ptr<TBandPlan>> Plans;
    std::vector<TBandPlan*> Titles, Details, Summaries;
    std::vector<THeader> Headers;
    std::vector<TField*> SumFields;
    int NextRow = 1;
    int LastColumn = 0;
    // output rows of the template's print titles, where they were first written
    int TitleFirst = 0, TitleLast = 0;
    // per record: group keys and values of summed fields
    int RecordCount = 0;
    // For each record, the outermost group level whose key differs from the record before: 0 for
    // the first record, Headers.size() when no key changed. With groups by country and city, a new
    // city in the same country gives 1.
    std::vector<int> ChangeLevel;
    std::vector<std::vector<double>> SumValues;  // [field][record]
    // The last sum computed per field: the cells of one band row ask for the same scope.
    struct TSumCache {
        // The starting scope 0 to -1 is empty and matches no request, since PartValue answers
        // empty scopes itself.
        int Lo = 0, Hi = -1;
        double Value = 0;
    };
    std::vector<TSumCache> SumCache;
    double ScopeSum(int field);
    std::vector<TBookmark> Marks;
    // The first record of the current group at each level, kept until the group's footer needs it
    // for its sums.
    std::vector<int> GroupStart;
    int ScopeLo = 0, ScopeHi = -1;
    std::vector<Variant> RowValues;

    [[noreturn]] void Fail(const std::string& why) const { Rep.Fail(why); }
    TBandPlan* PlanBand(TEXLReportBand* band);
    void PlanCell(TCellPlan& plan, int row, int col, TBandPlan& band);
    void ParseExpressions(const std::string& text, TCellPlan& plan, TBandPlan& band);
    void Collect();
    void Position(int record);
    void Write(TBandPlan& band, TEXLReportBand* asBand, int lo, int hi);
    Variant PartValue(const TPart& p);
    std::string PartText(const TPart& p);
    Variant CellValue(const TCellPlan& plan, int row, int col);
    void Store(const TCellPlan& plan, TBandPlan& band, int tr, int row, int col, const Variant& v);
    int GroupEnd(int level, int start) const;
};

namespace {

bool IsNameChar(char32_t c) { return c == U'_' || (c >= U'0' && c <= U'9') || IsUnicodeLetter(c); }

// Reads a name (letters, digits, "_") at i of the code points.
std::u32string ReadName(const std::u32string& s, size_t& i) {
    size_t start = i;
    while (i < s.size() && IsNameChar(s[i])) ++i;
    return s.substr(start, i - start);
}

// The text of a value that stands inside a longer cell text. Empty and null values leave no trace,
// and numbers are written without regard to the cell's number format.
std::string TextOfValue(const Variant& v) {
    if (v.IsEmptyOrNull()) return {};
    if (v.IsStr()) return v.RawString();
    if (v.IsBool()) return v.AsBoolean() ? "TRUE" : "FALSE";
    if (v.IsDate()) return DateTimeToStr(v.AsDateTime());
    if (v.IsNumeric()) return GeneralNumberText(v.AsDouble());
    return VarToStr(v);
}

// A cell stores a date as a plain number, and only its format tells that it is one; the event
// handlers thus receive a date instead of a number. Error values are passed on as their text.
Variant VariantOfCell(const TCellValue& v, const std::string& format) {
    switch (v.Kind) {
        case TCellKind::Number:
            return IsDateTimeFormat(format) ? Variant::FromDate(v.Num) : Variant(v.Num);
        case TCellKind::String:
        case TCellKind::Error:
            return Variant(v.Str);
        case TCellKind::Boolean:
            return Variant(v.Num != 0);
        case TCellKind::Empty:
            return Variant();
    }
    return Variant();
}

// Null counts as 0 in a sum, and so does a value that is neither numeric nor a date.
double NumberOf(const Variant& v) {
    if (v.IsEmptyOrNull()) return 0;
    if (v.IsNumeric() || v.IsDate()) return v.AsDouble();
    return 0;
}

}  // namespace

// Splits the text at its "#" signs in one pass over the code points, trying #SUM(set.field), then
// #set.field, then a dictionary #name. What fits none of them is put back as literal text and so
// prints as written. Summed fields are registered in SumFields, which Collect reads, so all bands
// must be planned before the records are collected.
void TEXLReport::TBuilder::ParseExpressions(const std::string& text, TCellPlan& plan, TBandPlan& band) {
    std::u32string s = Utf8ToUtf32(text);
    std::string dsName = DS ? DS->Name() : std::string();
    std::vector<TPart> parts;
    auto literal = [&](const std::u32string& t) {
        if (t.empty()) return;
        // Adjoining literals are joined: "a # b" arrives in three pieces and ends up as one part.
        if (!parts.empty() && parts.back().K == TPart::Literal) parts.back().Text += Utf32ToUtf8(t);
        else parts.push_back({TPart::Literal, Utf32ToUtf8(t), nullptr, -1});
    };
    bool any = false;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != U'#') {
            size_t j = i;
            while (j < s.size() && s[j] != U'#') ++j;
            literal(s.substr(i, j - i));
            i = j;
            continue;
        }
        size_t j = i + 1;
        std::u32string name = ReadName(s, j);
        // A "#" without a name is plain text, and j still stands right behind it. In "##Name" the
        // first sign is thus kept and the second one starts the expression.
        if (name.empty()) {
            literal(U"#");
            i = j;
            continue;
        }
        std::string n1 = Utf32ToUtf8(name);
        // "#SUM" without a parenthesis is an ordinary name and may be a dictionary field.
        if (SameText(n1, "SUM") && j < s.size() && s[j] == U'(') {
            size_t k = j + 1;
            std::u32string set = ReadName(s, k);
            if (!set.empty() && k < s.size() && s[k] == U'.') {
                ++k;
                std::u32string field = ReadName(s, k);
                if (!field.empty() && k < s.size() && s[k] == U')') {
                    ++k;
                    TField* f = nullptr;
                    if (!dsName.empty() && AnsiSameText(Utf32ToUtf8(set), dsName)) f = DS->FindField(Utf32ToUtf8(field));
                    if (f) {
                        auto it = std::find(SumFields.begin(), SumFields.end(), f);
                        // Taken before push_back, which may invalidate the iterator; for a new
                        // field it equals the old size, the very place the field gets. A field
                        // summed in several cells is listed once, and the index also serves
                        // SumValues and SumCache.
                        int index = static_cast<int>(it - SumFields.begin());
                        if (it == SumFields.end()) SumFields.push_back(f);
                        parts.push_back({TPart::Sum, {}, f, index});
                        band.HasSums = true;
                        any = true;
                    } else {
                        literal(s.substr(i, k - i));  // another data set's sum stays as written
                    }
                    i = k;
                    continue;
                }
            }
            // An incomplete sum such as "#SUM(Orders)" stays text: "#SUM" is kept and the scan
            // goes on at the parenthesis.
            literal(s.substr(i, j - i));
            i = j;
            continue;
        }
        // The dot belongs to the expression only when a name character follows. In "#Company." it
        // ends the sentence, and "Company" is looked up in the dictionary.
        if (j + 1 < s.size() && s[j] == U'.' && IsNameChar(s[j + 1])) {
            size_t k = j + 1;
            std::u32string field = ReadName(s, k);
            TField* f = nullptr;
            if (!dsName.empty() && AnsiSameText(n1, dsName)) f = DS->FindField(Utf32ToUtf8(field));
            if (f) {
                parts.push_back({TPart::Field, {}, f, -1});
                any = true;
            } else {
                literal(s.substr(i, k - i));
            }
            i = k;
            continue;
        }
        // This lookup only decides between an expression and plain text; PartValue fetches the
        // value when the cell is written. A name must therefore be in the dictionary when the
        // bands are planned, for which OnBeforeBuild is still early enough.
        if (Rep.FDictionary->FindField(n1)) {
            parts.push_back({TPart::Dict, n1, nullptr, -1});
            any = true;
        } else {
            literal(s.substr(i, j - i));
        }
        i = j;
    }
    if (!any) return;  // stays a constant text
    plan.K = TCellPlan::kExpr;
    int exprs = 0;
    bool blanksOnly = true;
    for (const TPart& p : parts) {
        if (p.K == TPart::Literal) {
            if (p.Text.find_first_not_of(" \t") != std::string::npos) blanksOnly = false;
        } else {
            ++exprs;
        }
    }
    // A lone expression keeps the type of its value: " #Orders.Date " gives a date, the blanks
    // being dropped. "On #Orders.Date" or two expressions in one cell give a text.
    plan.Lone = exprs == 1 && blanksOnly;
    plan.Parts = std::move(parts);
}

void TEXLReport::TBuilder::PlanCell(TCellPlan& plan, int row, int col, TBandPlan& band) {
    // Taken before looking for content, because an empty template cell may still carry a style
    // that the output needs.
    plan.Style = Tpl->CellStyle(row, col);
    const TCell* c = Tpl->FindCell(row, col);
    if (!c) return;
    if (c->Formula) {
        plan.K = TCellPlan::kFormula;
        plan.Formula = c->Formula;
        return;
    }
    if (c->Kind() == TCellKind::Empty) return;
    plan.K = TCellPlan::kConstant;
    plan.Value = c->Value();
    plan.Var = VariantOfCell(plan.Value, Tpl->Workbook()->Styles().Get(plan.Style).NumberFormat);
    // The constant form is complete by now, which matters because ParseExpressions leaves it in
    // place when it recognises no expression.
    if (c->Kind() == TCellKind::String && c->Str().find('#') != std::string_view::npos) ParseExpressions(std::string(c->Str()), plan, band);
}

TEXLReport::TBuilder::TBandPlan* TEXLReport::TBuilder::PlanBand(TEXLReportBand* band) {
    if (band->Range().empty()) Fail("band \"" + band->Name() + "\" has no range");
    auto plan = std::make_unique<TBandPlan>();
    plan->Band = band;
    plan->Rect = {band->TopRow(), band->LeftColumn(), band->BottomRow(), band->RightColumn()};
    // A range may reach below the last used row but not begin there. The minimum of 1 lets a band
    // start in row 1 of an empty template sheet.
    if (plan->Rect.Top > std::max(1, Tpl->RowCount())) {
        Fail("the range " + band->Range() + " of band \"" + band->Name() + "\" lies outside the template sheet \"" +
             Tpl->Name() + "\"");
    }
    const TCellRect& r = plan->Rect;
    for (int row = r.Top; row <= r.Bottom; ++row) {
        TRowPlan rp;
        rp.TemplateRow = row;
        if (const TRowData* rd = Tpl->RowData(row)) {
            rp.Height = rd->Height;
            rp.Hidden = rd->Hidden;
            rp.RowStyle = rd->Style;
            rp.PageBreak = rd->PageBreak;
        }
        rp.Cells.resize(static_cast<size_t>(r.ColumnCount()));
        for (int col = r.Left; col <= r.Right; ++col) PlanCell(rp.Cells[static_cast<size_t>(col - r.Left)], row, col, *plan);
        plan->Rows.push_back(std::move(rp));
    }
    for (const TCellRect& m : Tpl->MergesIn(r)) {
        // Stored relative to the row in which the merge begins, so that it moves with each copy of
        // the band: a merge over template rows 5 and 6 has a Down of 1.
        plan->Rows[static_cast<size_t>(m.Top - r.Top)].Merges.push_back({m.Left, m.Right, m.Bottom - m.Top});
    }
    Plans.push_back(std::move(plan));
    return Plans.back().get();
}

// The last record of the group of `level` that begins at `start`: records belong to it as long as
// their change lies at a deeper level. With ChangeLevel 0, 2, 1, 0 the group from record 0 ends at
// record 2 on level 0 and at record 1 on level 1.
int TEXLReport::TBuilder::GroupEnd(int level, int start) const {
    int j = start + 1;
    while (j < RecordCount && ChangeLevel[static_cast<size_t>(j)] > level) ++j;
    return j - 1;
}

void TEXLReport::TBuilder::Collect() {
    // one pass over the records: group keys, summed values and a bookmark of each record
    size_t levels = Headers.size();
    std::vector<Variant> prev(levels), cur(levels);
    SumValues.assign(SumFields.size(), {});
    SumCache.assign(SumFields.size(), {});
    DS->First();
    int i = 0;
    while (!DS->Eof()) {
        for (size_t k = 0; k < levels; ++k) cur[k] = Headers[k].Key->Value();
        // The value for "no key changed". The outermost differing level wins, and all levels
        // inside it start anew with it: when the country changes, a new city group begins even if
        // the city's name is the same.
        int change = static_cast<int>(levels);
        if (i == 0) {
            change = 0;
        } else {
            for (size_t k = 0; k < levels; ++k) {
                if (!Variant::VarSame(cur[k], prev[k])) {
                    change = static_cast<int>(k);
                    break;
                }
            }
        }
        ChangeLevel.push_back(change);
        for (size_t f = 0; f < SumFields.size(); ++f) SumValues[f].push_back(NumberOf(SumFields[f]->Value()));
        Marks.push_back(DS->GetBookmark());
        // Keeps this record's keys for the next comparison without copying them; the old ones left
        // in cur are overwritten on the next turn.
        std::swap(prev, cur);
        ++i;
        DS->Next();
    }
    RecordCount = i;
}

// The sum of a field over the records of the current scope, added up directly (a difference of running
// totals would carry the rounding error of everything before the group).
double TEXLReport::TBuilder::ScopeSum(int field) {
    TSumCache& c = SumCache[static_cast<size_t>(field)];
    // The scope alone identifies the result, since SumValues no longer changes once Collect is
    // done.
    if (c.Lo == ScopeLo && c.Hi == ScopeHi) return c.Value;
    const std::vector<double>& v = SumValues[static_cast<size_t>(field)];
    // Neumaier's compensated summation.
    double sum = 0, comp = 0;
    for (int i = ScopeLo; i <= ScopeHi; ++i) {
        double x = v[static_cast<size_t>(i)];
        double t = sum + x;
        // comp gathers the low digits that each addition rounds off, worked out from the larger of
        // the two operands. For 1, 1e100, 1, -1e100 the plain sum ends at 0 while comp has reached
        // 2, and 2 is the right result.
        comp += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
        sum = t;
    }
    c = {ScopeLo, ScopeHi, sum + comp};
    return c.Value;
}

// Records count from 0 here, RecNo from 1. Calling this again for the current record costs only
// the comparison, so Run does it after each band, in case a handler has moved the data set.
void TEXLReport::TBuilder::Position(int record) {
    if (DS->RecNo() != record + 1) DS->GotoBookmark(Marks[static_cast<size_t>(record)]);
}

Variant TEXLReport::TBuilder::PartValue(const TPart& p) {
    switch (p.K) {
        case TPart::Literal:
            return Variant(p.Text);
        case TPart::Dict: {
            TEXLReportField* f = Rep.FDictionary->FindField(p.Text);
            // The field was there when the cell was planned; if a handler has removed it since,
            // the expression prints as written.
            if (!f) return Variant("#" + p.Text);
            // A copy, so what OnGetDictValue puts into it counts for this cell only and leaves the
            // dictionary as it is.
            Variant v = f->Value();
            if (Rep.OnGetDictValue) Rep.OnGetDictValue(&Rep, f->FieldName(), v);
            return v;
        }
        case TPart::Field:
            // Without records there is no current one to read from; the null becomes an empty
            // cell, or nothing within a text.
            if (RecordCount == 0) return Variant::Null();
            return p.Fld->Value();
        case TPart::Sum: {
            // A sum over no records is 0 and not blank, so a summary still shows a figure when the
            // data set is empty.
            if (ScopeHi < ScopeLo) return Variant(0.0);
            return Variant(ScopeSum(p.SumIndex));
        }
    }
    return Variant();
}

Variant TEXLReport::TBuilder::CellValue(const TCellPlan& plan, int row, int col) {
    switch (plan.K) {
        case TCellPlan::kEmpty:
            return Variant();
        case TCellPlan::kConstant:
            return plan.Var;
        case TCellPlan::kFormula:
            // the handlers see the formula as it reads in the output cell
            if (!Rep.OnSetCellValue && !Rep.OnFormatCell) return Variant();
            return Variant(plan.Formula->A1(row, col));
        case TCellPlan::kExpr: {
            if (plan.Lone) {
                for (const TPart& p : plan.Parts) {
                    if (p.K != TPart::Literal) return PartValue(p);
                }
            }
            std::string text;
            for (const TPart& p : plan.Parts) text += TextOfValue(PartValue(p));
            return Variant(text);
        }
    }
    return Variant();
}

// Writes one value into the output cell, trying the special cases in turn: an untouched formula,
// an empty value, a formula text, an unchanged constant, and last the general conversion. `tr`
// serves only to name the template row in an error message.
void TEXLReport::TBuilder::Store(const TCellPlan& plan, TBandPlan& band, int tr, int row, int col, const Variant& v) {
    if (plan.K == TCellPlan::kFormula && !Rep.OnSetCellValue) {
        Out->PutFormula(row, col, plan.Style, plan.Formula);  // no handler could have changed it
        return;
    }
    bool empty = v.IsEmptyOrNull() || (v.IsStr() && v.RawString().empty());
    if (empty) {
        // The output cell may already exist, as a handler can write ahead into later rows; it is
        // cleared so that its content does not show through. A styled cell stays as an empty one,
        // while without a style no cell is made. EnsureCell is called again after ClearCell, so
        // that nothing rests on the reference obtained before.
        if (plan.Style != 0) {
            TCell& c = Out->EnsureCell(row, col);
            if (c.Formula || c.Kind() != TCellKind::Empty) Out->ClearCell(row, col, false);
            Out->EnsureCell(row, col).Style = plan.Style;
        } else if (Out->FindCell(row, col)) {
            Out->ClearCell(row, col, true);
        }
        return;
    }
    // Reached only when OnSetCellValue is set; the first character can be read because empty texts
    // have been dealt with above. A text equal to the template formula at this place keeps the
    // planned formula object, and only a changed one is parsed. A handler's text without "=" goes
    // on as an ordinary value.
    if (plan.K == TCellPlan::kFormula && v.IsStr() && v.RawString()[0] == '=') {
        const std::string& text = v.RawString();
        TFormulaPtr f = plan.Formula;
        if (text != f->A1(row, col)) {
            try {
                f = TFormula::FromA1(text, row, col);
            } catch (const EExcelError& e) {
                Fail("band \"" + band.Band->Name() + "\", template row " + std::to_string(tr) + ", cell " +
                     CellAddress(row, col) + ": " + e.Message());
            }
        }
        Out->PutFormula(row, col, plan.Style, std::move(f));
        return;
    }
    // The type is compared as well, so a handler that turns a number into a text is not overruled.
    // The planned cell value is stored instead of v because it still has its kind: an error value
    // was handed to the events as mere text.
    if (plan.K == TCellPlan::kConstant && v.VarType() == plan.Var.VarType() && Variant::VarSame(v, plan.Var)) {
        Out->PutCell(row, col, plan.Style, plan.Value);
        return;
    }
    bool date = false;
    TCellValue cv;
    try {
        cv = TWorksheet::VariantToCell(v, date);
    } catch (const EExcelError& e) {
        Fail("band \"" + band.Band->Name() + "\", cell " + CellAddress(row, col) + ": " + e.Message());
    }
    if (!date) {
        Out->PutCell(row, col, plan.Style, std::move(cv));
        return;
    }
    // The style must be in place first, because AssignValue goes by the cell's format.
    Out->EnsureCell(row, col).Style = plan.Style;
    Out->AssignValue(row, col, v);  // a date in a General cell takes the date format
}

// Appends the band's rows to the output at NextRow. `lo` and `hi` are the first and last record,
// counted from 0, that its sums cover; a `hi` below `lo` is an empty scope. Fields are read from
// the data set's current record, so the caller positions it beforehand. `asBand` is the band the
// handlers are told.
void TEXLReport::TBuilder::Write(TBandPlan& band, TEXLReportBand* asBand, int lo, int hi) {
    ScopeLo = lo;
    ScopeHi = hi;
    const TCellRect& r = band.Rect;
    LastColumn = std::max(LastColumn, r.Right);
    size_t width = static_cast<size_t>(r.ColumnCount());
    const TPageSetup& tps = Tpl->PageSetup();
    for (TRowPlan& rp : band.Rows) {
        int row = NextRow++;
        if (row > kMaxRows) Fail("the report has more rows than a sheet holds");
        // Print titles must form one block of rows. The first title row written opens the block,
        // and it grows only while rows follow without a gap and in template order. Template rows 2
        // and 3 written as rows 2 and 3 give 2 to 3; a later copy of them in row 10 changes
        // nothing.
        if (tps.PrintTitleFirstRow > 0 && rp.TemplateRow >= tps.PrintTitleFirstRow &&
            rp.TemplateRow <= tps.PrintTitleLastRow) {
            if (TitleFirst == 0) TitleFirst = TitleLast = row;
            else if (row == TitleLast + 1 && rp.TemplateRow - tps.PrintTitleFirstRow == row - TitleFirst) TitleLast = row;
        }
        const TRowData* existing = Out->RowData(row);
        // A handler may have set the height of this row, or hidden it, while an earlier row was
        // being written. Its setting then goes before the template's.
        bool handlerHeight = existing && (existing->Height >= 0 || existing->Hidden);
        if (!handlerHeight && (rp.Height >= 0 || rp.Hidden)) {
            TRowData& rd = Out->EnsureRow(row);
            rd.Height = rp.Height;
            rd.Hidden = rp.Hidden;
        }
        if (rp.RowStyle >= 0) Out->EnsureRow(row).Style = rp.RowStyle;
        if (rp.PageBreak && row > 1) Out->SetPageBreak(row, true);
        if (!rp.Merges.empty()) {
            std::vector<TMergeSpan>& ms = Out->EnsureRow(row).Merges;
            ms.reserve(ms.size() + rp.Merges.size());
        }
        for (const TMergeSpan& m : rp.Merges) {
            // With a Down of 1, a merge whose copy begins in row 20 covers rows 20 and 21. Its
            // bottom needs a check of its own, as it can lie below the row being written.
            TCellRect mr{row, m.Left, row + m.Down, m.Right};
            if (mr.Bottom > kMaxRows) Fail("the report has more rows than a sheet holds");
            // Merges already standing in this area, such as a handler's, give way to the
            // template's.
            Out->RemoveMerges(mr);
            Out->AddMerge(mr);
        }
        RowValues.resize(width);
        Out->EnsureRow(row).Cells.reserve(width);
        for (size_t k = 0; k < width; ++k) {
            int col = r.Left + static_cast<int>(k);
            const TCellPlan& plan = rp.Cells[k];
            Variant v = CellValue(plan, row, col);
            if (Rep.OnSetCellValue) Rep.OnSetCellValue(&Rep, asBand, rp.TemplateRow, row, col, v);
            Store(plan, band, rp.TemplateRow, row, col, v);
            // Moved only now, after Store has read it; it is the value as OnSetCellValue left it.
            RowValues[k] = std::move(v);
        }
        // Runs when all cells of the band's row are stored, so a handler that formats one cell by
        // looking at another finds the whole row in place.
        if (Rep.OnFormatCell) {
            for (size_t k = 0; k < width; ++k) {
                Rep.OnFormatCell(&Rep, asBand, rp.TemplateRow, row, r.Left + static_cast<int>(k), Out, RowValues[k]);
            }
        }
    }
}

// Plans the bands, collects the records, then writes the titles, the groups with their data rows,
// and the summaries. Planning must be finished before Collect, which needs the group keys and the
// list of summed fields that planning yields.
void TEXLReport::TBuilder::Run() {
    DS = Rep.FDataSet;
    TEXLReportBands* bands = Rep.FBands.get();
    // the bands as they stand now, in list order
    std::vector<TEXLReportBand*> list;
    for (int i = 0; i < bands->Count(); ++i) list.push_back(bands->Items(i));
    std::unordered_map<TEXLReportBand*, TBandPlan*> planOf;
    for (TEXLReportBand* b : list) {
        switch (b->BandType()) {
            case xlrbtTitle:
                Titles.push_back(planOf[b] = PlanBand(b));
                break;
            case xlrbtMasterData:
                Details.push_back(planOf[b] = PlanBand(b));
                break;
            case xlrbtSummary:
                Summaries.push_back(planOf[b] = PlanBand(b));
                break;
            case xlrbtGroupHeader: {
                // SetBandType accepts the group header type on a plain band as well, so the class
                // has to be checked.
                auto* h = dynamic_cast<TEXLReportGroupHeaderBand*>(b);
                if (!h) Fail("band \"" + b->Name() + "\" is a group header without a group field");
                if (h->FieldName().empty()) Fail("group header \"" + b->Name() + "\" names no group field");
                if (!DS) Fail("group header \"" + b->Name() + "\" needs a data set");
                TField* key = nullptr;
                // A data set that is not active is allowed: no record is read then, the null key
                // goes unused, and titles and summaries are still written.
                if (DS->Active()) {
                    key = DS->FindField(h->FieldName());
                    if (!key) Fail("group header \"" + b->Name() + "\": the data set has no field \"" + h->FieldName() + "\"");
                }
                Headers.push_back({h, planOf[b] = PlanBand(b), key, nullptr});
                break;
            }
            case xlrbtGroupFooter:
                break;  // written through its header
            default:
                Fail("band \"" + b->Name() + "\" has the unknown band type " + std::to_string(b->BandType()));
        }
    }
    for (THeader& h : Headers) {
        // Footers are planned through their headers only, so one that no header leads to is not
        // written.
        if (TEXLReportBand* f = h.Band->FooterBandObject()) h.Footer = PlanBand(f);
    }

    struct TControls {
        TDataSet* D = nullptr;
        // Enables the data set's controls again on every way out, also when a handler or Fail
        // throws. D is set only after DisableControls, which keeps the two calls paired.
        ~TControls() {
            if (D) D->EnableControls();
        }
    } controls;
    bool records = DS && DS->Active();
    if (records) {
        DS->DisableControls();
        controls.D = DS;
        Collect();
    }
    int n = RecordCount;
    // Titles read their fields from the first record, while their sums cover all of them. Without
    // records their scope is 0 to -1, which is empty.
    if (n > 0) Position(0);
    for (TBandPlan* t : Titles) Write(*t, t->Band, 0, n - 1);
    int levels = static_cast<int>(Headers.size());
    GroupStart.assign(static_cast<size_t>(levels), 0);
    for (int i = 0; i < n; ++i) {
        Position(i);
        int change = ChangeLevel[static_cast<size_t>(i)];
        std::vector<const TCellRect*> started;
        for (int k = change; k < levels; ++k) {
            // Set before the check for identical ranges, because the group's footer needs its
            // start even when the header is not written.
            GroupStart[static_cast<size_t>(k)] = i;
            THeader& h = Headers[static_cast<size_t>(k)];
            bool same = false;
            for (const TCellRect* s : started) same = same || *s == h.Plan->Rect;
            if (same) continue;  // identical header ranges that start together are written once
            started.push_back(&h.Plan->Rect);
            // A header stands above its records, so a sum in it needs the end of the group in
            // advance. Without sums nothing reads the scope's end, and the search is spared.
            int hi = h.Plan->HasSums ? GroupEnd(k, i) : i;
            Write(*h.Plan, h.Band, i, hi);
            Position(i);
        }
        for (TBandPlan* d : Details) {
            Write(*d, d->Band, i, i);
            Position(i);
        }
        // The groups that end with this record are those from the next record's change level
        // inward; after the last record 0 closes them all. Footers run from the inside out: with
        // two levels and a next change of 1, only the inner footer is written.
        int nextChange = i + 1 < n ? ChangeLevel[static_cast<size_t>(i + 1)] : 0;
        for (int k = levels - 1; k >= nextChange; --k) {
            THeader& h = Headers[static_cast<size_t>(k)];
            if (!h.Footer) continue;
            Write(*h.Footer, h.Footer->Band, GroupStart[static_cast<size_t>(k)], i);
            Position(i);
        }
    }
    if (n > 0) Position(n - 1);
    for (TBandPlan* s : Summaries) Write(*s, s->Band, 0, n - 1);
    // Whatever the summaries' handlers did, OnAfterBuild finds the data set on its last record.
    if (n > 0) Position(n - 1);

    // the print titles repeat the rows the template's title rows became (none when not written)
    Out->PageSetup().PrintTitleFirstRow = TitleFirst;
    Out->PageSetup().PrintTitleLastRow = TitleLast;

    // NextRow - 1 is the last row written, 0 when no band wrote any.
    if (Rep.OnAfterBuild) Rep.OnAfterBuild(&Rep, Out, NextRow - 1, LastColumn);
}

// An empty file name asks for a preview. The hooks are checked first, so that a missing viewer or
// printer is reported before the work of a build. FBuilt is set only after PrepareSheets: a
// template that fails to load can be corrected and Show called again, whereas an error during the
// build uses up the report.
void TEXLReport::Show(const std::string& FileName) {
    if (FBuilt) Fail("the report has been built already; a report is built once");
    {
        std::lock_guard<std::mutex> l(Hooks().Lock);
        if (FileName.empty() && !Hooks().Viewer) Fail("no viewer is set up for previews");
        if (FAutoPrint && !Hooks().Printer) Fail("no printer is set up");
    }
    PrepareSheets();
    FBuilt = true;
    // The handler can still change dictionary, bands and data set here, since the builder reads
    // them afterwards.
    if (OnBeforeBuild) OnBeforeBuild(this);
    // what handlers put into the result sheet's cells and rows before the build is replaced by it
    FResultSheet->ClearRows();
    FSavedFileName.clear();
    {
        // The block ends the builder's life, and with it the plans and collected values, before
        // the workbook is saved.
        TBuilder builder(*this);
        builder.Run();
    }
    std::string written;
    try {
        written = FileName.empty() ? SavePreview() : FResultBook->SaveAs(FileName);
    } catch (const EExcelError& e) {
        Fail(e.Message());
    }
    FSavedFileName = written;
    if (FileName.empty()) {
        TEXLReportViewer viewer;
        {
            std::lock_guard<std::mutex> l(Hooks().Lock);
            viewer = Hooks().Viewer;
        }
        // Asked again because SetViewer may have replaced the viewer since the check at the start.
        if (!viewer) Fail("no viewer is set up for previews");
        viewer(written);
    }
    if (FAutoPrint) Print(written);
}

std::string TEXLReport::SavePreview() {
    std::string folder;
    {
        std::lock_guard<std::mutex> l(Hooks().Lock);
        folder = Hooks().PreviewFolder;
    }
    if (folder.empty()) folder = std::filesystem::temp_directory_path().string();
    std::error_code ec;
    // An error is not reported here: if the folder cannot be made, mkstemps fails and the message
    // names the folder.
    std::filesystem::create_directories(folder, ec);
    std::string pattern = (std::filesystem::path(folder) / "Report-XXXXXX.xlsx").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // 5 is the length of ".xlsx", which has to stay behind the replaced X's. The empty file it
    // makes reserves the name until SaveAs writes there.
    int fd = mkstemps(name.data(), 5);
    if (fd < 0) Fail("the preview file cannot be made in \"" + folder + "\": " + std::strerror(errno));
    close(fd);
    std::string path(name.data());
    try {
        return FResultBook->SaveAs(path);
    } catch (...) {
        // Removes the reserved file, so that a failed save leaves no empty preview behind.
        std::filesystem::remove(path, ec);
        throw;
    }
}

void TEXLReport::Print(const std::string& FileName) {
    TEXLReportPrinter printer;
    {
        std::lock_guard<std::mutex> l(Hooks().Lock);
        printer = Hooks().Printer;
    }
    // The hook can have been taken away since Show checked it.
    if (!printer) Fail("no printer is set up");
    printer(FileName, FPrinterName, FCopies);
}
