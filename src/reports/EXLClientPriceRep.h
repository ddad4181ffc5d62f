#pragma once
// Unit EXLClientPriceRep: the turnover of the chosen clients by prices ("ClientPrice"): per client
// the rows of its sales at each price, service after service side by side in groups of three
// columns (quantity, price, money) under the names of the active services, with row totals.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>
#include <vector>

// The number of service column groups of the two turnover-by-prices sheets.
inline constexpr int kClientPriceGroups = 10;

// Counts the active services of the cursor (its NAME, in cursor order) into dictionary fields
// "NAME_SERVICE_" + n and answers their count; the names of the services past the column groups
// go into LeftOut.
int AddActiveServiceNames(TEXLBaseAmountRep* Rep, TOraStoredProc* Services, std::vector<std::string>& LeftOut);
// The legend line that tells which active services have no column group, when some have none.
void WriteLeftOutServices(TEXLBaseAmountRep* Rep, const std::vector<std::string>& LeftOut, int Line);

class TEXLClientPrice : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLClientPrice)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // components of the resource
    TOraStoredProc* ospGET_CLIENT_PRICE = nullptr;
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

    // The columns hidden for the surplus groups ("L:AI" for two services), empty when none.
    std::string HiddenColumns() const;

    // published handlers of the resource
    virtual void ExlRepBeforeBuild(TObject* Sender);

    void Loaded() override;

private:
    std::vector<std::string> FLeftOut;
};
