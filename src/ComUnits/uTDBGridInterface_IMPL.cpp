/*
 * Puts an IDBGrid interface over a TDBGrid by taking over its window procedure and answering grid,
 * column and data set calls through it. Scroll messages hide the grid's visible child controls,
 * run the saved procedure and show those controls again. The object never owns the grid, data
 * source or data set: a watcher component hears of their destruction and clears the pointers,
 * after which guarded calls return neutral values. The list at the end owns the objects and looks
 * them up by index or by control.
 */
#include "ComUnits/uTDBGridInterface_IMPL.h"

#include "ComUnits/uComFormLibInt.h"
#include "ComUnits/uComFunctions.h"
#include "win/Windows.h"

namespace {

std::unique_ptr<TGridInterfaced> CreateBase(TComponent* AGrid) { return std::make_unique<TGridInterfaced>(AGrid); }
std::unique_ptr<TGridInterfaced> CreateDBGridIntObj(TComponent* AGrid) { return std::make_unique<TDBGridIntObj>(AGrid); }

}  // namespace

// TGridInterfacedClass compares equal by factory pointer alone, so each implementation class needs
// a factory function of its own; the name plays no part in the comparison.
const TGridInterfacedClass TGridInterfacedClassOf{"TGridInterfaced", CreateBase};
const TGridInterfacedClass TDBGridIntObjClass{"TDBGridIntObj", CreateDBGridIntObj};

// Forgets the grid, its data source and data set when they are freed first.
class TDBGridIntObj::TWatch : public TComponent {
public:
    // The watcher has no owner component, so its lifetime is governed only by the FWatch pointer
    // of the object it serves.
    explicit TWatch(TDBGridIntObj* AOwner) : TComponent(nullptr), FOwner(AOwner) {}
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove && FOwner != nullptr) FOwner->Forget(AComponent);
        TComponent::Notification(AComponent, Operation);
    }
    TDBGridIntObj* FOwner;
};

// FWatch is created in the initializer list because the body already registers components with it
// through Watch.
TDBGridIntObj::TDBGridIntObj(TComponent* AGrid) : TGridInterfaced(AGrid), FWatch(std::make_unique<TWatch>(this)) {
    FGrid = dynamic_cast<TDBGrid*>(AGrid);
    Assert(FGrid != nullptr, "TDBGridIntObj.Create: " + (AGrid ? AGrid->Name() : std::string("nil")) + " is not a TDBGrid");
    Watch(FGrid);
    if (TDataSource* src = FGrid->DataSource()) {
        FDataSource = src;
        Watch(src);
        if (src->DataSet() != nullptr) {
            FDataSet = src->DataSet();
            Watch(FDataSet);
        }
    }
    FBeforeScroll = [this] { HideChildren(); };
    FAfterScroll = [this] { RestoreChildren(); };
    // The previous procedure is kept before the new one goes in: NewWindowProc passes every
    // message on to it, and the destructor puts it back.
    FOldWndMethod = FGrid->WindowProc();
    FGrid->SetWindowProc([this](TMessage& m) { NewWindowProc(m); });
}

TDBGridIntObj::~TDBGridIntObj() {
    // The lambda on the grid captures this object, so the saved procedure must be back before the
    // object goes. A grid that was freed first has already been set to null by Forget.
    if (FGrid != nullptr) FGrid->SetWindowProc(FOldWndMethod);
    for (TComponent* c : {static_cast<TComponent*>(FGrid), static_cast<TComponent*>(FDataSource),
                          static_cast<TComponent*>(FDataSet)})
        if (c != nullptr) c->RemoveFreeNotification(FWatch.get());
    // Cuts the link before the members are destroyed, so a late notification to the watcher cannot
    // reach a half-destroyed object.
    FWatch->FOwner = nullptr;
}

void TDBGridIntObj::Watch(TComponent* AComponent) {
    if (AComponent != nullptr) AComponent->FreeNotification(FWatch.get());
}

void TDBGridIntObj::Forget(TComponent* AComponent) {
    // The tests are independent comparisons by address. Once the grid is gone its hidden children
    // must not be touched either, so the list is dropped rather than restored.
    if (AComponent == FGrid) {
        FGrid = nullptr;
        FHiddenControls.clear();
    }
    if (AComponent == FDataSource) FDataSource = nullptr;
    if (AComponent == FDataSet) FDataSet = nullptr;
    for (auto it = FHiddenControls.begin(); it != FHiddenControls.end();)
        it = *it == AComponent ? FHiddenControls.erase(it) : std::next(it);
}

