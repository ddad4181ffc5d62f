/*
 * Supplies a grid's defaults and turns scroll messages into a call that descendants override.
 * Scroll sends a message, WndProc catches it and ScrollData receives the direction and code;
 * painting is likewise left to overrides.
 */
#include "vcl/Grids.h"

#include <algorithm>

VCL_ENUM_INFO(TGridDrawStateItem, "gdSelected", "gdFocused", "gdFixed")

VCL_IMPLEMENT_CLASS(TCustomGrid, TCustomControl,
                    TClassBuilder<TCustomGrid>(m)
                        .Property("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth)
                        .Property("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight);)

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    FColor = clWindow;
    SetTabStop(true);
    SetBounds(0, 0, 320, 120);
}

// With 100 client pixels, no fixed rows and height 18, 100 / 19 gives 5 full rows. Fixed rows
// taller than the client area give 0.
int TCustomGrid::VisibleRowCount() const { return std::max(0, (ClientHeight() - FixedHeight()) / (FDefaultRowHeight + 1)); }

void TCustomGrid::PaintCell(int, int) {}

void TCustomGrid::PaintVisible() {}

void TCustomGrid::Scroll(bool Horizontal, int Code) { Perform(Horizontal ? WM_HSCROLL : WM_VSCROLL, Code); }

void TCustomGrid::ScrollData(bool, int) {}

void TCustomGrid::WndProc(TMessage& Message) {
    if (Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) {
        ScrollData(Message.Msg == WM_HSCROLL, static_cast<int>(Message.WParam));
        // Scroll messages stop here and do not reach the base class.
        return;
    }
    TCustomControl::WndProc(Message);
}
