#pragma once
// Unit uEXLAmountClientBalance3: the account statement of the chosen clients ("AmountClientBalance3"):
// the operations on each client's accounts in the period, a run of consecutive operations of the
// same kind in the same currency shown as one line, with the currency's opening and closing amounts.

#include "FormReposit/uEXLBaseAmountRep.h"

class TdmEXLAmountClientBalance3 : public TEXLBaseAmountRep {
    VCL_CLASS(TdmEXLAmountClientBalance3)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource; DS is the per-client work table, DS_2 what the sheet shows
    TClientDataSet* DS_2 = nullptr;
    TOraStoredProc* ospAmountClientBalance3 = nullptr;
    TOraStoredProc* ospBalance = nullptr;
    TEXLReport* ExlRep = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void ExlRepFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow, int Column,
                                  TWorksheet* Sheet, const Variant& Value);
    virtual void ExlRepAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    // The last line number given; it runs over the whole run, so numbers never repeat across clients.
    int LastRecordId() const { return FLastRecordId; }

private:
    int FLastRecordId = 0;

    // The opening and closing amounts of one currency of the client.
    std::pair<double, double> Balance(TDBItem* Item, int Currency);
};
