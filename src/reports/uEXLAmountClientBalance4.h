#pragma once
// Unit uEXLAmountClientBalance4: the turnover of the chosen clients' accounts by changes
// ("AmountClientBalance4"): per service the refills and write-offs of each client's account within
// the period, corrections counted on request.

#include "FormReposit/uEXLBaseAmountRep.h"

class TdmEXLAmountClientBalance4 : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXLAmountClientBalance4)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospAmountClientBalance4 = nullptr;
    TEXLReport* ExlRep = nullptr;

    // option, written by the main form before Prepare: account changes made by correction count
    bool WithCorrection = false;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
