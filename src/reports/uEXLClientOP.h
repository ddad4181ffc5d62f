#pragma once
// Unit uEXLClientOP: the deferred operations on the chosen clients' cards ("ClientOP"): the
// replenishments, the write-offs or both, by kind, client and service, with the amounts formed,
// returned and realised.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLClientOP : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientOP)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_OI = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option, written by the main form before Prepare: 0 deferred replenishments, 1 deferred
    // write-offs, 2 all
    int OperationKind = 0;

    void Init() override;
    void AddDictionaryFields() override;
    void PrepareData() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void DSCalcFields(TDataSet* DataSet);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
