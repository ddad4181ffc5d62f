/*
 * Keeps a grid of columns in step with the data set behind its data source and turns keys, scroll
 * codes and wheel steps into moves of that data set. TGridDataLink forwards data events to the
 * grid: layout and activation changes rebuild the default columns, and every forwarded event ends
 * in SyncCurrent, which recomputes the current record number and the first visible row. Painting
 * and hit geometry work from those two numbers and the column widths. Input handlers move the data
 * set rather than the numbers, so the new position comes back through the link.
 */
#include "vcl/DBGrids.h"

#include "rtl/SysUtils.h"
#include "vcl/Forms.h"

#include <algorithm>

// The names stand in the order of the enumerators in DBGrids.h; keep both lists in step when an
// option is added.
VCL_ENUM_INFO(TDBGridColumnsState, "csDefault", "csCustomized")
VCL_ENUM_INFO(TDBGridOption, "dgEditing", "dgAlwaysShowEditor", "dgTitles", "dgIndicator", "dgColumnResize",
              "dgColLines", "dgRowLines", "dgTabs", "dgRowSelect", "dgAlwaysShowSelection", "dgConfirmDelete",
              "dgCancelOnExit", "dgMultiSelect")

VCL_IMPLEMENT_CLASS(TColumnTitle, TPersistent,
                    TClassBuilder<TColumnTitle>(m)
                        .Property("Alignment", &TColumnTitle::Alignment, &TColumnTitle::SetAlignment)
                        .Property("Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption)
                        .Property("Color", &TColumnTitle::Color, &TColumnTitle::SetColor)
                        .Object("Font", &TColumnTitle::Font);)
VCL_IMPLEMENT_CLASS(TColumn, TCollectionItem,
                    TClassBuilder<TColumn>(m)
                        .Item()
                        .Property("Alignment", &TColumn::Alignment, &TColumn::SetAlignment)
                        .Property("Color", &TColumn::Color, &TColumn::SetColor)
                        .Property("FieldName", &TColumn::FieldName, &TColumn::SetFieldName)
                        .Object("Font", &TColumn::Font)
                        .Property("ReadOnly", &TColumn::ReadOnly, &TColumn::SetReadOnly)
                        .Object("Title", static_cast<TColumnTitle* (TColumn::*)()>(&TColumn::Title))
                        .Property("Visible", &TColumn::Visible, &TColumn::SetVisible)
                        .Property("Width", &TColumn::Width, &TColumn::SetWidth);)
VCL_IMPLEMENT_CLASS(TDBGridColumns, TCollection)
VCL_IMPLEMENT_CLASS(TCustomDBGrid, TCustomGrid,
                    TClassBuilder<TCustomDBGrid>(m)
                        .Object("Columns", static_cast<TDBGridColumns* (TCustomDBGrid::*)()>(&TCustomDBGrid::Columns))
                        .Reference("DataSource", &TCustomDBGrid::DataSource, &TCustomDBGrid::SetDataSource)
                        .Property("DefaultDrawing", &TCustomDBGrid::DefaultDrawing, &TCustomDBGrid::SetDefaultDrawing)
                        .Property("Options", &TCustomDBGrid::Options, &TCustomDBGrid::SetOptions)
                        .Property("ReadOnly", &TCustomDBGrid::ReadOnly, &TCustomDBGrid::SetReadOnly)
                        .Object("TitleFont", &TCustomDBGrid::TitleFont)
                        .Event("OnCellClick", &TCustomDBGrid::OnCellClick)
                        .Event("OnDrawColumnCell", &TCustomDBGrid::OnDrawColumnCell);)
VCL_IMPLEMENT_CLASS(TDBGrid, TCustomDBGrid, TClassBuilder<TDBGrid>(m).Component();)

// The grid's link to its data source.
class TGridDataLink : public TDataLink {
public:
    // The link keeps a plain pointer to the grid, which creates it in its constructor and deletes
    // it in its destructor.
    explicit TGridDataLink(TCustomDBGrid* AGrid) : FGrid(AGrid) {}

protected:
    void ActiveChanged() override { FGrid->LinkActiveChanged(); }
    void DataSetChanged() override { FGrid->LinkDataChanged(); }
    // The scroll distance is ignored because SyncCurrent reads the record number afresh instead of
    // adding to the old one.
    void DataSetScrolled(int) override { FGrid->LinkDataChanged(); }
    void LayoutChanged() override { FGrid->LinkLayoutChanged(); }

private:
    TCustomDBGrid* FGrid;
};

// --- TColumnTitle and TColumn -------------------------------------------------------------------------

std::string TColumnTitle::Caption() const {
    // The flag, not the text, decides, so a caption deliberately set to an empty string stays
    // empty instead of falling back to the field's label.
    if (FCaptionSet) return FCaption;
    if (TField* f = FColumn->Field()) return f->DisplayLabel();
    return FColumn->FieldName();
}

void TColumnTitle::SetCaption(const std::string& Value) {
    FCaption = Value;
    FCaptionSet = true;
}

TPersistent* TColumnTitle::GetOwner() const { return FColumn; }

// A column made while RebuildColumns runs sees FBuilding set and is marked as not stored; one made
// any other way counts as declared and turns the collection customized if it is the first. The
// grid's font is copied here once, so the column then has its own font to change.
TColumn::TColumn(TCollection* ACollection) : TCollectionItem(ACollection), FTitle(this) {
    auto* cols = dynamic_cast<TDBGridColumns*>(ACollection);
    FStored = cols == nullptr || !cols->FBuilding;
    if (cols != nullptr && cols->Grid() != nullptr) FFont.Assign(*cols->Grid()->Font());
}

TCustomDBGrid* TColumn::Grid() const {
    auto* cols = dynamic_cast<TDBGridColumns*>(Collection());
    return cols != nullptr ? cols->Grid() : nullptr;
}

void TColumn::SetFieldName(const std::string& Value) { FFieldName = Value; }

// Looked up by name on each call and not cached, so a column survives its data set being closed,
// swapped or given new fields. Callers must expect nullptr without a grid, a data set, a field
// name or a match.
TField* TColumn::Field() const {
    TCustomDBGrid* g = Grid();
    TDataSet* ds = g != nullptr ? g->DataSet() : nullptr;
    if (ds == nullptr || FFieldName.empty()) return nullptr;
    return ds->FindField(FFieldName);
}

// A width that was set wins, even 0. Otherwise the field's display width in characters is scaled
// to pixels, and without a field the grid's default applies.
int TColumn::Width() const {
    if (FWidthSet) return FWidth;
    if (TField* f = Field()) return f->DisplayWidth() * kAverageCharWidth;
    TCustomDBGrid* g = Grid();
    return g != nullptr ? g->DefaultColWidth() : 64;
}

void TColumn::SetWidth(int Value) {
    // Negative widths become 0, which keeps the running x position in CellRect from going
    // backwards.
    FWidth = Value < 0 ? 0 : Value;
    FWidthSet = true;
}

void TColumn::SetVisible(bool Value) { FVisible = Value; }

// --- TDBGridColumns ---------------------------------------------------------------------------------

TDBGridColumns::TDBGridColumns(TCustomDBGrid* AGrid) : TCollection(AGrid, TColumn::StaticClass()), FGrid(AGrid) {}

// Only the first column is asked, and an empty collection counts as default, so a grid without
// declared columns is filled from the fields.
TDBGridColumnsState TDBGridColumns::State() const {
    return Count() > 0 && Items(0)->FStored ? csCustomized : csDefault;
}

void TDBGridColumns::SetState(TDBGridColumnsState Value) {
    if (Value == State()) return;
    if (Value == csDefault) {
        // Clearing comes first because RebuildColumns returns at once while the state is still
        // csCustomized; an empty collection reads as csDefault.
        Clear();
        RebuildColumns();
    } else {
        // Marking the existing columns as stored keeps them as they are and stops later layout
        // changes from replacing them.
        for (int i = 0; i < Count(); ++i) Items(i)->FStored = true;
    }
}

// Replaces default columns only; declared ones are left alone. Without a data set the collection
// ends up empty.
void TDBGridColumns::RebuildColumns() {
    if (State() == csCustomized) return;
    TDataSet* ds = FGrid != nullptr ? FGrid->DataSet() : nullptr;
    // FBuilding must be set before Add is called, since the TColumn constructor reads it to choose
    // FStored. Were it left set afterwards, columns added by code would pass for default ones and
    // be lost at the next rebuild, so both exits reset it.
    FBuilding = true;
    BeginUpdate();
    try {
        Clear();
        if (ds != nullptr)
            for (TField* f : ds->Fields())
                if (f->Visible()) Add()->FFieldName = f->FieldName();
    } catch (...) {
        // The update bracket and the flag are undone before the exception goes on, in the same
        // order as on the normal path.
        EndUpdate();
        FBuilding = false;
        throw;
    }
    EndUpdate();
    FBuilding = false;
}

void TDBGridColumns::Update(TCollectionItem*) {}

// --- TCustomDBGrid ----------------------------------------------------------------------------------

TCustomDBGrid::TCustomDBGrid(TComponent* AOwner) : TCustomGrid(AOwner), FDataLink(new TGridDataLink(this)), FColumns(this) {}

// The pointer is cleared after the delete because DataSource and Notification test it; a call
// arriving during the rest of the teardown then finds no source instead of a freed link.
TCustomDBGrid::~TCustomDBGrid() {
    delete FDataLink;
    FDataLink = nullptr;
}

TDataSource* TCustomDBGrid::DataSource() const { return FDataLink != nullptr ? FDataLink->DataSource() : nullptr; }

// Moves the free notification from the old source to the new one, so the grid hears when the
// source it uses is destroyed. The closing layout change rebuilds default columns and
// resynchronises even when the new source is nullptr.
void TCustomDBGrid::SetDataSource(TDataSource* Value) {
    TDataSource* old = DataSource();
    if (Value == old) return;
    if (old != nullptr) old->RemoveFreeNotification(this);
    FDataLink->SetDataSource(Value);
    if (Value != nullptr) Value->FreeNotification(this);
    LinkLayoutChanged();
}

TDataSet* TCustomDBGrid::DataSet() const {
    TDataSource* s = DataSource();
    return s != nullptr ? s->DataSet() : nullptr;
}

void TCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomGrid::Notification(AComponent, Operation);
    // When the linked source is being removed, the grid lets go of it here, before its pointer can
    // dangle.
    if (Operation == opRemove && AComponent != nullptr && FDataLink != nullptr && AComponent == FDataLink->DataSource())
        SetDataSource(nullptr);
}

