#pragma once
// Unit uEXLAmountClientBalance2: the movements of the chosen clients' accounts by service
// ("AccountClientBalance-2"): one row per account operation, the base currency's signed amount in
// its own column and every other active service in a group of five columns (refilled, written off,
// net quantity, price, money).

#include "reports/uEXLServiceGroupsRep.h"

#include <cstdint>

class TdmEXLAmountClientBalance2 : public TEXLServiceGroupsRep {
    VCL_CLASS(TdmEXLAmountClientBalance2)
    using TEXLServiceGroupsRep::TEXLServiceGroupsRep;

    // components of the resource
    TOraStoredProc* ospGET_ACC_CLN_BLNS_2 = nullptr;

    // options, written by the main form before Prepare
    bool FViewAccClnBlns2Refill = true;    // refills (mark 1) listed
    bool FViewAccClnBlns2WriteOff = true;  // write-offs (mark -1) listed
    uint8_t FSortAccClnBlns2 = 0;          // 0 by date, 1 by client
    int FAccClnBlns2Postponed = 1;         // P_POSTPONED: -1 only postponed refills, else 1 or 0
    int FAccClnBlns2Correct = 1;           // P_CORRECT
    int FAccClnBlns2Purse = 1;             // P_PURSE
    int FReturnAcc = 1;                    // P_RETURNACC
    int FUseNameForReport = 0;             // 1: captions from NAME_FOR_REPORT

    const TLayout& Layout() const override;
    void DataModuleCreate(TObject* Sender) override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;

protected:
    void AddFixedFieldDefs() override;
    int UseNameForReport() const override { return FUseNameForReport; }
    void SetDataSetIndex() override;
    void WriteLegend() override;
    void FormatTrailingColumns() override;
    void WriteServiceColumnCells(TWorksheet* Sheet, int K) override;
    void WriteTotals(TWorksheet* Sheet) override;
    std::vector<int> SummedColumns() const override;
};
