#pragma once
// Unit uEXLAmountClientTurnOver2: the turnover of the chosen clients' accounts ("ClientTurnOver2"):
// every refill and write-off of the period with its date, service and currency, corrections
// counted on request.

#include "FormReposit/uEXLBaseAmountRep.h"

class TdmEXLAmountClientTurnOver2 : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXLAmountClientTurnOver2)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospClientTurnOver2 = nullptr;
    TEXLReport* ExlRep = nullptr;

    // option, written by the main form before Prepare: account changes made by correction count
    bool WithCorrection = false;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