void TCustomDBGrid::Loaded() {
    TCustomGrid::Loaded();
    // Catches up on the column rebuild that LinkLayoutChanged skips during loading, now that any
    // declared columns are in place.
    LinkLayoutChanged();
}

void TCustomDBGrid::LinkActiveChanged() { LinkLayoutChanged(); }

void TCustomDBGrid::LinkDataChanged() { SyncCurrent(); }

void TCustomDBGrid::LinkLayoutChanged() {
    // During destruction there is nothing left to keep in step, and the columns may be going away.
    if (IsDestroying()) return;
    // While the grid is loading, its declared columns may not have been read yet, so building
    // default ones is put off until Loaded.
    if (!Loading()) FColumns.RebuildColumns();
    SyncCurrent();
}

// Scrolls by the least amount that brings the current record into view. With FTopRecNo 1, 5
// visible rows and record 8 current, 8 >= 1 + 5, so the top becomes 8 - 5 + 1 = 4 and rows 4 to 8
// show. Moving back to record 3 then makes 3 the top.
void TCustomDBGrid::SyncCurrent() {
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active()) {
        FCurrentRecNo = -1;
        FTopRecNo = 1;
        return;
    }
    FCurrentRecNo = ds->RecNo();
    // Without a valid record number the top row stays where it was.
    if (FCurrentRecNo < 1) return;
    // At least one row is assumed, so a grid too low to show a full row still follows the current
    // record.
    int visible = std::max(1, VisibleRowCount());
    if (FCurrentRecNo < FTopRecNo) FTopRecNo = FCurrentRecNo;
    else if (FCurrentRecNo >= FTopRecNo + visible) FTopRecNo = FCurrentRecNo - visible + 1;
}

