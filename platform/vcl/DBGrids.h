#pragma once
// The data grid: columns over the fields of its data source's data set, following the current
// record. Nothing is drawn; PaintCell and PaintVisible run the cell painting (the default drawing,
// then OnDrawColumnCell) on the grid's recording canvas.

#include "vcl/DB.h"
#include "vcl/Grids.h"

#include <functional>

class TCustomDBGrid;
class TColumn;

class TColumnTitle : public TPersistent {
    VCL_CLASS(TColumnTitle)
    explicit TColumnTitle(TColumn* AColumn) : FColumn(AColumn) {}

    // The caption given, or the field's display label (the field name without a field).
    std::string Caption() const;
    void SetCaption(const std::string& Value);
    void RestoreDefaults() { FCaptionSet = false; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    TVclFont* Font() { return &FFont; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TPersistent* GetOwner() const override;

private:
    TColumn* FColumn;
    std::string FCaption;
    bool FCaptionSet = false;
    TAlignment FAlignment = taLeftJustify;
    TVclFont FFont;
    TColor FColor = clBtnFace;
};

class TColumn : public TCollectionItem {
    VCL_CLASS(TColumn)
    explicit TColumn(TCollection* ACollection);

    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(const std::string& Value);
    // The field of that name in the grid's data set (without regard to case), or nullptr.
    TField* Field() const;
    TColumnTitle* Title() { return &FTitle; }
    const TColumnTitle* Title() const { return &FTitle; }
    // The width given, or the field's display width × kAverageCharWidth.
    int Width() const;
    void SetWidth(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    TVclFont* Font() { return &FFont; }
    TCustomDBGrid* Grid() const;
    std::string DisplayName() const override { return FFieldName; }

private:
    friend class TDBGridColumns;
    std::string FFieldName;
    TColumnTitle FTitle;
    int FWidth = 0;
    bool FWidthSet = false;
    bool FVisible = true;
    bool FReadOnly = false;
    TColor FColor = clWindow;
    TAlignment FAlignment = taLeftJustify;
    TVclFont FFont;
    bool FStored = true;  // declared (a resource or code), not built from the fields
};

enum TDBGridColumnsState { csDefault, csCustomized };

class TDBGridColumns : public TCollection {
    VCL_CLASS(TDBGridColumns)
    explicit TDBGridColumns(TCustomDBGrid* AGrid);

    TColumn* Items(int Index) const { return static_cast<TColumn*>(TCollection::Items(Index)); }
    TColumn* operator[](int Index) const { return Items(Index); }
    TColumn* Add() { return static_cast<TColumn*>(TCollection::Add()); }
    TCustomDBGrid* Grid() const { return FGrid; }
    // Customized when the columns were declared; default columns follow the data set's visible
    // fields. Setting csDefault rebuilds them from the fields.
    TDBGridColumnsState State() const;
    void SetState(TDBGridColumnsState Value);
    // One column per visible field of the data set, in field order.
    void RebuildColumns();

protected:
    void Update(TCollectionItem* Item) override;

private:
    friend class TColumn;
    TCustomDBGrid* FGrid;
    bool FBuilding = false;
};

enum TDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit,
    dgMultiSelect
};
using TDBGridOptions = TSet<TDBGridOption>;

// Handlers bound by name must have exactly these parameter types.
using TDrawColumnCellEvent =
    std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TColumn* Column)>;

// The width of the indicator column.
inline constexpr int kIndicatorWidth = 11;

class TCustomDBGrid : public TCustomGrid {
    VCL_CLASS(TCustomDBGrid)
    explicit TCustomDBGrid(TComponent* AOwner);
    ~TCustomDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    // The data source's data set, or nullptr.
    TDataSet* DataSet() const;
    TDBGridColumns* Columns() { return &FColumns; }
    const TDBGridColumns* Columns() const { return &FColumns; }
    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions Value) { FOptions = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }
    TVclFont* TitleFont() { return &FTitleFont; }
    // kIndicatorWidth with dgIndicator, else 0.
    int IndicatorWidth() const { return FOptions.Contains(dgIndicator) ? kIndicatorWidth : 0; }
    // The selected column (an index into Columns) and its field.
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int Value);
    TField* SelectedField() const;
    void SetSelectedField(TField* Value);
    // The fields of the visible columns.
    int FieldCount() const;
    TField* Fields(int Index) const;  // nullptr outside the range

    // The record number (1-based) of the current record as the grid last saw it, -1 for none, and
    // of the first visible row; both follow the data set except while its controls are disabled.
    int CurrentRecNo() const { return FCurrentRecNo; }
    int TopRecNo() const { return FTopRecNo; }
    // The visible row of the current record, -1 when it is not in view.
    int Row() const;
    int VisibleRowCount() const override;

    TDrawColumnCellEvent OnDrawColumnCell;
    TDBGridClickEvent OnCellClick;

    // Fills the cell and writes the field's display text 2 pixels in (selected cells in the
    // highlight colours).
    void DefaultDrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
    TRect CellRect(int DataCol, int Row) const;
    // Row is a visible row; the data set is moved to its record and back while the cell is
    // painted, with its controls disabled.
    void PaintCell(int DataCol, int Row) override;
    void PaintVisible() override;

    // --- operator operations ---
    // The operator clicks a cell of the record RecNo (1-based): the record becomes current, the
    // column selected, then OnCellClick.
    void OperatorClickCell(int DataCol, int RecNo);
    // The operator selects the record RecNo.
    void OperatorSelectRow(int RecNo);

    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

protected:
    friend class TGridDataLink;
    friend class TColumn;
    friend class TDBGridColumns;
    // Arrows, page keys, Ctrl+Home/End move the data set; Ctrl+Del deletes the record (asked
    // first with dgConfirmDelete) unless the grid or the data set is read-only.
    void KeyDown(Word& Key, TShiftState Shift) override;
    void ScrollData(bool Horizontal, int Code) override;
    int FixedHeight() const override;
    void LinkActiveChanged();
    void LinkDataChanged();
    void LinkLayoutChanged();
    void SyncCurrent();
    void PaintCellOfCurrent(int DataCol, int Row);

private:
    class TGridDataLink* FDataLink = nullptr;
    TDBGridColumns FColumns;
    TDBGridOptions FOptions{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                            dgConfirmDelete, dgCancelOnExit};
    bool FReadOnly = false;
    bool FDefaultDrawing = true;
    TVclFont FTitleFont;
    int FSelectedIndex = 0;
    int FCurrentRecNo = -1;
    int FTopRecNo = 1;
};

class TDBGrid : public TCustomDBGrid {
    VCL_CLASS(TDBGrid)
    explicit TDBGrid(TComponent* AOwner) : TCustomDBGrid(AOwner) {}
};