int TDBGridIntObj::_AddRef() { return ++FRefCount; }

// Counting never frees the object. It starts at 1, so _AddRef gives 2, the matching _Release gives
// 1 quietly, and one more release gives 0 and the message.
int TDBGridIntObj::_Release() {
    --FRefCount;
    if (FRefCount == 0)
        ShowMessage((FGrid != nullptr ? FGrid->Name() : std::string()) + "_Release: RefCount=" + std::to_string(FRefCount));
    return FRefCount;
}

void TDBGridIntObj::NewWindowProc(TMessage& AMessage) {
    Assert(static_cast<bool>(FOldWndMethod), "DBGridIntObj.NewWindowProc: FOldWndMethod = nil!!!");
    // The end-of-scroll notice moves nothing, so it goes straight through without hiding and
    // showing the children again.
    bool scroll = (AMessage.Msg == WM_HSCROLL || AMessage.Msg == WM_VSCROLL) && AMessage.WParam != SB_ENDSCROLL;
    if (!scroll) {
        FOldWndMethod(AMessage);
        return;
    }
    FBeforeScroll();
    try {
        FOldWndMethod(AMessage);
    } catch (...) {
        // An exception from the saved procedure must not leave the children hidden, so they are
        // restored before it travels on.
        FAfterScroll();
        throw;
    }
    FAfterScroll();
}

void TDBGridIntObj::HideChildren() {
    if (FGrid == nullptr) return;
    for (int i = 0; i < FGrid->ControlCount(); ++i) {
        TControl* c = FGrid->Controls(i);
        // Only controls that are visible now are recorded; those the form had hidden itself stay
        // hidden after the scroll.
        if (c->Visible()) {
            c->SetVisible(false);
            FHiddenControls.push_back(c);
        }
    }
}

void TDBGridIntObj::RestoreChildren() {
    std::vector<TControl*> hidden;
    // The member list is emptied before any control is shown, so a scroll set off by showing one
    // records into a fresh list while this loop walks its own.
    hidden.swap(FHiddenControls);
    for (TControl* c : hidden) c->SetVisible(true);
}

int TDBGridIntObj::GetColCount() { return FGrid != nullptr ? FGrid->Columns()->Count() : 0; }

// Needs a live grid and an index within its columns. GetColCount gives 0 once the grid is gone, so
// a loop bounded by it never gets here.
std::string TDBGridIntObj::GetColTitle(int AIndex) { return FGrid->Columns()->Items(AIndex)->Title()->Caption(); }

int TDBGridIntObj::GetColWidth(int AIndex) { return FGrid->Columns()->Items(AIndex)->Width(); }

TField* TDBGridIntObj::GetColField(int AIndex) {
    if (GetDataSet() == nullptr) return nullptr;
    return FGrid->Columns()->Items(AIndex)->Field();
}

bool TDBGridIntObj::GetColVisible(int AIndex) { return FGrid->Columns()->Items(AIndex)->Visible(); }

TDBGridOptions TDBGridIntObj::GetOptions() { return FGrid != nullptr ? FGrid->Options() : TDBGridOptions{}; }

void TDBGridIntObj::SetOptions(TDBGridOptions AOptions) {
    if (FGrid != nullptr) FGrid->SetOptions(AOptions);
}

void TDBGridIntObj::SetOnDrawColumnCell(TDBGridCellPaintEvent AEvent) {
    FOnDrawColumnCell = std::move(AEvent);
    // A handler already on the grid is left in place. That includes the one installed below, which
    // reads FOnDrawColumnCell at paint time, so a later call swaps the painter without installing
    // anything again.
    if (FGrid == nullptr || FGrid->OnDrawColumnCell) return;
    // The bridge paints the cells itself: the grid's default painting runs only when the painter
    // leaves a cell.
    FGrid->SetDefaultDrawing(false);
    FGrid->OnDrawColumnCell = [this](TObject*, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
        if (!FOnDrawColumnCell || FGrid == nullptr) return;
        TField* field = Column != nullptr ? Column->Field() : nullptr;
        if (!FOnDrawColumnCell(FGrid, FGrid->Canvas(), field, Rect, State))
            FGrid->DefaultDrawColumnCell(Rect, DataCol, Column, State);
    };
}