// Continuing that example, record 8 with top 4 is row 4, counted from 0. The upper check matters
// when the grid has shrunk since the last SyncCurrent.
int TCustomDBGrid::Row() const {
    if (FCurrentRecNo < 1) return -1;
    int r = FCurrentRecNo - FTopRecNo;
    return r >= 0 && r < VisibleRowCount() ? r : -1;
}

int TCustomDBGrid::VisibleRowCount() const { return TCustomGrid::VisibleRowCount(); }

// The extra pixel is the line below the title row, the same spacing CellRect puts between data
// rows.
int TCustomDBGrid::FixedHeight() const { return FOptions.Contains(dgTitles) ? DefaultRowHeight() + 1 : 0; }

void TCustomDBGrid::SetSelectedIndex(int Value) {
    int n = FColumns.Count();
    // Out-of-range values are clamped, so callers may pass the current index minus or plus one
    // without checking. The empty case is handled apart because std::clamp needs its lower bound
    // not above the upper one, and n - 1 would be -1.
    FSelectedIndex = n == 0 ? 0 : std::clamp(Value, 0, n - 1);
}

TField* TCustomDBGrid::SelectedField() const {
    // A rebuild can leave fewer columns than the index was clamped to, so the range is checked
    // again on reading.
    if (FSelectedIndex < 0 || FSelectedIndex >= FColumns.Count()) return nullptr;
    return FColumns.Items(FSelectedIndex)->Field();
}

