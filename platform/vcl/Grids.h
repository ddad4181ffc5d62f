#pragma once
// The grid base: cells painted on a recording canvas, and scrolling through the window procedure.

#include "vcl/Controls.h"

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;

class TCustomGrid : public TCustomControl {
    VCL_CLASS(TCustomGrid)
    explicit TCustomGrid(TComponent* AOwner);

    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value) { FDefaultRowHeight = Value < 1 ? 1 : Value; }
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value) { FDefaultColWidth = Value < 0 ? 0 : Value; }
    // Data rows that fit below the fixed rows (one pixel of grid line each).
    virtual int VisibleRowCount() const;

    // Paints one data cell (column, row of the visible rows, both from 0) on the canvas.
    virtual void PaintCell(int ACol, int ARow);
    // Paints every visible data cell, row by row.
    virtual void PaintVisible();
    // A scroll message (WM_HSCROLL or WM_VSCROLL with the code) through the window procedure.
    void Scroll(bool Horizontal, int Code);

protected:
    void WndProc(TMessage& Message) override;
    // What a scroll message does (nothing here).
    virtual void ScrollData(bool Horizontal, int Code);
    // The height of the fixed rows above the data rows.
    virtual int FixedHeight() const { return 0; }

private:
    int FDefaultRowHeight = 18;
    int FDefaultColWidth = 64;
};