TVclFont* TDBGridIntObj::GetFont() { return FGrid != nullptr ? FGrid->Font() : nullptr; }

void TDBGridIntObj::SetOnCellClick(TDBGridCellClickEvent AEvent) {
    FOnCellClick = std::move(AEvent);
    // Works as for cell painting: the first call installs the bridge, later calls only replace the
    // stored event it looks up on each click.
    if (FGrid == nullptr || FGrid->OnCellClick) return;
    FGrid->OnCellClick = [this](TColumn* Column) {
        if (FOnCellClick) FOnCellClick(FGrid, Column != nullptr ? Column->Field() : nullptr);
    };
}

TKeyEvent TDBGridIntObj::GetOnKeyDown() { return FGrid != nullptr ? FGrid->OnKeyDown : TKeyEvent(); }

void TDBGridIntObj::SetOnKeyDown(TKeyEvent AEvent) {
    // Unlike the paint and click events, this one is handed to the grid itself and no copy is kept
    // here.
    if (FGrid != nullptr) FGrid->OnKeyDown = std::move(AEvent);
}

TDataSet* TDBGridIntObj::GetDataSet() {
    // The grid's current data source decides, since it may have been switched from outside; the
    // remembered data set serves only when that path gives none.
    TDataSource* src = FGrid != nullptr ? FGrid->DataSource() : nullptr;
    if (src != nullptr && src->DataSet() != nullptr) return src->DataSet();
    return FDataSet;
}

bool TDBGridIntObj::GetCheckFieldVisible() {
    TDataSet* ds = GetDataSet();
    TField* f = ds != nullptr ? ds->FindField(FCheckFieldName) : nullptr;
    return f != nullptr && f->Visible();
}

bool TDBGridIntObj::IsChecked() {
    TDataSet* ds = GetDataSet();
    TField* f = ds != nullptr ? ds->FindField(FCheckFieldName) : nullptr;
    // No data set or no such field counts as unchecked.
    return f != nullptr && GetCheckFldValue(f);
}

void TDBGridIntObj::SetChecked(bool AValue) {
    TDataSet* ds = GetDataSet();
    if (ds == nullptr) return;
    // Only an edit begun here is posted. If the caller is already editing or inserting, the value
    // joins the pending changes and posting stays with the caller.
    bool started = ds->State() != dsEdit && ds->State() != dsInsert;
    if (started) ds->Edit();
    SetCheckFldValue(ds->FieldByName(FCheckFieldName), AValue);
    if (started) ds->Post();
}

// The bulk operations always name the field the forms use.
void TDBGridIntObj::SelectAll() { RunSelectGrid(this, 0, "RCHECK", true); }
void TDBGridIntObj::SelectNone() { RunSelectGrid(this, 1, "RCHECK", true); }
void TDBGridIntObj::InvertSelection() { RunSelectGrid(this, 3, "RCHECK", true); }

// These variants pass the remembered FDataSet rather than asking the grid. The operation codes
// match the grid variants: 0 all, 1 none, 3 invert.
void TDBGridIntObj::SelectAllDS(const TDataSetNotifyEvent& ACheckHandler, const TDataSetNotifyEvent& APostHandler) {
    RunMySelect(FDataSet, 0, ACheckHandler, APostHandler, "RCHECK", true);
}
void TDBGridIntObj::SelectNoneDS(const TDataSetNotifyEvent& ACheckHandler, const TDataSetNotifyEvent& APostHandler) {
    RunMySelect(FDataSet, 1, ACheckHandler, APostHandler, "RCHECK", true);
}
void TDBGridIntObj::InvertSelectionDS(const TDataSetNotifyEvent& ACheckHandler, const TDataSetNotifyEvent& APostHandler) {
    RunMySelect(FDataSet, 3, ACheckHandler, APostHandler, "RCHECK", true);
}

TDataSource* TDBGridIntObj::GetDataSource() {
    TDataSource* src = FGrid != nullptr ? FGrid->DataSource() : nullptr;
    return src != nullptr ? src : FDataSource;
}