// Selects the first column showing this field; nullptr or a field no column shows leaves the
// selection unchanged.
void TCustomDBGrid::SetSelectedField(TField* Value) {
    for (int i = 0; i < FColumns.Count(); ++i)
        if (Value != nullptr && FColumns.Items(i)->Field() == Value) {
            SetSelectedIndex(i);
            return;
        }
}

int TCustomDBGrid::FieldCount() const {
    int n = 0;
    for (int i = 0; i < FColumns.Count(); ++i)
        if (FColumns.Items(i)->Visible()) ++n;
    return n;
}

// Index counts visible columns only, unlike SelectedIndex and DataCol, which count all of them.
// With the second of three columns hidden, Fields(1) is the field of the third. A visible column
// without a field yields nullptr too.
TField* TCustomDBGrid::Fields(int Index) const {
    int n = 0;
    for (int i = 0; i < FColumns.Count(); ++i) {
        TColumn* c = FColumns.Items(i);
        if (!c->Visible()) continue;
        if (n == Index) return c->Field();
        ++n;
    }
    return nullptr;
}

// Each visible column takes its width plus one pixel for the line. With the indicator shown and
// visible columns 50 and 30 wide, the third starts at 12 + 51 + 31 = 94. A hidden or unknown
// column gives an empty rectangle; Row is not checked, so a row below the view still gets its
// position.
TRect TCustomDBGrid::CellRect(int DataCol, int Row) const {
    if (DataCol < 0 || DataCol >= FColumns.Count() || !FColumns.Items(DataCol)->Visible()) return TRect{};
    int x = FOptions.Contains(dgIndicator) ? kIndicatorWidth + 1 : 0;
    for (int i = 0; i < DataCol; ++i)
        if (FColumns.Items(i)->Visible()) x += FColumns.Items(i)->Width() + 1;
    int y = FixedHeight() + Row * (DefaultRowHeight() + 1);
    return Bounds(x, y, FColumns.Items(DataCol)->Width(), DefaultRowHeight());
}

// Relies on the brush and font that PaintCellOfCurrent has put on the canvas. A column without a
// field is filled and gets empty text.
void TCustomDBGrid::DefaultDrawColumnCell(const TRect& Rect, int, TColumn* Column, TGridDrawState) {
    Canvas()->FillRect(Rect);
    TField* f = Column != nullptr ? Column->Field() : nullptr;
    Canvas()->TextRect(Rect, Rect.Left + 2, Rect.Top + 2, f != nullptr ? f->DisplayText() : std::string());
}

