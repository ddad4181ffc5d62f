/*
 * Registers the two grid classes and keeps the grid's data source link valid, so that FDataSource
 * never outlasts the component it points to.
 */
#include "vcl/wwDBGrid.h"

VCL_IMPLEMENT_CLASS(TwwCustomDBGrid, TCustomGrid,
                    TClassBuilder<TwwCustomDBGrid>(m).Reference("DataSource", &TwwCustomDBGrid::DataSource,
                                                                &TwwCustomDBGrid::SetDataSource);)
VCL_IMPLEMENT_CLASS(TwwDBGrid, TwwCustomDBGrid, TClassBuilder<TwwDBGrid>(m).Component();)

TwwCustomDBGrid::~TwwCustomDBGrid() = default;

void TwwCustomDBGrid::SetDataSource(TDataSource* Value) {
    if (Value == FDataSource) return;
    // The old source is released before the pointer is replaced; afterwards it could no longer be
    // reached.
    if (FDataSource != nullptr) FDataSource->RemoveFreeNotification(this);
    FDataSource = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TwwCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomGrid::Notification(AComponent, Operation);
    // The source is being destroyed, so the link is only cleared.
    if (Operation == opRemove && AComponent != nullptr && AComponent == FDataSource) FDataSource = nullptr;
}
