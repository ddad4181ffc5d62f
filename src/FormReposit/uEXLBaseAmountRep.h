#pragma once
// Unit uEXLBaseAmountRep: the last level of the framework and the direct base of every client
// report. It fixes what the client reports share: the template workbook "AmountReport_KV.xls" (each
// report picks its sheet), the report rows in the client data set DS, one item per client with the
// client's key data, the work query's standard parameters under the names the procedures use, the
// title suffix for private persons or firms, and the order of preparation.

#include "KV_SharedForms/EXLBaseTWComReport_KV.h"
#include "vcl/DBClient.h"

#include <cstdint>
#include <memory>
#include <string>

class TWorksheet;

// A figure that travels as text (a limit, an overdraft), empty when there is none: the client reads
// and sums it, so a number stands in the sheet as a number, under the cell's number format.
void WriteNumberOfText(TWorksheet* Sheet, int Row, int Column, const Variant& Value);

class TEXLBaseAmountRep : public TEXLBaseTWComReport_KVDM {
    VCL_CLASS(TEXLBaseAmountRep)
    using TEXLBaseTWComReport_KVDM::TEXLBaseTWComReport_KVDM;

    // The report rows (component of the resource; each report declares its fields).
    TClientDataSet* DS = nullptr;
    // 0 private persons, 1 firms.
    uint8_t ClientKind = 0;
    // The client data set's field that gives an item's display name: NAME_FOR_REPORT or NAME.
    std::string NameField;

    void Init() override;
    void SetTitle(const std::string& Value) override;
    void PrepareData() override;
    void Prepare() override;
    void CountItem(TDBItem* Item) override;
    // The client item: key (ID, NAME, WHO, INN, ADRESS, DOGOVOR) of the current row, name
    // "[ID] " + the name field.
    std::unique_ptr<TDBItem> CreateItem(TDataSet* Master, TDataSet* ADataSet) override;
    // The period, the client kind and the client ID, each under the first of its names that the
    // work query has.
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;

    // Dictionary field "SummaryDataInfo" + N := Text.
    void SetSummaryDataInfo(const std::string& Text, int N);

    void Loaded() override;
};