// Draws from whatever record the data set stands on, so PaintCell must position it first.
void TCustomDBGrid::PaintCellOfCurrent(int DataCol, int Row) {
    TColumn* column = FColumns.Items(DataCol);
    TRect r = CellRect(DataCol, Row);
    TGridDrawState state;
    // Compares with the record number the grid last saw, not with the data set's own. While
    // PaintCell has moved the data set to another row, that row therefore does not come out as
    // selected.
    if (FCurrentRecNo >= 1 && FTopRecNo + Row == FCurrentRecNo &&
        (DataCol == FSelectedIndex || FOptions.Contains(dgRowSelect))) {
        state.Include(gdSelected);
        if (Focused()) state.Include(gdFocused);
    }
    // A selected cell keeps gdSelected without focus, so handlers can still tell, but gets the
    // highlight colours only with focus or dgAlwaysShowSelection.
    bool highlight = state.Contains(gdSelected) && (FOptions.Contains(dgAlwaysShowSelection) || Focused());
    // The column's font is assigned anew for each cell, which also removes the highlight text
    // colour left by an earlier one; the colour change must come after it.
    Canvas()->Font()->Assign(*column->Font());
    Canvas()->Brush()->SetColor(highlight ? clHighlight : column->Color());
    if (highlight) Canvas()->Font()->SetColor(clHighlightText);
    if (FDefaultDrawing) DefaultDrawColumnCell(r, DataCol, column, state);
    // Runs after the default drawing, so a handler paints over it, or does all the drawing when
    // DefaultDrawing is off.
    if (OnDrawColumnCell) OnDrawColumnCell(this, r, DataCol, column, state);
}

void TCustomDBGrid::PaintCell(int DataCol, int Row) {
    if (DataCol < 0 || DataCol >= FColumns.Count() || !FColumns.Items(DataCol)->Visible() || Row < 0) return;
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active()) return;
    if (ds->IsEmpty()) {
        // An empty data set shows one empty row.
        if (Row == 0) PaintCellOfCurrent(DataCol, Row);
        return;
    }
    int target = FTopRecNo + Row;
    if (target > ds->RecordCount()) return;
    // The row the data set already stands on needs no move, so it is painted in any state, also in
    // the middle of an edit.
    if (target == ds->RecNo()) {
        PaintCellOfCurrent(DataCol, Row);
        return;
    }
    // Other rows need the data set to move, which must not happen while a record is being edited
    // or inserted, so they are skipped outside dsBrowse.
    if (ds->State() != dsBrowse) return;
    // Disabled controls keep the temporary move from reaching SyncCurrent, which would otherwise
    // scroll the grid while it paints.
    ds->DisableControls();
    TBookmark back = ds->GetBookmark();
    try {
        ds->SetRecNo(target);
        PaintCellOfCurrent(DataCol, Row);
    } catch (...) {
        // The drawing handler is user code and may throw; the position is restored and the
        // controls enabled before the exception goes on.
        if (ds->BookmarkValid(back)) ds->GotoBookmark(back);
        ds->EnableControls();
        throw;
    }
    // The position is restored before the controls are enabled, so the grid next sees the original
    // record. The bookmark is checked first in case its record is gone by then.
    if (ds->BookmarkValid(back)) ds->GotoBookmark(back);
    ds->EnableControls();
}

void TCustomDBGrid::PaintVisible() {
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active()) return;
    // Limits the rows to the records left from the top. With 10 records, top 8 and 5 visible rows,
    // 10 - 8 + 1 = 3 rows are painted. An empty data set still gets the one row PaintCell allows
    // it.
    int rows = ds->IsEmpty() ? 1 : std::min(VisibleRowCount(), ds->RecordCount() - FTopRecNo + 1);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < FColumns.Count(); ++col) PaintCell(col, row);
}

// All checks come before any change, so a refused click leaves both record and column as they
// were.
void TCustomDBGrid::OperatorClickCell(int DataCol, int RecNo) {
    CheckOperable();
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active()) throw EInvalidOperation("Grid '" + Name() + "' shows no data");
    if (DataCol < 0 || DataCol >= FColumns.Count() || !FColumns.Items(DataCol)->Visible())
        throw EInvalidOperation("Grid '" + Name() + "' has no column " + IntToStr(DataCol));
    // An empty data set accepts a click on record 1, matching the single empty row that is painted
    // for it.
    int count = ds->IsEmpty() ? 1 : ds->RecordCount();
    if (RecNo < 1 || RecNo > count) throw EInvalidOperation("Grid '" + Name() + "' has no row " + IntToStr(RecNo));
    // A click on the current record does not move the data set, so it causes no scroll events.
    if (!ds->IsEmpty() && ds->RecNo() != RecNo) ds->SetRecNo(RecNo);
    SetSelectedIndex(DataCol);
    if (OnCellClick) OnCellClick(FColumns.Items(DataCol));
}

