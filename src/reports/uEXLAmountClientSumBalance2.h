#pragma once
// Unit uEXLAmountClientSumBalance2: the sums of the chosen clients' accounts by service
// ("AccountClientSumBalance-2"): one row per client, the base currency's sum in its own column and
// every other active service in a pair of columns (quantity, money).

#include "reports/uEXLServiceGroupsRep.h"

class TdmEXLAmountClientSumBalance2 : public TEXLServiceGroupsRep {
    VCL_CLASS(TdmEXLAmountClientSumBalance2)
    using TEXLServiceGroupsRep::TEXLServiceGroupsRep;

    // components of the resource
    TOraStoredProc* ospGET_ACC_CLN_SUM_BLNS_2 = nullptr;

    // options, written by the main form before Prepare
    bool FViewAccClnSumBlns2Refill = true;    // P_REFILL
    bool FViewAccClnSumBlns2WriteOff = true;  // P_DISCRD
    int FAccClnSumBlns2Postponed = 1;         // P_POSTPONED: -1 only postponed refills, else 1 or 0
    int FAccClnSumBlns2Correct = 1;           // P_CORRECT
    int FAccClnSumBlns2Purse = 1;             // P_PURSE
    int FAccClnSumBlns2ReturnAcc = 1;         // P_RETURNACC
    int FUseNameForReportForSum = 0;          // 1: captions from NAME_FOR_REPORT

    const TLayout& Layout() const override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    void Loaded() override;

protected:
    void AddFixedFieldDefs() override;
    int UseNameForReport() const override { return FUseNameForReportForSum; }
    void WriteLegend() override;
    void FormatTrailingColumns() override;
    void WriteServiceColumnCells(TWorksheet* Sheet, int K) override;
    void WriteTotals(TWorksheet* Sheet) override;
    std::vector<int> SummedColumns() const override;
};
