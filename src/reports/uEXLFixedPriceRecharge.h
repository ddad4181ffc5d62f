#pragma once
// Unit uEXLFixedPriceRecharge: the top-ups of client accounts and cards at fixed prices
// ("FixedPriceRecharge"), by client, service and price: the amount and cost put on the account and
// moved on to the cards. The services are those of the temporary ID list "REP_FP_RECHARGE" unless
// all services are asked for.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLFixedPriceRecharge : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLFixedPriceRecharge)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGetFpRecharge = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // option, written by the main form before Prepare: no service choice (pallsrv)
    bool AllServices = false;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainFormatCell(TObject* Sender, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, TWorksheet* Sheet, const Variant& Value);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
