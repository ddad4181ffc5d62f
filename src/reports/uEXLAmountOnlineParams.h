#pragma once
// Unit uEXLAmountOnlineParams: the online parameters of the chosen clients ("OnlineParams"): the
// online account values of each client, optionally its client limits (a block of rows written
// after the build), and optionally one block per card with the card's online parameters, its
// weekdays and hours of service, its limit lines, its purse and its last transaction.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <vector>

// Where the client limits of one client block go in the result sheet.
struct TClientLimitRange {
    std::string Name;   // the client's name as written into the sheet
    std::string Range;  // columns J to W of the result row of the row pattern
};

class TEXLAmountOnlineParams : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountOnlineParams)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospOnlineParams = nullptr;
    TOraStoredProc* ospOnlineCard = nullptr;
    TClientDataSet* DS2 = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    bool ShowInactiveSrv = true;  // P_SHOW_INACTIVE_SRV of both procedures
    bool ShowInfoCard = true;     // one block per card (else one per client)
    bool ShowLimitClnt = true;    // the client-limit section
    bool ShowLimitCard = true;    // P_SHOW_LIMIT; the card limit lines

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainSetCellValue(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                        int Column, Variant& Value);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    // The client blocks of the build (read by tests).
    const std::vector<TClientLimitRange>& ClientLimitRanges() const { return FClientLimitRanges; }
    int ClientLimitRangeCount() const { return FClientLimitRangeCount; }

private:
    std::vector<TClientLimitRange> FClientLimitRanges;
    int FClientLimitRangeCount = 0;
};
