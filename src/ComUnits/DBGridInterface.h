/*
 * Declares the contract for driving a grid without knowing its concrete class, together with the
 * callback types that contract uses. Nothing here holds state: the implementing class supplies the
 * columns, the stored handlers and the reference count. Callers read and replace handlers through
 * getter and setter pairs, and the two change events hand the IDBGrid itself back as sender, so
 * one handler can serve several grids.
 */
#pragma once
// IDBGrid: the interface through which the data forms and the grid tools drive a grid, whatever
// its kind: columns, options, events, data source and data set, the check-mark field, bulk
// marking and column fitting.

#include "vcl/DBGrids.h"

#include <functional>
#include <string>
#include <string_view>

// The two change events below name IDBGrid in their signatures before the class is defined, so
// this declaration has to come first.
class IDBGrid;

inline constexpr std::string_view IID_IDBGrid = "{45E61263-A5C6-461C-B10A-6C1CF8961E1E}";

// True when the handler painted the cell itself.
using TDBGridCellPaintEvent = std::function<bool(TObject* AGrid, TCanvas* ACanvas, TField* AField, const TRect& ARect,
                                                 TGridDrawState AState)>;
using TDBGridCellClickEvent = std::function<void(TObject* AGrid, TField* AField)>;
using TDBGridDataSetChangeEvent = std::function<void(IDBGrid* Sender, TDataSet* ADataSet)>;
using TDBGridDataSourceChangeEvent = std::function<void(IDBGrid* Sender, TDataSource* ADataSource)>;

// Apart from the destructor the members are pure virtual, so a class must implement them all
// before it can be instantiated. The trailing numbers count the methods from GetColCount, leaving
// out the destructor and the reference pair; a method inserted in the middle shifts the numbers
// after it.
class IDBGrid {
public:
    // Virtual, so that deleting through an IDBGrid pointer runs the implementing class's
    // destructor.
    virtual ~IDBGrid() = default;
    // References: the list that owns the object holds the first one.
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;

    virtual int GetColCount() = 0;                                            // 1
    virtual std::string GetColTitle(int AIndex) = 0;                          // 2
    virtual int GetColWidth(int AIndex) = 0;                                  // 3
    virtual TField* GetColField(int AIndex) = 0;                              // 4
    virtual TDBGridOptions GetOptions() = 0;                                  // 5
    // Takes the whole set by value: to change one option, read GetOptions, alter that copy and
    // pass it back here.
    virtual void SetOptions(TDBGridOptions AOptions) = 0;                     // 6
    // The handler comes back by value. To add behaviour, keep this copy and install a handler that
    // calls it, testing it first, because calling an empty std::function throws.
    virtual TDBGridCellPaintEvent GetOnDrawColumnCell() = 0;                  // 7
    virtual void SetOnDrawColumnCell(TDBGridCellPaintEvent AEvent) = 0;       // 8
    virtual TVclFont* GetFont() = 0;                                          // 9
    virtual TDBGridCellClickEvent GetOnCellClick() = 0;                       // 10
    virtual void SetOnCellClick(TDBGridCellClickEvent AEvent) = 0;            // 11
    virtual TKeyEvent GetOnKeyDown() = 0;                                     // 12
    virtual void SetOnKeyDown(TKeyEvent AEvent) = 0;                          // 13
    virtual TDataSet* GetDataSet() = 0;                                       // 14
    virtual TCustomGrid* GetGrid() = 0;                                       // 15
    virtual std::string GetCheckFieldName() = 0;                              // 16
    virtual void SetCheckFieldName(const std::string& AName) = 0;             // 17
    virtual bool GetCheckFieldVisible() = 0;                                  // 18
    virtual bool IsChecked() = 0;                                             // 19
    virtual bool GetColVisible(int AIndex) = 0;                               // 20
    virtual void SetChecked(bool AValue) = 0;                                 // 21
    virtual void SelectAll() = 0;                                             // 22
    virtual void SelectNone() = 0;                                            // 23
    virtual void InvertSelection() = 0;                                       // 24
    // Both handlers arrive by const reference, so an implementation that needs them after the call
    // must copy them.
    virtual void SelectAllDS(const TDataSetNotifyEvent& ACheckHandler, const TDataSetNotifyEvent& APostHandler) = 0;  // 25
    virtual void SelectNoneDS(const TDataSetNotifyEvent& ACheckHandler, const TDataSetNotifyEvent& APostHandler) = 0; // 26
    virtual void InvertSelectionDS(const TDataSetNotifyEvent& ACheckHandler,
                                   const TDataSetNotifyEvent& APostHandler) = 0;  // 27
    virtual TDataSource* GetDataSource() = 0;                                 // 28
    virtual void SetDataSource(TDataSource* ADataSource) = 0;                 // 29
    virtual void SetDataSet(TDataSet* ADataSet) = 0;                          // 30
    // Together with SetWindowProc this lets a caller put its own procedure in front and pass
    // messages on to the one read here.
    virtual TWndMethod GetWindowProc() = 0;                                   // 31
    virtual void SetWindowProc(TWndMethod AProc) = 0;                         // 32
    virtual TDBGridDataSetChangeEvent GetOnDataSetChange() = 0;               // 33
    virtual void SetOnDataSetChange(TDBGridDataSetChangeEvent AEvent) = 0;    // 34
    virtual TDBGridDataSourceChangeEvent GetOnDataSourceChange() = 0;         // 35
    virtual void SetOnDataSourceChange(TDBGridDataSourceChangeEvent AEvent) = 0;  // 36
    virtual void FitLastColumn(int AMinWidth) = 0;                            // 37
    virtual void FitColumn(int AIndex, int AMinWidth) = 0;                    // 38
    virtual TNotifyEvent GetOnResize() = 0;                                   // 39
    virtual void SetOnResize(TNotifyEvent AEvent) = 0;                        // 40
};
