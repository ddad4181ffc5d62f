#pragma once
// Unit uEXLFixedPriceActivities: the indicators of the fixed-price rests of the chosen clients
// ("FixedPriceActivities"): per rest of a service bought at a fixed price its price, quantity,
// date, state, current rest, the rest on the client's cards and the movement of the period,
// grouped by client and service; on request a table of the movement per service over all clients.

#include "FormReposit/uEXLBaseAmountRep.h"

#include <string>

class TEXLFixedPriceActivities : public TEXLBaseAmountRep {
    VCL_CLASS(TEXLFixedPriceActivities)
    using TEXLBaseAmountRep::TEXLBaseAmountRep;

    // options, written by the main form
    bool NeedServiceList = false;
    bool HideWithoutWriteOff = false;
    bool HideWithoutReplenishment = false;
    bool HideWithoutUse = false;
    // "1"/"0" for the formed, used and returned rests
    std::string RemainderKinds = "111";
    bool ShowServiceTotals = false;
    bool ChangeBeginAccount = false;

    // components of the resource
    TOraStoredProc* ospGetFpActivities = nullptr;
    TOraStoredProc* ospGetSumRestOnCards = nullptr;
    TEXLReport* exlrptMain = nullptr;
    // the movement per service over all clients
    TClientDataSet* DS_2 = nullptr;

    void Init() override;
    void AddDictionaryFields() override;
    void Prepare() override;
    TCustomOraQuery* GetWorkQuery() override;
    void SetParams(TDBItem* Item, TCustomOraQuery* Query) override;
    void FillData(TDBItem* Item, TCustomOraQuery* Query) override;

    // The sum of the rests on the client's cards for one service; asked again only when the
    // service changes from one row to the next.
    double GetSumRestOnCards(int ClientKind, int ServiceID, double ClientID);

    // published handlers of the resource
    virtual void exlrptMainBeforeBuild(TObject* Sender);
    virtual void exlrptMainAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn);

    void Loaded() override;

    int FCachedServiceID = -1;
    double FCachedSumRest = 0;
};
