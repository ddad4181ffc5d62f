#pragma once
// Unit uEXLClientBalanceTurnover: the turnover on the chosen clients' service accounts
// ("AccountClientBalanceTurnover"): one row per account operation, every active service in a pair
// of columns (replenished, charged off).

#include "reports/uEXLServiceGroupsRep.h"

#include <cstdint>
#include <string>

class TdmEXLClientBalanceTurnover : public TEXLServiceGroupsRep {
    VCL_CLASS(TdmEXLClientBalanceTurnover)
    using TEXLServiceGroupsRep::TEXLServiceGroupsRep;

    // components of the resource
    TOraStoredProc* ospGetAccClnBlns = nullptr;

    // options, written by the main form before Prepare
    uint8_t SortOrder = 0;   // 0 rows by date, 1 by client
    int NameForReport = 0;   // 1: captions from NAME_FOR_REPORT
    std::string Operations;  // IDs of the account-change reasons, "1,2,3"; empty: the database's choice

    const TLayout& Layout() const override;
    void DataModuleCreate(TObject* Sender) override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;

protected:
    void AddFixedFieldDefs() override;
    int UseNameForReport() const override { return NameForReport; }
    void SetDataSetIndex() override;
    void WriteLegend() override;
    void InsertServiceColumns(TWorksheet* Sheet) override;
    void WriteServiceColumnCells(TWorksheet* Sheet, int K) override;
};

// True when the text is empty or a comma list of numbers ("1,2.5,30").
bool IsIDListText(const std::string& Text);
