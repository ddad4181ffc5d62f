#pragma once
// Unit EXLClientPriceTotalRep: the turnover by prices of all chosen clients together
// ("ClientPriceTotal"): the rows of the clients merged by row number, each service in a group of
// four columns (period, quantity, price, money).

#include "reports/EXLClientPriceRep.h"

class TEXLClientPriceTotal : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientPriceTotal)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_PRICE_TOTAL = nullptr;
    TOraStoredProc* ospGET_ACTIVE_SERVICES = nullptr;
    TEXLReport* ExlRep = nullptr;

    // the number of active services, counted when prepared
    int FServiceCount = 0;

    void Init() override;
    void PrepareData() override;
    void Prepare() override;
    void BeforeFillDictionary() override;
    void AddDictionaryFields() override;
    TCustomOraQuery* GetWorkQuery() override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // The columns deleted for the surplus groups ("M:AR" for two services), empty when none.
    std::string DeletedColumns() const;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);

    void Loaded() override;

private:
    std::vector<std::string> FLeftOut;
};
