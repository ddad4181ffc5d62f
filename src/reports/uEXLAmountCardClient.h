#pragma once
// Unit uEXLAmountCardClient: the number of cards of each chosen client by card format
// ("CountCard"): fuel and smart cards outside and in the stop list, in all and in work; the
// clients are numbered, one without any card is left out.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLAmountCardClient : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountCardClient)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_COUNT_CARD = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // the number of the next listed client
    int NumOrder = 1;

    void Init() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handler of the resource
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);

    void Loaded() override;
};
