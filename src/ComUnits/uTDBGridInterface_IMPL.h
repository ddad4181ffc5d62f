#pragma once
// The implementation of IDBGrid over the standard data grid, the base class of implementation
// classes, and the list in which a form keeps one implementation object per grid.

#include "ComUnits/DBGridInterface.h"

#include <memory>
#include <vector>

// The base of the implementation classes; by itself it implements no IDBGrid.
class TGridInterfaced : public TObject {
public:
    explicit TGridInterfaced(TComponent* /*AGrid*/) {}
    ~TGridInterfaced() override = default;
    TGridInterfaced(const TGridInterfaced&) = delete;
    TGridInterfaced& operator=(const TGridInterfaced&) = delete;
    // The object as IDBGrid, nullptr when its class does not implement it.
    virtual IDBGrid* AsDBGrid() { return nullptr; }
};

// An implementation class: a name and a factory.
struct TGridInterfacedClass {
    const char* Name = nullptr;
    std::unique_ptr<TGridInterfaced> (*Create)(TComponent* AGrid) = nullptr;
    explicit operator bool() const { return Create != nullptr; }
    friend bool operator==(const TGridInterfacedClass& a, const TGridInterfacedClass& b) { return a.Create == b.Create; }
};
extern const TGridInterfacedClass TGridInterfacedClassOf;  // the bare base class
extern const TGridInterfacedClass TDBGridIntObjClass;

class TDBGridIntObj : public TGridInterfaced, public IDBGrid {
public:
    // Takes the grid's data source and data set, and its window procedure.
    explicit TDBGridIntObj(TComponent* AGrid);
    ~TDBGridIntObj() override;

    IDBGrid* AsDBGrid() override { return this; }
    TDBGrid* Grid() const { return FGrid; }
    int RefCount() const { return FRefCount; }

    int _AddRef() override;
    // A count that reaches 0 shows the grid's name + "_Release: RefCount=0"; the list still owns
    // the object.
    int _Release() override;

    int GetColCount() override;
    std::string GetColTitle(int AIndex) override;
    int GetColWidth(int AIndex) override;
    TField* GetColField(int AIndex) override;
    TDBGridOptions GetOptions() override;
    void SetOptions(TDBGridOptions AOptions) override;
    TDBGridCellPaintEvent GetOnDrawColumnCell() override { return FOnDrawColumnCell; }
    void SetOnDrawColumnCell(TDBGridCellPaintEvent AEvent) override;
    TVclFont* GetFont() override;
    TDBGridCellClickEvent GetOnCellClick() override { return FOnCellClick; }
    void SetOnCellClick(TDBGridCellClickEvent AEvent) override;
    TKeyEvent GetOnKeyDown() override;
    void SetOnKeyDown(TKeyEvent AEvent) override;
    TDataSet* GetDataSet() override;
    TCustomGrid* GetGrid() override { return FGrid; }
    std::string GetCheckFieldName() override { return FCheckFieldName; }
    void SetCheckFieldName(const std::string& AName) override { FCheckFieldName = AName; }
    bool GetCheckFieldVisible() override;
    bool IsChecked() override;
    bool GetColVisible(int AIndex) override;
    void SetChecked(bool AValue) override;
    void SelectAll() override;
    void SelectNone() override;
    void InvertSelection() override;
    void SelectAllDS(const TDataSetNotifyEvent& ACheckHandler, const TDataSetNotifyEvent& APostHandler) override;
    void SelectNoneDS(const TDataSetNotifyEvent& ACheckHandler, const TDataSetNotifyEvent& APostHandler) override;
    void InvertSelectionDS(const TDataSetNotifyEvent& ACheckHandler, const TDataSetNotifyEvent& APostHandler) override;
    TDataSource* GetDataSource() override;
    void SetDataSource(TDataSource* ADataSource) override;
    void SetDataSet(TDataSet* ADataSet) override;
    TWndMethod GetWindowProc() override;
    void SetWindowProc(TWndMethod AProc) override;
    TDBGridDataSetChangeEvent GetOnDataSetChange() override { return FOnDataSetChange; }
    void SetOnDataSetChange(TDBGridDataSetChangeEvent AEvent) override { FOnDataSetChange = std::move(AEvent); }
    TDBGridDataSourceChangeEvent GetOnDataSourceChange() override { return FOnDataSourceChange; }
    void SetOnDataSourceChange(TDBGridDataSourceChangeEvent AEvent) override { FOnDataSourceChange = std::move(AEvent); }
    void FitLastColumn(int AMinWidth) override;
    void FitColumn(int AIndex, int AMinWidth) override;
    TNotifyEvent GetOnResize() override;
    void SetOnResize(TNotifyEvent AEvent) override;

private:
    class TWatch;
    int FRefCount = 1;
    TDBGrid* FGrid = nullptr;
    std::string FCheckFieldName;
    TDBGridCellPaintEvent FOnDrawColumnCell;
    TDBGridCellClickEvent FOnCellClick;
    TWndMethod FOldWndMethod;
    std::function<void()> FBeforeScroll, FAfterScroll;
    TDBGridDataSetChangeEvent FOnDataSetChange;
    TDBGridDataSourceChangeEvent FOnDataSourceChange;
    std::vector<TControl*> FHiddenControls;
    TDataSet* FDataSet = nullptr;
    TDataSource* FDataSource = nullptr;
    std::unique_ptr<TWatch> FWatch;

    void NewWindowProc(TMessage& AMessage);
    void HideChildren();
    void RestoreChildren();
    void Forget(TComponent* AComponent);
    void Watch(TComponent* AComponent);
};

// The form's implementation objects, one per grid; it owns and frees them.
class TDBIntList : public TObject {
public:
    TDBIntList() = default;
    ~TDBIntList() override;
    TDBIntList(const TDBIntList&) = delete;
    TDBIntList& operator=(const TDBIntList&) = delete;

    void Add(std::unique_ptr<TGridInterfaced> AObject);
    int Count() const { return static_cast<int>(FItems.size()); }
    TGridInterfaced* Items(int AIndex) const;
    // The object's interface; an object without one raises Exception
    // "TDBIntList.GetItem(<index>): IDBGrid interface is not obtained".
    void GetItem(int AIndex, IDBGrid*& AIntf) const;
    // The interface whose grid is the control (by handle); nullptr for nil or no match.
    void FindByControl(const TControl* AControl, IDBGrid*& AIntf) const;

private:
    std::vector<std::unique_ptr<TGridInterfaced>> FItems;
};