// Changes the record only, not the selected column, and fires no click. Unlike OperatorClickCell,
// it refuses record 1 of an empty data set.
void TCustomDBGrid::OperatorSelectRow(int RecNo) {
    CheckOperable();
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active() || RecNo < 1 || RecNo > ds->RecordCount())
        throw EInvalidOperation("Grid '" + Name() + "' has no row " + IntToStr(RecNo));
    if (ds->RecNo() != RecNo) ds->SetRecNo(RecNo);
}

// A handled key is set to 0 at the end; the early returns leave Key as it is for whoever looks at
// it next. Without an active data set even the column keys are not handled.
void TCustomDBGrid::KeyDown(Word& Key, TShiftState Shift) {
    TCustomGrid::KeyDown(Key, Shift);
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active()) return;
    bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
        case VK_DOWN: ds->Next(); break;
        case VK_UP: ds->Prior(); break;
        case VK_NEXT: ds->MoveBy(std::max(1, VisibleRowCount())); break;
        case VK_PRIOR: ds->MoveBy(-std::max(1, VisibleRowCount())); break;
        case VK_HOME:
            if (ctrl) ds->First();
            else SetSelectedIndex(0);
            break;
        case VK_END:
            // Without Ctrl, Home and End move between columns and leave the record alone.
            if (ctrl) ds->Last();
            else SetSelectedIndex(FColumns.Count() - 1);
            break;
        case VK_LEFT: SetSelectedIndex(FSelectedIndex - 1); break;
        case VK_RIGHT: SetSelectedIndex(FSelectedIndex + 1); break;
        case VK_DELETE:
            // A delete that is not allowed returns with the key unhandled, whereas declining the
            // question below breaks out and still consumes it.
            if (!ctrl || FReadOnly || !ds->CanModify() || ds->IsEmpty()) return;
            if (FOptions.Contains(dgConfirmDelete) &&
                MessageBox(Handle(), "Delete record?", "Confirm", MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
                break;
            ds->Delete();
            break;
        default: return;
    }
    Key = 0;
}

// Horizontal codes move the selected column by one, for line and page alike, and work without a
// data set. Vertical codes move the current record, by a full view for a page, and the grid
// scrolls when the link reports it.
void TCustomDBGrid::ScrollData(bool Horizontal, int Code) {
    if (Horizontal) {
        switch (Code) {
            case SB_LINELEFT:
            case SB_PAGELEFT: SetSelectedIndex(FSelectedIndex - 1); break;
            case SB_LINERIGHT:
            case SB_PAGERIGHT: SetSelectedIndex(FSelectedIndex + 1); break;
            case SB_LEFT: SetSelectedIndex(0); break;
            case SB_RIGHT: SetSelectedIndex(FColumns.Count() - 1); break;
            default: break;
        }
        return;
    }
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active()) return;
    switch (Code) {
        case SB_LINEUP: ds->Prior(); break;
        case SB_LINEDOWN: ds->Next(); break;
        case SB_PAGEUP: ds->MoveBy(-std::max(1, VisibleRowCount())); break;
        case SB_PAGEDOWN: ds->MoveBy(std::max(1, VisibleRowCount())); break;
        case SB_TOP: ds->First(); break;
        case SB_BOTTOM: ds->Last(); break;
        default: break;
    }
}

// The inherited handling goes first and can take the event. Otherwise each call moves one record,
// with only the sign of WheelDelta counting: negative goes to the next record, anything else to
// the prior one.
bool TCustomDBGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCustomGrid::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active()) return false;
    if (WheelDelta < 0) ds->Next();
    else ds->Prior();
    return true;
}
