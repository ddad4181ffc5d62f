#pragma once
// Unit uEXLCorrTrn: the corrections and compensations made to the chosen clients' service
// transactions ("CORR_AND_DISC"), grouped by client and transaction; the kind of each correction
// is named by a calculated field.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLCorrTrn : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLCorrTrn)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // TYPE_CORR of a compensation and of a correction.
    static constexpr int cCompensation = 1;
    static constexpr int cCorrection = 2;

    // components of the resource
    TOraStoredProc* ospGET_CORR_AND_DISC = nullptr;
    TEXLReport* ExlRep = nullptr;

    // options, written by the main form before Prepare
    bool FCorrection = true;     // sent as P_CORR
    bool FDiscount = true;       // sent as P_DISC
    bool FIS_PROCESSING = true;  // sent as IS_PROCESSING: by the date of processing

    void Init() override;
    void AddDictionaryFields() override;
    void PrepareData() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    void DataModuleCreate(TObject* Sender) override;
    virtual void DSCalcFields(TDataSet* DataSet);
    virtual void ExlRepBeforeBuild(TObject* Sender);
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
