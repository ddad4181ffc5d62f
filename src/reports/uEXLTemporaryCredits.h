#pragma once
// Unit uEXLTemporaryCredits: the temporary credits of the chosen clients' accounts
// ("TemporaryCredits"): per service the credit and its validity, by client. The report has no
// period.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLTemporaryCredits : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLTemporaryCredits)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospTempCredits = nullptr;
    TEXLReport* exlrptMain = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
