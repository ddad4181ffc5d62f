#pragma once
// Unit uEXLAmountFixedPrice: the services served at fixed prices ("AmountFixedPrice"), by client,
// service and fixed price, each transaction with the price and cost at the point of service beside
// the fixed-price cost. The services are those of the temporary ID list "REP_AMOUNT_FP" when a
// choice was made.

#include "FormReposit/uEXLBaseAmountRep.h"

class TEXLAmountFixedPrice : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLAmountFixedPrice)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospClientCardSummary = nullptr;
    TEXLReport* exlrptMain = nullptr;

    // options, written by the main form before Prepare
    bool NeedServiceList = false;    // a service choice was made: P_NEED_SRV_LIST
    bool ShowTerminalPrice = false;  // keep the price and cost columns of the point of service

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // published handlers of the resource
    void DataModuleCreate(TObject* Sender) override;
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;
};
