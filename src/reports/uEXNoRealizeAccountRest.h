#pragma once
// Unit uEXNoRealizeAccountRest: the unrealised remainders of the chosen clients' accounts
// ("NoRealizeAccountRest"): per service the amount on the account at the period's start, the
// amount written on and the amount sold; only services whose sale stays below the opening amount.

#include "FormReposit/uEXLBaseAmountRep.h"

class TdmEXNoRealizeAccountRest : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXNoRealizeAccountRest)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetNoRealizeAccountRest = nullptr;
    TEXLReport* exlrptMain = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