void TDBGridIntObj::SetDataSource(TDataSource* ADataSource) {
    if (FGrid == nullptr) return;
    // The event comes before the switch, so a handler asking this object still gets the old
    // source.
    if (FOnDataSourceChange && ADataSource != FGrid->DataSource()) FOnDataSourceChange(this, ADataSource);
    FGrid->SetDataSource(ADataSource);
    // Must follow the switch: SetDataSet writes into the grid's current source and would otherwise
    // put the new data set into the old one.
    SetDataSet(ADataSource != nullptr ? ADataSource->DataSet() : nullptr);
}

void TDBGridIntObj::SetDataSet(TDataSet* ADataSet) {
    if (FOnDataSetChange && ADataSet != FDataSet) FOnDataSetChange(this, ADataSet);
    // The old data set is unwatched before the pointer is replaced; afterwards nothing here could
    // reach it to do so.
    if (FDataSet != nullptr) FDataSet->RemoveFreeNotification(FWatch.get());
    FDataSet = ADataSet;
    Watch(FDataSet);
    if (FGrid != nullptr && FGrid->DataSource() != nullptr) FGrid->DataSource()->SetDataSet(ADataSet);
}

TWndMethod TDBGridIntObj::GetWindowProc() { return FGrid != nullptr ? FGrid->WindowProc() : TWndMethod(); }

void TDBGridIntObj::SetWindowProc(TWndMethod AProc) {
    // The given procedure takes the place of NewWindowProc on the grid. To keep the children
    // hidden during scrolling it has to call the one GetWindowProc returned before.
    if (FGrid != nullptr) FGrid->SetWindowProc(std::move(AProc));
}

void TDBGridIntObj::FitLastColumn(int AMinWidth) { FitColumn(GetColCount() - 1, AMinWidth); }

void TDBGridIntObj::FitColumn(int AIndex, int AMinWidth) {
    if (FGrid == nullptr || AIndex < 0 || GetColCount() < AIndex + 1) return;
    TDBGridColumns* cols = FGrid->Columns();
    int others = 0;
    for (int i = 0; i < cols->Count(); ++i) others += cols->Items(i)->Width();
    others -= cols->Items(AIndex)->Width();
    if (FGrid->Options().Contains(dgIndicator)) others += FGrid->IndicatorWidth();
    // One pixel is allowed per column plus one more. With a client width of 500, other columns of
    // 100 and 80 and an indicator of 12, the last of three columns gets 500 - 192 - 3 - 1 = 304. A
    // result below AMinWidth or below 20 leaves the width alone.
    int width = FGrid->ClientWidth() - others - cols->Count() - 1;
    if (width >= AMinWidth && width >= 20) cols->Items(AIndex)->SetWidth(width);
}

TNotifyEvent TDBGridIntObj::GetOnResize() { return FGrid != nullptr ? FGrid->OnResize : TNotifyEvent(); }

void TDBGridIntObj::SetOnResize(TNotifyEvent AEvent) {
    if (FGrid != nullptr) FGrid->OnResize = std::move(AEvent);
}

// --- the list --------------------------------------------------------------------------------------

TDBIntList::~TDBIntList() {
    // Later objects may stand in front of earlier ones on a grid's window procedure.
    while (!FItems.empty()) FItems.pop_back();
}

void TDBIntList::Add(std::unique_ptr<TGridInterfaced> AObject) {
    // A null object is ignored, so Items never returns null.
    if (AObject) FItems.push_back(std::move(AObject));
}

TGridInterfaced* TDBIntList::Items(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    return FItems[static_cast<size_t>(AIndex)].get();
}

void TDBIntList::GetItem(int AIndex, IDBGrid*& AIntf) const {
    AIntf = Items(AIndex)->AsDBGrid();
    if (AIntf == nullptr)
        throw Exception("TDBIntList.GetItem(" + std::to_string(AIndex) + "): IDBGrid interface is not obtained");
}

void TDBIntList::FindByControl(const TControl* AControl, IDBGrid*& AIntf) const {
    AIntf = nullptr;
    if (AControl == nullptr) return;
    for (const auto& item : FItems) {
        IDBGrid* intf = item->AsDBGrid();
        // Objects without the interface, or whose grid has been freed, are passed over; the first
        // match ends the search.
        if (intf != nullptr && intf->GetGrid() != nullptr && intf->GetGrid()->Handle() == AControl->Handle()) {
            AIntf = intf;
            return;
        }
    }
}
