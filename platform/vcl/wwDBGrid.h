#pragma once
// The InfoPower grids, recognised by class only: they have a data source and no behaviour.

#include "vcl/DB.h"
#include "vcl/Grids.h"

class TwwCustomDBGrid : public TCustomGrid {
    VCL_CLASS(TwwCustomDBGrid)
    explicit TwwCustomDBGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
    ~TwwCustomDBGrid() override;
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TDataSource* FDataSource = nullptr;
};

class TwwDBGrid : public TwwCustomDBGrid {
    VCL_CLASS(TwwDBGrid)
    explicit TwwDBGrid(TComponent* AOwner) : TwwCustomDBGrid(AOwner) {}
};
